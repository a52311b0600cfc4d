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

// A sine of base 0 and amplitude 0 on the feed's mass flow in a dynamic run: the flow cannot go
// to 0 and is scaled to 1e-15 instead; the random signal stays within its bounds and keeps its
// seed (from 3 + 1357 = 1360: 1360 x 899 = 1222640, low 16 bits 42992, as 16 bits -22544,
// plus 32768 = 10224).
TEST_F(JobRun, RampSignalsInADynamicRun)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "stream 3 T 80F P 100psia flows 100\n"
         "unit 1 RAMP in 1 out 2 set 2=1 3=6 5=1 6=2 7=0 8=0 9=10\n"
         "unit 2 RAMP in 3 out 4 set 2=3 3=2 5=1 6=1 7=50 8=60\n"
         "dynamic\nsegment 1 step 1\n");
    // The input check refuses a sine of base 0; with the job's checks off the calculation's own
    // guard is what is left to keep the flow above 0.
    nocheck = 1;
    DynaRunFromTimeZero();
    nocheck = 0;
    ASSERT_NEAR(system_time, 1.0, 1e-4);
    EXPECT_NEAR(+stream(1).total_flow, 1e-15 / 18.015, 1e-16);
    EXPECT_EQ(param(2, 216), 10224.0);
    const double r = 10224.0 / 32767.0;
    EXPECT_NEAR(+stream(3).pressure, 50.0 + 10.0 * r, 1e-3);
}
