// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Logarithmic mean temperature differences and the multi-pass correction factor.
#include "exchangers/common/MeanTemperature.h"

#include <cmath>

namespace {

/// The log mean of two end differences; 0 when either is 0 (its limit) or when they have opposite
/// signs (a temperature cross: the streams exchange no heat at a mean difference of this sign).
double logMean(double dT1, double dT2)
{
    if (!(dT1 * dT2 > 0.0))
        return 0.0;
    const double x = (dT1 - dT2) / dT2;
    if (std::fabs(x) > 1e-12)
        return std::fabs(dT2 * x / std::log1p(x));
    return std::fabs((dT1 + dT2) / 2.0);
}

/// F of M shells with an even number of tube passes each.
double evenPasses(double P, double R, int M)
{
    const double e = 1e-20;
    double P1 = 0;
    if (std::fabs(R - 1.0) > e) {
        const double X = std::pow((R * P - 1.0) / (P - 1.0), 1.0 / M);
        P1 = (1.0 - X) / (R - X);
    } else {
        P1 = P / (M - (M - 1) * P);
    }
    const double S = std::sqrt(R * R + 1.0);
    const double L = std::fabs(R - 1.0) > e ? (R - 1.0) / std::log((1.0 - P1) / (1.0 - P1 * R))
                                            : (1.0 - P1) / P1;
    const double m = (2.0 - P1 * (R + 1.0 - S)) / (2.0 - P1 * (R + 1.0 + S));
    if (m < 0)
        return 0.0;
    return S / (std::log(m) * L);
}

} // namespace

double ideaLMTD(double aIn, double aOut, double bIn, double bOut)
{
    if (aIn > bOut)
        return logMean(aIn - bOut, aOut - bIn);
    return logMean(bIn - aOut, bOut - aIn);
}

double coCurrentLMTD(double aIn, double aOut, double bIn, double bOut)
{
    if (aIn > bIn)
        return logMean(aIn - bIn, aOut - bOut);
    return logMean(bIn - aIn, bOut - aOut);
}

double EShellN_M(double P, double R, int N, int M)
{
    if (N == 1 && M == 1)
        return 1.0;
    const double even = evenPasses(P, R, M);
    // An odd pass count is weighted toward counter-current flow; where the even passes have no
    // factor (0, temperatures they cannot reach), neither have the odd ones.
    if (N % 2 != 0 && even > 0.0)
        return 1.0 - (1.0 - even) * (N - 1) / N;
    return even;
}
