// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A control valve whose liquid feed has no bubble point, run as a user's batch run ("VQ5 /R"):
/// the bubble-pressure flash does not converge, and the valve neither takes what that flash left
/// as the liquid's vapour pressure nor hides it.
#include "testing/job/JobRun.h"

#include <cmath>
#include <string>

namespace control_valve_bubble_test {

using ControlValveBubbleJob = tav::test::JobRun;

// Methane and propane 40/60 at 150 F and 3000 psia, above the mixture's critical temperature
// (its critical locus passes some 330 K at 40 % methane): a dense fluid the flash calls liquid,
// which has no bubble point. A linear valve (Cv 2, rangeability 10, FL 0.98) passes the whole
// feed to 2500 psia: 40 x 16.043 + 60 x 44.097 = 3287.5 lb/h. The run's warnings (summary and
// report) say that the bubble-pressure flash did not converge and what the valve took instead;
// the valve's mass flow is the feed's, not a number left by the failed flash.
TEST_F(ControlValveBubbleJob, LiquidWithoutABubblePointIsNamedAndNotTaken)
{
    (void)runProgram("components methane propane\nmodel SRK SRK\n"
                     "stream 1 T 150F P 3000psia flows 40 60\n"
                     "unit 1 CVAL in 1 out 2 set 2=2 3=10 4=1 5=0.98 6=2500 11=50 20=0\n");
    const std::string warning = "Warning: CVAL 1 inlet bubble pressure: the flash did not "
                                "converge; its vapour pressure is taken as 0 (no flashing limit).";
    std::string summary, report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find(warning), std::string::npos) << summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    EXPECT_NE(report.find(warning), std::string::npos) << report;
    const EBUFFER valve = unit(1);
    const double W = valve.params[7], position = valve.params[10];
    if (valve.run_error < 0) {
        // The outlet's flash failed the valve: nothing of its last trial stands, and its flow
        // and opening are the ones it was given.
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_EQ(W, 0.0) << "the mass flow it was given";
        EXPECT_EQ(position, 50.0) << "the opening it was given";
    } else {
        EXPECT_NEAR(W, 40.0 * 16.043 + 60.0 * 44.097, 0.002 * 3287.5);
        EXPECT_TRUE(std::isfinite(position) && position > 0.0 && position <= 100.0) << position;
    }
}

} // namespace control_valve_bubble_test
