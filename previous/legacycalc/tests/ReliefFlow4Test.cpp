// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief flow models against published values and hand calculations:
/// API 520 Part I's vapour examples (critical and subcritical flow, A = 4.93 and 5.65 in2), its
/// liquid equation worked by hand, Leung's omega method at omega = 1 (critical ratio exp(-1/2))
/// and the ideal-gas choked flux of nitrogen.
#include "previous/legacycalc/sizing/ReliefFlow4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PreviousReliefFlow, DeviceAreasEqualTheApi520Equations)
{
    // API 520 Part I: 53,500 lb/h of hydrocarbon vapour, M 65, 627 R, Z 0.84, k 1.09, relieving
    // at 97.2 psia, Kd 0.975: critical flow A = 4.93 in2; against 77.2 psia (r = 0.794 above
    // the critical ratio 0.58) subcritical, F2 = 0.852 and A = 5.65 in2.
    EXPECT_NEAR(vq4::vapour_relief_area(97.2, 627, 0.84, 1.09, 65, 14.7, 0.975, 1.0, 53500) * 144,
                4.93, 0.01);
    EXPECT_NEAR(vq4::vapour_relief_area(97.2, 627, 0.84, 1.09, 65, 77.2, 0.975, 1.0, 53500) * 144,
                5.65, 0.01);
    // Liquid, uncertified: 1800 US gal/min of gravity 0.9 from 275 to 50 psia, Kd 0.65, Kw 0.97,
    // Kp = Kv = 1: A = Q / (38 Kd Kw Kp Kv) sqrt(G / dP) = 1800 / 23.959 x 0.06325 = 4.7515 in2.
    const double rho = 0.9 / 0.01601846, W = 1800.0 * rho / 0.1246896;
    const double A = vq4::liquid_relief_area(0, 275, 50, rho, 1.0, 1.0, 0.97, 1.0, 0.65, W);
    EXPECT_NEAR(A * 144.0, 4.7515, 0.001);
    EXPECT_NEAR(vq4::liquid_relief_capacity(0, 275, 50, rho, 1.0, 0.97, 1.0, 0.65, A), W, 1e-6 * W);
    EXPECT_EQ(vq4::liquid_relief_area(0, 50, 50, rho, 1.0, 1.0, 0.97, 1.0, 0.65, W), 0.0)
        << "no drop, no area";
    // Back-pressure factors. Conventional valve, k 1.09, 80 over 100 psia: the subcritical area
    // over the critical one by API 520's two equations, Kb = 735 F2 sqrt(1 - r) / C with F2 =
    // 0.8568 at r = 0.8 and C = 325.65: 735 x 0.8568 x 0.4472 / 325.65 = 0.8648. Balanced bellows
    // at 40 % gauge back pressure (40 of 100 psig): 0.94 - (5 / 15) 0.255 = 0.855 up to 10 %
    // overpressure, 0.99 - (5 / 15) 0.065 = 0.9683 above; the liquid bellows at 30 %: 0.98 - (12 /
    // 32) 0.305 = 0.8656.
    EXPECT_NEAR(vq4::vapour_back_pressure_factor(0, 100, 1.09, 80, 10), 0.8648, 0.001);
    EXPECT_NEAR(vq4::vapour_back_pressure_factor(1, 114.696, 1.09, 54.696, 10), 0.855, 0.001);
    EXPECT_NEAR(vq4::vapour_back_pressure_factor(1, 114.696, 1.09, 54.696, 20), 0.9683, 0.001);
    EXPECT_EQ(vq4::vapour_back_pressure_factor(0, 100, 1.09, 100, 10), 1.0);
    EXPECT_NEAR(vq4::liquid_back_pressure_factor(1, 114.696, 44.696), 0.8656, 0.001);
    EXPECT_EQ(vq4::liquid_back_pressure_factor(0, 114.696, 44.696), 1.0);
    // The overpressure factor's table (10, 25, 50 % give 0.6, 1.0, 1.08) and its limits.
    EXPECT_NEAR(vq4::liquid_overpressure_factor(25), 1.0, 1e-6);
    EXPECT_NEAR(vq4::liquid_overpressure_factor(5), 0.6, 1e-6);
    EXPECT_NEAR(vq4::liquid_overpressure_factor(80), 1.08, 1e-6);
}

TEST(PreviousReliefFlow, FluxesAgainstTheOmegaMethodAndTheIdealGas)
{
    // Leung's omega method at omega = 1: the critical ratio solves 1 + 2 ln eta = 0, eta_c =
    // exp(-1/2) = 0.6065, and G = eta_c sqrt(P0 / v0); P0 = 100 psia, x = 0.1, 0.5 and 50
    // lb/ft3: v0 = 0.218 ft3/lb, G = 884.2 lb/(ft2 s). Against 80 psia (above eta_c P0) the flow
    // is not choked: G = sqrt(-2 ln 0.8) / 1.25 sqrt(P0 / v0) = 779.1.
    double throat = 0;
    EXPECT_NEAR(vq4::omega_flux(1.0, 0.1, 0.5, 50.0, 100.0, 14.7, &throat), 884.2, 0.2);
    EXPECT_NEAR(throat, 100.0 * std::exp(-0.5), 0.01);
    EXPECT_NEAR(vq4::omega_flux(1.0, 0.1, 0.5, 50.0, 100.0, 80.0, &throat), 779.1, 0.2);
    EXPECT_NEAR(throat, 80.0, 1e-9);

    // Nitrogen (M 28.013, k 1.4) at 100 psia and 300 K (540 R), choked into the atmosphere:
    // G* = P0 sqrt(k M / (R T)) (2 / (k + 1))^((k + 1) / (2 (k - 1))) = 1582 kg/(m2 s) = 324.0
    // lb/(ft2 s); the throat at the critical ratio 0.5283.
    double Gv = 0;
    EXPECT_NEAR(vq4::ideal_gas_flux(100, 540, 1.0, 1.4, 28.0134, 14.7, 1.0, &throat, &Gv), 324.0,
                0.5);
    EXPECT_NEAR(Gv, 324.0, 0.5);
    EXPECT_NEAR(throat, 52.83, 0.01);
    // Against 80 psia the flow is subcritical: the flux falls below the choked one, which is
    // still reported as the all-vapour flux.
    const double sub = vq4::ideal_gas_flux(100, 540, 1.0, 1.4, 28.0134, 80, 1.0, &throat, &Gv);
    EXPECT_LT(sub, 324.0);
    EXPECT_NEAR(Gv, 324.0, 0.5);

    // The liquid flux sqrt(2 dP / v): 100 psi across water at 62.4 lb/ft3 is 689,476 Pa at
    // 999.6 kg/m3, G = sqrt(2 x 689476 x 999.6) = 37,125 kg/(m2 s) = 7604 lb/(ft2 s).
    EXPECT_NEAR(vq4::liquid_flux(114.7, 14.7, 1.0 / 62.4, 1.0), 7604.0, 5.0);
    EXPECT_EQ(vq4::liquid_flux(14.7, 14.7, 1.0 / 62.4, 1.0), 0.0);

    // The quadratic through three points of y = 1 + 2 P + 3 P^2.
    double c[3] = {};
    vq4::quadratic_through_points(1, 6, 2, 17, 3, 34, c);
    EXPECT_NEAR(c[0], 1.0, 1e-9);
    EXPECT_NEAR(c[1], 2.0, 1e-9);
    EXPECT_NEAR(c[2], 3.0, 1e-9);
}

} // namespace
