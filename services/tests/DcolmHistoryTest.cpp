// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic column's history printout and the curve reader of its chart, on the history file
/// "$DCHIS" of a tower of a tavjob-written job: the printed values equal the records, the point
/// limit of the reader (60000 records keep 49999 pairs, message 3566), the interval, and the
/// tables in blocks by the report width.
#include "services/batch/DcolmHistory.h"

#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/UpCalls.h"
#include "engine/formstate.h"
#include "engine/thermo/CompRecords.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "services/batch/DcolmFiles.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace dcolm_history_test {

short pickTower(short* ids, short)
{
    ids[0] = 2;
    return 1;
}

class DcolmHistoryPrint : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        open("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
             "unit 2 TOWR in 1 out 2 3 set 2=6 3=3 8=4 12=400 13=5 14=5 15=0 16=1 17=2.5 21=4 "
             "22=30 28=-2\n");
    }
    void TearDown() override
    {
        pFcnSelUop = nullptr;
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    /// n recording times 0.01 h apart: top, bottom and the liquid of stage 3.
    static void writeHistory(long n)
    {
        (void)Remove_DCOLM_FileHandle(2, DcolmHistory);
        short cached = 0, existed = 0;
        const int fd = Get_DCOLM_FileHandle(2, DcolmHistory, &cached, &existed);
        ASSERT_GE(fd, 0);
        long r = 0;
        for (long k = 0; k < n; ++k) {
            const float t = 0.01f * float(k);
            tav::dcolm::HistoryRecord top;
            top.time = t;
            top.kind = tav::dcolm::HistoryTop;
            top.x[0] = 4;
            top.x[1] = 2.5f + 0.001f * float(k); // reflux ratio
            top.x[2] = -5.0e5f;                  // condenser duty
            top.x[5] = 20.0f;                    // distillate moles
            top.x[7] = 520.0f;                   // stage 1 temperature
            top.comp = {5, 15, 0.0005f, 0};
            ASSERT_TRUE(tav::dcolm::putHistoryRecord(fd, r++, top, 4));
            if (n > 1000)
                continue;
            tav::dcolm::HistoryRecord bottom;
            bottom.time = t;
            bottom.kind = tav::dcolm::HistoryBottom;
            bottom.x[0] = 2.0e6f; // reboiler duty
            bottom.x[1] = 80.0f;  // bottoms moles
            bottom.x[3] = 700.0f;
            bottom.comp = {0, 10, 40, 30};
            ASSERT_TRUE(tav::dcolm::putHistoryRecord(fd, r++, bottom, 4));
            tav::dcolm::HistoryRecord stage;
            stage.time = t;
            stage.kind = tav::dcolm::HistoryStage;
            stage.stage = 3;
            stage.x[0] = 100.0f;
            stage.x[1] = 600.0f;
            stage.x[5] = 1.5f;    // liquid mole holdup
            stage.x[6] = 0.0005f; // a small liquid volume holdup
            stage.comp = {1, 30, 40, 29};
            ASSERT_TRUE(tav::dcolm::putHistoryRecord(fd, r++, stage, 4));
        }
        if (!cached)
            ::close(fd);
        Close_f_DCOLM();
    }
};

TEST_F(DcolmHistoryPrint, ReaderKeepsTheFirstPairsItHoldsAndTheIntervalsPoints)
{
    writeHistory(60000);
    std::vector<float> buffer;
    long pairs = 0;
    const auto lines = tav::test::reportLines(
        [&] { pairs = tav::dcolm::readHistoryCurve(2, 11, 0, 1, 0, 0, 0, buffer, 1); });
    EXPECT_EQ(pairs, 49999);
    EXPECT_EQ(buffer.size(), 99998u);
    EXPECT_FLOAT_EQ(buffer[2 * 49998], 0.01f * 49998) << "the first 49999 records";
    EXPECT_FLOAT_EQ(buffer[2 * 49998 + 1], 2.5f + 0.001f * 49998);
    int tooMany = 0;
    for (const std::string& l : lines)
        tooMany += l.find("Too many points for one plot") != std::string::npos ? 1 : 0;
    EXPECT_EQ(tooMany, 1);

    // Interval 10 over 25 times: the first, every tenth and the last.
    writeHistory(25);
    buffer.clear();
    EXPECT_EQ(tav::dcolm::readHistoryCurve(2, 11, 0, 1, 0, 0, 1, buffer, 10), 4);
    const float minutes[4] = {0.0f, 6.0f, 12.0f, 14.4f}; // 0, 0.1, 0.2 and 0.24 h
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(buffer[std::size_t(2 * k)], minutes[k], 1e-4) << k;
}

TEST_F(DcolmHistoryPrint, PrintoutEqualsTheHistoryInBlocksByTheReportWidth)
{
    writeHistory(3);
    // Every point; the top, the bottom and stage 3 liquid; mole fractions, temperature,
    // reflux ratio, condenser and reboiler duties, liquid volume holdup; four components.
    tav::HeadlessFormRunner::Step step;
    step.form = "PR_DCOLM";
    step.answer = 1;
    step.values = {{7001, "1"}, {7002, "1"}, {7008, "1"}, {7013, "1"}, {7014, "1"},
                   {7019, "1"}, {7011, "1"}, {7032, "1"}, {7033, "1"}, {7042, "3"},
                   {7053, "1"}, {7054, "2"}, {7055, "3"}, {7056, "4"}};
    tav::headlessFormRunner().queue(step);
    pFcnSelUop = &pickTower;
    tav::headlessHost().clear();
    const std::vector<std::string> lines = tav::test::reportLines([] { Print_Dcolm_History(1); });
    EXPECT_EQ(tav::headlessHost().statusText(0), tav::messageText(1815)) << "while it reads";
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    ASSERT_EQ(Get_Rpt_Cols(), 80);
    // Compositions in blocks of (80 - 10) / 21 = 3 components: two blocks for each of the
    // three places.
    int heads = 0;
    for (const std::string& l : lines)
        heads += l.rfind("Component", 0) == 0 ? 1 : 0;
    EXPECT_EQ(heads, 6) << all;
    // The distillate 5, 15, 0.0005, 0 of 20.0005 as mole fractions: 0.0005 / 20.0005 is below
    // 0.001, so it prints in exponent form.
    char row[200];
    std::snprintf(row, sizeof row, "%9.4f %14.5f      %14.5f      %14.5e", 0.01, 5 / 20.0005,
                  15 / 20.0005, 0.0005 / 20.0005);
    const auto has = [&lines](const char* text) {
        std::string t(text);
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return std::find(lines.begin(), lines.end(), t) != lines.end();
    };
    EXPECT_TRUE(has(row)) << row << "\n" << all;
    // The fourth component in the next block.
    std::snprintf(row, sizeof row, "%9.4f %14.5f", 0.01, 0.0);
    EXPECT_TRUE(has(row)) << row;
    // Scalars of the top in one block of (80 - 20) / 15 = 4: temperature, reflux ratio and
    // condenser duty.
    std::snprintf(row, sizeof row, "%9.4f %14.4f %14.4f %14.4f", 0.02, Get_Temperature(520.0),
                  2.502, Get_Heat_Rate(-5.0e5));
    EXPECT_TRUE(has(row)) << row << "\n" << all;
    // The stage's liquid volume holdup 0.0005 ft3 in fixed form in the scalar table.
    std::snprintf(row, sizeof row, "%9.4f %14.4f %14.4f", 0.0, Get_Temperature(600.0),
                  Get_Liq_Vol(0.0005));
    EXPECT_TRUE(has(row)) << row << "\n" << all;
}

// The top's mole fractions of four components and four of its scalars (temperature, reflux
// ratio, condenser duty, distillate rate) on reports of 73 and 80 characters: compositions
// three a block at both widths ((73 - 10) / 21 = (80 - 10) / 21 = 3), scalars three a block at
// 73 ((73 - 20) / 15 = 3: two blocks) and four at 80 (one block).
TEST_F(DcolmHistoryPrint, ReportWidthSetsTheColumnsOfABlock)
{
    writeHistory(3);
    unsigned char selection[184] = {};
    auto word = [&](int at, short v) { std::memcpy(selection + at, &v, sizeof v); };
    word(0, 1);
    for (short code : {0, 6, 11, 12, 15})
        word(2 + 2 * code, 1);
    word(62, 1);
    for (short c = 1; c <= 4; ++c)
        word(104 + 2 * (c - 1), c);
    const std::string timeUnit = tav::messageText(2313);
    struct Case
    {
        int width, compositionBlocks, scalarBlocks;
    };
    for (const Case& c : {Case {73, 2, 2}, Case {80, 2, 1}}) {
        const std::vector<std::string> lines =
            tav::test::reportLines([&] { tav::dcolm::printHistoryTables(2, selection, c.width); });
        int heads = 0, unitLines = 0;
        for (const std::string& l : lines) {
            heads += l.rfind("Component", 0) == 0 ? 1 : 0;
            unitLines += !timeUnit.empty() && l.rfind(timeUnit, 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(heads, c.compositionBlocks) << c.width;
        EXPECT_EQ(unitLines, c.compositionBlocks + c.scalarBlocks) << c.width;
        // The first time of the scalar table: temperature, reflux ratio, condenser duty and,
        // at 80, the distillate rate in the same row.
        char row[200];
        if (c.width == 73)
            std::snprintf(row, sizeof row, "%9.4f %14.4f %14.4f %14.4f", 0.0,
                          Get_Temperature(520.0), 2.5, Get_Heat_Rate(-5.0e5));
        else
            std::snprintf(row, sizeof row, "%9.4f %14.4f %14.4f %14.4f %14.4f", 0.0,
                          Get_Temperature(520.0), 2.5, Get_Heat_Rate(-5.0e5), Get_Mole_Rate(20.0));
        EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(row)), lines.end())
            << c.width << "\n"
            << row;
    }
}

TEST_F(DcolmHistoryPrint, HoldupReportSharesEachStagesHoldupByItsFlows)
{
    (void)Remove_DCOLM_FileHandle(2, DcolmProfile);
    Close_f_DCOLM();
    std::string printed;
    for (const std::string& l : tav::test::reportLines([] { Print_DCOLM_Holdups(2); }))
        printed += l + "\n";
    EXPECT_NE(printed.find(tav::messageText(812, 2).substr(1)), std::string::npos) << printed;

    // Six stages: stage 3's liquid 1, 30, 40, 29 lbmol/h holding 1.5 lbmol, its vapour 10, 10,
    // 0, 0 holding 0.2 lbmol.
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(2, DcolmProfile, &cached, &existed);
    ASSERT_GE(fd, 0);
    for (short s = 1; s <= 6; ++s) {
        const float vapour[4] = {10, 10, 0, 0}, liquid[4] = {1, 30, 40, 29};
        ASSERT_EQ(puttray(short(fd), 4, s, 600.0, 400.0, 1.0, vapour, liquid), 0);
    }
    if (!cached)
        ::close(fd);
    std::FILE* f = KVDIRfopen(2, "AH", "w");
    ASSERT_TRUE(f);
    std::vector<tav::dcolm::StageHoldup> held(6);
    for (int s = 0; s < 6; ++s) {
        held[std::size_t(s)].stage = s + 1;
        held[std::size_t(s)].liquidMoles = s == 2 ? 1.5 : 1.0;
        held[std::size_t(s)].vapourMoles = s == 2 ? 0.2 : 0.0;
    }
    tav::dcolm::writeStageHoldups(f, held);
    std::fclose(f);
    Close_f_DCOLM();
    const std::vector<std::string> lines = tav::test::reportLines([] { Print_DCOLM_Holdups(2); });
    // The third stage block: its second component holds 30 / 100 x 1.5 = 0.45 lbmol of liquid
    // and 10 / 20 x 0.2 = 0.1 lbmol of vapour; the totals are the stage's holdups.
    int block = 0;
    std::vector<double> second, total;
    for (const std::string& l : lines) {
        if (l.rfind(" Stage ", 0) == 0 && l.find("holdups") == std::string::npos)
            ++block;
        if (block != 3)
            continue;
        std::vector<double> v = tav::test::numbersAfter({l}, " ");
        if (l.rfind(" Total", 0) == 0)
            total = tav::test::numbersAfter({l}, "Total");
        else if (second.empty() && v.size() == 4 && std::fabs(v[0] - Get_Mass(0.45)) < 1e-4)
            second = v;
    }
    ASSERT_EQ(second.size(), 4u) << "the second component's line of stage 3";
    EXPECT_NEAR(second[2], Get_Mass(0.1), 1e-5);
    EXPECT_NEAR(second[1] / second[0], cmp[1]->mw, 1e-3) << "its mass by its molecular weight";
    ASSERT_EQ(total.size(), 4u);
    EXPECT_NEAR(total[0], Get_Mass(1.5), 1e-4);
    EXPECT_NEAR(total[2], Get_Mass(0.2), 1e-5);

    // The spreadsheet's table: a row per stage, phase and component and each phase's total,
    // the same shares (0.45 lbmol of liquid and 0.1 lbmol of vapour of stage 3's second
    // component, the totals 1.5 and 0.2 lbmol), each mass the amount times the molecular weight.
    const std::string text = tav::test::csvTableText("HOLDUPS.CSV", [] { Print_DCOLM_Holdups(2); });
    const auto csv = tav::test::CsvTableReader::parse(text);
    ASSERT_EQ(csv.fault(), "") << text;
    EXPECT_EQ(csv.rows.size(), std::size_t(6 * 2 * 5)) << text;
    const std::string moles = std::string("Amount ") + Get_Mole_Str(),
                      mass = std::string("Mass ") + Get_Mass_Str();
    const int stage = csv.column("Stage"), phase = csv.column("Phase"),
              component = csv.column("Component"), amount = csv.column(moles),
              weight = csv.column(mass);
    ASSERT_TRUE(stage >= 0 && phase >= 0 && component >= 0 && amount >= 0 && weight >= 0) << text;
    // Stage 3's rows of each phase in their order: the components, then the total.
    const struct
    {
        const char* phase;
        std::size_t row; ///< 1 the second component, 4 the total
        double lbmol;
    } cases[] = {{"Liquid", 1, 0.45}, {"Vapour", 1, 0.1}, {"Liquid", 4, 1.5}, {"Vapour", 4, 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + " " + std::to_string(c.row));
        std::vector<const std::vector<std::string>*> rows;
        for (const auto& row : csv.rows)
            if (row[std::size_t(stage)] == "3" && row[std::size_t(phase)] == c.phase)
                rows.push_back(&row);
        ASSERT_EQ(rows.size(), 5u) << text;
        const auto& found = *rows[c.row];
        EXPECT_EQ(found[std::size_t(component)] == "Total", c.row == 4);
        EXPECT_NEAR(std::atof(found[std::size_t(amount)].c_str()), Get_Mass(c.lbmol), 1e-5);
        if (c.row == 1)
            EXPECT_NEAR(std::atof(found[std::size_t(weight)].c_str()),
                        Get_Mass(c.lbmol * cmp[1]->mw), 1e-4);
    }
}

} // namespace dcolm_history_test
