// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Two-phase flow correlations of the previous exchanger module: the guards at the ends of
/// the quality range, Chisholm's C at the laminar-turbulent boundary, and the
/// Lockhart-Martinelli gradient and the gravity term worked out by hand.
#include "previous/VQTHERM/TwoPhaseCorrelations.h"

#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/ZoneTwoPhaseGradients.h"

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

/// A condensing tube side of three points (two zones): vapour 0.8, 0.5 and 0.2 of 1000 lb/h
/// (user data: the flows are mass flows, molecular weights 1), liquid 50 and vapour 2 lb/ft3,
/// 0.3 and 0.012 cP, 10 dyn/cm; 100 tubes of 0.62 in, 10 ft.
class ZoneGradients : public TwoPhase
{
protected:
    ZoneGradients()
    {
        WorkRecords& r = records();
        r.HeatCurveSpec.set<i16>(curvesettings::NCUT_PTS, 3);
        r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 100);
        r.TubeGeo.set<i16>(tubes::TUB_PASSES, 1);
        r.TubeGeo.set<double>(tubes::TUB_IN_DIAM, 0.62);
        r.TubeGeo.set<double>(tubes::TUB_LENGTH, 10.0);
        const double vapour[] = {800, 500, 200};
        for (int i = 0; i < 3; ++i)
            for (int s : {0, 1}) {
                Record& c = r.htCrvProp;
                const std::size_t at = curves::point(s, i);
                c.set<double>(at + curves::pointVapour, vapour[i]);
                c.set<double>(at + curves::pointLiquid, 1000 - vapour[i]);
                c.set<double>(at + curves::mwGas, 1.0);
                c.set<double>(at + curves::mwLiq, 1.0);
                c.set<double>(at + curves::rhoLiq, 50.0);
                c.set<double>(at + curves::rhoGas, 2.0);
                c.set<double>(at + curves::viscLiq, 0.3);
                c.set<double>(at + curves::viscGas, 0.012);
                c.set<double>(at + curves::surfTension, 10.0);
                c.set<double>(curves::duty(i), 1e5 * i);
            }
        r.ZoneRecord.set<double>(zones::zone(0) + zones::xTube, 0.8);
        r.ZoneRecord.set<double>(zones::zone(1) + zones::xTube, 0.5);
    }
};

TEST_F(ZoneGradients, TubeZonesHorizontalAndVertical)
{
    const double G = 300.0;
    double fr = 0, acc = 0;
    // The last zone takes its outlet quality from the last point's flows (0.2): the friction
    // of the mean quality 0.35 at the mean properties.
    const double total = TubeZonePressureGradient(0, 1, 1, G, &fr, &acc);
    double re = 0, phi = 0;
    const double expected = TwoPhaseFrictionGradient(G, 0.35, 0.62 * 0.0254, 3e-4, 1.2e-5,
                                                     50 * 16.0185, 2 * 16.0185, 0.01, &re, &phi);
    EXPECT_NEAR(fr, expected, 1e-9 * expected);
    const Record& z = records().ZoneRecord;
    EXPECT_NEAR(z.f64(zones::zone(1) + zones::dPTubeFr), expected * 0.3048 / 6894.76, 1e-12);
    // Horizontal tubes: no gravity term; condensing (void fraction falling) recovers pressure.
    EXPECT_EQ(z.f64(zones::zone(1) + zones::dPTubeGr), 0.0);
    EXPECT_GT(acc, 0.0);
    EXPECT_NEAR(total, fr + acc, 1e-9 * total);
    // Vertical tubes, upward flow (direction 1): the mixture's head, negative.
    records().General.set<i16>(general::orientation, 1);
    const double up = TubeZoneTotalGradient(0, 1, 1, G);
    EXPECT_LT(z.f64(zones::zone(1) + zones::dPTubeGr), 0.0);
    EXPECT_NEAR(up, fr + acc + z.f64(zones::zone(1) + zones::dPTubeGr) * 6894.76 / 0.3048,
                1e-6 * std::fabs(up));
    EXPECT_NEAR(TubeZoneFrictionGradient(0, 0, 1, G), fr, 1e-9 * fr);
    EXPECT_NEAR(TubeZoneAccelerationGradient(0, 0, 1, G), acc, 1e-9 * std::fabs(acc));
    EXPECT_GT(z.f64(zones::zone(1) + zones::dPTubeGr), 0.0) << "downward flow";
}

TEST_F(ZoneGradients, VelocitiesOfTheZones)
{
    WorkRecords& r = records();
    // A point without vapour returns the zone's stored liquid velocity.
    r.htCrvProp.set<double>(curves::point(0, 0) + curves::pointVapour, 0.0);
    r.ZoneRecord.set<double>(zones::zone(0) + zones::velTubeLiq, 1.25);
    EXPECT_EQ(TubeTwoPhaseVelocity(0), 1.25);
    // Zone 1: 650 lb/h of mixture at x = 0.5 over 100 tubes' area, at the mixture density.
    const double v = TubeTwoPhaseVelocity(1);
    const double area = 3.14159 * 0.62 * 0.62 * 100 / 576.0;
    EXPECT_GT(v, 1000.0 / (50.0 * area * 3600.0)) << "faster than all liquid";
    EXPECT_LT(v, 1000.0 / (2.0 * area * 3600.0)) << "slower than all vapour";
    // The shell side: single-phase zones give 0 and leave the mixture density alone.
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 20.0);
    r.Baffles.set<double>(baffles::BAF_CENTER_SPACE, 10.0);
    r.ZoneRecord.set<double>(zones::zone(1) + 440, 7.0);
    r.htCrvProp.set<double>(curves::point(1, 1) + curves::pointLiquid, 0.0);
    r.htCrvProp.set<double>(curves::point(1, 2) + curves::pointLiquid, 0.0);
    EXPECT_EQ(ShellTwoPhaseVelocity(1), 0.0);
    EXPECT_EQ(r.ZoneRecord.f64(zones::zone(1) + 440), 7.0);
    // With a slip of 1 the homogeneous density: 1000 lb/h at x 0.65 over 20 x 10 / 144 ft2.
    r.htCrvProp.set<double>(curves::point(1, 1) + curves::pointLiquid, 500.0);
    r.ZoneRecord.set<double>(zones::zone(0) + zones::velShellGas, 2.0);
    r.ZoneRecord.set<double>(zones::zone(0) + zones::velShellLiq, 2.0);
    const double x = 650.0 / 1000.0, alpha = x / (x + (1 - x) * 2.0 / 50.0);
    const double rhoM = (1 - alpha) * 50.0 + alpha * 2.0;
    EXPECT_NEAR(ShellTwoPhaseVelocity(0), 1000.0 / (200.0 / 144.0 * rhoM * 3600.0), 1e-9);
}

TEST_F(ZoneGradients, ShellGravityOnlyInAVerticalEShell)
{
    double total = 0;
    const double g = 200, x = 0.3, od = 0.019, rhoL = 800, rhoV = 20;
    records().General.set<i16>(general::TEMAStyle, 1);
    ShellZonePressureGradient(0, 1, &total, g, x, od, 0.3, 0.012, rhoL, rhoV, 0.01);
    EXPECT_EQ(records().ZoneRecord.f64(zones::zone(0) + 456), 0.0) << "an F shell";
    records().General.set<i16>(general::TEMAStyle, 0);
    ShellZonePressureGradient(0, 1, &total, g, x, od, 0.3, 0.012, rhoL, rhoV, 0.01);
    EXPECT_GT(records().ZoneRecord.f64(zones::zone(0) + 456), 0.0);
    // The window multiplier of the vertical flag: 1 + (Y^2 - 1)(2/(Y + 1) x (1 - x) + x^2).
    const double fLO = 0.079 * std::pow(g * od / 3e-4, -0.25);
    const double fVO = 0.046 * std::pow(g * od / 1.2e-5, -0.2);
    const double Y = std::sqrt((2 * fVO * g * g / (od * rhoV)) / (2 * fLO * g * g / (rhoL * od)));
    EXPECT_NEAR(records().ZoneWork.f64(208), 1 + (Y * Y - 1) * (2 / (Y + 1) * x * (1 - x) + x * x),
                1e-9);
    ShellZonePressureGradient(0, 0, &total, g, x, od, 0.3, 0.012, rhoL, rhoV, 0.01);
    EXPECT_EQ(records().ZoneRecord.f64(zones::zone(0) + 456), 0.0) << "horizontal";
}

} // namespace
