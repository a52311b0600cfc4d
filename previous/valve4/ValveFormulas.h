// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve's equations in the previous engine's units (psia, degrees Rankine, lb/h):
/// the critical flow factor of each valve style, the valve characteristics, the stem's lag and
/// the mass flow (and the sizing coefficient) of vapour, non-flashing liquid and two-phase flow
/// with their critical limits.
#pragma once

namespace vq4 {

/// FL of valve option 0 to 7 (0.60 for any other option).
double CriticalFlowFactor(int option);

/// The characteristic at stem position x: equal percentage (type 0) R^(x-1), linear (1-1/R)x.
double ValveCharacteristic(int type, double rangeability, double x);

/// The stem position after one step h of dx/dt = (demand - x)/tau (classical fourth-order
/// Runge-Kutta), the demand itself for tau 0; within 0 to 1.
double PositionLag(double x, double demand, double tau, double h);

/// What the flow equations read.
struct ValveConditions
{
    int phase = 0;          ///< 0 vapour, 1 non-flashing liquid, 2 two-phase
    double FL = 0.98;       ///< critical flow factor
    double P1 = 0.0;        ///< upstream pressure
    double P2 = 0.0;        ///< downstream pressure
    double dP = 0.0;        ///< P1 - P2
    double G = 1.0;         ///< specific gravity
    double T = 0.0;         ///< upstream temperature
    double rho = 0.0;       ///< two-phase density
    double Pchk = 0.0;      ///< choked-liquid pressure term
    bool steam = false;     ///< the flow is all water
    bool saturated = false; ///< water's vapour pressure at T equals P1
};

/// The mass flow through a valve of coefficient Cv at characteristic value f; the old flow for
/// an unknown phase option.
double ValveFlow(const ValveConditions& c, double cv, double f, double oldFlow);

/// The coefficient that passes wMax; the old coefficient for an unknown phase option.
double ValveSizeCoefficient(const ValveConditions& c, double wMax, double oldCv);

/// P1 - FF Pv with the liquid critical pressure ratio factor FF = 0.96 - 0.28 sqrt(Pv/Pc) of the
/// valve sizing (Pv/Pc held to [0, 1]).
double ChokedLiquidPressure(double p1, double pv, double pc);

} // namespace vq4
