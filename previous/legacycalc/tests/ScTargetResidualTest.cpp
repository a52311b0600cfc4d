// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous simultaneous-correction column's condenser target residual, mode by mode, against
/// values worked by hand for a binary of methanol (MW 32.042) and water (MW 18.015).
#include "previous/legacycalc/columns/ScTargetResidual.h"

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "previous/legacycalc/columns/ScState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vq4::scd::sc_target_residual_test {

struct Binary
{
    ::CP_RECORD methanol {}, water {};
    ::CP_RECORD* saved[2] = {cmp[0], cmp[1]};
    short n = ::nc;
    Binary()
    {
        methanol.mw = 32.042f;
        water.mw = 18.015f;
        cmp[0] = &methanol;
        cmp[1] = &water;
        ::nc = 2;
    }
    ~Binary()
    {
        cmp[0] = saved[0];
        cmp[1] = saved[1];
        ::nc = n;
        scds_reset_state();
    }
};

TEST(PreviousScdsTargetResidual, EachModeAgainstTheHandValue)
{
    Binary binary;
    // a: reflux 30 + 10; b: distillate 8 methanol + 2 water (Sb 10).
    float a[2] = {30, 10}, b[2] = {8, 2};
    const double massB = 8 * 32.042 + 2 * 18.015; // 292.366 lb/h
    struct Case
    {
        short mode, i, k;
        float value;
        double expected;
    };
    const Case cases[] = {
        {1, 0, 0, 3.0f, 40 - 3.0 * 10},       // reflux ratio 3 on 40 / 10
        {1, 0, 0, 0.0f, 40},                  // ratio 0: Sa
        {2, 0, 0, 5.0f, 0},                   // no residual
        {3, 0, 0, 1000.0f, -1e6 - 1000},      // duty
        {4, 0, 0, 9.0f, 1},                   // distillate rate
        {5, 1, 0, 7.5f, 0.5},                 // component rate
        {6, 1, 0, 0.79f, (0.8 - 0.79) * 30},  // mole fraction: an error of 0.01 is 0.3
        {9, 1, 2, 3.0f, (4.0 - 3.0) * 30},    // ratio of two components
        {10, 0, 0, 290.0f, massB - 290},      // mass rate
        {11, 1, 0, 256.0f, 8 * 32.042 - 256}, // component mass rate
        {12, 1, 0, 0.8f, (8 * 32.042 / massB - 0.8) * 30},
        {14, 0, 0, 35.0f, 5}, // reflux rate
        {16, 0, 0, 1.0f, 0},  // beyond the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        modec = c.mode;
        icspe = c.i;
        jcspe = c.k;
        xcspe = c.value;
        EXPECT_NEAR(scds_spec_residual(a, b, -1e6), c.expected, 1e-4 * (1 + std::fabs(c.expected)));
    }
    // Mode 15: the mass flow of a.
    modec = 15;
    xcspe = 1000.0f;
    EXPECT_NEAR(scds_spec_residual(a, b, 0), 30 * 32.042 + 10 * 18.015 - 1000, 1e-2);
}

} // namespace vq4::scd::sc_target_residual_test
