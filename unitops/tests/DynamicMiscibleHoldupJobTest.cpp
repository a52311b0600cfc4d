// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A liquid-only dynamic vessel (parameter 64) washed out by methanol, with and without a recycle
/// loop, run as a user's batch run ("VQ5 /R"). Where the job's model keeps the liquid one liquid,
/// the vessel's outlet follows the stirred holdup's washout; where the equation of state splits
/// the water and the alcohol or ketone into two liquids, the lighter printed as vapour (SRK or PR
/// under `miscible` without the pair's k_ij), the dynamic run fails the unit that prints it by
/// name at the step it does, as the steady run fails the same mixer, rather than print a phase
/// that does not exist and carry it on.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_miscible_holdup_test {

using MiscibleHoldup = tav::test::JobRun;

/// The first two component flows [lbmol/h] of each stream of the job's stream table, by the
/// header's "Component mole flow rates" columns; streams not calculated are left out.
std::map<int, std::pair<double, double>> componentFlows(const std::string& csv)
{
    std::map<int, std::pair<double, double>> flows;
    std::istringstream in(csv);
    std::string line;
    const auto cells = [](const std::string& text) {
        std::vector<std::string> out;
        std::string cell;
        bool quoted = false;
        for (const char c : text) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                out.push_back(cell), cell.clear();
            else
                cell += c;
        }
        out.push_back(cell);
        return out;
    };
    std::vector<std::size_t> columns;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = cells(line);
        if (row.size() > 1 && row[0] == "Table") {
            columns.clear();
            for (std::size_t i = 0; i < row.size(); ++i)
                if (row[i].rfind("Component mole flow rates lbmol/h: ", 0) == 0)
                    columns.push_back(i);
        } else if (row.size() > 1 && row[0] == "Stream Properties" && columns.size() >= 2 &&
                   row.size() > columns[1] && !row[columns[0]].empty() &&
                   !row[columns[1]].empty()) {
            flows[std::stoi(row[1])] = {std::stod(row[columns[0]]), std::stod(row[columns[1]])};
        }
    }
    return flows;
}

/// Fresh methanol (50 lbmol/h, stream 1) and the recycle (stream 5) mixed into a vessel that
/// holds 100 lbmol of water as one liquid at 50 psia and draws all it holds above 100 lbmol;
/// half of its draw is purged (6), half returned (5).
std::string loopJob(const char* model, const char* option, const char* solvent, double step)
{
    return std::string("components water ") + solvent + "\nmodel " + model + " " + model + "\n" +
           option +
           "stream 1 T 540 P 50 flows 0 50\n"
           "stream 5 T 540 P 50 flows 50 0\n"
           "unit 1 MIXE in 1 5 out 2\n"
           "unit 2 DVSL in 2 out 3 4 set 2=1 3=0 6=50 16=4 17=8 18=0 19=3 32=0 33=0 26=5 68=100 "
           "64=1\n"
           "charge 2 level T 540 P 50 vf 0 flows 100 0\n"
           "unit 3 DIVI in 4 out 6 5 set 2=0 3=0.5 4=0.5\n"
           "cut 5\ndynamic\nsegment 60 step " +
           std::to_string(step) + "\n";
}

/// The job with its vessel holding vapour and liquid in its volume, not its liquid alone.
std::string twoPhase(std::string job)
{
    const std::size_t at = job.find(" 64=1");
    if (at != std::string::npos)
        job.erase(at, 5);
    return job;
}

/// The outlet of a vessel that holds n lbmol and turns over at its own rate: the mean over the
/// last step (dt min) of a run of t min of x(t) = x_end (1 - exp(-t / tau)), the draw a
/// flow-driven step prints.
double washoutMean(double xEnd, double tau, double t, double dt)
{
    return xEnd * (1.0 - tau / dt * (std::exp(-(t - dt) / tau) - std::exp(-t / tau)));
}

TEST_F(MiscibleHoldup, LiquidOnlyVesselFollowsItsWashout)
{
    // In the loop the recycle returns the holdup's own liquid: the vessel's 100 lbmol take in
    // 50 lbmol/h of methanol net and purge 50 lbmol/h of their own liquid, so x = 1 -
    // exp(-t / 120 min): 0.36748 as the mean over 50 to 60 min, 0.39094 over 59 to 60 min; some
    // 39 lbmol of the 50 fed stay in the vessel, the purge takes the rest. The vessel alone fed
    // 50/50 water and methanol at 100 lbmol/h turns over in 60 min: x = 0.5 (1 - exp(-t / 60)),
    // 0.03945 as the mean over its first 10 min; drawn as the heavier of the two liquids the
    // flash of the holdup with its inflow splits under SRK and `miscible`, it printed 0.0272.
    struct Case
    {
        const char* name;
        std::string job;
        double x;         ///< methanol's mole fraction in the vessel's outlet 4
        double tolerance; ///< of that fraction
    };
    const Case cases[] = {
        {"PR, miscible, 10-min steps", loopJob("PR", "miscible\n", "methanol", 10.0),
         washoutMean(1.0, 120.0, 60.0, 10.0), 1e-3},
        {"PR, miscible, 1-min steps", loopJob("PR", "miscible\n", "methanol", 1.0),
         washoutMean(1.0, 120.0, 60.0, 1.0), 1e-3},
        {"SRK, free water, 10-min steps", loopJob("SRK", "", "methanol", 10.0),
         washoutMean(1.0, 120.0, 60.0, 10.0), 1e-3},
        {"PR, miscible, a closed vessel of vapour and liquid",
         twoPhase(loopJob("PR", "miscible\n", "methanol", 10.0)),
         washoutMean(1.0, 120.0, 60.0, 10.0), 1e-3},
        {"SRK, miscible, the vessel alone for one step",
         "components water methanol\nmodel SRK SRK\nmiscible\n"
         "stream 2 T 540 P 50 flows 50 50\n"
         "unit 2 DVSL in 2 out 3 4 set 2=1 3=0 6=50 16=4 17=8 18=0 19=3 32=0 33=0 26=5 68=100 "
         "64=1\n"
         "charge 2 level T 540 P 50 vf 0 flows 100 0\n"
         "dynamic\nsegment 10 step 10\n",
         washoutMean(0.5, 60.0, 10.0, 10.0), 1.5e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(c.job);
        std::string csv, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const auto flows = componentFlows(csv);
        ASSERT_EQ(flows.count(4), 1u) << csv;
        const auto [water, methanol] = flows.at(4);
        EXPECT_NEAR(water + methanol, 100.0, 1e-2);
        EXPECT_NEAR(methanol / (water + methanol), c.x, c.tolerance);
        if (flows.count(5) == 0)
            continue;
        // Each unit that holds nothing gives out what it takes in, component by component.
        ASSERT_EQ(flows.count(2), 1u) << csv;
        ASSERT_EQ(flows.count(6), 1u) << csv;
        const auto [w1, m1] = flows.at(1);
        const auto [w2, m2] = flows.at(2);
        const auto [w5, m5] = flows.at(5);
        const auto [w6, m6] = flows.at(6);
        EXPECT_NEAR(w2, w1 + w5, 2e-3 * w2);
        EXPECT_NEAR(m2, m1 + m5, 2e-3 * m2);
        EXPECT_NEAR(w5 + w6, water, 1e-4 * water);
        EXPECT_NEAR(m5 + m6, methanol, 1e-4 * methanol);
    }
}

TEST_F(MiscibleHoldup, TwoLiquidsPrintedAsVapourFailByName)
{
    // Under `miscible` without the pair's k_ij, SRK splits water and methanol or ethanol at
    // 80 F and 50 psia into two liquids, PR water and acetone: the lighter, on the equation's
    // liquid root, would be printed as vapour (at 50 psia over a liquid whose bubble pressure is
    // some 2.4 psia). The steady mixer fails by name; so does the dynamic run, at the step the
    // phase is first printed, whatever the step, with the loop and without it.
    struct Case
    {
        const char* name;
        std::string job;
        int unit; ///< the unit that fails
    };
    const std::string steady = "components water methanol\nmodel SRK SRK\nmiscible\n"
                               "stream 1 T 540 P 50 flows 0 50\n"
                               "stream 5 T 540 P 50 flows 50 0\n"
                               "unit 1 MIXE in 1 5 out 2\n";
    const Case cases[] = {
        {"steady mixer, SRK, methanol", steady, 1},
        {"loop, SRK, methanol, 10-min steps", loopJob("SRK", "miscible\n", "methanol", 10.0), 1},
        {"loop, SRK, methanol, 1-min steps", loopJob("SRK", "miscible\n", "methanol", 1.0), 1},
        {"loop, SRK, ethanol", loopJob("SRK", "miscible\n", "ethanol", 10.0), 1},
        {"loop, PR, acetone", loopJob("PR", "miscible\n", "acetone", 10.0), 1},
        {"the vessel alone, SRK, methanol",
         "components water methanol\nmodel SRK SRK\nmiscible\n"
         "stream 2 T 540 P 50 flows 50 50\n"
         "unit 2 DVSL in 2 out 3 4 set 2=1 3=0 6=50 16=4 17=8 18=0 19=3 32=0 33=0 26=5 68=100 "
         "64=1\n"
         "charge 2 level T 540 P 50 vf 0 flows 100 0\n"
         "dynamic\nsegment 60 step 1\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(c.job);
        std::string csv, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(rc, 0) << log << summary;
        const std::string named = "unit " + std::to_string(c.unit) + " (";
        const std::size_t at = summary.find(named);
        ASSERT_NE(at, std::string::npos) << summary;
        EXPECT_NE(summary.find("is a liquid printed as vapour", at), std::string::npos) << summary;
        // What it would have printed is not calculated, nor anything downstream of it.
        const auto flows = componentFlows(csv);
        EXPECT_EQ(flows.count(c.unit == 1 ? 2 : 4), 0u) << csv;
        EXPECT_EQ(flows.count(6), 0u) << csv;
    }
}

} // namespace dynamic_miscible_holdup_test
