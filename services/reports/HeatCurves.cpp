// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Heat curves of exchangers, LNG exchangers and column condensers, reboilers and pumparounds.
#include "services/reports/HeatCurves.h"

#include "compmgmt/chk_therm.h"
#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/layouts/HeatexParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "plots/PlotCalls.h"
#include "services/jobfiles/JobWriter.h"
#include "services/reports/UnitVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

constexpr short NoProfileFile = 576;
constexpr short InletSide = 862;
constexpr short CondenserSide = 863;
constexpr short ReboilerSide = 864;
constexpr short PointTitles = 865;
constexpr short PointUnits = 866;
constexpr short PointLine = 867;
constexpr short UnitHeader = 869;
constexpr short PumparoundSide = 870;
constexpr short PickPrompt = 1593;
constexpr short SideNotCalculated = 5370;
constexpr short PointsNotCalculated = 5371;
constexpr short PointNotCalculated = 5373;

constexpr int MaxPoints = 100;

/// The unit and side whose points the spreadsheet's curve table takes next: the table's rows
/// are the points, each with its unit and side.
struct TableCurve
{
    std::string unit, type, label, side;
};
TableCurve tableCurve;

/// Starts a row of the spreadsheet's curve table for the present unit and side.
void curveRow(tav::CsvTableBuilder& table)
{
    table.record("Heating curve");
    table.set("Unit", tableCurve.unit);
    table.set("Type", tableCurve.type);
    table.set("Label", tableCurve.label);
    table.set("Side", tableCurve.side);
}
constexpr int ValueFloats = 2000; ///< 1000 points

/// The chart of the unit being drawn, its value array and the module's recording arrays.
struct Chart
{
    PLOT_WK* plot = nullptr;
    float* values = nullptr;
};
Chart chart;
float* recordT = nullptr;
float* recordQ = nullptr;
double referenceDuty = 0.0;

void copyText(char* to, const std::string& text, std::size_t size)
{
    std::snprintf(to, size, "%s", text.c_str());
}

/// The flash outputs of one point.
struct Point
{
    float T = 0, vf = 0, Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    std::vector<float> V, L, K, species;
    Point()
        : V(200, 0.0f)
        , L(200, 0.0f)
        , K(200, 0.0f)
        , species(200, 0.0f)
    {}
};

/// Values at n points, the two ends given and optional inner points set; the rest linear
/// between the set neighbours (an enthalpy of 0 is a value like any other).
std::vector<double> fillLinear(int n, const std::vector<std::pair<int, double>>& set)
{
    std::vector<double> v(static_cast<std::size_t>(n), 0.0);
    std::vector<bool> known(static_cast<std::size_t>(n), false);
    for (const auto& [i, value] : set)
        if (i >= 0 && i < n) {
            v[std::size_t(i)] = value;
            known[std::size_t(i)] = true;
        }
    int last = 0;
    for (int i = 1; i < n; ++i) {
        if (!known[std::size_t(i)])
            continue;
        for (int k = last + 1; k < i; ++k)
            v[std::size_t(k)] = v[std::size_t(last)] + (v[std::size_t(i)] - v[std::size_t(last)]) *
                                                           double(k - last) / double(i - last);
        last = i;
    }
    return v;
}

/// A saturation point of the side: temperature and enthalpy at the vapour fraction.
struct Saturation
{
    bool found = false;
    double T = 0, H = 0;
};

Saturation saturation(float* flows, double vf, double P, double Hin, double Tguess)
{
    Point p;
    Saturation s;
    const short status =
        MDL_vpflash(flows, vf, P, Hin, Tguess, 0, p.V.data(), p.L.data(), &p.Vt, &p.Lt, &p.T, &p.Hv,
                    &p.Hl, &p.Ht, p.K.data(), &p.dH, p.species.data());
    s.found = status == 0 && p.T > 0.0f;
    s.T = p.T;
    s.H = p.Ht;
    return s;
}

/// Starts one curve of the unit's chart: n points under the name.
void startCurve(int curve, int n, const char* name)
{
    if (!chart.plot || curve < 0 || curve >= tav::plots::MaxCurves)
        return;
    chart.plot->n_points[curve] = n;
    std::snprintf(chart.plot->legend[curve], sizeof chart.plot->legend[curve], "%s", name);
}

/// Prepares the chart record and the axis labels of one unit.
void startChart(const char* titleFormat, short unit, short scale)
{
    std::snprintf(chart.plot->title, sizeof chart.plot->title, titleFormat, int(unit));
    if (scale != 0)
        std::snprintf(chart.plot->x_label, sizeof chart.plot->x_label, "%% Length");
    else
        std::snprintf(chart.plot->x_label, sizeof chart.plot->x_label, "Delta H %s",
                      Get_Heat_Rate_Str());
    std::snprintf(chart.plot->y_label, sizeof chart.plot->y_label, "Temp (%s)",
                  Get_Temperature_Str());
}

/// Owns the chart record and value array of one unit's curves.
struct ChartScope
{
    std::unique_ptr<PLOT_WK> plot = std::make_unique<PLOT_WK>();
    std::vector<float> values = std::vector<float>(ValueFloats, 0.0f);
    Chart saved = chart;
    ChartScope()
    {
        std::memset(plot.get(), 0, sizeof(PLOT_WK));
        chart.plot = plot.get();
        chart.values = values.data();
    }
    ~ChartScope() { chart = saved; }
    ChartScope(const ChartScope&) = delete;
    ChartScope& operator=(const ChartScope&) = delete;
    void show(int curves)
    {
        if (curves <= 0)
            return;
        plot->n_curves = short(std::min(curves, int(tav::plots::MaxCurves)));
        plotxy(plot.get(), values.data());
    }
};

/// The unit's own thermodynamic models in force for the life of the object.
struct UnitModels
{
    short k = 0, h = 0, imm = 0, bip = 0, three = 0, changed = 0;
    explicit UnitModels(short unit) { chk_therm(unit, &k, &h, &imm, &bip, &three, &changed); }
    ~UnitModels() { restore_therm(changed, k, h, imm, bip, three); }
    UnitModels(const UnitModels&) = delete;
    UnitModels& operator=(const UnitModels&) = delete;
};

short clampPoints(short n)
{
    if (n <= 1)
        return 11;
    return std::min<short>(n, MaxPoints);
}

/// Points that still fit in the value array from `count` on.
short fitPoints(short n, short count)
{
    return short(std::clamp((ValueFloats - int(count)) / 2, 0, int(n)));
}

double streamFlow(const SBUFFER& s)
{
    return vadd(s.comp_flow, nc);
}

using tav::heatcurves::Side;

/// Adds the feed stream's flows and enthalpy to the side's inlet and flashes the mixture at the
/// inlet pressure and the summed enthalpy for its temperature and vapour fraction.
void mixFeed(Side& side, short feed)
{
    SBUFFER f;
    if (feed <= 0 || Get_Stream_Rec(&f, feed) != 0)
        return;
    for (int i = 0; i < nc; ++i)
        side.flows[std::size_t(i)] += f.comp_flow[i];
    side.Hin += f.enthalpy;
    Point p;
    // Without the mixture's temperature the side's curve would start from a state it is not in.
    if (MDL_hspflash(side.flows.data(), side.Pin, side.Hin, 0, side.Tin, p.V.data(), p.L.data(),
                     &p.Vt, &p.Lt, &p.T, &p.Hv, &p.Hl, &p.Ht, p.K.data(), &p.vf,
                     p.species.data()) != 0) {
        side.calculated = false;
        return;
    }
    side.Tin = p.T;
    side.vfIn = p.vf;
}

/// Runs hc_points over a side; true when it ended normally.
bool drawSide(Side& s,
              short n,
              short* count,
              short phase,
              short mode,
              double shift,
              short scale,
              short absolute,
              short& status)
{
    short stop = 0;
    status = hc_points(s.flows.data(), s.Tin, s.Tout, s.Pin, s.Pout, s.Hin, s.Hout, s.vfIn, s.vfOut,
                       n, count, phase, mode, shift, &stop, 1, scale, absolute);
    return stop == 0 && status == 0;
}

/// The heat-exchanger sides, one per inlet; 1 when a stream cannot be read.
short exchangerSides(const EBUFFER& e, std::vector<Side>& sides)
{
    const std::vector<short> in = unitInlets(e), out = unitOutlets(e);
    for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) {
        SBUFFER a, b;
        if (Get_Stream_Rec(&a, in[i]) != 0 || Get_Stream_Rec(&b, out[i]) != 0)
            return 1;
        Side s;
        std::copy(a.comp_flow, a.comp_flow + nc, s.flows.begin());
        s.Tin = a.temperature;
        s.Tout = b.temperature;
        s.Pin = a.pressure;
        s.Pout = b.pressure;
        s.Hin = a.enthalpy;
        s.Hout = b.enthalpy;
        s.vfIn = a.vapor_fraction;
        s.vfOut = b.vapor_fraction;
        if (in.size() == 1)
            s.Hout = double(a.enthalpy) + e.params[tav::htxr::CalculatedDuty];
        if (in.size() == 2 && out.size() == 3 && i == 0) {
            SBUFFER c;
            if (Get_Stream_Rec(&c, out[2]) == 0) {
                s.Hout = double(b.enthalpy) + c.enthalpy;
                const double f1 = streamFlow(b), f3 = streamFlow(c);
                s.vfOut = f1 / (f1 + f3 + 1e-20);
            }
        }
        s.kind = Side::Inlet;
        s.stream = in[i];
        s.absolute = e.params[tav::htxr::FlowArrangement] == 2.0f ? 1 : 0;
        sides.push_back(s);
    }
    return 0;
}

/// The LNG exchanger's sides, one per inlet, each from the third on shifted by the approaches of
/// the sides before it; 1 when a stream cannot be read.
short lngSides(const EBUFFER& e, std::vector<Side>& sides)
{
    const std::vector<short> in = unitInlets(e), out = unitOutlets(e);
    for (std::size_t k = 0; k < in.size() && k < out.size(); ++k) {
        SBUFFER a, b;
        if (Get_Stream_Rec(&a, in[k]) != 0 || Get_Stream_Rec(&b, out[k]) != 0)
            return 1;
        Side s;
        for (std::size_t j = 0; k >= 2 && j + 2 <= k; ++j)
            s.shift += e.params[24 + j];
        std::copy(a.comp_flow, a.comp_flow + nc, s.flows.begin());
        s.Tin = a.temperature;
        s.Tout = b.temperature;
        s.Pin = a.pressure;
        s.Pout = b.pressure;
        s.Hin = a.enthalpy;
        s.Hout = b.enthalpy;
        s.vfIn = a.vapor_fraction;
        s.vfOut = b.vapor_fraction;
        s.kind = Side::Inlet;
        s.stream = in[k];
        sides.push_back(s);
    }
    return 0;
}

/// Where each kind of column keeps its switches and duties (parameter numbers).
struct ColumnLayout
{
    int condenser, reboiler, fraction, vapourFraction, condenserDuty, reboilerDuty;
    bool fractionTwoOff;
};

ColumnLayout layoutOf(short type)
{
    switch (type) {
    case unitCode(UnitType::Scds):
        return {10, 13, 8, 42, 38, 39, false};
    case unitCode(UnitType::Tower):
        return {16, 21, 15, 47, 40, 41, true};
    default:
        return {4, 5, 3, 15, 4, 5, true};
    }
}

double sumOf(const std::vector<float>& v)
{
    return vadd(v.data(), nc);
}

/// The condenser, reboiler and pumparounds of a column, from its profile file; 1 when the file is
/// missing (after message 576) or of the wrong size.
short columnSides(short unit, const EBUFFER& e, std::vector<Side>& sides)
{
    const auto p = [&](int k) { return double(e.params[k - 1]); };
    const ColumnLayout c = layoutOf(e.type);
    const bool condenser = p(c.condenser) != 0.0;
    const bool reboiler = p(c.reboiler) != 0.0;
    const bool fraction = p(c.fraction) != 0.0 && !(c.fractionTwoOff && p(c.fraction) == 2.0);
    const double vapourFraction = p(c.vapourFraction);
    const int N = int(p(2));
    int firstFeedStage = int(p(3));
    std::vector<int> feedStages;
    for (int k = 3; k <= 7; ++k)
        feedStages.push_back(int(p(k)));
    if (e.type == UnitType::TowerPlus) {
        // The crude tower's feeds enter below its flash zone: none joins its condenser or
        // reboiler side.
        firstFeedStage = 0;
        feedStages.clear();
    }
    const int fd = KVDIRopen(unit, "P", tav::OpenReadOnly, 0);
    if (fd < 0) {
        if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
            curveRow(*table);
            table->set("Status", "not calculated");
            char text[160] = {};
            std::snprintf(text, sizeof text, tav::messageText(NoProfileFile).c_str(), int(unit));
            table->set("Message", tav::csvColumnName(text));
            return 1;
        }
        prnmsg(NoProfileFile, int(unit));
        newline();
        return 1;
    }
    if (N < 2 || check_prof_size(short(fd), nc, short(N)) != 0) {
        tav::fileClose(fd);
        return 1;
    }
    struct Stage
    {
        float T = 0, P = 0, third = 0;
        std::vector<float> V = std::vector<float>(200, 0.0f), L = std::vector<float>(200, 0.0f);
    };
    const auto stage = [&](int s) {
        Stage st;
        (void)gettray(short(fd), nc, short(s), &st.T, &st.P, &st.third, st.V.data(), st.L.data());
        return st;
    };
    const std::vector<short> in = unitInlets(e);
    const short firstFeed = in.empty() ? 0 : in[0];

    if (condenser) {
        const Stage s1 = stage(1), s2 = stage(2);
        Side s;
        s.flows = s2.V;
        s.Tin = s2.T;
        s.Pin = s2.P;
        float h = 0;
        s.Hin = enthalpy(s.flows.data(), s.Tin, s.Pin, 1, &h);
        s.vfIn = 1.0;
        short phase = 1;
        if (firstFeedStage == 1 && firstFeed > 0) {
            mixFeed(s, firstFeed);
            phase = 0;
        }
        s.Tout = s1.T;
        s.Pout = s1.P;
        s.Hout = s.Hin + p(c.condenserDuty);
        s.vfOut = 0.0;
        if (fraction) {
            const double v2 = sumOf(s2.V);
            s.vfOut = v2 > 0.0 ? sumOf(s1.V) / v2 : 0.0;
        }
        s.kind = Side::Condenser;
        s.phase = phase;
        sides.push_back(s);
    }
    if (reboiler) {
        const Stage last = stage(N), above = stage(N - 1);
        const Stage& from = vapourFraction > 0.0 ? last : above;
        Side s;
        s.flows = from.L;
        s.Tin = from.T;
        s.Pin = from.P;
        float h = 0;
        s.Hin = enthalpy(s.flows.data(), s.Tin, s.Pin, 0, &h);
        s.vfIn = 0.0;
        short phase = 2;
        if (!(vapourFraction > 0.0)) {
            short feed = 0;
            for (std::size_t k = 0; k < feedStages.size() && k < in.size(); ++k)
                if (feedStages[k] == N)
                    feed = in[k];
            if (feed > 0) {
                mixFeed(s, feed);
                phase = 0;
            }
        }
        bool skip = false;
        const double duty = p(c.reboilerDuty);
        if (vapourFraction > 0.0) {
            if (duty == 0.0) {
                skip = true;
            } else {
                Point q;
                // The reboiler's outlet state and the scale of its flows come from this flash.
                // A side whose flash did not converge is listed with its heading as not
                // calculated.
                s.calculated = MDL_vpflash(s.flows.data(), vapourFraction, s.Pin, s.Hin, s.Tin, 0,
                                           q.V.data(), q.L.data(), &q.Vt, &q.Lt, &q.T, &q.Hv, &q.Hl,
                                           &q.Ht, q.K.data(), &q.dH, q.species.data()) == 0;
                const double value = q.Ht - s.Hin;
                if (s.calculated && value == 0.0) {
                    skip = true;
                } else if (s.calculated) {
                    const double f = std::fabs(duty / value);
                    for (int i = 0; i < nc; ++i)
                        s.flows[std::size_t(i)] = float(s.flows[std::size_t(i)] * f);
                    s.Tout = q.T;
                    s.Pout = s.Pin;
                    s.Hout = q.Ht * f;
                    s.Hin *= f;
                    s.vfOut = vapourFraction;
                }
            }
        } else {
            s.Tout = last.T;
            s.Pout = last.P;
            s.Hout = s.Hin + duty;
            const double liquidIn = sumOf(s.flows);
            s.vfOut = liquidIn > 0.0 ? std::min(1.0, sumOf(last.V) / liquidIn) : 0.0;
        }
        if (!skip) {
            s.kind = Side::Reboiler;
            s.phase = phase;
            sides.push_back(s);
        }
    }
    if (e.type == UnitType::TowerPlus) {
        for (int i = 1; i <= 10; ++i) {
            const int draw = int(p(45 + i));
            if (draw < 1 || draw > N || !(p(15 + i) < 0.0))
                continue;
            const Stage st = stage(draw);
            const double total = sumOf(st.L);
            if (!(total > 0.0))
                continue;
            Side s;
            const double f = p(35 + i) / total;
            for (int k = 0; k < nc; ++k)
                s.flows[std::size_t(k)] = float(st.L[std::size_t(k)] * f);
            s.Tin = st.T;
            s.Pin = s.Pout = st.P;
            float h = 0;
            s.Hin = enthalpy(s.flows.data(), s.Tin, s.Pin, 0, &h);
            s.Tout = p(25 + i);
            s.Hout = enthalpy(s.flows.data(), s.Tout, s.Pout, 0, &h);
            s.kind = Side::Pumparound;
            s.number = short(i);
            sides.push_back(s);
        }
    }
    tav::fileClose(fd);
    return 0;
}

/// Prints each side's heading and draws its curve into the unit's chart; the status of the last
/// side, nonzero when one stopped. Pumparounds are stepped by temperature whatever the mode.
short drawSides(
    std::vector<Side>& sides, short n, short mode, short scale, int& curves, short& count)
{
    short status = 0;
    for (Side& s : sides) {
        const short m = fitPoints(n, count);
        if (m < 2)
            break;
        char name[40] = {};
        switch (s.kind) {
        case Side::Inlet:
            Get_Streami_Name(s.stream, name);
            break;
        case Side::Condenser:
            std::snprintf(name, sizeof name, "Condenser");
            break;
        case Side::Reboiler:
            std::snprintf(name, sizeof name, "Reboiler");
            break;
        default:
            std::snprintf(name, sizeof name, "Pumparound # %d", int(s.number));
            break;
        }
        startCurve(curves, m, name);
        if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
            // The table's rows name their side; a side not calculated is a row saying so.
            tableCurve.side = s.kind == Side::Inlet ? "Inlet stream " + std::to_string(s.stream)
                                                    : std::string(name);
            if (!s.calculated) {
                curveRow(*table);
                table->set("Status", "not calculated");
                table->set("Message", tav::csvColumnName(tav::messageText(SideNotCalculated)));
                continue;
            }
        } else {
            newline();
            switch (s.kind) {
            case Side::Inlet:
                prnmsg(InletSide, int(s.stream));
                break;
            case Side::Condenser:
                prnmsg(CondenserSide);
                break;
            case Side::Reboiler:
                prnmsg(ReboilerSide);
                break;
            default:
                prnmsg(PumparoundSide, int(s.number));
                break;
            }
            newline();
            if (!s.calculated) {
                prnmsg(SideNotCalculated);
                newline();
                continue;
            }
        }
        const short sideMode = s.kind == Side::Pumparound ? short(0) : mode;
        const short first = count;
        if (!drawSide(s, m, &count, s.phase, sideMode, s.shift, scale, s.absolute, status))
            return status != 0 ? status : 1;
        // The curve has the points that were stored: those whose flashes converged.
        if (chart.plot && curves < tav::plots::MaxCurves)
            chart.plot->n_points[curves] = (count - first) / 2;
        ++curves;
    }
    return status;
}

void printUnitHeader(const EBUFFER& e, short unit)
{
    const std::string code(e.type_code, 4);
    if (tav::csvValueTable()) {
        tableCurve = {std::to_string(unit), tav::csvColumnName(code),
                      tav::csvColumnName(tav::recordLabel(e.label)), ""};
        return;
    }
    prnmsg(UnitHeader, int(unit), code.c_str(), tav::recordLabel(e.label).c_str());
}

} // namespace

short tav::heatcurves::unitSides(short unit, const EBUFFER& e, std::vector<Side>& sides)
{
    switch (e.type) {
    case unitCode(UnitType::HeatExchanger):
        return exchangerSides(e, sides);
    case unitCode(UnitType::Lng):
        return lngSides(e, sides);
    case unitCode(UnitType::TowerPlus):
    case unitCode(UnitType::Tower):
    case unitCode(UnitType::Scds):
        return columnSides(unit, e, sides);
    default:
        return 0;
    }
}

void tav::heatcurves::setRecording(float* temperatures, float* heats)
{
    recordT = temperatures;
    recordQ = heats;
}

short hc_points(float* flows,
                double Tin,
                double Tout,
                double Pin,
                double Pout,
                double Hin,
                double Hout,
                double vfIn,
                double vfOut,
                short n,
                short* count,
                short phase,
                short mode,
                double shift,
                short* stop,
                short store,
                short scale,
                short absolute)
{
    n = std::clamp<short>(n, 2, MaxPoints);
    const double total = flows ? vadd(flows, nc) : 0.0;
    if (!(total >= 1e-15) || !(Tin > 0.0) || !(Tout > 0.0) || !(Pin > 0.0) || !(Pout > 0.0)) {
        *stop = 1;
        return 0;
    }
    const std::vector<double> P = fillLinear(n, {{0, Pin}, {n - 1, Pout}});
    tav::CsvTableBuilder* const table = tav::csvValueTable();
    const std::string temperature =
                          tav::csvColumnName(std::string("Temperature ") + Get_Temperature_Str()),
                      pressure = tav::csvColumnName(std::string("Pressure ") + Get_Pressure_Str()),
                      heat = tav::csvColumnName(std::string("Heat ") + Get_Heat_Rate_Str()),
                      vapour = tav::csvColumnName(std::string("Vapor mass ") + Get_Mass_Rate_Str()),
                      liquid =
                          tav::csvColumnName(std::string("Liquid mass ") + Get_Mass_Rate_Str());
    if (table) {
        for (const std::string& column :
             {std::string("Point"), temperature, pressure, heat, vapour, liquid,
              std::string("Vapor fraction"), std::string("Vapor mass fraction")})
            table->declare(column);
    } else {
        prnmsg(PointTitles);
        prnmsg(PointUnits, Get_Temperature_Str(), Get_Pressure_Str(), Get_Heat_Rate_Str(),
               Get_Mass_Rate_Str(), Get_Mass_Rate_Str());
    }

    const bool stepH = mode != 0 || (std::fabs(Tin - Tout) < 2.0 && phase > 0);
    const short flashMode = !(mode != 0) && stepH ? 2 : 0;
    const bool cooled = Hin >= Hout;
    Saturation dew, bubble;
    std::vector<double> H;
    if (stepH && mode != 2) {
        const bool crossesDew = (vfIn >= 1.0) != (vfOut >= 1.0);
        const bool crossesBubble = (vfIn > 0.0) != (vfOut > 0.0);
        const double Tmid = 0.5 * (Tin + Tout);
        if (crossesDew || phase == 1) {
            if (phase == 1)
                dew = {true, Tin, Hin};
            else
                dew = saturation(flows, 1.0, P[std::size_t(cooled ? 1 : n - 2)], Hin, Tmid);
        }
        if (crossesBubble || phase == 2) {
            if (phase == 2)
                bubble = {true, Tin, Hin};
            else
                bubble = saturation(flows, 0.0, P[std::size_t(cooled ? n - 2 : 1)], Hin, Tmid);
        }
        std::vector<std::pair<int, double>> set {{0, Hin}, {n - 1, Hout}};
        if (crossesDew && dew.found) {
            if (cooled && Tin - dew.T > 1.0)
                set.emplace_back(1, dew.H);
            else if (!cooled && Tout - dew.T > 1.0)
                set.emplace_back(n - 2, dew.H);
        }
        if (crossesBubble && bubble.found) {
            if (cooled && std::fabs(Tout - bubble.T) > 1.0)
                set.emplace_back(n - 2, bubble.H);
            else if (!cooled && std::fabs(Tin - bubble.T) > 1.0)
                set.emplace_back(1, bubble.H);
        }
        std::sort(set.begin(), set.end());
        H = fillLinear(n, set);
    } else {
        H = fillLinear(n, {{0, Hin}, {n - 1, Hout}});
    }

    short broke = 0;
    int missing = 0;
    Point pt;
    for (int i = 0; i < n; ++i) {
        const double Pi = P[std::size_t(i)];
        const double Test = Tin + double(i) * (Tout - Tin) / double(n - 1);
        double T = Test, Hi = 0.0, vf = 0.0;
        short status = 0;
        if (i == 0 && (phase == 1 || phase == 2)) {
            std::fill(pt.V.begin(), pt.V.end(), 0.0f);
            std::fill(pt.L.begin(), pt.L.end(), 0.0f);
            std::copy(flows, flows + nc, (phase == 1 ? pt.V : pt.L).begin());
            T = Tin;
            Hi = Hin;
            vf = phase == 1 ? 1.0 : 0.0;
        } else if (stepH) {
            Hi = H[std::size_t(i)];
            status = MDL_hspflash(flows, Pi, Hi, flashMode, Test, pt.V.data(), pt.L.data(), &pt.Vt,
                                  &pt.Lt, &pt.T, &pt.Hv, &pt.Hl, &pt.Ht, pt.K.data(), &pt.vf,
                                  pt.species.data());
            T = pt.T;
            vf = pt.vf;
        } else {
            // An enthalpy of 0 tells the flash to leave the phases' enthalpies out; the point's
            // heat is made of them, so any other value (the inlet's) asks for them.
            const double ask = Hin != 0.0 ? Hin : 1.0;
            status =
                MDL_tpflash(flows, ask, Test, Pi, pt.V.data(), pt.L.data(), &pt.Vt, &pt.Lt, &pt.Hv,
                            &pt.Hl, &pt.Ht, &pt.vf, pt.K.data(), &pt.dH, pt.species.data());
            Hi = pt.Ht;
            vf = pt.vf;
        }
        broke = iesc();
        if (broke != 0 || Esc_Calc != 0) {
            *stop = 1;
            return broke != 0 ? broke : short(1);
        }
        if (status != 0) {
            // What the flash left is no state of the side: the point is printed as not
            // calculated (with its temperature where that was given), neither stored nor drawn.
            char Tshown[32] = {};
            if (!stepH)
                std::snprintf(Tshown, sizeof Tshown, "%9.2f", double(Get_Temperature(T)));
            if (recordT && recordQ)
                recordT[i] = recordQ[i] = std::numeric_limits<float>::quiet_NaN();
            ++missing;
            if (table) {
                // A point not calculated keeps its place, its given values and no other.
                curveRow(*table);
                table->set("Point", std::to_string(i + 1));
                if (!stepH)
                    table->set(temperature, tav::csvNumber(Get_Temperature(T), 2));
                table->set(pressure, tav::csvNumber(Get_Pressure(Pi), 3));
                table->set("Status", "not calculated");
                continue;
            }
            prnmsg(PointNotCalculated, i + 1, Tshown, double(Get_Pressure(Pi)));
            continue;
        }
        const double mv = fmass(pt.V.data()), ml = fmass(pt.L.data());
        const double massFraction = mv + ml > 0.0 ? mv / (mv + ml) : 0.0;
        double q = cooled ? Hi - Hout : Hi - Hin;
        if (absolute != 0)
            q = std::fabs(Hi - Hin);
        if (recordT && recordQ) {
            recordT[i] = float(T);
            recordQ[i] = float(q);
        }
        q += std::fabs(shift);
        if (store != 0 && chart.values && count && *count + 1 < ValueFloats) {
            double x = Get_Heat_Rate(q);
            if (scale == 1 || scale == 2) {
                const double ref = scale == 1 ? Hout - Hin : referenceDuty;
                x = ref != 0.0 ? std::min(std::fabs(q / ref) * 100.0, 99.9999) : 0.0;
            }
            chart.values[*count] = float(x);
            chart.values[*count + 1] = Get_Temperature(T);
            *count = short(*count + 2);
        }
        const char* marker = "  ";
        const auto near = [&](const Saturation& s) {
            return s.found && Hi != 0.0 && std::fabs((Hi - s.H) / Hi) < 1e-4;
        };
        if (near(dew))
            marker = "Dew";
        if (near(bubble))
            marker = "Bub";
        if (table) {
            curveRow(*table);
            table->set("Point", std::to_string(i + 1));
            table->set(temperature, tav::csvNumber(Get_Temperature(T), 2));
            table->set(pressure, tav::csvNumber(Get_Pressure(Pi), 3));
            table->set(heat, tav::csvNumber(Get_Heat_Rate(q), 6));
            table->set(vapour, tav::csvNumber(Get_Mass_Rate(mv), 4));
            table->set(liquid, tav::csvNumber(Get_Mass_Rate(ml), 4));
            table->set("Vapor fraction", tav::csvNumber(vf, 6));
            table->set("Vapor mass fraction", tav::csvNumber(massFraction, 6));
            table->set("Saturation", marker == std::string("Dew")   ? "Dew point"
                                     : marker == std::string("Bub") ? "Bubble point"
                                                                    : "");
            continue;
        }
        prnmsg(PointLine, i + 1, Get_Temperature(T), Get_Pressure(Pi), Get_Heat_Rate(q),
               Get_Mass_Rate(mv), Get_Mass_Rate(ml), vf, massFraction, marker);
    }
    if (table)
        return broke; // its rows say which points were not calculated
    if (missing > 0) {
        newline();
        prnmsg(PointsNotCalculated, missing);
    }
    newline();
    return broke;
}

short lng_heat_curves(short unit, short points, short mode, short noPlot, short scale)
{
    EBUFFER e;
    // Units are known by their ids, which need not run 1 to the count of them.
    if (unit < 1 || !tav::findUnitRec(unit, e))
        return 1;
    const short n = clampPoints(points);
    ChartScope scope;
    newline();
    printUnitHeader(e, unit);
    startChart("LNGH %d Heat Curve", unit, scale);
    referenceDuty = e.params[22];
    std::vector<Side> sides;
    if (lngSides(e, sides) != 0)
        return 1;
    int curves = 0;
    short count = 0;
    const short status = drawSides(sides, n, mode, scale != 0 ? short(2) : short(0), curves, count);
    if (status != 0)
        return status;
    if (noPlot == 0)
        scope.show(curves);
    return status;
}

short heat_curves_of_unit(short unit, short points, short mode, short noPlot, short scale)
{
    EBUFFER e;
    if (unit < 1 || !tav::findUnitRec(unit, e))
        return 1;
    UnitModels models(unit);
    if (e.type == UnitType::Lng)
        return lng_heat_curves(unit, points, mode, noPlot, scale);
    if (!tav::hasRatedExchanger(e.type))
        return 0;
    ChartScope scope;
    if (e.type == UnitType::HeatExchanger) {
        // The exchanger keeps the last heat-curve mode asked of it.
        if (geteqp(unit) == 0) {
            ebuff->params[39] = mode;
            (void)puteqp(unit);
        }
    }
    printUnitHeader(e, unit);
    // A unit without results of the last run (it failed, or waits for a failure upstream) has
    // no heat curves: its sides hold a trial or nothing. The page and the plot command say so.
    // A unit merely not run since it was edited is drawn from what it holds.
    if (const std::string reason = tav::unitNotCalculatedReason(e);
        !reason.empty() && reason.find("has not been calculated since") == std::string::npos) {
        const std::string why =
            "Heat curves of unit " + std::to_string(unit) + ": not calculated: " + reason;
        newline();
        dspmsg("%s", why.c_str());
        newline();
        if (noPlot == 0)
            tav::host().messageBox(why, "Heat Curves", tav::MbOk | tav::MbIconWarning);
        return 1;
    }
    const short n = clampPoints(points);
    int curves = 0;
    short count = 0;
    startChart(e.type == UnitType::HeatExchanger ? "Exchanger %d Heat Curve"
                                                 : "Tower %d Heat Curve",
               unit, scale);
    std::vector<Side> sides;
    short status =
        e.type == UnitType::HeatExchanger ? exchangerSides(e, sides) : columnSides(unit, e, sides);
    if (status == 0)
        status = drawSides(sides, n, mode, scale, curves, count);
    if (status != 0)
        return status;
    if (noPlot == 0)
        scope.show(curves);
    return status;
}

void heat_curves_summary(const short* units, short count, short points, short mode, short noPlot)
{
    copyText(subtitle, "HEATING CURVES SUMMARY", sizeof subtitle);
    newpage();
    if (excel != 0 && !tav::csvValueTable()) {
        newline();
        dspmsg("%s", subtitle);
        newline();
    }
    for (short k = 0; units && k < count; ++k) {
        const short id = units[k];
        if (EBUFFER e; id < 1 || !tav::findUnitRec(id, e))
            continue;
        (void)heat_curves_of_unit(id, points, mode, noPlot, 0);
        if (k + 1 < count && Get_Rpt_Rows() - Get_Rpt_LineNo() < clampPoints(points) + 5)
            newpage();
    }
}

void plot_heat_curves()
{
    // Every type heat_curves_of_unit draws: the exchangers, the columns and the LNG exchanger.
    std::vector<short> types;
    for (short t = 1; t <= tav::MaxUnitType; ++t)
        if (t == UnitType::Lng || tav::hasRatedExchanger(t))
            types.push_back(t);
    short ids[50] = {};
    char prompt[100] = {};
    Get_Stri(PickPrompt, prompt);
    if (Sel_Unit_Ids(ids, 1, int(types.size()), types.data(), prompt) < 1 || ids[0] <= 0)
        return;
    short values[10] = {};
    values[0] = 11;
    values[1] = 1;
    if (Do_SS_Form("PHCUR", values, ids[0], 0, sizeof values) <= 0)
        return;
    autosave();
    Esc_Calc = 0;
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest(83);
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    if (heat_curves_of_unit(ids[0], values[0], values[1], 0, values[2]) != 0)
        Set_Rpt_Dest(78);
    Close_Report();
    Set_Rpt_Dest(saved);
    Esc_Calc = 0;
}
