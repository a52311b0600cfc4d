// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream property report and the flowsheet data files of the diagram.
#include "previous/legacycalc/StreamPropertyReport.h"

#include "compmgmt/StreamPropTable.h"
#include "engine/records.h"
#include "forms/CellFormat.h"
#include "platform/Files.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/OutputSettings.h"
#include "previous/legacycalc/PropertyPages4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/StreamProps4.h"
#include "previous/legacycalc/views/EngineStore.h"
#include "services/reports/StreamPrintout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Prints stream properties as a table, one column per stream and one row per selected property, to
// the report or to a flowsheet data file. prn_stream_props cuts the streams into blocks, has
// stream_property_record compute 81 values for each stream, and hands each full block to
// stream_property_table, which derives the phase values and prints through row. While
// flowsheetDataMode() holds, labels are fixed texts and values stay in internal units. Rows are
// chosen by byte offsets into the shared output settings, so pfd_stream_properties overwrites
// those settings for its run and puts them back afterwards.
constexpr const char* BlankCell = "              ";
// Matches the width in the "%-20s" of putLabel, the "%-19s " of the id line and the 20 taken off
// the report width in prn_stream_props; the four must change together.
constexpr int LabelWidth = 20;

const unsigned char* settingsBytes()
{
    // Each selection is addressed by its offset from the start of OUTPUT_SET, so a change to the
    // layout of that struct would tie the rows to other settings.
    return reinterpret_cast<const unsigned char*>(&outputSettings());
}

// The argument is an offset that must lie inside OUTPUT_SET; any value but 0 there counts as
// selected.
bool selected(int byte)
{
    return settingsBytes()[byte] != 0;
}

// Both ends belong to the range. The table uses it to print a section's heading when at least one
// offset in the section's range is set.
bool anySelected(int from, int to)
{
    for (int b = from; b <= to; ++b)
        if (selected(b))
            return true;
    return false;
}

/// Whether the job holds electrolyte species.
bool hasSpecies()
{
    // When the case step is set its answer stands, even if it is false; the engine's own flag is
    // asked only when the step is empty.
    const CaseSteps& steps = caseSteps();
    return steps.hasElectrolytes ? steps.hasElectrolytes() : electrolyteFlag() != 0;
}

bool hasSolids()
{
    // Same order as for the species: the case step decides when it is set, otherwise the engine's
    // count of solids does.
    const CaseSteps& steps = caseSteps();
    return steps.hasSolids ? steps.hasSolids() : GetNSolid() > 0;
}

/// The label column: the report's message with its units, or in a flowsheet data file the
/// data box's own label of the row. A label wider than the column stands on a line of its own in
/// the report, so that the cells below keep to their columns.
void putLabel(const std::string& report, const char* dataBox)
{
    const std::string label = flowsheetDataMode() ? std::string(dataBox) : report;
    if (int(label.size()) > LabelWidth && !flowsheetDataMode()) {
        rptText(label);
        rptNewLine();
        // Twenty blanks take the place of the label on the second line, so the cells start in the
        // same column as after a short label.
        rptText(std::string(LabelWidth, ' '));
        return;
    }
    // A report label has at most 20 characters here, so the padding gives exactly 20. In a data
    // file a longer label stays on the line of its cells and pushes them to the right; the buffer
    // holds 63 characters of it.
    char text[64];
    std::snprintf(text, sizeof text, "%-20s", label.c_str());
    rptText(text);
}

void heading(short message, const char* dataBox)
{
    rptText(flowsheetDataMode() ? std::string(dataBox) : rptMessageText(message));
    rptNewLine();
}

/// The columns of the table being printed whose record is not calculated (the flash of the
/// stream's phases did not converge): each of their cells says so, also where a row derives its
/// value from others or would leave the cell blank.
std::vector<bool>& uncalculatedColumns()
{
    // Shared between stream_property_table, which fills it before the first row and empties it on
    // leaving, and row, which reads it for each cell.
    static std::vector<bool> columns;
    return columns;
}

/// One row: the label, then per stream its cell or a blank cell.
void row(const std::string& label,
         const char* dataBox,
         const std::string& format,
         int count,
         const std::function<double(int)>& value,
         const std::function<bool(int)>& blank)
{
    putLabel(label, dataBox);
    const std::vector<bool>& uncalculated = uncalculatedColumns();
    for (int k = 0; k < count; ++k) {
        char cell[64];
        // The size test makes an empty list mean that no column is marked. For a marked column
        // neither the blank test nor the value function is called; a NaN goes to the cell
        // formatter instead.
        if (std::size_t(k) < uncalculated.size() && uncalculated[std::size_t(k)]) {
            tav::reportCell(cell, sizeof cell, format.c_str(), std::nan(""));
            rptText(cell);
            continue;
        }
        // An empty function means that no cell is blank. The test must come before value(k) is
        // called, because several rows divide by the very element their blank test checks, such as
        // Cp/Cv.
        if (blank && blank(k)) {
            rptText(BlankCell);
            continue;
        }
        tav::reportCell(cell, sizeof cell, format.c_str(), value(k));
        rptText(cell);
    }
    rptNewLine();
}

/// A value in the user's unit; the flowsheet data files keep internal units (the diagram
/// converts them with its own unit choices).
double user(double (*convert)(double), double v)
{
    return flowsheetDataMode() ? v : convert(v);
}

// For units that need a molecular weight, such as heat per mass; the caller passes the weight of
// the phase the value belongs to.
double user(double (*convert)(double, double), double v, double mw)
{
    return flowsheetDataMode() ? v : convert(v, mw);
}

/// The standard vapour volume label: 0 C for the metric temperature units, else 60 F.
bool metricTemperature()
{
    // The unit text must match exactly; any other temperature unit selects the 60 F label.
    const std::string t = Get_Temperature_Str();
    return t == "C" || t == "K";
}

} // namespace

// Fills the record of one stream: read it, set up its thermodynamics, calculate, restore. The
// record is zeroed first, so on false it holds zeros, which the table prints as zeros or blank
// cells.
bool stream_property_record(short id, StreamPropertyRecord& record)
{
    std::memset(&record, 0, sizeof record);
    if (readStreamBuffer(id) != 0)
        return false;
    const SBUFFER* buffer = get_sbuffer();
    if (!buffer)
        return false;
    // A copy, because the buffers are read a second time below while the flows, temperature,
    // pressure and enthalpy taken from here are still needed.
    const SBUFFER s = *buffer;
    short k = 0, h = 0, imms = 0, set = 0, threePhase = 0, switched = 0;
    // Fills the six values that restoretherm takes back below. No return may be put between the
    // two calls, or the restoring would be left out for that stream.
    chktherm(s.from_unit, &k, &h, &imms, &set, &threePhase, &switched);
    (void)readStreamBuffer(id); // the stream and its species in the buffers again
    // The calculator takes an electrolyte liquid's species from the engine's species record.
    if (const ELEB* species = get_elebuffer(); species && hasSpecies())
        loadEngineSpecies(*species);
    // The calculator gets its own array of 200 flows; comp_flow must hold at least as many floats,
    // since the copy takes the size of this array.
    float flows[200];
    std::memcpy(flows, s.comp_flow, sizeof flows);
    // One block of 600 floats serves as three arrays of 200, passed to the calculator at offsets
    // 0, 200 and 400.
    std::vector<float> phases(600, 0.0f);
    STREAM_PROPS pv {};
    // The engine's own property calculator; the report settings choose its optional values. A
    // stream whose phases it could not split keeps its values as not calculated.
    (void)calc_stream_props(flows, s.temperature, s.pressure, s.vapor_fraction, s.enthalpy, id, &pv,
                            phases.data(), phases.data() + 200, phases.data() + 400);
    // Runs after the calculation, whatever its result, with the values chktherm handed out.
    restoretherm(switched, k, h, imms, set, threePhase);
    // Element n of the calculator's result becomes element n of the record, for n from 0 to 80;
    // the table addresses the values by these numbers.
    std::copy(pv.v, pv.v + 81, record.e);
    return true;
}

// Prints one block of columns, where records[k] belongs to ids[k] and both arrays hold count
// entries. Sections follow in fixed order: overall, vapour, liquid, solids, dry basis. Elements
// are named by number, and the row that prints an element shows what it holds.
void stream_property_table(const short* ids, int count, const StreamPropertyRecord* records)
{
    if (count < 1)
        return;
    // A record whose temperature is not a number is one calculate left not calculated.
    uncalculatedColumns().assign(std::size_t(count), false);
    for (int k = 0; k < count; ++k)
        uncalculatedColumns()[std::size_t(k)] = std::isnan(records[k].e[1]);
    // Its destructor empties the column marks on each way out, including the early return ahead of
    // the dry basis section, so they do not outlast this table.
    struct Forget
    {
        ~Forget() { uncalculatedColumns().clear(); }
    } forget;
    const std::string F = flowRateFormat();
    // Each of these formats gives 14 characters for a number that fits: a space, 12 for the
    // number, a space. That equals the blank cell, the "%14d" of the ids and the " %12s " of the
    // names, and keeps the columns in line.
    const std::string G4 = " %#12.4G ", G6 = " %#12.6G ", g4 = " %#12.4g ";
    const std::string f3 = " %12.3f ", f4 = " %12.4f ";
    const auto e = [&](int k, int n) { return double(records[k].e[n]); };
    // Moles of solid: solid mass over its mean molecular weight, so 500 at a weight of 100 gives
    // 5. Without a weight it is 0, which avoids the division.
    const auto s = [&](int k) { return e(k, 64) > 0.0 ? e(k, 63) / e(k, 64) : 0.0; };
    // Molar flow of the fluid, the total less the solids: 105 less 5 gives 100. With a vapour
    // fraction of 0.4 the vapour row then shows 40 and the liquid row 60. The floor of 0 keeps
    // rounding from giving a negative flow.
    const auto F_ = [&](int k) { return std::max(0.0, e(k, 5) - s(k)); };
    // The same for mass: total less solids, later split by the vapour mass fraction in element 51.
    const auto M = [&](int k) { return std::max(0.0, e(k, 6) - e(k, 63)); };
    // Volume of the solids, their mass over the density in element 65; 0 when there is no density.
    const auto w = [&](int k) { return e(k, 65) > 0.0 ? e(k, 63) / e(k, 65) : 0.0; };
    const auto V = [&](int k) { return e(k, 3); };
    // Mean molecular weight of the whole stream, solids included, as mass flow over molar flow; 0
    // for a stream without flow.
    const auto mw = [&](int k) { return e(k, 5) > 0.0 ? e(k, 6) / e(k, 5) : 0.0; };
    // Factor for entropy, which is heat per degree: it divides by the factor of a temperature
    // difference, because the zero offset of a temperature scale has no place in a per-degree
    // unit. Factors of 0.5 and 0.25 would give 2.
    const double kScale = flowsheetDataMode() ? 1.0 : Get_Heat_Rate(1.0) / Get_Delta_T(1.0);
    // Builds a blank test for element n. The inner function keeps n by value, since it is called
    // after this one has returned. A NaN is not <= 0, so it is not treated as blank.
    const auto notPositive = [&](int n) { return [&, n](int k) { return e(k, n) <= 0.0; }; };
    // For elements that may rightly be negative, such as enthalpy and entropy: exactly 0 alone
    // leaves the cell blank.
    const auto isZero = [&](int n) { return [&, n](int k) { return e(k, n) == 0.0; }; };
    // Left empty on purpose: row checks for an empty function before calling it, so rows given
    // this one print a value for each calculated stream.
    const std::function<bool(int)> never;
    const std::string moleRate = Get_Mole_Rate_Str(), massRate = Get_Mass_Rate_Str();
    const std::string heatRate = Get_Heat_Rate_Str();
    const std::string entropy =
        rptMessageText(1367, Get_Heat_Str(), Get_Temperature_Str(), Get_Time_Str());
    // Selects the message and the data file label together, so that both name the same standard
    // temperature.
    const bool metric = metricTemperature();
    const std::string stdVap = rptMessageText(metric ? 1377 : 1876);
    const char* stdVapBox = metric ? "Std vap 0 C" : "Std vap 60F";
    const auto label = [](int message, const char* unit) { return rptMessageText(message, unit); };

    // The ids and names.
    rptNewLine();
    if (flowsheetDataMode())
        putLabel("", "Stream No");
    else
        rptPrintf("%-19s ", rptMessageText(1358).c_str());
    for (int k = 0; k < count; ++k)
        rptPrintf("%14d", int(ids[k]));
    rptNewLine();
    putLabel(rptMessageText(1359), "       Name");
    for (int k = 0; k < count; ++k) {
        STREAM_REC r {};
        // One byte longer than the 12 copied and zeroed, so the text is terminated even when the
        // label fills its field. If the stream cannot be read the name stays empty.
        char name[13] = {};
        if (vq4::Get_Stream_Rec(&r, ids[k]) == 0)
            std::memcpy(name, r.label, 12);
        rptPrintf(" %12s ", name);
    }
    rptNewLine();

    // Overall.
    if (anySelected(214, 238)) {
        heading(1360, "- - Overall - -");
        if (selected(214))
            row(
                label(1361, moleRate.c_str()), "Molar flow", F, count,
                [&](int k) { return user(Get_Mole_Rate, e(k, 5)); }, never);
        if (selected(215))
            row(
                label(1362, massRate.c_str()), "Mass flow", F, count,
                [&](int k) { return user(Get_Mass_Rate, e(k, 6)); }, never);
        if (selected(216))
            row(
                label(1363, Get_Temperature_Str()), "Temp", F, count,
                [&](int k) { return user(Get_Temperature, e(k, 1)); }, never);
        if (selected(217))
            row(
                label(1364, Get_Pressure_Str()), "Pres", F, count,
                [&](int k) { return user(Get_Pressure, e(k, 2)); }, never);
        if (selected(218))
            row(
                rptMessageText(1365), "Vapor mole fraction", G4, count,
                [&](int k) { return e(k, 3); }, never);
        if (selected(219))
            row(
                rptMessageText(1872), "Vapor mass fraction", G4, count,
                [&](int k) { return e(k, 69); }, never);
        if (selected(220))
            row(
                label(1366, heatRate.c_str()), "Enth", G6, count,
                [&](int k) { return user(Get_Heat_Rate, e(k, 4)); }, never);
        // The total adds the vapour and liquid entropies, elements 54 and 55, which their own
        // sections print separately.
        if (selected(221))
            row(
                entropy, "Entropy", G4, count,
                [&](int k) { return (e(k, 54) + e(k, 55)) * kScale; }, never);
        if (selected(222))
            row(
                label(1368, Get_Temperature_Str()), "Tc", F, count,
                [&](int k) { return user(Get_Temperature, e(k, 26)); }, never);
        if (selected(223))
            row(
                label(1369, Get_Pressure_Str()), "Pc", F, count,
                [&](int k) { return user(Get_Pressure, e(k, 25)); }, never);
        // Left out for a job with electrolyte species, as are the standard liquid volume rows at
        // offsets 230 and 266.
        if (selected(224) && !hasSpecies())
            row(
                rptMessageText(1370), "Std. sp gr , wtr = 1", f3, count,
                [&](int k) { return e(k, 52); }, never);
        // Gravity relative to air, from the mean molecular weight: 57.925 / 28.9625 gives 2.000.
        if (selected(225))
            row(
                rptMessageText(1371), "Std. sp gr , air = 1", f3, count,
                [&](int k) { return mw(k) / 28.9625; }, never);
        if (selected(226))
            row(
                rptMessageText(1372), "Degree API", F, count, [&](int k) { return e(k, 53); },
                never);
        // One selection prints a heading and two rows. Both heating values are multiplied by the
        // mean molecular weight before conversion, and the converter gets that weight as well; a
        // data file receives the product itself.
        if (selected(232)) {
            heading(1765, "Heating values (60 F)");
            row(
                label(1766, Get_Mass_Heat_Str()), "  Gross", G4, count,
                [&](int k) { return user(Get_Mass_Heat, e(k, 68) * mw(k), mw(k)); }, isZero(68));
            row(
                label(1767, Get_Mass_Heat_Str()), "  Net", G4, count,
                [&](int k) { return user(Get_Mass_Heat, e(k, 37) * mw(k), mw(k)); }, isZero(37));
        }
        if (selected(227))
            row(rptMessageText(1373), "Average mol wt", F, count, mw, never);
        if (selected(228))
            row(
                label(1374, Get_Vap_Den_Str()), "Actual dens", F, count,
                [&](int k) {
                    // Volume of liquid, vapour and solids together. A mass flow of 1000 over 3 +
                    // 96 + 1 gives a density of 10; with no volume the row shows 0 instead of
                    // dividing by it.
                    const double v = e(k, 48) + e(k, 49) + w(k);
                    return user(Get_Vap_Den, v > 0.0 ? e(k, 6) / v : 0.0);
                },
                never);
        if (selected(229))
            row(
                label(1375, Get_Act_Vap_Vol_Rate_Str()), "Actual vol", F, count,
                [&](int k) { return user(Get_Vap_Vol_Rate, e(k, 48) + e(k, 49) + w(k)); }, never);
        if (selected(230) && !hasSpecies())
            row(
                label(1376, Get_Std_Liq_Vol_Rate_Str()), "Std liq", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, e(k, 50)); }, never);
        if (selected(231))
            row(
                stdVap + " " + Get_Std_Vap_Vol_Rate_Str(), stdVapBox, F, count,
                [&](int k) { return user(Get_Vap_Vol_Rate, e(k, 59)); }, never);
        if (selected(233))
            row(
                label(1378, Get_Pressure_Str()), "RVP", f3, count,
                [&](int k) { return user(Get_Pressure, e(k, 61)); }, notPositive(61));
        if (selected(238))
            row(
                label(2087, Get_Pressure_Str()), "Vpres", f3, count,
                [&](int k) { return user(Get_Pressure, e(k, 70)); }, notPositive(70));
    }

    // Sums over the block decide whether a phase section is printed at all. Vapour fractions of 1,
    // 1 and 0.5 add up to 2.5, not 3, so the liquid section appears; a sum equal to the number of
    // streams means that none has liquid. A NaN in a sum makes the inequality true, so the section
    // is printed.
    double vapourSum = 0.0, solidSum = 0.0;
    for (int k = 0; k < count; ++k) {
        vapourSum += V(k);
        solidSum += e(k, 63);
    }

    // Vapour.
    if (anySelected(239, 258) && vapourSum != 0.0) {
        heading(1379, "- - Vapor only - -");
        const auto noVapour = [&](int k) { return V(k) <= 0.0; };
        if (selected(239))
            row(
                label(1361, moleRate.c_str()), "Molar flow", F, count,
                [&](int k) { return user(Get_Mole_Rate, F_(k) * V(k)); }, noVapour);
        // Element 51 is the vapour's share of the fluid mass: with 200 of fluid and a share of
        // 0.25 this row shows 50 and the liquid row 150.
        if (selected(240))
            row(
                label(1362, massRate.c_str()), "Mass flow", F, count,
                [&](int k) { return user(Get_Mass_Rate, e(k, 51) * M(k)); }, noVapour);
        if (selected(241))
            row(
                label(1366, heatRate.c_str()), "Enth", G6, count,
                [&](int k) { return user(Get_Heat_Rate, e(k, 21)); }, isZero(21));
        if (selected(242))
            row(
                entropy, "Entropy", G4, count, [&](int k) { return e(k, 54) * kScale; },
                isZero(54));
        if (selected(243))
            row(
                rptMessageText(1373), "Average mol wt", F, count, [&](int k) { return e(k, 23); },
                notPositive(23));
        if (selected(244))
            row(
                label(1374, Get_Vap_Den_Str()), "Actual dens", F, count,
                [&](int k) { return user(Get_Vap_Den, e(k, 9)); }, notPositive(9));
        if (selected(245))
            row(
                label(1375, Get_Act_Vap_Vol_Rate_Str()), "Actual vol", F, count,
                [&](int k) { return user(Get_Vap_Vol_Rate, e(k, 49)); }, notPositive(49));
        if (selected(246))
            row(
                label(1376, Get_Std_Liq_Vol_Rate_Str()), "Std liq", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, e(k, 60)); }, notPositive(60));
        if (selected(247))
            row(
                stdVap + " " + Get_Std_Vap_Vol_Rate_Str(), stdVapBox, F, count,
                [&](int k) { return user(Get_Vap_Vol_Rate, e(k, 10)); }, notPositive(10));
        // Converted with the vapour's own molecular weight, element 23, not that of the whole
        // stream; the liquid and solid rows use elements 24 and 64 in the same way.
        if (selected(248))
            row(
                label(1380, Get_Mass_Cp_Str()), "Cp ", F, count,
                [&](int k) { return user(Get_Mass_Cp, e(k, 15), e(k, 23)); }, notPositive(15));
        // The blank test on element 17 also guards the division, because row runs it first.
        if (selected(249))
            row(
                rptMessageText(1381), "Cp/Cv   ", F, count,
                [&](int k) { return e(k, 15) / e(k, 17); }, notPositive(17));
        // For an ideal gas Cv is Cp less the gas constant, 1.987 in cal/(mol K): a Cp of 8.0 gives
        // 8.0 / 6.013, about 1.330.
        if (selected(250))
            row(
                rptMessageText(1382), "Cp/Cv  ideal", F, count,
                [&](int k) { return e(k, 15) / (e(k, 15) - 1.987); }, notPositive(17));
        if (selected(251))
            row(
                rptMessageText(1383), "Z factor", f4, count, [&](int k) { return e(k, 11); },
                notPositive(11));
        if (selected(252))
            row(
                label(1384, Get_Visc_Str()), "Visc", g4, count,
                [&](int k) { return user(Get_Visc, e(k, 13)); }, notPositive(13));
        if (selected(253))
            row(
                label(1385, Get_TC_Str()), "Th cond", f4, count,
                [&](int k) { return user(Get_TC, e(k, 19)); }, notPositive(19));
    }

    // Liquid.
    if (anySelected(259, 278) && vapourSum != double(count)) {
        heading(1386, "- - Liquid only - -");
        // The blank test is a negated condition, so a NaN fraction or flow, for which both
        // comparisons are false, also leaves the cell blank.
        if (selected(259))
            row(
                label(1361, moleRate.c_str()), "Molar flow", F, count,
                [&](int k) { return user(Get_Mole_Rate, F_(k) * (1.0 - V(k))); },
                [&](int k) { return !(V(k) < 1.0 && F_(k) > 0.0); });
        if (selected(260))
            row(
                label(1362, massRate.c_str()), "Mass flow", F, count,
                [&](int k) { return user(Get_Mass_Rate, M(k) * (1.0 - e(k, 51))); },
                [&](int k) { return !(V(k) < 1.0 && M(k) > 0.0); });
        if (selected(261))
            row(
                label(1366, heatRate.c_str()), "Enth", G6, count,
                [&](int k) { return user(Get_Heat_Rate, e(k, 22)); }, isZero(22));
        if (selected(262))
            row(
                entropy, "Entropy", G4, count, [&](int k) { return e(k, 55) * kScale; },
                isZero(55));
        if (selected(263))
            row(
                rptMessageText(1373), "Average mol wt", F, count, [&](int k) { return e(k, 24); },
                notPositive(24));
        if (selected(264))
            row(
                label(1374, Get_Liq_Den_Str()), "Actual dens", F, count,
                [&](int k) { return user(Get_Liq_Den, e(k, 7)); }, notPositive(7));
        if (selected(265))
            row(
                label(1375, Get_Act_Liq_Vol_Rate_Str()), "Actual vol", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, e(k, 48)); }, notPositive(48));
        if (selected(266) && !hasSpecies())
            row(
                label(1376, Get_Std_Liq_Vol_Rate_Str()), "Std liq", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, e(k, 47)); }, notPositive(47));
        if (selected(267))
            row(
                stdVap + " " + Get_Std_Vap_Vol_Rate_Str(), stdVapBox, F, count,
                [&](int k) { return user(Get_Vap_Vol_Rate, e(k, 38)); }, notPositive(38));
        if (selected(268))
            row(
                label(1380, Get_Mass_Cp_Str()), "Cp", F, count,
                [&](int k) { return user(Get_Mass_Cp, e(k, 16), e(k, 24)); }, notPositive(16));
        if (selected(273))
            row(
                label(1761, Get_Mass_Heat_Str()), "H latent", G4, count,
                [&](int k) { return user(Get_Mass_Heat, e(k, 67), e(k, 24)); }, isZero(67));
        if (selected(269))
            row(
                rptMessageText(1383), "Z factor", f4, count, [&](int k) { return e(k, 12); },
                notPositive(12));
        if (selected(270))
            row(
                label(1384, Get_Visc_Str()), "Visc", g4, count,
                [&](int k) { return user(Get_Visc, e(k, 14)); }, notPositive(14));
        if (selected(271))
            row(
                label(1385, Get_TC_Str()), "Th cond", f4, count,
                [&](int k) { return user(Get_TC, e(k, 20)); }, notPositive(20));
        if (selected(272))
            row(
                label(1387, Get_SurfTen_Str()), "Surf tens", F, count,
                [&](int k) { return user(Get_SurfTen, e(k, 40)); }, notPositive(40));
        // A value of 0 stands for no pH and leaves the cell blank.
        if (selected(274))
            row(
                rptMessageText(3069), "pH", F, count, [&](int k) { return e(k, 71); }, isZero(71));
    }

    // Solids.
    if (hasSolids() && anySelected(294, 302) && solidSum != 0.0) {
        heading(1388, "- - Solid only - -");
        // Streams without solids show 0 here rather than a blank cell, since the section is
        // printed as soon as one stream of the block has solids.
        if (selected(294))
            row(
                label(1361, moleRate.c_str()), "Molar flow", F, count,
                [&](int k) { return user(Get_Mole_Rate, s(k)); }, never);
        if (selected(295))
            row(
                label(1362, massRate.c_str()), "Mass flow", F, count,
                [&](int k) { return user(Get_Mass_Rate, e(k, 63)); }, never);
        if (selected(296))
            row(
                label(1366, heatRate.c_str()), "Enth", G6, count,
                [&](int k) { return user(Get_Heat_Rate, e(k, 62)); }, never);
        if (selected(297))
            row(
                rptMessageText(1373), "Average mol wt", F, count, [&](int k) { return e(k, 64); },
                notPositive(64));
        if (selected(298))
            row(
                label(1374, Get_Liq_Den_Str()), "Actual dens", F, count,
                [&](int k) { return user(Get_Liq_Den, e(k, 65)); }, notPositive(65));
        if (selected(299))
            row(
                label(1375, Get_Act_Liq_Vol_Rate_Str()), "Actual vol", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, w(k)); },
                [&](int k) { return w(k) <= 0.0; });
        if (selected(300)) {
            // No element holds the solids' share, so it is what remains of the total after vapour
            // and liquid: 100 - 30 - 65 gives 5. A remainder of 0 or less is shown blank.
            const auto v = [&](int k) { return e(k, 50) - e(k, 60) - e(k, 47); };
            row(
                label(1376, Get_Std_Liq_Vol_Rate_Str()), "Std liq", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, v(k)); },
                [&](int k) { return v(k) <= 0.0; });
        }
        if (selected(301)) {
            // The same remainder for the standard vapour volume: total in element 59 less vapour
            // in 10 and liquid in 38.
            const auto v = [&](int k) { return e(k, 59) - e(k, 10) - e(k, 38); };
            row(
                stdVap + " " + Get_Std_Vap_Vol_Rate_Str(), stdVapBox, F, count,
                [&](int k) { return user(Get_Vap_Vol_Rate, v(k)); },
                [&](int k) { return v(k) <= 0.0; });
        }
        if (selected(302))
            row(
                label(1380, Get_Mass_Cp_Str()), "Cp", F, count,
                [&](int k) { return user(Get_Mass_Cp, e(k, 66), e(k, 64)); }, notPositive(66));
    }

    // Crude oil on a dry basis.
    if (!anySelected(279, 292))
        return;
    // This heading stands over three groups, each printed when one of its own offsets is set.
    // Unlike the sections above, they do not depend on which phases the streams hold.
    heading(1389, "*** Dry Basis ***");
    if (anySelected(279, 287)) {
        heading(1360, "- - Overall - -");
        if (selected(280))
            row(
                rptMessageText(1370), "Std. sp gr , wtr = 1", F, count,
                [&](int k) { return e(k, 33); }, never);
        // API gravity from the dry specific gravity: 1.0 gives 10 and 0.85 gives about 34.97. The
        // blank test keeps a gravity of 0 out of the division.
        if (selected(281))
            row(
                rptMessageText(1372), "Degree API", F, count,
                [&](int k) { return 141.5 / e(k, 33) - 131.5; }, notPositive(33));
        if (selected(279))
            row(
                rptMessageText(1390), "UOPK", F, count, [&](int k) { return e(k, 29); }, never);
        // Offset, message, record element and data file label of four rows that differ in nothing
        // else; they print in the order listed, each when its own offset is set.
        const struct
        {
            int byte;
            short message;
            int element;
            const char* box;
        } temperatures[] = {{284, 1391, 31, "VABP"},
                            {285, 1392, 30, "MeABP"},
                            {286, 1393, 57, "Flash point"},
                            {287, 1394, 56, "Pour  point"}};
        for (const auto& t : temperatures)
            if (selected(t.byte))
                row(
                    label(t.message, Get_Temperature_Str()), t.box, F, count,
                    [&](int k) { return user(Get_Temperature, e(k, t.element)); },
                    notPositive(t.element));
        // Dry liquid, dry vapour and solids together; elements 43 and 44 also have rows of their
        // own below.
        if (selected(282))
            row(
                label(1362, massRate.c_str()), "Mass flow", F, count,
                [&](int k) { return user(Get_Mass_Rate, e(k, 43) + e(k, 44) + e(k, 63)); }, never);
        if (selected(283))
            row(
                label(1376, Get_Std_Liq_Vol_Rate_Str()), "Std liq", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, e(k, 41)); }, never);
    }
    if (anySelected(288, 290)) {
        heading(1379, "- - Vapor only - -");
        if (selected(288))
            row(
                label(1362, massRate.c_str()), "Mass flow", F, count,
                [&](int k) { return user(Get_Mass_Rate, e(k, 44)); }, never);
        if (selected(289))
            row(
                label(1376, Get_Std_Liq_Vol_Rate_Str()), "Std liq", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, e(k, 46)); }, never);
        if (selected(290))
            row(
                stdVap + " " + Get_Std_Vap_Vol_Rate_Str(), stdVapBox, F, count,
                [&](int k) { return user(Get_Vap_Vol_Rate, e(k, 35)); }, never);
    }
    if (anySelected(291, 292)) {
        heading(1386, "- - Liquid only - -");
        if (selected(291))
            row(
                label(1362, massRate.c_str()), "Mass flow", F, count,
                [&](int k) { return user(Get_Mass_Rate, e(k, 43)); }, never);
        if (selected(292))
            row(
                label(1376, Get_Std_Liq_Vol_Rate_Str()), "Std liq", F, count,
                [&](int k) { return user(Get_Liq_Vol_Rate, e(k, 45)); }, never);
    }
}

// Prints the streams in blocks of as many columns as fit, one table per block. The columns
// argument counts only in a flowsheet data file; for a report the width is worked out from the
// report's own line length.
void prn_stream_props(const short* ids, int count, int columns)
{
    if (count < 1 || !ids)
        return;
    const OUTPUT_SET& set = outputSettings();
    const int destination = Get_Rpt_Dest();
    const bool listOrExport = destination == 'L' || destination == 'E';
    // Destinations 'L' and 'E' get the table even when compositions are chosen.
    if (set.compositionOption >= 1 && !listOrExport) {
        // With compositions the report is one page per stream.
        pr_props_pages(ids, short(count));
        return;
    }
    int c = columns;
    // Twenty characters go to the label and 15 to each stream: 80 columns give (80 - 20) / 15 = 4
    // streams, 132 give 7. A very narrow report still gets one.
    if (!flowsheetDataMode())
        c = std::max(1, (Get_Rpt_Cols() - 20) / 15);
    // The result lies between 1 and the smaller of 1000 and count, as count is at least 1 here.
    // The records below therefore have room for at least one stream.
    c = std::min({std::max(c, 1), 1000, count});

    // The calculator's warnings are kept in memory while the report is built: they are this
    // report's alone, and no file of any folder is made, emptied or removed for them.
    std::FILE* const savedMessages = prop_msg;
    // Everything written to prop_msg from here on lands in memory. The saved pointer has to be put
    // back before the function ends, so the loop below must not return early.
    prop_msg = tav::openMemoryStream();
    std::vector<StreamPropertyRecord> records(static_cast<std::size_t>(c));
    std::vector<short> block;
    if (!flowsheetDataMode() && currentReport())
        currentReport()->SetRptTitle(rptMessageText(1357));
    rptNewPage();
    for (int j = 0; j < count; ++j) {
        const std::string progress = rptMessageText(1395, int(ids[j]));
        Disp_Olh_String(progress.c_str());
        (void)stream_property_record(ids[j], records[block.size()]);
        // The id joins the block after its record was written at the block's old size, so ids and
        // records share the same index. A stream that could not be read keeps its column, with a
        // zeroed record.
        block.push_back(ids[j]);
        // A block is printed when it is full or at the last stream: ten streams at four columns
        // give tables of 4, 4 and 2. The records are reused for the next block.
        if (int(block.size()) == c || j == count - 1) {
            stream_property_table(block.data(), int(block.size()), records.data());
            if (j != count - 1)
                rptNewPage();
            block.clear();
        }
    }
    std::string warnings;
    if (prop_msg)
        (void)tav::closeMemoryStream(prop_msg, warnings);
    // Restored also when the memory stream could not be opened; the warnings are then empty.
    prop_msg = savedMessages;
    // The warnings follow the last table, in a report with the range check on; for a data file, a
    // list or an export they are dropped.
    if (!flowsheetDataMode() && set.rangeCheck != 0 && !listOrExport) {
        std::istringstream lines(warnings);
        for (std::string text; std::getline(lines, text);) {
            // getline splits at the line feed and would leave a carriage return at the end of the
            // text.
            while (!text.empty() && text.back() == '\r')
                text.pop_back();
            rptText(text);
            rptNewLine();
        }
    }
}

int pfd_stream_composition(int count, const short* ids, int basis, const std::string& file)
{
    FlowsheetDataFile out(file);
    if (!out.ok())
        return -1;
    // A count of 0 or less gives an empty list, and ids is then not read.
    std::vector<short> list(ids, ids + std::max(count, 0));
    // The streams are loaded into the engine before its own print routine is called on the same
    // list.
    loadEngineStreams(list);
    rptEngineLines(
        [&] { ::prnstr(short(list.size()), list.data(), short(list.size()), short(basis), 0, 0); });
    return out.close();
}

int pfd_stream_properties(int count,
                          const short* ids,
                          const std::string& file,
                          const unsigned char* selections)
{
    OUTPUT_SET& set = outputSettings();
    // The whole struct is saved, because both the selection bytes and the composition option are
    // changed below.
    const OUTPUT_SET saved = set;
    auto* bytes = reinterpret_cast<unsigned char*>(&set);
    // The caller supplies 90 bytes for offsets 214 to 303, which span the rows the table tests.
    // Its byte 0 is the overall molar flow, and byte 25, offset 239, the vapour molar flow.
    std::memcpy(bytes + 214, selections, 90);
    // Without this a stored composition option could send prn_stream_props to its page-per-stream
    // branch instead of the table.
    set.compositionOption = 0;
    int lines = -1;
    {
        // The inner block ends the life of the file object before the settings are put back.
        FlowsheetDataFile out(file);
        if (out.ok()) {
            // Passing count as the number of columns as well puts up to 1000 streams side by side
            // in a single table.
            prn_stream_props(ids, count, count);
            lines = out.close();
        }
    }
    // Reached also when the file could not be opened; the result is then still -1.
    set = saved;
    return lines;
}

int pfd_unit_results(short unit, const std::string& file)
{
    FlowsheetDataFile out(file);
    if (!out.ok())
        return -1;
    // The result view takes a list of units, so the single unit is wrapped in one; its lines are
    // printed while the data file is open.
    std::vector<short> list {unit};
    view_unit_results(list);
    return out.close();
}

} // namespace vq4
