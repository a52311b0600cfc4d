// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The air cooler's correlations evaluated independently here:
/// - crossflow correction: for one tube row and one pass the factor must give back the
///   effectiveness of single-pass crossflow with the tube-side fluid unmixed, Incropera et al.,
///   Fundamentals of Heat and Mass Transfer, Table 11.3: e = (1/Cr)(1 - exp(-Cr (1 - exp(-NTU))));
///   for the other arrangements the factor found gives back P through the row relations written
///   out below (tolerance 1e-7 on P, the solver's tolerance being 1e-9 on F);
/// - bare-bank Nusselt constants on both sides of Re 300 and 200000, the row factors of 10 and 11
///   rows, the friction fits on both sides of Re 2000, and the finned bank at hf/D = 0.265;
/// - nozzle friction factors at Re 2300, 20000 and 2e6 (the limits belong to the lower range) and
///   the smooth-tube law above: at Re 1e7 the Moody chart gives f = 0.0081 (within 2 %).
#include "exchangers/aircooler/AirSide.h"
#include "exchangers/aircooler/Crossflow.h"
#include "exchangers/aircooler/Nozzles.h"
#include "exchangers/aircooler/TubeSide.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tav::aircool;

/// Counter-current reciprocal NTU of the cold side.
double counterK(double P, double R)
{
    return std::fabs(R - 1) > 1e-20 ? (R - 1) / std::log((1 - P) / (1 - P * R)) : (1 - P) / P;
}

/// P given back by a factor F through the row relations of the arrangement.
double effectivenessOf(double F, double P, double R, int passes, int rows)
{
    int N = rows;
    if (passes == 1 && N > 4)
        N = 4;
    if (passes > 1 && N > 6)
        N = 6;
    const double g = 1 - std::exp(-1 / (N * F * counterK(P, R)));
    const double x = R * g, b = 1 - g / 2;
    double h = 0;
    if (passes == 1 && rows == 1)
        h = std::exp(x);
    else if (passes == 1 && rows == 2)
        h = std::exp(2 * x) / (R * g * g + 1);
    else if (passes == 1 && rows == 3)
        h = std::exp(3 * x) / (R * g * g * (3 - g) + 1 + 1.5 * R * R * std::pow(g, 4));
    else if (passes == 1)
        h = std::exp(4 * x) /
            (R * g * g * (6 - 4 * g + g * g) + 1 + 4 * R * R * std::pow(g, 4) * (2 - g) +
             8.0 / 3 * std::pow(R, 3) * std::pow(g, 6));
    else if (passes == 2 && rows == 2)
        h = g / 2 + b * std::exp(2 * x);
    else if (passes == 3 && rows == 3)
        h = g * (1 - g / 4 - R * g * b) * std::exp(x) + b * b * std::exp(3 * x);
    else if (passes == 2 && rows == 4)
        h = (R / 2 * std::pow(g, 3) * (4 - g + 2 * R * g * g) + std::exp(4 * x) +
             g * (1 - g / 2 + g * g / 8) * (1 - std::exp(4 * x))) /
            std::pow(R * g * g + 1, 2);
    else if (passes == 4 && rows == 4)
        h = g / 2 * (1 - g + g * g / 4) + g * b * (1 - R * g / 8 * b * std::exp(2 * x)) +
            std::pow(b, 3) * std::exp(4 * x);
    else if (passes == 5 && rows == 5) {
        const double u = 1 - g + 0.75 * g * g - 0.25 * std::pow(g, 3) - 0.5 * R * g * g * b;
        const double v =
            g * (1 - 0.75 * g + 0.5 * g * g - 0.125 * std::pow(g, 3)) - R * g * g * u * u;
        const double d =
            g * (1 - 0.75 * g + 0.0625 * std::pow(g, 3)) - 3 * R * g * g * std::pow(b, 3);
        h = v * std::exp(x) + d * std::exp(3 * x) + std::pow(b, 4) * std::exp(5 * x);
    } else {
        const double g2 = g * g, g3 = g2 * g, g4 = g3 * g;
        const double t1 = g / 2 * (1 - g + g2 - 0.5 * g3 + 0.125 * g4);
        const double r1 = g * (1 - g + 0.75 * g2 - 0.3125 * g3 - 0.03125 * g4);
        const double r2 = R * g2 *
                          (2 - 3 * g + 3 * g2 - 1.75 * g3 + 0.375 * g4 -
                           R * g2 * (2 - 3 * g + 1.5 * g2 - 0.25 * g3));
        const double r3 = g / 2 * (2 - 2 * g + g3 / 2 - 0.125 * g4) - 4 * R * g2 * std::pow(b, 4);
        h = t1 + (r1 - r2) * std::exp(2 * x) + r3 * std::exp(4 * x) +
            std::pow(b, 5) * std::exp(6 * x);
    }
    return (1 - 1 / h) / R;
}

TEST(AirCoolerCrossflow, OneRowIsSinglePassCrossflowWithTheColdFluidUnmixed)
{
    struct Case
    {
        double NTU, Cr;
    };
    for (const Case k : {Case {0.5, 0.5}, Case {1.0, 0.75}, Case {2.0, 0.25}, Case {1.5, 1.0}}) {
        const double P = (1 / k.Cr) * (1 - std::exp(-k.Cr * (1 - std::exp(-k.NTU))));
        const double F = SolveCorrectionFactor(P, k.Cr, 1, 1);
        ASSERT_GT(F, 0.3) << "NTU " << k.NTU;
        ASSERT_LE(F, 1.0);
        // The NTU of the factor is the counter-current NTU over F.
        EXPECT_NEAR(1 / (F * counterK(P, k.Cr)), k.NTU, 1e-6 * k.NTU) << "Cr " << k.Cr;
    }
}

TEST(AirCoolerCrossflow, EachFactorGivesBackItsEffectiveness)
{
    // At P 0.45 and R 0.8; five passes over five rows come within 0.1 % of counter-current flow
    // there (no factor below 1), so they are taken at P 0.7 and R 0.9.
    struct Case
    {
        int passes, rows;
        double P = 0.45, R = 0.8;
    };
    for (const Case a :
         {Case {1, 1}, Case {1, 2}, Case {1, 3}, Case {1, 4}, Case {1, 8}, Case {2, 2}, Case {3, 3},
          Case {2, 4}, Case {4, 4}, Case {5, 5, 0.7, 0.9}, Case {2, 8}, Case {3, 6}}) {
        const double F = SolveCorrectionFactor(a.P, a.R, a.passes, a.rows);
        EXPECT_GT(F, 0.5) << a.passes << " x " << a.rows;
        EXPECT_LT(F, 1.0) << a.passes << " x " << a.rows;
        EXPECT_NEAR(effectivenessOf(F, a.P, a.R, a.passes, a.rows), a.P, 1e-7)
            << a.passes << " pass(es), " << a.rows << " rows";
    }
    const double P = 0.45, R = 0.8;
    // More rows bring one pass closer to counter-current flow.
    EXPECT_LT(SolveCorrectionFactor(P, R, 1, 1), SolveCorrectionFactor(P, R, 1, 4));
}

TEST(AirCoolerCrossflow, EffectivenessBeyondTheArrangementsLargestHasNoFactor)
{
    // One row, one pass at R = 0.5: the effectiveness (1/R)(1 - exp(-R (1 - exp(-NTU)))) never
    // passes (1/R)(1 - exp(-R)) = 0.78694. P = 0.78 is reached (at NTU 4.6, a factor of 0.3 to
    // 1); P = 0.79 at no factor: the mean difference and the factor nearly 0, not 0.3.
    const double R = 0.5;
    EXPECT_NEAR((1 / R) * (1 - std::exp(-R)), 0.78694, 1e-5);
    const double reached = SolveCorrectionFactor(0.78, R, 1, 1);
    EXPECT_NEAR(effectivenessOf(reached, 0.78, R, 1, 1), 0.78, 1e-7);
    EXPECT_LT(SolveCorrectionFactor(0.79, R, 1, 1), 1e-5);
    // The same in the record: cold 500 -> 579 and hot 600 -> 560.5, P = 79 / 100, R = 39.5 / 79.
    CrossflowRecord beyond;
    beyond.passes = 1, beyond.rows = 1;
    beyond.t1 = 500, beyond.t2 = 579, beyond.t3 = 600, beyond.t4 = 560.5;
    CrossflowLmtd(beyond);
    EXPECT_NEAR(beyond.P, 0.79, 1e-12);
    EXPECT_NEAR(beyond.R, 0.5, 1e-12);
    EXPECT_LT(beyond.F, 1e-5);
    EXPECT_LT(beyond.mtd, 1e-3);
}

TEST(AirCoolerCrossflow, CrossedTerminalsAndSmallChangesAreNotCorrected)
{
    CrossflowRecord cross;
    cross.t1 = 500, cross.t2 = 560, cross.t3 = 550, cross.t4 = 540;
    CrossflowLmtd(cross);
    EXPECT_DOUBLE_EQ(cross.mtd, 1.0) << "the hot outlet lies below the cold outlet";
    // A cold side changing by 0.01 F against 100 F of driving difference: P below 0.001.
    CrossflowRecord small;
    small.passes = 1, small.rows = 4;
    small.t1 = 500, small.t2 = 500.01, small.t3 = 700, small.t4 = 600;
    CrossflowLmtd(small);
    EXPECT_DOUBLE_EQ(small.F, 1.0);
    const double lmtd = ((700 - 500.01) - (600 - 500)) / std::log((700 - 500.01) / 100.0);
    EXPECT_NEAR(small.mtd, lmtd, 1e-9);
}

TEST(AirCoolerAirSide, BareBankConstantsAndRowsAtTheirLimits)
{
    struct Row
    {
        double Re;
        unsigned layout;
        double C, m;
    };
    const double Pr = 0.7, Prw = 0.72;
    for (const Row r :
         {Row {300, 2, 0.742, 0.431}, Row {300.5, 2, 0.211, 0.651}, Row {200000, 2, 0.211, 0.651},
          Row {200001, 2, 0.116, 0.7}, Row {300, 0, 1.309, 0.36}, Row {300.5, 1, 0.273, 0.635},
          Row {200000, 3, 0.273, 0.635}, Row {200001, 0, 0.124, 0.7}}) {
        const double Nu = r.C * std::pow(r.Re, r.m) * std::pow(Pr, 0.34) * std::pow(Pr / Prw, 0.26);
        EXPECT_NEAR(bareBankNusselt(r.Re, Pr, Prw, r.layout), Nu, 1e-12 * Nu)
            << "Re " << r.Re << " layout " << r.layout;
    }
    EXPECT_DOUBLE_EQ(rowCorrection(10), 0.995);
    EXPECT_DOUBLE_EQ(rowCorrection(11), 1.0);
    EXPECT_DOUBLE_EQ(rowCorrection(2), 0.8);
    // The friction fits: below 2000 the low-Re fit, from 2000 on the high-Re one.
    const double lo = 1999.0, hi = 2000.0;
    EXPECT_NEAR(bareBankFriction(lo, 2), 0.272 + 207 / lo + 102 / (lo * lo) - 286 / std::pow(lo, 3),
                1e-12);
    EXPECT_NEAR(bareBankFriction(hi, 2),
                0.267 + 2490 / hi - 9.27e6 / (hi * hi) + 1e10 / std::pow(hi, 3), 1e-12);
    EXPECT_NEAR(bareBankFriction(hi, 0),
                0.245 + 3390 / hi - 9.84e6 / (hi * hi) + 1.33e10 / std::pow(hi, 3) -
                    5.99e12 / std::pow(hi, 4),
                1e-12);
    // 50 tubes in 4 rows: 12.5 tubes a row; a triangular free width of pitch - diameter.
    const double V = bankMaxVelocity(36000, 0.07, 1.0, 10.0, 2.0, 50, 4, 0);
    EXPECT_NEAR(V, 36000 / (0.07 * 12.5 * 1.0 * 10.0) * 12 / 3600, 1e-9);
    // Rotated triangular: the diagonal gap governs below P/D 3.73.
    EXPECT_NEAR(bankMaxVelocity(36000, 0.07, 1.0, 10.0, 3.72, 50, 4, 1),
                36000 / (0.07 * 12.5 * 2 * 2.72 * 10.0) * 12 / 3600, 1e-9);
    EXPECT_NEAR(bankMaxVelocity(36000, 0.07, 1.0, 10.0, 3.73, 50, 4, 1),
                36000 / (0.07 * 12.5 * (1.732 * 3.73 - 1) * 10.0) * 12 / 3600, 1e-9);
}

TEST(AirCoolerAirSide, FinsAtTheLowFinLimitUseTheHighFinCorrelation)
{
    ACHX_AIRSIDE a;
    a.airFlow = 50000, a.density = 0.07, a.viscosity = 0.019, a.wallViscosity = 0.0195;
    a.specificHeat = 0.24, a.conductivity = 0.016;
    a.tubeRows = 4, a.tubeCount = 180, a.layout = 0;
    a.pitch = 2.5, a.tubeOD = 1.0, a.tubeLength = 30;
    a.finThickness = 0.016, a.finHeight = 0.265, a.finGap = 1.0 / 10 - 0.016;
    a.areaRatio = 5.0, a.finConductivity = 120;
    ASSERT_EQ(finnedBankCorrelation(a), 0);
    double St = 0, Sl = 0;
    layoutPitches(0, 2.5, &St, &Sl);
    const double Re = a.reynolds, Pr = a.prandtl, Prw = a.wallPrandtl;
    const double Nu = 0.242 * std::pow(Re, 0.658) * std::pow(a.finGap / 0.265, 0.297) *
                      std::pow(St / Sl, -0.091) * std::pow(Pr, 0.33333) * std::pow(Pr / Prw, 0.26) *
                      1.0;
    EXPECT_NEAR(a.coefficient / a.finEfficiency, Nu * 0.016 * 12 / 1.0, 1e-9);
    EXPECT_GT(a.finEfficiency, 0.5);
    EXPECT_LT(a.finEfficiency, 1.0);
    // Just below the limit the low-fin correlation takes over.
    a.finHeight = 0.2649;
    finnedBankCorrelation(a);
    const double low = 0.183 * std::pow(a.reynolds, 0.7) * std::pow(a.finGap / 0.2649, 0.36) *
                       std::pow(St / (2 * 0.2649 + 1), 0.06) *
                       std::pow(0.2649 / (2 * 0.2649 + 1), 0.11) * std::pow(a.prandtl, 0.36) *
                       std::pow(a.prandtl / a.wallPrandtl, 0.26) * rowCorrection(4);
    EXPECT_NEAR(a.coefficient / a.finEfficiency, low * 0.016 * 12, 1e-9);
}

TEST(AirCoolerNozzles, FrictionFactorsAtTheirReynoldsLimits)
{
    EXPECT_DOUBLE_EQ(nozzleFrictionFactor(2300), 64.0 / 2300);
    EXPECT_DOUBLE_EQ(nozzleFrictionFactor(20000), 0.3164 / std::pow(20000, 0.25));
    EXPECT_DOUBLE_EQ(nozzleFrictionFactor(2000000), 0.0054 + 0.3964 / std::pow(2000000, 0.3));
    const double f = nozzleFrictionFactor(1e7);
    EXPECT_NEAR(f, 0.0081, 0.02 * 0.0081) << "Moody chart, smooth tube, Re 1e7";
    EXPECT_NEAR(1 / std::sqrt(f), 2 * std::log10(1e7 * std::sqrt(f)) - 0.8, 1e-3);
    // The loss: f rho V^2 / 144 / 32.174 psi at Re = V rho d/12 3600 / (2.42 mu).
    const double V = 10, rho = 50, d = 6, mu = 1;
    const double Re = V * rho * d / 12 * 3600 / (2.42 * mu);
    EXPECT_NEAR(nozzleFrictionLoss(V, rho, d, 1, mu),
                nozzleFrictionFactor(Re) * rho * V * V / 144 / 32.174, 1e-12);
}

TEST(AirCoolerCondensation, FilmRelationsAtTheirLimits)
{
    // Water at 100 C condensing (SI): kL 0.68, rhoL 958, rhoV 0.6, muL 2.8e-4, latent 2.257e6.
    const double kL = 0.68, rhoL = 958, rhoV = 0.6, muL = 2.8e-4, latent = 2.257e6;
    // Nusselt's laminar film over an effective length of 1 m at 10 K: h = [k^3 rho (rho -
    // rhoV) g latent / (4 mu dT L)]^0.25.
    const double nusselt = std::pow(
        std::pow(kL, 3) * rhoL * (rhoL - rhoV) * 9.80665 * latent / (4 * muL * 10 * 1.0), 0.25);
    EXPECT_NEAR(laminarFilmCoefficient(kL, rhoL, rhoV, latent, muL, 10, 1.0), nusselt,
                1e-9 * nusselt);
    // The turbulent film at ReF 1700 from the Labuntsov form written out.
    const double Pr = 1.75;
    const double turbulent = kL * 1700 /
                             (8750 + 58 / std::sqrt(Pr) * (std::pow(1700, 0.75) - 253)) /
                             std::pow(muL * muL / (rhoL * (rhoL - rhoV) * 9.80665), 0.33333333);
    EXPECT_NEAR(turbulentFilmCoefficient(kL, 1700, Pr, muL, rhoL, rhoV), turbulent,
                1e-9 * turbulent);
    // The laminar shear-controlled film k sqrt(tau rho / (2 Gamma mu)).
    EXPECT_NEAR(laminarShearFilmCoefficient(kL, 5.0, rhoL, 0.01, muL),
                kL * std::sqrt(5.0 * rhoL / (2 * 0.01 * muL)), 1e-9);
}

TEST(AirCoolerCondensation, BlendAndFilmRegimeAtTheirLimits)
{
    // Stratified 500, annular 900 W/(m2 K): jG 0.5 stratified alone, 1.5 annular alone, 1.0
    // half-way (900 + (1.0 - 1.5)(900 - 500) = 700).
    struct Row
    {
        double jG, h;
        bool stratified, annular;
    };
    for (const Row r : {Row {0.5, 500, true, false}, Row {1.5, 900, false, true},
                        Row {1.0, 700, true, true}, Row {0.2, 500, true, false}}) {
        const CondensingBlend b = StratifiedAnnularBlend(r.jG, 500, 900);
        EXPECT_DOUBLE_EQ(b.h, r.h) << "jG " << r.jG;
        EXPECT_EQ(b.stratified, r.stratified) << "jG " << r.jG;
        EXPECT_EQ(b.annular, r.annular) << "jG " << r.jG;
    }
    // Water films (rhoL 958, rhoV 0.6 kg/m3, muL 2.8e-4 Pa s): a wall stress of 1000 Pa on a
    // thin film is shear controlled; 1e-4 Pa under a film of 0.01 kg/(m s) is gravity
    // controlled; a film where both tests hold is gravity controlled.
    EXPECT_EQ(CondensateFilmRegime(1000, 958, 0.6, 1e-4, 2.8e-4), FilmRegime::Shear);
    EXPECT_EQ(CondensateFilmRegime(1e-4, 958, 0.6, 0.01, 2.8e-4), FilmRegime::Gravity);
    EXPECT_EQ(CondensateFilmRegime(1.0, 958, 0.6, 0.01, 2.8e-4), FilmRegime::Mixed);
    // Both tests hold only for nearly equal phase densities: rhoL 1, rhoV 1 - 1e-12 kg/m3,
    // Gamma 1 kg/(m s), muL 1 Pa s and a stress of 300 Pa (the shear test needs more than
    // 124 Pa, the gravity test less than 660 Pa): gravity wins.
    EXPECT_EQ(CondensateFilmRegime(300, 1.0, 1.0 - 1e-12, 1.0, 1.0), FilmRegime::Gravity);
}

} // namespace
