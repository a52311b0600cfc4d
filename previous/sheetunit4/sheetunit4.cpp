// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook unit plug-in "EXCEL WORKBOOK": each calculation writes the unit's identity, the
/// run counters and its inlet streams into agreed cells of three worksheets of the user's
/// workbook, has the spreadsheet recalculate the user's calculation sheet and the outlet sheet
/// (through the previous generation's workbook exchange over the spreadsheet link), and reads the
/// outlet streams back from agreed cells. The plug-in itself computes nothing.
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkCompArray.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/automation4/ExcelExecute4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/sheetunit4/SheetUnitDlgMembers.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Exchanges a unit's streams with a workbook at fixed cell positions and serves the plug-in's
// entry points for input, calculation and report. UOPDLLGetUserInput stores six texts in the
// unit's data; sheetCalculate reads them to find the workbook, sheets and units, queues cells to
// write and cells to read, runs ExcelExecute once and puts the numbers into the outlets. The row
// and column numbers are shared by the label, inlet and outlet code, so a moved row must move in
// each of them. The report callbacks get their unit through reportData, which has to be set before
// the report is built.
constexpr const char* SheetModelName = "EXCEL WORKBOOK";
constexpr const char* SheetReportTemplate = "sheetunit4RPT";
constexpr unsigned MsgMissingReportFile = 43070;
constexpr unsigned MsgNoWorkBook = 32775;
constexpr unsigned MsgWorkBookNotFound = 32776;
// Row 0 plus the six entries; the data table and the report table both have this size, and in both
// the row index equals the entry's id.
constexpr int SheetRows = 7;

/// Entries 1 to 6 are texts; their keys are the report's keywords.
const UnitOpData SheetTable[SheetRows] = {
    {0, 0, 0, 0, nullptr},     {1, 32768, 5, 0, nullptr}, {2, 32769, 5, 0, nullptr},
    {3, 32770, 5, 0, nullptr}, {4, 32771, 5, 0, nullptr}, {5, 32772, 5, 0, nullptr},
    {6, 32773, 5, 0, nullptr},
};

// The ids 32768 to 32773 are the label ids of SheetTable's rows 1 to 6. The module is static, so
// the scopes opened on its address stay valid.
const tav::res::ResourceModule& sheetResources()
{
    static const tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("sheetunit4");
        m.addString(32768, "Excel WorkBook Path");
        m.addString(32769, "Inlet Streams WorkSheet");
        m.addString(32770, "Outlet Streams WorkSheet");
        m.addString(32771, "Simulation Data WorkSheet");
        m.addString(32772, "Calculations WorkSheet");
        m.addString(32773, "Engineering Units Profile");
        m.addString(MsgNoWorkBook, "No Excel WorkBook specified\nfor Unit %u  %s");
        m.addString(MsgWorkBookNotFound,
                    "Unable to locate Excel WorkBook\nspecified for Unit %u  %s\nas: %s");
        return m;
    }();
    return module;
}

// The result of the unload is not passed on, so callers see a missing entry as an empty text and
// test for that.
std::string entry(const UnitOpDataArray& data, unsigned id)
{
    std::string value;
    data.UnloadStringData(value, id);
    return value;
}

/// The engineering-unit options values are exchanged in.
struct ExchangeUnits
{
    int flow = 0, time = 0, temperature = 0, pressure = 0, heat = 0;

    // flowOut converts to the exchange units for writing a cell and flowIn converts back for
    // reading one. Both use the same two options, so a flow copied unchanged from inlet to outlet
    // keeps its value apart from rounding.
    double flowOut(double v) const { return GetFlowRate(v, 0.0, flow, time); }
    double flowIn(double v) const { return PutFlowRate(v, 0.0, flow, time); }
    std::string flowText() const { return GetFlowRateStr(flow, time); }
};

// Tries the named profile first, then the default one; if neither is found, the options all stay
// 0. The options are copied out as plain numbers, so the result does not depend on the local
// table.
ExchangeUnits exchangeUnits(const std::string& profileName)
{
    ExchangeUnits u;
    NkEUPTable table;
    const NkEUProfile* profile = table.FindEUProfile(profileName);
    if (!profile)
        profile = table.FindEUProfile(GetDefEUPName());
    if (profile) {
        u.flow = profile->GetCurOpt(EUI_MOLE_RATE);
        u.time = profile->GetCurOpt(EUI_TIME);
        u.temperature = profile->GetCurOpt(EUI_TEMPERATURE);
        u.pressure = profile->GetCurOpt(EUI_PRESSURE);
        u.heat = profile->GetCurOpt(EUI_HEAT_RATE);
    }
    return u;
}

using Cells = std::vector<std::unique_ptr<NkCell>>;

// Columns count from 0 and rows from 1: column 4, row 7 is cell E7. The list owns the new cell.
template <class T>
void cell(Cells& cells, int column, int row, const T& value)
{
    cells.push_back(std::make_unique<NkCell>(column, row, value));
}

/// The labels and unit texts of a stream sheet.
void streamSheetLabels(Cells& cells,
                       const char* title,
                       const ExchangeUnits& u,
                       const NkCompArray& comps)
{
    cell(cells, 0, 1, std::string(title));
    cell(cells, 0, 2, std::string("Record IDs"));
    cell(cells, 0, 3, std::string("User IDs"));
    cell(cells, 0, 4, std::string("Labels"));
    cell(cells, 0, 7, std::string("Total FlowRate"));
    cell(cells, 2, 7, u.flowText());
    cell(cells, 0, 8, std::string("Stream MW"));
    cell(cells, 0, 9, std::string("Stream SG"));
    cell(cells, 0, 12, std::string("Temperature"));
    cell(cells, 2, 12, std::string(GetTemperatureStr(u.temperature)));
    cell(cells, 0, 13, std::string("Pressure"));
    cell(cells, 2, 13, std::string(GetPressureStr(u.pressure)));
    cell(cells, 0, 14, std::string("Vapor Fraction"));
    cell(cells, 0, 15, std::string("Enthalpy"));
    cell(cells, 2, 15, std::string(GetHeatRateStr(u.heat, u.time)));
    cell(cells, 0, 19, std::string("Components"));
    cell(cells, 0, 20, std::string("FlowRate Units"));
    cell(cells, 2, 20, u.flowText());
    // Component j takes row 21 + j, with its name in column A and its id in column C. The third
    // component is thus in row 23, the same row its flow has in inletValues and in the outlet
    // reads.
    for (int j = 0; j < comps.GetSize(); ++j) {
        cell(cells, 0, 21 + j, comps.GetCompName(j));
        cell(cells, 2, 21 + j, comps.GetCompID(j));
    }
}

/// The slot count, the component count and each slot's identity.
void streamSheetIdentities(Cells& cells, const NkObArray& streams, const NkCompArray& comps)
{
    // This counts slots, empty ones included, whereas the simulation-data sheet gets the number of
    // filled ones. With three slots and one of them empty, C1 here holds 3 and the other sheet 2.
    cell(cells, 2, 1, streams.GetSize());
    cell(cells, 2, 19, comps.GetSize());
    // Slot i is column 4 + i, so the first stream is in column E. An empty slot still gets its
    // three cells, with zeros and "No Stream", which keeps the later streams in their own columns.
    for (int i = 0; i < streams.GetSize(); ++i) {
        const auto* s = static_cast<const StreamDataArray*>(streams.GetAt(i));
        const StreamID* id = s ? s->GetStreamID() : nullptr;
        cell(cells, 4 + i, 2, id ? id->m_recID : 0u);
        cell(cells, 4 + i, 3, id ? id->m_userID : 0);
        cell(cells, 4 + i, 4, id ? id->m_label : std::string("No Stream"));
    }
}

int filledSlots(const NkObArray& streams)
{
    int n = 0;
    for (int i = 0; i < streams.GetSize(); ++i)
        n += streams.GetAt(i) ? 1 : 0;
    return n;
}

/// The inlet values of each filled slot.
void inletValues(Cells& cells,
                 const NkObArray& inlets,
                 const ExchangeUnits& u,
                 const NkCompArray& comps)
{
    // Empty slots are skipped without closing the gap: with slots 0 and 2 filled, the values go to
    // columns E and G.
    for (int i = 0; i < inlets.GetSize(); ++i) {
        const auto* s = static_cast<const StreamDataArray*>(inlets.GetAt(i));
        if (!s)
            continue;
        const int c = 4 + i;
        cell(cells, c, 7, u.flowOut(s->GetTotalFlow()));
        // A molecular weight the stream does not hold is worked out from its totals: a mass rate
        // of 1800 over a mole rate of 100 gives 18. The test for a positive mole rate prevents a
        // division by zero, and 0 is written when there is no flow.
        double mw = 0;
        if (!s->GetMW(mw) && s->GetTotalMoleRate() > 0)
            mw = s->GetTotalMassRate() / s->GetTotalMoleRate();
        cell(cells, c, 8, mw);
        // The specific gravity falls back in the same way, on mass over the mass of an equal
        // standard volume of water.
        double sg = 0;
        if (!s->GetSG(sg) && s->GetTotalStdLiqVol() > 0)
            sg = s->GetTotalMassRate() / (s->GetTotalStdLiqVol() * StdWaterDensity);
        cell(cells, c, 9, sg);
        // From here a cell is queued only when the stream has the value, so an unknown temperature
        // is not written as 0.
        double v = 0;
        if (s->GetTemperature(v))
            cell(cells, c, 12, GetTemperature(v, u.temperature));
        if (s->GetPressure(v))
            cell(cells, c, 13, GetPressure(v, u.pressure));
        if (s->GetMoleVaporFrac(v))
            cell(cells, c, 14, v);
        if (s->GetHeatRate(v))
            cell(cells, c, 15, GetHeatRate(v, u.heat, u.time));
        for (int j = 0; j < comps.GetSize(); ++j)
            cell(cells, c, 21 + j, u.flowOut(s->GetCompFlowRate(comps.GetCompID(j))));
    }
}

/// The outlet cells read back, their order, and the item each fills.
struct OutletCell
{
    int slot;
    unsigned item; ///< a stream item id, or a component id
};

// Returns 1 when the outlets were read back and 0 on failure. The checks and the exchange come
// before the first change to an outlet, so a failed calculation leaves the outlet streams as they
// were.
int sheetCalculate(unsigned recID,
                   unsigned userID,
                   const std::string& label,
                   UnitOpDataArray* data,
                   NkObArray* inlets,
                   NkObArray* outlets,
                   unsigned step)
{
    const tav::res::ResourceScope scope(&sheetResources());
    if (!data || !inlets || !outlets)
        return 0;
    const std::string path = entry(*data, 1);
    if (path.empty()) {
        PrintfMsgBox(MsgNoWorkBook, userID, label.c_str());
        return 0;
    }
    std::string found;
    // A path without an extension is looked up with the standard one first and then as entered, so
    // "UNIT" finds UNIT.XLS ahead of a file called UNIT. The message names the path as entered,
    // not the extended one.
    const std::string withExt = FindExtension(path) == -1 ? path + GetXLSExt() : path;
    if (!FindTavrinoFile(found, withExt) && !FindTavrinoFile(found, path)) {
        PrintfMsgBox(MsgWorkBookNotFound, userID, label.c_str(), path.c_str());
        return 0;
    }
    // Empty sheet entries take the standard names that the input dialog shows as defaults.
    const auto named = [&](unsigned id, const char* standard) {
        const std::string name = entry(*data, id);
        return name.empty() ? std::string(standard) : name;
    };
    const std::string inletSheet = named(2, "INSTREAMS"), outletSheet = named(3, "OUTSTREAMS"),
                      simSheet = named(4, "SIMDATA"), calcSheet = named(5, "CALCULATIONS");
    const ExchangeUnits u = exchangeUnits(entry(*data, 6));
    const NkCompArray empty;
    // Without a component array an empty one stands in, so the component loops run zero times and
    // need no test of their own.
    const NkCompArray& comps = GetCompArray() ? *GetCompArray() : empty;

    NkExcelWorkBook book(found);
    // The calculation sheet is not added, because no cell of it is written or read; it is only
    // named for the recalculation below. The references are used after further sheets are added,
    // so the book must keep its sheets in place.
    NkExcelWorkSheet& in = book.AddWorkSheet(inletSheet);
    NkExcelWorkSheet& out = book.AddWorkSheet(outletSheet);
    NkExcelWorkSheet& sim = book.AddWorkSheet(simSheet);
    // The fixed texts are written in the first pass only. The stream sheets' unit texts are among
    // them, while identities, values, counters and the simulation sheet's unit texts go out in
    // each pass.
    if (step == 0) {
        streamSheetLabels(in.m_inCells, "Inlet Streams", u, comps);
        streamSheetLabels(out.m_inCells, "Outlet Streams", u, comps);
        const char* const simLabels[][2] = {
            {"A1", "Current UnitOp"},
            {"A2", "Record ID"},
            {"A3", "User ID"},
            {"A4", "Label"},
            {"A9", "Engineering Units"},
            {"A11", "Stream FlowRate"},
            {"A12", "Comp. FlowRates"},
            {"A13", "Temperature"},
            {"A14", "Pressure"},
            {"A15", "Enthalpy"},
            {"H1", "Loop Counter"},
            {"H2", "Inlet Streams"},
            {"H3", "Outlet Streams"},
            {"H4", "Components"},
            {"O1", "Tavrino Dispatch Key"},
        };
        for (const auto& l : simLabels) {
            int column = 0;
            // The column index comes back counted from 1, hence the subtraction: "H2" gives 8 and
            // so column 7, row 2. Only the first character is read as the column, so these labels
            // must stay within A to Z.
            NkCell::GetColIndex(std::string(1, l[0][0]), column);
            cell(sim.m_inCells, column - 1, std::stoi(l[0] + 1), std::string(l[1]));
        }
        cell(sim.m_inCells, 16, 1, std::string(GetExcelComCopKeyCell()));
    }
    streamSheetIdentities(in.m_inCells, *inlets, comps);
    streamSheetIdentities(out.m_inCells, *outlets, comps);
    inletValues(in.m_inCells, *inlets, u, comps);
    cell(sim.m_inCells, 4, 2, recID);
    cell(sim.m_inCells, 4, 3, userID);
    cell(sim.m_inCells, 4, 4, label);
    cell(sim.m_inCells, 2, 11, u.flowText());
    cell(sim.m_inCells, 2, 12, u.flowText());
    cell(sim.m_inCells, 2, 13, std::string(GetTemperatureStr(u.temperature)));
    cell(sim.m_inCells, 2, 14, std::string(GetPressureStr(u.pressure)));
    cell(sim.m_inCells, 2, 15, std::string(GetHeatRateStr(u.heat, u.time)));
    // The loop counter and the three counts go to J1 to J4, two columns right of their labels in
    // H. User formulas refer to these cells, so moving them would break existing workbooks.
    cell(sim.m_inCells, 9, 1, step);
    cell(sim.m_inCells, 9, 2, filledSlots(*inlets));
    cell(sim.m_inCells, 9, 3, filledSlots(*outlets));
    cell(sim.m_inCells, 9, 4, comps.GetSize());

    // Entry k of reads describes entry k of out.m_outCells, so each cell pushed needs its partner
    // pushed with it. A filled slot adds five stream items and then one item per component: with
    // three components that is eight, and index 8 is the total flow of the next filled slot.
    std::vector<OutletCell> reads;
    for (int i = 0; i < outlets->GetSize(); ++i) {
        if (!outlets->GetAt(i))
            continue;
        const std::pair<int, unsigned> rows[] = {{7, StreamTotalFlowID},
                                                 {12, StreamTemperatureID},
                                                 {13, StreamPressureID},
                                                 {14, StreamVaporFracID},
                                                 {15, StreamHeatRateID}};
        for (const auto& [row, item] : rows) {
            out.m_outCells.push_back(std::make_unique<NkCell>(4 + i, row));
            reads.push_back({i, item});
        }
        for (int j = 0; j < comps.GetSize(); ++j) {
            out.m_outCells.push_back(std::make_unique<NkCell>(4 + i, 21 + j));
            reads.push_back({i, comps.GetCompID(j)});
        }
    }
    // The calculation sheet comes first because the outlet sheet's formulas may take their values
    // from it.
    book.m_recalc = {calcSheet, outletSheet};
    if (!ExcelExecute(book))
        return 0;

    for (std::size_t k = 0; k < reads.size() && k < out.m_outCells.size(); ++k) {
        // No null test is needed here, since reads lists filled slots only.
        auto* s = static_cast<StreamDataArray*>(outlets->GetAt(reads[k].slot));
        const unsigned item = reads[k].item;
        double v = 0;
        if (!out.m_outCells[k]->GetValue(v)) {
            // A cell without a number: that value of the outlet is not known.
            s->DeleteData(item);
            continue;
        }
        switch (item) {
        case StreamTotalFlowID:
            s->PutTotalFlow(u.flowIn(v));
            break;
        case StreamTemperatureID:
            s->PutTemperature(PutTemperature(v, u.temperature));
            break;
        case StreamPressureID:
            s->PutPressure(PutPressure(v, u.pressure));
            break;
        case StreamVaporFracID:
            s->PutMoleVaporFrac(v);
            break;
        case StreamHeatRateID:
            s->PutHeatRate(PutHeatRate(v, u.heat, u.time));
            break;
        // Whatever is not one of the five stream items is a component id, so component ids must
        // not coincide with those items.
        default:
            s->PutCompFlowRate(item, u.flowIn(v));
            break;
        }
    }
    return 1;
}

/// The unit whose report is being built (meaningful during UOPDLLBuildReport only).
const UnitOpDataArray*& reportData()
{
    static const UnitOpDataArray* data = nullptr;
    return data;
}

int sheetIdentity(std::vector<std::string>&,
                  std::string& outText,
                  const std::string& format,
                  const std::string&,
                  int,
                  int)
{
    const UnitOpID* id = reportData() ? reportData()->GetUnitOpID() : nullptr;
    if (!id)
        return 1;
    // The label is added only if there is one: unit 1 labelled "Mixer" gives "1 - Mixer", and
    // without a label just "1".
    std::string identity = std::to_string(id->m_userID);
    if (!id->m_label.empty())
        identity += " - " + id->m_label;
    FormatReportField(outText, format, identity);
    return 1;
}

// Declared ahead of its definition because sheetEntry reads the table and the table in turn names
// sheetEntry.
extern const BldRptTable SheetReportTable[SheetRows];

int sheetEntry(std::vector<std::string>&,
               std::string& outText,
               const std::string& format,
               const std::string&,
               int row,
               int)
{
    if (!reportData())
        return 1;
    // The row's id in the report table is the id of the unit's entry, so one callback serves all
    // six texts. An empty entry leaves outText alone, and the report line then ends after its
    // caption.
    const std::string value = entry(*reportData(), SheetReportTable[row].id);
    if (!value.empty())
        FormatReportField(outText, format, value);
    return 1;
}

const BldRptTable SheetReportTable[SheetRows] = {
    {0, "sheetunit4ID", sheetIdentity}, {1, "WORKBOOKPATH", sheetEntry},
    {2, "INLETSHEET", sheetEntry},      {3, "OUTLETSHEET", sheetEntry},
    {4, "SIMDATASHEET", sheetEntry},    {5, "CALCSHEET", sheetEntry},
    {6, "EUPROFILE", sheetEntry},
};

} // namespace

} // namespace vq4

extern "C" {

const char* UOPDLLGetName()
{
    return vq4::SheetModelName;
}

// The scope must be open before the loop, as the label texts are looked up by id there. The list
// is allocated here and handed to the caller.
NkDataArray* UOPDLLLoadXRefArray()
{
    const tav::res::ResourceScope scope(&vq4::sheetResources());
    auto* list = new NkDataArray;
    for (const vq4::UnitOpData& row : vq4::SheetTable)
        list->Add(new vq4::UnitOpDataDescriptor(row, tav::res::loadString(row.m_LabelID)));
    return list;
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    const tav::res::ResourceScope scope(&vq4::sheetResources());
    // The dialog lives in the plug-in's window library, loaded only to run it.
    tav::DynLib window;
    // The library object is a local of this function, so it outlasts the call through the pointer.
    // A library that cannot be opened gives a null pointer, which ends in the message below and
    // the same result as Cancel.
    const auto run =
        window.open(tav::programDirectory() + "/sheetunit4_gui.DLL")
            ? reinterpret_cast<vq4::SheetUnitInputDialogFn>(window.symbol("SheetUnitInputDialog"))
            : nullptr;
    if (!run) {
        tav::host().messageBox("The input dialog of the workbook unit cannot be shown here",
                               vq4::SheetModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    vq4::SheetUnitDlgMembers m;
    // The profile starts as the job's current one, unless the unit names its own.
    if (const vq4::NkEUProfile* current = vq4::GetEUProfile())
        m.m_Entries[5] = current->GetProfileName();
    if (data)
        for (unsigned id = 1; id <= 6; ++id) {
            std::string value;
            // Entries 1 to 5 are taken over even when missing, as empty texts. A missing entry 6
            // is left out so that the job's current profile name, set above, stays in the dialog.
            if (data->UnloadStringData(value, id) || id != 6)
                m.m_Entries[id - 1] = value;
        }
    if (run(userID, label, &m) != 1)
        return 2;
    if (data)
        for (unsigned id = 1; id <= 6; ++id) {
            // Each entry is deleted before it is stored again, so a field the user has cleared
            // disappears from the data and the calculation goes back to its default. After Cancel
            // this point is not reached and the data stay unchanged.
            data->DeleteData(id);
            if (!m.m_Entries[id - 1].empty())
                data->LoadStringData(id, m.m_Entries[id - 1]);
        }
    return 1;
}

int UOPDLLCalculate(unsigned recID,
                    unsigned userID,
                    const std::string& label,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned step,
                    double&)
{
    return vq4::sheetCalculate(recID, userID, label, data, inlets, outlets, step);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    std::string path;
    // Without the report template the user gets a message and the caller a null pointer, so the
    // result must be tested before use.
    if (!FindTavrinoFile(path, vq4::SheetReportTemplate)) {
        PrintfMsgBox(vq4::MsgMissingReportFile, vq4::SheetReportTemplate);
        return nullptr;
    }
    // Must be set before BuildReportArray runs, since the callbacks it calls read the unit from
    // here.
    vq4::reportData() = data;
    // Ownership of the lines passes to the caller, who has to delete them.
    auto* lines = new std::vector<std::string>;
    vq4::BuildReportArray(*lines, path, vq4::SheetReportTable, vq4::SheetRows);
    return lines;
}
}
