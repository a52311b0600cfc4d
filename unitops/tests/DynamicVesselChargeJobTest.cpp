// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel's charge beside a level given as parameter 21 (said where they differ), a
/// charge the vessel cuts or compresses (said by the run), its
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
// The run says so too, among its warnings, with the same amounts. The consistent pair (29.0
// lbmol at 1 ft) is not remarked on. Fed 50 lbmol/h for an hour with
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
        // The run says it too, among its warnings (ErrSum.Txt and the report).
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        const std::string ran = "Warning: dynamic vessel 1 starts with other than its charge: "
                                "its ";
        if (!c.direction) {
            EXPECT_EQ(words.find("fills its holdup from the initial level"), std::string::npos)
                << words;
            EXPECT_EQ(summary.find(ran), std::string::npos) << summary;
            continue;
        }
        ASSERT_NE(summary.find(ran), std::string::npos) << summary;
        EXPECT_NE(report.find(ran), std::string::npos) << report;
        EXPECT_NEAR(numberAfter(summary, ran), c.charged, 1e-4 * c.charged) << summary;
        EXPECT_NEAR(numberAfter(summary, ") holds "), atLevel, 0.002 * atLevel) << summary;
        EXPECT_NEAR(numberAfter(summary, "so it starts with "), std::fabs(c.charged - atLevel),
                    0.003 * c.charged)
            << summary;
        EXPECT_NE(summary.find(std::string("lbmol ") + c.direction + " than charged"),
                  std::string::npos)
            << summary;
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

// A liquid charge placed by its level that takes more than the vessel (4 ft across, 10 ft long,
// 2:1 ellipsoidal heads: pi 2^2 10 + 2 pi 4^3 / 24 = 142.419 ft3) starts it full, and the run says
// so among its warnings (ErrSum.Txt and the report), with the amounts charged, held and left out,
// in every thermal mode whose liquid is not compressed into the vessel and in either run mode.
// The liquid densities are a steady FLAS's at the charge's state: 30/40/30 propane, n-butane and
// n-pentane (SRK) at 80 F and 100 psia, M 58.1222, 35.4256 lb/ft3, so 100 lbmol take 164.068 ft3
// and the vessel holds 142.419 x 35.4256 / 58.1222 = 86.805 lbmol; benzene, toluene and p-xylene
// (PR) at 150 F and 20 psia, M 92.1384, 51.5568 lb/ft3, 178.712 ft3 and 79.689 lbmol. A vessel
// held at its temperature (thermal mode 3) compresses its liquid to fill it: it starts with all
// it was charged at the pressure that holds it, which the run says with that pressure, the
// highest its report prints.
TEST_F(DynamicVesselCharge, AChargeTheVesselCutsOrCompressesIsSaidByTheRun)
{
    const double vessel = Pi * 4.0 * 10.0 + 2.0 * Pi * 64.0 / 24.0;
    ASSERT_NEAR(vessel, 142.419, 0.001);
    const double lightHeld = vessel * 35.4256 / 58.1222, aromaticHeld = vessel * 51.5568 / 92.1384;
    const std::string light = "components propane n-butane n-pentane\nmodel SRK SRK\n",
                      aromatic = "components benzene toluene p-xylene\nmodel PR PR\n";
    const std::string lightCharge = "charge 1 level T 80F P 100psia flows 30 40 30\n",
                      aromaticCharge = "charge 1 level T 150F P 20psia flows 30 40 30\n";
    const std::string shape = " 16=4 17=10 26=7 32=0 33=0\n";
    struct Case
    {
        const char* name;
        std::string job;
        double held;        ///< lbmol; 100 where the liquid is compressed into the vessel
        double volume;      ///< ft3 the charge takes at its state (cut cases)
        double drawn = 0.0; ///< lbmol its liquid outlet draws over the run
        const char* segment = "segment 1 step 1\n";
    };
    const Case cases[] = {
        {"fixed pressure",
         light +
             "stream 1 T 80F P 100psia flows 0 0 0\n"
             "unit 1 DVSL in 1 out 2 3 set 2=0 6=100" +
             shape + lightCharge,
         lightHeld, 164.068},
        {"fixed duty",
         light +
             "stream 1 T 80F P 100psia flows 0 0 0\n"
             "unit 1 DVSL in 1 out 2 3 set 2=1 3=0" +
             shape + lightCharge,
         lightHeld, 164.068},
        {"jacket",
         "components propane n-butane n-pentane water\nmodel SRK SRK\n"
         "stream 1 T 80F P 100psia flows 0 0 0 0\n"
         "stream 5 T 100F P 50psia flows 0 0 0 100\n"
         "unit 1 DVSL in 1 5 out 2 3 6 set 2=2 4=50 5=20" +
             shape + "charge 1 level T 80F P 100psia flows 30 40 30 0\n",
         lightHeld, 164.068},
        {"aromatics, fixed duty",
         aromatic +
             "stream 1 T 150F P 20psia flows 0 0 0\n"
             "unit 1 DVSL in 1 out 2 3 set 2=1 3=0" +
             shape + aromaticCharge,
         aromaticHeld, 178.712},
        {"held temperature",
         light +
             "stream 1 T 80F P 100psia flows 0 0 0\n"
             "unit 1 DVSL in 1 out 2 3 set 2=3 23=80F" +
             shape + lightCharge,
         100.0, 0.0},
        // Drawn 20 lbmol/h over an hour in steps of 0.5 min (closed and drawing nothing, its
        // step's heat is finer than its end state resolves, which fails by name).
        {"aromatics, held temperature",
         aromatic +
             "stream 1 T 150F P 20psia flows 0 0 0\n"
             "unit 1 DVSL in 1 out 2 3 set 2=3 23=150F 16=4 17=10 26=0 29=20 32=0 33=0\n" +
             aromaticCharge,
         100.0, 0.0, 20.0, "segment 60 step 0.5\n"},
    };
    for (const Case& c : cases)
        for (const char* mode : {"dynamic\n", "dynamic equation\n"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + mode);
            ASSERT_EQ(runProgramFresh(c.job + mode + c.segment), 0) << log;
            std::string summary, report;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
            EXPECT_NEAR(numberAfter(report, "Light-liquid holdup  lbmol"), c.held - c.drawn,
                        0.001 * c.held)
                << report;
            if (c.held < 100.0) {
                const std::string said = "Warning: dynamic vessel 1 starts with other than its "
                                         "charge: its 100 lbmol of liquid take ";
                ASSERT_NE(summary.find(said), std::string::npos) << summary;
                EXPECT_NE(report.find(said), std::string::npos) << report;
                EXPECT_NEAR(numberAfter(summary, said), c.volume, 0.001 * c.volume) << summary;
                EXPECT_NEAR(numberAfter(summary, "more than its "), vessel, 0.001) << summary;
                EXPECT_NEAR(numberAfter(summary, "so it holds "), c.held, 0.001 * c.held)
                    << summary;
                EXPECT_NEAR(numberAfter(summary, "leaves out "), 100.0 - c.held, 0.001 * c.held)
                    << summary;
                EXPECT_EQ(summary.find(said), summary.rfind(said)) << "said once: " << summary;
            } else {
                const std::string said = "Warning: dynamic vessel 1 charge compressed to fill it: "
                                         "its 100 lbmol of liquid fill its ";
                ASSERT_NE(summary.find(said), std::string::npos) << summary;
                EXPECT_NE(report.find(said), std::string::npos) << report;
                EXPECT_NEAR(numberAfter(summary, said), vessel, 0.001) << summary;
                EXPECT_NE(summary.find("all held, none left out"), std::string::npos) << summary;
                const std::size_t at = summary.find(" R and ", summary.find(said));
                ASSERT_NE(at, std::string::npos) << summary;
                const double P = std::stod(summary.substr(at + 7));
                EXPECT_GT(P, 1000.0) << summary;
                EXPECT_NEAR(numberAfter(report, "Highest pressure reached  psia"), P, 1e-4 * P)
                    << report;
            }
        }
}

} // namespace dynamic_vessel_charge_job_test
