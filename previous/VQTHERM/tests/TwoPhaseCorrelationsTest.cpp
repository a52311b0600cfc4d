// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Two-phase flow correlations of the previous exchanger module: the guards at the ends of
/// the quality range, Chisholm's C at the laminar-turbulent boundary, and the
/// Lockhart-Martinelli gradient and the gravity term worked out by hand.
#include "previous/VQTHERM/TwoPhaseCorrelations.h"

#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class TwoPhase : public testing::Test
{
protected:
    TwoPhase() { AllocateWorkRecords(); }
    ~TwoPhase() override { FreeWorkRecords(); }
    void methods(int voidFraction, int friction)
    {
        records().General.set<i16>(general::VOID_FRACT_ID, i16(voidFraction));
        records().General.set<i16>(general::TWOPSE_ID, i16(friction));
    }
};

TEST_F(TwoPhase, VoidFractionsAndTheirGuards)
{
    // Water-steam-like: G 500 kg/(m2 s), D 20 mm, rhoL 800, rhoV 20, muL 5e-4, muV 1.5e-5 Pa s,
    // sigma 0.02 N/m.
    for (int m : {0, 1, 2}) {
        methods(m, 0);
        EXPECT_EQ(TwoPhaseVoidFraction(500, 0.02, 0.999999999999, 800, 20, 5e-4, 1.5e-5, 0.02), 1.0)
            << m;
        const double eps = TwoPhaseVoidFraction(500, 0.02, 0.2, 800, 20, 5e-4, 1.5e-5, 0.02);
        EXPECT_GT(eps, 0.0) << m;
        EXPECT_LT(eps, 1.0) << m;
    }
    methods(1, 0);
    EXPECT_NEAR(TwoPhaseVoidFraction(500, 0.02, 0.2, 800, 20, 5e-4, 1.5e-5, 0.02),
                0.2 / (0.2 + 0.8 * 20.0 / 800.0), 1e-12);
    // Premoli's slip is above 1, so its void fraction lies below the homogeneous one.
    double eps = 0, slip = 0;
    PremoliVoidFraction(&eps, &slip, 0.02, 0.2, 500, 5e-4, 1.5e-5, 800, 20, 0.02);
    EXPECT_GT(slip, 1.0);
    EXPECT_LT(eps, 0.2 / (0.2 + 0.8 * 20.0 / 800.0));
    methods(0, 0);
    EXPECT_DOUBLE_EQ(TwoPhaseVoidFraction(500, 0.02, 0.2, 800, 20, 5e-4, 1.5e-5, 0.02), eps);
}

TEST_F(TwoPhase, ChisholmsConstantAndTheMultipliers)
{
    // phi^2 = 1 + C/X + 1/X^2 at X = 0.5: C 1 at exactly 2300, 5 both laminar, 10 liquid
    // turbulent, 12 vapour turbulent, 20 both turbulent.
    EXPECT_DOUBLE_EQ(MartinelliMultiplier(2300, 10000, 0.5), 1 + 2 + 4);
    EXPECT_DOUBLE_EQ(MartinelliMultiplier(1000, 1000, 0.5), 1 + 10 + 4);
    EXPECT_DOUBLE_EQ(MartinelliMultiplier(5000, 1000, 0.5), 1 + 20 + 4);
    EXPECT_DOUBLE_EQ(MartinelliMultiplier(1000, 5000, 0.5), 1 + 24 + 4);
    EXPECT_DOUBLE_EQ(MartinelliMultiplier(5000, 5000, 0.5), 1 + 40 + 4);
    // Chisholm's B with Y <= 0: 15000 / (Y^2 sqrt G); laminar n = 1.
    const double Y = -2.0, G = 400.0, x = 0.3;
    const double B = 15000.0 / (Y * Y * std::sqrt(G));
    EXPECT_NEAR(ChisholmMultiplier(1000, x, Y, G),
                1 + (Y * Y - 1) * (B * std::pow(x * (1 - x), 0.5) + x), 1e-9);
}

TEST_F(TwoPhase, GradientsByHand)
{
    methods(0, 0);
    // Lockhart-Martinelli: Re_L = 16,000 (f = 0.079 Re^-0.25), Re_V = 133,333
    // (f = 0.046 Re^-0.2), both turbulent: C = 20.
    const double G = 500, D = 0.02, x = 0.2;
    const double fL = 0.079 * std::pow(16000.0, -0.25), fV = 0.046 * std::pow(400000.0 / 3, -0.2);
    const double dL = 2 * fL * 0.64 * G * G / (800 * D), dV = 2 * fV * 0.04 * G * G / (20 * D);
    const double X = std::sqrt(dL / dV);
    double re = 0, phi = 0;
    const double grad = TwoPhaseFrictionGradient(G, x, D, 5e-4, 1.5e-5, 800, 20, 0.02, &re, &phi);
    EXPECT_NEAR(phi, 1 + 20 / X + 1 / (X * X), 1e-9);
    EXPECT_NEAR(grad, phi * dL, 1e-9 * grad);
    // The two-phase Reynolds number on the homogeneous viscosity (in cP).
    EXPECT_NEAR(re, G * D / (1.0 / (0.8 / 0.5 + 0.2 / 0.015) * 0.001), 1e-6 * re);
    // A zero quality is taken as 1e-12: the vapour terms stay finite.
    EXPECT_TRUE(
        std::isfinite(TwoPhaseFrictionGradient(G, 0.0, D, 5e-4, 1.5e-5, 800, 20, 0.02, &re, &phi)));
    // Gravity of the mixture and the momentum change.
    EXPECT_NEAR(TubeGravityPressureGradient(0.5, 800, 20), 410.0 * 9.80665, 1e-9);
    EXPECT_EQ(TwoPhaseAccelerationGradient(2.0, 0.5, 0.5, 800, 800, 20, 20, 0.2, 0.2, G), 0.0);
    EXPECT_EQ(TwoPhaseAccelerationGradient(2.0, 0.0, 0.0, 800, 800, 20, 20, 1.0, 1.0, G), 0.0)
        << "not a number becomes 0";
    // Evaporating from x 0.1 to 0.2 at the homogeneous void fractions: a pressure loss.
    EXPECT_LT(TwoPhaseAccelerationGradient(2.0, 0.8163, 0.9091, 800, 800, 20, 20, 0.1, 0.2, G),
              0.0);
}

} // namespace
