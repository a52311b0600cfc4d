// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's vector and matrix: the foundation classes with the members its math
/// library adds (nonlinear equation solvers and splines on vectors, the simplex method on a
/// tableau matrix).
#pragma once

#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkVector.h"

namespace vq4 {

/// F(x) into f (already sized to x's size).
using ResidualFn = void (*)(::NkVector& f, const ::NkVector& x);
/// The merit of the line search: fmin(fvec, x, fn).
using MeritFn = double (*)(::NkVector& fvec, const ::NkVector& x, ResidualFn fn);

class NkVector : public ::NkVector
{
public:
    using ::NkVector::NkVector;
    NkVector() = default;
    NkVector(const ::NkVector& v)
        : ::NkVector(v)
    {}

    /// fn(fvec, *this) and half its squared norm.
    double FMin(::NkVector& fvec, ResidualFn fn) const;
    /// The forward-difference Jacobian at *this (df sized n x n by the caller).
    void FDJac(::NkMatrix& df, const ::NkVector& fvec, ResidualFn fn);
    /// Backtracking line search from xold along p; *this receives the new point, f its merit and
    /// fvec F there. 0 when the step became too small.
    int LNSrch(const ::NkVector& xold,
               const double& fold,
               const ::NkVector& g,
               ::NkVector& p,
               double& f,
               const double& stpmax,
               ::NkVector& fvec,
               ResidualFn fn,
               MeritFn fmin);
    /// Solves F(x) = 0 from *this by Newton's method with line search; 1 converged, 0 failed.
    int NewtonNLE(ResidualFn fn);
    /// The same by Broyden's method.
    int Broyden(ResidualFn fn);

    /// Second derivatives of the cubic spline through (x, y) into *this (sized n); an end
    /// derivative above 9.9e29 asks for a natural end.
    void Spline(const ::NkVector& x, const ::NkVector& y, const double& yp1, const double& ypn);
    /// The spline's value at x; bSearch nonzero searches the interval anew.
    double SplineInterpolate(const ::NkVector& xa,
                             const ::NkVector& ya,
                             const double& x,
                             int bSearch) const;
};

class NkMatrix : public ::NkMatrix
{
public:
    using ::NkMatrix::NkMatrix;
    NkMatrix() = default;
    NkMatrix(const ::NkMatrix& m)
        : ::NkMatrix(m)
    {}

    /// Two-phase simplex on this tableau (m + 2 rows, n + 1 columns): 0 optimum, 1 unbounded,
    /// -1 infeasible.
    int Simplex(int m1, int m2, int m3, NkIntVector& izrov, NkIntVector& iposv);
    /// The column of list with the largest element of row (largest absolute value when absolute).
    void Simplex1(int row, NkIntVector& list, int count, int absolute, int& kp, double& bmax);
    /// The ratio test over the listed rows for column kp; ip = -1 when no row qualifies.
    void Simplex2(int n, NkIntVector& rows, int count, int& ip, int kp);
    /// The exchange step at (ip, kp).
    void Simplex3(int lastRow, int lastColumn, int ip, int kp);
};

/// x.
double LinFn(double x);
/// 1 / x, or the largest single-precision value for 0.
double InverseFn(double x);

} // namespace vq4
