// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fixed-step fourth-order Runge-Kutta integrator over one time step, with automatic
/// subdivision of the step when the derivatives cannot be evaluated, and the truncating integer
/// remainder.
#pragma once

/// Derivative function of RungeKutta4: writes the n derivatives of y at t into dydt; 0, or -1
/// when it cannot evaluate at that state.
using RungeKuttaDerivatives = short (*)(double t, double* y, short n, double* dydt);

/// Integrates dy/dt = f from t over one step of length h: yout receives the values at t + h, y
/// is unchanged. A failed evaluation restarts the step with twice as many sub-steps (up to 64;
/// at 64 it is completed as it stands). Returns the result of the last evaluation (0, or -1
/// when it failed at the finest subdivision), or -1 at once when n is below 1.
short RungeKutta4(double t, double* y, double h, double* yout, int n, RungeKuttaDerivatives f);

/// Remainder of the truncating division num / den, with the sign of num; den must not be 0.
short mod(short num, short den);
