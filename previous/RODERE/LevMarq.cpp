// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Levenberg-Marquardt least-squares solver with a forward-difference Jacobian: the class's
/// members hand the problem's sizes and user data to the suite's MINPACK-1 routines.
#include "previous/RODERE/LevMarq.h"

#include "mathkit/LeastSquares.h"

#include <cstddef>
#include <vector>

namespace vq4 {

// Adapts a callback that takes raw sizes and user data to the residual functor the tav
// least-squares routines expect, and forwards each solver step to them. The object holds the sizes
// and data pointers for its lifetime and copies none of the data behind them, so that data has to
// outlive the calls. Lmdif is the full solve and checks its input first; the other members expose
// the single steps.
LEVMARQ::LEVMARQ(
    int nVariables, int mFunctions, int userValue, double** userData1, double* userData2)
    : n(nVariables)
    , m(mFunctions)
    , user(userValue)
    , data1(userData1)
    , data2(userData2)
{}

// The functor captures this and reads the members when it is called, so it must not outlive the
// object. The callback receives m before n, the reverse of the constructor's order.
tav::LmResiduals LEVMARQ::residuals(LevMarqFcn fcn)
{
    return [this, fcn](double* x, double* fvec) {
        fcn(static_cast<unsigned>(m), static_cast<unsigned>(n), static_cast<unsigned>(user), x,
            fvec, data1, data2);
    };
}

double LEVMARQ::Enorm(int count, double* v)
{
    return tav::enorm(count, v);
}

void LEVMARQ::Fdjac2(LevMarqFcn fcn,
                     double* x,
                     double* fvec,
                     double** fjac,
                     int,
                     int iflag,
                     double epsfcn,
                     double* wa)
{
    // A negative iflag leaves fjac and wa untouched.
    if (iflag < 0)
        return;
    tav::fdjac2(m, n, residuals(fcn), x, fvec, fjac, epsfcn, wa);
}

void LEVMARQ::Qrfac(
    double** a, int, int pivot, int* ipvt, int, double* rdiag, double* acnorm, double* wa)
{
    tav::qrfac(m, n, a, pivot != 0, ipvt, rdiag, acnorm, wa);
}

void LEVMARQ::Qrsolv(int size,
                     double** r,
                     int,
                     int* ipvt,
                     double* diag,
                     double* qtb,
                     double* x,
                     double* sdiag,
                     double* wa)
{
    // The order comes from the size argument here, whereas Qrfac and Lmpar use the stored n.
    tav::qrsolv(size, r, ipvt, diag, qtb, x, sdiag, wa);
}

void LEVMARQ::Lmpar(double** r,
                    int,
                    int* ipvt,
                    double* diag,
                    double* qtb,
                    double delta,
                    double& par,
                    double* x,
                    double* sdiag,
                    double* wa1,
                    double* wa2)
{
    tav::lmpar(n, r, ipvt, diag, qtb, delta, par, x, sdiag, wa1, wa2, tav::LmControl {});
}

void LEVMARQ::Lmdif(LevMarqFcn fcn,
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
                    double* qtf)
{
    info = 0;
    nfev = 0;
    // The row count ldfjac is checked here because it is not passed on to the solver.
    bool proper = n > 0 && m >= n && ldfjac >= m && ftol >= 0.0 && xtol >= 0.0 && gtol >= 0.0 &&
                  maxfev > 0 && factor > 0.0;
    // diag is read just for mode 2, and after the size checks, so other modes may leave it unset.
    if (proper && mode == 2)
        for (int j = 0; j < n; ++j)
            if (diag[j] <= 0.0)
                proper = false;
    if (!proper) {
        // With printing on, improper input still gets one evaluation, so fvec holds the residuals
        // at the starting x. It is not counted: nfev stays 0 and so does info.
        if (nprint > 0)
            residuals(fcn)(x, fvec);
        return;
    }
    info = tav::lmdif(m, n, residuals(fcn), x, fvec, ftol, xtol, gtol, maxfev, epsfcn, diag, mode,
                      factor, nprint, nfev, fjac, ipvt, qtf, tav::LmControl {});
}

} // namespace vq4
