// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Outside-loop residuals of the previous engine's inside-out column against balances worked
/// out by hand: the energy balance of a middle stage in each of its modes with a feed's
/// enthalpy, and side-draw targets (a flow of exactly 0 by plain difference, a mole fraction, a
/// mass flow by the molecular weights of propane and n-butane).
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <vector>

namespace inside_out_residuals_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

class PreviousOutsideResiduals : public testing::Test
{
protected:
    PreviousOutsideResiduals()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8")})
    {
        tw::towr_reset_globals();
        tw::towr_new_record();
        tw::nstage = 3;
        tw::towr_alloc_arrays();
        // Liquid 50, 60, 40 and vapour 30, 45, 55 leaving the stages; enthalpy values by stage.
        const float L[] = {50, 60, 40}, V[] = {30, 45, 55}, hl[] = {-100, -120, -140},
                    hv[] = {900, 950, 1000};
        for (int j = 0; j < 3; ++j) {
            tw::tfl[std::size_t(j)] = L[j];
            tw::tfv[std::size_t(j)] = V[j];
            tw::hl[std::size_t(j)] = hl[j];
            tw::hv[std::size_t(j)] = hv[j];
            tw::drl[std::size_t(j)] = tw::drv[std::size_t(j)] = 1.0f;
            tw::itypeq[std::size_t(j)] = 4;
            tw::loceq[std::size_t(j)] = short(j + 1);
            tw::modeq[std::size_t(j)] = 2;
        }
        tw::drl[1] = 1.1f;    // a tenth of stage 2's liquid drawn
        tw::xeq[1] = 5000.0f; // heat added to stage 2
        tw::hfac = 0.001f;
        tw::nfeed = 1;
        tw::twr->feed_stage[0] = 2;
        tw::twr->feed_flow[0] = 20.0f;
        tw::twr->feed_enth[0] = 300.0f;
    }
    ~PreviousOutsideResiduals() override { tw::towr_free(); }

    tav::test::PipeJob m_job;
};

TEST_F(PreviousOutsideResiduals, StageEnergyBalanceInEachMode)
{
    // Out of stage 2: 60 x 1.1 x (-120) + 45 x 950 = -7920 + 42750 = 34830; in: 5000 heat,
    // 50 x (-100) = -5000 liquid from above, 55 x 1000 = 55000 vapour from below, 20 x 300 =
    // 6000 feed. Residual x 0.001.
    struct Case
    {
        short mode;
        double residual;
    };
    const Case cases[] = {{2, 5000 - 34830 - 5000 + 55000},
                          {3, 5000 - 34830 - 5000},
                          {1, 5000 - 34830 + 55000},
                          {4, 5000 - 34830}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        tw::modeq[1] = c.mode;
        std::vector<float> r(3, 0.0f);
        tw::towr_residuals(3, r.data());
        // The feed's enthalpy enters a stage energy balance in every mode.
        EXPECT_NEAR(r[1], 0.001 * (c.residual + 6000.0), 1e-3);
    }
    // A side-draw target in place of stage 2's balance (of a draw that does not exist, so 0):
    // the feed's enthalpy is not added to it.
    tw::itypeq[1] = 3;
    tw::modeq[1] = 2;
    std::vector<float> r(3, 7.0f);
    tw::towr_residuals(3, r.data());
    EXPECT_EQ(r[1], 0.0f);
}

TEST_F(PreviousOutsideResiduals, SideDrawTargets)
{
    // A liquid draw of 2 lbmol/h from stage 2, whose liquid is 3 propane and 4 butane.
    tw::nsidep = 1;
    tw::twr->sd_stage[0] = 2;
    tw::twr->sd_phase[0] = 1;
    tw::twr->sd_flow[0] = 2.0f;
    tw::twr->sd_ratio[0] = 0.1f;
    tw::fl[2] = 3.0f;
    tw::fl[3] = 4.0f;
    tw::tfl[1] = 7.0f;
    tw::ieq[0] = 1;
    struct Case
    {
        short mode;
        float value;
        double residual;
    };
    const double mass = 2.0 * (3 * 44.097 + 4 * 58.123) / 7.0;
    const Case cases[] = {
        {2, 2.5f, 2.0 / 2.5 - 1.0}, // the draw flow
        {2, 0.0f, 2.0},             // a target of 0: the plain difference
        {1, 0.25f, (2.0 / 7.0) / 0.25 - 1.0},
        {3, 0.2f, 0.1 * 3.0 / 0.2 - 1.0}, // the propane drawn
        {4, 0.5f, 0.1 * ((3.0 / 7.0) / 0.5 - 1.0)},
        {6, 100.0f, mass / 100.0 - 1.0},
        {10, 1.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        tw::xeq[0] = c.value;
        float r = -1.0f;
        tw::sidedraw_spec_residual(0, c.mode, 1, &r);
        EXPECT_NEAR(r, c.residual, 2e-4);
    }
}

} // namespace inside_out_residuals_test
