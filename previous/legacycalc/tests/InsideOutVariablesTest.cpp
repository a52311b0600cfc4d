// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The outside-loop variables of the previous engine's inside-out column and the draw fractions
/// of its stages.
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <cmath>

namespace inside_out_variables_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

class PreviousOutsideVariables : public testing::Test
{
protected:
    PreviousOutsideVariables()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8")})
    {
        tw::towr_reset_globals();
        tw::towr_new_record();
        tw::nstage = 5;
        tw::towr_alloc_arrays();
        tw::strb = 2.0f;
        // One variable of each kind.
        tw::nvars = 6;
        const short kinds[] = {1, 1, 2, 3, 4, 5}, locations[] = {2, 4, 1, 1, 1, 1};
        for (int i = 0; i < 6; ++i) {
            tw::itypev[std::size_t(i)] = kinds[i];
            tw::locvar[std::size_t(i)] = locations[i];
        }
        tw::strip[1] = 3.0f;
        tw::strip[3] = 0.0f;
        tw::twr->sd_ratio[0] = 0.25f;
        tw::twr->pa_ratio[0] = 0.5f;
        tw::twr->strip_ratio[0] = 0.1f;
        tw::twr->dist_ratio = 0.8f;
    }
    ~PreviousOutsideVariables() override { tw::towr_free(); }

    tav::test::PipeJob m_job;
};

TEST_F(PreviousOutsideVariables, LogarithmsOfTheQuantitiesAndBack)
{
    tw::towr_vars_to_x();
    // ln(3 / 2); a stripping factor of 0 gives ln 1e-10 = -23.0259.
    const double x[] = {std::log(1.5), -23.02585,     std::log(0.25),
                        std::log(0.5), std::log(0.1), std::log(0.8)};
    ASSERT_EQ(tw::xin.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(tw::xin[std::size_t(i)], x[i], 1e-4) << i;

    // Stored back and read again, every kind returns its x.
    tw::strip[3] = 0.7f;
    tw::towr_vars_to_x();
    const std::vector<float> before = tw::xin;
    for (short i = 0; i < 6; ++i)
        tw::put_twr_var(i, before[std::size_t(i)]);
    EXPECT_NEAR(tw::strip[1], 3.0, 1e-5);
    EXPECT_NEAR(tw::strip[3], 0.7, 1e-6);
    EXPECT_NEAR(tw::twr->dist_ratio, 0.8, 1e-6);
    tw::towr_vars_to_x();
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(tw::xin[std::size_t(i)], before[std::size_t(i)], 1e-6) << i;
}

TEST_F(PreviousOutsideVariables, DrawFractionsAddTheRatiosOfTheirStages)
{
    // A liquid side draw and a liquid pumparound from stage 3, a vapour side draw from stage 4,
    // a stripper drawing from stage 3, a total condenser's distillate ratio on stage 1.
    tw::nsidep = 2;
    tw::twr->sd_stage[0] = 3;
    tw::twr->sd_phase[0] = 1;
    tw::twr->sd_stage[1] = 4;
    tw::twr->sd_phase[1] = 2;
    tw::twr->sd_ratio[1] = 0.05f;
    tw::npump = 1;
    tw::twr->pa_draw_stage[0] = 3;
    tw::twr->pa_phase[0] = 1;
    tw::nstrip = 1;
    tw::twr->strip_draw_stage[0] = 3;
    tw::totc = 1;
    tw::draw_ratios_reset();
    const float drl[] = {1.8f, 1.0f, 1.85f, 1.0f, 1.0f}, drv[] = {1, 1, 1, 1.05f, 1};
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(tw::drl[std::size_t(j)], drl[j], 1e-6) << j + 1;
        EXPECT_NEAR(tw::drv[std::size_t(j)], drv[j], 1e-6) << j + 1;
    }
}

} // namespace inside_out_variables_test

namespace inside_out_variables_test {

// One evaluation of a 3-stage column (stripping factors 1 and 2 of the two components, 10 of
// each fed to stage 2) whose equations are the three stage energy balances: the objective is
// the mean absolute residual, the one marked in id86 counting a hundredth; a column without
// feed fails its total flows and gives 100000.
TEST_F(PreviousOutsideVariables, ObjectiveIsTheMeanAbsoluteResidual)
{
    tw::nstage = 3;
    tw::towr_alloc_arrays();
    tw::twr->sec_first[0] = 1;
    tw::twr->sec_last[0] = 3;
    tw::nvars = 0;
    tw::nsidep = tw::npump = tw::nstrip = 0;
    tw::totc = 0;
    for (int j = 0; j < 3; ++j) {
        tw::strip[std::size_t(j)] = 1.0f;
        tw::aph[std::size_t(2 * j)] = 1.0f;
        tw::aph[std::size_t(2 * j + 1)] = 2.0f;
        tw::ak[std::size_t(j)] = 12.0f;
        tw::bk[std::size_t(j)] = 6000.0f;
        tw::told[std::size_t(j)] = 490.0f;
        tw::p[std::size_t(j)] = 100.0f;
        tw::itypeq[std::size_t(j)] = 4;
        tw::loceq[std::size_t(j)] = short(j + 1);
        tw::modeq[std::size_t(j)] = 2;
    }
    tw::hfac = 1e-4f;
    tw::nfeed = 1;
    tw::twr->feed_stage[0] = 2;
    tw::twr->feed_flow[0] = 20.0f;
    tw::twr->feed_comp[0][0] = tw::twr->feed_comp[0][1] = 10.0f;
    tw::id86[1] = 1;
    std::vector<float> r(3, 0.0f);
    float objective = -1.0f;
    tw::towr_objective(1, 3, nullptr, r.data(), &objective);
    // The component balances of the hand solution: stage 1 liquid 5 + 4.
    EXPECT_NEAR(tw::tfl[0], 9.0, 1e-4);
    EXPECT_NEAR(objective, (std::fabs(r[0]) + 0.01 * std::fabs(r[1]) + std::fabs(r[2])) / 3.0,
                1e-6 * std::fabs(objective) + 1e-9);
    EXPECT_GT(objective, 0.0f);

    tw::twr->feed_comp[0][0] = tw::twr->feed_comp[0][1] = 0.0f;
    tw::towr_objective(1, 3, nullptr, r.data(), &objective);
    EXPECT_EQ(objective, 100000.0f);
}

// The single-equation residual evaluates every target type: a reboiler's product-flow target
// (type 2, mode 4, 5 lbmol/h) on the column of the objective test, its factors rescaled from
// base 1 to base 2.
TEST_F(PreviousOutsideVariables, TheSingleEquationResidualOfAReboilerTarget)
{
    tw::nstage = 3;
    tw::towr_alloc_arrays();
    tw::twr->sec_first[0] = 1;
    tw::twr->sec_last[0] = 3;
    tw::nsidep = tw::npump = tw::nstrip = 0;
    tw::totc = 0;
    tw::rb = 1;
    tw::nreb = 1;
    tw::twr->htr_stage[0] = 3;
    std::vector<float> saved(3, 1.0f);
    for (int j = 0; j < 3; ++j) {
        tw::aph[std::size_t(2 * j)] = 1.0f;
        tw::aph[std::size_t(2 * j + 1)] = 2.0f;
        tw::ak[std::size_t(j)] = 12.0f;
        tw::bk[std::size_t(j)] = 6000.0f;
        tw::told[std::size_t(j)] = 490.0f;
        tw::p[std::size_t(j)] = 100.0f;
        tw::drl[std::size_t(j)] = tw::drv[std::size_t(j)] = 1.0f;
    }
    tw::itypeq[0] = 2;
    tw::modeq[0] = 4;
    tw::loceq[0] = 1;
    tw::xeq[0] = 5.0f;
    tw::nfeed = 1;
    tw::twr->feed_stage[0] = 2;
    tw::twr->feed_flow[0] = 20.0f;
    tw::twr->feed_comp[0][0] = tw::twr->feed_comp[0][1] = 10.0f;
    float residual = 123.0f;
    tw::towr_equation_residual(0, 1.0, 2.0, saved.data(), &residual);
    EXPECT_FLOAT_EQ(tw::strip[1], 2.0f);
    // The residual is the bottom product's relative error against 5 lbmol/h.
    ASSERT_GT(tw::tfl[2], 0.0f);
    EXPECT_NEAR(residual, tw::tfl[2] / 5.0f - 1.0f, 1e-6);
}

} // namespace inside_out_variables_test
