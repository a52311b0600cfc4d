// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gas cyclone and baghouse filter.
#include "unitops/cyclone.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/hspflash.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/psdrecs.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/TableModels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "unitops/SolidsCommon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

using namespace tav::solids;

namespace {

/// Design failure of the cyclone: efficiency or pressure drop not met.
constexpr short CycloneDesignFailed = 623;
/// The outlets' temperature that closes the heat balance was not found.
constexpr short OutletStateNotFound = 664;
/// The baghouse's largest pressure drop is not above its clean cloth's: no filtration time.
constexpr short NoFiltrationTime = 4069;
/// A cyclone body outside the sizes its efficiency and pressure-drop correlations were drawn
/// from.
constexpr short CycloneSizeOutsideRange = 5840;
/// A baghouse whose cells are all being cleaned: no cloth filters the gas.
constexpr short NoFilteringCell = 5899;
/// The body diameters [ft] of the cyclones behind the grade-efficiency and pressure-drop
/// correlations: from small high-efficiency cyclones of about an inch and a half to the largest
/// single industrial bodies of some 15 ft. A design that asks an efficiency those sizes cannot
/// give comes out far past them (thousands of feet at 5 %), where the correlations say nothing.
constexpr double SmallestBody = 0.1, LargestBody = 15.0;

constexpr double Pi = 3.14159;
/// psi per inch of water.
constexpr double PsiPerInchWater = 14.696 / 33.9 / 12.0;
/// Feet per micron, as the grade-efficiency equations take sizes.
constexpr double FeetPerMicron = 3.28e-6;
/// Density of a solid without a standard liquid volume [lb/ft3].
constexpr double DefaultParticleDensity = 187.29;

/// Gas properties of inlet 1 without its solids.
struct Gas
{
    std::vector<float> flows;
    double moles = 0.0;
    double T = 0.0, P = 0.0;
    double mu = 0.0;  ///< viscosity as returned [cP]
    double rho = 0.0; ///< density [lb/ft3]
    double Q = 0.0;   ///< actual volume flow [ft3/s]
};

Gas inletGas()
{
    Gas g;
    g.flows = fluidOf(sinp->comp[0]);
    g.moles = std::accumulate(g.flows.begin(), g.flows.end(), 0.0);
    g.T = sinp->temp[0];
    g.P = sinp->pres[0];
    if (!(g.moles > 0.0))
        return g;
    g.mu = gvisco(g.flows.data(), g.T, g.P);
    float rho = 0.0f;
    vdense(g.flows.data(), g.T, g.P, &rho);
    g.rho = rho;
    g.Q = rho > 0.0f ? fmass(g.flows.data()) / rho / 3600.0 : 0.0;
    return g;
}

/// Both outlets at P, their enthalpies adding up to the inlet's; the whole inlet's
/// enthalpy-pressure flash gives the starting temperature.
void outletState(double dP)
{
    const double P = std::max(1.0e-8, double(sinp->pres[0]) - dP);
    std::vector<float> feed(sinp->comp[0], sinp->comp[0] + 200);
    std::vector<float> V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, T = sinp->temp[0], Hv = 0, Hl = 0, Ht = 0, vf = 0;
    if (MDL_hspflash(feed.data(), P, sinp->enth[0], 0, sinp->temp[0], V.data(), L.data(), &Vt, &Lt,
                     &T, &Hv, &Hl, &Ht, K.data(), &vf, species.data()) != 0)
        T = sinp->temp[0];
    if (!adiabaticOutlets(P, sinp->enth[0], T)) {
        prnmsg(OutletStateNotFound);
        newline();
        uspec[0] = -float(OutletStateNotFound);
    }
}

// --- Cyclone -----------------------------------------------------------------------------

/// Dimensions in the order of elements 11..17: a, b, S, De, h, H, B (times D).
constexpr std::array<double, 7> HighEfficiency = {0.5, 0.2, 0.5, 0.5, 1.5, 4.0, 0.375};
constexpr std::array<double, 7> Conventional = {0.5, 0.25, 0.625, 0.5, 2.0, 4.0, 0.25};

/// The built-in grade-efficiency curve: size over cut size against efficiency.
constexpr std::array<double, 20> CurveRatio = {0,    0.094, 0.22, 0.361, 0.58, 0.894, 1.0,
                                               1.27, 1.66,  2.04, 2.42,  2.79, 3.17,  3.94,
                                               4.33, 5.08,  5.84, 6.23,  10,   100000};
constexpr std::array<double, 20> CurveEfficiency = {0,    0.009, 0.045, 0.11,  0.25,   0.49, 0.5,
                                                    0.61, 0.73,  0.81,  0.9,   0.91,   0.92, 0.96,
                                                    0.97, 0.99,  0.995, 0.996, 0.9999, 1.0};

struct CycloneInput
{
    int type = 0;
    bool leithLicht = true;
    bool design = false;
    double K = 16.0;                ///< vane constant
    double turns = 5.0;             ///< gas turns N
    std::array<double, 7> given {}; ///< dimensions as entered (elements 11..17)
};

struct CycloneResult
{
    double efficiency = 0.0;
    double dP = 0.0; ///< psi
    GradeTable grade;
};

/// The dimensions for diameter D by the cyclone type.
std::array<double, 7> dimensions(const CycloneInput& in, double D)
{
    std::array<double, 7> d {};
    for (std::size_t i = 0; i < d.size(); ++i) {
        const double high = HighEfficiency[i] * D;
        switch (in.type) {
        case 1:
            d[i] = in.given[i] > 0.0 ? in.given[i] : Conventional[i] * D;
            break;
        case 2:
            d[i] = !in.design && in.given[i] > 0.0 ? in.given[i] : high;
            break;
        default:
            d[i] = high;
            break;
        }
    }
    return d;
}

/// Leith-Licht configuration factor of the cyclone of diameter D [ft] with the dimensions dim.
double cyc_config_factor(const std::array<double, 7>& dim, double D)
{
    const double a = dim[0], b = dim[1], S = dim[2], De = dim[3], h = dim[4], H = dim[5],
                 B = dim[6];
    const double L = 2.3 * De * std::cbrt(D * D / (a * b));
    const double twoVs = 2.0 * Pi * (S - a / 2.0) * (D * D - De * De) / 4.0;
    double Vn = 0.0;
    if (H - S >= L) {
        const double d = D - (D - B) * (S + L - h) / (H - h);
        Vn = Pi * D * D / 4.0 * (h - S) +
             Pi * D * D / 4.0 * (S + L - h) / 3.0 * (1.0 + d / D + d * d / (D * D)) -
             Pi * De * De * L / 4.0;
    } else {
        Vn = Pi * D * D / 4.0 * (h - S) +
             Pi * D * D / 4.0 * (H - h) / 3.0 * (1.0 + B / D + B * B / (D * D)) -
             Pi * De * De * (H - S) / 4.0;
    }
    return (twoVs + Vn) / (2.0 * D * D * D) * 8.0 / std::pow(a * b / (D * D), 2.0);
}

/// Pressure drop [psi] at the inlet velocity v [ft/s] through the inlet a by b and the gas
/// outlet of diameter De [ft].
double cyc_dp(const CycloneInput& in, const Gas& g, double v, double a, double b, double De)
{
    return 0.003 * g.rho * v * v * in.K * a * b / (De * De) * PsiPerInchWater;
}

/// Collection efficiency of the size s [microns] in n cyclones of diameter D [ft]: by Leith and
/// Licht (temperature exponent x, configuration factor G, particle density rhoP) or from the
/// standard curve against the cut size d50 [microns] (lnRatio, lnEff in logarithms).
double cyc_grade_eff(const CycloneInput& in,
                     const Gas& g,
                     double s,
                     double d50,
                     double rhoP,
                     double x,
                     double G,
                     double D,
                     int n,
                     std::vector<float>& lnRatio,
                     std::vector<float>& lnEff)
{
    if (in.leithLicht) {
        const double mu = g.mu * 0.00067197; // lb/(ft s)
        const double dft = s * FeetPerMicron;
        const double psi = (x + 1.0) * G * dft * dft * rhoP / (18.0 * mu) * (g.Q / n) / (D * D * D);
        return 1.0 - std::exp(-2.0 * std::pow(psi, 0.5 / (x + 1.0)));
    }
    float y = 0.0f;
    quafit(std::log(std::max(s, 1e-30) / d50), &y, short(lnRatio.size()), lnRatio.data(),
           lnEff.data());
    return std::exp(double(y));
}

/// Grade efficiencies, the split of the solids between the outlets, the overall efficiency and
/// the pressure drop of n cyclones of diameter D [ft].
CycloneResult cyc_split(const CycloneInput& in, const Gas& g, double D, int n)
{
    CycloneResult r;
    const auto dim = dimensions(in, D);
    for (std::size_t i = 0; i < dim.size(); ++i)
        uspec[11 + i] = float(dim[i]);
    const double a = dim[0], b = dim[1], De = dim[3];
    const double mu = g.mu * 0.00067197; // lb/(ft s)
    const double v = g.Q / n / (a * b);
    r.dP = cyc_dp(in, g, v, a, b, De);
    const double x = 1.0 - std::pow(g.T / 530.0, 0.33333) * (1.0 - std::pow(12.0 * D, 0.14) / 2.5);
    const double G = cyc_config_factor(dim, D);

    // The curve in logarithms: its origin has none, and below its first point the curve goes on
    // along its first segment, close to the square of the size ratio as Lapple's curve does.
    std::vector<float> lnRatio, lnEff;
    for (std::size_t i = 0; i < CurveRatio.size(); ++i)
        if (CurveRatio[i] > 0.0 && CurveEfficiency[i] > 0.0) {
            lnRatio.push_back(float(std::log(CurveRatio[i])));
            lnEff.push_back(float(std::log(CurveEfficiency[i])));
        }
    double total = 0.0;
    r.grade.assign(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 0.0));
    for (int j = 0; j < solidCount(); ++j) {
        const double rhoP = particleDensity(sinp->comp[0], j, DefaultParticleDensity);
        total += solidMass(sinp->comp[0], j);
        const double d50 =
            std::sqrt(9.0 * mu * b / (6.28316 * in.turns * v * std::max(rhoP - g.rho, 1e-30))) /
            FeetPerMicron;
        for (int c = 0; c < cutCount(); ++c) {
            const double e = cyc_grade_eff(in, g, psize[c], d50, rhoP, x, G, D, n, lnRatio, lnEff);
            r.grade[std::size_t(j)][std::size_t(c)] = std::clamp(e, 1.0e-30, 1.0);
        }
    }
    const double collected = splitByGrade(r.grade);
    r.efficiency = collected / std::max(total, 1.0e-15);
    return r;
}

/// The standard vapour volume rate of the previous engine: at 0 C for users of Celsius or
/// kelvin, else at 60 F, whatever standard the user set.
double previousStdV(double moles)
{
    const std::string label = Get_Temperature_Str();
    return moles * (label == "C" || label == "K" ? 359.0321841 : 379.4786241);
}

} // namespace

void cyclone()
{
    if (!sinp || !sout || !spsd || nsout < 2 || refuseFurtherInlets("cyclone"))
        return;
    const Gas g = inletGas();
    if (phaseMissing(0, true) || !(g.moles > 0.0) || !(g.Q > 0.0)) {
        refuseFeedWithoutFluid("cyclone", 0, true);
        return;
    }
    if (refuseSolidsNoDenserThanFluid("cyclone", g.rho, true))
        return;
    uspec[21] = 0.0f;
    defaultInput("cyclone", 5, 16.0, "the vane constant");
    defaultInput("cyclone", 18, 5.0, "the gas turns");
    // A rating of cyclones whose number is not given rates one (the data check refuses fewer).
    if (int(uspec[2]) != 1)
        defaultInput("cyclone", 10, 1.0, "the cyclones in parallel");
    uspec[10] = std::max(1.0f, std::trunc(uspec[10]));
    CycloneInput in;
    in.design = int(uspec[2]) == 1;
    in.leithLicht = uspec[3] == 0.0f;
    in.type = std::clamp(int(uspec[4]), 0, 2);
    in.K = uspec[5];
    in.turns = uspec[18];
    for (std::size_t i = 0; i < in.given.size(); ++i)
        in.given[i] = uspec[11 + i];

    if (in.design) {
        defaultInput("cyclone", 6, 0.8, "the design efficiency");
        defaultInput("cyclone", 8, 0.3612586, "the allowable pressure drop",
                     "0.3613 psi (10 in of water)");
    }
    const double dPmax = uspec[8] > 0.0f ? uspec[8] : 0.3612586;
    double target = uspec[6] > 0.0f ? asEntered(uspec[6]) : 0.8;
    if (target > 1.1)
        target /= 100.0;
    const int most = uspec[7] > 0.0f ? int(uspec[7]) : 20;
    int n = int(uspec[10]);
    double D = uspec[9];
    if (!(D > 0.0)) {
        const double dPw = dPmax / PsiPerInchWater;
        D = std::pow(1.92 * g.rho * g.Q * g.Q / dPw, 0.25);
    }

    CycloneResult r;
    bool failed = false;
    const char* why = "";
    // A feed without solids leaves nothing to collect and no diameter gives an efficiency, so the
    // design is not searched: one cyclone of the diameter given, or of the one the allowed
    // pressure drop gives, is rated, the run's warnings saying why. It is kept within the bodies
    // the correlations hold: a start outside them rates the nearest body they hold instead.
    const bool noSolids = !(totalSolidMass(sinp->comp[0]) > 0.0);
    if (in.design && noSolids) {
        n = 1;
        const double start = D;
        D = std::clamp(start, SmallestBody, LargestBody);
        r = cyc_split(in, g, D, n);
        char drop[160] = "";
        if (r.dP > dPmax * (1.0 + 1.0e-6))
            std::snprintf(
                drop, sizeof drop,
                "; its pressure drop of %.4g psi exceeds the %.4g psi allowed (parameter 8)", r.dP,
                dPmax);
        const char* source = uspec[9] > 0.0f ? "parameter 9, the diameter given"
                                             : "the search's start, from the allowed pressure drop";
        char text[400];
        if (D != start)
            std::snprintf(text, sizeof text,
                          "Warning: cyclone %d: its feed carries no solids: nothing is collected "
                          "and no cyclone is designed for the efficiency asked; one cyclone of "
                          "%.4g ft (the %s diameter its correlations hold; %s, %.4g ft, lies "
                          "outside their %g to %g ft) is rated%s.",
                          int(uspec[1]), D, D > start ? "smallest" : "largest", source, start,
                          SmallestBody, LargestBody, drop);
        else
            std::snprintf(text, sizeof text,
                          "Warning: cyclone %d: its feed carries no solids: nothing is collected "
                          "and no cyclone is designed for the efficiency asked; one cyclone of "
                          "%.4g ft (%s) is rated%s.",
                          int(uspec[1]), D, source, drop);
        tav::notePassWarning(text);
    } else if (in.design) {
        // The search for n cyclones: within 0.001 of the efficiency asked, then, where it
        // leaves less than a tenth of the dust, within a hundredth of the dust it leaves (0.999
        // met at 0.998 would pass twice the dust asked for), that second search on the
        // logarithm of the dust passing so that it keeps its digits up to targets of all but
        // 1 (a target of 1, which leaves nothing, within 1e-6 of it); each in up to 30
        // evaluations.
        const double lossAsked = 1.0 - target;
        const auto search = [&](double within, bool onLoss) {
            const auto miss = [&](const CycloneResult& at) {
                return onLoss ? std::log(std::max(1.0 - at.efficiency, 1.0e-300) / lossAsked)
                              : at.efficiency - target;
            };
            int evaluations = 0;
            while (evaluations < 30) {
                r = cyc_split(in, g, D, n);
                ++evaluations;
                const double f = miss(r);
                if (std::fabs(f) < within)
                    return true;
                if (evaluations >= 30)
                    return false;
                const double step = 0.01 * D;
                const CycloneResult r2 = cyc_split(in, g, D + step, n);
                ++evaluations;
                const double slope = (miss(r2) - f) / step;
                if (slope == 0.0 || !std::isfinite(slope))
                    return false;
                // On the dust passing, which falls off steeply as the body shrinks, a step
                // halves the body at most, so that it does not land where no dust passes.
                D += std::clamp(-f / slope, (onLoss ? -0.5 : -0.9) * D, 2.0 * D);
            }
            return false;
        };
        n = 1;
        for (;;) {
            const bool converged = search(0.001, false) &&
                                   (lossAsked >= 0.1 ||
                                    (lossAsked > 0.0 ? search(0.01, true) : search(1.0e-6, false)));
            if (!converged) {
                failed = true;
                why = "its search for the diameter did not settle";
                break;
            }
            if (r.dP < dPmax)
                break;
            if (n >= most) {
                failed = true;
                why = "the most cyclones allowed still drop more than allowed";
                break;
            }
            ++n;
        }
        r = cyc_split(in, g, D, n);
        if (failed) {
            // No design met the efficiency within the pressure drop and the cyclones allowed:
            // the last one tried is named with its figures, and the outlets, which no design
            // gives, are not calculated.
            prnmsg(CycloneDesignFailed);
            newline();
            char text[320];
            std::snprintf(text, sizeof text,
                          "Cyclone %d: efficiency asked %.7g; the last design tried, %d cyclone(s) "
                          "of %.4g ft, collects %.6g at %.4g psi (allowed %.4g psi, at most %d "
                          "cyclones): %s.",
                          int(uspec[1]), target, n, D, r.efficiency, r.dP, dPmax, most, why);
            tav::notePassWarning(text);
            uspec[0] = -float(CycloneDesignFailed);
            emptyOutlets();
            return;
        }
    } else {
        r = cyc_split(in, g, D, n);
    }
    if (!(D >= SmallestBody && D <= LargestBody)) {
        char text[320];
        std::snprintf(text, sizeof text,
                      "its body diameter of %.4g ft (%s) lies outside the %g to %g ft of the "
                      "cyclones its efficiency and pressure-drop correlations hold; not "
                      "calculated.",
                      D,
                      in.design ? "the design for the efficiency asked"
                                : "parameter 9, the diameter rated",
                      SmallestBody, LargestBody);
        // The status names the failure; the run's notes give the size and the range.
        tav::notePassWarning("Cyclone " + std::to_string(int(uspec[1])) + ": " + text);
        uspec[0] = -float(CycloneSizeOutsideRange);
        emptyOutlets();
        return;
    }
    uspec[19] = float(r.efficiency);
    uspec[20] = float(r.dP);
    printGradeEfficiencies(r.grade);
    if (failDropAboveInlet("cyclone", r.dP, sinp->pres[0],
                           "its gas through the cyclones of parameters 9 and 10"))
        return;
    collectedSolidsToOutlet();
    outletState(r.dP);
    uspec[9] = float(D);
    uspec[10] = float(n);
    uspec[21] = tav::previousEngineRules() ? previousStdV(g.moles) : Get_StdV(g.moles);
}

// --- Baghouse ----------------------------------------------------------------------------

namespace {

constexpr std::array<float, 10> DefaultBagSizes = {0.001f, 0.3f, 0.45f, 1.0f,  1.5f,
                                                   3.5f,   7.5f, 11.0f, 24.0f, 100.0f};
constexpr std::array<float, 10> DefaultBagEfficiencies = {0.0f, 0.5f,  0.6f,  0.75f, 0.8f,
                                                          0.9f, 0.95f, 0.97f, 0.99f, 1.0f};

} // namespace

void bagh()
{
    if (!sinp || !sout || !spsd || nsout < 2 || refuseFurtherInlets("baghouse"))
        return;
    const Gas g = inletGas();
    if (phaseMissing(0, true) || !(g.moles > 0.0) || !(g.Q > 0.0)) {
        refuseFeedWithoutFluid("baghouse", 0, true);
        return;
    }
    // Mode 1 finds the filtration time and mode 2 the number of cells: those are results
    // there, not inputs taking a default.
    const int m = int(uspec[2]);
    defaultInput("baghouse", 3, 0.84, "the cloth resistance factor");
    defaultInput("baghouse", 4, 0.1, "the dust resistance factor");
    if (m != 2)
        defaultInput("baghouse", 5, 2.0, "the number of cells");
    defaultInput("baghouse", 10, 1.0, "the cells being cleaned");
    // The data check refuses cells being cleaned given as many as the cells; the one cleaned
    // when none is given leaves a single cell nothing to filter with, which fails by name.
    if (m != 2 && !(uspec[5] - uspec[10] > 0.0f)) {
        char text[240];
        std::snprintf(text, sizeof text,
                      "Baghouse %d: %g cell(s) (parameter 5), %g being cleaned (parameter 10): "
                      "no cell filters the gas; not calculated.",
                      int(uspec[1]), double(uspec[5]), double(uspec[10]));
        tav::notePassWarning(text);
        uspec[0] = -float(NoFilteringCell);
        emptyOutlets();
        return;
    }
    defaultInput("baghouse", 11, 78.0, "the bags per cell");
    defaultInput("baghouse", 12, 0.5, "the bag diameter (ft)");
    defaultInput("baghouse", 13, 16.0, "the filter area per bag (ft2)");
    if (m != 1)
        defaultInput("baghouse", 15, 30.0, "the filtration time (minutes)");
    if (!(uspec[16] > 0.0f))
        uspec[16] = 0.5f; // kept in the record for the form; no calculation reads it
    int sizes = 0;
    for (int i = 26; i <= 35; ++i)
        sizes += uspec[i] > 0.0f ? 1 : 0;
    if (sizes < 2)
        for (int i = 0; i < 10; ++i) {
            uspec[26 + i] = DefaultBagSizes[std::size_t(i)];
            uspec[36 + i] = DefaultBagEfficiencies[std::size_t(i)];
        }
    std::vector<float> lnSize, efficiency;
    for (int i = 0; i < 10; ++i)
        if (uspec[26 + i] > 0.0f) {
            lnSize.push_back(float(std::log(double(uspec[26 + i]))));
            efficiency.push_back(uspec[36 + i]);
        }

    const double solids = std::max(totalSolidMass(sinp->comp[0]), 1.0e-15);
    const double W = solids / 3600.0 * 453.6 / g.Q; // g/ft3
    const double mu = g.mu, K1 = uspec[3], K2 = uspec[4];
    double V = 0.0;
    bool noTime = false;
    if (m == 0 || m == 1) {
        const double A = (uspec[5] - uspec[10]) * uspec[11] * uspec[13];
        V = 60.0 * g.Q / A;
        const double cloth = mu * K1 * V;
        double dP = 0.0;
        if (m == 0) {
            dP = cloth + K2 * mu * W * V * V * uspec[15];
        } else {
            dP = uspec[6] / PsiPerInchWater;
            // The cloth alone takes the whole pressure drop allowed, or more: no cake may form.
            noTime = !(dP > cloth);
            uspec[15] = noTime ? 0.0f : float((dP - cloth) / K2 / mu / W / (V * V));
        }
        uspec[20] = float(dP * PsiPerInchWater);
    } else if (m == 2) {
        // The cloth velocity at which the drop reaches the largest allowed gives the filtering
        // cells; a count is whole, so the cells are rounded up and the velocity and drop are
        // those of the cells built (the drop then at most the largest allowed).
        const double a = K2 * mu * W * uspec[15], b = mu * K1, c = -uspec[6] / PsiPerInchWater;
        V = (-b + std::sqrt(b * b - 4.0 * a * c)) / (2.0 * a);
        const double perCell = double(uspec[11]) * uspec[13];
        const double needed = 60.0 * g.Q / V / perCell;
        const double filtering = std::max(1.0, std::ceil(needed - 1.0e-6));
        uspec[5] = float(filtering + uspec[10]);
        V = 60.0 * g.Q / (filtering * perCell);
        uspec[20] = float((b * V + a * V * V) * PsiPerInchWater);
        char text[240];
        std::snprintf(text, sizeof text,
                      "Baghouse %d: parameter 5, the number of cells, found: %.4g filtering cells "
                      "reach the largest pressure drop; %g built with %g being cleaned.",
                      int(uspec[1]), needed, double(uspec[5]), double(uspec[10]));
        tav::noteRunWarning(text);
    } else {
        uspec[20] = 0.0f;
    }
    uspec[22] = float(V / 60.0);
    uspec[21] = uspec[12] * uspec[12] * uspec[5] * uspec[11];

    GradeTable grade(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 0.0));
    for (int j = 0; j < solidCount(); ++j)
        for (int c = 0; c < cutCount(); ++c) {
            const double y =
                tableShare(std::log(std::max(double(psize[c]), 1e-30)), lnSize, efficiency);
            grade[std::size_t(j)][std::size_t(c)] = std::clamp(y, 1.0e-20, 1.0);
        }
    const double collected = splitByGrade(grade);
    uspec[19] = float(collected / solids);
    printGradeEfficiencies(grade);
    // Each solid leaves by its own collected mass, so that every size class of every solid
    // balances between the inlet and the outlets.
    collectedSolidsToOutlet();
    outletState(uspec[20]);
    if (noTime) {
        prnmsg(NoFiltrationTime);
        newline();
        uspec[0] = -float(NoFiltrationTime);
    }
}
