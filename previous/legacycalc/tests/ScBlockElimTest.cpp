// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One stage of the previous simultaneous-correction column's forward elimination on a
/// one-component column (three equations a stage), against the eliminations worked by hand.
#include "previous/legacycalc/columns/ScBlockElim.h"

#include "engine/CompData.h"
#include "previous/legacycalc/columns/ScState.h"

#include <gtest/gtest.h>

namespace vq4::scd::sc_block_elim_test {

/// A two-stage, one-component column state: m = 3 equations, blocks of 3 columns.
struct TwoStages
{
    short savedNc = ::nc;
    SCDS_WK table {};
    TwoStages()
    {
        ::nc = 1;
        scds_reset_state();
        nstage = 2;
        nstg1 = 1;
        ibrow = 3;
        nc2 = 3;
        ic = 2;
        scds_alloc_arrays();
        scd = &table;
    }
    ~TwoStages()
    {
        scds_free_arrays();
        scd = nullptr;
        scds_reset_state();
        ::nc = savedNc;
    }
    static float& el(float* block, int q, int k) { return block[k * 3 + q]; }
    float* slot(int s) { return blocks + (s - 1) * 9; }
    void pivotBlockTwice()
    {
        for (int q = 0; q < 9; ++q)
            bc[q] = 0.0f;
        for (int q = 0; q < 3; ++q)
            el(bc, q, q) = 2.0f;
    }
};

TEST(PreviousScdsBlockElim, TopStageIsSolvedWithoutCoupling)
{
    TwoStages c;
    c.pivotBlockTwice();
    for (int k = 0; k < 3; ++k) {
        c.el(c.slot(1), 0, k) = 2;
        c.el(c.slot(1), 1, k) = 4;
        c.el(c.slot(1), 2, k) = 6;
    }
    scds_block_elim(0, 1, 0);
    for (int k = 0; k < 3; ++k)
        for (int q = 0; q < 3; ++q)
            EXPECT_NEAR(c.el(c.slot(1), q, k), q + 1.0f, 1e-6f) << q << k;
}

TEST(PreviousScdsBlockElim, BottomStageTakesTheCouplingAndTheDecanterSplit)
{
    for (bool decanter : {false, true}) {
        SCOPED_TRACE(decanter);
        TwoStages c;
        c.pivotBlockTwice();
        // The stage above: rows n .. 2n (1 and 2) of its solved block.
        for (int k = 0; k < 3; ++k) {
            c.el(c.slot(1), 1, k) = 1.0f;
            c.el(c.slot(1), 2, k) = decanter ? 1.0f : 0.0f;
        }
        ac[0] = 1.0f;
        ac[1] = 0.0f;
        c.el(c.slot(2), 0, 2) = 3;
        c.el(c.slot(2), 1, 2) = 4;
        c.el(c.slot(2), 2, 2) = 6;
        if (decanter) {
            ndec = 1;
            k_act = 0;
            c.table.dec_split[0] = 0.25f;
        }
        scds_block_elim(1, 2, 1);
        // Row 0 loses the coupling: x0 - x1 = 3 - 1; row 2: 2 x2 = 6. Without the decanter
        // 2 x1 = 4 (x = 4, 2, 3); with it row 1 gains 0.25 x (row 1 of the stage above):
        // 0.25 x0 + 2.25 x1 = 4.25, so x1 = 3.75 / 2.5 = 1.5 and x0 = 3.5.
        const float expected[2][3] = {{4, 2, 3}, {3.5f, 1.5f, 3}};
        for (int q = 0; q < 3; ++q)
            EXPECT_NEAR(dc[3 + q], expected[decanter][q], 1e-5f) << q;
        if (decanter) {
            EXPECT_EQ(split_ratio[0], 0.25f);
        }
    }
}

} // namespace vq4::scd::sc_block_elim_test
