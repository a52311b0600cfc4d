// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Outside-loop residuals of the previous engine's inside-out column against balances worked
/// out by hand: the energy balance of a middle stage in each of its modes with a feed's
/// enthalpy, and side-draw targets (a flow of exactly 0 by plain difference, a mole fraction, a
/// mass flow by the molecular weights of propane and n-butane), and the condenser, reboiler,
/// stage product, pumparound and side-stripper targets on the same small column.
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <cmath>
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

/// One target of an equation: its mode, its two components, its value and the residual worked
/// out by hand.
struct TargetCase
{
    short mode;
    short i1, i2;
    float value;
    double residual;
};

/// Molecular weights of propane and n-butane.
constexpr double MwC3 = 44.097, MwC4 = 58.123;

void setTargetEquation(const TargetCase& c)
{
    tw::ieq[0] = c.i1;
    tw::jeq[0] = c.i2;
    tw::xeq[0] = c.value;
    tw::yeq[0] = 50.0f;
}

TEST_F(PreviousOutsideResiduals, CondenserTargets)
{
    // Stage 1: liquid 30 propane + 20 butane (50), vapour 30; 560 R; feeds 20 propane of 100.
    tw::fl[0] = 30.0f;
    tw::fl[1] = 20.0f;
    tw::fv[0] = 10.0f;
    tw::fv[1] = 20.0f;
    tw::t[0] = 560.0f;
    tw::tfmol = 100.0f;
    tw::twr->feed_comp_total[0] = 20.0f;
    // Partial condenser: the top product is the vapour 10 + 20 = 30.
    const TargetCase partial[] = {
        {1, 1, 1, 2.0f, (50.0 / 30.0) / 2.0 - 1.0}, // reflux ratio L1 / V1
        {3, 1, 1, 600.0f, 560.0 / 600.0 - 1.0},
        {4, 1, 1, 25.0f, 30.0 / 25.0 - 1.0},
        {4, 1, 1, 0.0f, 30.0},                       // a target of 0: the plain difference
        {7, 1, 1, 0.4f, (10.0 / 20.0) / 0.4 - 1.0},  // recovery, relative
        {8, 1, 1, 0.2f, (30.0 / 100.0) / 0.2 - 1.0}, // share of the feed, relative
        {18, 1, 1, 40.0f, 50.0 / 40.0 - 1.0},
    };
    for (const TargetCase& c : partial) {
        SCOPED_TRACE(c.mode);
        setTargetEquation(c);
        float r = -1.0f;
        tw::cond_spec_residual(0, c.mode, &r);
        EXPECT_NEAR(r, c.residual, 2e-4);
    }
    // Total condenser, distillate = 0.5 x the reflux 50 = 25: 15 propane + 10 butane.
    tw::totc = 1;
    tw::twr->dist_ratio = 0.5f;
    const double topMass = 15 * MwC3 + 10 * MwC4, refluxMass = 30 * MwC3 + 20 * MwC4;
    const TargetCase total[] = {
        {1, 1, 1, 2.5f, 2.0 / 2.5 - 1.0}, // reflux ratio 1 / 0.5
        {4, 1, 1, 20.0f, 25.0 / 20.0 - 1.0},
        {4, 1, 1, 0.001f, 25.0 - 0.001}, // below 1e-4 x 100: plain difference
        {5, 1, 2, 20.0f, 25.0 / 20.0 - 1.0},
        {6, 1, 1, 0.5f, 0.1 * ((15.0 / 25.0) / 0.5 - 1.0)},
        {7, 1, 1, 0.5f, 15.0 / 20.0 - 0.5},  // recovery as a plain difference
        {8, 1, 1, 0.2f, 25.0 / 100.0 - 0.2}, // share of the feed as a plain difference
        {9, 1, 2, 1.0f, 0.1 * (1.5 - 1.0)},  // propane / butane 15 / 10
        {11, 1, 1, 1000.0f, topMass / 1000.0 - 1.0},
        {12, 1, 1, 0.5f, 0.1 * ((15 * MwC3 / topMass) / 0.5 - 1.0)},
        {15, 1, 1, 50.0f, (topMass / 25.0) / 50.0 - 1.0},
        {19, 1, 1, 2500.0f, refluxMass / 2500.0 - 1.0},
        {30, 1, 1, 1.0f, 0.0},
    };
    for (const TargetCase& c : total) {
        SCOPED_TRACE(c.mode);
        setTargetEquation(c);
        float r = -1.0f;
        tw::cond_spec_residual(0, c.mode, &r);
        EXPECT_NEAR(r, c.residual, 2e-4);
    }
    // The condenser duty replaces stage 1's energy balance, so a feed there adds its enthalpy:
    // -5000 heat - 50 x 1 x (-100) - 0 vapour + 45 x 950 from stage 2 + 10 x 200 feed = 44750.
    tw::tfv[0] = 0.0f;
    tw::itypeq[0] = 1;
    tw::modeq[0] = 2;
    tw::xeq[0] = -5000.0f;
    tw::nfeed = 2;
    tw::twr->feed_stage[1] = 1;
    tw::twr->feed_flow[1] = 10.0f;
    tw::twr->feed_enth[1] = 200.0f;
    std::vector<float> r(3, 0.0f);
    tw::towr_residuals(3, r.data());
    EXPECT_NEAR(r[0], 0.001 * 44750.0, 1e-3);
    // A reflux-ratio target there takes no feed enthalpy.
    tw::modeq[0] = 1;
    tw::xeq[0] = 2.5f;
    tw::towr_residuals(3, r.data());
    EXPECT_NEAR(r[0], 2.0 / 2.5 - 1.0, 1e-5);
}

TEST_F(PreviousOutsideResiduals, ReboilerProductPumparoundAndStripperTargets)
{
    // Stage 2: liquid 36 propane + 24 butane (60), vapour 15 + 30 (45), 600 R. Stage 3 (the
    // side stripper's only stage): liquid 10 + 30 (40).
    const float liquid[] = {30, 20, 36, 24, 10, 30}, vapour[] = {10, 20, 15, 30, 20, 35};
    for (int k = 0; k < 6; ++k) {
        tw::fl[std::size_t(k)] = liquid[k];
        tw::fv[std::size_t(k)] = vapour[k];
    }
    tw::t[1] = 600.0f;
    tw::tfmol = 100.0f;
    tw::twr->feed_comp_total[0] = 40.0f;
    const double liqMass = 36 * MwC3 + 24 * MwC4, vapMass = 15 * MwC3 + 30 * MwC4;

    // A heater on stage 2.
    tw::nreb = 1;
    tw::twr->htr_stage[0] = 2;
    // Duty 20000: 20000 + 60 x 1.1 x 120 - 45 x 950 + 50 x (-100) from stage 1 = -19830; the
    // vapour from stage 3 does not enter.
    const TargetCase reboiler[] = {
        {1, 1, 1, 0.5f, 0.75 / 0.5 - 1.0}, // boil-up ratio 45 / 60
        {2, 1, 1, 20000.0f, 0.001 * -19830.0}, {3, 1, 1, 500.0f, 600.0 / 500.0 - 1.0},
        {4, 1, 1, 50.0f, 60.0 / 50.0 - 1.0},   {5, 1, 2, 50.0f, 60.0 / 50.0 - 1.0},
        {7, 1, 1, 0.8f, 36.0 / 40.0 - 0.8}, // recovery as a plain difference
        {8, 1, 1, 0.5f, 0.6 / 0.5 - 1.0},      {11, 1, 1, 3000.0f, liqMass / 3000.0 - 1.0},
        {18, 1, 1, 50.0f, 45.0 / 50.0 - 1.0},  {19, 1, 1, 2000.0f, vapMass / 2000.0 - 1.0},
    };
    for (const TargetCase& c : reboiler) {
        SCOPED_TRACE(c.mode);
        setTargetEquation(c);
        float r = -1.0f;
        tw::reb_spec_residual(0, c.mode, 1, &r);
        EXPECT_NEAR(r, c.residual, 2e-4);
    }

    // Product targets on stage 2.
    const TargetCase product[] = {
        {1, 1, 1, 580.0f, 600.0 / 580.0 - 1.0},
        {2, 1, 1, 50.0f, 60.0 / 50.0 - 1.0},
        {3, 2, 2, 20.0f, 24.0 / 20.0 - 1.0},
        {4, 1, 1, 0.5f, 0.1 * (0.6 / 0.5 - 1.0)},
        {5, 1, 1, 50.0f, 45.0 / 50.0 - 1.0},
        {6, 2, 2, 25.0f, 30.0 / 25.0 - 1.0},
        {7, 1, 1, 0.25f, 0.1 * ((15.0 / 45.0) / 0.25 - 1.0)},
        {9, 1, 1, 3000.0f, liqMass / 3000.0 - 1.0},
        {10, 1, 1, 0.5f, 0.1 * ((36 * MwC3 / liqMass) / 0.5 - 1.0)},
        {13, 1, 1, 50.0f, (liqMass / 60.0) / 50.0 - 1.0},
        {15, 1, 1, 0.5f, 0.75 / 0.5 - 1.0},
        {18, 1, 1, 1.0f, 0.0},
    };
    for (const TargetCase& c : product) {
        SCOPED_TRACE(c.mode);
        setTargetEquation(c);
        float r = -1.0f;
        tw::prod_spec_residual(0, c.mode, 2, &r);
        EXPECT_NEAR(r, c.residual, 2e-4);
    }

    // A liquid pumparound of 15 from stage 2 with a duty of -2e5.
    tw::npump = 1;
    tw::twr->pa_draw_stage[0] = 2;
    tw::twr->pa_phase[0] = 1;
    tw::twr->pa_flow[0] = 15.0f;
    tw::twr->pa_duty[0] = -2.0e5f;
    const TargetCase pump[] = {
        {1, 1, 1, 0.2f, 0.25 / 0.2 - 1.0},
        {2, 1, 1, 10.0f, 0.5},
        {4, 1, 1, 700.0f, (liqMass / 60.0 * 15.0) / 700.0 - 1.0},
        {5, 1, 1, -2.5e5f, -0.2},
        {5, 1, 1, 0.0f, -2.0e5}, // a target of 0: the plain difference
    };
    for (const TargetCase& c : pump) {
        SCOPED_TRACE(c.mode);
        setTargetEquation(c);
        float r = -1.0f;
        tw::pa_spec_residual(0, c.mode, 1, &r);
        EXPECT_NEAR(r, c.residual, std::abs(c.residual) * 1e-5 + 2e-4);
    }
    // As a vapour pumparound it is a share of the vapour 45.
    tw::twr->pa_phase[0] = 2;
    tw::xeq[0] = 0.25f;
    float r = -1.0f;
    tw::pa_spec_residual(0, 1, 1, &r);
    EXPECT_NEAR(r, (15.0 / 45.0) / 0.25 - 1.0, 2e-5);

    // A one-stage side stripper (stage 3) drawing 12 from stage 2.
    tw::nstrip = 1;
    tw::twr->sec_first[0] = 1;
    tw::twr->sec_last[0] = 2;
    tw::twr->sec_first[1] = 3;
    tw::twr->sec_last[1] = 3;
    tw::twr->strip_draw_stage[0] = 2;
    tw::twr->strip_liq_flow[0] = 12.0f;
    const TargetCase stripper[] = {
        {1, 1, 1, 50.0f, 40.0 / 50.0 - 1.0},
        {2, 1, 1, 8.0f, 10.0 / 8.0 - 1.0},
        {3, 1, 1, 0.2f, 0.1 * (0.25 / 0.2 - 1.0)},
        {4, 1, 1, 10.0f, 12.0 / 10.0 - 1.0},
        {5, 1, 1, 0.25f, (12.0 / 60.0) / 0.25 - 1.0},
        {5, 1, 1, 0.0f, 0.0}, // a ratio of 0 has no residual rather than an infinite one
        {7, 1, 1, 2000.0f, (10 * MwC3 + 30 * MwC4) / 2000.0 - 1.0},
    };
    for (const TargetCase& c : stripper) {
        SCOPED_TRACE(c.mode);
        setTargetEquation(c);
        float out = -1.0f;
        tw::strip_spec_residual(0, c.mode, 1, &out);
        EXPECT_NEAR(out, c.residual, 2e-4);
    }

    // The dispatch by equation type: the reboiler duty on stage 2 takes the feed's 20 x 300,
    // the pumparound, product and stripper targets take no enthalpy.
    const short types[] = {6, 2, 7}, modes[] = {2, 2, 4};
    const float values[] = {10.0f, 20000.0f, 10.0f};
    for (int k = 0; k < 3; ++k) {
        tw::itypeq[std::size_t(k)] = types[k];
        tw::modeq[std::size_t(k)] = modes[k];
        tw::xeq[std::size_t(k)] = values[k];
        tw::loceq[std::size_t(k)] = 1;
    }
    std::vector<float> res(3, 0.0f);
    tw::towr_residuals(3, res.data());
    EXPECT_NEAR(res[0], 0.5, 1e-5);
    EXPECT_NEAR(res[1], 0.001 * (-19830.0 + 6000.0), 1e-3);
    EXPECT_NEAR(res[2], 0.2, 1e-5);
    tw::itypeq[1] = 5;
    tw::modeq[1] = 2;
    tw::loceq[1] = 2;
    tw::xeq[1] = 50.0f;
    tw::towr_residuals(3, res.data());
    EXPECT_NEAR(res[1], 0.2, 1e-5);
}

TEST_F(PreviousOutsideResiduals, ApiGravityOfAStageLiquid)
{
    // Pure n-butane liquid on stage 2: specific gravity 60/60 F 0.5844 (published), so API =
    // 141.5 / 0.5844 - 131.5 = 110.63; the reboiler's product (the same liquid) agrees.
    tw::fl[2] = 0.0f;
    tw::fl[3] = 60.0f;
    tw::xeq[0] = 110.63f;
    float r = -1.0f;
    tw::prod_spec_residual(0, 14, 2, &r);
    EXPECT_NEAR(r, 0.0, 0.01);
    tw::nreb = 1;
    tw::twr->htr_stage[0] = 2;
    tw::reb_spec_residual(0, 16, 1, &r);
    EXPECT_NEAR(r, 0.0, 0.01);
}

} // namespace inside_out_residuals_test
