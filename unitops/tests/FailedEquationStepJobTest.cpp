// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A nitrogen vessel vented through a control valve to 14.7 psia in one equation-based step of
/// 600 min, run as a user's batch run ("VQ5 /R"): the step does not converge, the vessel fails
/// by name and every result of its failed step reads "not calculated" in the report, its heats
/// and the highest pressure it reached as well as its state, never the trial they came from.
/// The same vessel in short steps that converge prints them as numbers.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace failed_equation_step_job_test {

using FailedEquationStep = tav::test::JobRun;

/// The text the report prints after label on its row ("" where the row is not there).
std::string printed(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find("\n" + label);
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + 1 + label.size();
    const std::size_t end = report.find('\n', from);
    const std::string rest = report.substr(from, end - from);
    const std::size_t first = rest.find_first_not_of(' ');
    return first == std::string::npos ? "" : rest.substr(first);
}

TEST_F(FailedEquationStep, EveryResultOfTheFailedStepIsNotCalculated)
{
    struct Case
    {
        const char* name;
        const char* thermal; ///< the vessel's thermal mode (parameter 2) and what it holds
        const char* schedule;
        bool fails;
        bool dutyFound; ///< its heat duty is a result (found, not given)
    };
    const Case cases[] = {
        {"held at 100 F, one step of 600 min", "2=3 23=559.67", "segment 600 step 600", true, true},
        {"adiabatic, one step of 600 min", "2=1", "segment 600 step 600", true, false},
        {"held at 100 F, steps of 0.5 min", "2=3 23=559.67", "segment 5 step 0.5", false, true},
    };
    const char* results[] = {"Vessel pressure reached  psia", "Heat added since time zero  MMBtu",
                             "Heat duty of the last step  MMBtu/h",
                             "Highest pressure reached  psia"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = runProgramFresh(
            std::string("components nitrogen\nmodel PR PR\nstream 1 T 100F P 500psia flows 0\n"
                        "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 3=0 ") +
            c.thermal +
            "\nunit 2 CVAL in 2 out 4 set 2=0.2 4=1 6=14.7 11=100 20=1 37=4\n"
            "charge 1 T 100F P 500psia flows 1\ndynamic equation\n" +
            c.schedule + "\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_EQ(status != 0, c.fails) << log;
        EXPECT_EQ(report.find("the equation-based step did not converge") != std::string::npos,
                  c.fails)
            << report;
        for (const char* label : results) {
            SCOPED_TRACE(label);
            const std::string value = printed(report, label);
            ASSERT_FALSE(value.empty()) << report;
            EXPECT_EQ(value == "not calculated", c.fails) << value;
        }
        const std::string duty = printed(report, "Heat duty  MMBtu/h");
        EXPECT_EQ(duty == "not calculated", c.fails && c.dutyFound) << duty;
    }
}

} // namespace failed_equation_step_job_test
