// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream and unit-operation records of the previous engine over the data items of the object
/// model, and the dumps of the case's record files.
#include "previous/legacycalc/RecordAccess.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/Nkf.h"
#include "basekit/ProductDirs.h"
#include "basekit/Warnings.h"
#include "compdb/NkCompArray.h"
#include "engine/EngineMessages.h"
#include "engine/UnitType.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/CaseFileCheck.h"
#include "previous/legacycalc/PluginUnit.h"
#include "previous/legacycalc/RellStreamData.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace vq4 {

namespace {

constexpr std::size_t StreamValuesAt = 844; ///< the engine's five values
constexpr std::size_t StreamWordsAt = 878;  ///< the engine's 40 words
constexpr std::size_t UnitWordsAt = 1068;
constexpr int MaxRecordComps = 200;

/// Positions of the job's component list that a record holds.
int recordComponents()
{
    const NkCompArray* comps = GetCompArray();
    return comps ? std::min(comps->GetSize(), MaxRecordComps) : 0;
}

unsigned componentAt(int position)
{
    return GetCompArray()->GetCompID(position);
}

/// A vapour fraction inside 0 to 1, with warning 55040 when it was not.
float boundedVaporFraction(short id, float value)
{
    if (value >= 0.0f && value <= 1.0f)
        return value;
    PutWarning(55040u, unsigned(id), double(value));
    return value < 0.0f ? 0.0f : 1.0f;
}

std::string fixedText(const char* text, std::size_t width)
{
    return std::string(text, strnlen(text, width));
}

void copyLabel(char* field, const std::string& label)
{
    std::memset(field, 0, 12);
    std::memcpy(field, label.data(), std::min<std::size_t>(label.size(), 12));
}

std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

/// The user id of the unit with that record id: 0 when none is drawn or when it is a feed
/// (product, when `product`).
short connectedUnit(unsigned recID, bool product)
{
    NkUnitOp* unit = FindUnitOpByRecID(recID);
    if (!unit || (product ? unit->IsProductUnitOp() : unit->IsFeedUnitOp()))
        return 0;
    return short(unit->GetUserID());
}

/// The types whose own input owns their parameters.
bool keepsOwnParameters(int type)
{
    static const int types[] = {15, 54, 55, 56, 57, 58, 59, 61, 65};
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

UNIT_REC cachedUnit {};
short cachedResult = 0;

short cacheUnit(const UNIT_REC* record, short result)
{
    cachedUnit = *record;
    cachedResult = result;
    return result;
}

std::string caseFile(const char* ext)
{
    return tav::nativePath(GetJobPathPrefix() + GetCaseCode() + ext);
}

std::string readWhole(const std::string& path, bool& found)
{
    std::string bytes;
    found = tav::readFile(path, bytes);
    return bytes;
}

} // namespace

int Get_Stream_Rec(STREAM_REC* record, short id)
{
    std::memset(record, 0, sizeof *record);
    record->id = id;
    record->id_again = id;
    NkStream* drawn = id >= 0 ? FindStreamByUserID(unsigned(id)) : nullptr;
    const unsigned recID = id < 0 ? unsigned(-id) : drawn ? drawn->GetRecID() : unsigned(id);
    StreamInput store(0);
    std::unique_ptr<StreamDataArray> data(drawn ? store.LoadData(drawn)
                                                : store.LoadData(recID, id, std::string()));
    if (!data) {
        record->new_flag = 1;
        return drawn ? 0 : -1;
    }
    if (drawn) {
        record->from_unit = connectedUnit(drawn->GetFromUnitID(), false);
        record->to_unit = connectedUnit(drawn->GetToUnitID(), true);
    }
    const int comps = recordComponents();
    auto* bytes = reinterpret_cast<unsigned char*>(record);
    for (int i = 0; i < data->GetSize(); ++i) {
        const NkData* item = data->GetAt(i);
        const unsigned dataID = item->GetDataID();
        if (const auto* sid = dynamic_cast<const StreamID*>(item)) {
            if (sid->m_flags & 1)
                record->new_flag = 1;
            if (!sid->m_label.empty())
                copyLabel(record->label, sid->m_label);
        } else if (const auto* units = dynamic_cast<const StreamFlowUnits*>(item)) {
            record->total_flow_basis = short(units->m_totalOption);
            record->comp_flow_basis = short(units->m_compOption);
        } else if (const auto* engine = dynamic_cast<const RellStreamData*>(item)) {
            record->flashed = engine->m_word;
            std::memcpy(bytes + StreamValuesAt, engine->m_values.data(), 20);
            std::memcpy(bytes + StreamWordsAt, engine->m_table.data(), 80);
        } else if (const auto* value = dynamic_cast<const StreamData*>(item)) {
            const auto v = float(value->GetValue());
            const auto given = short(value->IsSpecified());
            switch (dataID) {
            case StreamTemperatureID:
                record->temperature = v;
                record->temp_given = given;
                break;
            case StreamPressureID:
                record->pressure = v;
                record->pres_given = given;
                break;
            case StreamVaporFracID:
                record->vapor_fraction = boundedVaporFraction(id, v);
                record->vf_given = given;
                break;
            case StreamHeatRateID:
                record->enthalpy = v;
                record->enth_given = given;
                break;
            case StreamTotalFlowID:
                record->total_flow = v;
                record->origin = given;
                break;
            default:
                if (dataID >= 1 && dataID <= MaxCompDataID)
                    for (int j = 0; j < comps; ++j)
                        if (componentAt(j) == dataID) {
                            record->comp_flow[j] = v;
                            break;
                        }
                break;
            }
        }
    }
    // A state needs two of temperature, pressure and vapour fraction: one given gets a second,
    // three given lose the vapour fraction.
    const int given =
        (record->temp_given == 1) + (record->pres_given == 1) + (record->vf_given == 1);
    if (given == 1 && record->enth_given != 10000) {
        if (record->temp_given == 0 && record->temperature != 0.0f)
            record->temp_given = 1;
        else if (record->pres_given == 0 && record->pressure != 0.0f)
            record->pres_given = 1;
        else if (record->vf_given == 0)
            record->vf_given = 1;
    } else if (given == 3) {
        record->vf_given = 0;
    }
    return 0;
}

void Put_Stream_Rec(STREAM_REC* record, short id)
{
    NkStream* drawn = id >= 0 ? FindStreamByUserID(unsigned(id)) : nullptr;
    const unsigned recID = id < 0 ? unsigned(-id) : drawn ? drawn->GetRecID() : unsigned(id);
    const std::string label = fixedText(record->label, sizeof record->label);
    StreamInput store(2);
    std::unique_ptr<StreamDataArray> data(drawn ? store.LoadData(drawn)
                                                : store.LoadData(recID, id, std::string()));
    if (data) {
        if (!label.empty())
            if (StreamID* sid = data->GetStreamID())
                sid->m_label = label;
    } else {
        data.reset(drawn ? new StreamDataArray(drawn) : new StreamDataArray(recID, id, label));
    }
    if ((record->total_flow_basis != 0 || record->comp_flow_basis != 0) &&
        !data->GetData(StreamFlowUnitsID, 1))
        data->AddData(new StreamFlowUnits(record->total_flow_basis, record->comp_flow_basis));
    data->DeleteData(StreamTemperatureID);
    if (record->temperature != 0.0f)
        data->AddData(new StreamTemperature(record->temperature, record->temp_given));
    data->DeleteData(StreamPressureID);
    if (record->pressure != 0.0f)
        data->AddData(new StreamPressure(record->pressure, record->pres_given));
    data->DeleteData(StreamVaporFracID);
    if (record->vf_given != 0 || record->vapor_fraction != 0.0f) {
        record->vapor_fraction = boundedVaporFraction(id, record->vapor_fraction);
        data->AddData(new StreamVaporFrac(record->vapor_fraction, record->vf_given));
    }
    data->DeleteData(StreamHeatRateID);
    if (record->enth_given != 0 || record->enthalpy != 0.0f)
        data->AddData(new StreamHeatRate(record->enthalpy, record->enth_given));
    data->ReplaceData(new StreamTotalFlow(record->total_flow, record->origin));
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    float values[5];
    short words[40];
    std::memcpy(values, bytes + StreamValuesAt, sizeof values);
    std::memcpy(words, bytes + StreamWordsAt, sizeof words);
    data->ReplaceData(new RellStreamData(record->flashed, values, words));
    const double divisor = record->total_flow > 0.0f ? record->total_flow : 1.0;
    const int comps = recordComponents();
    for (int j = 0; j < comps; ++j) {
        const unsigned comp = componentAt(j);
        data->DeleteData(comp);
        if (record->comp_flow[j] / divisor > 1e-30)
            data->AddData(new StreamCompFlow(comp, record->comp_flow[j], 0));
    }
    store.StoreData(data.get(), record->new_flag != 0, drawn);
}

std::string feedStreamRecordFault(short id)
{
    NkStream* drawn = id >= 0 ? FindStreamByUserID(unsigned(id)) : nullptr;
    const unsigned recID = id < 0 ? unsigned(-id) : drawn ? drawn->GetRecID() : unsigned(id);
    StreamInput store(0);
    const std::unique_ptr<StreamDataArray> data(drawn ? store.LoadData(drawn)
                                                      : store.LoadData(recID, id, std::string()));
    if (!data)
        return {};
    std::vector<unsigned> components;
    for (int j = 0; j < recordComponents(); ++j)
        components.push_back(componentAt(j));
    const std::string fault = feedRecordFault(*data, components);
    if (fault.empty())
        return {};
    return caseFile(".SR") + ": (stream " + std::to_string(id) + ") " + fault;
}

int DumpStrFile()
{
    const std::string path = caseFile(GetSTRExt());
    bool found = false;
    const std::string bytes = readWhole(path, found);
    if (!found)
        return 0;
    const std::size_t size = sizeof(STREAM_REC);
    if (bytes.size() % size != 0 && bytes.size() % 280 != 0) {
        char text[600];
        std::snprintf(text, sizeof text,
                      "Tavrino III streams file\r\n---> %s\r\nhas a wierd length %lu", path.c_str(),
                      static_cast<unsigned long>(bytes.size()));
        BeepMsgBox(text, 0, 0, 0);
        return 0;
    }
    // A file of the older 280-byte layout, whose fields are not known here, is not dumped.
    const std::size_t count = bytes.size() % size == 0 ? bytes.size() / size : 0;
    if (count == 0)
        return 0;
    std::FILE* out = tav::openFileToReplace(GetWorkPathPrefix() + "STREAM.Dmp", "w");
    if (!out)
        return 0;
    std::fprintf(out, "Dump of Tavrino III Stream File %s\n\n", path.c_str());
    for (std::size_t i = 0; i < count; ++i) {
        STREAM_REC r;
        std::memcpy(&r, bytes.data() + i * size, size);
        if (r.id == 0)
            continue;
        std::fprintf(out, "Stream UserID: %-4d  Label: %s\n", r.id,
                     trimmed(fixedText(r.label, sizeof r.label)).c_str());
        std::fprintf(out, "       F: %12.4g   T: %12.5g   P: %12.5g\n", double(r.total_flow),
                     double(r.temperature), double(r.pressure));
        std::fprintf(out, "       V: %12.4g   H: %12.5g\n", double(r.vapor_fraction),
                     double(r.enthalpy));
        std::fprintf(out, "       From unitOp: %-4d   ToUnitOp: %-4d\n", r.from_unit, r.to_unit);
        std::fprintf(out, "        CompPos     FlowRate\n");
        for (int j = 0; j < 200; ++j)
            if (r.comp_flow[j] != 0.0f)
                std::fprintf(out, "        %7d     %g\n", j + 1, double(r.comp_flow[j]));
        std::fprintf(out, "\n");
    }
    (void)tav::closeWrittenFile(out);
    return 1;
}

namespace {

/// The unit type of a drawn unit's model name. A user-added unit drawn under its own slot's
/// code ("ADD2": the code whose model name in the type table is empty) runs in that slot; any
/// other name goes by the table (an unknown one is the first user-added type).
int drawnUnitTypeOfModel(const std::string& model)
{
    const char* named = GetEquipModelName(model.c_str());
    if (named && !*named)
        for (int type = tav::unitCode(tav::UnitType::Add1);
             type <= tav::unitCode(tav::UnitType::Ad10); ++type)
            if (const char* code = GetEquipCategory(type); code && model == code)
                return type;
    return GetEquipType(model.c_str());
}

} // namespace

short Get_Unit_Rec(UNIT_REC* record, short id)
{
    if (id == cachedUnit.id) {
        *record = cachedUnit;
        return cachedResult;
    }
    std::memset(record, 0, sizeof *record);
    record->id = id;
    record->id_again = id;
    record->params[0] = float(id);
    NkUnitOp* unit = FindUnitOpByUserID(unsigned(id));
    if (!unit)
        return cacheUnit(record, -1);
    int slot = 0;
    for (const NkIOPoint& point : unit->GetInletArray())
        if (point.stream && slot < 14)
            record->streams[slot++] = short(point.stream->GetUserID());
    for (const NkIOPoint& point : unit->GetOutletArray())
        if (point.stream && slot < 14)
            record->streams[slot++] = short(-int(point.stream->GetUserID()));
    const std::string model = unit->GetModelName();
    if (model == GetFeedModelName() || model == GetProductModelName())
        return cacheUnit(record, -1);
    const int type = drawnUnitTypeOfModel(model);
    record->type = short(type);
    if (const char* code = GetEquipCategory(type))
        std::memcpy(record->type_code, code, 4);
    UnitOpInput store(0);
    std::unique_ptr<UnitOpDataArray> data(store.LoadData(unit));
    if (!data)
        return cacheUnit(record, 0);
    auto* bytes = reinterpret_cast<unsigned char*>(record);
    for (int i = 0; i < data->GetSize(); ++i) {
        const NkData* item = data->GetAt(i);
        if (const auto* uid = dynamic_cast<const UnitOpID*>(item)) {
            if (!uid->m_label.empty())
                copyLabel(record->label, uid->m_label);
        } else if (const auto* engine = dynamic_cast<const RellUnitOpData*>(item)) {
            record->local_k_model = engine->m_words[0];
            record->local_h_model = engine->m_words[1];
            record->user_created = engine->m_words[2];
            record->run_error = engine->m_words[3];
            record->local_elec = engine->m_words[4];
            record->local_immiscible = engine->m_words[5];
            record->local_three_phase = engine->m_words[6];
            record->local_bip_set = engine->m_words[7];
            std::memcpy(bytes + UnitWordsAt, engine->m_table.data(), 80);
        } else if (const auto* value = dynamic_cast<const Nkf*>(item)) {
            const unsigned index = value->GetDataID();
            if (index > 249) {
                PutWarning(55026u, unsigned(id), int(index));
                continue;
            }
            record->params[index] = value->GetValue();
        }
    }
    return cacheUnit(record, 0);
}

void Put_Unit_Rec(UNIT_REC* record, short id)
{
    NkUnitOp* unit = FindUnitOpByUserID(unsigned(id));
    if (!unit)
        return;
    const unsigned recID = unit->GetRecID();
    const std::string model = unit->GetModelName();
    std::string label = unit->GetLabel();
    UnitOpInput store(2);
    std::unique_ptr<UnitOpDataArray> data(store.LoadData(unit));
    if (label.empty() && data && data->GetUnitOpID())
        label = data->GetUnitOpID()->m_label;
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    short words[40];
    std::memcpy(words, bytes + UnitWordsAt, sizeof words);
    auto* engine =
        new RellUnitOpData(record->local_k_model, record->local_h_model, record->user_created,
                           record->run_error, record->local_elec, record->local_immiscible,
                           record->local_three_phase, record->local_bip_set, words);
    // A unit that a plug-in calculates keeps the plug-in's container (its texts, whole numbers
    // and results); the engine's words are replaced. Of a plug-in unit, the parameters that
    // differ from the container's real items of those ids are the ones the engine changed
    // (a batch column filling a receiver): they reach those items. An item of another kind
    // under that id is the plug-in's own and stays.
    const bool ownInput = keepsOwnParameters(record->type);
    if (ownInput || pluginServesUnit(id, record->type)) {
        if (!data)
            data.reset(new UnitOpDataArray(recID, id, label, model));
        data->ReplaceData(engine);
        for (unsigned k = 1; k < 250 && !ownInput; ++k) {
            const NkData* item = data->GetData(k, 1);
            const auto* real = dynamic_cast<const Nkf*>(item);
            if (item && !real)
                continue;
            const float stored = real ? float(real->GetValue()) : 0.0f;
            if (record->params[k] != stored)
                data->ReplaceData(new Nkf(k, record->params[k]));
        }
    } else {
        data.reset(new UnitOpDataArray(recID, id, label, model));
        data->AddData(engine);
        for (unsigned k = 1; k < 250; ++k)
            if (record->params[k] != 0.0f)
                data->AddData(new Nkf(k, record->params[k]));
    }
    store.StoreData(data.get());
    cacheUnit(record, 0);
}

void Clear_Unit_Rec_Cache()
{
    cachedUnit.id = 0;
}

int DumpEqsFile()
{
    const std::string path = caseFile(GetEQSExt());
    bool found = false;
    const std::string bytes = readWhole(path, found);
    if (!found)
        return 0;
    const std::size_t full = sizeof(UNIT_REC);
    const std::size_t older = 288;
    if (bytes.size() % full != 0 && bytes.size() % older != 0) {
        char text[600];
        std::snprintf(text, sizeof text,
                      "Tavrino III equipment file\r\n---> %s\r\nhas a wierd length %lu",
                      path.c_str(), static_cast<unsigned long>(bytes.size()));
        BeepMsgBox(text, 0, 0, 0);
        return 0;
    }
    const bool current = bytes.size() % full == 0;
    const std::size_t size = current ? full : older;
    const std::size_t count = bytes.size() / size;
    if (count == 0)
        return 0;
    std::FILE* out = tav::openFileToReplace(GetWorkPathPrefix() + "EQUIP.Dmp", "w");
    if (!out)
        return 0;
    std::fprintf(out, "Dump of Tavrino III Equipment File %s\n\n", path.c_str());
    for (std::size_t i = 0; i < count; ++i) {
        const char* r = bytes.data() + i * size;
        auto word = [&](std::size_t at) {
            short w;
            std::memcpy(&w, r + at, 2);
            return int(w);
        };
        const int uid = word(0);
        const int type = word(2);
        if (uid == 0 || type == 0)
            continue;
        const char* code = GetEquipCategory(type);
        const std::size_t labelAt = current ? 1044 : 264;
        const int icon = word(current ? 1056 : 276);
        std::fprintf(out, "Equipment UserID: %-4d  Category: %-4s  IconSeqNo: %-3d  Label: %s\n",
                     uid, code ? code : "", icon, trimmed(fixedText(r + labelAt, 12)).c_str());
        std::fprintf(out, "          I/O: %-4d %-4d %-4d %-4d %-4d %-4d %-4d\n", word(8), word(10),
                     word(12), word(14), word(16), word(18), word(20));
        std::fprintf(out, "               %-4d %-4d %-4d %-4d %-4d %-4d %-4d\n", word(22), word(24),
                     word(26), word(28), word(30), word(32), word(34));
        std::fprintf(out, "           VarNo    Value\n");
        const int params = current ? 250 : 55;
        for (int k = 0; k < params; ++k) {
            float v;
            std::memcpy(&v, r + 36 + 4 * k, 4);
            if (v != 0.0f)
                std::fprintf(out, "           %5d     %g\n", k, double(v));
        }
        std::fprintf(out, "\n");
    }
    (void)tav::closeWrittenFile(out);
    return 1;
}

} // namespace vq4
