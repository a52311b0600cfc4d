// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// History chart, history printout and contents report of the dynamic vessel.
#include "services/batch/DvslHistory.h"

#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/formstate.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitlabels.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "plots/PlotCalls.h"
#include "services/HistoryPlots.h"
#include "services/HistoryPrintouts.h"
#include "services/batch/DvslRecords.h"
#include "services/reports/StreamPrintout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tav::batch {

// The value flags 6 to 14 are option slot numbers, and their names lie in the same order in the
// message table: flag 6 gives message 2424 and flag 14 message 2432. The flag is not checked here;
// setFlags yields nothing outside that range.
std::string dvslValueName(short flag)
{
    return tav::messageText(short(2418 + flag));
}

// Turns a flag into a position in VesselHistory::Record::values, whose order differs from that of
// the flags: flag 8 reads position 5, flag 10 position 2, flag 13 position 11. Positions 7 to 10
// have no flag; contentsNow takes the enthalpies from them. The range test comes before the
// lookup, so a flag outside 6 to 14 gives -1 instead of an index beyond the table.
int dvslValueIndex(short flag)
{
    static constexpr int index[] = {0, 1, 5, 6, 2, 3, 4, 11, 12};
    return flag >= 6 && flag <= 14 ? index[flag - 6] : -1;
}

namespace {

/// What a history row of a step without an answer prints after its time.
constexpr const char* NotCalculatedRow = "  not calculated";

/// The display-unit group of a value flag: 0 temperature, 1 pressure, 2 length, 3 liquid volume,
/// 4 heat rate.
int unitGroup(short flag)
{
    // Flags 10, 11 and 12 have no case of their own and fall to the liquid volume group. A new
    // flag of another dimension needs a case here, or it is converted and labelled as a volume.
    switch (flag) {
    case 6:
    case 14:
        return 0;
    case 7:
        return 1;
    case 8:
    case 9:
        return 2;
    case 13:
        return 4;
    default:
        return 3;
    }
}

} // namespace

std::string dvslValueUnit(short flag)
{
    // The order of this table is that of the groups unitGroup returns, and the conversion table in
    // dvslValueShown has to keep the same order; otherwise a value would be converted to one unit
    // and labelled with another.
    static const char* (*const text[])() = {Get_Temperature_Str, Get_Pressure_Str, Get_Length_Str,
                                            Get_Liq_Vol_Str, Get_Heat_Rate_Str};
    return text[unitGroup(flag)]();
}

double dvslValueShown(short flag, double value)
{
    // The functions are called afresh for each value, so a change of the user's units shows
    // without any cached factor to renew. The value goes in as the history file holds it.
    static float (*const shown[])(double) = {Get_Temperature, Get_Pressure, Get_Length, Get_Liq_Vol,
                                             Get_Heat_Rate};
    return shown[unitGroup(flag)](value);
}

} // namespace tav::batch

namespace {

using tav::batch::dvslValueIndex;
using tav::batch::dvslValueName;
using tav::batch::dvslValueShown;
using tav::batch::dvslValueUnit;

constexpr int PlotBlock = 0;  ///< shorts of the chart options in DVESL_INPUT
constexpr int PrintBlock = 1; ///< shorts of the printout options
constexpr short NoHistory = 2869;
constexpr short OtherRun = 2433;

void showText(const std::string& text)
{
    Disp_Error_String(text.c_str());
}

/// Parameter n of the unit (its record loaded), 0 when the unit cannot be read.
struct VesselUnit
{
    explicit VesselUnit(short id) { ok = Get_Unit_Rec(&e, id) == 0; }
    float param(int n) const { return ok ? e.params[n - 1] : 0.0f; }
    EBUFFER e {};
    bool ok = false;
};

/// The vessel's history file with its record count; closed with the object.
struct VesselHistory
{
    // The record count follows from the file length: a record takes 84 bytes and three amounts of
    // 4 bytes for each component. With 10 components that is 204 bytes, so a file of 1000 bytes
    // counts 4 records and its incomplete tail is left out. A file that does not open keeps count
    // 0, which usable rejects.
    explicit VesselHistory(short id)
    {
        short notEmpty = 0;
        fd = open_KVDIR_binary(id, "$DVH", &notEmpty);
        if (fd >= 0 && tav::fileLength(fd) >= 0)
            count = int(tav::fileLength(fd) / (84L + 12L * nc));
    }
    ~VesselHistory()
    {
        if (fd >= 0)
            tav::fileClose(fd);
    }
    // The destructor closes the descriptor, so a copy would close the same one a second time.
    VesselHistory(const VesselHistory&) = delete;
    VesselHistory& operator=(const VesselHistory&) = delete;

    struct Record
    {
        float hours = 0.0f;
        std::array<float, DvslHistValues> values {};
        std::array<float, 200> vapour {}, light {}, heavy {};
        /// False for the record of a step at which the vessel held no answer (its values
        /// not-a-number): it shows "not calculated".
        bool calculated() const { return !std::isnan(values[0]); }
        /// The value of a chart or printout flag (6 to 14), 0 for another flag.
        float value(short flag) const
        {
            // Both the unknown flag (-1) and a position beyond the stored values end as 0, so
            // callers may pass a flag without checking it first.
            const int i = dvslValueIndex(flag);
            return i >= 0 && std::size_t(i) < values.size() ? values[std::size_t(i)] : 0.0f;
        }
    };
    /// Record r (from 1); false when it cannot be read whole.
    bool read(int r, Record& rec) const
    {
        // Callers count records from 1 and the file routine from 0. The amount arrays of a fresh
        // Record start at zero.
        return get_dvsl_hist(short(fd), nc, r - 1, DvslHistValues, &rec.hours, rec.values.data(),
                             rec.vapour.data(), rec.light.data(), rec.heavy.data()) == 0;
    }
    /// True when the unit was read and its file holds whole records of this run; shows a
    /// message for another run's.
    bool usable(short id, const VesselUnit& unit) const
    {
        if (!unit.ok || fd < 0 || count < 1)
            return false;
        // After time zero, parameter 14 must equal the number of records in the file; a difference
        // means that the file belongs to another run. At time zero the counts are not compared, so
        // a history already on file can still be shown.
        if (count != int(unit.param(14)) && system_time > 0.0f) {
            showText(tav::messageText(OtherRun, int(id)));
            return false;
        }
        return true;
    }
    int fd = -1;
    int count = 0;
};

/// The amounts of one phase of a history record: 0 total, 1 liquid, 2 vapour, 3 light liquid,
/// 4 heavy liquid.
std::array<float, 200> phaseAmounts(const VesselHistory::Record& r, short phase)
{
    // The array starts at zero and only the first nc entries, at most 200, are filled. A phase
    // number outside 1 to 4 gives the total, in line with phase 0.
    std::array<float, 200> a {};
    for (int i = 0; i < nc && i < 200; ++i) {
        const auto k = std::size_t(i);
        switch (phase) {
        case 1:
            a[k] = r.light[k] + r.heavy[k];
            break;
        case 2:
            a[k] = r.vapour[k];
            break;
        case 3:
            a[k] = r.light[k];
            break;
        case 4:
            a[k] = r.heavy[k];
            break;
        default:
            a[k] = r.vapour[k] + r.light[k] + r.heavy[k];
            break;
        }
    }
    return a;
}

/// A component's amount on a basis: 1-3 the phase's mole, mass or liquid volume fraction (the
/// raw amount when the phase is empty), 4-6 its moles, mass or standard liquid volume in the
/// user's units (amounts, where a stream's history has flows).
double componentValue(short basis, short i, const std::array<float, 200>& a)
{
    const double f = a[std::size_t(i)];
    switch (basis) {
    case 4:
        // Moles go through the mass conversion as well, because pound-moles turn into
        // kilogram-moles by the same factor as pounds into kilograms.
        return Get_Mass(f);
    case 5:
        return Get_Mass(f * cmp[i]->mw);
    case 6:
        return Get_Liq_Vol(f * bpi(i) * bpiConv);
    default:
        return tav::historyComponentValue(basis, i, a.data());
    }
}

// Turns the 20 component slots of an option block, numbered from 1, into indices from 0. Empty
// slots and numbers above nc drop out, while order and repeats stay: with 10 components, the
// entries 3, 0, 12, 3 give 2, 2.
std::vector<short> validComponents(const std::int16_t* numbers)
{
    std::vector<short> out;
    for (int j = 0; j < 20; ++j)
        if (numbers[j] >= 1 && numbers[j] <= nc)
            out.push_back(short(numbers[j] - 1));
    return out;
}

// The slot number of an option is its value flag, so slots 6 to 14 are returned as they stand, in
// ascending order. Legends, curves and printed columns all follow this order.
std::vector<short> setFlags(const std::int16_t* options)
{
    std::vector<short> out;
    for (short k = 6; k <= 14; ++k)
        if (options[k] != 0)
            out.push_back(k);
    return out;
}

// The clamp keeps a stray phase number within messages 2438 to 2442, so that it cannot pick an
// unrelated text.
std::string phaseName(short phase)
{
    return tav::messageText(short(2438 + std::clamp<short>(phase, 0, 4)));
}

std::string timeLabel(short unit)
{
    return tav::messageText(short(2313 + std::clamp<short>(unit, 0, 3)));
}

// The size is the whole room of the target, its terminating null included. A longer text is cut
// and still terminated, which the fixed fields of the plot and stream records rely on.
void copyText(char* to, const std::string& text, std::size_t size)
{
    std::snprintf(to, size, "%s", text.c_str());
}

/// Reads the side file record, runs the option form over one block and writes the record back.
/// False when the form was cancelled or the record cannot be written.
bool editOptions(short id, int block, const char* form)
{
    DVESL_INPUT rec;
    (void)readDvslRecord(id, rec);
    // The pointer leads into rec itself, so the form edits the record in place and the write below
    // stores the result. The size has to belong to the same block, as the form is given it along
    // with the pointer.
    std::int16_t* o = block == PlotBlock ? rec.plotOptions : rec.printOptions;
    const std::size_t size = block == PlotBlock ? sizeof rec.plotOptions : sizeof rec.printOptions;
    // Slot 0 is the step between the history records shown and has to be at least 1. It is raised
    // before the form, so that the form opens with a usable value, and again after it, as the user
    // may have entered 0.
    o[0] = std::max<std::int16_t>(o[0], 1);
    const bool confirmed = Do_SS_Form(form, o, id, 0, size) > 0;
    o[0] = std::max<std::int16_t>(o[0], 1);
    // The record is written after a cancelled form too. Only the return value tells the caller
    // whether the user confirmed.
    if (!writeDvslRecord(id, rec)) {
        showText(tav::messageText(2434, int(id)));
        return false;
    }
    return confirmed;
}

} // namespace

void Plot_DVSL_History(short id)
{
    VesselUnit unit(id);
    if (!unit.ok)
        return;
    // Parameter 15 at zero means that the vessel keeps no history, so the user gets a message
    // before any form opens.
    if (unit.param(15) == 0.0f) {
        showText(tav::messageText(NoHistory, int(id)));
        return;
    }
    if (!editOptions(id, PlotBlock, "DVPHIST"))
        return;
    // editOptions works on a record of its own and stores it, so the options just confirmed have
    // to be read back from the file here.
    DVESL_INPUT rec;
    (void)readDvslRecord(id, rec);
    Plot_DVSL_Curves(id, rec.plotOptions);
}

void Plot_DVSL_Curves(short id, std::int16_t* o)
{
    // A negative id asks for the chart under the relief title: -12 draws vessel 12 with the area
    // of parameter 36 in the title. The sign has to be removed before the unit and the history
    // file are opened by this id.
    const bool reliefTitle = id < 0;
    if (reliefTitle)
        id = short(-id);
    const VesselUnit unit(id);
    const VesselHistory history(id);
    if (!history.usable(id, unit))
        return;
    // The chart takes its components from slots 20 to 39 and one basis from slot 2. The printout
    // takes components from slots 40 to 59 and any number of bases from slots 31 to 36.
    const std::vector<short> comps = validComponents(o + 20);
    // Without a valid component the basis is forced to 0, which leaves the title, the axis label
    // and the curves to the chosen vessel values alone.
    const short basis = comps.empty() ? 0 : o[2];
    const short phase = std::clamp<short>(o[3], 0, 4);
    const std::vector<short> flags = setFlags(o);

    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::string title;
    const std::string pn = phaseName(phase);
    switch (basis) {
    case 1:
    case 2:
    case 3:
        title = tav::messageText(short(2418 + basis), int(id), pn.c_str());
        break;
    case 4:
        title = tav::messageText(2422, int(id), pn.c_str(), Get_Mole_Str());
        break;
    case 5:
        title = tav::messageText(2422, int(id), pn.c_str(), Get_Mass_Str());
        break;
    case 6:
        title = tav::messageText(2510, int(id), pn.c_str(), Get_Liq_Vol_Str());
        break;
    default:
        title = tav::messageText(2423, int(id));
        break;
    }
    // Replaces the title chosen above, whatever the basis; the axis labels and curves stay as they
    // are.
    if (reliefTitle)
        title = tav::messageText(3531, double(Get_Area(unit.param(36))), Get_Area_Str());
    copyText(plot->title, title, sizeof plot->title);
    copyText(plot->x_label, timeLabel(o[1]), sizeof plot->x_label);
    std::string yLabel;
    if (basis == 0) {
        for (short k : flags)
            yLabel = dvslValueUnit(k);
    } else if (basis <= 3) {
        yLabel = tav::messageText(short(1831 + basis));
    } else {
        yLabel = basis == 4 ? Get_Mole_Str() : basis == 5 ? Get_Mass_Str() : Get_Liq_Vol_Str();
    }
    copyText(plot->y_label, yLabel, sizeof plot->y_label);
    // The legends are filled with components first and value flags after them. The drawCurve calls
    // below have to run in the same order, since a curve and its legend are matched by index
    // alone.
    int n = 0;
    if (basis > 0)
        for (short i : comps)
            copyText(plot->legend[n++], tav::componentName(i), 17);
    for (short k : flags)
        copyText(plot->legend[n++], dvslValueName(k), sizeof plot->legend[0]);
    // With neither a component on a basis nor a value flag chosen there is nothing to draw, and
    // plotxy is not called.
    if (n == 0)
        return;
    plot->n_curves = short(n);

    // One pool holds the points of all curves as pairs of time and value, curve after curve.
    // Nothing in it marks where a curve ends; n_points tells that.
    std::vector<float> values(std::size_t(HistoryPlotValues), 0.0f);
    std::size_t used = 0;
    int curve = 0;
    // The list is made once, so every curve goes through the same records.
    const std::vector<int> records = tav::visitedRecords(history.count, o[0]);
    auto drawCurve = [&](auto valueOf) {
        int points = 0;
        for (int r : records) {
            VesselHistory::Record rec;
            if (!history.read(r, rec) || !rec.calculated())
                continue;
            // Tested before each pair so that the pool cannot overrun. Once it is full, the
            // current curve ends early and later ones get no points, but each still enters its
            // count, which keeps the counts in step with the legends.
            if (used >= std::size_t(HistoryPlotValues - 2))
                break;
            values[used++] = show_time(rec.hours, o[1]);
            values[used++] = float(valueOf(rec));
            ++points;
        }
        plot->n_points[curve++] = short(points);
    };
    if (basis > 0)
        for (short i : comps)
            drawCurve([&](const VesselHistory::Record& rec) {
                return componentValue(basis, i, phaseAmounts(rec, phase));
            });
    for (short k : flags)
        drawCurve(
            [&](const VesselHistory::Record& rec) { return dvslValueShown(k, rec.value(k)); });
    plotxy(plot.get(), values.data());
}

void tav::batch::printDvslHistoryTables(short id, const std::int16_t* o, int columns)
{
    const VesselUnit unit(id);
    const VesselHistory history(id);
    if (!history.usable(id, unit))
        return;

    const std::vector<int> records = tav::visitedRecords(history.count, o[0]);
    const std::string tl = timeLabel(o[1]);
    auto timeOf = [&](float x) { return double(show_time(x, o[1])); };

    const std::vector<short> flags = setFlags(o);
    // When a value table is open, the rows go there and the function returns before any page
    // output. Otherwise the same options give the paged tables below.
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        // The spreadsheet's history is a row per record of the history file: its time, the
        // chosen values and the chosen components' amounts on each chosen basis.
        const std::vector<short> comps = validComponents(o + 40);
        const short phase = std::clamp<short>(o[3], 0, 4);
        const std::string time = tav::csvColumnName(tl);
        for (int r : records) {
            VesselHistory::Record rec;
            if (!history.read(r, rec))
                continue;
            table->record("Dynamic vessel history");
            table->set("Vessel", std::to_string(id));
            table->set(time, tav::csvNumber(timeOf(rec.hours), 6));
            // Time and vessel are already set at this point, so a step without an answer keeps its
            // row and gets a status in place of values.
            if (!rec.calculated()) {
                table->set("Status", "not calculated");
                continue;
            }
            for (short f : flags)
                table->set(tav::csvColumnName(dvslValueName(f) + " " + dvslValueUnit(f)),
                           tav::csvNumber(dvslValueShown(f, rec.value(f)), 6));
            const auto a = phaseAmounts(rec, phase);
            for (short basis = 1; basis <= 6; ++basis) {
                // Slots 31 to 36 switch the bases 1 to 6: slot 34, for instance, chooses basis 4,
                // the moles.
                if (o[30 + basis] == 0)
                    continue;
                const std::string label = basis <= 3   ? tav::messageText(short(2309 + basis))
                                          : basis == 4 ? std::string(Get_Mole_Str())
                                          : basis == 5 ? std::string(Get_Mass_Str())
                                                       : std::string(Get_Liq_Vol_Str());
                // The column name joins component and basis label, so that one component on
                // several bases gets a column for each.
                for (short c : comps)
                    table->set(tav::csvColumnName(tav::componentName(c) + ": " + label),
                               tav::csvNumber(componentValue(basis, c, a), 6));
            }
        }
        return;
    }
    std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(2635).c_str());
    newpage();
    prnmsg(2636, int(id));
    newline();
    const int perValues = tav::historyPropertiesPerBlock(columns);
    // The values are split into blocks that fit the page width: nine flags at four a block give
    // tables of 4, 4 and 1 columns. Each block goes through all the records again and repeats the
    // time, so it can be read by itself. Without flags the loop prints nothing.
    for (std::size_t first = 0; first < flags.size(); first += std::size_t(perValues)) {
        const std::size_t last = std::min(flags.size(), first + std::size_t(perValues));
        std::vector<std::pair<std::string, std::string>> heads;
        for (std::size_t p = first; p < last; ++p)
            heads.emplace_back(dvslValueName(flags[p]), dvslValueUnit(flags[p]));
        tav::printHistoryHeadings(tl, heads, 14);
        for (int r : records) {
            VesselHistory::Record rec;
            if (!history.read(r, rec))
                continue;
            std::string row = tav::historyTimeText(timeOf(rec.hours));
            if (!rec.calculated()) {
                tav::printHistoryLine(row + NotCalculatedRow);
                continue;
            }
            for (std::size_t p = first; p < last; ++p) {
                row += tav::historyValueText(dvslValueShown(flags[p], rec.value(flags[p])));
            }
            tav::printHistoryLine(row);
        }
        newline();
    }

    const std::vector<short> comps = validComponents(o + 40);
    if (comps.empty())
        return;
    const short phase = std::clamp<short>(o[3], 0, 4);
    const int perBlock = tav::historyComponentsPerBlock(columns);
    for (short basis = 1; basis <= 6; ++basis) {
        if (o[30 + basis] == 0)
            continue;
        // For bases 1 to 3 this falls to the liquid volume unit, but the text is used only for
        // bases 4 to 6; the fractions take their label from messages 2310 to 2312.
        const char* unitText = basis == 4   ? Get_Mole_Str()
                               : basis == 5 ? Get_Mass_Str()
                                            : Get_Liq_Vol_Str();
        if (basis <= 3)
            prnmsg(short(2636 + basis), int(id));
        else
            prnmsg(2640, int(id), unitText);
        newline();
        const std::string label =
            basis <= 3 ? tav::messageText(short(2309 + basis)) : std::string(unitText);
        for (std::size_t first = 0; first < comps.size(); first += std::size_t(perBlock)) {
            const std::size_t last = std::min(comps.size(), first + std::size_t(perBlock));
            std::vector<std::pair<std::string, std::string>> heads;
            for (std::size_t c = first; c < last; ++c)
                heads.emplace_back(tav::componentName(comps[c]), label);
            tav::printHistoryHeadings(tl, heads, 20);
            for (int r : records) {
                VesselHistory::Record rec;
                if (!history.read(r, rec))
                    continue;
                std::string row = tav::historyTimeText(timeOf(rec.hours));
                if (!rec.calculated()) {
                    tav::printHistoryLine(row + NotCalculatedRow);
                    continue;
                }
                const auto a = phaseAmounts(rec, phase);
                for (std::size_t c = first; c < last; ++c)
                    row += tav::historyAmountText(componentValue(basis, comps[c], a));
                tav::printHistoryLine(row);
            }
            newline();
        }
    }
}

void Edit_DVSL_Print_Options(short id)
{
    (void)editOptions(id, PrintBlock, "DVPRHIST");
}

void Print_DVSL_History(short id, short showForm)
{
    // The form's answer is not tested, so the tables are printed after a cancelled form as well,
    // from the options on record. With showForm 0 the stored options are used directly.
    if (showForm != 0)
        (void)editOptions(id, PrintBlock, "DVPRHIST");
    DVESL_INPUT rec;
    (void)readDvslRecord(id, rec);
    // Without the form nothing has raised the step yet, so it is brought to at least 1 here before
    // the records are chosen.
    rec.printOptions[0] = std::max<std::int16_t>(rec.printOptions[0], 1);
    tav::batch::printDvslHistoryTables(id, rec.printOptions, Get_Rpt_Cols());
}

namespace {

/// The vessel's record with its contents at the present time: before the run has moved on,
/// those of the history's first record. False when there are none to show.
bool contentsNow(short id, DVESL_INPUT& rec)
{
    // A vessel that failed, or that took in an outlet not calculated, holds contents it did not
    // carry to the present time.
    const VesselUnit unit(id);
    if (unit.ok && tav::unitWithoutResults(unit.e))
        return false;
    (void)readDvslRecord(id, rec);
    // At time zero the amounts, temperature, pressure and enthalpies in rec are replaced by those
    // of the first history record. Without a readable history there is nothing to show then,
    // whereas after time zero the side file record alone is enough.
    if (!(system_time > 0.0f)) {
        const VesselHistory history(id);
        VesselHistory::Record first0;
        if (history.count < 1 || !history.read(1, first0))
            return false;
        for (int i = 0; i < nc && i < 200; ++i) {
            const auto k = std::size_t(i);
            rec.vapour[k] = first0.vapour[k];
            rec.light[k] = first0.light[k];
            rec.heavy[k] = first0.heavy[k];
            // A history record holds no total of its own, so it is summed from the three phases
            // and agrees with them.
            rec.total[k] = first0.vapour[k] + first0.light[k] + first0.heavy[k];
        }
        rec.T = first0.values[0];
        rec.P = first0.values[1];
        // Positions 7 to 10 are the enthalpies of the total, the vapour, the light and the heavy
        // liquid, which dvslValueIndex never returns.
        rec.H = first0.values[7];
        rec.Hv = first0.values[8];
        rec.Hl = first0.values[9];
        rec.Hh = first0.values[10];
    }
    return true;
}

} // namespace

void vesselContentsRows(tav::CsvTableBuilder& table, const VesselContents& c)
{
    const int n = std::min<int>(nc, 200);
    double total = 0.0, totalMass = 0.0;
    for (int i = 0; i < n; ++i) {
        total += c.amounts[i];
        totalMass += c.amounts[i] * cmp[i]->mw;
    }
    // An empty phase writes no rows. DVSL_Contents_Table passes all four phases without a check
    // and relies on this, as does the division by the total below.
    if (!(total > 0.0))
        return;
    const std::string amount = tav::csvColumnName(std::string("Amount ") + Get_Mole_Str()),
                      mass = tav::csvColumnName(std::string("Mass ") + Get_Mass_Str());
    // Opens a row and repeats the columns that identify it, so that each component's row can be
    // read without its neighbours. It has to run before the other columns are set.
    const auto start = [&] {
        table.record(c.title);
        table.set(c.unitColumn, std::to_string(c.unit));
        table.set("Time min", c.time);
        table.set("Phase", c.phase);
    };
    for (int i = 0; i < n; ++i) {
        const double moles = c.amounts[i];
        start();
        // The length is bounded by the field, since a name that fills it may have no terminating
        // null.
        table.set("Component", tav::csvColumnName(std::string(
                                   cmp[i]->name, strnlen(cmp[i]->name, sizeof cmp[i]->name))));
        table.set(amount, tav::csvNumber(Get_Mass(moles), 6));
        table.set(mass, tav::csvNumber(Get_Mass(moles * cmp[i]->mw), 6));
        table.set("Mole fraction", tav::csvNumber(moles / total, 6));
    }
    // The phase's totals and its state on a row of its own.
    start();
    table.set("Component", "Total");
    table.set(amount, tav::csvNumber(Get_Mass(total), 6));
    table.set(mass, tav::csvNumber(Get_Mass(totalMass), 6));
    table.set("Mole fraction", tav::csvNumber(1.0, 6));
    table.set(tav::csvColumnName(std::string("Temperature ") + Get_Temperature_Str()),
              tav::csvNumber(Get_Temperature(c.T), 2));
    table.set(tav::csvColumnName(std::string("Pressure ") + Get_Pressure_Str()),
              tav::csvNumber(Get_Pressure(c.P), 3));
    table.set("Vapor fraction", c.vapourFraction);
}

namespace {

/// The phase word of a vessel's only liquid holdup x at T [R]: "Liquid" (message 2514), or
/// "Dense fluid" (6102) where T lies above the pseudo-critical temperature of x: no liquid exists
/// there, and the vessel keeps that fluid in its liquid level only for its volume.
short onlyLiquidName(const float* x, double T)
{
    const int n = std::min<int>(nc, 200);
    std::array<float, 200> z {};
    double total = 0.0;
    for (int i = 0; i < n; ++i)
        total += x[i];
    // Without any amount there is no composition to judge, and the division below would fail, so
    // the plain liquid name is returned.
    if (!(total > 0.0))
        return 2514;
    for (int i = 0; i < n; ++i)
        z[std::size_t(i)] = float(x[i] / total);
    float Tc = 0.0f, Pc = 0.0f, w = 0.0f;
    critical(z.data(), &Tc, &Pc, &w);
    // A critical temperature that is not above 0 gives no ground for the other name. With 550 R
    // from the mixture, a holdup at 600 R is named by 6102, while one at exactly 550 R stays 2514.
    return Tc > 0.0f && T > Tc ? short(6102) : short(2514);
}

} // namespace

void DVSL_Contents_Table(short id, tav::CsvTableBuilder& table)
{
    DVESL_INPUT rec;
    if (!contentsNow(id, rec))
        return;
    const int n = std::min<int>(nc, 200);
    const float* phases[4] = {rec.total, rec.vapour, rec.light, rec.heavy};
    double sums[4] = {};
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < n; ++i)
            sums[p] += phases[p][i];
    // Each liquid is named by whether the other one exists: the light liquid is called 2515 only
    // beside at least 1e-10 lbmol of heavy liquid, and the reverse holds for 2516. With 5 lbmol
    // light and no heavy, the light one is the only liquid and onlyLiquidName names it.
    const short names[4] = {2512, 2513,
                            sums[3] >= 1e-10 ? short(2515) : onlyLiquidName(rec.light, rec.T),
                            sums[2] >= 1e-10 ? short(2516) : onlyLiquidName(rec.heavy, rec.T)};
    for (int p = 0; p < 4; ++p)
        vesselContentsRows(
            table, {"Contents of dynamic vessel", "Vessel", id, tav::csvNumber(system_time),
                    tav::csvColumnName(tav::messageText(names[p])), phases[p], rec.T, rec.P, ""});
}

void Print_DVSL_Holdup(short id, short section, short first, short second)
{
    // This global setting holds for the length of the report. Every way out has to put it back to
    // 0, the early return for a vessel without contents included.
    batch_colm = 1;
    prnmsg(2511, int(id), double(system_time));
    newline();
    DVESL_INPUT rec;
    if (!contentsNow(id, rec)) {
        batch_colm = 0;
        return;
    }
    double T = 0, V = 0, L1 = 0, L2 = 0;
    for (int i = 0; i < nc && i < 200; ++i) {
        T += rec.total[i];
        V += rec.vapour[i];
        L1 += rec.light[i];
        L2 += rec.heavy[i];
    }
    // These arrays share one index with the sums, enthalpies and names below: total, vapour, light
    // liquid, heavy liquid. A change of order has to be made in all of them, and in the vapour
    // fraction chosen by p.
    const float* phases[4] = {rec.total, rec.vapour, rec.light, rec.heavy};
    const double sums[4] = {T, V, L1, L2};
    const float enthalpies[4] = {rec.H, rec.Hv, rec.Hl, rec.Hh};
    const short names[4] = {2512, 2513,
                            L2 >= 1e-10 ? short(2515) : onlyLiquidName(rec.light, rec.T),
                            L1 >= 1e-10 ? short(2516) : onlyLiquidName(rec.heavy, rec.T)};
    short ids[4] = {};
    short count = 0;
    // The report's streams get numbers starting 100 above the job's stream count: with 20 streams
    // they begin at 120. Only phases with an amount use up a number, so the numbers stay
    // consecutive.
    short next = short(nstream + 100);
    for (int p = 0; p < 4; ++p) {
        if (!(sums[p] > 0.0))
            continue;
        SBUFFER s {};
        s.id = s.id_again = next;
        for (int i = 0; i < nc && i < 200; ++i)
            s.comp_flow[i] = phases[p][i];
        s.total_flow = float(sums[p]);
        s.temperature = rec.T;
        s.pressure = rec.P;
        s.enthalpy = enthalpies[p];
        // The total takes its molar vapour share, the vapour phase 1 and the liquids 0: 3 lbmol of
        // vapour in 12 lbmol of contents give 0.25.
        s.vapor_fraction = p == 0 ? (T > 0.0 ? float(V / T) : 0.0f) : p == 1 ? 1.0f : 0.0f;
        s.comp_flow_basis = s.total_flow_basis = -1;
        copyText(s.label, tav::messageText(names[p]), sizeof s.label);
        // The record has to be stored before the printing below, because prnstr and proptab are
        // handed only the stream numbers.
        Put_Stream_Rec(&s, next);
        ids[count++] = next;
        ++next;
    }
    if (count > 0) {
        prnstr(count, ids, 4, section, first, second);
        proptab(ids, count, 4);
    }
    // The streams stand only for the report: they leave the job's records again.
    for (short k = 0; k < count; ++k)
        Delete_Stream_Rec(ids[k]);
    batch_colm = 0;
}
