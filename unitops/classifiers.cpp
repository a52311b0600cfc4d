// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Sedimentation centrifuge and hydrocyclone.
#include "unitops/classifiers.h"

#include "engine/CompData.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/psdrecs.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "unitops/SolidsCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

using namespace tav::solids;

namespace {

/// No hydrocyclone design meets the target within its limits.
constexpr short HydrocycloneDesignFailed = 660;
/// The outlets' temperature that closes the heat balance was not found.
constexpr short OutletStateNotFound = 664;
constexpr double Pi = 3.14159;
/// Density of a solid without a standard liquid volume [lb/ft3].
constexpr double DefaultParticleDensity = 187.29;
/// The classifier's result slot (parameter 12) of the moisture fraction its product leaves with
/// (0 without a settled solid); parameter 7 holds the one asked.
constexpr int MoistureReached = 12;

/// Liquid outlet state: both outlets liquid at P, their enthalpies adding up to the inlet's.
void liquidOutlets(double P)
{
    if (!adiabaticOutlets(std::max(1.0e-8, P), sinp->enth[0], sinp->temp[0], false)) {
        prnmsg(OutletStateNotFound);
        newline();
        uspec[0] = -float(OutletStateNotFound);
    }
}

/// Outlet 2 takes `liquidShare` of every fluid component and the collected solids of the
/// distribution rows; outlet 1 the rest of the inlet.
void splitSlurry(const std::vector<float>& liquid, double liquidShare)
{
    std::vector<double> toProduct(200, 0.0);
    for (int i = 0; i < 200; ++i)
        toProduct[std::size_t(i)] = liquidShare * liquid[std::size_t(i)];
    for (int j = 0; j < solidCount(); ++j)
        if (const int pos = position(j); pos >= 0)
            toProduct[std::size_t(pos)] = collectedFlow(j, sinp->comp[0][pos]);
        else
            normaliseOutlets(j);
    splitInletFlows(toProduct);
}

} // namespace

void csed()
{
    uspec[MoistureReached] = 0.0f;
    if (!sinp || !sout || !spsd || refuseOutletCount("classifier") ||
        refuseFurtherInlets("classifier"))
        return;
    const std::vector<float> liquid = fluidOf(sinp->comp[0]);
    const double liquidMoles = std::accumulate(liquid.begin(), liquid.end(), 0.0);
    if (!(liquidMoles > 0.0) || phaseMissing(0, false)) {
        refuseFeedWithoutFluid("classifier", 0, false);
        return;
    }
    defaultInput("classifier", 5, 0.5, "the liquid radius ratio");
    const double L = uspec[3] / 12.0, r2 = uspec[4] / 12.0, r1 = r2 * uspec[5];
    const double w = uspec[6] / 60.0 * 6.283185;
    const double T = sinp->temp[0], P = sinp->pres[0];
    std::vector<float> x(liquid);
    const double mu = lvisco(x.data(), T, P) * 0.00067197;
    float rhoL = 0.0f;
    ldense(x.data(), T, P, &rhoL);
    const double liquidMass = fmass(x.data());
    if (!(rhoL > 0.0f) || !(mu > 0.0)) {
        refuseFeedWithoutFluid("classifier", 0, false);
        return;
    }
    if (!(r2 > r1) || !(L > 0.0))
        return;
    if (refuseSolidsNoDenserThanFluid("classifier", rhoL, false))
        return;
    const double Q = liquidMass / rhoL / 3600.0;
    const double annulus = r2 * r2 - r1 * r1;
    const double tau = L * Pi * annulus / Q;
    const double g = r2 * r2 / annulus;

    const double total = std::max(totalSolidMass(sinp->comp[0]), 1.0e-15);
    GradeTable grade(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 0.0));
    for (int j = 0; j < solidCount(); ++j) {
        const double rhoS = particleDensity(sinp->comp[0], j, DefaultParticleDensity);
        const double S = w * w * (rhoS - rhoL) / (18.0 * mu);
        const double dc = S > 0.0 ? std::sqrt(std::log(r2 / r1) * Q / (S * Pi * L * annulus)) : 0.0;
        for (int c = 0; c < cutCount(); ++c) {
            const double d = psize[c] * 1.0e-6 * 3.28;
            double e = 0.0;
            if (rhoS > rhoL)
                e = d >= dc ? 1.0 : g * (1.0 - std::exp(-2.0 * S * d * d * tau));
            grade[std::size_t(j)][std::size_t(c)] = std::clamp(e, 1.0e-30, 1.0);
        }
    }
    const double collected = splitByGrade(grade);
    const double overall = collected / total;
    printGradeEfficiencies(grade);

    // The settled product carries liquid by its moisture fraction (below 1).
    const double moisture = std::clamp(double(uspec[7]), 0.0, 0.999999);
    const double entrained = total * overall * moisture / (1.0 - moisture);
    const double share = liquidMass > 0.0 ? std::min(1.0, entrained / liquidMass) : 0.0;
    splitSlurry(liquid, share);
    // The moisture asked stays as given (a later pass of a recycle, or a rerun, asks it again);
    // the one the product leaves with is the result the report prints. One the feed's liquid
    // cannot give the settled solid (the product takes all of it) is not reached: this pass says
    // so, a later pass that reaches it dropping the warning.
    std::vector<float> product(sout->comp[1], sout->comp[1] + 200);
    const double settled = totalSolidMass(product.data());
    std::vector<float> wet = fluidOf(product.data());
    const double carried = fmass(wet.data());
    const double reached = settled > 0.0 ? carried / (carried + settled) : 0.0;
    uspec[MoistureReached] = float(reached);
    if (entrained > liquidMass * (1.0 + 1e-6) + 1e-12) {
        char text[300];
        std::snprintf(text, sizeof text,
                      "Warning: classifier %d: the moisture fraction asked (parameter 7), %.6g, "
                      "is above what the feed's liquid gives the settled solid: the product "
                      "takes all of it and leaves with %.6g (parameter 12).",
                      int(uspec[1]), double(uspec[7]), reached);
        tav::notePassWarning(text);
    }
    liquidOutlets(P);
    uspec[11] = float(overall);
}

namespace {

struct Slurry
{
    double mu = 0.0;        ///< liquid viscosity [cP]
    double rl = 0.0;        ///< liquid density [g/cm3]
    double V = 0.0;         ///< slurry volume flow [l/min]
    double rm = 0.0;        ///< slurry density [g/cm3]
    double Ms = 0.0;        ///< solid mass [lb/h]
    std::vector<double> rs; ///< solid densities [g/cm3]
};

struct Evaluation
{
    double recovery = 0.0;
    double dP = 0.0; ///< psi
    double Rf = 0.0; ///< fraction of the liquid to the underflow
    double targetEfficiency = 0.0;
    std::vector<double> d50;
    GradeTable grade;
};

/// Cut size [microns] of a solid whose density exceeds the liquid's by dr [g/cm3], for the
/// cyclone diameter Dc [cm], the flow per cyclone q [l/min] and the underflow's liquid share Rf.
double hcyc_d50(const Slurry& s, double dr, double Dc, double q, double Rf)
{
    const double Di = uspec[12] * Dc, Do = uspec[14] * Dc;
    const double c = uspec[16] * 0.01745;
    const double k = uspec[4], n = uspec[5];
    if (int(uspec[3]) == 1)
        return (Di * Di / Dc) * (3.0 * std::pow(0.38, n) / k) *
               std::sqrt(std::tan(c / 2.0) * 0.01 * s.mu * Dc * (1.0 - Rf) /
                         ((q * 1000.0 / 60.0) * dr)) *
               10000.0;
    return 81.0 * std::pow(Di * Do / (2.54 * 2.54), 0.68) / std::pow(q / 3.785, 0.53) *
           std::sqrt(1.73 / dr);
}

/// Pressure drop [psi] of one cyclone of diameter Dc [cm] at the flow q [l/min].
double hcyc_dp(const Slurry& s, double Dc, double q)
{
    const double Di = uspec[12] * Dc, Do = uspec[14] * Dc;
    const double k = uspec[4], n = uspec[5];
    if (int(uspec[3]) == 1) {
        const double v = (q / 28.316 / 60.0) / (Pi * std::pow(Di / 30.48 / 2.0, 2.0));
        return (std::pow(Dc / Do, 2.0 * n) - 1.0) * k * k * v * v * (s.rm * 62.43) / 64.348 / n /
               144.0;
    }
    const double t = (q / 3.785) / (6.38 * std::pow(Di * Do / (2.54 * 2.54), 0.9));
    return (s.rm * 62.43) * t * t / 144.0;
}

/// Grade efficiencies and the split of the solids between overflow and underflow for the
/// cyclone diameter DcFeet [ft] and N cyclones, with the pressure drop and the efficiency at the
/// target size.
Evaluation hcyc_split(const Slurry& s, double DcFeet, int N)
{
    Evaluation r;
    const double Dc = DcFeet * 30.48;
    const double Do = uspec[14] * Dc, Du = uspec[15] * Dc;
    const double q = s.V / N;
    const double S = uspec[17] > 0.0f ? double(uspec[17])
                                      : 6.13 * std::pow(Du / Do, 4.4) * std::pow(q / 3.785, -0.44);
    r.Rf = S / (S + 1.0);
    r.grade.assign(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 0.0));
    double collected = 0.0, fed = 0.0;
    for (int j = 0; j < solidCount(); ++j) {
        const double dr = std::max(s.rs[std::size_t(j)] - s.rl, 1.0e-30);
        const double d50 = hcyc_d50(s, dr, Dc, q, r.Rf);
        r.d50.push_back(d50);
        const double m = solidMass(sinp->comp[0], j);
        const float* in = inletRow(0, j);
        float* over = outletRow(0, j);
        float* under = outletRow(1, j);
        for (int cut = 0; cut < cutCount() && in && over && under; ++cut) {
            const double x = psize[cut] / d50 - 0.115;
            const double e = std::clamp(1.0 - std::exp(-x * x * x), 1.0e-30, 1.0);
            r.grade[std::size_t(j)][std::size_t(cut)] = e;
            const double feed = m * inletShare(0, j, cut);
            under[cut] = float(feed * e);
            over[cut] = float(std::max(0.0, feed - feed * e));
            collected += feed * e;
            fed += feed;
        }
    }
    // Over the solids fed as the classes add them up, so that the share left keeps its digits
    // where the recovery is all but 1.
    r.recovery = collected / (fed > 0.0 ? fed : s.Ms);
    r.dP = hcyc_dp(s, Dc, q);
    if (!r.d50.empty() && r.d50.front() > 0.0) {
        const double x = uspec[7] / r.d50.front() - 0.115;
        r.targetEfficiency = 1.0 - std::exp(-x * x * x);
    }
    return r;
}

} // namespace

void hcyclone()
{
    if (!sinp || !sout || !spsd || nsout < 2 || refuseFurtherInlets("hydrocyclone"))
        return;
    const std::vector<float> liquid = fluidOf(sinp->comp[0]);
    if (phaseMissing(0, false)) {
        refuseFeedWithoutFluid("hydrocyclone", 0, false);
        return;
    }
    const double T = sinp->temp[0], P = sinp->pres[0];
    defaultInput("hydrocyclone", 4, 0.45, "the inlet velocity coefficient");
    defaultInput("hydrocyclone", 5, 0.8, "the exponent");
    defaultInput("hydrocyclone", 12, 0.142857, "the inlet / cyclone diameter");
    if (!(uspec[13] > 0.0f))
        uspec[13] = 5.0f; // kept in the record for the form; no calculation reads it
    defaultInput("hydrocyclone", 14, 0.2, "the overflow / cyclone diameter");
    defaultInput("hydrocyclone", 15, 0.15, "the underflow / cyclone diameter");
    defaultInput("hydrocyclone", 16, 20.0, "the cone angle (degrees)");

    Slurry s;
    std::vector<float> x(liquid);
    s.mu = lvisco(x.data(), T, P);
    float rl = 0.0f;
    ldense(x.data(), T, P, &rl);
    if (!(rl > 0.0f)) {
        refuseFeedWithoutFluid("hydrocyclone", 0, false);
        return;
    }
    const double Vl = fmass(x.data()) / rl / 60.0 * 28.316;
    s.rl = rl / 62.43;
    std::vector<float> solids(200, 0.0f);
    for (int i = 0; i < 200; ++i)
        solids[std::size_t(i)] = sinp->comp[0][i] - liquid[std::size_t(i)];
    s.Ms = fmass(solids.data());
    if (!(s.Ms > 0.0))
        s.Ms = 1.0e-15;
    float vol = 0.0f;
    bpsd(solids.data(), &vol);
    const double rsAll = vol > 0.0f ? s.Ms / (double(vol) * bpiConv) : DefaultParticleDensity;
    double Vs = s.Ms / rsAll / 60.0 * 28.316;
    if (!(Vs > 0.0))
        Vs = 1.0e-10;
    // A solid no denser than its liquid is not classified: it leaves with the overflow's
    // liquid. Where none is denser, the unit has no cut size at all.
    if (refuseSolidsNoDenserThanFluid("hydrocyclone", rl, false))
        return;
    for (int j = 0; j < solidCount(); ++j)
        s.rs.push_back(particleDensity(sinp->comp[0], j, DefaultParticleDensity) / 62.43);
    s.V = Vl + Vs;
    s.rm = (Vl * s.rl + Vs * rsAll / 62.43) / s.V;

    double Dc = uspec[10];
    // A rating of cyclones whose number is not given rates one (the data check refuses fewer).
    if (int(uspec[2]) != 1)
        defaultInput("hydrocyclone", 11, 1.0, "the cyclones in parallel");
    int N = std::max(1, int(uspec[11]));
    Evaluation r;
    bool failed = false;
    const char* why = "";
    // A feed without solids leaves nothing to classify and no diameter gives a recovery, so the
    // design is not searched: one cyclone of the diameter given (4 ft when none) is rated, the
    // run's warnings saying why. A design keeps its largest diameter (parameter 8, 100 ft when
    // not given): a start above it rates one of the largest diameter allowed instead.
    const bool noSolids = !(totalSolidMass(sinp->comp[0]) > 0.0);
    if (int(uspec[2]) == 1 && noSolids) {
        const bool given = Dc > 0.0;
        const double start = given ? Dc : 4.0;
        const double largest = uspec[8] > 0.0f ? double(uspec[8]) : 100.0;
        Dc = std::min(start, largest);
        N = 1;
        r = hcyc_split(s, Dc, N);
        char source[160];
        if (start > largest)
            std::snprintf(source, sizeof source,
                          "parameter 8, the largest diameter allowed; %s, %.4g ft, exceeds it",
                          given ? "parameter 10, the diameter given"
                                : "the search's starting diameter",
                          start);
        else
            std::snprintf(source, sizeof source, "%s",
                          given ? "parameter 10, the diameter given"
                                : "the search's starting diameter");
        char drop[160] = "";
        if (uspec[9] > 0.0f && r.dP > uspec[9] * (1.0 + 1.0e-6))
            std::snprintf(
                drop, sizeof drop,
                "; its pressure drop of %.4g psi exceeds the %.4g psi allowed (parameter 9)", r.dP,
                double(uspec[9]));
        char text[480];
        std::snprintf(text, sizeof text,
                      "Warning: hydrocyclone %d: its feed carries no solids: nothing is "
                      "classified and no cyclone is designed for the target; one cyclone of "
                      "%.4g ft (%s) is rated%s.",
                      int(uspec[1]), Dc, source, drop);
        tav::notePassWarning(text);
    } else if (int(uspec[2]) == 1) {
        defaultInput("hydrocyclone", 6, 0.8, "the design target");
        defaultInput("hydrocyclone", 8, 100.0, "the largest diameter (ft)");
        if (!(uspec[9] > 0.0f))
            uspec[9] = float(0.999 * P);
        const double target = asEntered(uspec[6]);
        const bool bySize = uspec[7] > 0.0f;
        // The search for a bank of N cyclones: within 0.001 of the target, then, where the
        // target leaves less than a tenth, within a hundredth of the share it leaves (a
        // recovery of 0.999 met at 0.998 would lose twice the solids asked for), that second
        // search on the logarithm of the share left so that it keeps its digits up to targets
        // of all but 1 (a target of 1 or more, which leaves nothing, within 1e-6 of it); each in
        // up to 30 steps.
        const double leftAsked = 1.0 - target;
        if (!(Dc > 0.0))
            Dc = 4.0;
        N = 1;
        const auto search = [&](double within, bool onShareLeft) {
            const auto miss = [&](const Evaluation& at) {
                const double value = bySize ? at.targetEfficiency : at.recovery;
                return onShareLeft ? std::log(std::max(1.0 - value, 1.0e-300) / leftAsked)
                                   : value - target;
            };
            for (int pass = 0; pass < 30; ++pass) {
                if (bySize)
                    for (int step = 0; step < 30; ++step) {
                        Dc = std::max(Dc, 0.001);
                        r = hcyc_split(s, Dc, N);
                        if (r.targetEfficiency >
                            1.0 - std::min(1.0e-4, 0.1 * std::max(leftAsked, 1.0e-3)))
                            Dc *= 1.05;
                        else if (r.targetEfficiency < 0.001)
                            Dc *= 0.95;
                        else
                            break;
                    }
                Dc = std::max(Dc, 0.001);
                r = hcyc_split(s, Dc, N);
                const double residual = miss(r);
                if (std::fabs(residual) < within)
                    return true;
                const Evaluation r2 = hcyc_split(s, 1.01 * Dc, N);
                const double slope = (miss(r2) - residual) / (0.01 * Dc);
                if (slope == 0.0 || !std::isfinite(slope))
                    return false;
                Dc += std::clamp(-residual / slope, -0.1 * Dc, 0.1 * Dc);
            }
            return false;
        };
        for (;;) {
            const bool converged = search(0.001, false) &&
                                   (leftAsked >= 0.1 ||
                                    (leftAsked > 0.0 ? search(0.01, true) : search(1.0e-6, false)));
            if (!converged) {
                failed = true;
                why = "its search for the diameter did not settle";
                break;
            }
            if (r.dP < uspec[9] && Dc < uspec[8])
                break;
            // No bank of a thousand cyclones meets the limits: the design has failed.
            if (N >= 1000) {
                failed = true;
                why = "a bank of 1000 cyclones still goes past a limit";
                break;
            }
            ++N;
        }
        r = hcyc_split(s, Dc, N);
        if (failed) {
            // No design met the target within the diameter and the pressure drop allowed: the
            // last one tried is named with its figures, and the outlets, which no design gives,
            // are not calculated.
            prnmsg(HydrocycloneDesignFailed);
            newline();
            char text[320];
            std::snprintf(text, sizeof text,
                          "Hydrocyclone %d: %s asked %.7g; the last design tried, %d cyclone(s) of "
                          "%.4g ft, reaches %.6g at %.4g psi (allowed %.4g psi, diameter below "
                          "%.4g ft): %s.",
                          int(uspec[1]), bySize ? "efficiency at the target size" : "recovery",
                          target, N, Dc, bySize ? r.targetEfficiency : r.recovery, r.dP,
                          double(uspec[9]), double(uspec[8]), why);
            tav::notePassWarning(text);
            uspec[0] = -float(HydrocycloneDesignFailed);
            emptyOutlets();
            return;
        }
    } else {
        r = hcyc_split(s, Dc, N);
    }
    printGradeEfficiencies(r.grade);
    if (failDropAboveInlet("hydrocyclone", r.dP, P,
                           "its feed through the cyclones of parameters 10 and 11"))
        return;
    splitSlurry(liquid, r.Rf);
    liquidOutlets(P - r.dP);
    uspec[10] = float(Dc);
    uspec[11] = float(N);
    uspec[18] = r.d50.empty() ? 0.0f : float(r.d50.front());
    uspec[19] = float(r.recovery);
    uspec[20] = float(r.dP);
}
