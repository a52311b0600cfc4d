// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drum that finds the pressure at which its outlets, at a given temperature, carry its inlets'
/// entropy (mode 7), run as a user's batch run ("VQ5 /R"): a component alone reaches it on its
/// saturation line, whatever the three-phase option; a mixture with a trace of a light gas and of
/// a heavy liquid finds it where the isentrope crosses the temperature asked.
#include "engine/records.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace drum_isentropic_pressure_test {

using DrumIsentropicPressure = tav::test::JobRun;

constexpr double RankineOffset = 459.67;

// n-Decane let down isentropically from 531.047 F and 1203.82 psia (a compressed liquid) to
// 511.767 F (539.69 K) lands on its saturation line: the outlet pressure is decane's vapour
// pressure there, 97.8 psia by the Lee-Kesler correlation (Tc 617.7 K, Pc 21.1 bar, omega
// 0.491) and 98.9 psia by the published vapour-pressure correlation; Peng-Robinson's lies
// between them. A little of the liquid boils to carry the entropy the expansion leaves: the
// vapour is a few percent of the flow. The component has no second liquid, so the three-phase
// option (here with free water, of which the job has none) changes nothing. The equation's
// vapour pressure stays within a few percent of the databank's correlation, so the run gives
// no warning of it.
TEST_F(DrumIsentropicPressure, ComponentAloneLandsOnItsVapourPressure)
{
    const char* options[] = {"", "threephase freewater\n"};
    for (const char* option : options) {
        SCOPED_TRACE(testing::Message() << "options: '" << option << "'");
        const int exit =
            runProgramFresh(std::string("components n-decane\nmodel PR LEEK\n") + option +
                            "stream 1 T 531.047F P 1203.82psia flows 0.394641\n"
                            "unit 2 FLAS in 1 out 3 4 5 set 2=7 3=511.767F\n");
        ASSERT_EQ(exit, 0) << log;
        const SBUFFER vapour = stream(3);
        EXPECT_NEAR(vapour.temperature, 511.767 + RankineOffset, 0.01) << log;
        EXPECT_NEAR(vapour.pressure, 98.35, 1.2) << log;
        EXPECT_EQ(vapour.vapor_fraction, 1.0f) << log;
        const double share = vapour.total_flow / 0.394641;
        EXPECT_GT(share, 0.01) << log;
        EXPECT_LT(share, 0.2) << log;
        // The liquid, of the same pressure, carries the rest.
        double liquid = stream(4).total_flow + stream(5).total_flow;
        EXPECT_NEAR(liquid + vapour.total_flow, 0.394641, 1e-5) << log;
        EXPECT_EQ(log.find("component N-decane (a mole fraction of 1 in its vapour)"),
                  std::string::npos)
            << log;
    }
}

// n-Pentane with a trace of n-decane and of argon, 0.4378/0.00855/0.00575 lbmol/h at 51.46 F
// and 5.523 psia, expanded isentropically to 21.67 F. Letting it down isentropically to a
// pressure (mode 6) gives 26.53 F at 3.0 psia and 19.60 F at 2.5 psia: the isentrope crosses
// 21.67 F at 2.5 + 0.5 (21.67 - 19.60) / (26.53 - 19.60) = 2.649 psia by linear interpolation,
// which the curvature of the isentrope between the two moves by less than 0.02 psia. A trace of
// water set aside as free water moves it by a trace.
TEST_F(DrumIsentropicPressure, MixtureWithTracesFindsWhereTheIsentropeCrosses)
{
    struct Case
    {
        const char* components;
        const char* option;
        const char* flows;
    };
    const Case cases[] = {
        {"n-pentane n-decane argon", "", "0.4378 0.00855 0.00575"},
        {"n-pentane n-decane argon water", "threephase freewater\n",
         "0.4378 0.00855 0.00575 0.001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.components << " " << c.option);
        const int exit =
            runProgramFresh(std::string("components ") + c.components + "\nmodel PR PR\n" +
                            c.option + "stream 1 T 51.46F P 5.523psia flows " + c.flows +
                            "\nunit 1 FLAS in 1 out 2 3 4 set 2=7 3=21.67F\n");
        ASSERT_EQ(exit, 0) << log;
        const SBUFFER vapour = stream(2);
        EXPECT_NEAR(vapour.temperature, 21.67 + RankineOffset, 0.01) << log;
        EXPECT_NEAR(vapour.pressure, 2.649, 0.03) << log;
        EXPECT_EQ(vapour.vapor_fraction, 1.0f) << log;
        // The liquid (by the second outlet, or the third where the job has no water) carries
        // the rest.
        EXPECT_GT(stream(3).total_flow + stream(4).total_flow, 0.1) << log;
    }
}

} // namespace drum_isentropic_pressure_test
