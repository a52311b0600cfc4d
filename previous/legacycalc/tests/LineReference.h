// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reference equations of line hydraulics written out for the line tests: the Colebrook friction
/// factor and the textbook isothermal flow equation of an ideal gas.
#pragma once

#include <cmath>

namespace tav::test::line {

constexpr double Gc = 32.174;               // lb ft / (lbf s2)
constexpr double LbPerFtSPerCp = 6.7197e-4; // 1 cP in lb/(ft s)
constexpr double Pi = 3.14159265358979;

/// Darcy friction factor by the Colebrook equation 1/sqrt(f) = -2 log10(e/3.7 + 2.51/(Re sqrt f)).
inline double colebrook(double Re, double relativeRoughness)
{
    double f = 0.02;
    for (int i = 0; i < 200; ++i)
        f = std::pow(-2.0 * std::log10(relativeRoughness / 3.7 + 2.51 / (Re * std::sqrt(f))), -2.0);
    return f;
}

/// Residual of the isothermal flow equation of an ideal gas,
/// P1^2 - P2^2 = G^2 (P1 / rho1) (f L / D + 2 ln(P1 / P2)) / gc, pressures in lbf/ft2; W lb/h,
/// L ft, D in, rho1 lb/ft3 at the inlet.
inline double
isothermalResidual(double P1, double P2, double W, double f, double L, double D, double rho)
{
    const double A = Pi * (D / 12.0) * (D / 12.0) / 4.0;
    const double G = W / 3600.0 / A;
    const double p1 = 144.0 * P1, p2 = 144.0 * P2;
    return p1 * p1 - p2 * p2 -
           G * G * (p1 / rho) * (f * L / (D / 12.0) + 2.0 * std::log(p1 / p2)) / Gc;
}

/// The outlet pressure [psia] of that equation, between 0.2 P1 and P1.
inline double isothermalOutlet(double P1, double W, double f, double L, double D, double rho)
{
    double lo = 0.2 * P1, hi = P1;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (isothermalResidual(P1, mid, W, f, L, D, rho) > 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

/// Darcy-Weisbach frictional drop [psi] of W lb/h of a fluid of density rho and viscosity mu
/// [cP] over L ft of a D in line of roughness eps ft, with the Colebrook friction factor.
inline double darcyWeisbachDrop(double W, double rho, double mu, double D, double L, double eps)
{
    const double d = D / 12.0;
    const double v = W / 3600.0 / rho / (Pi * d * d / 4.0);
    const double Re = rho * v * d / (mu * LbPerFtSPerCp);
    const double f = colebrook(Re, eps / d);
    return f * (L / d) * rho * v * v / (2.0 * Gc) / 144.0;
}

} // namespace tav::test::line
