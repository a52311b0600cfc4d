// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel whose light liquid leaves over a weir (flow type 4, parameter 57), run as a
/// user's batch run ("VQ5 /R"): the light liquid floats on the heavy one, so the overflow holds
/// the top of the light layer at the weir whatever the heavy layer does below it (held by a mass
/// or a mole limit, by its own overflow, or drawn at a set flow), and the light liquid held is
/// what lies between the heavy layer and the weir; with one liquid the weir holds all of it.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_overflow_level_test {

using DynamicVesselOverflowLevel = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// Column `column` of stream `id` in STREAMS.CSV as a number, NaN where it is not there.
double streamValue(const std::string& csv, int id, const std::string& column)
{
    const auto cells = [](const std::string& line) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                out.emplace_back();
            else if (ch != '\r')
                out.back() += ch;
        }
        return out;
    };
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> head = cells(line);
    while (std::getline(in, line)) {
        const std::vector<std::string> row = cells(line);
        if (row.size() < 2 || row[0] != "Stream Properties" || row[1] != std::to_string(id))
            continue;
        for (std::size_t i = 0; i < head.size() && i < row.size(); ++i)
            if (head[i] == column && !row[i].empty())
                return std::stod(row[i]);
    }
    return std::nan("");
}

/// The volume [ft3] below level h [ft] of a standing 6 ft x 12 ft vessel with 2:1 ellipsoidal
/// heads (each 1.5 ft deep, pi R^2 b 2/3 = 28.274 ft3), by hand: in the bottom head the
/// ellipsoid's cap pi R^2 (h^2 / b - h^3 / (3 b^2)), above it the head and pi R^2 per ft.
double volumeBelow(double h)
{
    const double R = 3.0, b = 1.5, area = M_PI * R * R;
    if (h <= b)
        return area * (h * h / b - h * h * h / (3.0 * b * b));
    return 2.0 / 3.0 * area * b + area * (h - b);
}

/// The level [ft] a volume [ft3] reaches in that vessel (above its bottom head).
double levelOf(double volume)
{
    const double area = M_PI * 9.0;
    return 1.5 + (volume - volumeBelow(1.5)) / area;
}

TEST_F(DynamicVesselOverflowLevel, LightLiquidStandsAtItsWeirOverTheHeavyLayer)
{
    // 50 lbmol/h each of water and n-hexane at 100 F into a vessel held at 50 psia, 6 ft x 12 ft
    // standing, charged with 500 lbmol of water and 100 of hexane (a level of 13.2 ft); the light
    // liquid leaves over a weir at 8 ft. By hand at 100 F: water 61.996 lb/ft3 (steam tables,
    // 0.016130 ft3/lb), 18.0153 lb/lbmol; n-hexane 0.6431 g/cm3 = 40.15 lb/ft3 (0.6548 at 25 C
    // less 0.00093 per K), 86.177 lb/lbmol. Below 8 ft the vessel holds 28.274 + 6.5 x 28.274 =
    // 212.06 ft3; the heavy layer takes its own rule's volume, and the hexane the rest up to the
    // weir: 9000 lb of water 145.17 ft3 and 66.89 ft3 of hexane, 31.2 lbmol. After an hour the
    // heavy layer is steady in every row and the weir passes the hexane fed, 50 lbmol/h.
    const double below = volumeBelow(8.0);
    const double water = 61.996, hexane = 40.15;
    struct Case
    {
        const char* name;
        const char* heavy; ///< the heavy outlet's parameters
        const char* step;
        double heavyVolume; ///< ft3 of heavy liquid at 60 min, by hand (0: one liquid)
    };
    const Case cases[] = {
        {"heavy above a mass limit of 9000 lb", "27=6 71=9000", "1", 9000.0 / water},
        {"same, 0.1-min steps", "27=6 71=9000", "0.1", 9000.0 / water},
        {"heavy above a mass limit of 1800 lb", "27=6 71=1800", "1", 1800.0 / water},
        {"heavy above a mole limit of 300 lbmol", "27=5 69=300", "1", 300.0 * 18.0153 / water},
        // Its own weir at 4 ft holds the heavy layer's top there.
        {"heavy over its own weir at 4 ft", "27=4 58=4", "1", volumeBelow(4.0)},
        // Drawn as fed, the heavy layer keeps the 500 lbmol charged.
        {"heavy drawn at its feed's 50 lbmol/h", "27=0 30=50", "1", 500.0 * 18.0153 / water},
        {"one liquid", "", "1", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool two = c.heavyVolume > 0.0;
        const std::string job =
            std::string("components water n-hexane\nmodel PR PR\n") +
            (two ? "threephase freewater\nstream 1 T 100F P 50 flows 50 50\n"
                 : "stream 1 T 100F P 50 flows 0 50\n") +
            "unit 1 DVSL in 1 out 2 3 4 set 2=0 6=50 16=6 17=12 32=0 33=0 26=4 57=8 " +
            (two ? std::string("13=1 ") + c.heavy : std::string("27=7")) + "\n" +
            (two ? "charge 1 level T 100F P 50 vf 0 flows 500 100\n"
                 : "charge 1 level T 100F P 50 vf 0 flows 0 100\n") +
            "dynamic\nsegment 60 step " + c.step + "\n";
        const int rc = runProgramFresh(job);
        std::string report, errors, csv;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
        ASSERT_EQ(rc, 0) << log << errors;
        EXPECT_EQ(errors.find("Error"), std::string::npos) << errors;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        EXPECT_NEAR(reported(report, "Liquid level  ft"), 8.0, 0.01);
        const double light = below - c.heavyVolume;
        EXPECT_NEAR(reported(report, "Light-liquid volume  ft3"), light, 0.01 * light + 0.3);
        EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), light * hexane / 86.177,
                    0.015 * light * hexane / 86.177);
        if (two) {
            EXPECT_NEAR(reported(report, "Heavy-liquid volume  ft3"), c.heavyVolume,
                        0.005 * c.heavyVolume);
            EXPECT_NEAR(reported(report, "Heavy-liquid level  ft"), levelOf(c.heavyVolume), 0.02);
        }
        // The weir passes the hexane fed (stream 3, the light outlet).
        EXPECT_NEAR(streamValue(csv, 3, "Overall: Molar flow lbmol/h"), 50.0, 0.5);
    }
}

} // namespace dynamic_vessel_overflow_level_test
