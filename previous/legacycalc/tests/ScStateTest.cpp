// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous simultaneous-correction column state: reset, the arrays a column allocates and
/// frees (with and without species and reaction extents), and the cyclic slot order.
#include "previous/legacycalc/columns/ScState.h"

#include "engine/CompData.h"

#include <gtest/gtest.h>

namespace vq4::scd::sc_state_test {

struct SavedCounts
{
    short n = ::nc, s = ::nspecies;
    ~SavedCounts()
    {
        ::nc = n;
        ::nspecies = s;
    }
};

TEST(PreviousScdsState, ResetAllocationAndRelease)
{
    SavedCounts saved;
    nstage = 7;
    modec = 4;
    xcspe = 3.0f;
    istg_mt = 2;
    damp = 0.3f;
    scds_reset_state();
    EXPECT_EQ(nstage, 0);
    EXPECT_EQ(modec, 0);
    EXPECT_EQ(xcspe, 0.0f);
    EXPECT_EQ(istg_mt, -1);
    EXPECT_EQ(damp, 0.3f) << "damp is the driver's, not the reset's";

    ::nc = 3;
    ::nspecies = 0;
    nstage = 5;
    nerxn = 0;
    ibrow = short(2 * ::nc + 1);
    nc2 = short(::nc + 2);
    ic = nstage;
    scds_alloc_arrays();
    ASSERT_NE(fv, nullptr);
    ASSERT_NE(fl, nullptr);
    EXPECT_EQ(fs_ion, nullptr);
    EXPECT_EQ(er_rate, nullptr);
    EXPECT_EQ(Rate_Formx, nullptr);
    at(fl, 4, 2) = 9.0f;
    EXPECT_EQ(fl[4 * 3 + 2], 9.0f) << "stage-major, nc a stage";
    EXPECT_EQ(at(fv, 4, 2), 0.0f);
    scds_free_arrays();
    for (float* a : {p,        t,       eff,     effc,     fdec,  tfv,    tfl, fv, fl,
                     funx,     ac,      xkdv,    xkdl,     DhDvi, DhDli,  hl,  hv, split_ratio,
                     dhdec_dl, DcondDl, DcondDv, dp_stage, bc,    blocks, dc})
        EXPECT_EQ(a, nullptr);
    scds_free_arrays(); // a second release frees nothing

    ::nspecies = 4;
    nerxn = 2;
    ibrow = short(2 * ::nc + 1 + nerxn);
    scds_alloc_arrays();
    EXPECT_NE(fs_ion, nullptr);
    EXPECT_NE(er_rate, nullptr);
    EXPECT_NE(Rate_Formx, nullptr);
    scds_free_arrays();
    EXPECT_EQ(fs_ion, nullptr);
    EXPECT_EQ(er_rate, nullptr);
    EXPECT_EQ(Rate_Formx, nullptr);
    scds_reset_state();
}

TEST(PreviousScdsState, CycleOrderRotatesTheSlots)
{
    short out[3] = {};
    cycle_order(2, 3, out); // start n - 1
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(out[2], 2);
    cycle_order(0, 3, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 0);
    cycle_order(7, 3, out); // stage 7 going down the column: 8, 9, 10 remainder 3
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 1);
}

} // namespace vq4::scd::sc_state_test
