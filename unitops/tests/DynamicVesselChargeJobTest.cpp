// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel's charge beside a level given as parameter 21 (said where they differ), its
/// given liquid draw as its row prints it, and a schedule step the run's clock cannot count,
/// through jobs as a user runs them (tavjob, then VQ5 /R).
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dynamic_vessel_charge_job_test {

using DynamicVesselCharge = tav::test::JobRun;

constexpr double Pi = 3.14159265358979;
constexpr double WaterMolarMass = 18.015;
/// Liquid water at 60 F (steam tables: v_f = 0.016035 ft3/lb).
constexpr double WaterDensity60F = 1.0 / 0.016035; // lb/ft3

/// The number that follows `label` in `text` (NaN without it).
double numberAfter(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(text.substr(at + label.size()));
}

/// The level [ft] of a liquid volume [ft3] in a vertical vessel 4 ft across with 2:1 ellipsoidal
/// heads 1 ft deep: in the head (semi-axes R = 2, a = 1 ft) V(h) = pi R^2 (h^2 / a - h^3 / (3
/// a^2)), by bisection; above it the head's 2/3 pi R^2 a and pi R^2 per foot of shell.
double handLevel(double volume)
{
    const double head = 2.0 / 3.0 * Pi * 4.0;
    if (volume >= head)
        return 1.0 + (volume - head) / (Pi * 4.0);
    double lo = 0.0, hi = 1.0;
    for (int k = 0; k < 60; ++k) {
        const double h = 0.5 * (lo + hi);
        (Pi * 4.0 * (h * h - h * h * h / 3.0) < volume ? lo : hi) = h;
    }
    return 0.5 * (lo + hi);
}

// A vertical vessel 4 ft across and 8 ft long with 2:1 ellipsoidal heads (parameter 19 = 0, 20 =
// 0.5): its bottom head holds pi D^3 / 24 = 8.3776 ft3, which a level of 1 ft fills, so 1 ft holds
// 8.3776 x 62.364 / 18.015 = 29.00 lbmol of water at 60 F. The vessel fills its holdup from its
// initial level: a charge of 43.5 lbmol (or 20) beside that level starts it with 29.0, which
// tavjob says with both amounts and the level that holds the charge: 43.5 lbmol take
// 12.566 ft3, the head and (12.566 - 8.3776) / (pi 2^2) = 0.3333 ft of the shell, 1.3333 ft;
// 20 lbmol take 5.777 ft3, a level of 0.790 ft within the head.
// The consistent pair (29.0 lbmol at 1 ft) is not remarked on. Fed 50 lbmol/h for an hour with
// nothing drawn, each vessel holds 29.0 + 50 = 79.0 lbmol.
TEST_F(DynamicVesselCharge, ALevelBesideTheChargeSaysWhatItLeavesOutOrAdds)
{
    const double head = Pi * 64.0 / 24.0;
    const double atLevel = head * WaterDensity60F / WaterMolarMass;
    ASSERT_NEAR(atLevel, 29.0, 0.01);
    const auto job = [](const std::string& amount) {
        return "components water\nmodel 3 3\nstream 1 T 60F P 100psia flows 50\n"
               "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=8 19=0 20=0.5 21=1 26=7 32=0 33=0\n"
               "charge 1 T 60F P 14.7psia flows " +
               amount + "\ndynamic\nsegment 60 step 60\nrecord streams 3\n";
    };
    struct Case
    {
        const char* amount;
        double charged;
        const char* direction; ///< nullptr: the level holds the charge, nothing is said
    };
    const Case cases[] = {{"43.5", 43.5, "less"}, {"20", 20.0, "more"}, {"29.0", 29.0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        ASSERT_EQ(runProgramFresh(job(c.amount)), 0) << log;
        std::string words, report;
        tav::readFile(home.path() + "/tavjob.log", words);
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        // Whatever was charged, the vessel started with what its level holds.
        EXPECT_NEAR(numberAfter(report, "Light-liquid holdup  lbmol"), atLevel + 50.0,
                    0.001 * (atLevel + 50.0))
            << report;
        if (!c.direction) {
            EXPECT_EQ(words.find("fills its holdup from the initial level"), std::string::npos)
                << words;
            continue;
        }
        EXPECT_NEAR(numberAfter(words, "the charge of unit 1: its liquid is "), c.charged,
                    1e-4 * c.charged)
            << words;
        EXPECT_NEAR(numberAfter(words, "which holds "), atLevel, 0.002 * atLevel) << words;
        EXPECT_NEAR(numberAfter(words, "so the vessel starts with "),
                    std::fabs(c.charged - atLevel), 0.003 * c.charged)
            << words;
        EXPECT_NE(words.find(std::string("lbmol ") + c.direction + " than charged"),
                  std::string::npos)
            << words;
        const double level = handLevel(c.charged * WaterMolarMass / WaterDensity60F);
        EXPECT_NEAR(numberAfter(words, "the level that holds the charge is "), level, 0.002 * level)
            << words;
    }
}

// A heated water vessel drawing 14.44 ft3/h of liquid (flow type 2) in one 600-min step ends
// holding most of its 174 lbmol: the vessel drew what was given, and its row prints 14.4400, the
// value given, whatever volume its outlet's stream takes at its printed state.
TEST_F(DynamicVesselCharge, AGivenVolumeDrawPrintsAsGiven)
{
    ASSERT_EQ(runProgramFresh("components water\nmodel 3 3\nstream 1 T 60F P 100psia flows 50\n"
                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=50000 16=4 17=8 19=3 26=2 "
                              "29=14.44 32=0 33=0\n"
                              "charge 1 level T 60F P 14.7psia flows 174\n"
                              "dynamic\nsegment 600 step 600\nrecord streams 3\n"),
              0)
        << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    EXPECT_NE(report.find("Liquid outlet 1 flow  ft3/hr      14.4400"), std::string::npos)
        << report;
    // Fed 500 lbmol, drawn 144.4 ft3 of water (about 8950 lb, 497 lbmol): it holds some 177.
    EXPECT_NEAR(numberAfter(report, "Light-liquid holdup  lbmol"), 177.0, 0.5) << report;
}

// The run's clock holds single-precision minutes: a step finer than 2^-22 of the time at its
// segment's end is refused by tavjob and the run's data check, naming the finest step there:
// 100 / 2^22 = 2.384e-05 min beside a step of 2e-05; nothing is run.
TEST_F(DynamicVesselCharge, AStepTheClockCannotCountIsRefused)
{
    const double finest = 100.0 / 4194304.0;
    ASSERT_NEAR(finest, 2.384e-5, 1e-8);
    EXPECT_EQ(runProgramFresh("components water\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                              "unit 1 DLAY in 1 out 2 set 2=7\n"
                              "dynamic\nsegment 100 step 2e-5\nrecord streams 2\n"),
              4)
        << log;
    EXPECT_NE(log.find("schedule segment 1 has a time step of 2e-05 min, finer than the run's "
                       "clock counts at the segment's end (100 min): a step there is at least "),
              std::string::npos)
        << log;
    EXPECT_NEAR(numberAfter(log, "a step there is at least "), finest, 0.005 * finest) << log;
    EXPECT_NE(log.find("nothing was run"), std::string::npos) << log;
}

} // namespace dynamic_vessel_charge_job_test
