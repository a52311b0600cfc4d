// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drum at a wet gas's water dew point, run as a user's batch run ("VQ5 /R"): the temperature
/// (mode 8) or pressure (mode 9) where the water's partial pressure is its vapour pressure
/// (Wagner and Pruss), and water's printed K-value that of the dew point, its mole fraction in
/// the vapour over that in its first liquid (nearly pure water).
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace water_dew_point_k_test {

using WaterDewPointJob = tav::test::JobRun;

constexpr double PaPerPsia = 6894.757293168361;

// Nitrogen with 2 % water, from 80 C (at 1 atm, or 500 kPa for the pressure found): at 101.325 kPa
// its water dew point is where p_w = 2026.5 Pa is water's vapour pressure, 17.7 C (17.6 with the
// enhancement factor of water in a gas at 1 atm, 1.004); at 30 C, where water's vapour pressure is
// 4246.9 Pa, the pressure is 212.3 kPa. Water's K-value there is y / x = 0.02 / 1 (the first liquid
// is water), Psat / P.
TEST_F(WaterDewPointJob, DewPointAndWaterKValue)
{
    struct Case
    {
        const char* feed;
        const char* set;
        bool atPressure;
    };
    // (The second feed enters above the pressure found: a drum raises none.)
    const Case cases[] = {{"T 80C P 101.325kPa", "set 2=8 3=101.325kPa", true},
                          {"T 80C P 500kPa", "set 2=9 3=30C", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_EQ(runProgramFresh("components nitrogen water\nmodel PR PR\nsteamtables\nunits SI\n"
                                  "stream 1 " +
                                  std::string(c.feed) +
                                  " flows kmol/h 98 2\n"
                                  "unit 1 FLAS in 1 out 2 3 " +
                                  c.set + "\n"),
                  0)
            << log;
        const SBUFFER gas = stream(2);
        const double T = gas.temperature / 1.8, P = gas.pressure * PaPerPsia;
        const double psat = tav::test::cubic::waterVapourPressure(T);
        if (c.atPressure) {
            EXPECT_NEAR(P, 101325.0, 50.0);
            EXPECT_NEAR(T - 273.15, 17.6, 0.3);
        } else {
            EXPECT_NEAR(T - 273.15, 30.0, 0.01);
            EXPECT_NEAR(P, 4246.9 / 0.02, 0.03 * 4246.9 / 0.02);
        }
        EXPECT_NEAR(0.02 * P / psat, 1.0, 0.03) << "the partial pressure of water is Psat";
        EXPECT_NEAR(unit(1).params[50], psat / P, 0.05 * psat / P) << "water's K-value";
    }
}

// A wet gas over free water (the default treatment) whose water condenses first: 10 kmol/h water
// with 10 of nitrogen at 200 kPa has its water at 100 kPa, so its dew point is water's saturation
// temperature at 100 kPa, 99.61 C (the steam tables). The component splitter's overhead at its
// dew point (code 2) and the drum's all-vapour outlet (mode 1) find it, and a solid beside the
// gas (rock salt, held undissolved) changes nothing: it leaves with the splitter's bottoms or the
// drum's liquid.
TEST_F(WaterDewPointJob, WetGasDewPointOverFreeWater)
{
    struct Case
    {
        const char* name;
        const char* salt; ///< the salt's feed flow [kmol/h], or empty for a job without it
        const char* unit;
        int gas, rest;    ///< the outlet at the dew point and the other
        double saltInGas; ///< the share of the salt the gas outlet carries
        double restT;     ///< the other outlet's temperature [C]
    };
    const Case cases[] = {
        {"splitter", "", "CSEP in 1 out 2 3 set 7=0 8=0 3=2 5=0 6=40C 50=0.2 51=1", 2, 3, 0.0,
         40.0},
        {"splitter with salt", " 10",
         "CSEP in 1 out 2 3 set 7=0 8=0 3=2 5=0 6=40C 50=0.2 51=1 52=0.5", 2, 3, 0.5, 40.0},
        {"drum with salt", " 2", "FLAS in 1 out 2 3 set 2=1 3=1 4=200kPa", 2, 3, 0.0, 99.61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool salt = *c.salt != 0;
        const bool drum = std::string(c.unit).rfind("FLAS", 0) == 0;
        const std::string feed = drum ? " flows kmol/h 10 10" : " flows kmol/h 50 10";
        ASSERT_EQ(runProgramFresh(std::string("components water nitrogen") +
                                  (salt ? " \"NaCl(s)\"\nsolids \"NaCl(s)\"" : "") +
                                  "\nmodel SRK SRK\nunits SI\nstream 1 T 40C P 200kPa" + feed +
                                  c.salt + "\nunit 1 " + c.unit + "\n"),
                  0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        const SBUFFER gas = stream(c.gas), rest = stream(c.rest);
        EXPECT_NEAR(gas.temperature / 1.8 - 273.15, 99.61, 0.3);
        EXPECT_NEAR(gas.pressure * PaPerPsia, 200000.0, 1.0);
        EXPECT_NEAR(gas.vapor_fraction, 1.0f, 1e-4);
        EXPECT_NEAR(gas.comp_flow[0] / gas.comp_flow[1], 1.0, 1e-4) << "10 water to 10 nitrogen";
        if (salt) {
            const double saltIn = stream(1).comp_flow[2];
            EXPECT_NEAR(gas.comp_flow[2], c.saltInGas * saltIn, 1e-4 * saltIn);
            EXPECT_NEAR(rest.comp_flow[2], (1.0 - c.saltInGas) * saltIn, 1e-4 * saltIn);
        }
        EXPECT_NEAR(rest.temperature / 1.8 - 273.15, c.restT, 0.3);
    }
}

// A hydrocarbon's vapour pressure [Pa] at T [K] by Antoine's equation, log10 P[mmHg] = A - B /
// (t[C] + C) (Lange's Handbook).
struct Antoine
{
    double A, B, C;
    double pascals(double T) const { return std::pow(10.0, A - B / (T - 273.15 + C)) * 133.322; }
};

/// The temperature [K] where water and an immiscible hydrocarbon liquid boil together at P [Pa]:
/// their vapour pressures add up to it.
double plateauKelvin(const Antoine& hc, double P)
{
    double lo = 280.0, hi = 373.15;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (tav::test::cubic::waterVapourPressure(mid) + hc.pascals(mid) < P ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// A wet hydrocarbon vapour richer in the hydrocarbon than their vapour over both liquids is: its
// hydrocarbon condenses first (toluene from 10/90 water/toluene at 1 atm near 105 C), its vapour
// grows wetter, and free water appears where the vapour pressures of water (Wagner and Pruss) and
// of the hydrocarbon (Antoine) add up to the pressure: toluene 84.32 C (183.8 F), benzene 69.11 C,
// n-heptane 79.16 C, o-xylene 93.56 C at 1 atm; at 80 C toluene 47.42 + 38.83 = 86.24 kPa, at
// 60 C benzene 19.95 + 52.19 = 72.14 kPa. There the vapour's water is at its vapour pressure (y_w
// = p_w / P, 0.556 for toluene at 1 atm), the toluene liquid holds the rest of the feed, no free
// water has formed, and water's K-value is y_w over pure water's 1. The gas's own water dew point
// (10 % water: 46.5 C, where the whole feed is liquid) is no answer. The models' own vapour
// pressures (Peng-Robinson's, the ideal model's) keep the temperatures within 1 K and the
// pressures within 3 %.
TEST_F(WaterDewPointJob, FreeWaterAppearsBesideAHydrocarbonLiquidThatFormedFirst)
{
    const Antoine toluene {6.95464, 1344.8, 219.482}, benzene {6.90565, 1211.033, 220.79},
        heptane {6.89385, 1264.37, 216.636}, xylene {6.99891, 1474.679, 213.686};
    constexpr double Atm = 101325.0;
    ASSERT_NEAR(plateauKelvin(toluene, Atm) - 273.15, 84.32, 0.02) << "hand value of the premise";
    ASSERT_NEAR(toluene.pascals(353.15) + tav::test::cubic::waterVapourPressure(353.15), 86240.0,
                100.0)
        << "hand value of the premise";
    struct Case
    {
        const char* hc;
        const Antoine* antoine;
        double water, other; ///< feed [kmol/h]
        const char* option;
        const char* set;
        double celsius; ///< the temperature held (mode 9), or 0 (mode 8 at 1 atm)
        const char* model = "PR PR";
    };
    const Case cases[] = {
        {"toluene", &toluene, 10, 90, "", "2=8 3=101.325kPa", 0.0},
        {"toluene", &toluene, 10, 90, "", "2=8 3=101.325kPa", 0.0, "VAP LATE"},
        {"toluene", &toluene, 10, 90, "threephase freewater\n", "2=8 3=101.325kPa", 0.0},
        {"toluene", &toluene, 30, 70, "", "2=8 3=101.325kPa", 0.0},
        {"toluene", &toluene, 50, 50, "", "2=8 3=101.325kPa", 0.0},
        {"benzene", &benzene, 10, 90, "", "2=8 3=101.325kPa", 0.0},
        {"n-heptane", &heptane, 20, 80, "threephase freewater\n", "2=8 3=101.325kPa", 0.0},
        {"o-xylene", &xylene, 5, 95, "", "2=8 3=101.325kPa", 0.0},
        {"toluene", &toluene, 10, 90, "", "2=9 3=80C", 80.0},
        {"benzene", &benzene, 10, 90, "threephase freewater\n", "2=9 3=60C", 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hc) + " " + std::to_string(c.water) + " " + c.model + " " +
                     c.option + c.set);
        ASSERT_EQ(runProgramFresh(std::string("components water ") + c.hc + "\nmodel " + c.model +
                                  "\n" + c.option +
                                  "units SI\nstream 1 T 150C P 101.325kPa flows kmol/h " +
                                  std::to_string(c.water) + " " + std::to_string(c.other) +
                                  "\nunit 1 FLAS in 1 out 2 3 4 set " + c.set + "\n"),
                  0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        const SBUFFER gas = stream(2), oil = stream(3), water = stream(4);
        const double T = gas.temperature / 1.8, P = gas.pressure * PaPerPsia;
        if (c.celsius > 0.0) {
            EXPECT_NEAR(T - 273.15, c.celsius, 0.01);
            const double hand = tav::test::cubic::waterVapourPressure(T) + c.antoine->pascals(T);
            EXPECT_NEAR(P, hand, 0.03 * hand);
        } else {
            EXPECT_NEAR(P, Atm, 50.0);
            EXPECT_NEAR(T, plateauKelvin(*c.antoine, P), 1.0);
        }
        // The vapour holds the feed's water at water's vapour pressure; the rest is liquid.
        const double kmol = 1.0 / 2.204623;
        ASSERT_GT(gas.total_flow, 0.0f);
        const double yw = gas.comp_flow[0] / gas.total_flow;
        EXPECT_NEAR((gas.comp_flow[0] + oil.comp_flow[0]) * kmol, c.water, 1e-3 * c.water);
        EXPECT_NEAR(yw, tav::test::cubic::waterVapourPressure(T) / P, 0.03 * yw);
        EXPECT_NEAR((gas.comp_flow[1] + oil.comp_flow[1]) * kmol, c.other, 1e-3 * c.other);
        EXPECT_GT(oil.comp_flow[1] * kmol, 0.05 * c.other) << "the liquid that formed first";
        EXPECT_LT(water.total_flow * kmol, 0.01 * c.water) << "no free water yet";
        // (A three-phase drum keeps no K-values.)
        if (*c.option == 0)
            EXPECT_NEAR(unit(1).params[49], yw, 0.01) << "water's K-value (its first component)";
    }
}

// Under the ideal model the vapour is an ideal gas: over free water its water's partial pressure
// is water's vapour pressure, y_w P = Psat(T), with no natural-gas correction (IAPWS-IF97:
// 3.7231 psia at 150 F, 14.7094 psia at 212 F; 5 psia at 162.18 F). Methane with 5 % water at
// 150 F has its dew point at 3.7231 / 0.05 = 74.46 psia, with 20 % at 212 F at 73.55 psia, and
// with 5 % at 100 psia (water at 5 psia) at 162.18 F. Flashed at 150 F the vapour holds
// y_w = 3.7231 / P beside the free water: 95 y_w / (1 - y_w) lbmol/h of water, the rest condenses
// (1.326 lbmol/h at 100 psia, 0.038 at 75 psia, just below the dew point). The natural-gas
// correction had put the first at 75.8 psia and left the gas at 75 psia without free water.
TEST_F(WaterDewPointJob, IdealModelsFreeWaterHoldsWatersVapourPressure)
{
    struct Case
    {
        const char* flows;
        const char* set;
        double dewF;      ///< the dew temperature [F] (mode 8), or 0
        double dewPsia;   ///< the dew pressure [psia] (mode 9), or 0
        double freeWater; ///< the free water [lbmol/h] (mode 2), or a negative number
    };
    constexpr double Psat150 = 3.7231; // psia
    const Case cases[] = {
        {"95 5", "2=9 3=150F", 0.0, Psat150 / 0.05, -1.0},
        {"80 20", "2=9 3=212F", 0.0, 14.7094 / 0.20, -1.0},
        {"95 5", "2=8 3=100psia", 162.18, 0.0, -1.0},
        {"95 5", "2=2 3=150F 4=100psia", 0.0, 0.0,
         5.0 - 95.0 * (Psat150 / 100.0) / (1.0 - Psat150 / 100.0)},
        {"95 5", "2=2 3=150F 4=75psia", 0.0, 0.0,
         5.0 - 95.0 * (Psat150 / 75.0) / (1.0 - Psat150 / 75.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flows) + " " + c.set);
        ASSERT_EQ(runProgramFresh(std::string("components methane water\nmodel 8 7\nsteamtables\n"
                                              "stream 1 T 300F P 150psia flows lbmol/h ") +
                                  c.flows + "\nunit 1 FLAS in 1 out 2 3 4 set " + c.set + "\n"),
                  0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        const SBUFFER gas = stream(2), water = stream(4);
        if (c.dewPsia > 0.0)
            EXPECT_NEAR(gas.pressure, c.dewPsia, 0.003 * c.dewPsia);
        if (c.dewF > 0.0)
            EXPECT_NEAR(gas.temperature - 459.67, c.dewF, 0.3);
        if (c.freeWater >= 0.0) {
            EXPECT_NEAR(water.total_flow, c.freeWater, 0.004 + 0.003 * c.freeWater);
            ASSERT_GT(gas.total_flow, 0.0f);
            EXPECT_NEAR(gas.comp_flow[1] / gas.total_flow * gas.pressure, Psat150, 0.005)
                << "the vapour's water at its vapour pressure";
        }
    }
}

} // namespace water_dew_point_k_test
