// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude column's input editor driven as a user fills its forms (headless form runner and
/// sheet editor) on a new column of a tavjob-written job: every section in order, then the menu;
/// the stage count, the input record and the estimates file it leaves; and the input printout.
#include "services/sizing/CrudeColumnInput.h"

#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/FormRunner.h"
#include "services/gui/CrudeColumnEditor.h"
#include "services/tests/ReportTestSupport.h"
#include "services/thermo/QuickSheet.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace crude_column_input_test {

class CrudeInput : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        open("components 2 3 4\nmodel 3 3\nstream 1 T 560 P 100 flows 10 10 10\n"
             "unit 1 TPLS in 1 out 2 3\n");
        (void)removeFileKVDIR(CDIR_NONE, 1, "C");
    }
    void TearDown() override
    {
        tav::setQuickSheetEditor({});
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    static void
    form(const char* name, std::vector<std::pair<int, std::string>> typed, int answer = 1)
    {
        tav::HeadlessFormRunner::Step step;
        step.form = name;
        step.answer = answer;
        step.values = std::move(typed);
        tav::headlessFormRunner().queue(step);
    }
    static std::vector<std::string> shownForms()
    {
        std::vector<std::string> names;
        for (const std::string& path : tav::headlessFormRunner().shown())
            names.push_back(std::filesystem::path(path).stem().string());
        tav::headlessFormRunner().clear();
        return names;
    }
    static std::string fileBytes(const char* kind, const char* mode = "rb")
    {
        std::string text;
        if (std::FILE* f = KVDIRfopen(1, kind, mode)) {
            for (int c; (c = std::fgetc(f)) != EOF;)
                text += char(c);
            std::fclose(f);
        }
        return text;
    }
    static float floatAt(const std::string& bytes, std::size_t offset)
    {
        float v = 0.0f;
        std::memcpy(&v, bytes.data() + offset, sizeof v);
        return v;
    }
    /// A new column: 2 strippers of 4 and 5 stages, 30 main stages, one stage target,
    /// the efficiency option `efficiency`; the estimates rows filled in the sheet.
    void editNewColumn(const char* efficiency)
    {
        form("CONF", {{7001, "2"}});
        form("COLM", {{6001, "30"}, {6017, "1.5"}});
        form("COND", {{6001, "1"}});
        form("REBL", {});
        form("STRP", {{6001, "4"}, {6025, "2.5"}});
        form("STRP", {{6001, "5"}});
        form("STGX", {{6001, "12"}, {6002, "0.3"}});
        form("STGX", {});
        form("CONX", {{6001, "25"}, {6036, efficiency}});
        form("@EC00", {}, 0);
        tav::setQuickSheetEditor([this](tav::QuickSheet& s) {
            m_sheets.push_back(s.name);
            if (s.name == "ESTI") {
                const float rows[3][5] = {
                    {0, 600, 10, 20, 30}, {7.9f, 650, 11, 21, 31}, {3, 620, 12, 22, 32}};
                std::memcpy(s.table, rows, sizeof rows);
            }
            return true;
        });
        EBUFFER e = unit(1);
        edit_crud(&e);
        caller = e;
    }
    std::vector<std::string> m_sheets;
    EBUFFER caller {};
};

TEST_F(CrudeInput, NewColumnRunsEverySectionAndStoresItsRecordAndEstimates)
{
    editNewColumn("2");
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"CONF", "COLM", "COND", "REBL", "STRP",
                                                       "STRP", "STGX", "STGX", "CONX", "@EC00"}));
    // Efficiency option 2 opens the component efficiencies after the convergence data.
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"EFFC", "ESTI"}));

    // 30 + 4 + 5 stages, in the stored record and the caller's.
    EXPECT_EQ(unit(1).params[1], 39.0f);
    EXPECT_EQ(caller.params[1], 39.0f);
    EXPECT_EQ(unit(1).params[213], 2.0f);
    EXPECT_EQ(unit(1).params[214], 1.5f) << "unit parameter 215 from the main column form";
    EXPECT_EQ(unit(1).params[215], 2.5f) << "unit parameter 216 from the first stripper";

    const std::string c = fileBytes("C");
    ASSERT_EQ(c.size(), 5594u);
    short strippers = 0, blocks = 0;
    std::memcpy(&strippers, c.data(), 2);
    std::memcpy(&blocks, c.data() + 8, 2);
    EXPECT_EQ(strippers, 2);
    EXPECT_EQ(blocks, 1) << "one stage-target block in use";
    EXPECT_EQ(floatAt(c, 10), 30.0f);
    EXPECT_EQ(floatAt(c, 74), 1.0f);
    EXPECT_EQ(floatAt(c, 330), 4.0f);
    EXPECT_EQ(floatAt(c, 430), 5.0f);
    EXPECT_EQ(floatAt(c, 3046), 12.0f);
    EXPECT_EQ(floatAt(c, 3050), 0.3f);
    EXPECT_EQ(floatAt(c, 5046), 25.0f);
    EXPECT_EQ(floatAt(c, 5186), 2.0f);
    EXPECT_EQ(floatAt(c, 5194 + 20), 7.9f) << "the record keeps the row as typed";

    // The estimates file drops the row of stage 0 and writes stage 7.9 as 7.
    EXPECT_EQ(fileBytes("E", "r"), "7 6.500000e+02 1.100000e+01 2.100000e+01 3.100000e+01 \n"
                                   "3 6.200000e+02 1.200000e+01 2.200000e+01 3.200000e+01 \n");

    // An existing column opens on the menu alone; choice 4 edits the reboiler.
    form("@EC00", {}, 4);
    form("REBL", {{6002, "7"}});
    form("@EC00", {}, 0);
    EBUFFER e = unit(1);
    edit_crud(&e);
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"@EC00", "REBL", "@EC00"}));
    EXPECT_EQ(floatAt(fileBytes("C"), 214), 7.0f);
    EXPECT_EQ(unit(1).params[1], 39.0f);
}

TEST_F(CrudeInput, StageEfficienciesForOptionOneAndCostDataPrintedOnlyWithParameter102)
{
    editNewColumn("1");
    EXPECT_EQ(m_sheets, (std::vector<std::string> {"OEFF", "ESTI"}));
    tav::headlessFormRunner().clear();

    const auto text = [] {
        std::string all;
        for (const std::string& l : tav::test::reportLines([] { print_crude_input(0, 1); }))
            all += l + "\n";
        return all;
    };
    std::string printed = text();
    EXPECT_NE(printed.find("Crude column input of unit 1"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Side strippers   2   pumparounds   0"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Side stripper            1            2"), std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("Column cost data"), std::string::npos) << printed;

    EBUFFER e = unit(1);
    e.params[101] = 1.0f;  // parameter 102
    e.params[59] = 123.0f; // parameter 60
    Put_Unit_Rec(&e, 1);
    printed = text();
    EXPECT_NE(printed.find("Column cost data"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Cost parameter 60"), std::string::npos) << printed;

    // Other unit types print nothing.
    EXPECT_EQ(tav::test::reportLines([] { print_crude_input(0, 2); }).size(),
              tav::test::reportLines([] {}).size());
}

} // namespace crude_column_input_test
