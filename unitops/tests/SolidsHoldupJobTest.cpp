// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A solid carried by a liquid (NaCl(s) in water) in dynamic vessels and in a slurry line, jobs
/// written by tavjob and run by "VQ5 /R", read from UOPS.CSV and STREAMS.CSV: the solid brings
/// its own enthalpy (its heat capacity, no latent heat) and its own volume (its density) in every
/// thermal mode, and each vessel prints the heat duty it took.
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
namespace solidsholdup {

using SolidsHoldupJob = tav::test::JobRun;

// Handbook values. Water: saturated liquid enthalpy 45.08 Btu/lb at 77 F and 117.99 Btu/lb at
// 150 F (steam tables), density 62.24 lb/ft3 at 77 F (997.0 kg/m3), 18.015 lb/lbmol. NaCl(s):
// heat capacity 0.206 Btu/(lb F) near 77 F (50.5 J/(mol K)), density 135.2 lb/ft3
// (2165 kg/m3), 58.44 lb/lbmol.
constexpr double WaterH77 = 45.08, WaterH150 = 117.99, WaterRho = 62.24;
constexpr double SaltCp = 0.206, SaltRho = 135.2, WaterMw = 18.015, SaltMw = 58.44;

/// The number in the cell, or NaN where there is none.
double number(const std::string& cell)
{
    return cell.empty() ? std::nan("") : std::stod(cell);
}

// Five 3 ft x 6 ft vertical vessels with flat heads, run for an hour:
// 1. adiabatic (mode 1, no duty), fed 1000 lb/h of water and 500 lb/h of NaCl(s) at 77 F and
//    50 psia, charged with 50 lbmol of water at 77 F, drawing 1000 lb/h of its liquid: no heat
//    enters, so the holdup stays at 77 F but for the warming of the water let down from 50 psia
//    to its vapour pressure (0.46 psia), v (1 - alpha T) dP / cp = 0.01607 x (1 - 1.43e-4 x
//    536.7) x 49.5 x 144 / 778.2 = 0.136 Btu/lb, 0.12 F over the feed's 1000 + 500 x 0.206
//    Btu/F (at most, for the part of the holdup the hour replaces);
// 2. the same with a jacket (U A 1000 Btu/(h F)) fed 5000 lb/h of water at 77 F: the same
//    temperature, and the utility leaving between 77 F and the vessel's;
// 3. held at 150 F (mode 3), fed the same slurry at 77 F: the duty heats the feed to 150 F,
//    1000 x (117.99 - 45.08) + 500 x 0.206 x 73 = 72,910 + 7,519 = 80,429 Btu/h (what leaves
//    at 150 F is what came in, the holdup's own state held);
// 4. the same fed water alone: 72,910 Btu/h, so that the solid's share is 7,519 Btu/h;
// 5. closed, holding 50 lbmol of water and 5 lbmol of NaCl(s) at 77 F: its liquid takes
//    900.8 / 62.24 + 292.2 / 135.2 = 14.47 + 2.16 = 16.63 ft3, a level of 16.63 / 7.069 =
//    2.353 ft;
// 6. adiabatic, 4 ft x 8 ft, on 500,000 lb/h of water at 140 F and 50 psia (no solid flows; the
//    job's solid puts its enthalpies on the basis of the heats of formation, -4e7 Btu held): at
//    its steady balance its liquid leaves with the feed's enthalpy, 140 F plus the let-down
//    warming to 2.9 psia, v (1 - alpha T) dP / cp = 0.016292 x (1 - 5.22e-4 x 333.15) x 47.1 x
//    144 / 778.2 / 0.9994 = 0.1174 F.
TEST_F(SolidsHoldupJob, VesselsHoldASolidAtItsOwnEnthalpyAndVolume)
{
    ASSERT_EQ(
        runProgram("components water 1023\nsolids 1023\nmodel SRK SRK\nunits ENGLISH duty Btu/h\n"
                   "stream 1 T 77F P 50psia flows lb/h 1000 500\n"
                   "stream 4 T 77F P 50psia flows lb/h 1000 500\n"
                   "stream 5 T 77F P 50psia flows lb/h 5000 0\n"
                   "stream 9 T 77F P 50psia flows lb/h 1000 500\n"
                   "stream 12 T 77F P 50psia flows lb/h 1000 0\n"
                   "stream 15 T 77F P 50psia flows 0 0\n"
                   "stream 18 T 140F P 50psia flows lb/h 500000 0\n"
                   "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=6 18=0 19=3 26=1 29=1000 32=1 "
                   "33=0\n"
                   "unit 2 DVSL in 4 5 out 6 7 8 set 2=2 4=100 5=10 16=3 17=6 18=0 19=3 26=1 "
                   "29=1000 32=1 33=0\n"
                   "unit 3 DVSL in 9 out 10 11 set 2=3 23=609.67 16=3 17=6 18=0 19=3 26=1 29=1500 "
                   "32=1 33=0\n"
                   "unit 4 DVSL in 12 out 13 14 set 2=3 23=609.67 16=3 17=6 18=0 19=3 26=1 "
                   "29=1000 32=1 33=0\n"
                   "unit 5 DVSL in 15 out 16 17 set 2=1 3=0 16=3 17=6 18=0 19=3 26=7 32=1 33=0\n"
                   "unit 6 DVSL in 18 out 19 20 set 2=1 3=0 16=4 17=8 18=0 19=3 26=1 29=500000 "
                   "32=1 33=0\n"
                   "charge 1 level T 77F P 50psia flows 50 0\n"
                   "charge 2 level T 77F P 50psia flows 50 0\n"
                   "charge 3 level T 150F P 50psia flows 50 10\n"
                   "charge 4 level T 150F P 50psia flows 50 0\n"
                   "charge 5 level T 77F P 50psia flows 50 5\n"
                   "charge 6 T 140F P 50psia flows 300 0\n"
                   "dynamic\nsegment 60 step 10\n"),
        0)
        << log;
    const auto uops = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/UOPS.CSV");
    const auto streams = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/STREAMS.CSV");
    const auto printed = [&](int unit, const std::string& column) {
        return number(uops.cell("Equipment No.", std::to_string(unit), column));
    };
    const double letDown = 0.136 * 1000.0 / (1000.0 + 500.0 * SaltCp);
    EXPECT_NEAR(letDown, 0.123, 0.001);
    for (int unit : {1, 2}) {
        SCOPED_TRACE("vessel " + std::to_string(unit));
        const double T = printed(unit, "Vessel temperature F");
        EXPECT_GE(T, 77.0 - 0.01);
        EXPECT_LE(T, 77.0 + letDown + 0.02);
    }
    const double utility = number(streams.cell("Stream ID", "8", "Overall: Temperature F"));
    EXPECT_GE(utility, 77.0 - 0.01);
    EXPECT_LE(utility, printed(2, "Vessel temperature F") + 0.01);
    // The jacket's duty printed is the one it took, the utility's heat (cp 1.0 Btu/(lb F)).
    EXPECT_NEAR(printed(2, "Heat duty Btu/h"), -5000.0 * (utility - 77.0), 5.0);

    const double water = 1000.0 * (WaterH150 - WaterH77), salt = 500.0 * SaltCp * (150.0 - 77.0);
    EXPECT_NEAR(water + salt, 80429.0, 1.0);
    for (int unit : {3, 4}) {
        SCOPED_TRACE("vessel " + std::to_string(unit));
        const double duty = water + (unit == 3 ? salt : 0.0);
        EXPECT_NEAR(printed(unit, "Heat duty Btu/h"), duty, 0.01 * duty);
        EXPECT_NEAR(printed(unit, "Heat duty Btu/h"),
                    printed(unit, "Heat duty of the last step Btu/h"), 1.0);
    }
    EXPECT_NEAR(printed(3, "Heat duty Btu/h") - printed(4, "Heat duty Btu/h"), salt, 0.03 * salt);

    const double volume = 50.0 * WaterMw / WaterRho + 5.0 * SaltMw / SaltRho;
    EXPECT_NEAR(volume, 16.63, 0.01);
    EXPECT_NEAR(printed(5, "Light-liquid volume ft3"), volume, 0.005 * volume);
    EXPECT_NEAR(printed(5, "Liquid level ft"), volume / (0.25 * 3.14159265 * 9.0), 0.01);
    EXPECT_NEAR(printed(5, "Vessel temperature F"), 77.0, 0.01);
    EXPECT_NEAR(printed(6, "Vessel temperature F"), 140.1174, 0.002);
}

// 80,000 lb/h of water carrying 20,000 lb/h of NaCl(s) at 77 F up 100 ft in 200 ft of 4 in line
// (4.026 in inside), by the single-phase method (2) and by the two-phase one (6), which takes the
// single-phase one for a liquid feed: the mixture's density is 1 / (0.8 / 62.24 + 0.2 / 135.2)
// = 69.77 lb/ft3, its head over 100 ft 69.77 x 100 / 144 = 48.45 psi, its velocity 100,000 /
// 69.77 / 3600 / 0.08840 ft2 = 4.504 ft/s.
TEST_F(SolidsHoldupJob, ASlurryLineTakesTheSolidAtItsOwnDensity)
{
    ASSERT_EQ(runProgram("components water 1023\nsolids 1023\nmodel SRK SRK\n"
                         "stream 1 T 77F P 200psia flows lb/h 80000 20000\n"
                         "stream 3 T 77F P 200psia flows lb/h 80000 20000\n"
                         "unit 1 PIPE in 1 out 2 set 2=2 3=4.026 5=200 6=0.00015 7=100 9=0 23=0 "
                         "106=5\n"
                         "unit 2 PIPE in 3 out 4 set 2=6 3=4.026 5=200 6=0.00015 7=100 9=0 23=0 "
                         "106=5\n"),
              0)
        << log;
    const auto uops = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/UOPS.CSV");
    const double rho = 1.0 / (0.8 / WaterRho + 0.2 / SaltRho);
    EXPECT_NEAR(rho, 69.77, 0.01);
    const double area = 0.25 * 3.14159265 * (4.026 / 12.0) * (4.026 / 12.0);
    for (int unit : {1, 2}) {
        SCOPED_TRACE("pipe " + std::to_string(unit));
        const auto printed = [&](const std::string& column) {
            return number(uops.cell("Equipment No.", std::to_string(unit), column));
        };
        EXPECT_NEAR(printed("Average density lb/ft3"), rho, 0.005 * rho);
        EXPECT_NEAR(printed("Elevation pressure drop psi"), rho * 100.0 / 144.0, 0.005 * 48.45);
        EXPECT_NEAR(printed("Velocity ft/sec"), 100000.0 / rho / 3600.0 / area, 0.005 * 4.5);
    }
}

} // namespace solidsholdup
} // namespace
