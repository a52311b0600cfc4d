// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report command and the report in its fixed order of sections.
#include "services/reports/ReportDriver.h"

#include "compmgmt/ElectrolyteReport.h"
#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/launch.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/props/PropertyRanges.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/HistoryPrintouts.h"
#include "services/assay/AssayCurves.h"
#include "services/assay/AssayInput.h"
#include "services/batch/BatchColumnViews.h"
#include "services/batch/BreaHistory.h"
#include "services/batch/DcolmHistory.h"
#include "services/batch/DvslHistory.h"
#include "services/internals/PackedColumnRating.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/TraySizing.h"
#include "services/network/CalcOrder.h"
#include "services/network/OutletCheck.h"
#include "services/network/RunErrors.h"
#include "services/network/UnitStatus.h"
#include "services/reports/ColumnProfile.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/FlowsheetBalances.h"
#include "services/reports/HeatCurves.h"
#include "services/reports/JobFileNames.h"
#include "services/reports/StreamPrintout.h"
#include "services/reports/TrayReports.h"
#include "services/sizing/CrudeColumnInput.h"
#include "services/sizing/EquipmentCost.h"
#include "services/sizing/LineSizing.h"
#include "services/thermo/ParticleSizes.h"
#include "services/thermo/ThermoReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using tav::UnitType;

short pcount = 0;

namespace {

using tav::report::BatchColumns;
using tav::report::DistillationCurves;
using tav::report::get;
using tav::report::Holdups;
using tav::report::LineSizing;
using tav::report::PackingRating;
using tav::report::ParticleSizes;
using tav::report::TrayCompositions;
using tav::report::TrayProperties;
using tav::report::TrayRating;

constexpr int MaxListed = 50;
constexpr int MaxUnits = 32000;
/// " %s: not available in this build."
constexpr short StreamPickPrompt = 1591;
constexpr short UnitPickPrompt = 1592;
constexpr short MassBalanceOpen = 3390;
/// " In and out differ by <x> (<x> %), over tolerance <t>: units judge it." (the units that
/// keep or give off material without a stream, by their own checks)
constexpr short MassBalanceLeftToUnits = 5888;
/// " In and out differ by <x> (<x> %), within a converged run's <t>."
constexpr short MassBalanceWithinRun = 5889;
constexpr short RunWarningsTitle = 5151;
constexpr short RunWarningLine = 5152;
/// " In and out differ by %.2g (%.2g %%), within the recycle tolerance %g."
constexpr short MassBalanceWithinTolerance = 3391;
/// " In and out of %s differ by %.3g %s (%.2g %% of it), over tolerance %g." (a component that
/// does not close within the loops' flow tolerance of its own flow)
constexpr short ComponentOverTolerance = 6130;
/// A difference of in and out from this fraction on shows in the balance's five digits.
constexpr double VisibleBalanceDifference = 5e-6;

// Offsets of the report settings that only the driver reads.
constexpr int PickStreams = 102;
constexpr int PickedStreams = 104;
constexpr int PickUnits = 208;
constexpr int PickedUnits = 210;
constexpr int HeatingCurves = 322;
constexpr int HeatingCurveOption = 324;
constexpr int BatchColumnHistory = 336;
constexpr int BatchReactorHistory = 340;
constexpr int BatchReactors = 342;
constexpr int DynamicVesselHistory = 352;
constexpr int DynamicVessels = 354;
constexpr int StreamHistory = 364;
constexpr int UnitHistory = 366;
constexpr int NoTopology = 482;
constexpr int NoConvergence = 483;
constexpr int NoThermodynamics = 484;
/// Composition blocks that ask for the column profile on the mole basis (mole and volume
/// blocks) and on the mass basis.
constexpr int MoleBlocks[] = {304, 308, 306, 310, 307, 311, 312, 314, 315};
constexpr int MassBlocks[] = {305, 309, 313};

unsigned char byteAt(const REPORT_SET& r, int offset)
{
    return r.bytes[offset];
}

bool flag(const REPORT_SET& r, int offset)
{
    return get(r, offset) != 0;
}

short unitType(short id)
{
    EBUFFER e;
    return Get_Unit_Rec(&e, id) == 0 ? e.type : short(0);
}

/// The profiles a column keeps: a batch column one for each of its operation steps (parameter
/// 3), numbered from 1; every other column one, numbered 0.
std::pair<short, short> profileSteps(short id)
{
    EBUFFER e;
    if (Get_Unit_Rec(&e, id) != 0 || e.type != UnitType::BatchColumn)
        return {0, 0};
    return {1, short(e.params[tav::batc::NumberOfOperatingSteps])};
}

std::vector<short> allIds(void (*list)(short**, short*))
{
    short* ids = nullptr;
    short n = 0;
    list(&ids, &n);
    std::vector<short> out(ids, ids + std::max<short>(n, 0));
    dfree(ids);
    return out;
}

/// The report's units: every unit, or the positive listed ids up to the highest id in use.
std::vector<short> reportUnits(const REPORT_SET& r)
{
    if (flag(r, tav::report::AllUnits))
        return allIds(&Get_All_Unit_Ids);
    std::vector<short> ids;
    for (int k = 0; k < MaxListed; ++k) {
        const short id = get(r, 108 + 2 * k);
        if (id > 0 && id <= nunit && int(ids.size()) < MaxUnits)
            ids.push_back(id);
    }
    return ids;
}

/// The report's streams: every stream, or the positive listed ids in list order.
std::vector<short> reportStreams(const REPORT_SET& r)
{
    if (flag(r, tav::report::AllStreams))
        return allIds(&Get_All_Stream_Ids);
    std::vector<short> ids;
    for (int k = 0; k < MaxListed; ++k) {
        const short id = get(r, 2 + 2 * k);
        if (id > 0)
            ids.push_back(id);
    }
    return ids;
}

/// The rating of the packed sections of a column's "$PKSEC" by their method: the packing
/// factor, the packing constants or the random packing model; a structured packing is rated by
/// the vendor's workbook (the window's Sizing > Packing exports it there), which the report
/// says.
void ratePackedSections(short id, short step)
{
    const tav::PackedSectionFile f = tav::readPackedSectionFile(id);
    if (f.sections <= 0)
        return;
    switch (f.method) {
    case 1:
        mpk_packed_column_calc(id, f.sections, step);
        break;
    case 2:
        compBPack(id, f.sections, step);
        break;
    case 3:
        newline();
        dspmsg("Column %d: its structured packing is rated by the packing vendor's workbook "
               "(Sizing > Packing exports the sections there), not in the report.",
               int(id));
        newline();
        break;
    default:
        packed_column_calc(id, f.sections, step);
        break;
    }
}

std::string jobNoteName()
{
    std::string name = std::string(infile) + ".txt";
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

/// State of one report being written.
struct Writer
{
    const REPORT_SET& r;
    int destination = 0;
    std::string firstFile;

    bool csv() const { return destination == 2; }
    bool printFile() const { return destination == 1; }

    /// Opens the CSV file of a section (CSV destination only).
    void openSection(const char* name)
    {
        if (!csv())
            return;
        Open_CSV_Report(name, reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
        if (firstFile.empty())
            firstFile = name;
    }
};

/// A component's line of the overall balance: no name when every component closes.
struct ComponentLine
{
    std::string name;
    double difference = 0.0, percent = 0.0, tolerance = 0.0;
    std::string text() const
    {
        return tav::messageText(ComponentOverTolerance, name.c_str(), difference,
                                Get_Mole_Rate_Str(), percent, tolerance);
    }
    void print() const
    {
        prnmsg(ComponentOverTolerance, name.c_str(), difference, Get_Mole_Rate_Str(), percent,
               tolerance);
    }
};

/// Where every unit keeps each component it takes, the component whose in and out differ by
/// more than the loops' flow tolerance of its own flow (tav::componentClosure), as " In and out
/// of <name> differ by <x> lbmol/h (<x> % of it), over tolerance <t>.";
/// the total mass of a large component would hide it. Where reactors make and use components
/// and every other unit keeps them, the element whose atoms do so (tav::elementClosure), as
/// " In and out of the atoms of C differ by ...". `componentIn` and `residues` are
/// pr_mbal's (the out - in of a component is its residue times the total moles in).
ComponentLine componentOverTolerance(const std::vector<double>& componentIn,
                                     const std::vector<double>& residues,
                                     const std::vector<short>& allUnits)
{
    if (componentIn.empty() || allUnits.empty())
        return {};
    const bool byComponent = tav::everyUnitKeepsComponents(allUnits);
    if (!byComponent && !tav::everyUnitKeepsElements(allUnits))
        return {};
    double totalIn = 0.0;
    for (double f : componentIn)
        totalIn += f;
    std::vector<double> out(componentIn);
    for (std::size_t i = 0; i < out.size() && i < residues.size(); ++i)
        out[i] = componentIn[i] + residues[i] * totalIn;
    // A flowsheet whose reactors make and use components keeps each element's atoms instead.
    const tav::ComponentClosure worst = byComponent ? tav::componentClosure(componentIn, out)
                                                    : tav::elementClosure(componentIn, out);
    const double tolerance = tav::componentTolerance();
    if (worst.component < 0 || !(worst.share > tolerance))
        return {};
    const double difference = double(Get_Mole_Rate(worst.out)) - Get_Mole_Rate(worst.in);
    return {tav::closureName(worst), difference, 100.0 * worst.share, tolerance};
}

/// Whether the flowsheet has recycle loops.
bool hasRecycleLoops()
{
    std::vector<short> loops(32000, 0);
    short count = 0;
    Get_Loops(loops.data(), &count);
    return count > 0;
}

void writeSections(Writer& w)
{
    const REPORT_SET& r = w.r;
    const int W = Get_Rpt_Cols();
    const short sheet = get(r, tav::report::SheetColumns);
    int S = std::clamp((W - 20) / 15, 1, 6);
    if (w.destination >= 1 && w.destination <= 3)
        S = sheet < 1 ? 250 : sheet;
    int U = std::clamp((W - 20) / 15, 1, 15);
    if (w.destination == 2 || w.destination == 3)
        U = sheet < 1 ? 250 : sheet;

    const std::vector<short> units = reportUnits(r);
    auto unitsOfType = [&](std::initializer_list<short> types) {
        std::vector<short> out;
        for (short id : units)
            if (std::find(types.begin(), types.end(), unitType(id)) != types.end())
                out.push_back(id);
        return out;
    };

    // Job sections.
    if (!w.printFile() && w.destination != 3 &&
        !(byteAt(r, NoTopology) && byteAt(r, NoConvergence) && byteAt(r, NoThermodynamics))) {
        newpage();
        newline();
        if (excel == 0 && Show_File(jobNoteName().c_str()) != 0)
            newpage();
        if (!byteAt(r, NoTopology)) {
            pr_topo();
            pr_conn();
        }
        if (!byteAt(r, NoConvergence)) {
            w.openSection("CONVERGE.CSV");
            // The spreadsheet's convergence table is written from the run's settings and state.
            if (w.csv())
                tav::beginCsvValueTable();
            pr_conv();
        }
        // The warnings of the run that no unit holds (a correlation used past its range, the
        // data check's), as the run summary lists them.
        if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
            const std::string title = tav::csvColumnName(tav::messageText(RunWarningsTitle));
            for (const std::string& warning : tav::runWarnings()) {
                table->record(title);
                table->set("Message", tav::csvColumnName(warning));
            }
        } else if (!tav::runWarnings().empty()) {
            newline();
            prnmsg(RunWarningsTitle);
            newline();
            for (const std::string& warning : tav::runWarnings()) {
                prnmsg(RunWarningLine, warning.c_str());
                newline();
            }
        }
        const std::vector<short> allUnits = allIds(&Get_All_Unit_Ids);
        const bool batchColumn = std::any_of(allUnits.begin(), allUnits.end(), [](short id) {
            return unitType(id) == UnitType::BatchColumn;
        });
        if (!batchColumn && !byteAt(r, NoConvergence) && Dynamics == 0) {
            std::vector<double> residues(201, 0.0), componentIn;
            const double open = std::fabs(pr_mbal(1, residues.data(), &componentIn));
            tav::CsvTableBuilder* table = tav::csvValueTable();
            // The run's verdict judges the balance where every unit passes on what it takes by
            // its streams; where some keep or give off material without one their own checks
            // judge it, and the report says how far it is open without a verdict of its own.
            const bool judged = !allUnits.empty() && tav::everyUnitPassesOn(allUnits);
            if (!massBalanceClosed(open) && !judged) {
                const std::string text = tav::messageText(MassBalanceLeftToUnits, open,
                                                          100.0 * open, massBalanceTolerance());
                if (table) {
                    table->record("Balance checks");
                    table->set("Message", tav::csvColumnName(text));
                } else {
                    prnmsg(MassBalanceLeftToUnits, open, 100.0 * open, massBalanceTolerance());
                    newline();
                }
            } else if (!massBalanceClosed(open)) {
                if (table) {
                    table->record("Balance checks");
                    table->set("Message", tav::csvColumnName(tav::messageText(MassBalanceOpen)));
                } else {
                    prnmsg(MassBalanceOpen);
                    newline();
                }
            } else if (const ComponentLine over =
                           componentOverTolerance(componentIn, residues, allUnits);
                       !over.name.empty() && hasRecycleLoops()) {
                // The total closes, a component does not within the loops' flow tolerance of
                // its own flow: the line names it, whatever the total's share.
                if (table) {
                    table->record("Balance checks");
                    table->set("Message", tav::csvColumnName(over.text()));
                } else {
                    over.print();
                    newline();
                }
            } else if (open >= VisibleBalanceDifference && hasRecycleLoops()) {
                // Within the loops' flow tolerance, or beyond it within the balance's of a
                // converged run.
                const bool byLoops = !(open > double(ftol));
                const short within = byLoops ? MassBalanceWithinTolerance : MassBalanceWithinRun;
                const double tolerance = byLoops ? double(ftol) : massBalanceTolerance();
                // A balance that the table shows open is no lost material: the recycle loops
                // converge to their flow tolerance, and the report says so.
                if (table) {
                    table->record("Balance checks");
                    table->set("Message", tav::csvColumnName(tav::messageText(
                                              within, open, 100.0 * open, tolerance)));
                } else {
                    prnmsg(within, open, 100.0 * open, tolerance);
                    newline();
                }
            }
            double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
            (void)pr_ebal(1, &a, &b, &c, &d, &e, &f);
        }
        if (!byteAt(r, NoThermodynamics)) {
            w.openSection("ZUREZ.CSV");
            // The methods and the equation-of-state parameters are written from the job's
            // settings and data; the other sections' lines as their tables.
            if (w.csv())
                tav::beginCsvValueTable();
            newpage();
            pr_therm();
            pr_bips();
            pr_elec_input();
        }
    }

    // Unit operations.
    w.openSection("UOPS.CSV");
    if (w.csv()) {
        // The spreadsheet's unit table is written from the units' records, not from their
        // printout.
        tav::beginCsvValueTable();
        if (tav::CsvTableBuilder* table = tav::csvValueTable(); table && !units.empty())
            tav::unitResultsTable(units, *table);
    } else if (!units.empty() && !w.printFile()) {
        std::vector<short> list(units);
        prneqp(short(list.size()), list.data(), short(U));
        // The input of each crude column.
        for (short id : units)
            print_crude_input(0, id);
    }

    // The equipment costs of the run's cost pass, a block a unit as its script printed them;
    // in the spreadsheet a row a line: an item with its value ("Purchased cost, index 816.0"),
    // or the line's text.
    if (const auto& priced = tav::costing::runCosts(); !priced.empty()) {
        w.openSection("COSTS.CSV");
        if (w.csv()) {
            tav::beginCsvValueTable();
            if (tav::CsvTableBuilder* table = tav::csvValueTable())
                for (const auto& unit : priced)
                    for (const std::string& line : unit.lines) {
                        table->record("EQUIPMENT COSTS");
                        table->set("Equipment No.", std::to_string(unit.unit));
                        table->set("Type", unit.code);
                        const std::size_t colon = line.rfind(": ");
                        if (colon != std::string::npos &&
                            tav::isCsvNumber(std::string_view(line).substr(colon + 2))) {
                            table->set("Item", line.substr(0, colon));
                            table->set("Value", line.substr(colon + 2));
                        } else {
                            table->set(line.rfind("Warning:", 0) == 0 ? "Warning" : "Item", line);
                        }
                    }
        } else {
            newline();
            print_str("EQUIPMENT COSTS");
            newline();
            for (const auto& unit : priced) {
                newline();
                print_str(
                    ("Equipment cost of unit " + std::to_string(unit.unit) + " (" + unit.code + ")")
                        .c_str());
                newline();
                for (const std::string& line : unit.lines) {
                    print_str(line.c_str());
                    newline();
                }
            }
        }
    }

    // Streams.
    w.openSection("STREAMS.CSV");
    // The spreadsheet's stream table is written from the streams' values: a row per stream.
    if (w.csv())
        tav::beginCsvValueTable();
    std::vector<short> streams = reportStreams(r);
    const short n = short(streams.size());
    if (n > 0 && !w.csv())
        tav::printUnconvergedNote();
    if (flag(r, tav::report::PropertyTable) && n > 0) {
        // The table's optional properties and its columns per sheet come from these settings.
        const unsigned char* const savedSettings = stream_report_settings;
        stream_report_settings = r.bytes;
        proptab(streams.data(), n, short(S));
        stream_report_settings = savedSettings;
    }
    if (byteAt(r, 305) || byteAt(r, 309))
        store_mass_vapour_fractions(streams.data(), n);
    for (short k = 1; k <= 12; ++k)
        if (byteAt(r, 303 + k))
            prnstr(n, streams.data(), short(S), k, 0, k == 2 || k == 6 || k == 10 ? 1 : 0);
    if (byteAt(r, ParticleSizes) && n > 0 && !w.printFile()) {
        w.openSection("PSD.CSV");
        // The spreadsheet's distribution table is written from the streams' distributions.
        if (w.csv())
            tav::beginCsvValueTable();
        prn_psd(n, streams.data(), 4);
    }
    if (byteAt(r, DistillationCurves) && n > 0) {
        if (!w.printFile() && w.destination != 2 && w.destination != 3)
            print_assay_input();
        w.openSection("DCURVES.CSV");
        // The spreadsheet's curve table is written from the streams' curves.
        if (w.csv())
            tav::beginCsvValueTable();
        report_assay_curves(n, streams.data(), 0, short(S));
    }

    // Batch and dynamic units.
    if (flag(r, BatchColumns)) {
        w.openSection("VQBATCH.CSV");
        // The spreadsheet's table is written from the steps' records, once whatever composition
        // blocks the text report prints.
        if (w.csv())
            tav::beginCsvValueTable();
        for (short id : unitsOfType({50})) {
            if (w.csv()) {
                View_Batch_Column(id, 1, 0, 0);
                continue;
            }
            subtitle[0] = '\0';
            newpage();
            for (short k = 1; k <= 8; ++k)
                if (byteAt(r, 303 + k))
                    View_Batch_Column(id, k, 0, k == 2 || k == 6 ? 1 : 0);
        }
    }
    // The batch reactors' charge and contents, the dynamic vessels' holdups: printed as
    // streams in each chosen composition block; the spreadsheet's table written from the units'
    // records.
    const auto contents = [&](int offset, const char* file, short type,
                              void (*table)(short, tav::CsvTableBuilder&),
                              void (*print)(short, short, short, short)) {
        if (!flag(r, offset))
            return;
        w.openSection(file);
        if (w.csv()) {
            tav::beginCsvValueTable();
            if (tav::CsvTableBuilder* values = tav::csvValueTable())
                for (short id : unitsOfType({type}))
                    table(id, *values);
            return;
        }
        for (short id : unitsOfType({type})) {
            subtitle[0] = '\0';
            newpage();
            for (short k = 1; k <= 8; ++k)
                if (byteAt(r, 303 + k))
                    print(id, k, 0, k == 2 || k == 6 ? 1 : 0);
        }
    };
    contents(BatchReactors, "VQREACS.CSV", 55, &brea_contents_table, &print_brea_streams);
    contents(DynamicVessels, "DVSL.CSV", 56, &DVSL_Contents_Table, &Print_DVSL_Holdup);

    // Columns. A column that failed has no profile: what its files hold is its last trial.
    std::vector<short> columns;
    for (short id : unitsOfType({12, 20, 21, 27, 50})) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) == 0 && e.run_error != 0 && tav::isErrorStatus(e.run_error)) {
            const short compositions = get(r, TrayCompositions);
            // The printed report says so; the tables' files carry the column's status in the
            // unit table.
            if (!w.csv() && (byteAt(r, tav::report::ColumnProfile) || byteAt(r, TrayProperties) ||
                             byteAt(r, TrayRating) || (compositions >= 1 && compositions <= 4))) {
                newline();
                dspmsg(" Column %d ended with an error: its profile is not calculated.", int(id));
                newline();
            }
            continue;
        }
        columns.push_back(id);
    }
    const short trayBasis = get(r, TrayCompositions);
    if (!columns.empty() && (byteAt(r, tav::report::ColumnProfile) || byteAt(r, TrayProperties) ||
                             (trayBasis >= 1 && trayBasis <= 4) || byteAt(r, TrayRating))) {
        // Every section of the columns' stages is one table, whichever of them the settings
        // choose; the profile's rows come from its values.
        w.openSection("TRAYS.CSV");
        if (w.csv())
            tav::beginCsvValueTable();
    }
    if (!columns.empty()) {
        if (byteAt(r, tav::report::ColumnProfile)) {
            // A profile on each basis that a chosen composition block asks for: the mole
            // basis for the mole and volume blocks, the mass basis for the mass blocks.
            const bool moles = std::any_of(std::begin(MoleBlocks), std::end(MoleBlocks),
                                           [&](int b) { return byteAt(r, b) != 0; });
            const bool mass = std::any_of(std::begin(MassBlocks), std::end(MassBlocks),
                                          [&](int b) { return byteAt(r, b) != 0; });
            for (short id : columns) {
                const auto [first, last] = profileSteps(id);
                for (short section = first; section <= last; ++section) {
                    if (moles)
                        pr_column_profile(id, section, 0);
                    if (mass)
                        pr_column_profile(id, section, 1);
                }
            }
        }
        const short basis = get(r, TrayCompositions);
        const unsigned char* const savedSettings = stream_report_settings;
        stream_report_settings = r.bytes; // the flow notation of the composition rows
        for (short id : columns) {
            const auto [first, last] = profileSteps(id);
            for (short step = first; step <= last; ++step) {
                if (byteAt(r, TrayProperties))
                    tray_properties_report(id, step);
                if (basis >= 1 && basis <= 4)
                    tray_compositions_report(id, short(basis - 1), step, 0, 0);
            }
            if (basis >= 1 && basis <= 4)
                tray_formation_report(id, short(basis - 1));
        }
        stream_report_settings = savedSettings;
        if (!w.printFile()) {
            for (short id : columns) {
                if (unitType(id) == UnitType::Extra)
                    continue;
                // The rating of a batch column is printed from its first operation step.
                if (byteAt(r, TrayRating))
                    (void)rate_column_trays(id, 1);
                if (byteAt(r, PackingRating))
                    ratePackedSections(id, unitType(id) == UnitType::BatchColumn ? 1 : 0);
            }
        }
    }

    if (get(r, HeatingCurves) > 0 && !units.empty()) {
        w.openSection("HCURVES.CSV");
        // The spreadsheet's heating curves are written from their points' values: a row per
        // unit, side and point.
        if (w.csv())
            tav::beginCsvValueTable();
        heat_curves_summary(units.data(), short(units.size()), get(r, HeatingCurves),
                            get(r, HeatingCurveOption), 1);
    }
    if (flag(r, Holdups)) {
        w.openSection("HOLDUPS.CSV");
        // The batch columns' holdups are written from their stages' values.
        if (w.csv())
            tav::beginCsvValueTable();
        // Batch columns, and in a dynamic job the columns that keep dynamic holdups.
        for (short id : units) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0)
                continue;
            if (e.type == UnitType::BatchColumn)
                Print_Batch_Holdups(id);
            else if (Dynamics != 0 && (e.type == UnitType::Tower || e.type == UnitType::Scds) &&
                     e.params[132] > 0.0f)
                Print_DCOLM_Holdups(id);
        }
    }
    if (byteAt(r, LineSizing) && n > 0) {
        w.openSection("LINESIZE.CSV");
        // The spreadsheet's line table is written from the sizing's values: a row per size.
        if (w.csv())
            tav::beginCsvValueTable();
        subtitle[0] = '\0';
        for (short id : streams)
            if (id > 0)
                line_sizing_report(id);
    }
    if (!w.printFile()) {
        const std::pair<int, const char*> histories[] = {{BatchColumnHistory, "BATCHHIST.CSV"},
                                                         {BatchReactorHistory, "BREAHIST.CSV"},
                                                         {DynamicVesselHistory, "DVSLHIST.CSV"}};
        for (const auto& [offset, file] : histories)
            if (flag(r, offset)) {
                w.openSection(file);
                // The spreadsheet's histories are written from the history files' records.
                if (w.csv())
                    tav::beginCsvValueTable();
                // The reactors' and vessels' histories as their printout options keep them,
                // without asking.
                if (offset == BatchReactorHistory) {
                    for (short id : unitsOfType({55}))
                        print_brea_history(id, 0);
                    continue;
                }
                if (offset == DynamicVesselHistory) {
                    for (short id : unitsOfType({56}))
                        Print_DVSL_History(id, 0);
                    continue;
                }
                for (short id : unitsOfType({50})) {
                    if (w.csv()) {
                        Print_Batch_History(id, 1, 0, 0);
                        continue;
                    }
                    for (short k = 1; k <= 8; ++k)
                        if (byteAt(r, 303 + k))
                            Print_Batch_History(id, k, 0, k == 2 || k == 6 ? 1 : 0);
                }
            }
        if (flag(r, StreamHistory)) {
            w.openSection("STREAMHIST.CSV");
            if (w.csv())
                tav::beginCsvValueTable();
            Print_Stream_Histories(0);
        }
        if (flag(r, UnitHistory)) {
            w.openSection("UOPHIST.CSV");
            if (w.csv())
                tav::beginCsvValueTable();
            Print_Uop_Histories(0);
        }
    }
}

/// Saves the settings and leaves the report command.
short leaveReport(short savedDebugKey)
{
    if (rep)
        tav::saveReportSettings(infile, *rep);
    report_on = 0;
    lot123 = 0;
    excel = 0;
    debug_key = savedDebugKey;
    return 0;
}

/// Runs a settings form over the record from an offset.
int settingsForm(const char* name, int offset)
{
    return Do_SS_Form(name, rep->bytes + offset, 0, 0, sizeof(REPORT_SET) - std::size_t(offset));
}

/// Lets the user pick at most 50 streams (units) on the flowsheet into the list at `list`.
void pickOnFlowsheet(int list, int countAt, short prompt, bool streams)
{
    Repaint_Wndo();
    char text[100] = {};
    Get_Stri(prompt, text);
    std::memset(rep->bytes + list, 0, 2 * MaxListed);
    short ids[MaxListed] = {};
    const int n = streams ? Sel_Stream_Ids(ids, MaxListed, text)
                          : Sel_Unit_Ids(ids, MaxListed, 0, nullptr, text);
    for (int k = 0; k < std::clamp(n, 0, MaxListed); ++k)
        tav::report::set(*rep, list + 2 * k, ids[k]);
    tav::report::set(*rep, countAt, short(std::clamp(n, 0, MaxListed)));
}

} // namespace

void tav::printUnconvergedNote()
{
    int converged = 1;
    GetSimulationStatus(&converged, nullptr, nullptr, nullptr);
    if ((converged != 0 && !tav::anyUnconvergedLoop()) || Dynamics != 0)
        return;
    // A loop whose failed unit left every stream of it and after it without values holds no
    // last pass: its streams read "not calculated" and say why.
    if (tav::anyUnconvergedLoop() && !tav::savedRunUnfinished()) {
        bool lastPass = false;
        for (short id : tav::allStreamIds()) {
            SBUFFER s {};
            lastPass = lastPass ||
                       (Get_Stream_Rec(&s, id) == 0 && tav::streamVerdict(s) == "not converged");
        }
        if (!lastPass)
            return;
    }
    // The values of a loop that did not converge are its last pass's, not a solution.
    newline();
    dspmsg("%s", " *** The streams below hold the last pass of a recycle loop that did not "
                 "converge: they are no converged result.");
    newline();
}

std::string tav::textReportName()
{
    std::string name = std::string(infile) + ".doc";
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

namespace {

/// Writes the report once; `fresh` forgets the stream properties that an earlier writing of it
/// kept.
std::string writeReportOnce(const REPORT_SET& settings, bool show, bool fresh)
{
    Writer w {settings, get(settings, tav::report::Destination), {}};
    // An explicit report: named after the job and kept, never a quick view.
    const short savedReportOn = report_on;
    report_on = 1;
    switch (w.destination) {
    case 1:
        lot123 = 1;
        Set_Rpt_Dest('L');
        break;
    case 2:
        excel = 1;
        Set_Rpt_Dest('E');
        break;
    case 3:
        excel = 2;
        Set_Rpt_Dest('M');
        break;
    default:
        w.destination = 0;
        Set_Rpt_Dest('S');
        break;
    }
    const RptHeaderFn header = reinterpret_cast<RptHeaderFn>(&newpage_header);
    if (w.csv()) {
        w.openSection("TOPOLOGY.CSV");
        tav::beginCsvValueTable();
    } else {
        Open_Report(header, nullptr);
        w.firstFile = w.destination == 1   ? std::string(infile) + ".prn"
                      : w.destination == 3 ? std::string(infile) + ".xcl"
                                           : tav::textReportName();
        std::replace(w.firstFile.begin(), w.firstFile.end(), ' ', '_');
    }
    subtitle[0] = '\0';
    pcount = 0;

    // A text report keeps its streams' properties for the CSV form written after it, which
    // forgets them.
    tav::reuseStreamProperties(fresh && !w.csv());
    writeSections(w);
    tav::stopReusingStreamProperties(w.csv());

    newline();
    subtitle[0] = '\0';
    lot123 = 0;
    // Without show the report is only written: the destination 'N' closes it without a viewer.
    if (!show)
        Set_Rpt_Dest('N');
    if (w.csv())
        Close_CSV_Report();
    else
        Close_Report();
    excel = 0;
    Set_Rpt_Dest('S');
    report_on = savedReportOn;
    return w.firstFile;
}

} // namespace

std::string tav::writeReport(const REPORT_SET& settings, bool show)
{
    // The report lists the run's warnings ahead of its units and streams, whose properties it
    // calculates: a warning first met there (a correlation taken past its range at a state only
    // the report looks at) would be missing from the list. Such a report is written again whole
    // (from the properties it kept), and only the writing that lists every warning is shown.
    const std::size_t warnings = tav::runWarnings().size();
    std::string name = writeReportOnce(settings, false, true);
    // A range warning the report's properties met is kept until a stream's state is found
    // beyond the row (a state only a phase point of the report reaches says nothing).
    tav::nameRangeWarningsOfStreams();
    if (tav::runWarnings().size() != warnings || show)
        name = writeReportOnce(settings, show, false);
    return name;
}

std::string tav::writeReportAndTables(const REPORT_SET& settings, bool show)
{
    if (get(settings, tav::report::Destination) == 2)
        return tav::writeReport(settings, show);
    std::string name = tav::writeReport(settings, false);
    REPORT_SET csv = settings;
    tav::report::set(csv, tav::report::Destination, 2);
    const std::size_t listed = tav::runWarnings().size();
    {
        // The tables beside a report of another destination are files of the job folder
        // alone: only a report the settings send to the spreadsheet goes into the job's
        // workbook, so these start no office program.
        const auto toWorkbook = std::exchange(pExcelForReportAndXYPlot, nullptr);
        const auto toWorkbookEx = std::exchange(pExcelForReportAndXYPlotEx, nullptr);
        struct Restore
        {
            decltype(toWorkbook) plain;
            decltype(toWorkbookEx) wide;
            ~Restore()
            {
                pExcelForReportAndXYPlot = plain;
                pExcelForReportAndXYPlotEx = wide;
            }
        } restore {toWorkbook, toWorkbookEx};
        tav::writeReport(csv, false);
    }
    // A warning first met in the CSV tables is listed in the report too; the report is shown
    // once the tables beside it are written.
    if (show || tav::runWarnings().size() != listed)
        name = tav::writeReport(settings, show);
    return name;
}

void print_report()
{
    tav::resetStreamPropertyProgress();
    if (rep)
        tav::writeReportAndTables(*rep, true);
}

void get_report_unit_ids(short* ids, short* count)
{
    *count = 0;
    if (!rep)
        return;
    std::vector<short> list;
    if (flag(*rep, tav::report::AllUnits))
        list = allIds(&Get_All_Unit_Ids);
    else
        for (int k = 0; k < MaxListed; ++k)
            if (get(*rep, 108 + 2 * k) > 0)
                list.push_back(get(*rep, 108 + 2 * k));
    std::copy(list.begin(), list.end(), ids);
    *count = short(list.size());
}

void edit_report_formats()
{
    if (!rep)
        return;
    const int offsets[6] = {tav::report::FlowDecimals,     tav::report::FlowNotation,
                            tav::report::FractionDecimals, tav::report::FractionNotation,
                            tav::report::Destination,      tav::report::SheetColumns};
    short block[6];
    for (int k = 0; k < 6; ++k)
        block[k] = get(*rep, offsets[k]);
    Do_SS_Form("FORM", block, 0, 0, sizeof block);
    for (int k = 0; k < 6; ++k)
        tav::report::set(*rep, offsets[k], block[k]);
    if (get(*rep, tav::report::SheetColumns) > 250)
        tav::report::set(*rep, tav::report::SheetColumns, 250);
    tav::buildNumberFormats(*rep);
}

short report()
{
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
    const short savedDebugKey = debug_key;
    debug_key = 0;
    report_on = 1;
    if (!rep)
        return leaveReport(savedDebugKey);
    tav::loadReportSettings(infile, rep);
    for (;;) {
        Repaint_Wndo();
        const int item = doQuickMenu("RELL.MSG", "@RE01", "@RE00", 0, 0, 0, 0);
        switch (item) {
        case 0:
            print_report();
            return leaveReport(savedDebugKey);
        case 1:
            tav::report::set(*rep, PickStreams, 0);
            settingsForm("SELS", 0);
            if (get(*rep, PickStreams) != 0 && get(*rep, tav::report::AllStreams) == 0)
                pickOnFlowsheet(2, PickedStreams, StreamPickPrompt, true);
            break;
        case 2:
            tav::report::set(*rep, PickUnits, 0);
            settingsForm("SELU", tav::report::AllUnits);
            if (get(*rep, PickUnits) != 0 && get(*rep, tav::report::AllUnits) == 0)
                pickOnFlowsheet(108, PickedUnits, UnitPickPrompt, false);
            break;
        case 3:
            settingsForm("PROP", tav::report::PropertyTable);
            break;
        case 4:
            settingsForm("FLOW", tav::report::CompositionBlocks);
            break;
        case 5:
            settingsForm("DSRP", tav::report::ColumnProfile);
            break;
        case 6:
            settingsForm("HCUR", HeatingCurves);
            break;
        case 7:
            // The history selections of the batch and dynamic units come with their printouts.
            settingsForm("BREP", BatchColumns);
            break;
        case 8:
            edit_report_formats();
            break;
        case 9: {
            unsigned char block[4] = {rep->bytes[NoTopology], rep->bytes[NoConvergence],
                                      rep->bytes[NoThermodynamics], rep->bytes[LineSizing]};
            Do_SS_Form("RP1", block, 0, 0, sizeof block);
            rep->bytes[NoTopology] = block[0];
            rep->bytes[NoConvergence] = block[1];
            rep->bytes[NoThermodynamics] = block[2];
            rep->bytes[LineSizing] = block[3];
            break;
        }
        case 10:
        case -1:
            return leaveReport(savedDebugKey);
        default:
            break;
        }
    }
}

void select_view_properties()
{
    if (!rep)
        return;
    tav::loadReportSettings(infile, rep);
    settingsForm("VPROP", tav::report::PropertyTable);
    tav::saveReportSettings(infile, *rep);
}

void JobNote()
{
    const std::string name = jobNoteName();
    short notEmpty = 0;
    const short fd = open_binary(name.c_str(), &notEmpty);
    if (fd >= 0)
        tav::fileClose(fd);
    Browse_File(name.c_str(), " ");
}
