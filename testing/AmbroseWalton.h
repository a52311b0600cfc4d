// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tests' own vapour pressure of a normal fluid by the corresponding-states equation of
/// Ambrose and Walton (Poling, Prausnitz and O'Connell, eq. 7-4.1), from its critical temperature,
/// critical pressure and acentric factor (their Appendix A), apart from the engine's code.
#pragma once

#include <cmath>

namespace tav::test {

/// A fluid's critical temperature [K], critical pressure [bar] and acentric factor.
struct Critical
{
    double Tc, Pc, omega;
};

/// The vapour pressure [psia] at T [R].
inline double ambroseWaltonPsia(const Critical& c, double tR)
{
    const double Tr = tR / 1.8 / c.Tc, t = 1.0 - Tr;
    const double f0 = (-5.97616 * t + 1.29874 * std::pow(t, 1.5) - 0.60394 * std::pow(t, 2.5) -
                       1.06841 * std::pow(t, 5.0)) /
                      Tr;
    const double f1 = (-5.03365 * t + 1.11505 * std::pow(t, 1.5) - 5.41217 * std::pow(t, 2.5) -
                       7.46628 * std::pow(t, 5.0)) /
                      Tr;
    const double f2 = (-0.64771 * t + 2.41539 * std::pow(t, 1.5) - 4.26979 * std::pow(t, 2.5) +
                       3.25259 * std::pow(t, 5.0)) /
                      Tr;
    return c.Pc * std::exp(f0 + c.omega * f1 + c.omega * c.omega * f2) * 14.50377;
}

} // namespace tav::test
