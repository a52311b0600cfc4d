// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Runge-Kutta integrator against exact solutions and hand-worked classical steps, its step
/// subdivision when the derivatives fail, and the truncating integer remainder.
#include "services/network/RungeKutta.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int calls = 0;

short decay(double, double* y, short n, double* dydt)
{
    ++calls;
    for (int i = 0; i < n; ++i)
        dydt[i] = -y[i];
    return 0;
}

/// dy0/dt = y1, dy1/dt = -y0: y0 = cos t, y1 = -sin t from (1, 0).
short oscillator(double, double* y, short, double* dydt)
{
    dydt[0] = y[1];
    dydt[1] = -y[0];
    return 0;
}

short alwaysFails(double, double*, short n, double* dydt)
{
    ++calls;
    for (int i = 0; i < n; ++i)
        dydt[i] = 0.0;
    return -1;
}

/// dy/dt = -20 y, refused at a negative state.
short stiffDecay(double, double* y, short n, double* dydt)
{
    ++calls;
    for (int i = 0; i < n; ++i)
        dydt[i] = -20.0 * y[i];
    return y[0] < 0.0 ? -1 : 0;
}

} // namespace

// One classical step of dy/dt = -y from y = 1 with h = 0.1, worked by hand:
// k1 = -0.1, k2 = -0.1 x 0.95 = -0.095, k3 = -0.1 x 0.9525 = -0.09525,
// k4 = -0.1 x 0.904750 = -0.090475; y = 1 + (k1 + 2 k2 + 2 k3 + k4) / 6 = 0.9048375.
TEST(RungeKutta, OneClassicalStepOfExponentialDecay)
{
    double y[1] = {1.0}, out[1] = {0.0};
    calls = 0;
    EXPECT_EQ(RungeKutta4(0.0, y, 0.1, out, 1, decay), 0);
    EXPECT_NEAR(out[0], 0.9048375, 1e-9);
    EXPECT_EQ(y[0], 1.0) << "the start values are left as they were";
    EXPECT_EQ(calls, 4) << "four evaluations for one undivided step";
    // The exact solution exp(-0.1) = 0.904837418 is met to the method's local error (h^5/120).
    EXPECT_NEAR(out[0], std::exp(-0.1), 1e-7);
}

TEST(RungeKutta, FollowsTheExactSolutionOfAnOscillatorOverManySteps)
{
    double y[2] = {1.0, 0.0}, out[2];
    const double h = 0.05;
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(RungeKutta4(i * h, y, h, out, 2, oscillator), 0);
        y[0] = out[0];
        y[1] = out[1];
    }
    // After t = 10 the global error of the fourth-order method stays below 1e-6 here.
    EXPECT_NEAR(y[0], std::cos(10.0), 1e-6);
    EXPECT_NEAR(y[1], -std::sin(10.0), 1e-6);
}

// A derivative function that always fails: tried with 1, 2, 4, 8, 16 and 32 sub-steps (one failed
// evaluation each), then completed with 64 sub-steps of four evaluations: 6 + 256 calls.
TEST(RungeKutta, AFailingDerivativeIsSubdividedToSixtyFourSubSteps)
{
    double y[1] = {2.0}, out[1] = {-1.0};
    calls = 0;
    EXPECT_EQ(RungeKutta4(0.0, y, 0.1, out, 1, alwaysFails), -1);
    EXPECT_EQ(calls, 6 + 64 * 4);
    EXPECT_EQ(y[0], 2.0);
    EXPECT_EQ(out[0], 2.0) << "zero derivatives as the failed evaluation left them";
}

TEST(RungeKutta, NoEquationsIsRefusedAndLeavesTheOutputAlone)
{
    double y[1] = {1.0}, out[1] = {7.0};
    calls = 0;
    EXPECT_EQ(RungeKutta4(0.0, y, 0.1, out, 0, decay), -1);
    EXPECT_EQ(out[0], 7.0);
    EXPECT_EQ(calls, 0);
}

// dy/dt = -20 y from 1 over h = 0.1: the undivided step reaches the state y + k3 = 1 - 2 = -1,
// which the derivative refuses, so the step is taken as two sub-steps of 0.05. Each multiplies y
// by 1 + (-1 - 2 x 0.5 - 2 x 0.75 - 0.25) / 6 = 0.375 (k1 = -1, k2 = -0.5, k3 = -0.75,
// k4 = -0.25 for y = 1), so the result is 0.375^2 = 0.140625.
TEST(RungeKutta, ARefusedStateHalvesTheStep)
{
    double y[1] = {1.0}, out[1] = {0.0};
    calls = 0;
    EXPECT_EQ(RungeKutta4(0.0, y, 0.1, out, 1, stiffDecay), 0);
    EXPECT_NEAR(out[0], 0.140625, 1e-12);
    EXPECT_EQ(calls, 4 + 8) << "the refused undivided step, then two sub-steps";
}

TEST(IntegerRemainder, TakesTheSignOfTheNumerator)
{
    EXPECT_EQ(mod(-7, 3), -1);
    EXPECT_EQ(mod(7, -3), 1);
    EXPECT_EQ(mod(7, 3), 1);
    EXPECT_EQ(mod(-6, 3), 0);
}
