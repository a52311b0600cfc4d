// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream a stream transfer writes, in jobs written by tavjob and run by "VQ5 /R": a feed of
/// a unit the run calculates before the transfer is refused naming parameter 4 (that unit would
/// never see the value and be judged against a feed it never had); the same feed of a unit
/// calculated after it is written and read; a target given an enthalpy is flashed to it at its
/// own pressure, or fails by name.
#include "testing/job/JobRun.h"

#include <cmath>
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

// A target given an enthalpy (source kind 3: the heater's duty times the factor; kind 1, copy
// mode 3: the heater's outlet's enthalpy times the factor) takes the temperature and vapour
// fraction of that enthalpy at its own pressure, which the mixer after it (unit 3) reads. By hand:
// - nitrogen heated from 77 F (its ideal-gas enthalpy of formation there, 0) to 277 F at 1 atm
//   takes Cp x dT = 100 lbmol/h x 6.97 Btu/(lbmol F) x 200 F = 139400 Btu/h; twice that on
//   200 lbmol/h at 30 psia (nearly ideal) is 277 F again, all vapour;
// - 10 lbmol/h of water heated at 1 atm from 200 F to half vapour at 212 F takes 18.015 lb/lbmol
//   x (12.1 Btu/lb of liquid heat + 0.5 x 970.1 Btu/lb of latent heat) = 89560 Btu/h; twice its
//   outlet's enthalpy on 20 lbmol/h at 1 atm is that state: 212 F, half vapour.
// An enthalpy no state of the target has (a million times the duty: above 1e8 R) fails the
// transfer naming the flash, its target not calculated, and so the mixer after it.
TEST_F(JobRun, StreamTransferTargetGivenAnEnthalpyTakesItsState)
{
    const std::string nitrogen = "components nitrogen\nmodel SRK SRK\n"
                                 "stream 1 T 77F P 14.696psia flows 100\n"
                                 "stream 5 T 60F P 30psia flows 1\n"
                                 "stream 7 T 50F P 30psia flows 200\n"
                                 "unit 1 HTXR in 1 out 2 set 4=277F\n"
                                 "unit 3 MIXE in 7 out 8\n";
    const std::string water = "components water\nmodel SRK SRK\nsteamtables\n"
                              "stream 1 T 200F P 14.696psia flows 10\n"
                              "stream 5 T 60F P 14.696psia flows 1\n"
                              "stream 7 T 60F P 14.696psia flows 20\n"
                              "unit 1 HTXR in 1 out 2 set 6=0.5\n"
                              "unit 3 MIXE in 7 out 8\n";
    const struct
    {
        const std::string* job;
        const char* set;
        double duty, T, vf; // Btu/h, F, fraction
        double dutyTolerance, tTolerance;
        bool ofDuty; // the enthalpy given is twice the duty, else twice stream 2's
    } cases[] = {
        {&nitrogen, "2=3 10=1 9=2 4=7", 139400.0, 277.0, 1.0, 1500.0, 1.5, true},
        {&water, "2=1 3=2 5=3 9=2 4=7", 89560.0, 212.0, 0.5, 900.0, 0.3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_EQ(runProgram(*c.job + "unit 2 SREF in 5 out 6 set " + c.set + "\n"), 0) << log;
        EXPECT_NEAR(param(1, 21), c.duty, c.dutyTolerance);
        for (const short id : {7, 8}) {
            const SBUFFER s = stream(id);
            EXPECT_NEAR(s.temperature - 459.67, c.T, c.tTolerance) << "stream " << id;
            EXPECT_NEAR(+s.vapor_fraction, c.vf, 0.01) << "stream " << id;
            EXPECT_NEAR(+s.pressure, stream(5).pressure, 1e-3) << "stream " << id;
        }
        const double given = 2.0 * (c.ofDuty ? param(1, 21) : double(stream(2).enthalpy));
        EXPECT_NEAR(+stream(7).enthalpy, given, 1e-4 * std::fabs(given));
    }

    EXPECT_EQ(runProgram(nitrogen + "unit 2 SREF in 5 out 6 set 2=3 10=1 9=1e6 4=7\n"), 1) << log;
    EXPECT_NE(log.find("stream transfer 2: the flash of target stream 7 (parameter 4) at its "
                       "pressure, 30 psia, to the enthalpy "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Btu/h it was given did not converge; not calculated."), std::string::npos)
        << log;
    EXPECT_TRUE(streamNotCalculated(stream(7)));
    EXPECT_TRUE(streamNotCalculated(stream(8)));
}
