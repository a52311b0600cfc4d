// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Equation-based dynamic runs (`dynamic equation`) run as a user's batch run ("VQ5 /R"), on a
/// heated vessel of n-pentane and n-hexane (18/18 lbmol, Peng-Robinson, 500,000 Btu/h) fed 2/2
/// lbmol/h of its liquid and drawn 4 lbmol/h of vapour, its liquid held, over one hour:
/// - a step whose equations find no answer within the passes given fails the run (exit status
///   1): the summary names the step's failure, and the units it calculated, their outlets and
///   the units downstream print "not calculated", never the solve's last trial (and so for a
///   nitrogen vessel vented through a control valve), and the vessel's record keeps the state
///   the step started from (500,000 Btu/h over a first step of 0.01 min: 83.33 Btu);
/// - one step of 60 min gives the vessel's holdup that steps of 0.5 min give, each keeping the
///   moles its feed and draw give by hand.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace equation_step_job_test {

using EquationStep = tav::test::JobRun;

/// The job: the vessel `size` (parameters 16 and 17, diameter and length in ft), heated 500,000
/// Btu/h (thermal mode 1), its vapour drawn 4 lbmol/h (flow type 0), its liquid outlet shut (flow
/// type 7); its vapour cooled to 150 F by a heater downstream.
std::string job(const char* size, const char* step, const char* more = "", const char* first = "")
{
    return std::string("components n-pentane n-hexane\nmodel PR PR\n"
                       "stream 1 T 200F P 600psia flows 2 2\n"
                       "unit 1 DVSL in 1 out 2 3 set 2=1 3=500000 ") +
           size +
           " 32=0 33=4 26=7\n"
           "unit 2 HTXR in 2 out 4 set 4=150F\n"
           "charge 1 level T 200F P 50psia vf 0 flows 18 18\n" +
           more + "dynamic equation\n" + first + "segment 60 step " + step + "\n";
}

/// The cells of the CSV line of `table` whose second cell is `id`.
std::vector<std::string> csvRow(const std::string& table, const std::string& id)
{
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted) {
                cells.push_back(cell);
                cell.clear();
            } else
                cell += c;
        }
        cells.push_back(cell);
        if (cells.size() > 2 && cells[1] == id)
            return cells;
    }
    return {};
}

TEST_F(EquationStep, AStepThatDoesNotConvergeLeavesItsUnitsNotCalculated)
{
    struct Case
    {
        const char* name;
        std::string job;
        std::vector<const char*> failed;   ///< the units the step's failure fails
        std::vector<const char*> notShown; ///< the outlets it leaves not calculated
        /// The heat since time zero [Btu] of the state the failed step started from, which the
        /// vessel's record keeps; NaN where that step was the run's first, which writes none.
        double heat = std::nan("");
    };
    const Case cases[] = {
        {"a heated vessel given one pass",
         job("16=8 17=14", "60", "convergence passes 1\n"),
         {"1", "2"},
         {"2", "3", "4"}},
        {"a heated vessel given one pass after a short step",
         job("16=8 17=14", "60", "convergence passes 1\n", "segment 0.01 step 0.01\n"),
         {"1", "2"},
         {"2", "3", "4"},
         500000.0 * 0.01 / 60.0},
        {"a nitrogen vessel vented through a valve, given two passes",
         "components nitrogen\nmodel PR PR\nstream 1 T 80F P 500psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 2=1 3=0\n"
         "unit 2 CVAL in 2 out 4 set 2=5 4=1 6=14.7 11=50 20=1 37=4\n"
         "unit 3 HTXR in 4 out 5 set 4=150F\n"
         "charge 1 T 80F P 500psia flows 1\nconvergence passes 2\n"
         "dynamic equation\nsegment 4 step 1\n",
         {"1", "3"},
         {"2", "3", "4", "5"}},
    };
    const std::string folder = home.path() + "/jobs/HEAT/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job), 1) << log;
        std::string summary, report, streams, units;
        ASSERT_TRUE(tav::readFile(folder + "ErrSum.Txt", summary)) << log;
        ASSERT_TRUE(tav::readFile(folder + "HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(folder + "STREAMS.CSV", streams)) << log;
        ASSERT_TRUE(tav::readFile(folder + "UOPS.CSV", units)) << log;
        EXPECT_NE(summary.find("the calculation did not converge"), std::string::npos) << summary;
        EXPECT_NE(summary.find("Error: unit 1 failed at"), std::string::npos) << summary;
        for (const char* id : c.failed) {
            EXPECT_NE(summary.find("Equip.   " + std::string(id) +
                                   ":  Error: the equation-based step did not converge"),
                      std::string::npos)
                << id << "\n"
                << summary;
            const std::vector<std::string> row = csvRow(units, id);
            ASSERT_GT(row.size(), 2u) << id << "\n" << units;
            EXPECT_EQ(row[2], "not calculated") << id;
        }
        for (const char* label : {"Vessel temperature  F  not calculated",
                                  "Vessel pressure reached  psia not calculated"})
            EXPECT_NE(report.find(label), std::string::npos) << label << "\n" << report;
        // The feed is given and prints; the outlets are the failed step's.
        const std::vector<std::string> feed = csvRow(streams, "1");
        ASSERT_FALSE(feed.empty()) << streams;
        EXPECT_EQ(feed.back(), "");
        for (const char* id : c.notShown) {
            const std::vector<std::string> row = csvRow(streams, id);
            ASSERT_FALSE(row.empty()) << id << "\n" << streams;
            EXPECT_EQ(row.back(), "not calculated") << id;
        }
        // The vessel's record, which a rerun or a continuation reads, keeps the state the
        // failed step started from, never the solve's last trial.
        DVESL_INPUT r {};
        const bool kept = readDvslRecord(1, r);
        if (std::isnan(c.heat)) {
            EXPECT_FALSE(kept) << r.params[49];
        } else {
            ASSERT_TRUE(kept);
            EXPECT_NEAR(r.params[49], c.heat, 1e-3 * c.heat);
            EXPECT_NEAR(double(r.total[0]) + r.total[1], 36.0, 1e-3);
            EXPECT_NEAR(r.T, 659.67, 0.1);
        }
    }
}

TEST_F(EquationStep, OneLongStepGivesTheHoldupShortStepsGive)
{
    // Two vessels: 8 ft x 14 ft keeps some liquid (some 1.8 lbmol at 348 F), 10 ft x 20 ft boils
    // it all away within the hour (372 F). A long step whose draw took the make-up of the start
    // drew the vapour of the pentane-rich start all hour: 17.51 lbmol of n-pentane and 378.1 F
    // in the larger vessel, where short steps give 17.84 and 372.1.
    for (const char* size : {"16=8 17=14", "16=10 17=20"}) {
        SCOPED_TRACE(size);
        struct End
        {
            double pentane, hexane, T;
        };
        std::vector<End> ends;
        for (const char* step : {"0.5", "60"}) {
            SCOPED_TRACE(step);
            ASSERT_EQ(runProgramFresh(job(size, step)), 0) << log;
            DVESL_INPUT r {};
            ASSERT_TRUE(readDvslRecord(1, r));
            // By hand: 36 lbmol charged, 4 lbmol/h fed and 4 lbmol/h drawn over the hour; the feed
            // is 2/2 and the vapour drawn the lighter, so n-pentane falls below 18 + 2 - 2.
            EXPECT_NEAR(double(r.total[0]) + r.total[1], 36.0, 0.005);
            EXPECT_LT(r.total[0], 18.0);
            ends.push_back({r.total[0], r.total[1], r.T});
        }
        ASSERT_EQ(ends.size(), 2u);
        // Within a tenth of a per cent of each component, and a degree.
        EXPECT_NEAR(ends[1].pentane, ends[0].pentane, 1e-3 * ends[0].pentane);
        EXPECT_NEAR(ends[1].hexane, ends[0].hexane, 1e-3 * ends[0].hexane);
        EXPECT_NEAR(ends[1].T, ends[0].T, 1.0);
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_NE(summary.find("Note: an equation-based step taken in shorter steps for a vessel's "
                               "draws. Its step of 60 min at 0 min was taken in"),
                  std::string::npos)
            << summary;
    }
}

} // namespace equation_step_job_test
