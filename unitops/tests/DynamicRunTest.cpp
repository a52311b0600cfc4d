// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic runs as a user's run takes them: jobs written by tavjob with their schedule and
/// recorded streams, run from the command line ("VQ5 <job> /R") or through the dynamic commands,
/// and checked from the stream histories they leave: the steps of each segment, a stop test that
/// ends its segment, the ramp's table, the time delay, the resume of an interrupted run, the
/// time-zero state, snapshots and the shift of the initial state.
#include "simulation/runcontrol/DynamicRun.h"

#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/QuantityCodes.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/runseq.h"
#include "engine/thermo/Enthalpy.h"
#include "forms/FormRunner.h"
#include "services/RecordSetup.h"
#include "services/StreamHistoryRecords.h"
#include "services/checks/InputDomains.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/runcontrol/DynamicRecording.h"
#include "simulation/runcontrol/RealTimeRun.h"
#include "testing/job/JobRun.h"
#include "testing/job/RunWaited.h"
#include "unitops/tests/RecordedHistories.h"

#include <array>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using tav::test::JobRun;

using HistoryPoint = tav::test::StreamRecord;

/// The records of a stream's history in the current job folder.
std::vector<HistoryPoint> history(short stream)
{
    return tav::test::streamRecords(stream);
}

/// Parameter n of a unit at each record of its history in the current job folder.
std::vector<float> unitHistory(short unit, int n)
{
    return tav::test::unitParameterRecords(unit, n);
}

std::string dynamicLog()
{
    std::string all;
    for (const std::string& line : tav::headlessHost().log())
        all += line + "\n";
    return all;
}

std::string bytesOf(const std::string& path)
{
    std::string b;
    tav::readFile(tav::resolveCase(path), b);
    return b;
}

/// The ramp's table (0, 100), (20, 200), (100, 200) at the end of a step ending at t minutes,
/// where the ramp reads it.
double rampValue(double t)
{
    return t <= 20.0 ? 100.0 + 5.0 * t : 200.0;
}

/// Water fed through a ramp on its own flow, a heater with a hold-up and a time delay of 6 min.
/// The schedule: 10 min in steps of 3 (three steps of 10/3), then 10 min in steps of 1 ending
/// as soon as stream 2 carries more than 170 lbmol/h, then 5 min in steps of 2.5.
const char* const DelayJob =
    "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
    "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 11=0 12=20 13=100 31=100 32=200 33=200\n"
    "unit 2 HTXR in 2 out 3 set 9=50000 79=1 80=5\n"
    "unit 3 DLAY in 3 out 4 set 2=6\n"
    "dynamic\n"
    "segment 10 step 3\n"
    "segment 10 step 1 stop stream 2 flow above 170\n"
    "segment 5 step 2.5\n"
    "record streams 1 2 3 4\n";

/// Times [min] of the history records of the schedule above: 0, the three steps of segment 1,
/// the five steps of segment 2 up to its stop (150 + 5 k > 170 first for k = 5), the two
/// steps of segment 3.
const double DelayJobTimes[] = {0.0,  10.0 / 3, 20.0 / 3, 10.0, 11.0, 12.0,
                                13.0, 14.0,     15.0,     17.5, 20.0};

class DynamicRun : public JobRun
{
protected:
    void TearDown() override
    {
        RunOneStep = 0;
        JobRun::TearDown();
    }
    /// Writes a job with tavjob into jobs/<name> and runs it with "VQ5 <job> /R"; the exit
    /// status of the program.
    /// Writes a job with tavjob into jobs/<name>; true when tavjob succeeded.
    bool writeJobFolder(const std::string& name, const std::string& description)
    {
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string folder = home.path() + "/jobs/" + name;
        tav::createDirectory(home.path() + "/jobs");
        tav::createDirectory(folder);
        const std::string file = home.writeFile(name + ".txt", "job " + name + "\n" + description);
        // Written, also where the run is to refuse the job (which tavjob's status says).
        return tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, folder}, "/dev/null", home.path()));
    }
    /// Writes the job and runs it with "VQ5 <job> /R"; the exit status of the program.
    int commandLineRun(const std::string& name, const std::string& description)
    {
        if (!writeJobFolder(name, description))
            return -1;
        return runAgain(name);
    }
    int runAgain(const std::string& name)
    {
        const std::string folder = home.path() + "/jobs/" + name;
        const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder + "/" + name},
                                             home.path() + "/log", home.path());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
    }
    std::string commandLog() const
    {
        std::string log;
        tav::readFile(home.path() + "/log", log);
        return log;
    }
    /// The ramp of 100 to 200 lbmol/h of water from 5 min on, with the schedule given and stream
    /// 2 recorded, started as a real-time run ten times faster than the clock: its first step
    /// taken, the timers set. The host whose timers drive it.
    tav::HeadlessHost& startRealTimeRamp(const std::string& schedule)
    {
        open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
             "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 13=100 31=100 32=200 33=200\n"
             "dynamic\n" +
             schedule + "record streams 2\n");
        tav::HeadlessHost& host = tav::headlessHost();
        host.clear();
        OTSTimeScale = 10.0f;
        DynaRunFromTimeZero();
        return host;
    }
    /// Opens a job that tavjob wrote into jobs/<name> (as the program opens it).
    void openWritten(const std::string& name)
    {
        if (open_)
            talk_shutdown();
        talk_infile((home.path() + "/jobs/" + name + "/" + name).c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
};

} // namespace

TEST_F(DynamicRun, CommandLineRunStepsEverySegmentAndRecordsTheRampAndTheDelay)
{
    ASSERT_EQ(commandLineRun("DELAY", DelayJob), 0) << commandLog();
    openWritten("DELAY");
    ASSERT_NE(dyna_sch, nullptr);
    const auto s1 = history(1), s2 = history(2), s3 = history(3), s4 = history(4);
    const std::size_t n = std::size(DelayJobTimes);
    ASSERT_EQ(s2.size(), n) << commandLog();
    ASSERT_EQ(s4.size(), n);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(s2[i].hours * 60.0, DelayJobTimes[i], 1e-3) << "record " << i;
    EXPECT_NEAR(system_time, 20.0, 1e-4);

    // The ramp sets its inlet's flow to the table at every step and passes it on.
    for (std::size_t i = 1; i < n; ++i) {
        EXPECT_NEAR(s1[i].flow, rampValue(DelayJobTimes[i]), 1e-3) << "record " << i;
        EXPECT_NEAR(s2[i].flow, s1[i].flow, 1e-4) << "record " << i;
    }
    // The delay of 6 min keeps one entry of its inlet a step and one of time zero, where the
    // heater is calculated on the ramp's value of time zero (a unit without a holdup between a
    // ramp and a delay delays nothing), and gives out its inlet of 6 min earlier, whatever the
    // steps: the first segment's steps of 10/3 min do not make it a delay of two steps. From
    // 20/3 min on (between the entries of 0 and 10/3 min there), stream 4 is the ramp 6 min
    // late, 100 + 5 (t - 6) lbmol/h (145 at 15 min), as without the heater.
    EXPECT_NEAR(param(3, 3), double(n), 1e-6) << "entries in the history";
    for (std::size_t i = 2; i < n; ++i) {
        const double t = DelayJobTimes[i];
        EXPECT_NEAR(s4[i].flow, 100.0 + 5.0 * (t - 6.0), 0.01) << "at " << t << " min";
    }
    EXPECT_NEAR(s4[8].flow, 145.0, 0.01) << "at 15 min";
    EXPECT_GT(s3[n - 1].T, s2[n - 1].T) << "the heater heats";

    // The schedule as the run left it: every segment reached, the second ended by its test.
    EXPECT_EQ(dyna_sch->current, 3);
    EXPECT_NEAR(dyna_sch->elapsed[0], 10.0, 1e-4);
    EXPECT_NEAR(dyna_sch->elapsed[1], 5.0, 1e-4);
    EXPECT_NEAR(dyna_sch->elapsed[2], 5.0, 1e-4);
    EXPECT_NEAR(dyna_sch->schedule_time, 20.0, 1e-4);
}

// The documentation's example: a ramp straight into a delay of 6 min, steps of 10/3 min and
// then of 1 min. The delay keeps the ramp's value of time zero too, so that from 6 min on its
// outlet is the ramp 6 min late, 100 + 5 (t - 6) lbmol/h: 103.33 at 20/3 min (between the
// entries of 0 and 10/3 min), 120 at 10, 145 at 15.
TEST_F(DynamicRun, ATimeDelayDelaysByItsTimeWhateverTheSteps)
{
    ASSERT_EQ(commandLineRun("RAMPED", "components 62\nmodel 3 3\n"
                                       "stream 1 T 80F P 100psia flows 100\n"
                                       "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 "
                                       "31=100 32=200\n"
                                       "unit 2 DLAY in 2 out 3 set 2=6\n"
                                       "dynamic\nsegment 10 step 3\n"
                                       "segment 10 step 1 stop stream 2 flow above 170\n"
                                       "record streams 2 3\n"),
              0)
        << commandLog();
    openWritten("RAMPED");
    const auto in = history(2), out = history(3);
    ASSERT_EQ(in.size(), 9u) << commandLog();
    ASSERT_EQ(out.size(), in.size());
    const double expected[][2] = {{20.0 / 3, 103.333}, {10.0, 120.0}, {11.0, 125.0}, {12.0, 130.0},
                                  {13.0, 135.0},       {14.0, 140.0}, {15.0, 145.0}};
    for (std::size_t i = 2; i < in.size(); ++i) {
        EXPECT_NEAR(out[i].hours * 60.0, expected[i - 2][0], 1e-3) << "record " << i;
        EXPECT_NEAR(out[i].flow, expected[i - 2][1], 0.01) << "at " << expected[i - 2][0];
    }
}

TEST_F(DynamicRun, AnInterruptedRunResumesWhereItStopped)
{
    ASSERT_EQ(commandLineRun("WHOLE", DelayJob), 0) << commandLog();
    openWritten("WHOLE");
    const auto whole = history(4);
    talk_shutdown();
    open_ = false;

    // The same job, stopped after each of its first four steps (one-step mode), then finished
    // from the command line.
    ASSERT_TRUE(writeJobFolder("PARTS", DelayJob));
    openWritten("PARTS");
    RunOneStep = 1;
    for (int k = 1; k <= 4; ++k) {
        DynaContinue();
        EXPECT_NEAR(system_time, DelayJobTimes[k], 1e-4) << "step " << k;
    }
    RunOneStep = 0;
    EXPECT_EQ(dyna_sch->current, 1) << "stopped in the second segment";
    talk_shutdown(); // the job keeps its time, its schedule and its histories
    open_ = false;
    ASSERT_EQ(runAgain("PARTS"), 0) << commandLog();
    openWritten("PARTS");
    const auto parts = history(4);
    ASSERT_EQ(parts.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_NEAR(parts[i].hours, whole[i].hours, 1e-6) << "record " << i;
        EXPECT_NEAR(parts[i].flow, whole[i].flow, 1e-4 * whole[i].flow + 1e-6) << "record " << i;
        EXPECT_NEAR(parts[i].T, whole[i].T, 1e-3) << "record " << i;
    }
    EXPECT_NEAR(system_time, 20.0, 1e-4);
}

// Taken one step per call, as a real-time run takes it, the schedule steps through the same
// times as the whole run: the second segment ends at its stop test (15 min), the third runs its
// two steps, and a further call finds the schedule finished. Then, on the real-time timers, a
// segment whose stop test is met ends there as well.
TEST_F(DynamicRun, OneStepAtATimeEndsASegmentAtItsStopTest)
{
    open(DelayJob);
    RunOneStep = 1;
    for (int k = 1; k <= 12; ++k)
        DynaContinue();
    RunOneStep = 0;
    const auto s2 = history(2);
    ASSERT_EQ(s2.size(), std::size(DelayJobTimes)) << dynamicLog();
    for (std::size_t i = 0; i < s2.size(); ++i)
        EXPECT_NEAR(s2[i].hours * 60.0, DelayJobTimes[i], 1e-3) << "record " << i;
    EXPECT_NEAR(system_time, 20.0, 1e-4);
    EXPECT_EQ(dyna_sch->current, 3);

    fresh();
    tav::HeadlessHost& host =
        startRealTimeRamp("segment 20 step 1 stop stream 2 flow above 120\nsegment 5 step 1\n");
    for (int tick = 0; tick < 40 && host.fireTimer(StepTimerId); ++tick) {
    }
    OTSTimeScale = 0.0f;
    // 100 + 5 t passes 120 in the step ending at 5 min (120 at 4 is not above); five more
    // steps follow.
    EXPECT_NEAR(system_time, 10.0, 1e-4);
    EXPECT_EQ(history(2).size(), 11u);
    EXPECT_EQ(OTSTimerON, 0);
}

// A day in steps of 0.1 min: the 14400 steps end at 1440 min and each record stands at its
// step's time (0.1 k min), so the finished schedule has nothing left to run when it is
// continued. The ramp takes the feed from 100 to 200 lbmol/h over its first 100 min and holds
// it there to the end of the day (its times rise, as the data check asks).
TEST_F(DynamicRun, ALongSegmentEndsAtItsLengthWithEveryRecordAtItsTime)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=100 13=1440 31=100 32=200 33=200\n"
         "dynamic\nsegment 1440 step 0.1\nrecord streams 2\n");
    DynaRunFromTimeZero();
    EXPECT_NEAR(system_time, 1440.0, 1e-3);
    const auto h = history(2);
    ASSERT_EQ(h.size(), 14401u);
    for (std::size_t k = 0; k < h.size(); k += 400)
        EXPECT_NEAR(h[k].hours * 60.0, 0.1 * double(k), 1e-3) << "record " << k;
    EXPECT_NEAR(h.back().hours * 60.0, 1440.0, 1e-3);
    DynaContinue();
    EXPECT_EQ(history(2).size(), 14401u);
    EXPECT_NEAR(system_time, 1440.0, 1e-3);
}

// Two feed-forward controllers pass the feed's flow, 100 lbmol/h stepping to 200 in the step
// ending at 101 min, through dead times of 5 and 60 steps of 1 min into parameters 3 and 5 of
// the heater (its second side's pressure drop and outlet temperature, which a heater of one
// inlet has no side for). The first shows the step 5 steps later. The second holds 50 values: it
// shows the inputs of 60 steps earlier while its first store lasts (to 110 min), then those of 50
// steps earlier, so the step arrives at 151 min (a store read at its last place would show it at
// 112 min, one step late, and keep doing so).
TEST_F(DynamicRun, FeedForwardDeadTimesLongerThanTheStoreTurnOver)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=100 13=100.001 14=200 31=100 32=100 "
         "33=200 34=200\n"
         "unit 2 CONT in 2 out 3 set 2=1 3=3 4=4 8=5 10=0 11=2 12=13 63=5\n"
         "unit 3 CONT in 3 out 4 set 2=1 3=5 4=4 8=5 10=0 11=2 12=13 63=60\n"
         "unit 4 HTXR in 4 out 5 set 4=540\n"
         "dynamic\nsegment 170 step 1\nrecord units 4\n");
    DynaRunFromTimeZero();
    const auto shortDelay = unitHistory(4, 3), longDelay = unitHistory(4, 5);
    ASSERT_EQ(shortDelay.size(), 171u) << dynamicLog();
    ASSERT_EQ(longDelay.size(), 171u);
    for (std::size_t k = 10; k <= 170; ++k) {
        EXPECT_EQ(shortDelay[k], k <= 105 ? 100.0f : 200.0f) << "at " << k << " min";
        if (k > 60) {
            EXPECT_EQ(longDelay[k], k <= 150 ? 100.0f : 200.0f) << "at " << k << " min";
        }
    }
}

// A feed-forward controller that samples and holds (code 10) every 0.1 min, stepped every
// 0.1 min, samples at every step: the heater's parameter 3 it sets (its second side's pressure
// drop, which a heater of one inlet has no side for) is the feed's flow of that step, the ramp's
// 100 + 100 t lbmol/h at the step's end t. Counted against the period in single precision (0.1
// is 0.1000000015), the step from 0.5 min had made 4.9999999 periods: it held the sample before
// (150 for 160 at 0.6 min).
TEST_F(DynamicRun, ASampleAndHoldOfTheStepsPeriodSamplesEveryStep)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=1 31=100 32=200\n"
         "unit 2 CONT in 2 out 3 set 2=1 3=3 4=4 8=5 10=0 11=2 12=10 63=0.1\n"
         "unit 4 HTXR in 3 out 4 set 4=540\n"
         "dynamic\nsegment 1 step 0.1\nrecord units 4\n");
    DynaRunFromTimeZero();
    const auto held = unitHistory(4, 3);
    ASSERT_EQ(held.size(), 11u) << dynamicLog();
    for (std::size_t k = 1; k < held.size(); ++k)
        EXPECT_NEAR(held[k], 100.0 + 10.0 * double(k), 1e-3) << "at " << 0.1 * double(k) << " min";
}

// A time switch sends its inlet to the first window that holds the step's end, a window's end
// within it: windows from 0 to 0.3, 0.3 to 0.7 and 0.7 to 1 min, steps of 0.1 min, send the
// 100 lbmol/h to outlet 1 up to 0.3 min, to outlet 2 from 0.4 to 0.7 and to outlet 3 from 0.8 on.
// The step ending at 0.7 min had ended at 0.70000003 min, past window 2.
TEST_F(DynamicRun, ATimeSwitchHoldsEachWindowToItsEnd)
{
    ASSERT_EQ(commandLineRun("SWITCH", "components 62\nmodel 3 3\n"
                                       "stream 1 T 80F P 100psia flows 100\n"
                                       "unit 1 TSWT in 1 out 2 3 4 set 2=0 3=0.3 5=0.3 6=0.7 "
                                       "8=0.7 9=1\n"
                                       "dynamic\nsegment 1 step 0.1\nrecord streams 2 3 4\n"),
              0)
        << commandLog();
    openWritten("SWITCH");
    const std::vector<HistoryPoint> outlets[] = {history(2), history(3), history(4)};
    for (const auto& h : outlets)
        ASSERT_EQ(h.size(), 11u) << commandLog();
    for (std::size_t k = 1; k <= 10; ++k) {
        const std::size_t open = k <= 3 ? 0 : k <= 7 ? 1 : 2;
        for (std::size_t o = 0; o < 3; ++o)
            EXPECT_NEAR(outlets[o][k].flow, o == open ? 100.0 : 0.0, 1e-4)
                << "outlet " << o + 1 << " at " << 0.1 * double(k) << " min";
    }
}

// A calculator whose text has a syntax error stops the calculation in the first step (its status
// a warning): the run from the command line ends there, at 1 of 10 min, and says it failed.
TEST_F(DynamicRun, ARunThatAUnitStopsIsNoCompletedRun)
{
    home.writeFile("bad.txt", "x = = 1\n");
    EXPECT_NE(commandLineRun("STOPPED", "components 62\nmodel 3 3\n"
                                        "stream 1 T 80F P 100psia flows 100\n"
                                        "unit 1 CALC in 1 out 2\ncalculator 1 bad.txt\n"
                                        "dynamic\nsegment 10 step 1\nrecord streams 2\n"),
              0)
        << commandLog();
    EXPECT_EQ(commandLog().find("ran to completion"), std::string::npos) << commandLog();
    openWritten("STOPPED");
    EXPECT_NEAR(system_time, 1.0, 1e-4);
    EXPECT_EQ(history(2).size(), 2u);
    // The calculator that stopped the run leaves its outlet not calculated, and the feed as given.
    SBUFFER out {}, feed {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    ASSERT_EQ(Get_Stream_Rec(&feed, 1), 0);
    EXPECT_TRUE(streamNotCalculated(out));
    EXPECT_FLOAT_EQ(feed.total_flow, 100.0f);
}

// A segment's time that holds no whole number of its steps is cut into the whole steps it
// holds, each longer than asked: the run warns by the segment's number how long its steps
// are, and goes on (exit 0). The times recorded are the steps the warning names (10 min in
// one step of 10, 10/3 = 3.33333 min, 20/6 = 3.33333 min, 10/2 = 5 min). Whole steps (30 min
// in single-precision steps of 0.1), and a segment shorter than one step (taken in one step
// of its own length), take no step longer than asked and say nothing.
TEST_F(DynamicRun, StepsLongerThanAskedAreWarnedByTheSegment)
{
    const struct
    {
        const char* name;
        const char* schedule;
        int steps;
        double step; ///< min
        const char* warning;
    } cases[] = {
        {"ONESTEP", "segment 10 step 5.1", 1, 10.0,
         "Warning: dynamic segment 1: 1 step(s) of 10 min, not of 5.1 min asked."},
        {"THIRDS", "segment 10 step 3", 3, 10.0 / 3.0,
         "Warning: dynamic segment 1: 3 step(s) of 3.33333 min, not of 3 min asked."},
        {"SECOND", "segment 2 step 1\nsegment 20 step 3", 8, 0.0,
         "Warning: dynamic segment 2: 6 step(s) of 3.33333 min, not of 3 min asked."},
        {"HALVES", "segment 10 step 4", 2, 5.0,
         "Warning: dynamic segment 1: 2 step(s) of 5 min, not of 4 min asked."},
        {"TENTHS", "segment 30 step 0.1", 300, 0.1, nullptr},
        {"SHORT", "segment 1 step 3", 1, 1.0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status =
            commandLineRun(c.name, std::string("components 62\nmodel 3 3\n"
                                               "stream 1 T 80F P 100psia flows 100\n"
                                               "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 "
                                               "12=20 31=100 32=200\ndynamic\n") +
                                       c.schedule + "\nrecord streams 2\n");
        EXPECT_EQ(status, 0) << commandLog();
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/" + c.name + "/ErrSum.Txt", summary));
        if (c.warning)
            EXPECT_NE(summary.find(c.warning), std::string::npos) << summary;
        else
            EXPECT_EQ(summary.find("Warning: dynamic segment"), std::string::npos) << summary;
        openWritten(c.name);
        const auto points = history(2);
        ASSERT_EQ(points.size(), std::size_t(c.steps) + 1) << "time zero and each step";
        for (std::size_t k = 1; k < points.size() && c.step > 0.0; ++k)
            EXPECT_NEAR(points[k].hours * 60.0, c.step * double(k), 1e-4 * c.step * double(k));
        talk_shutdown();
        open_ = false;
    }
}

// A delay longer than the run (12 min and 1e9 min, the top of its domain, in a run of 10 min)
// has not filled by the run's end: its outlet is not calculated, and the run says so by the
// unit's name and fails (exit 1), its summary no normal termination. A delay of 6 min in the
// same run fills and completes it (its outlet at 10 min the ramp's 100 + 5 t lbmol/h of 4 min:
// 120 lbmol/h), in steps of 1 min or of 10/3 min (4 min lies between the entries of 3.33 and
// 6.67 min, 116.67 and 133.33 lbmol/h: the line between them gives 120 again). A delay as long
// as the run fills at its last step, however the steps add up (three steps of 10/3 min): its
// outlet is the feed of time zero, 100 lbmol/h; one of 10.01 min is still 0.01 min short.
TEST_F(DynamicRun, ADelayNotFilledByTheRunsEndFailsTheRunByName)
{
    const struct
    {
        const char* name;
        const char* delay;
        const char* step;
        int exit;
        double flow; ///< the outlet's total flow at 10 min [lbmol/h]
    } cases[] = {{"LATE12", "12", "1", 1, 0.0},   {"LATE1E9", "1e9", "1", 1, 0.0},
                 {"FILLED", "6", "1", 0, 120.0},  {"FILLED3", "6", "3", 0, 120.0},
                 {"WHOLE3", "10", "3", 0, 100.0}, {"WHOLE1", "10", "1", 0, 100.0},
                 {"SHORT3", "10.01", "3", 1, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status =
            commandLineRun(c.name, std::string("components 62 2\nmodel 3 3\n"
                                               "stream 1 T 80F P 100psia flows 100 5\n"
                                               "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 "
                                               "31=100 32=200\n"
                                               "unit 2 DLAY in 2 out 3 set 2=") +
                                       c.delay + "\ndynamic\nsegment 10 step " + c.step +
                                       "\nrecord streams 2 3\n");
        EXPECT_EQ(status, c.exit) << commandLog();
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/" + c.name + "/ErrSum.Txt", summary));
        if (c.exit != 0) {
            EXPECT_EQ(commandLog().find("ran to completion"), std::string::npos) << commandLog();
            EXPECT_NE(commandLog().find("1 unit(s) were not calculated"), std::string::npos)
                << commandLog();
            EXPECT_NE(
                summary.find("unit 2 left its outlet stream 3 not calculated at the run's end"),
                std::string::npos)
                << summary;
            EXPECT_EQ(summary.find("Normal termination."), std::string::npos) << summary;
        } else {
            EXPECT_EQ(summary.find("not calculated at the run's end"), std::string::npos)
                << summary;
            // Steps of 10/3 min are warned of as longer than asked; steps of 1 min are not.
            if (std::string(c.step) == "1")
                EXPECT_NE(summary.find("Normal termination."), std::string::npos) << summary;
        }
        openWritten(c.name);
        SBUFFER out {};
        ASSERT_EQ(Get_Stream_Rec(&out, 3), 0);
        EXPECT_EQ(streamNotCalculated(out), c.exit != 0);
        if (c.exit == 0)
            EXPECT_NEAR(out.total_flow, c.flow, 0.01);
        talk_shutdown();
        open_ = false;
    }
}

// A compressor asked for a work of 1e7 hp fails at every step (no outlet pressure up to its
// 20000 psia search gives it): the run ends failed, and at the time reached the compressor's
// outlet is not calculated, not the 20000 psia of its last trial.
TEST_F(DynamicRun, AUnitThatFailsAtTheTimeReachedLeavesItsOutletNotCalculated)
{
    EXPECT_NE(commandLineRun("FAILING", "components 2 3 4 6\nmodel 3 3\n"
                                        "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                        "unit 1 COMP in 1 out 2 set 2=1 6=1e7\n"
                                        "dynamic\nsegment 10 step 1\nrecord streams 2\n"),
              0)
        << commandLog();
    openWritten("FAILING");
    SBUFFER out {}, feed {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    ASSERT_EQ(Get_Stream_Rec(&feed, 1), 0);
    EXPECT_TRUE(streamNotCalculated(out)) << out.pressure;
    EXPECT_NEAR(feed.total_flow, 100.0f, 1e-4);
}

// A step longer than its segment is the segment's one step: 10 min with a step of 20 ends at
// 10 min, two history records (0 and 10 min), its outlet the feed's 100 passed through.
TEST_F(DynamicRun, AStepLongerThanItsSegmentIsItsOneStep)
{
    EXPECT_EQ(commandLineRun("LONGSTEP", "components 62\nmodel 3 3\n"
                                         "stream 1 T 80F P 100psia flows 100\n"
                                         "unit 1 DLAY in 1 out 2 set 2=6\n"
                                         "dynamic\nsegment 10 step 20\nrecord streams 2\n"),
              0)
        << commandLog();
    openWritten("LONGSTEP");
    EXPECT_NEAR(system_time, 10.0, 1e-4);
    EXPECT_EQ(history(2).size(), 2u);
    SBUFFER out {};
    ASSERT_EQ(Get_Stream_Rec(&out, 2), 0);
    EXPECT_FALSE(streamNotCalculated(out));
    EXPECT_NEAR(out.total_flow, 100.0f, 1e-3);
}

// The run's clock holds single-precision minutes (24 bits): a step finer than two of its last
// digits at its segment's end cannot be counted (20 min in steps of 1e-9 are 2e10 steps, past
// any step counter; they "completed" at time 0). The data check refuses it, naming the finest
// step there (20 / 2^22 = 4.77e-06 min; after 1e6 min, 1e6 / 2^22 = 0.238), and nothing is run. A
// stop test on a parameter its unit does not read (a delay reads 2 to 4) would watch nothing and is
// refused.
TEST_F(DynamicRun, AScheduleTheClockCannotCountIsRefusedByName)
{
    // A delay of 1 min, which the 2 min of the fine run that runs fill.
    const std::string head = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                             "unit 1 DLAY in 1 out 2 set 2=1\ndynamic\n";
    const std::pair<const char*, const char*> cases[] = {
        {"segment 20 step 1e-9\n", "segment 1 has a time step of 1e-09 min, finer than the run's "
                                   "clock counts at the segment's end (20 min): a step there is "
                                   "at least 4.77e-06 min"},
        {"segment 1e6 step 1e5\nsegment 1 step 0.1\n",
         "segment 2 has a time step of 0.1 min, finer than the run's clock counts at the "
         "segment's end (1e+06 min): a step there is at least 0.238 min"},
        {"segment 20 step 1 stop unit 1 50 above 5\n",
         "segment 1: its stop test watches parameter 50 of unit 1, which a unit of its type does "
         "not have"},
    };
    int k = 0;
    for (const auto& [schedule, says] : cases) {
        SCOPED_TRACE(schedule);
        const std::string name = "FINE" + std::to_string(++k);
        EXPECT_EQ(commandLineRun(name, head + schedule + "record streams 2\n"), 4) << commandLog();
        EXPECT_NE(commandLog().find(says), std::string::npos) << commandLog();
        EXPECT_NE(commandLog().find("nothing was run"), std::string::npos) << commandLog();
    }
    // Fine steps the clock counts run: 2 min in 400 steps of 5e-3 end at 2.
    EXPECT_EQ(commandLineRun("FINEOK", head + "segment 2 step 5e-3\nrecord streams 2\n"), 0)
        << commandLog();
    openWritten("FINEOK");
    EXPECT_NEAR(system_time, 2.0, 1e-4);
    EXPECT_EQ(history(2).size(), 401u);
}

TEST_F(DynamicRun, RestoringTheInitialStateGivesTheTimeZeroRecordFiles)
{
    open(DelayJob);
    DynaRunFromTimeZero();
    ASSERT_NEAR(system_time, 20.0, 1e-4) << dynamicLog();
    Flush_All_Recs();
    const std::string time0 = GetTime0FileName();
    const std::string streams0 = bytesOf(time0 + ".str"), units0 = bytesOf(time0 + ".eqs");
    ASSERT_FALSE(streams0.empty());
    ASSERT_NE(bytesOf(std::string(infile) + ".str"), streams0) << "the run changed the streams";

    DynaRestoreInitialState();
    Flush_All_Recs();
    EXPECT_EQ(system_time, 0.0f);
    EXPECT_EQ(bytesOf(std::string(infile) + ".str"), streams0);
    EXPECT_EQ(bytesOf(std::string(infile) + ".eqs"), units0);
    EXPECT_TRUE(bytesOf(time0 + ".str").empty()) << "the time-zero case is used up";
    EXPECT_EQ(dyna_sch->current, 0);
    EXPECT_EQ(dyna_sch->elapsed[0], 0.0f);
    EXPECT_NEAR(stream(1).total_flow, 100.0, 1e-3) << "the ramp's stream as it started";
}

TEST_F(DynamicRun, ASnapshotGivesBackItsRecordsAndTime)
{
    open(DelayJob);
    RunOneStep = 1;
    DynaContinue();
    DynaContinue();
    RunOneStep = 0;
    ASSERT_NEAR(system_time, 20.0 / 3, 1e-4) << dynamicLog();
    const std::string snap = std::string(Get_Job_File("SNAP1")) + ".vqx";
    TakeProcessSnapShot(snap.c_str());
    const SBUFFER atSnapshot = stream(4), rampAtSnapshot = stream(2);
    EXPECT_NE(bytesOf("SNAP1.SNC").find(Get_Job_File(infile)), std::string::npos);
    EXPECT_NE(bytesOf(std::string(infile) + ".SNX").find("SNAP1"), std::string::npos);

    OTSTimerStep(); // the rest of the schedule
    ASSERT_NEAR(system_time, 20.0, 1e-4);
    ASSERT_NE(stream(2).total_flow, rampAtSnapshot.total_flow);

    LoadProcessSnapShot(snap.c_str());
    EXPECT_NEAR(system_time, 20.0 / 3, 1e-4) << "the time of the snapshot's schedule";
    EXPECT_EQ(stream(2).total_flow, rampAtSnapshot.total_flow);
    EXPECT_EQ(stream(4).temperature, atSnapshot.temperature);
    EXPECT_EQ(stream(4).total_flow, atSnapshot.total_flow);
    EXPECT_EQ(dyna_sch->current, 0);
}

TEST_F(DynamicRun, SnapshotsThatCannotBeTakenOrLoadedChangeNothing)
{
    open(DelayJob);
    Flush_All_Recs();
    const std::string streams = bytesOf(std::string(infile) + ".str");
    // A snapshot named like the job is refused with a message; nothing is written.
    tav::headlessHost().clear();
    TakeProcessSnapShot((std::string(Get_Job_File(infile)) + ".vqx").c_str());
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("must be different"), std::string::npos);
    EXPECT_TRUE(bytesOf(std::string(infile) + ".SNX").empty());
    EXPECT_TRUE(bytesOf(std::string(infile) + ".SNC").empty());
    // A snapshot without its stream records loads nothing.
    home.writeFile("jobs/UOP/GHOST.eqs", "not a record file");
    system_time = 3.0f;
    LoadProcessSnapShot(Get_Job_File("GHOST"));
    EXPECT_EQ(system_time, 3.0f);
    system_time = 0.0f;
    Flush_All_Recs();
    EXPECT_EQ(bytesOf(std::string(infile) + ".str"), streams);
    EXPECT_EQ(stream(1).total_flow, 100.0f);
}

// Made the initial state at 20 minutes, a ramp's time table goes on from there: its times are
// 20 min less, and the points before the new start are folded into one at time 0 holding the
// table's value there (by hand: 100 + (200 - 100) x 20 / 40 = 150 between (0, 100) and
// (40, 200)), so that no time falls before the run's start. The job's ramp holds (0, 100),
// (20, 200), (100, 200); each case changes the record after the run, before the shift.
TEST_F(DynamicRun, SetAsInitialStateShiftsTheTimeTablesByTheCurrentTime)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, float>> set;
        std::vector<std::pair<int, float>> expected; ///< parameters after the shift
    };
    const Case cases[] = {
        {"a point at the new start",
         {},
         {{11, 0}, {31, 200}, {12, 80}, {32, 200}, {13, 0}, {33, 0}}},
        {"the start between two points",
         {{12, 40}},
         {{11, 0}, {31, 150}, {12, 20}, {32, 200}, {13, 80}, {33, 200}, {14, 0}}},
        {"a time table of signal 4", {{6, 4}, {12, 40}}, {{11, 0}, {31, 150}, {12, 20}, {13, 80}}},
        // The first table's three points before the start, the second table's pair after it:
        // 120 + (220 - 120) x 10 / 30 = 153.33 at the start, between (-10, 120) and (20, 220).
        {"into the second table",
         {{12, 5}, {13, 10}, {33, 120}, {51, 40}, {52, 220}},
         {{11, 0}, {31, 153.333f}, {12, 20}, {32, 220}, {13, 0}, {33, 0}, {51, 0}, {52, 0}}},
        {"every point before the start",
         {{12, 5}, {13, 10}, {33, 120}},
         {{11, 0}, {31, 120}, {12, 0}, {32, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(DelayJob);
        DynaRunFromTimeZero();
        ASSERT_NEAR(system_time, 20.0, 1e-4) << dynamicLog();
        for (const auto& [n, v] : c.set)
            setParam(1, n, v);
        SetAsInitialState();
        EXPECT_EQ(system_time, 0.0f);
        EXPECT_EQ(IResetInitialState, 1);
        for (const auto& [n, v] : c.expected)
            EXPECT_NEAR(param(1, n), v, 1e-3) << "parameter " << n;
        // The next run's data check takes the table as it is now.
        EBUFFER ramp;
        ASSERT_EQ(Get_Unit_Rec(&ramp, 1), 0);
        EXPECT_EQ(tav::checks::domainRefusals(ramp), std::vector<std::string> {});
        EXPECT_TRUE(bytesOf(std::string(GetTime0FileName()) + ".str").empty());
        EXPECT_EQ(dyna_sch->elapsed[0], 0.0f);
    }
}

TEST_F(DynamicRun, CommandsOutsideTheDynamicModeAndAnEmptyScheduleRunNothing)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 DLAY in 1 out 2 set 2=6\n");
    Flush_All_Recs();
    const std::string streams = bytesOf(std::string(infile) + ".str");
    ASSERT_EQ(Dynamics, 0);
    tav::headlessHost().clear();
    DynaRunFromTimeZero();
    DynaRestoreInitialState();
    DynaSetRunTime();
    ASSERT_GE(tav::headlessHost().boxes().size(), 1u);
    EXPECT_NE(dynamicLog().find("dynamic"), std::string::npos) << "message 2761";
    Flush_All_Recs();
    EXPECT_EQ(bytesOf(std::string(infile) + ".str"), streams);
    EXPECT_TRUE(bytesOf(std::string(GetTime0FileName()) + ".str").empty());

    // In the dynamic mode with no segment: the input check stops the run, no step is taken.
    EXPECT_GT(commandLineRun("EMPTY", "components 62\nmodel 3 3\n"
                                      "stream 1 T 80F P 100psia flows 100\n"
                                      "unit 1 DLAY in 1 out 2 set 2=6\ndynamic\n"
                                      "record streams 2\n"),
              0)
        << commandLog();
    EXPECT_NE(commandLog().find("0 segments"), std::string::npos) << commandLog();
    openWritten("EMPTY");
    EXPECT_EQ(system_time, 0.0f);
    EXPECT_TRUE(history(2).empty());
}

// ---------------------------------------------------------------------------------------------
// The equation-based step: a feed of water at 80 F whose pressure a ramp raises from 100 psia at
// time 0 to 150 psia at 10 min, a control valve (Cv 10), a free pressure node, a second control
// valve (Cv 5) and a node held at 20 psia. Both valves are linear and half open (f = 0.5: fully
// open passes the whole Cv). At every step the free node's pressure, the two valve flows and the
// node's mass balance are found together; the test evaluates the valve equation W = 500 Cv f sqrt(G
// dP), G = density / 62.43, and the balance from the recorded histories.

namespace {

const char* const ValveNetworkJob =
    "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
    "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
    "unit 2 NODE in 2 out 3 set 25=3 51=3\n"
    "unit 3 CVAL in 3 out 4 set 3=10 5=0.98 2=5 4=1 11=50 20=1\n"
    "unit 4 NODE in 4 out 5 set 2=1 3=20 25=3 51=4\n"
    "unit 5 RAMP set 2=1 3=2 5=1 11=0 12=10 13=100 31=100 32=150 33=150\n"
    "dynamic equation\n"
    "convergence tolerance 0.0001\n"
    "segment 10 step 2\n"
    "record streams 1 2 3 4\n";

double historyMass(const HistoryPoint& p)
{
    auto f = p.comps;
    return fmass(f.data());
}

/// The liquid valve equation at the recorded inlet state.
double recordedValveFlow(double Cv, const HistoryPoint& in, const HistoryPoint& out)
{
    auto f = in.comps;
    double total = 0.0;
    for (int i = 0; i < nc; ++i)
        total += f[std::size_t(i)];
    for (int i = 0; i < nc; ++i)
        f[std::size_t(i)] = float(f[std::size_t(i)] / total);
    float rho = 0.0f;
    ldense(f.data(), in.T, in.P, &rho);
    return 500.0 * Cv * 0.5 * std::sqrt(rho / 62.43 * (in.P - out.P));
}

} // namespace

TEST_F(DynamicRun, EquationBasedStepsHoldEveryValveAndNodeEquation)
{
    open(ValveNetworkJob);
    ASSERT_EQ(iauto, 2);
    DynaRunFromTimeZero();
    ASSERT_NEAR(system_time, 10.0, 1e-4) << dynamicLog();
    EXPECT_EQ(iconvg, 0) << dynamicLog();
    const auto s1 = history(1), s2 = history(2), s3 = history(3), s4 = history(4);
    ASSERT_EQ(s1.size(), 6u) << "time zero and five steps of 2 min";
    for (std::size_t i = 1; i < s1.size(); ++i) {
        const double t = s1[i].hours * 60.0;
        EXPECT_NEAR(t, 2.0 * double(i), 1e-4);
        EXPECT_NEAR(s1[i].P, 100.0 + 5.0 * t, 1e-3) << "the ramped inlet at " << t;
        const double W1 = historyMass(s1[i]), W3 = historyMass(s3[i]);
        EXPECT_NEAR(W1, recordedValveFlow(10.0, s1[i], s2[i]), 1e-3 * W1) << "valve 1 at " << t;
        EXPECT_NEAR(W3, recordedValveFlow(5.0, s3[i], s4[i]), 1e-3 * W3) << "valve 2 at " << t;
        EXPECT_NEAR(W1, W3, 1e-3 * W1) << "the node's balance at " << t;
        EXPECT_NEAR(s2[i].P, s3[i].P, 1e-3) << "one node pressure at " << t;
        EXPECT_NEAR(s4[i].P, 20.0, 1e-4);
        // Cv1^2 (P1 - P) = Cv2^2 (P - 20): P = (4 P1 + 20) / 5 whatever the density.
        EXPECT_NEAR(s2[i].P, (4.0 * s1[i].P + 20.0) / 5.0, 0.03) << "at " << t;
    }
    EXPECT_GT(historyMass(s1[5]), historyMass(s1[1])) << "more flow as the inlet pressure rises";
}

// A time delay of 4 min behind the network: each step's solve calculates it many times, and its
// outlet is still the network's outflow of two steps (4 min) earlier, record for record.
TEST_F(DynamicRun, ATimeDelayInAnEquationBasedRunDelaysByItsTime)
{
    std::string job = ValveNetworkJob;
    job.replace(job.find("record streams 1 2 3 4"), 22, "record streams 5 6");
    open(job + "unit 6 DLAY in 5 out 6 set 2=4\n");
    DynaRunFromTimeZero();
    EXPECT_EQ(iconvg, 0) << dynamicLog();
    const auto in = history(5), out = history(6);
    ASSERT_EQ(in.size(), 6u);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_NEAR(param(6, 3), 6.0, 1e-6) << "entries in the history, time zero's and one a step";
    for (std::size_t i = 3; i < in.size(); ++i) {
        EXPECT_GT(in[i].flow, in[i - 2].flow) << "the inlet pressure rises";
        EXPECT_EQ(out[i].flow, in[i - 2].flow) << "record " << i;
    }
}

TEST_F(DynamicRun, AnEquationBasedStepThatDoesNotConvergeStopsTheRun)
{
    open(std::string(ValveNetworkJob) + "convergence passes 1 tolerance 1e-6\n");
    tav::headlessHost().clear();
    DynaRunFromTimeZero();
    bool shown = false;
    for (const auto& box : tav::headlessHost().boxes())
        shown = shown || box.text.find("Equation-based dynamics calculation did not converge") !=
                             std::string::npos;
    EXPECT_TRUE(shown) << dynamicLog();
    EXPECT_NEAR(system_time, 2.0, 1e-4) << "the run stops after the step that failed";
    EXPECT_EQ(history(1).size(), 2u);
    EXPECT_NE(iconvg, 0) << "a failed step is no converged run";
    EXPECT_EQ(Esc_Calc, 0);
    EXPECT_EQ(EquationBase, 0);
}

// ---------------------------------------------------------------------------------------------
// The schedule and recording forms, driven as a user fills them in.

TEST_F(DynamicRun, TheScheduleFormClosesUpSegmentsWithoutALength)
{
    open(DelayJob);
    // The user clears the first segment's length (item 4 of the form's map).
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue({"", {{6004, "0"}}, 1});
    DynaSetRunTime();
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 1u);
    EXPECT_NE(tav::headlessFormRunner().shown()[0].find("DYNASCH"), std::string::npos);
    ASSERT_NE(dyna_sch, nullptr);
    EXPECT_EQ(dyna_sch->duration[0], 10.0f) << "the second segment moved into the first";
    EXPECT_EQ(dyna_sch->time_step[0], 1.0f);
    EXPECT_EQ(dyna_sch->stop_kind[0], 1);
    EXPECT_EQ(dyna_sch->stop_object[0], 2);
    EXPECT_EQ(dyna_sch->target[0], 170.0f);
    EXPECT_EQ(dyna_sch->duration[1], 5.0f);
    EXPECT_EQ(dyna_sch->time_step[1], 2.5f);
    EXPECT_EQ(dyna_sch->duration[2], 0.0f) << "the last place is cleared";
    EXPECT_EQ(overall_time, 10.0f);
    tav::headlessFormRunner().clear();
}

TEST_F(DynamicRun, TheUnitRecordingFormClosesUpItsListWithTheChartSwitches)
{
    open(DelayJob);
    // Units 5, none, 3 with chart switches off, on, on (items 2..4 and 54..56 of the map).
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue(
        {"", {{7002, "2"}, {7003, "0"}, {7004, "3"}, {7054, "0"}, {7055, "1"}, {7056, "1"}}, 1});
    DynRecordU();
    const auto& shown = tav::headlessFormRunner().shown();
    ASSERT_EQ(shown.size(), 2u) << "the set-up, then the chart of the one unit with its switch";
    EXPECT_NE(shown[1].find("EQPHIST"), std::string::npos);
    const std::string rec = bytesOf(GetRecordSUFileName());
    ASSERT_EQ(rec.size(), sizeof(RECORD_SU));
    RECORD_SU r;
    std::memcpy(&r, rec.data(), sizeof r);
    EXPECT_EQ(r.nunits, 2);
    EXPECT_EQ(r.units[0], 2);
    EXPECT_EQ(r.units[1], 3);
    EXPECT_EQ(r.units[2], 0);
    EXPECT_EQ(r.unit_plot[0], 0);
    EXPECT_EQ(r.unit_plot[1], 1) << "unit 3 keeps its own switch";
    EXPECT_EQ(r.nstreams, 4) << "the recorded streams stay";
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(3, "DPLOT", &notEmpty);
    ASSERT_GE(fd, 0);
    unsigned char chart[162] = {};
    ASSERT_EQ(::pread(fd, chart, sizeof chart, 0), ssize_t(sizeof chart));
    ::close(fd);
    std::int16_t curves = 0, id = 0;
    std::memcpy(&curves, chart + 62, 2);
    std::memcpy(&id, chart + 66, 2);
    EXPECT_EQ(curves, 1);
    EXPECT_EQ(id, 3);
    tav::headlessFormRunner().clear();
}

// ---------------------------------------------------------------------------------------------
// Real time: steps of 0.5 min at the time scale 10 take 30 s x 1000 / 10 = 3000 ms each. The
// first step is taken by the run command; every tick of the step timer takes one more, until the
// schedule (2 min: four steps) ends and the timers stop.

TEST(RealTimeTimer, PeriodFollowsTheStepAndTheTimeScale)
{
    float scale = 10.0f;
    EXPECT_EQ(RealTimeStepPeriod(0.5, scale), 3000u);
    EXPECT_EQ(scale, 10.0f);
    // 0.01 min is 0.6 s: at scale 2 a step would take 0.3 s, so the scale becomes
    // trunc(0.6001) = 0 and the step runs in real time, 600 ms.
    scale = 2.0f;
    EXPECT_EQ(RealTimeStepPeriod(0.01, scale), 600u);
    EXPECT_EQ(scale, 0.0f);
    // 1 min at scale 120 would take half a second: the scale becomes 60, the period 1000 ms.
    scale = 120.0f;
    EXPECT_EQ(RealTimeStepPeriod(1.0, scale), 1000u);
    EXPECT_EQ(scale, 60.0f);
}

TEST_F(DynamicRun, RealTimeRunTakesOneStepPerTimerTickUntilTheScheduleEnds)
{
    tav::HeadlessHost& host = startRealTimeRamp("segment 2 step 0.5\n");
    EXPECT_NEAR(system_time, 0.5, 1e-5) << "one step, then the timers take over";
    EXPECT_EQ(host.timerPeriod(StepTimerId), 3000u);
    EXPECT_EQ(host.timerPeriod(SampleTimerId), 1000u);
    EXPECT_EQ(OTSTimerON, 1);
    for (int tick = 2; tick <= 4; ++tick) {
        ASSERT_TRUE(host.fireTimer(StepTimerId)) << "tick " << tick;
        EXPECT_NEAR(system_time, 0.5 * tick, 1e-5) << "tick " << tick;
    }
    // The last step was taken in one-step mode like the others; the next tick finds the schedule
    // complete, takes no step and stops the timers.
    ASSERT_TRUE(host.fireTimer(StepTimerId));
    EXPECT_NEAR(system_time, 2.0, 1e-5);
    EXPECT_FALSE(host.fireTimer(StepTimerId)) << "the schedule ended: the timers are stopped";
    EXPECT_EQ(host.timerPeriod(SampleTimerId), 0u);
    EXPECT_EQ(OTSTimerON, 0);
    EXPECT_EQ(history(2).size(), 5u);
    EXPECT_NEAR(history(2)[4].flow, rampValue(2.0), 1e-3);
    OTSTimeScale = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// The stop tests of a segment on the feed's flow (100 lbmol/h) and a unit's parameter, and the
// point capacity of the rolling plots.

// A stop test of equality holds within a tolerance of 0 or above (relative to a target other
// than 0). A negative one, which the test took as its size without a word, is refused by name
// by tavjob and, in a schedule that holds one all the same, by the run's data check; nothing is
// run. The ramp gives 100 + 5 t lbmol/h at the end of the step ending at t min: within 0.15 of
// 150 (from 127.5 on) first at t = 6 (130; at 5 it is 125, 0.1667 off). The delay of 2 min has
// filled by then (a schedule that ended before one delay time would fail).
TEST_F(DynamicRun, ANegativeStopTestToleranceIsRefusedByName)
{
    const auto job = [](const std::string& tolerance) {
        return "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
               "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
               "unit 2 DLAY in 2 out 3 set 2=2\ndynamic\n"
               "segment 30 step 1 stop stream 2 flow equal 150 tolerance " +
               tolerance + "\nrecord streams 2 3\n";
    };
    for (const char* tolerance : {"-1", "-0.2", "-5"}) {
        SCOPED_TRACE(tolerance);
        const std::string file = home.writeFile("neg.txt", "job NEG\n" + job(tolerance));
        const std::string said = home.path() + "/neg.log";
        EXPECT_NE(
            std::system(("TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" +
                         file + "\" \"" + home.path() + "/jobs/NEG\" > \"" + said + "\" 2>&1")
                            .c_str()),
            0);
        EXPECT_NE(bytesOf(said).find(std::string("the tolerance ") + tolerance +
                                     " of a stop test is 0 (0.001 taken) or above"),
                  std::string::npos)
            << bytesOf(said);
    }
    // The job as written with 0.15 ends its segment at 6 min; its schedule given -0.2 is refused.
    ASSERT_EQ(commandLineRun("TOL", job("0.15")), 0) << commandLog();
    openWritten("TOL");
    EXPECT_NEAR(system_time, 6.0, 1e-4);
    fresh();
    ASSERT_TRUE(writeJobFolder("TOLNEG", job("0.15")));
    const std::string schedule = home.path() + "/jobs/TOLNEG/TOLNEG.SCH";
    std::string bytes = bytesOf(schedule);
    ASSERT_EQ(bytes.size(), 808u);
    const float negative = -0.2f;
    std::memcpy(&bytes[448], &negative, sizeof negative);
    ASSERT_TRUE(tav::writeFileAtomic(schedule, bytes));
    EXPECT_EQ(runAgain("TOLNEG"), 4) << commandLog();
    EXPECT_NE(commandLog().find("schedule segment 1: the tolerance of its stop test is -0.2; a "
                                "tolerance is 0 (0.001 taken) or above"),
              std::string::npos)
        << commandLog();
    EXPECT_NE(commandLog().find("nothing was run"), std::string::npos) << commandLog();
}

// A run whose history files (a unit's, a stream's) the disk does not take whole (a file-size
// limit: the write fails with EFBIG) fails naming the file with exit 6, and every file of the job
// folder is put back byte for byte as tavjob wrote it. Unlimited, the same run writes 2001 records
// a stream (time 0 and 2000 steps), more than either limit holds.
TEST_F(DynamicRun, HistoriesTheDiskDoesNotTakeFailTheRunAndPutTheJobBack)
{
    const std::string description =
        "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
        "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
        "unit 2 DLAY in 2 out 3 set 2=6\ndynamic\nsegment 2000 step 1\nrecord streams 2 3\n";
    ASSERT_EQ(commandLineRun("WHOLE", description), 0) << commandLog();
    const std::uintmax_t whole = std::filesystem::file_size(home.path() + "/jobs/WHOLE/WHOLE.401");
    ASSERT_EQ(whole % 2001, 0u) << whole;
    ASSERT_GE(whole / 2001, 32u) << "time, six values and a component flow a record";
    const auto folderBytes = [&](const std::string& name) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(home.path() + "/jobs/" + name))
            files[entry.path().filename().string()] = bytesOf(entry.path().string());
        return files;
    };
    for (const std::uintmax_t limit : {std::uintmax_t(48 * 1024), whole - 4096}) {
        SCOPED_TRACE(limit);
        const std::string name = "LIMIT" + std::to_string(limit);
        ASSERT_TRUE(writeJobFolder(name, description));
        const std::map<std::string, std::string> before = folderBytes(name);
        // The program alone runs under the limit, its signal ignored: a write past the limit
        // fails. Its output (one line a step) is kept outside the limit.
        const std::string script = home.writeFile(
            "limited.sh", "trap '' XFSZ\n( ulimit -f " + std::to_string(limit / 1024) +
                              "; exec \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + home.path() + "/jobs/" +
                              name + "/" + name + "\" ) 2>&1 | tail -n 20 > \"" + home.path() +
                              "/log\"\nexit ${PIPESTATUS[0]}\n");
        const int raw =
            std::system(("TAVRINO_HOME=\"" + home.path() + "\" bash \"" + script + "\"").c_str());
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
        EXPECT_EQ(status, 6) << commandLog();
        EXPECT_NE(commandLog().find("The results were not written whole: " + home.path() +
                                    "/jobs/" + name + "/" + name + ".40"),
                  std::string::npos)
            << commandLog();
        EXPECT_NE(commandLog().find(": File too large. The job's files were put back"),
                  std::string::npos)
            << commandLog();
        const std::map<std::string, std::string> after = folderBytes(name);
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [file, bytes] : before) {
            const auto it = after.find(file);
            EXPECT_TRUE(it != after.end() && it->second == bytes) << file;
        }
    }
}

TEST_F(DynamicRun, StopTestsOfASegment)
{
    open(DelayJob);
    ASSERT_NE(dyna_sch, nullptr);
    DYNA_SCHEDULE& s = *dyna_sch;
    struct Case
    {
        short kind, test;
        float target, tolerance, previous, elapsed;
        short met;
        const char* why;
    };
    const Case cases[] = {
        {0, 1, 50, 0, 0, 1, 0, "no stop test"},
        {1, 0, 100, 0.01f, 0, 1, 1, "equal: |1 - 100/100| below 0.01"},
        {1, 0, 101, 0.01f, 0, 1, 1, "equal: |1 - 100/101| = 0.0099"},
        {1, 0, 99, 0.01f, 0, 1, 0, "equal: |1 - 100/99| = 0.0101"},
        {1, 0, 0, 0.5f, 0, 1, 0, "equal to 0: |100 - 0| compared absolutely"},
        {1, 1, 50, 0, 0, 1, 1, "above"},
        {1, 2, 50, 0, 0, 1, 0, "below"},
        {1, 3, 0, 0, 90, 0, 0, "rising, but the segment has not started"},
        {1, 3, 0, 0, 90, 1, 1, "rising"},
        {1, 4, 0, 0, 110, 1, 1, "falling"},
        {1, 4, 0, 0, 90, 1, 0, "not falling"},
        {2, 1, 5, 0, 0, 1, 1, "unit 3's delay time 6 is above 5"},
        {1, 7, 0, 0, 0, 1, 0, "an unknown test is never met"},
    };
    for (const Case& c : cases) {
        s.stop_kind[0] = c.kind;
        s.stop_test[0] = c.test;
        s.stop_object[0] = c.kind == 2 ? 3 : 1;
        s.stop_item[0] = c.kind == 2 ? 2 : 5;
        s.target[0] = c.target;
        s.tolerance[0] = c.tolerance;
        s.previous[0] = c.previous;
        s.elapsed[0] = c.elapsed;
        EXPECT_EQ(SegmentStopReached(0), c.met) << c.why;
        if (c.kind == 0)
            EXPECT_EQ(s.previous[0], c.previous) << "left alone without a test";
        else
            EXPECT_NEAR(s.previous[0], c.kind == 2 ? 6.0 : 100.0, 1e-3) << c.why;
    }
}

TEST_F(DynamicRun, SegmentsTooShortForAStepAndThePlotCapacity)
{
    open(DelayJob);
    DYNA_SCHEDULE& s = *dyna_sch;
    short list[3] = {1, 2, 3};
    // Outside the dynamic modes only the plot capacity is set: 1000 / 1 + 1 points are cut to
    // 200, 5 / 1 + 1 raised to 30.
    Dynamics = 0;
    s.duration[0] = 1000.0f;
    s.time_step[0] = 1.0f;
    RunDynamicSchedule(list, 3);
    EXPECT_EQ(Roll_Point, 200);
    s.duration[0] = 5.0f;
    RunDynamicSchedule(list, 3);
    EXPECT_EQ(Roll_Point, 30);
    EXPECT_EQ(system_time, 0.0f);
    // A segment of 1 min in steps of 3 takes its one step of 1 min, not none: trunc((1 + 1e-5)
    // / 3) = 0 whole steps would end it at time 0 with nothing calculated.
    Dynamics = 1;
    s.nentries = 1;
    s.duration[0] = 1.0f;
    s.time_step[0] = 3.0f;
    s.stop_kind[0] = 0;
    RunDynamicSchedule(list, 3);
    EXPECT_NEAR(system_time, 1.0f, 1e-5f);
    EXPECT_NEAR(s.elapsed[0], 1.0f, 1e-5f);
    EXPECT_EQ(s.current, 1) << "the schedule counts as finished";
}

// A PI controller in a dynamic run, measuring the flow of a stream it does not change: 100
// lbmol/h against a set point of 80, both as signals of the 0-200 calibration onto 4-20 mA
// (12 and 10.4 mA), error e = 1.6 mA (action 0: measurement less set point), gain K = 100 / PB
// = 0.5, reset time Ti = 2 min, bias 8 mA, steps of 0.5 min. The first step has no integral
// yet: u = 8 + K e = 8.8 mA; each step after adds K e dt / Ti = 0.2 mA (trapezoidal integral of a
// constant error). The controller took no step at all: its output stayed 0.
TEST_F(DynamicRun, PiControllerOutputFollowsItsLaw)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 HTXR in 1 out 2 set 4=540\n"
         "unit 2 PIDC in 2 out 3 set 2=200 3=2 5=8 6=80 7=0 9=0 10=0 11=2 13=5 18=1 25=0 26=200 "
         "27=4 28=20\n"
         "dynamic\nsegment 5 step 0.5\nrecord units 2\n");
    DynaRunFromTimeZero();
    const auto output = unitHistory(2, 23);
    ASSERT_EQ(output.size(), 11u) << dynamicLog();
    EXPECT_NEAR(output[1], 8.8, 1e-4);
    for (std::size_t k = 2; k < output.size(); ++k)
        EXPECT_NEAR(output[k] - output[k - 1], 0.2, 1e-4) << "step " << k;
    EXPECT_NEAR(param(2, 20), 100.0, 1e-3) << "the measurement";
}

// A ramp gives at every step its table's value at the time of the step's end, the same whether
// the table spans a hundredth of a minute or twenty minutes, holds its last point's value after
// it, takes of two points at one time the last given, and writes a unit's parameter as it writes
// a stream's flow. The values are the tables' by hand, linear between their points: from 1 to
// 1001 lbmol/h over 0.01 min in steps of 0.0025 min, 1 + 1000 t / 0.01; from 100 to 400 over
// 20 min in steps of 5, 100 + 15 t, then 400; 100 up to 10 min and 300 from then; a heater's
// outlet temperature from 540 to 640 R over 1 min, 540 + 100 t.
TEST_F(DynamicRun, ARampGivesItsTablesValueAtTheEndOfEachStep)
{
    struct Case
    {
        const char* ramp;
        const char* schedule;
        bool toUnit;
        std::vector<double> expected; ///< the values at the steps' ends, after time zero
    };
    const Case cases[] = {
        {"2=1 3=5 5=1 11=0 12=0.01 31=1 32=1001",
         "segment 0.01 step 0.0025\n",
         false,
         {251.0, 501.0, 751.0, 1001.0}},
        {"2=1 3=5 5=1 11=0 12=20 31=100 32=400",
         "segment 25 step 5\n",
         false,
         {175.0, 250.0, 325.0, 400.0, 400.0}},
        {"2=1 3=5 5=1 11=0 12=10 13=10 31=100 32=100 33=300",
         "segment 15 step 2.5\n",
         false,
         {100.0, 100.0, 100.0, 300.0, 300.0, 300.0}},
        {"2=2 3=4 5=0 11=0 12=1 31=540 32=640",
         "segment 1 step 0.25\n",
         true,
         {565.0, 590.0, 615.0, 640.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ramp);
        ASSERT_EQ(commandLineRun("TABLE", std::string("components 62\nmodel 3 3\n"
                                                      "stream 1 T 80F P 100psia flows 100\n"
                                                      "unit 1 RAMP in 1 out 2 set ") +
                                              c.ramp +
                                              "\nunit 2 HTXR in 2 out 3 set 4=540\n"
                                              "dynamic\n" +
                                              c.schedule + "record streams 2\nrecord units 2\n"),
                  0)
            << commandLog();
        openWritten("TABLE");
        const auto flows = history(2);
        const auto outlet = unitHistory(2, 4);
        ASSERT_EQ(flows.size(), c.expected.size() + 1);
        ASSERT_EQ(outlet.size(), c.expected.size() + 1);
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const double got = c.toUnit ? double(outlet[k + 1]) : double(flows[k + 1].flow);
            EXPECT_NEAR(got, c.expected[k], 1e-9 * c.expected[k]) << "step " << k + 1;
        }
    }
}
