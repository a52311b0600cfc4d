// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check's warnings in a run without a window ("VQ5 /R <job>", the job written by
/// tavjob): the run goes on without waiting for anyone, and each warning is listed where the
/// user looks — the run's last lines with their count, ErrSum.Txt, the report and the unit's row
/// of UOPS.CSV — while the answer is the one the job asks for. A job whose check finds nothing
/// says no warning.
#include "platform/Files.h"
#include "services/batch/BreaRecords.h"
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace check_warnings_test {

using tav::test::JobRun;

class CheckWarnings : public JobRun
{
protected:
public:
    std::string jobFile(const std::string& name) const
    {
        std::string text;
        tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
        return text;
    }
};

// Methane, ethane, propane and n-butane, 100 lbmol/h.
const std::string Gas = "components 2 3 4 6\nmodel 3 3\n"
                        "stream 1 T 250K P 30bar flows 40 30 20 10\n";

// CO, H2 and methanol (molecular weights 28.010, 2.016, 32.042): with 3 H2 for each CO the
// reactants weigh 34.058, 2.016 more than the product, which the check warns of. A conversion
// of 0.5 of the key CO's 10 lbmol/h: 5 lbmol/h react, taking 15 of the 20 of H2 and making 5 of
// methanol.
const std::string Methanol = "components 48 1 117\nmodel SRK SRK\n"
                             "stream 1 T 900 P 735 flows 10 20 0\n"
                             "unit 1 EREA in 1 out 2 set 2=2 3=0 5=900 7=1 8=0 9=1\n";
const std::string ThreeHydrogen = "3 1 0 0 0 0 0 0.5 0\n1 -1 0\n2 -3 0\n3 1 0\n";

struct WarningCase
{
    const char* name;
    std::string job;
    std::vector<std::pair<short, std::string>> reactions; ///< reaction files "R" by unit
    std::vector<std::string> warnings;          ///< as the check words them, each of unit 1
    std::function<void(CheckWarnings&)> answer; ///< the run's answer, as a hand calculation has it
    int status = 0;                             ///< the run's exit status
};

TEST_F(CheckWarnings, EachWarningOfTheCheckIsListedWhereTheUserLooksAndTheRunGoesOn)
{
    const WarningCase cases[] = {
        // A mixer of one inlet passes it on: its outlet is the feed.
        {"MixerOfOneInlet",
         Gas + "unit 1 MIXE in 1 out 2 label MIX\n",
         {},
         {"Warning: mixer 1 has only one inlet."},
         [](CheckWarnings& t) {
             const SBUFFER s = t.stream(2);
             const float flows[] = {40, 30, 20, 10};
             for (int i = 0; i < 4; ++i)
                 EXPECT_NEAR(s.comp_flow[i], flows[i], 1e-4 * flows[i]) << "component " << i + 1;
         }},
        // A divider of split fractions 0.5 and 0.3 (mode 0) splits its 100 lbmol/h in their
        // proportion: 100 x 0.5 / 0.8 = 62.5 and 100 x 0.3 / 0.8 = 37.5 lbmol/h.
        {"DividerFractionsNotAddingUpToOne",
         Gas + "unit 1 DIVI in 1 out 2 3 label SPLIT set 2=0 3=0.5 4=0.3\n",
         {},
         {"Warning: divider 1: the split fractions do not add up to 1.",
          "Warning: divider 1: split fractions add up to 0.8, not 1: each is scaled by 1/0.8; "
          "outlet 1 takes 0.625, outlet 2 takes 0.375 of the inlet."},
         [](CheckWarnings& t) {
             EXPECT_NEAR(t.stream(2).total_flow, 62.5, 1e-4);
             EXPECT_NEAR(t.stream(3).total_flow, 37.5, 1e-4);
         }},
        // An equilibrium reactor whose reaction does not balance in mass: the check warns, and
        // the reactor, whose outlet would not keep the hydrogen of its inlet (CO + 3 H2 ->
        // CH3OH: 6 H atoms used, 4 made), ends with its error naming the element and no outlet.
        {"ReactionOutOfMassBalance",
         Methanol,
         {{1, ThreeHydrogen}},
         {"Warning: reactor 1, reaction 1: the reaction does not balance in mass."},
         [](CheckWarnings& t) {
             EXPECT_NE(t.unit(1).run_error, 0);
             EXPECT_EQ(t.stream(2).total_flow, 0.0f) << "not calculated";
             EXPECT_NE(t.jobFile("ErrSum.Txt")
                           .find("reaction 1 uses 6 atoms of H a mole of reaction and makes 4: "
                                 "its stoichiometry does not keep its atoms"),
                       std::string::npos)
                 << t.jobFile("ErrSum.Txt");
         },
         1},
        // Methane burnt with air, the oxidant scaled to an oxygen ratio of 1.1 with no LOOP unit
        // after the reactor to carry it round: the check warns; the adiabatic flame then lies
        // past every component's critical temperature, and the reactor ends with its error.
        {"GibbsOxidantWithoutLoop",
         "components CH4 O2 CO2 H2O N2\nmodel SRK SRK\n"
         "stream 1 T 536.67 P 14.696 flows 1 0 0 0 0\n"
         "stream 3 T 536.67 P 14.696 flows 0 2 0 0 7.52\n"
         "unit 1 GIBS in 1 3 out 2 set 2=1 75=3 76=1 77=1.1\n",
         {},
         {"Warning: reactor 1: no LOOP unit follows to carry the scaled oxidant."},
         [](CheckWarnings& t) {
             EXPECT_NE(t.unit(1).run_error, 0);
             EXPECT_EQ(t.stream(2).total_flow, 0.0f) << "not calculated";
         },
         1},
        // A -> B, first order, k = 1.5 1/h, 10 lbmol of A held at 600 R and 100 psia, far
        // above its bubble pressure, for 2 h: A = 10 exp(-1.5 x 2) = 0.4979 lbmol.
        {"BatchReactorChargeBelowItsBubblePoint",
         "components 85 84\nmodel SRK SRK\n"
         "unit 1 BREA out 2 set 2=2 3=1 4=1 6=10 20=1\n"
         "charge 1 T 600 P 100 vessel 100 flows 10 0\n"
         "reaction 1 A 1.5 E 0 nu 1=-1 2=1\n",
         {},
         {"Warning: batch reactor 1: the charge is below its bubble point."},
         [](CheckWarnings& t) {
             BREA_INPUT rec;
             ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
             EXPECT_NEAR(rec.contents[0], 10.0 * std::exp(-3.0), 2e-3 * 10.0);
             EXPECT_NEAR(rec.contents[0] + rec.contents[1], 10.0, 1e-4);
             EXPECT_NEAR(t.param(1, 13), 600.0, 0.01) << "the result temperature";
         }},
        // 9 lbmol of water and 1 of ethylene glycol, held adiabatic at 700 R and 14.696 psia in
        // a vessel of 1000 ft3 without reactions: the charge given half vapour is fitted to the
        // vessel, and nothing happens to it: the contents stay at 700 R. Its vapour fills what
        // the few ft3 of liquid leave at its boiling temperature, between water's 671.67 R and
        // 700 R: as an ideal gas n = P V / (R T) = 14.696 x 1000 / (10.7316 T), 1.956 to
        // 2.039 lbmol, the steam's compressibility near 1 atm (0.97 to 1) and the liquid's room
        // (under 1 %) aside.
        {"BatchReactorChargeScaledWithoutReactions",
         // (The glycol mixes with the water: "miscible" keeps the water in the liquid.)
         "components 62 162\nmodel SRK SRK\nmiscible\n"
         "unit 1 BREA out 5 set 2=2 3=1 4=2 5=14.696 6=10 20=0\n"
         "charge 1 T 700 P 14.696 vf 0.5 vessel 1000 flows 9 1\n",
         {},
         {"Warning: batch reactor 1: the charge vapour is scaled to fill the vessel",
          "Warning: batch reactor 1 has no reactions; it only mixes and heats."},
         [](CheckWarnings& t) {
             BREA_INPUT rec;
             ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
             EXPECT_GT(rec.chargeVf, 0.0f);
             EXPECT_LT(rec.chargeVf, 1.0f);
             const double vapour = rec.chargeVf * rec.chargeTotal;
             EXPECT_GT(vapour, 0.99 * 1.956);
             EXPECT_LT(vapour, 2.039 / 0.97);
             EXPECT_NEAR(t.param(1, 13), 700.0, 0.05) << "the result temperature";
         }},
    };
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        std::vector<UnitFile> files;
        for (const auto& [unit, text] : c.reactions)
            files.push_back({unit, "R", text});
        EXPECT_EQ(runProgram(c.job, files), c.status) << log;
        const std::string summary = jobFile("ErrSum.Txt");
        const std::string report = jobFile("HEAT.doc");
        const auto uops = tav::test::CsvTableReader::parse(jobFile("UOPS.CSV"));
        EXPECT_EQ(uops.fault(), "");
        const std::string count = std::to_string(c.warnings.size()) +
                                  (c.warnings.size() == 1 ? " warning:" : " warnings:");
        EXPECT_NE(log.find(count), std::string::npos) << log;
        for (const std::string& w : c.warnings) {
            SCOPED_TRACE(w);
            EXPECT_NE(log.find(w), std::string::npos) << log;
            EXPECT_NE(summary.find("* " + w), std::string::npos) << summary;
            EXPECT_NE(report.find(w), std::string::npos) << report;
            EXPECT_NE(uops.cell("Equipment No.", "1", "Warnings").find(w), std::string::npos)
                << jobFile("UOPS.CSV");
        }
        EXPECT_EQ(summary.find("Normal termination"), std::string::npos) << summary;
        c.answer(*this);
    }
}

// The flash train checks clean: the run says no warning, ErrSum.Txt "Normal termination.".
TEST_F(CheckWarnings, AJobTheCheckPassesSaysNoWarning)
{
    EXPECT_EQ(runProgram("components 2 3 4 6\nmodel 3 3\n"
                         "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                         "unit 1 FLAS in 1 out 2 3 label HP-DRUM set 2=2 3=430 4=300\n"
                         "unit 2 FLAS in 3 out 4 5 label MP-DRUM set 2=1 3=0.3 4=150\n"),
              0)
        << log;
    EXPECT_NE(log.find("VQ5: Job HEAT ran to completion.\n"), std::string::npos) << log;
    EXPECT_EQ(jobFile("ErrSum.Txt").find("Normal termination."), 0u) << jobFile("ErrSum.Txt");
    const auto uops = tav::test::CsvTableReader::parse(jobFile("UOPS.CSV"));
    EXPECT_EQ(uops.cell("Equipment No.", "1", "Warnings"), "");
    EXPECT_EQ(uops.cell("Equipment No.", "2", "Warnings"), "");
}

} // namespace check_warnings_test
