// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels and tanks run as a user's batch run ("VQ5 /R"), checked against values worked
/// out by hand here:
/// - a relief valve on a closed adiabatic nitrogen vessel charged above its set pressure reseats
///   at its set pressure within the step, the gas left at its isentropic temperature, in one
///   long step as in short ones;
/// - a tank given its flow as the actual volume of its vapour (flow units 7 and 8) carries that
///   volume where it holds vapour alone, and is refused by name where it holds liquid too;
/// - a vessel holding only ethylene gas above its critical temperature draws a gas through its
///   liquid outlet: no liquid exists there, and below its critical pressure it is no dense phase;
/// - a fire heats a standing vessel's wetted wall within 25 ft of grade only;
/// - the wetted bottom head of a standing vessel counts its surface at any elevation below 25 ft.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace vessel_relief_fire_tables_test {

using VesselReliefFireTables = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

/// The column-th value of the row label of the report's first stream table at or after from.
double streamValue(const std::string& report,
                   const std::string& label,
                   int column,
                   const std::string& from = "Stream ID")
{
    const std::size_t table = report.find(from);
    const std::size_t row = report.find(label, table);
    if (table == std::string::npos || row == std::string::npos)
        return std::nan("");
    std::istringstream in(report.substr(row + label.size(), 80));
    double v = std::nan("");
    for (int k = 0; k < column; ++k)
        in >> v;
    return v;
}

TEST_F(VesselReliefFireTables, ReliefReseatsAtItsSetPressureWhateverTheStep)
{
    // Nitrogen relieved from 200 psia and 80 F to 100 psia leaves the gas in the vessel on its
    // isentrope: with the Peng-Robinson departures (Tc 126.19 K, Pc 3.3958 MPa, acentric factor
    // 0.0372) and an ideal-gas cp of 29.12 J/(mol K), worked by hand, T = -17.72 F (the ideal gas
    // alone gives 539.67 R x 0.5^(0.4/1.4) = -17.0 F).
    const std::string job = "components nitrogen\nmodel 9 5\nstream 1 T 80F P 50psia flows 0\n"
                            "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=0 16=2 17=6 19=3 26=7 32=0 "
                            "33=0 36=0.01 37=0.953 39=100 40=14.7\n"
                            "charge 1 T 80F P 200psia vf 1 flows 1\ndynamic\nsegment 5 step ";
    struct Case
    {
        const char* step; ///< min
    };
    for (const Case& c : {Case {"5"}, Case {"0.1"}}) {
        SCOPED_TRACE(c.step);
        ASSERT_EQ(runProgramFresh(job + c.step + "\n"), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 100.0, 0.1);
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), -17.72, 0.3);
    }
}

TEST_F(VesselReliefFireTables, TankFlowAsVapourVolumeIsThatVolumeOrRefused)
{
    // Methane at 100 F and 500 psia: Z = 1 + B rho + C rho^2 with B = -39 cm3/mol and C = 2400
    // cm6/mol2 (Dymond and Smith's compilation at 311 K) gives Z = 0.950, so 100 ft3/h is
    // 500 x 100 / (0.950 x 10.7316 x 559.67) = 8.76 lbmol/h.
    struct Case
    {
        const char* name;
        const char* set;
        double lbmol; ///< lbmol/h, 0 where the tank is refused
    };
    const Case cases[] = {
        {"vapour only, ft3/h", "2=7 3=100 4=559.67 5=500 6=1 7=0", 8.76},
        {"two phases, ft3/h", "2=7 3=100 4=559.67 5=500 6=0.9 7=0.1", 0.0},
        {"two phases, m3/h", "2=8 3=10 4=559.67 5=500 6=0.9 7=0.1", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(std::string("components methane water\nmodel 9 5\n"
                                                   "unit 1 TANK out 2 set ") +
                                       c.set + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        if (c.lbmol == 0.0) {
            EXPECT_EQ(rc, 1) << log;
            EXPECT_NE(summary.find("(parameter 2) is the actual volume of its vapour, but its "
                                   "outlet 2 holds liquid"),
                      std::string::npos)
                << summary;
            continue;
        }
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_NEAR(reported(report, "Actual vol ft3/hr"), 100.0, 0.01);
        EXPECT_NEAR(reported(report, "Molar flow lbmol/h"), c.lbmol, 0.015 * c.lbmol);
    }
}

TEST_F(VesselReliefFireTables, GasAboveItsCriticalTemperatureIsDrawnAsGas)
{
    // Ethylene: Tc 282.35 K = 48.56 F, Pc 5.041 MPa = 731 psia. At 50 F and 700 psia it is a gas;
    // below its critical pressure it is less dense than at its critical point (214 kg/m3 = 13.4
    // lb/ft3) and denser than the ideal gas, 700 x 28.054 / (10.7316 x 509.67) = 3.59 lb/ft3.
    ASSERT_EQ(runProgramFresh("components ethylene\nmodel 9 5\nstream 1 T 50F P 800psia flows 5\n"
                              "unit 1 DVSL in 1 out 2 3 set 2=3 23=509.67 16=2 17=6 19=3 26=0 "
                              "29=5 32=0 33=0\ncharge 1 T 50F P 700psia vf 1 flows 1\ndynamic\n"
                              "segment 60 step 60\n"),
              0)
        << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), 700.0, 0.5);
    // The liquid outlet, stream 3 (the table's third column).
    EXPECT_EQ(streamValue(report, "Vapor fraction ", 3), 1.0);
    EXPECT_EQ(report.find("Liquid only"), std::string::npos);
    const double density = streamValue(report, "Actual dens lb/ft3", 1, "Vapor only");
    EXPECT_GT(density, 3.59);
    EXPECT_LT(density, 13.4);
}

TEST_F(VesselReliefFireTables, FireHeatsTheWettedWallWithin25FtOfGrade)
{
    // 119.44 lbmol of water (2151.7 lb, 62.00 lb/ft3 at 100 F: 34.70 ft3) stands 2.762 ft in a
    // flat-bottomed vessel 4 ft across. A fire on a process vessel without drainage heats it
    // by 34500 A^0.82 Btu/h (API 521), A the wetted wall within 25 ft of grade: at grade the
    // shell's pi 4 x 2.762 ft2; raised 20 ft also the bottom's pi 2^2 ft2; raised 30 ft none.
    const double wall = 3.14159 * 4.0 * 2.762, bottom = 3.14159 * 4.0;
    struct Case
    {
        const char* elevation; ///< ft
        double heat;           ///< MMBtu/h
    };
    const Case cases[] = {
        {"0", 34500.0 * std::pow(wall, 0.82) / 1e6},
        {"20", 34500.0 * std::pow(wall + bottom, 0.82) / 1e6},
        {"30", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        ASSERT_EQ(runProgramFresh(std::string("components water nitrogen\nmodel 9 5\n"
                                              "stream 1 T 100F P 50psia flows 0 0\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 8=1 9=1 "
                                              "10=0 11=") +
                                  c.elevation +
                                  " 16=4 17=12 19=3 26=7 32=0 33=0\ncharge 1 level T 100F P "
                                  "50psia flows 119.44 0.5\ndynamic\nsegment 1 step 1\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        // Over the 1-min step; the report leaves out a heat of none.
        const double added = reported(report, "Heat added since time zero  MMBtu");
        if (c.heat == 0.0)
            EXPECT_TRUE(std::isnan(added) || added == 0.0) << added;
        else
            EXPECT_NEAR(added, c.heat / 60.0, 0.005 * c.heat / 60.0);
    }
}

TEST_F(VesselReliefFireTables, WettedBottomHeadCountsItsSurfaceAtEveryElevation)
{
    // Water at 100 F stands 5 ft above the bottom of a standing vessel 4 ft across and 10 ft
    // between tangents (parameter 21), every elevation keeping it within 25 ft of grade. The
    // fire on a process vessel without drainage gives 34500 A^0.82 Btu/h (API 521), A the shell
    // wetted above the bottom head plus the head's surface: a 2:1 ellipsoidal head 1.084 D^2 and
    // D/4 deep, a hemisphere pi D^2 / 2 and D/2 deep, a dished head as an ASME F&D head
    // 0.931 D^2 (here 0.27 D/2 deep), a cone of height D/2 its side pi R sqrt(R^2 + R^2), a flat
    // bottom its disc pi R^2 once raised off grade (standing on grade it has none).
    const double D = 4.0, R = D / 2.0, level = 5.0, pi = 3.14159265;
    const auto heat = [&](double head, double depth) {
        return 34500.0 * std::pow(pi * D * (level - depth) + head, 0.82) / 1e6;
    };
    struct Case
    {
        const char* head;      ///< parameter 19
        const char* elevation; ///< ft
        double heat;           ///< MMBtu/h
    };
    const double ellipse = heat(1.084 * D * D, D / 4.0), sphere = heat(pi * D * D / 2.0, R),
                 dish = heat(0.931 * D * D, 0.27 * R),
                 cone = heat(pi * R * std::sqrt(2.0 * R * R), R);
    const Case cases[] = {
        {"0", "0", ellipse},
        {"0", "1", ellipse},
        {"0", "5", ellipse},
        {"1", "0", sphere},
        {"1", "1", sphere},
        {"1", "5", sphere},
        {"2", "0", dish},
        {"2", "1", dish},
        {"2", "5", dish},
        {"4", "0", cone},
        {"4", "1", cone},
        {"4", "5", cone},
        {"3", "0", heat(0.0, 0.0)},
        {"3", "1", heat(pi * R * R, 0.0)},
        {"3", "5", heat(pi * R * R, 0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("head ") + c.head + ", elevation " + c.elevation);
        ASSERT_EQ(runProgramFresh(std::string("components water nitrogen\nmodel 9 5\n"
                                              "stream 1 T 100F P 50psia flows 0 0\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 8=1 9=1 "
                                              "10=0 11=") +
                                  c.elevation + " 16=4 17=10 19=" + c.head +
                                  " 21=5 26=7 32=0 33=0\ncharge 1 T 100F P 50psia flows 0.99 "
                                  "0.01\ndynamic\nsegment 1 step 1\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Heat duty of the last step  MMBtu/h"), c.heat,
                    0.005 * c.heat);
    }
}

} // namespace vessel_relief_fire_tables_test
