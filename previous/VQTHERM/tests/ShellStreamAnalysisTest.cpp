// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shell-side stream analysis on Kern's kerosene exchanger (Process Heat Transfer, 1950,
/// Example 7.3: 158 tubes of 1 in on 1.25 in square pitch, four passes, 21.25 in shell, baffles
/// 5 in apart, 16 ft, kerosene 43,800 lb/h at 0.40 cP, 0.59 Btu/(lb F), 0.0765 Btu/(h ft F),
/// s = 0.73): the stream shares add up to the whole flow, the whole-flow velocity is W / (rho
/// A), sealing strips take flow from the bypass, the baffle count, and the guards.
#include "previous/VQTHERM/ShellStreamAnalysis.h"

#include "platform/Host.h"
#include "previous/VQTHERM/WorkRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

constexpr double ShellKeroseneRho = 0.73 * 62.5;

class StreamAnalysis : public testing::Test
{
protected:
    StreamAnalysis()
    {
        AllocateWorkRecords();
        tav::headlessHost().clear();
        Record& t = records().TubeGeo;
        t.set<i16>(tubes::TUB_NUMBER, 158);
        t.set<i16>(tubes::TUB_PASSES, 4);
        t.set<i16>(tubes::TUB_LAYOUT, 2);
        t.set<double>(tubes::TUB_OUT_DIAM, 1.0);
        t.set<double>(tubes::TUB_PITCH, 1.25);
        t.set<double>(tubes::TUB_LENGTH, 16.0);
        records().ShellGeo.set<double>(shell::SHL_IN_DIAM, 21.25);
    }
    ~StreamAnalysis() override { FreeWorkRecords(); }

    struct Outcome
    {
        int status = 0;
        double h = -1, dP = -1, v = -1, area = -1;
    };
    /// The analysis of Kern's shell with single segmental 25 % cut baffles, 3/16 in thick, and
    /// TEMA-like clearances: tube hole 1/32 in, shell to baffle 0.175 in, bundle 0.5 in, pass
    /// lane 0.625 in.
    static Outcome run(double rowsPerStrip = 0,
                       double tubeHole = 0.03125,
                       double cut = 25.0,
                       double bypass = 0.5,
                       int baffleType = 0)
    {
        Outcome o;
        o.status = ShellSideStreamAnalysis(&o.h, &o.dP, &o.v, &o.area, 1.25, 1.0, 21.25, 5.0, 5.0,
                                           5.0, 0.1875, baffleType, cut, 0.0, 16.0, 43800.0, 0.40,
                                           0.40, 0.0765, 0.59, ShellKeroseneRho, tubeHole, 0.175,
                                           bypass, 0.625, rowsPerStrip, 158, 2);
        return o;
    }
    static double result(std::size_t at) { return records().HtxResults.f64(at); }
};

TEST_F(StreamAnalysis, SharesVelocitiesAndBafflesOfKernsShell)
{
    const Outcome o = run();
    ASSERT_EQ(o.status, 0);
    const double fc = result(results::fracCross), fb = result(results::fracBypass),
                 ft = result(results::fracTubeLeak), fs = result(results::fracShellLeak);
    // Every stream is a share of the one flow, and the four make it up.
    for (double f : {fc, fb, ft, fs}) {
        EXPECT_GT(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
    EXPECT_NEAR(fc + fb + ft + fs, 1.0, 1e-9);
    EXPECT_NEAR(result(results::fracCrossBypass), fc + fb, 1e-12);
    // The whole flow's crossflow velocity is W / (3600 rho A) on the area handed back.
    EXPECT_NEAR(o.v, 43800.0 / 3600.0 / ShellKeroseneRho / o.area, 1e-4 * o.v);
    EXPECT_NEAR(result(results::velShellCrossAll), o.v, 1e-12);
    EXPECT_NEAR(result(results::velShellCross), fc * o.v, 1e-4 * o.v);
    EXPECT_NEAR(result(results::velShellCrossIn), fc * o.v, 1e-4 * o.v); // equal spacings
    EXPECT_GT(result(results::velShellWindowAll), result(results::velShellWindow));
    // Kern's crossflow area a_s = ID C' B / 144 P_T = 21.25 x 0.25 x 5 / (144 x 1.25) = 0.1476
    // ft2 counts the whole diameter; the bundle's own area is somewhat smaller.
    EXPECT_GT(o.area, 0.6 * 0.1476);
    EXPECT_LT(o.area, 1.05 * 0.1476);
    // (192 in - 10 in) / 5 in + 1 = 37.4: 37 baffles.
    EXPECT_EQ(records().HtxResults.get<std::int32_t>(results::nBaffles), 37);
    // The leakage and bypass streams lower the coefficient and the drop below Kern's ideal
    // bundle (h_o = 250 Btu/(h ft2 F), 3.5 psi in the book); they stay of its order.
    EXPECT_GT(o.h, 0.4 * 250.0);
    EXPECT_LT(o.h, 1.1 * 250.0);
    EXPECT_GT(o.dP, 0.2 * 3.5);
    EXPECT_LT(o.dP, 1.5 * 3.5);
}

TEST_F(StreamAnalysis, SealingStripsAndTheirAbsence)
{
    const Outcome none = run(0);
    const double bypassShare = result(results::fracBypass);
    // A row count per strip pair of zero is no strips at all, as is a huge one.
    const Outcome huge = run(1e15);
    EXPECT_NEAR(huge.h, none.h, 1e-9 * none.h);
    EXPECT_NEAR(huge.dP, none.dP, 1e-9 * none.dP);
    // A strip pair every two rows takes flow from the bypass into the crossflow.
    const Outcome strips = run(2.0);
    ASSERT_EQ(strips.status, 0);
    EXPECT_LT(result(results::fracBypass), bypassShare);
    EXPECT_GT(strips.h, none.h);
}

TEST_F(StreamAnalysis, GuardsTellTheCallerAndLeaveNoResult)
{
    // A cut of 1 % leaves its line outside a bundle 1 in smaller than the shell: message 33613
    // with the cut depth 0.0054 m, and nothing handed back.
    const Outcome outside = run(0, 0.03125, 1.0, 1.0);
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.h, -1.0);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_NE(tav::headlessHost().boxes().back().text.find(
                  "The clearance of Shell ID to OTL should be less than 0.005397 meter."),
              std::string::npos);
    // No tube-to-baffle clearance: a failure, not a converged-looking zero.
    const Outcome tight = run(0, 0.0);
    EXPECT_EQ(tight.status, -1);
    EXPECT_EQ(tight.h, 0.0);
    EXPECT_EQ(tight.dP, 0.0);
    // No tubes in the window: no window resistance, so less drop than a plain segmental
    // baffle of the same cut.
    const Outcome plain = run();
    const Outcome noWindowTubes = run(0, 0.03125, 25.0, 0.5, 3);
    ASSERT_EQ(noWindowTubes.status, 0);
    EXPECT_LT(noWindowTubes.dP, plain.dP);
}

} // namespace
