// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The units a user runs most, each in a job written by tavjob and run by "VQ5 /R" as a user's
/// job runs, against values from outside the program worked out below: the flash drum in its
/// modes on water against the steam tables and along an isentrope of argon, and given its
/// temperature and duty on propane with n-butane against Raoult's law; the mixer and the
/// divider by their balances; the two-stream exchanger rated for U and area against the
/// effectiveness-NTU relations; the pipe against Darcy-Weisbach and the isothermal gas-line
/// equation; the valve and the compressor on methane against the Soave-Redlich-Kwong equation
/// worked by hand, and the compressor on argon, an ideal gas of constant heat capacity.
#include "engine/unitparams.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace hand_calculation {

using HandCalculation = tav::test::JobRun;

/// 1 Btu/lb = 2.326 kJ/kg; 1 Btu/(lbmol R) = 4.1868 J/(mol K); water 18.015 lb/lbmol.
constexpr double KJPerKgPerBtuPerLb = 2.326;
constexpr double JPerMolKPerBtuPerLbmolR = 4.1868;
constexpr double WaterMw = 18.015;
constexpr double Atm = 14.69595; // psia

double rankine(double celsius)
{
    return (celsius + 273.15) * 1.8;
}

// ---------------------------------------------------------------------------------------------
// Flash drum given its pressure and duty (mode 5) on water with the steam tables.
//
// 100 lbmol/h (1801.5 lb/h) of liquid water at 25 C and 1 atm take a duty Q; the outlet's
// enthalpy per kg is h(25 C) + Q / m. Enthalpies from the steam tables (W. Wagner and
// H.-J. Kretzschmar, "International Steam Tables", IAPWS-IF97; the same to 0.3 kJ/kg in
// Rogers and Mayhew's tables): liquid at 25 C 104.83 kJ/kg, at 80 C 334.97; saturation at
// 1 atm 99.97 C with hf = 419.17, hfg = 2256.4; steam at 0.1 MPa and 150 C 2776.6 (at 1 atm
// 0.1 kJ/kg less).
//   Liquid heated to 80 C:           Q/m = 334.97 - 104.83              = 230.14 kJ/kg
//   Four tenths boiled at 99.97 C:   Q/m = 419.17 + 0.4 x 2256.4 - 104.83 = 1216.90 kJ/kg
//   Steam superheated to 150 C:      Q/m = 2776.5 - 104.83               = 2671.67 kJ/kg
// The tolerances: 0.3 R on a liquid temperature is 0.7 kJ/kg (0.3 % of the duty), 0.005 on the
// vapour fraction 11 kJ/kg, 1 R on the steam 1.1 kJ/kg; a duty taken per lbmol as per lb, a
// lost heat of vaporisation, the wrong sign or the duty of the wrong outlet miss them by far.

struct WaterFlashCase
{
    const char* name;
    double dutyKJPerKg;
    double tOutC;
    double vapourFraction;
    double tTolR;
};

class WaterFlash : public HandCalculation, public testing::WithParamInterface<WaterFlashCase>
{
};

TEST_P(WaterFlash, DutyAgainstTheSteamTables)
{
    const WaterFlashCase c = GetParam();
    const double mass = 100.0 * WaterMw;
    const double duty = c.dutyKJPerKg / KJPerKgPerBtuPerLb * mass; // Btu/h
    ASSERT_EQ(runProgram("components 62\nmodel 3 3\nsteamtables\n"
                         "stream 1 T 25C P 1atm flows 100\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=5 3=14.69595 4=" +
                         std::to_string(duty) + "\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const SBUFFER in = stream(1), vap = stream(2), liq = stream(3);
    const double total = vap.total_flow + liq.total_flow;
    EXPECT_NEAR(total, 100.0, 1e-3);
    EXPECT_NEAR(vap.total_flow / total, c.vapourFraction, 0.005) << "vapour fraction";
    EXPECT_NEAR(+(c.vapourFraction > 0.5 ? vap : liq).temperature, rankine(c.tOutC), c.tTolR)
        << "outlet temperature";
    EXPECT_NEAR(+vap.pressure, Atm, 1e-3);
    EXPECT_NEAR(+liq.pressure, Atm, 1e-3);
    // The outlets carry the inlet's enthalpy and the duty, and the duty stands in parameter 5.
    EXPECT_NEAR(vap.enthalpy + liq.enthalpy - in.enthalpy, duty, 1e-4 * duty);
    EXPECT_NEAR(param(1, 5), duty, 1e-4 * duty);
}

INSTANTIATE_TEST_SUITE_P(
    SteamTables,
    WaterFlash,
    testing::Values(WaterFlashCase {"LiquidHeatedTo80C", 230.14, 80.0, 0.0, 0.3},
                    WaterFlashCase {"FourTenthsBoiled", 1216.90, 99.97, 0.4, 0.3},
                    WaterFlashCase {"SteamAt150C", 2671.67, 150.0, 1.0, 1.0}),
    [](const testing::TestParamInfo<WaterFlashCase>& i) { return std::string(i.param.name); });

// The other modes on the same feed: given the vapour fraction 0.5 at 1 atm (mode 1) the drum is
// at 99.97 C and takes 419.17 + 0.5 x 2256.4 - 104.83 = 1442.54 kJ/kg. At 120 C water boils at
// 198.67 kPa (28.815 psia) with hf = 503.81 and hfg = 2202.1 kJ/kg: the vapour fraction 0.5 at
// 120 C (mode 4) gives that pressure and the duty 503.81 + 0.5 x 2202.1 - 104.83 = 1500.03
// kJ/kg, and a duty at 120 C (mode 3) of 503.81 + 0.7 x 2202.1 - 104.83 = 1940.45 kJ/kg is met
// at that pressure with seven tenths boiled. 0.3 % on the pressure is 0.1 K on the boiling
// point, 0.5 % on a duty 7 kJ/kg, 0.002 on the vapour fraction 4.5 kJ/kg.
// The flash steam of hot water: liquid at 150 C and 10 bar (632.5 kJ/kg) let down to 1 atm with
// no duty (mode 5) boils (632.5 - 419.17) / 2256.4 = 0.0945 of itself.

struct WaterDrum
{
    int mode;
    double set3, set4; // the drum's set values in internal units
    double tC, pPsia, vapourFraction, dutyKJPerKg;
    const char* feed = " T 25C P 1atm"; // of 100 lbmol/h of water
};

class SteamTableDrums : public HandCalculation
{
protected:
    /// Runs one drum for each row on its feed of water (streams 3k-2 into 3k-1 and 3k) and
    /// checks each against its row.
    void check(const std::vector<WaterDrum>& drums);
};

void SteamTableDrums::check(const std::vector<WaterDrum>& drums)
{
    std::string text = "components 62\nmodel 3 3\nsteamtables\n";
    for (std::size_t k = 0; k < drums.size(); ++k) {
        const int in = int(3 * k + 1);
        text += "stream " + std::to_string(in) + drums[k].feed + " flows 100\nunit " +
                std::to_string(k + 1) + " FLAS in " + std::to_string(in) + " out " +
                std::to_string(in + 1) + " " + std::to_string(in + 2) +
                " set 2=" + std::to_string(drums[k].mode) + " 3=" + std::to_string(drums[k].set3) +
                " 4=" + std::to_string(drums[k].set4) + "\n";
    }
    (void)runProgram(text);
    const double mass = 100.0 * WaterMw;
    for (std::size_t k = 0; k < drums.size(); ++k) {
        const WaterDrum& d = drums[k];
        const short u = short(k + 1), in = short(3 * k + 1);
        const double duty = d.dutyKJPerKg / KJPerKgPerBtuPerLb * mass;
        EXPECT_EQ(+unit(u).run_error, 0) << "mode " << d.mode << "\n" << log;
        const SBUFFER vap = stream(short(in + 1));
        const SBUFFER liq = stream(short(in + 2));
        EXPECT_NEAR(vap.total_flow / (vap.total_flow + liq.total_flow), d.vapourFraction, 0.002)
            << "mode " << d.mode;
        EXPECT_NEAR(+vap.temperature, rankine(d.tC), 0.3) << "mode " << d.mode;
        EXPECT_NEAR(+vap.pressure, d.pPsia, 0.003 * d.pPsia) << "mode " << d.mode;
        EXPECT_NEAR(param(u, 5), duty, 0.005 * duty + 1.0) << "mode " << d.mode;
        EXPECT_NEAR(vap.enthalpy + liq.enthalpy - stream(in).enthalpy, param(u, 5),
                    1e-4 * duty + 1.0)
            << "mode " << d.mode;
    }
}

double waterBtuPerH(double kJPerKg)
{
    return kJPerKg / KJPerKgPerBtuPerLb * 100.0 * WaterMw;
}

TEST_F(SteamTableDrums, FlashModesOfBoilingWater)
{
    check({{1, 0.5, Atm, 99.97, Atm, 0.5, 1442.54},
           {4, 0.5, rankine(120.0), 120.0, 28.815, 0.5, 1500.03},
           {3, rankine(120.0), waterBtuPerH(1940.45), 120.0, 28.815, 0.7, 1940.45},
           {5, Atm, 0.0, 99.97, Atm, (632.5 - 419.17) / 2256.4, 0.0, " T 150C P 10bar"}});
}

// Given 120 C and the duty of half of the water boiled (mode 3), the drum is at the saturation
// pressure, 28.815 psia, with (1500.03 + 104.83 - 503.81) / 2202.1 = 0.5 of it boiled. From the
// feed's 1 atm the first step of the pressure search goes across the whole boiling range into
// the liquid, whose error is the smaller. Fed as liquid at 10 bar, the search starts in the
// liquid, whose enthalpy rises with pressure: the feed's enthalpy is 104.83 + v (1 - T a) dP =
// 104.83 + 0.001003 x (1 - 298.15 x 0.000257) x 900 = 105.66 kJ/kg (v and the expansivity a of
// water at 25 C), and half of it boils with 503.81 + 0.5 x 2202.1 - 105.66 = 1499.20 kJ/kg.
TEST_F(SteamTableDrums, FlashGivenTemperatureAndDutyOfHalfBoiledWater)
{
    check({{3, rankine(120.0), waterBtuPerH(1500.03), 120.0, 28.815, 0.5, 1500.03},
           {3, rankine(120.0), waterBtuPerH(1499.20), 120.0, 28.815, 0.5, 1499.20,
            " T 25C P 10bar"}});
}

// ---------------------------------------------------------------------------------------------
// Flash drum given its temperature and duty (mode 3) on 50 lbmol/h each of propane and n-butane
// at 540 R (300 K): fed as vapour at 600 R and 100 psia and cooled, condensing half and more,
// and fed as liquid at 540 R and 200 psia and heated, boiling four tenths. Each feed lies above
// the drum's pressure: a drum has no machine to raise it.
//
// At 300 K propane boils at 0.9978 MPa (144.72 psia) and n-butane at 0.25818 MPa (37.446 psia)
// (NIST Chemistry WebBook, saturation properties). By Raoult's law the equimolar mixture is
// two-phase at 540 R between its dew pressure 1 / (0.5 / 144.72 + 0.5 / 37.446) = 59.50 psia
// and its bubble pressure 0.5 (144.72 + 37.446) = 91.08 psia, and at the pressure P where
// 0.5 (K1 - 1) / (1 + v (K1 - 1)) + 0.5 (K2 - 1) / (1 + v (K2 - 1)) = 0 with Ki = Psat,i / P it
// holds the vapour fraction v (Rachford-Rice). The job's Soave-Redlich-Kwong equation departs
// from Raoult's law by the vapour's fugacity coefficients, about 1 % at these pressures; 2.5 % on
// the pressure is 0.08 in the vapour fraction. The outlets carry the feed's enthalpy and the
// duty (1e-4 of the duty): an answer in one phase at another pressure misses both.

/// The pressure [psia] at which the equimolar propane and n-butane hold the vapour fraction v at
/// 300 K by Raoult's law: the Rachford-Rice equation by bisection between the vapour pressures.
double raoultPressureOfPropaneButane(double v)
{
    const double p1 = 144.72, p2 = 37.446;
    auto rachfordRice = [&](double P) {
        const double k1 = p1 / P - 1.0, k2 = p2 / P - 1.0;
        return 0.5 * k1 / (1.0 + v * k1) + 0.5 * k2 / (1.0 + v * k2);
    };
    double low = p2, high = p1; // the sum falls with P: positive at p2, negative at p1
    for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (low + high);
        (rachfordRice(mid) > 0.0 ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

struct PropaneButaneCase
{
    const char* name;
    double feedR, feedPsia, duty; // Btu/h
};

class PropaneButaneDrum : public HandCalculation,
                          public testing::WithParamInterface<PropaneButaneCase>
{
};

TEST_P(PropaneButaneDrum, TwoPhaseAtTemperatureByItsDuty)
{
    EXPECT_NEAR(raoultPressureOfPropaneButane(1.0), 59.50, 0.01);
    EXPECT_NEAR(raoultPressureOfPropaneButane(0.0), 91.08, 0.01);
    const PropaneButaneCase c = GetParam();
    const double duty = c.duty;
    ASSERT_EQ(runProgram("components propane n-butane\nmodel 3 3\nstream 1 T " +
                         std::to_string(c.feedR) + " P " + std::to_string(c.feedPsia) +
                         " flows 50 50\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=3 3=540 4=" +
                         std::to_string(duty) + "\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const SBUFFER in = stream(1), vap = stream(2), liq = stream(3);
    const double total = vap.total_flow + liq.total_flow, v = vap.total_flow / total;
    EXPECT_EQ(+in.vapor_fraction, c.feedR > 540.0 ? 1.0f : 0.0f) << "the feed's phase";
    EXPECT_NEAR(total, 100.0, 1e-3);
    EXPECT_GT(v, 0.0);
    EXPECT_LT(v, 1.0);
    EXPECT_NEAR(+vap.temperature, 540.0, 1e-3);
    EXPECT_NEAR(+liq.temperature, 540.0, 1e-3);
    EXPECT_NEAR(+liq.pressure, +vap.pressure, 1e-4);
    EXPECT_GT(+vap.pressure, 59.50 * 0.975) << "the dew pressure";
    EXPECT_LT(+vap.pressure, 91.08 * 1.025) << "the bubble pressure";
    EXPECT_NEAR(+vap.pressure, raoultPressureOfPropaneButane(v), 0.025 * vap.pressure)
        << "vapour fraction " << v;
    EXPECT_NEAR(vap.enthalpy + liq.enthalpy - in.enthalpy, duty, 1e-4 * std::fabs(duty));
    EXPECT_NEAR(param(1, 5), duty, 1e-4 * std::fabs(duty));
}

// About half and three tenths left as vapour of the vapour feed, four tenths of the liquid.
INSTANTIATE_TEST_SUITE_P(
    At540R,
    PropaneButaneDrum,
    testing::Values(PropaneButaneCase {"VapourLessHalfCondensed", 600.0, 100.0, -500000.0},
                    PropaneButaneCase {"VapourThreeTenthsLeft", 600.0, 100.0, -700000.0},
                    PropaneButaneCase {"LiquidFourTenthsBoiled", 540.0, 200.0, 300000.0}),
    [](const testing::TestParamInfo<PropaneButaneCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------
// Mixer: argon at 400 K and 20 psia with nitrogen at 300 K and 15 psia, 100 lbmol/h each.
//
// At 1 to 1.4 bar both are ideal gases to 0.1 % in enthalpy. Argon's Cp is 5/2 R = 20.786
// J/(mol K) at every temperature (a monatomic gas); nitrogen's is 29.125 J/(mol K) at 300 K and
// 29.249 at 400 K (JANAF Thermochemical Tables, M.W. Chase, 4th ed.), linear between. The
// outlet is at the lowest inlet pressure, 15 psia, and its temperature T closes the balance
//   20.786 (400 - T) = 29.125 (T - 300) + 0.00062 (T - 300)^2,
// so T - 300 = 41.63 K, T = 341.63 K (the mean of the two inlet temperatures, 350 K, would be
// the answer of a mixer averaging temperatures). 0.3 K holds the heat capacities of the
// database (0.3 % on nitrogen's, 0.5 % on argon's) and the little real-gas cooling from 20 to
// 15 psia; a lost inlet enthalpy or a temperature mean misses it by 8 K and more.

double mixedArgonNitrogenK()
{
    const double cpAr = 20.786, a = 29.125, b = (29.249 - 29.125) / 100.0;
    double x = 40.0; // T - 300 K
    for (int k = 0; k < 50; ++k) {
        const double g = cpAr * (x - 100.0) + a * x + 0.5 * b * x * x;
        x -= g / (cpAr + a + b * x);
    }
    return 300.0 + x;
}

TEST_F(HandCalculation, MixerOfTwoGasesAtTheLowestInletPressure)
{
    EXPECT_NEAR(mixedArgonNitrogenK(), 341.63, 0.01);
    ASSERT_EQ(runProgram("components 98 46\nmodel 3 3\n"
                         "stream 1 T 400K P 20psia flows 100 0\n"
                         "stream 2 T 300K P 15psia flows 0 100\n"
                         "unit 1 MIXE in 1 2 out 3\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const SBUFFER a = stream(1), b = stream(2), out = stream(3);
    EXPECT_NEAR(+out.pressure, 15.0, 1e-4) << "the lowest inlet pressure";
    EXPECT_NEAR(+out.temperature, mixedArgonNitrogenK() * 1.8, 0.3 * 1.8);
    EXPECT_NEAR(+out.total_flow, 200.0, 1e-3);
    EXPECT_NEAR(+out.comp_flow[0], 100.0, 1e-3);
    EXPECT_NEAR(+out.comp_flow[1], 100.0, 1e-3);
    EXPECT_NEAR(+out.enthalpy, a.enthalpy + b.enthalpy,
                1e-4 * (std::fabs(a.enthalpy) + std::fabs(b.enthalpy)) + 1.0);
    EXPECT_EQ(+out.vapor_fraction, 1.0f);
}

// The water dew point of methane with 0.127 % water, the water kept in the equation's phases:
// where the gas's water fugacity y phi P reaches free water's, Psat phi_sat exp(v (P - Psat)/RT),
// by the job's own equation. Bukacek's correlation, W = 47484 Pv / P + B (lb/MMscf, log10 B =
// 6.69449 - 3083.87 / (T + 459.6), T in F), puts it at 100.0 F at 1000 psia and 127.4 F at 3000
// psia, and its +-5 % of water content at 98.3 to 101.8 F and 125.4 to 129.4 F: Peng-Robinson
// (methane-water kij 0.5) falls within them. Soave's equation without a methane-water kij puts it
// at 85.7 and 72.9 F (a hand evaluation of SRK with kij 0, Wagner's vapour pressure of water and
// a liquid volume of 18.1 cm3/mol). The drum had given 95.03 F under both, and failed at 3000 psia.
TEST_F(HandCalculation, WaterDewPointByTheJobsEquation)
{
    struct Case
    {
        const char* model;
        double psia, lowF, highF;
    };
    for (const Case& c : {Case {"PR", 1000.0, 98.3, 101.8}, Case {"PR", 3000.0, 125.4, 129.4},
                          Case {"SRK", 1000.0, 85.2, 86.2}, Case {"SRK", 3000.0, 72.4, 73.4}}) {
        SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.psia) + " psia");
        fresh();
        const std::string P = std::to_string(c.psia);
        ASSERT_EQ(runProgram(std::string("components 2 62\nmodel ") + c.model + " " + c.model +
                             "\nmiscible\nstream 1 T 660 P " + P +
                             " flows 998.73 1.27\nunit 1 FLAS in 1 out 2 3 set 2=8 3=" + P + "\n"),
                  0)
            << log;
        const double F = stream(2).temperature - 459.67;
        EXPECT_GT(F, c.lowF) << log;
        EXPECT_LT(F, c.highF) << log;
        EXPECT_NEAR(+stream(2).total_flow, 1000.0, 1e-2);
    }
    // Under the free-water treatment mode 9 (the dew-point pressure at a temperature) is mode 8
    // turned round: at mode 8's temperature for 1000 psia it finds 1000 psia again, where its
    // search had failed for a bracket reaching past the water-fugacity correlation's range.
    fresh();
    ASSERT_EQ(runProgram("components 2 62\nmodel PR PR\n"
                         "stream 1 T 610 P 1000 flows 998.73 1.27\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=8 3=1000\n"),
              0)
        << log;
    const double T8 = stream(2).temperature;
    fresh();
    ASSERT_EQ(runProgram("components 2 62\nmodel PR PR\nstream 1 T 610 P 1000 flows 998.73 1.27\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=9 3=" +
                         std::to_string(T8) + "\n"),
              0)
        << log;
    EXPECT_NEAR(+stream(2).pressure, 1000.0, 2.0) << log;
}

// A divider by mass (mode 3) and a vessel's liquid outlets by mass (basis 2) take their flows in
// mass units and print them so: in an SI job 1000 kg/h of the 60/40 methane and propane of mean
// molecular weight 27.265 is 36.678 kmol/h (80.861 lbmol/h). Both had printed the parameter as
// kmol/h and tavjob refused "kg/h" as no unit of a mole flow.
TEST_F(HandCalculation, SplitFlowsTakeTheUnitOfTheirMode)
{
    ASSERT_EQ(runProgram("components 2 4\nmodel 3 3\nunits SI\n"
                         "stream 1 T 300K P 40psia flows kmol/h 60 40\n"
                         "stream 4 T 200K P 40psia flows kmol/h 0 100\n"
                         "unit 1 DIVI in 1 out 2 3 set 2=3 3=1000kg/h\n"
                         "unit 2 VESL in 4 out 5 6 7 set 2=2 3=200K 4=40psia 6=2 8=1000kg/h\n"),
              0)
        << log;
    const double lbmolPerKmol = 2.204623, mw = 0.6 * 16.043 + 0.4 * 44.097;
    EXPECT_NEAR(+stream(2).total_flow, 1000.0 / mw * lbmolPerKmol, 0.01) << log;
    EXPECT_NEAR(+stream(6).total_flow, 1000.0 / 44.097 * lbmolPerKmol, 0.01) << log;
    constexpr short MassFlowCode = 16;
    EXPECT_EQ(GetEqpEngUnit(1, 3), MassFlowCode);
    EXPECT_EQ(GetEqpEngUnit(2, 8), MassFlowCode);
}

// A divider by flows in a chosen unit (mode 4) takes them as numbers in the flow unit of its
// parameter 16; one written with a unit is converted into it. In an SI job 60/40 kmol/h of
// methane and propane (mean molecular weight 0.6 x 16.043 + 0.4 x 44.097 = 27.265): 1000 kg/h
// (2204.623 lb/h) is 1000 / 27.265 = 36.677 kmol/h whether written in kg/h or lb/h, or as the
// bare 1000 of unit code 4 (kg); 30 kmol/h of code 1 (kmol) is 30 kmol/h written as 30 kmol/h
// or 66.1387 lbmol/h. tavjob had refused "3=1000kg/h" as a parameter that takes no unit. A flow
// of another kind than the code's (a mass for a mole code), or any unit on a volume code, is
// refused on its line naming parameter 16. 0.005 kmol/h is 0.014 % of the split: a value taken
// in lb where kg was written (by 2.2) or as a mole flow misses it.
TEST_F(HandCalculation, DividerByAChosenFlowUnitTakesAFlowWrittenWithItsUnit)
{
    const double mw = 0.6 * 16.043 + 0.4 * 44.097, kmolPerLbmol = 0.45359237;
    struct Case
    {
        const char* set;
        double first; ///< outlet 1, kmol/h
    };
    const Case cases[] = {
        {"16=4 3=1000kg/h", 1000.0 / mw},
        {"16=4 3=2204.623lb/h", 1000.0 / mw},
        {"16=4 3=1000", 1000.0 / mw},
        {"16=1 3=30kmol/h", 30.0},
        {"16=1 3=66.1387lbmol/h", 30.0},
        {"16=3 3=1000kg/h", 1000.0 / mw},
        // The standard vapour volumes measure moles: 22.414 normal m3 a kmol (0 C, 1 atm) and
        // 379.49 standard ft3 a lbmol (60 F, 1 atm); a flow written as a mole flow is converted.
        {"16=13 3=224.14", 10.0},
        {"16=13 3=10kmol/h", 10.0},
        {"16=6 3=7589.57", 20.0 * kmolPerLbmol},
        {"16=6 3=20lbmol/h", 20.0 * kmolPerLbmol},
        {"16=14 3=0.1", 0.1e6 / 379.49 / 24.0 * kmolPerLbmol},
    };
    std::string job = "components 2 4\nmodel 3 3\nunits SI\n";
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const int in = int(3 * k + 1);
        job += "stream " + std::to_string(in) + " T 300K P 40psia flows kmol/h 60 40\n";
        job += "unit " + std::to_string(k + 1) + " DIVI in " + std::to_string(in) + " out " +
               std::to_string(in + 1) + " " + std::to_string(in + 2) + " set 2=4 " + cases[k].set +
               " 4=0\n";
    }
    ASSERT_EQ(runProgram(job), 0) << log;
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].set);
        const short in = short(3 * k + 1);
        EXPECT_EQ(+unit(short(k + 1)).run_error, 0) << log;
        EXPECT_NEAR(stream(short(in + 1)).total_flow * kmolPerLbmol, cases[k].first, 0.005);
        EXPECT_NEAR(stream(short(in + 2)).total_flow * kmolPerLbmol, 100.0 - cases[k].first, 0.005);
    }
    const std::pair<const char*, const char*> refused[] = {
        {"16=0 3=1000kg/h", "split mode 4 takes its outlet flows in the flow unit of parameter 16, "
                            "code 0: lbmol per time unit of the job"},
        {"16=8 3=10m3/h", "in split mode 4 the outlet flows are numbers in the flow unit of "
                          "parameter 16 (code 8"},
        {"16=9 3=10kmol/h", "(code 9, a volume of the inlet's own state or of its standard "
                            "liquid): write the number without a unit"},
        {"16=13 3=100kg/h", "code 13: a standard vapour volume, given as a mole flow"},
    };
    for (const auto& [set, why] : refused) {
        SCOPED_TRACE(set);
        const std::string file =
            home.writeFile("bad.txt", std::string("job BAD\ncomponents 2 4\nmodel 3 3\nunits SI\n"
                                                  "stream 1 T 300K P 40psia flows kmol/h 60 40\n"
                                                  "unit 1 DIVI in 1 out 2 3 set 2=4 ") +
                                          set + " 4=0\n");
        const std::string said = home.path() + "/bad.log";
        EXPECT_NE(tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, home.path() + "/BAD"},
                                       said, home.path()),
                  0);
        std::string words;
        ASSERT_TRUE(tav::readFile(said, words));
        EXPECT_NE(words.find("unit 1 parameter 3: "), std::string::npos) << words;
        EXPECT_NE(words.find(why), std::string::npos) << words;
    }
}

// ---------------------------------------------------------------------------------------------
// Divider: methane 60 and propane 40 lbmol/h (molecular weights 16.043 and 44.097: a mean of
// 0.6 x 16.043 + 0.4 x 44.097 = 27.265, 2726.5 lb/h). By mass (mode 3) outlet 1 takes 1000 lb/h,
// 1000 / 27.265 = 36.678 lbmol/h, outlet 2 the rest; by fractions (mode 0) 0.25 and 0.75. Each
// outlet has the inlet's composition, temperature and pressure and its share of the enthalpy.
// 0.01 lbmol/h is 0.03 % of the flow: a split by moles in place of mass (by 60 % off) or by the
// wrong molecular weight misses it.

TEST_F(HandCalculation, DividerByMassAndByFractions)
{
    ASSERT_EQ(runProgram("components 2 4\nmodel 3 3\n"
                         "stream 1 T 300K P 40psia flows 60 40\n"
                         "stream 4 T 300K P 40psia flows 60 40\n"
                         "unit 1 DIVI in 1 out 2 3 set 2=3 3=1000\n"
                         "unit 2 DIVI in 4 out 5 6 set 2=0 3=0.25 4=0.75\n"),
              0)
        << log;
    const double mw = 0.6 * 16.043 + 0.4 * 44.097;
    struct Split
    {
        short in, out1, out2;
        double first; // the share of outlet 1
    };
    for (const Split& s : {Split {1, 2, 3, 1000.0 / mw / 100.0}, Split {4, 5, 6, 0.25}}) {
        EXPECT_EQ(+unit(short(s.in == 1 ? 1 : 2)).run_error, 0) << log;
        const SBUFFER in = stream(s.in);
        for (const short o : {s.out1, s.out2}) {
            const double share = o == s.out1 ? s.first : 1.0 - s.first;
            const SBUFFER out = stream(o);
            EXPECT_NEAR(+out.total_flow, 100.0 * share, 0.01) << "stream " << o;
            EXPECT_NEAR(+out.comp_flow[0], 60.0 * share, 0.01) << "stream " << o;
            EXPECT_NEAR(+out.comp_flow[1], 40.0 * share, 0.01) << "stream " << o;
            EXPECT_NEAR(+out.temperature, +in.temperature, 1e-3);
            EXPECT_NEAR(+out.pressure, +in.pressure, 1e-4);
            EXPECT_NEAR(+out.enthalpy, in.enthalpy * share, 1e-4 * std::fabs(in.enthalpy) + 0.1);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Two-stream exchanger rated for U = 10 Btu/(h ft2 F) and 50 ft2: argon 100 lbmol/h at 720 R
// against argon 150 lbmol/h at 540 R, both at 30 psia. Argon's Cp is 5/2 R = 4.9647 Btu/(lbmol
// R) at every temperature, so the effectiveness-NTU relations (F.P. Incropera and D.P. DeWitt,
// "Fundamentals of Heat and Mass Transfer", Table 11.3) give the duty exactly:
//   C_hot = 496.47, C_cold = 744.71 Btu/(h R), Cr = 2/3, NTU = UA / C_hot = 500 / 496.47 = 1.0071,
//   counter-current: e = (1 - exp(-NTU (1 - Cr))) / (1 - Cr exp(-NTU (1 - Cr)))         = 0.5448
//   co-current:      e = (1 - exp(-NTU (1 + Cr))) / (1 + Cr)                             = 0.4880
//   one shell, two tube passes, S = sqrt(1 + Cr^2):
//                    e = 2 / (1 + Cr + S (1 + exp(-NTU S)) / (1 - exp(-NTU S)))          = 0.5142
//   two such shells in series of 25 ft2 each, e1 of NTU/2 = 0.3473 by the line above,
//                    g = ((1 - e1 Cr) / (1 - e1))^2, e = (g - 1) / (g - Cr)             = 0.5367
//   Q = e C_hot (720 - 540); the hot outlet 720 - Q / C_hot, the cold 540 + Q / C_cold.
// 0.5 % on the duty holds the database's Cp of argon and its 0.1 % real-gas part at 2 bar; the
// arrangements differ by 1.5 % and more, so a correction factor of the wrong arrangement,
// an arithmetic mean in place of the log-mean, or a lost shell pass are caught.

constexpr double CpArgon = 2.5 * 8.314462618 / JPerMolKPerBtuPerLbmolR; // Btu/(lbmol R)

struct RatingCase
{
    const char* name;
    const char* settings; // besides U and area
    int arrangement;      // 0 counter-current, 1 co-current, 1 + N: N shells, 2N tube passes
    bool coldFirst;       // the cold argon is stream 1 of the exchanger
};

double effectiveness(int arrangement, double ntu, double cr)
{
    if (arrangement == 0) {
        const double e = std::exp(-ntu * (1.0 - cr));
        return (1.0 - e) / (1.0 - cr * e);
    }
    if (arrangement == 1)
        return (1.0 - std::exp(-ntu * (1.0 + cr))) / (1.0 + cr);
    // N shells in series, each with 2N tube passes and a share NTU / N of the area.
    const int shells = arrangement - 1;
    const double n = ntu / shells;
    const double s = std::sqrt(1.0 + cr * cr), e = std::exp(-n * s);
    const double one = 2.0 / (1.0 + cr + s * (1.0 + e) / (1.0 - e));
    if (shells == 1)
        return one;
    const double g = std::pow((1.0 - one * cr) / (1.0 - one), shells);
    return (g - 1.0) / (g - cr);
}

class ExchangerRating : public HandCalculation, public testing::WithParamInterface<RatingCase>
{
};

TEST_P(ExchangerRating, ArgonAgainstTheEffectivenessRelations)
{
    const RatingCase c = GetParam();
    // Streams hot, cold: 1 and 2 into outlets 3 and 4, or 2 and 1 with the cold stream first.
    const short hotIn = c.coldFirst ? 2 : 1, coldIn = c.coldFirst ? 1 : 2;
    const short hotOut = short(hotIn + 2), coldOut = short(coldIn + 2);
    ASSERT_EQ(runProgram("components 98\nmodel 3 3\nstream " + std::to_string(hotIn) +
                         " T 720 P 30 flows 100\nstream " + std::to_string(coldIn) +
                         " T 540 P 30 flows 150\nunit 1 HTXR in 1 2 out 3 4 set 15=10" +
                         c.settings + "\n"),
              0)
        << log;
    EXPECT_GE(+unit(1).run_error, 0) << log;
    const double cHot = 100.0 * CpArgon, cCold = 150.0 * CpArgon;
    const double q = effectiveness(c.arrangement, 500.0 / cHot, cHot / cCold) * cHot * 180.0;
    EXPECT_NEAR(param(1, 21), q, 0.005 * q) << "duty";
    EXPECT_NEAR(+stream(hotOut).temperature, 720.0 - q / cHot, 0.5) << "hot outlet";
    EXPECT_NEAR(+stream(coldOut).temperature, 540.0 + q / cCold, 0.5) << "cold outlet";
    EXPECT_NEAR(stream(hotIn).enthalpy - stream(hotOut).enthalpy, param(1, 21), 1e-4 * q);
    EXPECT_NEAR(stream(coldOut).enthalpy - stream(coldIn).enthalpy, param(1, 21), 1e-4 * q);
}

INSTANTIATE_TEST_SUITE_P(
    EffectivenessNtu,
    ExchangerRating,
    testing::Values(RatingCase {"CounterCurrent", " 16=50", 0, false},
                    RatingCase {"CoCurrent", " 16=50 64=2", 1, false},
                    RatingCase {"OneShellTwoTubePasses", " 16=50 19=2", 2, false},
                    RatingCase {"OneShellColdStreamFirst", " 16=50 19=2", 2, true},
                    RatingCase {"CounterCurrentColdStreamFirst", " 16=50", 0, true},
                    RatingCase {"CoCurrentColdStreamFirst", " 16=50 64=2", 1, true},
                    RatingCase {"TwoShellsInSeries", " 16=25 17=2 19=4", 3, false}),
    [](const testing::TestParamInfo<RatingCase>& i) { return std::string(i.param.name); });

// With a condensing side the hot stream stays at its boiling point: steam, 10 lbmol/h at
// 100.5 C and 1 atm (half a kelvin of superheat, so that the feed is a vapour), heats the same
// cold argon through U = 10 and 50 ft2. The steam condenses inside, so the rating is made over
// zones: above its dew point it gives 10 x 18.015 x 0.48 x 0.95 = 82 Btu/h (cp of steam near
// 1 atm 0.48 Btu/(lb F)), and where it condenses at its boiling point Cr = 0 and
// e = 1 - exp(-NTU) = 0.6348 gives Q = 0.6348 x 496.47 x (671.62 - 540) = 41,475 Btu/h: 41,557
// Btu/h in all. (The terminal temperatures' LMTD, counting the hot end's difference from the
// superheated inlet, would give 41,674 Btu/h.) Of the steam's heat of condensation
// 10 x 18.015 x 2256.4 / 2.326 = 174,760 Btu/h (steam tables as above) that duty condenses
// 0.2378, leaving 0.7622 as vapour. 0.5 % and 0.5 R hold the database's argon; a correction
// factor applied to the isothermal side, or a duty that misses the condensation, are caught.

TEST_F(HandCalculation, ExchangerWithCondensingSteam)
{
    const double cCold = 100.0 * CpArgon, tBoil = rankine(99.97);
    const double condensing = (1.0 - std::exp(-500.0 / cCold)) * cCold * (tBoil - 540.0);
    EXPECT_NEAR(condensing, 41475.0, 1.0);
    const double q = condensing + 82.0, t2 = 540.0 + q / cCold;
    ASSERT_EQ(runProgram("components 62 98\nmodel 3 3\nsteamtables\n"
                         "stream 1 T 100.5C P 1atm flows 10 0\nstream 2 T 540 P 30 flows 0 100\n"
                         "unit 1 HTXR in 1 2 out 3 4 set 15=10 16=50\n"),
              0)
        << log;
    EXPECT_GE(+unit(1).run_error, 0) << log;
    EXPECT_NEAR(param(1, 21), q, 0.005 * q) << "duty";
    EXPECT_NEAR(+stream(4).temperature, t2, 0.5) << "argon outlet";
    EXPECT_NEAR(+stream(3).temperature, tBoil, 0.3) << "steam outlet at its boiling point";
    const double latent = 10.0 * WaterMw * 2256.4 / KJPerKgPerBtuPerLb;
    EXPECT_NEAR(+stream(3).vapor_fraction, 1.0 - q / latent, 0.003) << "steam left";
}

// ---------------------------------------------------------------------------------------------
// Flash drum along an isentrope (modes 6 and 7) on argon, an ideal gas at 15 to 30 psia with
// Cp/Cv = 5/3 exactly: from 720 R and 30 psia to 15 psia the isentrope ends at
//   T2 = T1 (P2/P1)^((k-1)/k) = 720 x 0.5^0.4 = 545.66 R,
// and the duty is the enthalpy change 100 x 5/2 R x (545.66 - 720) = -86,555 Btu/h. Mode 7
// given 545.66 R finds the pressure 15 psia back. 0.5 R is 0.3 % of the temperature drop (the
// database's Cp of argon and its real-gas part at 2 bar lie within it); a k of a diatomic gas
// (2/7 in place of 2/5) gives 591 R, an isothermal or isenthalpic outlet 720 R.

TEST_F(HandCalculation, IsentropicFlashOfArgon)
{
    const double t2 = 720.0 * std::pow(0.5, 0.4);
    EXPECT_NEAR(t2, 545.66, 0.01);
    ASSERT_EQ(runProgram("components 98\nmodel 3 3\n"
                         "stream 1 T 720 P 30 flows 100\nstream 4 T 720 P 30 flows 100\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=6 3=15\n"
                         "unit 2 FLAS in 4 out 5 6 set 2=7 3=" +
                         std::to_string(t2) + "\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    EXPECT_EQ(+unit(2).run_error, 0) << log;
    const double cp = 2.5 * 8.314462618 / JPerMolKPerBtuPerLbmolR;
    const double duty = 100.0 * cp * (t2 - 720.0);
    EXPECT_NEAR(+stream(2).temperature, t2, 0.5);
    EXPECT_NEAR(+stream(2).pressure, 15.0, 1e-4);
    EXPECT_NEAR(+stream(2).total_flow, 100.0, 1e-3) << "all vapour";
    EXPECT_NEAR(stream(2).enthalpy - stream(1).enthalpy, duty, 0.005 * std::fabs(duty));
    EXPECT_NEAR(param(1, 5), stream(2).enthalpy - stream(1).enthalpy, 1e-4 * std::fabs(duty));
    // 0.05 psia: the pressure of the isentrope 0.5 R away.
    EXPECT_NEAR(+stream(5).pressure, 15.0, 0.05);
    EXPECT_NEAR(+stream(5).temperature, t2, 0.01);
}

// ---------------------------------------------------------------------------------------------
// Pipe: water at 80 F and 100 psia, 1700 lbmol/h (30,625.5 lb/h) through 200 ft of horizontal
// 2-in schedule 40 (2.067 in inside, ASME B36.10M), roughness 0.00015 ft. Water at 80 F: 62.22
// lb/ft3 and 0.860 cP (Perry's Chemical Engineers' Handbook, Table 2-305). By hand:
//   A = pi/4 (0.17225 ft)^2 = 0.023303 ft2, v = 30625.5 / 3600 / 62.22 / A = 5.867 ft/s,
//   Re = 62.22 x 5.867 x 0.17225 / 5.779e-4 = 1.088e5, e/D = 8.71e-4,
//   Churchill's friction factor (S.W. Churchill, Chem. Eng. 84 (1977) 91) f = 0.0217,
//   Darcy-Weisbach dP = f (L/D) rho v^2 / (2 gc) / 144 = 5.83 psi.
// 2 % on the drop holds the program's water properties; a wrong inside diameter (a schedule 80
// line, 1.939 in, gives 38 % more), a Fanning factor taken as Darcy's (a quarter) or a lost
// velocity head are caught.

double churchillFriction(double re, double relativeRoughness)
{
    const double a =
        std::pow(2.457 * std::log(1.0 / (std::pow(7.0 / re, 0.9) + 0.27 * relativeRoughness)), 16);
    const double b = std::pow(37530.0 / re, 16);
    return 8.0 * std::pow(std::pow(8.0 / re, 12) + 1.0 / std::pow(a + b, 1.5), 1.0 / 12.0);
}

TEST_F(HandCalculation, PipeOfTwoInchScheduleForty)
{
    const double rho = 62.22, mu = 0.860 * 6.7197e-4, d = 2.067 / 12.0, length = 200.0;
    const double w = 1700.0 * WaterMw / 3600.0; // lb/s
    const double v = w / rho / (3.14159265358979 / 4.0 * d * d);
    const double re = rho * v * d / mu;
    const double f = churchillFriction(re, 0.00015 / d);
    const double drop = f * length / d * rho * v * v / (2.0 * 32.174) / 144.0;
    EXPECT_NEAR(v, 5.867, 0.005);
    EXPECT_NEAR(f, 0.0217, 0.0003);
    ASSERT_EQ(runProgram("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 1700\n"
                         "unit 1 PIPE in 1 out 2 set 2=2 3=2 4=40 5=200 6=0.00015 7=0 106=4\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    EXPECT_NEAR(param(1, 48), 2.067, 1e-4) << "inside diameter of 2 in schedule 40";
    EXPECT_NEAR(param(1, 17), v, 0.02 * v) << "velocity";
    EXPECT_NEAR(100.0 - stream(2).pressure, drop, 0.02 * drop);
    EXPECT_NEAR(param(1, 11), 100.0 - stream(2).pressure, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Valve: methane at 300 K (540 R) let down from 1000 to 100 psia at constant enthalpy, the
// job's Soave-Redlich-Kwong equation by hand (G. Soave, Chem. Eng. Sci. 27 (1972) 1197; the
// residual enthalpy H^R = RT(Z - 1) - (a - T da/dT)/b ln(1 + B/Z) as in Smith, Van Ness and
// Abbott, 7th ed., Table 6.3), methane's Tc = 190.56 K, Pc = 45.99 bar, omega = 0.011 and its
// ideal-gas Cp from the JANAF tables (33.258 J/(mol K) at 200 K, 35.639 at 298.15 K, linear
// between). At the inlet Z = 0.900 and H^R = -1145 J/mol; the outlet at 100 psia with
// Z = 0.983 and H^R = -135 J/mol is at 271.41 K: a cooling of 28.6 K (51.5 R). 1 R is 2 % of
// the cooling, room for the database's constants and Cp; an outlet at the inlet temperature
// (an ideal-gas enthalpy) or an enthalpy departure without its T da/dT term miss it by far.

/// Methane by the Soave-Redlich-Kwong equation at T [K] and P [Pa]: the compressibility factor
/// of the vapour root, the residual enthalpy [J/mol] and the residual entropy [J/(mol K)],
/// S^R = R ln(Z - B) + da/dT / b ln(1 + B/Z).
struct SrkMethane
{
    double Z, h, s;
};

SrkMethane methaneSrk(double T, double P)
{
    const double R = 8.314462618, Tc = 190.56, Pc = 45.99e5, w = 0.011;
    const double m = 0.480 + 1.574 * w - 0.176 * w * w;
    const double ac = 0.42748 * R * R * Tc * Tc / Pc, b = 0.08664 * R * Tc / Pc;
    const double root = 1.0 + m * (1.0 - std::sqrt(T / Tc));
    const double a = ac * root * root, dadT = -ac * m * root / std::sqrt(T * Tc);
    const double A = a * P / (R * T * R * T), B = b * P / (R * T);
    double Z = 1.0; // the vapour root of Z^3 - Z^2 + (A - B - B^2) Z - A B, by Newton from 1
    for (int k = 0; k < 100; ++k) {
        const double f = Z * Z * Z - Z * Z + (A - B - B * B) * Z - A * B;
        Z -= f / (3.0 * Z * Z - 2.0 * Z + A - B - B * B);
    }
    const double I = std::log(1.0 + B / Z);
    return {Z, R * T * (Z - 1.0) - (a - T * dadT) / b * I, R * std::log(Z - B) + dadT / b * I};
}

/// The temperature [K] at which g is 0, by the secant of a step of 0.01 K from the estimate.
double temperatureRoot(const std::function<double(double)>& g, double T)
{
    for (int k = 0; k < 50; ++k) {
        const double value = g(T);
        T -= value * 0.01 / (g(T + 0.01) - value);
    }
    return T;
}

/// The isenthalpic outlet temperature [K] of methane from 300 K and p1 to p2 [psia].
double methaneThrottledK(double p1, double p2)
{
    const double pa = 1e5 / 14.503774; // Pa per psia
    const double slope = (35.639 - 33.258) / (298.15 - 200.0);
    const auto idealH = [&](double T) { // from 300 K
        return (33.258 - slope * 200.0) * (T - 300.0) + 0.5 * slope * (T * T - 300.0 * 300.0);
    };
    const double h1 = methaneSrk(300.0, p1 * pa).h;
    return temperatureRoot([&](double T) { return idealH(T) + methaneSrk(T, p2 * pa).h - h1; },
                           280.0);
}

TEST_F(HandCalculation, ValveCoolsMethaneAsTheEquationOfStateSays)
{
    const double t2 = methaneThrottledK(1000.0, 100.0);
    EXPECT_NEAR(t2, 271.41, 0.02);
    ASSERT_EQ(runProgram("components 2\nmodel 3 3\nstream 1 T 540 P 1000 flows 100\n"
                         "unit 1 VALV in 1 out 2 set 2=100\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_NEAR(+out.pressure, 100.0, 1e-4);
    EXPECT_NEAR(+out.enthalpy, +in.enthalpy, 1e-4 * std::fabs(in.enthalpy) + 1.0);
    EXPECT_NEAR(+out.temperature, t2 * 1.8, 1.0);
}

// ---------------------------------------------------------------------------------------------
// Compressor: methane at 300 K (540 R) from 500 to 1500 psia, isentropic efficiency 0.75, by
// the same equation: the isentrope S_ig(T2, P2) - S_ig(T1, P1) + S^R(T2, P2) - S^R(T1, P1) = 0
// with the JANAF Cp (35.639 J/(mol K) at 298.15 K, 40.500 at 400 K, linear), ends at
// 388.99 K (S^R from -1.441 to -2.115 J/(mol K)); the ideal work H2 - H1 = 2999.6 J/mol
// (H^R from -571.9 to -940.6 J/mol), the actual work 2999.6 / 0.75 = 3999.4 J/mol. As an
// ideal gas methane would end at 382.46 K with 3108.2 J/mol: the 1 K and 0.7 % allowed (the
// database's constants and Cp) hold the real-gas parts, a lost departure misses them.

TEST_F(HandCalculation, CompressorOfMethaneAtHighPressureByTheEquationOfState)
{
    const double pa = 1e5 / 14.503774, p1 = 500.0 * pa, p2 = 1500.0 * pa, t1 = 300.0;
    const double slope = (40.500 - 35.639) / (400.0 - 298.15), a0 = 35.639 - slope * 298.15;
    const auto idealS = [&](double T) { return a0 * std::log(T / t1) + slope * (T - t1); };
    const auto idealH = [&](double T) { return a0 * (T - t1) + 0.5 * slope * (T * T - t1 * t1); };
    const double s1 = methaneSrk(t1, p1).s, lnR = 8.314462618 * std::log(p2 / p1);
    const double t2 = temperatureRoot(
        [&](double T) { return idealS(T) - lnR + methaneSrk(T, p2).s - s1; }, 380.0);
    const double ideal = idealH(t2) + methaneSrk(t2, p2).h - methaneSrk(t1, p1).h;
    EXPECT_NEAR(t2, 388.99, 0.02);
    EXPECT_NEAR(ideal, 2999.6, 0.5);
    ASSERT_EQ(runProgram("components 2\nmodel 3 3\nstream 1 T 540 P 500 flows 100\n"
                         "unit 1 COMP in 1 out 2 set 2=0 3=1500 4=1 5=0.75\n"),
              0)
        << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const double btuPerLbmol = 1.0 / 2.326, flow = 100.0;
    EXPECT_NEAR(param(1, 55), t2 * 1.8, 1.8) << "isentropic temperature";
    EXPECT_NEAR(param(1, 8), ideal * btuPerLbmol * flow, 0.007 * ideal * btuPerLbmol * flow)
        << "ideal work";
    EXPECT_NEAR(param(1, 6), ideal / 0.75 * btuPerLbmol * flow,
                0.007 * ideal / 0.75 * btuPerLbmol * flow)
        << "actual work";
    EXPECT_NEAR(stream(2).enthalpy - stream(1).enthalpy, param(1, 6), 1e-4 * param(1, 6) + 1.0);
    EXPECT_NEAR(+stream(2).pressure, 1500.0, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Pipe, isothermal gas line (method 1): methane 1500 lbmol/h (24,064.5 lb/h) at 60 F and 500
// psia through 20,000 ft of 6-in schedule 40 (6.065 in). By hand with the isothermal long-line
// equation (Crane Co., "Flow of Fluids through Valves, Fittings and Pipe", Technical Paper 410,
// eq. 1-6, in lb/h, in, psia): W = 1337.024 sqrt(D^4 rho1 / (f 12 L/D + 2 ln(P1/P2))
// (P1^2 - P2^2) / P1), rho1 from the job's equation (Soave-Redlich-Kwong, Z = 0.9363, as above),
// 1.5363 lb/ft3; Colebrook's factor at Re = 4W / (pi D mu) = 2.22e6 with methane's 0.0113 cP
// (5 % on the viscosity is 0.2 % on the factor), e/D = 2.97e-4: f = 0.01525. The outlet is at
// 450.5 psia, a drop of 49.5 psi; 2 % on the drop holds the database's constants, a density of
// the ideal gas (6 % less) or a drop that ignores the expansion are caught.

double methaneLineOutletPsia()
{
    const double p1 = 500.0, tR = 519.67, mw = 16.043, d = 6.065, length = 20000.0;
    const double z = methaneSrk(tR / 1.8, p1 * 1e5 / 14.503774).Z;
    const double rho = p1 * 144.0 * mw / (z * 1545.35 * tR), w = 1500.0 * mw;
    const double mu = 0.0113 * 6.7197e-4 * 3600.0; // lb/(ft h)
    const double re = 4.0 * w / (3.14159265358979 * d / 12.0 * mu), rough = 0.00015 / (d / 12.0);
    double f = 0.02;
    for (int k = 0; k < 100; ++k) {
        const double a = -2.0 * std::log10(rough / 3.7 + 2.51 / (re * std::sqrt(f)));
        f = 1.0 / (a * a);
    }
    const auto excess = [&](double p2) {
        return w / 1337.024 -
               std::sqrt(std::pow(d, 4) * rho / (f * 12.0 * length / d + 2.0 * std::log(p1 / p2)) *
                         (p1 * p1 - p2 * p2) / p1);
    };
    double lo = 1.0, hi = p1 - 1e-6;
    for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (lo + hi);
        (excess(mid) > 0.0 ? hi : lo) = mid;
    }
    return lo;
}

TEST_F(HandCalculation, PipeGasLineAgainstTheIsothermalEquation)
{
    const double p2 = methaneLineOutletPsia();
    EXPECT_NEAR(p2, 450.5, 0.1);
    ASSERT_EQ(runProgram("components 2\nmodel 3 3\nstream 1 T 60F P 500psia flows 1500\n"
                         "unit 1 PIPE in 1 out 2 set 2=1 3=6 4=40 5=20000 6=0.00015 106=1\n"),
              0)
        << log;
    EXPECT_GE(+unit(1).run_error, 0) << log;
    EXPECT_NEAR(500.0 - stream(2).pressure, 500.0 - p2, 0.02 * (500.0 - p2));
}

// ---------------------------------------------------------------------------------------------
// Compressor on argon, an ideal gas of constant Cp = 5/2 R = 4.9647 Btu/(lbmol R) and k = 5/3
// at 15 to 45 psia, 100 lbmol/h from 540 R, efficiency 0.8:
//   isentropic (type 1): T2s = 540 x 3^0.4 = 838.00 R, the ideal work Cp (T2s - 540) = 1479.5
//     Btu/lbmol, the actual 1479.5 / 0.8 = 1849.3, the outlet 540 + 1849.3 / Cp = 912.50 R;
//   polytropic (types 2, real Cp/Cv, and 3, ideal-gas Cp/Cv): the path exponent (k-1)/k / eff =
//     0.5, the work R T1 (3^0.5 - 1) / 0.5 / 0.8 = 1962.6 Btu/lbmol, which for a gas of constant
//     Cp puts the outlet on the path's end, 540 x 3^0.5 = 935.31 R; the ideal work is the
//     isentropic 1479.5.
// 0.5 % on the works and 1 R on the temperatures hold the 0.3 % of the database's Cp of argon; a
// k of 1.4, a path exponent multiplied by the efficiency or an efficiency applied twice miss.

struct ArgonMachine
{
    int type;
    double workPerLbmol, idealPerLbmol, tOut;
};

TEST_F(HandCalculation, CompressorOfArgonByEachMachineType)
{
    const double cp = 2.5 * 8.314462618 / JPerMolKPerBtuPerLbmolR, rGas = 0.4 * cp;
    const double t2s = 540.0 * std::pow(3.0, 0.4), ideal = cp * (t2s - 540.0);
    const double poly = rGas * 540.0 * (std::sqrt(3.0) - 1.0) / 0.5 / 0.8;
    EXPECT_NEAR(t2s, 838.00, 0.01);
    EXPECT_NEAR(poly, 1962.6, 0.1);
    EXPECT_NEAR(540.0 + poly / cp, 540.0 * std::sqrt(3.0), 1e-6);
    const std::vector<ArgonMachine> machines = {{1, ideal / 0.8, ideal, 540.0 + ideal / 0.8 / cp},
                                                {2, poly, ideal, 540.0 * std::sqrt(3.0)},
                                                {3, poly, ideal, 540.0 * std::sqrt(3.0)}};
    std::string text = "components 98\nmodel 3 3\n";
    for (std::size_t k = 0; k < machines.size(); ++k)
        text += "stream " + std::to_string(2 * k + 1) + " T 540 P 15 flows 100\nunit " +
                std::to_string(k + 1) + " COMP in " + std::to_string(2 * k + 1) + " out " +
                std::to_string(2 * k + 2) + " set 2=0 3=45 4=" + std::to_string(machines[k].type) +
                " 5=0.8\n";
    ASSERT_EQ(runProgram(text), 0) << log;
    for (std::size_t k = 0; k < machines.size(); ++k) {
        const ArgonMachine& m = machines[k];
        const short u = short(k + 1);
        EXPECT_EQ(+unit(u).run_error, 0) << "type " << m.type << "\n" << log;
        EXPECT_NEAR(param(u, 6), 100.0 * m.workPerLbmol, 0.005 * 100.0 * m.workPerLbmol)
            << "type " << m.type;
        EXPECT_NEAR(param(u, 8), 100.0 * m.idealPerLbmol, 0.005 * 100.0 * m.idealPerLbmol)
            << "type " << m.type;
        EXPECT_NEAR(+stream(short(2 * k + 2)).temperature, m.tOut, 1.0) << "type " << m.type;
        EXPECT_NEAR(+stream(short(2 * k + 2)).pressure, 45.0, 1e-4);
    }
}

} // namespace hand_calculation
