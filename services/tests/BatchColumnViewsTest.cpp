// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column's results in the report of a user's run ("VQ5 /R" of a tavjob-written job
/// with its report settings choosing the batch column results, histories and holdups): each
/// step's charge, accumulators and pot, each step's history with its recorded stage named
/// "Stg   3 L", and the stage holdups each step leaves.
#include "engine/EngUnits.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/tests/RunJobSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace batch_column_views_test {

const char* const ViewsPolyK = "3 0 0\n4 -5.106853 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n";
const char* const ViewsJob =
    "job BVIEW\ncomponents 4 5\nmodel 1 3\n"
    "unit 1 BATC out 2 3 set 2=4 3=2 4=1 5=1 6=1 8=0 9=14.696 35=1\n"
    "batchstep 1 1 startup 2 first 0 2 second 0 10 dt 0.05 time 0.5 record 5 "
    "history 3 0 charge 530 14.696 40 60\n"
    "batchstep 1 2 startup 0 first 0 4 second 0 8 dt 0.05 time 0.5 record 5 "
    "history 3 0 charge 530 14.696 5 5\n";

std::vector<std::string> viewLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

int countOf(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

TEST(BatchColumnViews, ReportShowsStepsHistoriesAndHoldups)
{
    tav::test::RunJobSession job;
    job.dataFiles = {{"POLYK", ViewsPolyK}};
    ASSERT_TRUE(job.run(job.home.writeFile("bview.txt", ViewsJob), "BVIEW", [](REPORT_SET& r) {
        tav::report::set(r, 334, 1); // batch column results
        tav::report::set(r, 336, 1); // their histories
        tav::report::set(r, 338, 1); // holdups
        r.bytes[304] = 1;            // composition block 1
    }));
    const std::vector<std::string> lines = viewLines(job.report);

    // The step views: both steps, each with its charge (step 1 the pot charge, step 2 the pot
    // addition), the accumulator, the pot and the current distillate.
    EXPECT_EQ(countOf(lines, "Results of batch column 1"), 1) << job.report;
    EXPECT_EQ(countOf(lines, "Operation step 1"), 1);
    EXPECT_EQ(countOf(lines, "Operation step 2"), 1);
    // Each in the stream table and the property table.
    EXPECT_EQ(countOf(lines, "Pot charge"), 2);
    EXPECT_EQ(countOf(lines, "Pot addition"), 2);

    // The histories: each step's start, then its recording times; 10 increments recorded
    // every 5th (1, 6) and the last (10): three times after the start, each with the stage 3
    // liquid beside the accumulator, pot and distillate.
    EXPECT_EQ(countOf(lines, "History of operation step 1"), 1);
    EXPECT_EQ(countOf(lines, "History of operation step 2"), 1);
    EXPECT_EQ(countOf(lines, "Start of the step"), 2);
    EXPECT_EQ(countOf(lines, "top liquid to vapour ratio"), 6);
    EXPECT_EQ(countOf(lines, "Stg   3 L"), 8) << "two steps of four recording times";
    // The step's reflux ratio at each time; the second step's times run on from the first
    // step's 0.5 h (increments 1, 6 and 10 of 0.05 h).
    EXPECT_EQ(countOf(lines, "Time       0.3000   top liquid to vapour ratio     2.0000"), 1);
    EXPECT_EQ(countOf(lines, "Time       0.5500   top liquid to vapour ratio     4.0000"), 1);
    EXPECT_EQ(countOf(lines, "Time       1.0000   top liquid to vapour ratio     4.0000"), 1);

    // The holdups: every stage above the pot holds 1 lbmol at the end of each step.
    EXPECT_EQ(countOf(lines, "Stage holdups of batch column 1"), 1);
    EXPECT_EQ(countOf(lines, "operation step 1: stage holdups at its end"), 1);
    EXPECT_EQ(countOf(lines, "operation step 2: stage holdups at its end"), 1);
    int totals = 0;
    for (const std::string& l : lines) {
        if (l.find(" Total  ") != 0)
            continue;
        double m = 0, w = 0;
        ASSERT_EQ(std::sscanf(l.c_str(), " Total %lf %lf", &m, &w), 2) << l;
        EXPECT_NEAR(m, Get_Mass(1.0), 1e-4 * Get_Mass(1.0)) << l;
        ++totals;
    }
    EXPECT_EQ(totals, 6) << "three stages above the pot in each of two steps";

    // The equipment results carry the table of the operation steps: both steps side by side
    // with their reflux ratios, time steps and elapsed times.
    EXPECT_EQ(countOf(lines, " Operation steps"), 1);
    char row[120];
    std::snprintf(row, sizeof row, "%-22s %12d %12d", "Operation step", 1, 2);
    EXPECT_EQ(countOf(lines, row), 1) << row;
    std::snprintf(row, sizeof row, "%-22s %12.4f %12.4f", "Condenser target", 2.0, 4.0);
    EXPECT_EQ(countOf(lines, row), 1) << row;
    std::snprintf(row, sizeof row, "%-22s %12.4f %12.4f",
                  (std::string("Time step  ") + Get_Eng_Str(40)).c_str(), Get_Time(0.05),
                  Get_Time(0.05));
    EXPECT_EQ(countOf(lines, row), 1) << row;
    std::snprintf(row, sizeof row, "%-22s %12.4f %12.4f",
                  (std::string("Elapsed time  ") + Get_Eng_Str(40)).c_str(), Get_Time(0.5),
                  Get_Time(0.5));
    EXPECT_EQ(countOf(lines, row), 1) << row;
    EXPECT_EQ(countOf(lines, "Side draws and side heaters"), 0) << "no side draw or heater";
}

/// The step numbers of each heading row of the operation-step table.
std::vector<std::vector<int>> stepHeadings(const std::vector<std::string>& lines)
{
    std::vector<std::vector<int>> blocks;
    for (const std::string& l : lines) {
        if (l.rfind("Operation step ", 0) != 0 || l.size() < 23)
            continue;
        std::istringstream in(l.substr(22));
        std::vector<int> steps;
        for (int n = 0; in >> n;)
            steps.push_back(n);
        blocks.push_back(steps);
    }
    return blocks;
}

// Nine steps go into the equipment results four a block: three blocks, the last with step 9
// alone. The column's side heater (stage 3) brings the side rows, and the duty of step 2
// shows in its column of the first block.
TEST(BatchColumnViews, OperationTableInBlocksOfFourWithTheSideHeater)
{
    std::string job = "job BSTEPS\ncomponents 4 5\nmodel 1 3\n"
                      "unit 1 BATC out 2 3 set 2=5 3=9 4=1 5=2 6=1 8=0 9=14.696 24=3\n"
                      "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 0.1 "
                      "charge 530 14.696 40 60\n";
    for (int s = 2; s <= 9; ++s)
        job += "batchstep 1 " + std::to_string(s) + " startup 0 first 0 3 second 0 10 dt 0.05 " +
               "time 0.1" + (s == 2 ? " heater 50000" : "") + "\n";
    tav::test::RunJobSession run;
    run.dataFiles = {{"POLYK", ViewsPolyK}};
    ASSERT_TRUE(run.run(run.home.writeFile("bsteps.txt", job), "BSTEPS"));
    const std::vector<std::string> lines = viewLines(run.report);

    const std::vector<std::vector<int>> blocks = stepHeadings(lines);
    ASSERT_EQ(blocks.size(), 3u) << run.report;
    EXPECT_EQ(blocks[0], (std::vector<int> {1, 2, 3, 4}));
    EXPECT_EQ(blocks[1], (std::vector<int> {5, 6, 7, 8}));
    EXPECT_EQ(blocks[2], (std::vector<int> {9}));
    EXPECT_EQ(countOf(lines, "Side draws and side heaters"), 3);

    // The duty row only where a step of the block has a duty: in the first block, step 2.
    int duties = 0;
    for (const std::string& l : lines) {
        if (l.rfind("Side 1 duty", 0) != 0)
            continue;
        ++duties;
        char unit[16] = {};
        double v[4] = {};
        ASSERT_EQ(std::sscanf(l.c_str(), "Side 1 duty %15s %lf %lf %lf %lf", unit, &v[0], &v[1],
                              &v[2], &v[3]),
                  5)
            << l;
        EXPECT_STREQ(unit, Get_Heat_Rate_Str());
        EXPECT_EQ(v[0], 0.0);
        EXPECT_NEAR(v[1], Get_Heat_Rate(50000.0), 1e-3 * Get_Heat_Rate(50000.0)) << l;
        EXPECT_EQ(v[2], 0.0);
        EXPECT_EQ(v[3], 0.0);
    }
    EXPECT_EQ(duties, 1);
}

} // namespace batch_column_views_test
