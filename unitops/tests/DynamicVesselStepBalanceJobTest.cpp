// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels run as a user's batch run ("VQ5 /R") in short and in long steps, each against
/// the balance it follows worked by hand, and the long steps against the short ones:
/// - a closed 3 ft x 6 ft vessel charged with 0.1077 lbmol of nitrogen and fed 10 lbmol/h of
///   n-hexane, its liquid leaving by overflow at 3 ft: the nitrogen dissolved in the overflow
///   washes the charge out over the 9 hours after the liquid reaches the weir;
/// - the same vessel fed 100 lbmol/h of water at 200 F and cooled through its jacket
///   (U A = 18 x 100 Btu/(h F)) by a utility at 80 F: it ends at its steady balance
///   F cp (Tf - T) = U A (T - Tu);
/// - the same vessel holding 10 lbmol of n-hexane heated by a fire, its relief valve (0.05 ft2)
///   set at 100 psia: the liquid boils off through the valve at its set pressure, in steps that
///   end within the one its last liquid boils off in and steps that hold that moment inside.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_step_balance_test {

using DynamicVesselStepBalance = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

TEST_F(DynamicVesselStepBalance, AVesselFollowsItsBalancesInShortAndLongSteps)
{
    // The report of the job run in steps of step minutes, after checking it ran.
    const auto runIn = [&](const std::string& job, const std::string& segment,
                           const std::string& step) {
        const int rc =
            runProgramFresh(job + "dynamic\nsegment " + segment + " step " + step + "\n");
        std::string report;
        EXPECT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_EQ(rc, 0) << log;
        return report;
    };
    const double R = 10.7316; // psia ft3/(lbmol R)
    // Nitrogen washed out by the overflow. The vapour space above the weir, pi 1.5^2 x 3 ft3;
    // the liquid held to it at n-hexane's 40.9 lb/ft3 (0.655 g/cm3 at 80 F), 86.18 lb/lbmol,
    // filled at the feed's 10 lbmol/h before any leaves. The liquid holds nitrogen at
    // x = k p_N2 with k = 9.84e-5 /psia (the equation of state with its nitrogen/n-hexane
    // k_ij, within 4 % of nitrogen's published solubility in n-hexane, x 1.40e-3 at 1 atm and
    // 25 C). What the vessel holds, p_N2 (Vv / (R T) + L k), falls by F k p_N2: an exponential
    // of time constant (Vv / (R T) + L k) / (F k) from the fill to 10 h. Over it, n-hexane's
    // vapour pressure at 80.4 F, 3.18 psia (its Antoine equation).
    const double Vv = std::numbers::pi * 1.5 * 1.5 * 3.0, T = 540.1;
    const double L = Vv * 40.9 / 86.18, k = 9.84e-5, F = 10.0;
    const double held = Vv / (R * T) + L * k; // lbmol/psia
    const double washed = 3.18 + 0.1077 / held * std::exp(-(10.0 - L / F) / (held / (F * k)));
    EXPECT_NEAR(washed, 6.63, 0.01);
    const std::string washout = "components n-hexane nitrogen\nmodel PR PR\n"
                                "stream 1 T 80F P 100psia flows 10 0\n"
                                "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=6 18=0 19=3 26=4 "
                                "57=3 32=0 33=0\ncharge 1 T 80F P 14.7psia flows 0 0.1077\n";
    // The jacket's steady balance with water's cp, 18.04 Btu/(lbmol F) between 140 and 200 F
    // (steam tables: h_f 168.07 and 107.99 Btu/lb, 18.015 lb/lbmol).
    const double FCp = 100.0 * (168.07 - 107.99) / 60.0 * 18.015, UA = 18.0 * 100.0;
    const double steady = (FCp * 200.0 + UA * 80.0) / (FCp + UA);
    EXPECT_NEAR(steady, 140.07, 0.01);
    const std::string jacket = "components water nitrogen\nmodel PR PR\n"
                               "stream 1 T 200F P 100psia flows 100 0\n"
                               "stream 5 T 80F P 100psia flows 100000 0\n"
                               "unit 1 DVSL in 1 5 out 2 3 4 set 2=2 4=18 5=100 16=3 17=6 18=0 "
                               "19=3 26=4 57=3 32=0 33=0\n"
                               "charge 1 T 80F P 14.7psia flows 0 0.1077\n";
    const std::string fire = "components n-hexane nitrogen\nmodel PR PR\n"
                             "stream 1 T 80F P 100psia flows 0 0\n"
                             "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=0 8=1 9=1 16=3 17=6 18=0 "
                             "19=3 26=7 32=0 33=0 36=0.05 39=100 40=14.7\n"
                             "charge 1 level T 80F P 50psia flows 10 0\n";
    // Boiled off whole, the 10 lbmol of n-hexane go from liquid at 80 F to vapour at the set
    // pressure and its boiling point there, 293.8 F (418.6 K): the liquid's sensible heat,
    // 26.33 kJ/mol (its heat capacity 172120 - 183.78 T + 0.88734 T^2 J/(kmol K), 196.8 J/(mol K)
    // at 300 K, integrated from 299.8 K), and its heat of vaporization there, 22.78 kJ/mol
    // (28.85 kJ/mol at its normal boiling point, 341.9 K, by Watson's rule with Tc 507.6 K). The
    // vapour the vessel holds at the end keeps U = H - P V: P V of its 42.41 ft3 at 100 psia less
    // that of the start's 3.21 psia, 0.1852 Btu/(psia ft3). The relief carries part of the liquid
    // swelled into it when it opens out unboiled: the fire's heat lies below the whole boil-off's
    // by the latent heat of that part, at most 5 % of it (0.9 lbmol).
    const double perMole = (26.33 + 22.78) * 429.92; // Btu/lbmol
    const double fired = (10.0 * perMole - (100.0 - 3.21) * 42.41 * 0.1852) / 1e6;
    EXPECT_NEAR(fired, 0.2104, 0.0005);
    struct Case
    {
        const char* name;
        const std::string& job;
        const char* segment;
        const char* steps[7];
    };
    const Case cases[] = {
        {"nitrogen washed out by the overflow", washout, "600", {"1", "10", "60", "600"}},
        {"jacket-cooled vessel filled from empty", jacket, "600", {"1", "600"}},
        {"fire-heated vessel relieving", fire, "60", {"1", "2", "5", "8", "10", "12"}},
    };
    for (const Case& c : cases) {
        double shortP = std::nan(""), shortT = std::nan(""), shortHeat = std::nan("");
        for (const char* step : c.steps) {
            if (step == nullptr)
                break;
            SCOPED_TRACE(std::string(c.name) + ", step " + step);
            const std::string report = runIn(c.job, c.segment, step);
            const double P = reported(report, "Vessel pressure reached  psia");
            const double TF = reported(report, "Vessel temperature  F");
            const double heat = reported(report, "Heat added since time zero  MMBtu");
            if (std::isnan(shortP)) {
                shortP = P;
                shortT = TF;
                shortHeat = heat;
            }
            // Every step gives the short step's answer.
            EXPECT_NEAR(P, shortP, 0.01 * shortP);
            EXPECT_NEAR(TF, shortT, 0.3);
            if (&c.job == &washout) {
                EXPECT_NEAR(P, washed, 0.02 * washed);
            } else if (&c.job == &jacket) {
                EXPECT_NEAR(TF, steady, 0.3);
                // The duty it prints is the jacket's at the temperature it prints.
                EXPECT_NEAR(-reported(report, "Heat duty of the last step  MMBtu/h") * 1e6,
                            UA * (TF - 80.0), 0.01 * UA * (TF - 80.0));
            } else {
                // The relief holds its set pressure; the heat the fire gave is the short step's.
                EXPECT_NEAR(P, 100.0, 0.5);
                EXPECT_NEAR(heat, shortHeat, 0.01 * shortHeat);
                EXPECT_LT(heat, 1.002 * fired);
                EXPECT_GT(heat, 0.95 * fired);
            }
        }
    }
}

/// The values of a row of the last stream summary, by stream in their order.
std::vector<double> summaryRow(const std::string& report, const std::string& label)
{
    const std::size_t table = report.rfind("STREAM SUMMARY");
    std::vector<double> values;
    if (table == std::string::npos)
        return values;
    const std::size_t at = report.find("\n" + label, table);
    if (at == std::string::npos)
        return values;
    const std::size_t end = report.find('\n', at + 1);
    std::istringstream row(report.substr(at + 1 + label.size(), end - at - 1 - label.size()));
    for (double v = 0.0; row >> v;)
        values.push_back(v);
    return values;
}

TEST_F(DynamicVesselStepBalance, AnOutletThatDrawsNothingPrintsNoFlowAndNoPhaseTheVesselLacks)
{
    struct Case
    {
        const char* name;
        const char* job;
        double vapourFraction; ///< printed for the closed vapour outlet (stream 2)
    };
    // A vessel filling with water over a little nitrogen, its liquid outlet set to no flow; and
    // a vessel charged full of water (145 lbmol in 42.4 ft3), fed and drawn 100 lbmol/h and
    // heated until its liquid, expanding, is compressed to thousands of psia: no vapour is
    // there for its closed vapour outlet's state to be of.
    const Case cases[] = {
        {"liquid outlet set to no flow",
         "components water nitrogen\nmodel PR PR\nstream 1 T 80F P 100psia flows 100 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=3 17=6 18=0 19=3 26=7 29=0 32=0 33=0\n"
         "charge 1 T 80F P 2psia flows 0 0.01\ndynamic\nsegment 30 step 30\n",
         1.0},
        {"vessel full of compressed liquid",
         "components water\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=180000 16=3 17=6 18=0 19=3 26=0 29=100 32=0 33=0\n"
         "charge 1 level T 80F P 100psia flows 145\ndynamic\nsegment 300 step 300\n",
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(c.job);
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_EQ(rc, 0) << log;
        const std::vector<double> total = summaryRow(report, "Total lbmol/h");
        const std::vector<double> vf = summaryRow(report, "Vapor fraction");
        ASSERT_EQ(total.size(), 3u) << report;
        ASSERT_EQ(vf.size(), 3u) << report;
        EXPECT_EQ(total[1], 0.0);
        EXPECT_EQ(vf[1], c.vapourFraction);
        if (c.vapourFraction == 1.0)
            EXPECT_EQ(total[2], 0.0);
        else
            EXPECT_NEAR(total[2], 100.0, 1e-3);
    }
}

} // namespace dynamic_vessel_step_balance_test
