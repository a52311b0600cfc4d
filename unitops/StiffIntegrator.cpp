// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The semi-implicit third-order Runge-Kutta method of Michelsen.
#include "unitops/StiffIntegrator.h"

#include <algorithm>
#include <cmath>

namespace tav::kinetic {

namespace {

// Constants of the semi-implicit third-order Runge-Kutta method.
constexpr double a = 0.4358665215084589, R1 = 1.037609496131859, R2 = 0.8349304838526377,
                 b31 = -0.6302020887244523, b32 = -0.2423378912600452, b2 = 0.75;

/// LU decomposition with partial pivoting of the n x n matrix A (row by row); the multipliers
/// stay in place, the pivot rows (from 1) in piv.
void lu_decompose(int n, std::vector<int>& piv, std::vector<double>& A)
{
    piv.assign(std::size_t(n), n);
    for (int i = 0; i < n - 1; ++i) {
        int p = i;
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(A[std::size_t(r * n + i)]) > std::fabs(A[std::size_t(p * n + i)]))
                p = r;
        piv[std::size_t(i)] = p + 1;
        if (p != i)
            for (int c = 0; c < n; ++c)
                std::swap(A[std::size_t(i * n + c)], A[std::size_t(p * n + c)]);
        const double d = A[std::size_t(i * n + i)];
        if (d == 0.0)
            continue;
        for (int r = i + 1; r < n; ++r) {
            const double f = -A[std::size_t(r * n + i)] / d;
            A[std::size_t(r * n + i)] = f;
            for (int c = i + 1; c < n; ++c)
                A[std::size_t(r * n + c)] += f * A[std::size_t(i * n + c)];
        }
    }
}

void lu_solve(int n,
              const std::vector<int>& piv,
              const std::vector<double>& A,
              std::vector<double>& b)
{
    for (int i = 0; i < n - 1; ++i) {
        const int p = piv[std::size_t(i)] - 1;
        if (p != i)
            std::swap(b[std::size_t(i)], b[std::size_t(p)]);
        for (int r = i + 1; r < n; ++r)
            b[std::size_t(r)] += A[std::size_t(r * n + i)] * b[std::size_t(i)];
    }
    for (int i = n - 1; i >= 0; --i) {
        double v = b[std::size_t(i)];
        for (int c = i + 1; c < n; ++c)
            v -= A[std::size_t(i * n + c)] * b[std::size_t(c)];
        const double d = A[std::size_t(i * n + i)];
        b[std::size_t(i)] = d != 0.0 ? v / d : 0.0;
    }
}

} // namespace

std::vector<double>
Num_Jacobian(std::vector<double>& y, const std::vector<double>& f, const Derivatives& dy)
{
    const int n = int(y.size());
    std::vector<double> J(std::size_t(n * n), 0.0);
    for (int i = 0; i < n; ++i) {
        const double keep = y[std::size_t(i)];
        const double d = std::max(std::fabs(0.002 * keep), 1e-5);
        y[std::size_t(i)] = keep + d;
        const std::vector<double> fp = dy(y);
        y[std::size_t(i)] = keep;
        for (int r = 0; r < n; ++r)
            J[std::size_t(r * n + i)] = (fp[std::size_t(r)] - f[std::size_t(r)]) / d;
    }
    return J;
}

void Rosenbrock_Step(std::vector<double>& y,
                     const std::vector<double>& f,
                     const std::vector<double>& J,
                     double h,
                     const Derivatives& dy)
{
    const int n = int(y.size());
    std::vector<double> M(static_cast<std::size_t>(n * n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            double v = (r == c ? 1.0 : 0.0) - h * a * J[std::size_t(r * n + c)];
            if (std::fabs(v) < 1e-12)
                v = 0.0;
            M[std::size_t(r * n + c)] = v;
        }
    std::vector<int> piv;
    lu_decompose(n, piv, M);
    std::vector<double> k1(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        k1[std::size_t(i)] = h * f[std::size_t(i)];
    lu_solve(n, piv, M, k1);
    std::vector<double> y2 = y;
    for (int i = 0; i < n; ++i)
        y2[std::size_t(i)] += b2 * k1[std::size_t(i)];
    std::vector<double> k2 = dy(y2);
    for (double& v : k2)
        v *= h;
    lu_solve(n, piv, M, k2);
    std::vector<double> k3(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        k3[std::size_t(i)] = b31 * k1[std::size_t(i)] + b32 * k2[std::size_t(i)];
    lu_solve(n, piv, M, k3);
    for (int i = 0; i < n; ++i)
        y[std::size_t(i)] += R1 * k1[std::size_t(i)] + R2 * k2[std::size_t(i)] + k3[std::size_t(i)];
}

void Stiff_Integrate(std::vector<double>& y,
                     double z,
                     double z1,
                     double& h,
                     double tol,
                     const Derivatives& dy,
                     const StateClamp& clamp,
                     const StepRules& rules)
{
    bool last = false;
    if (z1 <= z + 2.0 * h) {
        h = (z1 - z) / 2.0;
        last = true;
    }
    int steps = 0;
    for (;;) {
        if (!last && z1 < z + 4.0 * h)
            h = (z1 - z) / 4.0;
        const std::vector<double> y0 = y;
        const std::vector<double> f0 = dy(y);
        std::vector<double> yc = y;
        const std::vector<double> J0 = Num_Jacobian(yc, f0, dy);
        std::vector<double> big = y0;
        Rosenbrock_Step(big, f0, J0, 2.0 * h, dy);
        for (;;) {
            y = y0;
            Rosenbrock_Step(y, f0, J0, h, dy);
            const std::vector<double> mid = y;
            const std::vector<double> f1 = dy(y);
            std::vector<double> ym = y;
            const std::vector<double> J1 = Num_Jacobian(ym, f1, dy);
            Rosenbrock_Step(y, f1, J1, h, dy);
            double E = 0.0;
            for (std::size_t i = 0; i < y.size(); ++i)
                E = std::max(E, std::fabs(big[i] - y[i]) / (std::fabs(y[i]) + rules.errorFloor));
            E /= tol;
            // (A step too short to move the position is taken whatever its error.)
            if (E > 1.0 && std::fabs(h) >= rules.smallestStep && z + h != z) {
                big = mid;
                h /= 2.0;
                last = false;
                continue;
            }
            for (std::size_t i = 0; i < y.size(); ++i)
                y[i] += (y[i] - big[i]) / 7.0;
            z += 2.0 * h;
            const double t = std::pow(4.0 * E, 0.25);
            h *= std::min(1.0 / (t + 1e-10), 3.0);
            ++steps;
            clamp(y);
            break;
        }
        if (last)
            return;
        if (rules.stopWhenNegligible && steps > 20 &&
            std::fabs(h) / (std::fabs(z1 - z) + 1e-20) < 1e-5)
            return;
        if (z1 <= z + 2.0 * h) {
            h = (z1 - z) / 2.0;
            last = true;
        }
    }
}

} // namespace tav::kinetic
