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

// 10 lbmol of water charged at 80 F into the closed 17.8 ft3 vessel, drawn at 15 lbmol/h through
// its liquid outlet: the liquid leaves within 40 min. Each mole drawn leaves its room to the
// vapour, into which water evaporates at its vapour pressure, psat v / (R T) of a mole, cooling
// the rest of the liquid by a = that x L / cp for each e-fold the liquid falls by, until the
// liquid's heat capacity is the saturated vapour space's (cv and, as it cools, the heat of what
// condenses: n L^2 / (R T^2)). Steam tables at 80 F: psat 0.50683 psia, liquid 0.016072 ft3/lb,
// L 1048.1 Btu/lb; cp 18.0 and the vapour's cv 6.03 Btu/lbmol F. One step of an hour and steps
// of a minute end there, with what evaporated in the vessel; leaving it out (the liquid's start
// amount drawn whole) ends the long step far colder, at a pressure below the vapour's.
TEST_F(DynamicVesselEmptied, LiquidDrainedLeavesWhatEvaporatedBehind)
{
    const double T0 = 539.67, R = 10.7316, Rb = 1.98588, M = 18.015;
    const double psat0 = 0.50683, vL = 0.016072 * M, L = 1048.1 * M, cpL = 18.0, cvV = 6.03;
    const double V = M_PI * (1.0 * 1.0 * 5.0 + 8.0 / 12.0);  // ft3
    const double a = psat0 * vL / (R * T0) * L / cpL;        // F per e-fold
    const double nV = psat0 * V / (R * T0);                  // lbmol of vapour at the end
    const double held = nV * (cvV + L * L / (Rb * T0 * T0)); // Btu/F
    const double drop = a * std::log(10.0 * cpL / held);
    const double tEnd = 80.0 - drop; // F, 79.86
    const double pEnd = psat0 * std::exp(-L / (Rb * T0 * T0) * drop);
    std::vector<double> ends;
    for (const char* step : {"60", "1"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\nsteamtables\n"
                                              "stream 1 T 80F P 14.696psia flows 0\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 17=5 32=0 "
                                              "33=0 26=0 29=15\ncharge 1 level T 80F P 14.696psia "
                                              "vf 0 flows 10\ndynamic\nsegment 60 step ") +
                                  step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), 0.0, 1e-4) << report;
        const double tF = reported(report, "Vessel temperature  F");
        const double P = reported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(tF, tEnd, 0.3) << report;
        EXPECT_NEAR(P, pEnd, 0.01 * pEnd) << report;
        ends.push_back(tF);
        ends.push_back(P);
    }
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_NEAR(ends[0], ends[2], 0.5);
    EXPECT_NEAR(ends[1], ends[3], 0.02 * ends[3]);
}

} // namespace dynamic_vessel_emptied_test
