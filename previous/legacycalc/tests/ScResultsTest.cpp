// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous simultaneous-correction column's results on a job's components (the deethaniser's
/// methane, ethane, propane and n-butane): the closure of the component balances at and beyond
/// its 3 % limit, with the outlets rescaled to the feed when it passes; and the stream unit
/// conversion of a volume flow without a pressure.
#include "engine/CompData.h"
#include "engine/workset.h"
#include "previous/legacycalc/columns/ScDriver.h"
#include "previous/legacycalc/columns/ScState.h"
#include "previous/legacycalc/columns/ScStreamUnits.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace vq4::scd::sc_results_test {

const char* const Job = "job JOB1\n"
                        "components 2 3 4 6\n"
                        "model 3 3\n"
                        "stream 1 T 560 P 410 flows 5 25 40 30\n"
                        "unit 1 MIXE in 1 out 2 set 2=400\n";

class PreviousScdsResults : public vq4::test::PreviousRunFixture
{
protected:
    /// A two-stage column without condenser and reboiler: 60 % of each component leaves in the
    /// top vapour, `bottomShare` of its feed in the bottom liquid.
    short closure(float bottomShare, float& top0, float& bottom0)
    {
        scds_reset_state();
        nstage = 2;
        nstg1 = 1;
        ibrow = short(2 * ::nc + 1);
        nc2 = short(::nc + 2);
        ic = 2;
        scds_alloc_arrays();
        SCDS_WK table {};
        scd = &table;
        const float feed[4] = {5, 25, 40, 30};
        for (int i = 0; i < 4; ++i) {
            table.feed_comp_total[i] = feed[i];
            at(fv, 0, i) = 0.6f * feed[i];
            at(fl, 0, i) = 0.1f * feed[i];
            at(fv, 1, i) = 0.1f * feed[i];
            at(fl, 1, i) = (i == 2 ? bottomShare : 0.4f) * feed[i];
        }
        for (int j = 0; j < 2; ++j) {
            t[j] = 560.0f;
            p[j] = 400.0f;
            eff[j] = 1.0f;
        }
        // The unit's slots while it is calculated.
        auto in = std::make_unique<SINPUTS>(), out = std::make_unique<SOUTPUTS>();
        SINPUTS* keptIn = sinp;
        SOUTPUTS* keptOut = sout;
        const short keptNsin = nsin, keptNsout = nsout;
        sinp = in.get();
        sout = out.get();
        nsin = 1;
        nsout = 2;
        short converged = 1;
        colm_results(1, &converged);
        top0 = sout->comp[0][2];
        bottom0 = sout->comp[1][2];
        sinp = keptIn;
        sout = keptOut;
        nsin = keptNsin;
        nsout = keptNsout;
        scds_free_arrays();
        scd = nullptr;
        return converged;
    }
};

TEST_F(PreviousScdsResults, BalanceClosureAtItsLimit)
{
    writeJob(Job);
    start();
    ASSERT_EQ(::nc, 4);
    float top = 0, bottom = 0;
    // Propane: 60 % + 37 % = 97 % of its 40 lbmol/h: an imbalance of exactly 0.03 passes, and
    // the outlets are rescaled by 40 / 38.8 so that the balance closes.
    EXPECT_EQ(closure(0.37f, top, bottom), 1);
    EXPECT_NEAR(top + bottom, 40.0f, 1e-4f);
    EXPECT_NEAR(top, 24.0f * 40.0f / 38.8f, 1e-4f);
    // 60 % + 36.9 %: beyond 0.03, unconverged, the outlets as built.
    EXPECT_EQ(closure(0.369f, top, bottom), 0);
    EXPECT_NEAR(top, 24.0f, 1e-5f);
    EXPECT_NEAR(bottom, 14.76f, 1e-4f);
}

TEST_F(PreviousScdsResults, VolumeFlowWithoutPressureIsNotConverted)
{
    writeJob(Job);
    start();
    // The engine's stream buffer holding stream 1 as entered.
    auto buffer = std::make_unique<SBUFFER>(stream(1));
    SBUFFER* kept = sbuff;
    sbuff = buffer.get();
    sbuff->id = 1;
    sbuff->total_flow_basis = 7; // actual vapour volume: needs the density, so the pressure
    sbuff->comp_flow_basis = 0;
    sbuff->pressure = 0.0f;
    sbuff->total_flow = 1000.0f;
    const float entered = sbuff->comp_flow[0];
    vq4::usiconv(1, 1);
    EXPECT_EQ(sbuff->total_flow, 1000.0f) << "left as entered";
    EXPECT_EQ(sbuff->comp_flow[0], entered);
    // Standard vapour volume (code 6): 379.4786 ft3 a lbmol, converted with the composition
    // 5 : 25 : 40 : 30.
    sbuff->total_flow_basis = 6;
    sbuff->total_flow = 3794.786f;
    vq4::usiconv(1, 1);
    EXPECT_NEAR(sbuff->total_flow, 10.0f, 1e-4f);
    EXPECT_NEAR(sbuff->comp_flow[0], 0.5f, 1e-5f);
    sbuff = kept;
}

} // namespace vq4::scd::sc_results_test
