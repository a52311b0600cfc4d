// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Broyden, global Broyden and bisection on problems with known roots.
#include "engine/flash/solvers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

int s_evaluations = 0;

double maxAbs(int n, const double* f)
{
    double m = 0.0;
    for (int i = 0; i < n; ++i)
        m = std::max(m, std::fabs(f[i]));
    return m;
}

// F1 = 10 (x2 - x1^2), F2 = 1 - x1: the gradient system of Rosenbrock's function, root (1, 1)
// (Dennis and Schnabel, Numerical Methods for Unconstrained Optimization, appendix B).
short rosenbrock(short n, double* x, double* f, double* err)
{
    ++s_evaluations;
    f[0] = 10.0 * (x[1] - x[0] * x[0]);
    f[1] = 1.0 - x[0];
    *err = maxAbs(n, f);
    return 0;
}

// x^2 + y^2 = 4 and e^x + y = 1: a root near (-1.8163, 0.8374); checked by substitution below.
short circleExp(short n, double* x, double* f, double* err)
{
    ++s_evaluations;
    f[0] = x[0] * x[0] + x[1] * x[1] - 4.0;
    f[1] = std::exp(x[0]) + x[1] - 1.0;
    *err = maxAbs(n, f);
    return 0;
}

short cubeRootOfTwo(short, double* x, double* f, double* err)
{
    f[0] = x[0] * x[0] * x[0] - 2.0;
    *err = std::fabs(f[0]);
    return 0;
}

short positive(short, double* x, double* f, double* err)
{
    f[0] = (x[0] - 3.0) * (x[0] - 3.0) + 1.0;
    *err = f[0];
    return 0;
}

struct Problem
{
    const char* name;
    SolverFcn fn;
    double x0[2];
};

class BroydenSolves : public testing::TestWithParam<Problem>
{
};

TEST_P(BroydenSolves, BothSolversReachTheRoot)
{
    const auto& p = GetParam();
    double lo[2] = {-10, -10}, hi[2] = {10, 10}, step[2] = {1, 1}, pert[2] = {0, 0};
    double f[2], J[4];
    for (int variant = 0; variant < 3; ++variant) {
        double x[2] = {p.x0[0], p.x0[1]};
        short status = -1;
        if (variant == 2)
            GlobalBroyden(1, 0, 2, p.fn, x, 1e-10, 1e-12, 100, 0, lo, hi, step, pert, f, &status,
                          J);
        else
            Broyden(1, static_cast<short>(variant), 2, p.fn, x, 1e-10, 1e-12, 100, 0, lo, hi, step,
                    f, &status, J);
        ASSERT_EQ(status, 0) << "variant " << variant;
        double check[2], err;
        p.fn(2, x, check, &err);
        EXPECT_LT(err, 1e-9) << "variant " << variant;
        EXPECT_LT(maxAbs(2, f), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Known,
                         BroydenSolves,
                         testing::Values(Problem {"Rosenbrock", rosenbrock, {-1.2, 1.0}},
                                         Problem {"CircleExp", circleExp, {-1.0, 1.0}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(Broyden, RosenbrockRootIsOneOne)
{
    double lo[2] = {-10, -10}, hi[2] = {10, 10}, step[2] = {1, 1};
    double x[2] = {-1.2, 1.0}, f[2], J[4];
    short status;
    Broyden(1, 0, 2, rosenbrock, x, 1e-12, 1e-14, 100, 0, lo, hi, step, f, &status, J);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(x[0], 1.0, 1e-10);
    EXPECT_NEAR(x[1], 1.0, 1e-10);
}

TEST(Broyden, IterationLimitAndBounds)
{
    // The root lies outside the upper bounds: the solver stops at the limit with status 3.
    double lo[2] = {-10, -10}, hi[2] = {0.5, 0.5}, step[2] = {1, 1};
    double x[2] = {-1.2, 1.0}, f[2], J[4];
    short status;
    Broyden(1, 0, 2, rosenbrock, x, 1e-12, 1e-14, 8, 0, lo, hi, step, f, &status, J);
    EXPECT_NE(status, 0);
    EXPECT_LE(x[0], 0.5);
    EXPECT_LE(x[1], 0.5);
}

TEST(GlobalBroyden, ConvergedStartReturnsWithoutIterating)
{
    double lo[2] = {-10, -10}, hi[2] = {10, 10}, step[2] = {1, 1}, pert[2] = {0, 0};
    double x[2] = {1.0, 1.0}, f[2], J[4];
    short status;
    s_evaluations = 0;
    GlobalBroyden(2, 0, 2, rosenbrock, x, 1e-8, 1e-10, 50, 0, lo, hi, step, pert, f, &status, J);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(s_evaluations, 1);
}

TEST(BiSec, FindsCubeRootAndReportsMissingBracket)
{
    double x = 0, fx = 0;
    EXPECT_EQ(BiSec(0.0, 2.0, 1e-12, cubeRootOfTwo, &x, &fx), 1);
    EXPECT_NEAR(x, 1.2599210498948732, 1e-5); // 2^(1/3)
    // No sign change: the end with the smaller residual, not the midpoint.
    EXPECT_EQ(BiSec(0.0, 2.5, 1e-8, positive, &x, &fx), 0);
    EXPECT_DOUBLE_EQ(x, 2.5);
    EXPECT_DOUBLE_EQ(fx, 1.25);
}

TEST(QuadriticFit, ParabolaThroughThreePoints)
{
    // y = 2x^2 - 3x + 1 at x = 0, 1, 2 gives 1, 0, 3.
    double a, b, c;
    QuadriticFitABC(0, 1, 1, 0, 2, 3, &a, &b, &c);
    EXPECT_NEAR(a, 2, 1e-12);
    EXPECT_NEAR(b, -3, 1e-12);
    EXPECT_NEAR(c, 1, 1e-12);
    QuadriticFitABC(0, 1, 1, 2, 2, 3, &a, &b, &c); // collinear: no curvature
    EXPECT_EQ(a, 0.0);
    EXPECT_NEAR(b, 1, 1e-12);
}

} // namespace
