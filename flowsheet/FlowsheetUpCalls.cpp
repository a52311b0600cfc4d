// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet functions of the engine's up-call table and the id allocation of new symbols
/// and links.
#include "flowsheet/FlowsheetUpCalls.h"

#include "columns/RateBased.h"
#include "compmgmt/CompDataEditor.h"
#include "compmgmt/CompDataReport.h"
#include "compmgmt/CompPlots.h"
#include "engine/RunSettings.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/LoggerDoc.h"
#include "services/Init_All_Streams.h"
#include "services/network/CalcOrder.h"
#include "services/regression/BipRegression.h"
#include "services/regression/RegressionTables.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/runcontrol/RealTimeRun.h"
#include "simulation/runcontrol/RunLaunchers.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/runcontrol/TopoEdit.h"
#include "spreadsheet/ReportHandOver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

std::vector<short> s_reservedUnits;
std::vector<short> s_reservedStreams;
bool s_swap = false;
bool s_reroute = false;

/// Reserved lists hold at most this many ids; later ids are handed out unreserved.
constexpr std::size_t MaxReserved = 32000;
/// The flowsheet view's refresh of its data boxes.
constexpr unsigned RefreshDataBoxCommand = 32985;

DI_Composite* activeRoot()
{
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    return view ? dynamic_cast<DI_Composite*>(view->GetRootComponent()) : nullptr;
}

int idOf(DI_Component* component)
{
    auto* data = dynamic_cast<ZK_UserData*>(component->GetUserData());
    return data ? data->GetId() : 0;
}

template <class T, class F>
short collectIds(short* ids, F&& take)
{
    DI_Composite* root = activeRoot();
    if (!root)
        return -1;
    short n = 0;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        DI_Component* c = root->GetNext(pos);
        if (dynamic_cast<T*>(c) && take(c)) {
            const int id = idOf(c);
            if (id > 0)
                ids[n++] = short(id);
        }
    }
    return n;
}

bool listed(const std::vector<short>& ids, int id)
{
    return std::any_of(ids.begin(), ids.end(), [id](short v) { return std::abs(v) == id; });
}

int newId(int requested,
          short (*inUse)(short*),
          const std::vector<short>& alsoUsed,
          std::vector<short>& reserved,
          int deleted,
          void (*forget)(int),
          bool reuse)
{
    if (deleted > 0 && reuse) {
        forget(0);
        return deleted;
    }
    std::vector<short> used(64000);
    const short n = inUse(used.data());
    used.resize(std::size_t(std::max<short>(n, 0)));
    used.insert(used.end(), alsoUsed.begin(), alsoUsed.end());
    used.insert(used.end(), reserved.begin(), reserved.end());
    int id = requested;
    if (id <= 0 || listed(used, id)) {
        id = 1;
        while (listed(used, id))
            ++id;
    }
    if (reserved.size() < MaxReserved)
        reserved.push_back(short(id));
    return id;
}

void colourIdBox(short kind, short id, std::uint32_t colour)
{
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    if (!view || id <= 0)
        return;
    if (auto* document = dynamic_cast<CLoggerDoc*>(view->GetLinkedDocument()))
        document->ColorIDSymbol(kind, id, &colour);
}

bool drawingLost()
{
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    auto* document = view ? dynamic_cast<CLoggerDoc*>(view->GetLinkedDocument()) : nullptr;
    return document && document->RecordsAheadOfDrawing();
}

/// The ids a new symbol must not take while the drawing names none to the analysis (it could
/// not be read, or was drawn anew since): those drawn and those of the job's records.
template <class Kind>
std::vector<short> idsInUseBeyondTheDrawing(void (*records)(short**, short*))
{
    std::vector<short> used;
    if (!drawingLost())
        return used;
    used.resize(64000);
    used.resize(std::size_t(
        std::max<short>(collectIds<Kind>(used.data(), [](DI_Component*) { return true; }), 0)));
    short* ids = nullptr;
    short n = 0;
    records(&ids, &n);
    used.insert(used.end(), ids, ids + std::max<short>(n, 0));
    dfree(ids);
    return used;
}

} // namespace

short XGet_Flowsheet_Unit_IDs(short* ids)
{
    // A drawing that could not be read names no units: it is not the job's empty flowsheet, and
    // answering "none" would have the analysis remove every unit of the job.
    if (drawingLost())
        return -1;
    return collectIds<DI_SymbolComp>(ids, [](DI_Component*) { return true; });
}

short XGet_Flowsheet_Stream_IDs(short* ids)
{
    if (drawingLost())
        return -1;
    return collectIds<DI_LinkComp>(ids, [](DI_Component*) { return true; });
}

void XGet_Flowsheet_IO_Streams(short unit, short* type, short* ids)
{
    if (type)
        *type = 0;
    DI_Composite* root = activeRoot();
    if (!root || unit <= 0)
        return;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
        if (!symbol || idOf(symbol) != unit)
            continue;
        if (type)
            *type = short(tav::GetUnitTypeFromSymbolName(symbol->GetName()));
        std::vector<DI_PinComp*> inlets, outlets;
        tav::CollectSymbolPins(symbol, inlets, outlets);
        // The callers keep room for 30 entries.
        int n = 0;
        auto add = [&](DI_PinComp* pin, int sign) {
            float x = 0, y = 0;
            pin->GetCenter(x, y);
            const int stream = tav::GetStreamIDAtPoint(x, y);
            if (stream != 0 && n < 30)
                ids[n++] = short(sign * stream);
        };
        for (DI_PinComp* pin : inlets)
            add(pin, 1);
        for (DI_PinComp* pin : outlets)
            add(pin, -1);
        return;
    }
}

void Get_Flowsheet_Selections(
    short* units, short* nunits, short maxunits, short* streams, short* nstreams, short maxstreams)
{
    *nunits = 0;
    *nstreams = 0;
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    DI_Selection* selection = view ? view->GetSelection() : nullptr;
    if (!selection)
        return;
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
    short nu = 0, ns = 0;
    auto addUnit = [&](int id) {
        if (id > 0 && nu < maxunits && member(short(id), units, nu) < 0)
            units[nu++] = short(id);
    };
    auto addStream = [&](int id) {
        if (id > 0 && ns < maxstreams && member(short(id), streams, ns) < 0)
            streams[ns++] = short(id);
    };
    for (POSITION pos = selection->GetHeadPosition(); pos;) {
        int id = 0;
        const int kind = tav::IdKindOf(selection->At(pos), id);
        if (kind == tav::UnitIdKind)
            addUnit(id);
        else if (kind == tav::StreamIdKind)
            addStream(id);
    }
    *nunits = nu;
    *nstreams = ns;
}

int XSelectStreamsOnPFD(short* ids, int max, char* what)
{
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    if (!view)
        return 0;
    const bool cuts = what && strcasecmp(what, "CutStreams") == 0;
    return view->linkPickStreams(ids, std::abs(max), cuts);
}

int XSelectUnitOpsOnPFD(short* ids, int max, int, short*, char*)
{
    // The engine's caller checks the picked units against the unit types it accepts.
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    return view ? view->linkPickUnits(ids, std::abs(max)) : 0;
}

short XSelect_Streams(short* ids, short max)
{
    short units[100] = {};
    short nunits = 0, nstreams = 0;
    Get_Flowsheet_Selections(units, &nunits, 100, ids, &nstreams, max);
    if (nstreams > 0)
        return nstreams;
    char mode[1] = {};
    return short(XSelectStreamsOnPFD(ids, max, mode));
}

short XSelect_Uops(short* ids, short max)
{
    short streams[100] = {};
    short nunits = 0, nstreams = 0;
    Get_Flowsheet_Selections(ids, &nunits, max, streams, &nstreams, 100);
    if (nunits > 0)
        return nunits;
    char mode[1] = {};
    return short(XSelectUnitOpsOnPFD(ids, max, 0, nullptr, mode));
}

void XRefreshDataBoxes()
{
    // The view's refresh command brings the drawing's data boxes up to date.
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    if (view && tav::flowsheetFrameLink().sendViewCommand)
        tav::flowsheetFrameLink().sendViewCommand(view, RefreshDataBoxCommand);
}

void Auto_Flowsheet()
{
    tav::GetActiveFlowsheetView();
}

void ColorCutStreams()
{
    if (CutStreamsInRed == 0)
        return;
    tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
    DI_Composite* root = view ? dynamic_cast<DI_Composite*>(view->GetRootComponent()) : nullptr;
    if (!root)
        return;
    short* cuts = nullptr;
    short count = 0;
    Get_Cut_Stream_IDs(&cuts, &count);
    std::uint32_t red = 255;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos));
        if (link && cuts && member(short(idOf(link)), cuts, count) >= 0 && link->GetGraphic()) {
            link->GetGraphic()->SetPenColor(
                DI_Document::GetGlobalCatalog()->GetColor(int(red), 0, 0));
            link->Update();
            link->AddDamage(link->GetBoundingRect());
        }
    }
    dfree(cuts);
    if (DI_Document* document = view->GetLinkedDocument())
        document->DoUpdate();
}

void HideFlowsheetToolTip()
{
    // The tooltip of the view hides itself when the pointer leaves it.
}

void ColorIdBox(short kind, short id, short mode)
{
    if (mode == 2) {
        tav::DiagramViewLink* view = tav::GetActiveFlowsheetView();
        if (auto* document = view ? dynamic_cast<CLoggerDoc*>(view->GetLinkedDocument()) : nullptr)
            document->ClearIDSymbolVerdict(kind, id);
        return;
    }
    colourIdBox(kind, id, mode == 1 ? CLoggerDoc::VerdictRed : CLoggerDoc::VerdictYellow);
}

void UncolorIdBox(short kind, short id)
{
    colourIdBox(kind, id, 0xFFFFFFu);
}

int tav::IdKindOf(DI_Component* component, int& id)
{
    id = 0;
    if (auto* symbol = dynamic_cast<DI_SymbolComp*>(component)) {
        const std::string& name = symbol->GetName();
        if (name.find("strm_id") != std::string::npos) {
            id = std::atoi(symbol->GetIDString().c_str());
            return StreamIdKind;
        }
        id = name.find("unit_id") != std::string::npos ? std::atoi(symbol->GetIDString().c_str())
                                                       : idOf(symbol);
        return UnitIdKind;
    }
    if (dynamic_cast<DI_LinkComp*>(component)) {
        id = idOf(component);
        return StreamIdKind;
    }
    return 0;
}

float DI_UnitScale()
{
    return 1.0f;
}

void InitVQXDLLFcnPtrs()
{
    pFcnSelStrOnPFD = &XSelectStreamsOnPFD;
    pFcnSelUopOnPFD = &XSelectUnitOpsOnPFD;
    pFcnGetFlowboardSectn = &Get_Flowsheet_Selections;
    pFcnGetFlowboardStrID = &XGet_Flowsheet_Stream_IDs;
    pFcnGetFlowboardUopID = &XGet_Flowsheet_Unit_IDs;
    pFcnGetFlowboardIOStr = &XGet_Flowsheet_IO_Streams;
    pFcnSelStr = &XSelect_Streams;
    pFcnSelUop = &XSelect_Uops;
    pFcnRefreshDataBoxes = &XRefreshDataBoxes;
    pFcnAutoFlowboard = &Auto_Flowsheet;
    pFcnColorCurStr = &ColorCutStreams;
    pExcelForReportAndXYPlot = &ExcelForReportAndXYPlot;
    pExcelForReportAndXYPlotEx = &ExcelForReportAndXYPlotEx;
    pExcelLab = &GetExclLabFile;
    pKillOTSTimer = &KillOTSTimer;
    pDynaRunFrom0 = static_cast<void (*)()>(&DynaRunFromTimeZero);
    pDynaRestore0 = static_cast<void (*)()>(&DynaRestoreInitialState);
    pHideFlowsheetToolTip = &HideFlowsheetToolTip;
    pColorIdBox = &ColorIdBox;
    pUncolorIdBox = &UncolorIdBox;
    pFillUpMatrix = &RegressAllBipsFromUNIFAC;
    pEditSpeadExpData = &EditSpeadExpData;
    pVQXSimRunAll = &VQXSimRunAll;
    pUpdateTopologyFromFlowsheet = &UpdateTopologyFromFlowsheet;
    pCompEdit = &View_Edit_Component_ID;
    pCompPlot = &Plot_Comp_ID;
    pCompPrint = &Print_Comp_ID;
    // The calculator command's tools above the run control.
    tav::launcherUpCalls().rateBasedTest = &MT_test;
    // A component changed in the editor reloads the job; its streams are then initialised again.
    tav::setStreamReinitialiser(&Int_Streams);
}

namespace tav {

int GetUnitTypeFromSymbolName(const std::string& name)
{
    // A symbol read from a file carries its path; only the symbol's own name holds the keyword (a
    // folder named after a unit must not decide the type).
    const std::size_t slash = name.find_last_of("/\\");
    std::string lower = slash == std::string::npos ? name : name.substr(slash + 1);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    static const std::vector<std::pair<std::string, UnitType>> table = [] {
        std::vector<std::pair<std::string, UnitType>> t = {
            {"divider", UnitType::Divider},
            {"component_sep", UnitType::ComponentSep},
            {"mixer", UnitType::Mixer},
            {"llv", UnitType::Llv},
            {"flash", UnitType::Flash},
            {"stoichio", UnitType::Stoichio},
            {"control_valve", UnitType::ControlValve},
            {"valve", UnitType::Valve},
            {"heat_exchanger", UnitType::HeatExchanger},
            {"pump", UnitType::Pump},
            {"phase_generator", UnitType::PhaseGenerator},
            {"fired_heater", UnitType::FiredHeater},
            {"tower_plus", UnitType::TowerPlus},
            {"stream_reference", UnitType::StreamReference},
            {"shortcut_column", UnitType::ShortcutColumn},
            {"pid_controller", UnitType::PidController},
            {"controller", UnitType::Controller},
            {"dynamic_vessel", UnitType::DynamicVessel},
            {"vessel", UnitType::Vessel},
            {"compressor", UnitType::Compressor},
            {"lng", UnitType::Lng},
            {"expander", UnitType::Expander},
            {"tower", UnitType::Tower},
            {"scds", UnitType::Scds},
            {"add1", UnitType::Add1},
            {"add2", UnitType::Add2},
            {"add3", UnitType::Add3},
            {"kinetic_reactor", UnitType::KineticReactor},
            {"pipe", UnitType::Pipe},
            {"extra", UnitType::Extra},
            {"gibs_reactor", UnitType::GibsReactor},
            {"equilibrium", UnitType::Equilibrium},
            {"vacuum_filter", UnitType::VacuumFilter},
            {"centrifuge", UnitType::Centrifuge},
            {"washer", UnitType::Washer},
            {"hydrocyclone", UnitType::Hydrocyclone},
            {"cyclone", UnitType::Cyclone},
            {"venturi", UnitType::Venturi},
            {"precipitator", UnitType::Precipitator},
            {"screen", UnitType::Screen},
            {"baghouse", UnitType::Baghouse},
            {"dryer", UnitType::Dryer},
            {"crystallizer", UnitType::Crystallizer},
            {"sedimentator", UnitType::Sedimentator},
            {"crusher", UnitType::Crusher},
        };
        for (int k = 4; k <= 9; ++k)
            t.emplace_back("add" + std::to_string(k), UnitType(unitCode(UnitType::Add4) + k - 4));
        const std::vector<std::pair<std::string, UnitType>> rest = {
            {"ad10", UnitType::Ad10},
            {"batch_column", UnitType::BatchColumn},
            {"tank", UnitType::Tank},
            {"time_switch", UnitType::TimeSwitch},
            {"loop", UnitType::Loop},
            {"recorder", UnitType::Recorder},
            {"batch_reactor", UnitType::BatchReactor},
            {"time_delay", UnitType::TimeDelay},
            {"calculator", UnitType::Calculator},
            {"ramp_control", UnitType::RampControl},
            {"excel", UnitType::Excel},
            {"plmr", UnitType::Plmr},
            {"node", UnitType::Node},
            {"meta", UnitType::Meta},
        };
        t.insert(t.end(), rest.begin(), rest.end());
        for (int k = 11; k <= 99; ++k)
            t.emplace_back("ad" + std::to_string(k), UnitType(unitCode(UnitType::Ad11) + k - 11));
        t.emplace_back("vb_unitop", UnitType::VbUnitop);
        t.emplace_back("vadizuzez", UnitType::Vadizuzez);
        return t;
    }();
    for (const auto& [keyword, type] : table)
        if (lower.find(keyword) != std::string::npos)
            return unitCode(type);
    return 0;
}

int GetStreamIDAtPoint(float x, float y)
{
    DI_Composite* root = activeRoot();
    if (!root)
        return 0;
    float best = 3.0f;
    int result = 0;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos));
        if (!link)
            continue;
        const std::vector<CPoint> v = link->GetVertices();
        if (v.empty())
            continue;
        for (const CPoint& p : {v.front(), v.back()}) {
            const int dx = int(float(p.x) - x);
            const int dy = int(float(p.y) - y);
            if (dx < -2 || dx > 2 || dy < -2 || dy > 2)
                continue;
            const float d = std::hypot(float(p.x) - x, float(p.y) - y);
            if (d < best) {
                best = d;
                result = idOf(link);
            }
        }
    }
    return result;
}

int GetNewUnitOpID(int requested)
{
    return newId(requested, &XGet_Flowsheet_Unit_IDs,
                 idsInUseBeyondTheDrawing<DI_SymbolComp>(&Get_All_Unit_Ids), s_reservedUnits,
                 GetDelUopID(), &SetDelUopID, s_swap);
}

void CollectSymbolPins(DI_Composite* composite,
                       std::vector<DI_PinComp*>& inlets,
                       std::vector<DI_PinComp*>& outlets)
{
    for (POSITION pos = composite->GetHeadPosition(); pos;) {
        DI_Component* c = composite->GetNext(pos);
        if (auto* out = dynamic_cast<ZK_PinComp*>(c))
            outlets.push_back(out);
        else if (auto* in = dynamic_cast<DI_PinComp*>(c))
            inlets.push_back(in);
        else if (auto* child = dynamic_cast<DI_Composite*>(c))
            CollectSymbolPins(child, inlets, outlets);
    }
}

int GetNewStreamID(int requested)
{
    return newId(requested, &XGet_Flowsheet_Stream_IDs,
                 idsInUseBeyondTheDrawing<DI_LinkComp>(&Get_All_Stream_Ids), s_reservedStreams,
                 GetDelStrID(), &SetDelStrID, s_swap || s_reroute);
}

void ClearReservedUnitOpIDs()
{
    s_reservedUnits.clear();
}

void ClearReservedStreamIDs()
{
    s_reservedStreams.clear();
}

void ReserveUnitOpID(int id)
{
    if (s_reservedUnits.size() < MaxReserved)
        s_reservedUnits.push_back(short(id));
}

void ReserveStreamID(int id)
{
    if (s_reservedStreams.size() < MaxReserved)
        s_reservedStreams.push_back(short(id));
}

void SetIdReuse(bool swap, bool reroute)
{
    s_swap = swap;
    s_reroute = reroute;
}

namespace {
void enterMode(bool flowsheet)
{
    DiagramViewLink* view = GetActiveFlowsheetView();
    if (!view)
        return;
    const FlowsheetFrameLink& link = flowsheetFrameLink();
    if (link.showMainPalette)
        link.showMainPalette(view, flowsheet);
    if (auto* document = dynamic_cast<CLoggerDoc*>(view->GetLinkedDocument()))
        document->SetSimulationMode(flowsheet ? 0 : 1);
}
} // namespace

void EnterFlowsheetMode()
{
    enterMode(true);
}

void EnterSimulationMode()
{
    enterMode(false);
}

} // namespace tav
