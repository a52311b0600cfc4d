// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's ternary liquid-liquid binodal: the tie lines of three of the job's
/// components at one temperature on the job's NRTL or UNIQUAC parameters, traced from the 1-3
/// binary edge by a predictor-corrector continuation (Newton on equal activities with one of the
/// four compositions held, a cubic Hermite predictor along the curve) to the plait point or the
/// 2-3 edge, printed tie line by tie line and drawn on the triangular diagram with the measured
/// tie lines of the job's regression data set. The form "PLLE" edits the ten values kept in the
/// job file "$BINNOD".
#pragma once

namespace vq4 {

/// The activity model of the trace: UNIQUAC (K-value models 14 and 31) or NRTL (model 10).
enum BinodalModelType : short
{
    BinodalUniquac = 1,
    BinodalNrtl = 2,
};

/// The three components' model parameters for one trace, read from the job's pair arrays
/// (components in the order of the settings) at the temperature of the trace.
struct BinodalModel
{
    double r[3] = {}, q[3] = {}; ///< UNIQUAC volume and area parameters
    double E[3][3] = {};         ///< UNIQUAC interaction factors exp(-tau)
    double tau[3][3] = {};
    double G[3][3] = {};     ///< NRTL exp(-alpha tau)
    double alpha[3][3] = {}; ///< NRTL non-randomness
    double TK = 0;           ///< temperature, K
};

/// The model of the job's three components at positions p[0..2] (0-based) at T (degrees R).
BinodalModel binodal_model(short type, const int p[3], double T);

/// NRTL activities a_i = x_i gamma_i of one liquid (x[0], x[1] given; x[2] = 1 - x[0] - x[1] is
/// stored, 0 when negative) and D[i][j] = da_i/dx_j with the fractions taken as independent.
void nrtl_activity(const BinodalModel& m, double x[3], double a[3], double D[3][3]);
/// The same by UNIQUAC (coordination number 10).
void uniquac_activity(const BinodalModel& m, double x[3], double a[3], double D[3][3]);

/// 1 when the liquid of activities a and derivatives D is stable (or a fraction is below 1e-10),
/// -1 when its reduced Hessian is not positive definite.
short check_phase_stability(const double x[3], const double a[3], const double D[3][3]);

/// Solves A[:, 0..n-1] X = A[:, n..n+rhs-1] in place (rows of `stride` values) by elimination
/// with partial pivoting; the solutions replace the right-hand sides. false when singular.
bool gauss_solve_multi(int n, int stride, int rhs, double* A);

/// One tie line v = (x1', x2', x1'', x2'') by Newton's method with v[c] held (c 0-based): the
/// corrected v, the tangent s along the curve (s[c] = 1), the next continuation variable and the
/// number of iterations (11: not converged).
void binodal_corrector(short type,
                       const BinodalModel& m,
                       double v[4],
                       double s[4],
                       int c,
                       int* cNext,
                       int* iterations);

/// The step length that moves the continuation variable x_c along s_c by about `step` onto a
/// multiple of 1 / grid.
double binodal_step(double xc, double sc, double step, int grid);

/// The end test of the predicted point v with the predictor's coefficient rows (c0..c3 of each
/// variable): 0 go on, 1 plait point (v moved onto it), 2 the 2-3 edge reached (v moved onto it,
/// x1' = 0, c = 0), -1 plait-point search failed, -2 composition out of range. `last` is the last
/// converged point.
short binodal_end_test(double v[4], const double coef[4][4], const double last[4], int* c);

/// The trace of the ten settings inside the open report: nonzero when the user escaped.
short trace_binodal(short type, const float* settings);

/// The command: the model check, the form "PLLE" on "$BINNOD", the report and the trace.
void plot_lle_binodal();

} // namespace vq4
