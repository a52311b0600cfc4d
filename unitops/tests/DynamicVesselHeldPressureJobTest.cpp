// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel held at its pressure, closed, with no heat: its holdup's enthalpy cannot
/// change, so a subcooled liquid charged close below its boiling point keeps its temperature
/// and amount over an hour, run as a user's batch run ("VQ5 /R").
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_held_pressure_test {

using DynamicVesselHeldPressure = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

// A vertical vessel 6 ft across and 20 ft long held at 14.696 psia (thermal mode 0), no feed,
// no draw, no heat, charged as liquid by its level (1000 lbmol of water, 200 of n-hexane). Water
// boils at 211.95 F at one atmosphere (steam tables), n-hexane at 155.7 F (341.9 K, published
// normal boiling point): every charge below is subcooled, so at constant enthalpy and pressure it
// stays as charged.
TEST_F(DynamicVesselHeldPressure, SubcooledChargeKeepsItsTemperatureWithoutHeat)
{
    struct Case
    {
        const char* component;
        const char* extra;
        double tF, lbmol;
    };
    const Case cases[] = {{"water", "steamtables\n", 150.0, 1000.0},
                          {"water", "steamtables\n", 209.0, 1000.0},
                          {"water", "steamtables\n", 211.0, 1000.0},
                          {"water", "steamtables\n", 211.9, 1000.0},
                          {"n-hexane", "", 155.2, 200.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.component << " charged at " << c.tF << " F");
        char t[32];
        std::snprintf(t, sizeof t, "%.1fF", c.tF);
        ASSERT_EQ(runProgramFresh(std::string("components ") + c.component + "\nmodel PR PR\n" +
                                  c.extra +
                                  "stream 1 T 80F P 14.696psia flows 0\n"
                                  "unit 1 DVSL in 1 out 2 3 set 2=0 6=14.696 16=6 17=20 26=7\n"
                                  "charge 1 level T " +
                                  t + " P 14.696psia vf 0 flows " + std::to_string(c.lbmol) +
                                  "\n"
                                  "dynamic\nsegment 60 step 1\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        // Within 0.005 F: water charged at 211 F once warmed by 0.64 F (11,600 Btu from
        // nothing), at 211.9 F to its boiling point with 0.6 lbmol leaving the liquid.
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.tF, 0.005);
        EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), c.lbmol, 1e-4 * c.lbmol);
        EXPECT_NEAR(reported(report, "Heat duty  MMBtu/h"), 0.0, 1e-9);
        EXPECT_NEAR(reported(report, "Initial liquid level  ft"),
                    reported(report, "Liquid level  ft"),
                    1e-4 * reported(report, "Initial liquid level  ft"));
    }
}

} // namespace dynamic_vessel_held_pressure_test
