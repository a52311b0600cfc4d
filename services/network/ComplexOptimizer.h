// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The constrained least-squares optimiser of the complex kind: model parameters fitted to a
/// table of data points within bounds on the parameters and on model outputs; its small random
/// number generator; and the rewrite of a data file around a new starting point.
#pragma once

#include <cstdio>

/// Residual function of a fit: computes the residual of one data point `row` at parameters x
/// into res (and, when outputs are bounded, those outputs into r_data->g); its result counts only
/// for the Broyden start.
using RegressionResidual =
    short (*)(double* x, double* row, short* ints, double* reals, double* res);

/// The fit of one optimize call. Owner: optimize, which creates it and frees it before it
/// returns; null otherwise.
struct REGRESS_DATA
{
    short nvar = 0;        ///< parameters (at most 30)
    short ncons = 0;       ///< bounded model outputs
    char* names[30] = {};  ///< per parameter a name of at most 80 characters
    double* x = nullptr;   ///< current parameters
    double* g = nullptr;   ///< bounded outputs, written by the residual function
    double* xlo = nullptr; ///< parameter bounds
    double* xhi = nullptr;
    double* glo = nullptr; ///< output bounds
    double* ghi = nullptr;
    double* weight = nullptr; ///< weight of each data point
    short ndata = 0;          ///< data points
    short ncol = 0;           ///< values per data point
    double* data = nullptr;   ///< ndata x ncol values, row by row
    short nint = 0;           ///< integer model settings
    short* ints = nullptr;    ///< nint + 1 values; the last is the Broyden-start flag
    short nreal = 0;          ///< real model settings
    double* reals = nullptr;
    double rtol = 0.0, atol = 0.0; ///< relative and absolute convergence tolerances
    short maxiter = 0;
    double fobj = 0.0; ///< objective of the last evaluated point
};
extern REGRESS_DATA* r_data;

/// Owner: the caller of optimize; 1 keeps the search's report and messages quiet.
extern short simple;
/// Owner: optimize; 1 while the residual function is asked to print its row in the final
/// report; `regress_row` is then the 1-based row.
extern short regress_print;
extern short regress_row;
// `while_rgs_elec`, set by a regression while it drives optimize, is an engine flag
// (engine/SimState.h).

/// Owner: the rate regression; set while it drives optimize (and the dynamic runs it makes).
extern short while_rate_regress;

/// The point errors that the interaction-parameter objectives leave for the final report.
/// Owner: those objectives, which set them at every point of the final evaluation; the final
/// report of a vapour-liquid (option 2) or liquid-liquid (option 4) regression of fewer than four
/// components averages their absolute values over the points and prints their largest ones.
extern double diff_t;    ///< calculated minus measured bubble temperature, user difference unit
extern double diff_x[8]; ///< calculated minus measured first-liquid fractions (option 4)
extern double diff_y[8]; ///< vapour (option 2) or second-liquid (option 4) fraction errors
extern short diff_count; ///< fractions set in diff_x and diff_y (n - 1)

/// The regression plot file, open (by the pure-component regression) while a fit whose curves
/// are to be plotted runs; null otherwise. While it is open, the final evaluation gives the
/// objectives three arrays of one value per point (temperature, measured and calculated value in
/// user units), which the optimiser writes to it as two curves afterwards.
extern std::FILE* regress_plot_file;
extern double* regress_plot_t;
extern double* regress_plot_measured;
extern double* regress_plot_calculated;

/// Fits the parameters of the data file at `path` by the complex method: 0 converged, 1 not (file
/// unreadable or without data points, more than 30 parameters, infeasible start, feasibility
/// lost, iteration limit or user stop). p receives the best parameters, fmin the best objective
/// (the mean of the squared weighted residuals).
short optimize(const char* path, RegressionResidual f, float* p, float* fmin);

/// Copies the data file `in` to `out` with each parameter line centred on the new value p[i]
/// (bounds within 500 of it, inside the old bounds), written whole or not at all; 1 when `in`
/// cannot be opened or `out` not written, else 0.
short RewriteRegressionStart(const char* in, const char* out, const float* p);

/// Next seed = seed x 899 kept in 15 bits (the 16-bit product, 32768 added when negative);
/// r = next / 32767.
void randux(short seed, short* next, double* r);
