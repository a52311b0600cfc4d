// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel run steady with a feed of no flow stands at that feed's pressure, as a
/// mixer's outlet does, with outlets of no flow and no heat: no placeholder pressure is printed
/// as the pressure it reached. Jobs written by tavjob and run by "VQ5 /R", as a user's batch run
/// does.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <string>

namespace steady_vessel_fed_nothing_test {

using tav::test::JobRun;

TEST_F(JobRun, SteadyVesselFedNothingStandsAtItsFeedsPressure)
{
    // Held at 80 F (mode 3) or adiabatic (mode 0), the vessel's pressure not given: the feed's
    // 100 psia is the lowest (and only) inlet pressure; nothing enters, so nothing leaves and no
    // heat moves.
    for (const char* thermal : {"2=3 23=80F", "2=0"}) {
        const std::string job = std::string("components n-butane\nmodel PR PR\n"
                                            "stream 1 T 80F P 100psia flows lbmol/h 0\n"
                                            "unit 1 DVSL in 1 out 2 3 set ") +
                                thermal + " 16=4 17=7.957747 18=0 19=3 32=1 33=100 26=7\n";
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgram(job), 0) << log;
        EXPECT_NEAR(param(1, 42), 100.0, 1e-3) << "the vessel's pressure reached";
        EXPECT_NEAR(param(1, 3), 0.0, 1e-9) << "no heat moves";
        for (short s : {2, 3}) {
            EXPECT_EQ(stream(s).total_flow, 0.0f);
            EXPECT_NEAR(stream(s).pressure, 100.0, 1e-3);
        }
    }
}

// Run steady, a vessel's outlets carry its flash's split whatever outlet flows were given for a
// dynamic run: the run names the ones given as not used. Methane and n-butane 50/50 held at
// 100 F and 200 psia: with K of 12.7 and 0.319 there (published methane/n-butane data), the
// Rachford-Rice balance 0.5 (11.7) / (1 + 11.7 V) = 0.5 (0.681) / (1 - 0.681 V) gives
// V = 5.5095 / 7.968 = 0.6915 of the 100 lbmol/h as vapour.
TEST_F(JobRun, SteadyVesselNamesTheOutletFlowsItDoesNotUse)
{
    const std::string job = "components methane n-butane\nmodel SRK SRK\n"
                            "stream 1 T 100F P 300psia flows 50 0\n"
                            "stream 2 T 100F P 100psia flows 0 50\n"
                            "unit 1 DVSL in 1 2 out 3 4 set 2=3 23=100F 6=200psia 16=4 17=10 "
                            "19=3 26=0 29=10 32=0 33=10\n";
    ASSERT_EQ(runProgram(job), 0) << log;
    std::string summary;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    EXPECT_NE(summary.find("the outlet flows given (parameters 29, 33) are not used"),
              std::string::npos)
        << summary;
    EXPECT_NEAR(stream(3).total_flow, 69.15, 0.5) << "the flash's vapour, not the 10 given";
    EXPECT_NEAR(stream(3).total_flow + stream(4).total_flow, 100.0, 1e-3);
}

} // namespace steady_vessel_fed_nothing_test
