// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Local K models of the previous engine's inside-out column: stripping factors and draw ratios
/// worked out by hand from a base-K model, the base K-value as a weighted mean of ln K, and the
/// first models from the feed of propane and n-butane.
#include "engine/thermo/KValues.h"
#include "platform/UserException.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace inside_out_models_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

class PreviousLocalModels : public testing::Test
{
protected:
    PreviousLocalModels()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8")})
    {
        tw::towr_reset_globals();
        tw::towr_new_record();
        tw::nstage = 3;
        tw::towr_alloc_arrays();
        tw::twr->sec_first[0] = 1;
        tw::twr->sec_last[0] = 3;
        const float V[] = {30, 45, 55}, L[] = {50, 60, 40};
        for (int j = 0; j < 3; ++j) {
            tw::ak[std::size_t(j)] = 3.0f;
            tw::bk[std::size_t(j)] = 1000.0f;
            tw::t[std::size_t(j)] = 500.0f;
            tw::p[std::size_t(j)] = 100.0f;
            tw::tfv[std::size_t(j)] = V[j];
            tw::tfl[std::size_t(j)] = L[j];
        }
    }
    ~PreviousLocalModels() override { tw::towr_free(); }

    tav::test::PipeJob m_job;
};

TEST_F(PreviousLocalModels, StrippingFactorsAndRatiosByHand)
{
    // Kb = exp(3 - 1000 / 500) = e on every stage; a total condenser drawing 10 of stage 1's
    // 50 of liquid, a vapour side draw of 4.5 from stage 2's 45.
    tw::cond = tw::totc = 1;
    tw::xls[0] = 10.0f;
    tw::nsidep = 1;
    tw::twr->sd_stage[0] = 2;
    tw::twr->sd_phase[0] = 2;
    tw::twr->sd_flow[0] = 4.5f;
    tw::xvs[1] = 4.5f;
    // The one-time V / L correction of stage 3: Kb x 2 / 1.
    tw::vl[2] = 2.0f;
    tw::vl1[2] = 1.0f;
    tw::stripping_factors_update(0);
    const double e = std::exp(1.0);
    EXPECT_NEAR(tw::stgkb[0], e, 1e-5);
    EXPECT_NEAR(tw::stgkb[2], 2 * e, 1e-5);
    EXPECT_EQ(tw::vl[2], 0.0f);
    EXPECT_EQ(tw::vl1[2], 0.0f);
    EXPECT_EQ(tw::strip[0], 0.0f); // total condenser
    EXPECT_NEAR(tw::strip[1], 45.0 * e / 60.0, 1e-5);
    EXPECT_NEAR(tw::strip[2], 55.0 * 2 * e / 40.0, 1e-5);
    // The base: the mean before the condenser's factor is cleared.
    EXPECT_NEAR(tw::strb, (30.0 * e / 50 + 45.0 * e / 60 + 110.0 * e / 40) / 3, 1e-4);
    EXPECT_NEAR(tw::twr->dist_ratio, 0.2, 1e-6);
    EXPECT_NEAR(tw::twr->sd_ratio[0], 0.1, 1e-6);
    EXPECT_NEAR(tw::drl[0], 1.2, 1e-6);
    EXPECT_NEAR(tw::drv[1], 1.1, 1e-6);

    // With irsb the loaded base stays; the correction is applied once only.
    tw::irsb = 1;
    tw::strb = 9.0f;
    tw::stripping_factors_update(0);
    EXPECT_EQ(tw::strb, 9.0f);
    EXPECT_NEAR(tw::stgkb[2], e, 1e-5);

    // A stage without liquid ends the run (701).
    tw::tfl[1] = 0.0f;
    EXPECT_THROW(tw::stripping_factors_update(1), CUserException);
}

TEST_F(PreviousLocalModels, BaseKIsTheWeightedMeanOfLnK)
{
    std::vector<float> y(200, 0.0f), x(200, 0.0f), K(200, 0.0f), corr(200, 0.0f);
    x[0] = 3.0f;
    x[1] = 4.0f;
    y[0] = 6.0f;
    y[1] = 2.0f;
    corr[0] = 0.1f;
    corr[1] = 0.2f;
    float lnkb = 0.0f;
    tw::kb_weighted_lnk(1, y.data(), x.data(), 560.0, 100.0, K.data(), &lnkb, corr.data());
    ASSERT_GT(K[0], K[1]);
    EXPECT_NEAR(lnkb, (3 * (std::log(K[0]) - 0.1) + 4 * (std::log(K[1]) - 0.2)) / 7.0, 1e-5);
    // Without liquid the vapour weights, without the correction.
    std::fill(x.begin(), x.end(), 0.0f);
    tw::kb_weighted_lnk(1, y.data(), x.data(), 560.0, 100.0, K.data(), &lnkb, corr.data());
    EXPECT_NEAR(lnkb, (6 * std::log(K[0]) + 2 * std::log(K[1])) / 8.0, 1e-5);
    // Neither: the fatal exit (711).
    std::fill(y.begin(), y.end(), 0.0f);
    EXPECT_THROW(
        tw::kb_weighted_lnk(1, y.data(), x.data(), 560.0, 100.0, K.data(), &lnkb, corr.data()),
        CUserException);
}

TEST_F(PreviousLocalModels, AnEmptyVapourTakesTheFirstStagesVolatilities)
{
    std::vector<float> y(200, 0.0f), x(200, 0.0f), K(200, 0.0f), Kref(200, 0.0f), aux(200, 0.0f);
    x[0] = 3.0f;
    x[1] = 4.0f;
    tw::aph[0] = 2.0f;
    tw::aph[1] = 0.5f;
    tw::towr_stage_kvalues(2, y.data(), x.data(), 560.0, 100.0, K.data());
    EXPECT_EQ(y[0], 0.0f);
    EXPECT_EQ(y[1], 0.0f);
    std::vector<float> yAlpha(200, 0.0f);
    yAlpha[0] = 6.0f;
    yAlpha[1] = 2.0f;
    MDL_KVL(yAlpha.data(), x.data(), 560.0, 100.0, Kref.data(), aux.data());
    EXPECT_FLOAT_EQ(K[0], Kref[0]);
    EXPECT_FLOAT_EQ(K[1], Kref[1]);
}

TEST_F(PreviousLocalModels, FirstModelsFromTheFeed)
{
    tw::cond = 1;
    tw::twr->feed_comp_total[0] = 40.0f;
    tw::twr->feed_comp_total[1] = 60.0f;
    tw::tfmol = 100.0f;
    tw::nfeed = 1;
    tw::twr->feed_stage[0] = 2;
    tw::twr->feed_flow[0] = 100.0f;
    tw::twr->feed_comp[0][0] = 40.0f;
    tw::twr->feed_comp[0][1] = 60.0f;
    for (int j = 0; j < 3; ++j) {
        tw::ak[std::size_t(j)] = 2.0f;
        tw::bk[std::size_t(j)] = 1000.0f;
    }
    tw::towr_initial_models();
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j + 1);
        // Propane is the more volatile; the stage's flows are scaled to its totals.
        EXPECT_GT(tw::aph[std::size_t(2 * j)], tw::aph[std::size_t(2 * j + 1)]);
        EXPECT_NEAR(tw::fl[std::size_t(2 * j)] + tw::fl[std::size_t(2 * j + 1)],
                    tw::tfl[std::size_t(j)], 1e-3 * tw::tfl[std::size_t(j)]);
        EXPECT_GT(tw::tfv[std::size_t(j)], 0.0f);
    }
}

} // namespace inside_out_models_test
