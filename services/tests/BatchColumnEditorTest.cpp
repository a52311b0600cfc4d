// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column's input editor driven as a user fills its shipped forms (headless form
/// runner, charge grid and sheets) on a new column of a tavjob-written job: the charge, the
/// configuration with its check, the steps with a pot addition, the run chart set-up, then the
/// menu's step commands; the records and files it leaves.
#include "services/batch/BatchColumnEditor.h"

#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/FormRunner.h"
#include "services/batch/BatchGridEdits.h"
#include "services/batch/BatchRecords.h"
#include "services/tests/FormScriptSupport.h"
#include "services/tests/ReportTestSupport.h"
#include "services/thermo/QuickSheet.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace batch_column_editor_test {

class BatchEditor : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        // Three inlets: the configuration below gives only two feed stages.
        open("components 2 3 4\nmodel 3 3\nstream 1 T 560 P 100 flows 1 1 1\n"
             "stream 2 T 560 P 100 flows 1 1 1\nstream 3 T 560 P 100 flows 1 1 1\n"
             "unit 1 BATC in 1 2 3 out 4 5\n");
        tav::batch::setBatchStreamEditor([this](short id, const char* caption) {
            captions.push_back(caption);
            SBUFFER s {};
            Get_Stream_Rec(&s, id);
            const float charge = captions.size() == 1 ? 60.0f : 5.0f;
            s.comp_flow[0] = charge;
            s.comp_flow[1] = 40.0f;
            s.total_flow = charge + 40.0f;
            s.temperature = 540.0f;
            s.pressure = 14.7f;
            Put_Stream_Rec(&s, id);
        });
    }
    void TearDown() override
    {
        tav::batch::setBatchStreamEditor({});
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    static void
    form(const char* name, std::vector<std::pair<int, std::string>> typed, int answer = 1)
    {
        tav::test::queueFormRun(name, std::move(typed), answer);
    }
    static std::vector<std::string> shownForms() { return tav::test::shownFormNames(); }
    static B_OPER step(int s)
    {
        B_OPER rec;
        (void)tav::batch::readStepRecord(1, s, rec);
        return rec;
    }
    std::vector<std::string> captions;
};

TEST_F(BatchEditor, NewColumnRunsChargeConfigurationStepsAndChartThenTheMenu)
{
    // BATC items are parameters 2 on: item 1 stages, 2 steps, 13 and 14 the feed stages 1, 2.
    form("BATC", {{6001, "8"}, {6002, "2"}, {6013, "3"}, {6014, "5"}});
    form("BOPER", {{6011, "0.1"}, {6014, "2"}});
    form("BOPER", {{7027, "1"}, {6011, "0.2"}});
    form("DPLOT", {{7002, "9"}, {7003, "6"}, {7004, "3"}});
    // The menu: insert at step 1, then a copy out of range, then close.
    form("@BD00", {}, 5);
    form("ASKSTEP", {{7001, "1"}});
    form("@BD00", {}, 7);
    form("OPCOPY", {{7001, "2"}, {7002, "9"}});
    form("@BD00", {}, 0);
    std::vector<std::string> lines;
    lines = tav::test::reportLines([] {
        EBUFFER e = unit(1);
        edit_batch(&e);
    });

    EXPECT_EQ(shownForms(), (std::vector<std::string> {"BATC", "BOPER", "BOPER", "DPLOT", "@BD00",
                                                       "ASKSTEP", "@BD00", "OPCOPY", "@BD00"}));
    // Step 1's charge comes first, the second step's pot addition inside its step.
    EXPECT_EQ(captions, (std::vector<std::string> {"Pot Charge", "Pot Add"}));

    // The configuration check after the form: three inlets on two feed stages.
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    EXPECT_NE(all.find("give one feed stage for each inlet"), std::string::npos) << all;
    EXPECT_NE(all.find("copy steps must lie between 1"), std::string::npos) << all;

    const EBUFFER e = unit(1);
    EXPECT_EQ(e.params[1], 8.0f);
    EXPECT_EQ(e.params[2], 3.0f) << "two steps and the one inserted";
    EXPECT_EQ(e.params[12], 1.0f) << "a new column selects the second integration routine";
    EXPECT_EQ(e.params[13], 3.0f);

    // Inserted at 1: a new initial-charge step of defaults, the edited steps moved up.
    EXPECT_EQ(step(1).startup, 1);
    EXPECT_FLOAT_EQ(step(1).timeStep, 0.05f);
    EXPECT_EQ(step(1).chargeTotal, 0.0f);
    EXPECT_EQ(step(2).startup, 0);
    EXPECT_FLOAT_EQ(step(2).timeStep, 0.1f);
    EXPECT_EQ(step(2).chargeTotal, 100.0f) << "the pot charge of the former step 1";
    EXPECT_EQ(step(2).charge[0], 60.0f);
    EXPECT_EQ(step(2).chargeTemp, 540.0f);
    EXPECT_FLOAT_EQ(step(3).timeStep, 0.2f);
    EXPECT_EQ(step(3).chargeAdded, 1);
    EXPECT_EQ(step(3).chargeTotal, 45.0f) << "the pot addition";
    EXPECT_EQ(f_charge, 100.0f) << "the engine keeps the initial charge, not the addition";
    B_OPER past;
    EXPECT_FALSE(tav::batch::readStepRecord(1, 4, past))
        << "nothing written past the steps (the copy was refused)";

    // The run chart set-up: variable 9 of stage 3's liquid; the components listed by default.
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(1, "$DPL", &notEmpty);
    ASSERT_GE(fd, 0);
    std::int16_t w[26] = {};
    EXPECT_EQ(::pread(fd, w, sizeof w, 0), ssize_t(sizeof w));
    ::close(fd);
    EXPECT_EQ(w[1], 9);
    EXPECT_EQ(w[2], 6);
    EXPECT_EQ(w[3], 3);
    EXPECT_EQ((std::vector<int> {w[6], w[7], w[8], w[9]}), (std::vector<int> {1, 2, 3, 0}));
}

TEST_F(BatchEditor, StepNavigationJumpsOrLeavesAndSheetsKeepTheStagesInside)
{
    // An existing column of four steps with a holdup profile in moles.
    EBUFFER e = unit(1);
    e.params[1] = 6;
    e.params[2] = 4;
    e.params[5] = 1;
    e.params[6] = 1;
    Put_Unit_Rec(&e, 1);
    for (int s = 1; s <= 4; ++s) {
        B_OPER rec = tav::batch::newStepRecord(s);
        // The calculation's own words, which the form does not show.
        rec.words236[0] = 7;
        rec.words236[97] = 9;
        ASSERT_TRUE(tav::batch::writeStepRecord(1, s, rec));
    }

    // Step 1 jumps to step 3 (step 2 skipped), step 3 goes to 9 (outside: on with 4), step 4
    // leaves.
    form("@BD00", {}, 3);
    form("BOPER", {{7072, "1"}, {7073, "3"}});
    form("BOPER", {{6011, "0.3"}, {7072, "1"}, {7073, "9"}});
    form("BOPER", {{7072, "2"}});
    form("@BD00", {}, 2);
    form("BATC", {});
    form("@BD00", {}, 0);
    std::vector<std::string> sheets;
    tav::setQuickSheetEditor([&sheets](tav::QuickSheet& s) {
        sheets.push_back(s.name);
        const float rows[4][2] = {{2, 0.5f}, {0, 9}, {6, 9}, {4, 0.7f}};
        std::memcpy(s.table, rows, sizeof rows);
        return true;
    });
    e = unit(1);
    edit_batch(&e);
    tav::setQuickSheetEditor({});
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"@BD00", "BOPER", "BOPER", "BOPER", "@BD00",
                                                       "BATC", "@BD00"}));
    EXPECT_FLOAT_EQ(step(3).timeStep, 0.3f);
    EXPECT_EQ(step(3).words236[0], 7) << "carried through the form";
    EXPECT_EQ(step(3).words236[97], 9);
    EXPECT_EQ(sheets, (std::vector<std::string> {"BHMOL"}));

    // The sheet's rows with a stage are written; stage 6 (the pot) is dropped on the next read.
    char name[300];
    std::snprintf(name, sizeof name, "%s.HPF", infile);
    std::string text;
    ASSERT_TRUE(tav::readFile(Get_Job_File(name), text));
    EXPECT_EQ(text, "2 5.000000e-01\n6 9.000000e+00\n4 7.000000e-01\n");
}

} // namespace batch_column_editor_test
