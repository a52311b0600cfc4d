// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Venturi scrubber.
#include "unitops/scrubber.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/hspflash.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/psdrecs.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "unitops/OutletFlash.h"
#include "unitops/SolidsCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

using namespace tav::solids;

namespace {

/// The liquid-rate search did not converge.
constexpr short LiquidRateNotFound = 693;
/// The outlets' temperature that closes the heat balance was not found.
constexpr short OutletStateNotFound = 664;
/// The gas flow is more than the throat passes at its sonic speed; the line of the unit.
constexpr short ThroatChoked = 5996;
constexpr double Pi = 3.14159;
constexpr double PsiPerInchWater = 14.696 / 33.9 / 12.0;
/// Density of a solid without a standard liquid volume [lb/ft3].
constexpr double DefaultParticleDensity = 187.29;

struct Properties
{
    double QG = 0.0;          ///< gas volume flow [m3/h]
    double muG = 0.0;         ///< Pa s
    double rhoG = 0.0;        ///< kg/m3
    double path = 0.0;        ///< mean free path of the gas [m]
    double muL = 0.0;         ///< poise
    double rhoL = 0.0;        ///< kg/m3
    double sigma = 0.0;       ///< dyn/cm
    std::vector<double> rhoP; ///< solid densities [kg/m3]
};

struct Result
{
    double efficiency = 0.0;
    double dP = 0.0; ///< psi
    GradeTable grade;
    std::vector<std::vector<double>> gasMass; ///< class masses of the gas outlet
};

/// Grade efficiencies, the gas outlet's class masses, the overall efficiency and the pressure
/// drop at the liquid rate QL [m3/h].
Result vscrub_grade(const Properties& p, double QL)
{
    Result r;
    const double D = uspec[4];
    const double b = uspec[5];
    const double v = p.QG / ((Pi / 4.0) * D * D / 10.758 * 3600.0);
    const double R = QL / p.QG;
    r.dP = v * v * 10.22 * R / 2.52 * PsiPerInchWater;
    const double dd =
        (2825.0 * std::pow(1000.0 * R, 1.5) * std::pow(p.muL / std::sqrt(p.sigma * p.rhoL), 0.45) +
         18506.0 * std::sqrt(p.sigma / p.rhoL) / v) *
        1.0e-6;
    r.grade.assign(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 0.0));
    r.gasMass = r.grade;
    double collected = 0.0, total = 0.0;
    for (int j = 0; j < solidCount(); ++j) {
        const double C = solidMass(sinp->comp[0], j);
        total += C;
        const float* in = inletRow(0, j);
        for (int c = 0; c < cutCount() && in; ++c) {
            const double d = psize[c] * 1.0e-6;
            const double Cc =
                d > 0.0
                    ? 1.0 + 2.0 * p.path * (1.257 + 0.4 * std::exp(-1.1 * d / (2.0 * p.path))) / d
                    : 1.0;
            const double psi = Cc * d * d * p.rhoP[std::size_t(j)] * v / (18.0 * p.muG * dd);
            const double e = std::clamp(1.0 - std::exp(-b * R * std::sqrt(psi)), 1.0e-30, 1.0);
            const double feed = C * inletShare(0, j, c);
            r.grade[std::size_t(j)][std::size_t(c)] = e;
            r.gasMass[std::size_t(j)][std::size_t(c)] = feed * (1.0 - e);
            collected += feed * e;
        }
    }
    r.efficiency = collected / std::max(total, 1.0e-15);
    return r;
}

/// The largest gas flow the throat passes from the inlet state taken at rest: the isentropic
/// nozzle's sonic flux sqrt(k P rho) (2 / (k + 1))^((k + 1) / (2 (k - 1))), k the gas's
/// ideal-gas heat capacity ratio. A gas flow above it reaches no state in the throat, so that
/// the velocity and drop of the throat correlation describe nothing: the unit stops by name.
bool throatChoked(std::vector<float>& gas, double T, double P, double rhoSI)
{
    const double D = uspec[4];
    const double cp = Stream_Ideal_Cp(gas.data(), T);
    const double Rgas = 1.98588; // Btu/(lbmol R)
    if (!(D > 0.0) || !(cp > Rgas))
        return false;
    const double k = cp / (cp - Rgas);
    const double flux = std::sqrt(k * P * 6894.757 * rhoSI) *
                        std::pow(2.0 / (k + 1.0), (k + 1.0) / (2.0 * (k - 1.0))); // kg/(m2 s)
    const double area = Pi / 4.0 * D * D * 0.09290304;                            // m2
    const double largest = flux * area * 3600.0 / 0.45359237;                     // lb/h
    const double flow = fmass(gas.data());
    if (!(flow > largest))
        return false;
    char text[300];
    std::snprintf(text, sizeof text,
                  "Error: venturi scrubber %d: the throat of %.4g ft is choked: its gas flow "
                  "%.6g lb/h exceeds the %.6g lb/h the throat passes at the inlet state (sonic, "
                  "k %.4g); not calculated.",
                  int(uspec[1]), D, flow, largest, k);
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    uspec[0] = -float(ThroatChoked);
    emptyOutlets();
    return true;
}

} // namespace

void vscrub()
{
    if (!sinp || !sout || !spsd || nsin < 2 || nsout < 2)
        return;
    std::vector<float> gas = fluidOf(sinp->comp[0]);
    // The scrubbing liquid is inlet 2's fluid: solids it carries are no liquid to atomise.
    std::vector<float> liquid = fluidOf(sinp->comp[1]);
    if (phaseMissing(0, true)) {
        refuseFeedWithoutFluid("venturi scrubber", 0, true);
        return;
    }
    if (phaseMissing(1, false)) {
        refuseFeedWithoutFluid("venturi scrubber", 1, false);
        return;
    }
    defaultInput("venturi scrubber", 5, 1000.0, "the collection factor");
    // Only the design reads its target efficiency: a rating neither takes nor prints one.
    if (int(uspec[2]) == 1)
        defaultInput("venturi scrubber", 6, 0.8, "the target efficiency");
    Properties p;
    const double T1 = sinp->temp[0], P1 = sinp->pres[0];
    p.muG = gvisco(gas.data(), T1, P1) * 0.001;
    float rho = 0.0f;
    vdense(gas.data(), T1, P1, &rho);
    if (!(rho > 0.0f) || !(p.muG > 0.0)) {
        refuseFeedWithoutFluid("venturi scrubber", 0, true);
        return;
    }
    p.QG = fmass(gas.data()) / rho / 35.315;
    p.rhoG = rho / 62.43 * 1000.0;
    if (throatChoked(gas, T1, P1, p.rhoG))
        return;
    const double vm = std::sqrt((T1 / 1.8) * 66512.0 / (mweight(gas.data()) * 3.14159));
    p.path = p.muG / (p.rhoG * 0.499 * vm);
    for (int j = 0; j < solidCount(); ++j)
        p.rhoP.push_back(particleDensity(sinp->comp[0], j, DefaultParticleDensity) / 62.43 *
                         1000.0);
    const double T2 = sinp->temp[1], P2 = sinp->pres[1];
    p.muL = lvisco(liquid.data(), T2, P2) * 0.01;
    float rhoL = 0.0f;
    ldense(liquid.data(), T2, P2, &rhoL);
    p.sigma = surften(liquid.data(), T2, P2);
    if (!(rhoL > 0.0f) || !(p.sigma > 0.0)) {
        refuseFeedWithoutFluid("venturi scrubber", 1, false);
        return;
    }
    const double QL0 = fmass(liquid.data()) / rhoL / 35.315;
    p.rhoL = rhoL / 62.43 * 1000.0;

    double QL = QL0;
    Result r;
    short failure = 0;
    std::string replaced;
    if (int(uspec[2]) == 1) {
        const double target = uspec[6];
        bool found = false;
        // Within 0.001 of the target, and within a hundredth of the penetration it leaves.
        const double tolerance = std::max(1e-6, std::min(0.001, 0.01 * (1.0 - target)));
        for (int pass = 0; pass < 50; ++pass) {
            r = vscrub_grade(p, QL);
            const double diff = r.efficiency - target;
            if (std::fabs(diff) < tolerance) {
                found = true;
                break;
            }
            const double h = std::max(0.01 * QL, 1.0e-5);
            const double slope = (vscrub_grade(p, QL + h).efficiency - r.efficiency) / h;
            if (slope == 0.0)
                break;
            QL += std::clamp(-diff / slope, -0.2 * QL, 0.2 * QL);
        }
        // The outlets and the unit's results are those of the last liquid rate.
        r = vscrub_grade(p, QL);
        if (!found) {
            prnmsg(LiquidRateNotFound);
            newline();
            failure = LiquidRateNotFound;
        }
        const double f = QL / QL0;
        const double flowGiven = sinp->flow[1];
        if (tav::uop::refuseScalingAnOutlet(
                "venturi scrubber " + std::to_string(int(uspec[1])) + " (design)", 1, flowGiven,
                flowGiven * f, "the liquid rate the target efficiency (parameter 6) needs")) {
            emptyOutlets();
            return;
        }
        for (int i = 0; i < 200; ++i)
            sinp->comp[1][i] = float(sinp->comp[1][i] * f);
        sinp->flow[1] = float(sinp->flow[1] * f);
        // The liquid rate found replaces the scrubbing liquid's flow given in its feed: the run
        // names both (a later pass finds the feed already replaced), once the unit has its
        // answer: a unit that fails replaces nothing.
        if (std::fabs(f - 1.0) > 1e-5) {
            char asked[40];
            std::snprintf(asked, sizeof asked, "%.6g", target);
            replaced = "Warning: venturi scrubber " + std::to_string(int(uspec[1])) +
                       " (design) replaced the flow of its liquid feed stream " +
                       std::to_string(int(sinp->id[1])) + ", " + tav::jobUnitText(flowGiven, 1) +
                       " given, with " + tav::jobUnitText(sinp->flow[1], 1) +
                       " found for the target efficiency " + asked + " (parameter 6).";
        }
        sinp->enth[1] = float(sinp->enth[1] * f);
        sinp->flow_spec[1] = 2;
    } else {
        r = vscrub_grade(p, QL);
    }
    uspec[7] = float(r.efficiency);
    printGradeEfficiencies(r.grade);
    uspec[8] = float(r.dP);
    if (failDropAboveInlet("venturi scrubber", r.dP, P1,
                           int(uspec[2]) == 1
                               ? "the liquid rate its target efficiency (parameter 6) asks"
                               : "its throat (parameter 4) and its feeds' flows"))
        return;

    // Distributions: the gas outlet's class masses; the liquid outlet takes the rest of both
    // inlets.
    for (int j = 0; j < solidCount(); ++j) {
        float* gasRow = outletRow(0, j);
        float* liqRow = outletRow(1, j);
        const float* in1 = inletRow(0, j);
        const float* in2 = inletRow(1, j);
        if (!gasRow || !liqRow || !in1 || !in2)
            continue;
        const double m1 = solidMass(sinp->comp[0], j), m2 = solidMass(sinp->comp[1], j);
        for (int c = 0; c < cutCount(); ++c) {
            const double g = r.gasMass[std::size_t(j)][std::size_t(c)];
            gasRow[c] = float(g);
            liqRow[c] =
                float(std::max(0.0, m1 * inletShare(0, j, c) + m2 * inletShare(1, j, c) - g));
        }
    }

    // The mixture of both inlets flashed at the outlet pressure and their enthalpy.
    const double Pout = std::max(1.0e-8, P1 - r.dP);
    std::vector<float> feed(200, 0.0f);
    for (int i = 0; i < 200; ++i)
        feed[std::size_t(i)] = sinp->comp[0][i] + sinp->comp[1][i];
    const double H = double(sinp->enth[0]) + double(sinp->enth[1]);
    std::vector<float> V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, T = float(T1), Hv = 0, Hl = 0, Ht = 0, vf = 0;
    if (MDL_hspflash(feed.data(), Pout, H, 0, T1, V.data(), L.data(), &Vt, &Lt, &T, &Hv, &Hl, &Ht,
                     K.data(), &vf, species.data()) != 0)
        T = float(T1);
    // The solids: the gas outlet carries what was not collected, the liquid the rest.
    std::copy(V.begin(), V.end(), sout->comp[0]);
    std::copy(L.begin(), L.end(), sout->comp[1]);
    for (int j = 0; j < solidCount(); ++j) {
        const int pos = position(j);
        if (pos < 0)
            continue;
        double gasMass = 0.0;
        normaliseOutlets(j, &gasMass);
        const double total = feed[std::size_t(pos)];
        sout->comp[0][pos] = float(std::min(total, gasMass / molecularWeight(j)));
        sout->comp[1][pos] = float(std::max(0.0, total - sout->comp[0][pos]));
    }
    for (int k = 0; k < 2; ++k)
        sout->flow[k] = float(std::accumulate(sout->comp[k], sout->comp[k] + 200, 0.0));
    if (!adiabaticOutlets(Pout, H, T)) {
        prnmsg(OutletStateNotFound);
        newline();
        uspec[0] = -float(OutletStateNotFound);
    }
    // A failed search is the unit's status whatever the flashes after it reported.
    if (failure != 0)
        uspec[0] = -float(failure);
    if (!replaced.empty() && !(uspec[0] < 0.0f)) {
        tav::host().printMessage(replaced.c_str());
        tav::noteRunWarning(replaced);
    }
}
