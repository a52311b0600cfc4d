// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's holdup profile report against holdups worked by hand: a
/// three-stage column (condenser 1 lbmol, one tray 2 lbmol, the pot) whose last step left liquid
/// of 1 : 2 : 3 : 4 on every stage.
#include "previous/legacycalc/tools/BatchColumnReports.h"

#include "basekit/NkRptDoc.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/columns/BatchColumn.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/BatchSteps.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace vq4::batch::reports_test {

class PreviousBatchReports : public vq4::test::PreviousRunFixture
{
protected:
    static std::vector<std::string> report(short unit, bool steps = false)
    {
        vq4::Open_Report(nullptr, 0);
        if (steps)
            batch_step_results(unit, 1, 1, 0);
        else
            batch_holdup_profile(unit);
        return take();
    }
    static std::vector<std::string> history(short unit)
    {
        vq4::Open_Report(nullptr, 0);
        batch_detailed_history(unit, 1, 1, 0);
        return take();
    }
    static std::vector<std::string> take()
    {
        std::vector<std::string> lines = *vq4::currentReport()->GetRptArray();
        vq4::Close_Report(0);
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        return lines;
    }
    /// The numbers after the label of the first line that starts with it (after blanks).
    static std::vector<double>
    numbersAfter(const std::vector<std::string>& lines, const std::string& label, int skip = 0)
    {
        for (const std::string& l : lines) {
            const std::size_t at = l.find_first_not_of(' ');
            if (at == std::string::npos || l.compare(at, label.size(), label) != 0 || skip-- > 0)
                continue;
            std::istringstream in(l.substr(at + label.size()));
            std::vector<double> v;
            for (double x; in >> x;)
                v.push_back(x);
            return v;
        }
        return {};
    }
};

TEST_F(PreviousBatchReports, HoldupProfileOfTheLastStep)
{
    // Unit parameters: 3 stages, 1 step, tray holdup 2, condenser holdup 1, in moles.
    writeJob("job JOB1\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
             "unit 1 MIXE in 1 out 2 set 2=3 3=1 4=2 5=1 6=1\n");
    start();
    const std::vector<std::string> missing = report(1);
    bool told = false;
    for (const std::string& l : missing)
        told = told || l.find("profile file 0 cannot be opened") != std::string::npos;
    EXPECT_TRUE(told) << "message 812 without a profile";

    Batch_Alloc();
    bfig->param(2) = 3.0f;
    towr::towr_reset_globals();
    towr::nstage = 3;
    towr::towr_alloc_arrays();
    for (std::size_t j = 0; j < 3; ++j) {
        towr::t[j] = 520.0f;
        towr::p[j] = 100.0f;
        for (std::size_t i = 0; i < 4; ++i)
            towr::fl[j * 4 + i] = float(i + 1);
    }
    batch_profile_save(1, 1);
    towr::towr_free();
    Batch_Free();

    const std::vector<std::string> lines = report(1);
    // Stage 1 holds 1 lbmol, stage 2 2 lbmol; each component x_i = i / 10 of it.
    const std::vector<double> total1 = numbersAfter(lines, "Total"),
                              total2 = numbersAfter(lines, "Total", 1);
    ASSERT_EQ(total1.size(), 2u);
    ASSERT_EQ(total2.size(), 2u);
    EXPECT_NEAR(total2[0] / total1[0], 2.0, 1e-4) << "the tray holds twice the condenser";
    EXPECT_EQ(numbersAfter(lines, "Total", 2).size(), 0u) << "no block for the pot";
    char name[40] = {};
    Get_Compi_Name(3, name);
    std::string label(name);
    label.erase(label.find_last_not_of(' ') + 1);
    const std::vector<double> last = numbersAfter(lines, label);
    ASSERT_EQ(last.size(), 4u) << label;
    EXPECT_NEAR(last[0] / total1[0], 0.4, 1e-4);
    EXPECT_NEAR(last[1], 0.4, 1e-5) << "mole fraction";
}

// The step results of one step: the first receiver's 1 + 2 lbmol, the pot's 4 x 4 and the last
// distillate as streams of the stream table, after the step's heading.
TEST_F(PreviousBatchReports, StepResultsShowTheReceiversPotAndDistillate)
{
    writeJob("job JOB1\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
             "unit 1 MIXE in 1 out 2 set 2=3 3=1 4=2 5=1 6=0 8=1\n");
    start();
    B_OPER op {};
    op.step = 1;
    ::ACCUM acc {};
    acc.v[0] = 1.0f;
    acc.v[1] = 2.0f;
    acc.v[200] = 3.0f;
    acc.v[201] = 520.0f;
    acc.v[202] = 20.0f;
    for (int i = 0; i < 4; ++i)
        acc.v[410 + i] = 4.0f;
    acc.v[610] = 16.0f;
    acc.v[611] = 600.0f;
    acc.v[612] = 21.0f;
    acc.v[205] = 0.5f;
    acc.v[405] = 0.5f;
    acc.v[406] = 520.0f;
    acc.v[407] = 20.0f;
    short existed = 0;
    const int B = open_dir_binary(1, "B", &existed), D = open_dir_binary(1, "D", &existed);
    ASSERT_GE(B, 0);
    ASSERT_GE(D, 0);
    write_rec(short(B), 1, int(sizeof op), &op);
    write_rec(short(D), 1, int(sizeof acc), &acc);
    ::close(B);
    ::close(D);
    const std::vector<std::string> lines = report(1, true);
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    EXPECT_NE(all.find("Results of batch column 1"), std::string::npos) << all;
    EXPECT_NE(all.find("Operation step 1"), std::string::npos) << all;
    for (const char* label : {"Accumulator", "Pot", "Distillate"})
        EXPECT_NE(all.find(label), std::string::npos) << label << "\n" << all;
    EXPECT_EQ(all.find("Pot charge"), std::string::npos) << "no charge in the step";
    // The report's streams lie above the job's (1 and 2), which keep their records.
    EXPECT_NE(all.find("3             4             5"), std::string::npos) << all;
    EXPECT_NEAR(stream(1).total_flow, 100.0f, 1e-3f);
}

static int countOf(const std::string& all, const std::string& what)
{
    int n = 0;
    for (std::size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1))
        ++n;
    return n;
}

// A step whose history holds two time points (the start and 0.5 h) with two recorded stages (1
// vapour, 3 liquid) prints, after each time point's message, a stream table of five streams
// (four across): the receiver, the pot, the distillate and the two stages.
TEST_F(PreviousBatchReports, DetailedHistoryOfTwoTimePoints)
{
    writeJob("job JOB1\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
             "unit 1 MIXE in 1 out 2 set 2=3 3=1 4=2 5=1 6=0 8=1\n");
    start();
    Batch_Alloc();
    bfig->param(2) = 3.0f;
    towr::towr_reset_globals();
    towr::nstage = 3;
    towr::towr_alloc_arrays();
    for (std::size_t j = 0; j < 3; ++j) {
        towr::t[j] = 520.0f;
        towr::p[j] = 20.0f;
        towr::tfv[j] = towr::tfl[j] = 4.0f;
        for (std::size_t i = 0; i < 4; ++i)
            towr::fv[j * 4 + i] = towr::fl[j * 4 + i] = 1.0f;
    }
    accum->v[0] = 1.0f;
    accum->v[200] = 1.0f;
    accum->v[410] = 2.0f;
    accum->v[610] = 2.0f;
    boper->histStage[0] = 1;
    boper->histPhase[0] = 1;
    boper->histStage[1] = 3;
    const int fd = ::open(Get_Job_File("$BHIS1.1"), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    long next = 0;
    record(short(fd), &next, 0.0, 0.0, 0.0, 0.0);
    record(short(fd), &next, 0.5, 2.0, -100.0, 200.0);
    ::close(fd);
    towr::towr_free();
    Batch_Free();
    std::string all;
    for (const std::string& l : history(1))
        all += l + "\n";
    EXPECT_EQ(countOf(all, "History of operation step 1"), 1) << all;
    EXPECT_EQ(countOf(all, "Accumulator"), 2) << "two tables (four streams across)\n" << all;
    EXPECT_EQ(countOf(all, "Stg   1 V"), 2) << all;
    EXPECT_EQ(countOf(all, "Stg   3 L"), 2) << all;
    EXPECT_EQ(countOf(all, "Start of the step"), 1) << all;
    EXPECT_EQ(countOf(all, "Time "), 1) << all;
    EXPECT_LT(all.find("Start of the step"), all.find("Stream ID"));
    EXPECT_LT(all.find("Time "), all.rfind("Stream ID")) << "the second table after its time";
}

} // namespace vq4::batch::reports_test
