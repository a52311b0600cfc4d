// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel (4 ft x 10 ft, 2:1 elliptical heads) holding water beside a liquid that does
/// not mix with it, charged with 20 lbmol of each and fed 10 lbmol/h of each at 80 F, its first
/// liquid outlet drawing 6 lbmol/h and its second 4, run for an hour as a user's batch run
/// ("VQ5 /R"): the heavy holdup is the denser liquid, whichever of them is the water, the bottom
/// layer whose level the heads and shell give, and the second liquid outlet draws it.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_liquid_order_test {

using DynamicVesselLiquidOrder = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The flows of the component on the last stream summary's row named name (streams 1 to 4).
std::vector<double> componentFlows(const std::string& report, const std::string& name)
{
    const std::size_t summary = report.rfind("STREAM SUMMARY");
    const std::size_t at =
        summary == std::string::npos ? summary : report.find("\n" + name, summary);
    if (at == std::string::npos)
        return {};
    std::istringstream row(report.substr(at + 1 + name.size(), report.find('\n', at + 1) - at));
    std::vector<double> flows;
    double f = 0.0;
    while (row >> f)
        flows.push_back(f);
    return flows;
}

TEST_F(DynamicVesselLiquidOrder, DenserLiquidIsTheHeavyHoldupAtTheBottom)
{
    // Published densities at 25 C (g/cm3; 62.428 lb/ft3 each), 1.7 K below the run's 80 F, within
    // 0.3 % of theirs there: water 0.997, chloroform 1.479, carbon tetrachloride 1.594, toluene
    // 0.862. After an hour each liquid holds 20 + 10 - its draw: the one drawn by the first outlet
    // (the light liquid) 24 lbmol, the other 26.
    struct Case
    {
        const char* name; ///< the liquid beside the water, as the job names it
        const char* row;  ///< its row in the stream summary
        double M, rho;    ///< its molar mass [lb/lbmol] and density [g/cm3]
    };
    const double Mw = 18.0153, rhoW = 0.997, gcc = 62.428;
    const Case cases[] = {
        {"chloroform", "Chloroform", 119.377, 1.479},
        {"\"carbon tetrachloride\"", "Carbon tetrachlo", 153.823, 1.594},
        {"toluene", "Toluene", 92.141, 0.862},
    };
    // 4 ft across: the bottom head holds pi D^3 / 24 ft3 up to D / 4 = 1 ft, the shell pi D^2 / 4
    // ft3 a foot above it.
    const double pi = std::acos(-1.0), D = 4.0;
    const double head = pi * D * D * D / 24.0, shell = pi * D * D / 4.0;
    const auto level = [&](double V) { return V > head ? D / 4.0 + (V - head) / shell : -1.0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components ") + c.name +
            " water\nmodel PR PR\nstream 1 T 80F P 25psia flows lbmol/h 10 10\n"
            "unit 1 DVSL in 1 out 2 3 4 set 2=3 23=80F 13=1 16=4ft 17=10ft 32=0 33=0 26=0 29=6 "
            "27=0 30=4\ncharge 1 level T 80F P 20psia flows 20 20\ndynamic\nsegment 60 step 10\n");
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        const bool waterOnTop = c.rho > rhoW;
        const double Mlight = waterOnTop ? Mw : c.M, Mheavy = waterOnTop ? c.M : Mw;
        const double rhoLight = gcc * (waterOnTop ? rhoW : c.rho);
        const double rhoHeavy = gcc * (waterOnTop ? c.rho : rhoW);
        const double nL = reported(report, "Light-liquid holdup  lbmol");
        const double nH = reported(report, "Heavy-liquid holdup  lbmol");
        const double VL = reported(report, "Light-liquid volume  ft3");
        const double VH = reported(report, "Heavy-liquid volume  ft3");
        EXPECT_NEAR(nL, 24.0, 0.2);
        EXPECT_NEAR(nH, 26.0, 0.2);
        // Each holdup's density is its liquid's (the water the other dissolves below 1 %).
        EXPECT_NEAR(nL * Mlight / VL, rhoLight, 0.02 * rhoLight);
        EXPECT_NEAR(nH * Mheavy / VH, rhoHeavy, 0.02 * rhoHeavy);
        EXPECT_NEAR(reported(report, "Liquid level  ft"), level(VL + VH), 1e-3);
        if (VH > head)
            EXPECT_NEAR(reported(report, "Heavy-liquid level  ft"), level(VH), 1e-3);
        else
            EXPECT_LT(reported(report, "Heavy-liquid level  ft"), D / 4.0);
        // The first liquid outlet (stream 3) draws the light liquid, the second (4) the heavy.
        const std::vector<double> other = componentFlows(report, c.row);
        const std::vector<double> water = componentFlows(report, "Water");
        ASSERT_EQ(other.size(), 4u);
        ASSERT_EQ(water.size(), 4u);
        const double light = waterOnTop ? water[2] : other[2];
        const double heavy = waterOnTop ? other[3] : water[3];
        EXPECT_NEAR(light, 6.0, 0.05);
        EXPECT_NEAR(heavy, 4.0, 0.05);
    }
}

} // namespace dynamic_vessel_liquid_order_test
