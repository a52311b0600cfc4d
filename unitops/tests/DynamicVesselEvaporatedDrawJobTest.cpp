// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed dynamic vessel (10 ft x 30 ft) charged by its level with 500 lbmol of n-hexane and
/// 1 lbmol of argon at -100 F, fed 5 lbmol/h of hexane gas at 200 F and drawing 20 lbmol/h through
/// its vapour outlet, run as a user's batch run ("VQ5 /R"). Its vapour space holds 0.64 lbmol at
/// 1.46 psia: the draw asks more than the vapour holds within a few minutes, and the rest of it
/// is what the liquid evaporates. What leaves is the vessel's vapour, at the vessel's temperature:
/// the outlet prints a temperature between the vessel's start (-100 F) and its end, never above
/// the feed's 200 F, and the vessel's warming is what the heat less the evaporation gives.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace dynamic_vessel_evaporated_draw_test {

using DynamicVesselEvaporatedDraw = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The column-th value of the row label of the report's first stream table.
double streamValue(const std::string& report, const std::string& label, int column)
{
    const std::size_t table = report.find("Stream ID");
    const std::size_t row = report.find(label, table);
    if (table == std::string::npos || row == std::string::npos)
        return std::nan("");
    std::istringstream in(report.substr(row + label.size(), 120));
    double v = std::nan("");
    for (int k = 0; k < column; ++k)
        in >> v;
    return v;
}

TEST_F(DynamicVesselEvaporatedDraw, DrawsTheVesselsVapourAtItsTemperature)
{
    // Hand values. Liquid n-hexane near -90 F (205 K): Cp about 168 J/(mol K) = 40.1 Btu/(lbmol
    // F); its heat of vaporization there about 35 kJ/mol = 15,000 Btu/lbmol. Over 5 min the draw
    // takes the vessel's 1 lbmol of argon and about 0.67 lbmol of hexane (1.67 lbmol in all), and
    // the feed brings 0.42 lbmol of hexane gas at 200 F that condenses into the liquid, giving up
    // its heat of vaporization and 290 F of a gas's 35 Btu/(lbmol F): 0.42 x 25,150 = 10,500 Btu.
    constexpr double Cp = 40.1, latent = 15000.0, held = 500.0;
    constexpr double hexaneDrawn = 0.67, fedHeat = 10500.0;
    struct Case
    {
        const char* name;
        const char* set;  ///< the duty and the vapour draw
        double heat;      ///< Btu over the 5 min
        double tolerance; ///< of the warming [F]
    };
    // 5e6 Btu/h over 5 min: 416,667 Btu, (416,667 - 0.67 x 15,000 + 10,500) / (500 x 40.1) =
    // 20.8 F. Unheated, the evaporation's 10,050 Btu and the feed's 10,500 Btu nearly cancel:
    // 0.02 F.
    const Case cases[] = {
        {"heated, molar draw", "3=5e+06 32=0 33=20", 5e6 / 12.0, 0.15 * 20.8},
        {"unheated, molar draw", "3=0 32=0 33=20", 0.0, 0.6},
        // 1000 lb/h of a draw of argon (39.95) and hexane (86.18): about 22 lbmol/h.
        {"heated, mass draw", "3=5e+06 32=1 33=1000", 5e6 / 12.0, 0.15 * 20.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components argon n-hexane\nmodel PR PR\ndynamic\n"
                        "stream 1 T 200F P 20psia flows 0.01 5\n"
                        "unit 1 DVSL in 1 out 2 3 set 2=1 16=10 17=30 26=0 29=0 ") +
            c.set + "\ncharge 1 level T -100F P 15psia flows 1 500\nsegment 5 step 5\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_NE(summary.find("the vapour outlet asks more than the vapour holds"),
                  std::string::npos)
            << summary;
        const double tF = reported(report, "Vessel temperature  F");
        const double warming = tF - -100.0;
        const double hand = (c.heat - hexaneDrawn * latent + fedHeat) / (held * Cp);
        EXPECT_NEAR(warming, hand, c.tolerance);
        // The vapour outlet (the stream table's second stream) leaves at the temperatures the
        // vessel passed through, its draw's enthalpy that of the vessel's vapour: between the
        // start's -100 F and the end's temperature (within half a degree of each).
        const double outletT = streamValue(report, "Temperature F", 2);
        const double lowest = std::min(-100.0, tF), highest = std::max(-100.0, tF);
        EXPECT_GE(outletT, lowest - 0.5) << report;
        EXPECT_LE(outletT, highest + 0.5) << report;
        // The liquid holds plenty: the outlet draws what it asks.
        if (std::string(c.set).find("32=0") != std::string::npos)
            EXPECT_NEAR(streamValue(report, "Molar flow lbmol/h", 2), 20.0, 1e-3);
        else
            EXPECT_NEAR(streamValue(report, "Mass flow lb/h", 2), 1000.0, 0.1);
    }
}

} // namespace dynamic_vessel_evaporated_draw_test
