// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shell-side bundle geometry of the previous exchanger module against hand calculations of
/// the layout pitches, cut angles, strip widths and areas.
#include "previous/VQTHERM/BundleFlowAreas.h"

#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class BundleAreas : public testing::Test
{
protected:
    BundleAreas() { AllocateWorkRecords(); }
    ~BundleAreas() override { FreeWorkRecords(); }
    void layout(int pattern, double od, double pitch)
    {
        Record& t = records().TubeGeo;
        t.set<i16>(tubes::TUB_LAYOUT, i16(pattern));
        t.set<double>(tubes::TUB_OUT_DIAM, od);
        t.set<double>(tubes::TUB_PITCH, pitch);
    }
};

TEST_F(BundleAreas, LayoutPitchesByPatternAndFins)
{
    struct Case
    {
        int pattern;
        double pitch, gap, transverse, row;
    };
    // 1 in tubes: triangular, rotated, square, diamond at pitch ratios 1.7 and 1.71.
    const Case cases[] = {{0, 1.25, 0.25, 1.25, 0.866 * 1.25},
                          {1, 1.25, 0.25, 0.866 * 1.25, 0.5 * 1.25},
                          {2, 1.25, 0.25, 1.25, 1.25},
                          {3, 1.7, 0.7, 0.707 * 1.7, 0.707 * 1.7},
                          {3, 1.71, 0.71, 1.414 * 1.71, 0.707 * 1.71}};
    for (const Case& c : cases) {
        layout(c.pattern, 1.0, c.pitch);
        double gap = 0, pt = 0, pr = 0;
        EXPECT_EQ(TubeLayoutPitches(&gap, &pt, &pr), 0);
        EXPECT_NEAR(gap, c.gap, 1e-12) << c.pattern << " " << c.pitch;
        EXPECT_NEAR(pt, c.transverse, 1e-12) << c.pattern << " " << c.pitch;
        EXPECT_NEAR(pr, c.row, 1e-12) << c.pattern << " " << c.pitch;
    }
    // A low-fin tube crosses by its equivalent diameter when that is above 0.5 in, at a pitch of
    // at least 1.25 times it; 0.5 in or less keeps the plain tube.
    layout(2, 0.75, 1.0);
    records().TubeGeo.set<i16>(tubes::TUB_FIN_CODE, 3);
    records().FinnedTube.set<double>(fins::FIN_EQUIVALENT_DIAM, 0.5);
    double gap = 0, pt = 0, pr = 0;
    TubeLayoutPitches(&gap, &pt, &pr);
    EXPECT_NEAR(gap, 0.25, 1e-12);
    records().FinnedTube.set<double>(fins::FIN_EQUIVALENT_DIAM, 0.85);
    TubeLayoutPitches(&gap, &pt, &pr);
    EXPECT_NEAR(pt, 1.0625, 1e-12);
    EXPECT_NEAR(gap, 1.0625 - 0.85, 1e-12);
}

TEST_F(BundleAreas, AnglesWidthsAndAreas)
{
    // Cut 25 % of a 21.25 in shell, bundle 20.25 in: the cut line lies Ds (0.5 - 0.25) from the
    // centre, half the angle at the shell's centre acos(1 - 2 x 0.25) = 60 deg.
    const double ds = 21.25, dotl = 20.25;
    EXPECT_NEAR(BaffleCutAngle(25.0), std::acos(0.5), 1e-12);
    EXPECT_NEAR(BundleCutAngle(25.0, ds, dotl), std::acos(0.5 * ds / dotl), 1e-12);
    // The strip of a single segmental baffle: h = min(Dotl/2 - 0.1, Ds (0.5 - cut)) = 5.3125,
    // S(h)/h = sqrt(R^2 - h^2) + R^2 atan(h / sqrt(R^2 - h^2)) / h with R = Dotl/2.
    const double r = dotl / 2.0, h = 5.3125, root = std::sqrt(r * r - h * h);
    const double strip = root + r * r * std::atan(h / root) / h - 1.0;
    EXPECT_NEAR(BundleStripMeanWidth(0, 0, dotl, ds, 25.0, 0.0, 1.0), strip, 1e-9);
    // Crossflow over 5 in spacing, square 1.25 in pitch, no lanes: n = (W - Do) / Pt'.
    const double n = (strip - 1.0) / 1.25;
    EXPECT_NEAR(ShellCrossflowArea(0, 0, ds, dotl, 25.0, 0.0, 5.0, 1.0, 0.0, 1.0, 0, 0.25, 1.25),
                5.0 * 0.25 * n / 144.0, 1e-12);
    EXPECT_NEAR(
        ShellCrossflowAreaSimple(0, 0, 0.25, 1.0, 0, 0.0, 5.0, 1.25, dotl, ds, 25.0, 0.0, 1.0),
        5.0 * 0.25 * (strip / 1.25) / 144.0, 1e-12);
    // Lanes wider than the strip: at least one gap across (with the lanes' width); the simple
    // form goes negative.
    EXPECT_NEAR(ShellCrossflowArea(0, 0, ds, dotl, 25.0, 0.0, 5.0, 1.0, 10.0, 2.0, 2, 0.25, 1.25),
                5.0 * (10.0 * 2 + 0.25) / (144.0 * 2.0), 1e-12);
    EXPECT_LT(
        ShellCrossflowAreaSimple(0, 0, 0.25, 2.0, 2, 10.0, 5.0, 1.25, dotl, ds, 25.0, 0.0, 1.0),
        0.0);
    // Bypass: the annulus of 1 in over 5 in, 5/144 ft2; top and bottom spaces beyond the annulus
    // add only without sealing strips.
    EXPECT_NEAR(BundleBypassArea(2.0, dotl, 5.0, ds, 3.0, 2.0), 5.0 / 144.0, 1e-12);
    EXPECT_NEAR(BundleBypassArea(0.0, dotl, 5.0, ds, 3.0, 2.0), 5.0 * (1.0 + 2.0 + 1.0) / 144.0,
                1e-12);
    // Shell-to-baffle leakage of a single segmental baffle 0.175 in smaller than the shell:
    // (Ds^2 - Db^2) pi (1 - theta/2pi) / 576.
    const double db = ds - 0.175, theta = std::acos(0.5);
    EXPECT_NEAR(ShellBaffleLeakageArea(0, 0.0, 1.0, ds, db, 25.0),
                (ds * ds - db * db) * 3.14159 * (1.0 - theta / (2.0 * 3.14159)) / 576.0, 1e-12);
    // Tubes in the window: N (t - sin t cos t) / pi on the bundle's cut angle.
    const double t = std::acos(0.5 * ds / dotl);
    EXPECT_NEAR(WindowTubeCount(158.0, 25.0, ds, dotl),
                158.0 * (t - std::sin(t) * std::cos(t)) / 3.14159, 1e-9);
    // Rows between the cut tips: (Ds - 2 Ds cut) / Pr without lanes.
    EXPECT_NEAR(CrossflowRowsByBaffleType(0, 0, ds, dotl, 0.0, 0.0, 0.0, 0, 25.0, 1.0, 0.0, 1.25),
                (ds - 2.0 * ds * 0.25) / 1.25, 1e-12);
}

TEST_F(BundleAreas, AnXShellTakesItsTopAndBottomSpaces)
{
    // A top space past the bundle's half: pi Dotl / 4 for that side, the tube not taken off.
    Record& c = records().Clearance;
    c.set<double>(clearance::CLR_BUNDLE_TOP_SPACE, 12.0);
    c.set<double>(clearance::CLR_BUNDLE_BOTTOM_SPACE, 4.0);
    const double dotl = 20.0, r = 10.0, h = 4.0, root = std::sqrt(r * r - h * h);
    const double bottom = root + r * r * std::atan(h / root) / h - 1.0;
    EXPECT_NEAR(BundleStripMeanWidth(6, 0, dotl, 21.0, 25.0, 0.0, 1.0),
                (3.14159 * dotl / 4.0 + bottom) / 2.0, 1e-9);
}

} // namespace
