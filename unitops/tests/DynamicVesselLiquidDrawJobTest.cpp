// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel held at 50 psia (3 ft x 10 ft), empty at the start and fed 100 lbmol/h of
/// water at 80 F, drawing less than its feed through its liquid outlet by volume, mass or moles,
/// run as a user's batch run ("VQ5 /R") in steps of 10 and 1 min: over a step in which the
/// outlet asks more than the vessel holds at the step's start, it draws from what it holds and is
/// fed within the step, so that after 20 min it holds what the balance of its flows leaves,
/// whatever the step.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_liquid_draw_test {

using DynamicVesselLiquidDraw = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

TEST_F(DynamicVesselLiquidDraw, HoldsWhatItsFlowsLeaveWhateverTheStep)
{
    // Fed 100 / 3 lbmol in 20 min. Water at 80 F: 18.0153 lb/lbmol, 62.22 lb/ft3 (steam tables;
    // 0.3 % for the job's liquid density), so 20 ft3/h carries 69.07 lbmol/h and 1200 lb/h 66.61.
    const double fed = 100.0 / 3.0, M = 18.0153;
    struct Case
    {
        const char* name;
        const char* draw; ///< the outlet's flow type and value
        const char* step;
        double held, tol; ///< lbmol at 20 min
    };
    const double byVolume = fed - 20.0 * 62.22 / M / 3.0;
    const double byMass = fed - 1200.0 / M / 3.0, byMoles = fed - 70.0 / 3.0;
    const Case cases[] = {
        {"volume, step 10", "26=2 29=20", "10", byVolume, 0.01},
        {"volume, step 1", "26=2 29=20", "1", byVolume, 0.01},
        {"mass, step 10", "26=1 29=1200", "10", byMass, 1e-3},
        {"moles, step 10", "26=0 29=70", "10", byMoles, 1e-3},
        {"moles, step 1", "26=0 29=70", "1", byMoles, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components water\nmodel PR PR\nstream 1 T 80F P 60psia flows 100\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=0 6=50psia 16=3 17=10 21=0 ") +
            c.draw + "\ndynamic\nsegment 20 step " + c.step + "\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), c.held, c.tol * c.held);
    }
}

} // namespace dynamic_vessel_liquid_draw_test
