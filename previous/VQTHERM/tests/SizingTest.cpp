// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Geometry and sizing functions of the previous exchanger module against values worked out by
/// hand from the TEMA tables and the geometry.
#include "previous/VQTHERM/Sizing.h"

#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class Sizing : public testing::Test
{
protected:
    Sizing() { AllocateWorkRecords(); }
    ~Sizing() override { FreeWorkRecords(); }
};

int s_calls = 0;
double minusTen(double x)
{
    ++s_calls;
    return x - 10.0;
}
double plusOne(double x)
{
    ++s_calls;
    return x + 1.0;
}

TEST_F(Sizing, TheBisectionHalvesFortyTimesAtMost)
{
    s_calls = 0;
    const double root = BisectRoot(minusTen, 5.0, 50.0, 0.001);
    EXPECT_LE(root, 10.0);
    EXPECT_NEAR(root, 10.0, 0.005);
    EXPECT_LE(s_calls, 42);
    EXPECT_EQ(BisectRoot(minusTen, 10.0, 50.0, 0.001), 0.0) << "a root at an end";
    s_calls = 0;
    EXPECT_EQ(BisectRoot(plusOne, 5.0, 50.0, 0.001), 0.0);
    EXPECT_EQ(s_calls, 2) << "no sign change: no halving";
    s_calls = 0;
    EXPECT_EQ(BisectRoot(minusTen, 5.0, 50.3, 0.0), 0.0) << "tolerance 0: 40 halvings, no root";
    EXPECT_EQ(s_calls, 42);
}

TEST_F(Sizing, StandardLengthsDiametersAndSpans)
{
    const std::pair<double, double> lengths[] = {
        {12, 16}, {25, 20.5}, {5, 8}, {19.9, 20}, {20, 20.5}};
    for (const auto& [l, next] : lengths)
        EXPECT_DOUBLE_EQ(NextStandardTubeLength(l), next) << l;
    records().General.set<i16>(general::TEMAClass, 4);
    EXPECT_DOUBLE_EQ(NextStandardTubeLength(3.28084), 4.92126) << "1 m gives 1.5 m";
    double d = 300.0 / 25.4;
    EXPECT_NEAR(NextStandardShellID(d), 350.0 / 25.4, 1e-9);
    EXPECT_NEAR(d, 350.0 / 25.4, 1e-9) << "written back";
    records().General.set<i16>(general::TEMAClass, 0);
    const std::pair<double, double> shells[] = {{13.25, 15.25}, {130, 120}, {3, 6}, {23.3, 25}};
    for (const auto& [in, next] : shells) {
        double x = in;
        EXPECT_DOUBLE_EQ(NextStandardShellID(x), next) << in;
    }
    // TEMA's maximum unsupported spans of plain tubes: 0.74 in is within 0.01 of 0.75 (60 in);
    // 0.2 in by 56.6 d + 11; 2.5 in by 56.6 d + 12; at most 6 x the tube length.
    EXPECT_DOUBLE_EQ(MaxUnsupportedTubeSpan(0.74, 20.0), 60.0);
    EXPECT_DOUBLE_EQ(MaxUnsupportedTubeSpan(0.74, 5.0), 30.0);
    EXPECT_NEAR(MaxUnsupportedTubeSpan(0.2, 20.0), 22.32, 1e-9);
    EXPECT_NEAR(MaxUnsupportedTubeSpan(2.5, 40.0), 153.5, 1e-9);
    EXPECT_DOUBLE_EQ(MaxUnsupportedTubeSpan(1.995, 40.0), 125.0);
    EXPECT_DOUBLE_EQ(MaxTubeSpanByMaterial(600, 0.7), 0.0);
    EXPECT_DOUBLE_EQ(MaxTubeSpanByMaterial(600, 0.75), 60.0);
    EXPECT_DOUBLE_EQ(MaxTubeSpanByMaterial(700, 0.75), 0.0);
}

TEST_F(Sizing, BundleClearancesByRearHeadAndPressure)
{
    records().TubeSideData.set(side::TUB_PRESS_IN, 2000000.0 / 6894.76);
    EXPECT_NEAR(BundleShellClearance(20.0, 5), 100.0 / 25.4, 1e-9);
    EXPECT_NEAR(BundleShellClearance(30.0, 5), 116.0 / 25.4, 1e-9);
    EXPECT_NEAR(BundleShellClearance(20.0, 4), 35.0 / 25.4, 1e-9);
    EXPECT_NEAR(BundleShellClearance(20.0, 0), 9.0 / 25.4, 1e-9);
    EXPECT_NEAR(BundleShellClearance(30.0, 0), 15.0 / 25.4, 1e-9);
    EXPECT_NEAR(BundleShellClearance(50.0, 2), 18.0 / 25.4, 1e-9);
}

TEST_F(Sizing, AreasAndLossesByHand)
{
    WorkRecords& r = records();
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 100);
    r.TubeGeo.set(tubes::TUB_OUT_DIAM, 0.75);
    r.TubeGeo.set(tubes::TUB_LENGTH, 20.0);
    r.TubeGeo.set(tubes::TUB_PITCH, 1.0);
    r.TubeGeo.set<i16>(tubes::TUB_LAYOUT, 2);
    r.ShellGeo.set(shell::SHL_IN_DIAM, 40.0);
    r.ShellGeo.set<i16>(shell::SHL_HX_N_PARALLELS, 1);
    r.ShellGeo.set<i16>(shell::SHL_HX_N_SERIES, 1);
    r.Clearance.set(clearance::CLR_BYPASS, 0.5);
    r.Baffles.set(baffles::BAF_CENTER_SPACE, 24.0);
    r.Baffles.set(baffles::BAF_THICKNESS, 0.1875);
    r.HtxResults.set<std::int32_t>(408, 10);
    // Square pitch: 2 ft x ((40 - 39.5) / 12 + (39.5 - 0.75) / 12 x (1 - 0.75) / 1) ft
    // = 2 x (0.041667 + 0.807292) = 1.697917 ft2.
    double area = 0, pitch = 0;
    ASSERT_EQ(ShellSideFlowArea(0, area, pitch), 0);
    EXPECT_NEAR(area, 1.697917, 1e-6);
    EXPECT_DOUBLE_EQ(pitch, 1.0);
    r.TubeGeo.set<i16>(tubes::TUB_LAYOUT, 3);
    ASSERT_EQ(ShellSideFlowArea(1, area, pitch), 0);
    EXPECT_NEAR(pitch, 0.707, 1e-12);
    r.TubeGeo.set(tubes::TUB_PITCH, 0.0);
    EXPECT_EQ(ShellSideFlowArea(0, area, pitch), -1);
    r.TubeGeo.set(tubes::TUB_PITCH, 1.0);
    // 100 tubes of 0.75 in, 20 ft: gross 0.0625 x 100 x 20 x 3.14159 = 392.699 ft2; effective
    // less ten baffles of 3/16 in and two tubesheet allowances of 0.5625 in:
    // 0.19635 x (20 - 0.15625 - 0.09375) x 100 = 387.79 ft2.
    EXPECT_NEAR(GrossOutsideArea(), 392.699, 0.001);
    EXPECT_NEAR(EffectiveOutsideArea(), 387.79, 0.01);
    // An expansion from 1 to 2 ft2 at 10 ft/s of water (62.4 lb/ft3): 999.55 kg/m3 x
    // (3.048 m/s)^2 x 0.25 / 2 = 1160.8 Pa = 0.16836 psi.
    EXPECT_NEAR(OnePhaseDPSuddenCrossSection(1, 10.0, 1.0, 2.0, 62.4), 0.16836, 1e-4);
    EXPECT_NEAR(OnePhaseDPSuddenCrossSection(1, 10.0, 2.0, 1.0, 62.4), 0.16836, 1e-4);
    // The same as a contraction: (0.5 - 0.2) instead of 0.25.
    EXPECT_NEAR(OnePhaseDPSuddenCrossSection(0, 10.0, 1.0, 2.0, 62.4), 0.16836 * 1.2, 1e-4);
}

TEST_F(Sizing, TheBaffleCutOfAWindow)
{
    // A 25 % cut: k = 0.5, window = 100 (acos 0.5 - 0.5 sqrt 0.75) / 3.1416 = 19.550 %.
    EXPECT_NEAR(BaffleCutFromWindow(19.550), 25.0, 0.05);
    EXPECT_EQ(BaffleCutFromWindow(60.0), 0.0) << "beyond a 50 % cut";
}

} // namespace
