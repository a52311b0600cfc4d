// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feedback controller's search steps from hand-set points and states, the PID controller's
/// sensor function and sub-steps, and the control valve's equations, each against values worked
/// out by hand (the valve's against the sizing equation Q = Cv sqrt(dP / G) of ISA-75.01.01).
#include "previous/controller4/ControllerSearch.h"

#include "previous/controller4/ControllerData.h"
#include "previous/pidcontrol4/PIDSensor.h"
#include "previous/valve4/ValveFormulas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SearchCase
{
    const char* why;
    int model;
    double minimum, maximum, relStep, maxChange;
    int state;
    vq4::SearchPoint current, previous;
    int code;
    double x; // the new current value
    int newState;
};

TEST(ControllerSearch, StepsFromTheSavedPointsAndState)
{
    const SearchCase cases[] = {
        {"Newton probe from 0.5: the step is the relative step itself below 1",
         0,
         0,
         0,
         0.01,
         100,
         0,
         {0.5, 0.2},
         {},
         vq4::SearchNewValue,
         0.51,
         vq4::SearchProbe},
        {"Newton probe from 10: 1 % of the value",
         0,
         0,
         0,
         0.01,
         100,
         0,
         {10.0, 1.0},
         {},
         vq4::SearchNewValue,
         10.1,
         vq4::SearchProbe},
        {"a maximum change of 1 % makes the relative step 0.9 % (0.009)",
         0,
         0,
         0,
         0.01,
         1,
         0,
         {0.5, 0.2},
         {},
         vq4::SearchNewValue,
         0.509,
         vq4::SearchProbe},
        // After the probe: the secant through (10, 1) and (10.1, 0.8), of slope -2, meets zero
        // at 10.5, within the maximum change of 100 % of 10.
        {"Newton step after the probe",
         0,
         0,
         0,
         0.01,
         100,
         vq4::SearchProbe,
         {10.1, 0.8},
         {10.0, 1.0},
         vq4::SearchNewValue,
         10.5,
         vq4::SearchNewtonStep},
        {"the Newton step of 0.5 is cut to 4 % of the previous value",
         0,
         0,
         0,
         0.01,
         4,
         vq4::SearchProbe,
         {10.1, 0.8},
         {10.0, 1.0},
         vq4::SearchNewValue,
         10.4,
         vq4::SearchNewtonStep},
        {"secant between bounds 1 and 10 from the lower bound: up by m",
         1,
         1,
         10,
         0.01,
         100,
         0,
         {1.0, -3.0},
         {},
         vq4::SearchNewValue,
         2.0,
         vq4::SearchUp},
        {"secant from the upper bound: down by m times the value",
         1,
         1,
         10,
         0.01,
         50,
         0,
         {10.0, 3.0},
         {},
         vq4::SearchNewValue,
         5.0,
         vq4::SearchDown},
        {"secant exploring (sign flag 0): first move upward",
         1,
         0,
         0,
         0.01,
         50,
         0,
         {4.0, 1.0},
         {},
         vq4::SearchNewValue,
         6.0,
         vq4::SearchExploring},
        // Errors 1 at 4 and -1 at 6: the secant meets zero at 5, and the bounds become 4 and 6.
        {"opposite signs switch to state 3",
         1,
         0,
         0,
         0.01,
         50,
         vq4::SearchExploring,
         {6.0, -1.0},
         {4.0, 1.0},
         vq4::SearchNewValue,
         5.0,
         vq4::SearchBracketed},
        {"stepping up past the upper bound clamps there with state 4",
         1,
         1,
         10,
         0.01,
         100,
         vq4::SearchUp,
         {8.0, -1.0},
         {4.0, -2.0},
         vq4::SearchNewValue,
         10.0,
         vq4::SearchAtBound},
        {"an unbounded climb past 1e10 reports the upper bound",
         1,
         0,
         0,
         0.01,
         100,
         vq4::SearchUp,
         {6e9, -1.0},
         {3e9, -2.0},
         vq4::SearchPastUpper,
         6e9,
         vq4::SearchUp},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.why);
        vq4::ControllerData r;
        r.model = c.model;
        r.minimum = c.minimum;
        r.maximum = c.maximum;
        r.relStep = c.relStep;
        r.maxChange = c.maxChange;
        r.searchState() = c.state;
        r.current = c.current;
        r.previous = c.previous;
        EXPECT_EQ(vq4::TakeSearchStep(r), c.code);
        EXPECT_NEAR(r.current.x, c.x, 1e-9 * std::max(1.0, std::abs(c.x)));
        EXPECT_EQ(r.searchState(), c.newState);
        EXPECT_EQ(r.previous.x, c.current.x) << "the old current point becomes the previous one";
    }
}

TEST(ControllerSearch, ABracketedSecantStaysWithinTheBracket)
{
    // f(x) = x^2 - 20 bracketed between 4 (-4) and 6 (16): every false-position step stays in
    // [4, 6] and the search closes on sqrt(20) = 4.47214.
    vq4::ControllerData r;
    r.model = 1;
    r.searchState() = vq4::SearchExploring;
    r.previous = {4.0, -4.0};
    r.current = {6.0, 16.0};
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(vq4::TakeSearchStep(r), vq4::SearchNewValue);
        EXPECT_EQ(r.searchState(), vq4::SearchBracketed);
        EXPECT_GE(r.current.x, 4.0);
        EXPECT_LE(r.current.x, 6.0);
        r.current.y = r.current.x * r.current.x - 20.0;
    }
    EXPECT_NEAR(r.current.x, std::sqrt(20.0), 1e-6);
}

TEST(PIDSensor, LinearAndSquareRootSignals)
{
    vq4::PIDSensorCoeffs c;
    ASSERT_EQ(vq4::ComputeSensorCoeffs(c, 0, 0.0, 100.0, 4.0, 20.0), 0);
    EXPECT_DOUBLE_EQ(c(50.0), 12.0) << "4 + 16 x 50 / 100";
    ASSERT_EQ(vq4::ComputeSensorCoeffs(c, 1, 0.0, 10.0, 0.0, 0.0), 0) << "0 and 0 are 4 and 20";
    EXPECT_DOUBLE_EQ(c.C, 0.16) << "16 / 100";
    EXPECT_DOUBLE_EQ(c.A, 4.0) << "20 - 0.16 x 100";
    EXPECT_DOUBLE_EQ(c(5.0), 8.0) << "4 + 0.16 x 25";
    vq4::PIDSensorCoeffs kept = c;
    EXPECT_EQ(vq4::ComputeSensorCoeffs(kept, 0, 0.0, 100.0, 8.0, 8.0), 7);
    EXPECT_EQ(vq4::ComputeSensorCoeffs(kept, 0, 5.0, 5.0, 4.0, 20.0), 8);
    EXPECT_EQ(kept.C, c.C) << "a refused sensor keeps its coefficients";

    double h[8] = {};
    ASSERT_EQ(vq4::CountSubSteps(6.0, 4.0, h, 8), 2) << "a 6-minute step, a 4-minute controller";
    EXPECT_DOUBLE_EQ(h[0], 4.0);
    EXPECT_DOUBLE_EQ(h[1], 2.0);
    EXPECT_EQ(vq4::CountSubSteps(6.0, 10.0, h, 8), 1) << "a coarser controller takes the step";
    EXPECT_DOUBLE_EQ(h[0], 6.0);
}

TEST(ValveFormulas, FlowCharacteristicsAndStem)
{
    // Non-flashing liquid: Q = Cv sqrt(dP / G) = 10 x 5 = 50 US gal/min of water, 500 lb/h per
    // gal/min at G 1: 25000 lb/h (the choked term Pchk FL^2 = 100 x 0.81 is above 25).
    vq4::ValveConditions liquid;
    liquid.phase = 1;
    liquid.FL = 0.9;
    liquid.P1 = 125.0;
    liquid.P2 = 100.0;
    liquid.dP = 25.0;
    liquid.G = 1.0;
    liquid.Pchk = 100.0;
    EXPECT_NEAR(vq4::ValveFlow(liquid, 10.0, 1.0, 0.0), 25000.0, 1e-9);
    EXPECT_NEAR(vq4::ValveSizeCoefficient(liquid, 25000.0, 0.0), 10.0, 1e-12);
    liquid.Pchk = 20.0; // choked: 500 x 10 x 0.9 x sqrt(20)
    EXPECT_NEAR(vq4::ValveFlow(liquid, 10.0, 1.0, 0.0), 4500.0 * std::sqrt(20.0), 1e-9);

    // Vapour at FL 0.9 and P1 100 is critical from dP = 0.5 x 0.81 x 100 = 40.5 on.
    vq4::ValveConditions vapour;
    vapour.FL = 0.9;
    vapour.P1 = 100.0;
    vapour.G = 0.6;
    const double critical = 2.8 * 10.0 * 0.9 * 100.0 * std::sqrt(0.6);
    vapour.dP = 40.5;
    vapour.P2 = 59.5;
    EXPECT_NEAR(vq4::ValveFlow(vapour, 10.0, 1.0, 0.0), critical, 1e-9);
    vapour.dP = 40.4;
    vapour.P2 = 59.6;
    EXPECT_NEAR(vq4::ValveFlow(vapour, 10.0, 1.0, 0.0), 3.22 * 10.0 * std::sqrt(159.6 * 40.4),
                1e-9);
    vapour.phase = 7;
    EXPECT_EQ(vq4::ValveFlow(vapour, 10.0, 1.0, 123.0), 123.0) << "an unknown phase keeps W";

    // Characteristics at R 10.
    EXPECT_DOUBLE_EQ(vq4::ValveCharacteristic(0, 10.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(vq4::ValveCharacteristic(0, 10.0, 0.0), 0.1);
    EXPECT_DOUBLE_EQ(vq4::ValveCharacteristic(0, 10.0, 0.5), 1.0 / std::sqrt(10.0));
    EXPECT_DOUBLE_EQ(vq4::ValveCharacteristic(1, 10.0, 1.0), 0.9);
    EXPECT_DOUBLE_EQ(vq4::ValveCharacteristic(1, 10.0, 0.0), 0.0);

    // The demand Av u - Bv with the defaults 0.0625 and 0.25: u 12 asks for 0.5, u 2 for
    // -0.125 (cut to 0), u 24 for 1.25 (cut to 1).
    EXPECT_DOUBLE_EQ(vq4::PositionLag(0.2, 0.0625 * 12 - 0.25, 0.0, 0.1), 0.5);
    EXPECT_DOUBLE_EQ(vq4::PositionLag(0.2, 0.0625 * 2 - 0.25, 0.0, 0.1), 0.0);
    EXPECT_DOUBLE_EQ(vq4::PositionLag(0.2, 0.0625 * 24 - 0.25, 0.0, 0.1), 1.0);
    // A lag of tau 0.1 h over 0.1 h: the exact first-order answer 0.5 (1 - e^-1) = 0.31606;
    // the fourth-order step 0.5 (1 - 1 + 1 - 1/2 + 1/6 - 1/24) = 0.3125.
    EXPECT_NEAR(vq4::PositionLag(0.0, 0.5, 0.1, 0.1), 0.3125, 1e-12);

    const double factors[] = {0.98, 0.89, 0.90, 0.75, 0.90, 0.85, 0.58, 0.60, 0.60};
    for (int option = 0; option < 9; ++option)
        EXPECT_DOUBLE_EQ(vq4::CriticalFlowFactor(option), factors[option]) << option;
}

} // namespace
