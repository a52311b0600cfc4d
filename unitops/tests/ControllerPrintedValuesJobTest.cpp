// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What a run prints about a feedback controller and the units it moves, run as a user's batch
/// run ("VQ5 /R"): a failed controller's adjusted unit prints the value it keeps, not a trial's;
/// a controller's limits print in the job's units with the unit named; a control valve that
/// finds its opening is not said to hold a fixed one.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace controller_printed_values_test {

using ControllerPrintedValuesJob = tav::test::JobRun;

std::string jobFile(const tav::test::TempHome& home, const std::string& name)
{
    std::string text;
    tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
    return text;
}

// A divider's split of outlet 1 (parameter 3) adjusted for 73 lbmol/h of the 100 fed: with the
// split of outlet 2 fixed at 0.5, outlet 1 takes f / (f + 0.5), at most 0.99 / 1.49 = 0.664 at
// the upper limit, so the target is out of reach and the controller fails. The divider keeps the
// 0.5 given: its shares used are 0.5 / (0.5 + 0.5) = 0.5 each, and no trial's warning (splits
// adding up to 1.49) stays.
TEST_F(ControllerPrintedValuesJob, FailedControllerLeavesTheKeptValuesResults)
{
    EXPECT_EQ(runProgramFresh("components methane ethane\nmodel PR PR\n"
                              "stream 1 T 50F P 200psia flows 50 50\n"
                              "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n"
                              "unit 2 CONT in 2 out 4 set 2=2 3=3 4=1 8=5 10=0 11=2 17=73 "
                              "5=0.01 6=0.99 25=1\n"),
              1)
        << log;
    EXPECT_NE(log.find("keeps the value given, 0.5"), std::string::npos) << log;
    EXPECT_DOUBLE_EQ(param(1, 3), 0.5);
    EXPECT_NEAR(param(1, 17), 0.5, 1e-6) << "share used of outlet 1";
    EXPECT_NEAR(param(1, 18), 0.5, 1e-6) << "share used of outlet 2";
    const std::string errors = jobFile(home, "ErrSum.Txt");
    EXPECT_EQ(errors.find("add up to"), std::string::npos) << errors;
    const std::string table = jobFile(home, "UOPS.CSV");
    EXPECT_NE(table.find(",0.5000,0.5000,0.5000,0.5000,"), std::string::npos) << table;
    EXPECT_EQ(table.find("0.6644"), std::string::npos) << table;
}

// Water throttled from 10 MPa, 250 C: the valve's outlet pressure (parameter 2) is adjusted for
// a vapour fraction of 0.3, between limits of 10 and 1400 psia. The report and the unit table
// print the limits as the valve's pressure is printed: 10 psia = 68.9476 kPa and 1400 psia =
// 9652.66 kPa (6.894757 kPa a psi) in an SI job.
TEST_F(ControllerPrintedValuesJob, LimitsPrintInTheJobsUnits)
{
    struct Case
    {
        const char* units;
        const char* report;  ///< the report's rows
        const char* columns; ///< the unit table's columns
        const char* cells;   ///< and its cells
    };
    const Case cases[] = {
        {"units SI\n",
         "Lower limit of adjusted var  kPa      68.9476\n"
         "Upper limit of adjusted var  kPa    9652.66",
         "Lower limit of adjusted var kPa,Upper limit of adjusted var kPa", ",68.9476,9652.6602,"},
        {"",
         "Lower limit of adjusted var  psia      10.0000\n"
         "Upper limit of adjusted var  psia    1400.0000",
         "Lower limit of adjusted var psia,Upper limit of adjusted var psia",
         ",10.0000,1400.0000,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\nsteamtables\n") +
                                  c.units +
                                  "stream 1 T 250C P 10MPa flows kmol/h 100\n"
                                  "unit 1 VALV in 1 out 2 set 2=0.5MPa\n"
                                  "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 8=3 10=0 11=2 17=0.3 "
                                  "5=10 6=1400\n"),
                  0)
            << log;
        EXPECT_NEAR(stream(2).vapor_fraction, 0.3, 0.001);
        const std::string report = jobFile(home, "HEAT.doc");
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
        const std::string table = jobFile(home, "UOPS.CSV");
        EXPECT_NE(table.find(c.columns), std::string::npos) << table;
        EXPECT_NE(table.find(c.cells), std::string::npos) << table;
    }
}

// A control valve finding its opening for 100000 lb/h of water (60 F, 62.37 lb/ft3: 199.9 US
// gpm) across 50 psi: Cv needed = 199.9 sqrt(1 / 50) = 28.27 of 100; equal percentage with a
// rangeability of 50 opens x = 1 + ln(0.2827) / ln(50) = 67.71 per cent. It finds that opening:
// nothing says its position is fixed.
TEST_F(ControllerPrintedValuesJob, ValveFindingItsOpeningIsNotFixed)
{
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\nsteamtables\n"
                              "stream 1 T 60F P 100psia flows lb/h 100000\n"
                              "unit 1 CVAL in 1 out 2 set 2=100 3=50 4=0 20=0 6=50 25=1\n"),
              0)
        << log;
    EXPECT_NEAR(param(1, 11), 67.71, 0.5);
    EXPECT_EQ(log.find("fixed position"), std::string::npos) << log;
    const std::string errors = jobFile(home, "ErrSum.Txt");
    EXPECT_EQ(errors.find("fixed position"), std::string::npos) << errors;
}

} // namespace controller_printed_values_test
