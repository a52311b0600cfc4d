// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Soave equation written out for tests on the job's own constants (critical constants,
/// acentric factors and interaction parameters of the job's components), so that an answer of
/// the engine can be held against equal fugacities evaluated apart from the engine's flashes.
#pragma once

#include "engine/thermo/CubicEos.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace tav::test {

/// ln phi of the mole fractions x at T [R] and P [psia] by the Soave-Redlich-Kwong equation
/// (G. Soave, Chem. Eng. Sci. 27 (1972) 1197) on the job's constants: a_ij = (1 - k_ij)
/// sqrt(a_c,i a_c,j) [1 + kappa_i (1 - sqrt(T/Tc,i))] [1 + kappa_j (1 - sqrt(T/Tc,j))], b_i; the
/// root of lower Gibbs energy.
inline std::vector<double> soaveLnPhi(const std::vector<double>& x, double T, double P)
{
    constexpr double R = 10.731;
    const std::size_t n = x.size();
    std::vector<double> s(n), sum(n, 0.0);
    double a = 0.0, b = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        s[i] = 1.0 + srk_ptr->kappa[i] * (1.0 - std::sqrt(T) / srk_ptr->sqrt_tc[i]);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            sum[i] += x[j] * s[i] * s[j] * bip_ptr[i * n + j];
        a += x[i] * sum[i];
        b += x[i] * srk_ptr->covol[i];
    }
    const double A = a * P / (R * R * T * T), B = b * P / (R * T);
    auto cubic = [&](double z) { return z * z * z - z * z + (A - B - B * B) * z - A * B; };
    auto slope = [&](double z) { return 3 * z * z - 2 * z + (A - B - B * B); };
    auto gibbs = [&](double z) { return z - 1 - std::log(z - B) - A / B * std::log(1 + B / z); };
    double best = 0.0, gBest = 1e300;
    for (double z : {1.0, B * 1.0001}) {
        // Newton from the vapour-like and the liquid-like end; the root found stays above B.
        for (int k = 0; k < 200; ++k) {
            const double d = slope(z);
            if (d == 0.0)
                break;
            const double next = z - cubic(z) / d;
            z = next > B ? next : 0.5 * (z + B);
        }
        if (std::fabs(cubic(z)) < 1e-10 && gibbs(z) < gBest) {
            gBest = gibbs(z);
            best = z;
        }
    }
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double e = srk_ptr->covol[i] / b;
        out[i] = e * (best - 1) - std::log(best - B) -
                 A / B * (2 * sum[i] / a - e) * std::log(1 + B / best);
    }
    return out;
}

/// Two liquids x1 and x2 in equilibrium at T [R] and P [psia] by soaveLnPhi: the largest
/// difference of ln(x phi) between them over the components both hold at `least` or more;
/// `compared` takes how many such components there are.
inline double soaveLiquidGap(const std::vector<double>& x1,
                             const std::vector<double>& x2,
                             double T,
                             double P,
                             double least,
                             int& compared)
{
    const std::vector<double> p1 = soaveLnPhi(x1, T, P), p2 = soaveLnPhi(x2, T, P);
    double gap = 0.0;
    compared = 0;
    for (std::size_t i = 0; i < x1.size() && i < x2.size(); ++i) {
        if (x1[i] < least || x2[i] < least)
            continue;
        gap = std::fmax(gap, std::fabs(std::log(x1[i]) + p1[i] - std::log(x2[i]) - p2[i]));
        ++compared;
    }
    return gap;
}

} // namespace tav::test
