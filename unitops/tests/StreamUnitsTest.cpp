// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream reference, stream transfer and time switch in jobs written by tavjob and run
/// through the run entry (steady) or the dynamic commands (dynamic).
#include "engine/jobstate.h"
#include "services/StreamHistoryRecords.h"
#include "services/checks/UnitChecks.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "testing/job/JobRun.h"

#include <cmath>
#include <unistd.h>

namespace {

using tav::test::JobRun;

/// Times [min] and total flows of a stream's history records in the job folder.
std::vector<std::pair<float, float>> recordedFlows(short stream)
{
    std::vector<std::pair<float, float>> out;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(stream, "$STRH", &notEmpty);
    if (fd < 0)
        return out;
    std::vector<float> comps(200);
    for (int i = 0;; ++i) {
        float x = 0.0f, scalars[20] = {};
        if (get_stream_hist(fd, nc, i, 20, &x, scalars, comps.data()) != 0)
            break;
        out.emplace_back(x, scalars[4]);
    }
    ::close(fd);
    return out;
}

} // namespace

// Windows of the switch: 1 from 0 to 5 min, 2 from 3 to 10 min (overlapping window 1), 3 from
// 10 to 20 min but closed. Steps of 5 min end at 5 (window 1 at its very end), 10 (window 2:
// window 1 no longer holds), 15 and 20 (window 3, closed: nothing leaves).
TEST_F(JobRun, TimeSwitchSendsTheInletToTheFirstOpenWindowOfTheStepsEnd)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 TSWT in 1 out 2 3 4 set 2=0 3=5 5=3 6=10 8=10 9=20 10=1\n"
         "dynamic\nsegment 20 step 5\nrecord streams 2 3 4\n");
    DynaRunFromTimeZero();
    ASSERT_NEAR(system_time, 20.0, 1e-4);
    const auto s2 = recordedFlows(2), s3 = recordedFlows(3), s4 = recordedFlows(4);
    ASSERT_EQ(s2.size(), 5u);
    const float expected2[] = {0, 100, 0, 0, 0}, expected3[] = {0, 0, 100, 0, 0};
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_NEAR(s2[i].second, expected2[i], 1e-4) << "outlet 1, record " << i;
        EXPECT_NEAR(s3[i].second, expected3[i], 1e-4) << "outlet 2, record " << i;
        EXPECT_NEAR(s4[i].second, 0.0, 1e-6) << "the closed window, record " << i;
    }
}

TEST_F(JobRun, TimeSwitchInASteadyRunLeavesItsOutlets)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 TSWT in 1 out 2 3 set 2=0 3=5\n");
    run();
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    EXPECT_EQ(stream(3).total_flow, 0.0f);
}

// Outside a recycle loop (iteration 0) a stream reference with interval 1 records once, at
// minus its time per iteration; with interval 3 it only removes the old history.
TEST_F(JobRun, StreamReferenceOutsideALoop)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 SREC in 1 out 2 set 2=1 3=2\n");
    run();
    auto h = recordedFlows(1);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].first, -2.0f);
    EXPECT_NEAR(h[0].second, 100.0, 1e-4);
    EXPECT_EQ(param(1, 4), 1.0);
    EXPECT_NEAR(stream(2).total_flow, 100.0, 1e-4) << "the stream passes";

    setParam(1, 2, 3.0f);
    run();
    EXPECT_TRUE(recordedFlows(1).empty()) << "the old history is removed, nothing recorded";
}

// Kind 1, copy mode 1, factor 2: stream 3 (a feed elsewhere in the job) takes twice the flows
// and enthalpy of stream 1 with its temperature and pressure; the unit's own outlet passes its
// inlet, and the target is marked as a given feed. A factor of exactly 0 counts as 1.
TEST_F(JobRun, StreamTransferCopiesAnotherStreamScaled)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "stream 3 T 120F P 50psia flows 10\n"
         "unit 1 SREF in 1 out 2 set 2=1 3=1 4=3 5=1 9=2\n"
         "unit 2 MIXE in 3 out 4\n");
    run();
    const SBUFFER s1 = stream(1), s3 = stream(3);
    EXPECT_NEAR(+s3.total_flow, 200.0, 1e-3);
    EXPECT_NEAR(+s3.temperature, +s1.temperature, 1e-4);
    EXPECT_NEAR(+s3.pressure, 100.0, 1e-4);
    EXPECT_NEAR(+s3.enthalpy, 2.0 * s1.enthalpy, 1e-3 * std::fabs(s1.enthalpy) + 1e-3);
    EXPECT_EQ(+s3.pres_given, 1);
    EXPECT_NEAR(+stream(2).total_flow, 100.0, 1e-4) << "the outlet passes the inlet";
    EXPECT_NEAR(+stream(4).total_flow, 200.0, 1e-3) << "the mixer downstream sees the copy";

    setParam(1, 9, 0.0f);
    run();
    EXPECT_NEAR(+stream(3).total_flow, 100.0, 1e-3) << "factor 0 is 1";
}

// In a steady run the ramp reads its table at time 0: the feed's mass flow becomes 900 lb/h of
// water (900 / 18.015 = 49.958 lbmol/h), and a second ramp sets a unit's parameter (the delay
// time of unit 3) to the table's first value, 4. A delay in a steady run passes its inlet.
TEST_F(JobRun, RampReadsItsTableAtTimeZeroInASteadyRun)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 RAMP in 1 out 2 set 2=1 3=6 5=1 11=0 12=10 31=900 32=1800\n"
         "unit 3 DLAY in 2 out 3 set 2=1\n"
         "unit 4 RAMP in 3 out 4 set 2=3 3=2 5=0 11=0 12=5 31=4 32=8\n");
    run();
    EXPECT_NEAR(+stream(1).total_flow, 900.0 / 18.015, 0.01);
    EXPECT_NEAR(+stream(2).total_flow, +stream(1).total_flow, 1e-4);
    EXPECT_NEAR(+stream(3).total_flow, +stream(1).total_flow, 1e-4) << "the delay passes";
    EXPECT_NEAR(param(3, 2), 4.0, 1e-6);
}

// A sine of base 1e-20 and amplitude 0 on the feed's mass flow in a dynamic run: the flow cannot go
// to 0 and is kept at 1e-15 instead; the random signal stays within its bounds and keeps its
// seed (from 3 + 1357 = 1360: 1360 x 899 = 1222640, low 16 bits 42992, as 16 bits -22544,
// plus 32768 = 10224).
TEST_F(JobRun, RampSignalsInADynamicRun)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "stream 3 T 80F P 100psia flows 100\n"
         "unit 1 RAMP in 1 out 2 set 2=1 3=6 5=1 6=2 7=1e-20 8=0 9=10\n"
         "unit 2 RAMP in 3 out 4 set 2=3 3=2 5=1 6=1 7=50 8=60\n"
         "dynamic\nsegment 1 step 1\n");
    DynaRunFromTimeZero();
    ASSERT_NEAR(system_time, 1.0, 1e-4);
    EXPECT_NEAR(+stream(1).total_flow, 1e-15 / 18.015, 1e-16);
    EXPECT_EQ(param(2, 216), 10224.0);
    const double r = 10224.0 / 32767.0;
    EXPECT_NEAR(+stream(3).pressure, 50.0 + 10.0 * r, 1e-3);
}

namespace {

/// The feeds and the exchanger of the stream transfer jobs below: stream 5 of 10 lbmol/h of each
/// component at 50 F and 200 psia.
const std::string TransferFeeds = "components methane ethane propane n-butane\nmodel SRK SRK\n"
                                  "stream 1 T 100F P 300psia flows 30 25 25 20\n"
                                  "stream 5 T 50F P 200psia flows 10 10 10 10\n"
                                  "unit 1 HTXR in 1 out 2 set 4=200F\n";

} // namespace

// Source kind 6 gives the target, its own outlet here, only the new total flow: 10 lbmol/h of
// the inlet's equimolar composition (2.5 of each), its enthalpy a quarter of the inlet's 40
// lbmol/h, and the exchanger after it heats those 10 lbmol/h. The flow is given in three of
// the flow units: 10 lbmol/h; 4.5359237 kmol/h (1 lbmol = 0.45359237 kmol); 3794.8 scf/h of
// ideal gas at 60 F and 1 atm (10.7316 x 519.67 / 14.696 = 379.48 scf/lbmol); 370.83 lb/h at
// the mixture's molar mass (16.043 + 30.070 + 44.097 + 58.123) / 4 = 37.083 lb/lbmol.
TEST_F(JobRun, StreamTransferGivesItsTargetTheNewTotalFlowAlone)
{
    const struct
    {
        const char* flow;
        const char* code;
    } cases[] = {{"10", "0"}, {"4.5359237", "1"}, {"3794.8", "6"}, {"370.83", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(runProgram("components methane ethane propane n-butane\nmodel SRK SRK\n"
                             "stream 5 T 50F P 200psia flows 10 10 10 10\n"
                             "unit 2 SREF in 5 out 6 set 2=6 4=6 11=" +
                             std::string(c.flow) + " 12=" + c.code +
                             "\n"
                             "unit 3 HTXR in 6 out 7 set 4=200F\n"),
                  0)
            << log;
        const SBUFFER in = stream(5), out = stream(6), heated = stream(7);
        EXPECT_NEAR(+out.total_flow, 10.0, 0.001 * 10.0);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(+out.comp_flow[i], 2.5, 0.001 * 2.5) << "component " << i + 1;
        EXPECT_NEAR(+out.enthalpy, in.enthalpy / 4.0, 1e-3 * std::fabs(in.enthalpy));
        EXPECT_NEAR(+out.temperature, +in.temperature, 1e-3);
        EXPECT_NEAR(+heated.total_flow, 10.0, 0.001 * 10.0);
        EXPECT_NEAR(+heated.temperature, 200.0 + 459.67, 0.01);
    }
}

// A stream transfer naming what its source kind cannot use is refused by tavjob on its line,
// naming the parameter and what it must be: a target stream below 0 (kind 6 writes a stream of
// the job), a stream the job lacks, a side draw from an exchanger (kind 4 reads a TPLS), a
// charge into an exchanger (kind 5 charges a BATC or BREA); a ramp aimed at the exchanger's
// feed, which the exchanger may read before the ramp writes it. A unit line giving one
// parameter twice is written with the last value, said by its line.
TEST_F(JobRun, StreamTransferReferencesOfNoUseAreRefusedByName)
{
    const struct
    {
        const char* line;
        const char* said;
    } cases[] = {
        {"unit 2 SREF in 5 out 6 set 2=6 4=-6 11=10 12=0",
         "parameter 4 \"Target stream\" is -6: a whole number of 1 to 32767"},
        {"unit 2 SREF in 5 out 6 set 2=6 4=9 11=10 12=0", "parameter 4 \"Target stream\" is 9"},
        {"unit 2 SREF in 5 out 6 set 2=4 6=1 10=1 4=6",
         "parameter 6 \"Source unit\" is 1: unit 1 is a HTXR; it reads a side draw of a TPLS"},
        {"unit 2 SREF in 5 out 6 set 2=5 3=5 6=1 9=0 4=1",
         "parameter 6 \"Source unit\" is 1: unit 1 is a HTXR; it charges a BATC or BREA"},
        {"unit 2 RAMP in 5 out 6 set 2=1 3=2 5=1 6=4 11=0 31=250",
         "parameter 2 \"Target unit or stream\" is 1: a feed of another unit, neither the "
         "ramp's inlet nor a stream beyond it"},
    };
    const std::string folder = home.makeDir("refused");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string file =
            home.writeFile("refused.txt", "job REFUSED\n" + TransferFeeds + c.line + "\n");
        const std::string said = home.path() + "/refused.log";
        const int raw =
            tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, said, home.path());
        std::string words;
        tav::readFile(said, words);
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1) << words;
        EXPECT_NE(words.find(c.said), std::string::npos) << words;
    }
    const std::string twice = home.writeFile(
        "twice.txt", "job TWICE\n" + TransferFeeds + "unit 2 VALV in 5 out 6 set 2=150 2=100\n");
    const std::string said = home.path() + "/twice.log";
    const std::string written = home.makeDir("twice");
    EXPECT_EQ(tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", twice, written}, said, home.path()),
              0);
    std::string words;
    tav::readFile(said, words);
    EXPECT_NE(words.find("twice.txt, line 7: unit 2 parameter 2 is given twice: \"2=100\" is "
                         "used"),
              std::string::npos)
        << words;
}

// The run's data check refuses the same reference in a job edited after tavjob wrote it (a
// side draw read from the exchanger), exiting 4 before anything is calculated.
TEST_F(JobRun, StreamTransferSideDrawFromAnExchangerIsRefusedByTheDataCheck)
{
    const int status = runProgram(TransferFeeds + "unit 2 SREF in 5 out 6 set 2=0 4=6\n", {}, [] {
        setParam(2, 2, 4.0f);
        setParam(2, 6, 1.0f);
        setParam(2, 10, 1.0f);
    });
    EXPECT_EQ(status, 4) << log;
    EXPECT_NE(log.find("parameter 6"), std::string::npos) << log;
    EXPECT_NE(log.find("TPLS"), std::string::npos) << log;
}

// Kind 3 sets only the target's enthalpy: its own outlet, not calculated before it, takes no
// temperature or pressure from it, so the run fails the transfer by name (exit status 1) and
// never a unit that the transfer left a stream of.
TEST_F(JobRun, StreamTransferThatCannotApplyItsReferenceFailsByName)
{
    EXPECT_EQ(runProgram(TransferFeeds + "unit 2 SREF in 5 out 6 set 2=3 10=1 9=0 4=6\n"), 1)
        << log;
    EXPECT_NE(log.find("stream transfer 2: target stream 6 (parameter 4) has no temperature and "
                       "pressure yet"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("naming no cause"), std::string::npos) << log;
    EXPECT_TRUE(streamNotCalculated(stream(6)));
}
