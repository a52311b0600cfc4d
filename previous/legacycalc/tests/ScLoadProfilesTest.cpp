// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous simultaneous-correction column's total flows by constant molar overflow, worked
/// by hand for a five-stage column (condenser, reboiler) with a saturated liquid feed.
#include "previous/legacycalc/columns/ScLoadProfiles.h"

#include "engine/CompData.h"
#include "previous/legacycalc/columns/ScState.h"

#include <gtest/gtest.h>

namespace vq4::scd::sc_load_profiles_test {

TEST(PreviousScdsFlowGuess, ConstantMolarOverflowByHand)
{
    const short savedNc = ::nc;
    ::nc = 2;
    scds_reset_state();
    nstage = 5;
    nstg1 = 4;
    cond = 1;
    rb = 1;
    ibrow = 5;
    nc2 = 4;
    ic = 5;
    scds_alloc_arrays();
    SCDS_WK table {};
    scd = &table;
    // 100 lbmol/h of saturated liquid on stage 3; distillate 40, reflux 80.
    nfeed = 1;
    table.feed_stage[0] = 3;
    table.feed_flow[0] = 100.0f;
    table.feed_vfrac[0] = 0.0f;
    fdist = 40.0f;
    freflx = 80.0f;
    scds_flow_guess();
    // Vapour: the distillate leaves the condenser, the reflux plus distillate rises below it
    // (120) unchanged down the column; liquid: the reflux (80) above the feed, 180 below it, the
    // bottoms 180 - 120 = 60 = feed - distillate.
    const float V[5] = {40, 120, 120, 120, 120}, L[5] = {80, 80, 180, 180, 60};
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(tfv[j], V[j], 1e-4f) << j;
        EXPECT_NEAR(tfl[j], L[j], 1e-4f) << j;
    }
    EXPECT_EQ(freflx, 80.0f) << "no retry";
    scds_free_arrays();
    scd = nullptr;
    scds_reset_state();
    ::nc = savedNc;
}

} // namespace vq4::scd::sc_load_profiles_test
