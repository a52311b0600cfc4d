// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous simultaneous-correction column's tridiagonal component balance against a system
/// solved by hand, and its three-phase start by the components' normal boiling points.
#include "previous/legacycalc/columns/ScInitProfiles.h"

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "previous/legacycalc/columns/ScState.h"

#include <gtest/gtest.h>

namespace vq4::scd::sc_init_profiles_test {

TEST(PreviousScdsInitProfiles, TridagSolvesTheHandSystem)
{
    // 3 x0 - x1 = 1; -x0 + 3 x1 - x2 = 1; -x1 + 3 x2 = 1 (c = -1 above the diagonal): by
    // symmetry x0 = x2, 3 x0 - x1 = 1 and -2 x0 + 3 x1 = 1, so x0 = 4/7 and x1 = 5/7.
    float d[3] = {3, 3, 3}, c[3] = {-1, -1, 0}, r[3] = {1, 1, 1};
    tridag(3, d, c, r);
    EXPECT_NEAR(r[0], 4.0f / 7, 1e-6f);
    EXPECT_NEAR(r[1], 5.0f / 7, 1e-6f);
    EXPECT_NEAR(r[2], 4.0f / 7, 1e-6f);
    // The last unknown is clipped at 0 before the back substitution; earlier ones are not:
    // 2 x0 - x1 = -1, -x0 + 2 x1 = -1 has x = (-1, -1); with x1 clipped, x0 = -1/2.
    float d2[2] = {2, 2}, c2[2] = {-1, 0}, r2[2] = {-1, -1};
    tridag(2, d2, c2, r2);
    EXPECT_EQ(r2[1], 0.0f);
    EXPECT_NEAR(r2[0], -0.5f, 1e-6f);
}

TEST(PreviousScdsInitProfiles, ThreePhaseStartByBoilingPoints)
{
    ::CP_RECORD light {}, heavy {};
    light.tb = 500.0f;
    heavy.tb = 700.0f;
    ::CP_RECORD* saved[2] = {cmp[0], cmp[1]};
    cmp[0] = &light;
    cmp[1] = &heavy;
    const short savedNc = ::nc;
    ::nc = 2;
    scds_reset_state();
    nstage = 3;
    nstg1 = 2;
    ibrow = 5;
    nc2 = 4;
    ic = 3;
    scds_alloc_arrays();
    SCDS_WK table {};
    scd = &table;
    table.feed_comp_total[0] = 4.0f;
    table.feed_comp_total[1] = 6.0f;
    llvd = 1;
    t[0] = 450.0f; // below both boiling points
    t[1] = 600.0f; // between them
    t[2] = 800.0f; // above both
    scds_init_profiles(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const float liquid[3][2] = {{4, 6}, {0, 6}, {0, 0}};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(at(fv, j, i), table.feed_comp_total[i]) << j << i;
            EXPECT_EQ(at(fl, j, i), liquid[j][i]) << j << i;
        }
    scds_free_arrays();
    scd = nullptr;
    scds_reset_state();
    cmp[0] = saved[0];
    cmp[1] = saved[1];
    ::nc = savedNc;
}

} // namespace vq4::scd::sc_init_profiles_test
