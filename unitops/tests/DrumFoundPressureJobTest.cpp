// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drum that finds its pressure (the dew-point pressure of its feed at a given temperature),
/// run as a user's batch run ("VQ5 /R"): above a feed's pressure no machine raises the feed to
/// it, so the second law refuses the unit and says that cause; below, it lets the feed down.
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace drum_found_pressure_test {

using DrumFoundPressure = tav::test::JobRun;

constexpr short InvariantBroken = 5433;

// 99 lbmol/h of methane with 1 of water at 100 F. Its dew point at 100 F: the steam tables'
// vapour pressure of water, 0.9503 psia, over its mole fraction 0.01 gives 95.0 psia; the
// water's vapour fugacity coefficient (about 0.975) and the liquid's Poynting factor (1.003)
// raise it to about 97.8 psia. Fed at 200 psia the drum lets it down there; fed at 50 psia it
// would raise it with no machine: at constant enthalpy the gas's entropy falls by about
// R ln(97.8 / 50) = 1.33 Btu/(lbmol R), 133 Btu/(h R).
TEST_F(DrumFoundPressure, DewPointPressureAboveTheFeedFailsNamingTheRise)
{
    struct Case
    {
        const char* feedPsia;
        bool refused;
    };
    const Case cases[] = {{"200", false}, {"50", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fed at " << c.feedPsia << " psia");
        const int exit = runProgramFresh(std::string("components methane water\nmodel PR PR\n"
                                                     "stream 1 T 100F P ") +
                                         c.feedPsia +
                                         "psia flows 99 1\n"
                                         "unit 1 FLAS in 1 out 2 3 set 2=9 3=100F\n");
        if (!c.refused) {
            EXPECT_EQ(exit, 0) << log;
            EXPECT_NEAR(stream(2).pressure, 97.8, 3.0) << log;
            continue;
        }
        EXPECT_EQ(exit, 1) << log;
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
        EXPECT_TRUE(streamNotCalculated(stream(3))) << log;
        const std::string key = "second law: the entropy of its streams changes by ";
        const std::size_t at = log.find(key);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NEAR(std::atof(log.c_str() + at + key.size()), -133.0, 15.0) << log;
        EXPECT_NE(log.find(", the one its mode 9 finds, lies above its feeds' highest 50 psia and "
                           "no machine raises it",
                           at),
                  std::string::npos)
            << log;
    }
}

} // namespace drum_found_pressure_test
