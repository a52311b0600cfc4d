// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's dense solver with complete pivoting against systems whose solutions are
/// known: a matrix whose inverse is worked out by hand (the adjugate over the determinant), a
/// permutation, a one-by-one system, and its failure and loss-of-significance codes.
#include "previous/legacycalc/columns/DenseSolve.h"

#include <gtest/gtest.h>

#include <vector>

namespace dense_solve_test {

/// The matrix given row by row, stored column after column: (i, j) at i + m j.
std::vector<double> byColumns(int m, const std::vector<double>& rows)
{
    std::vector<double> a(std::size_t(m * m));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            a[std::size_t(i + m * j)] = rows[std::size_t(i * m + j)];
    return a;
}

std::vector<double> identity(int m)
{
    std::vector<double> r(std::size_t(m * m), 0.0);
    for (int i = 0; i < m; ++i)
        r[std::size_t(i + m * i)] = 1.0;
    return r;
}

TEST(PreviousDenseSolve, IdentityRightHandSidesGiveTheHandInverse)
{
    struct Case
    {
        const char* name;
        int m;
        std::vector<double> a, inverse; // row by row
    };
    const Case cases[] = {
        // det = 4 (18 - 5) - 7 (9 - 2) + 2 (15 - 12) = 9; inverse = cofactors transposed / 9.
        {"three by three",
         3,
         {4, 7, 2, 3, 6, 1, 2, 5, 3},
         {13.0 / 9, -11.0 / 9, -5.0 / 9, -7.0 / 9, 8.0 / 9, 2.0 / 9, 3.0 / 9, -6.0 / 9, 3.0 / 9}},
        // The largest element in a corner off the diagonal: row and column interchanges.
        {"exchange", 3, {0, 0, 5, 0, 2, 0, 1, 0, 0}, {0, 0, 1, 0, 0.5, 0, 0.2, 0, 0}},
        // [[2, 1], [1, 3]]: det 5, inverse [[3, -1], [-1, 2]] / 5.
        {"two by two", 2, {2, 1, 1, 3}, {0.6, -0.2, -0.2, 0.4}},
        {"one by one", 1, {-4}, {-0.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> a = byColumns(c.m, c.a), r = identity(c.m);
        short ier = 99;
        vq4::dgelg(r.data(), a.data(), short(c.m), short(c.m), 1e-12, &ier);
        EXPECT_EQ(ier, 0);
        const std::vector<double> expected = byColumns(c.m, c.inverse);
        for (std::size_t q = 0; q < r.size(); ++q)
            EXPECT_NEAR(r[q], expected[q], 1e-12) << q;
    }
}

TEST(PreviousDenseSolve, SinglePrecisionEntrySolvesTheSameSystem)
{
    // 4 x + 7 y + 2 z = 13, 3 x + 6 y + z = 10, 2 x + 5 y + 3 z = 10: x = y = z = 1.
    const std::vector<double> a = byColumns(3, {4, 7, 2, 3, 6, 1, 2, 5, 3});
    std::vector<float> af(a.begin(), a.end()), r = {13, 10, 10};
    short ier = 99;
    vq4::gelg(r.data(), af.data(), 3, 1, 1e-6, &ier);
    EXPECT_EQ(ier, 0);
    for (float x : r)
        EXPECT_NEAR(x, 1.0f, 1e-6f);
    // No matrix: nothing solved, nothing touched.
    r = {7};
    vq4::gelg(r.data(), af.data(), 0, 1, 1e-6, &ier);
    EXPECT_EQ(ier, -1);
    EXPECT_EQ(r[0], 7.0f);
}

TEST(PreviousDenseSolve, FailureAndLossOfSignificanceCodes)
{
    short ier = 0;
    // A zero matrix: the first pivot is 0.
    std::vector<double> a(4, 0.0), r = {1, 1};
    vq4::dgelg(r.data(), a.data(), 2, 1, 1e-12, &ier);
    EXPECT_EQ(ier, -1);
    // Every element below 1e-80: singular for the solver although not in exact arithmetic.
    a = byColumns(2, {1e-81, 0, 0, 1e-81});
    r = {1, 1};
    vq4::dgelg(r.data(), a.data(), 2, 1, 1e-12, &ier);
    EXPECT_EQ(ier, -1);
    // diag(1, 1e-8) with eps 1e-6: the second pivot is below eps x 1, so ier = 2 - 1; solved.
    a = byColumns(2, {1, 0, 0, 1e-8});
    r = {3, 2e-8};
    vq4::dgelg(r.data(), a.data(), 2, 1, 1e-6, &ier);
    EXPECT_EQ(ier, 1);
    EXPECT_NEAR(r[0], 3.0, 1e-12);
    EXPECT_NEAR(r[1], 2.0, 1e-6);
    // No right-hand side: the matrix is still reduced, the code reported.
    a = byColumns(2, {2, 1, 1, 3});
    vq4::dgelg(r.data(), a.data(), 2, 0, 1e-12, &ier);
    EXPECT_EQ(ier, 0);
    // The largest element, 3, lies in column 2: the first step records one column interchange.
    EXPECT_EQ(a[0], 1.0);
    // A right-hand side entry below 1e-20 moved into the pivot row becomes exactly 0.
    a = byColumns(1, {2});
    r = {1e-21};
    vq4::dgelg(r.data(), a.data(), 1, 1, 1e-12, &ier);
    EXPECT_EQ(r[0], 0.0);
}

} // namespace dense_solve_test
