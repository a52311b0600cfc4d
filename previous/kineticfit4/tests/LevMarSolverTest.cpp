// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bounded Levenberg-Marquardt solver of the rate fit on problems with closed-form answers:
/// a straight line through three points, first-order Arrhenius decay at two temperatures, a bound
/// that holds the unconstrained minimum out, and its input checks and edge cases.
#include "previous/kineticfit4/LevMarSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace vq4;

// The data of the problem being solved and the count of objective calls (the objective is a plain
// function, as the solver calls it).
struct LevMarProblem
{
    std::vector<double> t;
    std::vector<double> temperature;
    std::vector<double> y;
    int calls = 0;
};
LevMarProblem* g_problem = nullptr;

// Moves each value onto its bound when outside (the fit's objective does the same).
void clampToTable(NkVector& x, const INITPARA* table)
{
    if (!table)
        return;
    for (int j = 0; j < x.GetSize(); ++j)
        x[j] = std::min(std::max(x[j], table[j].lowerBound), table[j].upperBound);
}

void lineResiduals(NkVector& x, NkVector& fvec, INITPARA* table, RATE_REGR*)
{
    ++g_problem->calls;
    clampToTable(x, table);
    for (std::size_t i = 0; i < g_problem->t.size(); ++i)
        fvec[static_cast<int>(i)] = g_problem->y[i] - (x[0] + x[1] * g_problem->t[i]);
}

// C_A / C_A0 = exp(-k t), k = A exp(-E / (R T)), R = 1.987 Btu/(lbmol R).
double arrhenius(double a, double e, double t, double temperature)
{
    return std::exp(-a * std::exp(-e / (1.987 * temperature)) * t);
}

void decayResiduals(NkVector& x, NkVector& fvec, INITPARA* table, RATE_REGR*)
{
    ++g_problem->calls;
    clampToTable(x, table);
    for (std::size_t i = 0; i < g_problem->t.size(); ++i)
        fvec[static_cast<int>(i)] =
            g_problem->y[i] - arrhenius(x[0], x[1], g_problem->t[i], g_problem->temperature[i]);
}

struct LevMarRun
{
    int info = 0;
    int nfev = 0;
    NkVector fvec;
};

LevMarRun minimize(LevMarSolver& solver, RateObjective fcn, NkVector& x, int evaluate = 1)
{
    LevMarRun run;
    NkMatrix fjac;
    NkIntVector ipvt;
    NkVector qtf;
    run.fvec = NkVector(solver.residualCount(), 0.0);
    run.info = solver.Minimize(evaluate, fcn, x, run.fvec, 1e-7, 1e-7, 1e-7, 500, 1e-5, 1, 0.1, 0,
                               run.nfev, fjac, solver.residualCount(), ipvt, qtf, nullptr);
    return run;
}

TEST(LevMarSolver, MachineConstantsAndNorm)
{
    EXPECT_EQ(LevMarSolver::MachineConstant(1), 5.421010862e-20);
    EXPECT_EQ(LevMarSolver::MachineConstant(2), 1.40129846e-45);
    EXPECT_EQ(LevMarSolver::MachineConstant(3), 1.00000007e+38);
    LevMarSolver solver(2, nullptr, 2);
    // 3-4-5 triangles at ordinary, tiny (below 3.834e-20) and huge (above 1.304e19 / 2) scales,
    // and a mix of scales whose small part vanishes beside the large.
    const double scales[] = {1.0, 1e-30, 1e200};
    for (double s : scales) {
        NkVector v(2, 0.0);
        v[0] = 3 * s;
        v[1] = 4 * s;
        EXPECT_NEAR(solver.EuclideanNorm(2, v), 5 * s, 1e-14 * 5 * s) << s;
    }
    NkVector mixed(3, 0.0);
    mixed[0] = 3e-25;
    mixed[1] = 4.0;
    mixed[2] = 3.0;
    EXPECT_NEAR(solver.EuclideanNorm(3, mixed), 5.0, 1e-14);
    EXPECT_NEAR(solver.EuclideanNorm(1, mixed), 3e-25, 1e-39); // the first count elements only
}

TEST(LevMarSolver, StraightLineThroughThreePointsMatchesTheNormalEquations)
{
    // Points (0, 1), (1, 3), (2, 4): slope = sum (t - 1)(y - 8/3) / sum (t - 1)^2 = 3 / 2,
    // intercept = 8/3 - 3/2 = 7/6; residuals -1/6, 1/3, -1/6, their norm sqrt(1/6).
    LevMarProblem problem {{0, 1, 2}, {0, 0, 0}, {1, 3, 4}};
    g_problem = &problem;
    LevMarSolver solver(2, nullptr, 3);
    NkVector x(2, 10.0);
    const LevMarRun run = minimize(solver, lineResiduals, x);
    EXPECT_GE(run.info, 1);
    EXPECT_LE(run.info, 4);
    EXPECT_NEAR(x[0], 7.0 / 6.0, 1e-6);
    EXPECT_NEAR(x[1], 1.5, 1e-6);
    EXPECT_NEAR(solver.EuclideanNorm(3, run.fvec), std::sqrt(1.0 / 6.0), 1e-8);
    EXPECT_EQ(run.nfev, problem.calls);
}

TEST(LevMarSolver, ArrheniusDecayAtTwoTemperaturesFromATenfoldStart)
{
    // A = 1e4 1/h, E = 10000 Btu/lbmol: k(600 R) = 1e4 exp(-10000 / 1192.2) = 2.28 1/h and
    // k(660 R) = 1e4 exp(-10000 / 1311.42) = 4.88 1/h; points every 0.1 h up to 1 h.
    const double a = 1.0e4;
    const double e = 1.0e4;
    EXPECT_NEAR(a * std::exp(-e / (1.987 * 600)), 2.28, 0.01);
    LevMarProblem problem;
    for (double temperature : {600.0, 660.0})
        for (int i = 1; i <= 10; ++i) {
            problem.t.push_back(0.1 * i);
            problem.temperature.push_back(temperature);
            problem.y.push_back(arrhenius(a, e, 0.1 * i, temperature));
        }
    g_problem = &problem;
    INITPARA table[2];
    table[0].lowerBound = 1.0;
    table[0].upperBound = 1.0e8;
    table[1].lowerBound = 0.0;
    table[1].upperBound = 5.0e4;
    LevMarSolver solver(2, table, 20);
    NkVector x(2, 0.0);
    x[0] = 10.0 * a;
    x[1] = 1.1 * e;
    const LevMarRun run = minimize(solver, decayResiduals, x);
    EXPECT_GE(run.info, 1);
    EXPECT_LE(run.info, 4);
    EXPECT_NEAR(x[0], a, 0.01 * a);
    EXPECT_NEAR(x[1], e, 0.01 * e);
    // Standard deviation of the fit, sqrt(sum of squares / (m - n)).
    EXPECT_LT(solver.EuclideanNorm(20, run.fvec) / std::sqrt(18.0), 1e-6);
}

TEST(LevMarSolver, BoundHoldsTheIterateWhenTheMinimumLiesOutside)
{
    // The unconstrained line through (0, 1), (1, 3), (2, 4) has intercept 7/6; with the
    // intercept held at most 0.5 every accepted iterate stays at or below it.
    LevMarProblem problem {{0, 1, 2}, {0, 0, 0}, {1, 3, 4}};
    g_problem = &problem;
    INITPARA table[2];
    table[0].lowerBound = -10.0;
    table[0].upperBound = 0.5;
    table[1].lowerBound = -10.0;
    table[1].upperBound = 10.0;
    LevMarSolver solver(2, table, 3);
    NkVector x(2, 0.0);
    minimize(solver, lineResiduals, x);
    EXPECT_LE(x[0], 0.5);
    EXPECT_NEAR(x[0], 0.5, 1e-6);
    // With the intercept at 0.5 the best slope is sum t (y - 0.5) / sum t^2 = 9.5 / 5 = 1.9.
    EXPECT_NEAR(x[1], 1.9, 1e-4);
}

TEST(LevMarSolver, InputChecksEvaluationOnlyAndStartAtTheMinimum)
{
    LevMarProblem problem {{0, 1, 2}, {0, 0, 0}, {1, 3, 5}};
    g_problem = &problem;

    // More parameters than residuals: refused before any evaluation.
    LevMarSolver tooFew(3, nullptr, 2);
    NkVector x3(3, 1.0);
    EXPECT_EQ(minimize(tooFew, lineResiduals, x3).info, 101);
    EXPECT_EQ(problem.calls, 0);

    // Evaluation only: one call, x moved onto its bound, fvec filled, no evaluations counted.
    INITPARA table[2];
    table[0].lowerBound = 0.0;
    table[0].upperBound = 2.0;
    table[1].lowerBound = 0.0;
    table[1].upperBound = 2.0;
    LevMarSolver solver(2, table, 3);
    NkVector x(2, 0.0);
    x[0] = 5.0;
    x[1] = 1.0;
    const LevMarRun evaluated = minimize(solver, lineResiduals, x, 0);
    EXPECT_EQ(evaluated.info, 103);
    EXPECT_EQ(evaluated.nfev, 0);
    EXPECT_EQ(problem.calls, 1);
    EXPECT_DOUBLE_EQ(x[0], 2.0);
    EXPECT_DOUBLE_EQ(evaluated.fvec[2], 5.0 - (2.0 + 2.0)); // y - (x0 + x1 t) at t = 2

    // y = 1 + 2 t exactly: at the minimum the residuals vanish and the gradient test ends the
    // first iteration.
    NkVector exact(2, 0.0);
    exact[0] = 1.0;
    exact[1] = 2.0;
    problem.calls = 0;
    const LevMarRun atMinimum = minimize(solver, lineResiduals, exact);
    EXPECT_EQ(atMinimum.info, 4);
    EXPECT_EQ(atMinimum.nfev, 3); // the start point and one Jacobian of two columns
    EXPECT_DOUBLE_EQ(exact[1], 2.0);

    // User scaling (mode 2) is not offered.
    NkMatrix fjac;
    NkIntVector ipvt;
    NkVector qtf;
    NkVector fvec(3, 0.0);
    int nfev = 0;
    EXPECT_EQ(solver.Minimize(1, lineResiduals, x, fvec, 1e-7, 1e-7, 1e-7, 500, 1e-5, 2, 0.1, 0,
                              nfev, fjac, 3, ipvt, qtf, nullptr),
              101);
}

void rosenbrockResiduals(NkVector& x, NkVector& fvec, INITPARA*, RATE_REGR*)
{
    fvec[0] = 10.0 * (x[1] - x[0] * x[0]);
    fvec[1] = 1.0 - x[0];
}

TEST(LevMarSolver, RosenbrockFromTheStandardStartReachesOneOne)
{
    // The Rosenbrock function as two residuals, started at (-1.2, 1) (More, Garbow and Hillstrom
    // 1981, problem 1): the minimum is at (1, 1) with zero residuals.
    LevMarSolver solver(2, nullptr, 2);
    NkVector x(2, 1.0);
    x[0] = -1.2;
    const LevMarRun run = minimize(solver, rosenbrockResiduals, x);
    EXPECT_GE(run.info, 1);
    EXPECT_LE(run.info, 4);
    EXPECT_NEAR(x[0], 1.0, 1e-6);
    EXPECT_NEAR(x[1], 1.0, 1e-6);
    EXPECT_LT(solver.EuclideanNorm(2, run.fvec), 1e-6);
    EXPECT_LT(run.nfev, 500);
}

void bardResiduals(NkVector& x, NkVector& fvec, INITPARA*, RATE_REGR*)
{
    static const double y[15] = {0.14, 0.18, 0.22, 0.25, 0.29, 0.32, 0.35, 0.39,
                                 0.37, 0.58, 0.73, 0.96, 1.34, 2.10, 4.39};
    for (int i = 0; i < 15; ++i) {
        const double u = i + 1;
        const double v = 15 - i;
        const double w = std::min(u, v);
        fvec[i] = y[i] - (x[0] + u / (x[1] * v + x[2] * w));
    }
}

TEST(LevMarSolver, BardProblemEndsAtItsPublishedMinimum)
{
    // More, Garbow and Hillstrom 1981, problem 8, from (1, 1, 1): sum of squares 8.21487e-3 at
    // (0.08241, 1.1330, 2.3437); the residuals do not vanish there.
    LevMarSolver solver(3, nullptr, 15);
    NkVector x(3, 1.0);
    const LevMarRun run = minimize(solver, bardResiduals, x);
    EXPECT_GE(run.info, 1);
    EXPECT_LE(run.info, 4);
    const double norm = solver.EuclideanNorm(15, run.fvec);
    EXPECT_NEAR(norm * norm, 8.21487e-3, 1e-8);
    EXPECT_NEAR(x[0], 0.08241, 1e-4);
    EXPECT_NEAR(x[1], 1.1330, 1e-3);
    EXPECT_NEAR(x[2], 2.3437, 1e-3);
}

void squareResidual(NkVector& x, NkVector& fvec, INITPARA*, RATE_REGR*)
{
    fvec[0] = x[0] * x[0];
}

TEST(LevMarSolver, ZeroParameterIsPerturbedByTheRootOfEpsfcn)
{
    // f = x^2 at x = 0: the difference quotient is (h^2 - 0) / h = h = sqrt(1e-5).
    LevMarSolver solver(1, nullptr, 1);
    NkVector x(1, 0.0);
    NkVector fvec(1, 0.0);
    NkVector wa(1, 0.0);
    NkMatrix fjac(1, 1, 0.0);
    solver.ForwardDifferenceJacobian(squareResidual, x, fvec, fjac, 1e-5, wa, nullptr);
    EXPECT_NEAR(fjac(0, 0), std::sqrt(1e-5), 1e-15);
    EXPECT_DOUBLE_EQ(x[0], 0.0);
    // At x = 2 the step is sqrt(1e-5) x 2: quotient 4 + h = 4 + 2 sqrt(1e-5).
    x[0] = 2.0;
    fvec[0] = 4.0;
    solver.ForwardDifferenceJacobian(squareResidual, x, fvec, fjac, 1e-5, wa, nullptr);
    EXPECT_NEAR(fjac(0, 0), 4.0 + 2.0 * std::sqrt(1e-5), 1e-9);
}

} // namespace
