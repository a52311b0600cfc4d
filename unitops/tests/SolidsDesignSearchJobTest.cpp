// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The designs of the gas cyclone, the hydrocyclone and the electrostatic precipitator in jobs
/// written by tavjob and run by the program without a window ("VQ5 <job> /R"): a feed that
/// carries none of its solid has an answer (the fluid goes through, nothing is collected, the
/// equipment given or its starting size is rated and the run's warnings say so), a target at
/// either end of its domain is met or fails by the true reason with the outlets not calculated,
/// and a failed design names the last design it tried with figures that show why it failed.
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace solids_design_search_job {

using SolidsDesignSearchJob = tav::test::JobRun;

constexpr double LbmolPerKmol = 2.20462262;
constexpr double PaPerPsi = 6894.757;
/// psi per inch of water, as the cyclone's pressure-drop correlation is written.
constexpr double PsiPerInchWater = 14.696 / 33.9 / 12.0;

/// 1000 kmol/h of nitrogen at 25 C and 110 kPa carrying `solid` kmol/h of salt, sizes 1 to 50
/// microns.
std::string gasFeed(const char* solid)
{
    return std::string("components nitrogen NaCl(s)\n"
                       "solids NaCl(s)\n"
                       "sizes 1 2 5 10 20 50\n"
                       "psd 1 NaCl(s) 0.1 0.1 0.2 0.2 0.2 0.2\n"
                       "model PR PR\n"
                       "units SI\n"
                       "stream 1 T 25C P 110kPa flows kmol/h 1000 ") +
           solid + "\n";
}

/// 1000 kmol/h of water at 25 C and 500 kPa carrying `solid` kmol/h of salt, sizes 1 to 50
/// microns in the shares `psd`.
std::string slurryFeed(const char* solid, const char* psd = "0.1 0.1 0.2 0.2 0.2 0.2")
{
    return std::string("components water NaCl(s)\n"
                       "solids NaCl(s)\n"
                       "sizes 1 2 5 10 20 50\n"
                       "psd 1 NaCl(s) ") +
           psd +
           "\nmodel PR PR\n"
           "units SI\n"
           "stream 1 T 25C P 500kPa flows kmol/h 1000 " +
           solid + "\n";
}

std::string report(const tav::test::TempHome& home)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", text);
    return text;
}

/// The number that follows `key` in `text` (NaN when the key is not there).
double after(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    return at == std::string::npos ? std::nan("")
                                   : std::strtod(text.c_str() + at + key.size(), nullptr);
}

// A design of equipment for a feed without solids rates the equipment given or the search's
// start: the gas or liquid goes through whole, the outlet of the solids takes none (the
// hydrocyclone's underflow its share of the liquid), and the run's warnings name the feed.
TEST_F(SolidsDesignSearchJob, AFeedWithoutSolidsIsRatedAndNamed)
{
    struct Case
    {
        const char* name;
        std::string job;
        const char* warning;
        std::function<void(const std::string&)> check;
    };
    // Nitrogen at 110 kPa and 298.15 K as an ideal gas: 1.24306 kg/m3 (0.077602 lb/ft3); its
    // 28013.4 kg/h are 17.155 lb/s or 221.07 ft3/s.
    const double rho = 110.0e3 * 28.0134 / (8314.46 * 298.15) * 0.0624280;
    const double Q = 28013.4 * 2.20462262 / 3600.0 / rho;
    const Case cases[] = {
        {"precipitator", gasFeed("0") + "unit 1 ESPT in 1 out 2 3 set 2=1 6=1 7=1 8=0.9\n",
         "precipitator 1: its feed carries no solids",
         [](const std::string&) {
             EXPECT_EQ(param(1, 5), 0.0) << "no area given, none designed";
             EXPECT_EQ(param(1, 10), 0.0);
             EXPECT_NEAR(stream(2).pressure * PaPerPsi, 110.0e3, 1.0);
             EXPECT_NEAR(stream(2).temperature / 1.8, 298.15, 0.01);
         }},
        // The cyclone the allowed 0.5 psi gives: the high-efficiency cyclone's inlet 0.5 D by
        // 0.2 D and its outlet of 0.5 D make the drop 0.003 K rho v^2 (ab/De^2) in of water
        // = 1.92 rho Q^2 / D^4 with K = 16, so D = (1.92 rho Q^2 / dP)^(1/4) = 4.789 ft, and
        // its drop is the 0.5 psi allowed.
        {"cyclone", gasFeed("0") + "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=0.9 7=5 8=0.5\n",
         "cyclone 1: its feed carries no solids",
         [&](const std::string&) {
             const double D = std::pow(1.92 * rho * Q * Q / (0.5 / PsiPerInchWater), 0.25);
             EXPECT_NEAR(D, 4.789, 0.002);
             EXPECT_NEAR(param(1, 9), D, 0.005 * D);
             EXPECT_EQ(param(1, 10), 1.0);
             EXPECT_EQ(param(1, 19), 0.0);
             EXPECT_NEAR(param(1, 20), 0.5, 0.005);
             EXPECT_NEAR(stream(2).pressure * PaPerPsi, 110.0e3 - 0.5 * PaPerPsi, 30.0);
         }},
        // One cyclone of the 4 ft the search starts from: 18015.3 kg/h of water (997.05 kg/m3)
        // are 301.15 l/min or 79.56 US gal/min; the underflow takes S / (S + 1) of the liquid,
        // S = 6.13 (Du / Do)^4.4 (q / 3.785)^-0.44 = 6.13 x 0.75^4.4 x 79.56^-0.44 = 0.2518.
        {"hydrocyclone", slurryFeed("0") + "unit 1 HCYC in 1 out 2 3 set 2=1 3=0 6=0.9\n",
         "hydrocyclone 1: its feed carries no solids",
         [](const std::string&) {
             EXPECT_EQ(param(1, 10), 4.0);
             EXPECT_EQ(param(1, 11), 1.0);
             EXPECT_EQ(param(1, 19), 0.0);
             const double q = 18015.3 / 997.05 * 1000.0 / 60.0;
             const double S = 6.13 * std::pow(0.75, 4.4) * std::pow(q / 3.785, -0.44);
             EXPECT_NEAR(S, 0.2518, 0.0005);
             EXPECT_NEAR(stream(3).total_flow / (1000.0 * LbmolPerKmol), S / (S + 1.0),
                         0.01 * S / (S + 1.0));
         }},
        // A design keeps its limits: under a largest diameter of 2 ft the 4 ft start gives way
        // to one cyclone of 2 ft, and the warning says so. Its drop by hand (the second
        // correlation): Di Do = 0.142857 x 0.2 x 60.96^2 cm2 = 16.457 in2, the 79.56 US gal/min
        // give t = 79.56 / (6.38 x 16.457^0.9) and a drop of rho t^2 / 144 = 0.435 psi, 12.1
        // (2^3.6) times the 4 ft cyclone's.
        {"hydrocyclone under a largest diameter",
         slurryFeed("0") + "unit 1 HCYC in 1 out 2 3 set 2=1 3=0 6=0.9 8=2 9=50\n",
         "one cyclone of 2 ft (parameter 8, the largest diameter allowed; the search's starting "
         "diameter, 4 ft, exceeds it) is rated.",
         [](const std::string&) {
             EXPECT_EQ(param(1, 10), 2.0);
             EXPECT_EQ(param(1, 11), 1.0);
             const double gpm = 18015.3 / 997.05 * 1000.0 / 60.0 / 3.785;
             const double DiDo = 0.142857 * 0.2 * 60.96 * 60.96 / (2.54 * 2.54);
             const double t = gpm / (6.38 * std::pow(DiDo, 0.9));
             const double dP = 0.99705 * 62.428 * t * t / 144.0;
             EXPECT_NEAR(dP, 0.435, 0.002);
             EXPECT_NEAR(param(1, 20), dP, 0.01 * dP);
         }},
        // An allowed drop of 0.004 psi wants a body of (1.92 rho Q^2 / 0.1107 in)^(1/4) = 16.0
        // ft, past the 15 ft the correlations hold: one of 15 ft is rated, its drop 1.92 rho
        // Q^2 / 15^4 in of water = 0.0052 psi above the 0.004 allowed, and the warning says both.
        {"cyclone above its largest body",
         gasFeed("0") + "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=0.9 7=5 8=0.004\n",
         "one cyclone of 15 ft (the largest diameter its correlations hold; the search's start, "
         "from the allowed pressure drop, 16.0",
         [&](const std::string& text) {
             const double start = std::pow(1.92 * rho * Q * Q / (0.004 / PsiPerInchWater), 0.25);
             EXPECT_NEAR(start, 16.0, 0.05);
             EXPECT_EQ(param(1, 9), 15.0);
             const double dP = 1.92 * rho * Q * Q / std::pow(15.0, 4.0) * PsiPerInchWater;
             EXPECT_NEAR(dP, 0.0052, 0.0001);
             EXPECT_NEAR(param(1, 20), dP, 0.005 * dP);
             EXPECT_NE(text.find("exceeds the 0.004 psi allowed (parameter 8)"), std::string::npos)
                 << text;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_GE(unit(1).run_error, 0);
        const std::string text = report(home);
        EXPECT_NE(text.find(c.warning), std::string::npos) << text;
        // The fluid goes through whole and neither outlet carries a solid.
        EXPECT_NEAR(stream(2).total_flow + stream(3).total_flow, 1000.0 * LbmolPerKmol, 0.01);
        EXPECT_EQ(stream(2).comp_flow[1], 0.0f);
        EXPECT_EQ(stream(3).comp_flow[1], 0.0f);
        if (std::string(c.name).rfind("hydrocyclone", 0) != 0)
            EXPECT_EQ(stream(3).total_flow, 0.0f);
        c.check(text);
    }
}

// Targets at the ends of their domain, 0.5 and 0.9999999: the precipitator meets both; the
// hydrocyclone meets a recovery of 0.5; a cyclone for 0.5 in this gas is larger than the bodies
// its correlations hold (its efficiency falls as it grows) and is refused by that size; no
// cyclone within 0.5 psi nor hydrocyclone within its limits collects all but 1e-7 of the dust,
// and each says so, naming the last design it tried, its outlets not calculated.
TEST_F(SolidsDesignSearchJob, TargetsAtTheEndsOfTheirDomainAreMetOrFailByTheirReason)
{
    struct Case
    {
        const char* name;
        std::string job;
        double target;
        int rc;
        int status;
        const char* said; ///< in the report; nullptr for a design met
    };
    const Case cases[] = {
        {"precipitator 0.5", gasFeed("1") + "unit 1 ESPT in 1 out 2 3 set 2=1 6=1 7=1 8=0.5\n", 0.5,
         0, 0, nullptr},
        {"precipitator 0.9999999",
         gasFeed("1") + "unit 1 ESPT in 1 out 2 3 set 2=1 6=1 7=1 8=0.9999999\n", 0.9999999, 0, 0,
         nullptr},
        {"hydrocyclone 0.5", slurryFeed("10") + "unit 1 HCYC in 1 out 2 3 set 2=1 3=0 6=0.5\n", 0.5,
         0, 0, nullptr},
        // Coarse salt: 0.9995 is reached by a bank of cyclones of a few millimetres, and is met
        // within a hundredth of the 0.0005 it leaves, not at 0.9985 (three times the loss).
        {"hydrocyclone 0.9995",
         slurryFeed("10", "0 0 0.1 0.2 0.3 0.4") +
             "unit 1 HCYC in 1 out 2 3 set 2=1 3=0 6=0.9995\n",
         0.9995, 0, 0, nullptr},
        {"cyclone 0.5", gasFeed("1") + "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=0.5 7=5 8=0.5\n",
         0.5, 1, -5840, "lies outside the 0.1 to 15 ft"},
        {"cyclone 0.9999999",
         gasFeed("1") + "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=0.9999999 7=5 8=0.5\n",
         0.9999999, 1, -623,
         "Cyclone: no design found for the efficiency; outlets not calculated."},
        {"hydrocyclone 0.9999999",
         slurryFeed("10") + "unit 1 HCYC in 1 out 2 3 set 2=1 3=0 6=0.9999999\n", 0.9999999, 1,
         -660, "Hydrocyclone: no design found for the target; outlets not calculated."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runProgramFresh(c.job), c.rc) << log;
        EXPECT_EQ(unit(1).run_error, c.status);
        const std::string text = report(home);
        if (c.said) {
            EXPECT_NE(text.find(c.said), std::string::npos) << text;
            EXPECT_TRUE(streamNotCalculated(stream(2)));
            EXPECT_TRUE(streamNotCalculated(stream(3)));
            // The failure is the design's, not an outlet state of a design that was not made.
            EXPECT_EQ(text.find("gave its outlet stream"), std::string::npos) << text;
            if (c.status == -623 || c.status == -660) {
                // The last design tried misses the target or goes past a limit it names.
                const std::size_t at = text.find("the last design tried");
                ASSERT_NE(at, std::string::npos) << text;
                const std::string tried = text.substr(at, text.find('\n', at) - at);
                const double reached = after(tried, c.status == -623 ? "collects " : "reaches ");
                const double drop = after(tried, " at ");
                const double allowed = after(tried, "(allowed ");
                ASSERT_FALSE(std::isnan(reached)) << text;
                EXPECT_TRUE(reached < c.target - 1.0e-6 || drop > allowed)
                    << reached << " at " << drop << " psi, allowed " << allowed;
            }
            continue;
        }
        // Met: the solid the dust or underflow outlet takes over the feed's is the efficiency
        // printed, within the target's tolerance: 0.001, or a hundredth of the share the
        // target leaves where that is less, at least 1e-6.
        const double fed = c.name[0] == 'h' ? 10.0 : 1.0;
        const double taken = stream(3).comp_flow[1] / (fed * LbmolPerKmol);
        const double within = std::max(1.0e-6, std::min(0.001, 0.01 * (1.0 - c.target)));
        const double printed = param(1, c.name[0] == 'h' ? 19 : 10);
        EXPECT_NEAR(printed, c.target, within + 1.0e-7);
        EXPECT_NEAR(taken, c.target, within + 1.0e-6);
        EXPECT_NEAR(stream(2).comp_flow[1] + stream(3).comp_flow[1], fed * LbmolPerKmol,
                    1.0e-5 * fed);
    }
}

/// The grade efficiencies the report prints, one per "Size ... microns efficiency ..." line.
std::vector<double> printedGrades(const std::string& text)
{
    std::vector<double> grades;
    std::size_t at = 0;
    while ((at = text.find("microns   efficiency", at)) != std::string::npos) {
        at += 20;
        grades.push_back(std::strtod(text.c_str() + at, nullptr));
    }
    return grades;
}

// Coarse dust, half of it of 20 and half of 50 microns, and a target of all but a ten-millionth:
// each design lets through the 1e-7 asked within a few per cent, by its own grade law worked by
// hand from what it prints. The hydrocyclone's grades are 1 - exp(-(d / d50 - 0.115)^3) on the
// cut size it prints; the gas cyclone's are 1 - exp(-2 psi^m) with psi growing as the size
// squared, so ln(-ln(1 - e)) rises along ln d with the slope 2m its printed grades at 5 and 10
// microns give, which carries the 10 micron grade on to 20. A tolerance on the efficiency alone
// would take any design that lets through up to 1.1e-6, and the target as single precision holds
// it, 0.99999988, would let through a fifth more.
TEST_F(SolidsDesignSearchJob, DesignsLetThroughTheTenMillionthAsked)
{
    struct Case
    {
        const char* name;
        std::string job;
        std::function<double(const std::string&)> passed; ///< by hand from the report
        double within;
        double fed; ///< kmol/h of salt in the feed
    };
    const std::string coarse = "0 0 0 0 0.5 0.5";
    const Case cases[] = {
        {"hydrocyclone",
         slurryFeed("10", coarse.c_str()) + "unit 1 HCYC in 1 out 2 3 set 2=1 3=0 6=0.9999999\n",
         [](const std::string&) {
             const double d50 = param(1, 18);
             double left = 0.0;
             for (const double d : {20.0, 50.0}) {
                 const double x = d / d50 - 0.115;
                 left += 0.5 * std::exp(-x * x * x);
             }
             return left;
         },
         0.01, 10.0},
        {"cyclone",
         std::string("components nitrogen NaCl(s)\nsolids NaCl(s)\nsizes 1 2 5 10 20 50\n"
                     "psd 1 NaCl(s) ") +
             coarse +
             "\nmodel PR PR\nunits SI\nstream 1 T 25C P 500kPa flows kmol/h 1000 1\n"
             "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=0.9999999 7=200 8=40\n",
         [](const std::string& text) {
             const std::vector<double> grades = printedGrades(text);
             EXPECT_EQ(grades.size(), 6u) << text;
             if (grades.size() != 6u)
                 return std::nan("");
             const double a5 = -std::log(1.0 - grades[2]), a10 = -std::log(1.0 - grades[3]);
             const double twoM = std::log(a10 / a5) / std::log(2.0);
             const double a20 = a10 * std::pow(2.0, twoM);
             return 0.5 * std::exp(-a20) + 0.5 * std::exp(-a20 * std::pow(2.5, twoM));
         },
         0.08, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0);
        const std::string text = report(home);
        EXPECT_NEAR(c.passed(text), 1.0e-7, c.within * 1.0e-7);
        // The overflow or the gas carries that ten-millionth of the salt fed.
        EXPECT_NEAR(stream(2).comp_flow[1] / LbmolPerKmol, 1.0e-7 * c.fed,
                    c.within * 1.0e-7 * c.fed);
    }
}

} // namespace solids_design_search_job
