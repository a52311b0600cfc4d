// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The check of a previous case's files.
#include "previous/legacycalc/CaseFileCheck.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkFile.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUIntArray.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "engine/UnitType.h"
#include "engine/records.h"
#include "engine/unitlabels.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitkit4/EUProfile4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "services/checks/InputDomains.h"
#include "services/checks/UnitChecks.h"
#include "services/network/OutletCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vq4 {

namespace {

/// The first fault of a record store (index and record file), read without writing: every
/// record the index lists must be an object of the class `required`, and `agrees` (when given)
/// names what does not fit the case's other files in a record read (empty when it fits).
std::string storeFault(const std::string& indexPath,
                       const std::string& dataPath,
                       const CRuntimeClass* required,
                       const char* what,
                       const std::function<std::string(const CObject&)>& agrees = {})
{
    const bool index = tav::fileExists(indexPath);
    const bool data = tav::fileExists(dataPath);
    if (!index && !data)
        return {};
    if (!data)
        return dataPath + ": the " + what + " records are missing (their index is there)";
    if (!index)
        return indexPath + ": the " + what + " index is missing (its records are there)";
    if (NkFile::IsEmpty(indexPath) && !NkFile::IsEmpty(dataPath))
        return indexPath + ": the " + what + " index is empty (its records are not)";
    try {
        NkDataFile store(indexPath, dataPath, CFile::modeRead);
        for (const unsigned id : store.GetRecIDs()) {
            const std::string record = dataPath + ": " + what + " record " + std::to_string(id);
            std::unique_ptr<CObject> object;
            try {
                object.reset(store.LoadObj(static_cast<int>(id)));
            } catch (const CArchiveException& e) {
                return record + " cannot be read (" + e.what() + ")";
            }
            if (!object)
                return record + " is cut short";
            if (!object->IsKindOf(required))
                return record + " holds a " +
                       std::string(object->GetRuntimeClass()->m_lpszClassName);
            if (agrees)
                if (std::string misfit = agrees(*object); !misfit.empty())
                    return record + " " + misfit;
        }
    } catch (const CArchiveException& e) {
        return indexPath + ": the " + what + " index cannot be read (" + e.what() + ")";
    }
    return {};
}

/// Why an object file cannot be read into `object`, read as its loader reads it but without the
/// loader's message; empty when it reads whole or is not there.
std::string objectFileFault(CObject& object, const std::string& path, const char* what)
{
    if (!tav::fileExists(path))
        return {};
    try {
        if (tav::loadObjectFile(object, path) == 0)
            return path + ": the " + what + " cannot be read";
    } catch (const CArchiveException& e) {
        return path + ": the " + what + " cannot be read (" + e.what() + ")";
    }
    return {};
}

/// The picture tables of a folder's level that the conversion reads (symbols, icons, unit
/// operations): the first that cannot be read.
std::string pictureTablesFault(const std::string& folder)
{
    for (const char* table : {"NkSYMBOL.UF", "NkICON.UF", "NkUNITOP.UF"}) {
        NkAssemblyArray pictures;
        if (std::string fault = objectFileFault(pictures, folder + table, "picture table");
            !fault.empty())
            return fault;
    }
    return {};
}

/// The component list (".CA") against the talk file's components and the component database:
/// the same components in the same order, each one the database holds.
std::string componentListFault(const std::string& path, const std::vector<short>& components)
{
    // The streams' flows are read by the list's components: without it every flow is taken
    // for 0 beside its total.
    if (!tav::fileExists(path))
        return components.empty() ? std::string()
                                  : path + ": the component list is missing (the talk file names " +
                                        std::to_string(components.size()) + " component(s))";
    NkIntVector ids;
    if (std::string fault = objectFileFault(ids, path, "component list"); !fault.empty())
        return fault;
    if (std::size_t(ids.GetSize()) != components.size())
        return path + ": the component list names " + std::to_string(ids.GetSize()) +
               " component(s), the talk file " + std::to_string(components.size());
    const PPDataBase* db = GetCOMPDB();
    for (int i = 0; i < ids.GetSize(); ++i) {
        if (ids[i] != components[std::size_t(i)])
            return path + ": component " + std::to_string(i + 1) + " of the list is " +
                   std::to_string(ids[i]) + ", of the talk file " +
                   std::to_string(components[std::size_t(i)]);
        if (!db || !db->ComponentExists(unsigned(ids[i])))
            return path + ": component " + std::to_string(ids[i]) +
                   " is not in the component database of " + tav::compdb::systemPrefix();
    }
    return {};
}

std::string shown(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

/// What the stream value of that data id is, as the messages name it.
std::string streamValueName(unsigned id)
{
    if (id >= 1 && id <= MaxCompDataID)
        return "the flow of component " + std::to_string(id);
    switch (id) {
    case StreamTemperatureID:
        return "the temperature";
    case StreamPressureID:
        return "the pressure";
    case StreamVaporFracID:
        return "the vapour fraction";
    case StreamHeatRateID:
        return "the enthalpy";
    case StreamTotalFlowID:
        return "the total flow";
    case StreamMWID:
        return "the molecular weight";
    case StreamSGID:
        return "the specific gravity";
    case StreamTimeValueID:
        return "the time";
    case StreamSumOfCompFlowsID:
        return "the sum of the component flows";
    default:
        return "the value of data id " + std::to_string(id);
    }
}

/// What a stream record's values hold that no stream can, each value against the domain of the
/// stream value it becomes: a value that is not finite; a component flow, total, molecular
/// weight or specific gravity below 0; a vapour fraction outside 0 to 1; a temperature or
/// pressure outside the range of a stream's state (0 is a state not calculated, which a feed
/// may not be: a feed's is 10 to 10000 R, the previous engine's models' range, and above 0 to
/// 150000 psia); a total (or sum) that its
/// component flows do not make, or a molecular weight or specific gravity that they do not make
/// by the components' own; a component's flow given twice (the record reader keeps one of
/// them, and the other's flow would be lost). The conversion took such values as they stood (a
/// negative flow as 0 beside its total, a vapour fraction cut to its ends). The components it
/// names are added to `components`. Without `derivedJudged` the values a stream's flows make
/// (the sum of its component flows, its molecular weight and specific gravity) are judged only
/// as numbers: a run makes them again from the flows.
std::string streamValuesFault(const StreamDataArray& data,
                              bool feed,
                              std::vector<unsigned>& components,
                              bool derivedJudged = true)
{
    double sum = 0.0, largest = 0.0, mass = 0.0, liquidVolume = 0.0, storedWeight = 0.0,
           storedGravity = 0.0;
    bool weighed = true, gauged = true;
    const PPDataBase* db = GetCOMPDB();
    std::vector<std::pair<unsigned, double>> totals;
    std::vector<std::pair<unsigned, double>> flows;
    for (int i = 0; i < data.GetSize(); ++i) {
        const auto* item = dynamic_cast<const StreamData*>(data.GetAt(i));
        if (!item)
            continue;
        const unsigned id = item->GetDataID();
        const double v = item->GetValue();
        const bool component = id >= 1 && id <= MaxCompDataID;
        const std::string what = streamValueName(id);
        if (!std::isfinite(v))
            return "holds " + shown(v) + " as " + what;
        if (component) {
            for (const auto& [seen, flow] : flows)
                if (seen == id)
                    return "holds the flow of component " + std::to_string(id) + " twice (" +
                           shown(flow) + " and " + shown(v) + ")";
            flows.emplace_back(id, v);
            components.push_back(id);
            sum += v;
            largest = std::max(largest, v);
            const double weight = db && db->ComponentExists(id) ? db->GetMW(id) : 0.0;
            const double gravity = weight > 0.0 ? componentSG(id) : 0.0;
            weighed = weighed && weight > 0.0;
            gauged = gauged && gravity > 0.0;
            mass += v * weight;
            liquidVolume += gravity > 0.0 ? v * weight / gravity : 0.0;
        }
        if (id == StreamMWID)
            storedWeight = v;
        if (id == StreamSGID)
            storedGravity = v;
        if ((component || id == StreamTotalFlowID || id == StreamSumOfCompFlowsID ||
             id == StreamMWID || id == StreamSGID) &&
            v < 0.0)
            return "holds " + shown(v) + " as " + what + ": " +
                   (component || id == StreamTotalFlowID || id == StreamSumOfCompFlowsID
                        ? "a flow is no less than 0"
                        : "it is no less than 0");
        if (id == StreamVaporFracID && !(v >= 0.0 && v <= 1.0))
            return "holds " + shown(v) + " as " + what + ": a fraction of 0 to 1";
        // A feed's temperature is one the previous engine's models take: its run refuses any
        // other, and the conversion's writers calculate the feeds with those models.
        if (feed && id == StreamTemperatureID &&
            !(v >= kLowestModelTemperature && v <= kHighestModelTemperature))
            return "holds " + shown(v) + " R as " + what +
                   ": the previous engine's models take 10 to 10000 R";
        if (feed && id == StreamPressureID && !(v > 0.0 && v <= 150000.0))
            return "holds " + shown(v) + " psia as " + what +
                   ": a feed's is above 0 to 150000 psia";
        if (id == StreamTemperatureID || id == StreamPressureID) {
            const tav::StateRange& r = tav::streamStateRanges()[id == StreamTemperatureID ? 0 : 1];
            // The record keeps its values in single precision: a bound is met as it is kept
            // there (0.0001 psia is kept as 9.99999975e-05).
            if (v != 0.0 && !(v >= double(float(r.lowest)) && v <= double(float(r.highest))))
                return "holds " + shown(v) + " " + r.unit + " as " + what + ": a stream's " +
                       r.quantity + " is " + shown(r.lowest) + " to " + shown(r.highest) + " " +
                       r.unit + " (0: not calculated)";
        }
        if (id == StreamTotalFlowID || (derivedJudged && id == StreamSumOfCompFlowsID))
            totals.emplace_back(id, v);
    }
    // The total is its components' sum, to the float precision the record keeps them in.
    if (largest > 0.0)
        for (const auto& [id, total] : totals)
            if (std::fabs(total - sum) > 1e-5 * std::max(total, sum) + 1e-9)
                return "holds " + shown(total) + " as " + streamValueName(id) +
                       ", where its component flows make " + shown(sum);
    // The molecular weight is its components' by their flows (0: not calculated).
    if (!derivedJudged)
        return {};
    if (largest > 0.0 && weighed && storedWeight > 0.0 &&
        std::fabs(storedWeight - mass / sum) > 1e-3 * (mass / sum))
        return "holds " + shown(storedWeight) + " as the molecular weight, where its component " +
               "flows make " + shown(mass / sum);
    // The standard specific gravity is its components' mass over their standard liquid volume
    // (0: not calculated).
    if (largest > 0.0 && weighed && gauged && storedGravity > 0.0 && liquidVolume > 0.0 &&
        std::fabs(storedGravity - mass / liquidVolume) > 1e-3 * (mass / liquidVolume))
        return "holds " + shown(storedGravity) + " as the specific gravity, where its component " +
               "flows make " + shown(mass / liquidVolume);
    return {};
}

/// How a stream record does not fit the flowsheet: its stream is not drawn there under the
/// same id, or its values are none a stream holds.
std::string streamMisfit(const NkFSheetAssembly& sheet,
                         const std::string& flowsheetPath,
                         const CObject& object,
                         std::vector<unsigned>& components)
{
    const auto& data = static_cast<const StreamDataArray&>(object);
    const StreamID* id = data.GetStreamID();
    if (!id)
        return "holds no stream";
    const NkStream* drawn = sheet.FindStream(id->m_recID);
    if (!drawn || int(drawn->GetUserID()) != id->m_userID)
        return "is the data of stream " + std::to_string(id->m_userID) + ", which " +
               flowsheetPath + " does not hold";
    NkUIntArray feeds;
    sheet.GetFeedStreamRecIDs(feeds);
    bool feed = false;
    for (int i = 0; i < feeds.GetSize(); ++i)
        feed = feed || feeds[i] == id->m_recID;
    if (std::string fault = streamValuesFault(data, feed, components); !fault.empty())
        return "(stream " + std::to_string(id->m_userID) + ") " + fault;
    return {};
}

/// The first parameter the unit record gives (not 0: a parameter not given is the user's to
/// give in the current program's form) outside the domain of the parameter it becomes, a code
/// among them that is none of its codes; the rule of the domain table that it breaks else.
std::string parameterDomainFault(const EBUFFER& e)
{
    try {
        SS_LAB labels {};
        tav::readUnitLabels(e.id, e.type, &labels);
        for (const tav::checks::ResolvedParameter& r : tav::checks::resolvedParameters(e, labels)) {
            const double v = e.params[r.number - 1];
            if (tav::checks::domainRefuses(e, r.number, false) ||
                (r.codes && v != 0.0 && !r.domain->contains(v)))
                return tav::checks::namedParameterValue(e.id, e.type, r.number, r.label, v) +
                       ": its domain is " +
                       tav::checks::describeDomain(*r.domain, r.codes ? "" : r.quantity->unit);
        }
        const std::vector<std::string> rules = tav::checks::domainRefusals(e, false);
        return rules.empty() ? std::string() : rules.front();
    } catch (const std::exception& x) {
        return x.what();
    }
}

/// The divider's split that sends its inlet to no outlet: split fractions (split mode 0) that
/// add up to nothing over the outlets drawn, which both engines' checks refuse by the check's
/// own rule. Empty for any other unit or split.
std::string splitFault(const NkUnitOp& drawn, const EBUFFER& e)
{
    if (GetEquipType(drawn.GetModelName().c_str()) != tav::unitCode(tav::UnitType::Divider) ||
        e.params[1] != 0.0f)
        return {};
    int outlets = 0;
    // The drawing offers its connection points only for a change; they are only read here.
    for (const NkIOPoint& point : const_cast<NkUnitOp&>(drawn).GetOutletArray())
        outlets += point.stream != nullptr ? 1 : 0;
    if (!tav::checks::splitOfNoShare(e.params, outlets))
        return {};
    return "unit " + std::to_string(drawn.GetUserID()) +
           " (DIVI): the split fractions add up to 0, which sends the inlet to no outlet";
}

/// How a unit record does not fit the flowsheet: its unit is not drawn there under the same
/// ids, or the record is the data of another of the previous engine's models than the one drawn
/// (another job's records under the same numbers), or a parameter is not finite. A unit drawn as
/// a plug-in's model (one the engine's table does not hold, whose library may not be installed)
/// or without its icon is not compared: its drawing may name another model than its data.
std::string
unitMisfit(const NkFSheetAssembly& sheet, const std::string& flowsheetPath, const CObject& object)
{
    const UnitOpID* id = static_cast<const UnitOpDataArray&>(object).GetUnitOpID();
    if (!id)
        return "holds no unit";
    const NkUnitOp* drawn = sheet.FindUnitOp(id->m_recID);
    if (!drawn || int(drawn->GetUserID()) != id->m_userID)
        return "is the data of unit " + std::to_string(id->m_userID) + ", which " + flowsheetPath +
               " does not hold";
    if (const std::string model = drawn->GetModelName(); model != id->m_modelName &&
                                                         GetEquipCategory(model.c_str()) &&
                                                         GetEquipCategory(id->m_modelName.c_str()))
        return "(unit " + std::to_string(id->m_userID) + ") is the data of a " + id->m_modelName +
               " unit, where " + flowsheetPath + " draws unit " + std::to_string(id->m_userID) +
               " as a " + model;
    const auto& data = static_cast<const UnitOpDataArray&>(object);
    for (unsigned n = 2; n <= 250; ++n)
        if (const double v = data.GetParameter(n); !std::isfinite(v))
            return "(unit " + std::to_string(id->m_userID) + ") holds " + shown(v) +
                   " as parameter " + std::to_string(n);
    // Each parameter given within the domain of the parameter of the unit it becomes; a model
    // of a plug-in or a user-added unit keeps its own parameters.
    const char* code = GetEquipCategory(id->m_modelName.c_str());
    const int type = GetEquipType(id->m_modelName.c_str());
    if (code && type >= 1 && type <= tav::MaxUnitType && !tav::isAdd1ToAd10(short(type))) {
        EBUFFER e {};
        e.id = short(id->m_userID);
        e.type = short(type);
        e.params[0] = float(id->m_userID);
        for (unsigned n = 2; n <= 250; ++n)
            e.params[n - 1] = float(data.GetParameter(n));
        if (std::string refused = parameterDomainFault(e); !refused.empty())
            return "holds a value beyond its domain: " + refused;
        // Split fractions that send the inlet to no outlet: both engines' checks refuse the
        // divider, by its check's rule.
        if (std::string refused = splitFault(*drawn, e); !refused.empty())
            return "holds a value beyond its domain: " + refused;
    }
    return {};
}

/// How the drawing's streams and units do not hold together: user ids outside 1 to 32767 (the
/// records' ids) or drawn twice, a stream whose ends name a unit the drawing does not hold or a
/// unit whose connection points do not hold it, a unit connected to a stream the drawing does
/// not hold; or counts that are not the talk file's (its count line gives the streams and the
/// units drawn). Empty when they hold together.
std::string drawingFault(const NkFSheetAssembly& sheet, const TalkSettings& talk)
{
    const NkStreamList* streams = sheet.GetStreamList();
    const NkUnitOpList* units = sheet.GetUnitOpList();
    std::vector<unsigned> streamUsers, unitUsers;
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;) {
        NkUnitOp* unit = units->GetNextUnitOp(pos);
        if (!unit)
            continue;
        const unsigned user = unit->GetUserID();
        if (user < 1 || user > 32767)
            return "unit " + std::to_string(user) + " has no id a unit can have (1 to 32767)";
        if (std::find(unitUsers.begin(), unitUsers.end(), user) != unitUsers.end())
            return "unit " + std::to_string(user) + " is drawn twice";
        unitUsers.push_back(user);
        for (const auto* points : {&unit->GetInletArray(), &unit->GetOutletArray()})
            for (const NkIOPoint& point : *points)
                if (point.stream && (!streams || streams->FindStreamByRecID(
                                                     point.stream->GetRecID()) != point.stream))
                    return "unit " + std::to_string(user) +
                           " is connected to a stream the drawing does not hold";
    }
    for (POSITION pos = streams ? streams->GetHeadPosition() : nullptr; pos;) {
        NkStream* stream = streams->GetNextStream(pos);
        if (!stream)
            continue;
        const unsigned user = stream->GetUserID();
        if (user < 1 || user > 32767)
            return "stream " + std::to_string(user) + " has no id a stream can have (1 to 32767)";
        if (std::find(streamUsers.begin(), streamUsers.end(), user) != streamUsers.end())
            return "stream " + std::to_string(user) + " is drawn twice";
        streamUsers.push_back(user);
        for (const bool from : {true, false}) {
            const unsigned end = from ? stream->GetFromUnitID() : stream->GetToUnitID();
            if (end == 0)
                continue;
            NkUnitOp* unit = sheet.FindUnitOp(end);
            bool held = false;
            if (unit)
                for (const NkIOPoint& point : from ? unit->GetOutletArray() : unit->GetInletArray())
                    held = held || point.stream == stream;
            if (!held)
                return "stream " + std::to_string(user) + (from ? " leaves" : " enters") +
                       " a unit that does not hold it";
        }
    }
    if (talk.streamCount > 0 && std::size_t(talk.streamCount) != streamUsers.size())
        return "it draws " + std::to_string(streamUsers.size()) + " stream(s), the talk file " +
               std::to_string(talk.streamCount);
    if (talk.unitCount > 0 && std::size_t(talk.unitCount) != unitUsers.size())
        return "it draws " + std::to_string(unitUsers.size()) + " unit(s), the talk file " +
               std::to_string(talk.unitCount);
    return {};
}

} // namespace

std::string feedRecordFault(const StreamDataArray& data,
                            const std::vector<unsigned>& caseComponents)
{
    std::vector<unsigned> named;
    if (std::string fault = streamValuesFault(data, true, named, false); !fault.empty())
        return fault;
    for (const unsigned c : named)
        if (std::find(caseComponents.begin(), caseComponents.end(), c) == caseComponents.end())
            return "holds a flow of component " + std::to_string(c) +
                   ", which is not a component of the case";
    return {};
}

std::string DamagedCaseFile(const std::string& jobFolder, const std::string& caseCode)
{
    const std::string prefix = jobFolder + caseCode;
    // The picture tables of the work folder and the job, which the flowsheet is read with.
    std::string work = jobFolder;
    while (!work.empty() && (work.back() == '/' || work.back() == '\\'))
        work.pop_back();
    if (const std::size_t slash = work.find_last_of("/\\"); slash != std::string::npos)
        if (std::string fault = pictureTablesFault(work.substr(0, slash + 1)); !fault.empty())
            return fault;
    if (std::string fault = pictureTablesFault(jobFolder); !fault.empty())
        return fault;
    const std::string flowsheet = prefix + ".WFS";
    if (!tav::fileExists(flowsheet))
        return flowsheet + ": the flowsheet file is missing";
    if (NkFile::IsEmpty(flowsheet))
        return flowsheet + ": the flowsheet file is empty";
    // The reader names the file and what it could not read.
    NkFSheetAssembly sheet;
    if (!sheet.Load(flowsheet))
        return flowsheet + ": the flowsheet cannot be read";
    // The stores must hold the data of this flowsheet's streams and units: the files of another
    // job would give its streams and units this one's drawing.
    std::vector<unsigned> fed, named, recorded;
    if (std::string fault = storeFault(
            prefix + ".SI", prefix + ".SR", TAV_RUNTIME_CLASS(StreamDataArray), "stream",
            [&](const CObject& o) {
                std::string misfit = streamMisfit(sheet, flowsheet, o, named);
                if (misfit.empty())
                    fed.push_back(static_cast<const StreamDataArray&>(o).GetStreamID()->m_recID);
                return misfit;
            });
        !fault.empty())
        return fault;
    if (std::string fault =
            storeFault(prefix + ".EI", prefix + ".ER", TAV_RUNTIME_CLASS(UnitOpDataArray), "unit",
                       [&](const CObject& o) {
                           std::string misfit = unitMisfit(sheet, flowsheet, o);
                           if (misfit.empty())
                               recorded.push_back(
                                   static_cast<const UnitOpDataArray&>(o).GetUnitOpID()->m_recID);
                           return misfit;
                       });
        !fault.empty())
        return fault;
    // A unit drawn without a record holds no parameter: the previous engine runs it with each
    // one 0, as the conversion gives it, so it is judged so.
    if (NkUnitOpList* units = sheet.GetUnitOpList())
        for (POSITION pos = units->GetHeadPosition(); pos;)
            if (NkUnitOp* unit = units->GetNextUnitOp(pos);
                unit &&
                std::find(recorded.begin(), recorded.end(), unit->GetRecID()) == recorded.end()) {
                EBUFFER none {};
                if (std::string refused = splitFault(*unit, none); !refused.empty())
                    return flowsheet + ": " + refused + " (it has no record in " + prefix + ".ER)";
            }
    // Every feed of the flowsheet has its data: a feed without them would be converted as a
    // stream that carries nothing.
    NkUIntArray feeds;
    sheet.GetFeedStreamRecIDs(feeds);
    for (int i = 0; i < feeds.GetSize(); ++i)
        if (std::find(fed.begin(), fed.end(), feeds[i]) == fed.end()) {
            const NkStream* stream = sheet.FindStream(feeds[i]);
            return flowsheet + ": feed stream " +
                   std::to_string(stream ? stream->GetUserID() : feeds[i]) + " has no data in " +
                   prefix + ".SR";
        }
    if (std::string fault = talkFileFault(prefix + ".TLK"); !fault.empty())
        return prefix + ".TLK: " + fault;
    if (std::string fault = caseDirectoryFault(prefix + ".$DR"); !fault.empty())
        return prefix + ".$DR: " + fault;
    // Every file the directory registers is there under the case's name: the conversion copies
    // each, and one that is not would be lost without a word.
    for (const CDIR_REC& entry : caseDirectoryEntries(prefix + ".$DR"))
        if (const std::string file = prefix + "." + entry.ext; !tav::fileExists(file))
            return prefix + ".$DR: the case directory registers " + file + " (" + entry.logName +
                   "), which is missing";
    TalkSettings talk;
    readTalkFile(prefix + ".TLK", talk, std::string());
    if (std::string fault = drawingFault(sheet, talk); !fault.empty())
        return flowsheet + ": the flowsheet is damaged: " + fault;
    // The calculation order the user gave names units of the case (a loop starts at a negative
    // id): a unit that is not drawn would leave its loop without the unit in its place.
    std::vector<unsigned> drawn;
    if (const NkUnitOpList* units = sheet.GetUnitOpList())
        for (POSITION pos = units->GetHeadPosition(); pos;)
            if (const NkUnitOp* unit = units->GetNextUnitOp(pos))
                drawn.push_back(unit->GetUserID());
    for (const short entry : talk.sequence)
        if (const unsigned id = unsigned(std::abs(int(entry)));
            id != 0 && std::find(drawn.begin(), drawn.end(), id) == drawn.end())
            return prefix + ".TLK: the calculation order names unit " + std::to_string(id) +
                   ", which the flowsheet (" + flowsheet + ") does not hold";
    if (std::string fault = componentListFault(prefix + GetCompArrayExt(), talk.components);
        !fault.empty())
        return fault;
    // The streams' components are the case's: another job's stream records under the same
    // numbers carry that job's.
    for (const unsigned c : named)
        if (!talk.components.empty() && std::find(talk.components.begin(), talk.components.end(),
                                                  short(c)) == talk.components.end())
            return prefix + ".SR: a stream record holds a flow of component " + std::to_string(c) +
                   ", which is not a component of the case (" + prefix + ".TLK)";
    {
        NkEUProfile profile(std::string(), nullptr);
        if (const std::string path = prefix + GetEUPExt();
            tav::fileExists(path) && NkFile::IsEmpty(path))
            return path + ": the engineering-unit profile is empty";
        if (std::string fault =
                objectFileFault(profile, prefix + GetEUPExt(), "engineering-unit profile");
            !fault.empty())
            return fault;
    }
    return {};
}

} // namespace vq4
