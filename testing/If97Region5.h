// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tests' own evaluation of region 5 of IAPWS-IF97 (IAPWS R7-97(2012), equations 32 to 34 and
/// tables 37 to 41), the hot vapour from 1073.15 K to 2273.15 K up to 50 MPa, with the derivatives
/// of the Gibbs energy worked analytically (the heat capacity from gamma_tau_tau), apart from the
/// engine's code: the reference that the engine's steam is checked against.
#pragma once

#include <cmath>

namespace tav::test::if97r5 {

/// Specific volume [m3/kg], enthalpy [kJ/kg], entropy and isobaric heat capacity [kJ/(kg K)].
struct State
{
    double v, h, s, cp;
};

inline State at(double tK, double pMPa)
{
    constexpr double R = 0.461526; // kJ/(kg K)
    // Ideal-gas part: gamma0 = ln pi + sum n0 tau^J0 (table 37).
    constexpr int J0[] = {0, 1, -3, -2, -1, 2};
    constexpr double n0[] = {-0.13179983674201e2, 0.68540841634434e1,  -0.24805148933466e-1,
                             0.36901534980333,    -0.31161318213925e1, -0.32961626538917};
    // Residual part: gammar = sum n pi^I tau^J (table 38).
    constexpr int I[] = {1, 1, 1, 2, 2, 3};
    constexpr int J[] = {1, 2, 3, 3, 9, 7};
    constexpr double n[] = {0.15736404855259e-2, 0.90153761673944e-3,  -0.50270077677648e-2,
                            0.22440037409485e-5, -0.41163275453471e-5, 0.37919454822955e-7};
    const double pi = pMPa, tau = 1000.0 / tK;
    double g = std::log(pi), gp = 1.0 / pi, gt = 0.0, gtt = 0.0;
    for (int k = 0; k < 6; ++k) {
        g += n0[k] * std::pow(tau, J0[k]);
        gt += n0[k] * J0[k] * std::pow(tau, J0[k] - 1);
        gtt += n0[k] * J0[k] * (J0[k] - 1) * std::pow(tau, J0[k] - 2);
        g += n[k] * std::pow(pi, I[k]) * std::pow(tau, J[k]);
        gp += n[k] * I[k] * std::pow(pi, I[k] - 1) * std::pow(tau, J[k]);
        gt += n[k] * std::pow(pi, I[k]) * J[k] * std::pow(tau, J[k] - 1);
        gtt += n[k] * std::pow(pi, I[k]) * J[k] * (J[k] - 1) * std::pow(tau, J[k] - 2);
    }
    // Table 39: v = R T / p pi gamma_pi, h = R T tau gamma_tau, s = R (tau gamma_tau - gamma),
    // cp = -R tau^2 gamma_tau_tau.
    return {R * tK * gp / 1000.0, R * tK * tau * gt, R * (tau * gt - g), -R * tau * tau * gtt};
}

} // namespace tav::test::if97r5
