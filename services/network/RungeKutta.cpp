// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Runge-Kutta integrator and the integer remainder.
#include "services/network/RungeKutta.h"

#include <cstddef>
#include <vector>

namespace {

/// The finest subdivision of a step; a failure at it no longer restarts the step.
constexpr int FinestSubdivision = 64;

} // namespace

short RungeKutta4(double t, double* y, double h, double* yout, int n, RungeKuttaDerivatives f)
{
    if (n < 1)
        return -1;
    const auto size = std::size_t(n);
    std::vector<double> k1(size), k2(size), k3(size), k4(size), trial(size), d(size);
    const std::vector<double> saved(y, y + n);
    short result = 0;
    int m = 1;
    bool restart = true;
    while (restart) {
        restart = false;
        for (std::size_t j = 0; j < size; ++j)
            y[j] = saved[j];
        const double hs = h / m;
        // One evaluation on its own copy of the state; a failure below the finest subdivision
        // doubles the sub-steps and starts the step again.
        auto evaluate = [&](double at, const std::vector<double>& from, double scale,
                            const std::vector<double>* dir, std::vector<double>& k) {
            for (std::size_t j = 0; j < size; ++j)
                trial[j] = from[j] + (dir ? scale * (*dir)[j] : 0.0);
            result = f(at, trial.data(), short(n), d.data());
            if (result == -1 && m < FinestSubdivision) {
                m *= 2;
                restart = true;
                return false;
            }
            for (std::size_t j = 0; j < size; ++j)
                k[j] = hs * d[j];
            return true;
        };
        for (int i = 0; i < m && !restart; ++i) {
            const double ti = t + i * hs;
            std::vector<double> state(y, y + n);
            if (!evaluate(ti, state, 0.0, nullptr, k1) ||
                !evaluate(ti + hs / 2, state, 0.5, &k1, k2) ||
                !evaluate(ti + hs / 2, state, 0.5, &k2, k3) ||
                !evaluate(ti + hs, state, 1.0, &k3, k4))
                break;
            for (std::size_t j = 0; j < size; ++j) {
                yout[j] = state[j] + (k1[j] + 2.0 * (k2[j] + k3[j]) + k4[j]) / 6.0;
                y[j] = yout[j];
            }
        }
    }
    for (std::size_t j = 0; j < size; ++j)
        y[j] = saved[j];
    return result;
}

short mod(short num, short den)
{
    return short(num % den);
}
