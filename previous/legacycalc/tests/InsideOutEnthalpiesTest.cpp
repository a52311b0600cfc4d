// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stage and interconnection enthalpies of the previous engine's inside-out column: the local
/// model's share worked out by hand from the molecular weights of propane and n-butane, a total
/// condenser's vapour left alone, and the pumparounds' return enthalpies and duties by their
/// return modes.
#include "engine/thermo/Enthalpy.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace inside_out_enthalpies_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

constexpr double MwPropane = 44.097, MwButane = 58.123;

class PreviousStageEnthalpies : public testing::Test
{
protected:
    PreviousStageEnthalpies()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8")})
    {
        tw::towr_reset_globals();
        tw::towr_new_record();
        tw::nstage = 2;
        tw::towr_alloc_arrays();
        // Stage 1: vapour 6 propane 2 butane, liquid 3 and 4, at 580 R, 120 psia; stage 2 the
        // same at 640 R, 125 psia.
        for (int j = 0; j < 2; ++j) {
            tw::fv[std::size_t(2 * j)] = 6.0f;
            tw::fv[std::size_t(2 * j + 1)] = 2.0f;
            tw::fl[std::size_t(2 * j)] = 3.0f;
            tw::fl[std::size_t(2 * j + 1)] = 4.0f;
            tw::tfv[std::size_t(j)] = 8.0f;
            tw::tfl[std::size_t(j)] = 7.0f;
        }
        tw::t[0] = 580.0f;
        tw::t[1] = 640.0f;
        tw::p[0] = 120.0f;
        tw::p[1] = 125.0f;
        tw::tbase = 600.0f;
    }
    ~PreviousStageEnthalpies() override { tw::towr_free(); }

    static double molar(std::vector<float> z, double T, double P, short phase, double total)
    {
        z.resize(200, 0.0f);
        float h = 0.0f;
        enthalpy(z.data(), T, P, phase, &h);
        return h / total;
    }

    tav::test::PipeJob m_job;
};

TEST_F(PreviousStageEnthalpies, RigorousLessTheLocalModel)
{
    tw::towr_stage_enthalpies();
    const float hv0 = tw::hv[1], hl0 = tw::hl[1];
    EXPECT_NEAR(hv0, molar({6, 2}, 640, 125, 1, 8), 1e-3 * std::fabs(hv0) + 1e-3);
    EXPECT_NEAR(hl0, molar({3, 4}, 640, 125, 0, 7), 1e-3 * std::fabs(hl0) + 1e-3);
    // With the local model (C + D (T - 600)) MW: vapour C 5, D 0.1, liquid C -2, D 0.2; at
    // 640 R, MW of the vapour (6 x 44.097 + 2 x 58.123) / 8, of the liquid (3 x 44.097 + 4 x
    // 58.123) / 7.
    tw::ch[1] = 5.0f;
    tw::dh[1] = 0.1f;
    tw::eh[1] = -2.0f;
    tw::fh[1] = 0.2f;
    tw::towr_stage_enthalpies();
    const double mwV = (6 * MwPropane + 2 * MwButane) / 8, mwL = (3 * MwPropane + 4 * MwButane) / 7;
    EXPECT_NEAR(hv0 - tw::hv[1], (5 + 0.1 * 40) * mwV, 1e-3 * 9 * mwV);
    EXPECT_NEAR(hl0 - tw::hl[1], (-2 + 0.2 * 40) * mwL, 1e-3 * 6 * mwL);

    // A total condenser's vapour value is left as it is.
    tw::totc = 1;
    tw::hv[0] = 12345.0f;
    tw::towr_stage_enthalpies();
    EXPECT_EQ(tw::hv[0], 12345.0f);
}

TEST_F(PreviousStageEnthalpies, PumparoundReturnsByTheirModes)
{
    // Three liquid pumparounds of 3.5 lbmol/h from stage 2 to stage 1: returned at 600 R
    // (colder: the liquid's own enthalpy there), with a given duty of -2000 Btu/h, and without
    // a return condition.
    tw::nintx = tw::npump = 3;
    for (int k = 0; k < 3; ++k) {
        tw::twr->ic_to_stage[k] = 1;
        tw::twr->ic_from_stage[k] = 2;
        tw::twr->ic_type[k] = 3;
        tw::twr->ic_item[k] = short(k + 1);
        tw::twr->pa_flow[k] = 3.5f;
    }
    tw::twr->pa_ret_mode[0] = 2;
    tw::twr->pa_ret_val[0] = 600.0f;
    tw::twr->pa_ret_mode[1] = 1;
    tw::twr->pa_duty[1] = -2000.0f;
    tw::twr->pa_duty[2] = 777.0f;
    tw::towr_stage_enthalpies();
    const double hl = tw::hl[1];
    const double hr = molar({3, 4}, 600, 125, 0, 7);
    EXPECT_NEAR(tw::twr->ic_enth[0], hr, 1e-3 * std::fabs(hr) + 1e-3);
    EXPECT_NEAR(tw::twr->pa_duty[0], (hr - hl) * 3.5, 1e-3 * std::fabs((hr - hl) * 3.5) + 1e-2);
    EXPECT_LT(tw::twr->pa_duty[0], 0.0f);
    EXPECT_NEAR(tw::twr->ic_enth[1], -2000.0 / 3.5 + hl, 1e-6 * std::fabs(hl));
    EXPECT_FLOAT_EQ(tw::twr->ic_enth[2], tw::hl[1]);
    EXPECT_EQ(tw::twr->pa_duty[2], 777.0f); // no return condition: the duty is not touched
}

} // namespace inside_out_enthalpies_test
