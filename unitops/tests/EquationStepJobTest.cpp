// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Equation-based dynamic runs (`dynamic equation`) run as a user's batch run ("VQ5 /R"): a
/// heated vessel of n-pentane and n-hexane (18/18 lbmol, Peng-Robinson) fed 2/2 lbmol/h of its
/// liquid and drawn 4 lbmol/h of vapour, its liquid held, over one hour:
/// - in one step of 60 min the equations find no answer: the run fails (exit status 1), the
///   summary names the step's failure, and the vessel, its outlets and the units downstream
///   print "not calculated", never the solve's last trial;
/// - in steps of 0.5 min the run stands, and its vessel keeps the moles its feed and draw give
///   by hand.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace equation_step_job_test {

using EquationStep = tav::test::JobRun;

/// The job: the vessel 8 ft x 14 ft, heated 500,000 Btu/h (thermal mode 1), its vapour drawn
/// 4 lbmol/h (flow type 0), its liquid outlet shut (flow type 7); the vapour cooled to 150 F
/// by a heater downstream.
std::string job(const char* step)
{
    return std::string("components n-pentane n-hexane\nmodel PR PR\n"
                       "stream 1 T 200F P 600psia flows 2 2\n"
                       "unit 1 DVSL in 1 out 2 3 set 2=1 3=500000 16=8 17=14 32=0 33=4 26=7\n"
                       "unit 2 HTXR in 2 out 4 set 4=150F\n"
                       "charge 1 level T 200F P 50psia vf 0 flows 18 18\n"
                       "dynamic equation\nsegment 60 step ") +
           step + "\n";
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
    ASSERT_EQ(runProgramFresh(job("60")), 1) << log;
    const std::string folder = home.path() + "/jobs/HEAT/";
    std::string summary, report, streams, units;
    ASSERT_TRUE(tav::readFile(folder + "ErrSum.Txt", summary)) << log;
    ASSERT_TRUE(tav::readFile(folder + "HEAT.doc", report)) << log;
    ASSERT_TRUE(tav::readFile(folder + "STREAMS.CSV", streams)) << log;
    ASSERT_TRUE(tav::readFile(folder + "UOPS.CSV", units)) << log;
    EXPECT_NE(summary.find("Equip.   1:  Error: the equation-based step did not converge"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Equip.   2:  Error: the equation-based step did not converge"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("unit 1 failed at 60 min"), std::string::npos) << summary;
    EXPECT_NE(summary.find("the calculation did not converge"), std::string::npos) << summary;
    for (const char* label : {"Vessel temperature  F  not calculated",
                              "Vessel pressure reached  psia not calculated",
                              "Light-liquid holdup  lbmol not calculated"})
        EXPECT_NE(report.find(label), std::string::npos) << label << "\n" << report;
    // The feed is given and prints; the vessel's outlets and the heater's are the failed step's.
    const std::vector<std::string> feed = csvRow(streams, "1");
    ASSERT_FALSE(feed.empty()) << streams;
    EXPECT_EQ(feed.back(), "");
    for (const char* id : {"2", "3", "4"}) {
        const std::vector<std::string> row = csvRow(streams, id);
        ASSERT_FALSE(row.empty()) << id << "\n" << streams;
        EXPECT_EQ(row.back(), "not calculated") << id;
    }
    for (const char* id : {"1", "2"}) {
        const std::vector<std::string> row = csvRow(units, id);
        ASSERT_GT(row.size(), 2u) << id << "\n" << units;
        EXPECT_EQ(row[2], "not calculated") << id;
    }
}

TEST_F(EquationStep, ShortStepsKeepTheVesselsMoles)
{
    ASSERT_EQ(runProgramFresh(job("0.5")), 0) << log;
    DVESL_INPUT r {};
    ASSERT_TRUE(readDvslRecord(1, r));
    // By hand: 36 lbmol charged, 4 lbmol/h fed and 4 lbmol/h drawn over the hour: 36 lbmol held;
    // the feed is 2/2 and the vapour drawn is the lighter, so n-pentane falls below 18 + 2 - 2.
    EXPECT_NEAR(double(r.total[0]) + r.total[1], 36.0, 0.01);
    EXPECT_LT(r.total[0], 18.0);
    std::printf("holdup %.5f %.5f T %.4f P %.4f\n", r.total[0], r.total[1], r.T, r.P);
}

} // namespace equation_step_job_test
