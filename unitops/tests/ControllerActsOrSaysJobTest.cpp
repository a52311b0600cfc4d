// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A feedback controller that the run does not let act says so by name, run as a user's batch
/// run ("VQ5 /R"): a flow-driven dynamic run, which calculates each unit once a step, adjusts
/// nothing by feedback, the controller's values reached printed not calculated; an
/// equation-based run whose step ends off the set point fails the controller by name with the
/// value it reached; a controller held to a later recycle pass that no loop holds fails by name
/// with what it measured.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace controller_acts_or_says_test {

using ControllerActsOrSaysJob = tav::test::JobRun;

std::string jobFile(const tav::test::TempHome& home, const std::string& name)
{
    std::string text;
    tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
    return text;
}

/// The number after `before` in `text` (NaN when it is not there).
double numberAfter(const std::string& text, const std::string& before)
{
    const std::size_t at = text.find(before);
    return at == std::string::npos ? std::nan("") : std::atof(text.c_str() + at + before.size());
}

// A vessel of 4 ft by 8 ft charged with 150 lbmol of water at 150 F, fed 100 lbmol/h of water at
// 60 F and drawn 100 lbmol/h of liquid, without heat (parameter 3 = 0); a controller asks its
// duty to hold the vessel (parameter 41) at 150 F (609.67 R). Mixed at a constant holdup, the
// vessel cools as T = 60 + 90 exp(-t / tau) F, tau = 150 / 100 h: 106.2 F after 60 min. The
// flow-driven run adjusts nothing: the duty stays 0 and the vessel follows that law to its end;
// the equation-based run takes its first step of 10 min in network steps of a hundredth of that
// 90 min (the vessel's set liquid draw), and ends the first of them at 0.9 min near that law,
// 60 + 90 exp(-0.01) = 149.1 F, 0.001 below the set point against a tolerance of 0.0001: the
// controller fails by name.
TEST_F(ControllerActsOrSaysJob, FeedbackInADynamicRunActsOrSaysItDoesNot)
{
    const std::string job = "components water\nmodel PR PR\n"
                            "stream 1 T 60F P 50psia flows 100\n"
                            "unit 1 DVSL in 1 out 3 4 set 2=1 3=0 16=4 17=8 18=0 26=0 29=100 "
                            "32=0 33=0\n"
                            "charge 1 level T 150F P 30psia flows 150\n"
                            "unit 2 CONT in 4 out 5 set 2=2 3=3 4=1 5=-1e7 6=1e7 8=41 10=1 11=1 "
                            "17=609.67 24=0.0001 25=50\n";
    struct Case
    {
        const char* name;
        const char* mode;
        int exit;
        const char* said;  ///< what the run's list of warnings and errors says of the controller
        const char* value; ///< the text before the vessel's temperature [F] that it gives
        double vessel;     ///< that temperature by hand
    };
    const Case cases[] = {
        {"flow-driven", "dynamic\n", 0,
         "Warning: controller 2: a feedback controller adjusts nothing in a flow-driven run",
         "Vessel temperature  F", 106.2},
        {"equation-based", "dynamic equation\n", 1,
         "Error: Controller: the value reached misses the set point beyond the tolerance: "
         "controller 2 in the equation-based dynamic step to 0.9 min",
         "measured value reached ", 149.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runProgramFresh(job + c.mode + "segment 60 step 10\n"), c.exit) << log;
        const std::string errors = jobFile(home, "ErrSum.Txt");
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
        const std::string report = jobFile(home, "HEAT.doc");
        const std::string& where = c.exit == 0 ? report : errors;
        EXPECT_NEAR(numberAfter(where, c.value), c.vessel, 0.5) << where;
        // No value reached is printed that the controller did not reach.
        for (const char* row :
             {"Measured value reached  F", "Relative error reached", "Setpoint used  F"}) {
            const std::size_t at = report.find(row);
            ASSERT_NE(at, std::string::npos) << row;
            EXPECT_NE(report.substr(at, report.find('\n', at) - at).find("not calculated"),
                      std::string::npos)
                << report.substr(at, 60);
        }
        // The duty adjusted stays the 0 given where the controller does not act.
        if (c.exit == 0)
            EXPECT_EQ(param(1, 3), 0.0);
    }
}

// A valve lets 100 lbmol/h of methane down from 1000 psia to the 300 psia given (parameter 2); a
// controller asks its outlet stream's pressure to be 400 psia by that parameter, but only from
// recycle pass 3 on (parameter 22), and no recycle loop holds it: it adjusts nothing, and the run
// fails it by name with what it measured, 300 psia, relative error 300 / 400 - 1 = -0.25. From
// pass 0 on (22 = 0) it reaches the 400 psia.
TEST_F(ControllerActsOrSaysJob, AControllerHeldToALaterRecyclePassNoLoopHoldsFailsByName)
{
    const std::string job = "components methane\nmodel PR PR\n"
                            "stream 1 T 100F P 1000psia flows 100\n"
                            "unit 1 VALV in 1 out 2 set 2=300\n"
                            "unit 2 CONT in 2 out 5 set 2=2 3=2 4=1 5=20 6=900 8=2 10=0 11=2 "
                            "17=400 24=0.0001 25=50 22=";
    EXPECT_EQ(runProgramFresh(job + "3\n"), 1) << log;
    const std::string errors = jobFile(home, "ErrSum.Txt");
    EXPECT_NE(errors.find("controller 2 acts from recycle pass 3 on (parameter 22) and no recycle "
                          "loop holds it: it adjusted nothing; measured value reached 300 psia"),
              std::string::npos)
        << errors;
    EXPECT_NEAR(numberAfter(errors, "relative error "), -0.25, 1e-5) << errors;
    EXPECT_NEAR(stream(2).pressure, 300.0, 1e-3);

    EXPECT_EQ(runProgramFresh(job + "0\n"), 0) << log;
    EXPECT_NEAR(stream(2).pressure, 400.0, 400.0 * 1e-4);
}

} // namespace controller_acts_or_says_test
