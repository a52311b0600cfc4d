// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream a stream transfer writes, in jobs written by tavjob and run by "VQ5 /R": a feed of
/// a unit the run calculates before the transfer is refused naming parameter 4 (that unit would
/// never see the value and be judged against a feed it never had); the same feed of a unit
/// calculated after it is written and read.
#include "testing/job/JobRun.h"

#include <cstdio>
#include <sys/wait.h>

namespace {

using tav::test::JobRun;

/// Stream 1 of 100 lbmol/h at 100 F and 300 psia, stream 5 of 10 lbmol/h of each component at
/// 50 F and 200 psia.
const std::string TargetFeeds = "components methane ethane propane n-butane\nmodel SRK SRK\n"
                                "stream 1 T 100F P 300psia flows 30 25 25 20\n"
                                "stream 5 T 50F P 200psia flows 10 10 10 10\n";

const char* const ReadBefore =
    "parameter 4 \"Target stream\" is 1: a feed of another unit, neither the stream transfer's "
    "inlet nor a stream beyond it, that the run calculates before the stream transfer writes it";

} // namespace

// The exchanger (unit 1) is calculated before the transfer (unit 2), which does not feed it:
// every kind that writes stream 1 is refused by tavjob on the transfer's line (exit 1); a
// transfer of kind 0 (a pass-through) or 5 (a charge) writes no stream and is not judged so.
TEST_F(JobRun, StreamTransferWritingTheFeedOfAUnitCalculatedBeforeItIsRefused)
{
    const struct
    {
        const char* set;
        int status;
    } cases[] = {
        {"2=1 3=5 4=1 5=1", 1}, // the copy of stream 5
        {"2=1 3=5 4=1 5=3", 1}, // its enthalpy alone
        {"2=3 10=1 4=1", 1},    // a unit's value as the enthalpy
        {"2=6 4=1 11=10", 1},   // a new total flow alone
        {"2=0 4=1", 0},
    };
    const std::string folder = home.makeDir("target");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const std::string file =
            home.writeFile("target.txt", "job TARGET\n" + TargetFeeds +
                                             "unit 1 HTXR in 1 out 2 set 4=200F\n"
                                             "unit 2 SREF in 5 out 6 set " +
                                             c.set + "\n");
        const std::string said = home.path() + "/target.log";
        const int raw =
            tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, said, home.path());
        std::string words;
        tav::readFile(said, words);
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << words;
        EXPECT_EQ(words.find(ReadBefore) != std::string::npos, c.status == 1) << words;
        if (c.status == 1)
            EXPECT_NE(words.find("target.txt, line 7: unit 2 (SREF)"), std::string::npos) << words;
    }
}

// The same copy with the ids the other way round: the transfer (unit 1) is calculated first,
// and the exchanger (unit 2) heats the copied feed, 4 x 10 = 40 lbmol/h at 200 psia, to 200 F.
// Its mass flow is 10 x (16.043 + 30.070 + 44.097 + 58.123) = 1483.33 lb/h.
TEST_F(JobRun, StreamTransferWritingTheFeedOfAUnitCalculatedAfterItIsRead)
{
    ASSERT_EQ(runProgram(TargetFeeds + "unit 2 HTXR in 1 out 2 set 4=200F\n"
                                       "unit 1 SREF in 5 out 6 set 2=1 3=5 4=1 5=1\n"),
              0)
        << log;
    const SBUFFER feed = stream(1), heated = stream(2);
    EXPECT_NEAR(+feed.total_flow, 40.0, 1e-3);
    EXPECT_NEAR(+feed.pressure, 200.0, 1e-3);
    EXPECT_NEAR(+heated.total_flow, 40.0, 1e-3);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(+heated.comp_flow[i], 10.0, 1e-3) << "component " << i + 1;
    EXPECT_NEAR(+heated.temperature, 200.0 + 459.67, 0.01);
    EXPECT_NEAR(+heated.pressure, 200.0, 1e-3);
}

// A job edited after tavjob wrote it (the pass-through made a copy into the exchanger's feed)
// is refused by the run's data check in the same words, exit status 4, nothing calculated.
// A transfer whose enthalpy alone reaches its own outlet, not calculated before it, fails naming
// the enthalpy and where it came from: parameter 21 of the exchanger, its duty, times 1.
TEST_F(JobRun, StreamTransferTargetsTheDataCheckRefusesAndEnthalpiesThatGiveNoState)
{
    const std::string job = TargetFeeds + "unit 1 HTXR in 1 out 2 set 4=200F\n";
    EXPECT_EQ(runProgram(job + "unit 2 SREF in 5 out 6 set 2=0 4=1\n", {},
                         [] {
                             setParam(2, 2, 1.0f);
                             setParam(2, 3, 5.0f);
                             setParam(2, 5, 1.0f);
                         }),
              4)
        << log;
    EXPECT_NE(log.find(ReadBefore), std::string::npos) << log;
    EXPECT_TRUE(streamNotCalculated(stream(2)));

    EXPECT_EQ(runProgram(job + "unit 2 SREF in 5 out 6 set 2=3 10=1 9=0 4=6\n"), 1) << log;
    char duty[32];
    std::snprintf(duty, sizeof duty, "%g", param(1, 21));
    EXPECT_GT(param(1, 21), 1e5) << "the exchanger heats 100 lbmol/h by 100 F";
    EXPECT_NE(log.find("source kind 3 gives it an enthalpy alone, " + std::string(duty) +
                       " (parameter 21 of unit 1, " + duty + ", times the factor 1)"),
              std::string::npos)
        << log;
    EXPECT_TRUE(streamNotCalculated(stream(6)));
}
