// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Levenberg-Marquardt minimisation of a sum of squares of m functions of n variables with a
/// forward-difference Jacobian, in the trust-region form of the MINPACK-1 routines (lmdif with
/// lmpar, qrfac, qrsolv, fdjac2 and enorm), carrying the problem's sizes and user data.
#pragma once

#include "mathkit/LeastSquares.h"

namespace vq4 {

/// The residuals at x into fvec (m of them).
using LevMarqFcn = void (*)(
    unsigned m, unsigned n, unsigned user, double* x, double* fvec, double** data1, double* data2);

class LEVMARQ
{
public:
    LEVMARQ(int n, int m, int user, double** data1, double* data2);

    /// Minimises; info: 0 improper input, 1 to 3 converged (sum of squares, x, both), 4 gradient
    /// orthogonal, 5 maxfev reached, 6 to 8 tolerances too small. fjac has ldfjac >= m rows of n.
    void Lmdif(LevMarqFcn fcn,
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
               int& info,
               int& nfev,
               double** fjac,
               int ldfjac,
               int* ipvt,
               double* qtf);

    void Fdjac2(LevMarqFcn fcn,
                double* x,
                double* fvec,
                double** fjac,
                int ldfjac,
                int iflag,
                double epsfcn,
                double* wa);
    void Qrfac(double** a,
               int lda,
               int pivot,
               int* ipvt,
               int lipvt,
               double* rdiag,
               double* acnorm,
               double* wa);
    void Lmpar(double** r,
               int ldr,
               int* ipvt,
               double* diag,
               double* qtb,
               double delta,
               double& par,
               double* x,
               double* sdiag,
               double* wa1,
               double* wa2);
    void Qrsolv(int n,
                double** r,
                int ldr,
                int* ipvt,
                double* diag,
                double* qtb,
                double* x,
                double* sdiag,
                double* wa);
    /// The Euclidean norm of count values, without destructive under- or overflow.
    double Enorm(int count, double* v);

private:
    /// The residual function with the problem's sizes and user data bound.
    tav::LmResiduals residuals(LevMarqFcn fcn);

    int n;
    int m;
    int user;
    double** data1;
    double* data2;
};

} // namespace vq4
