// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SQP optimiser against the published optima of Hock and Schittkowski, "Test Examples for
/// Nonlinear Programming Codes" (Lecture Notes in Economics and Mathematical Systems 187,
/// Springer 1981): problem 35 (a convex quadratic with a linear inequality), problem 71 (an
/// equality, a product inequality and bounds) and problem 21 (an infeasible start whose optimum
/// lies on a bound); its end states; and the dense kernels against hand-worked values.
#include "columns/Sqp.h"

#include "columns/SqpKernels.h"
#include "columns/SqpQp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// One run of the optimiser.
struct SqpRun
{
    int status = -99, iterations = -1;
    double f = 0, f0 = 0;
    std::vector<double> x, lambda;
    std::string log;
};

SqpRun minimise(int n,
                int m,
                int meq,
                std::vector<double> x,
                const SqpEvaluation& fcn,
                int maxit = 100,
                int lda = 0,
                int iprint = 0)
{
    SqpRun r;
    if (lda == 0)
        lda = n + 1;
    std::vector<double> g(std::size_t(n), 0.0), c(std::size_t(m) + 1, 0.0);
    std::vector<double> a((std::size_t(m) + 1) * std::size_t(lda), 0.0);
    r.lambda.assign(std::size_t(m) + 1, 0.0);
    std::FILE* log = iprint > 0 ? std::tmpfile() : nullptr;
    sqp_solve(fcn, n, m, meq, x.data(), r.f, g.data(), c.data(), a.data(), lda, r.lambda.data(),
              1e-10, iprint, log, maxit, r.status, r.iterations, r.f0);
    if (log) {
        std::rewind(log);
        char buf[4096];
        std::size_t got = 0;
        while ((got = std::fread(buf, 1, sizeof buf, log)) > 0)
            r.log.append(buf, got);
        std::fclose(log);
    }
    r.x = x;
    return r;
}

/// Problem 35: f = 9 - 8x1 - 6x2 - 4x3 + 2x1^2 + 2x2^2 + x3^2 + 2x1x2 + 2x1x3,
/// 3 - x1 - x2 - 2x3 >= 0, x >= 0; start (0.5, 0.5, 0.5).
void hs35(int,
          int,
          int request,
          const double* x,
          double& f,
          double* g,
          double* c,
          double* a,
          int lda,
          int&,
          double* h)
{
    f = 9 - 8 * x[0] - 6 * x[1] - 4 * x[2] + 2 * x[0] * x[0] + 2 * x[1] * x[1] + x[2] * x[2] +
        2 * x[0] * x[1] + 2 * x[0] * x[2];
    c[0] = 3 - x[0] - x[1] - 2 * x[2];
    for (int j = 0; j < 3; ++j)
        c[1 + j] = x[j];
    if (request != 1) {
        g[0] = -8 + 4 * x[0] + 2 * x[1] + 2 * x[2];
        g[1] = -6 + 4 * x[1] + 2 * x[0];
        g[2] = -4 + 2 * x[2] + 2 * x[0];
        const double rows[4][3] = {{-1, -1, -2}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j)
                a[i * lda + j] = rows[i][j];
    }
    if (request == 3) {
        h[0] = 4;
        h[1] = 4;
        h[2] = 2;
    }
}

/// Problem 71: f = x1 x4 (x1 + x2 + x3) + x3, x1^2 + x2^2 + x3^2 + x4^2 = 40, x1 x2 x3 x4 >= 25,
/// 1 <= x <= 5; start (1, 5, 5, 1).
void hs71(int,
          int,
          int request,
          const double* x,
          double& f,
          double* g,
          double* c,
          double* a,
          int lda,
          int&,
          double* h)
{
    f = x[0] * x[3] * (x[0] + x[1] + x[2]) + x[2];
    c[0] = x[0] * x[0] + x[1] * x[1] + x[2] * x[2] + x[3] * x[3] - 40;
    c[1] = x[0] * x[1] * x[2] * x[3] - 25;
    for (int j = 0; j < 4; ++j) {
        c[2 + j] = x[j] - 1;
        c[6 + j] = 5 - x[j];
    }
    if (request != 1) {
        g[0] = x[3] * (2 * x[0] + x[1] + x[2]);
        g[1] = x[0] * x[3];
        g[2] = x[0] * x[3] + 1;
        g[3] = x[0] * (x[0] + x[1] + x[2]);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 4; ++j)
                a[i * lda + j] = 0;
        for (int j = 0; j < 4; ++j) {
            a[j] = 2 * x[j];
            double p = 1;
            for (int k = 0; k < 4; ++k)
                if (k != j)
                    p *= x[k];
            a[lda + j] = p;
            a[(2 + j) * lda + j] = 1;
            a[(6 + j) * lda + j] = -1;
        }
    }
    if (request == 3) {
        h[0] = 2 * x[3];
        h[1] = h[2] = h[3] = 0;
    }
}

/// Problem 21: f = 0.01 x1^2 + x2^2 - 100, 10x1 - x2 - 10 >= 0, 2 <= x1 <= 50, -50 <= x2 <= 50;
/// start (-1, -1), where the first two constraints are violated.
void hs21(int,
          int,
          int request,
          const double* x,
          double& f,
          double* g,
          double* c,
          double* a,
          int lda,
          int&,
          double* h)
{
    f = 0.01 * x[0] * x[0] + x[1] * x[1] - 100;
    c[0] = 10 * x[0] - x[1] - 10;
    c[1] = x[0] - 2;
    c[2] = 50 - x[0];
    c[3] = x[1] + 50;
    c[4] = 50 - x[1];
    if (request != 1) {
        g[0] = 0.02 * x[0];
        g[1] = 2 * x[1];
        const double rows[5][2] = {{10, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 2; ++j)
                a[i * lda + j] = rows[i][j];
    }
    if (request == 3) {
        h[0] = 0.02;
        h[1] = 2;
    }
}

TEST(Sqp, ReachesThePublishedOptima)
{
    // Problem 35: x* = (4/3, 7/9, 4/9), f* = 1/9, the linear constraint active.
    SqpRun r = minimise(3, 4, 0, {0.5, 0.5, 0.5}, hs35);
    EXPECT_EQ(r.status, SqpConverged);
    EXPECT_NEAR(r.f, 1.0 / 9.0, 1e-9);
    EXPECT_NEAR(r.x[0], 4.0 / 3.0, 1e-6);
    EXPECT_NEAR(r.x[1], 7.0 / 9.0, 1e-6);
    EXPECT_NEAR(r.x[2], 4.0 / 9.0, 1e-6);
    EXPECT_DOUBLE_EQ(r.f0, 2.25); // f at the start point, by hand
    // The multiplier of the active constraint: grad f = lambda grad c at the optimum,
    // -8 + 16/3 + 14/9 + 8/9 = -2/9 = -lambda, so lambda = 2/9.
    EXPECT_NEAR(r.lambda[0], 2.0 / 9.0, 1e-6);
    EXPECT_NEAR(r.lambda[1], 0.0, 1e-9);

    // Problem 71: x* = (1, 4.7429994, 3.8211503, 1.3794082), f* = 17.0140173.
    r = minimise(4, 10, 1, {1, 5, 5, 1}, hs71);
    EXPECT_EQ(r.status, SqpConverged);
    EXPECT_NEAR(r.f, 17.0140173, 1e-6);
    const double x71[4] = {1.0, 4.7429994, 3.8211503, 1.3794082};
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(r.x[std::size_t(j)], x71[j], 1e-5) << j;
    EXPECT_DOUBLE_EQ(r.f0, 16.0); // 1 * 1 * 11 + 5

    // Problem 21: x* = (2, 0) on the lower bound of x1, f* = -99.96, from an infeasible start.
    r = minimise(2, 5, 0, {-1, -1}, hs21);
    EXPECT_EQ(r.status, SqpConverged);
    EXPECT_NEAR(r.f, -99.96, 1e-8);
    EXPECT_NEAR(r.x[0], 2.0, 1e-7);
    EXPECT_NEAR(r.x[1], 0.0, 1e-7);
    // The bound's multiplier: df/dx1 = 0.02 x1 = 0.04.
    EXPECT_NEAR(r.lambda[1], 0.04, 1e-6);
}

TEST(Sqp, EndStates)
{
    // Rejected arguments: nothing is evaluated.
    int calls = 0;
    auto counting = [&calls](int n, int m, int request, const double* x, double& f, double* g,
                             double* c, double* a, int lda, int& status, double* h) {
        ++calls;
        hs35(n, m, request, x, f, g, c, a, lda, status, h);
    };
    SqpRun r = minimise(3, 4, 0, {0.5, 0.5, 0.5}, counting, 100, 3);
    EXPECT_EQ(r.status, SqpRejected);
    EXPECT_EQ(r.iterations, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(r.x, (std::vector<double> {0.5, 0.5, 0.5}));

    // No iterations allowed: the first evaluation only, counted as iteration 1.
    r = minimise(3, 4, 0, {0.5, 0.5, 0.5}, counting, 0);
    EXPECT_EQ(r.status, SqpIterationLimit);
    EXPECT_EQ(r.iterations, 1);
    EXPECT_EQ(calls, 1);

    // A stop asked for by the evaluation at the first call.
    auto stopping = [](int, int, int, const double*, double& f, double*, double*, double*, int,
                       int& status, double*) {
        f = 1.0;
        status = -1;
    };
    r = minimise(3, 4, 0, {0.5, 0.5, 0.5}, stopping);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.iterations, 0);

    // Inconsistent constraints: x1 >= 1 and -x1 - 1 >= 0 have no common point.
    auto inconsistent = [](int, int, int request, const double* x, double& f, double* g, double* c,
                           double* a, int lda, int&, double*) {
        f = x[0] * x[0];
        c[0] = x[0] - 1;
        c[1] = -x[0] - 1;
        if (request != 1) {
            g[0] = 2 * x[0];
            a[0] = 1;
            a[lda] = -1;
        }
    };
    r = minimise(1, 2, 0, {0.0}, inconsistent);
    EXPECT_EQ(r.status, SqpInconsistent);

    // The iteration log names each iteration, its variables and its objective.
    r = minimise(3, 4, 0, {0.5, 0.5, 0.5}, hs35, 100, 0, 3);
    EXPECT_NE(r.log.find("\n*** SQP Iteration 1 ***\nX[  0] =   5.00000e-01\n"), std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find("\nObjective Function (FO) =   2.25000e+00\n"), std::string::npos);
    EXPECT_NE(r.log.find("\nLine Search Stepsize Alpha =   1.00000e+00\n"), std::string::npos);
}

TEST(SqpKernels, FactorInvertAndNorm)
{
    // A = [[4, 3], [6, 3]] (column-major {4, 6, 3, 3}): the inverse is [[-0.5, 0.5], [1, -2/3]].
    double A[4] = {4, 6, 3, 3};
    double work[2];
    int ipvt[2], status = 0;
    mat_invert(A, 2, 2, work, ipvt, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ipvt[0], 2); // the larger pivot, 6, in row 2
    EXPECT_NEAR(A[0], -0.5, 1e-15);
    EXPECT_NEAR(A[1], 1.0, 1e-15);
    EXPECT_NEAR(A[2], 0.5, 1e-15);
    EXPECT_NEAR(A[3], -2.0 / 3.0, 1e-15);

    // Equal candidates: the upper row is the pivot.
    double T[4] = {2, -2, 1, 5};
    int info = -1;
    lu_factor(T, 2, 2, ipvt, info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(ipvt[0], 1);

    // A 1 x 1 zero matrix: info 1, no inverse, the singular-matrix line.
    std::FILE* log = std::tmpfile();
    sqp_set_print_file(log);
    double Z[1] = {0.0};
    lu_factor(Z, 1, 1, ipvt, info);
    EXPECT_EQ(info, 1);
    mat_invert(Z, 1, 1, work, ipvt, status);
    EXPECT_EQ(status, 2);
    // A zero vector: norm 0, one note per zero met.
    const double zeros[2] = {0.0, 0.0};
    EXPECT_EQ(vec_norm2(2, zeros), 0.0);
    sqp_set_print_file(nullptr);
    std::rewind(log);
    std::string text(400, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), log));
    std::fclose(log);
    EXPECT_EQ(text, "\n***  SINGULAR MATRIX IN QUADRATIC PROGRAMMING PROBLEM',.\n"
                    "**** L40 X3MAX = 0.\n**** L40 X3MAX = 0.\n");

    // Components of 1e-25 and 1e25: 1e25 without overflow or underflow; 3-4-5 in between.
    const double wide[3] = {1e-25, 1e25, 1e-25};
    EXPECT_DOUBLE_EQ(vec_norm2(3, wide), 1e25);
    const double mid[2] = {3.0, 4.0};
    EXPECT_DOUBLE_EQ(vec_norm2(2, mid), 5.0);

    // The signed dot product in its four modes, and a negative stride.
    const double u[3] = {1, 2, 3}, v[3] = {4, 5, 6};
    double r = 0;
    dot_combine(u, 1, v, 1, 1.0, r, 3, 0);
    EXPECT_EQ(r, 33.0);
    dot_combine(u, 1, v, 1, 1.0, r, 3, 1);
    EXPECT_EQ(r, -31.0);
    dot_combine(u, 1, v, 1, 1.0, r, 3, 2);
    EXPECT_EQ(r, 31.0);
    dot_combine(u, 1, v, 1, 1.0, r, 3, 3);
    EXPECT_EQ(r, -33.0);
    dot_combine(u, 1, v, -1, 0.0, r, 3, 0); // 1*6 + 2*5 + 3*4
    EXPECT_EQ(r, 28.0);
}

TEST(SqpSubproblem, BoundsOnlyAndRelaxedSteps)
{
    // No constraints: the Newton step -B^-1 g with xi at its upper bound.
    qp_subproblem s(2, 0, 0);
    const double B[9] = {2, 0, 0, 0, 4, 0, 0, 0, 0};
    const double g[2] = {-2, 8};
    EXPECT_EQ(s.solve(B, 3, g, nullptr, nullptr, 3), 1);
    EXPECT_NEAR(s.d[0], 1.0, 1e-12);
    EXPECT_NEAR(s.d[1], -2.0, 1e-12);
    EXPECT_NEAR(s.xi, 1.0, 1e-9);

    // A violated linearisation that the full step meets: d1 >= 3 (c = -3), xi = 1.
    qp_subproblem t(2, 1, 0);
    double a[3] = {1, 0, 0};
    const double c[1] = {-3};
    EXPECT_EQ(t.solve(B, 3, g, c, a, 3), 1);
    EXPECT_EQ(a[2], -3.0); // the row's coefficient of xi
    EXPECT_NEAR(t.d[0], 3.0, 1e-9);
    EXPECT_NEAR(t.d[1], -2.0, 1e-9);
    // Its multiplier: B d + g = lambda a, 2 * 3 - 2 = 4.
    EXPECT_NEAR(t.lambda[0], 4.0, 1e-6);
}

} // namespace
