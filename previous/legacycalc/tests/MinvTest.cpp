// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's single-precision matrix inversion against inverses worked out by hand
/// (the adjugate over the determinant).
#include "previous/legacycalc/columns/Minv.h"

#include <gtest/gtest.h>

#include <vector>

namespace minv_test {

/// The matrix given row by row, stored as the routine stores it: (r, c) at r + n c.
std::vector<float> stored(int n, const std::vector<float>& byRows)
{
    std::vector<float> a(std::size_t(n * n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            a[std::size_t(r + n * c)] = byRows[std::size_t(r * n + c)];
    return a;
}

TEST(PreviousMinv, InversesMatchTheHandAdjugates)
{
    struct Case
    {
        const char* name;
        int n;
        std::vector<float> a, inverse; // row by row
    };
    const Case cases[] = {
        {"identity", 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        // The largest elements off the diagonal: both interchanges carry their signs.
        {"exchange", 2, {0, 1, 1, 0}, {0, 1, 1, 0}},
        {"two by two", 2, {1, 2, 3, 4}, {-2, 1, 1.5f, -0.5f}},
        // det = 4 (18 - 5) - 7 (9 - 2) + 2 (15 - 12) = 9; inverse = cofactors transposed / 9.
        {"three by three",
         3,
         {4, 7, 2, 3, 6, 1, 2, 5, 3},
         {13.0f / 9, -11.0f / 9, -5.0f / 9, -7.0f / 9, 8.0f / 9, 2.0f / 9, 3.0f / 9, -6.0f / 9,
          3.0f / 9}},
        {"one by one", 1, {-4}, {-0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> a = stored(c.n, c.a);
        const std::vector<float> expected = stored(c.n, c.inverse);
        std::vector<short> rows(static_cast<std::size_t>(c.n)), cols(static_cast<std::size_t>(c.n));
        float status = -1.0f;
        vq4::minv(a.data(), short(c.n), &status, rows.data(), cols.data());
        EXPECT_EQ(status, 1.0f);
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], expected[i], 2e-6f) << i;
    }
    // The identity needs no interchange.
    std::vector<float> a = stored(2, {1, 0, 0, 1});
    short rows[2] = {9, 9}, cols[2] = {9, 9};
    float status = 0.0f;
    vq4::minv(a.data(), 2, &status, rows, cols);
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[1], 1);
    EXPECT_EQ(cols[0], 0);
    EXPECT_EQ(cols[1], 1);
}

TEST(PreviousMinv, ASingularMatrixStopsWithStatusZero)
{
    // A zero row: after the first step the remaining block is all zero.
    for (const std::vector<float>& m :
         {std::vector<float> {1, 2, 0, 0}, std::vector<float> {1, 2, 3, 2, 4, 6, 1, 1, 1},
          std::vector<float> {0}}) {
        const int n = m.size() == 4 ? 2 : (m.size() == 9 ? 3 : 1);
        std::vector<float> a = stored(n, m);
        std::vector<short> rows(static_cast<std::size_t>(n)), cols(static_cast<std::size_t>(n));
        float status = 1.0f;
        vq4::minv(a.data(), short(n), &status, rows.data(), cols.data());
        EXPECT_EQ(status, 0.0f) << n;
    }
}

} // namespace minv_test
