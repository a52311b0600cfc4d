// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Electrostatic precipitator.
#include "unitops/precipitator.h"

#include "engine/CompData.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/psdrecs.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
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

/// No area meets the efficiency within its tolerance (the efficiency jumps across it).
constexpr short AreaNotFound = 6038;
/// Even the largest plate area a unit takes collects less than the efficiency asked.
constexpr short AreaTooSmall = 6036;
/// Even the smallest area collects more than the efficiency asked.
constexpr short AreaTooLarge = 6037;
/// The efficiency asked, the last area tried [ft2] and its efficiency.
constexpr short SearchFigures = 6039;
/// The bounds of the design's area search [ft2]: the largest plate area a unit takes, and an area
/// far below any plate yet still held by the single-precision record.
constexpr double LargestArea = 1.0e9;
constexpr double SmallestArea = 1.0e-30;
/// The outlets' temperature that closes the heat balance was not found.
constexpr short OutletStateNotFound = 664;
/// Square feet per square metre.
constexpr double SquareFeetPerSquareMetre = 10.7584;

struct Gas
{
    double Qv = 0.0;   ///< m3/s
    double mu = 0.0;   ///< poise
    double Tk = 0.0;   ///< K
    double path = 0.0; ///< mean free path [microns]
};

struct Result
{
    double efficiency = 0.0;
    /// The share of the solids fed that passes with the gas, summed from each grade's
    /// penetration so that it keeps its digits where the efficiency is all but 1.
    double loss = 1.0;
    GradeTable grade;
};

/// Boltzmann's constant [erg/K] and the elementary charge [statcoulomb], Gaussian units as the
/// fields (statvolt/cm), the viscosity (poise) and the sizes (cm) of the charging law.
constexpr double Boltzmann = 1.380649e-16;
constexpr double Elementary = 4.80320e-10;
/// Ion concentration times residence time in the charging field [s/cm3] (1e13 s/m3, usual in
/// industrial precipitators) and the ions' mean thermal speed at 293.15 K [cm/s].
constexpr double IonExposure = 1.0e7;
constexpr double IonSpeed293 = 2.4e4;

/// Grade efficiencies and the overall collection efficiency for the collecting area A [ft2].
/// Each particle carries the sum of its field charge (saturation, 3e/(e+2) E1 d^2 / 4) and its
/// diffusion charge (d kT / (2 e) ln(1 + pi d c N t e^2 / (2 kT))), and moves in the collecting
/// field at w = q E2 Cs / (3 pi mu d) with Cunningham's slip factor Cs: the two charges together,
/// so that the velocity runs on smoothly through the sizes where neither charging dominates.
Result espt_efficiency(const Gas& g, double A)
{
    Result r;
    const double e = uspec[4] > 0.0f ? uspec[4] : 4.0;
    const double E1 = uspec[6], E2 = uspec[7];
    const double kT = Boltzmann * g.Tk;
    const double ionSpeed = IonSpeed293 * std::sqrt(g.Tk / 293.15);
    const double Am = A / SquareFeetPerSquareMetre;
    r.grade.assign(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 0.0));
    double fed = 0.0, passed = 0.0;
    for (int j = 0; j < solidCount(); ++j)
        for (int c = 0; c < cutCount(); ++c) {
            const double d = psize[c];
            const double Cs =
                d > 0.0
                    ? 1.0 + (2.0 * g.path / d) * (1.257 + 0.4 * std::exp(-1.1 * d / (2.0 * g.path)))
                    : 1.0;
            const double dcm = std::max(d, 0.0) * 1.0e-4;
            const double field = 3.0 * e / (e + 2.0) * E1 * dcm * dcm / 4.0;
            const double diffusion = dcm * kT / (2.0 * Elementary * Elementary) *
                                     std::log1p(3.14159265358979 * dcm * ionSpeed * IonExposure *
                                                Elementary * Elementary / (2.0 * kT)) *
                                     Elementary;
            // cm/s; a size of 0 carries no charge and does not move.
            const double wm = dcm > 0.0 ? (field + std::max(diffusion, 0.0)) * E2 * Cs /
                                              (3.0 * 3.14159265358979 * g.mu * dcm)
                                        : 0.0;
            const double penetration = std::exp(-Am * wm / (g.Qv * 100.0));
            r.grade[std::size_t(j)][std::size_t(c)] = std::clamp(1.0 - penetration, 1.0e-30, 1.0);
            const double feed = solidMass(sinp->comp[0], j) * inletShare(0, j, c);
            fed += feed;
            passed += feed * std::min(penetration, 1.0);
        }
    const double collected = splitByGrade(r.grade);
    r.efficiency = collected / std::max(totalSolidMass(sinp->comp[0]), 1.0e-15);
    r.loss = fed > 0.0 ? passed / fed : 1.0;
    return r;
}

} // namespace

void espt()
{
    if (!sinp || !sout || !spsd || nsout < 2 || refuseFurtherInlets("precipitator"))
        return;
    std::vector<float> gas = fluidOf(sinp->comp[0]);
    if (phaseMissing(0, true)) {
        refuseFeedWithoutFluid("precipitator", 0, true);
        return;
    }
    const double T = sinp->temp[0], P = sinp->pres[0];
    Gas g;
    const double Mg = mweight(gas.data());
    g.mu = gvisco(gas.data(), T, P) * 0.01;
    float rho = 0.0f;
    vdense(gas.data(), T, P, &rho);
    if (!(rho > 0.0f) || !(g.mu > 0.0)) {
        refuseFeedWithoutFluid("precipitator", 0, true);
        return;
    }
    g.Qv = fmass(gas.data()) / rho / 35.315 / 3600.0;
    const double rhoSI = rho / 62.43 * 1000.0;
    g.Tk = T / 1.8;
    const double u = std::sqrt(g.Tk * 66512.0 / (Mg * 3.14159));
    g.path = g.mu * 0.1 / (rhoSI * 0.499 * u) * 1.0e6;

    defaultInput("precipitator", 4, 4.0, "the dielectric constant");
    double A = uspec[5];
    Result r;
    short failure = 0;
    // A feed without solids leaves nothing to collect: no area gives an efficiency, so the design
    // is not searched. The gas goes through, the dust outlet is empty and the area given (0 when
    // none) is the one reported, the run's warnings saying why.
    const bool noSolids = !(totalSolidMass(sinp->comp[0]) > 0.0);
    if (int(uspec[2]) == 1 && noSolids) {
        A = std::max(0.0, A);
        char text[240];
        std::snprintf(text, sizeof text,
                      "Warning: precipitator %d: its feed carries no solids: nothing is collected "
                      "and no area is designed for the required efficiency; the area given, "
                      "%g ft2, is kept.",
                      int(uspec[1]), A);
        tav::notePassWarning(text);
        r = espt_efficiency(g, A);
    } else if (int(uspec[2]) == 1) {
        defaultInput("precipitator", 8, 0.8, "the required efficiency");
        const double target = asEntered(uspec[8]);
        // The design meets the share of the dust the target lets pass within a thousandth of
        // it: an efficiency tolerance would take, at 0.9999999, any area from the one asked to
        // far beyond it, all of them printing an efficiency of 1.
        const double lossAsked = 1.0 - target;
        const auto meets = [&](const Result& at) {
            return std::fabs(at.loss - lossAsked) <= 1.0e-3 * lossAsked;
        };
        // Every grade's penetration exp(-A w / Q) falls with the area, so the dust passing
        // does: bisect on log(area) between the smallest area a record holds and the largest
        // plate area a unit takes, whatever area the record held, so that a search cannot run
        // off, until the area itself has settled to a millionth. An area the record holds
        // that already meets the target is kept as it is.
        const bool held = A >= SmallestArea && A <= LargestArea && meets(espt_efficiency(g, A));
        double lo = SmallestArea, hi = LargestArea;
        const Result atLo = espt_efficiency(g, lo);
        const Result atHi = espt_efficiency(g, hi);
        if (held) {
            // Nothing to search.
        } else if (atHi.loss > lossAsked && !meets(atHi)) {
            prnmsg(AreaTooSmall);
            newline();
            prnmsg(SearchFigures, target, LargestArea, atHi.efficiency);
            newline();
            failure = AreaTooSmall;
            A = hi;
        } else if (atLo.loss < lossAsked && !meets(atLo)) {
            prnmsg(AreaTooLarge);
            newline();
            prnmsg(SearchFigures, target, SmallestArea, atLo.efficiency);
            newline();
            failure = AreaTooLarge;
            A = lo;
        } else {
            for (int pass = 0; pass < 200; ++pass) {
                A = std::sqrt(lo * hi);
                r = espt_efficiency(g, A);
                if (r.loss > lossAsked)
                    lo = A;
                else
                    hi = A;
                if (hi <= lo * (1.0 + 1.0e-6))
                    break;
            }
            r = espt_efficiency(g, A);
            if (!meets(r)) {
                // The dust passing jumps across the share asked between two areas that no
                // longer differ: no area gives it within the tolerance.
                prnmsg(AreaNotFound);
                newline();
                prnmsg(SearchFigures, target, A, r.efficiency);
                newline();
                failure = AreaNotFound;
            }
        }
        // The outlets and the unit's results are those of the area kept.
        r = espt_efficiency(g, A);
    } else {
        r = espt_efficiency(g, A);
    }
    uspec[10] = float(r.efficiency);
    uspec[5] = float(A);
    printGradeEfficiencies(r.grade);
    if (failDropAboveInlet("precipitator", uspec[9], P, "parameter 9"))
        return;
    collectedSolidsToOutlet();
    const double Pout = std::max(1.0e-8, P - double(uspec[9]));
    if (!adiabaticOutlets(Pout, sinp->enth[0], T)) {
        prnmsg(OutletStateNotFound);
        newline();
        uspec[0] = -float(OutletStateNotFound);
    }
    // A failed search is the unit's status whatever the outlet state reported.
    if (failure != 0)
        uspec[0] = -float(failure);
}
