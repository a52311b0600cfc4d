// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Non-linear least squares by the Levenberg-Marquardt method with a forward-difference Jacobian:
/// the MINPACK-1 routines lmdif, lmpar, qrfac, qrsolv, fdjac2 and enorm, written once for every
/// solver of the suite that is built on them.
/// Method: J. J. More, B. S. Garbow, K. E. Hillstrom, User Guide for MINPACK-1, Argonne National
/// Laboratory report ANL-80-74 (1980); J. J. More, The Levenberg-Marquardt algorithm:
/// implementation and theory, Lecture Notes in Mathematics 630 (1978).
///
/// Matrices are passed as row pointers: a[i][j] is row i, column j.
#pragma once

#include <functional>

namespace tav {

/// MINPACK-1's machine precision (dpmpar 1) and smallest magnitude (dpmpar 2) as the solvers use
/// them.
inline constexpr double LmMachinePrecision = 5.421010862e-20;
inline constexpr double LmSmallestMagnitude = 1.40129846e-45;

/// The residuals f (m of them) at the point x (n of them); the function may move x (onto bounds).
using LmResiduals = std::function<void(double* x, double* f)>;

/// What differs between the solvers built on these routines.
struct LmControl
{
    int parIterations = 10;     ///< the most iterations of lmpar per step
    int outerIterations = 0;    ///< the most Jacobians lmdif evaluates; 0: no limit
    int normGiantCount = 0;     ///< enorm's agiant = rgiant / this; 0: the vector's own length
    std::function<void()> idle; ///< called before every Jacobian and every lmpar iteration
};

/// The Euclidean norm of x[0..count), without destructive under- or overflow (rdwarf = 3.834e-20,
/// rgiant = 1.304e19). A value that is not a number makes the norm not a number.
/// @param giantCount  agiant = rgiant / giantCount; 0 takes count
/// @param smallNote   called for each component of at most rdwarf met while no non-zero one of
///                    them has been (the point where the small sum is still unscaled), or null
double enorm(int count, const double* x, int giantCount = 0, void (*smallNote)() = nullptr);

/// Column j of the m x n matrix fjac = (f(x + h e_j) - fvec) / h, h = sqrt(max(epsfcn, eps))
/// |x_j| (that root alone when x_j is 0); wa receives the residuals of each perturbed point.
void fdjac2(int m,
            int n,
            const LmResiduals& fcn,
            double* x,
            const double* fvec,
            double* const* fjac,
            double epsfcn,
            double* wa);

/// Householder QR factorisation of the m x n matrix a, with column pivoting when pivot: R above
/// the diagonal (its diagonal in rdiag), the Householder vectors from the diagonal down; acnorm
/// the norms of a's columns; wa n values of work.
void qrfac(int m,
           int n,
           double* const* a,
           bool pivot,
           int* ipvt,
           double* rdiag,
           double* acnorm,
           double* wa,
           int giantCount = 0);

/// Solves the least-squares system of R (n x n, upper triangle) augmented by diag(d) in the
/// pivoted order by Givens rotations; x the solution, sdiag the diagonal of the new factor. The
/// strict lower triangle of r receives the new factor transposed.
void qrsolv(int n,
            double* const* r,
            const int* ipvt,
            const double* diag,
            const double* qtb,
            double* x,
            double* sdiag,
            double* wa);

/// The Levenberg-Marquardt parameter par for which the scaled step of the factored problem has
/// the length delta within 10 %; x receives the step, sdiag the diagonal of the regularised
/// factor.
void lmpar(int n,
           double* const* r,
           const int* ipvt,
           const double* diag,
           const double* qtb,
           double delta,
           double& par,
           double* x,
           double* sdiag,
           double* wa1,
           double* wa2,
           const LmControl& control);

/// Minimises the sum of squares of m residuals of n variables from the point x (the input checks
/// are the caller's). fjac has m rows of n; with mode 2 diag holds the caller's scaling, else it
/// is set from the Jacobian's column norms. Returns MINPACK's info: 1 to 3 converged (sum of
/// squares, x, both), 4 gradient orthogonal, 5 maxfev reached, 6 to 8 tolerances too small, 0
/// when control.outerIterations ran out first. With nprint > 0 the residuals are evaluated at x
/// every nprint iterations and at the end.
int lmdif(int m,
          int n,
          const LmResiduals& fcn,
          double* x,
          double* fvec,
          double ftol,
          double xtol,
          double gtol,
          int maxfev,
          double epsfcn,
          double* diag,
          int mode,
          double factor,
          int nprint,
          int& nfev,
          double* const* fjac,
          int* ipvt,
          double* qtf,
          const LmControl& control);

} // namespace tav
