// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PID law and the control-valve functions against hand calculations written out here.
#include "unitops/ControlFunctions.h"

#include "engine/RunSettings.h"
#include "engine/SimState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Pid
{
    double sum = 0.0, error = 0.0, dt = 0.0, elapsed = 0.0;
    double step(double PB,
                double bias,
                double Ti,
                double x,
                double sp,
                double prevSum,
                double prevError,
                double timeStep,
                double start)
    {
        elapsed = start;
        return PID_Cont(PB, bias, Ti, 0.0, x, sp, 0, prevSum, prevError, timeStep, 0.0, 1.0, 0.0,
                        0.0, 0.0, 0.0, 0.0, 0.0, 0.0, &sum, &error, &dt, &elapsed);
    }
};

TEST(PidLaw, ProportionalIntegralAndTheLimits)
{
    Pid p;
    // PB 50 (gain 2), bias 12, direct action, measured signal 13 against 12: 12 + 2 x 1 = 14.
    EXPECT_DOUBLE_EQ(p.step(50.0, 12.0, 0.0, 13.0, 12.0, 0.0, 0.0, 1.0, 0.0), 14.0);
    EXPECT_DOUBLE_EQ(p.elapsed, 1.0);
    // Integral with reset time 2 after time 0: S = (1 + 1) x 0.5 x 1 + 3 = 4;
    // u = 12 + 2 x 1 + 2 / 2 x 4 = 18.
    EXPECT_DOUBLE_EQ(p.step(50.0, 12.0, 2.0, 13.0, 12.0, 3.0, 1.0, 1.0, 5.0), 18.0);
    EXPECT_DOUBLE_EQ(p.sum, 4.0);
    // At time zero there is no integral action.
    EXPECT_DOUBLE_EQ(p.step(50.0, 12.0, 2.0, 13.0, 12.0, 3.0, 1.0, 1.0, 0.0), 14.0);
    // Saturation: 12 + 2 x 6.5 = 25 becomes 20 and the integral keeps its previous value.
    EXPECT_DOUBLE_EQ(p.step(50.0, 12.0, 2.0, 18.5, 12.0, 3.0, 0.0, 1.0, 5.0), 20.0);
    EXPECT_DOUBLE_EQ(p.sum, 3.0);
}

TEST(ValveFunctions, FlowOpeningAndOutletPressureAgree)
{
    double choke = 0.0;
    // Equal percentage, R 50, 50 % open: fraction 50^-0.5. Liquid water (62.43 lb/ft3, G = 1),
    // Cv 10, 100 to 84 psia, no vapour pressure: full-open flow 500 x 10 x sqrt(16) = 20000.
    const double W = Control_Valve_Flow(10.0, 50.0, 50.0, 0, 62.43, 62.43, 100.0, 84.0, 0.0, 3200.0,
                                        0.98, 0, 1.0, &choke);
    EXPECT_NEAR(W, 20000.0 / std::sqrt(50.0), 1e-9 * W);
    // Linear, R 10, 30 %: fraction 0.3 (fully open passes the whole Cv).
    const double W30 = Control_Valve_Flow(10.0, 30.0, 10.0, 1, 62.43, 62.43, 100.0, 84.0, 0.0,
                                          3200.0, 0.98, 0, 1.0, &choke);
    EXPECT_NEAR(W30, 20000.0 * 0.3, 1e-9 * W30);
    for (short characteristic : {short(0), short(1)}) {
        const double w = Control_Valve_Flow(10.0, 30.0, 10.0, characteristic, 62.43, 62.43, 100.0,
                                            84.0, 0.0, 3200.0, 0.98, 0, 1.0, &choke);
        EXPECT_NEAR(Calc_Uss(w, 10.0, 10.0, characteristic, 62.43, 62.43, 100.0, 84.0, 0.0, 3200.0,
                             0.98, 0, 1.0),
                    30.0, 1e-6)
            << "characteristic " << characteristic;
        EXPECT_NEAR(Control_Valve_Outlet_Pressure(1, w, 10.0, 30.0, 10.0, characteristic, 62.43,
                                                  62.43, 100.0, 0.0, 3200.0, 0.98, 0, 1.0, &choke),
                    84.0, 1e-9)
            << "the outlet pressure at which that flow passes";
    }
    // Choked liquid: FL^2 (P1 - FF Pv) = dP uses the choked form 500 Cv FL sqrt(G Pe), here
    // fully open on a linear characteristic (fraction 1).
    const double FL = 0.9, Pv = 0.0, P1 = 100.0, P2 = P1 - FL * FL * (P1 - 0.96 * Pv);
    const double Wc = Control_Valve_Flow(1.0, 100.0, 10.0, 3, 62.43, 62.43, P1, P2, Pv, 3200.0, FL,
                                         0, 1.0, &choke);
    EXPECT_NEAR(Wc, 500.0 * FL * std::sqrt(P1), 1e-9 * Wc);
    EXPECT_EQ(Control_Valve_Flow(10.0, 50.0, 10.0, 1, 62.43, 62.43, 80.0, 84.0, 0.0, 3200.0, 0.98,
                                 0, 1.0, &choke),
              0.0)
        << "no flow against the pressure drop";
}

TEST(ValveFunctions, OpeningLagsItsSignal)
{
    // No time constant: the opening jumps to signal x gain + offset.
    EXPECT_DOUBLE_EQ(Get_Valve_Position(10.0, 0.0, 12.0, -0.25, 1.0 / 16.0, 1.0), 50.0);
    // Time constant 10, step 1: two sub-steps of 0.5 from 0.1 toward 0.5:
    // 0.1 + 0.4 x 0.05 = 0.12, then 0.12 + 0.38 x 0.05 = 0.139.
    EXPECT_NEAR(Get_Valve_Position(10.0, 10.0, 12.0, -0.25, 1.0 / 16.0, 1.0), 13.9, 1e-9);
}

} // namespace
