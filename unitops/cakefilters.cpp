// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Continuous filter and filtering basket centrifuge.
///
/// Engine units: lengths in ft, masses in lb, times in s (flows lb/h where stated), pressures in
/// psi (x 144 lbf/ft2, x 32.174 lb ft/(lbf s2)), viscosity in lb/(ft s) (cP x 0.00067197), the
/// specific cake resistance in ft/lb and the medium resistance in 1/ft.
#include "unitops/cakefilters.h"

#include "engine/layouts/CakeFilterParams.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/psdrecs.h"
#include "engine/runsummary.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "unitops/OutletFlash.h"
#include "unitops/SolidsCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

using namespace tav::solids;

namespace {

/// uspec holds parameter n at index n (its 0 the status), the record at n - 1.
constexpr int CakeResistanceUsed = tav::cakefilter::CakeResistanceUsed + 1;
/// A centrifuge search did not converge.
constexpr short CentrifugeSearchFailed = 653;
/// The outlets' temperature that closes the heat balance was not found.
constexpr short OutletStateNotFound = 664;
constexpr int MaxIterations = 50;
/// Steps of the filter's pressure-drop search: each moves the estimate by at most a tenth, so
/// that reaching an answer some thousand times the start takes about 75 of them.
constexpr int PressureDropSteps = 500;
/// The unit being calculated as its run warnings name it: "filter" or "centrifuge".
const char* cakeUnit = "filter";

/// The slurry of inlet slot 1 as the cake model sees it.
struct Slurry
{
    std::vector<float> liquid; ///< component flows without the solids [lbmol/h]
    double liquidMoles = 0.0;
    double liquidMass = 0.0; ///< lb/h
    double liquidMw = 0.0;
    double rhoL = 0.0;         ///< lb/ft3
    double liquidVolume = 0.0; ///< ft3/h
    double mu = 0.0;           ///< lb/(ft s)
    double Ms = 0.0;           ///< solid mass flow [lb/h]
    double rhoS = 0.0;         ///< solid density [lb/ft3]
    bool hasSolids = false;
};

/// Mean size of the feed solids [microns]: the harmonic mean of the mass-weighted feed
/// distribution, 0 without one.
double psd_mean_size()
{
    const int cuts = cutCount();
    std::vector<double> psd(std::size_t(cuts), 0.0);
    double total = 0.0;
    for (int j = 0; j < solidCount(); ++j) {
        const double m = solidMass(sinp->comp[0], j);
        total += m;
        for (int c = 0; c < cuts; ++c)
            psd[std::size_t(c)] += m * inletShare(0, j, c);
    }
    if (!(total > 0.0))
        return 0.0;
    double sum = 0.0;
    for (int c = 0; c < cuts; ++c)
        if (psize[c] > 0.0f)
            sum += psd[std::size_t(c)] / total / psize[c];
    return sum > 0.0 ? 1.0 / sum : 0.0;
}

/// Liquid and solid properties of inlet slot 1; false when the feed holds no liquid.
bool prepare(Slurry& s)
{
    s.liquid = fluidOf(sinp->comp[0]);
    s.liquidMoles = std::accumulate(s.liquid.begin(), s.liquid.end(), 0.0);
    if (s.liquidMoles < 1.0e-10)
        return false;
    if (cutCount() > 0)
        uspec[13] = float(psd_mean_size());
    const double T = sinp->temp[0], P = sinp->pres[0];
    std::vector<float> x(s.liquid);
    s.mu = lvisco(x.data(), T, P) * 0.00067197;
    s.liquidMass = fmass(x.data());
    s.liquidMw = s.liquidMass / s.liquidMoles;
    for (float& v : x)
        v = float(v / s.liquidMoles);
    float Z = 0.0f;
    densl(x.data(), T, P, &Z);
    s.rhoL = Z > 0.0f ? 1.0 / (Z * 10.73 * T / P / s.liquidMw) : 62.4;
    s.liquidVolume = s.liquidMass / s.rhoL;

    std::vector<float> solid(200, 0.0f);
    double solidMoles = 0.0;
    for (int i = 0; i < 200; ++i) {
        solid[std::size_t(i)] = sinp->comp[0][i] - s.liquid[std::size_t(i)];
        solidMoles += solid[std::size_t(i)];
    }
    s.hasSolids = solidMoles > 1.0e-10;
    if (s.hasSolids) {
        s.Ms = totalSolidMass(sinp->comp[0]);
        float vol = 0.0f;
        bpsd(solid.data(), &vol);
        s.rhoS = vol > 0.0f ? s.Ms / (double(vol) * bpiConv) : 0.0;
    }
    return true;
}

/// Specific cake resistance [ft/lb] at the driving pressure dP [psi]: the given one with its
/// compressibility n, a0 (dP / 1 psi)^n (a0 the resistance at a drop of 1 psi, so that the cake's
/// law is the same whatever units the job prints in), or by Kozeny-Carman from the particle size,
/// sphericity, porosity and Kozeny constant (their defaults written). The one found by
/// Kozeny-Carman is written into element 17, which the report shows for the resistance not given
/// (element 10 stays 0, so that the next calculation finds it again from its feed).
double cake_alpha(const Slurry& s, double dP)
{
    const double a0 = uspec[10];
    if (a0 > 0.0) {
        const double n = uspec[11];
        return n > 0.0 && dP > 0.0 ? a0 * std::pow(dP, n) : a0;
    }
    // With the job's size classes the size is the feed's mean one (prepare wrote it): the run
    // says so, as it says a default taken.
    if (cutCount() > 0 && uspec[13] > 0.0f) {
        char text[240];
        std::snprintf(text, sizeof text,
                      "Filter %d: parameter 13, the particle size (microns), is the feed's mean "
                      "size by its size classes (the harmonic mean by mass); %g used.",
                      int(uspec[1]), double(uspec[13]));
        tav::noteRunWarning(text);
    }
    const double size = defaultInput(cakeUnit, 13, 10.0, "the particle size (microns)");
    const double sphericity = defaultInput(cakeUnit, 14, 0.75, "the sphericity");
    const double e = defaultInput(cakeUnit, 15, 0.45, "the cake porosity");
    const double K = defaultInput(cakeUnit, 16, 4.167, "the Kozeny constant");
    const double S0 = 6.0 / (sphericity * size * 1.0e-6 * 3.28);
    const double a = s.rhoS > 0.0 ? K * S0 * S0 * (1.0 - e) / (e * e * e * s.rhoS) : 0.0;
    uspec[CakeResistanceUsed] = float(a);
    return a;
}

/// The cake's liquid mass fraction: the one asked (given, or from the porosity) and the one the
/// cake model takes, never more than the feed's own liquid share where it is limited, below 1.
struct CakeFraction
{
    double asked = 0.0;
    double used = 0.0;
    bool derived = false; ///< from the porosity, not given
};

/// Liquid mass fraction of the wet cake: the given one, or from the porosity; with `derive`, never
/// more than the feed's own liquid share.
CakeFraction cakeLiquidFraction(const Slurry& s, bool derive)
{
    CakeFraction f;
    double x = uspec[12];
    if (derive) {
        if (!(x > 0.0)) {
            const double e = defaultInput(cakeUnit, 15, 0.45, "the cake porosity");
            const double solid =
                s.rhoS > 0.0 ? (1.0 - e) / (e * s.rhoL / s.rhoS + 1.0 - e) : 1.0 - e;
            x = 1.0 - solid;
            uspec[15] = float(e);
            f.derived = true;
        }
        f.asked = x;
        const double share = s.liquidMass / (s.liquidMass + s.Ms);
        if (share < x)
            x = 0.9999 * share;
    }
    f.asked = std::max(f.asked, x);
    f.used = std::clamp(x, 0.0, 0.9999);
    return f;
}

/// The liquid mass fraction of the cake (outlet slot 2) as it leaves, 0 without solids in it;
/// written where the report shows it. A cake that leaves wetted less than asked (its feed short of
/// liquid, or a fraction of 1, no solid at all) is named in the run's warnings with the fraction
/// it reached; so is a cake asked for that does not form (no solids in it). The warnings are the
/// calculation's: a later pass of a recycle that wets its cake drops them.
void judgeCake(const CakeFraction& f)
{
    std::vector<float> cake(sout->comp[1], sout->comp[1] + 200);
    const double solids = totalSolidMass(cake.data());
    std::vector<float> liquid = fluidOf(cake.data());
    const double wet = fmass(liquid.data());
    const double reached = solids > 0.0 ? wet / (wet + solids) : 0.0;
    uspec[tav::cakefilter::CakeLiquidFractionReached + 1] = float(reached);
    if (!(f.asked > 0.0))
        return;
    char text[400];
    const char* which = f.derived ? "the cake liquid fraction its porosity gives (parameter 15)"
                                  : "the cake liquid fraction asked (parameter 12)";
    if (!(solids > 0.0)) {
        if (!f.derived) {
            std::snprintf(text, sizeof text,
                          "Warning: %s %d: %s, %.6g, is not reached: no solid reaches the cake, "
                          "which does not form.",
                          cakeUnit, int(uspec[1]), which, f.asked);
            tav::notePassWarning(text);
        }
        return;
    }
    if (!(reached < f.asked * (1.0 - 1.0e-4)))
        return;
    std::vector<float> fed = fluidOf(sinp->comp[0]);
    const double fedLiquid = fmass(fed.data());
    const double taken = fedLiquid > 0.0 ? wet / fedLiquid : 1.0;
    const char* why = taken > 1.0 - 1.0e-6 ? "the feed's liquid is too little to wet its solids "
                                             "so far: the cake takes all of it"
                      : taken > 0.999      ? "the feed's liquid is too little to wet its solids so "
                                             "far: the cake takes nearly all of it"
                                      : "a cake holds solids: its liquid fraction stays below 1";
    std::snprintf(text, sizeof text,
                  "Warning: %s %d: %s, %.6g, cannot be reached: %s and leaves with a liquid "
                  "fraction of %.6g.",
                  cakeUnit, int(uspec[1]), which, f.asked, why, reached);
    tav::notePassWarning(text);
}

/// Scales inlet slot 1 (component flows, total flow, enthalpy) and the slurry by `factor`.
void scaleFeed(Slurry& s, double factor)
{
    for (int i = 0; i < 200; ++i) {
        sinp->comp[0][i] = float(sinp->comp[0][i] * factor);
        s.liquid[std::size_t(i)] = float(s.liquid[std::size_t(i)] * factor);
    }
    sinp->flow[0] = float(sinp->flow[0] * factor);
    sinp->enth[0] = float(sinp->enth[0] * factor);
    s.liquidMoles *= factor;
    s.liquidMass *= factor;
    s.liquidVolume *= factor;
    s.Ms *= factor;
}

/// Marks the feed and both outlets as set by a capacity calculation.
void markScaled()
{
    sinp->flow_spec[0] = 2;
    sout->flow_spec[0] = 2;
    sout->flow_spec[1] = 2;
}

/// The outlets: the cake (slot 2) takes `1 - element 8` of each solid with the liquid its
/// liquid fraction (the target's used) holds, no more than the feed brings, the filtrate (slot 1)
/// the rest; the cake is judged against the fraction asked; both at pressure P with their
/// enthalpies closing the heat balance; both distributions the feed's; the grade efficiencies
/// (the share of each size class in the cake) are printed.
void cakeOutlets(const Slurry& s, const CakeFraction& target, double P)
{
    const double x = target.used;
    const double passing = std::clamp(asEntered(uspec[8]), 0.0, 1.0);
    std::vector<double> toCake(200, 0.0);
    if (s.hasSolids) {
        for (int j = 0; j < solidCount(); ++j)
            if (const int pos = position(j); pos >= 0)
                toCake[std::size_t(pos)] = double(sinp->comp[0][pos]) * (1.0 - passing);
        const double cakeLiquid = s.Ms * (1.0 - passing) * x / (1.0 - x) / s.liquidMw;
        for (int i = 0; i < 200; ++i)
            toCake[std::size_t(i)] += cakeLiquid * s.liquid[std::size_t(i)] / s.liquidMoles;
    }
    splitInletFlows(toCake);
    judgeCake(target);

    GradeTable grade(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 0.0));
    for (int j = 0; j < solidCount(); ++j) {
        float* filtrate = outletRow(0, j);
        float* cake = outletRow(1, j);
        for (int c = 0; c < cutCount(); ++c) {
            const double share = inletShare(0, j, c);
            if (filtrate)
                filtrate[c] = float(share);
            if (cake)
                cake[c] = float(share);
            grade[std::size_t(j)][std::size_t(c)] = std::max(1.0e-30, 1.0 - passing);
        }
    }
    if (cutCount() > 0)
        printGradeEfficiencies(grade);

    if (!adiabaticOutlets(std::max(1.0e-5, P), sinp->enth[0], sinp->temp[0], false)) {
        prnmsg(OutletStateNotFound);
        newline();
        uspec[0] = -float(OutletStateNotFound);
    }
}

// --- Filter --------------------------------------------------------------------------------

struct Filter
{
    double nr = 0.0; ///< revolutions per second
    double E = 1.0;  ///< filtering fraction of the cycle
    double cw = 0.0; ///< solids per filtrate volume, corrected for the cake's liquid [lb/ft3]
    double Rm = 0.0;
};

/// Solids filtered per area and second [lb/(ft2 s)] at the pressure drop dP [psi].
double fltr_flux(const Slurry& s, const Filter& f, double dP)
{
    const double a = cake_alpha(s, dP);
    if (!(a > 0.0) || !(s.mu > 0.0))
        return 0.0;
    const double medium = f.nr * f.Rm;
    const double root =
        std::sqrt(medium * medium + 2.0 * f.nr * f.cw * a * (144.0 * dP) * 32.174 * f.E / s.mu);
    return (root - medium) / a;
}

} // namespace

void fltr()
{
    if (!sinp || !sout || !spsd || refuseOutletCount("filter") || refuseFurtherInlets("filter"))
        return;
    cakeUnit = "filter";
    uspec[CakeResistanceUsed] = 0.0f;
    uspec[tav::cakefilter::CakeLiquidFractionReached + 1] = 0.0f;
    Slurry s;
    if (phaseMissing(0, false) || !prepare(s)) {
        refuseFeedWithoutFluid("filter", 0, false);
        return;
    }
    const int kind = int(uspec[2]), calc = int(uspec[3]);
    const double P = sinp->pres[0];
    CakeFraction cake = cakeLiquidFraction(s, kind != 2);
    double x = cake.used;
    // The pressure drop is found only by a filtration-rate calculation 0 (from a start of a
    // tenth of the inlet pressure); otherwise (calculations 1 and 2, the split-only kind 2, a
    // feed without solids) it is the one given, a tenth of the inlet pressure when not given,
    // which the run names.
    const bool dropFound = s.hasSolids && kind != 2 && calc == 0;
    double dP = dropFound ? (uspec[4] > 0.0f ? double(uspec[4]) : 0.1 * P)
                          : defaultInput(cakeUnit, 4, 0.1 * P, "the pressure drop (psi)");

    if (s.hasSolids && kind != 2) {
        // The area is given in calculations 0 and 2.
        Filter f;
        if (kind == 1) {
            f.E = 1.0;
        } else {
            // 108 degrees: 0.3 of each turn under the slurry.
            f.E = defaultInput(cakeUnit, 6, 108.0, "the submergence angle (degrees)") / 360.0;
        }
        f.nr = defaultInput("filter", 7, 0.1, "the speed (rpm)") / 60.0;
        f.Rm = uspec[9];
        const double cv = s.Ms / s.liquidVolume;
        f.cw = cv / (1.0 - cv * (1.0 / (1.0 - x) - 1.0) / s.rhoL);
        const double Q = s.Ms / 3600.0;
        const double area =
            calc == 1 ? 0.0 : defaultInput(cakeUnit, 5, 100.0, "the filter area (ft2)");
        if (calc == 1) {
            const double w = fltr_flux(s, f, dP);
            if (w > 0.0)
                uspec[5] = float(Q / w);
        } else if (calc == 2) {
            const double factor = area * fltr_flux(s, f, dP) / Q;
            if (factor > 0.0 && tav::uop::refuseScalingAnOutlet(
                                    "filter " + std::to_string(int(uspec[1])) + " (calculation 2)",
                                    0, sinp->flow[0], sinp->flow[0] * factor,
                                    "the flow its area filters at the pressure drop")) {
                emptyOutlets();
                return;
            }
            if (factor > 0.0) {
                const double given = sinp->flow[0];
                scaleFeed(s, factor);
                tav::noteScaledFeed("filter " + std::to_string(int(uspec[1])) + " (calculation 2)",
                                    sinp->id[0], given, sinp->flow[0],
                                    "the flow its area filters at the pressure drop");
                cake = cakeLiquidFraction(s, true);
                x = cake.used;
            }
            markScaled();
        } else {
            // The pressure drop at which the area filters the feed: Newton steps on
            // Q / area - w(dP).
            for (int it = 0; it < PressureDropSteps; ++it) {
                const double S = Q / area - fltr_flux(s, f, dP);
                if (std::fabs(S) < 1.0e-8)
                    break;
                const double h = std::max(0.01 * dP, 1.0e-4);
                const double slope = -(fltr_flux(s, f, dP + h) - fltr_flux(s, f, dP)) / h;
                if (!(std::fabs(slope) > 0.0))
                    break;
                double step = -S / slope;
                if (std::fabs(step) < 0.001 || std::fabs(step / dP) < 0.001) {
                    dP = std::max(1.0e-5, dP + step);
                    break;
                }
                step = std::clamp(step, -0.1 * dP, 0.1 * dP);
                dP = std::max(1.0e-5, dP + step);
            }
        }
    }
    uspec[4] = float(dP);
    // A drop at or above the inlet's pressure leaves the outlets no pressure to stand at.
    if (failDropAboveInlet("filter", dP, P,
                           dropFound ? "the drop at which its area filters the feed"
                                     : "parameter 4"))
        return;
    cakeOutlets(s, cake, P - dP);
}

// --- Basket centrifuge ------------------------------------------------------------------------

namespace {

struct Basket
{
    double r2 = 0.0, rl = 0.0, rc = 0.0, om = 0.0, a = 0.0, Rm = 0.0;
};

/// Filtrate rate [ft3/s] of the basket of height H [ft] at the solids rate W [lb/s].
double cfug_flow(const Slurry& s, const Basket& b, double W, double H)
{
    constexpr double Pi = 3.14159, TwoPi = 6.28318;
    const double Alm = TwoPi * H * (b.r2 - b.rc) / std::log(b.r2 / b.rc);
    const double Aa = Pi * H * (b.r2 + b.rc);
    const double A2 = TwoPi * H * b.r2;
    const double resistance = b.a * W / (Alm * Aa) + b.Rm / A2;
    if (!(resistance > 0.0) || !(s.mu > 0.0))
        return 0.0;
    return b.om * b.om * s.rhoL * (b.r2 * b.r2 - b.rl * b.rl) / (2.0 * s.mu * resistance);
}

/// Secant-like Newton search of `residual(v) = 0` from `v`: perturbation h, step limited to
/// -0.9 v .. v. False when it does not converge in 50 steps (v keeps the last estimate).
template <class F>
bool searchPositive(double& v, double h, F residual)
{
    for (int it = 0; it < MaxIterations; ++it) {
        const double S = residual(v);
        if (std::fabs(S) < 0.001)
            return true;
        const double slope = (residual(v + h) - S) / h;
        if (!(std::fabs(slope) > 0.0) || !std::isfinite(slope))
            return false;
        v += std::clamp(-S / slope, -0.9 * v, v);
    }
    return std::fabs(residual(v)) < 0.001;
}

} // namespace

void cfug()
{
    if (!sinp || !sout || !spsd || refuseOutletCount("centrifuge") ||
        refuseFurtherInlets("centrifuge"))
        return;
    cakeUnit = "centrifuge";
    uspec[27] = 0.0f;
    uspec[CakeResistanceUsed] = 0.0f;
    uspec[tav::cakefilter::CakeLiquidFractionReached + 1] = 0.0f;
    Slurry s;
    if (phaseMissing(0, false) || !prepare(s)) {
        refuseFeedWithoutFluid("centrifuge", 0, false);
        return;
    }
    const int calc = int(uspec[2]);
    CakeFraction cake = cakeLiquidFraction(s, true);
    if (s.hasSolids && calc != 2) {
        Basket b;
        b.r2 = uspec[22] / 24.0;
        b.om = uspec[23] / 60.0 * 6.283185;
        b.rl = b.r2 * defaultInput("centrifuge", 25, 0.738, "the liquid radius ratio");
        b.rc = b.r2 * defaultInput("centrifuge", 26, 0.79, "the cake radius ratio");
        b.Rm = uspec[9];
        // The capacity reads the basket height, 0.9545 of its radius when not given (the
        // value used is named and printed); a sizing only starts from it.
        const double H0 =
            calc == 1
                ? defaultInput(cakeUnit, 24, 0.9545 * b.r2 * 12.0, "the basket height (in)") / 12.0
            : uspec[24] > 0.0f ? uspec[24] / 12.0
                               : 0.9545 * b.r2;
        const double dP = b.om * b.om * s.rhoL * (b.r2 * b.r2 - b.rl * b.rl) / 64.348 / 144.0;
        b.a = cake_alpha(s, dP);
        const double W = s.Ms / 3600.0;
        const double Vl = s.liquidVolume / 3600.0;
        uspec[27] = float(s.Ms);
        bool found = false;
        if (calc == 1) {
            double p = 1.0;
            found = searchPositive(
                p, 0.01, [&](double v) { return cfug_flow(s, b, v * W, H0) / (v * Vl) - 1.0; });
            if (p > 0.0 && tav::uop::refuseScalingAnOutlet(
                               "centrifuge " + std::to_string(int(uspec[1])) + " (calculation 1)",
                               0, sinp->flow[0], sinp->flow[0] * p, "the flow its basket takes")) {
                emptyOutlets();
                return;
            }
            if (p > 0.0) {
                const double given = sinp->flow[0];
                scaleFeed(s, p);
                tav::noteScaledFeed("centrifuge " + std::to_string(int(uspec[1])) +
                                        " (calculation 1)",
                                    sinp->id[0], given, sinp->flow[0], "the flow its basket takes");
                cake = cakeLiquidFraction(s, true);
            }
            // The solid flow printed is the scaled feed's, the one the basket takes.
            uspec[27] = float(s.Ms);
            markScaled();
        } else {
            double H = H0;
            found = searchPositive(H, 0.01 * H0,
                                   [&](double v) { return cfug_flow(s, b, W, v) / Vl - 1.0; });
            uspec[24] = float(H * 12.0);
        }
        if (!found) {
            prnmsg(CentrifugeSearchFailed);
            newline();
            uspec[0] = tav::failureStatus(CentrifugeSearchFailed);
        }
    }
    // A split alone (calculation 2) prints the solids its cake takes, the share of the feed's
    // that does not pass to the filtrate (parameter 8).
    if (s.hasSolids && calc == 2)
        uspec[27] = float(s.Ms * (1.0 - std::clamp(asEntered(uspec[8]), 0.0, 1.0)));
    const float status = uspec[0];
    cakeOutlets(s, cake, sinp->pres[0]);
    // A failed search stays the unit's status even when the outlets' state is found.
    if (status < 0.0f)
        uspec[0] = status;
}
