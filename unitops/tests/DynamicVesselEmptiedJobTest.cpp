// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels their outlets empty within a step, run as a user's batch run ("VQ5 /R"): the
/// vapour outlet of a closed gas vessel leaves in a state the expanding gas passed through.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dynamic_vessel_emptied_test {

using DynamicVesselEmptied = tav::test::JobRun;

/// The number printed after label in the text, NaN where it is not there.
double reported(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    try {
        return std::stod(text.substr(at + label.size()));
    } catch (...) {
        return std::nan("");
    }
}

/// The values of the report's row that starts with label, one per stream column.
std::vector<double> row(const std::string& report, const std::string& label)
{
    std::vector<double> values;
    const std::size_t at = report.find("\n" + label);
    if (at == std::string::npos)
        return values;
    const std::size_t end = report.find('\n', at + 1);
    std::string rest = report.substr(at + 1 + label.size(), end - at - 1 - label.size());
    std::size_t used = 0;
    while (true) {
        try {
            values.push_back(std::stod(rest, &used));
        } catch (...) {
            break;
        }
        rest = rest.substr(used);
    }
    return values;
}

// Nitrogen charged at 80 F into the closed 17.8 ft3 vessel and drawn at 1 lbmol/h (by moles or
// as 28.013 lb/h) through its vapour outlet for an hour, without heat: the 0.618 (or 0.309)
// lbmol held leave within the hour. Each mole leaves in the vessel's state of the moment, which
// expands along the isentrope of the charge; the outlet carries what all of them carried, the
// internal energy held: cp T = cv T0 for the ideal gas (k = cp/cv = 1.4), T = T0 / k =
// 539.67 / 1.4 = 385.48 R (-74.19 F), reached on the isentrope at P0 (T / T0)^(k / (k - 1)) =
// P0 x 0.30849. Nitrogen's departures from the ideal gas there are within a per cent in pressure
// and 2 F. The pressure the vessel held before its last internal step (173.5 psia from a charge
// at 200 psia) and the mean pressure of what left (P0 / (k + 1), at the same temperature below
// the charge's entropy) are no state of the draw.
TEST_F(DynamicVesselEmptied, GasOutletLeavesOnTheExpansionItDrew)
{
    struct Case
    {
        const char* psia; ///< the charge's pressure
        const char* draw; ///< the vapour outlet's flow type and flow
        double chargeP;   ///< [psia]
    };
    const Case cases[] = {
        {"200psia", "32=0 33=1", 200.0},
        {"100psia", "32=1 33=28.013", 100.0},
    };
    const double k = 1.4, T0 = 539.67;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psia);
        const std::string state = std::string(" T 80F P ") + c.psia;
        ASSERT_EQ(runProgramFresh("components nitrogen\nmodel PR PR\nstream 1" + state +
                                  " flows 0\nunit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 17=5 26=7 " +
                                  c.draw + "\ncharge 1" + state +
                                  " vf 1 flows 1\ndynamic\nsegment 60 step 60\n"),
                  0)
            << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find("Dynamic vessel 1 is empty at "), std::string::npos) << summary;
        EXPECT_EQ(reported(report, "Vessel pressure reached  psia"), 0.0) << report;
        const double T = T0 / k - 459.67;                              // F
        const double P = c.chargeP * std::pow(1.0 / k, k / (k - 1.0)); // psia
        const std::vector<double> temperatures = row(report, "Temperature F");
        const std::vector<double> pressures = row(report, "Pressure psia");
        const std::vector<double> flows = row(report, "Molar flow lbmol/h");
        ASSERT_EQ(temperatures.size(), 3u) << report;
        ASSERT_EQ(pressures.size(), 3u) << report;
        ASSERT_EQ(flows.size(), 3u) << report;
        EXPECT_GT(flows[1], 0.3 * c.chargeP / 100.0) << report;
        EXPECT_NEAR(pressures[1], P, 0.02 * P) << report;
        EXPECT_NEAR(temperatures[1], T, 3.0) << report;
    }
}

} // namespace dynamic_vessel_emptied_test
