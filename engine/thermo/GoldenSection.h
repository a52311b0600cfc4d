// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Golden-section search for the density of a phase where an equation of state has no root the
/// Newton search could reach: the minimum of a residual over a bracket of densities.
#pragma once

namespace tav {

/// The last pair of points of a golden-section search and the residual at the lower one.
struct GoldenSectionResult
{
    double r1 = 0.0, r2 = 0.0; ///< the last inner points
    double f1 = 0.0;           ///< the residual at r1
    double mid() const { return (r1 + r2) / 2.0; }
};

/// Narrows [lo, hi] around the minimum of f over `steps` golden-section steps.
template <class F>
GoldenSectionResult goldenSectionMinimum(F&& f, double lo, double hi, int steps = 111)
{
    constexpr double a = 0.38196602, b = 0.61803399;
    double r1 = lo + a * (hi - lo), r2 = lo + b * (hi - lo);
    double f1 = f(r1), f2 = f(r2);
    for (int step = 0; step < steps; ++step) {
        if (f2 < f1) {
            lo = r1;
            r1 = r2;
            f1 = f2;
            r2 = b * r2 + a * hi;
            f2 = f(r2);
        } else {
            hi = r2;
            r2 = r1;
            f2 = f1;
            r1 = b * r1 + a * lo;
            f1 = f(r1);
        }
    }
    return {r1, r2, f1};
}

} // namespace tav
