// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Relief fluxes against the sizing equations of API 520 Part I written out here in their US
/// units, and the fire's exposed area and heat against API 521's rule and the tank table.
#include "services/sizing/ReliefFlow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// lb/(h in2) to lb/(ft2 s).
constexpr double PerIn2Hour = 144.0 / 3600.0;

// Vapour at critical flow, API 520 Part I: W = C K A P1 Kb sqrt(M / (T Z)) lb/h with A in in2
// and C = 520 sqrt(k (2 / (k + 1))^((k + 1) / (k - 1))), 356 at k = 1.4 (nitrogen, air). The
// flux per unit area without K is C P1 Kb sqrt(M / (T Z)); the choked pressure P1
// (2/(k+1))^(k/(k-1)).
TEST(ReliefFlow, VapourAtCriticalFlowIsApi520)
{
    struct Case
    {
        double k, M, T, Z, P, Kb;
    };
    for (const Case c :
         {Case {1.4, 28.013, 560.0, 1.0, 100.0, 1.0}, Case {1.3, 16.04, 600.0, 0.95, 250.0, 0.9},
          Case {1.1, 58.12, 650.0, 0.8, 150.0, 1.0}}) {
        const double C =
            520.0 * std::sqrt(c.k * std::pow(2.0 / (c.k + 1.0), (c.k + 1.0) / (c.k - 1.0)));
        if (c.k == 1.4) {
            EXPECT_NEAR(C, 356.0, 0.1);
        }
        const double want = C * c.P * c.Kb * std::sqrt(c.M / (c.T * c.Z)) * PerIn2Hour;
        double Pc = 0.0, Gc = 0.0;
        const double G = Calc_Vapour_G(4, c.P, c.T, c.Z, c.k, c.M, 14.7, c.Kb, &Pc, &Gc);
        EXPECT_NEAR(G / want, 1.0, 0.0015) << c.k;
        EXPECT_NEAR(Gc, G, 1e-9 * G);
        EXPECT_NEAR(Pc, c.P * std::pow(2.0 / (c.k + 1.0), c.k / (c.k - 1.0)), 1e-9 * c.P);
    }
    // At the critical ratio the flow is choked (Kb applied); above it subcritical, less than
    // the choked flux and without Kb.
    double Pc = 0.0, Gc = 0.0;
    const double rc = std::pow(2.0 / 2.4, 1.4 / 0.4);
    const double full = Calc_Vapour_G(4, 100.0, 560.0, 1.0, 1.4, 28.0, 14.7, 1.0, &Pc, &Gc);
    const double choked =
        Calc_Vapour_G(4, 100.0, 560.0, 1.0, 1.4, 28.0, 100.0 * rc * (1.0 - 1e-12), 0.8, &Pc, &Gc);
    EXPECT_NEAR(choked, 0.8 * full, 1e-9 * full);
    EXPECT_NEAR(Gc, choked, 1e-9 * full);
    const double sub = Calc_Vapour_G(4, 100.0, 560.0, 1.0, 1.4, 28.0, 80.0, 0.8, &Pc, &Gc);
    EXPECT_LT(sub, full);
    EXPECT_NEAR(Gc, full, 1e-9 * full);
}

// Steam, API 520 Part I (Napier): W = 51.5 A P1 Kb KN KSH lb/h with A in in2; KN = 1 up to
// 1500 psia, (0.1906 P1 - 1000) / (0.2292 P1 - 1061) above, up to 3200 psia.
TEST(ReliefFlow, SteamIsNapier)
{
    double Pc = 0.0, Gc = 0.0;
    for (double P : {100.0, 1515.0, 2000.0, 3215.0, 3216.0}) {
        const double KN =
            (P > 1515.0 && P <= 3215.0) ? (0.1906 * P - 1000.0) / (0.2292 * P - 1061.0) : 1.0;
        EXPECT_NEAR(Calc_Vapour_G(5, P, 800.0, 1.0, 1.3, 18.0, 14.7, 1.0, &Pc, &Gc),
                    51.5 * P * KN * PerIn2Hour, 1e-9 * P)
            << P;
    }
    EXPECT_EQ(Pc, 0.0);
    EXPECT_EQ(Gc, 0.0);
}

// Liquid, API 520 Part I: Q = 38 A Kd Kw Kv Kp sqrt((P1 - P2) / G) gpm with A in in2 and G the
// specific gravity; W = rho Q / 0.1246896 lb/h (0.1246896 ft3/min per gpm x 60 = 7.4805 gal/ft3).
TEST(ReliefFlow, LiquidIsApi520)
{
    const double A = 0.01, rho = 62.3, P1 = 150.0, P2 = 15.0;
    const double SG = rho / 62.4278;
    const double Q = 38.0 * A * 144.0 * 0.65 * 1.0 * 1.0 * 1.0 * std::sqrt((P1 - P2) / SG);
    EXPECT_NEAR(Calc_Liquid_W(0, P1, P2, rho, 1.0, 1.0, 1.0, 1.0, 0.65, A) / (rho * Q / 0.1246896),
                1.0, 1e-4);
    EXPECT_EQ(Calc_Liquid_W(0, P2, P2, rho, 1.0, 1.0, 1.0, 1.0, 0.65, A), 0.0);
    // The viscosity correction from the Reynolds number (API 520's curve fitted as a quartic in
    // ln Re): 0.3 for a very viscous liquid, 1 for a thin one, however thin.
    const double viscous = Calc_Liquid_W(0, P1, P2, rho, 1e9, 1.0, 1.0, 0.0, 0.65, A);
    const double thin = Calc_Liquid_W(0, P1, P2, rho, 1e-9, 1.0, 1.0, 0.0, 0.65, A);
    EXPECT_NEAR(viscous / thin, 0.3, 1e-9);
    // Through Calc_G the liquid model returns the flow per area and Kd, in lb/(ft2 s).
    double x = 1.0, Gc = 0.0, Pc = 0.0;
    short onset = 0;
    float none[200] = {};
    const double G =
        Calc_G(none, none, 560.0, P1, P2, 0.1, rho, 70.0, 18.0, 1.3, 1.0, A, 10.0, 0.65, 0, 1.2,
               0.0, 1000.0, 3, 0, 1.0, 1.0, 1.0, 1.0, &x, &Gc, &Pc, 0.0, 0, 1.0, &onset);
    EXPECT_NEAR(G, rho * Q / 0.1246896 / A / 0.65 / 3600.0, 1e-5 * G);
    EXPECT_EQ(x, 0.0);
}

// A vessel holding vapour only vents vapour; a vapour model asked for where the vessel would
// vent two phases returns the vapour flux with the onset flag; a two-phase vent of phases that
// hold no material cannot be expanded and answers -1.
TEST(ReliefFlow, VentingRegimes)
{
    float none[200] = {};
    double x = 0.0, Gc = 0.0, Pc = 0.0;
    short onset = 0;
    // Vapour only: alpha = 1.
    const double gas =
        Calc_G(none, none, 560.0, 100.0, 14.7, 0.5, 50.0, 20.0, 28.0, 1.4, 1.0, 0.01, 10.0, 0.975,
               0, 1.2, 5.0, 0.0, 4, 0, 1.0, 1.0, 1.0, 1.0, &x, &Gc, &Pc, 0.0, 0, 1.0, &onset);
    EXPECT_GT(gas, 0.0);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(onset, 0);
    // Nearly full of liquid, a large device on a small surface: two-phase venting.
    const double forced =
        Calc_G(none, none, 560.0, 100.0, 14.7, 0.5, 50.0, 20.0, 28.0, 1.4, 1.0, 1.0, 1.0, 0.975, 1,
               1.0, 0.01, 1000.0, 4, 0, 1.0, 1.0, 1.0, 1.0, &x, &Gc, &Pc, 0.0, 0, 1.0, &onset);
    EXPECT_GT(forced, 0.0);
    EXPECT_EQ(onset, 1);
    EXPECT_EQ(Calc_G(none, none, 560.0, 100.0, 14.7, 0.5, 50.0, 20.0, 28.0, 1.4, 1.0, 1.0, 1.0,
                     0.975, 1, 1.0, 0.01, 1000.0, 0, 0, 1.0, 1.0, 1.0, 1.0, &x, &Gc, &Pc, 0.0, 0,
                     1.0, &onset),
              -1.0);
}

// API 521: Q = 21000 F A^0.82 Btu/h with drainage and fire fighting, 34500 F A^0.82 without;
// the wetted area of a standing vessel at grade is the shell and bottom below the liquid, of a
// lying one the wetted share of its circumference, 4 asin(sqrt(h / D)) / 2 pi, of its surface.
TEST(ReliefFlow, FireHeatOnTheWettedArea)
{
    const double D = 6.0, L = 20.0;
    // Standing, 2:1 ellipsoidal heads (depth 1.5 ft), liquid 10 ft above the bottom, at grade:
    // the shell wetted from the bottom tangent (8.5 ft) and the bottom head's surface, as raised.
    EXPECT_NEAR(Exposed_Area(0, D, L, 0, 0, 10.0, 0.0, 0.5, 0, 0.5, 0, 0),
                3.14159 * D * (10.0 - 1.5) + 1.09 * D * D, 1e-9);
    // Raised 5 ft: the shell from the bottom tangent to the liquid plus the bottom head.
    EXPECT_NEAR(Exposed_Area(0, D, L, 0, 0, 10.0, 5.0, 0.5, 0, 0.5, 0, 0),
                3.14159 * D * (10.0 - 1.5) + 1.09 * D * D, 1e-9);
    // The 25 ft limit above grade: raised 20 ft, only 5 ft of liquid height count.
    EXPECT_NEAR(Exposed_Area(0, D, L, 0, 3, 10.0, 20.0, 0.0, 3, 0.0, 0, 0),
                3.14159 * D * 5.0 + 0.7853975 * D * D, 1e-9);
    // Lying, half full at grade: half of the surface.
    const double total = 3.14159 * D * L + 2.0 * 1.09 * D * D;
    EXPECT_NEAR(Exposed_Area(0, D, L, 1, 0, D / 2.0, 0.0, 0.5, 0, 0.5, 0, 0), total / 2.0,
                1e-5 * total);
    EXPECT_EQ(Exposed_Area(0, D, L, 1, 0, 0.0, 0.0, 0.5, 0, 0.5, 0, 0), 0.0);
    EXPECT_EQ(Exposed_Area(0, D, L, 1, 0, D, 30.0, 0.5, 0, 0.5, 0, 0), 0.0);
    // A sphere ignores orientation, level and elevation.
    EXPECT_NEAR(Exposed_Area(0, D, 0.0, 1, 5, 1.0, 7.0, 0.0, 0, 0.0, 0, 0), 1.570795 * D * D, 1e-9);
    EXPECT_NEAR(Exposed_Area(2, D, 0.0, 0, 5, 1.0, 7.0, 0.0, 0, 0.0, 0, 0), 0.55 * 3.14159 * D * D,
                1e-9);

    EXPECT_NEAR(Get_Fire_H(0, 500.0, 1.0, 1, 100.0), 21000.0 * std::pow(500.0, 0.82), 1e-6);
    EXPECT_NEAR(Get_Fire_H(0, 500.0, 0.3, 0, 100.0), 34500.0 * 0.3 * std::pow(500.0, 0.82), 1e-6);
    // The tank table at its bounds.
    EXPECT_NEAR(Get_Fire_H(1, 200.0, 1.0, 0, 14.7), 20000.0 * 200.0, 1e-6);
    EXPECT_NEAR(Get_Fire_H(1, 1000.0, 1.0, 0, 14.7), 199300.0 * std::pow(1000.0, 0.566), 1e-6);
    EXPECT_NEAR(Get_Fire_H(1, 2800.0, 1.0, 0, 14.7), 963400.0 * std::pow(2800.0, 0.338), 1e-6);
    EXPECT_EQ(Get_Fire_H(1, 3000.0, 1.0, 0, 15.696), 14000000.0);
    EXPECT_NEAR(Get_Fire_H(1, 3000.0, 1.0, 0, 20.0), 21000.0 * std::pow(3000.0, 0.82), 1e-6);
}

} // namespace
