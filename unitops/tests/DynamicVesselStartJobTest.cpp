// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed adiabatic dynamic vessel of water (or n-hexane) whose vapour outlet is given at the
/// liquid's 14.7 psia, 8 times water's vapour pressure at 122 F (5 times n-hexane's at 77 F), run
/// as a user's batch run ("VQ5 /R"): the vapour space starts with water vapour at its dew point (no
/// vapour exists above it), so with no heat, no work and no feed worth counting the vessel stays at
/// 122 F and the vapour pressure, and fed two liquids it takes their mixing temperature; a vapour
/// that condensed would warm it with heat from nowhere.
/// A closed vessel of CO2 starts with all of a liquid charge that overfills it, compressed; a
/// vessel held at its pressure names what its full volume leaves out; and contents heated above
/// their critical temperature are a gas that fills the vessel. A liquid
/// charged at a high pressure below an empty vapour space keeps its internal energy as it falls
/// to its vapour pressure.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace dynamic_vessel_start_test {

using DynamicVesselStart = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

TEST_F(DynamicVesselStart, VapourSpaceStartsAsAVapour)
{
    struct Case
    {
        const char* component;
        const char* start; ///< the liquid's temperature at 14.7 psia
        const char* feeds; ///< the feed streams' lines
        const char* inlets;
        double tStart, tF, pPsia; ///< the start's and the end's temperatures and the pressure
        double tTolerance, pTolerance;
    };
    // Without feed (1e-5 lbmol/h) the vessel stays at its start and the vapour pressure there:
    // water's at 122 F (50 C) 12.352 kPa, 1.7915 psia (IAPWS-95); n-hexane's at 77 F (25 C)
    // 151.4 mmHg, 2.927 psia (Antoine: log10 P = 6.87601 - 1171.17 / (224.41 + t)), which the
    // Peng-Robinson equation gives 2 % high. Fed 10 lbmol/h of water at 86 F and 10 at 176 F
    // for an hour, its 86.27 lbmol of liquid water (2 ft of the 4 ft across at 61.9 lb/ft3) mix
    // to (86.27 x 122 + 10 x 86 + 10 x 176) / 106.27 = 123.70 F by a liquid heat capacity of
    // 18.0 Btu/(lbmol F); the feeds' compression (v (1 - T beta) (P - Pv), 500 and 200 psia)
    // adds 0.16 F: 123.86 F, where water's vapour pressure is 12.98 kPa, 1.882 psia.
    const Case cases[] = {
        {"water", "122F",
         "stream 1 T 86F P 500psia flows 0.00001\nstream 2 T 176F P 200psia flows 0.00001\n",
         "in 1 2", 122.0, 122.0 - 0.1, 1.7915, 0.15, 0.015},
        {"water", "122F", "stream 1 T 86F P 500psia flows 10\nstream 2 T 176F P 200psia flows 10\n",
         "in 1 2", 122.0, 123.86, 1.882, 0.3, 0.015},
        {"n-hexane", "77F", "stream 1 T 77F P 500psia flows 0.00001\n", "in 1", 77.0, 77.0 - 0.1,
         2.927, 0.15, 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.feeds);
        // A flat-headed vertical vessel 4 ft across, 10 ft long, 2 ft of liquid at its start.
        const std::string state = std::string(" T ") + c.start + " P 14.7psia ";
        ASSERT_EQ(runProgramFresh(std::string("components ") + c.component + "\nmodel PR PR\n" +
                                  c.feeds + "stream 3" + state + "flows 0.001\nstream 4" + state +
                                  "flows 1\nunit 1 DVSL " + c.inlets +
                                  " out 3 4 set 2=1 3=0 16=4 17=10 19=3 21=2 26=7 32=0 33=0\n"
                                  "dynamic\nsegment 60 step 10\n"),
                  0)
            << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find("the vapour space starts with them at their dew point"),
                  std::string::npos)
            << summary;
        const double tF = reported(report, "Vessel temperature  F");
        EXPECT_NEAR(tF, c.tF, c.tTolerance);
        // No heat from nowhere: without feed, never above its start.
        if (c.tF < c.tStart)
            EXPECT_LE(tF, c.tStart + 0.02);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), c.pPsia,
                    c.pTolerance * c.pPsia);
    }
}

/// The job of a vertical vessel of CO2 (1 ft across, 2 ft long, flat heads: pi x 0.5^2 x 2 =
/// 1.5708 ft3) in the thermal mode given (closed, 2=1 with its duty in Btu/h, or held at its
/// pressure, 2=0 6=7MPa) for the minutes given, charged with the amount [lbmol] of liquid at
/// 20 C and 7 MPa by its level.
std::string carbonDioxideVessel(const std::string& amount, const std::string& mode, int minutes)
{
    return "components CO2\nmodel PR PR\ndynamic\nsegment " + std::to_string(minutes) +
           " step 10\nstream 1 T 20C P 7MPa flows lbmol/h 0\nunit 1 DVSL in 1 out 2 3 set " + mode +
           " 16=1 17=2 19=3 26=7 32=0 33=0\ncharge 1 level T 20C P 7MPa flows " + amount + "\n";
}

/// The two amounts [lbmol] tavjob names for a charge the full vessel cuts ("starts with X lbmol
/// of them, Y lbmol less than charged"); NaN where it names none.
std::pair<double, double> cutCharge(const std::string& said)
{
    const std::string held = "so the vessel starts with ", left = " lbmol of them, ";
    const std::size_t at = said.find(held);
    if (at == std::string::npos)
        return {std::nan(""), std::nan("")};
    const std::size_t rest = said.find(left, at);
    if (rest == std::string::npos)
        return {std::nan(""), std::nan("")};
    return {std::stod(said.substr(at + held.size())), std::stod(said.substr(rest + left.size()))};
}

// 2.5 lbmol of liquid CO2 charged at 20 C and 7 MPa take more than the 1.5708 ft3 vessel there.
// A closed vessel (thermal mode 1) holds all of it, compressed to fill it: 0.039225 m3/kmol, where
// Peng-Robinson at 293.15 K (Tc 304.13 K, Pc 7.3773 MPa, omega 0.2239; b = 2.6666e-5 m3/mol,
// a(T) = 0.40585 Pa m6/mol2) gives P = RT/(v - b) - a/(v^2 + 2bv - b^2) = 54.83 MPa, 7952.7 psia,
// not the 7 MPa given; the vessel's liquid, compressed from its saturated density by its own
// compressibility, lies within 3 % of that. A vessel held at 7 MPa (mode 0) cannot compress it: the
// full vessel holds its volume of the liquid at 7 MPa, about that of CO2's saturated liquid at 20
// C, 773.4 kg/m3 (48.28 lb/ft3: 1.5708 x 48.28 / 44.0095 = 1.7233 lbmol; the compression to 7 MPa
// adds a percent or two), and tavjob names both that amount and the rest, left out.
TEST_F(DynamicVesselStart, OverfillingLiquidChargeIsCompressedOrItsCutIsNamed)
{
    struct Case
    {
        const char* mode;
        bool cut;
        double lbmol, lbmolTolerance, psia, psiaTolerance;
    };
    const Case cases[] = {
        {"2=1 3=0", false, 2.5, 1e-3 * 2.5, 7952.7, 0.03 * 7952.7},
        {"2=0 6=7MPa", true, 1.7233, 0.03 * 1.7233, 1015.26, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(runProgramFresh(carbonDioxideVessel("2.5", c.mode, 10)), 0) << log;
        std::string report, said;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/tavjob.log", said));
        const double held = reported(report, "Light-liquid holdup  lbmol");
        EXPECT_NEAR(held, c.lbmol, c.lbmolTolerance) << report;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), c.psia, c.psiaTolerance)
            << report;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), 68.0, 0.1) << report;
        const auto [kept, dropped] = cutCharge(said);
        if (c.cut) {
            EXPECT_NEAR(kept, held, 1e-3 * held) << said;
            EXPECT_NEAR(kept + dropped, 2.5, 1e-4) << said;
        } else {
            EXPECT_TRUE(std::isnan(kept)) << said;
            EXPECT_NE(said.find("the vessel starts with them at"), std::string::npos) << said;
        }
    }
}

// A vessel whose one-phase holdup lies above its critical temperature holds a gas that fills it:
// no level, its vapour space the vessel's volume. 1.3 lbmol of CO2 (1.2083 ft3/lbmol, 1.25 times
// its critical density) heated by 3000 Btu/h for half an hour ends far above CO2's critical
// 304.13 K (87.76 F); 1.5 lbmol without heat stay a liquid at 68 F.
TEST_F(DynamicVesselStart, ContentsAboveTheirCriticalTemperatureAreAGas)
{
    struct Case
    {
        const char* duty;
        const char* amount;
        int minutes;
        bool gas;
    };
    const Case cases[] = {{"3000", "1.3", 30, true}, {"0", "1.5", 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("duty ") + c.duty);
        ASSERT_EQ(runProgramFresh(
                      carbonDioxideVessel(c.amount, std::string("2=1 3=") + c.duty, c.minutes)),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const double tF = reported(report, "Vessel temperature  F");
        // 1 ft across, 2 ft long, flat heads: pi 0.5^2 2 = 1.5708 ft3.
        if (c.gas) {
            EXPECT_GT(tF, 87.76 + 20.0) << report;
            EXPECT_EQ(reported(report, "Liquid level  ft"), 0.0) << report;
            EXPECT_NEAR(reported(report, "Vapour-space volume  ft3"), 1.5708, 1e-4) << report;
            EXPECT_EQ(reported(report, "Light-liquid holdup  lbmol"), 0.0) << report;
            EXPECT_EQ(report.find("one dense fluid"), std::string::npos) << report;
        } else {
            EXPECT_NEAR(tF, 68.0, 0.1) << report;
            // Most of it liquid below its vapour, which holds the rest at CO2's vapour pressure.
            EXPECT_GT(reported(report, "Light-liquid holdup  lbmol"), 1.3) << report;
            EXPECT_GT(reported(report, "Liquid level  ft"), 1.0) << report;
        }
    }
}

// A closed adiabatic vessel (6 ft across, flat heads, no flow, no heat) whose level (5 ft,
// parameter 21) holds n-heptane charged as a liquid at 100 F and 50 or 500 psia, its vapour
// space left empty, keeps its internal energy: the liquid falls to heptane's vapour pressure,
// 1.620 psia at 100 F (Antoine: log10 P[mmHg] = 6.89677 - 1264.90 / (216.544 + t[C]), 83.8 mmHg),
// and cools only by what that decompression and the vapour that fills the space take:
// - decompression at constant U: dT = -T v alpha dP / cp, with v = 100.204 / 0.668 =
//   150.0 cm3/mol, alpha = 1.27e-3 /K and cp = 229 J/(mol K) (liquid heptane near 38 C): from
//   500 psia, 311.0 K x 1.500e-4 m3/mol x 1.27e-3 /K x 3.436 MPa / 229 = 0.889 K = 1.60 F; from
//   50 psia 0.155 F;
// - evaporation: n = P V / (R T) = 1.62 x 141.37 / (10.7316 x 558.0) = 0.0383 lbmol into the
//   141.37 ft3 above 5 ft (the 10 ft vessel), 0.1149 lbmol into 424.1 ft3 (the 20 ft one), each
//   taking dU = dH - R T = 15440 - 1.987 x 558 = 14330 Btu/lbmol from 141.37 / 2.403 = 58.83 lbmol
//   of liquid at 54.7 Btu/(lbmol F): 0.171 F and 0.512 F.
// 100 F less both: 98.23 F (500 psia, 10 ft), 97.89 F (500 psia, 20 ft), 99.67 F (50 psia, 10 ft).
// Booking the charge's pressure over the empty space as energy the holdup held would cool the
// 500 psia vessels by 4 F and 12 F more.
TEST_F(DynamicVesselStart, LiquidChargeWithAnEmptyVapourSpaceKeepsItsEnergy)
{
    struct Case
    {
        const char* pressure;
        const char* length;
        double tF;
    };
    const Case cases[] = {
        {"500psia", "10", 98.23}, {"500psia", "20", 97.89}, {"50psia", "10", 99.67}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pressure) + ", " + c.length + " ft");
        ASSERT_EQ(runProgramFresh(std::string("components n-heptane\nmodel PR PR\n"
                                              "stream 1 T 100F P 50psia flows 0\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=6 17=") +
                                  c.length + " 19=3 21=5 26=7 32=0 33=0\ncharge 1 T 100F P " +
                                  c.pressure + " vf 0 flows 100\ndynamic\nsegment 1 step 1\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.tF, 0.3) << report;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 1.620, 0.05 * 1.620)
            << report;
    }
}

} // namespace dynamic_vessel_start_test
