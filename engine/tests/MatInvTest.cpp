// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gauss-Jordan inversion and Gaussian elimination against exact answers.
#include "engine/flash/matinv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The inverse of the 4x4 Hilbert matrix H(i,j) = 1/(i+j+1) has the integer entries below
// (Hilbert 1894; e.g. Higham, Accuracy and Stability of Numerical Algorithms, section 28.1).
const double HilbertInverse4[16] = {16,  -120,  240,  -140,  -120, 1200, -2700, 1680,
                                    240, -2700, 6480, -4200, -140, 1680, -4200, 2800};

std::vector<double> hilbert(int n)
{
    std::vector<double> h(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            h[static_cast<std::size_t>(i * n + j)] = 1.0 / (i + j + 1);
    return h;
}

TEST(Dminv, HilbertInverseIsExactIntegers)
{
    auto a = hilbert(4);
    double flag = -1;
    short pc[4], pr[4];
    dminv(a.data(), 4, &flag, pc, pr);
    EXPECT_EQ(flag, 1.0);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[static_cast<std::size_t>(i)], HilbertInverse4[i], 1e-8 * 6480) << i;
}

TEST(Dminv, InverseTimesMatrixIsIdentityWithPivoting)
{
    // A matrix that needs row and column exchanges: a zero on the diagonal start.
    const double m[9] = {0, 2, 1, 3, 1, -1, 1, -2, 4};
    std::vector<double> a(m, m + 9);
    double flag;
    short pc[3], pr[3];
    dminv(a.data(), 3, &flag, pc, pr);
    ASSERT_EQ(flag, 1.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k)
                s += m[i * 3 + k] * a[static_cast<std::size_t>(k * 3 + j)];
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-13);
        }
}

TEST(Dminv, SingularAndTies)
{
    std::vector<double> zero(4, 0.0);
    double flag = 5;
    short pc[2], pr[2];
    dminv(zero.data(), 2, &flag, pc, pr);
    EXPECT_EQ(flag, 0.0);

    // Two elements share the largest magnitude: the first in row-then-column order is the pivot.
    std::vector<double> tie {1, 2, 2, 1};
    dminv(tie.data(), 2, &flag, pc, pr);
    EXPECT_EQ(flag, 1.0);
    EXPECT_EQ(pc[0], 1);
    EXPECT_EQ(pr[0], 0);
    // inverse of [[1,2],[2,1]] is [[-1/3, 2/3],[2/3,-1/3]]
    EXPECT_NEAR(tie[0], -1.0 / 3, 1e-15);
    EXPECT_NEAR(tie[1], 2.0 / 3, 1e-15);
}

TEST(Minv, LimitsResultsToSinglePrecisionRange)
{
    float a[4] = {1e-39f, 0.0f, 0.0f, 4.0f}; // inverse 1e39 and 0.25
    float flag;
    short pc[2], pr[2];
    minv(a, 2, &flag, pc, pr);
    EXPECT_EQ(flag, 1.0f);
    EXPECT_EQ(a[0], 1e38f);
    EXPECT_EQ(a[1], 0.0f);
    EXPECT_FLOAT_EQ(a[3], 0.25f);
}

TEST(Dgelg, SolvesSeveralRightHandSidesColumnMajor)
{
    // 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3  ->  x = 2, y = 3, z = -1
    // (the worked example of Gaussian elimination in most linear algebra texts).
    double a[9] = {2, -3, -2, 1, -1, 1, -1, 2, 2}; // column after column
    double r[6] = {8, -11, -3, /* second system: solution (1,1,1) */ 2, -2, 1};
    short ier = 9;
    dgelg(r, a, 3, 2, 1e-12, &ier);
    EXPECT_EQ(ier, 0);
    EXPECT_NEAR(r[0], 2, 1e-12);
    EXPECT_NEAR(r[1], 3, 1e-12);
    EXPECT_NEAR(r[2], -1, 1e-12);
    EXPECT_NEAR(r[3], 1, 1e-12);
    EXPECT_NEAR(r[4], 1, 1e-12);
    EXPECT_NEAR(r[5], 1, 1e-12);
}

TEST(Dgelg, OneByOneSingularAndLostSignificance)
{
    double a1[1] = {4};
    double r1[1] = {10};
    short ier;
    dgelg(r1, a1, 1, 1, 0.0, &ier);
    EXPECT_EQ(ier, 0);
    EXPECT_DOUBLE_EQ(r1[0], 2.5);

    double zero[4] = {0, 0, 0, 0};
    double rz[2] = {1, 1};
    dgelg(rz, zero, 2, 1, 1e-6, &ier);
    EXPECT_EQ(ier, -1);

    short dummy = 0;
    dgelg(rz, zero, 0, 1, 1e-6, &dummy);
    EXPECT_EQ(dummy, -1);

    // Nearly singular: the second pivot falls below eps times the largest element, which is
    // reported as a warning at step 2 (ier = 1), and the solution x = (1, 1) is still computed.
    double a[4] = {1, 1, 1, 1 + 1e-6};
    double r[2] = {2, 2 + 1e-6};
    dgelg(r, a, 2, 1, 1e-4, &ier);
    EXPECT_EQ(ier, 1);
    EXPECT_NEAR(r[0], 1, 1e-6);
    EXPECT_NEAR(r[1], 1, 1e-6);
}

TEST(Gelg, LeavesArraysAloneWhenSingular)
{
    float a[4] = {0, 0, 0, 0};
    float r[2] = {3, 4};
    short ier;
    gelg(r, a, 2, 1, 1e-6, &ier);
    EXPECT_EQ(ier, -1);
    EXPECT_EQ(r[0], 3.0f);
    EXPECT_EQ(r[1], 4.0f);

    float b[4] = {2, 0, 0, 4};
    float rb[2] = {2, 8};
    gelg(rb, b, 2, 1, 1e-6, &ier);
    EXPECT_EQ(ier, 0);
    EXPECT_FLOAT_EQ(rb[0], 1.0f);
    EXPECT_FLOAT_EQ(rb[1], 2.0f);
}

} // namespace
