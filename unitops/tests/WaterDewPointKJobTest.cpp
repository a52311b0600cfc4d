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

} // namespace water_dew_point_k_test
