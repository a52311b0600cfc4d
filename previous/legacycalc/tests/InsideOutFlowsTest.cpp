// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The first flow profile of the previous engine's inside-out column, against profiles worked
/// out by hand from the increments of the feeds, draws and pumparounds: a 10-stage column with a
/// total condenser (distillate 40, reflux 80 lbmol/h) and a reboiler.
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace inside_out_flows_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

class PreviousInitialFlows : public testing::Test
{
protected:
    PreviousInitialFlows()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8")})
    {}
    ~PreviousInitialFlows() override { tw::towr_free(); }

    /// The column without items: 10 stages, total condenser, reboiler.
    static void column()
    {
        tw::towr_reset_globals();
        tw::towr_new_record();
        tw::nstage = 10;
        tw::towr_alloc_arrays();
        tw::twr->sec_first[0] = 1;
        tw::twr->sec_last[0] = 10;
        tw::cond = tw::totc = tw::rb = 1;
        tw::fdist = 40.0f;
        tw::freflx = 80.0f;
    }
    static void feed(short stage, float flow, float vf)
    {
        const int k = tw::nfeed++;
        tw::twr->feed_stage[k] = stage;
        tw::twr->feed_flow[k] = flow;
        tw::twr->feed_vfrac[k] = vf;
    }

    tav::test::PipeJob m_job;
};

TEST_F(PreviousInitialFlows, ProfilesMatchTheHandMarch)
{
    struct Case
    {
        const char* name;
        std::function<void()> items;
        std::vector<float> V, L;
    };
    const Case cases[] = {
        // Two liquid feeds of 60 and 40 on stage 5 add up: constant molar overflow with the
        // bottoms 100 - 40 = 60.
        {"two feeds on one stage",
         [] {
             feed(5, 60.0f, 0.0f);
             feed(5, 40.0f, 0.0f);
         },
         {0, 120, 120, 120, 120, 120, 120, 120, 120, 120},
         {80, 80, 80, 80, 180, 180, 180, 180, 180, 60}},
        // A vapour feed of 50 on stage 3 takes 0.7 x 50 = 35 off the vapour below it.
        {"vapour feed",
         [] {
             feed(3, 50.0f, 1.0f);
             feed(5, 50.0f, 0.0f);
         },
         {0, 120, 120, 85, 85, 85, 85, 85, 85, 85},
         {80, 80, 80, 80, 130, 130, 130, 130, 130, 45}},
        // A liquid pumparound of 30 from stage 6 back to stage 3 (1.1 x 30 returned, 0.2 x 30
        // to the vapour of stage 6) and a liquid side draw of 10 from stage 7.
        {"pumparound and side draw",
         [] {
             feed(5, 100.0f, 0.0f);
             tw::npump = 1;
             tw::twr->pa_draw_stage[0] = 6;
             tw::twr->pa_ret_stage[0] = 3;
             tw::twr->pa_phase[0] = 1;
             tw::twr->pa_flow[0] = 30.0f;
             tw::nsidep = 1;
             tw::twr->sd_stage[0] = 7;
             tw::twr->sd_phase[0] = 1;
             tw::twr->sd_flow[0] = 10.0f;
         },
         {0, 120, 120, 120, 120, 126, 126, 126, 126, 126},
         {80, 80, 113, 113, 213, 183, 173, 173, 173, 47}},
        // A vapour flow already given on stage 5 is kept, and the stages below follow it.
        {"given flow kept",
         [] {
             feed(5, 100.0f, 0.0f);
             tw::tfv[4] = 500.0f;
         },
         {0, 120, 120, 120, 500, 500, 500, 500, 500, 500},
         {80, 80, 80, 80, 180, 180, 180, 180, 180, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        column();
        c.items();
        tw::towr_initial_flows();
        for (int j = 0; j < 10; ++j) {
            SCOPED_TRACE(j + 1);
            EXPECT_NEAR(tw::tfv[std::size_t(j)], c.V[std::size_t(j)], 1e-4);
            if (c.L[std::size_t(j)] >= 0.0f) {
                EXPECT_NEAR(tw::tfl[std::size_t(j)], c.L[std::size_t(j)], 1e-4);
            }
        }
        EXPECT_FLOAT_EQ(tw::xls[0], 40.0f);
        EXPECT_FLOAT_EQ(tw::twr->dist_ratio, 0.5f);
        EXPECT_FLOAT_EQ(tw::freflx, 80.0f); // no repair was needed
    }
    // The last case's bottom: 180 less the 500 boiled up is negative, so V / 12.
    EXPECT_NEAR(tw::tfl[9], 500.0 / 12.0, 1e-3);
    // The pumparound's and the side draw's totals.
    column();
    cases[2].items();
    tw::towr_initial_flows();
    EXPECT_FLOAT_EQ(tw::xls[5], 30.0f);
    EXPECT_FLOAT_EQ(tw::xls[6], 10.0f);
}

TEST_F(PreviousInitialFlows, VanishingVapourRaisesTheRefluxFourTimesAtMost)
{
    // A partial condenser (distillate 40, reflux 10) over a 4-stage column with a liquid feed of
    // 100 on stage 1. By hand: V1 = 40; V2 = 40 + 0 + 10 - 100 = -50, below 1 % of 40: repair 1,
    // R = 13 and the zero increment below stage 1 becomes 0.05 x 40 = 2; V2 = 40 + 2 + 13 - 100
    // = -45: repair 2, R = 16.9; -41.1: repair 3, R = 21.97; -36.03: repair 4, R = 28.561; then
    // V2 = -29.439 is kept, V3 = V2, V4 = V3, all raised to 0. The liquid starts from the raised
    // reflux: L1 = L2 = L3 = L4 = 28.561 (no increments, no boil-up left).
    column();
    tw::nstage = 4;
    tw::towr_alloc_arrays();
    tw::twr->sec_last[0] = 4;
    tw::totc = 0;
    tw::freflx = 10.0f;
    feed(1, 100.0f, 0.0f);
    tw::towr_initial_flows();
    const double R = 10.0 * 1.3 * 1.3 * 1.3 * 1.3;
    EXPECT_NEAR(tw::freflx, R, 1e-4);
    const double V[] = {40, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j + 1);
        EXPECT_NEAR(tw::tfv[std::size_t(j)], V[j], 1e-4);
        EXPECT_NEAR(tw::tfl[std::size_t(j)], R, 1e-4);
    }
    EXPECT_FLOAT_EQ(tw::xls[0], 0.0f); // a partial condenser draws no liquid
}

} // namespace inside_out_flows_test
