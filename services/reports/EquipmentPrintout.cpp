// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Equipment results printout and labelled value tables.
#include "services/reports/EquipmentPrintout.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/layouts/CakeFilterParams.h"
#include "engine/layouts/ControllerParams.h"
#include "engine/layouts/CrystallizerParams.h"
#include "engine/layouts/DvslParams.h"
#include "engine/layouts/FlashParams.h"
#include "engine/layouts/HeatexParams.h"
#include "engine/layouts/PipeParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/IdealGas.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/useradd/UserAddedBridge.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/batch/BatchColumnViews.h"
#include "services/batch/DvslRecords.h"
#include "services/internals/ColumnTargets.h"
#include "services/network/OutletCheck.h"
#include "services/reports/GradeEfficiencies.h"
#include "services/reports/ReactorPrintouts.h"
#include "services/sizing/LineCorrelations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using tav::UnitType;

void (*pPrintExchangerRunMessages)(short unit) = nullptr;

namespace {

constexpr int MaxTextColumns = 15;
constexpr int LinesPerPage = 60;
/// "   %s": a line of the report's own text.
constexpr short RunWarningLine = 5152;
/// "   Friction: 64/Re to Re 2000, explicit Churchill above it, not blended." (a line the
/// previous engine's pipe calculated)
constexpr short PreviousEngineFriction = 6176;

/// Columns of the block being printed (the caller's ncols, limited).
short blockColumns = MaxTextColumns;

bool toolTipOrFile()
{
    return WritingToolTip != 0 || spec_file != 0;
}

bool allParametersZero(const EBUFFER& e)
{
    return std::all_of(e.params + 1, e.params + 250, [](float v) { return v == 0.0f; });
}

std::string label12(const EBUFFER& e)
{
    return std::string(e.label, strnlen(e.label, sizeof e.label));
}

/// The row label of a numbered message, padded to the label column.
void rowLabel(short message)
{
    char text[100] = {};
    Get_Stri(message, text);
    dspmsg("%-22s", text);
}

void idAndLabelRows(EBUFFER** units, short n)
{
    rowLabel(1397);
    for (short s = 0; s < n; ++s)
        dspmsg(" %12d", int(units[s]->id));
    newline();
    rowLabel(1398);
    for (short s = 0; s < n; ++s)
        dspmsg(" %12s", label12(*units[s]).c_str());
    newline();
}

/// The value the report shows for parameter index p of unit e: its record's, except that a
/// stoichiometric reactor that calculated shows the conversion its reaction reached (parameter
/// 13) for the one given (parameter 6), nearer 0 where a reactant (or, run in reverse, a
/// product) runs out first, and none at all, and a fired heater the
/// outlet temperature it reached (parameter 9) for the one given (parameter 4), lower where its
/// maximum duty binds, as the run's warnings say; a filter or centrifuge not given its cake
/// resistance the one Kozeny-Carman gave it, and the cake liquid fraction its cake left with for
/// the one given or derived (lower where the feed's liquid cannot wet the cake so far, as the
/// run's warnings say).
float shownParameter(const EBUFFER& e, int p)
{
    if ((e.type == UnitType::VacuumFilter || e.type == UnitType::Centrifuge) &&
        p == tav::cakefilter::CakeResistance && !(e.params[p] > 0.0f) &&
        e.params[tav::cakefilter::CakeResistanceUsed] > 0.0f)
        return e.params[tav::cakefilter::CakeResistanceUsed];
    if ((e.type == UnitType::VacuumFilter || e.type == UnitType::Centrifuge) &&
        p == tav::cakefilter::CakeLiquidFraction && !tav::unitResultsNotCalculated(e))
        return e.params[tav::cakefilter::CakeLiquidFractionReached];
    if (e.type == UnitType::Stoichio && p == 5 && !tav::previousEngineRules() &&
        !tav::unitResultsNotCalculated(e))
        return e.params[12];
    if (e.type == UnitType::FiredHeater && p == 3 && e.params[8] > 0.0f)
        return e.params[8];
    return e.params[p];
}

/// A flash drum's, vessel's or crystallizer's set values not given (0) that it replaced by its
/// inlets' own condition read, in the record the report prints, as the values it used: before the
/// record is converted to the job's units, which the mode gives them. A unit without results keeps
/// its 0.
void showSetValuesUsed(EBUFFER& e)
{
    // The set values and the parameters that keep the values used in their place.
    std::array<std::pair<int, int>, 2> shown {};
    if (e.type == UnitType::Flash)
        shown = {{{tav::flash::FirstSetValue, tav::flash::FirstSetValueUsed},
                  {tav::flash::SecondSetValue, tav::flash::SecondSetValueUsed}}};
    else if (e.type == UnitType::Vessel)
        shown = {{{tav::flash::FirstSetValue, tav::vessel::FirstSetValueUsed},
                  {tav::flash::SecondSetValue, tav::vessel::SecondSetValueUsed}}};
    else if (e.type == UnitType::Crystallizer)
        shown = {{{tav::crystallizer::Temperature, tav::crystallizer::TemperatureUsed},
                  {tav::crystallizer::Pressure, tav::crystallizer::PressureUsed}}};
    if (shown[0].second == 0 || tav::unitResultsNotCalculated(e))
        return;
    for (const auto& [set, used] : shown) {
        float& given = e.params[set];
        if (given == 0.0f && e.params[used] > 0.0f)
            given = e.params[used];
    }
}

/// A controller's record after unload_unit, as its rows print it: every value of a quantity that
/// the record's own display types leave in the internal unit (a job description names none) in
/// the job's unit that its row names (its limits, set point, secant step and value reached); and
/// where a search ran and failed, the value it reached and the set point it aimed at (parameters
/// 56, 57 and 60, which its message gives) in its rows of the value reached and the set point
/// used (54, 55, 59). True in that case: those rows then print
/// although the unit has no results.
bool showControllerValues(EBUFFER& c)
{
    namespace k = tav::controller;
    const auto at = [&](int parameter) -> float& { return c.params[parameter - 1]; };
    const bool kept = tav::unitWithoutResults(c) && at(k::FailedSearchKept) != 0.0f;
    if (kept) {
        at(k::ValueReached) = at(k::FailedValueReached);
        at(k::ErrorReached) = at(k::FailedErrorReached);
        at(k::SetPointUsed) = at(k::FailedSetPointUsed);
    }
    for (int parameter : {5, 6, 17, 27, k::ValueReached, k::ErrorReached, k::SetPointUsed}) {
        const short code = tav::controllerParameterCode(c, parameter);
        float& v = at(parameter);
        if (code <= 0 || tav::controllerDisplayTypeConverts(c, parameter))
            continue;
        // 0 in a limit, the set point or the step is "not given", printed as nothing; a value
        // reached of 0 is that of no search (a controller not yet acting), printed as it is.
        if (v == 0.0f)
            continue;
        // A molar flow stays molar whatever the job's flow basis, as its row's unit names it.
        v = float(code == 1 ? double(Get_Mole_Rate(v)) : Get_Eng_Field(v, code));
    }
    return kept;
}

/// The value block of a list of records: row e, column s = parameter e + 1 of unit s.
std::vector<float> valueBlock(EBUFFER** units, short n)
{
    std::vector<float> values(std::size_t(250 * n), 0.0f);
    for (short s = 0; s < n; ++s)
        for (int e = 0; e < 250; ++e)
            values[std::size_t(e * n + s)] = units[s]->params[e];
    return values;
}

/// True when the unit's last calculation ended with an error.
bool failedUnit(const EBUFFER& e)
{
    return e.run_error != 0 && tav::isErrorStatus(e.run_error);
}

/// A unit without results, or one the run bypassed: the rows the label table prints always (its
/// duties, works, calculated temperatures and pressures) read "not calculated" in its column
/// instead of its last trial or a zero.
void hideFailedResults(const SS_LAB& labels, EBUFFER** units, short n, std::vector<float>& values)
{
    for (short s = 0; s < n; ++s) {
        if (!tav::unitResultsNotCalculated(*units[s]) && !tav::dynamicUnitNeverRun(*units[s]))
            continue;
        // The rows that are results in the unit's mode; those it was given show as given.
        const std::vector<bool> results = tav::resultParameters(labels, *units[s]);
        for (int k = 2; k <= NumLabels; ++k)
            if (results[std::size_t(k)])
                values[std::size_t((k - 1) * n + s)] = std::numeric_limits<float>::quiet_NaN();
    }
}

/// The values a unit used in place of those its record keeps (parameter number, value in the
/// user's units of its row), which its rows print: a pipe switched to the isothermal gas method
/// for its vapour feed prints that method, not the one it keeps for its next calculation (the
/// run's warning names the switch).
std::vector<std::pair<int, float>> valuesUsed(const EBUFFER& e)
{
    std::vector<std::pair<int, float>> shown;
    // Only the isothermal gas method (1) records its correlation as 1.
    if (e.type == UnitType::Pipe && (int(e.params[tav::pipe::CorrelationsUsed]) & (1 << 1)) != 0 &&
        int(e.params[tav::pipe::Method]) != 1)
        shown.emplace_back(tav::pipe::Method + 1, 1.0f);
    // A dynamic vessel's inputs that its thermal mode does not read print as nothing used (their
    // rows left out): its pressure is the one reached. Its heat duty is given in mode 1 and found
    // in the others, where the vessel writes the duty its last step took.
    if (e.type == UnitType::DynamicVessel && Dynamics != 0) {
        namespace d = tav::dvsl;
        const int mode = int(e.params[d::ThermalMode]);
        if (!d::dynamicRunReadsPressure(e.params) && RunningDynaPress == 0)
            shown.emplace_back(d::VesselPressure + 1, 0.0f);
        // A vessel its outlets emptied, fed nothing, holds nothing whose temperature it could
        // print (its pressure is a vacuum's, 0).
        if (!tav::unitWithoutResults(e) && !tav::dynamicUnitNeverRun(e) &&
            e.params[d::VesselTemperature] == 0.0f)
            shown.emplace_back(d::VesselTemperature + 1, std::numeric_limits<float>::quiet_NaN());
        if (mode != 2) {
            shown.emplace_back(d::JacketCoefficient + 1, 0.0f);
            shown.emplace_back(d::JacketArea + 1, 0.0f);
        }
        if (mode != 3)
            shown.emplace_back(d::FixedTemperature + 1, 0.0f);
        // A liquid outlet that drew less than its set flow (the vessel held less) prints the
        // flow it drew, in the basis of its flow type, as its stream prints it.
        std::vector<short> outlets;
        for (short id : e.streams) {
            if (id == 0)
                break;
            if (id < 0)
                outlets.push_back(short(-id));
        }
        // Parameters 26 to 28 are the liquid outlets' flow types, 29 to 31 their flows; a relief
        // area (parameter 36) adds the relief outlet after the vapour outlet.
        constexpr int FlowType = 25, Flow = 28, ReliefArea = 35;
        // Parameters 45 to 47: the vessel's volume and its light and heavy liquids' at the end.
        constexpr int VesselVolume = 44, LightVolume = 45, HeavyVolume = 46;
        constexpr float DrainedShare = 1e-3f;
        const int first = e.params[ReliefArea] > 0.0f ? 2 : 1;
        const int liquids = std::clamp(int(outlets.size()) - first - (mode == 2 ? 1 : 0), 0, 3);
        for (int k = 0; k < liquids && !tav::unitWithoutResults(e); ++k) {
            const int flowType = int(e.params[FlowType + k]);
            const int parameter = Flow + k + 1;
            const float set = e.params[parameter - 1];
            SBUFFER out {};
            if (flowType < 0 || flowType > 2 || !(set > 0.0f) ||
                Get_Stream_Rec(&out, outlets[std::size_t(first + k)]) != 0)
                continue;
            double drawn = out.total_flow;
            if (flowType == 1)
                drawn = fmass(out.comp_flow);
            else if (flowType == 2)
                drawn = out.total_flow > 0.0f ? Get_Stream_Property(out.comp_flow, out.temperature,
                                                                    out.pressure, 0.0, 0.0, 56)
                                              : 0.0;
            const short code = GetEqpEngUnit(e.id, short(parameter));
            const float used = float(code > 0 ? Get_Eng_Field(drawn, code) : drawn);
            // The vessel cuts a draw only to the liquid it holds, which it then has drawn: with
            // liquid left at the end the draw was the one given, whose row prints it (a volume
            // draw's outlet, at its printed state, takes another volume than the step's).
            const float held = e.params[LightVolume] + e.params[HeavyVolume];
            if (used < set * (1.0f - 1e-4f) && !(held > DrainedShare * e.params[VesselVolume]))
                shown.emplace_back(parameter, used);
        }
    }
    return shown;
}

/// Below a dynamic vessel's table: contents with no heavy liquid held above their
/// (pseudo-)critical temperature are one dense fluid, which the vessel keeps in its liquid level
/// for its volume; its rows of the liquid level and the light liquid are that fluid's, and the
/// lines say so (messages 6150, 6151) rather than let them stand for a liquid that does not exist
/// there.
void printDenseContents(short id)
{
    DVESL_INPUT rec;
    if (!readDvslRecord(id, rec))
        return;
    const int n = std::min<int>(nc, 200);
    double light = 0.0, heavy = 0.0;
    for (int i = 0; i < n; ++i) {
        light += rec.light[i];
        heavy += rec.heavy[i];
    }
    if (!(light >= 1e-10) || heavy >= 1e-10)
        return;
    std::array<float, 200> x {};
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = float(rec.light[i] / light);
    float Tc = 0.0f, Pc = 0.0f, w = 0.0f;
    critical(x.data(), &Tc, &Pc, &w);
    if (!(Tc > 0.0f) || !(rec.T > Tc))
        return;
    prnmsg(6150, int(id), double(Get_Temperature(rec.T)), Get_Temperature_Str(),
           double(Get_Temperature(Tc)), Get_Temperature_Str());
    newline();
    prnmsg(6151);
    newline();
}

/// A product target of a column whose results are those of relaxed targets: its row's label
/// and unit, the value asked (the record's, which the row prints) and the value the column
/// reached, both in the user's units.
struct RelaxedTargetRow
{
    int parameter = 0;
    std::string label, unit;
    double asked = 0.0, reached = 0.0;
};

/// The relaxed targets of a unit record in the user's units (after unload_unit), by the rows of
/// its labels; empty for a unit whose results are not those of relaxed targets.
std::vector<RelaxedTargetRow> relaxedTargetRows(const EBUFFER& e, const SS_LAB& labels)
{
    std::vector<RelaxedTargetRow> rows;
    for (const auto& [p, v] : tav::relaxedTargetsReached(e)) {
        RelaxedTargetRow row;
        row.parameter = p;
        row.asked = e.params[p - 1];
        const short code = GetEqpEngUnit(e.id, short(p));
        row.reached = code > 0 ? Get_Eng_Field(v, code) : v;
        row.unit = code > 0 ? Get_Eng_Str(code) : "";
        for (int q = 0; q < NumLabels && row.label.empty(); ++q) {
            if (labels.index[q] != p - 1 || labels.print_format[q] == -1)
                continue;
            bool sizeOnly = false;
            const std::string mode = tav::modeParameterLabel(e.type, e.params, p, sizeOnly);
            row.label =
                mode.empty() ? std::string(labels.label[q], strnlen(labels.label[q], 30)) : mode;
        }
        while (!row.label.empty() && row.label.back() == ' ')
            row.label.pop_back();
        if (row.label.empty())
            row.label = "Parameter " + std::to_string(p);
        rows.push_back(row);
    }
    return rows;
}

/// The title of the per-component rows of a unit type: a drum's K-values, a stoichiometric
/// reactor's coefficients (parameters 50 on, as the user gives them: no extents of reaction).
std::string componentRowsTitle(short type)
{
    if (type == UnitType::Flash) {
        char text[100] = {};
        Get_Stri(941, text);
        return text;
    }
    return " Stoichiometric coefficients";
}

/// The outlet stream ids of a unit, in order.
std::vector<short> outletStreams(const EBUFFER& e)
{
    std::vector<short> outlets;
    for (short id : e.streams) {
        if (id == 0)
            break;
        if (id < 0)
            outlets.push_back(short(-id));
    }
    return outlets;
}

/// The liquid outlet over whose composition a drum's K-values are the vapour's: its second
/// outlet, or its third where the second carries nothing and the third does (a single liquid
/// sent there); 0 for a drum of one outlet, whose stream holds vapour and liquid together. At a
/// dew point neither liquid outlet carries anything, and the K-values are the vapour's over its
/// incipient lighter liquid, the second outlet's.
short kValueLiquidStream(const EBUFFER& e)
{
    const std::vector<short> outlets = outletStreams(e);
    if (outlets.size() < 2)
        return 0;
    if (outlets.size() >= 3) {
        SBUFFER second {}, third {};
        if (Get_Stream_Rec(&second, outlets[1]) == 0 && !(second.total_flow > 0.0f) &&
            Get_Stream_Rec(&third, outlets[2]) == 0 && third.total_flow > 0.0f)
            return outlets[2];
    }
    return outlets[1];
}

void componentTable(short type, EBUFFER** units, short n)
{
    dspmsg("%s", componentRowsTitle(type).c_str());
    newline();
    // Where a drum's liquid can leave as two liquids (three outlets), which liquid the K-values
    // are the vapour's over: the first liquid's stream.
    if (type == UnitType::Flash &&
        std::any_of(units, units + n, [](EBUFFER* u) { return outletStreams(*u).size() >= 3; })) {
        char text[100] = {};
        Get_Stri(6170, text);
        dspmsg("%-22s", text);
        for (short s = 0; s < n; ++s) {
            const short liquid = kValueLiquidStream(*units[s]);
            if (liquid > 0 && !tav::unitResultsNotCalculated(*units[s]))
                dspmsg(" %12d", int(liquid));
            else
                dspmsg(" %12s", "");
        }
        newline();
    }
    // A drum that calculated with no K-values at all found none for its state (one phase whose
    // incipient other phase the model does not have there): its K-value cells stay empty.
    auto noKValues = [&](const EBUFFER& u) {
        if (type != UnitType::Flash || tav::unitResultsNotCalculated(u))
            return false;
        for (int c = 0; c < nc && 50 + c < 250; ++c)
            if (u.params[49 + c] != 0.0f)
                return false;
        return nc > 0;
    };
    for (int c = 0; c < nc && 50 + c < 250; ++c) {
        const bool any = std::any_of(units, units + n, [&](EBUFFER* u) {
            return u->params[49 + c] != 0.0f || noKValues(*u);
        });
        if (!any)
            continue;
        const std::string name =
            cmp[c] ? std::string(cmp[c]->name, strnlen(cmp[c]->name, 16)) : std::string();
        dspmsg("%-22s", (" " + name).c_str());
        for (short s = 0; s < n; ++s) {
            const double v = units[s]->params[49 + c];
            // A drum's K-values are its results; a reactor's coefficients are what the user gave
            // it, and print as given whether or not it calculated.
            if (type == UnitType::Flash && tav::unitResultsNotCalculated(*units[s])) {
                dspmsg(" %12.3f", std::nan(""));
                continue;
            }
            // A drum that ran and whose state has no K-values leaves its cells empty: "not
            // calculated" is a failed unit's word.
            if (noKValues(*units[s])) {
                dspmsg(" %12s", "");
                continue;
            }
            dspmsg(std::fabs(v) > 100000.0 || std::fabs(v) < 0.01 ? " %12.3E" : " %12.3f", v);
        }
        newline();
    }
}

/// The shown value of parameter entry q of the labels for a unit's value `raw` (the record in
/// the user's units): not shown for a zero of a row not always printed (the unit does not use
/// the parameter); an integer or a yes/no flag (1, 0) as its kind asks.
struct ShownValue
{
    bool shown = false;
    double value = 0.0;
};

ShownValue shownValue(const SS_LAB& labels, int q, double raw)
{
    const int u = labels.eng_code[q];
    switch (labels.value_kind[q]) {
    case 0:
        if (raw == 0.0 && labels.print_always[q] == 0)
            return {};
        return {true, Get_Eng_Field_Shown(raw, u)};
    case 1:
        return {true, u > 0 ? Get_Eng_Field(raw, u) : raw};
    default:
        return {true, raw != 0.0 ? 1.0 : 0.0};
    }
}

/// The labels of a unit type's printout (a unit that keeps labels of its own reads its own).
void readPrintLabels(const EBUFFER& unit, SS_LAB& labels)
{
    std::memset(&labels, 0, sizeof(SS_LAB));
    if (tav::printsOwnLabels(unit.type))
        tav::readUnitLabels(unit.id, unit.type, &labels);
    else
        readssd(unit.type, &labels);
}

void printWithOwnLabels(EBUFFER* unit)
{
    auto labels = std::make_unique<SS_LAB>();
    tav::readUnitLabels(unit->id, unit->type, labels.get());
    EBUFFER* units[1] = {unit};
    idAndLabelRows(units, 1);
    std::vector<float> values = valueBlock(units, 1);
    hideFailedResults(*labels, units, 1, values);
    report_labelled_values(unit->type, labels.get(), values.data(), 1, 250);
}

} // namespace

void report_labelled_values(short type, SS_LAB* labels, float* values, short n, short nrows)
{
    report_labelled_values(type, labels, values, n, nrows, nullptr);
}

void report_labelled_values(
    short type, SS_LAB* labels, float* values, short n, short nrows, const short* ids)
{
    for (int q = 0; q < nrows && q < NumLabels; ++q) {
        const int e = labels->index[q];
        if (e <= 0 || e >= 250)
            continue;
        const int u = labels->eng_code[q];
        std::string unitText = u > 0 ? Get_Eng_Str(u) : "";
        // A quantity the unit's mode decides (a drum's set values) is already in the user's
        // units: its unit is named by each column's mode, one row per unit the modes give.
        std::vector<short> modeCodes; // by column; empty when the label's unit holds
        if (u == 0 && ids != nullptr && labels->value_kind[q] == 0 && n > 0)
            for (short s = 0; s < n; ++s) {
                short code = GetEqpEngUnit(ids[s], short(e + 1));
                // A controller's values are in the units of the variables it adjusts and
                // measures.
                EBUFFER c {};
                if (type == UnitType::Controller && code == 0 && Get_Unit_Rec(&c, ids[s]) == 0)
                    code = tav::controllerParameterCode(c, e + 1);
                modeCodes.push_back(code);
            }
        // A quantity the mode makes another (degrees below a bubble point for a temperature)
        // prints under its own label, and only its size where the unit reads only that.
        const std::string fileLabel(labels->label[q], strnlen(labels->label[q], 30));
        std::vector<std::string> modeLabels(std::size_t(std::max<short>(n, 0)), fileLabel);
        std::vector<bool> sizeOnly(modeLabels.size(), false);
        if (labels->value_kind[q] == 0)
            for (short s = 0; s < n; ++s) {
                std::array<float, 250> column {};
                for (int k = 0; k < 250; ++k)
                    column[std::size_t(k)] = values[k * n + s];
                bool size = false;
                const std::string own = tav::modeParameterLabel(type, column.data(), e + 1, size);
                if (!own.empty())
                    modeLabels[std::size_t(s)] = own;
                sizeOnly[std::size_t(s)] = size;
            }
        const float* row = values + e * n;
        const bool nonZero = std::any_of(row, row + n, [](float v) { return v != 0.0f; });
        if (type == UnitType::Stoichio && e > 48)
            continue;
        // A feed-forward controller has no set point to print.
        if (type == UnitType::Controller && e + 1 == tav::controller::SetPointUsed &&
            std::none_of(row, row + n, [](float v) { return v != 0.0f; })) {
            bool feedback = false;
            for (short s = 0; s < n && ids != nullptr && !feedback; ++s) {
                EBUFFER c {};
                feedback = Get_Unit_Rec(&c, ids[s]) == 0 && int(c.params[1]) == 2;
            }
            if (!feedback)
                continue;
        }
        if (type == UnitType::Controller && e == 9) {
            prnmsg(1010);
            newline();
        }
        if (type == UnitType::Controller && e == 28 && nonZero) {
            prnmsg(943);
            newline();
        }
        if ((!nonZero && labels->print_always[q] == 0) || labels->print_format[q] == -1)
            continue;
        static const char* const formats[3] = {" %12.4f", " %12.3G", " %10d  "};
        const int f = std::clamp<int>(labels->print_format[q], 0, 2);
        // The rows of the label: one, or one per unit and label that the columns' modes give (a
        // column whose mode gives no unit in the first), each with the values of its own columns.
        using RowKey = std::pair<short, std::string>;
        const auto keyOf = [&](short s) {
            return RowKey {modeCodes.empty() ? short(0) : modeCodes[std::size_t(s)],
                           modeLabels[std::size_t(s)]};
        };
        std::vector<RowKey> rowKeys;
        for (short s = 0; s < n; ++s)
            if (std::find(rowKeys.begin(), rowKeys.end(), keyOf(s)) == rowKeys.end())
                rowKeys.push_back(keyOf(s));
        if (rowKeys.empty())
            rowKeys.push_back({0, fileLabel});
        std::stable_partition(rowKeys.begin(), rowKeys.end(),
                              [](const RowKey& k) { return k.first > 0; });
        for (const auto& [rowCode, label] : rowKeys) {
            // A row of columns that all leave the parameter unused is not printed.
            bool used = labels->print_always[q] != 0;
            for (short s = 0; s < n && !used; ++s)
                used = keyOf(s) == RowKey {rowCode, label} && row[s] != 0.0f;
            if (!used)
                continue;
            const std::string rowUnit = modeCodes.empty() ? unitText
                                        : rowCode > 0     ? std::string(Get_Eng_Str(rowCode))
                                                          : std::string();
            // A label and its unit share the label column (a long pair widens it on its row), so
            // that the unit is no line of its own and no row of its own in a spreadsheet.
            dspmsg("%-22s", (rowUnit.empty() ? label : label + "  " + rowUnit).c_str());
            for (short s = 0; s < n; ++s) {
                const double raw = sizeOnly[std::size_t(s)] ? std::fabs(row[s]) : row[s];
                if (keyOf(s) != RowKey {rowCode, label}) {
                    dspmsg("%13s", "");
                    continue;
                }
                // A result that the unit did not calculate (it failed).
                if (std::isnan(raw)) {
                    dspmsg(" %12.4f", raw);
                    continue;
                }
                const ShownValue shown = shownValue(*labels, q, raw);
                if (labels->value_kind[q] == 0) {
                    // A zero is shown where the row is always printed (an adiabatic drum's duty),
                    // else left blank: the unit does not use the parameter.
                    if (!shown.shown) {
                        dspmsg("%13s", "");
                        continue;
                    }
                    const double v = shown.value;
                    const double a = std::fabs(v);
                    const bool lost = f == 0 && tav::fixedPlacesMoveValue(v, 4);
                    if (a >= 1000000.0 || (a <= 0.0001 && a != 0.0) || lost)
                        dspmsg(" %12.4e", v);
                    else if (f == 2)
                        dspmsg(formats[2], int(v));
                    else
                        dspmsg(formats[f], v);
                } else if (labels->value_kind[q] == 1) {
                    const double v = shown.value;
                    if (std::fabs(v) >= 251.0)
                        dspmsg(" %12.0f", v);
                    else
                        dspmsg(" %10d  ", int(v));
                } else {
                    dspmsg("%12s", shown.value != 0.0 ? "Y " : "N ");
                }
            }
            newline();
        }
    }
}

void print_sheet_unit(EBUFFER* unit)
{
    printWithOwnLabels(unit);
}

void print_calc_unit(EBUFFER* unit)
{
    printWithOwnLabels(unit);
}

void print_exchanger_zones(short unit)
{
    std::FILE* f = KVDIRfopen(unit, "Z", "r");
    if (!f)
        return;
    newline();
    prnmsg(1053, int(unit));
    newline();
    CSVprnmsg(1054);
    CSVprnmsg(1055, Get_Temperature_Str(), Get_Temperature_Str(), Get_Eng_Str(6), Get_Eng_Str(8),
              Get_Eng_Str(3));
    short zones = 0;
    if (std::fscanf(f, "%hd", &zones) == 1) {
        for (short z = 0; z < zones; ++z) {
            double v[7] = {};
            if (std::fscanf(f, "%le %le %le %le %le %le %le", &v[0], &v[1], &v[2], &v[3], &v[4],
                            &v[5], &v[6]) != 7)
                break;
            CSVprnmsg(1056, double(Get_Temperature(v[0])), double(Get_Temperature(v[1])), v[2],
                      v[3], Get_Eng_Field(v[4], 6), Get_Eng_Field(v[5], 8), Get_Eng_Field(v[6], 3));
        }
        double duty = 0.0, area = 0.0;
        if (std::fscanf(f, "%le %le", &duty, &area) == 2) {
            newline();
            prnmsg(1057, Get_Eng_Field(duty, 6), Get_Eng_Str(6));
            prnmsg(1058, Get_Eng_Field(area, 8), Get_Eng_Str(8));
            newline();
        }
    }
    std::fclose(f);
}

void print_unit_tables(EBUFFER** units, short n)
{
    if (n <= 0)
        return;
    const short type = units[0]->type;
    if (tav::printsOwnLabels(type)) {
        for (short s = 0; s < n; ++s)
            printWithOwnLabels(units[s]);
        return;
    }
    if (tav::isExternalUnit(type)) {
        tav::host().messageBox("Not Implemented", "Tavrino", tav::MbOk);
        return;
    }
    // User-added unit operations: the library's report entry for each unit, then the table.
    if (const int k = userAddedEntry(type); k >= 0 && pUAM_PrintAddXX)
        for (short s = 0; s < n; ++s)
            (void)pUAM_PrintAddXX[k](units[s]->id);
    auto labels = std::make_unique<SS_LAB>();
    readPrintLabels(*units[0], *labels);
    idAndLabelRows(units, n);
    std::vector<float> values = valueBlock(units, n);
    if (type == UnitType::Stoichio)
        for (short s = 0; s < n; ++s)
            values[std::size_t(5 * n + s)] = shownParameter(*units[s], 5);
    if (type == UnitType::FiredHeater)
        for (short s = 0; s < n; ++s)
            values[std::size_t(3 * n + s)] = shownParameter(*units[s], 3);
    if (type == UnitType::VacuumFilter || type == UnitType::Centrifuge)
        for (short s = 0; s < n; ++s) {
            for (const int p :
                 {tav::cakefilter::CakeResistance, tav::cakefilter::CakeLiquidFraction})
                values[std::size_t(p * n + s)] = shownParameter(*units[s], p);
        }
    for (short s = 0; s < n; ++s)
        for (const auto& [p, v] : valuesUsed(*units[s]))
            values[std::size_t((p - 1) * n + s)] = v;
    std::vector<bool> kept(std::size_t(n), false);
    if (type == UnitType::Controller)
        for (short s = 0; s < n; ++s) {
            kept[std::size_t(s)] = showControllerValues(*units[s]);
            for (int k : {5, 6, 17, 27, tav::controller::ValueReached,
                          tav::controller::ErrorReached, tav::controller::SetPointUsed})
                values[std::size_t((k - 1) * n + s)] = units[s]->params[k - 1];
        }
    hideFailedResults(*labels, units, n, values);
    // A controller's failed search prints the value it reached and the set point it aimed at,
    // as its message gives them; one that a flow-driven dynamic run leaves idle reached none.
    if (type == UnitType::Controller)
        for (short s = 0; s < n; ++s) {
            if (kept[std::size_t(s)])
                for (int k : {tav::controller::ValueReached, tav::controller::ErrorReached,
                              tav::controller::SetPointUsed})
                    values[std::size_t((k - 1) * n + s)] = units[s]->params[k - 1];
            if (tav::feedbackIdleInRun(*units[s]))
                for (int k : {tav::controller::ValueReached, tav::controller::ErrorReached,
                              tav::controller::SetPointUsed})
                    values[std::size_t((k - 1) * n + s)] = std::numeric_limits<float>::quiet_NaN();
        }
    // Rows of a controller printed even at zero once it measures an object: only after its
    // results are hidden, since a row printed always counts as a result of a failed unit (its
    // iteration limit, an input, printed "not calculated").
    if (type == UnitType::Controller) {
        // The rows of the objects' ids (the measured, the second and the set point's), found
        // by the parameter each prints.
        for (const int param : {11, 16, 21}) {
            double sum = 0.0;
            for (short s = 0; s < n; ++s)
                sum += units[s]->params[param - 1];
            for (int row = 0; row < NumLabels && sum > 0.0; ++row)
                if (labels->index[row] == param - 1)
                    labels->print_always[row] = 1;
        }
    }
    std::vector<short> ids;
    for (short s = 0; s < n; ++s)
        ids.push_back(units[s]->id);
    report_labelled_values(type, labels.get(), values.data(), n, 250, ids.data());
    if (type == UnitType::Flash || type == UnitType::Stoichio)
        componentTable(type, units, n);
    // A column solved under relaxed targets prints its targets as asked; beside them, what its
    // results reached.
    for (short s = 0; s < n && !toolTipOrFile(); ++s)
        for (const RelaxedTargetRow& row : relaxedTargetRows(*units[s], *labels)) {
            dspmsg(" Equip. %d: %s%s%s: %.6g asked, %.6g reached (relaxed target)",
                   int(units[s]->id), row.label.c_str(), row.unit.empty() ? "" : " ",
                   row.unit.c_str(), row.asked, row.reached);
            newline();
        }
    for (short s = 0; s < n; ++s) {
        const EBUFFER& e = *units[s];
        auto p = [&](int k) { return e.params[k - 1]; };
        // The result tables of a unit that failed would print its last trial.
        if (failedUnit(e))
            continue;
        if (!toolTipOrFile()) {
            if (type == UnitType::PhaseGenerator)
                pr_pgen_results(e.id);
            else if (type == UnitType::Equilibrium && int(p(3)) == 0)
                pr_equilibrium_reactions(e.id);
            else if (type == UnitType::KineticReactor) {
                pr_krea(e.id);
                if (p(2) > 1.001f && !excel)
                    pr_plug(e.id);
            } else if (type == UnitType::BatchReactor)
                pr_batch_reactor_summary(e.id);
            else if (type == UnitType::BatchColumn)
                Print_Batch_Operation(e.id);
            else if (type == UnitType::ShortcutColumn && p(18) > 1.0f)
                pr_shortcut_cases(e.id);
            else if (tav::isParticleUnit(type))
                pr_grade_efficiencies(e.id);
        }
        if (type == UnitType::DynamicVessel && !toolTipOrFile())
            printDenseContents(e.id);
        if (type == UnitType::HeatExchanger && !toolTipOrFile()) {
            if (e.params[32] == 1.0f)
                prnmsg(47, int(e.id));
            if (e.params[tav::htxr::NumberOfZones] > 0.0f)
                print_exchanger_zones(e.id);
            if (e.params[41] > 0.0f)
                prnmsg(1339, int(e.id));
        }
    }
}

void print_unit_block(short n, short* ids, short ncols)
{
    const short columns = excel ? ncols : std::min<short>(ncols, MaxTextColumns);
    std::vector<std::unique_ptr<EBUFFER>> block;
    std::vector<EBUFFER*> pointers;
    short type = 0;
    bool pipeMode[8] = {};
    bool frictionForm[2] = {};
    bool previousFriction = false;
    for (short k = 0; k < n; ++k) {
        auto record = std::make_unique<EBUFFER>();
        if (OTS_Get_Unit_Rec(record.get(), ids[k]) != 0)
            continue;
        type = record->type;
        if (record->run_error != 0) {
            newline();
            dspmsg("*** Equip. %3d ***", int(record->id));
            const short status = short(std::abs(record->run_error));
            prnstatus(status, int(record->id));
            newline();
            newline();
        }
        // An exchanger rated by its rigorous module: the messages the module kept of the run.
        if (type == UnitType::HeatExchanger && int(record->params[tav::htxr::RigorousMode]) > 0 &&
            pPrintExchangerRunMessages)
            pPrintExchangerRunMessages(record->id);
        showSetValuesUsed(*record);
        unload_unit(record.get());
        if (type == UnitType::Pipe) {
            const int used = int(record->params[tav::pipe::CorrelationsUsed]);
            for (int m = 1; m < 8; ++m)
                pipeMode[m] = pipeMode[m] || (used & (1 << m)) != 0;
            // The turbulent friction factor's form is used by the gas line, the Darcy equation,
            // Baker's method and the slurry line; Hazen and Williams, Fritzsche and Beggs and
            // Brill (its no-slip factor of a smooth pipe) take none.
            constexpr int TakesForm = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 7);
            if ((used & TakesForm) != 0)
                frictionForm[int(record->params[tav::pipe::FrictionForm]) == 1 ? 1 : 0] = true;
            // A line the previous engine's pipe calculated: its one friction rule, whatever the
            // form asked.
            previousFriction = previousFriction || (used & tav::pipe::PreviousFriction) != 0;
        }
        pointers.push_back(record.get());
        block.push_back(std::move(record));
        if (short(pointers.size()) == columns || k == n - 1) {
            print_unit_tables(pointers.data(), short(pointers.size()));
            if (!toolTipOrFile())
                newline();
            pointers.clear();
            block.clear();
        }
    }
    if (!pointers.empty())
        print_unit_tables(pointers.data(), short(pointers.size()));
    if (type == UnitType::Pipe) {
        // Each correlation the lines used, by the name of its method code, with the legend of its
        // flow patterns where it has them.
        bool any = false;
        for (int m = 1; m < 8; ++m) {
            if (!pipeMode[m])
                continue;
            prnmsg(5630, tav::line::pipe_method_name(m));
            if (m == 3) {
                prnmsg(5631);
                prnmsg(5634);
            }
            if (m == 6) {
                prnmsg(1045);
                prnmsg(1046);
                prnmsg(5800);
                prnmsg(5801);
            }
            // Hazen and Williams' and Fritzsche's formulas hold their own friction: a roughness
            // the record holds is printed, and said not to be used.
            if (m == 4)
                prnmsg(RunWarningLine,
                       "Hazen and Williams' friction: its C factor; the roughness (parameter 6) "
                       "is not used.");
            if (m == 5)
                prnmsg(RunWarningLine,
                       "Fritzsche's friction: the formula's own; the roughness (parameter 6) is "
                       "not used.");
            any = true;
        }
        // The turbulent friction factor of the lines, by the form each used.
        for (int form = 0; any && form < 2; ++form)
            if (frictionForm[form])
                prnmsg(form == 0 ? 5850 : 5851);
        if (previousFriction)
            prnmsg(PreviousEngineFriction);
        if (any || previousFriction)
            newline();
    }
}

void prneqp(short n, short* ids, short ncols)
{
    if (n <= 0 || !ids)
        return;
    if (WritingToolTip && n == 1) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, ids[0]) == 0 && allParametersZero(e)) {
            prnmsg(3710, int(e.id), label12(e).c_str());
            return;
        }
    }
    short columns = MaxTextColumns;
    if (excel) {
        SetExcelWorkSheetName("UOP");
        columns = ncols >= 1 ? ncols : 250;
    } else {
        columns = std::clamp<short>(ncols, 1, MaxTextColumns);
    }
    blockColumns = columns;
    char text[80] = {};
    Get_Stri(1396, text);
    std::snprintf(subtitle, sizeof subtitle, "%s", text);
    if (excel && !spec_file) {
        newline();
        dspmsg("%s", subtitle);
        newline();
    }
    if (report_on)
        newpage();

    const std::vector<short> saved(ids, ids + n);
    for (short k = 0; k < n; ++k) {
        // Units are known by their ids, which need not run 1 to the count of them.
        if (ids[k] <= 0)
            continue;
        EBUFFER first {};
        const short id = ids[k];
        ids[k] = 0;
        if (!tav::findUnitRec(id, first) || first.type <= 0)
            continue;
        std::vector<short> group {id};
        for (short j = short(k + 1); j < n; ++j) {
            EBUFFER other {};
            if (ids[j] > 0 && tav::findUnitRec(ids[j], other) && other.type == first.type) {
                group.push_back(ids[j]);
                ids[j] = 0;
            }
        }
        if (first.type <= UnitType::Node && !toolTipOrFile()) {
            prnmsg(short(873 + first.type));
            newline();
            newline();
        }
        print_unit_block(short(group.size()), group.data(), blockColumns);
        const bool more = std::any_of(ids + k + 1, ids + n, [](short v) { return v > 0; });
        if (more && !WritingToolTip) {
            newline();
            if (lcount % LinesPerPage > LinesPerPage - 10)
                newpage();
        }
    }
    std::copy(saved.begin(), saved.end(), ids);
}

namespace {

/// The title of a unit type's results: its printout's heading ("FLASH DRUM RESULTS"), or for a
/// type without one of its own its four-letter code ("GIBS RESULTS").
std::string unitTypeTitle(const EBUFFER& e)
{
    std::string title;
    if (e.type > 0 && e.type <= UnitType::Node) {
        char text[100] = {};
        Get_Stri(short(873 + e.type), text);
        title = text;
        title.erase(0, title.find_first_not_of(' '));
        title.erase(title.find_last_not_of(' ') + 1);
    }
    if (title.empty() || title.rfind("UNIT TYPE", 0) == 0) {
        std::string code(e.type_code, strnlen(e.type_code, sizeof e.type_code));
        code.erase(code.find_last_not_of(' ') + 1);
        title = (code.empty() ? "TYPE " + std::to_string(e.type) : code) + " RESULTS";
    }
    return title;
}

std::string shownCell(const SS_LAB& labels, int q, const ShownValue& v)
{
    if (!v.shown)
        return {};
    switch (labels.value_kind[q]) {
    case 0: {
        if (labels.print_format[q] == 2)
            return tav::csvNumber(std::round(v.value), 0);
        return tav::csvNumber(v.value, 4);
    }
    case 1: {
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", v.value);
        return text;
    }
    default:
        return v.value != 0.0 ? "Y" : "N";
    }
}

} // namespace

std::string tav::unitRunMessage(const EBUFFER& e)
{
    if (e.run_error == 0)
        return {};
    const short status = short(std::abs(e.run_error));
    std::string message = tav::csvColumnName(tav::statusText(status, int(e.id)));
    // The printout's mark of a unit message is no part of its text.
    if (message.rfind("* ", 0) == 0)
        message.erase(0, 2);
    return message;
}

std::string tav::unitTableMessage(const EBUFFER& e)
{
    if (Dynamics == 0 && (e.new_flag != 0 || tav::waitsForCalculation(e.id)))
        return {};
    return tav::unitRunMessage(e);
}

std::string tav::unitRunWarningsText(const EBUFFER& e)
{
    std::string text;
    for (const std::string& warning : tav::unitRunWarnings(e.id))
        text += (text.empty() ? "" : " ") + tav::csvColumnName(warning);
    return text;
}

std::string tav::unitRunStatus(const EBUFFER& e)
{
    if (tav::unitWithoutResults(e))
        return NotCalculatedText;
    return e.run_error != 0 || !tav::unitRunWarnings(e.id).empty() ? "warning" : "";
}

void tav::unitResultsTable(const std::vector<short>& ids, CsvTableBuilder& table)
{
    char text[100] = {};
    Get_Stri(1397, text);
    const std::string idColumn = tav::csvColumnName(text);
    text[0] = '\0';
    Get_Stri(1398, text);
    const std::string nameColumn = tav::csvColumnName(text);
    for (const char* column :
         {idColumn.c_str(), nameColumn.c_str(), "Status", "Message", "Warnings"})
        table.declare(column);
    auto labels = std::make_unique<SS_LAB>();
    for (short id : ids) {
        EBUFFER e {};
        if (id <= 0 || OTS_Get_Unit_Rec(&e, id) != 0 || e.type <= 0)
            continue;
        const bool failed = tav::unitResultsNotCalculated(e);
        const std::string message = tav::unitTableMessage(e);
        // The cake resistance a filter found is converted to the job's units with the given one's.
        e.params[tav::cakefilter::CakeResistance] =
            shownParameter(e, tav::cakefilter::CakeResistance);
        showSetValuesUsed(e);
        unload_unit(&e);
        for (const auto& [p, v] : valuesUsed(e))
            e.params[p - 1] = v;
        const bool searchKept = e.type == UnitType::Controller && showControllerValues(e);
        table.record(unitTypeTitle(e));
        table.set(idColumn, std::to_string(e.id));
        table.set(nameColumn, tav::csvColumnName(label12(e)));
        // A unit that ended with an error calculated nothing its result cells could show: they
        // stay empty, and the record says so; the values it was given in its mode stand.
        table.set("Status", tav::unitRunStatus(e));
        table.set("Message", message);
        table.set("Warnings", tav::unitRunWarningsText(e));
        readPrintLabels(e, *labels);
        const std::vector<RelaxedTargetRow> relaxed = relaxedTargetRows(e, *labels);
        std::vector<bool> results =
            failed ? tav::resultParameters(*labels, e) : std::vector<bool>(NumLabels + 1, false);
        if (searchKept)
            for (int k : {tav::controller::ValueReached, tav::controller::ErrorReached,
                          tav::controller::SetPointUsed})
                results[std::size_t(k)] = false;
        // A controller left idle by a flow-driven dynamic run reached no value: no cell.
        if (e.type == UnitType::Controller && tav::feedbackIdleInRun(e))
            for (int k : {tav::controller::ValueReached, tav::controller::ErrorReached,
                          tav::controller::SetPointUsed})
                results[std::size_t(k)] = true;
        for (int q = 0; q < NumLabels; ++q) {
            const int p = labels->index[q];
            if (p <= 0 || p >= 250 || labels->print_format[q] == -1 || results[std::size_t(p + 1)])
                continue;
            if (e.type == UnitType::Stoichio && p > 48)
                continue;
            // A feed-forward controller has no set point to print.
            if (e.type == UnitType::Controller && p + 1 == tav::controller::SetPointUsed &&
                int(e.params[1]) != 2)
                continue;
            SS_LAB& l = *labels;
            const short forcedRow =
                e.type == UnitType::Controller &&
                        ((p == 10 && e.params[10] > 0.0f) || (p == 15 && e.params[15] > 0.0f) ||
                         (p == 20 && e.params[20] > 0.0f))
                    ? short(1)
                    : short(0);
            const short printAlways = l.print_always[q];
            l.print_always[q] = short(printAlways | forcedRow);
            // A zero of a row not always printed is the report's blank: the unit does not use
            // the parameter.
            bool sizeOnly = false;
            const std::string modeLabel =
                tav::modeParameterLabel(e.type, e.params, p + 1, sizeOnly);
            const float value = sizeOnly ? std::fabs(shownParameter(e, p)) : shownParameter(e, p);
            ShownValue v = shownValue(l, q, value);
            if (value == 0.0f && l.print_always[q] == 0)
                v.shown = false;
            std::string cell = shownCell(l, q, v);
            // A relaxed target's cell holds what was asked to the digits given (0.99999 is no
            // 1.0000: the row's fixed decimals would print a target never asked).
            for (const RelaxedTargetRow& row : relaxed)
                if (row.parameter == p + 1) {
                    char asked[32];
                    std::snprintf(asked, sizeof asked, "%.6g", row.asked);
                    cell = asked;
                }
            l.print_always[q] = printAlways;
            if (cell.empty())
                continue;
            const int u = l.eng_code[q];
            short code = short(u);
            if (u == 0 && l.value_kind[q] == 0)
                code = GetEqpEngUnit(e.id, short(p + 1));
            if (code == 0 && e.type == UnitType::Controller)
                code = tav::controllerParameterCode(e, p + 1);
            const std::string unit = code > 0 ? tav::csvColumnName(Get_Eng_Str(code)) : "";
            const std::string label = tav::csvColumnName(
                modeLabel.empty() ? std::string(l.label[q], strnlen(l.label[q], 30)) : modeLabel);
            table.set(unit.empty() ? label : label + " " + unit, cell);
        }
        // A column solved under relaxed targets: beside its target cells, what its results
        // reached.
        for (const RelaxedTargetRow& row : relaxed) {
            const std::string unit = row.unit.empty() ? "" : " " + tav::csvColumnName(row.unit);
            char cell[32];
            std::snprintf(cell, sizeof cell, "%.6g", row.reached);
            table.set(tav::csvColumnName(row.label + " reached") + unit, cell);
        }
        if (!failed && (e.type == UnitType::Flash || e.type == UnitType::Stoichio)) {
            const std::string title = tav::csvColumnName(componentRowsTitle(e.type));
            if (e.type == UnitType::Flash && outletStreams(e).size() >= 3) {
                char liquidLabel[100] = {};
                Get_Stri(6170, liquidLabel);
                table.set(tav::csvColumnName(liquidLabel),
                          std::to_string(int(kValueLiquidStream(e))));
            }
            for (int c = 0; c < nc && 50 + c < 250; ++c) {
                if (e.params[49 + c] == 0.0f || !cmp[c])
                    continue;
                const std::string name =
                    tav::csvColumnName(std::string(cmp[c]->name, strnlen(cmp[c]->name, 16)));
                const double v = e.params[49 + c];
                char cell[32];
                std::snprintf(cell, sizeof cell, "%.6g", v);
                table.set(title + ": " + name, cell);
            }
        }
    }
}
