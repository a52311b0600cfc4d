// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase-change correlations' edge cases against their formulas worked here: the wall
/// temperature at the onset of nucleate boiling (Davis and Anderson), the critical heat flux of
/// a horizontal tube (Lienhard's constants by the dimensionless radius), the falling film's
/// laminar limit and its film flow without evaporation, the annular condensing film's
/// thickness bands, and the turbulent and local laminar film coefficients of condensation.
#include "exchangers/vqtherm5/PhaseChangeCorrelations.h"

#include "exchangers/vqtherm5/CurvePoints.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/TubeTwoPhaseZone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace phase_change_correlations {

class PhaseChangeCorrelations : public ::testing::Test
{
protected:
    void SetUp() override { vqt::AllocateBlocks(); }
    void TearDown() override { vqt::FreeBlocks(); }
};

TEST_F(PhaseChangeCorrelations, OnsetOfNucleateBoilingWallTemperature)
{
    // Twall = Tsat + sqrt(8 sigma Tsat q / (rho_v hfg k_L)); no flux or a cooling flux leaves the
    // wall at saturation; twice the flux raises the superheat by sqrt(2).
    NucleationWallTemperature::Properties p;
    p.Tsat = 373.15;
    p.hfg = 2.257e6;
    p.sigma = 0.0589;
    p.kL = 0.68;
    p.rhoV = 0.598;
    auto wall = [&](double q) {
        NucleationWallTemperature w(q, p);
        w.Compute();
        return w.WallTemperature();
    };
    EXPECT_DOUBLE_EQ(wall(0.0), 373.15);
    EXPECT_DOUBLE_EQ(wall(-5e4), 373.15);
    const double q = 5e4;
    EXPECT_NEAR(wall(q) - 373.15, std::sqrt(8.0 * 0.0589 * 373.15 * q / (0.598 * 2.257e6 * 0.68)),
                1e-12);
    EXPECT_NEAR((wall(2 * q) - 373.15) / (wall(q) - 373.15), std::sqrt(2.0), 1e-12);
}

TEST_F(PhaseChangeCorrelations, HorizontalTubeCriticalFluxByRadius)
{
    // q = K sqrt(rho_v) hfg (g sigma (rho_l - rho_v))^1/4 with R = (D/2) sqrt(g (rho_l - rho_v) /
    // sigma): K = 0.149 up to R = 1.12, 0.123 R^-1/4 to 1.17, 0.118 above. Water at 1 atm.
    const double rl = 958.0, rv = 0.598, sigma = 0.0589, hfg = 2.257e6, g = 9.80665;
    const double base = std::sqrt(rv) * hfg * std::pow(g * sigma * (rl - rv), 0.25);
    const double scale = std::sqrt(g * (rl - rv) / sigma);
    const struct
    {
        double R, K;
    } cases[] = {{1.0, 0.149},
                 {1.12, 0.149},
                 {1.15, 0.123 * std::pow(1.15, -0.25)},
                 {1.17, 0.123 * std::pow(1.17, -0.25)},
                 {1.2, 0.118},
                 {5.0, 0.118}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.R);
        const double D = 2.0 * c.R / scale;
        EXPECT_NEAR(HorizontalTubeCHF(D, rv, rl, sigma, hfg), c.K * base, 1e-9 * base);
    }
}

TEST_F(PhaseChangeCorrelations, FallingFilmLaminarLimit)
{
    // A tiny film flow: the laminar Nusselt number 1.43 Re^-1/3 of the film governs, on the
    // length scale (nu^2/g)^1/3, with the wall-viscosity ratio to the 1/4.
    const double gamma = 1.0, cp = 1.0, mu = 0.5, muW = 0.6, k = 0.35, rho = 60.0, L = 10.0;
    double h = 0.0, h2 = -1.0;
    EXPECT_EQ(FallingFilmVDI(&h, &h2, gamma, cp, mu, muW, k, rho, L), 0);
    const double nu = mu * 0.00067197 / rho, s = std::pow(nu * nu / 32.174, 0.33333);
    const double re = gamma / (mu * 3600.0 * 0.00067197);
    EXPECT_NEAR(h, k * 1.43 * std::pow(re, -0.333333) * std::pow(mu / muW, 0.25) / s, 1e-9 * h);
    EXPECT_EQ(h2, 0.0);
}

TEST_F(PhaseChangeCorrelations, FallingFilmWithoutEvaporationKeepsItsFlow)
{
    // A film whose wall is at the fluid's temperature evaporates nothing: the flow at z is the
    // flow at the top, Gamma0 = W / (N pi Di), Re = 4 Gamma / mu (1.22-power branch from 30).
    using namespace vqt;
    Blocks& b = blocks();
    b.htSpec.set<std::int16_t>(curveset::nCutPts, 2);
    b.htCurve.set(curve::deltaH + 8, 1000.0);
    b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, 10);
    b.tube.set<std::int16_t>(HX_TUBES::tubePasses, 1);
    b.tube.set(HX_TUBES::tubeInDiameter, 1.0);
    b.tube.set(HX_TUBES::tubeLength, 10.0);
    for (int k = 0; k < 2; ++k) {
        const std::size_t at = curve::tubePoints + curve::pointSize * std::size_t(k);
        const std::pair<std::size_t, double> values[] = {
            {HX_CURVE_POINT::vapFlow, 1.0},      {HX_CURVE_POINT::liqFlow, 50.0},
            {HX_CURVE_POINT::vapMW, 18.0},       {HX_CURVE_POINT::liqMW, 18.0},
            {HX_CURVE_POINT::vapDens, 0.0373},   {HX_CURVE_POINT::liqDens, 59.8},
            {HX_CURVE_POINT::vapVisc, 0.012},    {HX_CURVE_POINT::liqVisc, 0.28},
            {HX_CURVE_POINT::surfTension, 58.9}, {HX_CURVE_POINT::temp, 671.67}};
        for (const auto& [field, v] : values)
            b.htCurve.set(at + field, v);
    }
    FallingFilmTube film(0, 10, 671.67, 671.67, 918.0, 0.02, 0.0373, 59.8, 0.012, 0.28, 1.0, 0.393,
                         970.0, 58.9, 1.0, 5.0);
    ASSERT_TRUE(film.accepted_);
    film.Evaluate(0);
    const double gamma0 = 918.0 * 0.453592 / 3600.0 / (10 * 3.14159 * 0.0254);
    EXPECT_NEAR(film.Gamma0, gamma0, 1e-12);
    EXPECT_NEAR(film.GammaC1, gamma0, 1e-9 * gamma0);
    EXPECT_NEAR(film.ReLiq0, 4.0 * gamma0 / 0.28e-3, 1e-9);
    EXPECT_GE(film.ReLiq0, 30.0);
    EXPECT_NEAR(film.ReLiq1, film.ReLiq0, 1e-9 * film.ReLiq0);
    EXPECT_GT(film.FilmCoefficient(), 0.0);
    // A missing input stops the set-up with its message and no film.
    FallingFilmTube dry(0, 10, 671.67, 671.67, 918.0, 0.02, 0.0373, 59.8, 0.012, 0.28, 1.0, 0.393,
                        0.0, 58.9, 1.0, 5.0);
    EXPECT_FALSE(dry.accepted_);
}

TEST_F(PhaseChangeCorrelations, AnnularFilmThicknessBands)
{
    // delta+ = 0.7071 Re^0.5 to Re 50, 0.6323 Re^0.5286 to 1483, 0.0504 Re^0.875 above; F2 =
    // delta+ Pr to 5, 5 (Pr + ln(1 + Pr (delta+/5 - 1))) to 30, 5 (Pr + ln(1 + 5 Pr) +
    // 0.5 ln(delta+/30)) beyond; h = cp sqrt(rho D dp/dx / 4) / F2.
    const double D = 0.02, k = 0.15, rho = 800.0, mu = 5e-4, lambda = 4e5, cp = 2000.0;
    const double dpdx = 500.0, pr = mu * cp / k;
    for (double reL : {20.0, 50.0, 800.0, 1483.0, 5000.0}) {
        SCOPED_TRACE(reL);
        const double G = reL * mu / (0.5 * D); // x = 0.5
        const double dplus = reL <= 50.0     ? 0.7071 * std::sqrt(reL)
                             : reL <= 1483.0 ? 0.6323 * std::pow(reL, 0.5286)
                                             : 0.0504 * std::pow(reL, 0.875);
        const double F2 =
            dplus <= 5.0   ? dplus * pr
            : dplus < 30.0 ? 5.0 * (pr + std::log(1.0 + pr * (dplus / 5.0 - 1.0)))
                           : 5.0 * (pr + std::log(1.0 + 5.0 * pr) + 0.5 * std::log(dplus / 30.0));
        double h = 0.0, rate = 0.0;
        ASSERT_EQ(AnnularFilmCondensation(&h, &rate, dpdx, D, 0.5, G, k, rho, mu, lambda, cp, 350.0,
                                          360.0),
                  0);
        const double expected = cp * std::sqrt(rho * D * dpdx / 4.0) / F2;
        EXPECT_NEAR(h, expected, 1e-9 * expected);
        EXPECT_NEAR(rate, 3.14159 * D * h * 10.0 / lambda, 1e-12);
    }
    double h = -1.0, rate = -1.0;
    EXPECT_EQ(AnnularFilmCondensation(&h, &rate, dpdx, D, 0.5, 10.0, 0.0, rho, mu, lambda, cp,
                                      350.0, 360.0),
              -1)
        << "no conductivity";
    EXPECT_EQ(h, -1.0);
}

TEST_F(PhaseChangeCorrelations, FilmCondensationCoefficients)
{
    // Turbulent film: Re k / (8750 + 58 Pr^-1/2 (Re^3/4 - 253)) / (mu^2/(rho (rho - rho_v) g))^1/3;
    // laminar local (Nusselt): (k^3 rho (rho - rho_v) g lambda / (4 mu L dT))^1/4.
    const double mu = 2.8e-4, rho = 958.0, rv = 0.6, k = 0.68, pr = 1.75, g = 9.80665;
    const double re = 3000.0;
    const double lengthScale = std::cbrt(mu * mu / (rho * (rho - rv) * g));
    EXPECT_NEAR(TurbulentFilmNusselt(mu, rho, rv, k, re, pr),
                re * k / (8750.0 + 58.0 / std::sqrt(pr) * (std::pow(re, 0.75) - 253.0)) /
                    lengthScale,
                1e-6 * 6424.0);
    const double lambda = 2.257e6, L = 1.5, dT = 10.0;
    const double local =
        std::pow(k * k * k * rho * (rho - rv) * g * lambda / (4.0 * mu * L * dT), 0.25);
    EXPECT_NEAR(LocalFilmCondCoef(k, rho, rv, mu, lambda, L, 373.15, 363.15), local, 1e-9 * local);
    EXPECT_NEAR(LocalFilmCondCoef(k, rho, rv, mu, lambda, L, 363.15, 373.15), local, 1e-9 * local)
        << "either order of the temperatures";
}

/// Sets the properties of curve point k of a side (1 tube, else shell).
void setPoint(int side, int k, std::initializer_list<std::pair<std::size_t, double>> values)
{
    using namespace vqt;
    const std::size_t base = side == 1 ? curve::tubePoints : curve::shellPoints;
    for (const auto& [field, v] : values)
        blocks().htCurve.set(base + curve::pointSize * std::size_t(k) + field, v);
}

TEST_F(PhaseChangeCorrelations, BoilingFluxesAndFilmBoiling)
{
    using namespace vqt;
    Blocks& b = blocks();
    b.tube.set(HX_TUBES::tubeInDiameter, 0.834);
    b.tube.set(HX_TUBES::tubeOutDiameter, 1.0);
    b.tube.set(HX_TUBES::tubeLength, 12.0);
    for (int side : {1, 0})
        for (int k : {0, 1})
            setPoint(side, k,
                     {{HX_CURVE_POINT::critP, 3200.0},
                      {HX_CURVE_POINT::vapVisc, 0.012},
                      {HX_CURVE_POINT::vapCp, 0.48},
                      {HX_CURVE_POINT::latentHeat, 970.0},
                      {HX_CURVE_POINT::vapDens, 0.0373},
                      {HX_CURVE_POINT::liqDens, 59.8},
                      {HX_CURVE_POINT::vapCond, 0.0145},
                      {HX_CURVE_POINT::liqCond, 0.393},
                      {HX_CURVE_POINT::surfTension, 58.9}});
    // The thermosyphon tube's critical flux: 0.317 times the largest of the iterated estimate
    // q(n) = m g^(0.68 pr - 1.2 n - 0.3) exp(-1.5 n), m = sqrt(0.008/D) 1000 (10.3 - 17.5 pr +
    // 8 pr^2), and of 70980 (D^2/L)^0.35 Pc^0.61 pr^0.25 (1 - pr) and 1101 Pc pr^0.35
    // (1 - pr)^0.9 (Pc kPa), worked here for 100 psia and 100 lb/s-ft2.
    {
        const double pr = 100.0 / 3200.0, D = 0.834 * 0.0254, L = 12.0 * 0.3048;
        const double g = 100.0 * 4.879818594104308 / 1000.0;
        const double m = std::sqrt(0.008 / D) * 1000.0 * (10.3 - 17.5 * pr + 8.0 * pr * pr);
        auto q = [&](double n) {
            return m * std::pow(g, 0.68 * pr - 1.2 * n - 0.3) * std::exp(-1.5 * n);
        };
        double n = 0.7, value = q(n), last = value + 10.0;
        for (int pass = 0; std::fabs(value - last) > 0.0001 && pass <= 100; ++pass) {
            last = value;
            n = ((0.68 * pr - 0.3) * std::log(g) - std::log(value) + std::log(m)) /
                (1.2 * std::log(g) + 1.5);
            value = q(n);
        }
        const double pck = 3200.0 * 6.89476;
        const double q2 = 70980.0 * std::pow(D * D / L, 0.35) * std::pow(pck, 0.61) *
                          std::pow(pr, 0.25) * (1.0 - pr);
        const double q3 = 1101.0 * pck * std::pow(pr, 0.35) * std::pow(1.0 - pr, 0.9);
        const double expected = 0.317 * std::max({value, q2, q3});
        EXPECT_NEAR(ThermosyphonCHF(0, 100.0, 100.0), expected, 1e-9 * expected);
    }
    // Bromley's film boiling: 0.62 [k_v^3 rho_v (rho_l - rho_v) g (hfg + 0.4 cp_v dT) /
    // (D mu_v dT)]^1/4 (SI, dT in K, D the tube's inside diameter for the tube side).
    {
        const double kv = 0.0145 * 1.73073, rv = 0.0373 * 16.0185, rl = 59.8 * 16.0185;
        const double hfg = 970.0 * 2324.398, cpv = 0.48 * 4186.82, muv = 0.012e-3;
        const double dT = 400.0 / 1.8, D = 0.834 * 0.0254;
        const double expected = 0.62 *
                                std::pow(kv * kv * kv * rv * (rl - rv) * 9.80665 *
                                             (hfg + 0.4 * cpv * dT) / (D * muv * dT),
                                         0.25) /
                                5.6782;
        EXPECT_NEAR(BromleyFilmBoiling(0, 1, 1071.67, 671.67), expected, 1e-9 * expected);
    }
    // The shell's onset-of-boiling flux: (Tw - Ts)^2 k_l rho_v hfg / (8 sigma Ts) at point 0.
    EXPECT_NEAR(ShellOnsetNucleateBoilingFlux(0, 681.67, 671.67),
                100.0 * 0.393 * 0.0373 * 970.0 / (8.0 * 58.9 * 671.67), 1e-12);
}

} // namespace phase_change_correlations
