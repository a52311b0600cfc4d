// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Cubic splines on vectors: the second derivatives at the knots, and interpolation with them.
#include "previous/mathkit4/NkVector4.h"

namespace vq4 {

namespace {

/// The interval of the last interpolation, shared by every spline of the process.
int s_klo = -1;
// A search over two or more knots ends on neighbours, so a kept pair that encloses x is a valid
// interval in another table too. SplineInterpolate changes the pair although it is const.
int s_khi = -1;

} // namespace

void NkVector::Spline(const ::NkVector& x,
                      const ::NkVector& y,
                      const double& yp1,
                      const double& ypn)
{
    const int n = GetSize();
    ::NkVector& y2 = *this;
    ::NkVector u(n > 1 ? n - 1 : 1, 0.0);
    if (yp1 > 0.99e30) {
        y2[0] = u[0] = 0.0;
    } else {
        y2[0] = -0.5;
        u[0] = (3.0 / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
    }
    // Forward elimination of the tridiagonal system: y2 holds the factors for now and u the
    // right-hand sides. The knots must be strictly increasing, as their differences are divisors.
    for (int i = 1; i < n - 1; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        u[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * u[i] / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    // Both stay 0 for a natural end, which makes the last second derivative 0.
    double qn = 0.0;
    double un = 0.0;
    if (ypn <= 0.99e30) {
        qn = 0.5;
        un = (3.0 / (x[n - 1] - x[n - 2])) * (ypn - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
    }
    y2[n - 1] = (un - qn * u[n - 2]) / (qn * y2[n - 2] + 1.0);
    // Runs from the end because each value needs its finished right neighbour.
    for (int k = n - 2; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

double NkVector::SplineInterpolate(const ::NkVector& xa,
                                   const ::NkVector& ya,
                                   const double& x,
                                   int bSearch) const
{
    const int n = GetSize();
    const bool reuse = !bSearch && s_klo >= 0 && s_khi <= n - 1 && s_klo < s_khi &&
                       xa[s_klo] <= x && x <= xa[s_khi];
    if (!reuse) {
        s_klo = 0;
        s_khi = n - 1;
        // An x outside the table ends in the first or last interval, whose polynomial is then
        // extended.
        while (s_khi - s_klo > 1) {
            const int k = (s_khi + s_klo) >> 1;
            if (xa[k] > x)
                s_khi = k;
            else
                s_klo = k;
        }
    }
    const double h = xa[s_khi] - xa[s_klo];
    if (h == 0.0)
        return 0.0;
    const double a = (xa[s_khi] - x) / h;
    const double b = (x - xa[s_klo]) / h;
    // At a knot the cubic terms vanish and ya is returned. Midway between 3 and 7 without
    // curvature, a = b = 0.5 gives 5.
    return a * ya[s_klo] + b * ya[s_khi] +
           ((a * a * a - a) * (*this)[s_klo] + (b * b * b - b) * (*this)[s_khi]) * (h * h) / 6.0;
}

} // namespace vq4
