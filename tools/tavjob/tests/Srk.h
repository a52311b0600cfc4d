// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A small Soave-Redlich-Kwong equation of state with a Rachford-Rice flash, written for the tests
/// from the textbook equations (Soave 1972; the fugacity coefficient and the Rachford-Rice
/// function as in Michelsen and Mollerup, Thermodynamic Models: Fundamentals and Computational
/// Aspects, 2nd ed., chapters 3 and 6), independent of the engine's models.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace tav::test::srk {

struct Component
{
    double tc;    ///< K
    double pc;    ///< Pa
    double omega; ///< acentric factor
};

struct Mixture
{
    std::vector<Component> c;
    std::vector<std::vector<double>> kij; ///< symmetric, zero diagonal
};

constexpr double R = 8.314462618; // J/(mol K)

/// ln phi of every component of a phase of composition x at T [K], P [Pa]; vapour picks the
/// largest root of the cubic, liquid the smallest.
inline std::vector<double>
lnPhi(const Mixture& m, const std::vector<double>& x, double T, double P, bool vapour)
{
    const std::size_t n = x.size();
    std::vector<double> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Component& c = m.c[i];
        const double mm = 0.480 + 1.574 * c.omega - 0.176 * c.omega * c.omega;
        const double s = 1.0 + mm * (1.0 - std::sqrt(T / c.tc));
        a[i] = 0.42748 * R * R * c.tc * c.tc / c.pc * s * s;
        b[i] = 0.08664 * R * c.tc / c.pc;
    }
    double am = 0.0, bm = 0.0;
    std::vector<double> sumA(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            sumA[i] += x[j] * std::sqrt(a[i] * a[j]) * (1.0 - m.kij[i][j]);
        am += x[i] * sumA[i];
        bm += x[i] * b[i];
    }
    const double A = am * P / (R * R * T * T), B = bm * P / (R * T);
    // Z^3 - Z^2 + (A - B - B^2) Z - A B = 0, real roots by the trigonometric or Cardano form.
    const double c2 = -1.0, c1 = A - B - B * B, c0 = -A * B;
    const double p = c1 - c2 * c2 / 3.0;
    const double q = 2.0 * c2 * c2 * c2 / 27.0 - c2 * c1 / 3.0 + c0;
    const double disc = q * q / 4.0 + p * p * p / 27.0;
    std::vector<double> roots;
    if (disc > 0.0) {
        const double u = std::cbrt(-q / 2.0 + std::sqrt(disc));
        const double v = std::cbrt(-q / 2.0 - std::sqrt(disc));
        roots.push_back(u + v - c2 / 3.0);
    } else {
        const double r = std::sqrt(-p / 3.0);
        const double phi = std::acos(std::clamp(-q / (2.0 * r * r * r), -1.0, 1.0));
        for (int k = 0; k < 3; ++k)
            roots.push_back(2.0 * r * std::cos((phi + 2.0 * M_PI * k) / 3.0) - c2 / 3.0);
    }
    double Z = vapour ? -1e300 : 1e300;
    for (double z : roots)
        if (z > B)
            Z = vapour ? std::max(Z, z) : std::min(Z, z);
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = b[i] / bm * (Z - 1.0) - std::log(Z - B) -
                 A / B * (2.0 * sumA[i] / am - b[i] / bm) * std::log(1.0 + B / Z);
    return out;
}

/// The vapour fraction beta solving the Rachford-Rice equation for z and K (bisection).
inline double rachfordRice(const std::vector<double>& z, const std::vector<double>& K)
{
    auto f = [&](double beta) {
        double s = 0.0;
        for (std::size_t i = 0; i < z.size(); ++i)
            s += z[i] * (K[i] - 1.0) / (1.0 + beta * (K[i] - 1.0));
        return s;
    };
    if (f(0.0) <= 0.0)
        return 0.0;
    if (f(1.0) >= 0.0)
        return 1.0;
    double lo = 0.0, hi = 1.0;
    for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) > 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

struct Split
{
    double beta = 0.0;
    std::vector<double> x, y, K;
};

/// Two-phase flash of z at T [K] and P [Pa] by successive substitution from Wilson's K.
inline Split flash(const Mixture& m, const std::vector<double>& z, double T, double P)
{
    const std::size_t n = z.size();
    Split s;
    s.K.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        s.K[i] = m.c[i].pc / P * std::exp(5.373 * (1.0 + m.c[i].omega) * (1.0 - m.c[i].tc / T));
    s.x.assign(n, 0.0);
    s.y.assign(n, 0.0);
    for (int it = 0; it < 2000; ++it) {
        s.beta = rachfordRice(z, s.K);
        double sx = 0.0, sy = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            s.x[i] = z[i] / (1.0 + s.beta * (s.K[i] - 1.0));
            s.y[i] = s.K[i] * s.x[i];
            sx += s.x[i];
            sy += s.y[i];
        }
        for (std::size_t i = 0; i < n; ++i) {
            s.x[i] /= sx;
            s.y[i] /= sy;
        }
        const auto fl = lnPhi(m, s.x, T, P, false);
        const auto fv = lnPhi(m, s.y, T, P, true);
        double change = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double k = std::exp(fl[i] - fv[i]);
            change = std::max(change, std::fabs(std::log(k / s.K[i])));
            s.K[i] = k;
        }
        if (change < 1e-13)
            break;
    }
    s.beta = rachfordRice(z, s.K);
    for (std::size_t i = 0; i < n; ++i) {
        s.x[i] = z[i] / (1.0 + s.beta * (s.K[i] - 1.0));
        s.y[i] = s.K[i] * s.x[i];
    }
    return s;
}

} // namespace tav::test::srk
