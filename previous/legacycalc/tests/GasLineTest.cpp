// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's friction factor against the Colebrook equation and the Moody chart, and
/// its isothermal gas line against the textbook isothermal-flow equation written out here.
#include "previous/legacycalc/thermo/GasLine.h"

#include "engine/workset.h"
#include "previous/legacycalc/tests/LineReference.h"
#include "services/sizing/LineCorrelations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using tav::test::line::colebrook;
using tav::test::line::LbPerFtSPerCp;

/// Mass flow [lb/h] of a Reynolds number in D inches at mu cP: Re = 4 W / (pi D mu).
double flowOfReynolds(double Re, double D, double mu)
{
    return Re * tav::test::line::Pi * (D / 12.0) * mu * LbPerFtSPerCp * 3600.0 / 4.0;
}

struct FrictionCase
{
    const char* name;
    double Re, relativeRoughness, moody; // moody: the chart's value, 0 when none is read
    double tolerance = 0.02;             // of the explicit formula against Colebrook
};

class PreviousFrictionFactor : public testing::TestWithParam<FrictionCase>
{
};

TEST_P(PreviousFrictionFactor, TurbulentAgreesWithColebrook)
{
    const auto& c = GetParam();
    const double D = 4.026, mu = 1.0;
    float f = 0, Re = 0;
    vq4::friction_factor(flowOfReynolds(c.Re, D, mu), D, mu, c.relativeRoughness * D / 12.0, &f,
                         &Re);
    EXPECT_NEAR(Re, c.Re, 1e-3 * c.Re);
    const double reference = colebrook(c.Re, c.relativeRoughness);
    EXPECT_NEAR(f, reference, c.tolerance * reference);
    if (c.moody > 0.0) {
        EXPECT_NEAR(f, c.moody, 0.03 * c.moody);
    }
}

// Moody chart readings: Re 1e5 at e/D 1e-4 gives 0.0185; fully rough e/D 0.01 at Re 1e7, 0.038.
INSTANTIATE_TEST_SUITE_P(Moody,
                         PreviousFrictionFactor,
                         testing::Values(FrictionCase {"Re1e5Rough1e4", 1e5, 1e-4, 0.0185},
                                         FrictionCase {"Re1e7Rough1e2", 1e7, 1e-2, 0.038},
                                         FrictionCase {"Re4000Smooth", 4000, 0.0, 0.0},
                                         // Just above 2000 the previous engine takes the turbulent
                                         // value (the explicit formula is 3 % off Colebrook there);
                                         // this engine blends it with the laminar one up to 2500.
                                         FrictionCase {"Re2200Smooth", 2200, 0.0, 0.0, 0.04}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(PreviousFrictionFactor, LaminarIs64OverReUpToAndAt2000)
{
    const double D = 2.067, mu = 5.0;
    for (double Re : {100.0, 1000.0, 2000.0}) {
        float f = 0, ReOut = 0;
        vq4::friction_factor(flowOfReynolds(Re, D, mu), D, mu, 0.00015, &f, &ReOut);
        EXPECT_NEAR(f, 64.0 / Re, 1e-3 * 64.0 / Re) << Re;
    }
    // This engine's blend just above 2000 lies below the turbulent value of the previous engine.
    double fCurrent = 0, ReCurrent = 0;
    tav::line::pipe_friction_factor(0, flowOfReynolds(2200, D, mu), D, mu, 0.0, fCurrent,
                                    ReCurrent);
    EXPECT_LT(fCurrent, 0.9 * colebrook(2200, 0.0));
    // No flow: no Reynolds number and no friction factor (not 64 / 0).
    float f = 1, Re = 1;
    vq4::friction_factor(0.0, D, mu, 0.00015, &f, &Re);
    EXPECT_EQ(Re, 0.0f);
    EXPECT_EQ(f, 0.0f);
}

struct GasCase
{
    const char* name;
    double P1, W, D, L, rho, mu;
};

class PreviousGasLine : public testing::TestWithParam<GasCase>
{
};

TEST_P(PreviousGasLine, OutletPressureAndFlowSolveTheIsothermalFlowEquation)
{
    const auto& c = GetParam();
    const double eps = 0.00015;
    uspec[0] = 0.0f;
    float P2 = 0, W = float(c.W);
    vq4::gas_line(c.P1, &P2, c.D, c.L, eps, c.rho, &W, c.mu, 1);
    EXPECT_EQ(uspec[0], 0.0f);
    float f = 0, Re = 0;
    vq4::friction_factor(c.W, c.D, c.mu, eps, &f, &Re);
    EXPECT_FLOAT_EQ(float(tav::line::lineResults().vapourF), f);
    const double reference = tav::test::line::isothermalOutlet(c.P1, c.W, f, c.L, c.D, c.rho);
    // The equation's constant takes g as 32.2 (32.174 here): 0.04 % in the flow.
    EXPECT_NEAR(P2, reference, 2e-3 * (c.P1 - reference) + 1e-4 * c.P1);
    EXPECT_LE(P2, c.P1);

    // The flow for that outlet pressure is the given flow again.
    float Wback = 0;
    vq4::gas_line(c.P1, &P2, c.D, c.L, eps, c.rho, &Wback, c.mu, 2);
    EXPECT_NEAR(Wback, c.W, 0.005 * c.W);
}

// Natural gas (density at the inlet from P M / (Z R T) with the stated values) in steel lines.
INSTANTIATE_TEST_SUITE_P(
    Lines,
    PreviousGasLine,
    testing::Values(
        // Methane, 500 psia, 60 F, Z 0.93: rho = 500 16.04 / (0.93 10.73 519.67) = 1.547 lb/ft3.
        GasCase {"Methane4in", 500.0, 20000.0, 4.026, 5000.0, 1.547, 0.012},
        // Air-like gas at 100 psia, 80 F: rho = 100 28.96 / (10.73 539.67) = 0.500 lb/ft3.
        GasCase {"Air2in", 100.0, 3000.0, 2.067, 300.0, 0.500, 0.018},
        // A short line: the drop is mostly the acceleration term's small share.
        GasCase {"ShortLine", 100.0, 3000.0, 2.067, 1.0, 0.500, 0.018}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PreviousGasLine, NoFlowKeepsTheInletPressureAndAChokedLineStaysInRange)
{
    uspec[0] = 0.0f;
    float P2 = 0, W = 0;
    vq4::gas_line(100.0, &P2, 2.067, 300.0, 0.00015, 0.5, &W, 0.018, 1);
    EXPECT_NEAR(P2, 100.0f, 1e-3f);
    EXPECT_EQ(uspec[0], 0.0f);

    // A flow this line cannot pass at any outlet pressure: no root, the search ends with 407 and
    // an outlet pressure within 1e-10 ... P1 (never a NaN from the logarithm).
    W = 2e6f;
    vq4::gas_line(100.0, &P2, 2.067, 5000.0, 0.00015, 0.5, &W, 0.018, 1);
    EXPECT_EQ(uspec[0], 407.0f);
    EXPECT_TRUE(std::isfinite(P2));
    EXPECT_GE(P2, 1e-10f);
    EXPECT_LE(P2, 100.0f);
    uspec[0] = 0.0f;

    // The flow search never fails: with the outlet at the inlet pressure it gives at least 1 lb/h.
    float P2same = 100.0f, Wfound = 0;
    vq4::gas_line(100.0, &P2same, 2.067, 300.0, 0.00015, 0.5, &Wfound, 0.018, 2);
    EXPECT_GE(Wfound, 1.0f);
}

} // namespace
