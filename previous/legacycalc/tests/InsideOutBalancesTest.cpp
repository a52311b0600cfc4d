// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The inside loop of the previous engine's inside-out column against balances solved by hand:
/// three stages with stripping factors 1 and 2 and a feed on the middle stage, the same through
/// the sparse path, a side stripper joined to the main column off the band, and the stage
/// temperatures of the local K model with its limits.
#include "engine/workset.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <cmath>

namespace inside_out_balances_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

class PreviousInsideLoop : public testing::Test
{
protected:
    PreviousInsideLoop()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8")})
    {}
    ~PreviousInsideLoop() override { tw::towr_free(); }

    /// Three stages, no condenser: component 1 with K V / L = 1 on every stage, component 2
    /// with 2; 10 lbmol/h of each fed to stage 2.
    static void column()
    {
        tw::towr_reset_globals();
        tw::towr_new_record();
        tw::nstage = 3;
        tw::towr_alloc_arrays();
        tw::twr->sec_first[0] = 1;
        tw::twr->sec_last[0] = 3;
        for (int j = 0; j < 3; ++j) {
            tw::strip[std::size_t(j)] = 1.0f;
            tw::drl[std::size_t(j)] = tw::drv[std::size_t(j)] = 1.0f;
            tw::aph[std::size_t(2 * j)] = 1.0f;
            tw::aph[std::size_t(2 * j + 1)] = 2.0f;
        }
        tw::nfeed = 1;
        tw::twr->feed_stage[0] = 2;
        tw::twr->feed_flow[0] = 20.0f;
        tw::twr->feed_comp[0][0] = tw::twr->feed_comp[0][1] = 10.0f;
    }

    tav::test::PipeJob m_job;
};

TEST_F(PreviousInsideLoop, BandAndSparsePathsGiveTheHandSolution)
{
    // Component 1: [2 -1 0; -1 2 -1; 0 -1 2] l = (0, 10, 0): l = (5, 10, 5).
    // Component 2: [3 -2 0; -1 3 -2; 0 -1 3] l = (0, 10, 0): l2 = 10 / (3 - 4/3) = 6,
    // l1 = 2/3 l2 = 4, l3 = l2 / 3 = 2; vapour 2 l.
    const float L1[] = {5, 10, 5}, L2[] = {4, 6, 2};
    for (const short sparse : {0, 1}) {
        SCOPED_TRACE(sparse);
        column();
        tw::icrude = sparse;
        tw::towr_kb_refit_loop();
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(tw::fl[std::size_t(2 * j)], L1[j], 1e-5);
            EXPECT_NEAR(tw::fl[std::size_t(2 * j + 1)], L2[j], 1e-5);
            EXPECT_NEAR(tw::fv[std::size_t(2 * j)], L1[j], 1e-5);
            EXPECT_NEAR(tw::fv[std::size_t(2 * j + 1)], 2 * L2[j], 1e-5);
        }
        // Each component leaves as the top vapour and the bottom liquid: 10 in, 10 out.
        EXPECT_NEAR(tw::fv[0] + tw::fl[4], 10.0, 1e-5);
        EXPECT_NEAR(tw::fv[1] + tw::fl[5], 10.0, 1e-5);

        // Totals, a side draw of 10 % of stage 2's liquid.
        tw::nsidep = 1;
        tw::twr->sd_stage[0] = 2;
        tw::twr->sd_phase[0] = 1;
        tw::twr->sd_ratio[0] = 0.1f;
        short failed = 1;
        tw::towr_total_flows(&failed);
        EXPECT_EQ(failed, 0);
        EXPECT_NEAR(tw::tfl[0], 9.0, 1e-5);
        EXPECT_NEAR(tw::tfv[1], 22.0, 1e-5);
        EXPECT_NEAR(tw::twr->sd_flow[0], 1.6, 1e-5);
    }
}

TEST_F(PreviousInsideLoop, ASideStripperJoinsOffTheBand)
{
    // Main column stages 1 and 2, a one-stage stripper (stage 3) fed with half the liquid stage 1
    // passes on (drl 1.5) and returning its vapour to stage 1. Component 1, stripping factors 1:
    //   2.5 l1 - l2 - l3 = 0;  -l1 + 2 l2 = 10;  -0.5 l1 + 2 l3 = 0
    // l3 = l1 / 4, l2 = (10 + l1) / 2, 1.75 l1 = 5: l1 = 20/7, l2 = 45/7, l3 = 5/7.
    column();
    tw::twr->feed_comp[0][1] = 0.0f;
    tw::nstrip = 1;
    tw::icrude = 1;
    tw::twr->sec_last[0] = 2;
    tw::twr->sec_first[1] = tw::twr->sec_last[1] = 3;
    tw::twr->strip_ratio[0] = 0.5f;
    tw::drl[0] = 1.5f;
    tw::nintx = 2;
    const short to[] = {3, 1}, from[] = {1, 3}, type[] = {2, 1};
    for (int k = 0; k < 2; ++k) {
        tw::twr->ic_to_stage[k] = to[k];
        tw::twr->ic_from_stage[k] = from[k];
        tw::twr->ic_type[k] = type[k];
        tw::twr->ic_item[k] = 1;
    }
    tw::towr_comp_balances();
    EXPECT_NEAR(tw::fl[0], 20.0 / 7.0, 1e-5);
    EXPECT_NEAR(tw::fl[2], 45.0 / 7.0, 1e-5);
    EXPECT_NEAR(tw::fl[4], 5.0 / 7.0, 1e-5);
    // Top vapour, main bottoms and stripper bottoms take the whole feed.
    EXPECT_NEAR(tw::fv[0] + tw::fl[2] + tw::fl[4], 10.0, 1e-5);
    EXPECT_EQ(tw::fl[1], 0.0f);
}

TEST_F(PreviousInsideLoop, StageTemperaturesFollowTheLocalModel)
{
    column();
    tw::towr_comp_balances();
    short failed = 1;
    tw::towr_total_flows(&failed);
    ASSERT_EQ(failed, 0);
    // ln Kb = 12 - 6000 / T with Kb = L / sum(alpha l): stage 1 9 / 13, stage 2 16 / 22,
    // stage 3 7 / 9: T = 6000 / (12 - ln Kb).
    const double T[] = {485.13369, 487.07412, 489.74337};
    for (int j = 0; j < 3; ++j) {
        tw::ak[std::size_t(j)] = 12.0f;
        tw::bk[std::size_t(j)] = 6000.0f;
        tw::told[std::size_t(j)] = float(T[j]);
    }
    tw::towr_stage_temps();
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(tw::t[std::size_t(j)], T[j], 1e-3) << j + 1;

    // A jump of 200 R is taken in full, of 201 R halved; 4000 R is limited to 3500, a negative
    // temperature to 3 R.
    tw::told[0] = float(T[0] - 200.0 + 0.01);
    tw::told[1] = float(T[1] - 201.0);
    tw::towr_stage_temps();
    EXPECT_NEAR(tw::t[0], T[0], 1e-3);
    EXPECT_NEAR(tw::t[1], T[1] - 100.5, 1e-3);
    const double lnK = std::log(7.0 / 9.0);
    tw::ak[2] = float(lnK + 1.5);
    tw::told[2] = 3500.0f;
    tw::towr_stage_temps();
    EXPECT_FLOAT_EQ(tw::t[2], 3500.0f);
    tw::ak[2] = float(lnK - 1.0);
    tw::told[2] = 3.0f;
    tw::towr_stage_temps();
    EXPECT_FLOAT_EQ(tw::t[2], 3.0f);

    // A total condenser held at 480 R, subcooled 5 R; 1879 when the fixed temperature is above
    // the computed one, cleared again when it is not.
    tw::totc = 1;
    tw::tcond = 490.0f;
    tw::subc = 5.0f;
    tw::told[0] = float(T[0]);
    uspec[0] = 0.0f;
    tw::towr_stage_temps();
    EXPECT_FLOAT_EQ(tw::t[0], 485.0f);
    EXPECT_EQ(uspec[0], 1879.0f);
    tw::tcond = 480.0f;
    tw::towr_stage_temps();
    EXPECT_FLOAT_EQ(tw::t[0], 475.0f);
    EXPECT_EQ(uspec[0], 0.0f);
}

TEST_F(PreviousInsideLoop, AStageWithoutFlowFailsTheEvaluation)
{
    column();
    tw::twr->feed_comp[0][0] = tw::twr->feed_comp[0][1] = 0.0f;
    tw::towr_comp_balances();
    short failed = 0;
    tw::towr_total_flows(&failed);
    EXPECT_EQ(failed, 1);
}

} // namespace inside_out_balances_test
