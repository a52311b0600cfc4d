// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Solvers of nonlinear equations driven through one residual callback: Broyden's quasi-Newton
/// method on the inverse Jacobian, its global variant for the flowsheet network, and bisection.
#pragma once

#include <cstdio>

/// Residual callback: evaluates the n residuals f at x and one error measure err of the caller's
/// choosing. 0 means the evaluation succeeded; 100 inside an iteration ends the solve at once.
using SolverFcn = short (*)(short n, double* x, double* f, double* err);

// Solver state shared with the callbacks and the run control. Owner: the solvers of this file,
// which write them during a solve; the run control sets RunNodeCalc, nDesignVars and
// IsCalcDerivatives around its network solve, the electrolyte flash sets calc_eflash, exp_x,
// no_liquid and n_eq around its solves. Reset at job shut-down.
extern short During_Iteration;   ///< 1 after a Jacobian was built and in long trial steps
extern short B_Iteration;        ///< current iteration of Broyden (0 before the first)
extern short RunNodeCalc;        ///< 1 while the run control solves the flowsheet network
extern short NodePerturb;        ///< 1 while the global Jacobian perturbs the network variables
extern short NodeVar;            ///< 1-based variable being perturbed, 0 afterwards
extern short nDesignVars;        ///< leading design variables of a global solve
extern short IsCalcDerivatives;  ///< iterate even from a converged start
extern short IDynaQuickJacobian; ///< dynamic run: quick Jacobian around the base evaluation
extern short ISaveSpecifiedUop;  ///< dynamic run: save the specified units at the base evaluation
extern short calc_eflash;        ///< 1 electrolyte flash, 2 electrolyte species solve, else 0
extern short exp_x;              ///< the variables are logarithms of amounts
extern short no_liquid;          ///< the electrolyte flash may form no liquid
extern short n_eq;               ///< number of equilibrium reactions of the electrolyte solve

/// Resets the solver state (job shut-down).
void ResetSolverState();

/// The quasi-Newton step dx = -H f of n unknowns (H(i, j) at i + n*j), limited unknown by unknown
/// against the step scales d: an increase to 3 d, a decrease to 5 d.
void broyden_limited_step(short n, const double* f, const double* d, double* dx, const double* H);

/// Solves F(x) = 0 by a damped quasi-Newton iteration on the inverse Jacobian J (row q, column k
/// at q*n + k holds the inverse of df_k/dx_q). status: 0 converged, 1 failed, 3 iteration limit.
void Broyden(short jacFlag,
             short noUpdate,
             short n,
             SolverFcn fn,
             double* x,
             double tol,
             double stepTol,
             short maxIter,
             short verbose,
             double* xLow,
             double* xHigh,
             double* maxStep,
             double* f,
             short* status,
             double* J);

/// The network variant: type 1 finite-difference start, 2 identity start, other the caller's J;
/// pert chooses each variable's perturbation (above 1000 logarithmic, above 0 relative, below 0
/// absolute, 0 the default relative step).
void GlobalBroyden(short type,
                   short noUpdate,
                   short n,
                   SolverFcn fn,
                   double* x,
                   double tol,
                   double stepTol,
                   short maxIter,
                   short verbose,
                   double* xLow,
                   double* xHigh,
                   double* maxStep,
                   double* pert,
                   double* f,
                   short* status,
                   double* J);

/// Root of one equation in the bracket [a, b] by bisection; 1 when converged, 0 otherwise (then x
/// is the end with the smaller residual when the bracket holds no sign change).
int BiSec(double a, double b, double tol, SolverFcn fn, double* x, double* fx);

/// The parabola y = a x^2 + b x + c through three points (a = 0 when they are degenerate).
void QuadriticFitABC(double x1,
                     double y1,
                     double x2,
                     double y2,
                     double x3,
                     double y3,
                     double* a,
                     double* b,
                     double* c);
