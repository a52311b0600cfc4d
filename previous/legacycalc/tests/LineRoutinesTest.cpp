// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The line correlations under the previous engine's rules, beside this engine's: the limit of
/// Beggs and Brill's kinetic-energy term, the two-phase gradient of method 2, the gradient of a
/// flow off the Baker chart, and the Flanigan head of a gas line, each worked out by hand.
#include "previous/legacycalc/thermo/LineRoutines.h"

#include "engine/workset.h"
#include "services/sizing/LineCorrelations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PreviousLineRoutines, BeggsBrillHoldsTheKineticEnergyTermAtOneHalf)
{
    // A fast low-pressure horizontal line: Ek = vm vsg rho_s / (32.2 144 P) above 0.8. With Ek
    // held at E the acceleration gradient is E / (1 - E) times the frictional one: 1 at 0.5 (the
    // previous engine), 4 at 0.8 (this engine).
    const double Wv = 3000, Wl = 3000, rhov = 0.05, rhol = 62.0, muv = 0.01, mul = 1.0;
    const double sigma = 70, d = 2.067, L = 100, dz = 0, P = 3.0;
    uspec[0] = 0.0f;
    float friction = 0, elevation = 0, acceleration = 0;
    short regime = 0;
    vq4::beggs_brill(Wv, Wl, rhov, rhol, muv, mul, sigma, d, L, dz, P, &friction, &elevation,
                     &acceleration, &regime);
    EXPECT_EQ(uspec[0], 3067.0f);
    EXPECT_NEAR(acceleration, friction, 1e-4 * friction);
    uspec[0] = 0.0f;
    const auto current =
        tav::line::beggs_brill_dp(Wv, Wl, rhov, rhol, muv, mul, sigma, d, L, dz, P);
    EXPECT_NEAR(current.acceleration, 4.0 * current.friction, 1e-4 * current.friction);
    uspec[0] = 0.0f;
}

TEST(PreviousLineRoutines, TwoPhaseMethod2TakesPatternOneAndNoFloorOffTheChart)
{
    const double Wv = 2000, Wl = 20000, rhov = 1.0, rhol = 50, muv = 0.01, mul = 1.0;
    const double sigma = 20, d = 3.068, eps = 0.00015;
    short regime = 0;
    float gradient = 0, velocity = 0;
    vq4::twophase_dp(3, &regime, Wv, Wl, rhov, rhol, muv, mul, sigma, d, eps, &gradient, &velocity);
    ASSERT_NE(regime, 1) << "the chart's pattern of this flow";
    const float chart = gradient;
    vq4::twophase_dp(2, &regime, Wv, Wl, rhov, rhol, muv, mul, sigma, d, eps, &gradient, &velocity);
    EXPECT_EQ(regime, 1);
    EXPECT_NE(gradient, chart);
    // Velocity 0.0509 (Wl / rhol + Wv / rhov) / d^2 ft/s.
    EXPECT_NEAR(velocity, 0.0509 * (Wl / rhol + Wv / rhov) / (d * d), 1e-4 * velocity);

    // A trickle of 0.5 lb/h lies off the chart: this engine gives 1e-8, the previous its
    // multiplier times the vapour gradient.
    vq4::twophase_dp(3, &regime, 0.25, 0.25, rhov, rhol, muv, mul, sigma, d, eps, &gradient,
                     &velocity);
    EXPECT_TRUE(tav::line::lineResults().outOfMap);
    EXPECT_NE(gradient, 1e-8f);
    EXPECT_EQ(tav::line::two_phase_baker_dp(0.25, 0.25, rhov, rhol, muv, mul, sigma, d, eps), 1e-8);
}

TEST(PreviousLineRoutines, FlaniganHeadOfAGasLineTakesTheHoldupFactor)
{
    // 1000 lb/h of gas (0.5 lb/ft3) up 100 ft of 4 in line: Vsg = 1000 / 0.5 / 3600 /
    // (pi 4^2 / 4 / 144) ft/s, holdup factor 1 / (1 + 0.3264 Vsg^1.006), head 50 x 100 x factor
    // / 144 psi with the liquid density 50 lb/ft3.
    const double Vsg = 1000.0 / 0.5 / 3600.0 / (3.14159265358979 * 16.0 / 4.0 / 144.0);
    const double Hf = 1.0 / (1.0 + 0.3264 * std::pow(Vsg, 1.006));
    EXPECT_NEAR(vq4::flanigan_head(100.0, 4.0, 1000.0, 0.0, 0.5, 50.0), 50.0 * 100.0 * Hf / 144.0,
                1e-6);
    // This engine takes the gas's own density for a gas line.
    EXPECT_NEAR(tav::line::static_head_dp(100.0, 4.0, 1000.0, 0.0, 0.5, 50.0), 0.5 * 100.0 / 144.0,
                1e-9);
    // A liquid line: the whole liquid head in both.
    EXPECT_NEAR(vq4::flanigan_head(100.0, 4.0, 0.0, 1000.0, 0.5, 50.0), 50.0 * 100.0 / 144.0, 1e-6);
}

} // namespace
