// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drum at a wet gas's water dew point, run as a user's batch run ("VQ5 /R"): the temperature
/// (mode 8) or pressure (mode 9) where the water's partial pressure is its vapour pressure
/// (Wagner and Pruss), and water's printed K-value that of the dew point, its mole fraction in
/// the vapour over that in its first liquid (nearly pure water).
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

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

} // namespace water_dew_point_k_test
