// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels whose liquid runs out within a step, run as a user's batch run ("VQ5 /R"):
/// the step is split at the moment the liquid is gone, so that the heat before it boils and
/// warms the liquid and the heat after warms the vapour left, and the answer is the same for one
/// step of the hour, steps of 10 min and steps of 1 min.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_phase_end_test {

using DynamicVesselPhaseEnd = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The vessel's temperature [F] and pressure [psia] the report prints at the run's end.
struct End
{
    double T = std::nan(""), P = std::nan("");
};

// 10 lbmol of n-pentane charged as liquid at 100 F and 50 psia into the 4 ft x 10 ft vessel,
// drawn at 20 lbmol/h through its liquid outlet, with no vapour outlet and no feed.
TEST_F(DynamicVesselPhaseEnd, HeatAfterTheLiquidIsGoneWarmsTheVapourLeft)
{
    struct Case
    {
        const char* heat; ///< the thermal mode's sets
        double T, Ttol;   ///< hand value [F] and its tolerance
        double P, Ptol;   ///< hand value [psia] and its tolerance; NaN: not checked
    };
    // Set duty 10000 Btu/h: the liquid, boiling near 110 F, is drawn out by about 28.7 min;
    // the 0.44 lbmol of vapour left then takes the remaining 10000 x 31.3 / 60 = 5220 Btu
    // closed, at the ideal gas's cv (cp 120 J/(mol K) at 298 K, 184 at 500 K, a mean of about
    // 150 over the warming: cv = 35.9 - 1.99 = 33.9 Btu/(lbmol F)): 110 + 5220 / (0.44 x 33.9)
    // = 460 F, within the spread of cv and of the moment the liquid ends (about 25 F).
    // Held at 120 F: the last of the liquid leaves its vapour saturated, and the closed vapour
    // held at that temperature keeps the pressure it had, n-pentane's vapour pressure at 120 F:
    // log10 P[mmHg] = 6.87632 - 1075.78 / (48.89 + 233.205) = 3.0628, 1156 mmHg = 22.35 psia.
    // A step that draws the liquid at its start's state over the whole step leaves the heat
    // its draws took to the vapour: one step of the hour ended at 765 F, and at 19.4 psia.
    const Case cases[] = {
        {"2=1 3=10000", 460.0, 30.0, std::nan(""), 0.0},
        {"2=3 23=120F", 120.0, 0.01, 22.35, 0.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heat);
        End ends[3];
        const char* steps[] = {"60", "10", "1"};
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(steps[s]);
            const int rc = runProgramFresh(std::string("components n-pentane\nmodel PR PR\n"
                                                       "stream 1 T 100F P 50psia flows 0\n"
                                                       "unit 1 DVSL in 1 out 2 3 set ") +
                                           c.heat +
                                           " 16=4 17=10 19=3 26=0 29=20 32=0 33=0\n"
                                           "charge 1 level T 100F P 50psia vf 0 flows 10\n"
                                           "dynamic\nsegment 60 step " +
                                           steps[s] + "\n");
            std::string report;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            ASSERT_EQ(rc, 0) << log;
            ends[s].T = reported(report, "Vessel temperature  F");
            ends[s].P = reported(report, "Vessel pressure reached  psia");
            EXPECT_NEAR(ends[s].T, c.T, c.Ttol) << report;
            if (!std::isnan(c.P))
                EXPECT_NEAR(ends[s].P, c.P, c.Ptol) << report;
        }
        // The answer does not follow the step.
        for (int s = 1; s < 3; ++s) {
            EXPECT_NEAR(ends[s].T, ends[0].T, 2.0) << steps[s];
            EXPECT_NEAR(ends[s].P, ends[0].P, 0.02 * ends[0].P) << steps[s];
        }
    }
}

} // namespace dynamic_vessel_phase_end_test
