// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A feedback controller after a recycle loop whose list of units to recalculate names only some
/// of the loop's units: each trial runs the whole loop as a run of the flowsheet does, so the run
/// converges to the same answer as with no list, and leaves no trial in the adjusted unit's input.
/// Run as a user's batch run ("VQ5 /R").
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace controller_part_loop_list_test {

using ControllerPartLoopListJob = tav::test::JobRun;

// Methane/propane 50/50, 100 lbmol/h at 1500 psia, joins the recycle (stream 5) in a mixer; a
// valve (given 600 psia) feeds an adiabatic drum; the drum's liquid is divided 0.3 purge / 0.7
// recycle and pumped back to 1500 psia. The controller after the loop moves the valve's outlet
// pressure until the drum's vapour (stream 4) is at 520 R (60.33 F).
// Outside values: the same job with no list of units converges to a valve outlet of
// 555.3631 psia and a vapour at 60.2303 F (519.9003 R), and an independent Peng-Robinson flash
// of the drum's inlet at that pressure and temperature agrees on its vapour fraction within 2 %.
// The valve's pressure is held to 0.5 psia (a trial left in its input was 1.9 psia off, the
// given value 44 psia off); the vapour temperature to the controller's tolerance, 5e-4 of 520 R.
// The loop's balance: the feed leaves as vapour plus purge, 100 lbmol/h within the loop's
// tolerance of 1e-3.
TEST_F(ControllerPartLoopListJob, PartOfTheLoopListedConvergesAsTheWholeLoop)
{
    struct Case
    {
        const char* name;
        const char* list;
    };
    const Case cases[] = {
        {"valve and drum", "29=2 30=3"},
        {"divider and valve, out of the loop's order", "29=4 30=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string("components methane propane\n"
                                              "model PR PR\n"
                                              "stream 1 T 100F P 1500psia flows 50 50\n"
                                              "stream 5 T 100F P 1500psia flows 10 10\n"
                                              "unit 1 MIXE in 1 5 out 2\n"
                                              "unit 2 VALV in 2 out 3 set 2=600psia\n"
                                              "unit 3 FLAS in 3 out 4 6 set 2=0\n"
                                              "unit 4 DIVI in 6 out 7 8 set 2=0 3=0.3 4=0.7\n"
                                              "unit 5 PUMP in 7 out 5 set 2=1500psia\n"
                                              "unit 6 CONT in 4 out 9 set 2=2 3=2 4=2 8=1 10=0 "
                                              "11=4 17=520 24=0.0005 25=60 ") +
                                  c.list + "\ncut 5\n"),
                  0)
            << log;
        EXPECT_EQ(log.find("NOT converge"), std::string::npos) << log;
        EXPECT_EQ(log.find("not calculated"), std::string::npos) << log;
        EXPECT_NEAR(param(2, 2), 555.3631, 0.5);
        EXPECT_NEAR(stream(3).pressure, 555.3631, 0.5);
        EXPECT_NEAR(stream(4).temperature, 519.9003, 0.26);
        EXPECT_NEAR(stream(4).total_flow + stream(8).total_flow, 100.0, 0.1);
    }
}

// The same loop fed through a heater that the controller adjusts (its outlet temperature, given
// 560 R) with a list naming the heater alone: the loop between the heater and the measured
// vapour is left out of the trials, so the vapour does not move and the set point (518 R, out of
// reach of a trial that moves nothing) is not reached. The run says the controller failed and
// why (its measured value does not respond), keeps the given 560 R in the heater, says the loop did
// not converge for the input of its mixer changed after it converged, and never says it converged;
// each loop unit names that reason rather than an edit of the flowsheet.
TEST_F(ControllerPartLoopListJob, LoopLeftOutOfTheListFailsByName)
{
    EXPECT_NE(runProgramFresh("components methane propane\n"
                              "model PR PR\n"
                              "stream 10 T 100F P 1500psia flows 50 50\n"
                              "stream 5 T 100F P 1500psia flows 10 10\n"
                              "unit 7 HTXR in 10 out 1 set 4=560\n"
                              "unit 1 MIXE in 1 5 out 2\n"
                              "unit 2 VALV in 2 out 3 set 2=555psia\n"
                              "unit 3 FLAS in 3 out 4 6 set 2=0\n"
                              "unit 4 DIVI in 6 out 7 8 set 2=0 3=0.3 4=0.7\n"
                              "unit 5 PUMP in 7 out 5 set 2=1500psia\n"
                              "unit 6 CONT in 4 out 9 set 2=2 3=4 4=7 8=1 10=0 11=4 17=518 "
                              "24=0.0005 25=60 29=7\n"
                              "cut 5\n"),
              0)
        << log;
    EXPECT_NE(log.find("controller 6: its measured value moved by less than its tolerance"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("the input of unit 1 changed after"), std::string::npos) << log;
    EXPECT_EQ(log.find("Recycle loop converged"), std::string::npos) << log;
    EXPECT_EQ(log.find("flowsheet was edited"), std::string::npos) << log;
    EXPECT_EQ(log.find("run the flowsheet"), std::string::npos) << log;
    EXPECT_NEAR(param(7, 4), 560.0, 0.01);
}

} // namespace controller_part_loop_list_test
