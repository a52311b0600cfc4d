// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat exchanger: the outlet-condition solver (one pass from one outlet condition), the
/// rating for a given area and coefficient, and the unit calculation with its duty search.
#include "unitops/heatex.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/solvers.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/CvalParams.h"
#include "engine/layouts/HeatexParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "exchangers/plate/PlateUnit.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/network/EndFlash.h"
#include "services/network/NetworkServices.h"
#include "services/network/StreamUtilities.h"
#include "services/reports/EquipmentPrintout.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Fails the unit whose rigorous mode (parameter 68) cannot run, naming why: a single stream
/// where the module rates two, or a rating iteration of the plate module, which rates a single
/// run only.
void failRigorousMode(short unit, int mode, bool twoStreams)
{
    constexpr short NoModuleData = 5841;
    const std::string why =
        twoStreams ? "parameter 68 = " + std::to_string(mode) +
                         " asks the plate module for a rating iteration; it rates a single run "
                         "only (68 = 4); not calculated."
                   : "parameter 68 = " + std::to_string(mode) +
                         " rates two streams by the module's geometry; the unit has one inlet "
                         "(68 = 0 calculates it by its own parameters); not calculated.";
    const std::string text = tav::messageText(NoModuleData, int(unit), why.c_str());
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    constexpr short RigorousModeNotRun = 5887;
    uspec[0] = -float(RigorousModeNotRun);
}

/// The messages the rigorous module of the unit's mode (shell and tube, or the double pipe in
/// modes 5 and 6) kept of the unit's last run.
void printKeptRunMessages(short unit, int mode, bool asWarnings = false)
{
    if (mode == 5 || mode == 6)
        PrintDPHXSimErrMsg(unit, asWarnings);
    else
        PrintHTXRSimErrMsg(unit, asWarnings);
}

/// A failed run of the rigorous module: what it kept of the run printed at the unit, and each
/// of those messages said on the console and among the run's warnings with the unit's id, so
/// that the failure names its fault wherever it is read.
void sayKeptRunMessages(short unit, int mode)
{
    const bool doublePipe = mode == 5 || mode == 6;
    const std::vector<std::string> kept = KeptRunMessages(unit, doublePipe);
    // A module that kept nothing of its run may have had no data of the unit to rate: a unit
    // without its exchanger or double-pipe data is named, as "failed" alone names no cause.
    constexpr short NoModuleData = 5841;
    char file[200] = {};
    if (kept.empty() && (!Check_Exsisting_File_List(unit, 0, doublePipe ? "DPHX" : "HX", file) ||
                         !tav::fileExists(tav::resolveCase(Get_Job_File(file))))) {
        const std::string why = "parameter 68 = " + std::to_string(mode) +
                                " rates it by the data " +
                                (doublePipe ? "a doublepipe" : "an exchanger") +
                                " statement gives; the job gives none; not calculated.";
        const std::string text = tav::messageText(NoModuleData, int(unit), why.c_str());
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        return;
    }
    for (const std::string& text : kept) {
        std::string said = text;
        while (!said.empty() && (said.back() == ' ' || said.back() == '\n'))
            said.pop_back();
        for (char& c : said)
            if (c == '\n')
                c = ' ';
        const std::string line = "Error: exchanger " + std::to_string(unit) +
                                 ": its rigorous module did not rate it: " + said;
        tav::host().printMessage(line.c_str());
        tav::noteRunWarning(line);
    }
}

// The equipment printout shows what the rigorous module kept of a unit's last run.
[[maybe_unused]] const bool exchangerPrinterSet = (
    pPrintExchangerRunMessages =
        [](short unit) {
            EBUFFER record {};
            if (Get_Unit_Rec(&record, unit) == 0)
                printKeptRunMessages(unit, int(record.params[tav::htxr::RigorousMode]),
                                     record.run_error >= 0);
        },
    true);

/// Positions of the exchanger's parameters in `uspec`.
enum : int
{
    Status = 0,
    UnitId = 1,
    dp1 = 2,
    dp2 = 3,
    T1Out = 4,
    T2Out = 5,
    Vf1Out = 6,
    Vf2Out = 7,
    approach_dt = 8,
    Duty = 9,
    subcool1 = 10,
    superheat1 = 11,
    hot_out_cold_in_dt = 12,
    hot_in_cold_out_dt = 13,
    u_overall = 15,
    AreaGiven = 16,
    NShells = 17,
    ft_shell_factor = 18,
    TubePasses = 19,
    n_zones = 20,
    duty_result = 21,
    Lmtd = 22,
    Ft = 23,
    utility_option = 24,
    duty_divisor = 25,
    duty_quotient = 27,
    u_result = 28,
    area_result = 29,
    UtilityTIn = 30,
    valve_unit_id = 31,
    p2_in_result = 32,
    cross_flag = 33,
    p1_out_result = 34,
    p2_out_result = 35,
    subcool2 = 36,
    superheat2 = 37,
    Cleared38 = 38,
    backcalc_option = 41,
    rating_fallback_flag = 42,
    outlet_dt = 43,
    zone_mtd = 44,
    zone_area_required = 45,
    dt1_change = 46,
    dt2_change = 47,
    flow_arrangement = 64,
    P1Out = 65,
    P2Out = 66,
    t2_bubble = 67,
    rigorous_mode = 68,
    rigorous_result1 = 69,
    rigorous_result7 = 75,
    dyn_holdup_flag = 78,
    holdup1 = 79,
    holdup2 = 80,
};

// Status codes and messages of the exchanger.
constexpr short NegligibleStream = 661;
constexpr short TemperatureCross = 662;
constexpr short MaxDutyCall = 663;
/// A flash of the unit's pass gave no result (the same message and status).
constexpr short NoFlashResult = 663;
constexpr short SearchFailed = 665;
constexpr short OutletDtNotMet = 1354;
constexpr short SeveralSpecs = 1917;
constexpr short LowCorrection = 3540;
/// The shells and passes cannot reach the unit's terminal temperatures at any area.
constexpr short NoCorrectionReached = 3541;
constexpr short SameDirection = 3553;
constexpr short OneShellCross = 3565;
/// A rating of a given area in shells of several tube passes that reaches the duty they cannot
/// pass (one shell's outlets meeting) or reach (the pinch of counter-current flow): an error.
constexpr short PassesAreaBeyondReach = 5612;
/// Shells rated by U and A up to their limit effectiveness (the asymptote, where no factor is
/// left) reach their ends: the duty search closes there to 1e-4 of the largest duty, its outlets
/// single-precision temperatures, and ends within 2e-4 of P of the reach count as reached.
constexpr double LimitSlack = 2.0e-4;
/// The rigorous exchanger module's run reported a non-zero status.
constexpr short RigorousRunFailed = 3435;
/// A pressure drop the rigorous module rates at half the inlet pressure of its side or more: no
/// outlet of that drop exists within the module's methods (which hold for drops well below the
/// pressure), and none is printed in its place.
constexpr short ModuleDropBeyondInlet = 5650;
/// The steam-valve utility mode found no supply pressure.
constexpr short NoSupplyPressure = 2913;
/// A heater rated for its area and coefficient without the utility's inlet temperature.
constexpr short NoUtilityTemperature = 4927;
/// A heater's given duty needs an outlet beyond the temperatures the flashes reach.
constexpr short DutyOutOfRange = 5270;
/// The vapour-fraction flashes' warning that vapour and liquid are one phase.
constexpr short OnePhaseWarning = 3008;
/// "Error: the vapour fraction asked has no state: one phase; not calculated."
constexpr short VapourFractionOnePhase = 5482;
constexpr short DutyRange = 5271;
/// A pressure drop that takes an outlet to 0 psia or below: the message with the drop and the
/// pressure, and the unit's status.
constexpr short NoOutletPressure = 5134;
constexpr short NoOutletPressureStatus = 5135;

constexpr int MaxComponents = 200;

/// The state of one pass: both sides' outlet pressures and results, and per side the species and
/// the phase-summed component flows of its last flash.
struct Pass
{
    bool two = false; ///< two inlets
    double P[2] {};
    double T[2] {}, H[2] {}, VF[2] {};
    double Q = 0.0;
    std::array<std::vector<float>, 2> species {std::vector<float>(MaxComponents, 0.0f),
                                               std::vector<float>(MaxComponents, 0.0f)};
    std::array<std::vector<float>, 2> summed {std::vector<float>(MaxComponents, 0.0f),
                                              std::vector<float>(MaxComponents, 0.0f)};
    /// Per side: its last flash found no outlet state (it left its last trial, such as 5 R).
    bool noResult[2] {};
    /// Per side: the vapour fraction asked of it has no state, its vapour and liquid being one
    /// phase at its outlet pressure (a pure component above its critical pressure, a mixture
    /// above its cricondenbar): the flash's one phase at its guess is no outlet.
    bool onePhase[2] {};
};

/// Notes whether the last flash of side k gave no result: the property package or the
/// electrolyte flash failed, or the search ended outside its limits (which the flash marks with
/// -663 in the unit's status).
void noteFlash(Pass& p, int k, short status)
{
    p.noResult[k - 1] = status != 0 && uspec[0] == -float(NoFlashResult);
}

/// A flash of the unit gave no outlet state: its first `outlets` outlets go back to the loaded
/// ones, not calculated, and the unit fails with the flash's message and status.
void failWithoutFlashResult(const SOUTPUTS& loaded, int outlets, short status = NoFlashResult)
{
    *sout = loaded;
    for (int k = 0; k < outlets && k < NumSlots; ++k)
        sout->defined[k] = 0;
    prnmsg(status);
    uspec[Status] = -float(status);
}

// Module state of one unit calculation: the given coefficient and area for the residual of the
// bisection, and whether the exchanger is one shell with an even number of tube passes.
double givenU = 0.0;
double givenA = 0.0;
bool oneShell = false;

int components()
{
    return std::clamp<int>(nc, 0, MaxComponents);
}

double tin(int k)
{
    return sinp->temp[k - 1];
}
double hin(int k)
{
    return sinp->enth[k - 1];
}
double pin(int k)
{
    return sinp->pres[k - 1];
}

/// The component flows of inlet k in an aligned buffer, as the flashes take them.
std::vector<float> inletFlows(int k)
{
    std::vector<float> f(MaxComponents, 0.0f);
    std::copy_n(sinp->comp[k - 1], components(), f.begin());
    return f;
}

/// Estimate of side k's outlet temperature: its current outlet, else its inlet.
double estimate(int k)
{
    const double t = k <= nsout ? sout->temp[k - 1] : 0.0;
    return t > 0.0 ? t : tin(k);
}

struct FlashOut
{
    std::vector<float> V = std::vector<float>(MaxComponents, 0.0f);
    std::vector<float> L = std::vector<float>(MaxComponents, 0.0f);
    std::vector<float> K = std::vector<float>(MaxComponents, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, T = 0, P = 0;
};

void keep(Pass& p, int k, const FlashOut& f)
{
    for (int i = 0; i < MaxComponents; ++i)
        p.summed[std::size_t(k - 1)][std::size_t(i)] = f.V[std::size_t(i)] + f.L[std::size_t(i)];
    // A heater with several outlets places its vapour and liquid on outlets 1 and 2, from where
    // the outlet distribution takes them.
    if (k == 1 && !p.two && nsout >= 2) {
        std::copy_n(f.V.begin(), components(), sout->comp[0]);
        std::copy_n(f.L.begin(), components(), sout->comp[1]);
        sout->flow[0] = f.Vt;
        sout->flow[1] = f.Lt;
        sout->enth[0] = f.Hv;
        sout->enth[1] = f.Hl;
        if (eout)
            std::copy_n(p.species[0].begin(), components(), eout->flow[nsout - 1]);
    }
}

/// Side k flashed at T and its outlet pressure: enthalpy, vapour fraction, duty.
void heatex_flash_t(Pass& p, int k, double T)
{
    auto feed = inletFlows(k);
    FlashOut f;
    noteFlash(p, k,
              MDL_tpflash(feed.data(), hin(k), T, p.P[k - 1], f.V.data(), f.L.data(), &f.Vt, &f.Lt,
                          &f.Hv, &f.Hl, &f.Ht, &f.vf, f.K.data(), &f.dH,
                          p.species[std::size_t(k - 1)].data()));
    keep(p, k, f);
    p.T[k - 1] = T;
    p.H[k - 1] = f.Ht;
    p.VF[k - 1] = f.vf;
    p.Q = f.Ht - hin(k);
}

/// Side k flashed at vapour fraction vf and temperature T: the pressure found (searched from the
/// side's outlet pressure, or from its inlet's when that is not positive), enthalpy and duty.
void heatex_flash_vt(Pass& p, int k, double T, double vf)
{
    auto feed = inletFlows(k);
    FlashOut f;
    const double guess = p.P[k - 1] > 0.0 ? p.P[k - 1] : pin(k);
    noteFlash(p, k,
              vtflash(feed.data(), vf, T, hin(k), guess, 0, f.V.data(), f.L.data(), &f.Vt, &f.Lt,
                      &f.P, &f.Hv, &f.Hl, &f.Ht, f.K.data(), &f.dH,
                      p.species[std::size_t(k - 1)].data()));
    keep(p, k, f);
    if (f.P > 0.0f)
        p.P[k - 1] = f.P;
    p.T[k - 1] = T;
    p.H[k - 1] = f.Ht;
    p.VF[k - 1] = vf;
    p.Q = f.Ht - hin(k);
}

/// Side k flashed at its outlet pressure and enthalpy H: temperature and vapour fraction.
void hx_side_hp(Pass& p, int k, double H)
{
    auto feed = inletFlows(k);
    FlashOut f;
    noteFlash(p, k,
              MDL_hspflash(feed.data(), p.P[k - 1], H, 0, estimate(k), f.V.data(), f.L.data(),
                           &f.Vt, &f.Lt, &f.T, &f.Hv, &f.Hl, &f.Ht, f.K.data(), &f.vf,
                           p.species[std::size_t(k - 1)].data()));
    keep(p, k, f);
    p.T[k - 1] = f.T;
    p.H[k - 1] = H;
    p.VF[k - 1] = f.vf;
}

/// Side k flashed at vapour fraction vf and its outlet pressure: temperature, enthalpy, duty.
void hx_side_vp(Pass& p, int k, double vf, double tGuess)
{
    auto feed = inletFlows(k);
    FlashOut f;
    noteFlash(p, k,
              MDL_vpflash(feed.data(), vf, p.P[k - 1], hin(k), tGuess, 0, f.V.data(), f.L.data(),
                          &f.Vt, &f.Lt, &f.T, &f.Hv, &f.Hl, &f.Ht, f.K.data(), &f.dH,
                          p.species[std::size_t(k - 1)].data()));
    p.onePhase[k - 1] = uspec[0] == float(OnePhaseWarning);
    keep(p, k, f);
    p.T[k - 1] = f.T;
    p.H[k - 1] = f.Ht;
    p.VF[k - 1] = vf;
    p.Q = f.Ht - hin(k);
}

/// Bubble (vf 0) or dew (vf 1) temperature of side k at its outlet pressure.
double saturation(Pass& p, int k, double vf)
{
    Pass scratch = p;
    hx_side_vp(scratch, k, vf, tin(k));
    return scratch.T[k - 1];
}

/// The other side from the energy balance: its enthalpy changes by -dq.
void balance(Pass& p, int k, double dq)
{
    hx_side_hp(p, k, hin(k) - dq);
}

void heatex_spec_t(Pass& p, double T1, double T2)
{
    if (T1 != 0.0) {
        heatex_flash_t(p, 1, T1);
        const double q = p.Q;
        if (p.two && tin(2) > 0.0)
            balance(p, 2, q);
        p.Q = q;
    } else {
        heatex_flash_t(p, 2, T2);
        const double q = p.Q;
        balance(p, 1, q);
        p.Q = q;
    }
}

void heatex_spec_vf(Pass& p, double VF1, double VF2)
{
    if (VF1 != 0.0) {
        hx_side_vp(p, 1, VF1, estimate(1));
        const double q = p.Q;
        if (p.two && tin(2) > 0.0)
            balance(p, 2, q);
        p.Q = q;
    } else {
        hx_side_vp(p, 2, VF2, estimate(2));
        const double q = p.Q;
        balance(p, 1, q);
        p.Q = q;
    }
}

/// The approach d at the end of the side with the smaller duty; the other side by balance.
void hx_spec_approach(Pass& p, double d)
{
    const int hot = tin(1) >= tin(2) ? 1 : 2;
    const int cold = 3 - hot;
    heatex_flash_t(p, hot, tin(cold) + d);
    const double qHot = p.Q;
    heatex_flash_t(p, cold, tin(hot) - d);
    const double qCold = p.Q;
    if (std::abs(qCold) >= std::abs(qHot)) {
        balance(p, cold, qHot);
        p.Q = qHot;
    } else {
        balance(p, hot, qCold);
        p.Q = qCold;
    }
}

void hx_spec_duty(Pass& p, double Q)
{
    hx_side_hp(p, 1, hin(1) + Q);
    if (p.two)
        hx_side_hp(p, 2, hin(2) - Q);
    p.Q = Q;
}

/// The temperatures [R] between which the enthalpy flash searches the heater's stream.
struct Range
{
    double low = 0.0, high = 0.0;
};

Range searchedTemperatures(double P)
{
    Range r;
    hspTemperatureRange(sinp->comp[0], &r.low, &r.high, P);
    return r;
}

/// The duties that a heater's stream takes from its inlet to an outlet at the lowest and at the
/// highest temperature the enthalpy flash searches, at the outlet pressure of the pass. False
/// when a flash at either end gives no result. The unit's status is left as it was.
bool heaterDutyRange(const Pass& p, double& lowest, double& highest)
{
    const float status = uspec[Status];
    Pass cold = p, hot = p;
    const Range ends = searchedTemperatures(p.P[0]);
    heatex_flash_t(cold, 1, ends.low);
    heatex_flash_t(hot, 1, ends.high);
    uspec[Status] = status;
    lowest = cold.Q;
    highest = hot.Q;
    return !cold.noResult[0] && !hot.noResult[0] && std::isfinite(lowest) && std::isfinite(highest);
}

void hx_spec_hot_out_dt(Pass& p, double v)
{
    if (tin(1) >= tin(2))
        heatex_spec_t(p, tin(2) + std::abs(v), 0.0);
    else
        heatex_spec_t(p, 0.0, tin(1) + std::abs(v));
}

void hx_spec_cold_out_dt(Pass& p, double v)
{
    if (tin(1) >= tin(2))
        heatex_spec_t(p, 0.0, tin(1) - std::abs(v));
    else
        heatex_spec_t(p, tin(2) - std::abs(v), 0.0);
}

/// Outlet 1 temperature minus outlet 2 temperature equal to x, by a duty iteration.
void heatex_spec_outlet_dt(Pass& p, double x)
{
    const int side = sinp->flow[0] >= sinp->flow[1] ? 2 : 1;
    {
        Pass scratch = p;
        heatex_flash_t(scratch, side, 0.5 * (tin(1) + tin(2)));
        p.Q = scratch.Q;
    }
    const double Qm = std::abs(p.Q);
    const bool oneHotter = tin(1) > tin(2);
    // Stream 1's duty carries the sign that cools the hotter inlet.
    const double sign = oneHotter ? -1.0 : 1.0;
    double Q = 0.3 * Qm;
    auto residual = [&](double q) {
        hx_spec_duty(p, sign * q);
        return (p.T[0] - p.T[1] - x) / tin(1);
    };
    double r = residual(Q);
    for (int it = 0; it < 50; ++it) {
        if (std::abs(r) < 0.001 * ttol) {
            hx_spec_duty(p, sign * Q);
            return;
        }
        const double dq = 0.001 * Q;
        const double r2 = residual(Q + dq);
        const double slope = dq != 0.0 ? (r2 - r) / dq : 0.0;
        double s;
        if (slope != 0.0 && std::abs(r2 - r) / std::abs(r) >= 1e-6)
            s = -r / slope;
        else
            s = ((oneHotter && r > 0.0) || (!oneHotter && r < 0.0)) ? Qm : -Qm;
        s = std::clamp(s, -Qm, Qm);
        double f = 1.0, qNew = Q, rNew = r;
        while (true) {
            qNew = Q + f * s;
            if (qNew < 0.0)
                qNew = 0.01 * Qm;
            rNew = residual(qNew);
            if (std::abs(rNew) <= std::abs(r) || f <= 0.01)
                break;
            f *= 0.5;
        }
        Q = qNew;
        r = rNew;
    }
    prnmsg(OutletDtNotMet);
    uspec[Status] = -float(OutletDtNotMet);
    hx_spec_duty(p, sign * Q);
}

/// The side's flows, enthalpies and the phase-summed flows scaled by f (utility given condition).
void scaleSide(Pass& p, int k, double f)
{
    sscale(short(k), f);
    if (k <= nsout)
        sscale(short(-k), f);
    for (auto& v : p.summed[std::size_t(k - 1)])
        v = float(v * f);
}

/// A side whose flow the exchanger would scale by f (the utility's to the other side's duty)
/// where its inlet leaves another unit: that unit keeps the flow it gives, so the exchanger fails
/// by name (refuseScalingAnOutlet) and true is returned.
bool refuseScalingSide(int k, double f, const char* how, const char* why)
{
    return k >= 1 && k <= nsin &&
           tav::uop::refuseScalingAnOutlet("exchanger " + std::to_string(int(uspec[UnitId])) +
                                               " (" + how + ")",
                                           k - 1, sinp->flow[k - 1], sinp->flow[k - 1] * f, why);
}

/// False where the side it would scale is another unit's outlet, which fails the exchanger.
bool hx_balance_flow(Pass& p, int option, double subcool[2], double superheat[2])
{
    for (int k = 1; k <= 2; ++k) {
        if (p.T[k - 1] == 0.0 && p.VF[k - 1] == 0.0) {
            if (subcool[k - 1] != 0.0)
                p.T[k - 1] = saturation(p, k, 0.0) - subcool[k - 1];
            else if (superheat[k - 1] != 0.0)
                p.T[k - 1] = saturation(p, k, 1.0) + superheat[k - 1];
        }
    }
    double q[2] {};
    for (int k = 1; k <= 2; ++k) {
        if (p.T[k - 1] > 0.0)
            heatex_flash_t(p, k, p.T[k - 1]);
        else
            hx_side_vp(p, k, p.VF[k - 1], estimate(k));
        q[k - 1] = p.Q;
    }
    // The previous engine always scales the second side, by a factor without a lower bound.
    const bool previous = tav::previousEngineRules();
    if (option == 1 || previous) {
        if (q[1] != 0.0) {
            const double f =
                previous ? std::abs(q[0] / q[1]) : std::max(std::abs(q[0] / q[1]), 1e-10);
            if (!previous && refuseScalingSide(2, f, "utility option, parameter 24",
                                               "the flow that takes the duty of side 1"))
                return false;
            scaleSide(p, 2, f);
            p.H[1] = hin(2) + q[1] * f;
        }
        p.Q = q[0];
    } else {
        if (q[0] != 0.0) {
            const double f = std::max(std::abs(q[1] / q[0]), 1e-10);
            if (refuseScalingSide(1, f, "utility option, parameter 24",
                                  "the flow that takes the duty of side 2"))
                return false;
            scaleSide(p, 1, f);
            p.H[0] = hin(1) + q[0] * f;
            q[0] *= f;
        }
        p.Q = q[0];
    }
    const int utility = option == 1 ? 2 : 1;
    sdir->fix_in[utility - 1] = short(uspec[UnitId]);
    if (utility <= nsout)
        sdir->fix_out[utility - 1] = short(uspec[UnitId]);
    return true;
}

/// Rating error of a pass state: (|Q| - U A N F LMTD) / (U A N F LMTD).
double ratingError(const Pass& p, double U, double A, double N, double sf, double tp, double t2in)
{
    float F = 1.0f, L = 0.0f;
    ftcorr(N, sf, tp, tin(1), p.T[0], t2in, p.T[1], &F, &L);
    const double Qc = A * U * N * F * L;
    return Qc > 0.0 ? (std::abs(p.Q) - Qc) / Qc : 1.0;
}

/// The rating for given U and area: the outlet state at which the duty of the streams equals
/// U A N F LMTD. Returns true with the fallback flag set when the solution is pinched.
void heatex_rating(Pass& p, double U, double A, double N, double sf, double tp, bool& fallback)
{
    fallback = false;
    uspec[Status] = 0.0f;
    if (!p.two) {
        // One stream against a utility at `utility_t_in`, taken as isothermal (a condensing or
        // boiling utility): a second outlet of a heater is its own liquid, not the utility.
        const double t2in = uspec[UtilityTIn];
        const double t2out = t2in;
        p.T[1] = t2out;
        double lo = std::min(tin(1), t2in), hi = std::max(tin(1), t2in);
        lo += 0.001;
        hi -= 0.001;
        if (hi <= lo) {
            fallback = true;
            p.Q = 0.0;
            heatex_flash_t(p, 1, tin(1));
            return;
        }
        // The duty U A F LMTD falls and the stream's duty rises as T1 moves toward the
        // utility: bisection on T1 between the inlet and the utility temperature.
        auto err = [&](double T1) {
            heatex_flash_t(p, 1, T1);
            float F = 1.0f, L = 0.0f;
            ftcorr(N, sf, tp, tin(1), T1, t2in, t2out, &F, &L);
            return std::abs(p.Q) - A * U * N * F * L;
        };
        double a = tin(1) < t2in ? lo : hi; // at the inlet end: no duty, full driving force
        double b = tin(1) < t2in ? hi : lo; // at the utility end: full duty, no driving force
        double ea = err(a), eb = err(b);
        if (ea * eb > 0.0) {
            // The area carries more than the approach of 0.001 allows.
            (void)err(b);
            return;
        }
        for (int it = 0; it < 100 && std::abs(b - a) > 1e-6; ++it) {
            const double m = 0.5 * (a + b);
            const double em = err(m);
            if ((em < 0.0) == (ea < 0.0)) {
                a = m;
                ea = em;
            } else {
                b = m;
                eb = em;
            }
        }
        const double T1 = 0.5 * (a + b);
        if (std::abs(err(T1)) > 1e-3 * std::max(std::abs(p.Q), 1.0))
            uspec[Status] = -float(SearchFailed);
        return;
    }
    // Two streams: the duty is searched between 0 and the maximum duty: an approach of 0.005 at
    // the end that pinches first, or, where the streams leave the exchanger side by side
    // (co-current flow, or one shell of an even number of tube passes), their outlets 0.005
    // apart. A co-current state beyond that has no log-mean difference at all.
    if (HTXR_type == 2 || (N == 1.0 && int(tp) % 2 == 0))
        heatex_spec_outlet_dt(p, tin(1) >= tin(2) ? 0.005 : -0.005);
    else
        hx_spec_approach(p, 0.005);
    uspec[Status] = 0.0f;
    const double Qmax = std::abs(p.Q);
    // An exchanger that carries the maximum duty leaves at that state; its log-mean difference
    // is the real one of the terminal temperatures.
    if (ratingError(p, U, A, N, sf, tp, tin(2)) <= 0.0)
        return;
    const double sign = tin(1) >= tin(2) ? -1.0 : 1.0;
    auto err = [&](double q) {
        hx_spec_duty(p, sign * q);
        return ratingError(p, U, A, N, sf, tp, tin(2));
    };
    double a = 1e-6 * Qmax, b = Qmax;
    double ea = err(a);
    for (int it = 0; it < 100 && (b - a) > 1e-7 * Qmax; ++it) {
        const double m = 0.5 * (a + b);
        const double em = err(m);
        if ((em < 0.0) == (ea < 0.0)) {
            a = m;
            ea = em;
        } else
            b = m;
    }
    if (std::abs(err(0.5 * (a + b))) > 1e-3)
        uspec[Status] = -float(SearchFailed);
}

/// Automatic mode with as many inlets as outlets: what is known on either side of each stream
/// is carried across, flows are scaled to the duty, and outlet states become given conditions.
void backCalculate()
{
    for (short i = 1; i <= std::min<short>(nsin, 2); ++i) {
        const int dropAt = i == 1 ? dp1 : dp2;
        const double kept = uspec[dropAt];
        fcopy(i, i);
        // A slot whose flash did not converge stays not defined (and the run's warnings say
        // so): the changes below read only defined slots, and the exchanger waits for its
        // inlets.
        (void)xflash(i);
        (void)xflash(short(-i));
        pcopy(i, i, kept);
        (void)xflash(i);
        (void)xflash(short(-i));
        if (sinp->pres[i - 1] > 0.0f && sout->pres[i - 1] > 0.0f)
            uspec[dropAt] = std::max(0.0f, sinp->pres[i - 1] - sout->pres[i - 1]);
    }
    auto change = [](int k) {
        return k <= nsin && sinp->defined[k - 1] == 1 && sout->defined[k - 1] == 1
                   ? double(sout->enth[k - 1]) - sinp->enth[k - 1]
                   : 0.0;
    };
    const double dH1 = change(1), dH2 = change(2);
    const double duty = uspec[Duty];
    switch (short(uspec[backcalc_option])) {
    case 1:
        if (nsin == 1 && duty != 0.0 && dH1 != 0.0) {
            sscale(1, std::abs(duty / dH1));
            sscale(-1, std::abs(duty / dH1));
        } else if (nsin >= 2 && dH1 != 0.0 && dH2 != 0.0) {
            sscale(1, std::abs(dH2 / dH1));
            sscale(-1, std::abs(dH2 / dH1));
        }
        break;
    case 2:
        if (dH1 != 0.0 && dH2 != 0.0) {
            sscale(2, std::abs(dH1 / dH2));
            sscale(-2, std::abs(dH1 / dH2));
        }
        break;
    case 3:
        if (sout->defined[0] == 1 && ((nsin == 1 && duty != 0.0) || (nsin >= 2 && dH2 != 0.0))) {
            sinp->enth[0] = float(sout->enth[0] - (nsin == 1 ? duty : -dH2));
            sinp->enth_spec[0] = short(-sout->id[0]);
            // Not converged: the inlet stays not defined and the exchanger waits for it.
            (void)xflash(1);
        }
        break;
    case 4:
        if (nsin >= 2 && dH1 != 0.0 && sout->defined[1] == 1) {
            sinp->enth[1] = float(sout->enth[1] + dH1);
            sinp->enth_spec[1] = short(-sout->id[1]);
            // Not converged: the inlet stays not defined and the exchanger waits for it.
            (void)xflash(2);
        }
        break;
    default:
        break;
    }
    for (int k = 1; k <= std::min<int>(nsout, 2); ++k) {
        if (sout->vfrac_spec[k - 1] != 0)
            uspec[k == 1 ? Vf1Out : Vf2Out] = sout->vfrac[k - 1];
        if (sout->temp_spec[k - 1] != 0)
            uspec[k == 1 ? T1Out : T2Out] = sout->temp[k - 1];
    }
    if (short(uspec[backcalc_option]) == 0 && nsout == 1 && sinp->defined[0] != 1 &&
        sout->defined[0] != 1) {
        if (sinp->enth_spec[0] != 0) {
            sout->enth[0] = float(sinp->enth[0] + duty);
            sout->enth_spec[0] = short(-sinp->id[0]);
        } else if (sout->enth_spec[0] != 0) {
            sinp->enth[0] = float(sout->enth[0] - duty);
            sinp->enth_spec[0] = short(-sout->id[0]);
        }
    }
}

// The solvers that stand in for this engine's own, and the pass they work on while they run.
HeatexRatingSolver s_ratingSolver = nullptr;
HeatexOutletDtSolver s_outletDtSolver = nullptr;
Pass* s_pass = nullptr;

HeatexSideState sideState()
{
    HeatexSideState s;
    if (!s_pass)
        return s;
    for (int k = 0; k < 2; ++k) {
        s.T[k] = float(s_pass->T[k]);
        s.H[k] = float(s_pass->H[k]);
        s.VF[k] = float(s_pass->VF[k]);
        s.P[k] = float(s_pass->P[k]);
    }
    s.Q = float(s_pass->Q);
    return s;
}

/// Runs a stand-in solver on the pass.
template <typename Call>
void onPass(Pass& p, Call call)
{
    s_pass = &p;
    call();
    s_pass = nullptr;
}

} // namespace

void setHeatexSolvers(HeatexRatingSolver rating, HeatexOutletDtSolver outletDt)
{
    s_ratingSolver = rating;
    s_outletDtSolver = outletDt;
}

HeatexSideState hx_side_state()
{
    return sideState();
}

HeatexSideState hx_side_tp(short k, double T)
{
    if (!s_pass || (k != 1 && k != 2))
        return sideState();
    // The pass's duty stays side 1's; the flashed side's own duty is returned beside it.
    const double q1 = s_pass->Q;
    heatex_flash_t(*s_pass, k, T);
    const double dq = s_pass->Q;
    if (k == 2)
        s_pass->Q = q1;
    HeatexSideState s = sideState();
    s.dQ = float(dq);
    return s;
}

HeatexSideState hx_side_vt(short k, double T, double vf)
{
    if (!s_pass || (k != 1 && k != 2))
        return sideState();
    const double q1 = s_pass->Q;
    heatex_flash_vt(*s_pass, k, T, vf);
    const double dq = s_pass->Q;
    if (k == 2)
        s_pass->Q = q1;
    HeatexSideState s = sideState();
    s.dQ = float(dq);
    return s;
}

HeatexSideState hx_spec_temp(double T1, double T2)
{
    if (s_pass)
        heatex_spec_t(*s_pass, T1, T2);
    return sideState();
}

HeatexSideState hx_spec_vf(double VF1, double VF2)
{
    if (s_pass)
        heatex_spec_vf(*s_pass, VF1, VF2);
    return sideState();
}

/// A coefficient (parameter 15) and an area (parameter 16) given rate the exchanger: an outlet
/// condition given beside them does not set its outlets. Names those given among the run's
/// warnings; true when any is.
bool warnRatingUnused(bool two)
{
    const std::pair<int, const char*> conditions[] = {
        {T1Out, "outlet temperature 1 (parameter 4)"},
        {T2Out, "outlet temperature 2 (parameter 5)"},
        {Vf1Out, "outlet vapour fraction 1 (parameter 6)"},
        {Vf2Out, "outlet vapour fraction 2 (parameter 7)"},
        {approach_dt, "temperature approach (parameter 8)"},
        {Duty, "heat duty (parameter 9)"},
        {subcool1, "subcooling (parameter 10)"},
        {superheat1, "superheat (parameter 11)"},
        {hot_out_cold_in_dt, "hot outlet less cold inlet temperature (parameter 12)"},
        {hot_in_cold_out_dt, "hot inlet less cold outlet temperature (parameter 13)"},
        {outlet_dt, "outlet temperature difference (parameter 43)"},
        {subcool2, "subcooling 2 (parameter 36)"},
        {superheat2, "superheat 2 (parameter 37)"},
        {dt1_change, "temperature change 1 (parameter 46)"},
        {dt2_change, "temperature change 2 (parameter 47)"}};
    std::string unused;
    for (const auto& [parameter, what] : conditions)
        if (uspec[parameter] != 0.0f)
            unused += std::string(unused.empty() ? "" : ", ") + what;
    if (unused.empty() || iauto == 1)
        return false;
    tav::noteRunWarning(std::string("Warning: ") + (two ? "exchanger " : "heater ") +
                        std::to_string(int(uspec[UnitId])) +
                        ": the overall coefficient (parameter 15) and the area (parameter 16) "
                        "given rate it; the " +
                        unused + " given is not used; the outlets are those the rating reaches.");
    return true;
}

void heatex_calc()
{
    HTXR_type = 0;
    const short outletsGiven = nsout;
    // The mean difference and its factor are this calculation's, and so are a heater's U and
    // area, which only its rating finds: a mode that finds none of them (a heater given its
    // outlet after a rating) leaves them at 0, which every table shows as not calculated, never
    // the numbers of the mode before. (A two-stream exchanger's area stands as its record holds
    // it where no mode finds one: the cost pass prices that area.)
    uspec[Ft] = 0.0f;
    uspec[Lmtd] = 0.0f;
    if (nsin < 2) {
        uspec[u_result] = 0.0f;
        uspec[area_result] = 0.0f;
    }
    Pass p;
    p.two = nsin >= 2;
    // The outlets as loaded, which a pass whose flash gives no result leaves in place.
    const SOUTPUTS loaded = *sout;

    auto finish = [&]() {
        HTXR_type = 0;
        nsout = outletsGiven;
        const float ft = uspec[Ft];
        // A low correction factor is a warning: it covers neither a failed pass nor another
        // status, a temperature cross above all, which may mean the answer is not the one asked.
        // The previous engine lets the warning stand over any status of its own.
        const bool unclaimed =
            uspec[Status] == 0.0f || (tav::previousEngineRules() && uspec[Status] >= 0.0f);
        if (ft > 0.0f && ft < 0.6f && unclaimed)
            uspec[Status] = float(LowCorrection);
        else if (ft >= 0.6f && uspec[Status] == float(LowCorrection))
            uspec[Status] = 0.0f;
        else if (ft <= 0.0f && uspec[Lmtd] > 0.0f)
            uspec[Ft] = 1.0f;
    };

    if (iauto == 1 && nsin == nsout)
        backCalculate();
    if (iauto == 1)
        for (int k = 0; k < nsin && k < NumSlots; ++k)
            if (sinp->defined[k] != 1) {
                finish();
                return;
            }

    if (nsin == 2 && nsout == 3)
        nsout = 2;
    for (short k = 1; k <= std::min<short>(nsin, nsout); ++k)
        fcopy(k, k);
    for (int i : {cross_flag, Cleared38, rating_fallback_flag, zone_mtd, zone_area_required})
        uspec[i] = 0.0f;
    HTXR_type = short(uspec[flow_arrangement]);

    // Outlet pressures.
    p.P[0] = pin(1) - uspec[dp1];
    if (p.two)
        p.P[1] = pin(2) - (nsout >= 2 ? uspec[dp2] : 0.0f);
    if (uspec[P1Out] > 0.0f) {
        p.P[0] = uspec[P1Out];
        uspec[dp1] = float(pin(1) - uspec[P1Out]);
    }
    if (p.two && uspec[P2Out] > 0.0f) {
        p.P[1] = uspec[P2Out];
        uspec[dp2] = float(pin(2) - uspec[P2Out]);
    }
    if (p.two && HTXR_type == 1 && uspec[t2_bubble] > 0.0f) {
        auto feed = inletFlows(2);
        const float pb = Get_Bubble_P(feed.data(), uspec[t2_bubble], pin(2));
        if (pb > 0.0f) {
            p.P[1] = pb;
            uspec[dp2] = float(pin(2) - pb);
        }
    }
    // An outlet at 0 psia or below is no state: the exchanger fails naming the drop that takes
    // it there, before a flash works on it (the unit after it would be blamed).
    for (int k = 0; k < (p.two ? 2 : 1); ++k)
        if (!(p.P[k] > 0.0) && (k == 0 ? sinp->flow[0] : sinp->flow[1]) > 0.0f) {
            // Told in the run's messages and its summary, as the flash's refusals are.
            const std::string text =
                tav::messageText(NoOutletPressure, int(uspec[1]), int(k == 0 ? dp1 : dp2), k + 1,
                                 tav::jobUnitText(p.P[k], 4).c_str());
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
            uspec[Status] = -float(NoOutletPressureStatus);
            finish();
            return;
        }

    // A negligible stream passes unchanged.
    if (p.two && short(uspec[utility_option]) != 1) {
        const double f1 = sinp->flow[0], f2 = sinp->flow[1];
        if (f1 < 1e-7 * f2 || f2 < 1e-7 * f1) {
            if (Dynamics == 0) {
                prnmsg(NegligibleStream);
                uspec[Status] = float(NegligibleStream);
            }
            for (short k = 1; k <= std::min<short>(2, nsout); ++k) {
                scopy(k, k, 1.0);
                if (p.P[k - 1] > 0.0)
                    sout->pres[k - 1] = float(p.P[k - 1]);
            }
            // The other stream takes no heat it could notice; the negligible one's outlet was
            // never brought to the exchanger's conditions, so it is not calculated rather than
            // printed at its inlet state against the unit's approach.
            const short small = f1 < 1e-7 * f2 ? 0 : 1;
            if (Dynamics == 0 && small < nsout && sinp->flow[small] > 0.0f) {
                sout->temp[small] = 0.0f;
                uspec[Status] = -float(NegligibleStream);
            }
            uspec[duty_result] = 0.0f;
            finish();
            return;
        }
    }

    // A heater rated for its area exchanges with a utility whose inlet temperature must be given.
    if (!p.two && uspec[u_overall] > 0.0f && uspec[AreaGiven] > 0.0f &&
        !(uspec[UtilityTIn] > 0.0f)) {
        prnmsg(NoUtilityTemperature);
        uspec[Status] = -float(NoUtilityTemperature);
        scopy(1, 1, 1.0);
        if (p.P[0] > 0.0)
            sout->pres[0] = float(p.P[0]);
        uspec[duty_result] = 0.0f;
        finish();
        return;
    }

    // The given conditions.
    double T1 = uspec[T1Out], T2 = uspec[T2Out], VF1 = uspec[Vf1Out], VF2 = uspec[Vf2Out];
    double approach = std::abs(uspec[approach_dt]);
    double Q = uspec[Duty];
    double subcool[2] = {std::abs(uspec[subcool1]), std::abs(uspec[subcool2])};
    double superheat[2] = {std::abs(uspec[superheat1]), std::abs(uspec[superheat2])};
    double outletDt = uspec[outlet_dt];
    if (std::abs(uspec[dt1_change]) > 1e-20)
        T1 = tin(1) + uspec[dt1_change];
    if (p.two && std::abs(uspec[dt2_change]) > 1e-20)
        T2 = tin(2) + uspec[dt2_change];
    const bool isRating = uspec[u_overall] > 0.0f && uspec[AreaGiven] > 0.0f;
    const double U = uspec[u_overall] > 0.0f ? uspec[u_overall] : 100.0;
    const double A = uspec[AreaGiven] > 0.0f ? uspec[AreaGiven] : 300.0;
    const double N = uspec[NShells] > 0.0f ? uspec[NShells] : 1.0;
    const double sf = uspec[ft_shell_factor] > 0.0f ? uspec[ft_shell_factor] : 1.0;
    const double tp = uspec[TubePasses] > 0.0f ? uspec[TubePasses] : 1.0;
    const short zones = short(std::min(uspec[n_zones], 20.0f));
    if (HTXR_type == 2 && approach != 0.0) {
        outletDt = tin(1) > tin(2) ? approach : -approach;
        approach = 0.0;
    }
    const int option = short(uspec[utility_option]);
    bool fallback = false;

    if (isRating) {
        if (s_ratingSolver) {
            // One stream against a utility that holds its inlet temperature.
            if (!p.two)
                p.T[1] = uspec[UtilityTIn];
            onPass(p, [&] { fallback = s_ratingSolver(U, A, N, sf, tp); });
        } else
            heatex_rating(p, U, A, N, sf, tp, fallback);
        const double t2in = p.two ? tin(2) : double(uspec[UtilityTIn]);
        if (!p.two) {
            float F = 1.0f, L = 0.0f;
            ftcorr(N, sf, tp, tin(1), p.T[0], t2in, p.T[1], &F, &L);
            uspec[Ft] = F;
            uspec[Lmtd] = L;
        }
        if (fallback || std::abs(tin(1) - p.T[1]) < 0.001 ||
            (p.two && std::abs(tin(2) - p.T[0]) < 0.001)) {
            const double q = std::abs(p.Q);
            hx_spec_duty(p, (p.two && tin(1) >= tin(2)) ? -q : (p.two ? q : p.Q));
            float F = 1.0f, L = 0.0f;
            ftcorr(N, sf, tp, tin(1), p.T[0], t2in, p.T[1], &F, &L);
            uspec[Ft] = F;
            uspec[Lmtd] = float(q / (A * U * N * F));
            uspec[rating_fallback_flag] = 1.0f;
            fallback = true;
        }
        // A coefficient and an area given rate the heater: the record holds the outlet
        // temperatures and the duty reached in place of those given beside them, so that the
        // report prints no value the rating did not reach.
        if (warnRatingUnused(p.two)) {
            if (uspec[T1Out] != 0.0f)
                uspec[T1Out] = float(p.T[0]);
            if (uspec[T2Out] != 0.0f && p.two)
                uspec[T2Out] = float(p.T[1]);
            if (uspec[Duty] != 0.0f)
                uspec[Duty] = float(p.two ? std::abs(p.Q) : p.Q);
            if (uspec[dt1_change] != 0.0f)
                uspec[dt1_change] = float(p.T[0] - tin(1));
            if (uspec[dt2_change] != 0.0f && p.two)
                uspec[dt2_change] = float(p.T[1] - tin(2));
        }
    } else if (!p.two || (option != 1 && option != 3)) {
        if (!p.two) {
            VF2 = T2 = subcool[1] = superheat[1] = 0.0;
            const int given = (uspec[T1Out] != 0.0f) + (uspec[Vf1Out] != 0.0f) +
                              (uspec[Duty] != 0.0f) + (uspec[subcool1] != 0.0f) +
                              (uspec[superheat1] != 0.0f);
            // A heater given two outlet conditions cannot meet both: the answer of one is not
            // the one asked of the other, so the unit fails, naming what it was given.
            if (iauto != 1 && given >= 2) {
                std::string named;
                const std::pair<int, const char*> conditions[] = {
                    {T1Out, "outlet temperature (parameter 4)"},
                    {Vf1Out, "outlet vapour fraction (parameter 6)"},
                    {Duty, "heat duty (parameter 9)"},
                    {subcool1, "subcooling (parameter 10)"},
                    {superheat1, "superheat (parameter 11)"}};
                for (const auto& [parameter, what] : conditions)
                    if (uspec[parameter] != 0.0f)
                        named += std::string(named.empty() ? "" : " and ") + what;
                prnmsg(SeveralSpecs);
                tav::noteRunWarning("Error: heater " + std::to_string(int(uspec[1])) +
                                    " is given its " + named +
                                    ": it can meet one only, and one answer met would not be "
                                    "the other asked; give one; not calculated.");
                uspec[Status] = float(SeveralSpecs);
            }
        }
        // With two streams the duty always cools the hotter one, whatever its sign.
        if (p.two && tin(1) >= tin(2))
            Q = -std::abs(Q);
        else if (p.two)
            Q = std::abs(Q);
        if (VF1 != 0.0 || VF2 != 0.0)
            heatex_spec_vf(p, VF1, VF2);
        else if (T1 != 0.0 || T2 != 0.0)
            heatex_spec_t(p, T1, T2);
        else if (approach != 0.0 && p.two)
            hx_spec_approach(p, approach);
        else if (Q != 0.0)
            hx_spec_duty(p, Q);
        else if (subcool[0] != 0.0)
            heatex_spec_t(p, saturation(p, 1, 0.0) - subcool[0], 0.0);
        else if (subcool[1] != 0.0)
            heatex_spec_t(p, 0.0, saturation(p, 2, 0.0) - subcool[1]);
        else if (superheat[0] != 0.0)
            heatex_spec_t(p, saturation(p, 1, 1.0) + superheat[0], 0.0);
        else if (superheat[1] != 0.0)
            heatex_spec_t(p, 0.0, saturation(p, 2, 1.0) + superheat[1]);
        else if (p.two && uspec[hot_out_cold_in_dt] != 0.0f)
            hx_spec_hot_out_dt(p, uspec[hot_out_cold_in_dt]);
        else if (p.two && uspec[hot_in_cold_out_dt] != 0.0f)
            hx_spec_cold_out_dt(p, uspec[hot_in_cold_out_dt]);
        else if (p.two && outletDt != 0.0) {
            if (s_outletDtSolver)
                onPass(p, [&] { s_outletDtSolver(outletDt); });
            else
                heatex_spec_outlet_dt(p, outletDt);
        } else if (iauto == 1) {
            finish();
            return;
        } else if (p.two)
            hx_spec_approach(p, 10.0);
        else
            heatex_spec_t(p, tin(1), 0.0);
    } else {
        p.T[0] = T1;
        p.T[1] = T2;
        p.VF[0] = VF1;
        p.VF[1] = VF2;
        if (!hx_balance_flow(p, option, subcool, superheat)) {
            finish();
            return;
        }
    }

    // A flash of the pass gave no outlet state: the outlets stay as loaded and not calculated,
    // and the unit fails (the last trial of a search that ran out of its limits, such as 5 R,
    // is no result).
    if (p.noResult[0] || (p.two && p.noResult[1])) {
        // A heater's duty past what its stream takes between the lowest and the highest
        // temperature of the enthalpy flash is refused by name, with the duties it takes there
        // (the status stays the flash's, which the recycle and rating searches read).
        double lowest = 0.0, highest = 0.0;
        if (!p.two && !isRating && VF1 == 0.0 && T1 == 0.0 && Q != 0.0 &&
            heaterDutyRange(p, lowest, highest) && (Q < lowest || Q > highest))
            for (const std::string& text :
                 {tav::messageText(DutyOutOfRange, int(uspec[UnitId]),
                                   tav::jobUnitText(Q, 6, 6).c_str(),
                                   Q > highest ? "above" : "below",
                                   tav::jobUnitText(Q > highest ? searchedTemperatures(p.P[0]).high
                                                                : searchedTemperatures(p.P[0]).low,
                                                    2, 6)
                                       .c_str()),
                  tav::messageText(
                      DutyRange, tav::jobUnitText(searchedTemperatures(p.P[0]).low, 2, 6).c_str(),
                      tav::jobUnitText(searchedTemperatures(p.P[0]).high, 2, 6).c_str(),
                      tav::jobUnitText(lowest, 6, 6).c_str(),
                      tav::jobUnitText(highest, 6, 6).c_str())}) {
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
            }
        failWithoutFlashResult(loaded, outletsGiven);
        finish();
        return;
    }
    // A side asked for a vapour fraction where its vapour and liquid are one phase: no outlet
    // has it, and the unit fails naming the side, the fraction and the pressure.
    for (int k = 1; k <= (p.two ? 2 : 1); ++k) {
        if (!p.onePhase[k - 1])
            continue;
        char text[300];
        std::snprintf(text, sizeof text,
                      "Error: unit %d: side %d is asked to leave at a vapour fraction of %g, but "
                      "its vapour and liquid are one phase at %s; its outlets are not calculated.",
                      int(uspec[UnitId]), k, p.VF[k - 1],
                      tav::jobUnitText(p.P[k - 1], 4, 6).c_str());
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        failWithoutFlashResult(loaded, outletsGiven, VapourFractionOnePhase);
        finish();
        return;
    }

    // Results.
    if (p.two && !fallback) {
        float F = 1.0f, L = 0.0f;
        ftcorr(N, sf, tp, tin(1), p.T[0], tin(2), p.T[1], &F, &L);
        uspec[Ft] = F;
        uspec[Lmtd] = L;
    }
    if (!p.two && uspec[duty_divisor] != 0.0f)
        uspec[duty_quotient] = float(std::abs(p.Q / uspec[duty_divisor]));
    if (isRating) {
        uspec[u_result] = uspec[u_overall];
        uspec[area_result] = uspec[AreaGiven];
    } else if (uspec[Lmtd] > 0.0f && uspec[Ft] > 0.0f) {
        const double base = std::abs(p.Q) / uspec[Lmtd] / uspec[Ft];
        if (uspec[u_overall] > 0.0f) {
            uspec[area_result] = float(base / uspec[u_overall] / N);
            uspec[u_result] = uspec[u_overall];
        } else if (uspec[AreaGiven] > 0.0f) {
            uspec[u_result] = float(base / uspec[AreaGiven] / N);
            uspec[area_result] = uspec[AreaGiven];
        }
    }
    uspec[duty_result] = float(p.two ? std::abs(p.Q) : p.Q);

    if (!(!p.two && nsout >= 2)) {
        const int n = components();
        for (int k = 1; k <= std::min<int>(p.two ? 2 : 1, nsout); ++k) {
            const std::size_t s = std::size_t(k - 1);
            if (eout)
                std::copy_n(p.species[s].begin(), n, eout->flow[s]);
            if (true_species) {
                double sum = 0.0;
                for (int i = 0; i < n; ++i) {
                    sout->comp[s][i] = p.summed[s][std::size_t(i)];
                    sum += p.summed[s][std::size_t(i)];
                }
                sout->flow[s] = float(sum);
            } else {
                std::copy_n(sinp->comp[s], n, sout->comp[s]);
                sout->flow[s] = sinp->flow[s];
            }
            sout->temp[s] = float(p.T[s]);
            sout->pres[s] = float(p.P[s]);
            sout->vfrac[s] = float(p.VF[s]);
            sout->enth[s] = float(p.H[s]);
        }
    }

    if (p.two) {
        const bool oneHot = tin(1) > tin(2);
        bool cross;
        if (oneHot)
            cross = p.T[1] > tin(1) || p.T[0] < tin(2) || p.H[0] > hin(1);
        else
            cross = p.T[1] < tin(1) || p.T[0] > tin(2) || p.H[1] > hin(2);
        const int passes = int(tp);
        // One shell of an even number of tube passes runs with its outlets crossed up to its
        // limit, where its correction factor still exists: past it no area gives the outlets.
        if (N == 1.0 && passes % 2 == 0 && (oneHot ? p.T[1] > p.T[0] : p.T[1] < p.T[0]) &&
            (tav::previousEngineRules() ||
             !heatex_correction_reached(N, sf, passes, tin(1), p.T[0], tin(2), p.T[1])))
            cross = true;
        if (cross) {
            uspec[cross_flag] = 1.0f;
            uspec[Status] = float(TemperatureCross);
        }
        if ((p.H[0] - hin(1)) * (p.H[1] - hin(2)) > 0.0)
            uspec[Status] = -float(SameDirection);
        if (zones >= 2)
            heatex_zones(tin(1), tin(2), pin(1), pin(2), hin(1), hin(2), sinp->vfrac[0],
                         sinp->vfrac[1], p.T[0], p.T[1], p.P[0], p.P[1], p.H[0], p.H[1], p.VF[0],
                         p.VF[1], zones, U, N, sf, tp);
    }

    for (int k = 0; k < nsout; ++k)
        sout->defined[k] = 1;
    uspec[p1_out_result] = float(p.P[0]);
    if (p.two) {
        uspec[p2_out_result] = float(p.P[1]);
        uspec[p2_in_result] = float(p.P[1] + uspec[dp2]);
    }

    if (p.two && outletsGiven == 3) {
        // Outlet 1 leaves as its vapour, outlet 3 as its liquid.
        auto feed = std::vector<float>(MaxComponents, 0.0f);
        std::copy_n(sout->comp[0], components(), feed.begin());
        FlashOut f;
        std::vector<float> species(MaxComponents, 0.0f);
        if (MDL_hspflash(feed.data(), p.P[0], p.H[0], 0, p.T[0], f.V.data(), f.L.data(), &f.Vt,
                         &f.Lt, &f.T, &f.Hv, &f.Hl, &f.Ht, f.K.data(), &f.vf,
                         species.data()) != 0) {
            // The split's last trial is no vapour and liquid: the unit fails as for a pass
            // without a flash result.
            failWithoutFlashResult(loaded, outletsGiven);
            finish();
            return;
        }
        std::copy_n(f.V.begin(), components(), sout->comp[0]);
        std::copy_n(f.L.begin(), components(), sout->comp[2]);
        sout->flow[0] = f.Vt;
        sout->flow[2] = f.Lt;
        sout->enth[0] = f.Hv;
        sout->enth[2] = f.Hl;
        sout->temp[0] = sout->temp[2] = f.T;
        sout->pres[0] = sout->pres[2] = float(p.P[0]);
        sout->vfrac[0] = 1.0f;
        sout->vfrac[2] = 0.0f;
        sout->defined[2] = 1;
        if (eout) {
            std::copy_n(eout->flow[0], components(), eout->flow[2]);
            std::fill_n(eout->flow[0], components(), 0.0f);
        }
    } else if (!p.two && nsout >= 2) {
        endflash(nsout, p.T[0], p.P[0], p.VF[0], p.H[0]);
    }
    finish();
}

namespace {

/// Whether the trial outlets lie within what the shells reach at some area: the multi-pass
/// correction factor exists there (true for a single tube pass).
bool passesReach()
{
    const double shells = std::max(1.0f, uspec[NShells]);
    const double sf = uspec[ft_shell_factor] > 0.0f ? uspec[ft_shell_factor] : 1.0;
    return heatex_correction_reached(shells, sf, std::max(1, int(uspec[TubePasses])), tin(1),
                                     sout->temp[0], tin(2), sout->temp[1]);
}

/// The error of a trial duty in the duty search: 1 - area required / area given.
double dutyError(double x, short zones)
{
    // A cross is that of this trial's outlets, not one left by an earlier trial of the search.
    if (uspec[Status] == float(TemperatureCross)) {
        uspec[Status] = 0.0f;
        uspec[cross_flag] = 0.0f;
    }
    uspec[Duty] = float(x);
    heatex_calc();
    UploadCountError(short(uspec[UnitId]));
    const double N = uspec[NShells] > 0.0f ? uspec[NShells] : 1.0;
    double required;
    // The zone profile needs the area of all shells together; the given area is per shell.
    if (zones > 1)
        required = uspec[zone_area_required] / N;
    else if (uspec[TubePasses] > 1.0f && short(uspec[flow_arrangement]) == 0 &&
             !tav::previousEngineRules() && !passesReach())
        return -1.0e3; // past the shell's reach no area gives these outlets
    else {
        const double d = double(uspec[Lmtd]) * givenU * uspec[Ft] * N;
        required = d != 0.0 ? std::abs(x / d) : 0.0;
    }
    return 1.0 - required / givenA;
}

short heatex_u_residual(short, double* x, double* f, double* err)
{
    const short zones = short(uspec[n_zones]);
    *f = dutyError(*x, zones);
    *err = std::abs(*f);
    if (zones <= 1 && (uspec[Lmtd] == 0.0f || uspec[Ft] == 0.0f))
        return 1;
    return 0;
}

/// A dynamic step first rates the exchanger directly for its area and coefficient, unless both
/// streams are pure (a single component above 0.999 of the flow); false when the duty search
/// is still needed.
bool dynamicRating()
{
    auto pure = [](int k) {
        const double flow = sinp->flow[k - 1];
        for (int i = 0; i < components(); ++i)
            if (sinp->comp[k - 1][i] > 0.999 * flow)
                return true;
        return false;
    };
    uspec[Vf1Out] = uspec[Vf2Out] = 0.0f;
    if (!(pure(1) && pure(2))) {
        uspec[Status] = 0.0f;
        uspec[duty_result] = 0.0f;
        heatex_calc();
        if (std::abs(uspec[Status]) != float(SearchFailed))
            return true;
    }
    uspec[Status] = 0.0f;
    uspec[duty_result] = 0.0f;
    return false;
}

/// The largest duty the streams can exchange: the solver's pass at an approach of `dt` (as the
/// outlet difference for one shell of an even number of tube passes), the status `status` set
/// during the pass. The cross flag and both differences are cleared afterwards.
double maximumDuty(float dt, float status)
{
    if (oneShell)
        uspec[outlet_dt] = tin(1) >= tin(2) ? dt : -dt;
    else
        uspec[approach_dt] = dt;
    uspec[Status] = status;
    heatex_calc();
    uspec[Status] = 0.0f;
    const double q = std::abs(uspec[duty_result]);
    uspec[cross_flag] = uspec[approach_dt] = uspec[outlet_dt] = 0.0f;
    return q;
}

/// The search has reached the maximum duty: the cross flag, and message and status 662 (3565 for
/// one shell of an even number of tube passes).
void maximumDutyReached()
{
    uspec[cross_flag] = 1.0f;
    const short msg = oneShell ? OneShellCross : TemperatureCross;
    prnmsg(msg);
    uspec[Status] = float(msg);
}

/// The first trial duty of a search from the last duty X, kept inside the maximum duty.
double startDuty(double X, double Qmax, bool print)
{
    if (X < 1e-6)
        X = 0.5 * Qmax;
    else if (X < 0.01 * Qmax)
        X = 0.01 * Qmax;
    if (X < 1e-6 * std::abs(hin(1)))
        X = 1e-6 * std::abs(hin(1));
    if (X > 0.99 * Qmax)
        X = 0.99 * Qmax;
    if (print)
        dspmsg("Max Q = %g\n", double(Get_Heat_Rate(Qmax)));
    return X;
}

/// The largest duty shells of several tube passes rated by U and A reach. One shell's outlets
/// may cross (the tube side leaving beyond the shell side's outlet) up to the shell's limit, the
/// effectiveness 2 / (1 + Cr + sqrt(1 + Cr^2)) of an infinite area, where the correction factor
/// falls to 0; N shells in series reach (X^N - 1) / (X^N - Cr) with X = (1 - e1 Cr) / (1 - e1) at
/// that limit e1 of each shell, short of the pinch of counter-current flow. The duty between
/// `from` (reached: the outlets meeting in one shell, a small duty for several) and the pinch at
/// which the correction factor ceases to exist.
double passesLimit(double from)
{
    const bool one = oneShell;
    oneShell = false;
    const double pinch = maximumDuty(0.002f, float(MaxDutyCall));
    oneShell = one;
    double lo = from, hi = pinch;
    uspec[Duty] = float(hi);
    heatex_calc();
    if (passesReach())
        lo = hi;
    for (int k = 0; k < 40 && hi - lo > 1e-7 * hi; ++k) {
        const double mid = 0.5 * (lo + hi);
        uspec[Duty] = float(mid);
        heatex_calc();
        (passesReach() ? lo : hi) = mid;
    }
    uspec[Duty] = 0.0f;
    return lo;
}

/// The duty search for a given area and coefficient with two streams: the duty at which the
/// outlet-condition solver needs the given area.
void dutySearch(double U, double A)
{
    givenU = U;
    givenA = A;
    // The outlet conditions given beside the coefficient and the area are cleared for the
    // search: the run names them.
    (void)warnRatingUnused(true);
    const float savedHtol = htol;
    htol = std::max(0.1f * htol, 1e-5f);
    for (int i = 4; i <= 8; ++i)
        uspec[i] = 0.0f;
    for (int i = 10; i <= 14; ++i)
        uspec[i] = 0.0f;
    uspec[AreaGiven] = 0.0f;
    uspec[outlet_dt] = 0.0f;
    double X = std::abs(uspec[duty_result]);
    uspec[Duty] = 0.0f;
    const short zones = short(uspec[n_zones]);
    const bool print = Dynamics == 0 && iauto != 2;

    auto end = [&]() {
        uspec[u_overall] = uspec[u_result] = float(U);
        uspec[AreaGiven] = uspec[area_result] = float(A);
        uspec[Duty] = 0.0f;
        htol = savedHtol;
    };

    if (std::abs(tin(1) - tin(2)) < 0.00201) {
        uspec[Duty] = 1e-8f;
        heatex_calc();
        end();
        return;
    }
    double Qmax = maximumDuty(0.002f, float(MaxDutyCall));
    // Shells of several tube passes reach less than the pinch of counter-current flow: the
    // search runs up to their own limit, past which no area gives the outlets.
    const bool crosses = uspec[TubePasses] > 1.0f && zones < 2 &&
                         short(uspec[flow_arrangement]) == 0 && !tav::previousEngineRules();
    if (crosses && Qmax > 0.0)
        Qmax = passesLimit(oneShell ? Qmax : 1e-3 * Qmax);
    if (Dynamics != 0 &&
        (Qmax < 0.001 || (sinp->flow[0] < 0.01 * ftol && sinp->flow[1] < 0.01 * ftol))) {
        // Nothing to exchange in this step.
        uspec[duty_result] = 1e-12f;
        end();
        return;
    }
    X = startDuty(X, Qmax, print);

    // The duty carries the sign convention of the solver: it cools the hotter stream 1.
    double e = 0.0;
    bool bisect = true;
    for (int k = 0; k < 50; ++k) {
        if (iesc() != 0 || Esc_Calc != 0)
            break;
        if (k == 0)
            e = dutyError(X, zones);
        if (print) {
            dspmsg("Iteration %d, Q = %g error = %e\n", k, double(Get_Heat_Rate(X)), e);
        }
        if (std::abs(e) < htol && !(k == 0 && run_sens != 0)) {
            bisect = false;
            break;
        }
        double h = std::max(0.005 * std::abs(X), 1.0);
        if (X > 0.5 * Qmax)
            h = -h;
        const double eh = dutyError(X + h, zones);
        const double slope = (eh - e) / h;
        if (std::abs(slope) < 1e-15) {
            dspmsg("Slope = 0.\n");
            break;
        }
        double s = -e / slope;
        if (k >= 10 && (std::abs(s) / (std::abs(X) + 1e-4) < 1e-5 || std::abs(X) / Qmax > 0.9999)) {
            // The last pass was the perturbed one: the outlets are those of the accepted duty.
            (void)dutyError(X, zones);
            bisect = false;
            break;
        }
        s = std::clamp(s, -0.3 * Qmax, 0.3 * Qmax);
        double f = 1.0;
        bool stop = false;
        while (true) {
            const double x = std::clamp(X + f * s, 1e-4 * Qmax, Qmax);
            const double ex = dutyError(x, zones);
            if (X >= Qmax && x >= Qmax) {
                // One shell whose area is large enough for its limit runs at the limit (to
                // the bisection's resolution); the correction factor printed is the one U A
                // gives there, which lies between the factor at that duty and 0 at the limit.
                const bool atLimit = crosses && dutyError(Qmax, zones) >= 0.0 && uspec[Lmtd] > 0.0f;
                if (atLimit)
                    uspec[Ft] = float(Qmax / (U * A * double(uspec[Lmtd])));
                maximumDutyReached();
                if (!atLimit && uspec[TubePasses] > 1.0f && uspec[flow_arrangement] != 2.0f) {
                    // Shells of several tube passes are rated up to one shell's limit (over
                    // zones, to the duty at which its outlets meet), or to the pinch of
                    // counter-current flow, which
                    // several shells in series approach but never reach (their correction
                    // factor falls to 0 before): a given area that needs that duty would take
                    // them past it, and the duty, the outlets and the correction factor the
                    // unit would print are not those of that area.
                    char text[260];
                    std::snprintf(text, sizeof text,
                                  "Error: exchanger %d: its area %s at U %s takes its %d shell(s) "
                                  "of %d tube passes to the duty %s, %s; not calculated.",
                                  int(uspec[1]), tav::jobUnitText(A, 8, 6).c_str(),
                                  tav::jobUnitText(U, 9, 6).c_str(),
                                  std::max(1, int(uspec[NShells])), int(uspec[TubePasses]),
                                  tav::jobUnitText(Qmax, 6, 6).c_str(),
                                  crosses    ? "the most its shells reach at any area"
                                  : oneShell ? "past which the shell's outlets meet"
                                             : "the pinch of counter-current flow, which the "
                                               "shells never reach");
                    tav::host().printMessage(text);
                    tav::noteRunWarning(text);
                    uspec[Status] = float(PassesAreaBeyondReach);
                }
                stop = true;
                break;
            }
            if (std::abs(ex) < std::abs(e) || f < 0.05) {
                X = x;
                e = ex;
                break;
            }
            f *= 0.5;
        }
        if (stop) {
            bisect = false;
            break;
        }
    }
    if (bisect) {
        double x = 0.0, fx = 0.0;
        if (BiSec(1e-10, Qmax, 1e-5, heatex_u_residual, &x, &fx) == 1) {
            (void)dutyError(x, zones);
            uspec[Status] = 0.0f;
        } else {
            uspec[Status] = -float(SearchFailed);
            prnmsg(SearchFailed);
        }
    }
    end();
}

/// Zones a rating by U and A takes where a side changes phase and none were given.
constexpr short PhaseChangeZones = 20;

/// A side that condenses or boils inside the exchanger has a curve the end temperatures'
/// log-mean difference does not describe (its duty would be far off): the rating by U and A is
/// made again over zones of equal duty, which are kept (parameter 20) and said among the run's
/// warnings.
void rateAPhaseChangeByZones(double U, double A)
{
    int changes = 0;
    for (int k = 1; k <= 2 && changes == 0; ++k)
        if (std::abs(double(sout->vfrac[k - 1]) - double(sinp->vfrac[k - 1])) > 1e-4)
            changes = k;
    // Ends past what the shells reach fail the unit by name whatever the curve.
    if (changes == 0 || !passesReach())
        return;
    char text[260];
    std::snprintf(text, sizeof text,
                  "Warning: exchanger %d: side %d condenses or boils inside, where the end "
                  "temperatures' LMTD does not hold: rated by U and A over %d zones.",
                  int(uspec[UnitId]), changes, int(PhaseChangeZones));
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    uspec[n_zones] = float(PhaseChangeZones);
    dutySearch(U, A);
}

} // namespace

namespace {

/// The steam-valve utility mode: stream 2 is a condensing utility fed through the valve unit;
/// its pressure after the valve is found so that the area required equals the given area, the
/// utility flow following the valve's law flow = C sqrt(Ps^2 - p^2).
void heatex_valve_utility(short valve)
{
    EBUFFER v;
    if (Get_Unit_Rec(&v, valve) != 0 || v.streams[0] <= 0 || v.streams[1] >= 0) {
        heatex_calc();
        return;
    }
    const short supply = v.streams[0], between = short(-v.streams[1]);
    const float A = uspec[AreaGiven];
    uspec[AreaGiven] = 0.0f;
    uspec[utility_option] = 0.0f;
    auto restore = [&]() {
        uspec[AreaGiven] = A;
        uspec[utility_option] = 2.0f;
        uspec[Vf2Out] = 0.0f;
    };
    auto inlet2 = inletFlows(2);
    const double Pmin = Get_Bubble_P(inlet2.data(), tin(1), pin(2)) + uspec[dp2] + 0.0001;
    uspec[Vf2Out] = 1e-10f;
    SBUFFER sup;
    Get_Stream_Rec(&sup, supply);
    const double Ps = sup.pressure;
    const double P0 = pin(2);
    if (!(Ps > P0) || A <= 0.0f) {
        heatex_calc();
        restore();
        return;
    }
    const double C = sinp->flow[1] / std::sqrt(Ps * Ps - P0 * P0);
    // The streams as loaded, and whether the utility's flash at a trial pressure failed: its
    // last trial is no inlet temperature, so the search stops there.
    const SINPUTS inletsLoaded = *sinp;
    const SOUTPUTS loaded = *sout;
    bool utilityFailed = false;
    auto error = [&](double p) {
        const double flow = C * std::sqrt(std::max(Ps * Ps - p * p, 0.0));
        if (sinp->flow[1] > 0.0f)
            sscale(2, flow / sinp->flow[1]);
        sinp->pres[1] = float(p);
        auto feed = inletFlows(2);
        FlashOut f;
        std::vector<float> species(MaxComponents, 0.0f);
        if (MDL_hspflash(feed.data(), p, sinp->enth[1], 0, sinp->temp[1], f.V.data(), f.L.data(),
                         &f.Vt, &f.Lt, &f.T, &f.Hv, &f.Hl, &f.Ht, f.K.data(), &f.vf,
                         species.data()) != 0) {
            utilityFailed = true;
            return 0.0;
        }
        sinp->temp[1] = f.T;
        sinp->vfrac[1] = f.vf;
        heatex_calc();
        return 1.0 - uspec[area_result] / A;
    };
    double p = P0;
    bool restarted = false, found = false;
    for (int it = 0; it < 100; ++it) {
        const double e = error(p);
        if (utilityFailed)
            break;
        if (uspec[cross_flag] > 0.0f && !restarted) {
            restarted = true;
            p = 0.95 * Ps;
            it = -1;
            continue;
        }
        if (std::abs(e) < 1e-5 || (it >= 20 && std::abs(e) < 1e-4)) {
            found = true;
            break;
        }
        const double h = 0.001 * p;
        const double eh = error(p + h);
        if (utilityFailed)
            break;
        const double slope = (eh - e) / h;
        double step = slope != 0.0 ? -e / slope : 0.1 * Ps;
        step = std::clamp(step, -0.1 * Ps, 0.1 * Ps);
        if (p <= Pmin && step < 0.0)
            break;
        p = std::clamp(p + step, Pmin, 0.998 * Ps);
    }
    if (found)
        (void)error(p);
    if (utilityFailed) {
        // Neither the exchanger nor the valve's streams take a state from it.
        *sinp = inletsLoaded;
        failWithoutFlashResult(loaded, nsout);
        restore();
        return;
    }
    if (!found) {
        prnmsg(NoSupplyPressure);
        uspec[Status] = -float(NoSupplyPressure);
    }

    // The valve's streams follow: the supply scaled to the utility flow, the stream between
    // valve and exchanger the utility's inlet state, the valve's mass flow.
    if (sup.total_flow > 0.0f) {
        const float f = sinp->flow[1] / sup.total_flow;
        // The packed record's flows are scaled through a copy (they are not float-aligned).
        float flows[sizeof sup.comp_flow / sizeof(float)];
        std::memcpy(flows, sup.comp_flow, sizeof flows);
        for (float& c : flows)
            c *= f;
        std::memcpy(sup.comp_flow, flows, sizeof flows);
        sup.total_flow *= f;
        sup.enthalpy *= f;
        Put_Stream_Rec(&sup, supply);
    }
    SBUFFER mid;
    Get_Stream_Rec(&mid, between);
    std::copy_n(sinp->comp[1], MaxComponents, mid.comp_flow);
    mid.total_flow = sinp->flow[1];
    mid.enthalpy = sinp->enth[1];
    mid.temperature = sinp->temp[1];
    mid.pressure = sinp->pres[1];
    mid.vapor_fraction = sinp->vfrac[1];
    Put_Stream_Rec(&mid, between);
    EBUFFER vv;
    if (Get_Unit_Rec(&vv, valve) == 0) {
        auto flows = inletFlows(2);
        vv.params[tav::cval::MassFlow] = fmass(flows.data());
        Put_Unit_Rec(&vv, valve);
    }
    restore();
}

/// Runs the shell-and-tube (modes 1, 2), plate (modes 3, 4) or double-pipe (modes 5, 6) exchanger
/// module for the unit with the record; nothing after a user break.
void heatex_rigorous(short unit, int mode, HTXRSimData* data)
{
    if (Esc_Calc)
        return;
    if (mode == 1 || mode == 2)
        RunHTXRSimulation(unit, data);
    else if (mode == 3 || mode == 4)
        RunHTXRSimuPHX(unit, data);
    else if (mode == 5 || mode == 6)
        RunDPHXSimulation(unit, data);
}

bool halfInletLimit(double& drop, int side);
void failDropsBeyondHalfInlet(int unit, double dP1, double dP2);

/// The single run of the rigorous module with the unit's working set in the records: its
/// coefficient and area and the fouling factors into the results; a failed run fails the unit.
void rigorousSingleRun(short unit, int mode)
{
    HTXRSimData data {};
    data.maxFoulingRun = 1;
    UploadCountError(unit);
    heatex_rigorous(unit, mode, &data);
    // The outlets leave at the module's pressure drops: the unit finds its outlets again at
    // them, and the module rates those once more (the drops of that rating are the unit's). A
    // drop of half the inlet pressure or more fails the unit by name, as in the rating.
    // A reboiler's circuit sets its own flows and heads (its drops are the circuit's, which
    // it balances): its outlets are left as the module rated them.
    const bool modulePressures = (mode == 1 || mode == 2 || mode == 5 || mode == 6) &&
                                 data.rebFlow1 == 0.0 && data.rebFlow2 == 0.0;
    if (modulePressures && data.calcStatus == 0 && Esc_Calc == 0 && !tav::previousEngineRules()) {
        failDropsBeyondHalfInlet(int(unit), data.dP1, data.dP2);
        const bool moved = std::abs(data.dP1 - uspec[dp1]) > 1e-5 * pin(1) + 1e-4 ||
                           std::abs(data.dP2 - uspec[dp2]) > 1e-5 * pin(2) + 1e-4;
        if (uspec[Status] >= 0.0f && moved && data.dP1 >= 0.0 && data.dP2 >= 0.0) {
            uspec[dp1] = float(data.dP1);
            uspec[dp2] = float(data.dP2);
            heatex_calc();
            if (uspec[Status] >= 0.0f) {
                UploadCountError(unit);
                HTXRSimData again {};
                again.maxFoulingRun = 1;
                heatex_rigorous(unit, mode, &again);
                data = again;
            }
        }
    }
    uspec[u_result] = float(data.Utotal);
    uspec[area_result] = float(data.areaActual);
    uspec[rigorous_result1] = float(data.tubeFouling);
    uspec[rigorous_result1 + 1] = float(data.shellFouling);
    if (data.calcStatus != 0) {
        prnmsg(RigorousRunFailed);
        uspec[Status] = -float(RigorousRunFailed);
        if (mode == 1 || mode == 2 || mode == 5 || mode == 6)
            sayKeptRunMessages(unit, mode);
        return;
    }
    // The factor printed is the one the duty, the module's coefficient and area and the LMTD
    // give (the unit's own passes are not the module's geometry): Q = U A N F LMTD.
    const double shells = uspec[NShells] > 0.0f ? double(uspec[NShells]) : 1.0;
    const double ua = double(uspec[u_result]) * uspec[area_result] * shells;
    if (ua > 0.0 && uspec[duty_result] != 0.0f && uspec[Lmtd] > 0.0f &&
        !tav::previousEngineRules()) {
        uspec[zone_mtd] = float(std::abs(uspec[duty_result]) / ua);
        uspec[Ft] = uspec[zone_mtd] / uspec[Lmtd];
    }
}

/// The state of the rating iteration over the rigorous module: the unit, its mode and the record
/// of the last rating, read by the bisection's residual.
struct RatingState
{
    short unit = 0;
    int mode = 0;
    HTXRSimData last {};
    bool failed = false; ///< a rating of the module failed: its excess area means nothing
    bool broken = false; ///< a user break: the module rates no more, nothing was found
};
RatingState rating;

/// A module pressure drop of at least half its inlet pressure is cut to half of it; true when cut.
bool halfInletLimit(double& drop, int side)
{
    const double half = 0.5 * pin(side);
    if (drop < half)
        return false;
    drop = half;
    return true;
}

/// A module pressure drop (dP1, dP2 of sides 1 and 2) of half its inlet pressure or more, or one
/// that is no number, fails the unit by name, never cut in silence; the first such side ends it.
void failDropsBeyondHalfInlet(int unit, double dP1, double dP2)
{
    for (int side = 1; side <= 2 && uspec[Status] >= 0.0f; ++side) {
        const double rated = side == 1 ? dP1 : dP2;
        double drop = rated;
        if (!halfInletLimit(drop, side) && std::isfinite(rated))
            continue;
        char text[300];
        std::snprintf(text, sizeof text,
                      "Error: exchanger %d: its rigorous module rates a pressure drop of %s on "
                      "side %d, half its inlet pressure of %s or more: not calculated.",
                      unit, tav::jobUnitText(rated, 5, 6).c_str(), side,
                      tav::jobUnitText(pin(side), 4, 6).c_str());
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        uspec[Status] = -float(ModuleDropBeyondInlet);
    }
}

/// One point of the rating iteration: the solver's pass at duty x with the pressure drops of the
/// record, the working set written back, then the module's rating of the exchanger with those
/// outlets; its excess area (percent). A failed rating marks the iteration failed.
double ratingPoint(double x, HTXRSimData& rec)
{
    halfInletLimit(rec.dP1, 1);
    halfInletLimit(rec.dP2, 2);
    uspec[Duty] = float(x);
    uspec[dp1] = float(rec.dP1);
    uspec[dp2] = float(rec.dP2);
    heatex_calc();
    UploadCountError(rating.unit);
    HTXRSimData fresh {};
    fresh.dP1 = rec.dP1;
    fresh.dP2 = rec.dP2;
    heatex_rigorous(rating.unit, rating.mode, &fresh);
    rec = fresh;
    rating.last = fresh;
    // After a user break the module does not run: its empty record is no rating.
    if (Esc_Calc != 0)
        rating.broken = true;
    if (fresh.calcStatus != 0 || rating.broken)
        rating.failed = true;
    return fresh.excessArea;
}

/// The residual of the rating's bisection: the excess area at a trial duty, the drops of the last
/// rating held within 1.3 times their drops without nozzles and below half the inlet pressures.
short heatex_rigorous_residual(short, double* x, double* f, double* err)
{
    HTXRSimData rec {};
    rec.dP1 = std::min(rating.last.dP1, 1.3 * rating.last.dPNoNozzle1);
    rec.dP2 = std::min(rating.last.dP2, 1.3 * rating.last.dPNoNozzle2);
    *f = ratingPoint(*x, rec);
    *err = std::abs(*f);
    return rating.failed ? 1 : 0;
}

/// The rating iteration over the rigorous module (two streams): the duty at which the module's
/// rating of the exchanger leaves no excess area, with the pressure drops the module gives. The
/// unit ends with the module's coefficient, area, drops and correction factor, or failed: a
/// failed rating of the module (-3435) or no duty found (-665).
void ratingIteration(short unit, int mode)
{
    rating = RatingState {};
    rating.unit = unit;
    rating.mode = mode;
    const float savedHtol = htol;
    htol = std::max(0.1f * htol, 1e-5f);
    if (uspec[dp1] > 0.2f * pin(1))
        uspec[dp1] = 0.0f;
    if (uspec[dp2] > 0.2f * pin(2))
        uspec[dp2] = 0.0f;
    for (int i = 4; i <= 8; ++i)
        uspec[i] = 0.0f;
    for (int i = 10; i <= 16; ++i)
        uspec[i] = 0.0f;
    uspec[utility_option] = uspec[n_zones] = uspec[outlet_dt] = 0.0f;
    double X = std::abs(uspec[Duty]);
    uspec[Duty] = 0.0f;
    const bool print = iauto != 2;

    HTXRSimData rec {};
    double Qmax = maximumDuty(0.01f, -float(MaxDutyCall));
    // One shell of an even number of tube passes runs with its outlets crossed up to its limit,
    // where its correction factor falls to 0: the module rates it there too, its duty that of
    // its own geometry, not the one at which the outlets meet.
    const bool crossesToLimit = oneShell && uspec[TubePasses] > 1.0f &&
                                short(uspec[flow_arrangement]) == 0 && !tav::previousEngineRules();
    if (crossesToLimit && Qmax > 0.0)
        Qmax = passesLimit(Qmax);
    bool evaluate = true; // false when the duty is found or the iteration has given up
    if (Dynamics != 0 &&
        (Qmax < 0.001 || (sinp->flow[0] < 0.01 * ftol && sinp->flow[1] < 0.01 * ftol))) {
        // Nothing to exchange in this step: the solver's pass stands.
        uspec[duty_result] = 1e-12f;
        evaluate = false;
    }
    bool bisect = evaluate;
    if (evaluate) {
        X = startDuty(X, Qmax, print);
        rec.dP1 = uspec[dp1];
        rec.dP2 = uspec[dp2];
    }
    for (int k = 0; evaluate && k < 20; ++k) {
        if (iesc() != 0 || Esc_Calc != 0)
            break;
        const double in1 = rec.dP1, in2 = rec.dP2;
        double e = ratingPoint(X, rec);
        if (rating.failed)
            break;
        if (uspec[cross_flag] > 0.0f && crossesToLimit && passesReach()) {
            // Crossed outlets within the shell's reach are no cross to stop at.
            uspec[cross_flag] = 0.0f;
            if (uspec[Status] == float(TemperatureCross))
                uspec[Status] = 0.0f;
        }
        if (uspec[cross_flag] > 0.0f) {
            uspec[Status] = float(TemperatureCross);
            Qmax = maximumDuty(0.01f, -float(MaxDutyCall));
            if (crossesToLimit && Qmax > 0.0)
                Qmax = passesLimit(Qmax);
            if (print)
                dspmsg("New Max Q = %g\n", double(Get_Heat_Rate(Qmax)));
            X = Qmax;
            continue;
        }
        if (print)
            dspmsg("Iteration %d, dp1 = %g dp2 = %g Q = %g Excess area %% = %e\n", k,
                   double(Get_Delta_P(rec.dP1)), double(Get_Delta_P(rec.dP2)),
                   double(Get_Heat_Rate(X)), e);
        halfInletLimit(rec.dP1, 1);
        halfInletLimit(rec.dP2, 2);
        const double moved = std::abs(in1 - rec.dP1) / (std::abs(rec.dP1) + 0.001) +
                             std::abs(in2 - rec.dP2) / (std::abs(rec.dP2) + 0.001);
        if (std::abs(e) / 100.0 < htol && moved < ptol) {
            bisect = false;
            break;
        }
        double h = std::max(0.005 * std::abs(X), 1.0);
        if (X > 0.5 * Qmax)
            h = -h;
        HTXRSimData perturbed = rec;
        const double eh = ratingPoint(X + h, perturbed);
        if (rating.failed)
            break;
        const double slope = (eh - e) / h;
        if (std::abs(slope) < 1e-15)
            break;
        double s = -e / slope;
        if (k >= 10) {
            if (std::abs(s) / (std::abs(X) + 1e-4) < 1e-4) {
                e = ratingPoint(X, rec);
                bisect = false;
                break;
            }
            if (std::abs(X) / Qmax > 0.9999)
                break;
        }
        s = std::clamp(s, -0.1 * Qmax, 0.1 * Qmax);
        if (e > 0.0 && s < 0.0)
            s = 0.1 * Qmax;
        else if (e < 0.0 && s > 0.0)
            s = -0.1 * Qmax;
        const double x = std::clamp(X + s, 0.001 * Qmax, Qmax);
        if (X >= Qmax && x >= Qmax) {
            (void)ratingPoint(x, rec);
            maximumDutyReached();
            bisect = false;
            break;
        }
        X = x;
    }
    if (bisect && !rating.failed && crossesToLimit) {
        // A shell whose geometry carries more than its limit needs runs at the limit: the duty
        // a hair below it still leaves area over.
        HTXRSimData at {};
        at.dP1 = std::min(rating.last.dP1, 1.3 * rating.last.dPNoNozzle1);
        at.dP2 = std::min(rating.last.dP2, 1.3 * rating.last.dPNoNozzle2);
        const double excess = ratingPoint(Qmax * (1.0 - 1e-4), at);
        if (!rating.failed && excess >= 0.0) {
            rec = at;
            maximumDutyReached();
            bisect = false;
        }
    }
    if (bisect && !rating.failed) {
        double lo = std::max(1e-6 * Qmax, 10.0);
        if (Qmax < lo)
            Qmax = lo * 1e6;
        double x = 0.0, fx = 0.0;
        if (BiSec(lo, 0.999 * Qmax, 1e-5, heatex_rigorous_residual, &x, &fx) == 1 &&
            !rating.failed) {
            HTXRSimData at {};
            at.dP1 = std::min(rating.last.dP1, 1.3 * rating.last.dPNoNozzle1);
            at.dP2 = std::min(rating.last.dP2, 1.3 * rating.last.dPNoNozzle2);
            const double excess = ratingPoint(x, at);
            rec = at;
            // The bisection closes on a jump of the excess area as well as on a root: where the
            // correction factor falls to nothing at the arrangement's temperature-cross limit,
            // more area than the rating needs is left over there, and the duty is the largest
            // the arrangement allows (the warning of a cross); a duty whose rating leaves the
            // area short by more than 1 % is no answer.
            // Just below that limit the excess area falls by a hundred percent within a
            // hundredth of a percent of the duty, and the module's rating there scatters by
            // more than the 1 % asked: where a duty 1e-4 above the closing one needs an area
            // without bound and one 1e-4 below it is carried, that lower duty is the largest
            // the arrangement allows.
            bool atLimit = false;
            if (!rating.failed && excess < -1.0) {
                HTXRSimData above = at;
                const double beyond = ratingPoint(x * (1.0 + 1e-4), above);
                HTXRSimData below = at;
                const double within =
                    rating.failed || beyond > -99.0 ? -1.0 : ratingPoint(x * (1.0 - 1e-4), below);
                if (!rating.failed && within >= 0.0) {
                    rec = below;
                    atLimit = true;
                } else if (!rating.failed) {
                    // The record is that of the closing duty again, not of the probes.
                    at = rec;
                    (void)ratingPoint(x, at);
                    rec = at;
                }
            }
            if (!rating.failed && (excess > 1.0 || atLimit)) {
                maximumDutyReached();
            } else if (!rating.failed && !(std::abs(excess) <= 1.0)) {
                uspec[Status] = -float(SearchFailed);
                prnmsg(SearchFailed);
            }
        } else if (!rating.failed) {
            uspec[Status] = -float(SearchFailed);
            prnmsg(SearchFailed);
        }
    }
    if (evaluate && rating.failed) {
        // The module's rating did not stand (or a break stopped it): no duty was rated.
        rec = rating.last;
        const short msg = rating.broken ? SearchFailed : RigorousRunFailed;
        prnmsg(msg);
        uspec[Status] = -float(msg);
        // Why the module did not rate the exchanger: the messages it kept.
        if (!rating.broken && (mode == 1 || mode == 2 || mode == 5 || mode == 6))
            sayKeptRunMessages(unit, mode);
    }
    if (evaluate) {
        failDropsBeyondHalfInlet(int(unit), rec.dP1, rec.dP2);
        uspec[u_overall] = uspec[u_result] = float(rec.Utotal);
        uspec[AreaGiven] = uspec[area_result] = float(rec.areaActual);
        uspec[dp1] = float(rec.dP1);
        uspec[dp2] = float(rec.dP2);
        const double kept[7] = {rec.tubeFouling, rec.shellFouling, rec.rebFlow1,    rec.rebFlow2,
                                rec.endTemp,     rec.dPInletLine,  rec.dPReturnLine};
        for (int i = 0; i < 7; ++i)
            uspec[rigorous_result1 + i] = float(kept[i]);
        if (mode == 1) {
            uspec[Ft] = float(rec.Fcorr);
            if (uspec[Status] == float(LowCorrection))
                uspec[Status] = 0.0f;
        }
        // The module rates the duty zone by zone: the report's figures are those that give it,
        // the corrected MTD that with the coefficient and the area of every shell makes the
        // duty, and the correction factor that turns the end temperatures' LMTD into it.
        const double shells = uspec[NShells] > 0.0f ? double(uspec[NShells]) : 1.0;
        const double ua = double(uspec[u_result]) * uspec[area_result] * shells;
        if (ua > 0.0 && uspec[duty_result] != 0.0f) {
            uspec[zone_mtd] = float(std::abs(uspec[duty_result]) / ua);
            if (uspec[Lmtd] > 0.0f)
                uspec[Ft] = uspec[zone_mtd] / uspec[Lmtd];
        }
    }
    uspec[Duty] = 0.0f;
    htol = savedHtol;
}

} // namespace

void heatex()
{
    HTXR_type = 0;
    const short nZones = short(uspec[n_zones]);
    const int option = short(uspec[utility_option]);
    const int valve = short(uspec[valve_unit_id]);
    const int rigorous = short(uspec[rigorous_mode]);
    HTXR_type = short(uspec[flow_arrangement]);
    for (int i = rigorous_result1; i <= rigorous_result7; ++i)
        uspec[i] = 0.0f;
    const double U = uspec[u_overall], A = uspec[AreaGiven];
    const bool ratingGiven = U > 0.0 && A > 0.0;
    double shells = uspec[NShells];
    if (shells < 1.0)
        shells = 1.0;
    const int passes = std::max(1, int(uspec[TubePasses]));
    oneShell = passes % 2 == 0 && shells == 1.0;
    const bool two = nsin >= 2;
    const short unit = short(uspec[UnitId]);

    const bool holdup = nsin == nsout && Dynamics != 0 && uspec[dyn_holdup_flag] == 1.0f;
    // The zones hold the two streams up point by point; otherwise the outlets hold up whole.
    const bool zoneHoldup = holdup && two && nZones > 1;
    if (holdup && !zoneHoldup) {
        for (int k = 1; k <= nsout; ++k)
            if (sout->flow[k - 1] == 0.0f)
                scopy(short(k), short(k), 1.0);
        BackupSout(unit);
    }
    if (Dynamics != 0 && sinp->flow[0] + (two ? sinp->flow[1] : 0.0f) < 1e-6f) {
        for (short k = 1; k <= std::min<short>(nsin, nsout); ++k) {
            scopy(k, k, 1.0);
            sout->pres[k - 1] = sinp->pres[k - 1] - uspec[k == 1 ? dp1 : dp2];
        }
        uspec[duty_result] = 0.0f;
        HTXR_type = 0;
        return;
    }

    // A rigorous mode rates two streams by its module, and the plate module a single run only:
    // a mode that cannot run leaves the unit not calculated, rather than print the mode over
    // another calculation's answer.
    if (rigorous >= 1 && rigorous <= 6 && Dynamics == 0 && !tav::previousEngineRules() &&
        !(two && option == 2 && valve > 0) && (!two || rigorous == 3)) {
        failRigorousMode(unit, rigorous, two);
        return;
    }
    if (two && option == 2 && valve > 0) {
        heatex_valve_utility(short(valve));
    } else if (two && (rigorous == 1 || rigorous == 3 || rigorous == 5)) {
        // The rating by the module's geometry finds its own outlets: an outlet condition given
        // beside it is not met, and the run says so (the modes 2, 4 and 6 rate given outlets).
        static constexpr std::pair<int, const char*> conditions[] = {
            {T1Out, "4 (outlet temperature 1)"},
            {T2Out, "5 (outlet temperature 2)"},
            {Vf1Out, "6 (vapour fraction 1)"},
            {Vf2Out, "7 (vapour fraction 2)"},
            {approach_dt, "8 (approach)"},
            {subcool1, "10 (subcooling 1)"},
            {superheat1, "11 (superheat 1)"},
            {hot_out_cold_in_dt, "12 (cold end approach)"},
            {hot_in_cold_out_dt, "13 (hot end approach)"}};
        for (const auto& [at, name] : conditions)
            if (Dynamics == 0 && uspec[at] != 0.0f && !tav::previousEngineRules()) {
                char text[300];
                std::snprintf(text, sizeof text,
                              "Warning: exchanger %d: rated by its module's geometry (parameter "
                              "68 = %d), it finds its own outlets: parameter %s is not a "
                              "condition it meets (68 = %d rates the outlets given).",
                              int(unit), rigorous, name, rigorous + 1);
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
                break;
            }
        ratingIteration(unit, rigorous);
    } else if (ratingGiven && two) {
        if (!(Dynamics != 0 && nZones < 2 && dynamicRating()))
            dutySearch(U, A);
        if (Dynamics == 0 && nZones < 2 && uspec[Status] >= 0.0f && !tav::previousEngineRules())
            rateAPhaseChangeByZones(U, A);
    } else
        heatex_calc();

    if (two && (rigorous == 2 || rigorous == 4 || rigorous == 6))
        rigorousSingleRun(unit, rigorous);
    // A shell-and-tube exchanger of more than one tube pass whose ends lie past what its shells
    // reach has no correction factor: no area gives those outlets, so the unit fails rather than
    // print the formula's stand-in factor beside them.
    if (two && nsout >= 2 && rigorous == 0 && nZones < 2 && !(option == 2 && valve > 0) &&
        short(uspec[flow_arrangement]) == 0 && passes > 1 && uspec[Status] >= 0.0f &&
        !tav::previousEngineRules() &&
        !heatex_correction_reached(
            shells, uspec[ft_shell_factor] > 0.0f ? uspec[ft_shell_factor] : 1.0, passes, tin(1),
            sout->temp[0], tin(2), sout->temp[1], ratingGiven ? LimitSlack : 0.0))
        uspec[Status] = -float(NoCorrectionReached);
    // Shells of several tube passes rated by U and A at their limit effectiveness have no
    // factor by the formula (its stand-in is no result): the factor printed is the one the
    // duty, U, A and the LMTD give, as everywhere else in a rating.
    if (two && nsout >= 2 && ratingGiven && rigorous == 0 && nZones < 2 &&
        !(option == 2 && valve > 0) && short(uspec[flow_arrangement]) == 0 && passes > 1 &&
        uspec[Status] >= 0.0f && uspec[Lmtd] > 0.0f && !tav::previousEngineRules() &&
        uspec[duty_result] != 0.0f)
        uspec[Ft] = float(std::abs(uspec[duty_result]) / (U * A * shells * uspec[Lmtd]));

    if (nsin == nsout)
        for (int k = 0; k < nsin && k < NumSlots; ++k)
            sdir->dir_out[k] = sdir->dir_in[k];
    if (zoneHoldup) {
        HTXR_type = short(uspec[flow_arrangement]);
        heatex_dyn_zones(tin(1), tin(2), pin(1), pin(2), hin(1), hin(2), sinp->vfrac[0],
                         sinp->vfrac[1], sout->temp[0], sout->temp[1], sout->pres[0], sout->pres[1],
                         sout->enth[0], sout->enth[1], sout->vfrac[0], sout->vfrac[1],
                         std::min<short>(nZones, 20), U > 0.0 ? U : 100.0, shells,
                         uspec[ft_shell_factor] > 0.0f ? uspec[ft_shell_factor] : 1.0, passes);
    } else if (holdup) {
        float volume[2] = {uspec[holdup1], uspec[holdup2]};
        float fraction[2] = {1.0f, 1.0f};
        ProcessHoldups(unit, volume, fraction);
    }
    HTXR_type = 0;
}
