// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation editor dispatch and the topology form.
#include "simulation/runcontrol/EditUop.h"

#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/useradd/UserAddedBridge.h"
#include "exchangers/plate/PlateUnit.h"
#include "forms/DoSSForm.h"
#include "forms/FormContext.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/batch/BreaEditor.h"
#include "services/checks/InputDomains.h"
#include "services/checks/UnitChecks.h"
#include "services/jobfiles/DescribedUnits.h"
#include "services/network/RunErrors.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/UnitVerdict.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Unit types the editor treats apart.
constexpr short HeatExchanger = tav::unitCode(tav::UnitType::HeatExchanger);
constexpr short Pump = tav::unitCode(tav::UnitType::Pump);
constexpr short CrudeColumn = tav::unitCode(tav::UnitType::TowerPlus);
constexpr short Controller = tav::unitCode(tav::UnitType::Controller);
constexpr short Compressor = tav::unitCode(tav::UnitType::Compressor);
constexpr short Expander = tav::unitCode(tav::UnitType::Expander);
constexpr short Column20 = tav::unitCode(tav::UnitType::Tower);
constexpr short Column21 = tav::unitCode(tav::UnitType::Scds);
constexpr short KineticReactor = tav::unitCode(tav::UnitType::KineticReactor);
constexpr short Pipe = tav::unitCode(tav::UnitType::Pipe);
constexpr short Column27 = tav::unitCode(tav::UnitType::Extra);
constexpr short GibbsReactor = tav::unitCode(tav::UnitType::GibsReactor);
constexpr short EquilibriumReactor = tav::unitCode(tav::UnitType::Equilibrium);
constexpr short BatchColumn = tav::unitCode(tav::UnitType::BatchColumn);
constexpr short BatchReactor = tav::unitCode(tav::UnitType::BatchReactor);
constexpr short DynamicVessel = tav::unitCode(tav::UnitType::DynamicVessel);
constexpr short ControlValve = tav::unitCode(tav::UnitType::ControlValve);
constexpr short UserCalculator = tav::unitCode(tav::UnitType::Calculator);
constexpr short PolymerReactor = tav::unitCode(tav::UnitType::Plmr);
constexpr short PressureNode = tav::unitCode(tav::UnitType::Node);
constexpr short SubFlowsheet = tav::unitCode(tav::UnitType::Meta);
constexpr short SpreadsheetUnit = tav::unitCode(tav::UnitType::Excel);

constexpr int NumParams = 250;
constexpr int NumConnections = 14;

float& param(EBUFFER& e, int k)
{
    return e.params[k - 1];
}

void setTypeCode(EBUFFER& e, short type)
{
    if (type >= 0 && type <= tav::MaxUnitType)
        std::memcpy(e.type_code, neqname[type], sizeof e.type_code);
}

void clearParameters(EBUFFER& e)
{
    for (int k = 2; k <= NumParams; ++k)
        param(e, k) = 0.0f;
}

/// Whether the job holds any pressure node.
bool jobHasNode()
{
    bool found = false;
    for (int k = 0; k < MaxRecords && !found; ++k)
        found = unitids[k] > 0 && unitx[k] && unitx[k]->type == PressureNode;
    return found;
}

/// A dynamic run past time 0.
bool dynamicRunUnderWay()
{
    return Dynamics != 0 && system_time > 0.0f;
}

/// The form of a user calculator: its own form "CALC<id>" when its document is found in the job,
/// parent, work or program folder, else "CALC".
std::string calculatorForm(short id)
{
    char own[16];
    std::snprintf(own, sizeof own, "CALC%d", int(id));
    const std::string document = std::string(own) + ".my";
    for (char* (*folder)(const char*) :
         {Get_Job_File, Get_Parent_File, Get_Work_File, Get_Prog_File}) {
        const char* path = folder(document.c_str());
        if (path && *path && tav::fileExists(path))
            return own;
    }
    return "CALC";
}

/// The follow-up editors of a confirmed form (before the record is stored).
void followUpEditors(EBUFFER& e)
{
    auto& hooks = tav::sim::unitEditorHooks();
    auto run = [&e](const std::function<void(EBUFFER&)>& editor) {
        if (editor)
            editor(e);
    };
    switch (e.type) {
    case GibbsReactor:
        run(hooks.gibbsReactor);
        break;
    case KineticReactor:
        run(hooks.kineticReactor);
        break;
    case EquilibriumReactor:
        run(hooks.equilibriumReactor);
        break;
    case Compressor:
    case Expander:
        run(hooks.compressorCurves);
        break;
    case Pump:
        run(hooks.pumpCurves);
        break;
    case DynamicVessel:
        run(hooks.vesselCharge);
        break;
    case ControlValve:
        run(hooks.controlValveCurves);
        break;
    default:
        break;
    }
}

/// The exchanger module input chosen by the exchanger's model (parameter 68): the plate
/// exchanger's case input for models 3 and 4, the hooked modules for the others.
void exchangerModuleInput(EBUFFER& e)
{
    auto& hooks = tav::sim::unitEditorHooks();
    const int model = static_cast<int>(param(e, 68));
    const std::function<void(short)>* module = nullptr;
    if (model == 3 || model == 4)
        (void)EditPHXSimInput(e.id);
    else if (model == 1 || model == 2)
        module = &hooks.shellAndTubeModule;
    else if (model == 5 || model == 6)
        module = &hooks.doublePipeModule;
    if (module && *module)
        (*module)(e.id);
}

/// What a unit's form says of its last run above its values: why its results are not
/// calculated (`why`, as unitNotCalculatedReason gives it); else, as the run's unit table gives
/// them, the unit's own warning and the warnings its calculation met, which name the values the
/// run used where it changed or chose them (a conversion cut back, split fractions scaled, a
/// default taken); "" when it says nothing.
std::string lastRunNote(const EBUFFER& e, const std::string& why)
{
    const std::string heading = "Results of the last run: ";
    if (!why.empty())
        return heading + "not calculated. " + why;
    std::string said = tav::unitTableMessage(e);
    const std::string warnings = tav::unitRunWarningsText(e);
    if (!warnings.empty() && said.find(warnings) == std::string::npos)
        said += (said.empty() ? "" : " ") + warnings;
    return said.empty() ? std::string() : heading + said;
}

/// The form loop of step 7: form, follow-up editors, store, input check; true when a form was
/// confirmed.
bool runForm(short id, EBUFFER& e, const std::string& chosenName)
{
    bool confirmedOnce = false;
    const EBUFFER original = e;
    const auto nonFinite = [](const EBUFFER& r) {
        return std::any_of(std::begin(r.params) + 1, std::end(r.params),
                           [](float v) { return !std::isfinite(v); });
    };
    for (;;) {
        unload_unit(&e);
        if (e.type == Pipe && param(e, 234) == 0.0f)
            param(e, 234) = param(e, 23) == 2.0f ? 2.0f : 1.0f;
        const std::string name = chosenName.empty() ? tav::sim::unitFormName(e) : chosenName;
        // The results a unit does not hold (it failed, waits for a calculation or was never run)
        // are shown "not calculated", with why, never the last trial or the zero its record
        // keeps; they are given back unless a value was typed over them.
        const std::vector<bool> hidden = tav::resultsNotCalculated(e, true);
        const EBUFFER shown = e;
        for (int k = 2; k <= NumParams && std::size_t(k) < hidden.size(); ++k)
            if (hidden[std::size_t(k)])
                param(e, k) = std::numeric_limits<float>::quiet_NaN();
        std::string why = tav::unitNotCalculatedReason(e);
        if (!why.empty())
            why[0] = char(std::toupper(static_cast<unsigned char>(why[0])));
        const tav::FormNote note(lastRunNote(e, why), !why.empty());
        const bool confirmed = Do_SS_Form(name.c_str(), &e.params[1], id, SS_Prot(),
                                          sizeof e.params - sizeof(float)) > 0;
        for (int k = 2; k <= NumParams && std::size_t(k) < hidden.size(); ++k)
            if (hidden[std::size_t(k)] && std::isnan(param(e, k)))
                param(e, k) = shown.params[k - 1];
        load_unit(&e);
        if (e.type == Column20 || e.type == Column21 || e.type == Column27)
            if ((confirmed || dynamicRunUnderWay()) && tav::sim::unitEditorHooks().trays)
                tav::sim::unitEditorHooks().trays(e);
        if (confirmed)
            followUpEditors(e);
        Put_Unit_Rec(&e, id);
        if (confirmed && e.type == HeatExchanger) {
            // An exchanger taken out of its rating (U and area no longer both given) holds the
            // rating's mean difference, factor, U, area and corrected MTD, which its new mode
            // does not find: they go, and its tables show them not calculated.
            const auto rated = [](const EBUFFER& r) {
                return r.params[14] > 0.0f && r.params[15] > 0.0f;
            };
            if (rated(original) && !rated(e)) {
                for (int k : {22, 23, 28, 29, 44})
                    param(e, k) = 0.0f;
                Put_Unit_Rec(&e, id);
            }
            exchangerModuleInput(e);
        }
        confirmedOnce = confirmedOnce || confirmed;
        if (confirmed) {
            // The check names each parameter by the field of the form it was typed into.
            std::map<int, std::string> labels;
            for (auto [variable, label] : tav::formFieldLabels(name)) {
                label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
                while (!label.empty() && (label.back() == ':' || label.back() == ' '))
                    label.pop_back();
                if (variable > 6000 && variable < 6000 + NumParams)
                    labels[variable - 6000 + 1] = label;
            }
            const tav::checks::ParameterLabels named(id, std::move(labels));
            if (check_unit(&e) != 0)
                continue;
        }
        // An input left with a value that is not a finite number (the form given up after its
        // check refused one) is not kept: the unit keeps the values it had.
        if (nonFinite(e) && !nonFinite(original)) {
            e = original;
            Put_Unit_Rec(&e, id);
        }
        // Values typed here are no longer those of a job description's line: a later run does
        // not cite that line for them.
        if (confirmedOnce && std::memcmp(e.params, original.params, sizeof e.params) != 0) {
            tav::forgetDescribedUnit(Get_Job_File(""), infile, id);
            tav::noteUnitFormEdit();
        }
        return confirmedOnce;
    }
}

} // namespace

namespace tav::sim {

UnitEditorHooks& unitEditorHooks()
{
    // The batch reactor's editor works on the record store and forms alone.
    static UnitEditorHooks hooks = [] {
        UnitEditorHooks h;
        h.batchReactor = &edit_batch_reactor;
        return h;
    }();
    return hooks;
}

std::string unitFormName(const EBUFFER& record)
{
    if (record.type == HeatExchanger)
        return record.streams[1] > 0 ? "HTXR" : "HTX1";
    if (record.type == Compressor || record.type == Expander)
        return "COMP";
    if (record.type < 0 || record.type > tav::MaxUnitType)
        return {};
    return std::string(neqname[record.type], 4);
}

} // namespace tav::sim

void Edit_Uop(short id)
{
    // An edit that leaves units waiting for a calculation takes the last run's verdict away.
    const tav::FollowEdits follow;
    auto& hooks = tav::sim::unitEditorHooks();
    // 1. The drawing is the master of the topology in single mode.
    if (id > 0 && UseSingleMode) {
        short drawnType = 0;
        short drawn[30] = {};
        Get_Flowsheet_IO_Streams(id, &drawnType, drawn);
        if (drawnType > 0 && drawnType <= tav::MaxUnitType) {
            EBUFFER e {};
            Get_Unit_Rec(&e, id);
            if (e.type != drawnType)
                clearParameters(e);
            e.type = drawnType;
            std::memcpy(e.streams, drawn, sizeof e.streams);
            setTypeCode(e, drawnType);
            Put_Unit_Rec(&e, id);
        }
    }

    // 2.
    SetnSSFormChanged(0);
    SetnGridChanged(0);
    SetNewUnitDefaults(id);
    const short browse = BrowseFlowsheetInfo;
    BrowseFlowsheetInfo = 0;

    // 3.
    EBUFFER e {};
    Get_Unit_Rec(&e, id);
    const short type = e.type;
    if (type > 0) {
        // 4.
        if (id > 0)
            SetSS_IO_Streams(id, e.streams);
        const int user = ::userAddedEntry(type);
        bool formWanted = true;
        // 5. Editors of their own instead of a form.
        if (type == BatchColumn || type == CrudeColumn || type == BatchReactor) {
            const auto& editor = type == BatchColumn   ? hooks.batchColumn
                                 : type == CrudeColumn ? hooks.crudeColumn
                                                       : hooks.batchReactor;
            if (editor)
                editor(id);
            formWanted = false;
        } else if (type == PolymerReactor) {
            if (hooks.polymerReactor) {
                do {
                    hooks.polymerReactor(id);
                    Get_Unit_Rec(&e, id);
                } while (check_unit(&e) != 0);
            }
            formWanted = false;
        } else if (user >= 0) {
            // 6. The user library's hook decides whether its form opens.
            // The hook stands in for the library in tests; else the library's edit entry.
            const auto& edit = hooks.userEdit[static_cast<std::size_t>(user)];
            const int answer = edit ? edit(id) : pUAM_EditAddXX ? pUAM_EditAddXX[user](id) : 0;
            if (answer == 0) {
                formWanted = false;
            } else {
                Get_Unit_Rec(&e, id);
            }
        }
        // 7.
        if (formWanted) {
            std::string chosen;
            if (tav::isExternalUnit(type)) {
                tav::host().messageBox("Not Implemented", "", tav::MbOk);
                formWanted = false;
            } else if (type == SpreadsheetUnit) {
                formWanted = hooks.spreadsheetUnit && hooks.spreadsheetUnit(id, chosen) != 0;
            } else if (type == SubFlowsheet) {
                if (hooks.subFlowsheet)
                    hooks.subFlowsheet(id);
                formWanted = false;
            } else if (type == UserCalculator) {
                chosen = calculatorForm(id);
            }
            if (formWanted) {
                const bool confirmed = runForm(id, e, chosen);
                if (confirmed && user >= 0) {
                    if (hooks.userPostEdit[static_cast<std::size_t>(user)])
                        hooks.userPostEdit[static_cast<std::size_t>(user)](id);
                    else if (pUAM_PostEditAddXX)
                        pUAM_PostEditAddXX[user](id);
                }
            }
        }
    }

    // 8.
    if (GetnSSFormChanged() != 0 || GetnGridChanged() != 0) {
        EBUFFER changed {};
        Get_Unit_Rec(&changed, id);
        changed.new_flag = 1;
        Put_Unit_Rec(&changed, id);
    }
    SetnSSFormChanged(0);
    SetnGridChanged(0);
    BrowseFlowsheetInfo = browse;
}

void SetNewUnitDefaults(short id)
{
    if (id <= 0)
        return;
    EBUFFER e {};
    Get_Unit_Rec(&e, id);
    double sum = 0.0;
    for (int k = 2; k <= NumParams; ++k)
        sum += std::fabs(param(e, k));
    if (sum > 0.0)
        return;
    const bool node =
        (e.type == Pipe || e.type == ControlValve || e.type == PressureNode) && jobHasNode();
    switch (e.type) {
    case Controller:
        param(e, 24) = 0.001f;
        param(e, 25) = 20.0f;
        param(e, 7) = 0.005f;
        break;
    case Column20:
        if (!true_species)
            param(e, 27) = 6.0f;
        param(e, 198) = 1.0f;
        break;
    case Column21:
        if (!true_species)
            param(e, 41) = 6.0f;
        param(e, 198) = 1.0f;
        break;
    case Pipe:
        if (node)
            param(e, 9) = 5.0f;
        param(e, 2) = 2.0f;
        param(e, 168) = 1.0f;
        param(e, 170) = 1.0f;
        param(e, 234) = 1.0f;
        break;
    case GibbsReactor:
        param(e, 3) = 1.0f;
        break;
    case BatchReactor:
        param(e, 62) = 1.0f;
        break;
    case DynamicVessel:
        param(e, 72) = 1.0f;
        param(e, 15) = 1.0f;
        if (Dynamics != 0)
            param(e, 75) = 1.0f;
        break;
    case ControlValve:
        if (node)
            param(e, 20) = 1.0f;
        param(e, 4) = 1.0f;
        break;
    case PressureNode:
        if (node)
            SetNodeFlowModes(&e);
        break;
    default:
        break;
    }
    Put_Unit_Rec(&e, id);
}

void SetNodeFlowModes(EBUFFER* record)
{
    if (!record || record->type != PressureNode)
        return;
    auto& hooks = tav::sim::unitEditorHooks();
    EBUFFER& e = *record;
    param(e, 4) = 0.0f;
    int inlet = 0;
    int outlet = 0;
    for (int c = 0; c < NumConnections - 1 && e.streams[c] != 0; ++c) {
        const short s = e.streams[c];
        if (s > 0) {
            ++inlet;
            short feed = 0;
            if (hooks.freeFeedStream) {
                feed = hooks.freeFeedStream(s);
            } else {
                SBUFFER stream;
                Get_Stream_Rec(&stream, s);
                feed = stream.from_unit <= 0 ? s : 0;
            }
            param(e, 24 + inlet) = feed != 0 ? 5.0f : 3.0f;
        } else {
            ++outlet;
            int scalers = 0;
            if (hooks.streamScalers) {
                scalers = hooks.streamScalers(short(-s));
            } else {
                SBUFFER stream;
                Get_Stream_Rec(&stream, short(-s));
                EBUFFER next {};
                if (stream.to_unit > 0 && Get_Unit_Rec(&next, stream.to_unit) == 0)
                    scalers = next.type == Pipe || next.type == ControlValve ? 1 : 0;
            }
            param(e, 50 + outlet) = scalers == 0 ? 4.0f : 3.0f;
        }
    }
}

namespace {

#pragma pack(push, 1)
/// The data block of the form "TOPO".
struct TopologyBlock
{
    short id;
    char typeCode[4];
    char label[12];
    short connections[14];
};
#pragma pack(pop)
static_assert(sizeof(TopologyBlock) == 46);

/// The type whose code (among types 1 to 66) equals the text, case ignored; 0 when none.
short typeOfCode(const char code[4])
{
    for (short t = 1; t <= 66; ++t) {
        bool same = true;
        for (int i = 0; i < 4 && same; ++i)
            same = std::toupper(static_cast<unsigned char>(code[i])) ==
                   std::toupper(static_cast<unsigned char>(neqname[t][i]));
        if (same)
            return t;
    }
    return 0;
}

} // namespace

void Edit_Topology()
{
    TopologyBlock block {};
    block.id = short(nunit + 1);
    if (Do_SS_Form("TOPO", &block, 0, SS_Prot(), sizeof block) <= 0 || block.id <= 0)
        return;
    const short id = block.id;
    const short type = typeOfCode(block.typeCode);
    if (type == 0) {
        Delete_UOP(id);
    } else {
        EBUFFER e {};
        Get_Unit_Rec(&e, id);
        e.type = type;
        e.new_flag = 1;
        e.run_error = 0;
        setTypeCode(e, type);
        std::memcpy(e.label, block.label, sizeof e.label);
        std::memcpy(e.streams, block.connections, sizeof e.streams);
        clearParameters(e);
        Put_Unit_Rec(&e, id);
        for (short c : block.connections) {
            if (c == 0)
                continue;
            SBUFFER s;
            const short sid = short(std::abs(c));
            Get_Stream_Rec(&s, sid);
            if (c > 0)
                s.to_unit = id;
            else
                s.from_unit = id;
            Put_Stream_Rec(&s, sid);
        }
    }
    Update_nstream_nunit();
}
