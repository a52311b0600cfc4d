// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Water with a partner it mixes with in all proportions (a salt the job flashes as a fluid, a
/// glycol, glycerol) under models that set free water apart beside a hydrocarbon liquid, written
/// with tavjob and run by the program ("VQ5 /R"): the water stays in the one liquid, so its
/// bubble point, a drum at a vapour fraction, a heater to a vapour fraction, a mixer, a water
/// dew point and a drum at its feed's state follow Raoult's law on that liquid (the steam tables'
/// saturation line of IAPWS-IF97 and the published vapour pressure of ethylene glycol, written
/// here), where the free water had boiled at pure water's 100 C; n-hexane beside water still
/// boils as the immiscible pair it is, where their vapour pressures add up to the pressure.
#include "engine/records.h"
#include "testing/If97Region1.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace water_miscible_liquid_test {

using WaterMiscibleLiquid = tav::test::JobRun;

constexpr double AtmKPa = 101.325;
constexpr double KPaPerPsia = 6.894757;
constexpr double RPerK = 1.8;

double kelvin(double rankine)
{
    return rankine / RPerK;
}

/// Water's saturation pressure [kPa] at T [K] (IAPWS-IF97, equation 30).
double waterKPa(double tK)
{
    return 1000.0 * tav::test::if97r1::saturationMPa(tK);
}

/// Ethylene glycol's vapour pressure [kPa] at T [K]: Antoine's equation of Ambrose and Hall's
/// measurements (log10 P/bar = 4.97012 - 1914.951 / (T - 84.996), 364 to 473 K), its normal
/// boiling point 470.5 K.
double glycolKPa(double tK)
{
    return 100.0 * std::pow(10.0, 4.97012 - 1914.951 / (tK - 84.996));
}

/// n-Hexane's vapour pressure [kPa] at T [K]: Antoine's equation of Williamham, Taylor,
/// Pignocco and Rossini's measurements (log10 P/bar = 4.00266 - 1171.53 / (T - 48.784), 286 to
/// 343 K).
double hexaneKPa(double tK)
{
    return 100.0 * std::pow(10.0, 4.00266 - 1171.53 / (tK - 48.784));
}

/// The temperature [K] in [lo, hi] where f changes sign, by bisection.
double root(const std::function<double(double)>& f, double lo, double hi)
{
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (f(lo) * f(mid) <= 0.0 ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

// 50 kg/h of water and 50 kg/h of ethylene glycol (18.015 and 62.068 kg/kmol).
const double GlycolWaterX = (50.0 / 18.015) / (50.0 / 18.015 + 50.0 / 62.068);

// The brines, 0.9 water beside 0.1 of a partner of no vapour pressure to speak of at 103 C
// (glycerol 0.03 kPa, triethylene glycol 0.02 kPa, a salt none), boil where 0.9 of water's
// saturation pressure is the pressure; the free water had boiled at 99.98 C. Components in the
// job's order: water, glycerol, triethylene glycol, NaCl(s) (no critical constants of its own,
// not listed among the solids: flashed as a fluid, dissolved), ethylene glycol, n-hexane.
TEST_F(WaterMiscibleLiquid, BrinesAndGlycolsBoilAsOneLiquidUnderTheIdealModel)
{
    const int status =
        runProgram(R"(components water Glycerol "Triethylene glycol" 1023 "Ethylene glycol" n-hexane
model VAP LATE
units SI
stream 1 T 80C P 101.325kPa flows kmol/h 90 10 0 0 0 0
stream 4 T 80C P 101.325kPa flows kmol/h 90 0 10 0 0 0
stream 7 T 80C P 101.325kPa flows kmol/h 90 0 0 10 0 0
unit 1 FLAS in 1 out 2 3 label GLYBUB set 2=1 3=0 4=101.325kPa
unit 2 FLAS in 4 out 5 6 label TEGBUB set 2=1 3=0 4=101.325kPa
unit 3 FLAS in 7 out 8 9 label SALTBUB set 2=1 3=0 4=101.325kPa
stream 10 T 80C P 101.325kPa flows kmol/h 90 10 0 0 0 0
unit 4 FLAS in 10 out 11 12 label GLY103 set 2=4 3=0 4=103C
stream 13 T 80C P 101.325kPa flows kmol/h 90 0 10 0 0 0
unit 5 HTXR in 13 out 14 label TEGHALF set 2=0 6=0.5
stream 15 T 101C P 101.325kPa flows kmol/h 45 5 0 0 0 0
stream 16 T 101C P 101.325kPa flows kmol/h 45 5 0 0 0 0
unit 6 MIXE in 15 16 out 17 label MIX101
stream 18 T 101C P 101.325kPa flows kmol/h 90 10 0 0 0 0
unit 7 FLAS in 18 out 19 20 label GLY101 set 2=2 3=101C 4=101.325kPa
stream 21 T 25C P 101.325kPa flows kg/h 50 0 0 0 50 0
unit 8 FLAS in 21 out 22 23 label MEGBUB set 2=1 3=0 4=101.325kPa
stream 24 T 25C P 101.325kPa flows kg/h 50 0 0 0 50 0
unit 9 FLAS in 24 out 25 26 label MEGWDEW set 2=8 3=101.325kPa
stream 27 T 25C P 101.325kPa flows kg/h 50 0 0 0 50 0
unit 10 FLAS in 27 out 28 29 label MEGSAME set 2=2 3=25C 4=101.325kPa
stream 30 T 25C P 101.325kPa flows kmol/h 50 0 0 0 0 50
unit 11 FLAS in 30 out 31 32 label HEXBUB set 2=1 3=0 4=101.325kPa
stream 33 T 25C P 101.325kPa flows kg/h 50 0 0 0 50 0
unit 12 FLAS in 33 out 34 35 label MEGHEAT set 2=2 3=80C 4=101.325kPa
)");
    ASSERT_EQ(status, 0) << log;
    const double brine = root([](double t) { return 0.9 * waterKPa(t) - AtmKPa; }, 350.0, 420.0);
    EXPECT_NEAR(brine - 273.15, 102.95, 0.01);
    for (short liquid : {3, 6, 9}) {
        const SBUFFER s = stream(liquid);
        EXPECT_NEAR(kelvin(s.temperature), brine, 0.05) << "stream " << liquid;
        EXPECT_LE(s.vapor_fraction, 1e-4f) << "stream " << liquid;
    }
    // At 103 C the glycerol brine's bubble point lies at 0.9 of water's 112.77 kPa.
    EXPECT_NEAR(stream(12).pressure * KPaPerPsia, 0.9 * waterKPa(376.15), 0.3);
    // Half the triethylene glycol brine boiled off: 40 of water beside 10 of the glycol, 0.8.
    const SBUFFER half = stream(14);
    EXPECT_NEAR(half.vapor_fraction, 0.5, 0.005);
    EXPECT_NEAR(kelvin(half.temperature),
                root([](double t) { return 0.8 * waterKPa(t) - AtmKPa; }, 350.0, 420.0), 0.15);
    // Two brines mixed at 101 C, and a drum at 101 C, below their bubble point: all liquid (the
    // free water had boiled nine tenths of them).
    for (short one : {17, 19, 20}) {
        const SBUFFER s = stream(one);
        if (s.total_flow > 0.0f)
            EXPECT_LE(s.vapor_fraction, 1e-4f) << "stream " << one;
    }
    EXPECT_NEAR(stream(20).total_flow, 100.0 / 0.45359237, 0.01);
    // 50/50 by mass water and ethylene glycol, 0.775 water: Raoult's bubble point 107.08 C (the
    // published one about 107 C); its dew point, where the water condenses into the glycol's
    // liquid, 157.0 C.
    const double bubble = root(
        [](double t) {
            return GlycolWaterX * waterKPa(t) + (1.0 - GlycolWaterX) * glycolKPa(t) - AtmKPa;
        },
        350.0, 450.0);
    EXPECT_NEAR(bubble - 273.15, 107.08, 0.01);
    EXPECT_NEAR(kelvin(stream(23).temperature), bubble, 0.15);
    const double dew = root(
        [](double t) {
            return GlycolWaterX * AtmKPa / waterKPa(t) +
                   (1.0 - GlycolWaterX) * AtmKPa / glycolKPa(t) - 1.0;
        },
        350.0, 480.0);
    EXPECT_NEAR(dew - 273.15, 156.99, 0.01);
    EXPECT_NEAR(kelvin(stream(25).temperature), dew, 0.3);
    EXPECT_GE(stream(25).vapor_fraction, 1.0f - 1e-4f);
    // A drum at its feed's own state moves no heat (the feed's enthalpy is the outlet's) and
    // keeps the liquid.
    const SBUFFER same = stream(29);
    EXPECT_NEAR(kelvin(same.temperature), 298.15, 0.01);
    EXPECT_NEAR(same.total_flow, (50.0 / 18.015 + 50.0 / 62.068) / 0.45359237, 1e-3);
    EXPECT_NEAR(unit(10).params[4], 0.0f, 1.0f) << "duty (parameter 5), Btu/h";
    // The same liquid heated to 80 C, all liquid: the water's 50 kg/h by the steam tables'
    // saturated liquid (h_f 104.83 kJ/kg at 25 C, 335.02 at 80 C: 3.197 kW), the glycol's 0.8056
    // kmol/h by its published liquid heat capacity (149.5 J/(mol K) at 25 C, 166 at 80 C, 157.8
    // on the mean: 1.942 kW), 5.139 kW; the free water had boiled off part of the water.
    const double heated = 50.0 * (335.02 - 104.83) / 3600.0 + (50.0 / 62.068) * 0.1578 * 55.0 / 3.6;
    EXPECT_NEAR(heated, 5.139, 0.001);
    EXPECT_LE(stream(34).total_flow, 1e-6f);
    EXPECT_NEAR(unit(12).params[4] / 3412.142, heated, 0.02 * heated) << "duty (parameter 5), kW";
    // n-Hexane and water stay the immiscible pair they are: they boil where their vapour
    // pressures add up to the pressure, 61.4 C.
    const double pair =
        root([](double t) { return waterKPa(t) + hexaneKPa(t) - AtmKPa; }, 300.0, 370.0);
    EXPECT_NEAR(pair - 273.15, 61.42, 0.01);
    EXPECT_NEAR(kelvin(stream(32).temperature), pair, 0.3);
}

// The same glycol solution under Peng-Robinson, whose job sets free water apart beside a
// hydrocarbon liquid: the water stays in the equation's liquid, the answers those of the job
// that keeps it there itself (`miscible`), with no free water boiling at 99.3 C; the water dew
// point of a gas of methane, water and the glycol is its dew point, where the glycol's liquid
// forms with the water in it, no search of a free water's solubility stopped at a zero slope.
TEST_F(WaterMiscibleLiquid, GlycolSolutionIsTheEquationsLiquidBesideFreeWater)
{
    const std::string units = R"(
units SI
stream 1 T 25C P 101.325kPa flows kg/h 0 50 50
unit 1 FLAS in 1 out 2 3 label MEGBUB set 2=1 3=0 4=101.325kPa
stream 4 T 104C P 101.325kPa flows kg/h 0 50 50
unit 2 FLAS in 4 out 5 6 label MEG104 set 2=2 3=104C 4=101.325kPa
stream 7 T 150C P 101.325kPa flows kg/h 100 5 5
unit 3 FLAS in 7 out 8 9 label WDEW set 2=8 3=101.325kPa
stream 10 T 150C P 101.325kPa flows kg/h 100 5 5
unit 4 FLAS in 10 out 11 12 label DEW set 2=1 3=1 4=101.325kPa
)";
    const std::string head = "components methane water \"Ethylene glycol\"\nmodel PR PR\n";
    ASSERT_EQ(runProgramFresh(head + "miscible\n" + units), 0) << log;
    const double bubble = stream(3).temperature, dew = stream(11).temperature;
    const float at104 = stream(5).total_flow;
    ASSERT_EQ(runProgramFresh(head + units), 0) << log;
    EXPECT_NEAR(stream(3).temperature, bubble, 0.02);
    EXPECT_GT(kelvin(stream(3).temperature), 376.0);
    EXPECT_NEAR(stream(5).total_flow, at104, 1e-3f);
    EXPECT_NEAR(stream(11).temperature, dew, 0.02);
    EXPECT_NEAR(stream(8).temperature, stream(11).temperature, 0.05);
}

// Under UNIFAC, whose activity coefficients hold the water in its liquid: 50/50 by mass water and
// ethylene glycol boil at 1 atm at the published 107 C (within a degree), and the water dew point
// of its vapour is its dew point, where the glycol's liquid forms with the water in it (the drum
// failed it as "another liquid forms before free water").
TEST_F(WaterMiscibleLiquid, GlycolSolutionsWaterDewPointIsItsDewPointUnderUnifac)
{
    ASSERT_EQ(runProgram(R"(components water "Ethylene glycol"
model UNIF LATE
units SI
stream 1 T 25C P 101.325kPa flows kg/h 50 50
unit 1 FLAS in 1 out 2 3 label MEGBUB set 2=1 3=0 4=101.325kPa
stream 4 T 25C P 101.325kPa flows kg/h 50 50
unit 2 FLAS in 4 out 5 6 label MEGWDEW set 2=8 3=101.325kPa
stream 7 T 25C P 101.325kPa flows kg/h 50 50
unit 3 FLAS in 7 out 8 9 label MEGDEW set 2=1 3=1 4=101.325kPa
)"),
              0)
        << log;
    EXPECT_NEAR(kelvin(stream(3).temperature) - 273.15, 107.0, 1.0);
    EXPECT_NEAR(stream(5).temperature, stream(8).temperature, 0.05);
    EXPECT_GT(kelvin(stream(5).temperature), kelvin(stream(3).temperature) + 40.0);
}

} // namespace water_miscible_liquid_test
