// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel: steady-state flash drum and dynamic time step.
#include "unitops/reactors/dvsl.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/VolumeFlash.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/layouts/CvalParams.h"
#include "engine/layouts/DvslParams.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/props/Sublimation.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/DensePhase.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "services/batch/DvslCharge.h"
#include "services/batch/DvslRecords.h"
#include "services/batch/VesselGeometry.h"
#include "services/network/FeltPressures.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkGraph.h"
#include "services/network/StreamUtilities.h"
#include "services/sizing/ReliefFlow.h"
#include "unitops/OutletFlash.h"
#include "unitops/cval.h"
#include "unitops/flash.h"
#include "unitops/reactors/JacketHeat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

using Comps = std::array<float, 200>;

/// The relative volume within which the volume flashes' answers fill the vessel (their check of
/// a found state).
constexpr double VolumeFitTolerance = 2e-4;
/// The volume within which the volume flash of a boiling holdup held at its temperature fits it
/// to the vessel in an equation-based step, whose pressure the step's solve closes the vessel on
/// (within 2e-4 of it, mostly a tenth of that): well inside that, so that the pressure it finds
/// does not scatter the solve's differences.
constexpr double BoilingFitTolerance = 1e-7;

int ncomp()
{
    return std::clamp<int>(nc, 0, 200);
}

double sum(const float* x)
{
    double s = 0.0;
    for (int i = 0; i < ncomp(); ++i)
        s += x[i];
    return s;
}

/// A pass of a step that only finds what its overflow and holdup-limit draws take (see
/// limitHeldCalc): it says nothing and records nothing.
bool limitPass = false;

/// Status messages of the step are shown outside a relief simulation and a limit's pass only.
bool supplyPassOn();
/// Set while a vessel full of liquid under its relief tries the discharge that keeps it full: the
/// trials say nothing.
bool fullReliefTrial = false;
/// Set while a relief valve's step is first tried passing vapour alone (modulatedReliefStep).
bool reliefVapourTrial = false;
/// A trial of the pressure network's or the equation-based step's solve, which records nothing:
/// no state of the vessel, whose answer is the solve's last evaluation.
bool networkTrial()
{
    return (RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0;
}
/// Set while an equation-based step tries the end its stirred draws leave at
/// (balancesDrawnAtEnd): its trials say nothing.
bool drawnEndTrial = false;
bool quiet()
{
    return RunDIERSSim != 0 || limitPass || supplyPassOn() || fullReliefTrial ||
           reliefVapourTrial || drawnEndTrial;
}

/// Number of liquid outlets (at most three) after the vapour and relief slots.
int liquidOutlets(const float* par)
{
    const int first = par[36] > 0.0f ? 2 : 1;
    int n = nsout - first - (short(par[2]) == 2 ? 1 : 0);
    return std::clamp(n, 0, 3);
}

int firstLiquidSlot(const float* par)
{
    return par[36] > 0.0f ? 2 : 1;
}

int feedSlots(const float* par)
{
    return std::max(0, nsin - (short(par[2]) == 2 ? 1 : 0));
}

/// The vessel's shape from parameters 16 to 20 of par.
struct Shape
{
    double R = 0.0, L = 0.0, k = 0.0;
    short type = 0, hori = 0;
    double Vtot = 0.0, Vx = 0.0;
};

Shape shapeOf(const float* par)
{
    Shape s;
    s.R = par[16] / 2.0;
    s.L = par[17];
    s.hori = short(par[18]) != 0 ? 1 : 0;
    s.type = short(par[19]);
    s.k = par[20];
    if (s.k <= 0.0)
        s.k = (s.type == 1 || s.type == 4) ? 1.0 : s.type == 3 ? 0.0 : s.type == 0 ? 0.5 : 0.27;
    Calc_Vessel_Volume(s.R, s.L, s.k, s.type, &s.Vtot, &s.Vx);
    return s;
}

/// The volume [ft3] of light liquid a light overflow at its level (parameter 57) leaves in the
/// vessel: what lies between the top of the heavy layer, at heavyLevel [ft] (0: no heavy
/// liquid), and the weir. The light liquid floats on the heavy one, so with a heavy layer the
/// overflow holds the top of the light, not its volume, at the weir; a heavy layer that reaches
/// the weir leaves no light below it.
double lightBelowOverflow(const Shape& shape, double overflow, double heavyLevel)
{
    if (heavyLevel >= overflow)
        return 0.0;
    double up = 0.0, low = 0.0;
    (void)Calc_Vessel_Liq_Volume(shape.R, shape.L, shape.k, shape.hori, shape.Vtot, shape.Vx,
                                 overflow, std::max(0.0, heavyLevel), &up, &low, shape.type);
    return std::max(0.0, up);
}

double level(const Shape& s, double volume)
{
    double h = 0.0;
    (void)Calc_Vessel_Liq_Level(s.R, s.L, s.k, s.hori, s.Vtot, s.Vx, volume, &h, s.type);
    return h;
}

double liquidDensity(float* x, double T, double P)
{
    float rho = 0.0f;
    if (sum(x) > 0.0)
        ldense(x, T, P, &rho);
    return rho;
}

double phaseEnthalpy(float* x, double T, double P, short phase)
{
    float h = 0.0f;
    return sum(x) > 0.0 ? enthalpy(x, T, P, phase, &h) : 0.0;
}

/// Set during the first step of a run, from time zero.
bool runStart = false;

/// The control valve's forced-rating flag (parameter 36): not 0 where the network rates it.
constexpr int CvalForcedRating = 35;
/// A control valve's mode (parameter 20): 1, a flow scaler, is rated by the network's solve.
constexpr int CvalMode = 19;

/// In an equation-based step whose vapour outlet draws through a control valve the step's pass
/// rates (equationRatedVapourValve), the flow [lb/h] the vessel draws through it: the valve's
/// flow at the state its outlet leaves in at the step's end (endRatedValveCalc). Below 0: none.
double endRatedValveFlow = -1.0;

/// The flow [lb/h] of the control valve named by valveId or, without one, of the downstream
/// flow scaler of the outlet in the slot; at least smallest. The equation-based step's solve
/// takes the flow of the state it solves (parameter 8) of a control valve whose flow it solves
/// (one the network rates), its first step too: the valve is rated on each trial's pressures
/// before the vessels are calculated, and a flow of the step's start would drain the vessel by
/// its start all the step. Otherwise (a flow-driven step, the first step of an equation-based run
/// taken without a solve, and a valve the network does not rate) the valve's own equation gives
/// the flow of the phase x (else of the outlet's contents) at the vessel's T and P, vapour
/// fraction vf: in a flow-driven step the valve has not calculated yet, the flow it stored is
/// that of the step before (none once its inlet carried nothing), and before its first
/// calculation a default of the network; in an equation-based step a valve the network does not
/// rate (one that finds its opening for a flow, moved by its controller) holds no flow of the
/// step at all, and the vessel would draw one its opening never passes.
double deviceFlow(double valveId,
                  int slot,
                  float* x,
                  double T,
                  double P,
                  double vf,
                  double smallest,
                  double Pout = 0.0)
{
    if (slot == 0 && endRatedValveFlow >= 0.0)
        return std::max(endRatedValveFlow, smallest);
    const short stream = slot < nsout ? sout->id[slot] : short(0);
    short valve = valveId >= 1.0 ? short(valveId) : short(0);
    const short scaler = stream > 0 ? GetDownStreamFlowScaler(stream) : short(0);
    EBUFFER e;
    const bool notRated = EquationBase != 0 && (valve > 0 ? valve : scaler) > 0 &&
                          Get_Unit_Rec(&e, valve > 0 ? valve : scaler) == 0 &&
                          e.type == UnitType::ControlValve &&
                          !(e.params[CvalForcedRating] != 0.0f) && int(e.params[CvalMode]) != 1;
    const bool own = notRated || (!RunningDynaPress && (runStart || EquationBase == 0));
    if (valve == 0 && own)
        valve = scaler;
    double m = 0.0;
    if (valve > 0 && Get_Unit_Rec(&e, valve) == 0 && e.type == UnitType::ControlValve &&
        (valveId >= 1.0 || own)) {
        m = e.params[tav::cval::MassFlow];
        float* feed = sum(x) > 0.0 ? x : sout->comp[slot];
        if (own && sum(feed) > 0.0) {
            const double H = phaseEnthalpy(feed, T, P, vf > 0.5 ? 1 : 0);
            m = ControlValveFeedFlow(valve, feed, T, P, vf, H, Pout);
        }
    } else if (stream > 0) {
        m = GetFlowRateFromDownStreamScaler(stream);
    }
    return std::max(m, smallest);
}

/// Whether the outlet in `slot` of the vessel whose step is under way draws through a control
/// valve (flow type 3; valveId its id, else the outlet's flow scaler) that passes nothing, its
/// flow m [lb/h] at most the trace of 1e-6 lb/h a valve gives at no opening, in a flow-driven
/// step, or at no opening in an equation-based one: the vessel draws nothing, and its outlet
/// carries none.
bool shutValveDraw(int type, double valveId, double m, int slot)
{
    const bool network = EquationBase != 0 || RunningDynaPress;
    if (type != 3 || (m > 1e-6 && !network))
        return false;
    const short stream = slot < nsout ? sout->id[slot] : short(0);
    const short valve = valveId >= 1.0 ? short(valveId)
                        : stream > 0   ? GetDownStreamFlowScaler(stream)
                                       : short(0);
    EBUFFER e;
    if (valve <= 0 || Get_Unit_Rec(&e, valve) != 0 || e.type != UnitType::ControlValve)
        return false;
    // The equation-based step rates every outlet it solves for at a trace at least; a valve at
    // no opening (shut by its override or its controller as the step begins) passes none at any
    // pressure, and its outlet carries none.
    return !network || !(e.params[tav::cval::Position] > 0.0f);
}

/// Whether an outlet's draw is set (flow types 0 to 2: a mole, mass or volume flow) at none: it
/// draws nothing, no trace either, and its stream carries no flow.
bool setAtNothing(int type, double value)
{
    return type >= 0 && type <= 2 && value == 0.0;
}

/// The flow [lbmol/h] below which an outlet's state is flashed as its lbmol (perMoleBelow).
constexpr double SmallFlowFlashed = 1e-3;

/// Scales flows below `below` [lbmol/h] in all to one lbmol and returns the enthalpy H [Btu/h]
/// they carry per lbmol; larger flows, and their enthalpy H, are left as they are.
double perMoleBelow(Comps& flows, double H, double below)
{
    const double n = sum(flows.data());
    if (!(n > 0.0) || n >= below)
        return H;
    for (float& f : flows)
        f = float(f / n);
    return H / n;
}

/// Slot of the outlet downstream of which a felt pressure is asked; 0 when it has no stream.
short outletStream(int slot)
{
    return slot < nsout ? sout->id[slot] : short(0);
}

void copyComps(const float* from, float* to)
{
    std::copy_n(from, ncomp(), to);
}

// ---------------------------------------------------------------------------------------------
// Steady state: the vessel as a flash drum.

/// The flash of the vessel's process feeds as a drum (the working set's inlets and outlets),
/// its parameters those saved: at its pressure P with the heat Q [Btu/h], or held at its
/// temperature (thermal mode 3) an isothermal flash. A relief's slot (parameter 36) is left out
/// of the flash. The status it leaves in uspec[0].
short drumFlash(const std::array<float, 251>& saved, short mode, float P, double Q)
{
    std::copy(saved.begin(), saved.end(), uspec);
    uspec[0] = 0.0f;
    if (mode == 3) {
        uspec[2] = 2.0f;
        uspec[3] = saved[23];
        uspec[4] = P;
    } else {
        uspec[2] = 5.0f;
        uspec[3] = P;
        uspec[4] = float(Q);
    }
    // A value not given is noted by the vessel's own parameter: its pressure is parameter 6.
    if (mode == 3)
        setFlashNoteSource("Dynamic vessel", 23, 6);
    else
        setFlashNoteSource("Dynamic vessel", 6, 3);
    // The drum leaves the status of its flash in uspec[0].
    if (saved[36] > 0.0f) {
        --nsout;
        (void)flash(0);
        ++nsout;
    } else {
        (void)flash(0);
    }
    setFlashNoteSource(nullptr, 0, 0);
    return short(uspec[0]);
}

/// A jacket's utility (thermal mode 2) in a steady run: it enters by the last inlet and leaves
/// by the last outlet, its components and pressure its own, and gives the contents the heat Q
/// of the jacket's law of a dynamic step, Q = U A (Tout - T), with T the contents' temperature
/// and Tout the utility's outlet's, whose enthalpy is the inlet's less Q.
struct SteadyJacket
{
    Comps z {};
    double H = 0.0, T = 0.0, P = 0.0, UA = 0.0;
    /// The utility's outlet of the last heat tried: its temperature [R] and vapour fraction.
    float Tout = 0.0f, vf = 0.0f;

    bool flows() const { return sum(z.data()) > 0.0; }

    /// The utility's outlet having given the heat Q [Btu/h]: false where its flash found none.
    bool outletAt(double Q)
    {
        Comps V {}, L {}, K {}, sp {};
        float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, t = float(T), f = 0.0f;
        const float status = uspec[0];
        const short found =
            MDL_hspflash(z.data(), P, H - Q, 0, Tout > 0.0f ? Tout : T, V.data(), L.data(), &Vt,
                         &Lt, &t, &Hv, &Hl, &Ht, K.data(), &f, sp.data());
        uspec[0] = status;
        if (found != 0 || !(t > 0.0f))
            return false;
        Tout = t;
        vf = f;
        return true;
    }

    /// The utility's enthalpy [Btu/h] at the temperature T1 [R] at its pressure; NaN where its
    /// flash did not converge.
    double enthalpyAt(double T1)
    {
        Comps V {}, L {}, K {}, sp {};
        float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, f = 0.0f, dH = 0.0f;
        const float status = uspec[0];
        const short found = MDL_tpflash(z.data(), H != 0.0 ? H : 1.0, T1, P, V.data(), L.data(),
                                        &Vt, &Lt, &Hv, &Hl, &Ht, &f, K.data(), &dH, sp.data());
        uspec[0] = status;
        return found == 0 ? double(Ht) : std::numeric_limits<double>::quiet_NaN();
    }
};

/// The process feeds' (the inlets but the utility's) enthalpy [Btu/h] at T [R] and the
/// pressure P (not above 0: the lowest of those that carry flow); NaN where the flash did not
/// converge. Their own enthalpy is hFeed.
double feedsEnthalpyAt(double T, double P, double hFeed)
{
    Comps z {};
    double Pl = 0.0;
    for (int k = 0; k < nsin; ++k) {
        for (int i = 0; i < ncomp(); ++i)
            z[std::size_t(i)] += sinp->comp[k][i];
        if (sinp->flow[k] > 0.0f && (Pl == 0.0 || sinp->pres[k] < Pl))
            Pl = sinp->pres[k];
    }
    Comps V {}, L {}, K {}, sp {};
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, f = 0.0f, dH = 0.0f;
    const float status = uspec[0];
    // The flash gives the enthalpy of a feed whose own it is given (not 0).
    const short found =
        MDL_tpflash(z.data(), hFeed != 0.0 ? hFeed : 1.0, T, P > 0.0 ? P : Pl, V.data(), L.data(),
                    &Vt, &Lt, &Hv, &Hl, &Ht, &f, K.data(), &dH, sp.data());
    uspec[0] = status;
    return found == 0 ? double(Ht) : std::numeric_limits<double>::quiet_NaN();
}

/// The steady jacket's duty not found: message 6332 names the vessel and why, and its outlets
/// are not calculated.
constexpr short JacketDutyNotFound = 6332;

void failJacket(const std::string& why)
{
    tav::uop::failUnit("Error: dynamic vessel " + std::to_string(int(uspec[1])) +
                           ": the jacket's steady duty (thermal mode 2) was not found: " + why +
                           "; its outlets are not calculated.",
                       JacketDutyNotFound);
}

/// The temperature difference [R] within which the steady jacket's law is met: the flashes'
/// temperatures, single precision and converged to their own tolerance, resolve a few
/// thousandths of a degree.
constexpr double JacketLawResolution = 0.005;

/// The heat Q [Btu/h] the jacket gives the contents in a steady run, at which the contents'
/// flash at the vessel's pressure with Q (drumFlash, whose outlets it leaves) meets the jacket's
/// law: Q = U A (Tout - T). Q lies between none and the least of U A times the gap between the
/// utility's inlet and the contents' temperature without heat, the heat that brings the utility
/// to that temperature and the heat that brings the feeds to the utility's: U A (Tout - T)
/// falls as Q rises, so the root is bracketed and found by false position. Empty where it was
/// not found (the vessel failed by name, or its flash's own failure stands).
std::optional<double>
jacketDuty(const std::array<float, 251>& saved, float P, SteadyJacket& j, bool& failed)
{
    failed = false;
    const auto flashed = [&](double Q, double& T) {
        const short status = drumFlash(saved, 2, P, Q);
        if (tav::isErrorStatus(int(status)) || !(sout->temp[0] > 0.0f))
            return false;
        T = sout->temp[0];
        return true;
    };
    double T0 = 0.0;
    if (!flashed(0.0, T0))
        return std::nullopt;
    if (!(j.UA > 0.0) || !j.flows() || j.T == T0) {
        j.Tout = float(j.T);
        if (j.outletAt(0.0))
            return 0.0;
        failJacket("the utility's outlet flash at its inlet's enthalpy did not converge");
        failed = true;
        return std::nullopt;
    }
    // The bounds of the heat: the utility at the contents' temperature, the feeds at the
    // utility's.
    const double toContents = j.H - j.enthalpyAt(T0);
    double hFeed = 0.0;
    for (int k = 0; k < nsin; ++k)
        hFeed += sinp->enth[k];
    const double feedsReach = feedsEnthalpyAt(j.T, P, hFeed) - hFeed;
    if (!std::isfinite(toContents) || !std::isfinite(feedsReach)) {
        failJacket("the utility's or the feeds' flash at the other side's temperature did not "
                   "converge");
        failed = true;
        return std::nullopt;
    }
    const double sign = j.T > T0 ? 1.0 : -1.0;
    const double top =
        sign * std::min({j.UA * std::fabs(j.T - T0), std::fabs(toContents), std::fabs(feedsReach)});
    // The miss of the law at the heat Q: rises with Q.
    const auto miss = [&](double Q, double& r) {
        double T = 0.0;
        if (!flashed(Q, T))
            return false;
        if (!j.outletAt(Q)) {
            failJacket("the utility's outlet flash at " + tav::jobUnitText(j.H - Q, 6, 6) +
                       " did not converge");
            failed = true;
            return false;
        }
        r = Q - j.UA * (double(j.Tout) - T);
        return true;
    };
    double lo = 0.0, hi = top, rLo = 0.0, rHi = 0.0;
    if (!miss(lo, rLo) || !miss(hi, rHi))
        return std::nullopt;
    if (sign * rLo > 0.0 || sign * rHi < 0.0) {
        failJacket("the jacket's law does not change sign between no heat and " +
                   tav::jobUnitText(top, 6, 6));
        failed = true;
        return std::nullopt;
    }
    // Within what the flashes' temperatures resolve: the heat of 0.005 R of the law's difference
    // (U A times it) and a millionth of the heat bound.
    const double tolerance = 1e-6 * std::fabs(top) + JacketLawResolution * j.UA;
    double Q = hi, r = rHi;
    int side = 0;
    for (int iter = 0; iter < 200; ++iter) {
        if (std::fabs(r) <= tolerance)
            break;
        Q = (rHi - rLo) != 0.0 ? hi - rHi * (hi - lo) / (rHi - rLo) : 0.5 * (lo + hi);
        if (!(Q > std::min(lo, hi) && Q < std::max(lo, hi)))
            Q = 0.5 * (lo + hi);
        if (!miss(Q, r))
            return std::nullopt;
        if ((r > 0.0) == (rHi > 0.0)) {
            hi = Q;
            rHi = r;
            if (side == 1)
                rLo *= 0.5;
            side = 1;
        } else {
            lo = Q;
            rLo = r;
            if (side == -1)
                rHi *= 0.5;
            side = -1;
        }
    }
    if (!(std::fabs(r) <= tolerance)) {
        failJacket("the jacket's law missed by " + tav::jobUnitText(r, 6, 6) + " at the heat " +
                   tav::jobUnitText(Q, 6, 6));
        failed = true;
        return std::nullopt;
    }
    return Q;
}

void steadyState()
{
    std::array<float, 251> saved {};
    std::copy_n(uspec, 251, saved.begin());
    const short mode = short(uspec[2]);
    const float P = uspec[6] < 1e-10f ? 0.0f : uspec[6];
    const bool relief = saved[36] > 0.0f;
    // A steady run's outlets carry the drum's split: the flows given them for a dynamic run
    // (parameters 29 to 31 and 33) are not used, which the run names beside the split it prints.
    {
        std::string unused;
        for (const int n : {29, 30, 31, 33})
            if (saved[std::size_t(n)] != 0.0f)
                unused += (unused.empty() ? "" : ", ") + std::to_string(n);
        if (!unused.empty()) {
            const std::string text = "Warning: dynamic vessel " + std::to_string(int(saved[1])) +
                                     " run steady: the outlet flows given (parameters " + unused +
                                     ") are not used; its outlets carry its flash's split.";
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
    }
    // In thermal mode 2 the last inlet and outlet are the jacket's utility, which keeps its own
    // side: the drum flashes the other inlets into the other outlets alone.
    const bool jacket = mode == 2 && nsin > 1 && nsout > 1;
    SteadyJacket utility;
    if (jacket) {
        const int ui = nsin - 1;
        copyComps(sinp->comp[ui], utility.z.data());
        utility.H = sinp->enth[ui];
        utility.T = sinp->temp[ui];
        utility.P = sinp->pres[ui];
        utility.UA = double(saved[4]) * double(saved[5]);
        --nsin;
        --nsout;
    }
    struct Sides
    {
        bool jacket;
        ~Sides()
        {
            if (jacket) {
                ++nsin;
                ++nsout;
            }
        }
        void restore()
        {
            if (jacket) {
                ++nsin;
                ++nsout;
                jacket = false;
            }
        }
    } sides {jacket};
    double jacketQ = 0.0;
    if (jacket) {
        bool failed = false;
        const std::optional<double> Q = jacketDuty(saved, P, utility, failed);
        if (!Q) {
            // The contents' flash's own failure, or the jacket's, stands; no outlet of either
            // side is calculated.
            const float status = uspec[0];
            sides.restore();
            std::copy(saved.begin(), saved.end(), uspec);
            uspec[0] = status;
            if (!failed && !tav::isErrorStatus(int(status)))
                failJacket("the contents' flash found no temperature");
            tav::uop::clearOutletSlots();
            return;
        }
        jacketQ = *Q;
    }
    (void)drumFlash(saved, mode, P, jacket ? jacketQ : double(saved[3]));
    const short status = short(uspec[0]);
    // The duty the drum's flash found: what holds the fixed temperature (mode 3).
    const float found = uspec[5];
    float rho1 = 0.0f, rho2 = 0.0f;
    if (saved[77] != 0.0f) {
        if (nsout > 1 && sout->flow[1] > 0.0f)
            ldense(sout->comp[1], sout->temp[1], P > 0.0f ? P : sout->pres[1], &rho1);
        if (nsout > 2 && sout->flow[2] > 0.0f)
            ldense(sout->comp[2], sout->temp[2], P > 0.0f ? P : sout->pres[2], &rho2);
    }
    if (relief) {
        // The flash's liquids move one slot down; the relief slot carries nothing.
        for (int k = std::min<int>(nsout, NumSlots) - 1; k >= 2; --k) {
            std::copy_n(sout->comp[k - 1], 200, sout->comp[k]);
            std::copy_n(eout->flow[k - 1], 200, eout->flow[k]);
            sout->flow[k] = sout->flow[k - 1];
            sout->temp[k] = sout->temp[k - 1];
            sout->pres[k] = sout->pres[k - 1];
            sout->vfrac[k] = sout->vfrac[k - 1];
            sout->enth[k] = sout->enth[k - 1];
        }
        std::fill_n(sout->comp[1], 200, 0.0f);
        std::fill_n(eout->flow[1], 200, 0.0f);
        sout->flow[1] = 0.0f;
        sout->enth[1] = 0.0f;
        sout->temp[1] = sout->temp[0];
        sout->pres[1] = sout->pres[0];
        sout->vfrac[1] = 1.0f;
    }
    sides.restore();
    const int first = firstLiquidSlot(saved.data());
    const int liquids = liquidOutlets(saved.data());
    if (liquids > 1 && saved[13] < 1.0f && sout->flow[first] > 0.0f) {
        Comps z {};
        copyComps(sout->comp[first], z.data());
        const double F = sout->flow[first];
        const double H = sout->enth[first];
        const double M = mweight(z.data());
        const double T1 = sout->temp[first], P1 = sout->pres[first];
        std::array<double, 3> share {};
        int open = 0;
        for (int k = 0; k < liquids; ++k) {
            const int type = int(saved[26 + k]);
            const double v = saved[29 + k];
            double mass = 0.0;
            if (type == 0)
                mass = v * M;
            else if (type == 1)
                mass = v;
            else if (type == 2)
                mass = v * liquidDensity(z.data(), T1, P1);
            share[std::size_t(k)] = M > 0.0 ? mass / M : 0.0;
            if (!(share[std::size_t(k)] > 0.0))
                ++open;
        }
        bool split = false;
        double given = 0.0;
        for (int k = 0; k < liquids; ++k)
            given += share[std::size_t(k)];
        if (open == 0) {
            split = given > 0.0;
        } else if (open == 1) {
            split = true;
            if (given < F)
                for (int k = 0; k < liquids; ++k)
                    if (!(share[std::size_t(k)] > 0.0))
                        share[std::size_t(k)] = F - given;
        }
        if (split) {
            double all = 0.0;
            for (int k = 0; k < liquids; ++k)
                all += share[std::size_t(k)];
            for (int k = 0; k < liquids && all > 0.0; ++k) {
                const double f = share[std::size_t(k)] / all;
                const int slot = first + k;
                for (int i = 0; i < ncomp(); ++i)
                    sout->comp[slot][i] = float(f * z[std::size_t(i)]);
                sout->flow[slot] = float(f * F);
                sout->enth[slot] = float(f * H);
                sout->temp[slot] = float(T1);
                sout->pres[slot] = float(P1);
                sout->vfrac[slot] = 0.0f;
            }
        }
    }
    std::copy(saved.begin(), saved.end(), uspec);
    uspec[0] = float(status);
    uspec[41] = sout->temp[0];
    uspec[42] = sout->pres[0];
    uspec[43] = uspec[21];
    uspec[44] = uspec[22];
    // Held at its temperature, the vessel takes the heat its outlets carry above its feed: its
    // heat duty is the one found (a failed flash found none).
    if (mode == 3)
        uspec[3] = tav::isErrorStatus(int(status)) ? 0.0f : found;
    // A jacket's duty is the heat its utility gave the contents: the utility leaves by its own
    // outlet with its components, at its own pressure, its enthalpy less that heat.
    if (jacket) {
        const bool failed = tav::isErrorStatus(int(status));
        uspec[3] = failed ? 0.0f : float(jacketQ);
        const int uo = nsout - 1;
        if (failed) {
            std::fill_n(sout->comp[uo], 200, 0.0f);
            sout->flow[uo] = 0.0f;
            sout->temp[uo] = sout->pres[uo] = sout->enth[uo] = sout->vfrac[uo] = 0.0f;
        } else {
            copyComps(utility.z.data(), sout->comp[uo]);
            std::fill_n(eout->flow[uo], 200, 0.0f);
            sout->flow[uo] = float(sum(utility.z.data()));
            sout->temp[uo] = utility.Tout;
            sout->pres[uo] = float(utility.P);
            sout->vfrac[uo] = utility.vf;
            sout->enth[uo] = float(utility.H - jacketQ);
        }
    }
    // Its volumes are those of its shape and of the levels it is given.
    {
        const Shape shape = shapeOf(uspec);
        double up = 0.0, low = 0.0;
        const double h = uspec[21], h2 = uspec[13] != 0.0f ? uspec[22] : 0.0f;
        (void)Calc_Vessel_Liq_Volume(shape.R, shape.L, shape.k, shape.hori, shape.Vtot, shape.Vx, h,
                                     h2, &up, &low, shape.type);
        uspec[45] = float(shape.Vtot);
        uspec[46] = float(std::max(0.0, up));
        uspec[47] = float(std::max(0.0, low));
        uspec[48] = float(std::max(0.0, shape.Vtot - up - low));
    }
    if (saved[77] != 0.0f && liquids > 0) {
        if (saved[13] >= 1.0f) {
            const double d = std::max(0.0, double(uspec[21] - uspec[22]));
            sout->pres[first] += float(rho1 * d / 144.0);
            if (liquids > 1)
                sout->pres[first + 1] += float(rho1 * d / 144.0 + rho2 * uspec[22] / 144.0);
        } else {
            sout->pres[first] += float(rho1 * uspec[21] / 144.0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The dynamic step.

/// The last step's outlets asked more than the phase they draw held (a vapour outlet drawing
/// through the vessel, a liquid outlet from what it held and was fed): each drew what the
/// phase's inflow kept it holding.
bool vapourAskedMore = false, liquidAskedMore = false;

/// What the vapour outlet drew over the internal steps of the run's step before the one being
/// taken [lbmol]: the vessel its control valve passes into takes it only in its own step.
double vapourDrawnBefore = 0.0;

/// The pressure [psia] that draw raised the vessel its control valve passes into by, each
/// internal step's share at the rise per lbmol of the gas it sent (vapourRiseHere at that
/// gas's temperature): the gas a cooling vessel sends later raises the other less than the
/// warmer gas it sent first.
double vapourRisenBefore = 0.0;

/// The rise per lbmol [psia/lbmol] of the vessel downstream of the vapour outlet's control
/// valve, as the internal step being taken rates it: its isothermal rise (iso, at its
/// temperature T), and, where its temperature is not held, how the gas it takes heats it (the
/// gas's cp a mole, cv = cp - R, its ng lbmol of gas and its liquid's heat capacity CL).
struct DownstreamRise
{
    double iso = 0.0, T = 0.0, cp = 0.0, cv = 0.0, ng = 0.0, CL = 0.0;
    /// Its pressure [psia] as the internal step starts, with what the draw raised it by.
    double P = 0.0;
    bool heated = false;

    /// The rise [psia/lbmol] of gas filled in at Tin [R].
    double at(double Tin) const
    {
        if (!heated)
            return iso;
        return iso * (CL > 0.0 ? 1.0 + ng * (cp * Tin - cv * T) / (T * (ng * cv + CL))
                               : cp / cv * Tin / T);
    }
};
DownstreamRise vapourRiseHere;

/// The closed vessel a liquid outlet's control valve passes into, as the run's step starts: its
/// pressure P0 [psia] (0: none such; the valve feels a pressure that the draw does not move),
/// its temperature T [R], the gas over its liquid (pad, lbmol) in its vapour space Vv [ft3], and
/// the volume of liquid [ft3] the outlet drew into it over the internal steps of the run's step
/// before the one being taken: that vessel takes it only in its own step, and the liquid it
/// takes squeezes its gas into the room the liquid leaves.
struct LiquidOutletVessel
{
    double P0 = 0.0, T = 0.0, Vv = 0.0, drawnVolume = 0.0;
    Comps pad {};
    /// Its whole holdup [lbmol] and volume [ft3], the pressure [psia] its volume flash finds
    /// for that holdup (0: none found), and what the outlet drew into it before [lbmol].
    Comps holdup {}, drawn {};
    double Vtot = 0.0, Pflash = 0.0;
    /// How much steeper than its volume flash finds it the rise of its pressure is taken: a
    /// vessel held at its temperature rises as that flash does, one that is not warms or cools
    /// by what it takes (DownstreamRiseMargin).
    double margin = 1.0;
};
std::array<LiquidOutletVessel, 3> liquidDown {};
/// Whether liquid outlet k's (index k - 1) draw of the last internal step was held short where
/// the two vessels' pressures meet: the meeting, not the vessel's state, set it.
std::array<bool, 3> liquidMet {};
/// Whether the vapour outlet's draw through its control valve of the last internal step ended
/// where the vessel met the pressure the valve passes into: the meeting, not the vessel's state,
/// set it.
bool vapourMet = false;

/// The vessel downstream of the vapour outlet's control valve where that vessel drains itself
/// (through its vapour outlet's control valve or by a set vapour draw, or a relief) and holds
/// no liquid, followed over the internal steps of the run's step: it takes what the valve
/// passes only in its own step, and a valve rated against the pressure it starts the step with
/// passes, over a step long beside either vessel's time constant, what neither state carries.
/// Its pressure P [psia] as the internal step starts (id 0: none such), its temperature T [R],
/// its gas x, how far each lbmol it gains raises its pressure [psia/lbmol], what its other
/// inlets feed [lbmol/h], its own draw [lbmol/h] at P, and its time constant [min] (the gas it
/// holds over what passes through it).
struct DrainingVessel
{
    short id = 0, valve = 0, through = 0;
    double P = 0.0, P0 = 0.0, T = 0.0, rise = 0.0, fed = 0.0, setDraw = 0.0, Pset = 0.0;
    double drain = 0.0, tau = 0.0;
    /// A set vapour draw by volume [ft3/h], whose moles follow the gas's density.
    double volumeDraw = 0.0;
    Comps x {};
};
DrainingVessel drainingDown {};

/// The mass [lb] each liquid outlet drawing by overflow or holdup limit (flow types 4 to 6)
/// draws beyond what the start's prediction of the step's end holds above its limit: the
/// passes of a step find it so that the holdup the step ends with is held at its limit (see
/// limitHeldCalc).
std::array<double, 3> limitExtra {};
/// The vessel's last step was taken in more than one internal step: its outlets carry the mean
/// of their draws.
bool meanOutlets = false;
/// The flow-driven step under way draws the vapour through a control valve into a node a vessel
/// beyond it holds (valveIntoHeldPressure): it is taken in one step whose draw is the valve's
/// flow at the pressures it ends with.
bool valveEndRatedStep = false;
/// The share of the way from the start's molar enthalpy to the end's at which the vapour drawn
/// over a step leaves: the mean of the two, or in a step drawn at its end (valveEndRatedStep)
/// the end's.
double vapourEndShare()
{
    return valveEndRatedStep ? 1.0 : 0.5;
}
/// The gas constant [Btu/(lbmol R)].
constexpr double GasConstant = 1.98588;

/// The holdup the last internal step of the vessel's step started from: its vapour, its
/// temperature [R] and pressure [psia], and whether it held liquid.
struct LastStart
{
    Comps vapour {};
    double T = 0.0, P = 0.0;
    bool liquid = false;
} lastStart;

/// The working values of one step.
struct Step
{
    DVESL_INPUT& rec;
    float* par;
    Shape shape;
    double T = 0.0, P = 0.0, dt = 0.0, Pfix = 14.696;
    double VL = 0.0, V2 = 0.0, Vv = 0.0, h = 0.0, h2 = 0.0;
    Comps wL {}, wV {};
    double wLH = 0.0, wVH = 0.0;
    double H0 = 0.0, PV0 = 0.0;
    bool fixedP = false;
    double pDown = 0.0;
    double vapourValue = 0.0;
    /// The vapour outlet's draw is set by the flow scaler downstream (flow type 3 without a
    /// control valve named in parameter 33).
    bool scaledDraw = false;
    double fireQ = 0.0;    ///< fire heat input of the step, Btu/h
    double reliefW = 0.0;  ///< the relief's mass flow over the step [lb/h]
    double reliefX0 = 0.0; ///< the relief's vapour mass fraction of the last step
    /// A liquid outlet drew the whole liquid the vessel held at the step's start: the liquid
    /// left within the step, at its start's molar enthalpy.
    bool liquidDrained = false;
    /// The liquid drained left its vapour what evaporates into the room it vacated, the
    /// enthalpy drawn what the holdup held less what stays: the balance knows the drawn
    /// enthalpy to its own rounding, not to a share of it.
    bool evaporatedLeft = false;
    /// The temperature [R] the liquid drained leaves at, that of its enthalpy, where it left
    /// what evaporated behind (else 0).
    double drainedT = 0.0;
    /// A liquid outlet drawing above a holdup limit (flow types 5 and 6) drew all its liquid
    /// held and fed within the step: it left at the state of the holdup mixed with the step's
    /// inflow, not at the step's end.
    bool liquidDrawnWhole = false;
    /// What the vapour outlet and the liquid outlets asked over the step [lbmol], before what
    /// the vessel holds cut it.
    double askedVapour = 0.0;
    std::array<double, 3> askedLiquid {};
    /// The levels the outflows see already hold the step's inflow (an overflow or holdup-limit
    /// outlet with an inflow).
    bool inflowMixed = false;
    /// The step starts from the charge the run's start placed (startOfRun), whose liquid a
    /// two-liquid vessel holds as one, its free water in the light liquid.
    bool fromCharge = false;
    /// The liquids the step started with (light and heavy, their enthalpies [Btu]), kept where
    /// the inflow mixed into them (inflowMixed).
    Comps startLight {}, startHeavy {};
    double startHl = 0.0, startHh = 0.0;
    /// Liquid outlets (from 0) whose draw by overflow or holdup limit carries the mean of the
    /// liquid the step starts with and of the one it ends with (its inflow mixed in): their
    /// draw is already the step's mean, and no end's correction adds to it.
    std::array<bool, 3> meanDrawn {};
    /// Liquid outlets (from 0) whose set draw in an equation-based step takes the holdup with
    /// the step's inflow mixed in (it asks more than the step's start holds): they leave at the
    /// step's end state, the stirred holdup's, found with it (balancesDrawnAtEnd).
    std::array<bool, 3> drawnAtEnd {};
    /// Of those, the overflow and holdup-limit draws (flow types 4 to 6), which take the holdup
    /// with the step's inflow mixed in: balancesDrawnAtEnd alone moves them to the end's state. The
    /// end's correction of the outflows, which moves half of a draw there, would move with a draw
    /// many times the holdup many times the heat the holdup holds, and a trial of that search far
    /// from the end would find no state at all.
    std::array<bool, 3> pastDrawn {};
    /// The temperature and pressure of the liquid mixed with the step's inflow [R, psia]: a
    /// mean draw's half of that mixture moves to the end's state as the end's correction of a
    /// closed vessel's outflows does.
    double mixT = 0.0, mixP = 0.0;
    /// The vapour outlet asked more over the step than the vessel held of vapour: what it drew
    /// (throughW [lbmol] over the step) came from the holdup mixed with the step's inflow, at
    /// that mixture's composition, and a closed vessel's end takes the enthalpy its draw leaves
    /// with.
    bool through = false;
    double throughW = 0.0;
    /// The start's P V [Btu] where its vapour starts at another pressure than its liquid; else
    /// negative (the record's pressure over the vessel's volume).
    double startPV = -1.0;
    /// The vessel the vapour outlet's control valve passes into, where that vessel's holdup sets
    /// its pressure in its volume: its pressure as the step starts [psia] and how far each lbmol
    /// the draw brings it raises that [psia/lbmol] (0: none such; the valve feels a pressure
    /// that the draw does not move).
    double downP0 = 0.0, downRise = 0.0;
    /// What that vessel gains over the step besides the draw [lbmol] where it drains itself:
    /// its other inlets less its own draw, and the pressure its relief holds it at [psia] (0:
    /// none).
    double downGain = 0.0, downCap = 0.0;
    /// The pressure [psia] the vapour outlet's control valve passes into where no vessel's
    /// holdup downstream sets it (a vent to a given pressure, a unit held at its pressure): the
    /// draw falls to nothing as the vessel comes down to it and never takes it below (0: none).
    double backP = 0.0;
    /// The vessel temperature [R] at which the jacket's duty (thermal mode 2) is taken; 0: the
    /// step's start.
    double jacketT = 0.0;
    /// The liquid outlets' set draws took the stirred holdup's closed form (stirredDraws).
    bool stirred = false;

    explicit Step(DVESL_INPUT& r)
        : rec(r)
        , par(r.params)
    {}
    short mode() const { return short(par[2]); }
    void status(short s) { par[0] = float(s); }
    /// The holdup is closed in the vessel's fixed volume, its pressure found from it (by the
    /// vessel's volume flash, or by the equation-based run whose pressure fills the volume):
    /// heat added is then its internal energy's rise (U = H - P V of the whole vessel), never
    /// its enthalpy's, whatever parameter 72 says. Parameter 72 also puts a vessel whose
    /// pressure is held on internal energy (its P V term moves only with a step of the held
    /// pressure).
    bool onInternalEnergy() const
    {
        const bool closed = !fixedP && short(par[64]) != 1;
        return closed || par[72] != 0.0f;
    }
};

/// Whether the holdup of the vessel of s fills its volume, its pressure what fills it (a closed
/// vessel, a liquid-only one aside): its liquid takes a fixed-volume holdup's volume and is one
/// state (FixedVolumeLiquid, OneStateLiquid) at its charge and in every step, whether the step's
/// volume flash finds that pressure or the pressure network's or the equation-based run's trials
/// do; the two find one end of one energy and volume.
bool fillsVolume(const Step& s)
{
    return short(s.par[64]) != 1 && s.mode() != 0 && !s.fixedP;
}

/// "Dynamic vessel 3": the vessel as the run's warnings name it.
std::string vesselName(const Step& s)
{
    return "Dynamic vessel " + std::to_string(int(s.par[1]));
}

/// The holdup of a phase filled from outlet flows at (T, P) so that it takes the volume.
void fillFromFlows(
    float* flows, double T, double P, double vf, short code, double volume, float* holdup)
{
    const double q = Get_Stream_Property(flows, T, P, vf, 0.0, code);
    for (int i = 0; i < ncomp(); ++i)
        holdup[i] = q > 0.0 ? float(flows[i] / q * volume) : 0.0f;
}

void setHoldupEnthalpies(Step& s)
{
    DVESL_INPUT& r = s.rec;
    r.Hl = float(phaseEnthalpy(r.light, s.T, s.P, 0));
    r.Hh = float(phaseEnthalpy(r.heavy, s.T, s.P, 0));
    r.Hv = float(phaseEnthalpy(r.vapour, s.T, s.P, 1));
    r.H = r.Hl + r.Hh + r.Hv;
}

/// How far [R] below the contents' bubble point a vessel held at its pressure still counts them
/// boiling at the start: within the bubble-point flash's convergence.
constexpr double BubblePointMargin = 0.01;

/// The pressure at which the vapour space starts with the vapour outlet's contents at the
/// vessel's start temperature: the start's pressure where they are a vapour there (or one fluid
/// above their critical temperature); below their dew point (a vapour outlet given a pure
/// component's state above its vapour pressure) their
/// dew pressure at that temperature, which the run says: a vapour that does not exist would
/// condense in the first step and warm the holdup with heat from nothing.
double startVapourPressure(Step& s)
{
    DVESL_INPUT& r = s.rec;
    Comps y {}, V {}, L {}, K {}, sp {};
    copyComps(r.vapourOut, y.data());
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    const short status = MDL_tpflash(y.data(), 0.0, s.T, s.P, V.data(), L.data(), &Vt, &Lt, &Hv,
                                     &Hl, &Ht, &vf, K.data(), &dH, sp.data());
    if (status != 0 || !(Lt > 1e-6f * float(sum(y.data()))))
        return s.P;
    // Above their pseudo-critical temperature the contents are one fluid (however dense): they
    // have no dew point to be below.
    Comps z {};
    float total = 0.0f, Tc = 0.0f, Pc = 0.0f, w = 0.0f;
    normalize(y.data(), ncomp(), z.data(), &total);
    critical(z.data(), &Tc, &Pc, &w);
    if (!(s.T < Tc))
        return s.P;
    short found = 0;
    const float saved = uspec[0];
    const double dew = Get_Dew_P(y.data(), s.T, s.P, &found);
    uspec[0] = saved;
    if (found != 0 || !(dew > 0.0) || !(dew < s.P))
        return s.P;
    if (!quiet()) {
        const std::string text =
            "Warning: " + vesselName(s) + ": its vapour outlet's contents are no vapour at the " +
            "start's " + tav::jobUnitText(s.T, 2, 6) + " and " + tav::jobUnitText(s.P, 4, 6) +
            " (below their dew point): the vapour space starts with them at their dew point " +
            "there, " + tav::jobUnitText(dew, 4, 6) + ".";
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    return dew;
}

void keepEnd(const DVESL_INPUT& rec, double H, double n);

/// What each vessel (by id) held [lbmol of each component] as its charge left it at the start of
/// the run: the holdup its first step starts from, which the record holds only once that step
/// loaded it.
struct ChargedStart
{
    std::array<double, 200> n {};
};
std::map<int, ChargedStart>& chargedStart()
{
    static std::map<int, ChargedStart> starts;
    return starts;
}

void startOfRun(Step& s)
{
    DVESL_INPUT& r = s.rec;
    // The holdup of a vessel whose steps fill its volume starts with the liquid volume and the
    // liquid's one state those steps take (and the charge's level was placed with).
    std::optional<FixedVolumeLiquid> fixedVolume;
    std::optional<OneStateLiquid> oneState;
    if (fillsVolume(s)) {
        fixedVolume.emplace();
        oneState.emplace();
    }
    // Held at its temperature, its liquid keeps a stream's volume.
    std::optional<HeldTemperatureLiquid> held;
    if (s.mode() == 3)
        held.emplace();
    r.H = 0.0f;
    s.par[55] = 0.0f;
    s.par[73] = 0.0f;
    std::fill_n(r.light, 200, 0.0f);
    std::fill_n(r.heavy, 200, 0.0f);
    std::fill_n(r.vapour, 200, 0.0f);
    s.fromCharge = true;
    // Each liquid takes its volume with the composition of its outlet.
    // Solids charged with a gas (no fluid beside them) take their volume by their density, as
    // the steps take a liquid holdup's.
    auto fillLiquid = [&](float* flows, double volume, short fault, float* holdup) {
        if (!(volume > 0.0))
            return;
        double q = Get_Stream_Property(flows, s.T, s.P, 0.0, 0.0, 56);
        if (!(q > 0.0) && nsolid > 0) {
            const double rho = liquidDensity(flows, s.T, s.P);
            q = rho > 0.0 ? fmass(flows) / rho : 0.0;
        }
        if (!(q > 0.0)) {
            if (!quiet())
                prnmsg(fault);
            s.status(fault);
        } else {
            for (int i = 0; i < ncomp(); ++i)
                holdup[i] = float(flows[i] / q * volume);
        }
    };
    fillLiquid(r.liquidOut[0], s.VL, 2858, r.light);
    fillLiquid(r.liquidOut[1], s.V2, 2859, r.heavy);
    for (int i = 0; i < ncomp(); ++i)
        r.total[i] = r.light[i] + r.heavy[i];
    // The pressure of the vapour the vapour space starts with.
    double Pv = s.P;
    bool vapourFromLiquid = false;
    if (s.Vv > 0.0) {
        if (fmass(r.vapourOut) > 1e-15f) {
            Pv = startVapourPressure(s);
            fillFromFlows(r.vapourOut, s.T, Pv, 1.0, 9, s.Vv, r.vapour);
        } else if (sum(r.total) > 1e-10) {
            Comps V {}, L {}, K {}, sp {};
            float Vt = 0, Lt = 0, Tb = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
            const short status =
                MDL_vpflash(r.total, 1e-8, s.P, 0.0, s.T, 0, V.data(), L.data(), &Vt, &Lt, &Tb, &Hv,
                            &Hl, &Ht, K.data(), &dH, sp.data());
            // Without the liquid's bubble point its vapour is not known.
            const bool found =
                tav::flashConverged(status, vesselName(s) + " start, bubble point of the contents",
                                    "its vapour space starts without vapour");
            if (found && s.mode() >= 1 && s.mode() <= 3) {
                if (s.T > Tb + 2.0) {
                    if (!quiet())
                        prnmsg(2847);
                    s.status(2847);
                } else if (s.T < Tb - 2.0) {
                    if (!quiet())
                        prnmsg(2848);
                    s.status(2848);
                }
            }
            // A vessel held at its pressure takes a vapour only from contents at their bubble
            // point: below it that vapour does not exist at the vessel's pressure, and its
            // enthalpy, condensed in the first step, would warm the liquid with heat from nothing.
            const double below = s.fixedP ? BubblePointMargin : 2.0;
            if (found && s.T > Tb - below) {
                fillFromFlows(V.data(), s.T, s.P, 1.0, 9, s.Vv, r.vapour);
                // A charge placed by its level is the vessel's whole content: the vapour that
                // fills the space above its liquid comes out of that liquid.
                if (short(s.par[75]) == 2) {
                    vapourFromLiquid = s.fixedP;
                    for (int i = 0; i < ncomp(); ++i) {
                        const float taken = std::min(r.vapour[i], r.light[i]);
                        r.vapour[i] = taken;
                        r.light[i] -= taken;
                    }
                }
            }
        }
    }
    for (int i = 0; i < ncomp(); ++i)
        r.total[i] = r.light[i] + r.heavy[i] + r.vapour[i];
    setHoldupEnthalpies(s);
    // The charge's enthalpy in double precision, of its amounts as the record holds them: a
    // vessel held at its temperature takes the heat of its first step from it (see keepEnd).
    const double Hliquids =
        phaseEnthalpy(r.light, s.T, s.P, 0) + phaseEnthalpy(r.heavy, s.T, s.P, 0);
    double Hcharge = Hliquids + phaseEnthalpy(r.vapour, s.T, s.P, 1);
    // The vapour a vessel held at its pressure takes out of a charge of liquid to fill its space
    // was that liquid: the holdup keeps the charge's enthalpy, and the step's balance pays the
    // latent heat of the vapour it holds.
    if (vapourFromLiquid) {
        Hcharge = Hliquids + phaseEnthalpy(r.vapour, s.T, s.P, 0);
        r.H = float(double(r.Hl) + r.Hh + phaseEnthalpy(r.vapour, s.T, s.P, 0));
    }
    if (Pv != s.P) {
        Hcharge = Hliquids + phaseEnthalpy(r.vapour, s.T, Pv, 1);
        r.Hv = float(phaseEnthalpy(r.vapour, s.T, Pv, 1));
        r.H = r.Hl + r.Hh + r.Hv;
        // Its phases' P V terms are those of their own pressures.
        s.startPV = (s.P * (s.shape.Vtot - s.Vv) + Pv * s.Vv) * BtuPerPsiaFt3;
    }
    // A closed vessel whose charge left its vapour space empty (a liquid below its bubble point,
    // or one above its critical pressure, with no vapour given) holds nothing there: its P V is
    // that of its liquids alone. Booking the charge's pressure over the empty space as well
    // would take that energy out of the holdup when its first step fills the space.
    if (!s.fixedP && s.Vv > 0.0 && !(sum(r.vapour) > 0.0))
        s.startPV = s.P * (s.shape.Vtot - s.Vv) * BtuPerPsiaFt3;
    r.T = float(s.T);
    r.P = float(s.P);
    // Held at its temperature, the first step starts from the charge's own state in double
    // precision, as every later one starts from the end its last step left: the record's single
    // precision (an eighth of a Btu on two million) is a share of what a step moves. Its amount
    // is that of its phases, each component's sum in single precision (the record's total)
    // rounded by as much as a ten-thousandth of a lbmol on a few thousand.
    if (s.mode() == 3 && std::isfinite(Hcharge)) {
        double n = 0.0;
        for (int i = 0; i < ncomp(); ++i)
            n += double(r.light[i]) + double(r.heavy[i]) + double(r.vapour[i]);
        keepEnd(r, Hcharge, n);
    }
    s.par[41] = r.T;
    s.par[42] = r.P;
    // The highest pressure the vessel holds counts its start: a vessel that only falls from
    // its charge reached its charge's pressure, not the lower one of its first step.
    s.par[73] = r.P;
    s.par[43] = float(s.h);
    s.par[44] = float(s.h2);
    s.par[46] = float(s.VL);
    s.par[47] = float(s.V2);
    s.par[48] = float(s.Vv);
    s.par[60] = float(sum(r.light));
    s.par[61] = float(sum(r.heavy));
    s.par[62] = fmass(r.light);
    s.par[63] = fmass(r.heavy);
    if (s.mode() == 2) {
        r.utilOutT = s.par[25] > 0.0f ? s.par[25] : r.utilInT;
        Get_Util_Tout(r.utilIn, r.utilInH, r.utilInT, r.utilInP, s.T, s.par[4], s.par[5],
                      &r.utilOutT, &r.utilOutVf);
    }
}

/// Result of one flash of the holdup.
struct Contents
{
    Comps V {}, L {}, K {}, sp {};
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, vf = 0.0f, dH = 0.0f;
    float T = 0.0f, P = 0.0f;
};

void gasAboveCritical(Contents& c);

/// The relative volume within which the phases of c fill the vessel of Vtot [ft3] that a volume
/// flash asked to fit them within BoilingFitTolerance found: that, or where the pressure's
/// single precision leaves more (the flash's answer within its bits), what it left.
double boilingFit(Contents& c, double Vtot)
{
    float volume = 0.0f, err = 0.0f;
    verror(c.V.data(), c.L.data(), c.T, c.P, Vtot, &volume, &err);
    return std::isfinite(err) ? std::max(BoilingFitTolerance, std::fabs(double(err)))
                              : BoilingFitTolerance;
}

short phFlash(Comps& N, double P, double H, short hint, double Tstart, Contents& c)
{
    c.P = float(P);
    c.vf = hint == 2 ? 0.5f : 0.0f;
    return MDL_hspflash(N.data(), P, H, hint == 2 ? 2 : 0, Tstart, c.V.data(), c.L.data(), &c.Vt,
                        &c.Lt, &c.T, &c.Hv, &c.Hl, &c.Ht, c.K.data(), &c.vf, c.sp.data());
}

/// phFlash with the two-phase hint of a holdup that started with both phases; where the hinted
/// search finds no answer it is searched again from the start's temperature without the hint,
/// which is only where the search starts (a methane and hexadecane holdup at 858 psia, two phases
/// before and after, sent the hinted search to 1235 R), the hinted search's failure taken back
/// from the unit where the second finds the state.
short hintedPhFlash(Comps& N, double P, double H, short hint, double Tstart, Contents& c)
{
    const float status = uspec[0];
    const short found = phFlash(N, P, H, hint, Tstart, c);
    if (found == 0 || hint == 0)
        return found;
    Contents again;
    if (phFlash(N, P, H, 0, Tstart, again) != 0)
        return found;
    c = again;
    uspec[0] = status;
    return 0;
}

/// hintedPhFlash of a holdup held at its pressure, whose vapour-fraction search starts from the
/// fraction vf the holdup had at the step's start where the searches from the middle and from
/// its temperature find no answer: boiling at a three-phase point (water beside a liquid that
/// does not mix with it) the temperature stays while the vapour fraction moves, and a search from
/// a fraction far from the answer may not converge where the flash of that fraction lies beside
/// the plateau's edge.
short heldPressurePhFlash(
    Comps& N, double P, double H, short hint, double Tstart, double vf, Contents& c)
{
    const float status = uspec[0];
    const short found = hintedPhFlash(N, P, H, hint, Tstart, c);
    if (found == 0 || !(vf > 0.0 && vf < 1.0))
        return found;
    Contents again;
    again.P = float(P);
    again.vf = float(vf);
    if (MDL_hspflash(N.data(), P, H, 2, Tstart, again.V.data(), again.L.data(), &again.Vt,
                     &again.Lt, &again.T, &again.Hv, &again.Hl, &again.Ht, again.K.data(),
                     &again.vf, again.sp.data()) != 0)
        return found;
    c = again;
    uspec[0] = status;
    return 0;
}

/// phFlash (no hint) of a result that has a fallback, whose caller notes the failure among the
/// run's warnings: the failure status the enthalpy flash leaves on the unit being calculated is
/// taken back, so that the fallback does not fail the vessel.
short fallbackPhFlash(Comps& N, double P, double H, double Tstart, Contents& c)
{
    const float status = uspec[0];
    const short flashed = phFlash(N, P, H, 0, Tstart, c);
    if (flashed != 0)
        uspec[0] = status;
    return flashed;
}

/// The mixture of the holdup with the step's inflow at P and total enthalpy H [Btu] that the
/// outlets draw from, one phase above its (pseudo-)critical temperature a gas (gasAboveCritical).
/// A liquid-only holdup (parameter 64) is one liquid by its model: the mixture
/// is all liquid, its temperature the liquid's at H, as the step's balance takes it. Flashed, a
/// pair the equation splits into two liquids, the lighter on the vapour's side, would leave the
/// draws only the heavier, and the outlets would carry another liquid than the one held.
short mixedWithInflow(const Step& s, Comps& N, double P, double H, double Tstart, Contents& c)
{
    if (short(s.par[64]) != 1) {
        const short found = fallbackPhFlash(N, P, H, Tstart, c);
        if (found == 0)
            gasAboveCritical(c);
        return found;
    }
    float T = float(Tstart);
    if (!hsgett(N.data(), P, 0, H, 0, Tstart, &T) || !(T > 0.0f))
        return 1;
    c = Contents {};
    c.L = N;
    c.Lt = float(sum(N.data()));
    c.T = T;
    c.P = float(P);
    c.Hl = float(H);
    c.vf = 0.0f;
    return 0;
}

/// The static head [psi] the liquid outlet k (from 1) adds to its stream's pressure where the
/// vessel asks for it (parameter 77), as the last step's end left it: the second outlet's is
/// parameter 79's, the others' parameter 78's.
double outletHead(const float* par, int k)
{
    return par[77] != 0.0f ? double(k == 2 ? par[79] : par[78]) : 0.0;
}

double liquidOutletPressure(int k, double more = 0.0);
double heldPressure(const Comps& N, double T, double V, double Pguess);
bool metDownstream(double P, double Pout);
double liquidMeetingDraw(const Step& s, int k, float* x, double W, double head);

/// Mass flow [lb/h] the liquid outlet in the slot, of flow type 0 to 3, draws from the phase x:
/// molar, mass or volume flow v, or the control valve v (else the downstream flow scaler; at
/// least smallest), which takes the liquid at the vessel's pressure and the static head
/// [psi] over its nozzle, the pressure its outlet stream carries to the valve, and passes it
/// into Pout [psia] where that is above 0 (the closed vessel it fills, see liquidDown).
double setDraw(int type,
               double v,
               float* x,
               double T,
               double P,
               int slot,
               double smallest,
               double head,
               double Pout = 0.0)
{
    switch (type) {
    case 0:
        return v * mweight(x);
    case 1:
        return v;
    case 2:
        return v * liquidDensity(x, T, P);
    case 3:
        return deviceFlow(v, slot, x, T, P + head, 0.0, smallest, Pout);
    default:
        return 0.0;
    }
}

/// The heat rate [Btu/h] the holdup takes over the step as far as its start knows it: the duty
/// given (thermal mode 1), or the jacket's of the last step (mode 2); 0 otherwise. The liquid
/// an overflow draws is the holdup's with the step's feed and this heat in it: at a steady
/// balance that is the holdup's own state, where the feed's enthalpy alone would carry off the
/// heat the jacket takes out and a long step would end colder.
double heatEstimate(const Step& s)
{
    const short mode = s.mode();
    const double Q = mode == 1 ? double(s.par[3]) : mode == 2 ? double(s.par[50]) : 0.0;
    return std::isfinite(Q) ? Q : 0.0;
}

/// Whether one of the vessel's liquid outlets draws what the liquid holds above a holdup limit
/// (flow types 5 and 6).
bool drawsAboveLimit(const Step& s)
{
    for (int k = 1; k <= liquidOutlets(s.par); ++k)
        if (int(s.par[25 + k]) == 5 || int(s.par[25 + k]) == 6)
            return true;
    return false;
}

/// The liquids the step's inflow mixed into (r.light and r.heavy, their enthalpies r.Hl and
/// r.Hh) take the compositions and molar enthalpies of the liquids of the whole holdup with that
/// inflow at the vessel's pressure, their amounts kept: the fed liquid takes up what the vapour
/// over it dissolves within the step, so that an outlet drawing it carries a dissolved gas at
/// the share the vapour holds it at. Mixed with the liquid alone, a step's feed of the gas-free
/// liquid dilutes the gas the draw carries by the share of the liquid the step feeds, and a long
/// step washes out less. With two liquids (two) the whole's liquid is split as the holdup's is.
/// Kept as they are where the vessel holds no vapour or the whole did not flash to a liquid.
/// With an outlet that draws all the liquid holds above a holdup limit (flow types 5 and 6) the
/// liquids are the whole's, amounts and all: the share of the fed liquid that the vapour takes
/// up within the step is vapour, not liquid to draw. Kept at the amounts the liquid alone
/// flashed to, that share would leave as liquid carrying the heat its evaporation took from the
/// rest, and a vessel drawn down to a small limit, holding little but its vapour, would warm by
/// that heat from nothing while its outlet left colder than the vessel.
void equilibratedWithVapour(Step& s, bool two)
{
    DVESL_INPUT& r = s.rec;
    const double nL = sum(r.light), nH = sum(r.heavy);
    if (!(sum(r.vapour) > 1e-10) || !(nL + nH > 0.0))
        return;
    Comps mix {};
    for (int i = 0; i < ncomp(); ++i)
        mix[std::size_t(i)] = float(r.inlet[i] * s.dt + r.total[i]);
    Contents c;
    if (fallbackPhFlash(mix, s.P, r.inletH * s.dt + r.H + heatEstimate(s) * s.dt, s.T, c) != 0 ||
        !(c.T > 0.0f))
        return;
    const double nEq = sum(c.L.data());
    if (!(nEq > 1e-12 * sum(mix.data())) || !std::isfinite(c.Hl))
        return;
    Comps light = c.L, heavy {};
    float Hlight = c.Hl, Hheavy = 0.0f;
    if (two)
        Split_Two_Liqs(c.L.data(), c.T, s.P, c.Hl, light.data(), heavy.data(), &Hlight, &Hheavy);
    const bool whole = drawsAboveLimit(s);
    // Each liquid the whole holds takes the place of the one the inflow mixed into; where the
    // whole holds one the inflow's liquid did not (or none of one it did), both are kept.
    const auto take = [&](float* x, float& H, const Comps& eq, float Heq, double n) {
        const double m = sum(eq.data());
        if (!(m > 0.0) || !std::isfinite(Heq))
            return false;
        const double kept = whole ? m : n;
        for (int i = 0; i < ncomp(); ++i)
            x[i] = float(eq[std::size_t(i)] / m * kept);
        H = float(Heq / m * kept);
        return true;
    };
    if (two && ((nL > 0.0) != (sum(light.data()) > 0.0) || (nH > 0.0) != (sum(heavy.data()) > 0.0)))
        return;
    if (nL > 0.0)
        (void)take(r.light, r.Hl, light, Hlight, nL);
    if (two && nH > 0.0)
        (void)take(r.heavy, r.Hh, heavy, Hheavy, nH);
}

short tpFlash(Comps& N, double T, double P, double Href, Contents& c);

/// The liquid a two-liquid vessel holds as the step starts (light and heavy, their enthalpies
/// [Btu]), split into its two liquids.
struct StartLiquids
{
    Comps light {}, heavy {};
    float Hl = 0.0f, Hh = 0.0f;
};

/// The liquid the step starts with (the record's light and heavy together) split into its two
/// liquids at the step's start state. The split divides the liquid as the three-phase record the
/// last flash left does; with own, the liquid is flashed at the start's state first, so that the
/// record is its own (put back after, with the unit's status, so that the step's own flashes
/// start where they would have). False where there is no liquid, that flash fails or leaves the
/// liquid mostly vapour, or the split gives no liquid.
bool splitStartLiquid(const Step& s, bool own, StartLiquids& out)
{
    const DVESL_INPUT& r = s.rec;
    Comps start {};
    for (int i = 0; i < ncomp(); ++i)
        start[std::size_t(i)] = r.light[i] + r.heavy[i];
    float* record = threePhaseRecord();
    const std::vector<float> kept(record, record + P3KvalSize);
    const float status = uspec[0];
    const short loaded = load_LLV;
    bool split = sum(start.data()) > 1e-10;
    if (split && own) {
        Contents c;
        split = tpFlash(start, s.T, s.P, r.Hl + r.Hh, c) == 0 &&
                sum(c.L.data()) >= 0.5 * sum(start.data());
    }
    StartLiquids found;
    if (split)
        Split_Two_Liqs(start.data(), s.T, s.P, r.Hl + r.Hh, found.light.data(), found.heavy.data(),
                       &found.Hl, &found.Hh);
    if (own) {
        std::copy(kept.begin(), kept.end(), record);
        uspec[0] = status;
        load_LLV = loaded;
    }
    if (!split || !std::isfinite(found.Hl) || !std::isfinite(found.Hh) ||
        !(sum(found.light.data()) + sum(found.heavy.data()) > 0.0))
        return false;
    out = found;
    return true;
}

/// With an overflow or holdup-limit outlet and an inflow, the levels the outflows see are those
/// after the step's inflow has mixed into the liquid and the set draws have left it.
void levelPredictor(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const int liquids = liquidOutlets(s.par);
    bool limited = false;
    for (int k = 1; k <= liquids; ++k)
        limited = limited || int(s.par[25 + k]) >= 4;
    if (!limited || !(sum(r.inlet) > 0.0))
        return;
    Comps mix {};
    for (int i = 0; i < ncomp(); ++i)
        mix[std::size_t(i)] = float(r.inlet[i] * s.dt + r.light[i] + r.heavy[i]);
    copyComps(r.light, s.startLight.data());
    copyComps(r.heavy, s.startHeavy.data());
    s.startHl = r.Hl;
    s.startHh = r.Hh;
    // With two liquids the start's liquids are split as the step's end splits its own: a charge
    // starts the run as one liquid, its free water in the light liquid, and the start's half of
    // a mean draw from the light liquid would take that water with it. The split divides the
    // liquid as the three-phase record the last flash left does. In the equation-based step
    // that flash is of a trial at another pressure (or of the vapour outlet's state), whose
    // record may hold one liquid or another mixture's two: there the two liquids the last
    // step's end split its holdup into are the start's, and a start of one liquid is flashed at
    // the start's state first, so that the record is its own (put back after, with the unit's
    // status, so that the step's own flashes start where they would have). Where that flash
    // fails or leaves the liquid mostly vapour the start keeps its liquid as held.
    const bool heldTwo = sum(r.heavy) >= 1e-10;
    if (s.par[13] >= 1.0f && (EquationBase == 0 || !heldTwo)) {
        StartLiquids split;
        if (splitStartLiquid(s, EquationBase != 0, split)) {
            s.startLight = split.light;
            s.startHeavy = split.heavy;
            s.startHl = split.Hl;
            s.startHh = split.Hh;
        }
    }
    Contents c;
    // Unconverged, the mixed liquid is not known: the outflows see the levels before the inflow.
    if (!tav::flashConverged(
            mixedWithInflow(s, mix, s.P, r.inletH * s.dt + r.Hl + r.Hh + heatEstimate(s) * s.dt,
                            s.T, c),
            vesselName(s) + " level after the inflow", "the outflows see the levels before it"))
        return;
    const bool two = s.par[13] >= 1.0f;
    if (two) {
        Split_Two_Liqs(c.L.data(), c.T, s.P, c.Hl, r.light, r.heavy, &r.Hl, &r.Hh);
    } else {
        copyComps(c.L.data(), r.light);
        r.Hl = c.Hl;
        std::fill_n(r.heavy, 200, 0.0f);
        r.Hh = 0.0f;
    }
    equilibratedWithVapour(s, two);
    s.inflowMixed = true;
    s.mixT = c.T;
    s.mixP = s.P;
    const int first = firstLiquidSlot(s.par);
    for (int k = 1; k <= liquids; ++k) {
        const int type = int(s.par[25 + k]);
        if (type > 3)
            continue;
        const bool heavy = k == 2 ? sum(r.heavy) > 1e-10 : !(sum(r.light) >= 1e-10);
        float* x = heavy ? r.heavy : r.light;
        float& H = heavy ? r.Hh : r.Hl;
        const double M = mweight(x), n = sum(x);
        const double m = setDraw(type, s.par[28 + k], x, c.T, s.P, first + k - 1, 1e-5,
                                 outletHead(s.par, k), liquidOutletPressure(k));
        double W = M > 0.0 ? m / M * s.dt : 0.0;
        if (!(W > 0.0))
            continue;
        W = std::min(W, 0.9999 * n);
        const double f = (n - W) / (n + 1e-10);
        for (int i = 0; i < ncomp(); ++i)
            x[i] = float(x[i] * f);
        H = float(H * f);
    }
    Comps liquid {};
    for (int i = 0; i < ncomp(); ++i)
        liquid[std::size_t(i)] = r.light[i] + r.heavy[i];
    const double rho = liquidDensity(liquid.data(), c.T, s.P);
    const double volume = rho > 0.0 ? fmass(liquid.data()) / rho : 0.0;
    s.h = 1e-8 * s.shape.Vtot > volume ? 0.0 : level(s.shape, volume);
    s.V2 = 0.0;
    s.h2 = 0.0;
    if (two && fmass(r.heavy) > 0.0f) {
        const double rho2 = liquidDensity(r.heavy, c.T, s.P);
        s.V2 = rho2 > 0.0 ? fmass(r.heavy) / rho2 : 0.0;
        s.h2 = level(s.shape, s.V2);
    }
    s.VL = std::max(0.0, volume - s.V2);
}

/// The liquid the vessel holds with the liquid of the step's inflow mixed into it (light and
/// heavy, their enthalpies [Btu]), for outlets whose set draw is more than the vessel holds at the
/// step's start: the feed that arrives within the step is there to be drawn. False where the
/// step has no inflow or its mixture did not flash (the outlets then see the holdup alone).
struct FedLiquid
{
    Comps light {}, heavy {};
    float Hl = 0.0f, Hh = 0.0f;
};

bool liquidWithInflow(Step& s, FedLiquid& fed)
{
    DVESL_INPUT& r = s.rec;
    if (s.inflowMixed || !(sum(r.inlet) > 0.0))
        return false;
    Comps mix {};
    for (int i = 0; i < ncomp(); ++i)
        mix[std::size_t(i)] = float(r.inlet[i] * s.dt + r.light[i] + r.heavy[i]);
    Contents c;
    if (!tav::flashConverged(mixedWithInflow(s, mix, s.P, r.inletH * s.dt + r.Hl + r.Hh, s.T, c),
                             vesselName(s) + " liquid with the step's inflow",
                             "its outlets draw from the holdup alone"))
        return false;
    if (s.par[13] >= 1.0f) {
        Split_Two_Liqs(c.L.data(), c.T, s.P, c.Hl, fed.light.data(), fed.heavy.data(), &fed.Hl,
                       &fed.Hh);
    } else {
        fed.light = c.L;
        fed.Hl = c.Hl;
    }
    return true;
}

/// The vessel's liquid outlets that found less liquid held than their set draw, said once a run
/// (vessel id times 10 plus the outlet).
std::set<int>& saidShortLiquid()
{
    static std::set<int> outlets;
    return outlets;
}

/// "Warning: a dynamic vessel's liquid outlet finds less liquid held than its set draw."
constexpr short ShortLiquidDraw = 6055;

/// Liquid outflows of the step (outlet k from 1).
void criticalPoint(float* x, double& Tc, double& Pc);

/// Whether the vessel holds one dense gas that fills it: a vessel whose volume its holdup fills,
/// holding no liquid and a vapour above both its (pseudo-)critical temperature and pressure. No
/// liquid lies below a vapour space: its first liquid outlet draws that fluid, as its vapour
/// outlet does.
bool denseGasFillsVessel(const Step& s)
{
    const DVESL_INPUT& r = s.rec;
    const short mode = s.mode();
    if (mode < 1 || mode > 3 || s.fixedP || RunningDynaPress || short(s.par[64]) == 1 ||
        Dynamics == 3 || s.par[36] > 0.0f)
        return false;
    if (!(sum(r.vapour) > 0.0) || sum(r.light) + sum(r.heavy) > 0.0)
        return false;
    double Tc = 0.0, Pc = 0.0;
    criticalPoint(const_cast<float*>(r.vapour), Tc, Pc);
    return Tc > 0.0 && Pc > 0.0 && s.T > Tc && s.P > Pc;
}

/// The stirred holdup over a step of dt h, fed S [per h] of a quantity (a component's lbmol, or
/// Btu with its heat) by a feed of F lbmol/h and drawn D lbmol/h, its amount M(t) = M0 + (F - D)
/// t: the quantity's share of each mole z follows dz/dt = (S - F z) / M(t), and the draw takes
/// D times its integral over the step, A z0 + B S. Returns {A, B} [h, h^2/lbmol], exact for any
/// step: from z's closed form z(t) = S/F + (z0 - S/F) g(t), g = exp(-F L(t)), L(t) the integral
/// of 1/M, A the integral of g and B = (dt - A) / F (without a feed, the integral of L).
std::pair<double, double> stirredDrawWeights(double M0, double F, double D, double dt)
{
    const double a = F - D;
    const double x = a * dt / M0;
    // L(dt) = ln(M1 / M0) / a, dt / M0 where the amount hardly moves.
    const double L = std::fabs(x) < 1e-9 ? dt / M0 * (1.0 - 0.5 * x) : std::log1p(x) / a;
    const double A = D > 0.0 ? -M0 / D * std::expm1(-D * L) : dt;
    double B = 0.0;
    if (F * dt > 1e-6 * M0) {
        B = (dt - A) / F;
    } else {
        // The feed hardly moves z: B is the integral of L(t) = ln(1 + a t / M0) / a.
        B = std::fabs(x) < 1e-4 ? dt * dt / (2.0 * M0) * (1.0 - x / 3.0)
                                : ((M0 + a * dt) * std::log1p(x) - a * dt) / (a * a);
    }
    return {A, B};
}

/// Set while a step is taken again without the stirred closed form: its first pass ended holding a
/// phase its start did not hold, which the closed form of one liquid does not follow.
bool stirredOff = false;
/// Set by a step whose draws took the stirred closed form and whose end holds a vapour its start
/// did not.
bool stirredPhaseAppeared = false;

/// A liquid outlet's set draw whose stirred closed form is taken once all outlets' draws are
/// known (liquidOutflows).
struct StirredDraw
{
    int k = 0;        ///< the outlet, from 1
    int flowType = 0; ///< its flow type (parameter 25 + k)
    double m = 0.0;   ///< its mass rate asked [lb/h] (flow type 1)
    double W = 0.0;   ///< what it draws over the step [lbmol]
    const float* x = nullptr;
    double n = 0.0, Hp = 0.0; ///< the liquid it draws from [lbmol, Btu]
};

/// The most vapour [share of the liquid's lbmol] a gas blanket over a stirred liquid holds: its
/// heat, and what of the liquid evaporates into it or condenses from it as the liquid's
/// temperature moves, are then a small part of the liquid's enthalpy balance.
constexpr double BlanketShare = 1e-2;

/// Whether the vapour over a liquid of nL lbmol is a trace, or a blanket of a gas the liquid
/// hardly holds: no more than BlanketShare of the liquid, its larger part of components that make
/// up less than a thousandth of the liquid (nitrogen over water well below its boiling point).
/// A vapour mostly of the liquid's own components is its boiling or its vapour pressure, which
/// moves with the liquid's temperature and takes the heat of what evaporates.
bool vapourIsBlanket(const float* vapour, const float* liquid, double nL)
{
    const double nV = sum(vapour);
    if (!(nL > 0.0))
        return false;
    if (nV <= 1e-6 * nL)
        return true;
    if (nV > BlanketShare * nL)
        return false;
    double own = 0.0;
    for (int i = 0; i < ncomp(); ++i)
        if (double(liquid[i]) >= 1e-3 * nL)
            own += double(vapour[i]);
    return own < 0.5 * nV;
}

/// Whether the step's set draws of the liquid held take the stirred holdup's closed form: one
/// liquid, with no vapour of its own beside a trace or a gas blanket (vapourIsBlanket), no
/// relief, and no inflow mixed into the level already; fed a feed that mixes into it as liquid
/// (fed, the holdup with the step's inflow, all light liquid), or, without fed, fed nothing.
bool stirredHoldup(const Step& s, const FedLiquid* fed)
{
    const DVESL_INPUT& r = s.rec;
    if (stirredOff || EquationBase != 0 || s.inflowMixed || (s.fromCharge && s.par[13] >= 1.0f) ||
        s.par[36] > 0.0f || sum(r.heavy) >= 1e-10 || Dynamics == 3)
        return false;
    const double nL = sum(r.light);
    if (!vapourIsBlanket(r.vapour, r.light, nL))
        return false;
    if (!fed)
        return !(sum(r.inlet) > 0.0);
    if (sum(fed->heavy.data()) >= 1e-10)
        return false;
    const double all = nL + sum(r.inlet) * s.dt;
    return sum(fed->light.data()) >= (1.0 - 1e-6) * all;
}

/// Whether the stirred holdup's draws carry the closed form's enthalpy as well: the vessel held
/// at its pressure (thermal modes 0 and 1), whose enthalpy the feed, its set duty and the draws
/// alone move. A closed vessel moves its draws to the end's state by its own correction, a jacket
/// or a fire gives a heat that moves with the state, a held temperature sets the enthalpy.
bool stirredEnthalpy(const Step& s)
{
    const short mode = s.mode();
    return (mode == 0 || (mode == 1 && s.fixedP)) && short(s.par[64]) != 1 && !(s.par[8] >= 1.0f);
}

/// The set draws of a stirred holdup (stirredHoldup) over the step: each carries D_k times the
/// integral of the holdup's make-up and molar enthalpy over the step, from their closed form
/// with the feed and all draws constant over it (stirredDrawWeights), so that the holdup's end
/// is the stirred tank's, not a step behind it, and each outlet carries the exact mean of what
/// it drew. A mass draw (flow type 1) keeps its mass at that mean's molar mass. The enthalpy
/// takes the closed form where the holdup's enthalpy is its balance's alone (stirredEnthalpy);
/// else the draw leaves at the start's temperature, as the vessel's end then moves it.
/// drawnAll is what all liquid outlets draw over the step [lbmol].
void stirredDraws(Step& s, std::vector<StirredDraw>& stirred, double drawnAll)
{
    if (stirred.empty())
        return;
    DVESL_INPUT& r = s.rec;
    const double dt = s.dt;
    const double F = sum(r.inlet);
    const double M0 = stirred.front().n;
    std::pair<double, double> w {dt, 0.0};
    const auto feedPart = [&](const StirredDraw& d, int i) {
        return d.W / dt * w.second * double(r.inlet[i]);
    };
    const auto part = [&](const StirredDraw& d, int i) {
        return d.W / dt * w.first * double(d.x[i]) / d.n + feedPart(d, i);
    };
    for (int pass = 0; pass < 3; ++pass) {
        w = stirredDrawWeights(M0, F, drawnAll / dt, dt);
        bool moved = false;
        for (auto& d : stirred) {
            if (d.flowType != 1 || !(d.m > 0.0))
                continue;
            Comps y {};
            for (int i = 0; i < ncomp(); ++i)
                y[std::size_t(i)] = float(part(d, i));
            const double mean = fmass(y.data()) / std::max(sum(y.data()), 1e-30);
            if (!(mean > 0.0))
                continue;
            const double W = std::min(d.m / mean * dt, d.n);
            drawnAll += W - d.W;
            moved = moved || std::fabs(W - d.W) > 1e-9 * d.W;
            d.W = W;
        }
        if (!moved)
            break;
    }
    const bool withH = stirredEnthalpy(s);
    const double Sh = double(r.inletH) + (s.mode() == 1 ? double(s.par[3]) : 0.0);
    for (const auto& d : stirred) {
        Comps fromFeed {};
        for (int i = 0; i < ncomp(); ++i) {
            const double p = part(d, i);
            s.wL[std::size_t(i)] += float(p);
            r.liquidOut[d.k - 1][i] = float(p / dt);
            fromFeed[std::size_t(i)] = float(feedPart(d, i));
        }
        const double held = d.W / dt * w.first * d.Hp / d.n;
        const double H = withH ? held + d.W / dt * w.second * Sh
                               : held + phaseEnthalpy(fromFeed.data(), s.T, s.P, 0);
        s.wLH += H;
        r.liquidOutH[d.k - 1] = float(H / dt);
        s.meanDrawn[std::size_t(d.k - 1)] = false;
    }
    s.stirred = true;
}

/// Whether a set liquid draw kept at the step's start state lags the holdup in the vessel's
/// thermal mode: held at its pressure (mode 0, or 1 held by parameter 65), no fire. A held
/// temperature (mode 3) sets the holdup's enthalpy, a jacket (mode 2) takes its draws' mean at
/// the end's temperature with its duty, and a closed vessel moves its draws to the mean of the
/// start's and the end's state by its own correction.
bool firstOrderThermalMode(const Step& s)
{
    const short mode = s.mode();
    return (mode == 0 || (mode == 1 && s.fixedP)) && short(s.par[64]) != 1 && !(s.par[8] >= 1.0f);
}

/// "Warning: a flow-driven step long for a stirred vessel's first-order draws."
constexpr short StirredStepFirstOrder = 6274;

/// The first-order error estimates of each vessel's (by id) flow-driven steps whose set draws
/// kept the step's start state, by the time each (internal) step starts at [min]: a step taken
/// again replaces its own.
std::map<int, std::map<float, double>>& stirredFirstOrderErrors()
{
    static std::map<int, std::map<float, double>> errors;
    return errors;
}

/// What the run said of each vessel (by id) whose flow-driven steps' set draws were long against
/// their first-order error.
std::map<int, std::string>& saidStirredFirstOrder()
{
    static std::map<int, std::string> said;
    return said;
}

/// A flow-driven step's set draws that kept the step's start state where the closed form of a
/// stirred holdup does not hold (a vapour of the liquid's own, two liquids, a step whose end
/// boils): over a step dt against the holdup's time constant tau (its liquid over
/// its feed or its draws) the draw lags the holdup by about (dt/tau)^2/2 of it, as the
/// equation-based step's balance does, and the errors of the run's steps add up. Where their sum
/// exceeds the run's convergence tolerance the run says so once for the vessel, naming the time
/// step that keeps to it (the sum falls as the step). estimate is the step's [share], tau [h].
void stirredFirstOrder(const Step& s, double estimate, double tau)
{
    if (quiet() || networkTrial() || EquationBase != 0 || Dynamics == 3 || !(s.dt > 0.0))
        return;
    const int id = int(s.par[1]);
    auto& errors = stirredFirstOrderErrors()[id];
    if (estimate > 0.0)
        errors[system_time] = estimate;
    else
        errors.erase(system_time);
    auto said = saidStirredFirstOrder().find(id);
    if (said == saidStirredFirstOrder().end() && estimate > 0.0) {
        double total = 0.0;
        for (const auto& e : errors)
            total += e.second;
        const double tolerance = double(ptol);
        if (tolerance > 0.0 && total > tolerance) {
            const double dt = s.dt * 60.0;
            char text[700];
            std::snprintf(text, sizeof text,
                          "Warning: Dynamic vessel %d: its set liquid draws over its step of "
                          "%.4g min at %.4g min leave at the state the step starts with, not "
                          "the stirred holdup's closed form (a vapour of the liquid's own, two "
                          "liquids or a step whose end boils): against its holdup's time "
                          "constant (%.4g min) a first-order step, with an error of about %.3g "
                          "of the holdup a step, %.3g over the run so far, above the "
                          "convergence tolerance %.3g; time steps of %.3g min or less keep the "
                          "run so far to it (the error over a run falls as the step).",
                          id, dt, double(system_time), tau * 60.0, estimate, total, tolerance,
                          dt * tolerance / total);
            said = saidStirredFirstOrder().emplace(id, text).first;
            prnmsg(StirredStepFirstOrder);
            tav::host().printMessage(text);
        }
    }
    if (said != saidStirredFirstOrder().end())
        tav::noteRunWarning(said->second);
}

void liquidOutflows(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const int liquids = liquidOutlets(s.par);
    const int first = firstLiquidSlot(s.par);
    std::optional<FedLiquid> fed;
    bool fedTried = false;
    std::vector<StirredDraw> stirred;
    double drawnAll = 0.0; // what all liquid outlets draw over the step [lbmol]
    // The largest first-order error estimate of the step's set draws that keep the start's state
    // [share of the holdup], and the shortest time constant of those draws [h].
    double firstOrder = 0.0, firstOrderTau = 0.0;
    // A two-liquid vessel's first step starts from its charge, held as one liquid with its free
    // water in the light liquid (a step's end splits what it holds into its two liquids): its
    // outlets draw the two liquids that liquid splits into at the step's start state, the heavy
    // outlet the heavy liquid, each level the one its liquid takes. Drawn as held, the heavy
    // outlet would find no heavy layer and draw the whole mixture, hydrocarbon and all.
    float* lightHeld = r.light;
    float* heavyHeld = r.heavy;
    double HlHeld = r.Hl, HhHeld = r.Hh;
    double VL = s.VL, V2 = s.V2, h2 = s.h2;
    StartLiquids charged;
    if (s.fromCharge && s.par[13] >= 1.0f && !s.inflowMixed && !(sum(r.heavy) >= 1e-10) &&
        splitStartLiquid(s, true, charged) && sum(charged.heavy.data()) >= 1e-10) {
        lightHeld = charged.light.data();
        heavyHeld = charged.heavy.data();
        HlHeld = charged.Hl;
        HhHeld = charged.Hh;
        const double rho2 = liquidDensity(heavyHeld, s.T, s.P);
        if (rho2 > 0.0 && s.VL > 0.0) {
            V2 = std::min(s.VL, fmass(heavyHeld) / rho2);
            h2 = level(s.shape, V2);
            VL = s.VL - V2;
        }
    }
    for (int k = 1; k <= liquids; ++k) {
        const int type = int(s.par[25 + k]);
        const double v = s.par[28 + k];
        const bool heavySource =
            k == 2 ? (V2 > 0.0 && sum(heavyHeld) >= 1e-10) : !(sum(lightHeld) >= 1e-10);
        float* x = heavySource ? heavyHeld : lightHeld;
        double Hp = heavySource ? HhHeld : HlHeld;
        if (k == 1 && denseGasFillsVessel(s)) {
            x = r.vapour;
            Hp = r.Hv;
        }
        double M = mweight(x);
        double n = sum(x);
        const double mass = fmass(x);
        double m = 0.0;
        bool fromFed = false;
        switch (type) {
        case 0:
        case 1:
        case 2:
        case 3: {
            m = setDraw(type, v, x, s.T, s.P, first + k - 1, 1e-10, outletHead(s.par, k),
                        liquidOutletPressure(k));
            if (shutValveDraw(type, v, m, first + k - 1))
                m = 0.0;
            // A set draw asking more than the phase holds at the step's start is said once a
            // run. It draws from that liquid with the liquid of the step's feed mixed in, as an
            // outlet does over a step the feed fills: else a step would draw only what the
            // vessel held at its start where the feed gives it more to draw, and the holdup
            // would follow the step size.
            const double asked = M > 0.0 ? m / M * s.dt : type == 0 ? v * s.dt : 1.0;
            const bool asksMoreThanHeld = asked > n && v > 0.0;
            // The equation-based step closes its balance on its end (backward Euler): a set draw
            // D leaves at the composition z the holdup ends with, n_end = n0 + F zf dt - D dt
            // z_end for each component, which is the composition of the holdup with the step's
            // inflow mixed in (the liquid of that mixture where it splits), not the start's. The
            // start's composition would leave the feed's components out of the draw for a step.
            const bool drawnAtEndComposition = EquationBase != 0 && v > 0.0 && asked > 0.0 &&
                                               !s.inflowMixed && sum(r.inlet) > 0.0 &&
                                               x != r.vapour;
            if (!asksMoreThanHeld && !drawnAtEndComposition)
                break;
            const int id = int(s.par[1]) * 10 + k;
            if (asksMoreThanHeld)
                liquidAskedMore = true;
            if (asksMoreThanHeld && !quiet() && saidShortLiquid().insert(id).second) {
                prnmsg(ShortLiquidDraw);
                char text[400];
                std::snprintf(text, sizeof text,
                              "Warning: %s: liquid outlet %d finds %.4g lbmol of liquid held at "
                              "%.4g min, less than its set draw (parameter %d) takes in the "
                              "step; it draws from what the vessel holds and the liquid fed "
                              "within the step, as its stream shows.",
                              vesselName(s).c_str(), k, n, double(system_time), 28 + k);
                tav::noteRunWarning(text);
            }
            if (!fedTried) {
                fedTried = true;
                FedLiquid f;
                if (liquidWithInflow(s, f))
                    fed = f;
            }
            if (!fed)
                break;
            const bool fedHeavy =
                k == 2 ? sum(fed->heavy.data()) >= 1e-10 : !(sum(fed->light.data()) >= 1e-10);
            float* xf = fedHeavy ? fed->heavy.data() : fed->light.data();
            const double Mf = mweight(xf), nf = sum(xf);
            const double mf = setDraw(type, v, xf, s.T, s.P, first + k - 1, 1e-10,
                                      outletHead(s.par, k), liquidOutletPressure(k));
            // A draw asking all the liquid held and fed, or more, takes all of it: the vessel
            // passes the liquid it is fed, as an emptied vessel does. Taking only what it held
            // at the step's start would leave the step's feed behind for the next step, which
            // then holds more than its draw asks: the draw would swing from step to step about
            // the feed it passes.
            x = xf;
            fromFed = true;
            Hp = fedHeavy ? fed->Hh : fed->Hl;
            M = Mf;
            n = nf;
            m = mf;
            fromFed = true;
            break;
        }
        case 4: {
            double up = 0.0, low = 0.0;
            if (heavySource && h2 > s.par[58] && V2 > 0.0) {
                (void)Calc_Vessel_Liq_Volume(s.shape.R, s.shape.L, s.shape.k, s.shape.hori,
                                             s.shape.Vtot, s.shape.Vx, s.par[58], s.par[58], &up,
                                             &low, s.shape.type);
                m = mass * (V2 - low) / V2 / s.dt;
            } else if (!heavySource && s.h > s.par[57] && VL > 0.0) {
                // The heavy layer the light floats on ends the step at its own overflow where
                // the heavy outlet (2) is one and it stands above it.
                double under = V2 > 0.0 ? h2 : 0.0;
                if (under > 0.0 && liquidOutlets(s.par) >= 2 && int(s.par[27]) == 4)
                    under = std::min<double>(under, s.par[58]);
                up = lightBelowOverflow(s.shape, s.par[57], under);
                m = mass * (VL - up) / VL / s.dt;
            }
            m = std::max(0.0, m + limitExtra[std::size_t(k - 1)] / s.dt);
            break;
        }
        case 5: {
            const double limit = heavySource ? s.par[69] : s.par[68];
            if (n > limit)
                m = (n - limit) * M / s.dt;
            m = std::max(0.0, m + limitExtra[std::size_t(k - 1)] / s.dt);
            break;
        }
        case 6: {
            const double limit = heavySource ? s.par[71] : s.par[70];
            if (mass > limit)
                m = (mass - limit) / s.dt;
            m = std::max(0.0, m + limitExtra[std::size_t(k - 1)] / s.dt);
            break;
        }
        default:
            break;
        }
        double W = M > 0.0 ? m / M * s.dt : 0.0;
        if (s.par[43] + s.par[44] < s.par[67])
            W = 0.0;
        // A draw through a control valve into a closed vessel stops where the liquid it brings
        // that vessel has raised its pressure to the one it leaves: rated at the step's start,
        // it would go on past, into a vessel whose pressure sends it back.
        if (type == 3)
            W = liquidMeetingDraw(s, k, x, W, outletHead(s.par, k));
        s.askedLiquid[std::size_t(k - 1)] = W;
        // The outlet's trace draw (1e-13 lbmol) is no draw that asks more than the vessel holds,
        // nor is a draw by level or holdup limit (types 4 to 6), which takes what is held above
        // its limit: only a set draw (parameter 29 or 30) can ask more than is held.
        const bool asksMore = W > n && W > 1e-12 && type <= 3;
        if ((type == 5 || type == 6) && n > 0.0 && W >= n * (1.0 - 1e-6))
            s.liquidDrawnWhole = true;
        // No outlet draws less than nothing. Only a draw its control valve or flow scaler sets
        // (type 3) keeps a trace (1e-13 lbmol) where it draws nothing, the state that valve's
        // solve rates; a draw set at a flow, by level or holdup limit, or given no flow that
        // takes nothing draws nothing, and its stream prints no flow.
        W = std::max(W, type == 3 ? 1e-13 : 0.0);
        if (W > n) {
            W = n;
            s.liquidDrained = s.liquidDrained || asksMore;
            liquidAskedMore = liquidAskedMore || asksMore;
            if (asksMore && !quiet()) {
                prnmsg(2835);
                tav::noteRunWarning("Warning: " + vesselName(s) + ": liquid outlet " +
                                    std::to_string(k) + " asks more than the liquid holds (" +
                                    "parameter " + std::to_string(28 + k) + "); it draws only " +
                                    (fromFed ? "what the vessel holds and is fed within the step"
                                             : "what the vessel holds") +
                                    ", as its stream shows.");
            }
        }
        // A draw by overflow or holdup limit takes the liquid the vessel holds with the step's
        // inflow mixed in, the state its holdup reaches at the step's end: a holdup turning
        // over by its feed then moves toward the feed's state as 1 / (1 + a) over a step of a
        // time constants, a first-order step that lags the stirred tank's exp(-a) by about
        // a / 2 of what is left per time constant. It draws instead the mean of each mole of
        // the liquid the step starts with and of that mixture, which moves as
        // 1 - a / 2 - a / (2 (1 + a)): within a part in ten thousand of exp(-a) per step of a
        // tenth of a time constant; the mixture's half moves to the end's temperature and
        // pressure with the end's correction of the outflows (balances). (A draw of all the
        // source holds, a limit of 0, is the mixture's.)
        const float* x0 = heavySource ? s.startHeavy.data() : s.startLight.data();
        const double n0 = s.inflowMixed && type >= 4 && type <= 6 ? sum(x0) : 0.0;
        const double H0 = heavySource ? s.startHh : s.startHl;
        // A set draw (types 0 to 3) over a step with an inflow takes the same mean, of each mole
        // of the liquid the step starts with and of that liquid with the step's inflow mixed in:
        // the start's liquid alone lags the stirred tank by about half of what the feed moves
        // it by over the step, and the answer would follow the internal steps' length.
        float* xs = nullptr;
        double ns = 0.0, Hs = 0.0;
        // (The equation-based run's draws already carry the state its equations close the step
        // on: the mean would move them off it.)
        if (EquationBase == 0 && type <= 3 && !fromFed && !s.inflowMixed && n > 0.0 && W > 1e-12 &&
            W < n * (1.0 - 1e-6) && sum(r.inlet) > 0.0) {
            if (!fedTried) {
                fedTried = true;
                FedLiquid f;
                if (liquidWithInflow(s, f))
                    fed = f;
            }
            if (fed) {
                const bool fedHeavy =
                    k == 2 ? sum(fed->heavy.data()) >= 1e-10 : !(sum(fed->light.data()) >= 1e-10);
                xs = fedHeavy ? fed->heavy.data() : fed->light.data();
                ns = sum(xs);
                // Both halves leave at the step's start state, as a set draw's liquid does (the
                // end's correction of the outflows moves it to the end's state): only the
                // make-up is the mean.
                if (ns >= 1e-10)
                    Hs = phaseEnthalpy(xs, s.T, s.P, 0);
                else
                    xs = nullptr;
            }
        }
        const bool setMean = xs != nullptr;
        // A set draw of a stirred holdup fed within the step takes the closed form's draw over
        // it, once every outlet's draw is known (below); so does one of a holdup fed nothing
        // whose set duty heats or cools it, its enthalpy h0 + Q L(t) with L the integral of
        // 1 / M over the step.
        const bool drawnPart = EquationBase == 0 && type <= 3 && !fromFed && n > 0.0 && W > 1e-12 &&
                               W < n * (1.0 - 1e-6);
        const bool heatedOnly = drawnPart && !s.inflowMixed && !(sum(r.inlet) > 0.0) &&
                                s.mode() == 1 && s.par[3] != 0.0f && stirredEnthalpy(s);
        if (!heavySource &&
            ((setMean && stirredHoldup(s, &*fed)) || (heatedOnly && stirredHoldup(s, nullptr)))) {
            stirred.push_back({k, type, m, W, x, n, Hp});
            drawnAll += W;
            continue;
        }
        // Any other set draw of a holdup its feed or its set duty moves leaves at the state the
        // step starts with (or at the mean of that and the holdup with the step's inflow): a
        // first-order step, weighed by its time constant (stirredFirstOrder).
        if (drawnPart && firstOrderThermalMode(s) &&
            (sum(r.inlet) > 0.0 || (s.mode() == 1 && s.par[3] != 0.0f))) {
            const double tau = n / std::max(double(sum(r.inlet)), W / s.dt);
            firstOrder = std::max(firstOrder, 0.5 * (s.dt / tau) * (s.dt / tau));
            firstOrderTau = firstOrderTau > 0.0 ? std::min(firstOrderTau, tau) : tau;
        }
        if (setMean) {
            // A mass flow (type 1) keeps its mass at the mean's molar mass.
            if (type == 1) {
                Comps y {};
                for (int i = 0; i < ncomp(); ++i)
                    y[std::size_t(i)] = float(0.5 * (x[i] / n + xs[i] / ns));
                const double Mmean = mweight(y.data());
                if (Mmean > 0.0 && W > 1e-12)
                    W = std::min(m / Mmean * s.dt, n);
            }
        }
        // An overflow or holdup-limit draw that takes more within an equation-based step than
        // its liquid held as the step started draws the step's feed too, a step longer than its
        // liquid's turnover: the mean of the start's liquid and the mixture, whose start half
        // leaves at a state the holdup has long left, then moves the holdup past its steady
        // state and away again by more each step (it grows as the step over the turnover, where
        // backward Euler shrinks it as one over one plus that ratio). Such a draw takes the
        // mixture, as the liquid the step ends with holds it, and leaves at the end's state.
        // So does any overflow or holdup-limit draw of the equation-based step, which closes on
        // its end (backward Euler): the mean would carry half of the start's composition, a
        // first-order lag of the end the step's balance closes on.
        const bool mixedPast =
            EquationBase != 0 && s.inflowMixed && type >= 4 && type <= 6 && n > 0.0;
        const bool mean = !setMean && !mixedPast && n0 >= 1e-10 && n > 0.0 && W < n * (1.0 - 1e-6);
        // The equation-based step closes on its end: a set draw of the holdup with the step's
        // inflow mixed in leaves at the end's state (balancesDrawnAtEnd), not at that mixture's,
        // which lags the holdup it draws at any step and keeps the lag in the steady state the
        // steps settle at.
        const bool atEnd = EquationBase != 0 && (fromFed || mixedPast);
        // A set draw that empties the liquid of a closed vessel over its vapour within the step
        // leaves behind what evaporates into the room the liquid vacates, the vapour's molar
        // density times the liquid's volume, and the heat that evaporation takes leaves with the
        // liquid drawn, which it cooled as it drained: the vessel ends with its vapour space
        // filled at the state its vapour held, as short steps, each drawing part of the liquid,
        // leave it.
        double evaporated = 0.0, remains = 0.0, hvStays = 0.0, cpDrained = 0.0;
        const double nv = sum(r.vapour), Vphase = heavySource ? V2 : VL;
        if (asksMore && W >= n && n > 0.0 && !mean && liquids == 1 && !heavySource &&
            !(sum(heavyHeld) > 0.0) && !s.fixedP && short(s.par[64]) != 1 &&
            (s.mode() == 1 || s.mode() == 2) && !(s.par[36] > 0.0f) && s.par[33] == 0.0f &&
            !(sum(r.inlet) > 0.0) && nv > 0.0 && s.Vv > 0.0 && Vphase > 0.0) {
            evaporated = std::min(0.5 * n, nv / s.Vv * Vphase);
            W = n - evaporated;
            // The liquid cools as it drains, each mole drawn evaporating into the room it leaves
            // v P / (R T) of itself: over the liquid's heat capacity that moves its temperature
            // by a = evaporated x latent heat / (n cp) for each e-fold the liquid falls by,
            // until its heat capacity is the saturated vapour space's, cv and the heat of what
            // condenses as it cools (n L^2 / (R T^2), Clausius and Clapeyron), which holds the
            // heat below that. What stays is the vapour with what evaporated, at its molar
            // enthalpy, that much colder; the liquid drawn carries the rest of what the step
            // started with.
            const double hv = double(r.Hv) / nv, latent = hv - Hp / n;
            const double cpL = (phaseEnthalpy(x, s.T + 1.0, s.P, 0) - Hp) / n;
            Comps stays {};
            copyComps(r.vapour, stays.data());
            const double grow = (nv + evaporated) / nv;
            for (auto& y : stays)
                y = float(y * grow);
            const double cv = phaseEnthalpy(stays.data(), s.T + 1.0, s.P, 1) - double(r.Hv) * grow -
                              GasConstant * (nv + evaporated);
            const double held =
                cv + (nv + evaporated) * latent * latent / (GasConstant * s.T * s.T);
            double colder = 0.0;
            if (cpL > 0.0 && cv > 0.0 && latent > 0.0 && n * cpL > held)
                colder = evaporated * latent / (n * cpL) * std::log(n * cpL / held);
            hvStays = hv;
            cpDrained = cpL;
            remains = held * colder;
            s.evaporatedLeft = true;
        }
        if (n > 0.0) {
            for (int i = 0; i < ncomp(); ++i) {
                const double part = mean      ? 0.5 * W * (x[i] / n + x0[i] / n0)
                                    : setMean ? 0.5 * W * (x[i] / n + xs[i] / ns)
                                              : x[i] / n * W;
                s.wL[std::size_t(i)] += float(part);
                r.liquidOut[k - 1][i] = float(part / s.dt);
            }
            double H = mean      ? 0.5 * W * (Hp / n + H0 / n0)
                       : setMean ? 0.5 * W * (Hp / n + Hs / ns)
                                 : Hp / n * W;
            // What stays is what the balance keeps of the holdup, as it keeps it.
            if (evaporated > 0.0) {
                double left = 0.0;
                for (int i = 0; i < ncomp(); ++i)
                    left += float(double(r.total[i]) - double(s.wL[std::size_t(i)]));
                H = s.H0 - (hvStays * left - remains);
                if (cpDrained > 0.0 && W > 0.0)
                    s.drainedT = s.T - (Hp / n * W - H) / (W * cpDrained);
            }
            // Drawn from the feed arriving within the step, in a vessel held at its temperature
            // (thermal mode 3), it leaves in that vessel's state: its flows at the vessel's
            // temperature and pressure, the heat that takes the vessel's duty.
            if (fromFed && s.mode() == 3) {
                Comps drawn {};
                for (int i = 0; i < ncomp(); ++i)
                    drawn[std::size_t(i)] = r.liquidOut[k - 1][i];
                Contents c;
                const float status = uspec[0];
                if (tpFlash(drawn, s.T, s.P, H, c) == 0)
                    H = double(c.Ht) * s.dt;
                else
                    uspec[0] = status;
            }
            s.wLH += H;
            r.liquidOutH[k - 1] = float(H / s.dt);
            s.meanDrawn[std::size_t(k - 1)] = mean;
            // (One that takes all of it leaves the vessel empty: what it took left before the end.)
            s.drawnAtEnd[std::size_t(k - 1)] = atEnd && W > 1e-12 && W < n * (1.0 - 1e-9);
            s.pastDrawn[std::size_t(k - 1)] = mixedPast && s.drawnAtEnd[std::size_t(k - 1)];
        }
        drawnAll += W;
    }
    stirredDraws(s, stirred, drawnAll);
    stirredFirstOrder(s, firstOrder, firstOrderTau);
}

/// A vapour outlet that asks more over a step than the vessel holds of vapour takes, within the
/// step, the feed that arrives in it too: where the vessel holds no liquid and is fed only
/// vapour, and no relief and no inlet runs backwards, its draw is taken from the holdup mixed with
/// the step's inflow (the composition the contents take as they are swept), not from the holdup at
/// the step's start alone. A holdup far smaller than one step's feed otherwise keeps or loses what
/// the step's length decides, and its state drifts away from the feed it passes.
bool drawsThrough(const Step& s)
{
    const DVESL_INPUT& r = s.rec;
    const short mode = s.mode();
    // The equation-based run's network steps sweep the vessel as the flow-driven run does:
    // drawing only what the vapour held, at its molar enthalpy, the outlet that takes the feed
    // too would carry the feed at the holdup's enthalpy.
    if (mode < 1 || mode > 3 || s.fixedP || (RunningDynaPress && EquationBase == 0) ||
        short(s.par[64]) == 1 || Dynamics == 3 || s.par[36] > 0.0f ||
        sum(r.light) + sum(r.heavy) >= 1e-10)
        return false;
    // What it sweeps is a gas: its feeds are all vapour.
    for (int k = 0; k < std::min<int>(feedSlots(s.par), nsin); ++k)
        if (sdir->dir_in[k] == 1 || (sinp->flow[k] > 0.0f && sinp->vfrac[k] < 1.0f))
            return false;
    return true;
}

/// "Warning: a dynamic vessel's vapour outlet asks more than the vapour it holds; it passes its
/// feed."
constexpr short VapourDrawsThrough = 6100;

/// The vessels whose vapour outlet was said to draw through them (by id).
std::set<int>& saidThrough()
{
    static std::set<int> vessels;
    return vessels;
}

/// The draw W [lbmol over the step] of the vapour outlet from the holdup mixed with the step's
/// inflow (less the liquid outlets' draws): all of it when W is more, the vessel then empty.
void vapourThrough(Step& s, double W, bool say = true)
{
    DVESL_INPUT& r = s.rec;
    Comps mix {};
    double m = 0.0;
    for (int i = 0; i < ncomp(); ++i) {
        const double x = double(r.total[i]) + r.inlet[i] * s.dt - s.wL[std::size_t(i)];
        mix[std::size_t(i)] = float(std::max(0.0, x));
        m += mix[std::size_t(i)];
    }
    if (!(m > 0.0))
        return;
    const double Hmix = s.H0 + double(r.inletH) * s.dt - s.wLH;
    const double asked = W;
    W = std::min(W, m);
    const double f = W / m;
    for (int i = 0; i < ncomp(); ++i) {
        const double part = mix[std::size_t(i)] * f;
        s.wV[std::size_t(i)] += float(part);
        r.vapourOut[i] = float(part / s.dt);
    }
    s.wVH += Hmix * f;
    r.vapourOutH = float(Hmix * f / s.dt);
    s.through = true;
    s.throughW = W;
    if (say && !quiet() && saidThrough().insert(int(s.par[1])).second) {
        prnmsg(VapourDrawsThrough);
        char text[400];
        std::snprintf(text, sizeof text,
                      "Warning: %s: the vapour outlet asks %.4g lbmol in a step of %.4g min, "
                      "more than the %.4g lbmol of vapour the vessel holds at %.4g min "
                      "(parameter 33); it draws what the vessel holds and is fed within the "
                      "step, as its stream shows.",
                      vesselName(s).c_str(), asked, s.dt * 60.0, sum(r.vapour),
                      double(system_time));
        tav::noteRunWarning(text);
    }
}

void criticalPoint(float* x, double& Tc, double& Pc);

/// Whether the vessel holds its holdup r at T [R] and P [psia] as one fluid that fills it: a
/// vessel whose volume its holdup fills (its pressure found by its volume flash), holding no
/// vapour and one liquid above its (pseudo-)critical temperature or pressure. No interface
/// parts such a fluid into a vapour space and a liquid below it: every outlet draws it, the
/// vapour outlet as the liquid outlets do.
bool heldAsOneFluid(const Step& s, const DVESL_INPUT& r, double T, double P)
{
    const short mode = s.mode();
    if (mode < 1 || mode > 3 || s.fixedP || RunningDynaPress || short(s.par[64]) == 1 ||
        Dynamics == 3)
        return false;
    if (sum(r.vapour) > 0.0 || !(sum(r.light) > 0.0) || sum(r.heavy) > 0.0)
        return false;
    double Tc = 0.0, Pc = 0.0;
    criticalPoint(const_cast<float*>(r.light), Tc, Pc);
    return (Tc > 0.0 && T > Tc) || (Pc > 0.0 && P > Pc);
}

/// The phase the vapour outlet draws from at T and P: the vapour held, or the one fluid that
/// fills the vessel (heldAsOneFluid), with its enthalpy H [Btu]; liquid tells which.
float*
vapourOutletSource(const Step& s, const DVESL_INPUT& r, double T, double P, double& H, bool& liquid)
{
    liquid = heldAsOneFluid(s, r, T, P);
    if (!liquid) {
        H = r.Hv;
        return const_cast<float*>(r.vapour);
    }
    // The fluid is the whole holdup: it leaves at the holdup's own molar enthalpy, that of the
    // record's balance (the flash's phase enthalpy lies within the flash's tolerance of it, a
    // share of a per cent that a draw of many times the holdup would carry off as heat). Where
    // the levels the liquid outlets see hold the step's inflow already, the fluid drawn is the
    // one the step started with, as a vapour outlet's is.
    const bool start = s.inflowMixed && &r == &s.rec;
    const float* x = start ? s.startLight.data() : r.light;
    const double n = sum(const_cast<float*>(x)), held = sum(const_cast<float*>(r.total));
    const double Hheld = &r == &s.rec ? s.H0 : double(r.H);
    H = held > 0.0 ? Hheld * n / held : (start ? s.startHl : r.Hl);
    return const_cast<float*>(x);
}
double valveOutletPressure(const Step& s, double drawn, bool end = false);
bool metDownstream(double P, double Pout);

/// "Error: a dynamic vessel's vapour outlet asks more than the vapour holds, and no saturated
/// vapour of its holdup is found at its temperature; not calculated."
constexpr short NoEvaporatedVapour = 6341;

/// What a vapour outlet that asks more than the vapour held evaporates its draw from [lbmol over
/// the step]: the holdup with the step's inflow (the gas fed within the step leaves with the
/// draw), less what the liquid outlets draw.
Comps evaporatingHoldup(const Step& s)
{
    const DVESL_INPUT& r = s.rec;
    Comps held {};
    for (int i = 0; i < ncomp(); ++i)
        held[std::size_t(i)] = float(std::max(0.0, double(r.total[i]) + double(r.inlet[i]) * s.dt -
                                                       double(s.wL[std::size_t(i)])));
    return held;
}

/// The vapour outlet's draw of W lbmol over the step from a vessel holding n lbmol of vapour and
/// a liquid, where W is more than n and less than all it can evaporate from
/// (evaporatingHoldup): what leaves is the vessel's saturated vapour at its temperature, at that
/// vapour's enthalpy there. Where that holdup holds W lbmol of vapour at the vessel's temperature
/// and pressure (a gas fed within the step), the draw is of that vapour's make-up; beyond it the
/// liquid evaporates the rest as the pressure falls, and the draw is the W lbmol of vapour the
/// holdup holds in equilibrium at the vessel's temperature with what stays. The vapour drawn
/// takes the latent heat of the liquid it evaporated from the vessel's energy. A draw rated
/// by its mass (mass [lb] over the step; 0 for a molar draw) takes the amount of that vapour
/// that carries it. Where no such vapour is found the vessel fails by name, the draw cut to the
/// vapour held.
void evaporatedDraw(Step& s, const float* x, double n, double Hx, double W, double mass)
{
    DVESL_INPUT& r = s.rec;
    const Comps held = evaporatingHoldup(s);
    const double m = sum(held.data());
    Comps drawn {};
    double H = 0.0;
    // The vapour the holdup holds at the vessel's temperature and pressure: where it holds w
    // lbmol, the draw is of its make-up there; more evaporates as the pressure falls, and the
    // draw is the vapour of the holdup split at w at the vessel's temperature.
    Contents atState;
    Comps z = held;
    const float status = uspec[0];
    const bool split = m > 0.0 && tpFlash(z, s.T, s.P, s.H0, atState) == 0;
    uspec[0] = status;
    const double nAt = split ? sum(atState.V.data()) : 0.0;
    // The draw of w lbmol into drawn and H; false where its vapour is not found.
    const auto drawOf = [&](double w) {
        if (!(m > 0.0) || !(w < m))
            return false;
        const float* y = nullptr;
        double nV = 0.0, Pv = s.P;
        Comps V {};
        if (nAt >= w) {
            y = atState.V.data();
            nV = nAt;
        } else {
            Comps feed = held, L {}, K {}, sp {};
            float Vt = 0.0f, Lt = 0.0f, Pb = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, dH = 0.0f;
            const short flashed =
                vtflash(feed.data(), w / m, s.T, s.H0, std::max(s.P, 1e-6), 0, V.data(), L.data(),
                        &Vt, &Lt, &Pb, &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
            uspec[0] = status;
            nV = sum(V.data());
            // (Evaporating more than the vessel's state holds lowers its pressure.)
            if (flashed != 0 || !std::isfinite(Pb) || !(Pb > 0.0f) || !(nV > 0.0) ||
                Pb > s.P * (1.0 + 1e-3))
                return false;
            y = V.data();
            Pv = Pb;
        }
        // That vapour, to its flash's tolerance the w asked, scaled to it.
        const double f = w / nV;
        for (int i = 0; i < ncomp(); ++i)
            drawn[std::size_t(i)] = std::min(float(y[i] * f), held[std::size_t(i)]);
        H = phaseEnthalpy(drawn.data(), s.T, Pv, 1);
        return std::isfinite(H);
    };
    bool found = drawOf(W);
    // A mass draw (its flow in lb over the step) keeps its mass: the vapour the liquid
    // evaporates is of another molar mass than the vapour held that rated it.
    for (int pass = 0; found && mass > 0.0 && pass < 20; ++pass) {
        const double drew = fmass(drawn.data());
        if (!(drew > 0.0) || std::fabs(drew - mass) <= 1e-6 * mass)
            break;
        const double next = W * mass / drew;
        if (!(next < m))
            break;
        if (next == W)
            break;
        W = next;
        found = drawOf(W);
    }
    if (!found) {
        if (!quiet()) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: %s: its vapour outlet asks %.4g lbmol in a step of %.4g min "
                          "at %.4g min, more than the %.4g lbmol of vapour it holds, and no "
                          "saturated vapour of its holdup at %.6g R is found; not calculated.",
                          vesselName(s).c_str(), W, s.dt * 60.0, double(system_time), n, s.T);
            prnmsg(NoEvaporatedVapour);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        s.status(NoEvaporatedVapour);
        copyComps(x, drawn.data());
        H = Hx;
    }
    for (int i = 0; i < ncomp(); ++i) {
        r.vapourOut[i] = float(drawn[std::size_t(i)] / s.dt);
        s.wV[std::size_t(i)] += drawn[std::size_t(i)];
    }
    r.vapourOutH = float(H / s.dt);
    s.wVH += H;
}

/// The vapour outlet's draw over the step rated on the step's start (explicit); with rated false
/// only its value is taken and the draw is left to be rated on the step's end.
void vapourOutflow(Step& s, bool rated = true)
{
    DVESL_INPUT& r = s.rec;
    s.vapourValue = (s.mode() == 0 || s.fixedP) ? 0.0 : double(s.par[33]);
    std::fill_n(r.vapourOut, 200, 0.0f);
    r.vapourOutH = 0.0f;
    double Hx = 0.0;
    bool oneFluid = false;
    float* x = vapourOutletSource(s, r, s.T, s.P, Hx, oneFluid);
    double n = sum(x);
    // A draw set downstream (flow type 3) names its control valve in parameter 33 or, at 0,
    // takes the flow scaler downstream of the outlet: 0 there is no draw of nothing.
    const short outlet = outletStream(0);
    s.scaledDraw = !(s.mode() == 0 || s.fixedP) && int(s.par[32]) == 3 && outlet > 0 &&
                   GetDownStreamFlowScaler(outlet) > 0;
    if ((s.vapourValue == 0.0 && !s.scaledDraw) || !rated)
        return;
    // An empty vessel that passes its feed draws by the feed's vapour.
    if (!(n > 0.0)) {
        if (!drawsThrough(s) || !(sum(r.inlet) > 0.0))
            return;
        x = r.inlet;
    }
    const double M = mweight(x);
    const double v = s.vapourValue;
    double m = 0.0;
    switch (int(s.par[32])) {
    case 0:
        m = v * M;
        break;
    case 1:
        m = v;
        break;
    case 2: {
        float rho = 0.0f;
        if (oneFluid)
            rho = float(liquidDensity(x, s.T, s.P));
        else
            vdense(x, s.T, s.P, &rho);
        m = v * rho;
        break;
    }
    default: {
        // Where the vessel the valve passes into has met the vessel's pressure, nothing flows.
        const double Pout = valveOutletPressure(s, vapourDrawnBefore);
        m = metDownstream(s.P, Pout)
                ? 0.0
                : deviceFlow(v, 0, x, s.T, s.P, oneFluid ? 0.0 : 1.0, 0.0, Pout);
        break;
    }
    }
    // A draw its valve or flow scaler sets keeps a trace (1e-10 lb/h) that its solve rates; a
    // draw set at a flow draws what it is set at, however small.
    if (shutValveDraw(int(s.par[32]), s.vapourValue, m, 0))
        m = 0.0;
    else
        m = std::max(m, int(s.par[32]) == 3 ? 1e-10 : 0.0);
    double W = M > 0.0 ? m / M * s.dt : 0.0;
    // A volume flow drawn from a gas that fills its space (no more liquid held than gas, which
    // would boil to make up what is drawn) takes a share Q dt / V of what the space holds at
    // each instant: over the step it empties it exponentially, n (1 - exp(-a)) with a = W / n,
    // and takes of the gas fed over the step what the feed stays to be drawn, F dt (1 - (1 -
    // exp(-a)) / a). Rated on the start alone it takes n a, more than the gas has by the end of
    // a long step (all of it at a = 1). A draw rated at a trial end's pressure (the equation-
    // based run's) is the end's own and is left as it is.
    if (int(s.par[32]) == 2 && n > 0.0 && W > 0.0 && s.P == double(r.P) && s.T == double(r.T) &&
        (oneFluid || !(sum(r.light) + sum(r.heavy) > n))) {
        const double a = W / n;
        const double share = -std::expm1(-a);
        W = n * share + sum(r.inlet) * s.dt * (1.0 - share / a);
    }
    s.askedVapour = W;
    if (W > n && drawsThrough(s)) {
        vapourThrough(s, W);
        return;
    }
    if (!(n > 0.0))
        return;
    // Asked more than the vapour held, from a vessel that holds liquid, the outlet draws the
    // vapour held and, for the rest, the vapour its liquid evaporates.
    // (A draw of all of it cannot leave as vapour: it draws at the vapour's molar enthalpy, and
    // the vessel emptied fails by name where that is not what it held.)
    if (W > n && !oneFluid && sum(r.light) + sum(r.heavy) > 0.0 &&
        W < sum(evaporatingHoldup(s).data())) {
        if (!quiet()) {
            prnmsg(2836);
            tav::noteRunWarning("Warning: " + vesselName(s) +
                                ": the vapour outlet asks more than the vapour holds (parameter "
                                "33); the rest of its draw is the vapour its liquid evaporates "
                                "at the vessel's temperature, as its stream shows.");
        }
        evaporatedDraw(s, x, n, Hx, W, int(s.par[32]) == 0 ? 0.0 : m * s.dt);
        return;
    }
    if (W > n && !quiet()) {
        prnmsg(2836);
        tav::noteRunWarning("Warning: " + vesselName(s) +
                            ": the vapour outlet asks more than the vapour holds (parameter 33); "
                            "it draws only what the vessel holds, as its stream shows.");
    }
    // A set draw (flow types 0 to 2) from a vessel of gas alone, fed gas, or from the one fluid
    // that fills it, takes the mean of each mole of what it draws from as the step starts and
    // of that with the step's inflow mixed in, as the liquid's set draws do: the start's holdup
    // alone lags the stirred tank by about half of what the feed moves it by over the step.
    Comps mixed {};
    double nMixed = 0.0, hMixed = 0.0;
    // (Not in the equation-based run, whose draws carry the state its equations close on.)
    if (EquationBase == 0 && int(s.par[32]) <= 2 && W < n * (1.0 - 1e-6) && sum(r.inlet) > 0.0 &&
        (oneFluid || !(sum(r.light) + sum(r.heavy) > 0.0)) && !(s.par[36] > 0.0f)) {
        Comps mix {};
        for (int i = 0; i < ncomp(); ++i)
            mix[std::size_t(i)] = float(double(x[i]) + r.inlet[i] * s.dt);
        Contents c;
        const short mixFlash = fallbackPhFlash(mix, s.P, Hx + r.inletH * s.dt, s.T, c);
        if (mixFlash == 0 && !oneFluid)
            gasAboveCritical(c);
        if (mixFlash == 0) {
            // At the step's start state, as what is drawn is (the end's correction of a closed
            // vessel's outflows moves it): only the make-up is the mean.
            if (!oneFluid && !(c.Lt > 1e-9f * c.Vt) && c.Vt > 0.0f) {
                mixed = c.V;
                nMixed = sum(mixed.data());
                hMixed = phaseEnthalpy(mixed.data(), s.T, s.P, 1);
            } else if (oneFluid && ((c.Vt > 0.0f && !(c.Lt > 1e-9f * c.Vt)) ||
                                    (c.Lt > 0.0f && !(c.Vt > 1e-9f * c.Lt)))) {
                // The one fluid mixed with the inflow stays one fluid. Its half leaves at the
                // held fluid's own molar enthalpy moved by what the make-up moves the model's
                // by at the start's state: the model's offset from the balance's enthalpy is
                // no heat the draw carries off.
                mixed = c.Vt > 0.0f ? c.V : c.L;
                nMixed = sum(mixed.data());
                const double own = phaseEnthalpy(x, s.T, s.P, 0) / n;
                if (nMixed > 0.0 && std::isfinite(own))
                    hMixed = nMixed * (Hx / n - own) + phaseEnthalpy(mixed.data(), s.T, s.P, 0);
                if (!std::isfinite(hMixed))
                    nMixed = 0.0;
            }
        }
    }
    const bool mean = nMixed > 0.0;
    // A mass flow (type 1) keeps its mass at the mean's molar mass.
    if (mean && int(s.par[32]) == 1) {
        Comps y {};
        for (int i = 0; i < ncomp(); ++i)
            y[std::size_t(i)] = float(0.5 * (x[i] / n + mixed[std::size_t(i)] / nMixed));
        const double Mmean = mweight(y.data());
        if (Mmean > 0.0)
            W = m / Mmean * s.dt;
    }
    for (int i = 0; i < ncomp(); ++i) {
        const double part =
            mean ? 0.5 * W * (x[i] / n + mixed[std::size_t(i)] / nMixed) : x[i] / n * W;
        r.vapourOut[i] = float(part / s.dt);
        s.wV[std::size_t(i)] += float(part);
    }
    const double H = mean ? 0.5 * W * (Hx / n + hMixed / nMixed) : Hx / n * W;
    r.vapourOutH = float(H / s.dt);
    s.wVH += H;
}

/// Inlets running backwards carry the vapour holdup out of the vessel.
void reverseInlets(Step& s)
{
    DVESL_INPUT& r = s.rec;
    for (int k = 0; k < feedSlots(s.par); ++k) {
        if (sdir->dir_in[k] != 1)
            continue;
        double f = sinp->flow[k];
        const short stream = sinp->id[k];
        const double Mv = mweight(r.vapour);
        if (stream > 0) {
            const short scaler = GetUpStreamFlowScaler(stream);
            if (scaler > 0 && Mv > 0.0)
                f = std::abs(GetFlowRateFromFlowScaler(scaler)) / Mv;
        }
        const double n = sum(r.vapour);
        if (!(n > 0.0))
            continue;
        double total = 0.0;
        for (int i = 0; i < ncomp(); ++i) {
            sinp->comp[k][i] = float(r.vapour[i] / n * f);
            total += sinp->comp[k][i];
            s.wV[std::size_t(i)] += float(r.vapour[i] / n * f * s.dt);
        }
        sinp->flow[k] = float(total);
        sinp->enth[k] = float(r.Hv / n * f);
        sinp->temp[k] = float(s.T);
        sinp->pres[k] = float(s.P);
        sinp->vfrac[k] = 1.0f;
        s.wVH += r.Hv / n * f * s.dt;
        if (stream > 0)
            FixUpStreamFlowRate(stream, short(s.par[1]), f, 1);
    }
}

/// The share of the vessel's volume by which an all-liquid trial of an equation-based step falls
/// short of it, beyond which the trial is measured by the pressure its holdup boils at.
constexpr double VesselShortOfVolume = 1e-3;

/// The pressure [psia] a step's balances take a vessel full of liquid under its relief to, set
/// while liquidFullReliefStep tries a step (0: the relief's set pressure).
double fullReliefP = 0.0;

/// Set while the vessel's relief device is open in the current step.
bool reliefOpen = false;
/// Set while an equation-based step's relief valve lifts only part of its area.
bool reliefPartLift = false;

double orDefault(float v, double fallback)
{
    return v > 0.0f ? double(v) : fallback;
}

/// The largest share of its holdup a vessel's relief may discharge in one time step.
constexpr double ReliefShareOfHoldup = 0.02;
/// "Error: the relief discharges more than its share of the holdup in a step; not calculated."
constexpr short ReliefStepTooLarge = 5500;
/// The largest drop below its set pressure, as a share of it, an open relief valve may take a
/// vessel that holds liquid to in one time step.
constexpr double ReliefSwingShare = 0.005;

/// The mass flow [lb/h] the last step's relief discharged through its whole area, rated on the
/// step's start; 0 where it was shut or lifted only as far as held its set pressure.
double reliefWholeFlow = 0.0;

/// The distribution parameter C0 of the vessel's swell for its regime (parameter 34: 0 bubbly,
/// 2 homogeneous, any other churn-turbulent) where parameter 35 gives none: 1.5 in churn-turbulent
/// flow, whose vapour crowds to the vessel's middle, 1.2 in bubbly flow.
double swellDistribution(short regime)
{
    return regime == 0 || regime == 2 ? 1.2 : 1.5;
}

/// The void fraction of a liquid swollen by the vapour rising through it at the superficial
/// velocity jg [ft/s], by the drift-flux form alpha = jg / (C0 jg + u_inf), the bubbles' rise
/// velocity u_inf = K (g sigma (rho_l - rho_g) / rho_l^2)^0.25 with K 1.53 in churn-turbulent
/// and 1.18 in bubbly flow (Bubble_Rise_Vel).
double swellVoid(double jg, double uinf, double C0)
{
    if (!(jg > 0.0))
        return 0.0;
    return std::min(1.0, jg / (C0 * jg + std::max(uinf, 0.0)));
}

/// Whether the boiling liquid, swollen by the vapour the relief draws through its surface over
/// the area [ft2], reaches the relief's nozzle at the vessel's top: the vapour leaves through
/// the liquid's surface at jg = Kd A G_v / (rho_g A_x) (the relief's vapour flux G_v, A_x the
/// vessel's cross-section at the surface), and the liquid's volume over 1 - alpha (swellVoid)
/// is the swollen mixture's. A vessel whose swell stays below the nozzle relieves vapour only;
/// a homogeneous vessel (regime 2) is swollen through.
bool swellReachesNozzle(const Step& s,
                        Comps& vapour,
                        Comps& liquid,
                        double area,
                        double rho_g,
                        double rho_l,
                        double sigma,
                        double k,
                        double Z,
                        double Pb,
                        double C0)
{
    const float* par = s.par;
    const short regime = short(par[34]);
    if (regime == 2 || !(rho_g > 0.0) || !(rho_l > 0.0))
        return true;
    double Ax = 3.14159 * (par[16] / 2.0) * (par[16] / 2.0);
    if (s.shape.hori != 0 && s.h > 0.0 && s.VL > 0.0)
        Ax = s.VL / s.h;
    double Pc = 0.0, Gc = 0.0;
    const short model = short(par[38]) == 5 ? short(5) : short(4);
    const double Gv = Calc_Vapour_G(model, s.P, s.T, Z, k, mweight(vapour.data()), Pb,
                                    orDefault(par[51], 1.0), &Pc, &Gc);
    const double jg = Ax > 0.0 ? par[37] * area * Gv / (rho_g * Ax) : 0.0;
    const double alpha = swellVoid(jg, Bubble_Rise_Vel(regime, rho_g, rho_l, sigma), C0);
    const double Vliquid = fmass(liquid.data()) / rho_l;
    return alpha >= 1.0 || Vliquid / (1.0 - alpha) >= s.shape.Vtot;
}

/// Set while the relief is rated as passing vapour alone whatever its swell (modulatedReliefStep).
bool reliefVapourOnly = false;
/// The area [ft2] the relief was last rated at, and whether the liquid, swollen by the vapour
/// that rating drew through it, reached the nozzle there.
double reliefRatedArea = 0.0;
bool reliefSwollen = false;

/// The vessels (by id) whose equation-based step relieves two phases where the liquid swells to
/// the nozzle: those whose last recorded step, relieving vapour, swelled it there.
std::set<int>& swellingRelief()
{
    static std::set<int> ids;
    return ids;
}

/// The relief's discharge over the step through the area [ft2], rated on the step's start:
/// its flows, enthalpy and vapour fraction in the record, its vapour mass fraction in parameter
/// 55 and its mass flow [lb/h] in s.reliefW. False where the vent fluid's expansion could not be
/// flashed (the vessel then fails by name).
bool reliefFlows(Step& s, double area)
{
    DVESL_INPUT& r = s.rec;
    float* par = s.par;
    const double Pb = par[40];
    Comps liquid {}, vapour {};
    for (int i = 0; i < ncomp(); ++i) {
        liquid[std::size_t(i)] = r.light[i] + r.heavy[i];
        vapour[std::size_t(i)] = r.vapour[i];
    }
    if (fmass(vapour.data()) < 1e-15f) {
        Comps V {}, L {}, K {}, sp {};
        float Vt = 0, Lt = 0, T = float(s.T), Hv = 0, Hl = 0, Ht = 0, dH = 0;
        const short status =
            MDL_vpflash(liquid.data(), 0.0001, s.P, 0.0, s.T, 0, V.data(), L.data(), &Vt, &Lt, &T,
                        &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
        // Without the first vapour the relief is rated on the liquid alone, as it is where the
        // liquid lies below its bubble point at the vessel's pressure (a vessel full of liquid
        // held at the relief's set pressure): no vapour exists there.
        if (tav::flashConverged(status, vesselName(s) + " relief, first vapour of the liquid",
                                "the relief is rated without vapour") &&
            !(double(T) > s.T + 0.01)) {
            vapour = V;
            liquid = L;
        }
    }
    const double mv = fmass(vapour.data()), ml = fmass(liquid.data());
    const double rho_g =
        orDefault(Get_Stream_Property(vapour.data(), s.T, s.P, 1.0, 0.0, 31), 1e-4);
    const double rho_l =
        orDefault(Get_Stream_Property(liquid.data(), s.T, s.P, 0.0, 0.0, 55), 62.3);
    const double sigma = Get_Stream_Property(liquid.data(), s.T, s.P, 0.0, 0.0, 54);
    const double mu_l = Get_Stream_Property(liquid.data(), s.T, s.P, 0.0, 0.0, 52);
    double Z = 1.0, k = 1.2;
    if (mv > 0.0) {
        Z = orDefault(Get_Stream_Property(vapour.data(), s.T, s.P, 1.0, 0.0, 36), 1.0);
        k = orDefault(cpcv(vapour.data(), s.T, s.P, 1), 1.2);
    }
    k = std::max(k, 1.0001);
    double Ax = 3.14159 * (par[16] / 2.0) * (par[16] / 2.0);
    if (s.shape.hori != 0 && s.h > 0.0 && s.VL > 0.0)
        Ax = s.VL / s.h;
    const double Kd = par[37];
    double x = 0.0, Gcrit = 0.0, Pcrit = 0.0;
    short onset = 0;
    const short regime = short(par[34]);
    const double C0 = orDefault(par[35], swellDistribution(regime));
    // A liquid with no vapour over it (below its bubble point) passes through the relief as
    // liquid, by the liquid's equation (model 3): a vapour nozzle has no vapour to pass. A
    // boiling liquid whose swell stays below the nozzle passes vapour alone (the vapour nozzle,
    // or the steam equation where that is the relief's model).
    short model = !(mv > 0.0) && ml > 0.0 ? short(3) : short(par[38]);
    const bool boiling = model != 3 && mv > 0.0 && ml > 0.0;
    reliefRatedArea = area;
    reliefSwollen =
        boiling && swellReachesNozzle(s, vapour, liquid, area, rho_g, rho_l, sigma, k, Z, Pb, C0);
    // The equation-based step closes on the pressure it ends at, its trials lifting the valve
    // anywhere from its seat to its whole area: a trial's lift that swells the liquid into the
    // nozzle would relieve it although the lift that holds the pressure does not. Its relief
    // passes vapour alone until a recorded step finds the vapour it relieves swelling the liquid
    // to the nozzle; from the next step on it passes what the swell at its lift carries.
    const int id = int(par[1]);
    const bool network = EquationBase != 0 || RunningDynaPress;
    const bool vapourOnly = reliefVapourOnly || (network && swellingRelief().count(id) == 0);
    if (network && DynaNoRecord == 0) {
        if (reliefSwollen)
            swellingRelief().insert(id);
        else
            swellingRelief().erase(id);
    }
    if (boiling && (!reliefSwollen || vapourOnly))
        model = model == 5 ? short(5) : short(4);
    // The two-phase discharge's vent quality is found on the same uniform swell.
    Set_Uniform_Swell(true);
    const double G =
        Calc_G(vapour.data(), liquid.data(), s.T, s.P, Pb, rho_g, rho_l, sigma,
               mweight(vapour.data()), k, Z, area, Ax, Kd, regime, C0, mv, ml, model, 0,
               orDefault(par[51], 1.0), orDefault(par[52], 1.0), orDefault(par[53], 1.0),
               orDefault(par[54], 1.0), &x, &Gcrit, &Pcrit, s.reliefX0, 0, mu_l, &onset);
    Set_Uniform_Swell(false);
    if (G < 0.0)
        return false;
    par[55] = float(x);
    const double W = area * Kd * G * 3600.0;
    s.reliefW = W;
    Comps vPart {}, lPart {};
    double Hv = 0.0, Hl = 0.0;
    if (mv > 0.0) {
        for (int i = 0; i < ncomp(); ++i)
            vPart[std::size_t(i)] = float(W * x / mv * vapour[std::size_t(i)]);
        Hv = phaseEnthalpy(vPart.data(), s.T, s.P, 1);
    }
    if (ml > 0.0) {
        for (int i = 0; i < ncomp(); ++i)
            lPart[std::size_t(i)] = float((1.0 - x) * W / ml * liquid[std::size_t(i)]);
        Hl = phaseEnthalpy(lPart.data(), s.T, s.P, 0);
    }
    for (int i = 0; i < ncomp(); ++i)
        r.reliefOut[i] = vPart[std::size_t(i)] + lPart[std::size_t(i)];
    r.reliefOutH = float(Hv + Hl);
    const double nv = sum(vPart.data()), nl = sum(lPart.data());
    r.reliefVf = nv + nl > 0.0 ? float(nv / (nv + nl)) : 0.0f;
    return true;
}

/// Decides whether the relief device is open and, when it is, what it discharges over the step
/// at its whole area.
void reliefStep(Step& s)
{
    DVESL_INPUT& r = s.rec;
    float* par = s.par;
    reliefOpen = reliefPartLift = false;
    if (!(par[36] > 0.0f))
        return;
    double Pb = par[40];
    const short stream = outletStream(1);
    float dp = 0.0f, felt = 0.0f;
    if (stream > 0 && FeelDownStreamPressure(stream, &dp, &felt) == 0 && felt > 0.0f) {
        Pb = felt;
        par[40] = felt;
    }
    const double Pset = par[39];
    bool open = false;
    double lift = 1.0;
    double trialP = s.P;
    const bool disc = short(par[56]) == 2;
    if (EquationBase != 0 && disc && par[7] >= 1.0f && Pset > 0.0) {
        // A burst disc stays open at its whole area: it passes what the pressure the step ends
        // at drives over its back pressure, down to that back pressure.
        open = s.P > Pb;
    } else if (EquationBase != 0 && Pset > 0.0 &&
               !(par[45] > 0.0f && par[45] < par[46] + par[47])) {
        // The equation-based step closes the vessel on the pressure it ends at: a relief valve
        // lifts in proportion to how far that pressure lies above its set pressure, fully open
        // at ReliefLiftBand above it, and so passes what holds the vessel there (a heated
        // liquid's boil-off) rather than its whole area through the step. A disc that bursts
        // within the step does the same, so that the step ends at its set pressure rather than
        // past it with the disc shut; it stays burst from then on.
        // The pressure is the solve's trial (the run's first step starts the record from the
        // charge's own state, whose pressure no trial moves), so that the relief's flow in the
        // step's balance rises with it.
        trialP = RunningDynaPress && !s.fixedP && s.Pfix > 0.0 ? s.Pfix : s.P;
        lift = std::clamp((trialP - Pset) / (ReliefLiftBand * Pset), 0.0, 1.0);
        open = lift > 0.0 && trialP > Pb;
    } else if (EquationBase == 0) {
        if (s.P > Pb)
            open = s.P >= 0.99999 * Pset || (short(par[56]) == 2 && par[7] >= 1.0f);
        if (par[45] > 0.0f && par[45] < par[46] + par[47] && r.inletP > Pset) {
            open = true;
            s.P = Pset + 1e-5;
        }
    } else {
        open = par[76] != 0.0f;
        if (open && par[45] < par[46] + par[47])
            s.P = Pset + 1e-5;
        if (!(s.P > Pb))
            open = false;
    }
    if (!open)
        return;
    if (system_time_step > 0.02 && !quiet())
        prnmsg(2865, double(system_time_step));
    if (!quiet())
        prnmsg(2838);
    tav::useDefaultInput(par[37], 0.953, "Dynamic vessel " + std::to_string(int(par[1])), 37,
                         "the relief discharge coefficient");
    s.reliefX0 = par[55];
    reliefPartLift = lift < 1.0;
    const double startP = s.P;
    s.P = trialP;
    const bool rated = reliefFlows(s, lift * par[36]);
    s.P = startP;
    if (!rated) {
        // The two-phase expansion of the vent fluid could not be flashed.
        prnmsg(2839, int(par[1]));
        s.status(-2839);
        return;
    }
    reliefOpen = true;
    par[7] = 1.0f;
}

/// The relief rated on the state at the start of the step discharges so all the step: where
/// that takes more than a small share of the holdup, the pressure it leaves swings with the step
/// and no answer of the step's length is the vessel's. The vessel fails by name, giving the step
/// that would hold the share.
void reliefShare(Step& s, DVESL_INPUT& start)
{
    if (!reliefOpen || reliefPartLift)
        return;
    // The equation-based step rates the relief on the pressure it ends at: a trial of its solve
    // is judged by the answer it closes on, and a discharge of vapour alone, rated on the end,
    // swings with no step (as a flow-driven step's rated on its end).
    const bool network = RunningDynaPress || EquationBase != 0;
    if (network && (DynaNoRecord != 0 || s.par[55] >= 0.999f))
        return;
    const double W = s.reliefW;
    const double held = fmass(start.light) + fmass(start.heavy) + fmass(start.vapour);
    const double dt = s.dt;
    if (held > 0.0 && W * dt > ReliefShareOfHoldup * held) {
        if (!quiet()) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: %s: the relief discharges %.3g lb in a step of %.4g min, %.3g %% "
                          "of the %.4g lb the vessel holds (at most %g %% a step): a time step "
                          "of at most %.2g min is needed; not calculated.",
                          vesselName(s).c_str(), W * dt, dt * 60.0, 100.0 * W * dt / held, held,
                          100.0 * ReliefShareOfHoldup, 0.9 * ReliefShareOfHoldup * held / W * 60.0);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        s.status(ReliefStepTooLarge);
    }
}

/// A relief valve (not a rupture disc) open over a step that takes the pressure from its set
/// pressure to well below it within the step relieved on a state the step left behind: its
/// answer swings with the step (a vessel full of liquid loses tens of psi to a small share of its
/// holdup). The vessel fails by name, giving the step that would keep the swing to its share.
void reliefSwing(Step& s, double before)
{
    const float* par = s.par;
    const double Pset = par[39];
    if (!reliefOpen || short(par[56]) == 2 || !(Pset > 0.0) || s.par[0] != 0.0f)
        return;
    const double after = s.rec.P;
    // Each open step takes the pressure below the set pressure by the swing; over a boiling
    // liquid the vapour that swing flashes off is relieved over again on the next rise, so the
    // relieved amount grows with the step in proportion to it. A swing of 0.5 % of the set
    // pressure keeps halving the step within about 2 % of the relieved amount; a vessel of gas
    // alone, which flashes nothing, keeps its answer to a swing of 5 %.
    const bool liquid = fmass(s.rec.light) + fmass(s.rec.heavy) > 0.0;
    const double share = liquid ? ReliefSwingShare : 0.05;
    if (!(before >= 0.99999 * Pset) || !(after < (1.0 - share) * Pset))
        return;
    const double swing = (before - after) / Pset;
    if (!quiet()) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "Error: %s: the relief took the pressure from %.5g to %.5g psia in a step of "
                      "%.4g min (set pressure %.5g psia; at most %g %% a step): a time step of at "
                      "most %.2g min is needed; not calculated.",
                      vesselName(s).c_str(), before, after, s.dt * 60.0, Pset, 100.0 * share,
                      0.9 * share / swing * s.dt * 60.0);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    s.status(ReliefStepTooLarge);
}

/// The fire's heat input [Btu/h] on the vessel's wetted wall.
double fireHeat(const Step& s)
{
    const float* par = s.par;
    if (par[8] < 1.0f)
        return 0.0;
    const double D = par[16];
    double elevation = par[11];
    if (s.shape.hori == 0)
        elevation = std::max(0.0, elevation - s.shape.k * 0.5 * D);
    const short fireCase = short(short(par[8]) - 1);
    const double A = Exposed_Area(fireCase, D, s.shape.L, s.shape.hori, s.shape.type, s.h + s.h2,
                                  elevation, s.shape.k, s.shape.type, s.shape.k, short(par[59]), 0);
    const double F = orDefault(par[9], 1.0);
    const double Pr = orDefault(par[12], s.P);
    return Get_Fire_H(fireCase, A, F, short(par[10]), Pr);
}

/// The phases of N at (T, P) with their enthalpies, and dH their enthalpy over Href. (The
/// flash itself takes a reference of exactly 0 to mean that no enthalpy is wanted and leaves its
/// phases' enthalpies 0: a draw or holdup whose reference happens to be 0, such as a draw whose
/// enthalpy is yet to be found, still needs them.)
short tpFlash(Comps& N, double T, double P, double Href, Contents& c)
{
    c.T = float(T);
    c.P = float(P);
    const double asked = Href != 0.0 ? Href : 1.0;
    const short status = MDL_tpflash(N.data(), asked, T, P, c.V.data(), c.L.data(), &c.Vt, &c.Lt,
                                     &c.Hv, &c.Hl, &c.Ht, &c.vf, c.K.data(), &c.dH, c.sp.data());
    c.dH = float(double(c.Ht) - Href);
    return status;
}

double liquidVolumeOf(float* x, double T, double P)
{
    return sum(x) > 0.0 ? Get_Stream_Property(x, T, P, 0.0, 0.0, 56) : 0.0;
}

/// The pseudo-critical temperature and pressure of the amounts x.
void criticalPoint(float* x, double& Tc, double& Pc)
{
    Comps z {};
    float total = 0.0f, tc = 0.0f, pc = 0.0f, w = 0.0f;
    normalize(x, ncomp(), z.data(), &total);
    critical(z.data(), &tc, &pc, &w);
    Tc = tc;
    Pc = pc;
}

/// The volume the holdup would take as liquid: none above its pseudo-critical temperature (the
/// solids' volume when the job has solids), so that a gas is never taken for a full vessel.
double dvsl_liq_volume(float* x, double T, double P)
{
    if (!(sum(x) > 0.0))
        return 0.0;
    double Tc = 0.0, Pc = 0.0;
    criticalPoint(x, Tc, Pc);
    if (Tc >= T)
        return liquidVolumeOf(x, T, P);
    return nsolid > 0 ? Get_Stream_Property(x, T, P, 1.0, 0.0, 65) : 0.0;
}

/// The vapour fraction a liquid outlet's draw of amounts x [lbmol/h] is labelled with at T [R]
/// and P [psia]: 0, save for a draw above its pseudo-critical temperature, where no liquid
/// exists, that is not one dense phase (tav::densePhase, above its critical pressure too): that
/// is a gas, 1.
double drawnPhaseVf(float* x, double T, double P)
{
    if (!(sum(x) > 0.0))
        return 0.0;
    double Tc = 0.0, Pc = 0.0;
    criticalPoint(x, Tc, Pc);
    return Tc > 0.0 && T > Tc && !tav::densePhase(x, 0.0, T, P) ? 1.0 : 0.0;
}

/// The share of the vapour a closed vessel's vapour outlet given no flow passes as a trace.
constexpr double ClosedOutletTrace = 1e-12;
/// The share of its vapour holdup below which a vessel's vapour outlet set at a flow carries over
/// a step the vapour the vessel holds at the step's end (what it drew differs from it by less than
/// that).
constexpr double SlightVapourDraw = 1e-3;

/// "Error: dynamic vessel held at its pressure with its vapour valve shut."
constexpr short HeldVesselShut = 6294;

/// Whether the vapour outlet of the vessel whose step is under way leaves through a control
/// valve that is shut as the step begins: closed by its override (parameter 37 = 2), or at no
/// opening (parameter 11) without an override that opens it. The valve is the one parameter 33
/// names, else the unit the outlet's stream feeds.
bool vapourValveShut(const Step& s)
{
    if (int(s.par[32]) != 3 || nsout < 1 || sout->id[0] <= 0)
        return false;
    short valve = s.par[33] >= 1.0f ? short(s.par[33]) : short(0);
    SBUFFER out {};
    if (valve <= 0 && tav::findStreamRec(sout->id[0], out))
        valve = out.to_unit;
    EBUFFER e;
    if (valve <= 0 || !tav::findUnitRec(valve, e) || e.type != UnitType::ControlValve)
        return false;
    const short override = short(e.params[36]);
    return override == 2 || (override != 3 && !(e.params[tav::cval::Position] > 0.0f));
}

/// A vessel held at its pressure whose holdup no longer fits at that pressure sends what does not
/// fit out of its vapour outlet: where that leaves through a shut valve, it has no way out and the
/// pressure cannot be held. The step fails by name, the vessel, its valve and the time said,
/// rather than pass gas through a valve that passes none. True where it failed.
bool heldWithShutVapourValve(Step& s, Contents& c, bool trace)
{
    if (!vapourValveShut(s))
        return false;
    const double Vtot = s.shape.Vtot;
    double Vvap = 0.0;
    if (sum(c.V.data()) > 0.0)
        Vvap = trace ? liquidVolumeOf(c.V.data(), c.T, c.P)
                     : Get_Stream_Property(c.V.data(), c.T, c.P, 1.0, 0.0, 32);
    const double Vliq = std::min(liquidVolumeOf(c.L.data(), c.T, c.P), Vtot);
    // (What the flash's tolerance leaves beyond the volume is no flow.)
    if (!(Vvap > 0.0) || !(Vvap + Vliq > Vtot * (1.0 + 1e-6)))
        return false;
    if (!quiet() && DynaNoRecord == 0) {
        char text[500];
        std::snprintf(text, sizeof text,
                      "Error: %s: held at its pressure of %.6g psia, its holdup takes %.6g ft3 "
                      "of its %.6g ft3 at %.4g min, and its vapour outlet (stream %d) leaves "
                      "through a shut control valve: what does not fit has no way out and the "
                      "pressure cannot be held; not calculated.",
                      vesselName(s).c_str(), double(c.P), Vvap + Vliq, Vtot,
                      double(system_time + system_time_step), int(sout->id[0]));
        prnmsg(HeldVesselShut);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    s.status(HeldVesselShut);
    return true;
}

/// Vents the share of the vapour that does not fit into the vessel through the vapour outlet
/// (the share given where given is not negative).
void ventExcess(
    Step& s, Comps& N, Contents& c, double& Hn, bool trace, bool limitLiquid, double given = -1.0)
{
    DVESL_INPUT& r = s.rec;
    const double Vtot = s.shape.Vtot;
    double Vvap = 0.0;
    if (sum(c.V.data()) > 0.0)
        Vvap = trace ? liquidVolumeOf(c.V.data(), c.T, c.P)
                     : Get_Stream_Property(c.V.data(), c.T, c.P, 1.0, 0.0, 32);
    double Vliq = liquidVolumeOf(c.L.data(), c.T, c.P);
    if (limitLiquid)
        Vliq = std::min(Vliq, Vtot);
    // (The network keeps a trace through the vapour outlet it solves for, save through a shut
    // valve, which passes none.)
    double share =
        RunningDynaPress && !shutValveDraw(int(s.par[32]), s.par[33], 0.0, 0) ? 1e-10 : 0.0;
    if (Vvap + Vliq > Vtot && Vvap > 0.0)
        share = trace ? 0.001 : (Vvap + Vliq - Vtot) / Vvap;
    else if (!limitLiquid)
        share = 0.0;
    if (given >= 0.0)
        share = given;
    if (RunningDynaPress && s.pDown > 0.0)
        s.par[66] = float((c.P - s.pDown) / s.pDown);
    for (int i = 0; i < ncomp(); ++i) {
        const double out = share * c.V[std::size_t(i)];
        r.vapourOut[i] = float(out / s.dt);
        N[std::size_t(i)] = float(std::max(0.0, double(N[std::size_t(i)]) - out));
        c.V[std::size_t(i)] = float(std::max(0.0, double(c.V[std::size_t(i)]) - out));
    }
    r.vapourOutH = float(share * c.Hv / s.dt);
    Hn -= share * c.Hv;
    c.Hv = float(c.Hv * (1.0 - share));
    c.Vt = float(sum(c.V.data()));
}

/// "Error: vessel outlets emptied it with another enthalpy; not calculated."
constexpr short EmptiedWithAnotherEnthalpy = 5493;

/// The temperature [R] at which the flows N have the enthalpy H [Btu/h] at P [psia], by
/// bisection on the temperature-pressure flash's enthalpy (which rises with the temperature)
/// from a bracket about Tstart widened to 50 to 6000 R: where the enthalpy flash does not
/// converge (a compressed liquid near its bubble point), the state is still found. 0 where no
/// temperature there has that enthalpy.
double temperatureOfEnthalpy(Comps& N, double P, double H, double Tstart)
{
    const float status = uspec[0];
    const auto enthalpyAt = [&](double T, double& h) {
        Contents c;
        const bool ok = tpFlash(N, T, P, H, c) == 0;
        h = c.Ht;
        return ok;
    };
    double lo = std::max(50.0, Tstart - 20.0), hi = std::min(6000.0, Tstart + 20.0);
    double hLo = 0.0, hHi = 0.0;
    bool found = enthalpyAt(lo, hLo) && enthalpyAt(hi, hHi);
    for (int widen = 0; found && widen < 12 && !(hLo <= H && H <= hHi); ++widen) {
        if (H < hLo)
            found = lo > 50.0 && enthalpyAt(lo = std::max(50.0, lo - 2.0 * (hi - lo)), hLo);
        else
            found = hi < 6000.0 && enthalpyAt(hi = std::min(6000.0, hi + 2.0 * (hi - lo)), hHi);
    }
    uspec[0] = status;
    if (!found || !(hLo <= H && H <= hHi))
        return 0.0;
    for (int it = 0; it < 60 && hi - lo > 1e-4; ++it) {
        const double mid = 0.5 * (lo + hi);
        double h = 0.0;
        if (!enthalpyAt(mid, h))
            break;
        (h < H ? lo : hi) = mid;
    }
    uspec[0] = status;
    return 0.5 * (lo + hi);
}

/// "Error: a dynamic vessel outlet's enthalpy is of no state at its pressure; not calculated."
constexpr short OutletStateNotFound = 6270;

/// "Warning: an empty dynamic vessel fed nothing heats nothing."
constexpr short EmptyHeatsNothing = 6269;

/// "Warning: a dynamic vessel held at its temperature takes a heat its step does not resolve;
/// not calculated."
constexpr short HeldHeatUnresolved = 6339;

/// The vessels of this run whose unresolved held heat the run's warnings have said (by id).
std::set<int>& saidUnresolvedHeat()
{
    static std::set<int> vessels;
    return vessels;
}

/// The vessels of this run said to heat nothing while empty (by id).
std::set<int>& saidHeatsNothing()
{
    static std::set<int> vessels;
    return vessels;
}

/// The vessels of this run whose emptying the run's warnings have said (by id).
std::set<int>& saidEmpty()
{
    static std::set<int> vessels;
    return vessels;
}

void emptyVessel(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const bool held = sum(r.total) > 1e-6;
    std::fill_n(r.total, 200, 0.0f);
    std::fill_n(r.light, 200, 0.0f);
    std::fill_n(r.heavy, 200, 0.0f);
    std::fill_n(r.vapour, 200, 0.0f);
    r.H = r.Hv = r.Hl = r.Hh = 0.0f;
    // An emptied vessel is said once a run, with the time its outlets took the last of it: a
    // trial of an equation-based step's solve that empties it is no state of the run.
    const bool trial = (RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0;
    if (held && !quiet() && !trial && saidEmpty().insert(int(s.par[1])).second) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "Warning: %s is empty at %.4g min: its outlets took all it held; from then "
                      "on they carry only what it is fed.",
                      vesselName(s).c_str(), double(system_time + system_time_step));
        tav::noteRunWarning(text);
    }
    for (int k : {43, 44, 46, 47, 60, 61, 62, 63})
        s.par[k] = 0.0f;
    // A vessel that passes a feed is in the state its feed passes in (sweptEmpty); one fed
    // nothing holds nothing: no pressure (0, a vacuum) and no temperature (0, printed "not
    // calculated"), save the one a vessel held at its temperature (thermal mode 3) keeps. The
    // state its last internal step started from is no state of the empty vessel.
    const bool passes = sum(r.inlet) > 0.0;
    s.par[41] = passes || s.mode() == 3 ? float(s.T) : 0.0f;
    s.par[42] = passes ? float(s.P) : 0.0f;
    s.par[45] = float(s.shape.Vtot);
    s.par[48] = float(s.shape.Vtot);
    // In a pressure-network run the vessel's residual is its volume error: an empty vessel fills
    // none of its volume, so that the network does not take emptying it for a solution. One its
    // vapour outlet swept empty passes its feed at the pressure sweptEmpty gave it (its flowing
    // feeds' lowest, or the vessel's where lower): its trial is measured by how far it lies from
    // that pressure.
    if (RunningDynaPress && !s.fixedP)
        s.par[66] = s.through && passes && s.P > 0.0 ? float((s.P - s.Pfix) / s.P) : -1.0f;
}

/// A vessel emptied by a vapour outlet that drew through it holds nothing: what it passes is
/// its feed, which no machine raises, at the lowest pressure of its flowing feeds (or the
/// vessel's, where lower), at the temperature its outlets' enthalpy gives there.
/// The pressure at which a vessel swept empty passes its feed: the lowest of its flowing feeds'
/// (or the vessel's, where lower).
double sweptPressure(const Step& s)
{
    double P = s.P;
    for (int k = 0; k < std::min<int>(feedSlots(s.par), nsin); ++k)
        if (sdir->dir_in[k] == 0 && sinp->flow[k] > 0.0f && sinp->pres[k] > 0.0f)
            P = std::min(P, double(sinp->pres[k]));
    return P;
}

/// A vessel held at its temperature (thermal mode 3) swept empty passes its feed at that
/// temperature: the vapour outlet's draw leaves with the enthalpy of its flows there, and the
/// heat that takes is the vessel's. Nothing where that state is not found (the draw keeps the
/// mixture's enthalpy, the heat none).
void heldTemperatureDraw(Step& s)
{
    DVESL_INPUT& r = s.rec;
    Comps out {};
    copyComps(r.vapourOut, out.data());
    if (!(sum(out.data()) > 0.0))
        return;
    Contents c;
    const float status = uspec[0];
    const short found = tpFlash(out, s.T, sweptPressure(s), 0.0, c);
    if (!tav::flashConverged(found, vesselName(s) + " swept empty, its draw at its temperature",
                             "the draw keeps the enthalpy of what it swept")) {
        uspec[0] = status;
        return;
    }
    r.vapourOutH = float(c.Hv + c.Hl);
    s.wVH = double(r.vapourOutH) * s.dt;
}

/// The vessel's last step emptied it while it was held at its temperature (thermal mode 3): its
/// outlets left at that temperature, at pressures from the step's start down to none; the
/// highest of them [psia] (0: no such step).
double heldEmptiedP = 0.0;

/// The enthalpy [Btu] a gas holdup N [lbmol] held at T [R] in V ft3 carries out as its outlets
/// empty it: each lbmol leaves in the vessel's state of the moment, at T and the pressure what
/// is left sets there, from P0 [psia] down to none (the ideal gas). Simpson's rule over the
/// share left (1, 3/4, 1/2, 1/4, 0); NaN where a state is not found or is not all vapour.
double heldGasDrained(const Comps& N, double T, double V, double P0)
{
    const float status = uspec[0];
    const double weight[5] = {1.0, 4.0, 2.0, 4.0, 1.0};
    double H = 0.0, P = P0;
    for (int k = 0; k < 5; ++k) {
        const double left = 1.0 - 0.25 * k;
        if (k == 4) {
            P = 1e-6 * P0;
        } else if (k > 0) {
            Comps x {};
            for (int i = 0; i < ncomp(); ++i)
                x[std::size_t(i)] = float(N[std::size_t(i)] * left);
            P = heldPressure(x, T, V, P * left / (left + 0.25));
        }
        Comps y = N;
        Contents c;
        const short found = P > 0.0 ? tpFlash(y, T, P, 0.0, c) : short(1);
        uspec[0] = status;
        if (found != 0 || c.vf < 0.9999f || !std::isfinite(c.Hv + c.Hl))
            return std::nan("");
        H += weight[k] * (double(c.Hv) + c.Hl);
    }
    return H / 12.0;
}

/// A gas vessel held at its temperature (thermal mode 3) that its outlets empty within the step:
/// what it held leaves at that temperature as it expands (heldGasDrained), what it is fed passes
/// at that temperature and the pressure of its feeds. The outlets share the two in proportion
/// to their moles (all draw the same gas). False where the vessel held liquid or a state is not
/// found: the outlets keep the enthalpy they drew.
bool heldGasEmptied(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const int liquids = liquidOutlets(s.par);
    const double dt = s.dt;
    double moles = sum(r.vapourOut) + sum(r.reliefOut);
    for (int k = 0; k < liquids; ++k)
        moles += sum(r.liquidOut[k]);
    Comps N {};
    copyComps(r.total, N.data());
    const double n0 = sum(N.data());
    if (s.mode() != 3 || !(n0 > 0.0) || !(moles > 0.0) || !(dt > 0.0) || !(r.P > 0.0f) ||
        sum(r.light) + sum(r.heavy) > 1e-9 * n0)
        return false;
    double H = heldGasDrained(N, s.T, s.shape.Vtot, r.P);
    if (!std::isfinite(H))
        return false;
    // What came in within the step and left with the rest.
    Comps fed {};
    for (int i = 0; i < ncomp(); ++i)
        fed[std::size_t(i)] = float(std::max(0.0, double(r.inlet[i]) * dt));
    if (sum(fed.data()) > 1e-9 * n0) {
        Contents c;
        const float status = uspec[0];
        const short found = tpFlash(fed, s.T, sweptPressure(s), 0.0, c);
        uspec[0] = status;
        if (found != 0)
            return false;
        H += double(c.Hv) + c.Hl;
    }
    const double perMole = H / (moles * dt);
    const auto share = [&](const float* flows, float& Hout) { Hout = float(sum(flows) * perMole); };
    s.wLH = 0.0;
    for (int k = 0; k < liquids; ++k) {
        share(r.liquidOut[k], r.liquidOutH[k]);
        s.wLH += double(r.liquidOutH[k]) * dt;
    }
    share(r.vapourOut, r.vapourOutH);
    s.wVH = double(r.vapourOutH) * dt;
    share(r.reliefOut, r.reliefOutH);
    heldEmptiedP = std::max(double(r.P), sweptPressure(s));
    return true;
}

void sweptEmpty(Step& s)
{
    DVESL_INPUT& r = s.rec;
    if (!(sum(r.inlet) > 0.0))
        return;
    const double P = sweptPressure(s);
    // Held at its temperature, it passes the feed there.
    if (s.mode() == 3) {
        s.P = P;
        r.T = float(s.T);
        r.P = float(s.P);
        return;
    }
    Comps out {};
    double H = r.vapourOutH;
    for (int i = 0; i < ncomp(); ++i)
        out[std::size_t(i)] = r.vapourOut[i];
    for (int k = 0; k < liquidOutlets(s.par); ++k) {
        for (int i = 0; i < ncomp(); ++i)
            out[std::size_t(i)] += r.liquidOut[k][i];
        H += r.liquidOutH[k];
    }
    if (!(sum(out.data()) > 0.0))
        return;
    Contents c;
    if (!tav::flashConverged(fallbackPhFlash(out, P, H, s.T, c),
                             vesselName(s) + " emptied, the state of what it passes",
                             "it keeps the temperature and pressure of the step's start"))
        return;
    s.T = c.T;
    s.P = P;
    r.T = float(s.T);
    r.P = float(s.P);
}

/// The end of a vessel's step in double precision beside the single-precision values its record
/// keeps: its holdup's enthalpy [Btu] and, held at its temperature on its state in double
/// (heldEnthalpy), its amount [lbmol] (else amount < 0).
struct KeptEnd
{
    float H = 0.0f;
    double enthalpy = 0.0;
    float n = 0.0f;
    double amount = -1.0;
};

/// The ends of each vessel's last steps (by vessel id), the latest last. On the basis of the heats
/// of formation (a job with a solid) a holdup of a few hundred lbmol of water holds some -4e7 Btu,
/// whose rounding in single precision (4 Btu) exceeds what an internal step of a large feed moves
/// beyond its steady balance, and a vessel held at its temperature takes the few tenths of a Btu
/// a short step moves as its heat: a step takes the value it left where the record still holds
/// it. A few are kept: an equation-based step's trials end the step before its record's step
/// starts again from where they started.
std::map<int, std::deque<KeptEnd>>& endEnthalpies()
{
    static std::map<int, std::deque<KeptEnd>> kept;
    return kept;
}

/// The latest kept end of the vessel of rec that its record still holds, else none.
const KeptEnd* keptEnd(const DVESL_INPUT& rec)
{
    const auto at = endEnthalpies().find(int(rec.params[1]));
    if (at == endEnthalpies().end() || rec.H == 0.0f)
        return nullptr;
    for (auto e = at->second.rbegin(); e != at->second.rend(); ++e)
        if (e->H == rec.H)
            return &*e;
    return nullptr;
}

/// Keeps the end of a step of the vessel of rec, whose enthalpy in double is H and, held on its
/// state in double, whose amount is n (else n < 0).
void keepEnd(const DVESL_INPUT& rec, double H, double n)
{
    std::deque<KeptEnd>& ends = endEnthalpies()[int(rec.params[1])];
    ends.push_back({rec.H, H, float(sum(rec.total)), n});
    if (ends.size() > 4)
        ends.pop_front();
}

/// The holdup enthalpy [Btu] a step of the vessel starts from: the one the last step ended with
/// where its record holds that step's end, else the record's.
double startEnthalpy(const DVESL_INPUT& rec)
{
    const KeptEnd* e = keptEnd(rec);
    return e ? e->enthalpy : rec.H;
}

/// In the thermal modes that find their heat duty (0, none; 2, the jacket's; 3, what holds the
/// temperature) parameter 3 is the duty the step took: the heat of parameter 50 less the fire's.
/// It is the result the vessel prints and writes as its heat duty.
void dutyFound(Step& s)
{
    if (s.mode() == 1)
        return;
    const double fire = s.par[8] >= 1.0f ? s.fireQ : 0.0;
    s.par[3] = float(double(s.par[50]) - fire);
}

/// Outflows that would take more of a component over the step than the vessel holds and
/// receives take what there is: each outflow's flow of that component is cut in the same ratio
/// and its enthalpy flow with its molar flow, so that the outlets carry what leaves the holdup.
/// (A vapour outlet may ask more than the vapour holds: the rest comes out of the whole holdup.)
/// A step whose outflows take all the vessel held and all that came in: an empty vessel holds no
/// enthalpy, so its outlets took the enthalpy it held, what came in and the heat it was given.
/// At a fixed temperature that heat is the one the outlets take; with a duty or a fire it is
/// given, without either (or with a jacket about nothing) it is none. Outlets that took another
/// enthalpy (a vapour outlet that drew the liquid at the vapour's enthalpy) are no answer: the
/// vessel fails by name.
void emptiedStep(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const double dt = s.dt;
    const bool heldPath = heldGasEmptied(s);
    if (!heldPath && s.through && s.mode() == 3)
        heldTemperatureDraw(s);
    const double taken = s.wLH + s.wVH + double(r.reliefOutH) * dt;
    const double there = s.H0 + double(r.inletH) * dt;
    const int liquids = liquidOutlets(s.par);
    double moles = sum(r.vapourOut) + sum(r.reliefOut);
    for (int k = 0; k < liquids; ++k)
        moles += sum(r.liquidOut[k]);
    double Q = 0.0;
    if (s.mode() == 1)
        Q = s.par[3];
    if (s.par[8] >= 1.0f)
        Q += s.fireQ;
    // A vessel that holds nothing, is fed nothing and draws nothing has nothing the heat given
    // could go into: it takes none (its duty given is no heat of the step), and says so once.
    // Fed nothing, it holds something only until its outlets have taken it: drawing at the
    // rates they ask, they take what it held within that share of the step, which is the share
    // of the heat given that it takes.
    const bool unfed = !(sum(r.inlet) > 0.0);
    if (Q != 0.0 && unfed && !(s.par[36] > 0.0f)) {
        double asked = s.askedVapour;
        for (int k = 0; k < liquids; ++k)
            asked += s.askedLiquid[std::size_t(k)];
        const double held = sum(r.total);
        if (asked > held && held > 0.0)
            Q *= held / asked;
    }
    if (Q != 0.0 && !(moles > 0.0) && !(s.H0 != 0.0) && unfed) {
        if (!quiet() && saidHeatsNothing().insert(int(s.par[1])).second) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Warning: %s is empty and fed nothing at %.4g min: the heat it is given "
                          "(%.6g Btu/h) heats nothing, and it takes none while it holds nothing.",
                          vesselName(s).c_str(), double(system_time), Q);
            prnmsg(EmptyHeatsNothing);
            tav::noteRunWarning(text);
        }
        Q = 0.0;
    }
    // Held at its temperature, it takes the heat its outlets carry beyond what it held and was
    // fed: a closed vessel held its internal energy, the P V of its holdup being the work its
    // expansion takes as the last of it leaves.
    const double heldEnergy = s.onInternalEnergy() ? s.H0 - s.PV0 : s.H0;
    if (s.mode() == 3 && dt > 0.0)
        Q = (taken - heldEnergy - double(r.inletH) * dt) / dt;
    s.par[49] += float(Q * dt);
    s.par[50] = float(Q);
    dutyFound(s);
    // The outlets drew what the vessel held and was fed at the molar enthalpy of the step's
    // start: the heat given within the step is not in it yet, and is shared below.
    const double missing = there - taken;
    const double scale = std::max(
        {std::fabs(s.H0), std::fabs(double(r.inletH) * dt), std::fabs(taken), std::fabs(Q * dt)});
    // A vapour outlet that drew through the vessel took all it held, was fed and given.
    if (!s.through && !heldPath && std::fabs(missing) > 1e-3 * scale + 1.0) {
        if (!quiet() && !networkTrial()) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Error: %s: its outlets take all it holds within the step, carrying "
                          "%.6g Btu where it held and was fed %.6g Btu; not calculated.",
                          vesselName(s).c_str(), taken, there);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        s.status(EmptiedWithAnotherEnthalpy);
    } else if (moles > 0.0 && dt > 0.0) {
        // An emptied vessel holds no energy: its outlets carry what it held, what came in and
        // the heat it was given, which they share in proportion to their moles. A closed one
        // balances its internal energy: what is left expands as it leaves, its P V pushing out
        // what went before, so they carry the internal energy it held, less than the held
        // state's enthalpy by its P V.
        const double held = s.onInternalEnergy() ? s.H0 - s.PV0 : s.H0;
        const double excess = taken - (held + double(r.inletH) * dt + Q * dt);
        const auto lower = [&](const float* flows, float& H) {
            H = float(H - excess * sum(flows) / moles / dt);
        };
        for (int k = 0; k < liquids; ++k)
            lower(r.liquidOut[k], r.liquidOutH[k]);
        lower(r.vapourOut, r.vapourOutH);
        lower(r.reliefOut, r.reliefOutH);
    }
    if (s.through)
        sweptEmpty(s);
    emptyVessel(s);
}

void limitOutflows(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const double dt = s.dt;
    std::array<double, 200> f {};
    f.fill(1.0);
    bool cut = false;
    for (int i = 0; i < ncomp(); ++i) {
        const double there = std::max(0.0, double(r.total[i]) + r.inlet[i] * dt);
        const double out =
            double(s.wL[std::size_t(i)]) + s.wV[std::size_t(i)] + r.reliefOut[i] * dt;
        if (!(out > there))
            continue;
        if (out - there >= 1e-6 && !quiet())
            dspmsg("Negative flow comp = %d\n", i + 1);
        f[std::size_t(i)] = there / out;
        cut = true;
    }
    if (!cut)
        return;
    // Cuts the flows and returns the enthalpy flow taken off.
    auto scale = [&](float* flows, float& H) {
        double before = 0.0, after = 0.0;
        for (int i = 0; i < ncomp(); ++i) {
            before += flows[i];
            flows[i] = float(flows[i] * f[std::size_t(i)]);
            after += flows[i];
        }
        const double share = before > 0.0 ? after / before : 1.0;
        const double off = H * (1.0 - share);
        H = float(H * share);
        return off;
    };
    for (int k = 0; k < liquidOutlets(s.par); ++k)
        s.wLH -= scale(r.liquidOut[k], r.liquidOutH[k]) * dt;
    s.wVH -= scale(r.vapourOut, r.vapourOutH) * dt;
    for (int k = 0; k < feedSlots(s.par); ++k) {
        if (sdir->dir_in[k] != 1)
            continue;
        float H = sinp->enth[k];
        s.wVH -= scale(sinp->comp[k], H) * dt;
        sinp->enth[k] = H;
        sinp->flow[k] = float(sum(sinp->comp[k]));
    }
    (void)scale(r.reliefOut, r.reliefOutH);
    for (int i = 0; i < ncomp(); ++i) {
        s.wL[std::size_t(i)] = float(s.wL[std::size_t(i)] * f[std::size_t(i)]);
        s.wV[std::size_t(i)] = float(s.wV[std::size_t(i)] * f[std::size_t(i)]);
    }
}

/// The end of a closed vessel of gas (no liquid held, none formed) whose vapour outlet drew
/// through it (Step::through): the draw leaves with the end's own molar enthalpy (the contents
/// it sweeps are the end's), so that its internal energy U = H - P V at the vessel's volume and
/// what the draw took add up to what the step had: the start's internal energy, what came in
/// and the heat. Hn [Btu] is the step's enthalpy balance with the draw at the mixture's
/// enthalpy; it becomes the end's enthalpy, the draw's enthalpy that of the end. The end
/// temperature is found by a secant search on that balance (both terms rise with it), each
/// pass a volume flash at a temperature. Nothing when the end holds liquid: the step then takes
/// its volume-enthalpy flash.
std::optional<short> sweptClosed(Step& s, Comps& N, double& Hn, Contents& c)
{
    DVESL_INPUT& r = s.rec;
    const double n = sum(N.data());
    const double W = s.throughW;
    const double Vtot = s.shape.Vtot;
    if (!(n > 0.0) || !(W > 0.0))
        return std::nullopt;
    const double E = Hn + s.wVH - s.PV0;
    const double scale = (n + W) * 1e-7 * std::max(1000.0, std::fabs(s.wVH / W)) + 1e-9;
    double P = std::max(s.P, 0.1);
    bool liquid = false;
    const auto gap = [&](double T, double& out) {
        c.T = float(T);
        const short status =
            VolTflash(N.data(), T, Vtot, 0, P, 1e-6, c.V.data(), c.L.data(), &c.Vt, &c.Lt, &c.P,
                      &c.Hv, &c.Hl, &c.Ht, c.K.data(), &c.vf, c.sp.data());
        if (status != 0)
            return status;
        liquid = c.Lt > 1e-9f * float(n);
        P = c.P;
        const double H = double(c.Hv) + c.Hl;
        out = H * (1.0 + W / n) - BtuPerPsiaFt3 * Vtot * c.P - E;
        return short(0);
    };
    const float saved = uspec[0];
    double t0 = s.T, g0 = 0.0;
    short status = gap(t0, g0);
    if (status != 0 || liquid) {
        uspec[0] = saved;
        return std::nullopt;
    }
    // About 8 Btu/(lbmol R) of heat capacity gives the second point; the secant does the rest.
    double t1 = std::max(t0 - g0 / ((n + W) * 8.0), 0.5 * t0), g1 = 0.0;
    bool closed = std::fabs(g0) <= scale;
    if (closed)
        t1 = t0;
    for (int pass = 0; pass < 40 && !closed; ++pass) {
        status = gap(t1, g1);
        if (status != 0 || liquid)
            break;
        // A secant that no longer moves has closed within what the flashes resolve.
        closed = std::fabs(g1) <= scale ||
                 (std::fabs(t1 - t0) <= 1e-7 * t1 && std::fabs(g1) <= 100.0 * scale);
        if (closed)
            break;
        const double next = g1 != g0 ? t1 - g1 * (t1 - t0) / (g1 - g0) : t1;
        t0 = t1;
        g0 = g1;
        t1 = std::clamp(next, 0.5 * t1, 2.0 * t1);
    }
    if (liquid) {
        uspec[0] = saved;
        return std::nullopt;
    }
    if (status != 0)
        return status;
    if (!closed)
        return short(1);
    c.T = float(t1);
    const double H = double(c.Hv) + c.Hl;
    const double leaves = W * H / n;
    s.wVH = leaves;
    r.vapourOutH = float(leaves / s.dt);
    Hn = H;
    return short(0);
}

/// "Error: a dynamic vessel's gas holdup does not fit into the vessel at any pressure."
constexpr short GasDoesNotFit = 6101;

/// The highest pressure [psia] a vessel's pressures take.
constexpr double HighestVesselPressure = 150000.0;

/// The end [min] of the run's step whose internal steps the vessel is taking; negative outside
/// them.
double runStepEnd = -1.0;

/// The holdup's temperature [R] at the start of the run's step whose internal steps the vessel
/// is taking (at the run's start, once its first internal step found its charge's); negative
/// outside them.
double runStepStartT = -1.0;

/// A holdup above its pseudo-critical temperature (at T [R], the step's start) is a gas, which
/// no pressure makes a liquid: where the volume flash finds no state of it, the vessel fails
/// naming what it holds against its volume (more fed than drawn fills it past any pressure),
/// not a liquid that does not fit. True when it said so.
bool gasDoesNotFit(Step& s, Comps& N, double T)
{
    const double n = sum(N.data());
    // Only a volume flash looks for the pressure at which the holdup fills the vessel.
    const bool byVolume = !s.fixedP && !RunningDynaPress && short(s.par[64]) != 1;
    if (!(n > 0.0) || !byVolume)
        return false;
    double Tc = 0.0, Pc = 0.0;
    criticalPoint(N.data(), Tc, Pc);
    // A gas the run's step started with above its critical temperature, packed by its internal
    // steps towards its co-volume, cools in the equation of state as its P V outgrows the
    // enthalpy it is fed at (an internal energy the attraction of so dense a fluid lowers), far
    // below any state the fluid has (methane near 30 R, at 130000 psia): that cooling is no
    // liquid that does not fit, and the gas is named at the run's step's start. Its volumes are
    // taken at the colder of the two temperatures, the denser, so that it is said not to fit
    // only where it fits at neither.
    const double Tgas = !(T > Tc) && runStepEnd > 0.0 && runStepStartT > Tc ? runStepStartT : T;
    if (!(Tgas > Tc))
        return false;
    const auto volumeAt = [&](float* z) {
        const double v = Get_Stream_Property(z, Tgas, HighestVesselPressure, 1.0, 0.0, 32);
        if (Tgas == T)
            return v;
        return std::min(v, double(Get_Stream_Property(z, T, HighestVesselPressure, 1.0, 0.0, 32)));
    };
    // The reason holds only where the step feeds more than its outlets take: a holdup that does
    // not grow (a closed vessel cooled far below its start, say) keeps the volume flash's own
    // failure, since the gas need not stay above its critical temperature through the step.
    DVESL_INPUT& r = s.rec;
    double out = 0.0;
    for (int i = 0; i < ncomp(); ++i)
        out += double(s.wL[std::size_t(i)]) + s.wV[std::size_t(i)];
    if (!(sum(r.inlet) * s.dt > out))
        return false;
    // Nor where the gas, pressed to the highest pressure a vessel takes, needs less than the
    // vessel's volume (its co-volume well inside it): a pressure that holds it exists, and the
    // volume flash's own failure is the cause.
    const double pressed = volumeAt(N.data());
    double held = n, fed = sum(r.inlet) * s.dt, taken = out;
    if (pressed > 0.0 && pressed < s.shape.Vtot) {
        // An internal step of the run's step: a holdup drawn as it fills (its molar enthalpy
        // near its feed's) and packed towards its co-volume asks, as its P V outgrows that
        // enthalpy, an internal energy no state in the vessel has, before its amount alone
        // overfills the vessel. Where the run's step, at the rates of this one, feeds more than
        // the vessel holds at the highest pressure, the step's holdup does not fit, and that
        // is the reason the vessel names.
        const double rest = (runStepEnd - double(system_time + system_time_step)) / 60.0; // h
        if (!(rest > 0.0))
            return false;
        const double end = n + (fed - taken) / s.dt * rest;
        Comps filled {};
        for (int i = 0; i < ncomp(); ++i)
            filled[std::size_t(i)] = float(N[std::size_t(i)] * end / n);
        const double packed = volumeAt(filled.data());
        if (!(packed > s.shape.Vtot))
            return false;
        held = end;
        fed += sum(r.inlet) * rest;
        taken += taken / s.dt * rest;
    }
    if (!quiet()) {
        char text[500];
        std::snprintf(text, sizeof text,
                      "Error: %s: its holdup of %.4g lbmol of gas (above its critical "
                      "temperature, %.5g R, at %.5g R) does not fit into its %.4g ft3 at any "
                      "pressure at %.4g min: the step feeds %.4g lbmol and its outlets take "
                      "%.4g; not calculated.",
                      vesselName(s).c_str(), held, Tc, Tgas, s.shape.Vtot,
                      double(system_time + system_time_step), fed, taken);
        prnmsg(GasDoesNotFit);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    return true;
}

/// "Error: dynamic vessel liquid-only holdup above its bubble point."
constexpr short LiquidOnlyAboveBubblePoint = 6253;

/// The liquid-only model holds its contents as a liquid at the vessel's pressure (parameter 6,
/// 14.696 psia where not given): a liquid hotter than its bubble point there does not exist, and
/// the step fails by name rather than print it. Nothing where the bubble point is not found.
/// (Called where the energy balance sets the temperature, not at a temperature held fixed.)
void liquidOnlyAboveBubblePoint(Step& s, Comps& N, double T, double P)
{
    if (!(sum(N.data()) >= 1e-5) || !(P > 0.0) || !(T > 0.0))
        return;
    Comps V {}, L {}, K {}, sp {};
    float Vt = 0, Lt = 0, Tb = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    const short status = MDL_vpflash(N.data(), 1e-8, P, 0.0, T, 0, V.data(), L.data(), &Vt, &Lt,
                                     &Tb, &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
    if (status != 0 || !(Tb > 0.0f) || !(T > double(Tb) + BubblePointMargin))
        return;
    if (!quiet()) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "Error: %s: its liquid-only holdup (parameter 64) at %.6g R lies above its "
                      "bubble point %.6g R at %.6g psia (parameter 6) at %.4g min: that liquid "
                      "does not exist; give the pressure that holds it liquid; not calculated.",
                      vesselName(s).c_str(), T, double(Tb), P, double(system_time));
        prnmsg(LiquidOnlyAboveBubblePoint);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    s.status(LiquidOnlyAboveBubblePoint);
}

/// "Error: dynamic vessel holdup holds a phase that would be solid; not calculated."
constexpr short HoldupWouldBeSolid = 6268;

/// The holdup a step ends with, judged by the judge of every printed phase
/// (tav::solidPhaseFault): its liquid where a component of it would be solid there (below its
/// melting point), its vapour where one would deposit its solid. Neither exists, and no model
/// of the program holds the solid: the vessel fails by name rather than print it. The job's own
/// solids, which the liquid holdup keeps beside its fluid, are not judged. True when it failed.
bool holdupWouldBeSolid(DVESL_INPUT& r)
{
    float* par = r.params;
    if (tav::isErrorStatus(int(par[0])) || !(r.T > 0.0f) || !(r.P > 0.0f))
        return false;
    // A trial of the pressure network or of the equation-based step is no state of the vessel:
    // its volume's error at the trial's pressure (a relief lifted far past what holds its set
    // pressure leaves a holdup short of the volume) tells the solve where its answer lies, which
    // failing the trial would hide. The step's answer is judged.
    if (networkTrial())
        return false;
    Comps liquid {};
    for (int i = 0; i < ncomp(); ++i)
        liquid[std::size_t(i)] = r.light[i] + r.heavy[i];
    std::string fault;
    if (sum(liquid.data()) > 0.0)
        fault = tav::solidPhaseFault(liquid.data(), r.T, r.P, 0.0);
    if (fault.empty() && sum(r.vapour) > 1e-9 * sum(r.total))
        fault = tav::solidPhaseFault(r.vapour, r.T, r.P, 1.0);
    if (fault.empty())
        return false;
    if (!quiet()) {
        char at[40];
        std::snprintf(at, sizeof at, "%.4g", double(system_time + system_time_step));
        const std::string text = "Error: Dynamic vessel " + std::to_string(int(par[1])) +
                                 ": its holdup at " + at + " min is " + fault + "; not calculated.";
        prnmsg(HoldupWouldBeSolid);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    par[0] = float(HoldupWouldBeSolid);
    return true;
}

/// A holdup the flash found one phase above its (pseudo-)critical temperature is a gas, however
/// dense: no liquid exists there, so no level parts it into a liquid and a vapour space above
/// it. The flash names a single phase by its volume (denser than the equation's critical point a
/// liquid), as a stream's is named; the vessel holds such a fluid as its vapour, which fills the
/// vessel, prints no level and is drawn by the vapour's rule (a dense gas above its critical
/// pressure by the first liquid outlet too, denseGasFillsVessel). A liquid below its critical
/// temperature stays the vessel's liquid.
void gasAboveCritical(Contents& c)
{
    if (sum(c.V.data()) > 0.0 || !(sum(c.L.data()) > 0.0) || !(c.T > 0.0f))
        return;
    // The job's solids, which the liquid keeps beside its fluid, are no gas.
    for (int k = 0; k < nsolid; ++k)
        if (isolid[k] >= 1 && isolid[k] <= ncomp() && c.L[std::size_t(isolid[k] - 1)] > 0.0f)
            return;
    double Tc = 0.0, Pc = 0.0;
    criticalPoint(c.L.data(), Tc, Pc);
    if (!(Tc > 0.0 && c.T > Tc))
        return;
    std::swap(c.V, c.L);
    std::swap(c.Vt, c.Lt);
    std::swap(c.Hv, c.Hl);
    c.vf = 1.0f;
}

/// The enthalpy [Btu] of a holdup of n lbmol held at T [R] and P [psia], in double precision:
/// its vapour V at its molar enthalpy and the rest, n less that vapour, at the molar enthalpy of
/// the liquid L. A holdup held at its temperature takes its heat as the change of that enthalpy
/// over the step, a few tenths of a Btu on a million and more, which the phases' enthalpies and
/// the holdup's amounts in single precision do not resolve; n is the step's own balance of the
/// amounts, in double. The phases' enthalpies in single precision, Hfloat, are its check: a
/// holdup whose two liquids the flash split, or whose molar enthalpy the phase's own does not
/// give, has none (nullopt).
std::optional<double> heldEnthalpy(float* V, float* L, double n, double T, double P, double Hfloat)
{
    const double nv = sum(V), nl = sum(L);
    if (!(nv + nl > 0.0) || !(n > 0.0) || !std::isfinite(Hfloat))
        return std::nullopt;
    const double hv = nv > 0.0 ? phaseEnthalpy(V, T, P, 1) / nv : 0.0;
    const double hl = nl > 0.0 ? phaseEnthalpy(L, T, P, 0) / nl : 0.0;
    const double H = nl > 0.0 ? hv * nv + hl * (n - nv) : hv * n;
    if (!std::isfinite(H) || !(std::fabs(H - Hfloat) <= 1e-5 * std::fabs(Hfloat) + 1e-3))
        return std::nullopt;
    return H;
}

/// The enthalpy [Btu] of a boiling holdup of n lbmol at T [R] and P [psia], its vapour V over
/// its liquid L, closed on the vessel's volume Vtot [ft3]: its enthalpy in double precision
/// (its vapour at its molar enthalpy, the rest at the liquid's) plus what evaporating or
/// condensing the volume it misses the vessel by moves, the latent heat over the phases' molar
/// volumes' difference (the slope of the saturation line times T, exactly so for one
/// component, which it is used for). The volume flash fits the vessel only to its tolerance, and
/// the split it leaves drops out: the result does not depend on the vapour's amount. None (nullopt)
/// where the holdup is not two phases of molar volumes apart.
std::optional<double>
closedBoilingEnthalpy(float* V, float* L, double n, double T, double P, double Vtot)
{
    const double nv = sum(V), nl = sum(L);
    if (!(nv > 0.0) || !(nl > 0.0) || !(n > nv) || !(Vtot > 0.0))
        return std::nullopt;
    // Molar volumes [ft3/lbmol] and enthalpies [Btu/lbmol], as the volume flash measures them,
    // of a lbmol of each phase: a pure phase's are the same at every amount, to the last bit.
    Comps y {}, x {};
    for (int i = 0; i < ncomp(); ++i) {
        y[std::size_t(i)] = float(V[i] / nv);
        x[std::size_t(i)] = float(L[i] / nl);
    }
    float rho = 0.0f, liquid = 0.0f;
    vdense(y.data(), T, P, &rho);
    xliqvol(x.data(), T, P, &liquid);
    if (!(rho > 0.0f) || !(liquid > 0.0f))
        return std::nullopt;
    const double vv = double(fmass(y.data())) / rho / sum(y.data());
    const double vl = double(liquid) / sum(x.data());
    const double hv = phaseEnthalpy(y.data(), T, P, 1) / sum(y.data());
    const double hl = phaseEnthalpy(x.data(), T, P, 0) / sum(x.data());
    if (!(vv > vl))
        return std::nullopt;
    const double H = hv * nv + hl * (n - nv);
    const double missed = Vtot - (vv * nv + vl * (n - nv));
    const double closed = H + missed * (hv - hl) / (vv - vl);
    return std::isfinite(closed) ? std::optional<double>(closed) : std::nullopt;
}

/// Whether the amounts X hold one component alone.
bool oneComponent(const float* X)
{
    int present = 0;
    for (int i = 0; i < ncomp(); ++i)
        present += X[i] > 0.0f ? 1 : 0;
    return present == 1;
}

/// The message that the holdup N [lbmol] at T [R] has no pressure at which it fills the vessel
/// of Vtot [ft3]: its amount, mole fractions, temperature and the vessel's volume, so that the
/// state the run could not answer is known; the vessel is not calculated.
constexpr short NoFillingPressure = 6344;
void noFillingPressure(const Step& s, const Comps& N, double T, double Vtot)
{
    // A trial of the network's solve that finds no state says so by its status and volume
    // error; the solve goes on from it, and only the step's answer speaks.
    if (quiet() || networkTrial())
        return;
    const double n = sum(N.data());
    std::string fractions;
    for (int i = 0; i < ncomp(); ++i) {
        char x[32];
        std::snprintf(x, sizeof x, "%s%.6g", i ? " " : "",
                      n > 0.0 ? double(N[std::size_t(i)]) / n : 0.0);
        fractions += x;
    }
    char text[600];
    std::snprintf(text, sizeof text,
                  "Error: %s: at %.4g min no pressure was found at which its holdup of %.6g "
                  "lbmol (mole fractions %s) at %s fills its %.6g ft3; not calculated.",
                  vesselName(s).c_str(), double(system_time), n, fractions.c_str(),
                  tav::jobUnitText(T, 2, 6).c_str(), Vtot);
    prnmsg(NoFillingPressure);
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

/// How much [Btu] the enthalpy of a phase of amounts X at T [R] and P [psia] moves where each
/// of its mole fractions is rounded to single precision (its relative rounding, 2^-24), as the
/// models take them: its molar enthalpy's response to each fraction, times the phase's amount.
/// What the enthalpy's basis sets the same in every phase (the heats of formation of a holdup of
/// millions of Btu) does not enter: a pure phase's fraction is one exactly and moves nothing.
double compositionRounding(float* X, double T, double P, short phase)
{
    constexpr double Rounding = 1.0 / 16777216.0;
    const double n = sum(X);
    int present = 0;
    for (int i = 0; i < ncomp(); ++i)
        present += X[i] > 0.0f ? 1 : 0;
    if (!(n > 0.0) || present < 2)
        return 0.0;
    const double h = phaseEnthalpy(X, T, P, phase) / n;
    double dH = 0.0;
    for (int i = 0; i < ncomp(); ++i) {
        const float kept = X[i];
        if (!(kept > 0.0f))
            continue;
        // A thousandth more of the component, its fraction's share of the response taken
        // linearly down to the rounding.
        X[i] = kept * 1.001f;
        const double moved = (double(X[i]) - kept) / kept;
        const double h1 = phaseEnthalpy(X, T, P, phase) / sum(X);
        X[i] = kept;
        dH += n * std::fabs(h1 - h) / moved * Rounding;
    }
    return dH;
}

/// The latent heat [Btu/lbmol] that meets a holdup's volume, its vapour V over its liquid L at
/// T [R] and P [psia]: the difference of the phases' molar enthalpies each less its ideal gas's,
/// which a pure component's latent heat is, and which in a mixture keeps what its phases' heats
/// of formation set apart (a gas over water) out of it; 0 where either phase is missing.
double latentHeat(float* V, float* L, double T, double P)
{
    const double nv = sum(V), nl = sum(L);
    if (!(nv > 0.0) || !(nl > 0.0))
        return 0.0;
    Comps y {}, x {};
    for (int i = 0; i < ncomp(); ++i) {
        y[std::size_t(i)] = float(V[i] / nv);
        x[std::size_t(i)] = float(L[i] / nl);
    }
    const double h = (phaseEnthalpy(y.data(), T, P, 1) - h_idealgas(y.data(), T)) / sum(y.data()) -
                     (phaseEnthalpy(x.data(), T, P, 0) - h_idealgas(x.data(), T)) / sum(x.data());
    return std::isfinite(h) ? std::fabs(h) : 0.0;
}

/// How finely [Btu] the end of a step of a holdup held at its temperature, its vapour V and its
/// liquid L at T [R] and P [psia], knows the change of its enthalpy from the step's start, where
/// its pressure is the one at which it fills the vessel's volume Vtot [ft3] to the relative
/// tolerance fit (0: a pressure not found by volume): the fit's volume, met by evaporating or
/// condensing, at the enthalpy a cubic foot of that change moves (the latent heat over the
/// phases' molar volumes' difference); the vapour's amount, in single precision, at its latent
/// heat; and the phases' mole fractions, in single precision, at what they move the phases'
/// enthalpies (compositionRounding). The start was rounded as the end is: each counts twice.
/// A change closed on the vessel's volume (closed, closedBoilingEnthalpy) of one component
/// whose start was taken at the end's pressure (samePressure) depends on neither the fit nor
/// the vapour's amount, and its fractions are one: it is resolved to its amounts in double.
double heldResolution(
    float* V, float* L, double T, double P, double Vtot, double fit, bool closed, bool samePressure)
{
    constexpr double Rounding = 1.0 / 16777216.0; // single precision's relative rounding
    const double nv = sum(V), nl = sum(L);
    double dH = 2.0 * (compositionRounding(V, T, P, 1) + compositionRounding(L, T, P, 0));
    if (!(nv > 0.0) || !(nl > 0.0))
        return std::isfinite(dH) ? dH : std::numeric_limits<double>::infinity();
    if (closed && samePressure)
        return 0.0;
    const double latent = latentHeat(V, L, T, P);
    const double vv = Get_Stream_Property(V, T, P, 1.0, 0.0, 9) / nv;
    const double vl = Get_Stream_Property(L, T, P, 0.0, 0.0, 56) / nl;
    dH += 2.0 * Rounding * nv * latent;
    if (fit > 0.0 && std::fabs(vv - vl) > 0.0)
        dH += fit * Vtot * latent / std::fabs(vv - vl);
    return std::isfinite(dH) ? dH : std::numeric_limits<double>::infinity();
}

/// How finely [Btu] the last internal step of a vessel held at its temperature knew the
/// enthalpy it ended with (heldResolution); 0 none judged.
double heldEndResolution = 0.0;

/// The scale [Btu/h] against which the duty of a vessel held at its temperature near none, as
/// at a steady state, is judged, of its last internal step: a ten-thousandth of the heat that
/// would evaporate what flows through (its feeds and its draws, at its phases' latent heat), or
/// where more, a millionth of the heat that would evaporate its holdup, an hour, which does not
/// vanish where nothing flows; of a holdup all gas the same shares of ten times its flows' and
/// its holdup's flow work (R T a mole) instead of the latent heat; never below a millionth of
/// ten times the holdup's flow work an hour (a liquid alone, a boiling mixture).
double heldHeatScale = 0.0;

/// Whether the last step's holdup took its liquid as one state (OneStateLiquid): its liquid's
/// enthalpy that of the volume it holds, which the liquid it draws carries too.
bool stepLiquidOneState = false;

/// The correction [Btu] of the vapour drawn over a step, D lbmol, from the start's molar
/// enthalpy h0 [Btu/lbmol] to a share of the end's, where the end is a holdup of n lbmol all of
/// the draw's molar enthalpy: n h + share (h - h0) D = H, the balance H [Btu] taken with the
/// draw at h0. A holdup whose liquid boils off within the step and is heated on leaves a little
/// vapour, and a draw taken at the saturated vapour's molar enthalpy leaves it the heat the
/// drawn gas carried off as it superheated: an enthalpy far beyond any state, at which no end is
/// found to start the search on the draw's correction. This end, the answer where the draw is
/// of the holdup's own vapour, starts it.
double vapourDrawSeed(double H, double n, double h0, double D, double share)
{
    if (!(n > 0.0) || !(D > 0.0) || !(share > 0.0))
        return 0.0;
    const double h = (H + share * h0 * D) / (n + share * D);
    const double E = share * (h - h0) * D;
    return std::isfinite(E) ? E : 0.0;
}

/// The enthalpy flash at pressure P of a trial's holdup N whose draws left at the start's molar
/// enthalpy of their phase, moved to the mean of the start's and the end's (the end found again
/// with it): Hn, the end's enthalpy, and the draws' enthalpies take the correction. c holds the
/// end flashed at Hn where `found` is 0; where that flash failed (found its status), the search
/// starts from the end the vapour's draw along the step implies (vapourDrawSeed). Returns the
/// flash's status (0 found).
short trialDrawsAlongStep(
    Step& s, Comps& N, double P, double& Hn, short hint, double T, Contents& c, short found)
{
    DVESL_INPUT& r = s.rec;
    const double dt = s.dt;
    const double vStart = sum(r.vapour), lStart = sum(r.light) + sum(r.heavy);
    const double vOut = sum(r.vapourOut) + r.reliefVf * sum(r.reliefOut);
    const double lRelief = (1.0 - r.reliefVf) * sum(r.reliefOut);
    const int liquids = liquidOutlets(s.par);
    double lOut = lRelief;
    for (int k = 0; k < liquids; ++k)
        lOut += sum(r.liquidOut[k]);
    if (!(vOut > 0.0 && vStart > 0.0) && !(lOut > 0.0 && lStart > 0.0))
        return found;
    const auto liquidAt = [&](double Tat, double Pat) {
        return phaseEnthalpy(r.light, Tat, Pat, 0) + phaseEnthalpy(r.heavy, Tat, Pat, 0);
    };
    // A phase's start is taken only where some of it leaves: in an equation-based trial the
    // vessel's pressure is the trial's, at which the start's temperature may hold no such phase
    // (water vapour at 241.8 F beyond its metastable range at 97 psia), and whose enthalpy no
    // outflow would carry.
    const bool vapourLeaves = vStart > 0.0 && vOut != 0.0;
    const bool liquidLeaves = lStart > 0.0 && lOut != 0.0;
    const double vapourAtStart = vapourLeaves ? phaseEnthalpy(r.vapour, s.T, s.P, 1) : 0.0;
    const double liquidAtStart = liquidLeaves ? liquidAt(s.T, s.P) : 0.0;
    double dv = 0.0, dl = 0.0;
    std::array<double, 3> dL {};
    double carried = 0.0; // the draws' correction [Btu/h] the end implies
    const auto implied = [&]() {
        const double vEnd = sum(c.V.data()), lEnd = sum(c.L.data());
        dv =
            vStart > 0.0 && vEnd > 0.0
                ? vapourEndShare() * (phaseEnthalpy(r.vapour, c.T, c.P, 1) - vapourAtStart) / vStart
                : 0.0;
        // A liquid drawn whole left before the step ended at its start's state.
        const bool liquidEnds =
            lStart > 0.0 && lEnd > 0.0 && !s.liquidDrained && !s.liquidDrawnWhole;
        dl = liquidEnds ? 0.5 * (liquidAt(c.T, c.P) - liquidAtStart) / lStart : 0.0;
        double E = dv * vOut + dl * lRelief;
        for (int k = 0; k < liquids; ++k) {
            dL[std::size_t(k)] =
                !liquidEnds || !(sum(r.liquidOut[k]) > 0.0) || s.meanDrawn[std::size_t(k)] ||
                        s.pastDrawn[std::size_t(k)]
                    ? 0.0
                    : 0.5 * (phaseEnthalpy(r.liquidOut[k], c.T, c.P, 0) - r.liquidOutH[k]);
            E += dL[std::size_t(k)];
        }
        if (!std::isfinite(E))
            E = 0.0;
        carried = E;
        return E * dt;
    };
    const double Hstart = Hn;
    const double hv0 = vStart > 0.0 ? std::fabs(vapourAtStart) / vStart : 0.0;
    const double hl0 = lStart > 0.0 ? std::fabs(liquidAtStart) / lStart : 0.0;
    const double tolerance = 1e-6 * (hv0 * vOut + hl0 * lOut) * dt + 1e-4;
    short status = 0;
    double e0 = 0.0;
    if (found != 0) {
        if (!(vOut > 0.0 && vStart > 0.0))
            return found;
        e0 = vapourDrawSeed(Hstart, sum(N.data()), vapourAtStart / vStart, vOut * dt,
                            vapourEndShare());
        if (e0 == 0.0 || hintedPhFlash(N, P, Hstart - e0, hint, T, c) != 0)
            return found;
        gasAboveCritical(c);
    }
    double f0 = implied(), e1 = f0;
    for (int pass = 0; pass < 12 && std::fabs(f0 - e0) > tolerance; ++pass) {
        status = hintedPhFlash(N, P, Hstart - e1, hint, T, c);
        if (status != 0)
            return status;
        gasAboveCritical(c);
        const double f1 = implied();
        const double g0 = f0 - e0, g1 = f1 - e1;
        const double next = g1 != g0 ? e1 - g1 * (e1 - e0) / (g1 - g0) : f1;
        e0 = e1;
        f0 = f1;
        e1 = next;
    }
    if (std::fabs(f0 - e0) > tolerance)
        status = hintedPhFlash(N, P, Hstart - f0, hint, T, c);
    if (status != 0)
        return status;
    gasAboveCritical(c);
    implied();
    Hn = Hstart - carried * dt;
    r.vapourOutH = float(r.vapourOutH + dv * sum(r.vapourOut));
    for (int k = 0; k < liquids; ++k)
        r.liquidOutH[k] = float(r.liquidOutH[k] + dL[std::size_t(k)]);
    r.reliefOutH =
        float(r.reliefOutH + (dv * r.reliefVf + dl * (1.0 - r.reliefVf)) * sum(r.reliefOut));
    return 0;
}

void balancesAndState(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const double dt = s.dt;
    limitOutflows(s);
    Comps N {};
    double nBalance = 0.0; // the holdup's amount at the end, in double [lbmol]
    for (int i = 0; i < ncomp(); ++i) {
        double n = double(r.total[i]) + r.inlet[i] * dt - s.wL[std::size_t(i)] -
                   s.wV[std::size_t(i)] - r.reliefOut[i] * dt;
        if (n < 0.0)
            n = 0.0;
        if (Dynamics == 3)
            n += dvslRecipeCharge().amounts[i];
        N[std::size_t(i)] = float(n);
        nBalance += n;
    }
    // A holdup below a millionth of a lbmol is what the outlets' draws left of it: the vessel is
    // empty. One its outlets drew nothing of (a vessel filling from empty, its first internal
    // steps) holds what it was fed.
    double fed = 0.0, took = 0.0;
    for (int i = 0; i < ncomp(); ++i) {
        fed += r.inlet[i] * dt;
        took += s.wL[std::size_t(i)] + s.wV[std::size_t(i)] + r.reliefOut[i] * dt;
    }
    const bool filling = fed > 0.0 && took <= 1e-3 * fed && sum(N.data()) > 0.0;
    if (sum(N.data()) < 1e-6 && !filling) {
        emptiedStep(s);
        return;
    }
    double Hn = s.H0 + r.inletH * dt - s.wLH - s.wVH - r.reliefOutH * dt;
    if (Dynamics == 3)
        Hn += dvslRecipeCharge().H;
    // Parameter 50 is all the heat the holdup takes in the step [Btu/h]: the duty or jacket's,
    // the fire's, and what holding its temperature or its liquid state takes on top.
    s.par[50] = 0.0f;
    const short mode = s.mode();
    if (mode == 1) {
        const double Q = s.par[3];
        Hn += Q * dt;
        s.par[49] += float(Q * dt);
        s.par[50] = float(Q);
    } else if (mode == 2) {
        const double U = fmass(r.utilIn) < 1e-5f ? 0.0 : double(s.par[4]);
        const double Tj = s.jacketT > 0.0 ? s.jacketT : s.T;
        Get_Util_Tout(r.utilIn, r.utilInH, r.utilInT, r.utilInP, Tj, U, s.par[5], &r.utilOutT,
                      &r.utilOutVf);
        const double Q = -jacket_LMTD(0, Tj, r.utilOutT, r.utilInT) * U * s.par[5];
        Hn += Q * dt;
        s.par[49] += float(Q * dt);
        s.par[50] = float(Q);
        r.utilOutP = r.utilInP;
        r.utilOutH = float(r.utilInH - Q);
    }
    if (s.par[8] >= 1.0f) {
        Hn += s.fireQ * dt;
        s.par[49] += float(s.fireQ * dt);
        s.par[50] += float(s.fireQ);
    }
    const double Vtot = s.shape.Vtot;
    const double start = sum(r.vapour) / (sum(r.total) + 1e-20);
    const short hint = (std::min(start, 1.0) > 1e-5 && start < 0.99999) ? 2 : 0;
    const bool ue = s.onInternalEnergy();
    Contents c;
    double P = s.P, T = s.T;
    short flashStatus = 0;
    // Held at its temperature, the holdup takes as heat the change of its enthalpy over the step
    // less what flowed in and out: the end's enthalpy less the balance Hn, which starts from the
    // enthalpy the last step ended with in double precision (startEnthalpy). Where that step
    // ended on its state in double precision (heldEnthalpy) this one does, on the amount the
    // last step's balance left in double (keptEnd) with this step's flows.
    const KeptEnd* kept = mode == 3 ? keptEnd(r) : nullptr;
    double nStart = 0.0; // the holdup's amount at the start, in double [lbmol]
    for (int i = 0; i < ncomp(); ++i)
        nStart += double(r.total[i]);
    if (kept && kept->amount >= 0.0 && kept->n == float(sum(r.total))) {
        nBalance += kept->amount - sum(r.total);
        nStart = kept->amount;
    }
    bool heldInDouble = false;
    // A vessel held at the temperature it starts at that is fed nothing and draws, relieves and
    // is given nothing stands still: its amounts, its volume and its temperature stay, and so
    // does every property of its state, its enthalpy and internal energy among them. Its duty is
    // none, exactly; the end's flash of the same holdup moves only by its fit and rounding, which
    // would show as heat, and the end keeps the start's enthalpy.
    bool stands = mode == 3 && !(fed > 0.0) && !(took > 0.0) && r.inletH == 0.0f &&
                  !(s.par[8] >= 1.0f && s.fireQ != 0.0) && float(T) == r.T;
    for (int i = 0; i < ncomp() && stands; ++i)
        stands = N[std::size_t(i)] == r.total[i];
    // The heat [Btu] that holds the temperature over the step, to the end of phases V and L
    // whose enthalpy in single precision is Hfloat; Hend takes the end's enthalpy.
    const auto heldHeat = [&](float* V, float* L, double Hfloat, double& Hend) {
        const std::optional<double> end = heldEnthalpy(V, L, nBalance, c.T, c.P, Hfloat);
        heldInDouble = end.has_value();
        Hend = end ? *end : Hfloat;
        return Hend - Hn;
    };
    // The scale of the step's duty at the latent heat of the end's phases, or a gas's flow work
    // (see heldHeatScale).
    const auto heatScale = [&](Contents& end) {
        double F = sum(r.inlet) + sum(r.reliefOut);
        if (dt > 0.0)
            F += (sum(s.wL.data()) + sum(s.wV.data())) / dt;
        // A holdup all gas takes its held heat from the flow work its flows carry, R T a mole
        // (filling at its temperature it gives off R T for each mole it gains), a few times less
        // than a latent heat: its duty, which passes through none where its feeds and draws
        // change over, is judged on ten times that share of it.
        const bool gas = sum(end.V.data()) > 0.0 && !(sum(end.L.data()) > 0.0);
        const double flowWork = 10.0 * GasConstant * double(end.T);
        const double latent = gas ? flowWork : latentHeat(end.V.data(), end.L.data(), end.T, end.P);
        // The holdup's own flow work sets a floor under the scale, as it does a gas's: a liquid
        // alone has no latent heat to scale by, a mixture's phases may lie close together.
        const double E =
            std::max(std::max(1e-4 * F, 1e-6 * nBalance) * latent, 1e-6 * nBalance * flowWork);
        return std::isfinite(E) ? E : 0.0;
    };
    // A holdup of one component that boils at its held temperature over the whole step, its
    // pressure the one at which it fills the vessel, changes its enthalpy by the change of its
    // enthalpy closed on the vessel's volume (closedBoilingEnthalpy): the volume flash's fit of
    // the end, and that of the start, drop out. It boils at the one pressure its temperature
    // sets: the start is taken at the end's, as the two differ only by their rounding, which on
    // a large holdup moves more than a short step's heat. A mixture's split moves its pressure
    // and its phases' compositions, which that closure does not follow: it keeps the fitted end.
    // Hend takes the end's enthalpy on the start's, and samePressure whether the start was taken
    // at the end's pressure; false where the step is no such step.
    const auto closedHeat = [&](double& Hend, bool& samePressure) {
        samePressure = false;
        if (!(std::fabs(double(r.T) - c.T) <= 1e-6 * c.T) || !(c.P > 0.0f) || !(r.P > 0.0f))
            return false;
        Comps liquid {};
        const bool light = sum(r.light) > 0.0, heavy = sum(r.heavy) > 0.0;
        if (light && heavy)
            return false;
        copyComps(light ? r.light : r.heavy, liquid.data());
        if (!oneComponent(N.data()) || !oneComponent(r.total))
            return false;
        for (int i = 0; i < ncomp(); ++i)
            if ((N[std::size_t(i)] > 0.0f) != (r.total[i] > 0.0f))
                return false;
        if (!(std::fabs(double(r.P) - c.P) <= 1e-4 * c.P))
            return false;
        const std::optional<double> end =
            closedBoilingEnthalpy(c.V.data(), c.L.data(), nBalance, c.T, c.P, Vtot);
        const std::optional<double> begun =
            closedBoilingEnthalpy(r.vapour, liquid.data(), nStart, c.T, c.P, Vtot);
        if (!end || !begun)
            return false;
        Hend = s.H0 + (*end - *begun);
        samePressure = true;
        return true;
    };
    // A holdup whose volume is the vessel's (its pressure found by a volume flash, or by the
    // pressure network's or the equation-based run's trials) takes the liquid volume of a
    // fixed-volume holdup, in the flash and in its level alike, and its liquid is one state: a
    // trial whose liquid took the equation of state's enthalpy with a stream's volume ended the
    // closed vessel elsewhere than its volume flash does (n-hexane heated to 0.97 of its
    // critical temperature 2 F low, short of the heat it was given by 0.7 %).
    std::optional<FixedVolumeLiquid> fixedVolume;
    std::optional<OneStateLiquid> oneState;
    stepLiquidOneState = false;
    if (fillsVolume(s)) {
        fixedVolume.emplace();
        oneState.emplace();
        stepLiquidOneState = true;
    }
    // A holdup held at its temperature answers no heat by it: its liquid keeps a stream's volume
    // (HeldTemperatureLiquid), its pressure set by that liquid's compressibility.
    std::optional<HeldTemperatureLiquid> held;
    if (mode == 3)
        held.emplace();
    if (RunningDynaPress && !s.fixedP) {
        // The pressure the run gives is a trial at which the holdup is to fill the vessel: the
        // balance is on its internal energy, the end's enthalpy that plus P V at that pressure.
        P = s.Pfix;
        const double PV = ue ? s.PV0 - P * Vtot * BtuPerPsiaFt3 : 0.0;
        // Held at its temperature, a holdup that boils in the vessel (vapour over its liquid at
        // the state that fills it at that temperature) has its pressure set by that state: its
        // volume at a trial pressure is no measure of how far the trial lies from it. A pure
        // component is all liquid above its vapour pressure and all vapour below it, its volume
        // jumping across the one pressure at which it fills the vessel, and a mixture's trial
        // above its bubble point meets a liquid whose volume hardly moves with the pressure. Its
        // trial is measured by the pressure of that state instead, whose split it holds at the
        // trial (the two within the solve's tolerance at its end). A gas, or a liquid filling the
        // vessel, keeps the volume its trial gives it.
        Contents boiling;
        bool byVolumeFlash = false;
        if (mode == 3 && short(s.par[64]) != 1 &&
            !(s.par[36] > 0.0f && dvsl_liq_volume(N.data(), T, P) >= Vtot)) {
            boiling.T = float(T);
            boiling.vf = float(start);
            const short found =
                VolTflash(N.data(), T, Vtot, sum(r.light) < 1e-10 ? 0 : 1, P, BoilingFitTolerance,
                          boiling.V.data(), boiling.L.data(), &boiling.Vt, &boiling.Lt, &boiling.P,
                          &boiling.Hv, &boiling.Hl, &boiling.Ht, boiling.K.data(), &boiling.vf,
                          boiling.sp.data());
            if (found == 0)
                gasAboveCritical(boiling);
            byVolumeFlash = found == 0 && boiling.P > 0.0f && sum(boiling.V.data()) > 0.0 &&
                            sum(boiling.L.data()) > 0.0;
        }
        if (mode != 3) {
            Hn -= PV;
            flashStatus = hintedPhFlash(N, P, Hn, hint, T, c);
            if (flashStatus == 0)
                gasAboveCritical(c);
            // The step's draws left at the start's molar enthalpy; what leaves over the step
            // leaves at the phase's along it, the mean of the start's and the end's (gas drawn
            // from an adiabatic vessel cools as the rest expands: at the start's alone the
            // draw takes more than the held gas gives up, and it ends below its isentrope). The
            // end moves with that correction: a secant search from none closes it, or from the
            // end the vapour's draw implies where the start's draw leaves no state.
            flashStatus = trialDrawsAlongStep(s, N, P, Hn, hint, T, c, flashStatus);
        } else {
            if (byVolumeFlash) {
                c = boiling;
                c.P = float(P);
                c.Ht = c.Hv + c.Hl;
            } else {
                flashStatus = tpFlash(N, T, P, Hn, c);
                if (flashStatus == 0)
                    gasAboveCritical(c);
            }
            double Hend = 0.0;
            double Q = heldHeat(c.V.data(), c.L.data(), c.Ht, Hend) + PV;
            bool samePressure = false;
            const bool closed = byVolumeFlash && heldInDouble && closedHeat(Hend, samePressure);
            if (closed)
                Q = Hend - Hn + (samePressure && ue ? s.PV0 - r.P * Vtot * BtuPerPsiaFt3 : PV);
            heldEndResolution = heldResolution(c.V.data(), c.L.data(), c.T, c.P, Vtot,
                                               byVolumeFlash ? boilingFit(boiling, Vtot) : 0.0,
                                               closed, samePressure);
            heldHeatScale = heatScale(c);
            if (stands) {
                Q = 0.0;
                Hend = Hn;
                heldEndResolution = 0.0;
            }
            Hn = Hend;
            s.par[49] += float(Q);
            s.par[50] += float(Q / dt);
        }
        if (byVolumeFlash) {
            // The trial's shortfall from the boiling holdup's pressure, a share of the trial: of
            // the sign of the volume's excess at the trial.
            s.par[66] = float((double(boiling.P) - P) / P);
        } else {
            const double vv = Get_Stream_Property(c.V.data(), c.T, c.P, 1.0, 0.0, 32);
            const double vl = std::min(liquidVolumeOf(c.L.data(), c.T, c.P), 0.995 * Vtot);
            s.par[66] = float((vv + vl - Vtot) / Vtot);
            // A trial above the pressure at which the holdup boils leaves it all liquid short of
            // the vessel's volume, a volume the trial's pressure hardly moves (a pure liquid's
            // not at all): the trial's error gains the share by which it lies above the pressure
            // at which the holdup, of its enthalpy, fills the vessel with its vapour over its
            // liquid (as the closed vessel of a flow-driven step finds it), so that it falls on
            // as the trial rises beyond the liquid's bubble point.
            if (mode != 3 && flashStatus == 0 && !(sum(c.V.data()) > 0.0) &&
                sum(c.L.data()) > 0.0 && vv + vl < (1.0 - VesselShortOfVolume) * Vtot) {
                Contents b;
                b.T = c.T;
                b.P = float(P);
                short stop = 0;
                const short found = HVolflash(N.data(), Vtot, Hn, c.T, P, 1e-5, 1, b.V.data(),
                                              b.L.data(), &b.Vt, &b.Lt, &b.Hv, &b.Hl, &b.T, &b.P,
                                              &b.vf, b.K.data(), &stop, b.sp.data(), s.par[39]);
                if (found == 0 && b.P > 0.0f && b.P < P && sum(b.V.data()) > 0.0)
                    s.par[66] = float((vv + vl - Vtot) / Vtot + (double(b.P) - P) / P);
            }
        }
    } else if (short(s.par[64]) == 1) {
        c.V.fill(0.0f);
        c.L = N;
        c.Vt = 0.0f;
        c.Lt = float(sum(N.data()));
        c.P = float(s.Pfix);
        if (mode != 3 && sum(N.data()) >= 1e-5) {
            P = s.Pfix;
            // Its liquid outlets carry the mean of what they drew at the step's start and of the
            // same flows at the end's temperature, as a closed vessel's do: drawn at the start's
            // state alone over a step in which a heated holdup warms by far, they leave in it the
            // heat the colder draw did not carry, and the answer follows the step.
            const int liquids = liquidOutlets(s.par);
            std::array<double, 3> dL {};
            const double Hstart = Hn;
            const auto endAt = [&](double E) {
                float Tend = float(T);
                hsgett(N.data(), P, 0, Hstart - E, 0, T, &Tend);
                return double(Tend);
            };
            double drawn = 0.0;
            const auto implied = [&](double Tend) {
                double E = 0.0;
                drawn = 0.0;
                for (int k = 0; k < liquids; ++k) {
                    const bool ends = !s.liquidDrained && !s.liquidDrawnWhole &&
                                      sum(r.liquidOut[k]) > 0.0 && Tend > 0.0 &&
                                      !s.pastDrawn[std::size_t(k)];
                    dL[std::size_t(k)] =
                        !ends ? 0.0
                        : s.meanDrawn[std::size_t(k)]
                            ? 0.5 * (phaseEnthalpy(r.liquidOut[k], Tend, P, 0) -
                                     phaseEnthalpy(r.liquidOut[k], s.mixT, s.mixP, 0))
                            : 0.5 * (phaseEnthalpy(r.liquidOut[k], Tend, P, 0) - r.liquidOutH[k]);
                    E += dL[std::size_t(k)];
                    drawn += std::fabs(r.liquidOutH[k]);
                }
                return E * dt;
            };
            double e0 = 0.0, Tend = endAt(0.0), f0 = implied(Tend), e1 = f0;
            const double tolerance = 1e-5 * drawn * dt + 1e-3;
            for (int pass = 0; pass < 12 && std::fabs(f0 - e0) > tolerance; ++pass) {
                const double t1 = endAt(e1);
                const double f1 = implied(t1);
                Tend = t1;
                const double g0 = f0 - e0, g1 = f1 - e1;
                const double next = g1 != g0 ? e1 - g1 * (e1 - e0) / (g1 - g0) : f1;
                e0 = e1;
                f0 = f1;
                e1 = next;
            }
            Hn = Hstart - e0;
            c.T = float(Tend);
            for (int k = 0; k < liquids; ++k)
                r.liquidOutH[k] = float(r.liquidOutH[k] + dL[std::size_t(k)]);
            c.Hl = float(phaseEnthalpy(c.L.data(), c.T, P, 0));
        } else {
            c.T = float(T);
            c.P = float(P);
            c.Hl = float(phaseEnthalpy(c.L.data(), T, P, 0));
            double Hend = 0.0;
            const double Q = heldHeat(c.V.data(), c.L.data(), c.Hl, Hend);
            Hn = Hend;
            s.par[49] += float(Q);
            s.par[50] += float(Q / dt);
        }
        c.Hv = 0.0f;
        if (mode != 3)
            liquidOnlyAboveBubblePoint(s, N, c.T, c.P);
    } else if (mode == 0 || ((mode == 1 || mode == 2) && s.fixedP)) {
        P = s.Pfix;
        if (ue)
            Hn -= s.PV0 - P * Vtot * 0.1852;
        flashStatus = heldPressurePhFlash(N, P, Hn, hint, T, start, c);
        if (flashStatus == 0)
            gasAboveCritical(c);
        if (s.stirred && flashStatus == 0 &&
            !vapourIsBlanket(c.V.data(), c.L.data(), sum(c.L.data())))
            stirredPhaseAppeared = true;
        // A jacketed liquid's set draws carry the mean of what they drew at the step's start
        // and of the same flows at the end's temperature, as a closed vessel's do: drawn at the
        // start's state alone, a holdup its jacket and feed move by far over the step keeps the
        // heat the draw did not carry, a first-order lag of the stirred tank's exponential that
        // its internal steps would follow.
        // (The equation-based step takes its draws at its end state on its own terms.)
        if (EquationBase == 0 && mode == 2 && flashStatus == 0 && dt > 0.0 && !s.liquidDrained &&
            !s.liquidDrawnWhole && !(sum(c.V.data()) > 1e-6 * sum(N.data()))) {
            const int liquids = liquidOutlets(s.par);
            std::array<double, 3> dL {};
            double drawn = 0.0;
            const auto implied = [&]() {
                double E = 0.0;
                drawn = 0.0;
                for (int k = 0; k < liquids; ++k) {
                    dL[std::size_t(k)] =
                        s.meanDrawn[std::size_t(k)] || s.pastDrawn[std::size_t(k)] ||
                                !(sum(r.liquidOut[k]) > 0.0)
                            ? 0.0
                            : 0.5 * (phaseEnthalpy(r.liquidOut[k], c.T, P, 0) - r.liquidOutH[k]);
                    E += dL[std::size_t(k)];
                    drawn += std::fabs(r.liquidOutH[k]);
                }
                return E * dt;
            };
            const double Hstart = Hn;
            double e0 = 0.0, f0 = implied(), e1 = f0;
            const double tolerance = 1e-5 * drawn * dt + 1e-3;
            for (int pass = 0; pass < 12 && std::fabs(f0 - e0) > tolerance; ++pass) {
                flashStatus = heldPressurePhFlash(N, P, Hstart - e1, hint, T, start, c);
                if (flashStatus != 0)
                    break;
                const double f1 = implied();
                const double g0 = f0 - e0, g1 = f1 - e1;
                const double next = g1 != g0 ? e1 - g1 * (e1 - e0) / (g1 - g0) : f1;
                e0 = e1;
                f0 = f1;
                e1 = next;
            }
            if (flashStatus == 0) {
                flashStatus = heldPressurePhFlash(N, P, Hstart - e0, hint, T, start, c);
                if (flashStatus == 0)
                    gasAboveCritical(c);
                // The outlets carry what the balance took from the holdup, e0, each its share.
                Hn = Hstart - e0;
                const double scale = f0 != 0.0 ? e0 / f0 : 0.0;
                for (int k = 0; k < liquids; ++k)
                    r.liquidOutH[k] = float(r.liquidOutH[k] + scale * dL[std::size_t(k)]);
            }
        }
        bool trace = false;
        if (!(sum(c.V.data()) > 0.0) && sum(c.L.data()) > 0.0) {
            trace = true;
            for (int i = 0; i < ncomp(); ++i)
                c.V[std::size_t(i)] = float(1e-10 * c.L[std::size_t(i)]);
            c.Hv = float(phaseEnthalpy(c.V.data(), c.T, P, 0));
        }
        if (!heldWithShutVapourValve(s, c, trace) && !(s.vapourValue > 1e-15) && !s.scaledDraw)
            ventExcess(s, N, c, Hn, trace, true);
    } else if (mode == 1 || mode == 2) {
        // Closed vessel: the volume is fixed; temperature and pressure follow.
        short twoPhase = start >= 1.0 ? 0 : 1;
        double P0 = std::max(P, 0.1);
        double T0 = T < 10.0 ? 500.0 : T;
        // The flash of the holdup at the vessel's volume to the enthalpy H, from T0 and P0.
        const auto flashAt = [&](double H) {
            short stop = 0;
            if (s.par[36] > 0.0f && dvsl_liq_volume(N.data(), T0, P0) >= Vtot) {
                P = fullReliefP > 0.0 ? fullReliefP : s.par[39] + 0.0001;
                return phFlash(N, P, H, 0, T0, c);
            }
            if (s.par[36] > 0.0f) {
                double Tc = 0.0, Pc = 0.0;
                criticalPoint(N.data(), Tc, Pc);
                if (P0 > 0.95 * Pc && T0 < Tc)
                    P0 = 0.95 * Pc;
            }
            c.T = float(T0);
            c.P = float(P0);
            c.vf = float(start);
            short found = HVolflash(N.data(), Vtot, H, T0, P0, 1e-5, twoPhase, c.V.data(),
                                    c.L.data(), &c.Vt, &c.Lt, &c.Hv, &c.Hl, &c.T, &c.P, &c.vf,
                                    c.K.data(), &stop, c.sp.data(), s.par[39]);
            // A holdup whose last trace of liquid boils off within the step ends at its dew
            // point, where a search on the vapour fraction from the start's two phases may not
            // close: the search on the pressure from the start finds the end.
            if (found != 0 && twoPhase == 1) {
                c.T = float(T0);
                c.P = float(P0);
                c.vf = float(start);
                stop = 0;
                found = HVolflash(N.data(), Vtot, H, T0, P0, 1e-5, 0, c.V.data(), c.L.data(), &c.Vt,
                                  &c.Lt, &c.Hv, &c.Hl, &c.T, &c.P, &c.vf, c.K.data(), &stop,
                                  c.sp.data(), s.par[39]);
            }
            if (found == 0)
                gasAboveCritical(c);
            return found;
        };
        // The energy the step moves sets the tolerance of its balance: a tenth of a per cent of
        // its heat, and 1e-5 of the enthalpy flows in and out (absolute enthalpies, on the
        // enthalpy's basis), above what the enthalpy volume flash resolves of the holdup's
        // enthalpy (it closes to 1e-6 of it, and the pressure it reaches scatters with that: a
        // gas vented at 0.05 min steps failed at a step whose end was within the flash's own
        // scatter).
        const double heat = std::fabs(double(s.par[50]) * dt);
        const double flows = std::fabs(double(r.inletH) * dt) + std::fabs(s.wLH) +
                             std::fabs(s.wVH) + std::fabs(double(r.reliefOutH) * dt);
        // The internal energy takes P V of the vessel too, and the volume flash resolves its
        // pressure to 1e-5 of it: on a small enthalpy (a gas near the enthalpy's reference
        // temperature) that term's scatter is what the balance cannot resolve below.
        const double pvScatter = 2e-5 * BtuPerPsiaFt3 * Vtot * std::max(double(P0), 0.0);
        const auto closedTolerance = [&](double Hbalance) {
            if (s.evaporatedLeft)
                return 1e-3 * heat + 1e-7 * flows + 2e-6 * std::fabs(Hbalance) + 1e-4 + pvScatter;
            return 1e-3 * heat + 1e-5 * flows + 2e-6 * std::fabs(Hbalance) + 0.01 + pvScatter;
        };
        // The holdup fills the vessel: its internal energy is H - P V of the vessel's volume.
        const auto flashClosed = [&](double Hbalance) {
            if (!ue)
                return flashAt(Hbalance);
            const double tolerance = closedTolerance(Hbalance);
            const auto search = [&]() {
                return closedVesselFlash(Hbalance, s.PV0 / (BtuPerPsiaFt3 * Vtot), Vtot, tolerance,
                                         [&](double H, double& reached) {
                                             const short found = flashAt(H);
                                             reached = c.P;
                                             return found;
                                         });
            };
            // The end's own internal energy, from the state the flash reached, against the
            // balance: a flash that reached its pressure but not its enthalpy is no end.
            const auto closure = [&]() {
                return double(c.Hv + c.Hl) - BtuPerPsiaFt3 * Vtot * c.P - (Hbalance - s.PV0);
            };
            short status = search();
            // The volume flash accepts an enthalpy within a share of the holdup's own, which
            // may lie beyond the balance's tolerance: started again from the state it reached,
            // it closes on it.
            if (status == 0 && std::fabs(closure()) > 3.0 * tolerance && c.T > 0.0f && c.P > 0.0f) {
                const double T1 = T0, P1 = P0;
                T0 = c.T;
                P0 = c.P;
                status = search();
                T0 = T1;
                P0 = P1;
            }
            status = status == 0 && std::fabs(closure()) > 3.0 * tolerance ? short(1) : status;
            // A vapour that expands as it is drawn (saturated steam blown down) condenses a
            // little: at its dew point a search on the vapour alone alternates between the gas
            // and the first drops and closes on neither, and the search over both phases from
            // the start's state finds the end.
            if (status != 0 && twoPhase == 0) {
                twoPhase = 1;
                status = search();
                status = status == 0 && std::fabs(closure()) > 3.0 * tolerance ? short(1) : status;
                twoPhase = 0;
            }
            return status;
        };
        const std::optional<short> swept = s.through ? sweptClosed(s, N, Hn, c) : std::nullopt;
        const float statusBefore = uspec[0];
        flashStatus = swept ? *swept : flashClosed(Hn);
        // What leaves a closed vessel over the step leaves at the molar enthalpies of its
        // phases along the step, not at those of its start alone (gas vented from a closed
        // vessel cools as the rest expands): each outflow takes the mean of the phase's molar
        // enthalpy at the start and at the end of the step, the end found again with it. What
        // left keeps the make-up it was drawn with, the start's phase: only the step's change of
        // state moves its enthalpy. The end's phases hold what the feed brought as well (a solid,
        // another liquid), whose own enthalpy is no heat the outflows carried.
        const double vStart = sum(r.vapour), lStart = sum(r.light) + sum(r.heavy);
        const double hv0 = vStart > 0.0 ? double(r.Hv) / vStart : 0.0;
        const double hl0 = lStart > 0.0 ? (double(r.Hl) + r.Hh) / lStart : 0.0;
        const auto startLiquidAt = [&](double Tat, double Pat) {
            return phaseEnthalpy(r.light, Tat, Pat, 0) + phaseEnthalpy(r.heavy, Tat, Pat, 0);
        };
        const int liquids = liquidOutlets(s.par);
        double vOut = sum(r.vapourOut) + r.reliefVf * sum(r.reliefOut);
        double lOut = (1.0 - r.reliefVf) * sum(r.reliefOut);
        for (int k = 0; k < liquids; ++k)
            lOut += sum(r.liquidOut[k]);
        // A phase's start is taken only where some of it leaves: in an equation-based trial the
        // vessel's pressure is the trial's, at which the start's temperature may hold no such
        // phase (closed water heated from 26 to 97 psia over a step, its vapour at 241.8 F
        // beyond its metastable range), and whose enthalpy no outflow would carry.
        const double vapourAtStart =
            vStart > 0.0 && vOut != 0.0 ? phaseEnthalpy(r.vapour, s.T, s.P, 1) : 0.0;
        const double liquidAtStart = lStart > 0.0 && lOut != 0.0 ? startLiquidAt(s.T, s.P) : 0.0;
        double dv = 0.0, dl = 0.0; // the molar enthalpies' corrections [Btu/lbmol]
        // Each liquid outlet's correction [Btu/h]: the mean of what it drew at the step's start
        // and of the same flows at the end's temperature and pressure. The liquid's molar
        // enthalpy at the end would carry the change of its make-up too (on the enthalpy's
        // basis a liquid whose share of water rises by a tenth moves 1700 Btu/lbmol with no heat
        // in it), and the outlets of two liquids draw each its own.
        std::array<double, 3> dL {};
        double carried = 0.0; // the outflows' correction [Btu/h] the end implies
        const double Hstart = Hn;
        // The correction E [Btu] the step's outflows carry beyond their start's enthalpy is the
        // one its end implies: a secant search from none, as the end moves with it.
        const auto implied = [&]() {
            const double vEnd = sum(c.V.data()), lEnd = sum(c.L.data());
            // A phase the step's end no longer holds takes its start's; so does a liquid its
            // outlets drew whole: it left before the step ended, and the trace of liquid the
            // end may hold again (what the rest condensed as it expanded) is no state of what
            // left. Its molar enthalpy carried over the whole drawn liquid would move many times
            // the energy the rest holds, for no pressure that fills the vessel.
            dv = vStart > 0.0 && vEnd > 0.0
                     ? vapourEndShare() * (phaseEnthalpy(r.vapour, c.T, c.P, 1) - vapourAtStart) /
                           vStart
                     : 0.0;
            const bool liquidEnds =
                lStart > 0.0 && lEnd > 0.0 && !s.liquidDrained && !s.liquidDrawnWhole;
            dl = liquidEnds ? 0.5 * (startLiquidAt(c.T, c.P) - liquidAtStart) / lStart : 0.0;
            double E = dv * vOut + dl * (1.0 - r.reliefVf) * sum(r.reliefOut);
            for (int k = 0; k < liquids; ++k) {
                dL[std::size_t(k)] =
                    !liquidEnds || !(sum(r.liquidOut[k]) > 0.0) || s.pastDrawn[std::size_t(k)] ? 0.0
                    : s.meanDrawn[std::size_t(k)]
                        ? 0.5 * (phaseEnthalpy(r.liquidOut[k], c.T, c.P, 0) -
                                 phaseEnthalpy(r.liquidOut[k], s.mixT, s.mixP, 0))
                        : 0.5 * (phaseEnthalpy(r.liquidOut[k], c.T, c.P, 0) - r.liquidOutH[k]);
                E += dL[std::size_t(k)];
            }
            carried = E;
            return E * dt;
        };
        // Where the draws at the start's molar enthalpy leave no state (a holdup boiled dry
        // within the step and heated on), the search starts from the end the vapour's draw
        // along the step implies.
        double e0 = 0.0;
        if (!swept && ue && flashStatus != 0 && vOut > 0.0 && vStart > 0.0) {
            e0 = vapourDrawSeed(Hstart, sum(N.data()), hv0, vOut * dt, vapourEndShare());
            const short seeded = e0 != 0.0 ? flashClosed(Hstart - e0) : flashStatus;
            if (seeded == 0) {
                flashStatus = 0;
                uspec[0] = statusBefore;
            } else {
                e0 = 0.0;
            }
        }
        if (!swept && ue && flashStatus == 0 && (vOut > 0.0 || lOut > 0.0)) {
            const double tolerance =
                1e-5 * (std::fabs(hv0) * vOut + std::fabs(hl0) * lOut) * dt + 1e-3;
            double f0 = implied(), e1 = f0;
            for (int pass = 0; pass < 12 && std::fabs(f0 - e0) > tolerance; ++pass) {
                flashStatus = flashClosed(Hstart - e1);
                if (flashStatus != 0)
                    break;
                const double f1 = implied();
                const double g0 = f0 - e0, g1 = f1 - e1;
                const double next = g1 != g0 ? e1 - g1 * (e1 - e0) / (g1 - g0) : f1;
                e0 = e1;
                f0 = f1;
                e1 = next;
            }
        }
        r.vapourOutH = float(r.vapourOutH + dv * sum(r.vapourOut));
        for (int k = 0; k < liquids; ++k)
            r.liquidOutH[k] = float(r.liquidOutH[k] + dL[std::size_t(k)]);
        r.reliefOutH =
            float(r.reliefOutH + (dv * r.reliefVf + dl * (1.0 - r.reliefVf)) * sum(r.reliefOut));
        // The end holds the energy of the balance, U = H - P V of the vessel's volume, with what
        // its outflows carried: the flash's enthalpy is within its tolerance of it, which on a
        // large enthalpy basis lies above what a step moves.
        if (!swept)
            Hn = flashStatus == 0 ? Hstart - carried * dt - s.PV0 + BtuPerPsiaFt3 * Vtot * c.P
                                  : c.Hv + c.Hl;
    } else {
        const short twoPhase = sum(r.light) < 1e-10 ? 0 : 1;
        const double P0 = std::max(P, 0.1);
        // The volume flash fits the holdup into the vessel: none of it is left over to vent.
        bool fitted = false;
        double fit = 1e-5;
        if (!s.fixedP) {
            if (s.par[36] > 0.0f && dvsl_liq_volume(N.data(), T, P0) >= Vtot) {
                flashStatus = tpFlash(N, T, fullReliefP > 0.0 ? fullReliefP : P0, Hn, c);
            } else {
                fitted = true;
                c.T = float(T);
                c.vf = float(start);
                flashStatus =
                    VolTflash(N.data(), T, Vtot, twoPhase, P0, fit, c.V.data(), c.L.data(), &c.Vt,
                              &c.Lt, &c.P, &c.Hv, &c.Hl, &c.Ht, c.K.data(), &c.vf, c.sp.data());
                if (flashStatus == 0)
                    gasAboveCritical(c);
                // A boiling holdup is fitted again, closer, from the pressure found: its fit
                // of the volume is met by evaporating or condensing, a cubic foot's latent heat
                // against the fit's share of the vessel, which on a large holdup or a short step
                // is more than the heat the step moves (the room its draw leaves). That heat is
                // no measure of whether to: the fit's own error is in it, and the phases'
                // enthalpies in single precision do not resolve it.
                if (flashStatus == 0 && sum(c.V.data()) > 0.0 && sum(c.L.data()) > 0.0) {
                    Contents closer = c;
                    const float status = uspec[0];
                    short found = 1;
                    for (const double from : {double(c.P), P0}) {
                        closer = c;
                        found = VolTflash(N.data(), T, Vtot, twoPhase, from, BoilingFitTolerance,
                                          closer.V.data(), closer.L.data(), &closer.Vt, &closer.Lt,
                                          &closer.P, &closer.Hv, &closer.Hl, &closer.Ht,
                                          closer.K.data(), &closer.vf, closer.sp.data());
                        if (found == 0)
                            break;
                    }
                    if (found == 0) {
                        gasAboveCritical(closer);
                        c = closer;
                        fit = boilingFit(c, Vtot);
                    } else {
                        uspec[0] = status;
                    }
                }
                c.Ht = c.Hv + c.Hl;
            }
        } else {
            flashStatus = tpFlash(N, T, s.Pfix, Hn, c);
            if (RunningDynaPress && s.pDown > 0.0)
                s.par[66] = float((s.Pfix - s.pDown) / s.pDown);
        }
        if (s.through && flashStatus == 0 && sum(N.data()) > 0.0 && !(c.Lt > 0.0f)) {
            // Swept through at its held temperature, the draw leaves with the end's vapour.
            const double leaves = s.throughW * (c.Hv + c.Hl) / sum(N.data());
            Hn += s.wVH - leaves;
            s.wVH = leaves;
            r.vapourOutH = float(leaves / dt);
        }
        // Gas drawn from a vessel held at its temperature leaves at that temperature and the
        // pressure the vessel has as it leaves: drawn at the step's start pressure, its half
        // drawn late in the step moves to the end's, so that the draw carries the mean of what
        // left over the step's pressures and the heat that holds the temperature books that
        // mean (else a long step whose pressure rises books, and prints, the early gas's
        // larger enthalpy for all of it).
        if (fitted && !s.through && flashStatus == 0 && EquationBase == 0 &&
            (s.vapourValue > 1e-15 || s.scaledDraw) && sum(r.vapourOut) > 0.0 &&
            sum(c.V.data()) > 0.0 && !(c.Lt > 1e-9f * c.Vt) && c.P > 0.0f) {
            const double dv = 0.5 * (phaseEnthalpy(r.vapourOut, T, c.P, 1) -
                                     phaseEnthalpy(r.vapourOut, T, P0, 1));
            if (std::isfinite(dv)) {
                r.vapourOutH = float(r.vapourOutH + dv);
                s.wVH += dv * dt;
                Hn -= dv * dt;
            }
        }
        // So does a liquid drawn at its start's state from such a vessel whose pressure moves:
        // its half drawn late leaves at the end's pressure (a liquid drained from under a gas
        // cushion carries its P v from pressures falling all through the step).
        if (fitted && s.mode() == 3 && flashStatus == 0 && EquationBase == 0 && c.Lt > 0.0f &&
            c.P > 0.0f && !s.liquidDrained && !s.liquidDrawnWhole) {
            for (int k = 0; k < liquidOutlets(s.par); ++k) {
                if (s.meanDrawn[std::size_t(k)] || !(sum(r.liquidOut[k]) > 0.0))
                    continue;
                const double dl = 0.5 * (phaseEnthalpy(r.liquidOut[k], T, c.P, 0) -
                                         phaseEnthalpy(r.liquidOut[k], T, P0, 0));
                if (!std::isfinite(dl))
                    continue;
                r.liquidOutH[k] = float(r.liquidOutH[k] + dl);
                s.wLH += dl * dt;
                Hn -= dl * dt;
            }
        }
        double Hend = 0.0;
        double Q = heldHeat(c.V.data(), c.L.data(), double(c.Hv) + c.Hl, Hend);
        bool samePressure = false;
        const bool closed = fitted && heldInDouble && closedHeat(Hend, samePressure);
        if (closed)
            Q = Hend - Hn;
        if (ue)
            Q += s.PV0 - (samePressure ? r.P : c.P) * Vtot * 0.1852;
        heldEndResolution = heldResolution(c.V.data(), c.L.data(), c.T, c.P, Vtot,
                                           fitted ? fit : 0.0, closed, samePressure);
        heldHeatScale = heatScale(c);
        if (stands) {
            Q = 0.0;
            Hend = Hn;
            heldEndResolution = 0.0;
        }
        Hn = Hend;
        s.par[49] += float(Q);
        s.par[50] += float(Q / dt);
        // What the flash's tolerance leaves beyond the volume is no flow: a vapour outlet given
        // none passes only the trace (a millionth of a millionth of the vapour) that keeps its
        // stream's state that of the vapour, and one set at no flow passes none.
        if (!(s.vapourValue > 1e-15) && !s.scaledDraw && sum(c.V.data()) > 0.0 &&
            !(fitted && setAtNothing(int(s.par[32]), s.par[33])))
            ventExcess(s, N, c, Hn, false, false, fitted ? ClosedOutletTrace : -1.0);
    }
    // A flash that found no state leaves no answer to report as the vessel's.
    if (flashStatus != 0 && gasDoesNotFit(s, N, T)) {
        s.status(GasDoesNotFit);
    } else if (flashStatus == 2) {
        s.status(2853);
    } else if (flashStatus != 0 && short(s.par[0]) == 0) {
        const bool refused = volumeFlashRefusedUnstable() || volumeFlashRefusedHandOver();
        s.status(volumeFlashRefusedUnstable()   ? -6315
                 : volumeFlashRefusedHandOver() ? -6307
                                                : -2873);
        if (!refused)
            noFillingPressure(s, N, T, Vtot);
    }
    T = c.T;
    P = c.P;
    // Results.
    if (s.par[13] >= 1.0f) {
        Split_Two_Liqs(c.L.data(), T, P, c.Hl, r.light, r.heavy, &r.Hl, &r.Hh);
    } else {
        copyComps(c.L.data(), r.light);
        std::fill_n(r.heavy, 200, 0.0f);
        r.Hl = c.Hl;
        r.Hh = 0.0f;
    }
    copyComps(N.data(), r.total);
    copyComps(c.V.data(), r.vapour);
    r.T = float(T);
    r.P = float(P);
    r.H = float(Hn);
    keepEnd(r, Hn, heldInDouble ? nBalance : -1.0);
    r.Hv = c.Hv;
    double VL = 0.0, V2 = 0.0, h = 0.0, h2 = 0.0;
    s.par[78] = s.par[79] = 0.0f;
    Comps liquid {};
    for (int i = 0; i < ncomp(); ++i)
        liquid[std::size_t(i)] = r.light[i] + r.heavy[i];
    if (fmass(liquid.data()) > 0.0f) {
        const double rho = liquidDensity(liquid.data(), T, P);
        VL = rho > 0.0 ? fmass(liquid.data()) / rho : 0.0;
        // A holdup the volume flash found filling the vessel (a dense fluid above its critical
        // point in a closed vessel) fills it to the flash's volume tolerance: it leaves no vapour
        // space, rather than one of less than none.
        if (VL > Vtot && VL <= Vtot * (1.0 + VolumeFitTolerance))
            VL = Vtot;
        h = 1e-8 * Vtot > VL ? 0.0 : level(s.shape, VL);
        if (s.par[77] != 0.0f)
            s.par[78] = s.par[79] = float(rho * h / 144.0);
        if (s.par[13] >= 1.0f && fmass(r.heavy) > 0.0f) {
            const double rho2 = liquidDensity(r.heavy, T, P);
            V2 = rho2 > 0.0 ? fmass(r.heavy) / rho2 : 0.0;
            h2 = level(s.shape, V2);
            VL = std::max(0.0, VL - V2);
            if (s.par[77] != 0.0f)
                s.par[78] = float(std::max(0.0, s.par[79] - rho2 * h2 / 144.0));
        }
    }
    s.par[41] = float(T);
    s.par[42] = float(P);
    s.par[73] = std::max(s.par[73], float(P));
    s.par[43] = float(h);
    s.par[44] = float(h2);
    s.par[45] = float(Vtot);
    s.par[46] = float(VL);
    s.par[47] = float(V2);
    s.par[48] = float(Vtot - VL - V2);
    s.par[60] = float(sum(r.light));
    s.par[61] = float(sum(r.heavy));
    s.par[62] = fmass(r.light);
    s.par[63] = fmass(r.heavy);
    dutyFound(s);
    if (s.par[48] < 0.0f && short(s.par[0]) != GasDoesNotFit) {
        if (!quiet())
            prnmsg(2853);
        s.status(2853);
    }
}

/// The least molar heat capacity [Btu/(lbmol F)] of a holdup: a monatomic ideal gas's at
/// constant volume, 1.5 R.
constexpr double LeastHeatCapacity = 1.5 * GasConstant;

/// The jacket's shortest time constant [min] of the holdup of r: its heat capacity taken on one
/// no holdup falls below (its components' ideal-gas heat capacity at constant volume, a liquid's
/// and a real gas's lying above it, and at least 1.5 R per mole) over the jacket's U A
/// (parameters 4 and 5); 0 without a jacket.
double jacketTimeConstant(const DVESL_INPUT& r)
{
    const double UA = double(r.params[4]) * double(r.params[5]); // Btu/(h F)
    if (!(UA > 0.0) || fmass(const_cast<float*>(r.utilIn)) < 1e-5f)
        return 0.0;
    double heatCapacity = 0.0; // Btu/F
    for (int i = 0; i < ncomp(); ++i)
        if (r.total[i] > 0.0f)
            heatCapacity +=
                double(r.total[i]) *
                std::max(LeastHeatCapacity, Comp_Ideal_Cp(short(i), double(r.T)) - GasConstant);
    return heatCapacity / UA * 60.0;
}

/// The weight w(x) = 1 / (1 - exp(-x)) - 1 / x of the end temperature in the mean temperature
/// of an exponential approach over x time constants, T0 + w (T1 - T0): 1/2 for a short step,
/// toward 1 for a long one.
double approachWeight(double x)
{
    if (!(x > 1e-4))
        return 0.5 + x / 12.0;
    if (x > 50.0)
        return 1.0 - 1.0 / x;
    return 1.0 / (1.0 - std::exp(-x)) - 1.0 / x;
}

/// The equation-based step's end temperature at which its jacket's duty gives that end not
/// found: message 6348 names the vessel and the step, which is not calculated.
constexpr short JacketEndNotFound = 6348;

/// The jacket's time constant [min] over the holdup's own heat capacity that the last
/// equation-based step found (its length over the end's response to the temperature its duty is
/// taken at); 0: none.
double jacketTauFound = 0.0;

/// "Error: a dynamic vessel's equation-based step finds no end at which the liquid its outlets
/// draw, the holdup with the step's inflow, leaves; not calculated."
constexpr short DrawnEndNotFound = 6250;

/// The step's balances and state where its liquid outlets draw the holdup with the step's inflow
/// mixed in, in an equation-based step (Step::drawnAtEnd): backward Euler takes each term at the
/// step's end, and those draws leave as the stirred holdup they draw from ends the step, at its
/// temperature and pressure, the end found with them. A draw left at the mixture's state (the
/// start's holdup with the step's cold or hot feed) would carry that mixture's enthalpy however
/// the holdup ends, and over steps longer than the holdup's turnover the holdup would settle at a
/// steady state its balances do not give, its outlet printed far from it. Each trial runs the
/// step's balances and state from its start with the draws at a temperature Td, a secant search
/// within a bracket closing Td on the end's temperature; an end not found fails by name (said where
/// `say`, the step's own evaluation), the step not calculated. Other steps run balancesAndState
/// alone.
void balancesDrawnAtEnd(Step& s, bool say)
{
    DVESL_INPUT& r = s.rec;
    const int liquids = liquidOutlets(s.par);
    bool any = false;
    for (int k = 0; k < liquids; ++k)
        any = any || (s.drawnAtEnd[std::size_t(k)] && sum(r.liquidOut[k]) > 0.0);
    if (EquationBase == 0 || !any || !(s.dt > 0.0)) {
        balancesAndState(s);
        return;
    }
    const DVESL_INPUT start = r;
    const float status0 = start.params[0];
    // The draws of those outlets moved to their flows' liquid at Td [R] and Pd [psia], on the
    // record as the step starts.
    const auto drawAt = [&](Step& t, double Td, double Pd) {
        for (int k = 0; k < liquids; ++k) {
            if (!t.drawnAtEnd[std::size_t(k)] || !(sum(r.liquidOut[k]) > 0.0))
                continue;
            const double H = phaseEnthalpy(r.liquidOut[k], Td, Pd, 0);
            if (!std::isfinite(H))
                return false;
            t.wLH += (H - double(r.liquidOutH[k])) * t.dt;
            r.liquidOutH[k] = float(H);
        }
        return true;
    };
    // The end temperature [R] (and pressure Pend) of a trial whose draws leave at Td and Pd; NaN
    // where the trial found no state.
    const auto endAt = [&](double Td, double Pd, double& Pend) {
        r = start;
        Step t(s);
        if (!drawAt(t, Td, Pd))
            return std::nan("");
        const bool wasQuiet = drawnEndTrial;
        drawnEndTrial = true;
        balancesAndState(t);
        drawnEndTrial = wasQuiet;
        Pend = r.P;
        return r.params[0] == status0 && r.T > 0.0f && r.P > 0.0f ? double(r.T) : std::nan("");
    };
    // The end's temperature closes on the draws' to a hundredth of a degree: the end's own
    // flash resolves its temperature to about a thousandth, and a draw many times the holdup
    // moves the end by that many times the draws' error.
    const double tolerance = 0.01; // R
    double pd = s.P;               // the pressure the draws are taken at: the last end's found
    // A trial at Td: g its end's temperature less Td, which falls as Td rises (a draw leaving
    // hotter leaves the end colder). A trial that found no state gives the sign of the last
    // temperature its flash tried against Td (a draw larger than the holdup taking too much
    // heat off leaves the end below freezing), and `found` false.
    const auto gapAt = [&](double Td, double& g, bool& found, double& Pend) {
        const double e = endAt(Td, pd, Pend);
        found = std::isfinite(e);
        g = found ? e - Td : (r.T > 0.0f && double(r.T) > Td ? 1.0 : -1.0);
        return found && std::fabs(g) <= tolerance && std::fabs(Pend - pd) <= 1e-3 * Pend;
    };
    // The first trial draws at the mixture's state as drawn: it ends at e with N [lbmol] held.
    // Moving the draws, W [lbmol] over the step at Tm, to Td moves the end by about
    // -(W / N) (Td - Tm), so that the end's own temperature is near (e + (W / N) Tm) /
    // (1 + W / N), where the search starts. The temperatures the step holds (its start's, its
    // feeds', its utility's, the mixture's) bound the search, widened where they do not bracket
    // the end (a duty that heats or cools beyond them).
    std::vector<double> bounds {s.T};
    for (int k = 0; k < std::min<int>(feedSlots(s.par), nsin); ++k)
        if (sdir->dir_in[k] == 0 && sinp->flow[k] > 0.0f && sinp->temp[k] > 0.0f)
            bounds.push_back(sinp->temp[k]);
    if (s.mode() == 2 && r.utilInT > 0.0f)
        bounds.push_back(r.utilInT);
    double guess = s.T;
    {
        r = start;
        Step t(s);
        const bool wasQuiet = drawnEndTrial;
        drawnEndTrial = true;
        balancesAndState(t);
        drawnEndTrial = wasQuiet;
        const double e = r.T, N = sum(r.total);
        if (r.params[0] == status0 && e > 0.0 && r.P > 0.0f && N > 0.0) {
            pd = r.P;
            bounds.push_back(e);
            Comps drawn {};
            double H = 0.0;
            for (int k = 0; k < liquids; ++k) {
                if (!s.drawnAtEnd[std::size_t(k)])
                    continue;
                for (int i = 0; i < ncomp(); ++i)
                    drawn[std::size_t(i)] += start.liquidOut[k][i];
                H += start.liquidOutH[k];
            }
            float Tm = float(e);
            const double W = sum(drawn.data()) * s.dt;
            guess = e;
            if (hsgett(drawn.data(), pd, 0, H, 0, e, &Tm) && Tm > 0.0f) {
                bounds.push_back(Tm);
                guess = (e + W / N * Tm) / (1.0 + W / N);
            }
        }
    }
    double td = guess, g = 0.0, Pend = pd;
    bool found = false;
    bool closed = gapAt(td, g, found, Pend);
    double lo = *std::min_element(bounds.begin(), bounds.end());
    double hi = *std::max_element(bounds.begin(), bounds.end());
    double glo = 0.0, ghi = 0.0;
    bool flo = false, fhi = false;
    if (!closed && found) {
        pd = Pend;
        // The guess and one end of the bounds, on the side its gap points to, bracket the end.
        if (g > 0.0) {
            lo = td;
            glo = g;
            flo = true;
            hi = std::max(hi, td + 1.0);
            closed = gapAt(hi, ghi, fhi, Pend);
            td = hi;
        } else {
            hi = td;
            ghi = g;
            fhi = true;
            lo = std::min(lo, td - 1.0);
            closed = gapAt(lo, glo, flo, Pend);
            td = lo;
        }
        if (found && !closed)
            pd = Pend;
    } else if (!closed) {
        lo = std::min(lo, td - 1.0);
        hi = std::max(hi, td + 1.0);
        closed = gapAt(lo, glo, flo, Pend);
        td = lo;
        if (!closed) {
            closed = gapAt(hi, ghi, fhi, Pend);
            td = hi;
        }
    }
    // Widened where the bounds do not bracket it.
    for (int widen = 0; widen < 6 && !closed && (glo > 0.0) == (ghi > 0.0); ++widen) {
        const double span = hi - lo;
        if (glo > 0.0) {
            lo = hi;
            glo = ghi;
            flo = fhi;
            hi += 2.0 * span;
            td = hi;
            closed = gapAt(hi, ghi, fhi, Pend);
        } else {
            hi = lo;
            ghi = glo;
            fhi = flo;
            lo = std::max(5.0, lo - 2.0 * span);
            td = lo;
            closed = gapAt(lo, glo, flo, Pend);
        }
    }
    // A secant within the bracket where both its ends found a state (halving a side kept twice,
    // so that a curved gap does not hold one end), else halving.
    int side = 0;
    for (int pass = 0; pass < 60 && !closed && (glo > 0.0) != (ghi > 0.0); ++pass) {
        const double x =
            flo && fhi && glo != ghi ? hi - ghi * (hi - lo) / (ghi - glo) : 0.5 * (lo + hi);
        td = std::clamp(x, lo + 1e-3 * (hi - lo), hi - 1e-3 * (hi - lo));
        closed = gapAt(td, g, found, Pend);
        if (closed)
            break;
        if (found)
            pd = Pend;
        if ((g > 0.0) == (glo > 0.0)) {
            lo = td;
            glo = g;
            flo = found;
            if (side == -1 && fhi)
                ghi *= 0.5;
            side = -1;
        } else {
            hi = td;
            ghi = g;
            fhi = found;
            if (side == 1 && flo)
                glo *= 0.5;
            side = 1;
        }
        if (hi - lo < 1e-6 * hi)
            break;
    }
    // The step's own evaluation speaks; a trial of the jacket's search (`say` false) does not.
    r = start;
    (void)drawAt(s, td, pd);
    const bool wasQuiet = drawnEndTrial;
    drawnEndTrial = wasQuiet || !say;
    balancesAndState(s);
    drawnEndTrial = wasQuiet;
    if (closed || r.params[0] != status0)
        return;
    const bool trial = (RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0;
    if (say && !trial && !quiet()) {
        char text[500];
        std::snprintf(text, sizeof text,
                      "Error: %s: its equation-based step of %.4g min at %.4g min finds no end "
                      "state at which the liquid its outlets draw, the holdup with the step's "
                      "inflow mixed in, leaves as the holdup ends; not calculated.",
                      vesselName(s).c_str(), s.dt * 60.0, double(system_time));
        prnmsg(DrawnEndNotFound);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    s.status(DrawnEndNotFound);
}

/// The step's balances and state. A jacket (thermal mode 2) takes its duty, linear in the
/// vessel's temperature, at the mean temperature of the holdup's exponential approach over the
/// step, T0 + w(x) (T1 - T0), its end T1 found with it: the duty of the start's temperature held
/// over a step carries the holdup past the utility's temperature over a long one, and its error,
/// of the step's order, adds up over the run's many short ones. The approach's time constants over
/// the step, x, are the end's response to the temperature the duty is taken at, -dT1/dTj (the
/// jacket's U A over the holdup's heat capacity, times the step), from the trials themselves; each
/// trial runs the step's balances and state from its start, a secant search closing Tj on the mean.
/// The equation-based step closes its balance on its end state (backward Euler): its jacket
/// takes its duty at the end's temperature (w = 1) in any step, so that its error is of the
/// same sign and order as the step's other terms, which shorter steps take away.
void balances(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const double tauJ = jacketTimeConstant(r);
    const bool atEnd = EquationBase != 0;
    if (s.mode() != 2 || !(tauJ > 0.0) || !(s.dt > 0.0) || (RunningDynaPress && !atEnd)) {
        balancesDrawnAtEnd(s, true);
        return;
    }
    // The weight of the end's temperature in the one the duty is taken at.
    const auto weight = [&](double x) { return atEnd ? 1.0 : approachWeight(x); };
    const DVESL_INPUT start = r;
    const float status0 = start.params[0];
    const double T0 = s.T, Tu = r.utilInT;
    // The end temperature [R] of a trial at Tj; NaN where the trial found no state.
    const auto endAt = [&](double Tj) {
        r = start;
        Step t(s);
        t.jacketT = Tj;
        balancesDrawnAtEnd(t, false);
        return r.params[0] == status0 && r.T > 0.0f ? double(r.T) : std::nan("");
    };
    double x = s.dt * 60.0 / tauJ; // the start's estimate, the least heat capacity's
    const auto gap = [&](double Tj, double T1) { return T0 + weight(x) * (T1 - T0) - Tj; };
    // The utility's temperature moves no heat: the first trial. At a pressure the
    // equation-based solve sets, the holdup left without heat may have no state its flash
    // resolves (closed water a hundredth of a degree from its bubble point at a trial pressure
    // above its start's): the search then starts from the start's temperature, whose duty moves
    // the holdup clear of that point, or from one between it and the utility's.
    const double tu = Tu > 0.0 ? Tu : T0;
    double ta = tu, ea = endAt(ta);
    for (const double share : {0.0, 0.5, 0.9}) {
        if (std::isfinite(ea) || tu == T0)
            break;
        ta = T0 + share * (tu - T0);
        ea = endAt(ta);
    }
    double tj = tu;
    bool closed = false;
    if (std::isfinite(ea)) {
        // The temperature sought lies between the utility's and the mean of the step without
        // the jacket's heat (between its start's and its end's): a trial is kept within them,
        // where a secant across a change of phase would send it beyond what either side holds.
        const double lo = std::min({tu, T0, ea}), hi = std::max({tu, T0, ea});
        double tb = std::clamp(ta + gap(ta, ea) / (1.0 + weight(x) * x), lo, hi);
        for (int pass = 0; pass < 30; ++pass) {
            double eb = endAt(tb);
            for (int cut = 0; cut < 8 && !std::isfinite(eb); ++cut) {
                tb = 0.5 * (ta + tb);
                eb = endAt(tb);
            }
            if (!std::isfinite(eb))
                break;
            tj = tb;
            if (tb != ta) {
                const double slope = -(eb - ea) / (tb - ta);
                if (std::isfinite(slope) && slope > 0.0)
                    x = slope;
            }
            const double gb = gap(tb, eb), ga = gap(ta, ea);
            if (std::fabs(gb) <= 1e-4 * std::fabs(T0 - Tu) + 1e-3) {
                closed = true;
                break;
            }
            const double next = std::clamp(gb != ga ? tb - gb * (tb - ta) / (gb - ga)
                                                    : tb + gb / (1.0 + weight(x) * x),
                                           lo, hi);
            ta = tb;
            ea = eb;
            tb = next;
        }
    }
    // A search that does not close keeps its last trial that found a state, between the
    // start's temperature and the utility's (the start's own where none did).
    r = start;
    s.jacketT = closed || tj != tu ? tj : 0.0;
    if (atEnd && closed && x > 0.0)
        jacketTauFound = s.dt * 60.0 / x;
    balancesDrawnAtEnd(s, true);
    // The equation-based step's end is the one its jacket's duty is taken at, or none: a trial's
    // end printed with another duty would be a state its balances do not give.
    if (atEnd && !closed && r.params[0] == status0) {
        if (!quiet()) {
            char text[500];
            std::snprintf(text, sizeof text,
                          "Error: %s: its equation-based step of %.4g min at %.4g min finds no "
                          "end temperature at which its jacket's duty (thermal mode 2), taken "
                          "there, gives that end; not calculated.",
                          vesselName(s).c_str(), s.dt * 60.0, double(system_time));
            prnmsg(JacketEndNotFound);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        s.status(JacketEndNotFound);
    }
}

/// The energy [Btu] the holdup held at the start of the run's step, as its first internal step
/// found it (after the start of a run filled it): its enthalpy, less its P V over the vessel's
/// volume where its balance is on internal energy (Step::onInternalEnergy); `known` false
/// before that step.
struct StepStartEnergy
{
    bool known = false;
    bool internal = false;
    double E = 0.0;
    double Vtot = 0.0;
    /// The holdup of each component [lbmol] the step starts with.
    std::array<float, 200> held {};
    /// The holdup's pressure [psia] as the step starts.
    double P = 0.0;
};
StepStartEnergy stepStart;

/// The temperature [R] at which the last step's liquid left where its outlets drew the whole
/// liquid within the step: the step's start's, whose molar enthalpy it carries; 0 otherwise.
double drainedLiquidT = 0.0;

/// Whether the vapour outlet runs backwards as a feed of a mass flow given (flow type 1 with a
/// negative value, parameters 32 and 33).
bool outletFeed(const float* par)
{
    return int(par[32]) == 1 && par[33] < 0.0f && nsout > 0 && sdir->dir_out[0] == 1;
}

/// The vessels already warned of a feed below their pressure in this run.
std::vector<short> feedBelowWarned;

/// The pressure that feed stream `stream`, at Pf, comes from: where it leaves a control valve,
/// the valve's inlet pressure (its supply pressure, parameter 7, where given). The valve's outlet
/// is not the pressure that drives its flow: choked, it is the pressure at the valve's narrowest
/// point; in a flow-driven step, the pressure behind it as the step began, which the vessel it
/// fills rises past within the step. Otherwise Pf.
double feedSourcePressure(short stream, double Pf)
{
    SBUFFER s;
    EBUFFER v;
    if (stream == 0 || Get_Stream_Rec(&s, short(std::abs(int(stream)))) != 0 || s.from_unit <= 0 ||
        !tav::findUnitRec(s.from_unit, v) || v.type != UnitType::ControlValve)
        return Pf;
    if (v.params[6] > 0.0f)
        return std::max(Pf, double(v.params[6]));
    SBUFFER in;
    const std::vector<short> inlets = unitInlets(v);
    if (inlets.empty() || Get_Stream_Rec(&in, inlets.front()) != 0 || !(in.pressure > 0.0f))
        return Pf;
    return std::max(Pf, double(in.pressure));
}

/// A feed that enters the vessel below the vessel's pressure has nothing that raises it there:
/// no machine is part of the vessel. The run says so once, naming the feed, as a drum's outlet
/// above its feeds is named; a network step's trials, at pressures the step does not end at,
/// say nothing.
void warnFeedBelowVessel(short id, int feeds, double P, bool timeZero)
{
    if ((RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0)
        return;
    if (timeZero)
        feedBelowWarned.clear();
    if (!(P > 0.0) || quiet() ||
        std::find(feedBelowWarned.begin(), feedBelowWarned.end(), id) != feedBelowWarned.end())
        return;
    // The feeds, and the vapour outlet where it runs backwards as a feed of its own state.
    const bool outlet = outletFeed(uspec);
    for (int k = 0; k < feeds + (outlet ? 1 : 0); ++k) {
        const bool inlet = k < feeds;
        if (inlet && (k >= nsin || sdir->dir_in[k] != 0))
            continue;
        const double Pf = inlet ? sinp->pres[k] : sout->pres[0];
        const float flow = inlet ? sinp->flow[k] : sout->flow[0];
        const short stream = inlet ? sinp->id[k] : sout->id[0];
        if (!(flow > 0.0f) || !(Pf > 0.0) || !(P > Pf * (1.0 + 1e-4) + 1e-3))
            continue;
        // A feed through a control valve comes from the valve's inlet.
        const double source = inlet ? feedSourcePressure(stream, Pf) : Pf;
        if (!(P > source * (1.0 + 1e-4) + 1e-3))
            continue;
        const std::string text = "Warning: Dynamic vessel " + std::to_string(int(id)) +
                                 ": the feed stream " + std::to_string(int(std::abs(stream))) +
                                 " at " + tav::jobUnitText(Pf, 4, 6) + " enters a vessel at " +
                                 tav::jobUnitText(P, 4, 6) + ": no machine raises it.";
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        feedBelowWarned.push_back(id);
        return;
    }
}

void subSteppedCalc(DVESL_INPUT& rec);

/// "Control valve: choked flow; the outlet is at the choke pressure."
constexpr short ValveChoked = 4478;

/// Whether the control valve v passes the flow its opening gives in a dynamic run: a flow scaler
/// (mode 1), or a valve a controller moves (parameter 10) that is not a pressure-drop unit
/// (mode 2): given a flow (mode 0), its controller's output sets its opening, and it passes what
/// that opening passes as a flow scaler does.
bool passesItsOpening(const EBUFFER& v)
{
    const int mode = int(v.params[19]);
    return mode == 1 || (mode == 0 && v.params[9] >= 1.0f);
}

/// A control valve that feeds the vessel in a flow-driven step was calculated before it, at the
/// pressure the vessel had as the step began: the outlet pressure (parameter 9), drop (33) and
/// choked status it prints become those of the vessel's pressure P [psia] at the step's end,
/// against the choke pressure the valve found (parameter 31), so that a valve between two
/// vessels that met within the step no longer says it is choked.
void feedValvesAtEndState(int feeds, double P)
{
    if (EquationBase != 0 || RunningDynaPress || Dynamics == 3 || DynaNoRecord != 0 || quiet() ||
        !(P > 0.0))
        return;
    for (int k = 0; k < std::min(feeds, int(nsin)); ++k) {
        SBUFFER s {};
        EBUFFER v {};
        if (sdir->dir_in[k] != 0 || sinp->id[k] <= 0 || Get_Stream_Rec(&s, sinp->id[k]) != 0 ||
            s.from_unit <= 0 || Get_Unit_Rec(&v, s.from_unit) != 0 ||
            v.type != UnitType::ControlValve || !passesItsOpening(v) || !(v.params[30] > 0.0f) ||
            !(v.params[7] > 0.0f))
            continue;
        if (v.run_error != 0 && v.run_error != ValveChoked)
            continue;
        const double choke = v.params[30];
        const double Pin = double(v.params[8]) + double(v.params[32]);
        const bool choked = P < choke;
        v.params[8] = float(choked ? choke : P);
        v.params[32] = float(Pin - double(v.params[8]));
        v.run_error = choked ? ValveChoked : short(0);
        Put_Unit_Rec(&v, s.from_unit);
    }
}

/// The enthalpy flow [Btu/h] the supplied feeds did not bring over the step just taken
/// (takeSuppliedShare).
double suppliedOffH = 0.0;

/// "Error: a dynamic vessel's step does not close its energy balance; not calculated."
constexpr short StepEnergyUnbalanced = 6261;

/// The vessel judges its step by the first law before it reports it: what its feeds brought
/// (inletH [Btu/h], the feeds' and the outlets run backwards) and the heat it took (parameter
/// 50) less what its outlets carry as they are written (a reverse inlet among them) is the
/// holdup's energy rise over the step. The tolerance is measured against the heat the step
/// moves, with the rounding of the flows' single-precision enthalpies (on the job's enthalpy
/// basis, tens of millions of Btu/h for a stream of water) beside it. A step that does not close
/// fails by name. The equation-based run is judged at the evaluation it keeps (its trials at
/// pressures that do not yet fill the vessel are no step); not judged in a relief-sizing run or
/// where a recipe charges the vessel.
void judgeStepEnergy(DVESL_INPUT& rec, double inletH)
{
    const float* par = rec.params;
    const bool trial = (RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0;
    if (!stepStart.known || trial || RunDIERSSim != 0 || Dynamics == 3 ||
        tav::isErrorStatus(int(par[0])) || short(par[0]) == 2853)
        return;
    const double dt = system_time_step / 60.0;
    if (!(dt > 0.0))
        return;
    const int feeds = feedSlots(par);
    double out = 0.0, flows = std::fabs(inletH);
    const auto carried = [&](double H) {
        out += H;
        flows += std::fabs(H);
    };
    for (int k = 0; k < std::min<int>(feeds, nsin); ++k)
        if (sdir->dir_in[k] == 1)
            carried(sinp->enth[k]);
    const int outlets = nsout - (short(par[2]) == 2 ? 1 : 0);
    for (int k = 0; k < outlets; ++k)
        if (sdir->dir_out[k] == 0)
            carried(sout->enth[k]);
    const double Q = par[50];
    const double held = sum(rec.total);
    const double Eend =
        stepStart.internal
            ? (held > 0.0 ? double(rec.H) - rec.P * stepStart.Vtot * BtuPerPsiaFt3 : 0.0)
            : double(rec.H);
    const double rise = Eend - stepStart.E;
    const double gap = (inletH + Q - out) * dt - rise;
    const double tolerance = 1e-3 * std::fabs(Q * dt) +
                             1e-5 * (flows * dt + std::fabs(Eend) + std::fabs(stepStart.E)) + 0.1;
    if (!(std::fabs(gap) > tolerance))
        return;
    if (!quiet()) {
        char text[600];
        std::snprintf(text, sizeof text,
                      "Error: Dynamic vessel %d: its step of %.4g min at %.4g min does not close "
                      "its energy balance: its feeds brought %.8g Btu and it took %.6g Btu of "
                      "heat, its outlets carried %.8g Btu and its holdup's energy rose by %.6g "
                      "Btu, %.4g Btu apart (at most %.4g); not calculated.",
                      int(par[1]), double(system_time_step), double(system_time), inletH * dt,
                      Q * dt, out * dt, rise, gap, tolerance);
        prnmsg(StepEnergyUnbalanced);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    rec.params[0] = float(StepEnergyUnbalanced);
}

/// "Error: a dynamic vessel's step does not close a component's balance; not calculated."
constexpr short StepComponentUnbalanced = 6271;

/// The vessel judges its step by each component's balance before it reports it, over the
/// streams as they are written: what its feeds brought (and an outlet run backwards) less what
/// its outlets carry (and a feed run backwards) over the step is what its holdup of that
/// component rose by. The tolerance is measured against the component's own flows and holdup
/// (a trace lost beside a large carrier is no rounding of the carrier's), with the rounding of
/// single-precision amounts beside it. A step that does not close fails by name; judged where
/// its energy is (judgeStepEnergy).
void judgeStepComponents(DVESL_INPUT& rec)
{
    const float* par = rec.params;
    const bool trial = (RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0;
    if (!stepStart.known || trial || RunDIERSSim != 0 || Dynamics == 3 ||
        tav::isErrorStatus(int(par[0])) || short(par[0]) == 2853)
        return;
    const double dt = system_time_step / 60.0;
    if (!(dt > 0.0))
        return;
    const int feeds = std::min<int>(feedSlots(par), nsin);
    const int outlets = nsout - (short(par[2]) == 2 ? 1 : 0);
    double flows = 0.0, holdup = 0.0;
    for (int i = 0; i < ncomp(); ++i)
        holdup += std::fabs(double(rec.total[i])) + std::fabs(double(stepStart.held[i]));
    std::vector<double> in(std::size_t(ncomp()), 0.0), out(std::size_t(ncomp()), 0.0);
    for (int i = 0; i < ncomp(); ++i) {
        for (int k = 0; k < feeds; ++k)
            (sdir->dir_in[k] == 1 ? out : in)[std::size_t(i)] += sinp->comp[k][i];
        for (int k = 0; k < outlets; ++k)
            (sdir->dir_out[k] == 0 ? out : in)[std::size_t(i)] += sout->comp[k][i];
        flows += std::fabs(in[std::size_t(i)]) + std::fabs(out[std::size_t(i)]);
    }
    for (int i = 0; i < ncomp(); ++i) {
        const double a = in[std::size_t(i)] * dt, b = out[std::size_t(i)] * dt;
        const double rise = double(rec.total[i]) - double(stepStart.held[i]);
        const double gap = a - b - rise;
        const double own = std::fabs(a) + std::fabs(b) + std::fabs(double(rec.total[i])) +
                           std::fabs(double(stepStart.held[i]));
        const double tolerance = 1e-4 * own + 1e-7 * (flows * dt + holdup) + 1e-9;
        if (!(std::fabs(gap) > tolerance))
            continue;
        if (!quiet()) {
            char text[600];
            std::snprintf(text, sizeof text,
                          "Error: Dynamic vessel %d: its step of %.4g min at %.4g min does not "
                          "close the balance of component %d (%s): its feeds brought %.8g lbmol, "
                          "its outlets carried %.8g lbmol and its holdup rose by %.8g lbmol, "
                          "%.4g lbmol apart (at most %.4g); not calculated.",
                          int(par[1]), double(system_time_step), double(system_time), i + 1,
                          tav::componentName(i).c_str(), a, b, rise, gap, tolerance);
            prnmsg(StepComponentUnbalanced);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        rec.params[0] = float(StepComponentUnbalanced);
        return;
    }
}

/// The errors noted since `before` (the run's warnings as they were when the step began) are a
/// step's own only where the step fails: a step that ends without an error of its own found its
/// answer past the failures its searches met (a volume flash's trial at a state it went on
/// from, a dew-pressure search at a temperature above the holdup's two phases), and those are
/// taken back, so that the run's summary lists no error of a vessel that reports success.
void forgetRecoveredErrors(const std::vector<std::string>& before)
{
    if (tav::isErrorStatus(int(uspec[0])))
        return;
    std::vector<std::string> recovered;
    for (const std::string& text : tav::runWarnings())
        if (text.rfind("Error", 0) == 0 &&
            std::find(before.begin(), before.end(), text) == before.end())
            recovered.push_back(text);
    for (const std::string& text : recovered)
        tav::dropRunWarning(text);
}

/// The pressure [psia] at which the vapour outlet of a closed gas vessel its vapour outlet
/// emptied within the step leaves, 0 where that is not the case. The gas it held expanded
/// without heat as it left, each mole leaving in the vessel's state of the moment, all at the
/// entropy per mole the holdup had: from the pressure its last internal step started at down
/// to none. The outlet carries their mean enthalpy (the energy the vessel held); it leaves in
/// the state of that expansion whose enthalpy that is, a state the vessel passed through, at the
/// entropy of what it drew. The pressure the vessel held before its last internal step is no
/// state of that draw.
double drainedGasPressure(const DVESL_INPUT& rec, const float* flows, double H)
{
    const double n0 = sum(lastStart.vapour.data()), F = sum(flows);
    double liquidDrawn = sum(rec.reliefOut);
    for (const auto& out : rec.liquidOut)
        liquidDrawn += sum(out);
    if (!meanOutlets || sum(rec.total) > 0.0 || sum(rec.inlet) > 0.0 || lastStart.liquid ||
        !(n0 > 0.0) || !(F > 0.0) || liquidDrawn > 0.0 || !(lastStart.P > 0.0) ||
        short(rec.params[2]) != 1 || rec.params[3] != 0.0f || rec.params[8] >= 1.0f)
        return 0.0;
    float s0 = 0.0f;
    Comps held = lastStart.vapour;
    entropy(held.data(), lastStart.T, lastStart.P, 1, &s0);
    const double S = double(s0) / n0 * F;
    Comps out {};
    copyComps(flows, out.data());
    const float status = uspec[0];
    // The enthalpy [Btu/h] of the outlet's flows at the pressure on the isentrope, NaN where the
    // state is not found.
    double Tlast = lastStart.T;
    const auto along = [&](double P) {
        Contents c;
        c.P = float(P);
        Comps x = out;
        const short found =
            MDL_hspflash(x.data(), P, S, 1, Tlast, c.V.data(), c.L.data(), &c.Vt, &c.Lt, &c.T,
                         &c.Hv, &c.Hl, &c.Ht, c.K.data(), &c.vf, c.sp.data());
        uspec[0] = status;
        if (found != 0 || !(c.T > 0.0f))
            return std::nan("");
        Tlast = c.T;
        return double(c.Hv) + c.Hl;
    };
    double hi = lastStart.P;
    const double Hhi = along(hi);
    if (!(Hhi > H))
        return 0.0;
    double lo = hi;
    double Hlo = Hhi;
    while (Hlo > H && lo > 1e-4 * lastStart.P) {
        hi = lo;
        lo *= 0.5;
        Hlo = along(lo);
        if (std::isnan(Hlo))
            return 0.0;
    }
    if (Hlo > H)
        return 0.0;
    for (int k = 0; k < 40 && hi / lo > 1.0 + 1e-6; ++k) {
        const double mid = std::sqrt(hi * lo);
        const double Hm = along(mid);
        if (std::isnan(Hm))
            return 0.0;
        (Hm > H ? hi : lo) = mid;
    }
    return std::sqrt(hi * lo);
}

/// The largest difference of mole fractions within which a draw's make-up is taken as that of
/// the phase it was drawn from (a pure fluid's draws differ by none).
constexpr double SameMakeUp = 1e-3;

/// Whether the vessel of rec holds both a vapour and a liquid at its step's end (each above a
/// millionth of the holdup: no trace kept over one phase), and the flows are of the make-up of
/// its vapour (phase 1) or of its liquid (phase 0).
bool drawsHeldSaturatedPhase(const DVESL_INPUT& rec, const Comps& flows, short phase)
{
    Comps liquid {};
    for (int i = 0; i < ncomp(); ++i)
        liquid[std::size_t(i)] = rec.light[i] + rec.heavy[i];
    const double nv = sum(rec.vapour), nl = sum(liquid.data());
    const double n = nv + nl;
    if (!(nv > 1e-6 * n) || !(nl > 1e-6 * n))
        return false;
    const float* held = phase == 1 ? rec.vapour : liquid.data();
    const double nh = phase == 1 ? nv : nl, nf = sum(flows.data());
    if (!(nf > 0.0))
        return false;
    for (int i = 0; i < ncomp(); ++i)
        if (std::fabs(flows[std::size_t(i)] / nf - held[i] / nh) > SameMakeUp)
            return false;
    return true;
}

/// The share of the step's heat an outlet's held state may move it by unsaid.
constexpr double HeldStateHeatShare = 0.01;

/// "Warning: a held vessel's outlet leaves at the step's end's state, its heat first order."
constexpr short HeldStateHeatFirstOrder = 6327;

/// The vessels (by id) whose run said already that an outlet's held state moved its heat.
std::set<int>& saidHeldStateHeat()
{
    static std::set<int> said;
    return said;
}

/// An outlet of a vessel held at its temperature that leaves at the end's state with another
/// enthalpy than it drew books the difference, moved [Btu] over the step, as heat: the step's
/// heat, Q [Btu] with it, is then that of the draw at the end's state, first order in the step
/// (a pass of the pressure network or of the equation-based run, which keeps the outlet at the
/// vessel's pressure, or a draw whose enthalpy no pressure within the step has). Where that moves
/// the heat by more than a hundredth of itself the run says so, once, naming the vessel, its outlet
/// and the step.
void heldStateBooked(const DVESL_INPUT& rec, int slot, double moved, double Q)
{
    const bool trial = (RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0;
    const int id = int(rec.params[1]);
    if (system_time < 1e-10f && IResetInitialState == 0)
        saidHeldStateHeat().erase(id);
    if (trial || quiet() || !(std::fabs(moved) > HeldStateHeatShare * std::fabs(Q) + 1.0) ||
        !saidHeldStateHeat().insert(id).second)
        return;
    char text[600];
    std::snprintf(text, sizeof text,
                  "Warning: Dynamic vessel %d: outlet stream %d leaves at the held temperature "
                  "and the vessel's pressure at the end of its step of %.4g min at %.4g min, "
                  "%.4g Btu from the enthalpy it drew over the step: the heat that held the "
                  "temperature (%.6g Btu over the step) books that, first order in the step; "
                  "shorter time steps take the heat along the draw.",
                  id, int(sout->id[slot]), double(system_time_step), double(system_time), moved, Q);
    prnmsg(HeldStateHeatFirstOrder);
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

/// An outlet of a vessel held at its temperature (thermal mode 3) that drew within the step
/// leaves in the held state, at that temperature T [R] and its own pressure, where that state
/// has the enthalpy it drew, or where the vessel's pressure has not moved from P0 [psia], the
/// step's start: what it differs by is heat that holds the temperature, booked with the vessel's
/// duty (parameters 3, 49 and 50, in `par` and in the record's copy `rec`). What it drew carries
/// the enthalpy of what left over the step (the mean of its internal steps' draws, each of the
/// states it left at), the integral the heat of the step takes: over a long step a gas drawn as
/// the pressure fell left at pressures from the start's down to the end's, and the end's state
/// would book the draw at the end's enthalpy for all of it. A flow-driven step whose pressure
/// moved leaves the outlet as it drew (false: it takes the state its enthalpy has at its
/// pressure); so does one where no state of its flows is found there.
/// An outlet that draws one of the two phases the vessel holds at its end (phase 1 the vapour,
/// 0 the liquid), of that phase's make-up, is that phase at its saturation: a flash at the
/// vessel's temperature and pressure, which are the phase's saturation point, may land on
/// either root (propane's vapour at its vapour pressure on the liquid's, with the heat of
/// vaporization of all it drew taken off the duty). It leaves as the phase it drew.
bool heldTemperatureOutlet(DVESL_INPUT& rec, float* par, int slot, double T, short phase, double P0)
{
    if (!(sout->flow[slot] > 1e-6f) || !(T > 0.0) || !(sout->pres[slot] > 0.0f))
        return false;
    Comps flows {};
    copyComps(sout->comp[slot], flows.data());
    const float before = par[0];
    // The liquid drawn is the holdup's liquid: where the step took that liquid as one state,
    // its held state is that state too, so that the holdup and its draw carry one enthalpy per
    // lbmol and no difference of two liquid enthalpies is booked as heat.
    std::optional<FixedVolumeLiquid> fixedVolume;
    std::optional<OneStateLiquid> oneState;
    std::optional<HeldTemperatureLiquid> heldLiquid;
    if (phase == 0 && stepLiquidOneState) {
        fixedVolume.emplace();
        oneState.emplace();
        heldLiquid.emplace();
    }
    // The enthalpy [Btu/h] of the outlet's flows at T and P, with its phase's share.
    const auto at = [&](double P, float& vf) {
        Contents c;
        const short found = tpFlash(flows, T, P, sout->enth[slot], c);
        par[0] = before;
        double H = double(c.Hv) + c.Hl;
        if (found != 0 || !std::isfinite(H))
            return std::nan("");
        vf = c.vf;
        const bool otherRootOnly = phase == 1 ? !(c.Vt > 0.0f) : !(c.Lt > 0.0f);
        if (otherRootOnly && drawsHeldSaturatedPhase(rec, flows, phase)) {
            const double own = phaseEnthalpy(flows.data(), T, P, phase);
            if (std::isfinite(own)) {
                H = own;
                vf = float(phase);
            }
        }
        return H;
    };
    const double Pend = sout->pres[slot];
    const double drawn = sout->enth[slot];
    float vf = 0.0f;
    double H = at(Pend, vf);
    if (!std::isfinite(H))
        return false;
    const double tolerance = 2e-7 * std::max(std::fabs(H), std::fabs(drawn)) + 1e-6;
    // Over a step whose pressure moved, a flow-driven step's draw keeps the enthalpy it carried:
    // it leaves at the vessel's pressure (which a valve after it takes as its inlet's) in the
    // state that enthalpy has there. A pass of the pressure network or of the equation-based run
    // keeps the outlet in the held state, which its solve closes on, the heat booking the
    // difference (heldStateBooked).
    const bool network = RunningDynaPress || EquationBase != 0;
    if (!network && std::fabs(H - drawn) > tolerance && P0 > 0.0 &&
        std::fabs(P0 - Pend) > 1e-9 * Pend)
        return false;
    const double more = H - drawn;
    const double dt = system_time_step / 60.0;
    for (float* p : {par, rec.params}) {
        p[50] = float(double(p[50]) + more);
        p[3] = float(double(p[3]) + more);
        p[49] = float(double(p[49]) + more * dt);
    }
    heldStateBooked(rec, slot, more * dt, double(par[50]) * dt);
    sout->enth[slot] = float(H);
    sout->temp[slot] = float(T);
    sout->vfrac[slot] = vf;
    return true;
}

/// "Warning: dynamic vessel %d starts with other than its charge: %s."
constexpr short ChargeCut = 6303;
/// "Warning: dynamic vessel %d charge compressed to fill it: %s."
constexpr short ChargeCompressed = 6304;

/// A charge the vessel starts with otherwise than charged is said among the run's warnings (the
/// summary and the report list it once): a liquid that takes more than the vessel fills it and
/// leaves the rest out, with the amounts charged, held and left out; one compressed to fill a
/// closed vessel starts at the pressure that holds it there, which is said with it.
void sayChargeFit(short id, const DvslChargeFit& fit)
{
    char text[500];
    if (fit.kind == DvslChargeFit::Cut) {
        std::snprintf(text, sizeof text,
                      "its %.6g lbmol of liquid take %s at %s and %s, more than its %s: it "
                      "starts full, so it holds %.6g lbmol of them and leaves out %.6g lbmol",
                      fit.charged, tav::jobUnitText(fit.volume, 23, 6).c_str(),
                      tav::jobUnitText(fit.temperature, 2, 6).c_str(),
                      tav::jobUnitText(fit.pressure, 4, 6).c_str(),
                      tav::jobUnitText(fit.vessel, 23, 6).c_str(), fit.held,
                      fit.charged - fit.held);
        tav::noteRunWarning(tav::messageText(ChargeCut, int(id), text));
    } else if (fit.kind == DvslChargeFit::Compressed) {
        std::snprintf(text, sizeof text,
                      "its %.6g lbmol of liquid fill its %s at %s and %s, all held, none left out",
                      fit.charged, tav::jobUnitText(fit.vessel, 23, 6).c_str(),
                      tav::jobUnitText(fit.temperature, 2, 6).c_str(),
                      tav::jobUnitText(fit.pressure, 4, 6).c_str());
        tav::noteRunWarning(tav::messageText(ChargeCompressed, int(id), text));
    }
}

void dynamicStep()
{
    const std::vector<std::string> noted = tav::runWarnings();
    if (uspec[80] != 0.0f)
        uspec[72] = 0.0f;
    const short id = short(uspec[1]);
    DVESL_INPUT rec;
    (void)readDvslRecord(id, rec);
    const bool timeZero = system_time < 1e-10f && IResetInitialState == 0;
    if (timeZero)
        std::memset(&rec, 0, DvslStateBytes);
    const bool start = timeZero || (Dynamics == 3 && uspec[14] <= 0.0f);
    const short mode = short(uspec[2]);
    if (timeZero && short(uspec[75]) == 2) {
        // The initial level of a charge placed by its level is that of the charge's liquid with
        // the densities of this run, by which the holdup is filled from it below: the level
        // stored when the charge was placed may come from other density settings.
        SBUFFER charge {};
        const bool charged = readDvslCharge(id, charge);
        const float h = charged ? dvslChargeLevel(uspec, charge) : -1.0f;
        if (h >= 0.0f)
            uspec[21] = h;
        if (charged && h >= 0.0f && !quiet())
            sayChargeFit(id, dvslChargeFit(uspec, charge));
    } else if (timeZero && short(uspec[75]) == 1 && uspec[21] > 0.0f && !quiet()) {
        // The vessel fills its holdup from the initial level given as parameter 21: a level that
        // does not hold the charge's liquid starts it with another amount than charged.
        SBUFFER charge {};
        double charged = 0.0, holds = 0.0;
        if (readDvslCharge(id, charge) && dvslLevelHolds(uspec, charge, charged, holds) &&
            std::fabs(holds - charged) > 0.001 * charged) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "its %.6g lbmol of liquid, but its initial level given as parameter 21 "
                          "(%s) holds %.6g lbmol of it, so it starts with %.6g lbmol %s than "
                          "charged",
                          charged, tav::jobUnitText(uspec[21], 11, 6).c_str(), holds,
                          std::fabs(charged - holds), holds < charged ? "less" : "more");
            tav::noteRunWarning(tav::messageText(ChargeCut, int(id), text));
        }
    }
    if (start) {
        int ref = 0;
        if (uspec[21] > 0.0f)
            ref = uspec[36] > 0.0f ? 2 : 1;
        if (ref < nsout) {
            uspec[41] = sout->temp[ref];
            if (sout->pres[ref] > 0.0f)
                uspec[42] = sout->pres[ref];
        }
        uspec[43] = uspec[21];
        uspec[44] = uspec[22];
        for (int k = 45; k <= 50; ++k)
            uspec[k] = 0.0f;
        uspec[7] = 0.0f;
        if (mode == 0) {
            uspec[65] = 1.0f;
            if (!(uspec[6] > 0.0f) && nsin > 0)
                uspec[6] = sinp->pres[0];
            // The fixed pressure holds the vessel with no heat of its own: a duty given is not
            // added, and the run says so rather than leave it printed as if it were.
            if (uspec[3] != 0.0f && timeZero && !quiet()) {
                char text[300];
                std::snprintf(text, sizeof text,
                              "Warning: Dynamic vessel %d: thermal mode 0 (fixed pressure) does "
                              "not use the heat duty (parameter 3, %.6g Btu/h): no heat is "
                              "added; thermal mode 1 adds it.",
                              int(id), double(uspec[3]));
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
            }
        }
        // The other thermal modes find the vessel's pressure from its contents: a pressure
        // given is not read, and the run says so rather than leave it printed as the vessel's.
        if (timeZero && uspec[6] > 0.0f && !RunningDynaPress &&
            !tav::dvsl::dynamicRunReadsPressure(uspec + 1) && !quiet()) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Warning: Dynamic vessel %d: thermal mode %d does not use the vessel "
                          "pressure (parameter 6, %.6g psia): the vessel's pressure is the one its "
                          "contents reach (parameter 42); thermal mode 0 holds a pressure.",
                          int(id), int(mode), double(uspec[6]));
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
    }
    if (system_time < 1e-10f || (Dynamics == 3 && uspec[14] <= 0.0f)) {
        uspec[14] = 0.0f;
        removeDvslHistory(id);
    }
    std::copy_n(uspec, 80, rec.params);
    // Inlet totals of the step.
    std::fill_n(rec.inlet, 200, 0.0f);
    rec.inletH = 0.0f;
    const int feeds = feedSlots(rec.params);
    for (int k = 0; k < feeds; ++k)
        if (sdir->dir_in[k] == 0) {
            for (int i = 0; i < ncomp(); ++i)
                rec.inlet[i] += sinp->comp[k][i];
            rec.inletH += sinp->enth[k];
        }
    if (feeds > 0) {
        rec.inletT = sinp->temp[0];
        rec.inletP = sinp->pres[0];
        rec.inletVf = sinp->vfrac[0];
    }
    if (mode == 2 && nsin > 0 && nsout > 0) {
        const int ui = nsin - 1, uo = nsout - 1;
        copyComps(sinp->comp[ui], rec.utilIn);
        rec.utilInT = sinp->temp[ui];
        rec.utilInP = sinp->pres[ui];
        rec.utilInVf = sinp->vfrac[ui];
        rec.utilInH = sinp->enth[ui];
        rec.utilOutT = sout->temp[uo];
        rec.utilOutP = sout->pres[uo];
        rec.utilOutVf = sout->vfrac[uo];
        rec.utilOutH = sout->enth[uo];
    }
    auto addToInlet = [&](int slot) {
        for (int i = 0; i < ncomp(); ++i)
            rec.inlet[i] += sout->comp[slot][i];
        rec.inletH += sout->enth[slot];
    };
    if (nsout > 0) {
        copyComps(sout->comp[0], rec.vapourOut);
        rec.vapourOutH = sout->enth[0];
        const int type = int(uspec[32]);
        bool reversed = false;
        if (type == 3) {
            if (sout->id[0] > 0 && GetFlowRateFromDownStreamScaler(sout->id[0]) < 0.0f) {
                sdir->dir_out[0] = 1;
                reversed = true;
            }
        } else if (type == 1 && uspec[33] < 0.0f) {
            sdir->dir_out[0] = 1;
            reversed = true;
            const double mw = mweight(sout->comp[0]);
            // The vapour outlet is outlet slot 1 (slot numbers of outlets are negative).
            if (mw > 0.0 && sout->flow[0] > 0.0f)
                sscale(-1, std::abs(uspec[33]) / (mw * sout->flow[0]));
        } else {
            sdir->dir_out[0] = 0;
        }
        if (reversed)
            addToInlet(0);
    }
    const int first = firstLiquidSlot(rec.params);
    const int liquids = liquidOutlets(rec.params);
    // A first liquid outlet that carries vapour is split: its vapour joins the vapour outlet's
    // flows, its liquid stays in the slot.
    if (liquids > 0 && sout->vfrac[first] > 0.0f && sout->flow[first] > 0.0f &&
        sout->temp[first] > 0.0f && sout->pres[first] > 0.0f) {
        Comps z {};
        copyComps(sout->comp[first], z.data());
        Contents c;
        short status = tpFlash(z, sout->temp[first], sout->pres[first], sout->enth[first], c);
        if (status != 0 || std::abs(c.vf - sout->vfrac[first]) > 0.001f) {
            c.T = sout->temp[first];
            status = MDL_vpflash(z.data(), sout->vfrac[first], sout->pres[first], sout->enth[first],
                                 sout->temp[first], 0, c.V.data(), c.L.data(), &c.Vt, &c.Lt, &c.T,
                                 &c.Hv, &c.Hl, &c.Ht, c.K.data(), &c.dH, c.sp.data());
        }
        // Phases not found leave the outlet as it was, its vapour with it.
        const bool split = tav::flashConverged(
            status,
            "Dynamic vessel " + std::to_string(int(uspec[1])) + " liquid outlet " +
                std::to_string(int(sout->id[first])) + ", its vapour split off",
            "the outlet keeps its vapour");
        if (split) {
            for (int i = 0; i < ncomp(); ++i) {
                rec.vapourOut[i] += c.V[std::size_t(i)];
                sout->comp[first][i] = c.L[std::size_t(i)];
            }
            rec.vapourOutH += c.Hv;
            sout->flow[first] = float(sum(c.L.data()));
            sout->enth[first] = c.Hl;
            sout->vfrac[first] = 0.0f;
        }
    }
    for (int k = 0; k < liquids; ++k) {
        const int slot = first + k;
        copyComps(sout->comp[slot], rec.liquidOut[k]);
        rec.liquidOutH[k] = sout->enth[slot];
        if (int(uspec[26 + k]) == 3) {
            if (sout->id[slot] > 0 && GetFlowRateFromDownStreamScaler(sout->id[slot]) < 0.0f) {
                sdir->dir_out[slot] = 1;
                addToInlet(slot);
            }
        } else {
            sdir->dir_out[slot] = 0;
        }
    }
    double inletH = rec.inletH;
    stepStart = {};
    subSteppedCalc(rec);
    inletH -= suppliedOffH;
    // The pressure the holdup started the step from, at which the first of its draws left.
    const double Pstep0 = stepStart.P;
    (void)holdupWouldBeSolid(rec);
    // A vessel that found no state of its holdup has no pressure to compare its feeds with.
    if (short(rec.params[0]) != GasDoesNotFit && short(rec.params[0]) != 2853)
        warnFeedBelowVessel(id, feeds, rec.P, timeZero);
    if (!tav::isErrorStatus(int(rec.params[0])))
        feedValvesAtEndState(feeds, rec.P);
    std::copy_n(rec.params, 80, uspec);

    // Outlets.
    const double Tv = rec.T, Pv = rec.P;
    // An outlet without flow of a vessel its outlets emptied leaves in the state the vessel
    // prints (parameters 41 and 42): the one its feed passes in, or none (0, "not calculated")
    // where it passes nothing. The record's state is the one its last internal step started
    // from, no state of the empty vessel; an outlet that drew leaves in the state of what it drew.
    // (A pressure-network or equation-based pass keeps the outlet's state for its solve.)
    const bool empty = !(sum(rec.total) > 0.0) && !RunningDynaPress && EquationBase == 0;
    auto emptyState = [&](int slot) {
        if (!empty || sout->flow[slot] > 0.0f)
            return;
        sout->temp[slot] = rec.params[41];
        sout->pres[slot] = rec.params[42];
        sout->vfrac[slot] = 0.0f;
    };
    auto fillOutlet = [&](int slot, const float* comps, double H, double vf) {
        double total = 0.0;
        for (int i = 0; i < ncomp(); ++i) {
            sout->comp[slot][i] = comps[i];
            total += comps[i];
        }
        sout->flow[slot] = float(total);
        sout->enth[slot] = float(H);
        sout->temp[slot] = float(Tv);
        sout->vfrac[slot] = float(vf);
    };
    // An outlet carries what it drew over the step, its mean enthalpy (over internal steps, or
    // the mean of the step's start and end): it leaves in the state that enthalpy has at its
    // pressure, not in the holdup's at the step's end, in every step and thermal mode, so that
    // the temperature printed is the one its enthalpy is of and a unit after it takes no other
    // state.
    // So does the draw of a vessel held at its temperature that its outlets emptied: the feed it
    // passes leaves with its enthalpy at that temperature, and a step that first drew the charge
    // at another pressure leaves at the temperature of the mean of the two.
    // An outlet whose enthalpy no state at its pressure has (a draw given far more heat than
    // what it carries can take) is no answer: the vessel fails by name, not calculated, rather
    // than print the vessel's temperature beside an enthalpy that is not of it.
    // (A small flow is flashed as its lbmol: its state is that of its molar enthalpy, which a
    // flash of a trace's few millionths of a Btu would find only to its tolerance.)
    auto meanState = [&](int slot) {
        if (!(sout->flow[slot] > 0.0f))
            return;
        Contents c;
        Comps flows {};
        copyComps(sout->comp[slot], flows.data());
        const double H = perMoleBelow(flows, sout->enth[slot], SmallFlowFlashed);
        const double from = sout->temp[slot] > 0.0f ? double(sout->temp[slot]) : Tv;
        const float before = uspec[0];
        if (fallbackPhFlash(flows, sout->pres[slot], H, from, c) == 0 && c.T > 0.0f) {
            sout->temp[slot] = c.T;
            sout->vfrac[slot] = c.vf;
            return;
        }
        uspec[0] = before;
        const double T = temperatureOfEnthalpy(flows, sout->pres[slot], H, from);
        if (T > 0.0) {
            sout->temp[slot] = float(T);
            Contents at;
            if (tpFlash(flows, T, sout->pres[slot], H, at) == 0)
                sout->vfrac[slot] = at.vf;
            uspec[0] = before;
            return;
        }
        uspec[0] = before;
        // A trial pass of the pressure network keeps the vessel's temperature for its solve, as
        // does a trace (below a millionth of a lbmol/h, no flow a unit after it takes), and a
        // step that failed already stands on its own error.
        if (((RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0) ||
            short(rec.params[0]) > 0 || !(sout->flow[slot] > 1e-6f))
            return;
        if (!quiet()) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: Dynamic vessel %d: outlet stream %d carries %.6g Btu/h in "
                          "%.6g lbmol/h, an enthalpy no state of its flows at %.6g psia has; not "
                          "calculated.",
                          int(id), int(sout->id[slot]), double(sout->enth[slot]),
                          double(sout->flow[slot]), double(sout->pres[slot]));
            prnmsg(OutletStateNotFound);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        rec.params[0] = float(OutletStateNotFound);
    };
    // An outlet of a gas vessel held at its temperature that its outlets emptied left at that
    // temperature at pressures from the step's start down to none: it leaves at the one of them
    // at which its enthalpy is its flows' at that temperature (a state the vessel passed
    // through), so that its state is the held temperature's.
    auto heldDrainState = [&](int slot) {
        if (!(heldEmptiedP > 0.0) || !empty || !(sout->flow[slot] > 1e-12f) ||
            short(rec.params[2]) != 3)
            return;
        Comps flows {};
        copyComps(sout->comp[slot], flows.data());
        const double T = rec.params[41] > 0.0f ? double(rec.params[41]) : Tv;
        const float before = uspec[0];
        const auto excess = [&](double P) {
            Comps x = flows;
            Contents c;
            const short found = tpFlash(x, T, P, 0.0, c);
            uspec[0] = before;
            return found == 0 ? double(c.Hv) + c.Hl - sout->enth[slot] : std::nan("");
        };
        double hi = heldEmptiedP, lo = 1e-6 * heldEmptiedP;
        const double at = excess(hi), below = excess(lo);
        if (!(std::isfinite(at) && std::isfinite(below)) || (at > 0.0) == (below > 0.0))
            return;
        for (int k = 0; k < 60 && hi / lo > 1.0 + 1e-7; ++k) {
            const double mid = std::sqrt(hi * lo);
            const double e = excess(mid);
            if (!std::isfinite(e))
                return;
            ((e > 0.0) == (at > 0.0) ? hi : lo) = mid;
        }
        sout->pres[slot] = float(std::sqrt(hi * lo));
        sout->temp[slot] = float(T);
    };
    // A vessel held at its temperature that still holds something: its outlets leave at it.
    const bool held3 = short(rec.params[2]) == 3 && sum(rec.total) > 0.0;
    if (nsout > 0) {
        // (A vapour outlet drawn through a shut valve, or set at no flow from a vessel whose
        // pressure is not held by venting, keeps none: it passes nothing.)
        const bool vapourShut = shutValveDraw(int(uspec[32]), uspec[33], 0.0, 0) ||
                                (setAtNothing(int(uspec[32]), uspec[33]) && short(uspec[2]) != 0 &&
                                 short(uspec[65]) != 1);
        // A vapour outlet that draws nothing in a network pass carries the closed outlet's trace
        // (a millionth of a millionth of the vapour), which keeps its stream's state the
        // vapour's and is no flow.
        if (RunningDynaPress && sum(rec.vapourOut) < 1e-25 && !vapourShut) {
            for (int i = 0; i < ncomp(); ++i)
                rec.vapourOut[i] = float(ClosedOutletTrace * rec.vapour[i]);
            rec.vapourOutH = float(ClosedOutletTrace * rec.Hv);
        }
        // A vapour outlet given a negative mass flow is a feed of its stream's own state: it keeps
        // the pressure its enthalpy is of.
        if (!outletFeed(uspec))
            sout->pres[0] = float(Pv);
        // A vessel full of liquid holds no vapour its vapour outlet's state could be of: the
        // trace it keeps over its liquid (a millionth of a millionth of the liquid) and its
        // closed outlet's trace draw are no phase.
        const double held = sum(rec.vapour) + sum(rec.light) + sum(rec.heavy);
        const bool holdsVapour = sum(rec.vapour) > 1e-9 * held;
        const bool drawsVapour = sum(rec.vapourOut) > 1e-9 * std::max(held, 1e-3);
        // A trace (a closed outlet's) is no draw: it carries the vapour the vessel holds at the
        // step's end, not the mean of the internal steps' traces, each of its own state.
        // So does a draw set as a flow (flow types 0 to 2; one a pressure network or valve sets
        // is its solve's) that takes a slight share of the vapour over the step: what it drew is
        // of the state the vessel started the step in (a charge's vapour before its feed came
        // in, say), which at the step's end pressure may be no vapour (water beyond its vapour
        // pressure, condensing and printing warmer than the vessel), while the vapour it leaves
        // is the vessel's. The holdup keeps the difference of the two draws, so that the
        // step's component and heat balances close as they did.
        const double nv = sum(rec.vapour), trace = sum(rec.vapourOut);
        const double dt = system_time_step / 60.0;
        const int drawType = int(uspec[32]);
        const bool slight = drawsVapour && drawType >= 0 && drawType <= 2 && dt > 0.0 &&
                            trace * dt <= SlightVapourDraw * nv;
        if (sdir->dir_out[0] == 0 && holdsVapour && (!drawsVapour || slight) && trace > 0.0 &&
            nv > 0.0 && std::isfinite(double(rec.Hv)) && !outletFeed(uspec)) {
            for (int i = 0; i < ncomp(); ++i) {
                const double own = trace * rec.vapour[i] / nv;
                if (slight) {
                    const double kept = (double(rec.vapourOut[i]) - own) * dt;
                    rec.vapour[i] = float(double(rec.vapour[i]) + kept);
                    rec.total[i] = float(double(rec.total[i]) + kept);
                }
                rec.vapourOut[i] = float(own);
            }
            const double H = trace * rec.Hv / nv;
            if (slight) {
                const double kept = (double(rec.vapourOutH) - H) * dt;
                rec.Hv = float(double(rec.Hv) + kept);
                rec.H = float(double(rec.H) + kept);
            }
            rec.vapourOutH = float(H);
        }
        if (sdir->dir_out[0] == 0) {
            fillOutlet(0, rec.vapourOut, rec.vapourOutH, holdsVapour || drawsVapour ? 1.0 : 0.0);
            const double drained = drainedGasPressure(rec, rec.vapourOut, rec.vapourOutH);
            if (drained > 0.0)
                sout->pres[0] = float(drained);
            heldDrainState(0);
            if (!(held3 && drawsVapour && heldTemperatureOutlet(rec, uspec, 0, Tv, 1, Pstep0)))
                meanState(0);
            emptyState(0);
        }
    }
    if (uspec[36] > 0.0f && nsout > 1) {
        // A shut relief (a valve below its set pressure, a disc not burst) passes nothing, in a
        // pressure network's pass as in any step: its stream prints no flow at the vessel's
        // temperature and pressure, of the phase the relief would take from the top of the
        // vessel (vapour where it holds any). A network pass's relief passes what it drew only
        // while open.
        if (!(sum(rec.reliefOut) > 0.0) || (RunningDynaPress && !reliefOpen)) {
            static const std::array<float, 200> none {};
            const double held = sum(rec.vapour) + sum(rec.light) + sum(rec.heavy);
            const bool vapourTop = held > 0.0 && sum(rec.vapour) > 1e-9 * held;
            fillOutlet(1, none.data(), 0.0, vapourTop ? 1.0 : 0.0);
        } else {
            fillOutlet(1, rec.reliefOut, rec.reliefOutH, rec.reliefVf);
        }
        sout->pres[1] = float(Pv);
        // The relief stream leaves at the pressure felt downstream, flashed adiabatically to it.
        if (sout->flow[1] > 0.0f && sout->id[1] > 0) {
            float dp = 0.0f, felt = 0.0f;
            double Pdown = uspec[40];
            if (FeelDownStreamPressure(sout->id[1], &dp, &felt) == 0 && felt > 0.0f)
                Pdown = felt;
            if (Pdown > 0.0) {
                Contents c;
                Comps flows {};
                copyComps(sout->comp[1], flows.data());
                const double H = perMoleBelow(flows, rec.reliefOutH, SmallFlowFlashed);
                // Unconverged, the relief stream keeps the vessel's state.
                if (tav::flashConverged(
                        fallbackPhFlash(flows, Pdown, H, Tv, c),
                        "Dynamic vessel " + std::to_string(int(uspec[1])) +
                            " relief stream at the downstream pressure",
                        "the relief stream leaves at the vessel's pressure and temperature")) {
                    sout->pres[1] = float(Pdown);
                    sout->temp[1] = c.T;
                    sout->vfrac[1] = c.vf;
                }
            }
        }
    }
    for (int k = 0; k < liquids; ++k) {
        const int slot = first + k;
        sout->pres[slot] = float(Pv);
        if (sdir->dir_out[slot] == 0) {
            // An outlet set to no flow, or drawn through a shut valve, carries none: the trace
            // the holdup's step lets through it, which keeps its state defined, is no flow it
            // passes on.
            static const std::array<float, 200> none {};
            const bool passesNone =
                int(uspec[26 + k]) == 7 ||
                shutValveDraw(int(uspec[26 + k]), uspec[28 + k], fmass(rec.liquidOut[k]), slot);
            if (passesNone)
                fillOutlet(slot, none.data(), 0.0, 0.0);
            else
                fillOutlet(slot, rec.liquidOut[k], rec.liquidOutH[k],
                           drawnPhaseVf(rec.liquidOut[k], Tv, Pv));
            // The liquid's static head raises the outlet's pressure, not what it carries.
            if (uspec[77] != 0.0f)
                sout->pres[slot] += k == 1 ? uspec[79] : uspec[78];
            // A liquid drawn whole left at its molar enthalpy of the step's start (less what
            // evaporated behind it): it leaves at the temperature of that liquid where its
            // enthalpy is the liquid's there, within 5 Btu/lbmol (a quarter of a degree of a
            // liquid). Otherwise, as any outlet, in the state its enthalpy has at its pressure:
            // the mean of internal steps that drew other liquids is of no one step's temperature.
            bool drained = false;
            if (drainedLiquidT > 0.0 && sout->flow[slot] > 0.0f) {
                const double h =
                    phaseEnthalpy(sout->comp[slot], drainedLiquidT, sout->pres[slot], 0);
                drained = std::fabs(h - double(sout->enth[slot])) <=
                          5.0 * sout->flow[slot] + 1e-6 * std::fabs(h);
                sout->temp[slot] = float(drainedLiquidT);
            }
            if (!drained)
                heldDrainState(slot);
            if (!passesNone && !drained &&
                !(held3 && heldTemperatureOutlet(rec, uspec, slot, Tv, 0, Pstep0)))
                meanState(slot);
            emptyState(slot);
        }
    }
    if (mode == 2 && nsout > 0 && nsin > 0) {
        const int uo = nsout - 1;
        copyComps(rec.utilIn, sout->comp[uo]);
        sout->flow[uo] = float(sum(rec.utilIn));
        sout->temp[uo] = rec.utilOutT;
        sout->pres[uo] = rec.utilOutP;
        sout->vfrac[uo] = rec.utilOutVf;
        sout->enth[uo] = rec.utilOutH;
    }
    // The history keeps the step's heat as its outlets book it (a held temperature's outlets).
    record_dvsl_hist(rec, (system_time + system_time_step) / 60.0);
    uspec[14] = rec.params[14];
    judgeStepEnergy(rec, inletH);
    judgeStepComponents(rec);
    uspec[0] = rec.params[0];
    if (DynaNoRecord == 0)
        (void)writeDvslRecord(id, rec);
    if (rec.P > uspec[12] && uspec[12] > 1e-10f) {
        Esc_Calc = 2;
        if (RunDIERSSim == 0) {
            prnmsg(3538);
            uspec[0] = -3538.0f;
        }
    }
    uspec[74] = 0.0f;
    const double vapourVolume =
        sum(rec.vapour) > 0.0 ? Get_Stream_Property(rec.vapour, rec.T, rec.P, 1.0, 0.0, 32) : 0.0;
    uspec[81] = (uspec[46] + uspec[47] + vapourVolume < 0.5 * uspec[45] || !(vapourVolume > 0.0))
                    ? 1.0f
                    : 0.0f;
    forgetRecoveredErrors(noted);
}

/// The share of the vapour it holds above which a step's vapour draw that moves with the vessel's
/// state (a volume flow, or a control valve the vessel rates by its equation) is rated on the
/// step's end as well as its start: a draw rated on the start alone is a first-order step that
/// takes about half that share of the holdup too much per time constant (a draw over a long
/// step takes more than the vessel holds once the step passes the time constant), and the
/// holdup follows the step instead of the vessel. Below it the start's rating is within a
/// quarter of a per cent per time constant.
constexpr double StartRatedDrawShare = 0.005;

/// Whether the outlet in the slot, of flow type 3 with value valveId, draws through a control
/// valve the vessel rates by the valve's own equation at its state (the valve named by valveId,
/// else the one downstream of the outlet; a flow-driven run): its draw moves with the vessel's
/// pressure.
bool ratesOwnValve(double valveId, int slot)
{
    if (EquationBase != 0 || RunningDynaPress)
        return false;
    short valve = valveId >= 1.0 ? short(valveId) : short(0);
    const short stream = outletStream(slot);
    if (valve == 0 && stream > 0)
        valve = GetDownStreamFlowScaler(stream);
    EBUFFER e;
    return valve > 0 && Get_Unit_Rec(&e, valve) == 0 && e.type == UnitType::ControlValve;
}

/// The same for the vapour outlet (flow type 3, parameter 33).
bool ratesOwnValve(const float* par)
{
    return int(par[32]) == 3 && ratesOwnValve(par[33], 0);
}

/// The same for liquid outlet k (from 1; flow type 3, parameter 28 + k).
bool liquidRatesOwnValve(const float* par, int k)
{
    return int(par[25 + k]) == 3 && ratesOwnValve(par[28 + k], firstLiquidSlot(par) + k - 1);
}

/// How much steeper than the rise found the draw takes the pressure of the vessel its control
/// valve passes into.
constexpr double DownstreamRiseMargin = 1.02;

/// The same for a gas vessel its vapour valve fills, whose rise each internal step rates again
/// from the temperature of the gas it sent (its ideal-gas rise exact to that): the draw stops
/// a few parts in a thousand of its rise short of the meeting.
constexpr double GasRiseMargin = 1.003;

/// Whether the dynamic vessel of parameters dpar (dpar[k] its parameter k) lets anything out
/// but through a relief: a vapour draw through a control valve (flow type 3) or of a set flow,
/// or a liquid draw of either kind. What such a vessel takes it passes on, and its pressure is
/// not the one its holdup reaches filled by the draw that feeds it.
bool vesselDrawsItself(const std::array<float, 251>& dpar)
{
    const auto param = [&](int n) { return double(dpar[std::size_t(n)]); };
    const int vapourType = int(param(32));
    if (vapourType == 3 || (vapourType >= 0 && vapourType <= 2 && param(33) != 0.0))
        return true;
    for (int j = 1; j <= liquidOutlets(dpar.data()); ++j) {
        const int type = int(param(25 + j));
        if (type != 7 && !(type >= 0 && type <= 2 && param(28 + j) == 0.0))
            return true;
    }
    return false;
}

/// The share of the pressure it started the run's step with below which a vessel drawn down by
/// a set draw holds a trace of what it held.
constexpr double DrainedShare = 1e-3;

/// The draw [lbmol/h] of the draining vessel d at the pressure P [psia]: its control valve's
/// flow by the valve's own equation at its state, or its set draw.
double drainingDraw(const DrainingVessel& d, double P)
{
    Comps x = d.x;
    const double M = mweight(x.data());
    if (d.valve <= 0 && !(d.volumeDraw > 0.0))
        return d.setDraw;
    if (!(M > 0.0) || !(P > 0.0))
        return 0.0;
    if (d.valve <= 0) {
        float rho = 0.0f;
        vdense(x.data(), d.T, P, &rho);
        return std::max(d.volumeDraw * double(rho) / M, 0.0);
    }
    const double H = phaseEnthalpy(x.data(), d.T, P, 1);
    return std::max(ControlValveFeedFlow(d.valve, x.data(), d.T, P, 1.0, H, 0.0), 0.0) / M;
}

/// Sets the step's rating of the vapour outlet's control valve against the vessel downstream
/// (unit id, its record down, its parameters dpar; the valve's outlet stream fed its inlet
/// stream) that drains itself, at its temperature T,
/// its pressure P as the run's step starts and its rise [psia/lbmol] (dndP lbmol/psia of its
/// gas at T): the pressure it reaches at the end of the internal step is the one it starts the
/// internal step with, moved by what it gains, the valve's draw and its other inlets less its
/// own draw at its start (drainingDown follows it from one internal step to the next). A
/// vessel holding liquid that it does not draw rises so by what its gas space above the liquid
/// takes (the liquid taking up little of the gas), and a draw by volume takes the moles the
/// gas's density at the pressure gives. A vessel drawing liquid keeps the pressure it starts
/// the run's step with.
void drainingOutletVessel(Step& s,
                          short id,
                          const EBUFFER& down,
                          const std::array<float, 251>& dpar,
                          short fed,
                          double T,
                          double P,
                          double rise,
                          double dndP)
{
    const auto param = [&](int k) { return double(dpar[std::size_t(k)]); };
    for (int j = 1; j <= liquidOutlets(dpar.data()); ++j) {
        const int type = int(param(25 + j));
        if (type != 7 && !(type >= 0 && type <= 2 && param(28 + j) == 0.0))
            return;
    }
    DrainingVessel& d = drainingDown;
    if (d.id != id) {
        DrainingVessel n;
        const int type = int(param(32));
        short outlet = 0;
        for (short sid : down.streams) {
            if (sid == 0)
                break;
            if (sid < 0) {
                outlet = short(-sid);
                break;
            }
        }
        SBUFFER held {};
        if (type == 3) {
            n.valve = param(33) >= 1.0 ? short(param(33))
                      : outlet > 0     ? GetDownStreamFlowScaler(outlet)
                                       : short(0);
            EBUFFER e;
            if (n.valve <= 0 || !tav::findUnitRec(n.valve, e) || e.type != UnitType::ControlValve)
                return;
        } else if (type == 2 && param(33) > 0.0) {
            n.volumeDraw = param(33);
        } else if (type == 2 && param(33) != 0.0) {
            return;
        }
        // Its gas: what it held at the last step's end, else its charge's.
        DVESL_INPUT rec;
        // (A charge that holds liquid: the vapour of its flash at the charge's state.)
        bool fromCharge = false;
        if (system_time > 1e-10f && readDvslRecord(id, rec) && sum(rec.vapour) > 0.0) {
            copyComps(rec.vapour, n.x.data());
        } else if (readDvslCharge(id, held) && held.total_flow > 0.0f) {
            fromCharge = true;
            std::copy_n(held.comp_flow, ncomp(), n.x.begin());
        } else {
            return;
        }
        Contents flashed;
        Comps charged = n.x;
        if (fromCharge && held.temperature > 0.0f && held.pressure > 0.0f &&
            tpFlash(charged, held.temperature, held.pressure, 0.0, flashed) == 0 &&
            sum(flashed.L.data()) > 0.0) {
            if (!(sum(flashed.V.data()) > 0.0))
                return;
            n.x = flashed.V;
        }
        const double M = mweight(n.x.data());
        if (!(M > 0.0))
            return;
        if (type == 0)
            n.setDraw = param(33);
        else if (type == 1)
            n.setDraw = param(33) / M;
        if (param(36) > 0.0 && param(39) > 0.0)
            n.Pset = param(39);
        // What its other inlets feed it.
        for (short sid : down.streams) {
            if (sid == 0 || sid < 0)
                break;
            SBUFFER in;
            if (sid != fed && tav::findStreamRec(sid, in) && in.total_flow > 0.0f)
                n.fed += in.total_flow;
        }
        n.id = id;
        n.through = fed;
        n.T = T;
        n.P = n.P0 = P;
        n.rise = rise;
        d = n;
    }
    d.drain = drainingDraw(d, d.P);
    // A set draw takes at most what the vessel holds and is fed: one drawn down to a trace of
    // what it held passes on what it is fed, and its own turnover bounds no step.
    const double gas = dndP * d.P;
    const double through = std::max(d.drain, d.fed);
    d.tau = through > 0.0 && d.P > DrainedShare * d.P0 ? gas / through * 60.0 : 0.0;
    // The pressure is downP0 + downRise * (all the outlet drew over the run's step), at the
    // step's end with downGain more.
    s.downRise = d.rise;
    s.downP0 = d.P - d.rise * vapourDrawnBefore;
    s.downGain = (d.fed - std::min(d.drain, d.fed + gas / s.dt)) * s.dt;
    s.downCap = d.Pset > 0.0 ? std::max(d.Pset, d.P) : 0.0;
}

/// Moves the draining vessel downstream on to the end of an internal step of h min over which
/// the valve drew at rate [lbmol/h]: at most to its relief's set pressure, its own draw at most
/// what it holds and is fed.
void followDrainingVessel(double rate, double h)
{
    DrainingVessel& d = drainingDown;
    if (d.id == 0)
        return;
    const double held = d.P / d.rise;
    const double drain = std::min(d.drain, rate + d.fed + held / (h / 60.0));
    double P = d.P + d.rise * (rate + d.fed - drain) * h / 60.0;
    if (d.Pset > 0.0)
        P = std::min(P, std::max(d.Pset, d.P));
    d.P = std::max(P, 0.0);
}

/// The vessel downstream of the vapour outlet's control valve (its outlet stream's unit) where
/// that vessel's holdup sets its pressure in its volume (thermal modes 1 to 3, its pressure not
/// held) and nothing leaves it but through a relief: the step's draw raises that pressure, and
/// a draw rated against the pressure the step starts with goes on after the two have met, into
/// a state whose flow would run back uphill.
/// Sets s.downP0 and s.downRise from the draw's gas x at the vessel's T: the rise per lbmol is
/// that vessel's (dP/dn) at its temperature and vapour space, dn/dP = V drho/dP, and a vessel
/// whose temperature is not held heats as it is filled, by cp/cv of the gas more. A liquid in it
/// that takes up some of the gas only slows the rise: the draw stops short of the meeting and
/// the next step goes on to it.
void valveOutletVesselRise(Step& s, float* x)
{
    s.downP0 = s.downRise = s.downGain = s.downCap = s.backP = 0.0;
    vapourRiseHere = {};
    if (int(s.par[32]) != 3 || !ratesOwnValve(s.par) || !(sum(x) > 0.0))
        return;
    short valve = s.par[33] >= 1.0f ? short(s.par[33]) : short(0);
    if (valve == 0)
        valve = GetDownStreamFlowScaler(outletStream(0));
    EBUFFER e;
    if (valve <= 0 || !tav::findUnitRec(valve, e) || e.type != UnitType::ControlValve)
        return;
    short outlet = 0;
    for (short id : e.streams) {
        if (id == 0)
            break;
        if (id < 0) {
            outlet = short(-id);
            break;
        }
    }
    SBUFFER stream;
    EBUFFER down;
    if (outlet <= 0 || !tav::findStreamRec(outlet, stream) || stream.to_unit <= 0 ||
        stream.to_unit == short(s.par[1]) || !tav::findUnitRec(stream.to_unit, down) ||
        down.type != UnitType::DynamicVessel)
        return;
    // Parameter k of the downstream vessel is its record's params[k - 1].
    std::array<float, 251> dpar {};
    std::copy_n(down.params, 250, dpar.begin() + 1);
    const auto param = [&](int k) { return double(dpar[std::size_t(k)]); };
    const int mode = int(param(2));
    double T = param(41), Vv = param(48);
    const double P = param(42);
    // Before its first step the vessel downstream holds only its charge's pressure: one
    // without liquid (no level) fills its whole volume with gas, at its held temperature, else
    // at the drawn gas's.
    if (!(Vv > 0.0) && !(param(43) > 0.0) && !(param(21) > 0.0) && !(param(22) > 0.0)) {
        Vv = shapeOf(dpar.data()).Vtot;
        if (!(T > 0.0))
            T = mode == 3 && param(23) > 0.0 ? param(23) : s.T;
    } else if (!(Vv > 0.0) && !(T > 0.0) && param(21) > 0.0 && !(param(22) > 0.0)) {
        // One charged by its level, before its first step: its gas fills the room above that
        // level, at its charge's temperature.
        const Shape shape = shapeOf(dpar.data());
        double h = param(21), h2 = 0.0, up = 0.0, low = 0.0;
        (void)Calc_Vessel_Liq_Volume(shape.R, shape.L, shape.k, shape.hori, shape.Vtot, shape.Vx, h,
                                     h2, &up, &low, shape.type);
        Vv = std::max(0.0, shape.Vtot - up - low);
        SBUFFER charge {};
        if (!(T > 0.0) && readDvslCharge(stream.to_unit, charge))
            T = charge.temperature;
    }
    if (mode < 1 || mode > 3 || int(param(65)) == 1 || int(param(64)) == 1 || !(T > 0.0) ||
        !(P > 0.0) || !(Vv > 0.0))
        return;
    const bool draining = vesselDrawsItself(dpar);
    const double M = mweight(x);
    const double dP = 1e-3 * P;
    float rho0 = 0.0f, rho1 = 0.0f;
    vdense(x, T, P, &rho0);
    vdense(x, T, P + dP, &rho1);
    const double dndP = Vv * double(rho1 - rho0) / M / dP; // lbmol/psia
    if (!(M > 0.0) || !(dndP > 0.0) || !std::isfinite(dndP))
        return;
    // A vessel not held at its temperature is heated by the gas it takes: an ideal gas at Tin
    // filling it at constant U raises its pressure by gamma R Tin / V a mole, Tin at most the
    // drawing vessel's temperature.
    // A liquid it holds takes up that heat with its own heat capacity CL [Btu/R]: a gas of ng
    // lbmol (cv a mole) filled at constant U by gas of cp at Tin rises by
    // 1 + ng (cp Tin - cv T) / (T (ng cv + CL)) of the isothermal rise, gamma Tin / T without
    // liquid, next to 1 over much liquid.
    DownstreamRise rise;
    rise.iso = 1.0 / dndP;
    rise.T = T;
    if (mode != 3) {
        const double cp = phaseEnthalpy(x, T + 1.0, P, 1) - phaseEnthalpy(x, T, P, 1);
        const double n = sum(x);
        const double perMole = n > 0.0 ? cp / n : 0.0;
        if (perMole > 1.5 * GasConstant) {
            const double cv = perMole - GasConstant;
            // Its liquid: what its record holds, else (before its first step) its charge's.
            double CL = 0.0;
            DVESL_INPUT held;
            SBUFFER charge {};
            Comps liquid {};
            Contents c;
            if (readDvslRecord(stream.to_unit, held) && sum(held.total) > 0.0) {
                for (int i = 0; i < ncomp(); ++i)
                    liquid[std::size_t(i)] = held.light[i] + held.heavy[i];
            } else if (readDvslCharge(stream.to_unit, charge) && charge.temperature > 0.0f &&
                       charge.pressure > 0.0f) {
                Comps N {};
                std::copy_n(charge.comp_flow, ncomp(), N.begin());
                if (tpFlash(N, charge.temperature, charge.pressure, 0.0, c) == 0)
                    liquid = c.L;
            }
            if (sum(liquid.data()) > 0.0)
                CL = std::max(0.0, phaseEnthalpy(liquid.data(), T + 1.0, P, 0) -
                                       phaseEnthalpy(liquid.data(), T, P, 0));
            rise.heated = true;
            rise.cp = perMole;
            rise.cv = cv;
            rise.ng = dndP * P;
            rise.CL = CL;
        }
    }
    // The step rates the gas it sends at its start's temperature, at least the other vessel's:
    // a rise taken steeper stops the draw short of the meeting, never past it.
    const double factor = rise.at(std::max(s.T, T)) / rise.iso;
    if (draining) {
        drainingOutletVessel(s, stream.to_unit, down, dpar, outlet, T, P, factor / dndP, dndP);
        return;
    }
    // What the internal steps before this one drew raised that vessel at their own rise.
    s.downP0 = P + vapourRisenBefore;
    // A rise taken a little steeper than found stops the draw short of the meeting (the next
    // step closes in on it): one taken shallower would end the two a little apart the other
    // way, and the valve would then pass flow back uphill.
    s.downRise = GasRiseMargin * factor / dndP;
    s.downP0 -= s.downRise * vapourDrawnBefore;
    rise.iso *= GasRiseMargin;
    rise.P = P + vapourRisenBefore;
    vapourRiseHere = rise;
    // Its relief passes what would raise it past its set pressure.
    if (param(36) > 0.0 && param(39) > 0.0)
        s.downCap = std::max(param(39), P);
}

/// The vapour outlet's control valve, rated by the vessel, and what it passes into: s.downP0
/// and s.downRise where a vessel downstream whose holdup sets its pressure takes the draw
/// (valveOutletVesselRise); else, in a flow-driven step, s.backP, the pressure the valve passes
/// into that the draw does not move (a vent to a given pressure, a unit held at its pressure):
/// the valve's flow falls to nothing as the vessel comes down to it, and the draw stops there.
/// (A network step solves the valve's flow with the vessel's end state.)
void valveOutletVessel(Step& s, float* x)
{
    valveOutletVesselRise(s, x);
    // (A valve shut as the step starts passes nothing: the vessel draws nothing through it.)
    if (s.downRise > 0.0 || EquationBase != 0 || RunningDynaPress || vapourValveShut(s))
        return;
    if (int(s.par[32]) != 3 || !ratesOwnValve(s.par) || !(sum(x) > 0.0))
        return;
    short valve = s.par[33] >= 1.0f ? short(s.par[33]) : short(0);
    if (valve == 0)
        valve = GetDownStreamFlowScaler(outletStream(0));
    if (valve > 0)
        s.backP = ControlValveBackPressure(valve);
}

/// Whether, in a flow-driven step, the vapour outlet (flow type 3) draws through a control valve
/// the vessel rates into a node (a mixer, a heater) whose pressure a vessel beyond it holds: the
/// valve has no outlet pressure of its own (parameter 6, or one linked to it) and its outlet does
/// not feed a vessel directly, whose rise the draw follows. The node holds the pressure that
/// vessel had as the run's step began all through it, so internal steps follow the upstream
/// vessel against a pressure that is itself a step behind, and their mean flow, which the outlet
/// would carry, is not what the valve passes at the pressures the step ends with. The step is
/// taken as one, its draw the valve's flow at its end and leaving at the end's state (backward
/// Euler, as the equation-based step takes it), so that the outlet's flow is the one the valve
/// passes at the printed pressures and the balance closes on it.
bool valveIntoHeldPressure(const float* par)
{
    if (nsout < 1 || int(par[32]) != 3 || !ratesOwnValve(par))
        return false;
    short valve = par[33] >= 1.0f ? short(par[33]) : short(0);
    if (valve == 0)
        valve = GetDownStreamFlowScaler(outletStream(0));
    EBUFFER e;
    if (valve <= 0 || !tav::findUnitRec(valve, e) || e.type != UnitType::ControlValve ||
        e.params[5] > 0.0f || (e.params[22] > 0.0f && e.params[23] > 0.0f))
        return false;
    for (short id : e.streams) {
        if (id == 0)
            break;
        if (id < 0) {
            SBUFFER out;
            EBUFFER down;
            if (tav::findStreamRec(short(-id), out) && out.to_unit > 0 &&
                tav::findUnitRec(out.to_unit, down) && down.type == UnitType::DynamicVessel)
                return false;
            break;
        }
    }
    return ControlValveBackPressure(valve) > 0.0;
}

/// How much steeper than its volume flash finds it a vessel held at its temperature is taken to
/// rise as a liquid draw fills it: the draw stops a thousandth of the way short of the meeting
/// (the next step closes in on it), never past it by the flash's rounding.
constexpr double HeldRiseMargin = 1.001;

/// The closed vessel downstream of liquid outlet k's (from 1) control valve, where the run's
/// step rates that valve by its equation, that vessel's holdup sets its pressure in its volume
/// (thermal modes 1 to 3, its pressure not held) and nothing leaves it but through a relief:
/// the liquid the step sends it squeezes its gas, and a draw rated against the pressure the
/// step starts with goes on after the two have met, into a vessel whose pressure would send
/// the flow back. At time zero that vessel's gas is its charge's at the charge's state (it has
/// not taken its first step), later what its record holds. None (P0 0) where the vessel is
/// another kind, draws anything itself or holds no state.
LiquidOutletVessel liquidOutletVessel(const DVESL_INPUT& rec, int k)
{
    LiquidOutletVessel d;
    const float* par = rec.params;
    if (!liquidRatesOwnValve(par, k))
        return d;
    const int slot = firstLiquidSlot(par) + k - 1;
    short valve = par[28 + k] >= 1.0f ? short(par[28 + k]) : short(0);
    if (valve == 0)
        valve = GetDownStreamFlowScaler(outletStream(slot));
    EBUFFER e;
    if (valve <= 0 || !tav::findUnitRec(valve, e) || e.type != UnitType::ControlValve)
        return d;
    short outlet = 0;
    for (short id : e.streams) {
        if (id == 0)
            break;
        if (id < 0) {
            outlet = short(-id);
            break;
        }
    }
    SBUFFER stream;
    EBUFFER down;
    if (outlet <= 0 || !tav::findStreamRec(outlet, stream) || stream.to_unit <= 0 ||
        stream.to_unit == short(par[1]) || !tav::findUnitRec(stream.to_unit, down) ||
        down.type != UnitType::DynamicVessel)
        return d;
    std::array<float, 251> dpar {};
    std::copy_n(down.params, 250, dpar.begin() + 1);
    const auto param = [&](int n) { return double(dpar[std::size_t(n)]); };
    const int mode = int(param(2));
    if (mode < 1 || mode > 3 || int(param(65)) == 1 || int(param(64)) == 1)
        return d;
    // A vessel that passes on what it takes does not fill: its pressure is not the one its
    // gas reaches squeezed by the feed.
    const int vapourType = int(param(32));
    if (vapourType == 3 || (vapourType >= 0 && vapourType <= 2 && param(33) != 0.0))
        return d;
    for (int j = 1; j <= liquidOutlets(dpar.data()); ++j) {
        const int type = int(param(25 + j));
        if (type != 7 && !(type >= 0 && type <= 2 && param(28 + j) == 0.0))
            return d;
    }
    const double Vtot = shapeOf(dpar.data()).Vtot;
    const bool timeZero = system_time < 1e-10f && IResetInitialState == 0;
    if (timeZero) {
        SBUFFER charge {};
        if (!readDvslCharge(stream.to_unit, charge) || !(charge.temperature > 0.0f) ||
            !(charge.pressure > 0.0f))
            return d;
        Comps N {};
        std::copy_n(charge.comp_flow, ncomp(), N.begin());
        Contents c;
        if (tpFlash(N, charge.temperature, charge.pressure, 0.0, c) != 0)
            return d;
        const double VL =
            sum(c.L.data()) > 0.0 ? fmass(c.L.data()) / liquidDensity(c.L.data(), c.T, c.P) : 0.0;
        d.T = charge.temperature;
        d.P0 = charge.pressure;
        d.Vv = std::max(0.0, Vtot - VL);
        // The gas fills the room above the liquid at the charge's pressure.
        float rho = 0.0f;
        if (sum(c.V.data()) > 0.0)
            vdense(c.V.data(), d.T, d.P0, &rho);
        const double M = mweight(c.V.data()), n = sum(c.V.data());
        const double scale = rho > 0.0f && M > 0.0 && n > 0.0 ? d.Vv * rho / M / n : 0.0;
        for (int i = 0; i < ncomp(); ++i) {
            d.pad[std::size_t(i)] = float(c.V[std::size_t(i)] * scale);
            d.holdup[std::size_t(i)] = d.pad[std::size_t(i)] + c.L[std::size_t(i)];
        }
    } else {
        DVESL_INPUT held;
        if (!readDvslRecord(stream.to_unit, held) || !(held.T > 0.0f) || !(held.P > 0.0f))
            return d;
        d.T = held.T;
        d.P0 = held.P;
        d.Vv = std::max(0.0, param(48));
        copyComps(held.vapour, d.pad.data());
        copyComps(held.total, d.holdup.data());
        if (!(sum(held.light) + sum(held.heavy) > 0.0) && !(d.Vv > 0.0))
            d.Vv = Vtot;
    }
    if (!std::isfinite(d.Vv) || !std::isfinite(d.P0))
        return {};
    d.Vtot = Vtot;
    d.Pflash = heldPressure(d.holdup, d.T, d.Vtot, d.P0);
    d.margin = mode == 3 ? HeldRiseMargin : DownstreamRiseMargin;
    return d;
}

/// The pressure [psia] the vessel the vapour outlet's control valve passes into reaches once
/// the draw brought it drawn lbmol over the run's step, at the step's end (end) with what that
/// vessel gains besides over the step (a vessel that drains itself); 0 where the valve feels
/// another.
double valveOutletPressure(const Step& s, double drawn, bool end)
{
    const double gain = end ? s.downGain : 0.0;
    if (!(s.downRise > 0.0))
        return s.backP;
    const double P = s.downP0 + s.downRise * (std::max(drawn, 0.0) + gain);
    // (A vessel drawn empty holds next to nothing, never less.)
    return std::max(s.downCap > 0.0 ? std::min(P, s.downCap) : P, 1e-6);
}

/// The share of the pressure above the one it raises the vessel downstream to at which a
/// draw through a control valve into it stops: ten times the few parts in a hundred thousand
/// to which the volume flashes find the two, so that their rounding never leaves the end
/// below the other vessel, where the valve would pass flow back uphill.
constexpr double MeetingShare = 1e-4;

/// Whether the vessel at P [psia] has met the pressure Pout of the vessel its control valve
/// passes into (0: none such): its draw stops there.
bool metDownstream(double P, double Pout)
{
    return Pout > 0.0 && !(P > Pout * (1.0 + MeetingShare));
}

/// The pressure [psia] at which the holdup N [lbmol] fills the vessel's volume V [ft3] at T [R]
/// (its volume flash, from Pguess); 0 where none is found. The flash's failure is no failure of
/// the vessel being calculated.
double heldPressure(const Comps& N, double T, double V, double Pguess)
{
    Comps feed = N;
    if (!(sum(feed.data()) > 0.0) || !(V > 0.0) || !(T > 0.0) || !(Pguess > 0.0))
        return 0.0;
    Contents c;
    const float status = uspec[0];
    const short found = VolTflash(feed.data(), T, V, 0, Pguess, 1e-6, c.V.data(), c.L.data(), &c.Vt,
                                  &c.Lt, &c.P, &c.Hv, &c.Hl, &c.Ht, c.K.data(), &c.vf, c.sp.data());
    uspec[0] = status;
    return found == 0 && c.P > 0.0f && std::isfinite(c.P) ? double(c.P) : 0.0;
}

/// The pressure [psia] at which the gas pad [lbmol] fills V ft3 at T [R], from Pguess by the
/// job's vapour density; 0 without gas or room.
double padPressure(const Comps& pad, double T, double V, double Pguess)
{
    Comps x = pad;
    const double n = sum(x.data()), M = mweight(x.data());
    if (!(n > 0.0) || !(M > 0.0) || !(V > 0.0) || !(T > 0.0) || !(Pguess > 0.0))
        return 0.0;
    const double target = n * M / V; // lb/ft3
    double P = Pguess;
    for (int pass = 0; pass < 30; ++pass) {
        float rho = 0.0f;
        vdense(x.data(), T, P, &rho);
        if (!(rho > 0.0f) || !std::isfinite(rho))
            return 0.0;
        // A gas's density goes nearly as its pressure: the pressure scaled by the density
        // missed closes in within a few passes.
        const double next = P * target / double(rho);
        if (std::fabs(next - P) <= 1e-9 * P)
            return next;
        P = next;
    }
    return P;
}

/// The pressure [psia] of the closed vessel liquid outlet k (from 1) passes its control valve's
/// flow into, once what the outlet drew into it over the run's step (and more ft3 of liquid)
/// has filled it: its pressure as the step starts raised by a little more
/// (DownstreamRiseMargin) than its holdup's volume flash at its temperature rises with what
/// was drawn, or where that finds none or more is asked, than its gas rises squeezed. 0 where the
/// valve feels a pressure the draw does not move; a vessel full of liquid, which takes no more,
/// infinite once it is fed.
double liquidOutletPressure(int k, double more)
{
    if (k < 1 || k > 3)
        return 0.0;
    const LiquidOutletVessel& d = liquidDown[std::size_t(k - 1)];
    if (!(d.P0 > 0.0))
        return 0.0;
    const double dV = d.drawnVolume + std::max(more, 0.0);
    if (!(dV > 0.0))
        return d.P0;
    // What the outlet drew before, in the holdup it joins (more is the pad's alone).
    if (!(more > 0.0) && d.Pflash > 0.0) {
        Comps N = d.holdup;
        for (std::size_t i = 0; i < std::size_t(ncomp()); ++i)
            N[i] += d.drawn[i];
        const double P = heldPressure(N, d.T, d.Vtot, d.Pflash);
        if (P > 0.0)
            return d.P0 + d.margin * (P - d.Pflash);
    }
    const double room = d.Vv - dV;
    const double P0 = padPressure(d.pad, d.T, d.Vv, d.P0);
    const double P = room > 1e-9 * d.Vv ? padPressure(d.pad, d.T, room, d.P0) : 0.0;
    if (!(P0 > 0.0) || !(P > 0.0))
        return std::numeric_limits<double>::infinity();
    return d.P0 * (1.0 + DownstreamRiseMargin * (P / P0 - 1.0));
}

/// The draw [lbmol over the step] liquid outlet k (from 1) takes of the liquid x through its
/// control valve where it asked W: at most what brings the closed vessel the valve passes into
/// to the pressure of this vessel, which, closed itself, falls as the liquid leaves; nothing
/// where that vessel's pressure has met this one's already. The valve's inlet takes the static
/// head [psi] over its nozzle. Each vessel's pressure is its holdup's in its volume at its
/// temperature (the volume flash; the gas a liquid takes up, or gives off, as its pressure
/// moves, is in it), moved from the pressure it starts at by what the draw moves it, the
/// receiving vessel's a little steeper (DownstreamRiseMargin); where a flash finds none, the
/// gas over each liquid alone, squeezed or given room, which moves the pressures faster still.
double meetingDraw(const Step& s, int k, float* x, double W, double head);

double liquidMeetingDraw(const Step& s, int k, float* x, double W, double head)
{
    if (k < 1 || k > 3)
        return W;
    liquidMet[std::size_t(k - 1)] = false;
    const double drawn = meetingDraw(s, k, x, W, head);
    liquidMet[std::size_t(k - 1)] = drawn < W;
    return drawn;
}

/// The draw liquidMeetingDraw gives, whether held short or not.
double meetingDraw(const Step& s, int k, float* x, double W, double head)
{
    if (!(liquidOutletPressure(k) > 0.0) || !(W > 0.0) || !(sum(x) > 0.0))
        return W;
    const LiquidOutletVessel& d = liquidDown[std::size_t(k - 1)];
    const double rho = liquidDensity(x, s.T, s.P);
    const double perMole = rho > 0.0 ? mweight(x) / rho : 0.0; // ft3/lbmol
    const double n = sum(x);
    if (!(perMole > 0.0))
        return W;
    // This vessel's pressure falls as the liquid leaves where its holdup sets it in its volume.
    const short mode = s.mode();
    const bool closed = mode >= 1 && mode <= 3 && !s.fixedP && short(s.par[64]) != 1 &&
                        short(s.par[65]) != 1 && sum(s.rec.total) > 0.0;
    Comps gas {}, held {};
    copyComps(s.rec.vapour, gas.data());
    copyComps(s.rec.total, held.data());
    const double Pgas = closed && s.Vv > 0.0 ? padPressure(gas, s.T, s.Vv, s.P) : 0.0;
    const double Pheld = closed ? heldPressure(held, s.T, s.shape.Vtot, s.P) : 0.0;
    const auto padApart = [&](double drawn) {
        double P = s.P;
        if (Pgas > 0.0) {
            const double Pafter = padPressure(gas, s.T, s.Vv + drawn * perMole, s.P);
            if (Pafter > 0.0)
                P = s.P * Pafter / Pgas;
        }
        return P + head - liquidOutletPressure(k, drawn * perMole) * (1.0 + MeetingShare);
    };
    // The gas alone moves both pressures faster than the holdups do: a draw that does not
    // bring them to meet so does not bring them to meet.
    if (padApart(W) >= 0.0)
        return W;
    const auto apart = [&](double drawn) {
        double P = s.P;
        if (closed) {
            Comps N = held;
            for (int i = 0; i < ncomp(); ++i)
                N[std::size_t(i)] = float(std::max(0.0, N[std::size_t(i)] - drawn * x[i] / n));
            const double Pafter = Pheld > 0.0 ? heldPressure(N, s.T, s.shape.Vtot, s.P) : 0.0;
            if (!(Pafter > 0.0))
                return padApart(drawn);
            P = s.P + Pafter - Pheld;
        }
        Comps N = d.holdup;
        for (int i = 0; i < ncomp(); ++i)
            N[std::size_t(i)] += float(d.drawn[std::size_t(i)] + drawn * x[i] / n);
        const double Pdown = d.Pflash > 0.0 ? heldPressure(N, d.T, d.Vtot, d.P0) : 0.0;
        if (!(Pdown > 0.0))
            return padApart(drawn);
        const double Pout = d.P0 + d.margin * (Pdown - d.Pflash);
        return P + head - Pout * (1.0 + MeetingShare);
    };
    double fb = apart(W);
    if (fb >= 0.0)
        return W;
    double fa = apart(0.0);
    if (!(fa > 0.0))
        return 0.0;
    // Illinois: the end kept twice halves its value, so that the bracket closes from both sides.
    double lower = 0.0, upper = W;
    int side = 0;
    for (int pass = 0; pass < 40 && upper - lower > 1e-7 * W; ++pass) {
        const double m = upper - fb * (upper - lower) / (fb - fa);
        const double at = m > lower && m < upper ? m : 0.5 * (lower + upper);
        const double f = apart(at);
        if (f > 0.0) {
            lower = at;
            fa = f;
            if (side == 1)
                fb *= 0.5;
            side = 1;
        } else {
            upper = at;
            fb = f;
            if (side == -1)
                fa *= 0.5;
            side = -1;
        }
        if (std::fabs(f) <= 0.1 * MeetingShare * s.P)
            break;
    }
    return lower;
}

/// The rate [lbmol/h] at which the vapour outlet's volume flow (flow type 2) or its control
/// valve (flow type 3) draws the phase it draws of the holdup r at T and P (its vapour, or the
/// one fluid that fills the vessel), drawn [lbmol] taken over the run's step before that state;
/// 0 without it.
double stateRatedDraw(
    const Step& s, const DVESL_INPUT& r, double T, double P, double drawn, bool end = false)
{
    double H = 0.0;
    bool liquid = false;
    float* x = vapourOutletSource(s, r, T, P, H, liquid);
    const double M = mweight(x);
    if (!(sum(x) > 0.0) || !(M > 0.0))
        return 0.0;
    if (int(s.par[32]) == 2) {
        float rho = 0.0f;
        if (liquid)
            rho = float(liquidDensity(x, T, P));
        else
            vdense(x, T, P, &rho);
        return s.vapourValue * rho / M;
    }
    const double Pout = valveOutletPressure(s, drawn, end);
    // Where the vessel the valve passes into has met the vessel's pressure, nothing flows.
    if (metDownstream(P, Pout))
        return 0.0;
    return std::max(deviceFlow(s.vapourValue, 0, x, T, P, liquid ? 0.0 : 1.0, 0.0, Pout), 0.0) / M;
}

/// Whether the vapour outlet draws a volume flow (flow type 2), or through a control valve the
/// vessel rates (flow type 3), from a vessel whose pressure its holdup sets in its volume, over
/// a step in which the start's rating takes more than the share of the vapour held.
bool drawRatedOnEnd(const Step& s)
{
    const short mode = s.mode();
    const int type = int(s.par[32]);
    const bool valve = type == 3 && ratesOwnValve(s.par) && (s.vapourValue > 0.0 || s.scaledDraw);
    if ((type != 2 || !(s.vapourValue > 0.0)) && !valve)
        return false;
    if (mode < 1 || mode > 3 || s.fixedP || RunningDynaPress || short(s.par[64]) == 1 ||
        Dynamics == 3 || !(s.Vv > 0.0))
        return false;
    // An inlet running backwards is cut, where the outflows take more than there is, in its
    // slot: the trials would cut it again each time.
    for (int k = 0; k < std::min<int>(feedSlots(s.par), nsin); ++k)
        if (sdir->dir_in[k] == 1)
            return false;
    const double n = sum(s.rec.vapour);
    if (!(n > 0.0))
        return type == 2 && s.vapourValue * s.dt > StartRatedDrawShare * s.Vv;
    // A draw into a vessel whose pressure it raises is rated on its end however little it
    // takes: near the meeting of the two pressures a valve's flow falls to nothing within a
    // small share of what it drew, and the start's rating would carry it past.
    if (s.downRise > 0.0 || s.backP > 0.0)
        return true;
    return stateRatedDraw(s, s.rec, s.T, s.P, vapourDrawnBefore) * s.dt > StartRatedDrawShare * n;
}

/// The vapour outlet's draw of W lbmol over the step, without rating it: from the vapour held
/// or, where it asks more and draws through the vessel, from the holdup mixed with the step's
/// inflow.
void setVapourDraw(Step& s, double W, bool say)
{
    DVESL_INPUT& r = s.rec;
    std::fill_n(r.vapourOut, 200, 0.0f);
    r.vapourOutH = 0.0f;
    s.through = false;
    s.throughW = 0.0;
    s.askedVapour = W;
    double Hx = 0.0;
    bool liquid = false;
    float* x = vapourOutletSource(s, r, s.T, s.P, Hx, liquid);
    const double n = sum(x);
    if (W > n && drawsThrough(s)) {
        vapourThrough(s, W, say);
        return;
    }
    W = std::min(W, n);
    if (!(n > 0.0) || !(W > 0.0))
        return;
    for (int i = 0; i < ncomp(); ++i) {
        const double part = x[i] / n * W;
        r.vapourOut[i] = float(part / s.dt);
        s.wV[std::size_t(i)] += float(part);
    }
    r.vapourOutH = float(Hx / n * W / s.dt);
    s.wVH += Hx / n * W;
}

/// The most the vapour outlet can take over the step [lbmol]: the vapour held or, drawing
/// through the vessel, all it holds and is fed less what its liquid outlets take.
double vapourDrawLimit(const Step& s)
{
    const DVESL_INPUT& r = s.rec;
    if (!drawsThrough(s)) {
        double H = 0.0;
        bool liquid = false;
        return sum(vapourOutletSource(s, r, s.T, s.P, H, liquid));
    }
    double m = 0.0;
    for (int i = 0; i < ncomp(); ++i)
        m += std::max(0.0, double(r.total[i]) + r.inlet[i] * s.dt - s.wL[std::size_t(i)]);
    return m;
}

/// The draw [lbmol over the step] the vapour outlet's volume flow or control valve takes at the
/// state the step ends with, having drawn W over it; none where it ends without vapour.
double endRatedDraw(Step& s, double W)
{
    DVESL_INPUT& r = s.rec;
    return stateRatedDraw(s, r, r.T, r.P, vapourDrawnBefore + W, true) * s.dt;
}

/// "Error: a dynamic vessel's vapour draw found no state it ends with; not calculated."
constexpr short EndRatedDrawUnsolved = 6160;

/// The step with the vapour outlet's draw rated on the states the step starts and ends with:
/// W = (1 - w) Ws + w We, Ws the start's rating over the step, We the end's (a volume flow's
/// Q dt rho / M, a control valve's flow at the end's pressure). Over a step within the draw's
/// time constant (Ws within the vapour held) w is 1/2, the trapezoidal rule, whose error over a
/// tenth of the time constant is a few parts in ten thousand of the holdup however many such
/// steps follow; over a longer step w rises to 1 - n / (2 Ws), so that the end keeps a positive
/// share of what the step leaves it and settles where the draw carries what is fed. Each trial
/// draw W runs the step's balances and state from its start, and a bracketed secant search
/// closes W on the draw its rating asks. The draw asked falls as W rises (the end holds less),
/// so one root lies between none and all the outlet can take. Returns the step of the draw
/// found (the record holds its end).
Step endRatedStep(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const DVESL_INPUT start = r;
    const Step base(s);
    const float status0 = start.params[0];
    const auto run = [&](double W, bool say) {
        r = start;
        Step t(base);
        setVapourDraw(t, W, say);
        balances(t);
        return t;
    };
    const double held = sum(start.vapour);
    const double Ws = stateRatedDraw(s, r, s.T, s.P, vapourDrawnBefore) * s.dt;
    const double w = valveEndRatedStep && s.backP > 0.0 ? 1.0
                     : Ws > held                        ? 1.0 - 0.5 * held / Ws
                                                        : 0.5;
    const double limit = vapourDrawLimit(s);
    // A gas at its start's temperature filling the vapour space, a = Ws / n of the share its
    // end draws: n_end = n + F dt - W, W = (1 - w) a n + w a n_end; the search starts there.
    const double a = held > 0.0 ? Ws / held : s.vapourValue * s.dt / s.Vv;
    double lo = 0.0, hi = limit * (1.0 - 1e-7);
    double glo = 0.0, ghi = 0.0;
    bool haveLo = false, haveHi = false;
    double W = std::min(((1.0 - w) * Ws + w * a * limit) / (1.0 + w * a), hi);
    double gap = 0.0, prevW = 0.0, prevGap = 0.0;
    bool havePrev = false, failed = false, closed = false;
    // Into a vessel whose pressure the draw raises, the valve's flow falls steeply to nothing
    // where the two meet, and a secant step can stall on one side of the draw: every third pass
    // then halves the bracket.
    const bool meeting = s.downRise > 0.0 || s.backP > 0.0;
    const int passes = meeting ? 60 : 16;
    for (int pass = 0; pass < passes && hi > 0.0; ++pass) {
        Step t = run(W, false);
        if (r.params[0] != status0) {
            failed = true;
            break;
        }
        gap = W - (1.0 - w) * Ws - w * endRatedDraw(t, W);
        if (std::fabs(gap) <= 1e-5 * W + 1e-12) {
            closed = true;
            break;
        }
        // Near the meeting the end's pressure, found by its volume flash to a few parts in a
        // hundred thousand, moves the valve's flow by more than the match asked: a bracket
        // closed to far below that holds the draw.
        if (meeting && haveLo && haveHi && hi - lo <= 1e-7 * hi) {
            W = 0.5 * (lo + hi);
            closed = true;
            break;
        }
        if (gap < 0.0) {
            lo = W;
            glo = gap;
            haveLo = true;
        } else {
            hi = W;
            ghi = gap;
            haveHi = true;
        }
        // All the outlet can take is still less than its end asks: it takes that.
        if (gap < 0.0 && W >= limit * (1.0 - 1e-6)) {
            closed = true;
            break;
        }
        double next = havePrev && gap != prevGap ? W - gap * (W - prevW) / (gap - prevGap)
                                                 : W - gap / (1.0 + w * a);
        if (haveLo && haveHi && !(next > lo && next < hi))
            next = lo - glo * (hi - lo) / (ghi - glo);
        if (!(next > lo && next < hi))
            next = haveHi ? 0.5 * (lo + hi) : std::min(hi, 2.0 * W + 1e-12);
        if (meeting && haveLo && haveHi && pass % 3 == 2)
            next = 0.5 * (lo + hi);
        prevW = W;
        prevGap = gap;
        havePrev = true;
        W = next;
    }
    // A draw into a vessel whose pressure it raises stops where the two pressures meet: the
    // share w of the start's rating would take it on past them, into an end whose flow would run
    // back uphill. It draws what brings the two to one pressure (a bracketed secant search on
    // the end's pressure less the one the draw raises the other to).
    if (!failed && (s.downRise > 0.0 || s.backP > 0.0) && W > 0.0) {
        const auto apart = [&](double drawn) {
            (void)run(drawn, false);
            return double(r.P) -
                   valveOutletPressure(s, vapourDrawnBefore + drawn, true) * (1.0 + MeetingShare);
        };
        double fhi = apart(W);
        if (r.params[0] == status0 && fhi < 0.0) {
            double lower = 0.0, upper = W, fa = apart(0.0), fb = fhi;
            int side = 0;
            for (int pass = 0; pass < 40 && r.params[0] == status0 && fa > 0.0; ++pass) {
                const double m = upper - fb * (upper - lower) / (fb - fa);
                const double x = m > lower && m < upper ? m : 0.5 * (lower + upper);
                const double fx = apart(x);
                if (std::fabs(fx) <= 0.1 * MeetingShare * std::max(s.downP0, s.backP) ||
                    upper - lower <= 1e-9 * W) {
                    lower = upper = x;
                    break;
                }
                // Illinois: the end kept twice halves its value, so that the bracket closes
                // from both sides.
                if (fx > 0.0) {
                    lower = x;
                    fa = fx;
                    if (side == 1)
                        fb *= 0.5;
                    side = 1;
                } else {
                    upper = x;
                    fb = fx;
                    if (side == -1)
                        fa *= 0.5;
                    side = -1;
                }
            }
            W = fa > 0.0 ? lower : 0.0;
            closed = true;
        }
    }
    Step t = run(W, true);
    {
        const double Pout = valveOutletPressure(t, vapourDrawnBefore + W, true);
        vapourMet = Pout > 0.0 && !(double(r.P) > Pout * (1.0 + 3.0 * MeetingShare));
    }
    if (!failed && !closed && r.params[0] == status0) {
        if (!quiet()) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: %s: its vapour outlet's draw (parameter 33, flow type %d) "
                          "found no draw its start and end states carry within %.4g min at "
                          "%.4g min (%.4g lbmol drawn, %.4g asked by them): a smaller time step "
                          "is needed; not calculated.",
                          vesselName(s).c_str(), int(s.par[32]), s.dt * 60.0, double(system_time),
                          W, W - gap);
            prnmsg(EndRatedDrawUnsolved);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        t.status(EndRatedDrawUnsolved);
    }
    return t;
}

/// Whether a relief valve passes only what holds the vessel at its set pressure within the step:
/// a valve (a rupture disc, once burst, stays open), outside equation-based runs, on a vessel
/// whose pressure its holdup sets in its volume, and not where the vessel is pinned at its set
/// pressure full of liquid. A relief sizing run rates the valve at its whole area as it sizes
/// it (the peak pressure it finds is the valve's at full lift).
bool reliefModulates(const Step& s)
{
    const short mode = s.mode();
    const float* par = s.par;
    return par[36] > 0.0f && short(par[56]) != 2 && EquationBase == 0 && RunDIERSSim == 0 &&
           mode >= 1 && mode <= 3 && !s.fixedP && !RunningDynaPress && short(par[64]) != 1 &&
           Dynamics != 3 && par[39] > 0.0f && par[39] > par[40] &&
           !(par[45] > 0.0f && par[45] < par[46] + par[47]);
}

/// A burst rupture disc venting vapour from a vessel whose contents set its pressure: it stays
/// open at its whole area, and a gas vessel blows down through it within seconds, so its
/// discharge is rated on the state the step ends with, as a relief valve's at its whole area: a
/// discharge rated on the step's start would take more than the vessel holds in any step.
bool discVentsVapour(const Step& s)
{
    const short mode = s.mode();
    const float* par = s.par;
    return reliefOpen && par[36] > 0.0f && short(par[56]) == 2 && par[55] >= 0.999f &&
           EquationBase == 0 && RunDIERSSim == 0 && mode >= 1 && mode <= 3 && !s.fixedP &&
           !RunningDynaPress && short(par[64]) != 1 && Dynamics != 3;
}

/// The part of its area each vessel's relief valve lifted to in its last step that held its set
/// pressure (by vessel id), where its next step's search starts.
std::map<int, double>& lastLift()
{
    static std::map<int, double> lifts;
    return lifts;
}

/// "Error: a dynamic vessel's relief found no discharge that holds its set pressure."
constexpr short ReliefUnsolved = 6161;

/// "Error: a dynamic vessel's relief found no discharge its end state carries."
constexpr short ReliefEndUnsolved = 6162;

/// The step of a vessel whose relief discharges vapour through its whole area and still ends at
/// or above its set pressure (a gas fed faster than its relief passes it), the discharge rated on
/// the state the step ends with: a relief rated on the step's start takes, over a step that is
/// not small beside the holdup's time constant (what it holds over what it discharges), a flow
/// its end no longer passes, and the pressure swings with the step. The start's discharge is
/// scaled by k, each trial running the step's balances and state from its start, until it is
/// the flow its end's state passes through the whole area (k W0 = W(end), the discharge falling
/// as k rises). start is the record at the step's start with the start's discharge.
Step endRatedRelief(Step& base, DVESL_INPUT& start)
{
    DVESL_INPUT& r = base.rec;
    const float status0 = start.params[0];
    const double W0 = base.reliefW, area = base.par[36];
    bool failed = false;
    const auto run = [&](double k) {
        r = start;
        Step t(base);
        for (int i = 0; i < ncomp(); ++i)
            r.reliefOut[i] = float(r.reliefOut[i] * k);
        r.reliefOutH = float(r.reliefOutH * k);
        balances(t);
        failed = failed || r.params[0] != status0;
        return t;
    };
    // The flow [lb/h] the end's state passes through the whole area.
    const auto endFlow = [&]() {
        if (!(sum(r.total) > 0.0) || !(r.P > r.params[40]))
            return 0.0;
        Step e(base);
        e.T = r.T;
        e.P = r.P;
        e.h = r.params[43];
        e.VL = r.params[46];
        return reliefFlows(e, area) ? e.reliefW : -1.0;
    };
    const double held = fmass(start.light) + fmass(start.heavy) + fmass(start.vapour) +
                        fmass(start.inlet) * base.dt;
    double lo = 0.0, hi = W0 * base.dt > held && held > 0.0 ? held / (W0 * base.dt) : 1e3;
    double glo = -1.0, ghi = 1.0, k = 1.0, prevK = 0.0, prevG = 0.0;
    bool havePrev = false, closed = false, haveLo = false, haveHi = false;
    for (int pass = 0; pass < 40 && W0 > 0.0; ++pass) {
        (void)run(k);
        const double W = failed ? -1.0 : endFlow();
        if (!(W >= 0.0))
            break;
        const double g = k * W0 - W;
        if (std::fabs(g) <= 1e-5 * std::max(W0 * k, W) + 1e-9) {
            closed = true;
            break;
        }
        // Near the back pressure the flow through the area moves by more than that share with
        // the last digit the end's pressure is held to: where the discharge stays put from one
        // trial to the next, it is the end's flow to that digit, and to a thousandth of itself.
        if (havePrev && std::fabs(k - prevK) <= 1e-7 * k &&
            std::fabs(g) <= 1e-3 * std::max(W0 * k, W)) {
            closed = true;
            break;
        }
        if (g < 0.0) {
            lo = k;
            glo = g;
            haveLo = true;
        } else {
            hi = k;
            ghi = g;
            haveHi = true;
        }
        // The end's pressure is found to the volume flash's fit of the vessel's volume: over a
        // boiling liquid near the back pressure, where the flow through the area moves steeply
        // with the pressure, that fit steps the end's flow by more than the tolerance between two
        // discharges a ten-thousandth apart. Where both sides of so narrow a bracket carry the
        // end's flow to a thousandth of itself, the side nearer to it is the answer as far as
        // the end's state is known.
        if (haveLo && haveHi && hi - lo <= 1e-4 * hi &&
            std::fabs(glo) <= 1e-3 * std::max(W0 * lo, W) &&
            std::fabs(ghi) <= 1e-3 * std::max(W0 * hi, W)) {
            k = std::fabs(glo) <= std::fabs(ghi) ? lo : hi;
            closed = true;
            break;
        }
        double next = havePrev && g != prevG ? k - g * (k - prevK) / (g - prevG) : k - g / W0;
        // Outside the bracket the secant reads the step of the end's fit as a slope. The end's
        // flow falls as the discharge rises, so the residual rises at least as fast as k W0:
        // twice the step that slope gives lands beyond the answer, on the side not yet found
        // (halving toward a side not yet found would take all the vessel holds in one trial).
        if (!(next > lo && next < hi)) {
            if (haveLo && haveHi) {
                next = lo - glo * (hi - lo) / (ghi - glo);
            } else {
                next = k - 2.0 * g / W0;
                if (!(next > lo && next < hi))
                    next = 0.5 * (lo + hi);
            }
        }
        prevK = k;
        prevG = g;
        havePrev = true;
        k = next;
    }
    failed = false;
    Step t = run(k);
    if (!closed && !failed && W0 > 0.0) {
        if (!quiet()) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: %s: its relief found no discharge within the step of %.4g min "
                          "at %.4g min that its end's state passes through its area (parameter "
                          "36): a smaller time step is needed; not calculated.",
                          vesselName(base).c_str(), base.dt * 60.0, double(system_time));
            prnmsg(ReliefEndUnsolved);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        t.status(ReliefEndUnsolved);
    }
    return t;
}

/// The share of the vessel's volume its vapour space takes above which a vessel holding liquid
/// has its pressure set by the vapour: a lift of its relief below the smallest tried is searched
/// for.
constexpr double VapourSpaceShare = 0.01;

/// The step of a vessel with a relief valve, the valve's discharge solved within the step. A
/// valve that opens, at its whole area rated on the step's start, would take the pressure below
/// its set pressure where it can pass more than the step needs (a heated liquid's boil-off
/// through a valve sized above it), and a valve shut at the step's start lets a step that ends
/// above its set pressure pass it. The valve passes instead what ends the step at its set
/// pressure: the flow through the smallest part of its area that does, rated on the step's
/// start (the swell of the liquid, and so the liquid the discharge carries, follow that flow).
/// Each trial runs the step's balances and state from its start. A valve whose whole area leaves
/// the pressure at or above its set pressure discharges through it all, and the share of the
/// holdup it may take in a step holds.
Step reliefLiftSearch(Step& s)
{
    DVESL_INPUT& r = s.rec;
    DVESL_INPUT start = r;
    Step base(s);
    const float status0 = start.params[0];
    const double Pset = s.par[39], area = s.par[36];
    bool failed = false;
    const auto run = [&](double f) {
        r = start;
        Step t(base);
        if (f < 1.0 && !reliefFlows(t, f * area))
            failed = true;
        balances(t);
        failed = failed || r.params[0] != status0;
        return t;
    };
    if (!reliefOpen) {
        // Shut at the start: a step that ends at or below the set pressure keeps it shut.
        Step shut(base);
        balances(shut);
        if (r.params[0] != status0 || !(r.P > Pset))
            return shut;
        r = start;
        if (!quiet())
            prnmsg(2838);
        tav::useDefaultInput(r.params[37], 0.953, vesselName(s), 37,
                             "the relief discharge coefficient");
        base.reliefX0 = r.params[55];
        if (!reliefFlows(base, area)) {
            prnmsg(2839, int(r.params[1]));
            base.status(-2839);
            Step t(base);
            balances(t);
            return t;
        }
        reliefOpen = true;
        r.params[7] = 1.0f;
        start = r;
    }
    // The smallest part of the area that ends the step at or below the set pressure: a valve
    // lifts from its seat until the pressure holds (a larger flow may swell the liquid into the
    // discharge and hold less).
    double lo = 0.0, hi = 1.0, glo = 0.0, ghi = 0.0;
    bool found = false;
    // The search starts a little below the part the last step lifted to, where there is one (a
    // vessel riding at its set pressure lifts about as far each step), else at a trace.
    const int id = int(s.par[1]);
    const auto last = lastLift().find(id);
    double from = 1e-4;
    if (last != lastLift().end() && last->second > 3e-4 && last->second < 1.0) {
        failed = false;
        (void)run(last->second / 1.5);
        if (!failed && r.P > Pset) {
            lo = last->second / 1.5;
            glo = r.P - Pset;
            from = last->second;
        }
    }
    for (double f = from; f < 1.0 && !found; f *= from > 1e-4 ? 1.5 : 3.0) {
        failed = false;
        (void)run(f);
        if (failed)
            break;
        const double g = r.P - Pset;
        if (g <= 0.0) {
            hi = f;
            ghi = g;
            found = true;
        } else {
            lo = f;
            glo = g;
        }
    }
    if (!found) {
        // No part holds it: the whole area, rated on the step's start, where it ends at or
        // above the set pressure (or a trial failed).
        failed = false;
        Step whole = run(1.0);
        if (!failed && r.P < Pset && lo > 0.0) {
            ghi = r.P - Pset;
            found = true;
        } else if (!failed && start.params[55] >= 0.999f) {
            return endRatedRelief(base, start);
        } else {
            reliefShare(whole, start);
            reliefWholeFlow = whole.reliefW;
            return whole;
        }
    }
    bool closed = false;
    double f = hi;
    // Where the smallest part tried already takes the pressure below its set pressure, the valve
    // may not need to lift at all: shut all the step, the vessel ends where its feed and heat
    // leave it, and where that is at or below its set pressure (a gas relieved down to its set
    // pressure, a boiling liquid's last trace gone) the valve reseats there and stays shut.
    // Where the shut step ends above it, the part that holds it lies below the smallest tried:
    // the search closes in between the shut valve and that part (a trickle rated on the step's
    // start, kept over a step in which the vapour it is drawn from stops being made, would take
    // the pressure below its set pressure by as much as the step is long). A liquid that fills
    // the vessel swings its pressure by far for a trickle: its step is judged by the swing it
    // may take instead.
    const bool gasOnly = !(fmass(start.light) + fmass(start.heavy) > 0.0);
    const bool vapourSpace = base.Vv > VapourSpaceShare * base.shape.Vtot;
    bool fromShut = false;
    if (found && (gasOnly || vapourSpace) && lo == 0.0 && ghi < -1e-5 * Pset) {
        r = start;
        Step shut(base);
        std::fill_n(r.reliefOut, 200, 0.0f);
        r.reliefOutH = 0.0f;
        r.reliefVf = 0.0f;
        balances(shut);
        const double g = r.P - Pset;
        if (r.params[0] == status0 && std::isfinite(g)) {
            if (g <= 1e-5 * Pset) {
                reliefOpen = false;
                lastLift().erase(id);
                return shut;
            }
            glo = g;
            fromShut = true;
        } else {
            // The shut step found no end (a trace of liquid at its dew point may not close the
            // volume flash): the search goes on down from the smallest part tried until one
            // ends above the set pressure.
            const double least = 1e-4 * hi;
            for (double down = hi / 3.0; down > least && !fromShut; down /= 3.0) {
                failed = false;
                (void)run(down);
                if (failed)
                    break;
                const double gd = r.P - Pset;
                if (std::fabs(gd) <= 1e-5 * Pset) {
                    hi = down;
                    ghi = gd;
                    break;
                }
                if (gd > 0.0) {
                    lo = down;
                    glo = gd;
                    fromShut = true;
                } else {
                    hi = down;
                    ghi = gd;
                }
            }
        }
    }
    f = hi;
    if (found && (lo > 0.0 || fromShut)) {
        int side = 0;
        // The end's pressures found at each side of the bracket (glo and ghi are halved by the
        // search, these are not).
        double atLo = glo, atHi = ghi;
        f = lo - glo * (hi - lo) / (ghi - glo);
        for (int pass = 0; pass < 40; ++pass) {
            if (!(f > lo && f < hi))
                f = 0.5 * (lo + hi);
            failed = false;
            (void)run(f);
            if (failed)
                break;
            const double g = r.P - Pset;
            if (std::fabs(g) <= 1e-5 * Pset) {
                closed = true;
                break;
            }
            // Regula falsi, halving the value kept on one side twice running (Illinois).
            if (g > 0.0) {
                lo = f;
                glo = g;
                atLo = g;
                if (side == 1)
                    ghi *= 0.5;
                side = 1;
            } else {
                hi = f;
                ghi = g;
                atHi = g;
                if (side == -1)
                    glo *= 0.5;
                side = -1;
            }
            // The end's pressure is found to the volume flash's fit of the vessel's volume: its
            // answer steps by that much where the flash takes one iteration more, and a lift
            // closed in to its last digits can straddle such a step. Where both sides end within
            // that of the set pressure, the side nearer to it holds it as far as the state is
            // known; a wider step there is a jump no lift bridges.
            if (hi - lo <= 1e-7 * hi && std::fabs(atLo) <= VolumeFitTolerance * Pset &&
                std::fabs(atHi) <= VolumeFitTolerance * Pset) {
                f = std::fabs(atLo) <= std::fabs(atHi) ? lo : hi;
                closed = true;
                break;
            }
            f = lo - glo * (hi - lo) / (ghi - glo);
        }
    } else if (found) {
        // The smallest part tried already ends at or below it: a trickle holds the pressure.
        closed = std::fabs(ghi) <= 1e-5 * Pset || ghi <= 0.0;
    }
    failed = false;
    Step t = run(f);
    lastLift()[id] = f;
    if (!closed && !failed) {
        if (!quiet()) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: %s: its relief found no discharge within the step of %.4g min "
                          "at %.4g min that holds its set pressure, %.5g psia (parameter 39); "
                          "not calculated.",
                          vesselName(s).c_str(), s.dt * 60.0, double(system_time), Pset);
            prnmsg(ReliefUnsolved);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        t.status(ReliefUnsolved);
    }
    return t;
}

/// The step of a relief valve that lifts as far as holds its set pressure. A boiling liquid's
/// swell grows with the vapour the valve draws through its surface, and a lift that swells it
/// into the nozzle relieves liquid and holds the pressure less: a search over the lift could
/// settle on a two-phase discharge where a smaller lift relieving vapour alone holds the pressure
/// with the swollen liquid below the nozzle. The step is first searched with the valve passing
/// vapour alone: where the lift found keeps the swell below the nozzle, or the valve stays shut,
/// that step is the vessel's (searched once more for its messages); else the liquid reaches the
/// nozzle at the vapour flow that holds the pressure, and the search rates the two-phase
/// discharge.
Step modulatedReliefStep(Step& s)
{
    DVESL_INPUT& r = s.rec;
    const DVESL_INPUT entry = r;
    const bool open = reliefOpen;
    const double whole = reliefWholeFlow, W = s.reliefW, X0 = s.reliefX0;
    const int id = int(s.par[1]);
    const auto had = lastLift().find(id);
    const bool hadLift = had != lastLift().end();
    const double lift = hadLift ? had->second : 0.0;
    const auto restore = [&] {
        r = entry;
        reliefOpen = open;
        reliefWholeFlow = whole;
        s.reliefW = W;
        s.reliefX0 = X0;
        if (hadLift)
            lastLift()[id] = lift;
        else
            lastLift().erase(id);
    };
    const auto vapourSearch = [&](bool& rated) {
        reliefVapourOnly = true;
        rated = !reliefOpen || reliefFlows(s, s.par[36]);
        Step t = rated ? reliefLiftSearch(s) : Step(s);
        reliefVapourOnly = false;
        return t;
    };
    bool rated = false;
    reliefVapourTrial = true;
    const Step trial = vapourSearch(rated);
    reliefVapourTrial = false;
    const auto found = lastLift().find(id);
    const bool held = found != lastLift().end() && found->second < 1.0 &&
                      found->second * s.par[36] == reliefRatedArea;
    const bool keep =
        rated && r.params[0] == entry.params[0] && (!reliefOpen || (held && !reliefSwollen));
    (void)trial;
    restore();
    if (keep)
        return vapourSearch(rated);
    return reliefLiftSearch(s);
}

/// "Error: a dynamic vessel full of liquid: its relief's whole area cannot pass the liquid that
/// does not fit at its set pressure."
constexpr short LiquidReliefShort = 6350;

/// Whether the vessel's relief takes what its step feeds beyond the vessel's volume as liquid: a
/// relief valve (parameter 36; not a rupture disc) with its set pressure above its back pressure on
/// a vessel whose pressure its holdup sets in its volume, in a flow-driven step.
bool relievesLiquid(const Step& s)
{
    const float* par = s.par;
    const short mode = s.mode();
    return par[36] > 0.0f && short(par[56]) != 2 && par[39] > 0.0f && par[39] > par[40] &&
           EquationBase == 0 && !RunningDynaPress && RunDIERSSim == 0 && Dynamics != 3 &&
           mode >= 1 && mode <= 3 && !s.fixedP && short(par[64]) != 1;
}

/// The step of a vessel that its feed fills with liquid under a relief: a liquid has no room to
/// take what the step feeds beyond the vessel's volume but through the relief, so the vessel
/// ends full at the relief's set pressure, which the relief holds by passing the liquid that
/// does not fit there (the holdup with the step's feed mixed in). Where the holdup, all of it
/// liquid at the set pressure, would not fill the vessel by the step's end, no step is taken
/// (taken false) and the vessel steps with its vapour space. Where the relief's whole area
/// cannot pass that liquid at its set pressure the vessel fails by name.
Step liquidFullReliefStep(Step& s, bool& taken)
{
    DVESL_INPUT& r = s.rec;
    float* par = s.par;
    taken = false;
    const double Pset = par[39], Vtot = s.shape.Vtot, dt = s.dt;
    if (!relievesLiquid(s) || !(dt > 0.0) || !(Vtot > 0.0))
        return s;
    // What the vessel holds at the step's end with no relief, less its other outlets' draws.
    Comps z {};
    double nz = 0.0;
    for (int i = 0; i < ncomp(); ++i) {
        const double n =
            double(r.total[i]) + r.inlet[i] * dt - s.wL[std::size_t(i)] - s.wV[std::size_t(i)];
        z[std::size_t(i)] = float(std::max(0.0, n));
        nz += z[std::size_t(i)];
    }
    if (!(nz > 0.0))
        return s;
    const double T0 = s.T;
    Contents at {};
    Comps zc = z;
    // Only a holdup that is all liquid at the set pressure fills the vessel with it.
    if (tpFlash(zc, T0, Pset, 0.0, at) != 0 || sum(at.V.data()) > 1e-9 * nz)
        return s;
    const double Vz = dvsl_liq_volume(z.data(), T0, Pset);
    if (!(Vz >= Vtot))
        return s;
    // A full vessel ends within the volume flash's fit beyond its volume, its state the
    // liquid's at the relief's pressure (as the step's balances take a liquid that fills the
    // vessel under a relief).
    const double target = Vtot * (1.0 + 0.5 * VolumeFitTolerance);
    const double vm = Vz / nz; // molar volume [ft3/lbmol]
    const DVESL_INPUT start = r;
    const float status0 = start.params[0];
    const auto run = [&](double L, double P, bool trial) {
        r = start;
        Step t(s);
        for (int i = 0; i < ncomp(); ++i)
            r.reliefOut[i] = float(L * z[std::size_t(i)] / nz);
        r.reliefOutH = float(phaseEnthalpy(r.reliefOut, T0, P, 0));
        r.reliefVf = 0.0f;
        fullReliefP = P;
        fullReliefTrial = trial;
        balances(t);
        fullReliefP = 0.0;
        fullReliefTrial = false;
        return t;
    };
    // The rate [lbmol/h] that leaves the vessel full at P, each trial's volume moving it.
    const auto fill = [&](double P, double& L) {
        // (A feed that just fills the vessel within the step leaves the relief nothing.)
        L = std::max(0.0, (Vz - target) / vm / dt);
        for (int pass = 0; pass < 8; ++pass) {
            (void)run(L, P, true);
            const double V = liquidVolumeOf(r.light, r.T, r.P) + liquidVolumeOf(r.heavy, r.T, r.P);
            if (r.params[0] != status0 || !std::isfinite(V))
                return false;
            const double g = (V - target) / Vtot;
            if (std::fabs(g) <= 1e-6 || (L == 0.0 && g < 0.0))
                return true;
            L = std::max(0.0, L + g * Vtot / vm / dt);
        }
        return true;
    };
    double L = 0.0;
    if (!fill(Pset, L)) {
        r = start;
        return s;
    }
    taken = true;
    const double mw = fmass(z.data()) / nz;
    // The relief's liquid flow [lb/h] at P through its whole area, rated on the holdup the
    // vessel ends with.
    const auto capacity = [&](double P) {
        Step c(s);
        c.T = r.T;
        c.P = P;
        c.h = r.params[43];
        c.VL = r.params[46];
        DVESL_INPUT kept = r;
        const double W = reliefFlows(c, par[36]) ? c.reliefW : -1.0;
        r = kept;
        return W;
    };
    tav::useDefaultInput(par[37], 0.953, vesselName(s), 37, "the relief discharge coefficient");
    const double P = Pset;
    const double W = capacity(Pset);
    Step t = run(L, P, false);
    reliefOpen = true;
    par[7] = 1.0f;
    if (r.params[0] != status0)
        return t;
    if (!(W >= 0.0) || W < (1.0 - 1e-5) * L * mw) {
        if (!quiet()) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: %s: full of liquid at %.4g min, its relief passes at most "
                          "%.5g lb/h of it at its set pressure, %.5g psia, where %.5g lb/h does "
                          "not fit; not calculated.",
                          vesselName(s).c_str(), double(system_time), std::max(W, 0.0), Pset,
                          L * mw);
            prnmsg(LiquidReliefShort);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        t.status(LiquidReliefShort);
    }
    return t;
}

} // namespace

namespace {
std::map<int, double>& vesselTrialPressures()
{
    static std::map<int, double> trials;
    return trials;
}
} // namespace

double reliefStretchedPressure(double Pset, double y)
{
    if (!(Pset > 0.0) || !(y > Pset))
        return y;
    const double band = ReliefLiftBand * Pset, stretch = ReliefStretch * Pset;
    return y < Pset + stretch ? Pset + (y - Pset) * band / stretch : y - stretch + band;
}

double reliefStretchedVariable(double Pset, double P)
{
    if (!(Pset > 0.0) || !(P > Pset))
        return P;
    const double band = ReliefLiftBand * Pset, stretch = ReliefStretch * Pset;
    return P < Pset + band ? Pset + (P - Pset) * stretch / band : P + stretch - band;
}

void setVesselTrialPressure(int id, double P)
{
    vesselTrialPressures()[id] = P;
}

void clearVesselTrialPressures()
{
    vesselTrialPressures().clear();
}

void dvslStepCalc(DVESL_INPUT& rec);

/// The step of the holdup of rec. A step whose draws took the stirred holdup's closed form of one
/// liquid and whose end boils (a vapour appeared within it) is taken again with its draws of the
/// step's start and its inflow's mixture, as any step in which a phase appears.
void dvsl_calc(DVESL_INPUT& rec)
{
    if (stirredOff) {
        dvslStepCalc(rec);
        return;
    }
    const auto start = std::make_unique<DVESL_INPUT>(rec);
    const StepStartEnergy known = stepStart;
    stirredPhaseAppeared = false;
    dvslStepCalc(rec);
    if (!stirredPhaseAppeared)
        return;
    std::memcpy(static_cast<void*>(&rec), start.get(), sizeof rec);
    stepStart = known;
    stirredOff = true;
    dvslStepCalc(rec);
    stirredOff = false;
    stirredPhaseAppeared = false;
}

void dvslStepCalc(DVESL_INPUT& rec)
{
    Step s(rec);
    float* par = rec.params;
    par[66] = 0.0f;
    vapourAskedMore = liquidAskedMore = false;
    const short vapourStream = outletStream(0);
    float dp = 0.0f, felt = 0.0f;
    if (vapourStream > 0 && FeelDownStreamPressure(vapourStream, &dp, &felt) == 0 && felt > 0.0f)
        s.pDown = felt;
    s.fixedP = short(par[65]) == 1 || s.mode() == 0 ||
               (RunningDynaPress && s.pDown > 0.0 && int(par[32]) < 3 && par[33] == 0.0f);
    s.shape = shapeOf(par);
    s.dt = system_time_step / 60.0;
    double up = 0.0, low = 0.0;
    s.h = par[43];
    s.h2 = par[13] != 0.0f ? par[44] : 0.0f;
    (void)Calc_Vessel_Liq_Volume(s.shape.R, s.shape.L, s.shape.k, s.shape.hori, s.shape.Vtot,
                                 s.shape.Vx, s.h, s.h2, &up, &low, s.shape.type);
    s.VL = up;
    s.V2 = low;
    s.Vv = s.shape.Vtot - s.VL - s.V2;
    // A holdup that filled the vessel to the volume flash's tolerance has no vapour space.
    if (s.Vv < 0.0 && s.Vv >= -VolumeFitTolerance * s.shape.Vtot)
        s.Vv = 0.0;
    if (s.Vv < 0.0) {
        s.Vv = 0.0;
        if (!quiet())
            prnmsg(2853);
        if (!(OTSTimeScale > 0.0f))
            s.status(2853);
    }
    s.T = par[41];
    s.P = par[42];
    if (short(par[64]) == 1)
        s.P = par[6];
    const bool start =
        (system_time < 1e-10f && IResetInitialState == 0) || (Dynamics == 3 && par[14] <= 0.0f);
    // A vessel held at a temperature starts from its charge at the charge's own temperature and
    // is brought to the held one by its first step, which takes the heat that needs: filling the
    // holdup at the held temperature would start it with another amount at the charge's
    // pressure, and no heat.
    const bool held = s.mode() == 3 && par[23] > 0.0f;
    if (held && !(start && s.T > 0.0))
        s.T = par[23];
    if (!(s.T > 0.0))
        s.T = 519.67;
    if (!(s.P > 0.0))
        s.P = 14.696;
    s.Pfix = par[6] > 0.0f ? par[6] : 14.696;
    if (RunningDynaPress) {
        const auto trial = vesselTrialPressures().find(int(par[1]));
        if (trial != vesselTrialPressures().end() && float(trial->second) == par[6])
            s.Pfix = trial->second;
    }

    runStart = system_time < 1e-10f && IResetInitialState == 0;
    if (runStart) {
        saidEmpty().erase(int(par[1]));
        saidHeatsNothing().erase(int(par[1]));
        saidUnresolvedHeat().erase(int(par[1]));
        saidThrough().erase(int(par[1]));
        for (int k = 1; k <= 2; ++k)
            saidShortLiquid().erase(int(par[1]) * 10 + k);
        lastLift().erase(int(par[1]));
        swellingRelief().erase(int(par[1]));
    }
    if (start) {
        startOfRun(s);
        ChargedStart& charged = chargedStart()[int(par[1])];
        for (int i = 0; i < ncomp(); ++i)
            charged.n[std::size_t(i)] = double(rec.total[i]);
    }
    if (held)
        s.T = par[23];
    // (A step taken again records its start once.)
    if (system_time < 1e-10f && !limitPass && !stirredOff)
        record_dvsl_hist(rec, system_time / 60.0);
    s.H0 = startEnthalpy(rec);
    // An empty vessel holds no energy, its pressure's P V term none either.
    s.PV0 = sum(rec.total) > 0.0 ? rec.P * s.shape.Vtot * 0.1852 : 0.0;
    if (s.startPV >= 0.0)
        s.PV0 = s.startPV;
    if (!stepStart.known) {
        stepStart = {true, s.onInternalEnergy(), s.onInternalEnergy() ? s.H0 - s.PV0 : s.H0,
                     s.shape.Vtot};
        std::copy_n(rec.total, 200, stepStart.held.begin());
        stepStart.P = s.P;
    }
    for (auto& out : rec.liquidOut)
        std::fill_n(out, 200, 0.0f);
    std::fill_n(rec.liquidOutH, 3, 0.0f);
    std::fill_n(rec.reliefOut, 200, 0.0f);
    rec.reliefOutH = 0.0f;
    rec.reliefVf = 0.0f;

    reliefWholeFlow = 0.0;
    levelPredictor(s);
    liquidOutflows(s);
    {
        // The valve passes what the vapour outlet draws from: the vapour, or the one fluid that
        // fills the vessel.
        double Hdrawn = 0.0;
        bool oneFluid = false;
        float* drawn = vapourOutletSource(s, rec, s.T, s.P, Hdrawn, oneFluid);
        valveOutletVessel(s, sum(drawn) > 0.0 ? drawn : rec.inlet);
    }
    vapourOutflow(s, false);
    const bool endRated = drawRatedOnEnd(s);
    if (!endRated)
        vapourOutflow(s);
    reverseInlets(s);
    reliefStep(s);
    s.fireQ = fireHeat(s);
    {
        bool taken = false;
        Step full = liquidFullReliefStep(s, taken);
        if (taken) {
            drainedLiquidT =
                full.liquidDrained ? (full.drainedT > 0.0 ? full.drainedT : full.T) : 0.0;
            return;
        }
    }
    const double before = s.P;
    if (endRated || reliefModulates(s)) {
        if (endRated)
            reliefShare(s, rec);
        Step solved = endRated ? endRatedStep(s) : modulatedReliefStep(s);
        drainedLiquidT =
            solved.liquidDrained ? (solved.drainedT > 0.0 ? solved.drainedT : solved.T) : 0.0;
        reliefSwing(solved, before);
        return;
    }
    if (discVentsVapour(s)) {
        DVESL_INPUT open = rec;
        Step base(s);
        Step solved = endRatedRelief(base, open);
        drainedLiquidT =
            solved.liquidDrained ? (solved.drainedT > 0.0 ? solved.drainedT : solved.T) : 0.0;
        return;
    }
    reliefShare(s, rec);
    if (reliefOpen)
        reliefWholeFlow = s.reliefW;
    balances(s);
    drainedLiquidT = s.liquidDrained ? (s.drainedT > 0.0 ? s.drainedT : s.T) : 0.0;
    reliefSwing(s, before);
}

void record_dvsl_hist(DVESL_INPUT& rec, double hours)
{
    float* par = rec.params;
    if ((RunningDynaPress && DynaNoRecord) || par[15] == 0.0f)
        return;
    short cached = 0, existed = 0;
    const int fd = Get_DVSLHist_FileHandle(short(par[1]), &cached, &existed);
    if (fd < 0)
        return;
    const float values[DvslHistValues] = {par[41], par[42], par[46],     par[47], par[48],
                                          par[43], par[44], rec.H,       rec.Hv,  rec.Hl,
                                          rec.Hh,  par[50], rec.utilOutT};
    put_dvsl_hist(short(fd), nc, int(par[14]), DvslHistValues, float(hours), values, rec.vapour,
                  rec.light, rec.heavy);
    if (!cached)
        tav::fileClose(fd);
    par[14] += 1.0f;
}

void dvsl()
{
    if (!sinp || !sout || !sdir)
        return;
    uspec[0] = 0.0f;
    if (Dynamics == 0) {
        steadyState();
        return;
    }
    dynamicStep();
}

namespace {

/// The share of the shortest time constant of its holdups (each phase's amount over what its
/// outlets draw of it, the whole holdup's over its feed) that one internal step of the vessel
/// takes: its draws carry the compositions and amounts the internal step starts with, which
/// stay close to the step's over a tenth of their time constant.
constexpr double SubStepShare = 0.1;

/// The most internal steps a step of the run is taken in.
constexpr int MostSubSteps = 1000;

/// The share of the run's step the first internal step of a run takes, before the holdup it
/// starts with gives its time constants.
constexpr double FirstSubStepShare = 1e-4;

/// The share of the whole holdup (in moles) below which a phase's time constant does not bound
/// the internal steps.
constexpr double TracePhaseShare = 1e-6;

/// "Note: a dynamic vessel's step was taken in internal steps."
constexpr short SubStepsTaken = 6163;

/// "Error: a dynamic vessel's step needs more internal steps than it may take; not calculated."
constexpr short SubStepsExceeded = 6164;

/// Whether the last step of each vessel (by id) ended with its vapour and its liquid outlets
/// asking more than the phase held.
std::map<int, std::pair<bool, bool>>& askedMore()
{
    static std::map<int, std::pair<bool, bool>> asked;
    return asked;
}

/// The rates [lbmol/h] at which the vapour, the liquid and the whole holdup grew within the last
/// internal step where they grew by more than a share of what they held, else 0: a phase (or a
/// vessel) filling from a trace is followed at the pace it fills, n over that rate, however fast
/// it turns over.
double vapourGrowth = 0.0, liquidGrowth = 0.0, holdupGrowth = 0.0;
/// The shortest time constant holdupTimeConstant gave last is a filling phase's or the jacket's:
/// the internal steps it bounds (a few tens for each tenfold growth of a phase, at most half the
/// most for the jacket) are counted apart from the others, which the step's share of the fastest
/// turnover keeps within the most internal steps.
bool tauOfGrowth = false;

/// How many of the jacket's shortest time constants one internal step may span: the duty taken
/// along the exponential approach is exact for a heat capacity that does not change within the
/// step, and a few time constants keep what a changing one moves small.
constexpr double JacketSpan = 3.0;

/// The share of the whole holdup (in moles) below which a phase that runs out within a step
/// bounds no internal step by the moment it ends.
constexpr double PhaseEndShare = 1e-4;

/// The share past the moment a falling phase runs out, at the rate of the last internal step,
/// at which the next internal step ends.
constexpr double PhaseEndOvershoot = 1e-3;

/// The share of its amount by which a phase grows within an internal step that counts.
constexpr double GrowthShare = 1e-3;

/// The share of its own time constant (what it draws over how fast that moves) over which an
/// internal step takes a liquid draw rated at its start's state (a control valve's flow at the
/// start's pressure): the first-order step draws about half that share too much of what the
/// draw moves by, a per cent of it over a fiftieth.
constexpr double StartRatedDrawStepShare = 0.02;

/// The most [lbmol] an outlet's trace draw (1e-13 lbmol a step, which keeps its state defined)
/// takes in one internal step, with room for the round-off of its rate.
constexpr double TraceDrawEachStep = 1e-12;

/// The longest internal step [min] each vessel's (by id) draws rated at its state allowed over
/// its last internal steps, a share of each one's own time constant; 0 where none moved.
std::map<int, double>& lastDrawTau()
{
    static std::map<int, double> taus;
    return taus;
}

/// The rates [lbmol/h] of the vapour outlet and liquid outlets 1 to 3 of a record.
std::array<double, 4> drawRates(const DVESL_INPUT& r)
{
    std::array<double, 4> rates {sum(r.vapourOut), 0.0, 0.0, 0.0};
    for (std::size_t k = 0; k < 3; ++k)
        rates[k + 1] = sum(r.liquidOut[k]);
    return rates;
}

/// "Warning: a dynamic vessel's step whose draws the network sets is long beside its time
/// constant."
constexpr short NetworkStepKept = 6295;

/// What the run said of each vessel (by id) whose step its network set was long.
std::map<int, std::string>& saidStepKept()
{
    static std::map<int, std::string> said;
    return said;
}

/// "Warning: an equation-based step long for a vessel's first-order balance."
constexpr short EquationStepFirstOrder = 6297;

/// The vessels (by id) whose run said already that its equation-based step was long against
/// the first-order error of its balance.
std::map<int, std::string>& saidFirstOrder()
{
    static std::map<int, std::string> said;
    return said;
}

/// The first-order error estimates of each vessel's equation-based steps (by id), added up over
/// the run: the error of the printed holdup builds up from step to step.
std::map<int, double>& firstOrderErrorSum()
{
    static std::map<int, double> sum;
    return sum;
}

/// The vessels (by id) whose run said already that a step took internal steps.
std::set<int>& saidSubSteps()
{
    static std::set<int> said;
    return said;
}

/// The share of what it holds its relief may pass in one internal step, below the share a step
/// may take at most (ReliefShareOfHoldup), so that a step the bound sets keeps within it.
constexpr double ReliefSubStepShare = 0.9 * ReliefShareOfHoldup;

/// The share of what is left to its set pressure a shut relief's vessel may rise by in one
/// internal step: the steps close in on the pressure it lifts at.
constexpr double ReliefApproachShare = 0.5;
/// The share of its set pressure below it a shut relief's vessel counts as near it.
constexpr double ReliefNearShare = 0.1;
/// How many times its last one the next internal step takes where the holdup kept still.
constexpr double StillGrowth = 4.0;
/// The share of its pressure a shut relief's vessel may rise by in one internal step.
constexpr double ReliefPressureShare = 0.1;

/// The longest internal step [min] a vessel with a relief valve may take next, 0 where its relief
/// bounds none: a relief open at its whole area, or lifted on a vessel without a feed, passes at
/// most ReliefSubStepShare of the holdup's mass in it (its flow over the last internal step), an
/// open one moves the pressure by
/// at most the swing it may take, and a shut one whose vessel rose by rise psia over the last
/// internal step of last min rises by at most ReliefApproachShare of what is left to its set
/// pressure. Over a longer step the discharge rated on its start takes more than the vessel can
/// pass while it holds its set pressure, and a step that passes the set pressure by far leaves
/// the relief to take back in one step what it would have passed over many.
double reliefStepBound(const DVESL_INPUT& rec, double rise, double last)
{
    const double Pset = rec.params[39];
    if (!(rec.params[36] > 0.0f) || !(Pset > 0.0))
        return 0.0;
    // A relief that lifted as far as held its set pressure on a fed vessel passes what the feed
    // brings (the holdup it draws through is the feed's): only the swing bounds the step. One
    // that relieves what the holdup boils off or expands by passes it at most the share.
    const bool fed = sum(rec.inlet) > 0.0;
    const double W = reliefWholeFlow > 0.0 || fed
                         ? reliefWholeFlow
                         : fmass(const_cast<float*>(rec.reliefOut)); // lb/h
    const double held = fmass(const_cast<float*>(rec.total));        // lb
    if (sum(rec.reliefOut) > 0.0 && !(W > 0.0)) {
        const double moved = std::fabs(rise);
        return moved > 0.0 && last > 0.0 ? ReliefSwingShare * Pset / moved * last : 0.0;
    }
    if (W > 0.0 && held > 0.0) {
        // An open relief holds its vessel near its set pressure: a step that moved the pressure
        // more than the swing it may take is followed by shorter ones.
        const double bound = ReliefSubStepShare * held / W * 60.0;
        const double moved = std::fabs(rise);
        return moved > 0.0 && last > 0.0 ? std::min(bound, ReliefSwingShare * Pset / moved * last)
                                         : bound;
    }
    const double below = Pset - double(rec.P);
    if (!(last > 0.0))
        return 0.0;
    // A shut relief's vessel near its set pressure that did not rise over a short step may still
    // reach it within a long one: the steps grow from the last.
    if (!(rise > 0.0))
        return double(rec.P) > (1.0 - ReliefNearShare) * Pset ? StillGrowth * last : 0.0;
    // At its set pressure the next step lifts it: it grows from the last until the relief's
    // flow bounds it.
    if (!(below > 1e-3 * Pset))
        return 2.0 * last;
    // A pressure set by a heated liquid's vapour pressure climbs ever faster: each step moves
    // it by at most a share of itself, too.
    return std::min(ReliefApproachShare * below, ReliefPressureShare * double(rec.P)) / rise * last;
}

/// The shortest time constant [min], above fastest, of the holdup of rec against the rates of
/// its draws and feed [lbmol/h] (its outlets' flows of the last internal step or of the run's
/// last step); 0 where it holds nothing or nothing flows.
double holdupTimeConstant(const DVESL_INPUT& rec, double fastest)
{
    double tau = 0.0;
    tauOfGrowth = false;
    const double nT = sum(rec.total);
    // A phase that holds next to nothing of the holdup is one its outlet draws through (from
    // what it holds and is fed within the step, at their mixture's composition): its draw's
    // composition is the holdup's, whatever the step.
    const auto against = [&](double n, double rate, double growth) {
        if (!(rate > 0.0) || !(n >= TracePhaseShare * nT))
            return;
        double t = n / rate * 60.0;
        if (t < fastest) {
            if (!(growth > 0.0))
                return;
            t = std::max(t, n / growth * 60.0);
            if (tau == 0.0 || t < tau)
                tauOfGrowth = true;
        } else if (tau == 0.0 || t < tau) {
            tauOfGrowth = false;
        }
        if (tau == 0.0 || t < tau)
            tau = t;
    };
    const double nV = sum(rec.vapour), nL = sum(rec.light) + sum(rec.heavy);
    // A liquid its outlet asked more of than it held is one the outlet draws through, at the
    // rate its inflow keeps it: no internal step follows it. (A vapour drawn through from a
    // trace fills with the gas fed and the liquid's vapour within the step: it is followed.)
    if (!vapourAskedMore)
        against(nV, sum(rec.vapourOut), vapourGrowth);
    against(nV, sum(rec.reliefOut), vapourGrowth);
    double liquid = 0.0;
    for (const auto& out : rec.liquidOut)
        liquid += sum(out);
    if (!liquidAskedMore)
        against(nL, liquid, liquidGrowth);
    // The holdup its outlets draw through holds what the feed of an internal step leaves: its
    // turnover is the internal step's own.
    if (!vapourAskedMore && !liquidAskedMore)
        against(nT, sum(rec.inlet), holdupGrowth);
    // A jacket's utility (thermal mode 2) bounds each internal step to a few of its time
    // constants, taking its duty along the holdup's exponential approach over it (balances);
    // over at most half the most internal steps, beyond which the steps span more of them.
    if (int(rec.params[2]) == 2 && nT > 0.0) {
        const double tj = jacketTimeConstant(rec);
        if (tj > 0.0) {
            const double t = std::max(JacketSpan * tj / SubStepShare, 2.0 * fastest);
            if (tau == 0.0 || t < tau) {
                tau = t;
                tauOfGrowth = true;
            }
        }
    }

    // A holdup emptied by its draws turns over in no time: that bound is the draw's own.
    return tau > 0.0 && nT > 0.0 ? tau : 0.0;
}

/// The relative move of a phase's amount or of a component's share of it within an internal
/// step below which the holdup counts as left as it was.
constexpr double StillChange = 1e-4;

/// The phases a record holds, to compare with another's.
struct Phases
{
    std::array<Comps, 3> n {};
    explicit Phases(const DVESL_INPUT& r)
    {
        for (int i = 0; i < ncomp(); ++i) {
            n[0][std::size_t(i)] = r.vapour[i];
            n[1][std::size_t(i)] = r.light[i];
            n[2][std::size_t(i)] = r.heavy[i];
        }
    }
    /// The largest relative move, from these to r's, of a phase's amount or of a component's
    /// amount in it against the phase's.
    double moved(const DVESL_INPUT& r) const
    {
        const Phases after(r);
        double most = 0.0;
        for (std::size_t p = 0; p < 3; ++p) {
            const double was = sum(n[p].data()), is = sum(after.n[p].data());
            const double scale = std::max(was, is);
            if (!(scale > 0.0))
                continue;
            most = std::max(most, std::fabs(is - was) / scale);
            for (int i = 0; i < ncomp(); ++i)
                most = std::max(most, std::fabs(after.n[p][std::size_t(i)] - n[p][std::size_t(i)]) /
                                          scale);
        }
        return std::isfinite(most) ? most : 1.0;
    }
};

/// What the liquid drawn by outlet k (from 1) holds at the end of a step, in lb, above the
/// limit its flow type (4 to 6) holds it at (below it: negative); 0 for other outlets.
double heldAboveLimit(const DVESL_INPUT& r, int k)
{
    const float* par = r.params;
    const int type = int(par[25 + k]);
    if (type < 4 || type > 6)
        return 0.0;
    float* light = const_cast<float*>(r.light);
    float* heavy = const_cast<float*>(r.heavy);
    const bool heavySource = k == 2 ? sum(heavy) >= 1e-10 : !(sum(light) >= 1e-10);
    float* x = heavySource ? heavy : light;
    const double n = sum(x), mass = fmass(x);
    if (type == 5)
        return n > 0.0 ? (n - (heavySource ? par[69] : par[68])) * mass / n
                       : -double(heavySource ? par[69] : par[68]);
    if (type == 6)
        return mass - (heavySource ? par[71] : par[70]);
    const Shape shape = shapeOf(par);
    const double h = par[43], h2 = par[13] != 0.0f ? par[44] : 0.0f;
    double VL = 0.0, V2 = 0.0, up = 0.0, low = 0.0;
    (void)Calc_Vessel_Liq_Volume(shape.R, shape.L, shape.k, shape.hori, shape.Vtot, shape.Vx, h, h2,
                                 &VL, &V2, shape.type);
    if (heavySource) {
        (void)Calc_Vessel_Liq_Volume(shape.R, shape.L, shape.k, shape.hori, shape.Vtot, shape.Vx,
                                     par[58], par[58], &up, &low, shape.type);
        return V2 > 0.0 ? mass * (V2 - low) / V2 : 0.0;
    }
    up = lightBelowOverflow(shape, par[57], V2 > 0.0 ? h2 : 0.0);
    return VL > 0.0 ? mass * (VL - up) / VL : 0.0;
}

/// The most passes a step takes to hold its overflow and holdup-limit draws at their limits.
constexpr int MostLimitPasses = 6;

/// The share of the liquid held within which a step's end counts as at its draw's limit.
constexpr double LimitHeldShare = 1e-5;

/// One step of the vessel whose outlets drawing by overflow or holdup limit (flow types 4 to 6)
/// hold the liquid the step ends with at their limits. Their draw is what the start's prediction
/// of the step's end (its inflow mixed in and flashed at the start's pressure) holds above the
/// limit; a step in which the pressure rises, or the liquid crosses its limit, ends with another
/// amount of liquid than that, and the holdup would end above its limit by what the step's
/// pressure and heat move. Quiet passes of the step find what each draw takes beyond the
/// prediction (limitExtra) until the end is at the limit; the last pass is the step's own.
void limitHeldCalc(DVESL_INPUT& rec)
{
    limitExtra = {};
    bool limited = false;
    for (int k = 1; k <= liquidOutlets(rec.params); ++k)
        limited = limited || (int(rec.params[25 + k]) >= 4 && int(rec.params[25 + k]) <= 6);
    if (!limited) {
        dvsl_calc(rec);
        return;
    }
    const auto start = std::make_unique<DVESL_INPUT>(rec);
    for (int pass = 0; pass < MostLimitPasses; ++pass) {
        limitPass = true;
        dvsl_calc(rec);
        limitPass = false;
        bool held = true;
        std::array<double, 3> over {};
        for (int k = 1; k <= liquidOutlets(rec.params); ++k) {
            over[std::size_t(k - 1)] = heldAboveLimit(rec, k);
            const double drawn = sum(rec.liquidOut[k - 1]);
            const double scale =
                std::max(fmass(rec.light) + fmass(rec.heavy), 1e-6f) * LimitHeldShare;
            if (std::fabs(over[std::size_t(k - 1)]) > scale &&
                !(over[std::size_t(k - 1)] < 0.0 && !(drawn > 1e-9)))
                held = false;
        }
        std::memcpy(static_cast<void*>(&rec), start.get(), sizeof rec);
        if (held)
            break;
        for (std::size_t k = 0; k < 3; ++k)
            limitExtra[k] += over[k];
    }
    dvsl_calc(rec);
    limitExtra = {};
}

/// What a vessel's vapour outlet passed through its control valve into a vessel that drains
/// itself over the internal steps of the run's step starting at t0 [min] of dt0 min: each
/// internal step's length [min] and rate [lbmol/h], by the valve's outlet stream. The vessel
/// downstream, fed the step's mean, takes it at the pace it was drawn: fed the mean over a step
/// long beside the time constant of the vessel upstream, it would end where that mean, not the
/// draw at the step's end, holds it.
struct DrawnProfile
{
    double t0 = -1.0, dt0 = 0.0;
    std::vector<std::pair<double, double>> steps;
    /// The mean rate [lbmol/h] over [from, to] min of the step against the step's mean; 1
    /// where it drew nothing.
    double share(double from, double to) const
    {
        double at = 0.0, part = 0.0, whole = 0.0;
        for (const auto& [h, rate] : steps) {
            const double a = std::max(at, from), b = std::min(at + h, to);
            if (b > a)
                part += rate * (b - a);
            whole += rate * h;
            at += h;
        }
        if (!(whole > 0.0) || !(to > from) || !(at > 0.0))
            return 1.0;
        return part / (to - from) / (whole / at);
    }
};
std::map<short, DrawnProfile>& drawnProfiles()
{
    static std::map<short, DrawnProfile> profiles;
    return profiles;
}

/// The feed slots (from 0) of the vessel whose step is under way that the run's step fed at
/// another pace than its mean (drawnProfiles), with their profiles.
std::vector<std::pair<int, const DrawnProfile*>> pacedFeeds(double t0, double dt0)
{
    std::vector<std::pair<int, const DrawnProfile*>> paced;
    if (EquationBase != 0 || RunningDynaPress)
        return paced;
    const int feeds = std::min<int>(feedSlots(uspec), nsin);
    for (int k = 0; k < feeds; ++k) {
        if (sdir->dir_in[k] != 0)
            continue;
        const auto it = drawnProfiles().find(sinp->id[k]);
        if (it != drawnProfiles().end() && std::fabs(it->second.t0 - t0) <= 1e-6 * dt0 &&
            std::fabs(it->second.dt0 - dt0) <= 1e-6 * dt0 && it->second.steps.size() > 1)
            paced.emplace_back(k, &it->second);
    }
    return paced;
}

/// What a vessel's liquid outlet carried over each internal step of the run's step starting at t0
/// [min] of dt0 min: each internal step's length [min], flows [lbmol/h] and enthalpy [Btu/h],
/// by the outlet's stream. A stirred vessel fed the stream takes it at the make-up and enthalpy
/// it had within the step: fed the step's mean, its own closed form would follow a feed that
/// does not move, and a tank downstream of another would lag the pair's by what the first
/// moves over the step.
struct CarriedProfile
{
    double t0 = -1.0, dt0 = 0.0;
    struct Part
    {
        double h = 0.0;
        std::vector<double> flows;
        double H = 0.0;
    };
    std::vector<Part> parts;
    /// The mean over [from, to] min of the step against the step's mean, of each component
    /// (flows) and of the enthalpy (H); 1 where the step carried none of it.
    void share(double from, double to, std::vector<double>& flows, double& H) const
    {
        const std::size_t n = parts.empty() ? 0 : parts.front().flows.size();
        std::vector<double> part(n, 0.0), whole(n, 0.0);
        double partH = 0.0, wholeH = 0.0, at = 0.0;
        for (const Part& p : parts) {
            const double a = std::max(at, from), b = std::min(at + p.h, to);
            for (std::size_t i = 0; i < n; ++i) {
                if (b > a)
                    part[i] += p.flows[i] * (b - a);
                whole[i] += p.flows[i] * p.h;
            }
            if (b > a)
                partH += p.H * (b - a);
            wholeH += p.H * p.h;
            at += p.h;
        }
        flows.assign(n, 1.0);
        H = 1.0;
        if (!(to > from) || !(at > 0.0))
            return;
        for (std::size_t i = 0; i < n; ++i)
            if (whole[i] > 0.0)
                flows[i] = part[i] / (to - from) / (whole[i] / at);
        if (std::fabs(wholeH) > 0.0)
            H = partH / (to - from) / (wholeH / at);
    }
};
std::map<short, CarriedProfile>& carriedProfiles()
{
    static std::map<short, CarriedProfile> profiles;
    return profiles;
}

/// The feed slots (from 0) of the vessel whose step is under way fed by a liquid outlet whose
/// make-up and enthalpy moved within the run's step (carriedProfiles), with their profiles.
std::vector<std::pair<int, const CarriedProfile*>> carriedFeeds(double t0, double dt0)
{
    std::vector<std::pair<int, const CarriedProfile*>> carried;
    if (EquationBase != 0 || RunningDynaPress)
        return carried;
    const int feeds = std::min<int>(feedSlots(uspec), nsin);
    for (int k = 0; k < feeds; ++k) {
        if (sdir->dir_in[k] != 0)
            continue;
        const auto it = carriedProfiles().find(sinp->id[k]);
        if (it != carriedProfiles().end() && std::fabs(it->second.t0 - t0) <= 1e-6 * dt0 &&
            std::fabs(it->second.dt0 - dt0) <= 1e-6 * dt0 && it->second.parts.size() > 1)
            carried.emplace_back(k, &it->second);
    }
    return carried;
}

/// The shorter of tau [min] and the time constant of the vessel that drains itself downstream of
/// the vapour outlet's control valve, found from the record's state as the run's step starts.
double boundByDrainingVessel(DVESL_INPUT& rec, double tau)
{
    Step probe(rec);
    probe.T = rec.params[41] > 0.0f ? double(rec.params[41]) : double(rec.T);
    probe.dt = system_time_step / 60.0;
    float* x = sum(rec.vapour) > 0.0 ? rec.vapour : rec.inlet;
    valveOutletVessel(probe, x);
    const double t = drainingDown.tau;
    return t > 0.0 && (tau == 0.0 || t < tau) ? t : tau;
}

/// The bytes of the record that hold the step's flows and the states of its streams (before
/// its holdups): each internal step starts from those the run's step gave.
constexpr std::size_t FlowBytes = offsetof(DVESL_INPUT, total);

/// "Error: a dynamic vessel fed through a control valve from a fixed supply finds no end state
/// of its step at which the valve passes what the vessel took of it; not calculated."
constexpr short SupplyNotMet = 6336;

/// Set while a pass of a step tries the shares of the feeds from a fixed supply (fillAtValveFlow):
/// it says nothing and records nothing.
bool supplyPass = false;
bool supplyPassOn()
{
    return supplyPass;
}

/// The feeds of the vessel whose step is under way that come through a control valve from a
/// fixed supply, the valve finding the flow its opening passes (passesItsOpening): the valve's
/// inlet a feed of the job (no unit before it) or its supply pressure given (parameter 7). Gas
/// flows down its pressure difference only, so the vessel they fill rises to the supply's pressure
/// at most; the valve rated them at the vessel's pressure as the step began, and passes less as
/// the vessel rises within it. For each: its slot, its valve, the valve's inlet stream, its supply
/// pressure [psia] and the mass flow [lb/h] it was rated at. P is the lowest supply pressure
/// [psia] of those that carry flow (0: none), Pmost the highest.
struct SuppliedFeeds
{
    std::vector<int> slots;
    std::vector<short> valves;
    std::vector<SBUFFER> inlets;
    std::vector<double> supplies, rated;
    double P = 0.0, Pmost = 0.0;
};

SuppliedFeeds suppliedFeeds()
{
    SuppliedFeeds f;
    if (EquationBase != 0 || RunningDynaPress || Dynamics == 3)
        return f;
    const int feeds = std::min<int>(feedSlots(uspec), nsin);
    for (int k = 0; k < feeds; ++k) {
        SBUFFER s {}, in {};
        EBUFFER v {};
        if (sdir->dir_in[k] != 0 || !(sinp->flow[k] > 0.0f) || sinp->id[k] <= 0 ||
            Get_Stream_Rec(&s, sinp->id[k]) != 0 || s.from_unit <= 0 ||
            !tav::findUnitRec(s.from_unit, v) || v.type != UnitType::ControlValve ||
            !passesItsOpening(v))
            continue;
        const std::vector<short> inlets = unitInlets(v);
        if (inlets.empty() || Get_Stream_Rec(&in, inlets.front()) != 0 ||
            !(in.temperature > 0.0f) || !(in.pressure > 0.0f))
            continue;
        double supply = v.params[6];
        if (!(supply > 0.0)) {
            if (in.from_unit > 0)
                continue;
            supply = in.pressure;
        }
        const double mass = fmass(sinp->comp[k]);
        if (!(mass > 0.0))
            continue;
        f.slots.push_back(k);
        f.valves.push_back(s.from_unit);
        f.inlets.push_back(in);
        f.supplies.push_back(supply);
        f.rated.push_back(mass);
        f.P = f.P > 0.0 ? std::min(f.P, supply) : supply;
        f.Pmost = std::max(f.Pmost, supply);
    }
    return f;
}

/// The pressure [psia] below the supply's at which a step that its supplied feeds would carry
/// past the supply ends: a few parts in a million short of it, so that the valve that feeds the
/// vessel never sees its outlet above its inlet.
constexpr double SupplyShortShare = 1e-5;

/// The share of its rated flow a supplied feed that passed nothing over the step prints.
constexpr double SuppliedTraceShare = 1e-9;

/// The share of its rated flow that the valve of the supplied feed j passes into the vessel at
/// P [psia], by the valve's own equation from its inlet's state: none at the supply or above it
/// (gas flows down its pressure difference only), -1 where the valve cannot be rated.
double suppliedShareAt(const SuppliedFeeds& f, std::size_t j, double P)
{
    if (!(P < f.supplies[j]))
        return 0.0;
    SBUFFER in = f.inlets[j];
    const double W = ControlValveFeedFlow(f.valves[j], in.comp_flow, in.temperature, in.pressure,
                                          in.vapor_fraction, in.enthalpy, P);
    if (!std::isfinite(W))
        return -1.0;
    return std::max(W, 0.0) / f.rated[j];
}

/// How a step of the vessel fed from a fixed supply through control valves ends.
enum class Fill
{
    Found,    ///< at the flow the valves pass at its end's pressure
    NoEnd,    ///< no end state found
    Backflow, ///< the vessel rises past a supply whose valve would pass gas back into it
};

/// The step of the vessel just taken (rec, from start) with its supplied feeds at the flow their
/// valves were rated at as it began, taken again with each feed at the flow its valve passes at
/// the pressure the step ends at: the vessel's pressure P_end found for the feeds that the valves
/// pass at P is a falling function of P, and the step's end is where it gives P back (regula
/// falsi on the root of the supply's pressure less P, in which the valve's flow near the supply
/// is about linear; quiet passes trying pressures). A step that ends at a lower pressure than it
/// began takes more than its start's rating, one that rises toward the supply less. One whose
/// end lies within a part in a hundred thousand of the supply reaches it within the step: it
/// takes the share of those flows that ends it there, so that the valve never sees its outlet
/// above its inlet. One that the vessel's own heat or its other feeds carry past the supply
/// without these feeds takes none (they pass nothing while it is above), unless a valve without
/// a check (parameter 39) would then pass gas back to its supply, which no flow of the vessel's
/// feed follows. The shares taken of the feeds' rated flows are set in shares; rec is as at the
/// start where no end is found.
Fill fillAtValveFlow(DVESL_INPUT& rec,
                     const DVESL_INPUT& start,
                     const SuppliedFeeds& f,
                     std::vector<double>& shares)
{
    const std::size_t n = f.slots.size();
    shares.assign(n, 1.0);
    if (n == 0)
        return Fill::Found;
    const auto take = [&](const std::vector<double>& s, bool trial) {
        std::memcpy(static_cast<void*>(&rec), &start, sizeof rec);
        for (std::size_t j = 0; j < n; ++j) {
            const int k = f.slots[j];
            for (int i = 0; i < ncomp(); ++i)
                rec.inlet[i] =
                    std::max(0.0f, rec.inlet[i] + float((s[j] - 1.0) * sinp->comp[k][i]));
            rec.inletH += float((s[j] - 1.0) * sinp->enth[k]);
        }
        supplyPass = trial;
        limitHeldCalc(rec);
        supplyPass = false;
        return double(rec.P);
    };
    const auto fail = [&](Fill why) {
        std::memcpy(static_cast<void*>(&rec), &start, sizeof rec);
        return why;
    };
    std::vector<double> s(n, 1.0);
    const auto sharesAt = [&](double P) {
        for (std::size_t j = 0; j < n; ++j) {
            s[j] = suppliedShareAt(f, j, P);
            if (s[j] < 0.0)
                return false;
        }
        return true;
    };
    // The pressure the step ends at with its feeds as rated; where the valves pass their rating
    // there too (choked all through the step), the step stands.
    const double rated = rec.P;
    if (sharesAt(rated) &&
        std::all_of(s.begin(), s.end(), [](double x) { return std::fabs(x - 1.0) <= 1e-9; }))
        return Fill::Found;
    const double top = f.Pmost * (1.0 - SupplyShortShare);
    // F(u) = P_end(shares at P) - P at P = Pmost - u^2, rising in u; its root is the step's end.
    const auto F = [&](double u, double& value) {
        const double P = f.Pmost - u * u;
        if (!sharesAt(P))
            return false;
        value = take(s, true) - P;
        return std::isfinite(value);
    };
    double hi = std::sqrt(f.Pmost - top), fhi = 0.0;
    if (!F(hi, fhi))
        return fail(Fill::NoEnd);
    if (!(fhi < 0.0)) {
        // The step ends within the short share of the supply: it reaches it. The share of the
        // flows the valves pass there that ends it at top, by regula falsi on that share.
        const std::vector<double> near = s;
        const auto scaled = [&](double share) {
            std::vector<double> t(n);
            for (std::size_t j = 0; j < n; ++j)
                t[j] = share * near[j];
            return t;
        };
        double a = 0.0, b = 1.0, fb = fhi;
        double fa = take(scaled(0.0), true) - top;
        if (!std::isfinite(fa))
            return fail(Fill::NoEnd);
        if (!(fa < 0.0)) {
            // It rises past the supply without these feeds.
            for (std::size_t j = 0; j < n; ++j) {
                EBUFFER v {};
                if (fa + top > f.supplies[j] * (1.0 + 1e-6) && Get_Unit_Rec(&v, f.valves[j]) == 0 &&
                    int(v.params[38]) != 1)
                    return fail(Fill::Backflow);
            }
            shares.assign(n, 0.0);
            (void)take(shares, false);
            return Fill::Found;
        }
        double share = -1.0;
        int side = 0;
        for (int it = 0; it < 60; ++it) {
            const double x = (a * fb - b * fa) / (fb - fa);
            const double fx = take(scaled(x), true) - top;
            if (!std::isfinite(fx))
                break;
            if (std::fabs(fx) <= 1e-6 * f.Pmost || (fx < 0.0 && b - a < 1e-9)) {
                share = x;
                break;
            }
            // The Illinois step: the end kept twice in a row has its value halved.
            if (fx < 0.0) {
                a = x;
                fa = fx;
                if (side == -1)
                    fb *= 0.5;
                side = -1;
            } else {
                b = x;
                fb = fx;
                if (side == 1)
                    fa *= 0.5;
                side = 1;
            }
        }
        if (share < 0.0)
            return fail(Fill::NoEnd);
        shares = scaled(share);
        (void)take(shares, false);
        return Fill::Found;
    }
    // Below the lower of the pressures the step starts and ends at with its feeds as rated the
    // valves pass at least that rating, and the step ends above it.
    double Plo = start.P > 0.0f ? std::min(double(start.P), rated) : rated;
    double lo = 0.0, flo = 0.0;
    bool found = false;
    for (int i = 0; i < 8 && Plo > 0.0; ++i, Plo *= 0.5) {
        lo = std::sqrt(std::max(f.Pmost - Plo, 0.0));
        if (F(lo, flo) && flo > 0.0) {
            found = true;
            break;
        }
    }
    if (!found)
        return fail(Fill::NoEnd);
    double root = -1.0;
    int side = 0;
    for (int it = 0; it < 60; ++it) {
        const double u = (lo * fhi - hi * flo) / (fhi - flo);
        double fu = 0.0;
        if (!F(u, fu))
            break;
        if (std::fabs(fu) <= 1e-6 * f.Pmost || std::fabs(hi - lo) <= 1e-9 * std::sqrt(f.Pmost)) {
            root = u;
            break;
        }
        // The Illinois step: the end kept twice in a row has its value halved.
        if (fu > 0.0) {
            lo = u;
            flo = fu;
            if (side == -1)
                fhi *= 0.5;
            side = -1;
        } else {
            hi = u;
            fhi = fu;
            if (side == 1)
                flo *= 0.5;
            side = 1;
        }
    }
    if (root < 0.0 || !sharesAt(f.Pmost - root * root))
        return fail(Fill::NoEnd);
    shares = s;
    (void)take(shares, false);
    return Fill::Found;
}

/// "Error: a dynamic vessel fed through a control valve from a fixed supply rises past the
/// supply, and the valve, without a check, would pass gas back to it; not calculated."
constexpr short SupplyBackflow = 6345;

/// What the supplied feeds passed over the run's step, as shares of what their valves rated
/// them at as it began, is set on the feeds, the record's inlet (which holds the shares held of
/// them), their valves and the streams before them; a step that found no end (fill) fails the
/// vessel by name. Returns the enthalpy flow [Btu/h] the feeds no longer bring (negative where
/// they brought more than their rating).
double takeSuppliedShare(DVESL_INPUT& rec,
                         const SuppliedFeeds& f,
                         const std::vector<double>& shares,
                         const std::vector<double>& held,
                         double dt0,
                         double t0,
                         Fill fill)
{
    const int id = int(rec.params[1]);
    if (fill != Fill::Found || shares.size() != f.slots.size() || held.size() != f.slots.size()) {
        const bool back = fill == Fill::Backflow;
        if (!quiet()) {
            char text[500];
            if (back)
                std::snprintf(text, sizeof text,
                              "Error: Dynamic vessel %d: its step of %.4g min at %.4g min, fed "
                              "through a control valve from a supply at %s, rises past the supply "
                              "without that feed, and the valve, without a check (parameter 39), "
                              "would pass gas back to the supply, which the vessel's feed does "
                              "not follow; not calculated.",
                              id, dt0, t0, tav::jobUnitText(f.P, 4, 6).c_str());
            else
                std::snprintf(text, sizeof text,
                              "Error: Dynamic vessel %d: its step of %.4g min at %.4g min, fed "
                              "through a control valve from a supply at %s, finds no end state at "
                              "which the valve passes what the vessel took of it; not calculated.",
                              id, dt0, t0, tav::jobUnitText(f.P, 4, 6).c_str());
            prnmsg(back ? SupplyBackflow : SupplyNotMet);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        rec.params[0] = float(back ? SupplyBackflow : SupplyNotMet);
        return 0.0;
    }
    double off = 0.0;
    for (std::size_t j = 0; j < f.slots.size(); ++j) {
        const int k = f.slots[j];
        const double share = shares[j];
        if (std::fabs(share - 1.0) <= 1e-9 && std::fabs(held[j] - 1.0) <= 1e-9)
            continue;
        double total = 0.0;
        const double rated = sinp->flow[k];
        for (int i = 0; i < ncomp(); ++i) {
            rec.inlet[i] =
                std::max(0.0f, rec.inlet[i] + float((share - held[j]) * sinp->comp[k][i]));
            sinp->comp[k][i] = float(share * sinp->comp[k][i]);
            total += sinp->comp[k][i];
        }
        const double H = (1.0 - share) * sinp->enth[k];
        off += H;
        rec.inletH += float((share - held[j]) * sinp->enth[k]);
        sinp->enth[k] = float(sinp->enth[k] - H);
        sinp->flow[k] = float(total);
        if (quiet() || DynaNoRecord != 0)
            continue;
        // The stream, the valve's inlet before it and the valve print what passed; a feed that
        // passed nothing keeps a trace of its flow (a billionth, no flow a unit takes), which
        // keeps its composition for the valve to rate it again at the next step.
        const double kept = std::max(share, SuppliedTraceShare);
        FixUpStreamFlowRate(sinp->id[k], short(id), std::max(total, SuppliedTraceShare * rated), 0);
        EBUFFER v {};
        if (Get_Unit_Rec(&v, f.valves[j]) == 0 && v.type == UnitType::ControlValve) {
            v.params[tav::cval::MassFlow] = float(v.params[tav::cval::MassFlow] * kept);
            Put_Unit_Rec(&v, f.valves[j]);
        }
    }
    return off;
}

/// One step of the run, taken in internal steps where it is longer than a share of its
/// holdups' shortest time constant: a draw of the start's composition and amount over a step
/// longer than that takes what the holdup no longer has (a phase that turns over in 0.1 min
/// emptied of a component its feed puts back), and the answer follows the step instead of the
/// vessel. Each internal step starts from the flows of the run's step and the holdup the last
/// one ended with; the outlets carry the mean of the internal steps' flows over the step (what
/// they drew over it), the record the state of its end.
/// The duty (parameter 3) of a run's step of dt0 [min] of a vessel held at its temperature,
/// whose end knows its enthalpy to heldEndResolution [Btu]: the heat its internal steps took
/// adds up to the end's enthalpy less the start's and the flows, so that the duty is known to
/// that over the step. Where that is more than a fiftieth of the duty and more than the scale
/// of its heat (heldHeatScale; a duty near none, as at a steady state, is judged on that), the
/// duty is not resolved: it and the last step's heat are not calculated, which the run's
/// warnings say once a run.
void judgeHeldResolution(DVESL_INPUT& rec, double dt0)
{
    float* par = rec.params;
    if (short(par[2]) != 3 || !(heldEndResolution > 0.0) || !(dt0 > 0.0))
        return;
    const double Q = par[3];
    const double resolved = heldEndResolution / (dt0 / 60.0);
    if (!(resolved > std::max(0.02 * std::fabs(Q), heldHeatScale)))
        return;
    par[3] = par[50] = std::numeric_limits<float>::quiet_NaN();
    if (quiet() || !saidUnresolvedHeat().insert(int(par[1])).second)
        return;
    char text[520];
    std::snprintf(text, sizeof text,
                  "Warning: Dynamic vessel %d: held at its temperature, its step of %.4g min at "
                  "%.4g min takes %.4g Btu/h, which its end's state resolves only to %.4g Btu/h "
                  "(to the fit of its volume and the single precision of its amounts and mole "
                  "fractions): a longer step or a smaller holdup resolves it; its heat duty is "
                  "not calculated.",
                  int(par[1]), dt0, double(system_time), Q, resolved);
    prnmsg(HeldHeatUnresolved);
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

/// The control valve (flow type 3) that the vapour outlet draws through in an equation-based
/// step, where the step's pass rates it on its inlet stream as that stream stood before the
/// vessel was calculated (a flow scaler, mode 1, whose flow is no variable of the solve): the
/// vessel's pressure of the trial at the temperature of the step's start, not the state the
/// vessel's outlet ends in; 0 where there is none, or where the valve feeds a dynamic vessel
/// directly.
short equationRatedVapourValve(const float* par)
{
    if (EquationBase == 0 || Dynamics == 3 || nsout < 1 || int(par[32]) != 3)
        return 0;
    const short valve = par[33] >= 1.0f ? short(par[33]) : GetDownStreamFlowScaler(outletStream(0));
    EBUFFER e;
    if (valve <= 0 || Get_Unit_Rec(&e, valve) != 0 || e.type != UnitType::ControlValve ||
        e.params[CvalForcedRating] != 0.0f || int(e.params[CvalMode]) != 1 ||
        int(e.params[20]) != 0 || !(e.params[tav::cval::Position] > 0.0f))
        return 0;
    // A valve into a dynamic vessel passes nothing within a band of the two pressures meeting,
    // which its own calculation in the pass holds and its equation alone does not: it keeps the
    // pass's flow.
    for (short id : e.streams) {
        if (id == 0)
            break;
        if (id < 0) {
            SBUFFER out;
            EBUFFER down;
            if (tav::findStreamRec(short(-id), out) && out.to_unit > 0 &&
                tav::findUnitRec(out.to_unit, down) && down.type == UnitType::DynamicVessel)
                return 0;
            break;
        }
    }
    return valve;
}

/// The equation-based step's draw through a control valve is not calculated: no flow its
/// equation gives at the outlet's end state that the end drawn at it reaches.
constexpr short EndRatedValveNotFound = 6301;

/// The equation-based step of a vessel whose vapour outlet draws through a control valve the
/// step's pass rates (equationRatedVapourValve). The pass rates the valve before the vessel is
/// calculated, on its inlet as it stood: the trial's pressure, but the temperature the step
/// began with (at the run's first step the charge's), so that the vessel drew a flow the valve,
/// calculated again after it on the outlet it wrote, does not pass. The draw is the valve's flow
/// at the state the outlet leaves in, the vessel's end pressure and the enthalpy it drew over the
/// step, found with the end by successive substitution from the pass's flow (the temperature
/// moves the valve's flow only as its square root). The outlet, the valve and the vessel's
/// balance so carry one flow. Where it does not close the vessel fails by name.
void endRatedValveCalc(DVESL_INPUT& rec)
{
    const short valve = equationRatedVapourValve(rec.params);
    if (valve == 0) {
        dvsl_calc(rec);
        return;
    }
    const auto start = std::make_unique<DVESL_INPUT>(rec);
    std::array<float, 251> par {};
    std::copy_n(uspec, 251, par.begin());
    const float status0 = rec.params[0];
    double W = GetFlowRateFromDownStreamScaler(outletStream(0));
    bool closed = false;
    for (int pass = 0; pass < 40 && std::isfinite(W) && W >= 0.0; ++pass) {
        if (pass > 0) {
            rec = *start;
            std::copy_n(par.begin(), 251, uspec);
        }
        endRatedValveFlow = W;
        dvsl_calc(rec);
        endRatedValveFlow = -1.0;
        if (rec.params[0] != status0 || !(rec.T > 0.0f) || !(rec.P > 0.0f))
            break; // the vessel failed by its own name
        if (!(sum(rec.vapour) > 0.0)) {
            closed = true; // nothing left to draw at the end: the step's draw is what it held
            break;
        }
        // The outlet leaves at the vessel's end pressure in the state of the enthalpy it drew
        // over the step (the mean of the phase's molar enthalpy at the start and at the end),
        // which is the state the valve, calculated after the vessel, rates it at.
        Comps flows {};
        copyComps(rec.vapourOut, flows.data());
        const double Tout = sum(rec.vapourOut) > 0.0
                                ? temperatureOfEnthalpy(flows, rec.P, rec.vapourOutH, double(rec.T))
                                : double(rec.T);
        if (!(Tout > 0.0))
            break;
        const double rated = std::max(
            ControlValveFeedFlow(valve, rec.vapourOut, Tout, rec.P, 1.0, rec.vapourOutH, 0.0), 0.0);
        if (std::fabs(rated - W) <= 1e-6 * std::max(rated, W) + 1e-9) {
            closed = true;
            break;
        }
        W = rated;
    }
    if (closed || rec.params[0] != status0 || !(rec.T > 0.0f) || !(rec.P > 0.0f))
        return;
    if (!quiet() && DynaNoRecord == 0) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "Error: Dynamic vessel %d: in its equation-based step of %.4g min at %.4g "
                      "min no flow through control valve %d, rated at the state its outlet "
                      "ends in, gives an end that draws it; not calculated.",
                      int(rec.params[1]), double(system_time_step), double(system_time),
                      int(valve));
        prnmsg(EndRatedValveNotFound);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    rec.params[0] = float(EndRatedValveNotFound);
    uspec[0] = rec.params[0];
}

void subSteppedCalc(DVESL_INPUT& rec)
{
    const double dt0 = system_time_step, t0 = system_time; // min
    heldEndResolution = 0.0;
    heldHeatScale = 0.0;
    runStepEnd = t0 + dt0;
    runStepStartT = rec.T;
    const bool timeZero = system_time < 1e-10f && IResetInitialState == 0;
    meanOutlets = false;
    heldEmptiedP = 0.0;
    vapourDrawnBefore = vapourRisenBefore = 0.0;
    vapourRiseHere = {};
    drainingDown = {};
    const auto paced = pacedFeeds(t0, dt0);
    const auto carriedIn = carriedFeeds(t0, dt0);
    // What each liquid outlet carried over the internal steps, for a vessel it feeds (none
    // where the step is taken whole).
    std::array<CarriedProfile, 3> carriedOut;
    for (int k = 0; k < std::min(liquidOutlets(rec.params), 3); ++k) {
        const int slot = firstLiquidSlot(rec.params) + k;
        if (slot < nsout && sout->id[slot] > 0)
            carriedProfiles().erase(sout->id[slot]);
    }
    suppliedOffH = 0.0;
    const SuppliedFeeds supplied = suppliedFeeds();
    DrawnProfile drawnHere;
    for (int k = 1; k <= 3; ++k)
        liquidDown[std::size_t(k - 1)] =
            k <= liquidOutlets(rec.params) ? liquidOutletVessel(rec, k) : LiquidOutletVessel {};
    // A phase that turns over within the share of the step the most internal steps take is as
    // its inflow keeps it all through the step: its outlet draws through it (from what it holds
    // and is fed, at their mixture's composition) and bounds no internal step.
    const double fastest = dt0 / (SubStepShare * MostSubSteps);
    // The first internal step follows the outlets as the run's last step left them.
    const int id = int(rec.params[1]);
    auto& asked = askedMore()[id];
    if (timeZero)
        asked = {false, false};
    vapourAskedMore = asked.first;
    liquidAskedMore = asked.second;
    vapourGrowth = liquidGrowth = holdupGrowth = 0.0;
    double tau = boundByDrainingVessel(rec, holdupTimeConstant(rec, fastest));
    // An outlet whose flow the pressure network sets holds that flow over the run's step; a
    // vapour outlet through a control valve the vessel rates by its equation draws what the
    // valve passes at the vessel's state, which its internal steps follow.
    bool networkFlow = nsout > 0 && int(rec.params[32]) == 3 && !ratesOwnValve(rec.params);
    // Draws the vessel rates at its state (its vapour's volume flow, a control valve's flow at
    // its pressure) move within the step as the state does: the internal steps follow each
    // one's own time constant too, what it draws over how fast that moves.
    std::array<bool, 4> stateRated {};
    const int vapourType = int(rec.params[32]);
    stateRated[0] = nsout > 0 && (vapourType == 2 || ratesOwnValve(rec.params));
    for (int k = 1; k <= liquidOutlets(rec.params); ++k) {
        stateRated[std::size_t(k)] = liquidRatesOwnValve(rec.params, k);
        networkFlow = networkFlow || (int(rec.params[25 + k]) == 3 && !stateRated[std::size_t(k)]);
    }
    const bool mayStep = Dynamics != 3 && EquationBase == 0 && dt0 > 0.0 && !networkFlow;
    // A vapour drawn through a control valve into a node a vessel beyond it holds is taken in one
    // step rated on its end (a relief's lift still bounds internal steps).
    valveEndRatedStep = mayStep && !(rec.params[36] > 0.0f && rec.params[39] > 0.0f) &&
                        valveIntoHeldPressure(rec.params);
    const bool drawFollowsHoldup = stateRated[0];
    const bool stateRatedDraws =
        std::any_of(stateRated.begin(), stateRated.end(), [](bool b) { return b; });
    auto& drawBound = lastDrawTau()[id];
    if (timeZero) {
        drawBound = 0.0;
        stirredFirstOrderErrors().erase(id);
        saidStirredFirstOrder().erase(id);
    }
    if (drawBound > 0.0 && (tau == 0.0 || drawBound < SubStepShare * tau))
        tau = drawBound / SubStepShare;
    // A relief valve's lift bounds the internal steps whatever the holdup's time constants.
    const bool relief = rec.params[36] > 0.0f && rec.params[39] > 0.0f;
    if (!mayStep || valveEndRatedStep || (!timeZero && !relief && !(dt0 > SubStepShare * tau)) ||
        ((timeZero || relief) && dt0 <= 1e-3)) {
        // A step the network or the equations set keeps its draws as they are found.
        const Phases before(rec);
        const double Pbefore = rec.P;
        if (mayStep && !supplied.slots.empty()) {
            const auto start = std::make_unique<DVESL_INPUT>(rec);
            limitHeldCalc(rec);
            std::vector<double> shares;
            const Fill fill = fillAtValveFlow(rec, *start, supplied, shares);
            suppliedOffH = takeSuppliedShare(rec, supplied, shares, shares, dt0, t0, fill);
        } else if (mayStep) {
            limitHeldCalc(rec);
        } else {
            jacketTauFound = 0.0;
            endRatedValveCalc(rec);
        }
        judgeHeldResolution(rec, dt0);
        asked = {vapourAskedMore, liquidAskedMore};
        // Such a step longer than a tenth of the holdup's shortest time constant, over which
        // the holdup or its pressure moved by more than a tenth, draws what its start or its
        // end rates over the whole step, and the answer follows the step: said once a run.
        if (timeZero)
            saidStepKept().erase(id);
        const double moved =
            std::max(before.moved(rec), std::fabs(double(rec.P) - Pbefore) /
                                            std::max({Pbefore, double(rec.P), 1e-10}));
        const bool trial = (RunningDynaPress || EquationBase != 0) && DynaNoRecord != 0;
        auto said = saidStepKept().find(id);
        if (!mayStep && !trial && Dynamics != 3 && dt0 > 0.0 && tau > 0.0 &&
            dt0 > SubStepShare * tau && moved > SubStepShare && !quiet() &&
            said == saidStepKept().end()) {
            char text[500];
            std::snprintf(text, sizeof text,
                          "Warning: Dynamic vessel %d: its step of %.4g min at %.4g min is %.3g "
                          "of its holdups' shortest time constant (%.4g min), and %s keep the "
                          "run's step: their draws, rated over the whole step, follow it; a time "
                          "step below %.4g min follows the vessel.",
                          id, dt0, t0, dt0 / tau, tau,
                          networkFlow ? "its outlets whose flow the pressure network sets (flow "
                                        "type 3)"
                                      : "its outlets in the equation-based run",
                          SubStepShare * tau);
            said = saidStepKept().emplace(id, text).first;
            prnmsg(NetworkStepKept);
            tav::host().printMessage(text);
        }
        // Said again at every later step of the run: a pass that calculates the vessel again
        // drops what it said before.
        if (said != saidStepKept().end() && !trial)
            tav::noteRunWarning(said->second);
        // The equation-based step closes the holdup over the step on its end state (backward
        // Euler, first order): a state that moves by a share m of itself over the step, of which
        // the draws its state rates move a share r (a volume flow drawn on the end, n0 - n1 = r
        // n1, moves it by m = r), draws what differs from start to end by about m r, and is off
        // the exact one by about m r / 2 a step; over a step of many of its turnovers (r large)
        // the end is the settled state the draws carry, off by about m / r, the part of the move
        // the exponential had not made yet: m r / (2 + r^2) holds both. The errors of the run's
        // steps add up. The share
        // m is the largest move of the holdup and of a component's amount in it, each against
        // the smaller of the holdup at its start and end: a step that leaves the state
        // as it was (a pressure held, a throughput that carries what is fed) or moves it by set
        // flows alone (a fill, a set draw) makes no error of its own, whatever turns over.
        // Every step is judged, the run's first too (its outflows are found only by it). Where
        // their sum exceeds the run's convergence tolerance the printed state is further from
        // the exact one than the run converges to: said once a run, naming the vessel, the step
        // and the estimates. A jacket's duty taken at the end's temperature is closed the same
        // way, over the time constant its step found.
        if (timeZero) {
            saidFirstOrder().erase(id);
            firstOrderErrorSum().erase(id);
        }
        if (EquationBase != 0 && !trial && Dynamics != 3 && dt0 > 0.0 && !quiet() &&
            saidFirstOrder().count(id) == 0) {
            const auto share = [](double was, double is) {
                const double least = std::min(std::fabs(was), std::fabs(is));
                return least > 0.0 ? std::fabs(is - was) / least : 0.0;
            };
            const Phases after(rec);
            double n0 = 0.0, n1 = 0.0;
            std::array<double, 200> c0 {}, c1 {};
            for (std::size_t p = 0; p < 3; ++p)
                for (int i = 0; i < ncomp(); ++i) {
                    c0[std::size_t(i)] += before.n[p][std::size_t(i)];
                    c1[std::size_t(i)] += after.n[p][std::size_t(i)];
                }
            // The run's first step loads its charge itself: it starts from that.
            const auto charged = chargedStart().find(id);
            if (timeZero &&
                !(sum(before.n[0].data()) + sum(before.n[1].data()) + sum(before.n[2].data()) >
                  0.0) &&
                charged != chargedStart().end()) {
                c0 = charged->second.n;
            }
            for (int i = 0; i < ncomp(); ++i) {
                n0 += c0[std::size_t(i)];
                n1 += c1[std::size_t(i)];
            }
            double move = share(n0, n1);
            const double least = std::min(n0, n1);
            for (int i = 0; i < ncomp() && least > 0.0; ++i)
                move = std::max(move, std::fabs(c1[std::size_t(i)] - c0[std::size_t(i)]) / least);
            if (!std::isfinite(move))
                move = 1.0;
            // Only what the state rates moves with it: a draw of its volume flow, through a
            // valve it rates, its relief. A set flow drawn or fed is the same at either end.
            double rated = sum(rec.reliefOut);
            if (stateRated[0])
                rated += sum(rec.vapourOut);
            for (int k = 1; k <= liquidOutlets(rec.params); ++k)
                if (stateRated[std::size_t(k)])
                    rated += sum(rec.liquidOut[k - 1]);
            const double ratedMove = least > 0.0 ? rated * dt0 / 60.0 / least : 0.0;
            double estimate =
                std::isfinite(ratedMove) ? move * ratedMove / (2.0 + ratedMove * ratedMove) : 0.0;
            if (jacketTauFound > 0.0)
                estimate =
                    std::max(estimate, 0.5 * (dt0 / jacketTauFound) * (dt0 / jacketTauFound));
            const double sum = firstOrderErrorSum()[id] += estimate;
            const double tolerance = double(ptol);
            if (tolerance > 0.0 && sum > tolerance) {
                char text[600];
                std::snprintf(text, sizeof text,
                              "Warning: Dynamic vessel %d: its equation-based step of %.4g min at "
                              "%.4g min moves its state by %.3g of itself, %.3g by the draws its "
                              "state rates, and closes its balance first order (backward Euler), "
                              "with an error of about %.3g of the state a step, %.3g over the run "
                              "so far, above the convergence tolerance %.3g; shorter time steps "
                              "keep to it (the error over a run falls as the step).",
                              id, dt0, t0, move, ratedMove, estimate, sum, tolerance);
                saidFirstOrder().emplace(id, text);
                prnmsg(EquationStepFirstOrder);
                tav::host().printMessage(text);
            }
        }
        const auto firstOrder = saidFirstOrder().find(id);
        if (firstOrder != saidFirstOrder().end() && !trial)
            tav::noteRunWarning(firstOrder->second);
        runStepStartT = -1.0;
        valveEndRatedStep = false;
        return;
    }
    std::vector<unsigned char> flows(FlowBytes);
    std::memcpy(flows.data(), &rec, FlowBytes);
    // What the outlets drew over the internal steps [lbmol/h x min, Btu/h x min], in double
    // precision: a thousand single-precision sums of a stream's enthalpy on the job's basis lose
    // more than the step's heat.
    struct Drawn
    {
        std::array<double, 200> vapour {}, relief {};
        std::array<std::array<double, 200>, 3> liquid {};
        double vapourH = 0.0, reliefH = 0.0;
        std::array<double, 3> liquidH {};
        float reliefVf = 0.0f;
    } sum0;
    double elapsed = 0.0, drainedT = 0.0, heat = 0.0, duty = 0.0;
    int steps = 0, filling = 0;
    float status0 = rec.params[0];
    bool exceeded = false, still = false;
    double lastH = 0.0, reliefBound = 0.0, phaseEnd = 0.0, drainStep = 0.0;
    // A vessel heated by a set duty, a jacket, a fire or held at its temperature puts the heat of
    // each internal step where its phases are: the moment one of them runs out bounds the steps.
    const int thermalMode = int(rec.params[2]);
    const bool heated = thermalMode == 2 || thermalMode == 3 ||
                        (thermalMode == 1 && rec.params[3] != 0.0f) || rec.params[8] >= 1.0f;
    std::array<double, 4> lastRates {};
    std::array<bool, 3> lastMet {};
    bool lastVapourMet = false;
    liquidMet = {};
    vapourMet = false;
    // The share of the supplied feeds the internal steps took, by their length [min].
    std::vector<double> suppliedTaken(supplied.slots.size(), 0.0),
        lastShares(supplied.slots.size(), 1.0);
    Fill supplyFill = Fill::Found;
    while (elapsed < dt0 * (1.0 - 1e-9)) {
        if (steps > 0)
            std::memcpy(&rec, flows.data(), FlowBytes);
        // A vessel with a relief valve starts each step with a short internal step that finds how
        // fast its pressure moves toward its set pressure.
        const bool firstShort = timeZero || relief;
        double h = steps == 0 && firstShort ? FirstSubStepShare * dt0 : SubStepShare * tau;
        const bool filledStep = steps > 0 && tauOfGrowth;
        // A holdup that its last internal step left as it was (fed what it draws, of its own
        // composition) has nothing within the step to follow: the steps grow until it moves.
        if (steps > 0 && still)
            h = std::max(h, StillGrowth * lastH);
        if (!(h > 0.0))
            h = dt0 - elapsed;
        if (steps > 0 && reliefBound > 0.0)
            h = std::min(h, reliefBound);
        if (drawBound > 0.0)
            h = std::min(h, drawBound);
        // Until two internal steps have shown how fast a draw rated at the vessel's state
        // moves, the steps grow from the run's first short one by at most StillGrowth.
        if (steps == 1 && stateRatedDraws && drawBound == 0.0)
            h = std::min(h, StillGrowth * lastH);
        // The last internal steps share what is left evenly rather than end on a sliver.
        const double left = dt0 - elapsed;
        if (h >= left)
            h = left;
        else
            h = left / std::ceil(left / h);
        // A phase that runs out within the step (its liquid drawn or boiled away, its vapour
        // space filled) ends the internal step at that moment: the heat and the draws before it
        // go where the phase still is, those after to what is left.
        if (drainStep > 0.0 && drainStep < h)
            h = left / std::ceil(left / drainStep);
        if (phaseEnd > 0.0 && phaseEnd < h)
            h = phaseEnd;
        if (steps - filling > MostSubSteps || filling > MostSubSteps) {
            exceeded = true;
            break;
        }
        system_time = float(t0 + elapsed);
        system_time_step = float(h);
        // A feed drawn at another pace than its mean over the run's step takes that pace.
        for (const auto& [k, profile] : carriedIn) {
            std::vector<double> more;
            double moreH = 1.0;
            profile->share(elapsed, elapsed + h, more, moreH);
            for (int i = 0; i < ncomp() && std::size_t(i) < more.size(); ++i)
                rec.inlet[i] = std::max(0.0f, rec.inlet[i] + float((more[std::size_t(i)] - 1.0) *
                                                                   double(sinp->comp[k][i])));
            rec.inletH += float((moreH - 1.0) * double(sinp->enth[k]));
        }
        for (const auto& [k, profile] : paced) {
            const double more = profile->share(elapsed, elapsed + h) - 1.0;
            for (int i = 0; i < ncomp(); ++i)
                rec.inlet[i] = std::max(0.0f, rec.inlet[i] + float(more * sinp->comp[k][i]));
            rec.inletH += float(more * sinp->enth[k]);
        }
        if (!(runStepStartT > 0.0))
            runStepStartT = rec.T;
        copyComps(rec.vapour, lastStart.vapour.data());
        lastStart.T = rec.T;
        lastStart.P = rec.P;
        lastStart.liquid = sum(rec.light) + sum(rec.heavy) > 1e-9 * sum(rec.total);
        const Phases before(rec);
        const double Pbefore = rec.P;
        const auto stepFrom = supplied.slots.empty() ? nullptr : std::make_unique<DVESL_INPUT>(rec);
        limitHeldCalc(rec);
        // Fed from a fixed supply through a valve, the vessel is fed what the valve passes at
        // the pressure each internal step ends at: less as it rises toward the supply, which it
        // reaches at most, more as it falls.
        if (stepFrom) {
            supplyFill = fillAtValveFlow(rec, *stepFrom, supplied, lastShares);
            if (supplyFill != Fill::Found)
                break;
            for (std::size_t j = 0; j < lastShares.size(); ++j)
                suppliedTaken[j] += lastShares[j] * h;
        }
        followDrainingVessel(sum(rec.vapourOut), h);
        drawnHere.steps.emplace_back(h, sum(rec.vapourOut));
        for (int k = 0; k < std::min(liquidOutlets(rec.params), 3); ++k) {
            CarriedProfile::Part part;
            part.h = h;
            part.flows.assign(rec.liquidOut[k], rec.liquidOut[k] + ncomp());
            part.H = rec.liquidOutH[k];
            carriedOut[std::size_t(k)].parts.push_back(std::move(part));
        }
        // The flows of the internal step give the next one's bound, before the next one starts
        // from those of the run's step.
        reliefBound = relief ? reliefStepBound(rec, double(rec.P) - Pbefore, h) : 0.0;
        // A draw rated at the vessel's state that moved by a share d of itself from the last
        // internal step to this one has the time constant lastH / d: a draw rated on each
        // internal step's start is that far from the last one's, one rated on its start and its
        // end about as far or further (lastH + h) / 2. The vapour's, rated on both where the
        // step is long (endRatedStep), takes a tenth of it, a liquid's, rated on its start, a
        // fiftieth.
        const std::array<double, 4> rates = drawRates(rec);
        if (steps > 0) {
            double shortest = 0.0;
            for (std::size_t k = 0; k < 4; ++k) {
                const double most = std::max(rates[k], lastRates[k]);
                const double moved = std::fabs(rates[k] - lastRates[k]);
                if (!stateRated[k] || !(most > 1e-9) || !(moved > 1e-6 * most))
                    continue;
                // A liquid draw held where the two vessels' pressures meet is set by the
                // meeting, which each internal step finds again: it bounds no internal step.
                if (k > 0 && (liquidMet[k - 1] || lastMet[k - 1]))
                    continue;
                // So is the vapour's, through its valve, where the vessel meets the pressure
                // the valve passes into: its flow falls to nothing there, steeply, whatever the
                // internal step.
                if (k == 0 && (vapourMet || lastVapourMet))
                    continue;
                // An outlet that passes only its trace draw (a shut valve's) draws a set amount
                // in each internal step, whose rate follows the step's length, not the state:
                // it bounds no internal step, else each shorter step would rate it higher.
                if (rates[k] * h / 60.0 <= TraceDrawEachStep &&
                    lastRates[k] * lastH / 60.0 <= TraceDrawEachStep)
                    continue;
                const double t =
                    (k == 0 ? SubStepShare : StartRatedDrawStepShare) * lastH * most / moved;
                if (shortest == 0.0 || t < shortest)
                    shortest = t;
            }
            drawBound = shortest;
        }
        lastRates = rates;
        lastMet = liquidMet;
        lastVapourMet = vapourMet;
        vapourMet = false;
        // A phase its outlets drain, without a feed, so that it empties within what is left of
        // the step is emptied by the rest of the step, as over any step that takes all it
        // holds: it bounds no internal step.
        double liquidDrawn = 0.0;
        for (const auto& out : rec.liquidOut)
            liquidDrawn += sum(out);
        const double rest = (dt0 - elapsed - h) / 60.0;
        const auto drains = [&](double was, double is, double drawn) {
            return !(sum(rec.inlet) > 0.0) && drawn > 0.0 && was - is > 0.5 * drawn * h / 60.0 &&
                   (was - is) / (h / 60.0) * rest >= is;
        };
        // (A vapour drawn by its volume flow or through a control valve the vessel rates
        // draws the less the less it holds: it never empties, and it is followed.)
        vapourAskedMore = vapourAskedMore ||
                          (!drawFollowsHoldup && drains(sum(before.n[0].data()), sum(rec.vapour),
                                                        sum(rec.vapourOut) + sum(rec.reliefOut)));
        // The rate a phase grew at [lbmol/h], where it grew by more than the share.
        const auto growth = [&](double was, double is) {
            return is > (1.0 + GrowthShare) * was ? (is - was) / (h / 60.0) : 0.0;
        };
        const double vapourWas = sum(before.n[0].data());
        const double liquidWas = sum(before.n[1].data()) + sum(before.n[2].data());
        vapourGrowth = growth(vapourWas, sum(rec.vapour));
        liquidGrowth = growth(liquidWas, sum(rec.light) + sum(rec.heavy));
        holdupGrowth = growth(vapourWas + liquidWas, sum(rec.total));
        const bool liquidDrained = liquidAskedMore;
        liquidAskedMore =
            liquidAskedMore || drains(sum(before.n[1].data()) + sum(before.n[2].data()),
                                      sum(rec.light) + sum(rec.heavy), liquidDrawn);
        // A heated liquid its draws empty within the step still bounds the internal steps by a
        // tenth of its time constant (what it holds over what they draw), which shortens as it
        // empties and the heat warms ever less of it, down to a trace of the holdup, where the
        // moment it runs out (below) ends the last of them: the heat it takes and the state its
        // draws leave in are followed until it is gone.
        if (heated && liquidAskedMore && !liquidDrained && liquidDrawn > 0.0)
            drainStep = SubStepShare * (sum(rec.light) + sum(rec.heavy)) / liquidDrawn * 60.0;
        if (!(sum(rec.light) + sum(rec.heavy) > PhaseEndShare * sum(rec.total)))
            drainStep = 0.0;
        // The time [min] at which a phase falling at the rate of this internal step runs out,
        // while the other phase stays, where that comes within what is left of the step: the
        // next internal step ends there (a little past it, so that it ends the phase rather
        // than leave a sliver). A phase down to a trace of the holdup bounds no step.
        phaseEnd = 0.0;
        if (heated) {
            const double vapourIs = sum(rec.vapour);
            const double liquidIs = sum(rec.light) + sum(rec.heavy);
            const double floor = PhaseEndShare * sum(rec.total);
            const auto endsIn = [&](double was, double is, double other) {
                if (!(is < was) || !(is > floor) || !(other > floor))
                    return;
                const double t = (1.0 + PhaseEndOvershoot) * is / (was - is) * h;
                if (t < rest * 60.0 && (phaseEnd == 0.0 || t < phaseEnd))
                    phaseEnd = t;
            };
            endsIn(liquidWas, liquidIs, vapourIs);
            endsIn(vapourWas, vapourIs, liquidIs);
        }
        // A step below its bound moves the holdup less for its shortness alone.
        still = h >= SubStepShare * tau * (1.0 - 1e-9) && before.moved(rec) < StillChange;
        lastH = h;
        ++steps;
        if (filledStep)
            ++filling;
        elapsed += h;
        vapourDrawnBefore += sum(rec.vapourOut) * h / 60.0;
        {
            // The gas it drew heats the vessel downstream by the enthalpy it carried: at the
            // temperature it has there once the valve let it down to that vessel's pressure
            // (colder than it left, as a real gas cools as it expands), from the mean of the
            // internal step's start and end temperatures.
            const DownstreamRise& d = vapourRiseHere;
            const double drawn = sum(rec.vapourOut);
            double Tin = 0.5 * (lastStart.T + double(rec.T));
            if (d.heated && drawn > 0.0 && d.P > 0.0 && d.cp > 0.0) {
                const double there = phaseEnthalpy(rec.vapourOut, Tin, d.P, 1) / drawn;
                const double moved = (double(rec.vapourOutH) / drawn - there) / d.cp;
                if (std::isfinite(moved))
                    Tin += moved;
            }
            vapourRisenBefore += d.at(Tin) * drawn * h / 60.0;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            LiquidOutletVessel& d = liquidDown[k];
            const double rho = d.P0 > 0.0 ? liquidDensity(rec.liquidOut[k], rec.T, rec.P) : 0.0;
            if (rho > 0.0)
                d.drawnVolume += double(fmass(rec.liquidOut[k])) / rho * h / 60.0;
            if (d.P0 > 0.0)
                for (std::size_t i = 0; i < std::size_t(ncomp()); ++i)
                    d.drawn[i] += float(double(rec.liquidOut[k][i]) * h / 60.0);
        }
        for (std::size_t i = 0; i < std::size_t(ncomp()); ++i) {
            sum0.vapour[i] += double(rec.vapourOut[i]) * h;
            sum0.relief[i] += double(rec.reliefOut[i]) * h;
            for (std::size_t k = 0; k < 3; ++k)
                sum0.liquid[k][i] += double(rec.liquidOut[k][i]) * h;
        }
        heat += double(rec.params[50]) * h;
        duty += double(rec.params[3]) * h;
        sum0.vapourH += double(rec.vapourOutH) * h;
        sum0.reliefH += double(rec.reliefOutH) * h;
        sum0.reliefVf = rec.reliefVf;
        for (std::size_t k = 0; k < 3; ++k)
            sum0.liquidH[k] += double(rec.liquidOutH[k]) * h;
        if (drainedLiquidT > 0.0)
            drainedT = drainedLiquidT;
        // The start's warning that its contents are not at their bubble point stays the step's.
        const short said = short(rec.params[0]);
        if (steps == 1 && timeZero && (said == 2847 || said == 2848))
            status0 = rec.params[0];
        if (rec.params[0] != status0)
            break;
        tau = holdupTimeConstant(rec, fastest);
        if (drainingDown.tau > 0.0 && (tau == 0.0 || drainingDown.tau < tau))
            tau = drainingDown.tau;
        if (drawBound > 0.0 && (tau == 0.0 || drawBound < SubStepShare * tau))
            tau = drawBound / SubStepShare;
    }
    asked = {vapourAskedMore, liquidAskedMore};
    system_time = float(t0);
    system_time_step = float(dt0);
    runStepEnd = -1.0;
    runStepStartT = -1.0;
    for (int k = 0; k < std::min(liquidOutlets(rec.params), 3); ++k) {
        const int slot = firstLiquidSlot(rec.params) + k;
        if (slot >= nsout || !(sout->id[slot] > 0))
            continue;
        CarriedProfile& out = carriedOut[std::size_t(k)];
        out.t0 = t0;
        out.dt0 = dt0;
        if (out.parts.size() > 1 && !exceeded)
            carriedProfiles()[sout->id[slot]] = std::move(out);
        else
            carriedProfiles().erase(sout->id[slot]);
    }
    if (drainingDown.through > 0) {
        drawnHere.t0 = t0;
        drawnHere.dt0 = dt0;
        drawnProfiles()[drainingDown.through] = std::move(drawnHere);
    }
    const double over = elapsed > 0.0 ? elapsed : dt0;
    if (!supplied.slots.empty()) {
        std::vector<double> mean;
        for (double taken : suppliedTaken)
            mean.push_back(taken / over);
        suppliedOffH = takeSuppliedShare(rec, supplied, mean, lastShares, dt0, t0, supplyFill);
    }
    for (std::size_t i = 0; i < std::size_t(ncomp()); ++i) {
        rec.vapourOut[i] = float(sum0.vapour[i] / over);
        rec.reliefOut[i] = float(sum0.relief[i] / over);
        for (std::size_t k = 0; k < 3; ++k)
            rec.liquidOut[k][i] = float(sum0.liquid[k][i] / over);
    }
    rec.vapourOutH = float(sum0.vapourH / over);
    meanOutlets = steps > 1;
    rec.reliefOutH = float(sum0.reliefH / over);
    rec.reliefVf = sum0.reliefVf;
    for (std::size_t k = 0; k < 3; ++k)
        rec.liquidOutH[k] = float(sum0.liquidH[k] / over);
    drainedLiquidT = drainedT;
    // Parameter 50 is the heat rate of the whole step, a jacket's utility giving it up.
    rec.params[50] = float(heat / over);
    // So is the duty a thermal mode finds (parameter 3).
    if (short(rec.params[2]) != 1)
        rec.params[3] = float(duty / over);
    judgeHeldResolution(rec, over);
    if (short(rec.params[2]) == 2)
        rec.utilOutH = float(rec.utilInH - heat / over);
    if (timeZero)
        saidSubSteps().erase(id);
    if (exceeded) {
        if (!quiet()) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Error: Dynamic vessel %d: its step of %.4g min at %.4g min needs more "
                          "than %d internal steps of a tenth of its holdups' shortest time "
                          "constant (%.4g min, what a phase holds over what its outlets draw of "
                          "it): a time step below %.4g min is needed; not calculated.",
                          id, dt0, t0, MostSubSteps, tau, tau);
            prnmsg(SubStepsExceeded);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        rec.params[0] = float(SubStepsExceeded);
        return;
    }
    // The run's first step starts with a short one that finds the charge's time constants.
    const int counted = timeZero ? steps - 1 : steps;
    if (counted > 1 && !quiet() && saidSubSteps().insert(id).second) {
        // A control valve the vessel draws through prints the flow its outlet carries, the mean
        // over the internal steps, beside the pressures of the step's end: said with the note.
        bool valveDrawn = nsout > 0 && ratesOwnValve(rec.params);
        for (int k = 1; k <= liquidOutlets(rec.params); ++k)
            valveDrawn = valveDrawn || liquidRatesOwnValve(rec.params, k);
        char text[600];
        std::snprintf(text, sizeof text,
                      "Note: Dynamic vessel %d: its step of %.4g min at %.4g min was taken in %d "
                      "internal steps, each at most a tenth of its holdups' shortest time "
                      "constant and a share of its draws' (what a draw its state rates takes "
                      "over how fast that moves).%s",
                      id, dt0, t0, counted,
                      valveDrawn ? " A control valve it draws through prints the mean flow of "
                                   "each step, not the one its equation gives at the pressures "
                                   "the step ends with."
                                 : "");
        prnmsg(SubStepsTaken);
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
}

} // namespace
