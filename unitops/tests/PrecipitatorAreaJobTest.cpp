// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The precipitator's design finds the collecting area for the efficiency asked wherever that
/// area lies among the areas a unit takes, from fractions of a square foot to a billion, in jobs
/// written by tavjob and run by the program without a window ("VQ5 <job> /R"): rating the
/// designed area gives the efficiency back, the grade efficiencies it prints follow the Deutsch
/// equation by hand, and an efficiency no area reaches fails by name with the outlets not
/// calculated.
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace precipitator_area_job {

using PrecipitatorAreaJob = tav::test::JobRun;

/// Air (79 N2 + 21 O2 lbmol/h) with 0.1 lbmol/h of terephthalic acid at 540 R and 1 atm, a
/// quarter of the solid in each of four size classes.
constexpr const char* Feed = "components nitrogen oxygen terephthalic_acid\n"
                             "model SRK SRK\n"
                             "solids terephthalic_acid\n"
                             "sizes 0.5 1 2 5\n"
                             "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n"
                             "stream 1 T 540 P 14.696 flows 79 21 0.1\n";
constexpr double Sizes[4] = {0.5, 1.0, 2.0, 5.0};
constexpr double Pi = 3.14159265358979;

/// Air at 300 K and 1 atm (Incropera and DeWitt, Table A.4): density 1.1614 kg/m3, viscosity
/// 184.6e-7 N s/m2; its flow in m3/s.
constexpr double AirKgPerS = (79.0 * 28.0134 + 21.0 * 31.9988) * 0.453592 / 3600.0;
constexpr double Qm3 = AirKgPerS / 1.1614;

/// Migration velocity [cm/s] by hand, CGS units, of a particle of d microns of dielectric
/// constant 4 in fields E1 (charging) and E2 (collecting) [statvolt/cm]: its field charge
/// 3K/(K+2) E1 d^2 / 4 and its diffusion charge d kT / (2 e) ln(1 + pi d c N t e^2 / (2 kT))
/// (N t = 1e13 s/m3, ion speed 240 m/s at 293.15 K), w = q E2 Cc / (3 pi mu d), with
/// Cunningham's slip factor on the mean free path mu / (0.499 rho u), u = sqrt(8 R T / (pi M)).
double migration(double d, double E1, double E2)
{
    const double mu = 184.6e-6; // poise
    const double K = 4.0, kT = 1.380649e-16 * 300.0, e = 4.80320e-10;
    const double M = 0.79 * 28.0134 + 0.21 * 31.9988;
    const double u = std::sqrt(8.0 * 8314.46 * 300.0 / (Pi * M));
    const double path = 184.6e-7 / (0.499 * 1.1614 * u) * 1.0e6; // microns
    const double Cc = 1.0 + 2.0 * path / d * (1.257 + 0.4 * std::exp(-1.1 * d / (2.0 * path)));
    const double dcm = d * 1.0e-4, c = 2.4e4 * std::sqrt(300.0 / 293.15);
    const double field = 3.0 * K / (K + 2.0) * E1 * dcm * dcm / 4.0;
    const double diffusion =
        dcm * kT / (2.0 * e) * std::log(1.0 + Pi * dcm * c * 1.0e7 * e * e / (2.0 * kT));
    return (field + diffusion) * E2 * Cc / (3.0 * Pi * mu * dcm);
}

/// Deutsch grade efficiency 1 - exp(-w A / Q) of A ft2 (10.7584 ft2 per m2 as the unit takes).
double deutsch(double d, double A, double E)
{
    return 1.0 - std::exp(-migration(d, E, E) / 100.0 * (A / 10.7584) / Qm3);
}

std::string report(const tav::test::TempHome& home)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", text);
    return text;
}

/// The grade efficiencies the report prints, one per "Size ... microns efficiency ..." line.
std::vector<double> printedGrades(const std::string& text)
{
    std::vector<double> grades;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("efficiency");
        if (line.find("Size") == std::string::npos || line.find("microns") == std::string::npos ||
            at == std::string::npos)
            continue;
        grades.push_back(std::strtod(line.c_str() + at + 10, nullptr));
    }
    return grades;
}

// Fields of 3, 300 and 1e5 statvolt/cm want areas from thousands of square feet down to far
// below one (the velocity grows about with the fields' product): each design meets 0.99 within
// its tolerance of a hundredth of the penetration, 1e-4, and the rating of the area it found
// gives 0.99 back. Roughly: 9 / 90000 of the 3-field area puts the 300-field one near 1 ft2.
TEST_F(PrecipitatorAreaJob, DesignFindsAnyAreaAndTheRatingGivesItsEfficiencyBack)
{
    struct Case
    {
        const char* fields;
        double E;
        double areaBelow, areaAbove; ///< bounds of the area by the scaling above [ft2]
        double target = 0.99, within = 1.0e-4;
    };
    const Case cases[] = {
        {"6=3 7=3", 3.0, 1.0e3, 1.0e5},
        {"6=300 7=300", 300.0, 0.01, 10.0},
        {"6=1e5 7=1e5", 1.0e5, 1.0e-12, 1.0e-4},
        // A millionth of the dust let through, checked within 2e-6 of the efficiency.
        {"6=1e5 7=1e5", 1.0e5, 1.0e-12, 1.0e-3, 0.999999, 2.0e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " for " + std::to_string(c.target));
        ASSERT_EQ(runProgramFresh(std::string(Feed) + "unit 1 ESPT in 1 out 2 3 set 2=1 5=200 " +
                                  c.fields + " 8=" + std::to_string(c.target) + "\n"),
                  0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0);
        EXPECT_NEAR(param(1, 10), c.target, c.within);
        const double area = param(1, 5);
        EXPECT_GT(area, c.areaBelow);
        EXPECT_LT(area, c.areaAbove);

        std::ostringstream rating;
        rating.precision(9);
        rating << "unit 1 ESPT in 1 out 2 3 set 2=0 5=" << area << " " << c.fields << "\n";
        ASSERT_EQ(runProgramFresh(std::string(Feed) + rating.str()), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0);
        EXPECT_NEAR(param(1, 10), c.target, c.within);
        EXPECT_NEAR(stream(3).comp_flow[2], 0.1 * c.target, 0.1 * c.within)
            << "the collected solid";

        // The grade efficiencies the rating prints against Deutsch by hand at that area: the
        // exponent w A / Q within 1 per cent (the engine's air properties, not the tables'), and
        // their mean, the overall efficiency of four equal classes, 0.99 within 0.002.
        if (c.E == 300.0 && c.target == 0.99) {
            const std::vector<double> grades = printedGrades(report(home));
            ASSERT_EQ(grades.size(), 4u) << report(home);
            double overall = 0.0;
            for (int k = 0; k < 4; ++k) {
                const double hand = deutsch(Sizes[k], area, c.E);
                overall += 0.25 * hand;
                if (hand < 0.999999)
                    EXPECT_NEAR(std::log(1.0 - grades[std::size_t(k)]), std::log(1.0 - hand),
                                0.01 * std::fabs(std::log(1.0 - hand)))
                        << Sizes[k] << " microns";
                else
                    EXPECT_GT(grades[std::size_t(k)], 0.99999) << Sizes[k] << " microns";
            }
            EXPECT_NEAR(overall, 0.99, 0.002);
        }
    }
}

// Targets that let a hundredth, a ten-thousandth and a ten-millionth of the dust through: each
// design's area is the one Deutsch's law needs, 1 - eta = sum x_i exp(-k_i A), with each size's
// k_i = -ln(1 - eta_i) / A0 from the grade efficiencies the unit prints rating A0 = 20 ft2
// (exp(-k A) doubles its exponent with the area), solved by hand here to 0.5 per cent. A
// tolerance on the efficiency alone would take, at 0.9999999, any area from the one asked to far
// beyond it, all printing an efficiency of 1.
TEST_F(PrecipitatorAreaJob, DesignAreaIsTheOneItsRatingLawNeedsUpToTheTargetsEnd)
{
    const std::string feed = "components nitrogen 1023\n"
                             "solids 1023\n"
                             "sizes 1 5 20\n"
                             "model PR PR\n"
                             "units SI\n"
                             "stream 1 T 100C P 110kPa flows kmol/h 100 0.5\n"
                             "psd 1 1023 0.3 0.4 0.3\n";
    const double shares[3] = {0.3, 0.4, 0.3};
    const double A0 = 20.0;
    ASSERT_EQ(runProgramFresh(feed + "unit 1 ESPT in 1 out 2 3 set 2=0 5=20 6=5 7=5\n"), 0) << log;
    const std::vector<double> grades = printedGrades(report(home));
    ASSERT_EQ(grades.size(), 3u) << report(home);
    double k[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_GT(grades[std::size_t(i)], 0.01);
        ASSERT_LT(grades[std::size_t(i)], 0.9999) << "a grade with digits left at " << A0;
        k[i] = -std::log(1.0 - grades[std::size_t(i)]) / A0;
    }
    // The area whose dust passing is 1 - target, by bisection on log(area).
    const auto handArea = [&](double target) {
        double lo = 1.0e-3, hi = 1.0e7;
        for (int pass = 0; pass < 200; ++pass) {
            const double A = std::sqrt(lo * hi);
            double passed = 0.0;
            for (int i = 0; i < 3; ++i)
                passed += shares[i] * std::exp(-k[i] * A);
            (passed > 1.0 - target ? lo : hi) = A;
        }
        return std::sqrt(lo * hi);
    };
    struct Case
    {
        const char* target;
        double value;
    };
    const Case cases[] = {{"0.99", 0.99}, {"0.9999", 0.9999}, {"0.9999999", 0.9999999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_EQ(
            runProgramFresh(feed + "unit 1 ESPT in 1 out 2 3 set 2=1 6=5 7=5 8=" + c.target + "\n"),
            0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0);
        const double hand = handArea(c.value);
        EXPECT_NEAR(param(1, 5), hand, 0.005 * hand);
        // The salt the gas keeps is the share asked of the 0.5 kmol/h fed, within 1 per cent of
        // that share, the ten-millionth too (not the feed less what is collected, whose
        // single-precision round-off is 2.4e-7 of the feed).
        const double passed = stream(2).comp_flow[1] / (0.5 * 2.20462262);
        EXPECT_NEAR(passed, 1.0 - c.value, 0.01 * (1.0 - c.value));
    }
}

// A collecting field so weak that a billion square feet collect a few per cent: no area the unit
// takes reaches 0.99, and the design says so by name, its outlets not calculated.
TEST_F(PrecipitatorAreaJob, AnEfficiencyNoAreaReachesFailsByName)
{
    EXPECT_EQ(runProgramFresh(std::string(Feed) +
                              "unit 1 ESPT in 1 out 2 3 set 2=1 5=200 6=10 7=1e-9 8=0.99\n"),
              1)
        << log;
    EXPECT_EQ(unit(1).run_error, -6036);
    const std::string text = report(home);
    EXPECT_NE(text.find("1e9 ft2 falls short of the target; outlets not calculated"),
              std::string::npos)
        << text;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_TRUE(streamNotCalculated(stream(3)));
}

} // namespace precipitator_area_job
