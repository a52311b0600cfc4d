// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The contents report of a dynamic vessel charged with propane at 10 MPa by its liquid level
/// nearly to its top and held at the charge's temperature, run as a user's batch run ("VQ5 /R"):
/// below propane's critical temperature (369.83 K, 96.68 C,
/// NIST) what it holds under its level is a liquid and is named so; above it, at 110 C, no
/// liquid exists at any pressure: the vessel holds a gas, and the report names its vapour.
#include "services/batch/DvslHistory.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace dynamic_vessel_contents_test {

using DynamicVesselContents = tav::test::JobRun;

TEST_F(DynamicVesselContents, NamesTheFluidItHoldsByItsCriticalTemperature)
{
    struct Case
    {
        const char* temperature;
        const char* phase; ///< the word of what the level holds
        const char* not_;  ///< the word it must not print
    };
    const Case cases[] = {{"60C", "Liquid", "Dense fluid"}, {"110C", "Vapour", "Liquid"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        const std::string state = std::string("T ") + c.temperature + " P 10000kPa ";
        ASSERT_EQ(runProgramFresh("components methane propane\nmodel PR PR\nunits SI\n"
                                  "dynamic\nsegment 2 step 1\nstream 1 " +
                                  state + "flows kmol/h 0 0.001\nstream 2 " + state +
                                  "flows kmol/h 0 0\nstream 3 " + state +
                                  "flows kmol/h 0 1\n"
                                  "unit 1 DVSL in 1 out 2 3 set 2=3 23=" +
                                  c.temperature + " 16=1ft 17=2ft 21=2.4ft 32=0 33=0 26=0 29=0\n"),
                  0)
            << log;
        const auto lines = tav::test::reportLines([] { Print_DVSL_Holdup(1, 1, 0, 0); });
        std::string names;
        for (const std::string& l : lines)
            if (l.rfind("Name", 0) == 0)
                names += l + "\n";
        ASSERT_NE(names.find("Total"), std::string::npos) << names;
        EXPECT_NE(names.find(c.phase), std::string::npos) << names;
        EXPECT_EQ(names.find(c.not_), std::string::npos) << names;
        EXPECT_EQ(names.find("Dense fluid"), std::string::npos) << names;
        const std::string csv = tav::test::csvTableText("DVSL.CSV", [] {
            if (tav::CsvTableBuilder* table = tav::csvValueTable())
                DVSL_Contents_Table(1, *table);
        });
        EXPECT_NE(csv.find(std::string(",") + c.phase + ","), std::string::npos) << csv;
        EXPECT_EQ(csv.find(std::string(",") + c.not_ + ","), std::string::npos) << csv;
    }
}

} // namespace dynamic_vessel_contents_test
