// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tests' own vapour pressure of a hydrocarbon by the Lee-Kesler correlation (Reid, Prausnitz
/// and Poling, eq. 7-2.6 and 7-2.7), from the critical constants and acentric factors of Poling,
/// Prausnitz and O'Connell, Appendix A, apart from the engine's code.
#pragma once

#include <cmath>

namespace tav::test {

/// A hydrocarbon's name, critical temperature [K], critical pressure [bar] and acentric factor.
struct Hydrocarbon
{
    const char* name;
    double Tc, Pc, omega;
};

constexpr Hydrocarbon Propane {"propane", 369.83, 42.48, 0.152};
constexpr Hydrocarbon NButane {"n-butane", 425.12, 37.96, 0.200};
constexpr Hydrocarbon Benzene {"benzene", 562.05, 48.95, 0.210};
constexpr Hydrocarbon Toluene {"toluene", 591.75, 41.08, 0.264};
constexpr Hydrocarbon NHexane {"n-hexane", 507.6, 30.25, 0.300};
constexpr Hydrocarbon NHeptane {"n-heptane", 540.2, 27.40, 0.350};
constexpr Hydrocarbon NDecane {"n-decane", 617.7, 21.1, 0.4923};

/// The vapour pressure [psia] at TK: benzene 224.2 psia at 400 F, toluene 118.6 psia at 400 F,
/// n-hexane 178.7 psia at 350 F, n-heptane 53.2 psia at 300 F.
inline double leeKesler(const Hydrocarbon& h, double TK)
{
    const double tr = TK / h.Tc;
    const double f0 =
        5.92714 - 6.09648 / tr - 1.28862 * std::log(tr) + 0.169347 * std::pow(tr, 6.0);
    const double f1 = 15.2518 - 15.6875 / tr - 13.4721 * std::log(tr) + 0.43577 * std::pow(tr, 6.0);
    return h.Pc * 14.50377377 * std::exp(f0 + h.omega * f1);
}

} // namespace tav::test
