// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Published standard data of the gases of the reactor tests and the equilibrium constants of
/// their reactions from them: Smith, Van Ness and Abbott, Introduction to Chemical Engineering
/// Thermodynamics, 7th ed., Table C.1 (Cp/R = A + B T + C T^2 + D / T^2) and Table C.4 (heat
/// and Gibbs energy of formation at 298.15 K, J/mol), with the integrals of their eq. (4.8),
/// (5.15) and (13.18)-(13.19) written out.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

namespace tav::test {

/// A gas: its name for tavjob, its standard data and its atoms of C, H, O and N.
struct PublishedGas
{
    const char* name;
    double A, B, C, D, dH, dG;
    int atoms[4];
};

inline constexpr PublishedGas SvaCO = {"CO",     3.376,   0.557e-3, 0,
                                       -0.031e5, -110525, -137169,  {1, 0, 1, 0}};
inline constexpr PublishedGas SvaH2O = {"H2O",   3.470,   1.450e-3, 0,
                                        0.121e5, -241818, -228572,  {0, 2, 1, 0}};
inline constexpr PublishedGas SvaCO2 = {"CO2",    5.457,   1.045e-3, 0,
                                        -1.157e5, -393509, -394359,  {1, 0, 2, 0}};
inline constexpr PublishedGas SvaH2 = {"H2", 3.249, 0.422e-3, 0, 0.083e5, 0, 0, {0, 2, 0, 0}};
inline constexpr PublishedGas SvaCH4 = {"CH4", 1.702,  9.081e-3, -2.164e-6,
                                        0,     -74520, -50460,   {1, 4, 0, 0}};
inline constexpr PublishedGas SvaO2 = {"O2", 3.639, 0.506e-3, 0, -0.227e5, 0, 0, {0, 0, 2, 0}};
inline constexpr PublishedGas SvaN2 = {"N2", 3.280, 0.593e-3, 0, 0.040e5, 0, 0, {0, 0, 0, 2}};
inline constexpr PublishedGas SvaNH3 = {"NH3",    3.578,  3.020e-3, 0,
                                        -0.186e5, -46110, -16450,   {0, 3, 0, 1}};
inline constexpr PublishedGas SvaMethanol = {"117", 2.211,   12.216e-3, -3.450e-6,
                                             0,     -200660, -161960,   {1, 4, 1, 0}};

/// ln K (standard state 1 bar) at T [K] of the reaction with the coefficients given per gas.
inline double publishedLnK(const std::vector<std::pair<const PublishedGas*, double>>& nu, double T)
{
    double dA = 0, dB = 0, dC = 0, dD = 0, dH0 = 0, dG0 = 0;
    for (const auto& [g, v] : nu) {
        dA += v * g->A;
        dB += v * g->B;
        dC += v * g->C;
        dD += v * g->D;
        dH0 += v * g->dH;
        dG0 += v * g->dG;
    }
    const double R = 8.314, T0 = 298.15, tau = T / T0;
    const double icph = dA * T0 * (tau - 1) + dB / 2 * T0 * T0 * (tau * tau - 1) +
                        dC / 3 * T0 * T0 * T0 * (tau * tau * tau - 1) + dD / T0 * (tau - 1) / tau;
    const double icps =
        dA * std::log(tau) +
        (dB * T0 + (dC * T0 * T0 + dD / (tau * tau * T0 * T0)) * (tau + 1) / 2) * (tau - 1);
    return -((dG0 - dH0) / (R * T0) + dH0 / (R * T) + icph / T - icps);
}

/// The ideal-gas enthalpy of the gas at T [K], J/mol: its heat of formation and R ICPH from
/// 298.15 K (their eq. (4.8)).
inline double publishedEnthalpy(const PublishedGas& g, double T)
{
    const double T0 = 298.15, tau = T / T0;
    return g.dH +
           8.314 * (g.A * T0 * (tau - 1) + g.B / 2 * T0 * T0 * (tau * tau - 1) +
                    g.C / 3 * T0 * T0 * T0 * (tau * tau * tau - 1) + g.D / T0 * (tau - 1) / tau);
}

/// The same for coefficients by job position (from 1) over the job's gases.
inline double publishedLnK(const std::vector<PublishedGas>& gases,
                           const std::vector<std::pair<int, double>>& nu,
                           double T)
{
    std::vector<std::pair<const PublishedGas*, double>> terms;
    for (const auto& [p, v] : nu)
        terms.emplace_back(&gases[std::size_t(p - 1)], v);
    return publishedLnK(terms, T);
}

} // namespace tav::test
