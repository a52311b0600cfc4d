// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stage heat duties and results of the previous engine's inside-out column against balances
/// worked out by hand, and a cooled pumparound's return temperature checked by the enthalpy of
/// the returned liquid.
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace inside_out_results_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

class PreviousTowerResults : public testing::Test
{
protected:
    PreviousTowerResults()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8")})
    {
        tw::towr_reset_globals();
        tw::towr_new_record();
        tw::nstage = 4;
        tw::towr_alloc_arrays();
        tw::twr->sec_first[0] = 1;
        tw::twr->sec_last[0] = 3;
        tw::twr->sec_first[1] = tw::twr->sec_last[1] = 4; // a one-stage stripper
        tw::nstrip = 1;
        const float L[] = {50, 60, 40, 10}, V[] = {30, 45, 55, 5}, hl[] = {-100, -120, -140, -150},
                    hv[] = {900, 950, 1000, 1100};
        for (int j = 0; j < 4; ++j) {
            tw::tfl[std::size_t(j)] = L[j];
            tw::tfv[std::size_t(j)] = V[j];
            tw::hl[std::size_t(j)] = hl[j];
            tw::hv[std::size_t(j)] = hv[j];
            tw::drl[std::size_t(j)] = tw::drv[std::size_t(j)] = 1.0f;
        }
        tw::drl[1] = 1.1f;
        tw::nfeed = 1;
        tw::twr->feed_stage[0] = 2;
        tw::twr->feed_flow[0] = 20.0f;
        tw::twr->feed_enth[0] = 300.0f;
        tw::nshc = 1;
        tw::twr->shc_stage[0] = 2;
        tw::twr->shc_duty[0] = 1000.0f;
        tw::ndec = 1;
        tw::twr->dec_stage[0] = 1;
        tw::twr->dec_water[0] = 2.0f;
        tw::twr->dec_wenth[0] = -50.0f;
        tw::cond = tw::rb = 1;
    }
    ~PreviousTowerResults() override { tw::towr_free(); }

    tav::test::PipeJob m_job;
};

TEST_F(PreviousTowerResults, StageDutiesCloseTheBalances)
{
    struct Case
    {
        short stage;
        double duty;
    };
    const Case cases[] = {
        // Stage 1, first of its section: out 30 x 900 + 50 x (-100), in the vapour from below
        // 45 x 950, plus the water decanted 2 x (-50).
        {1, 27000 - 5000 - 42750 - 100},
        // Stage 2: out 45 x 950 + 60 x 1.1 x (-120); in 55 x 1000 and 50 x (-100), the feed
        // 20 x 300 and the heater's 1000.
        {2, 42750 - 7920 - 55000 + 5000 - 6000 - 1000},
        // Stage 3, last of the main column: out 55 x 1000 + 40 x (-140), in 60 x (-120).
        {3, 55000 - 5600 + 7200},
        // Stage 4, first and last of the stripper: only the vapour from below (none).
        {4, 5 * 1100 + 10 * (-150)},
    };
    for (const Case& c : cases) {
        float q = 0.0f;
        tw::stage_heat_duty(c.stage, &q);
        EXPECT_NEAR(q, c.duty, 1e-2) << c.stage;
    }

    // The short result layout: only the stage count and the two duties change.
    uspec[3] = 77.0f;
    uspec[16] = 77.0f;
    tw::towr_store_results(0);
    EXPECT_EQ(uspec[2], 4.0f);
    EXPECT_NEAR(uspec[40], 27000 - 5000 - 42750 - 100, 1e-2);
    EXPECT_NEAR(uspec[41], 55000 - 5600 + 7200, 1e-2);
    EXPECT_EQ(uspec[3], 77.0f);
    EXPECT_EQ(uspec[16], 77.0f);
    // The heater's given duty stands.
    EXPECT_EQ(tw::twr->shc_duty[0], 1000.0f);
}

TEST_F(PreviousTowerResults, PumparoundReturnTemperatures)
{
    // Pumparound 1: duty and return temperature given, both kept. Pumparound 2: 20 lbmol/h of
    // stage 3's liquid (8 propane, 12 butane of its 40) cooled by 5e4 Btu/h; its hl taken as the
    // liquid's own molar enthalpy at 620 R and 110 psia.
    tw::npump = 2;
    tw::twr->pa_draw_stage[0] = tw::twr->pa_draw_stage[1] = 3;
    tw::twr->pa_ret_stage[0] = tw::twr->pa_ret_stage[1] = 1;
    tw::twr->pa_phase[0] = tw::twr->pa_phase[1] = 1;
    tw::twr->pa_duty[0] = -1.0e4f;
    tw::twr->pa_ret_temp[0] = 580.0f;
    tw::twr->pa_flow[0] = 10.0f;
    tw::twr->pa_flow[1] = 20.0f;
    tw::twr->pa_duty[1] = -5.0e4f;
    tw::fl[4] = 16.0f;
    tw::fl[5] = 24.0f;
    tw::t[2] = 620.0f;
    tw::p[2] = 110.0f;
    std::vector<float> z(200, 0.0f);
    z[0] = 8.0f;
    z[1] = 12.0f;
    float h = 0.0f;
    enthalpy(z.data(), 620.0, 110.0, 0, &h);
    tw::hl[2] = h / 20.0f;
    tw::towr_store_results(1);
    EXPECT_EQ(tw::twr->pa_duty[0], -1.0e4f);
    EXPECT_EQ(tw::twr->pa_ret_temp[0], 580.0f);
    const float Tr = tw::twr->pa_ret_temp[1];
    EXPECT_LT(Tr, 620.0f);
    float hr = 0.0f;
    enthalpy(z.data(), Tr, 110.0, 0, &hr);
    EXPECT_NEAR(hr, h - 5.0e4, 1e-4 * std::fabs(h - 5.0e4) + 1.0);
    // The crude layout.
    EXPECT_EQ(uspec[3], 1.0f);
    EXPECT_EQ(uspec[16], -1.0e4f);
    EXPECT_EQ(uspec[27], Tr);
    EXPECT_EQ(uspec[37], 20.0f);
    EXPECT_EQ(uspec[47], 3.0f);
}

} // namespace inside_out_results_test
