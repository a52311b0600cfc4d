// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fenske, Underwood and Gilliland.
#include "services/internals/ShortcutMethods.h"

#include <algorithm>
#include <cmath>

double tav::shortcut::fenske(double rl, double rh, double aL)
{
    return std::log((rl / (1.0 - rl)) / (rh / (1.0 - rh))) / std::log(aL);
}

namespace {

/// Underwood's function sum a(k) z(k) / (a(k) - t) - vf at t, with its derivative in deriv.
double underwood_fn(const std::vector<double>& alpha,
                    const std::vector<double>& z,
                    double vf,
                    double t,
                    double* deriv)
{
    double f = -vf, df = 0.0;
    for (std::size_t i = 0; i < alpha.size() && i < z.size(); ++i) {
        const double q = alpha[i] - t;
        f += alpha[i] * z[i] / q;
        df += alpha[i] * z[i] / (q * q);
    }
    *deriv = df;
    return f;
}

} // namespace

double tav::shortcut::underwood_root(const std::vector<double>& alpha,
                                     const std::vector<double>& z,
                                     double vf,
                                     double aH,
                                     double aL,
                                     double start,
                                     bool& converged)
{
    auto fn = [&](double t, double* deriv) { return underwood_fn(alpha, z, vf, t, deriv); };
    const double lo = aH + 0.001, hi = aL - 0.001;
    double t = std::clamp(start, lo, hi);
    double df = 0.0;
    double f = fn(t, &df);
    for (int it = 0; it < 20; ++it) {
        if (std::abs(f) < 1e-5) {
            converged = true;
            return t;
        }
        if (df == 0.0)
            break;
        const double step = -f / df;
        double tNew = t, fNew = f;
        for (double damp : {1.0, 0.5, 0.25, 0.125}) {
            tNew = std::clamp(t + damp * step, lo, hi);
            double dNew = 0.0;
            fNew = fn(tNew, &dNew);
            if (std::abs(fNew) < std::abs(f)) {
                df = dNew;
                break;
            }
            df = dNew;
        }
        t = tNew;
        f = fNew;
        // A root beyond the bounds holds t at a bound while the Newton step stays large: that is
        // no convergence, and the caller is warned after the 20 iterations.
        if (std::abs(step) < 1e-5) {
            converged = true;
            return t;
        }
    }
    converged = std::abs(f) < 1e-5;
    return t;
}

double tav::shortcut::gillilandY(double R, double Rmin)
{
    const double X = (R - Rmin) / (R + 1.0);
    if (!(X > 0.0))
        return 1.0;
    return std::max(
        1.0 - std::exp((1.0 + 54.4 * X) / (11.0 + 117.2 * X) * (X - 1.0) / std::sqrt(X)), 0.0);
}

double tav::shortcut::gilliland(double R, double Rmin, double Nmin)
{
    const double Y = std::min(gillilandY(R, Rmin), GillilandMostY);
    return (Y + Nmin) / (1.0 - Y);
}
