// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A state the job's flash of one liquid (no three-phase option) prints with a vapour beside a
/// liquid that splits into two, run as a user's batch run ("VQ5 /R"): two immiscible liquids
/// boil only where their vapour pressures add up to the pressure, while the one liquid the flash
/// lumps them into takes activity coefficients so large that it boils far below. Where the
/// three-phase flash of the same state finds less vapour, the feed or the unit fails by name;
/// where a vapour does exist, or the liquid is one, the answer stands.
#include "engine/records.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vapour_beside_two_liquids_test {

using VapourBesideTwoLiquids = tav::test::JobRun;

/// "Error: liquids split in two; the job's flash allows one: add threephase."
constexpr short LiquidsSplitBesideVapour = 6343;

/// Antoine's vapour pressure [atm] at t [C]: log10 p/mmHg = A - B / (t + C) (Lange's Handbook of
/// Chemistry, table 5.8).
struct Antoine
{
    double A, B, C;
    double atm(double t) const { return std::pow(10.0, A - B / (t + C)) / 760.0; }
};
constexpr Antoine Water {8.07131, 1730.63, 233.426}, Toluene {6.95464, 1344.8, 219.482},
    Benzene {6.90565, 1211.033, 220.790}, Hexane {6.87601, 1171.17, 224.41};

double celsius(double F)
{
    return (F - 32.0) / 1.8;
}

// Toluene and water boil together at 1 atm where p_toluene + p_water = 1 atm: 84.36 C by
// Antoine (published 84.1 C, 183.4 F). At 150 F (65.56 C) toluene's 0.2269 atm (3.33 psia) and
// water's 0.2524 atm (3.71 psia) add up to 0.479 atm, far below the pressure: two liquids, no
// vapour. So benzene and water at 145 F (0.5677 + 0.2227 = 0.790 atm) and n-hexane and water at
// 130 F (0.6241 + 0.1509 = 0.775 atm). Under UNIFAC without the three-phase option the job's
// flash prints some 60 % vapour for each: the feed fails by name, and so does a drum heating the
// same liquids from 100 F to 150 F. With the option the toluene feed is two liquids, no vapour.
TEST_F(VapourBesideTwoLiquids, OneLiquidOfTwoPrintsNoVapour)
{
    // The hand sums of the cases themselves.
    EXPECT_NEAR(Toluene.atm(celsius(150)), 0.2269, 0.001);
    EXPECT_NEAR(Water.atm(celsius(150)), 0.2524, 0.001);
    double lo = 60.0, hi = 100.0;
    for (int k = 0; k < 60; ++k) {
        const double t = 0.5 * (lo + hi);
        (Toluene.atm(t) + Water.atm(t) > 1.0 ? hi : lo) = t;
    }
    EXPECT_NEAR(0.5 * (lo + hi), 84.36, 0.02);

    struct Case
    {
        const char* system;
        const char* options;
        Antoine organic;
        double feedF, flashF;
        bool fails;
        const char* named; // the stream the failure names
    };
    const Case cases[] = {
        {"toluene water", "", Toluene, 150, 150, true, "stream 1 (a feed of unit 1) is printed"},
        {"benzene water", "", Benzene, 145, 145, true, "stream 1 (a feed of unit 1) is printed"},
        {"n-hexane water", "", Hexane, 130, 130, true, "stream 1 (a feed of unit 1) is printed"},
        {"toluene water", "", Toluene, 100, 150, true,
         "unit 1: its outlet streams 2 and 3 together are printed"},
        {"toluene water", "threephase\n", Toluene, 150, 150, false, ""},
    };
    for (const Case& c : cases) {
        const double sum = c.organic.atm(celsius(c.flashF)) + Water.atm(celsius(c.flashF));
        ASSERT_LT(sum, 0.85) << c.system << ": no case of two liquids alone";
        const std::string T = std::to_string(c.flashF) + "F";
        const std::string job = std::string("components ") + c.system + "\nmodel UNIF SRK\n" +
                                c.options + "stream 1 T " + std::to_string(c.feedF) +
                                "F P 14.696 flows 50 50\nunit 1 FLAS in 1 out 2 3" +
                                (c.options[0] ? " 4" : "") + " set 2=2 3=" + T + " 4=14.696\n";
        SCOPED_TRACE(job);
        const int exit = runProgramFresh(job);
        if (!c.fails) {
            EXPECT_EQ(exit, 0) << log;
            EXPECT_LT(stream(2).total_flow, 1e-6f * 100.0f) << log;
            EXPECT_GT(stream(3).total_flow, 1.0f) << log;
            EXPECT_GT(stream(4).total_flow, 1.0f) << log;
            EXPECT_EQ(log.find("add threephase"), std::string::npos) << log;
            continue;
        }
        EXPECT_EQ(exit, 1) << log;
        EXPECT_EQ(+unit(1).run_error, LiquidsSplitBesideVapour) << log;
        EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
        EXPECT_TRUE(streamNotCalculated(stream(3))) << log;
        const std::size_t at = log.find(c.named);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NE(log.find("the three-phase flash finds no vapour: liquids split in two; the "
                           "job's flash allows one: add threephase",
                           at),
                  std::string::npos)
            << log;
    }
}

// Where a vapour does exist, or the liquid is one, nothing changes. Toluene and water 50/50 at
// 190 F (87.78 C), above their three-phase temperature: toluene's 0.498 atm and water's 0.635
// atm, each at or above its partial pressure of 0.5 atm, leave all but a trace vapour. Ethanol
// and water mix in all proportions: 50/50 at 180 F (82.2 C) lies between the published bubble
// point of 79.8 C and dew point of some 86 C of that mixture at 1 atm (Perry's table 13-1):
// vapour and liquid. And n-butanol and water 30/70 at 25 C under NRTL: two liquids far below
// their heteroazeotrope of 92.7 C, all liquid by the job's flash too.
TEST_F(VapourBesideTwoLiquids, RealVapourOrOneLiquidStands)
{
    EXPECT_NEAR(Toluene.atm(celsius(190)), 0.498, 0.002);
    EXPECT_NEAR(Water.atm(celsius(190)), 0.635, 0.002);
    struct Case
    {
        const char* system;
        const char* model;
        const char* flows;
        double F;
        double leastVapour, mostVapour;
    };
    const Case cases[] = {
        {"toluene water", "UNIF SRK", "50 50", 190, 0.97, 1.0},
        {"ethanol water", "UNIF SRK", "50 50", 180, 0.05, 0.95},
        {"1-butanol water", "NRTL SRK", "30 70", 77, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const std::string T = std::to_string(c.F) + "F";
        const std::string job = std::string("components ") + c.system + "\nmodel " + c.model +
                                "\nstream 1 T " + T + " P 14.696 flows " + c.flows +
                                "\nunit 1 FLAS in 1 out 2 set 2=2 3=" + T + " 4=14.696\n";
        SCOPED_TRACE(job);
        EXPECT_EQ(runProgramFresh(job), 0) << log;
        EXPECT_EQ(log.find("add threephase"), std::string::npos) << log;
        EXPECT_GE(stream(2).vapor_fraction, c.leastVapour - 1e-6) << log;
        EXPECT_LE(stream(2).vapor_fraction, c.mostVapour + 1e-6) << log;
    }
}

} // namespace vapour_beside_two_liquids_test
