// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Composite heat curves.
#include "services/reports/CompositeCurves.h"

#include "compmgmt/chk_therm.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/flash/hspflash.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/TableModels.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "plots/PlotCalls.h"
#include "services/reports/UnitVerdict.h"
#include "services/thermo/ParticleSizes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>

using tav::UnitType;

namespace {

constexpr short Title = 1750;
constexpr short HotHeading = 1751;
constexpr short GridUnits = 1752;
constexpr short GridRow = 1753;
constexpr short HotLabel = 1754;
constexpr short ColdHeading = 1755;
constexpr short ColdLabel = 1756;
constexpr short PickPrompt = 1757;
constexpr short CondenserName = 4448;
constexpr short ReboilerName = 4449;
constexpr short PumparoundName = 4450;
constexpr short SideNotCalculated = 5370;
/// "Composite curves: not calculated: unit %d has no results: %s"
constexpr short UnitNotCalculated = 5966;
constexpr short NoComposites = 5372;

constexpr int Points = 11;
constexpr int GridPoints = 101;
constexpr int MaxUnits = 50;
constexpr int MaxSides = 20;
constexpr int ValuePoints = 2000;
constexpr int IndividualUnitLimit = 48;
constexpr const char* SettingsFile = "COMPHC.SET";

/// The settings record: 106 bytes, little-endian shorts.
struct Settings
{
    short choose = 0;
    short units[MaxUnits] = {};
    short mode = 0;
    short individual = 1;
};
static_assert(sizeof(Settings) == 106);

bool member(short type)
{
    static constexpr std::array<short, 9> types {7, 18, 21, 20, 12, 4, 9, 16, 11};
    return std::find(types.begin(), types.end(), type) != types.end();
}

/// The side of a drum, vessel or fired heater: its inlets (summed, or the last one for a fired
/// heater) against its outlets.
bool wholeUnitSide(const EBUFFER& e, bool lastInletOnly, tav::heatcurves::Side& side)
{
    using tav::heatcurves::Side;
    side = Side {};
    double inletFlow = 0.0, vapourFlows = 0.0;
    int inlets = 0;
    short lastInlet = 0;
    for (int k = 0; k < 14 && e.streams[k] != 0; ++k) {
        SBUFFER s;
        const short id = e.streams[k];
        if (Get_Stream_Rec(&s, short(id > 0 ? id : -id)) != 0)
            continue;
        const double total = std::accumulate(s.comp_flow, s.comp_flow + nc, 0.0);
        if (id > 0) {
            ++inlets;
            lastInlet = id;
            if (lastInletOnly) {
                std::fill(side.flows.begin(), side.flows.end(), 0.0f);
                std::copy(s.comp_flow, s.comp_flow + nc, side.flows.begin());
                side.Hin = s.enthalpy;
                side.Pin = s.pressure;
                inletFlow = total;
            } else {
                for (int i = 0; i < nc; ++i)
                    side.flows[std::size_t(i)] += s.comp_flow[i];
                side.Hin += s.enthalpy;
                if (s.pressure > 0.0f)
                    side.Pin = s.pressure;
                inletFlow += total;
            }
            side.Tin = s.temperature;
            side.vfIn = s.vapor_fraction;
        } else {
            side.Tout = s.temperature;
            side.Pout = s.pressure;
            side.Hout += s.enthalpy;
            vapourFlows += double(s.vapor_fraction) * total;
        }
    }
    if (inlets == 0)
        return false;
    if (!lastInletOnly && inlets > 1) {
        if (side.Pin == 0.0)
            side.Pin = side.Pout;
        std::vector<float> V(200), L(200), K(200), species(200);
        float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
        // Without the mixed inlets' temperature the side's curve would start from a state it is
        // not in.
        if (MDL_hspflash(side.flows.data(), side.Pin, side.Hin, 0, side.Tin, V.data(), L.data(),
                         &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf, species.data()) == 0) {
            side.Tin = T;
            side.vfIn = vf;
        } else {
            side.calculated = false;
        }
    }
    side.vfOut = vapourFlows / (inletFlow + 1e-20);
    side.stream = lastInlet;
    return true;
}

/// The unit's own thermodynamic models in force for the life of the object.
struct UnitModels
{
    short k = 0, h = 0, imm = 0, bip = 0, three = 0, changed = 0;
    explicit UnitModels(short unit) { chk_therm(unit, &k, &h, &imm, &bip, &three, &changed); }
    ~UnitModels() { restore_therm(changed, k, h, imm, bip, three); }
    UnitModels(const UnitModels&) = delete;
    UnitModels& operator=(const UnitModels&) = delete;
};

/// The plot under construction: curves appended while they fit the record and the value array.
struct Plot
{
    std::unique_ptr<PLOT_WK> record = std::make_unique<PLOT_WK>();
    std::vector<float> values;
    Plot()
    {
        std::memset(record.get(), 0, sizeof(PLOT_WK));
        values.reserve(2 * ValuePoints);
    }
    void add(const std::string& label, const std::vector<std::pair<float, float>>& points)
    {
        const int c = record->n_curves;
        if (c >= tav::plots::MaxCurves ||
            values.size() + 2 * points.size() > std::size_t(2 * ValuePoints))
            return;
        std::snprintf(record->legend[c], sizeof record->legend[c], "%s", label.c_str());
        record->n_points[c] = std::int32_t(points.size());
        for (const auto& [x, y] : points) {
            values.push_back(x);
            values.push_back(y);
        }
        record->n_curves = short(c + 1);
    }
};

/// One composite on the grid of 101 temperatures over its rows, printed and plotted.
void composite(const std::vector<std::array<float, 2 * Points>>& rows,
               short heading,
               short label,
               Plot& plot)
{
    if (rows.empty())
        return;
    double lo = 100000.0, hi = -1000.0;
    for (const auto& r : rows)
        for (int i = 0; i < Points; ++i) {
            lo = std::min(lo, double(r[std::size_t(i)]));
            hi = std::max(hi, double(r[std::size_t(i)]));
        }
    newline();
    prnmsg(heading);
    prnmsg(GridUnits, Get_Temperature_Str(), Get_Heat_Rate_Str());
    std::vector<std::pair<float, float>> points;
    for (int g = 0; g < GridPoints; ++g) {
        const double T = lo + (hi - lo) * g / (GridPoints - 1);
        double Q = 0.0;
        for (const auto& r : rows) {
            float q = 0.0f;
            interp_hc(T, r.data(), r.data() + Points, Points, &q);
            Q += q;
        }
        prnmsg(GridRow, double(Get_Temperature(T)), double(Get_Heat_Rate(Q)));
        points.emplace_back(Get_Heat_Rate(Q), Get_Temperature(T));
    }
    plot.add(tav::messageText(label), points);
}

} // namespace

void interp_hc(double x, const float* T, const float* Q, short n, float* result)
{
    *result = 0.0f;
    if (n < 1)
        return;
    std::vector<float> t(T, T + n), q(Q, Q + n);
    if (t.front() <= t.back()) {
        if (x <= t.front())
            return;
        if (x < t.back())
            quafit(x, result, n, t.data(), q.data());
        else
            *result = q.back();
        return;
    }
    if (x > t.front()) {
        *result = q.back();
        return;
    }
    if (x < t.back())
        return;
    SortPSD(t.data(), q.data(), n, 0);
    quafit(x, result, n, t.data(), q.data());
}

int collect_hc_sides(short unit, HcSides& record)
{
    record = HcSides {};
    record.unit = unit;
    EBUFFER e;
    if (unit < 1 || Get_Unit_Rec(&e, unit) != 0)
        return 0;
    using tav::heatcurves::Side;
    switch (e.type) {
    case unitCode(UnitType::HeatExchanger):
    case unitCode(UnitType::Lng):
    case unitCode(UnitType::TowerPlus):
    case unitCode(UnitType::Tower):
    case unitCode(UnitType::Scds):
        if (tav::heatcurves::unitSides(unit, e, record.sides) != 0)
            record.sides.clear();
        break;
    case unitCode(UnitType::Flash):
    case unitCode(UnitType::Llv):
    case unitCode(UnitType::Vessel):
    case unitCode(UnitType::FiredHeater): {
        if (e.type != UnitType::FiredHeater && e.params[4] == 0.0f)
            break;
        Side s;
        if (wholeUnitSide(e, e.type == UnitType::FiredHeater, s))
            record.sides.push_back(s);
        break;
    }
    default:
        break;
    }
    if (record.sides.size() > std::size_t(MaxSides))
        record.sides.resize(MaxSides);
    for (const Side& s : record.sides) {
        char name[120] = {};
        switch (s.kind) {
        case Side::Condenser:
            std::snprintf(name, sizeof name, "%s",
                          tav::messageText(CondenserName, int(unit)).c_str());
            break;
        case Side::Reboiler:
            std::snprintf(name, sizeof name, "%s",
                          tav::messageText(ReboilerName, int(unit)).c_str());
            break;
        case Side::Pumparound:
            std::snprintf(name, sizeof name, "%s",
                          tav::messageText(PumparoundName, int(unit), int(s.number)).c_str());
            break;
        default:
            Get_Streami_Name(s.stream, name);
            break;
        }
        record.names.emplace_back(name);
    }
    return int(record.sides.size());
}

short comphc_curves(const short* units, short count, short mode, short individual)
{
    if (count > IndividualUnitLimit)
        individual = 0;
    float recordT[Points] = {}, recordQ[Points] = {};
    tav::heatcurves::setRecording(recordT, recordQ);
    struct Unset
    {
        ~Unset() { tav::heatcurves::setRecording(nullptr, nullptr); }
    } unset;
    Plot plot;
    std::snprintf(plot.record->title, sizeof plot.record->title, "%s",
                  tav::messageText(Title).c_str());
    std::snprintf(plot.record->x_label, sizeof plot.record->x_label, "Delta H %s",
                  Get_Heat_Rate_Str());
    std::snprintf(plot.record->y_label, sizeof plot.record->y_label, "Temp %s",
                  Get_Temperature_Str());
    std::vector<std::array<float, 2 * Points>> hot, cold;
    // A side left without its curve, or with points not calculated, leaves the composites
    // without its heat: they are not calculated rather than drawn short of it.
    bool complete = true;
    for (short k = 0; k < count; ++k) {
        UnitModels models(units[k]);
        HcSides sides;
        collect_hc_sides(units[k], sides);
        for (std::size_t j = 0; j < sides.sides.size(); ++j) {
            tav::heatcurves::Side& s = sides.sides[j];
            newline();
            dspmsg("%s", sides.names[j].c_str());
            newline();
            if (!s.calculated) {
                prnmsg(SideNotCalculated);
                newline();
                complete = false;
                continue;
            }
            short stop = 0;
            const short status =
                hc_points(s.flows.data(), s.Tin, s.Tout, s.Pin, s.Pout, s.Hin, s.Hout, s.vfIn,
                          s.vfOut, Points, nullptr, s.phase, mode, 0.0, &stop, 0, 0, 0);
            if (stop != 0 || status != 0)
                return status != 0 ? status : short(1);
            std::array<float, 2 * Points> row {};
            const bool isHot = s.Hin > s.Hout;
            for (int i = 0; i < Points; ++i) {
                const int from = isHot ? Points - 1 - i : i;
                row[std::size_t(i)] = recordT[from];
                row[std::size_t(Points + i)] = recordQ[from];
            }
            (isHot ? hot : cold).push_back(row);
            if (individual != 0) {
                std::vector<std::pair<float, float>> points;
                for (int i = 0; i < Points; ++i)
                    if (std::isfinite(recordT[i]) && std::isfinite(recordQ[i]))
                        points.emplace_back(Get_Heat_Rate(recordQ[i]), Get_Temperature(recordT[i]));
                plot.add(sides.names[j], points);
            }
            complete = complete && std::all_of(std::begin(recordT), std::end(recordT),
                                               [](float t) { return std::isfinite(t); });
        }
    }
    if (complete) {
        composite(hot, HotHeading, HotLabel, plot);
        composite(cold, ColdHeading, ColdLabel, plot);
    } else {
        newline();
        prnmsg(NoComposites);
    }
    if (plot.record->n_curves > 0)
        (void)plotxy(plot.record.get(), plot.values.data());
    return 0;
}

void plot_comphc()
{
    if (UseSingleMode != 0 && pUpdateTopologyFromFlowsheet)
        (void)pUpdateTopologyFromFlowsheet();
    Settings set;
    const std::string path = Get_Job_File(SettingsFile);
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        if (std::fread(&set, sizeof set, 1, f) != 1)
            set = Settings {};
        tav::closeWrittenFile(f);
    }
    set.choose = 0;
    const long answer = Do_SS_Form("COMPHC", &set, 0, 0, sizeof set);
    if (set.choose != 0) {
        Repaint_Wndo();
        std::fill(std::begin(set.units), std::end(set.units), short(0));
        short types[] = {7, 18, 21, 20, 12, 4, 9, 16, 11};
        char prompt[100] = {};
        Get_Stri(PickPrompt, prompt);
        (void)Sel_Unit_Ids(set.units, MaxUnits, 9, types, prompt);
    }
    if (std::FILE* f = tav::openFileToWrite(path.c_str(), "wb")) {
        (void)std::fwrite(&set, sizeof set, 1, f);
        tav::closeWrittenFile(f);
    }
    std::vector<short> ids;
    for (short id : set.units) {
        EBUFFER e;
        if (id > 0 && Get_Unit_Rec(&e, id) == 0 && member(e.type))
            ids.push_back(id);
    }
    if (ids.empty() || answer <= 0)
        return;
    // A unit without results of the last run (it failed, or waits for a failure upstream) has
    // no sides of that run: the composites would miss its heat, so they are not drawn and the
    // command says which unit and why. A unit merely not run since its edit is drawn from what
    // it holds, as its own heat curves are.
    for (short id : ids) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        if (const std::string reason = tav::unitNotCalculatedReason(e);
            !reason.empty() && reason.find("has not been calculated since") == std::string::npos) {
            tav::host().messageBox(tav::messageText(UnitNotCalculated, int(id), reason.c_str()),
                                   "Composite Curves", tav::MbOk | tav::MbIconWarning);
            return;
        }
    }
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest('S');
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    if (comphc_curves(ids.data(), short(ids.size()), set.mode, set.individual) != 0)
        Set_Rpt_Dest('N');
    Close_Report();
    Set_Rpt_Dest(saved);
}
