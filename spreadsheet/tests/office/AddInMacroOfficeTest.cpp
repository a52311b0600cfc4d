// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit data-sheet and economics add-ins of the program folder run with the units and
/// the job they are handed; a failing macro is shown; the rate-module check of a workbook.
#include "engine/jobpaths.h"
#include "platform/Host.h"
#include "spreadsheet/AddInMacros.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/tests/office/OfficeEnvironment.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AddInMacros : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_job = m_home.makeDir("JOB");
        Set_Prog_Path(TAV_PROGRAM_DIR);
        talk_infile((m_job + "/CASE3").c_str());
        tav::headlessHost().clear();
    }
    void TearDown() override { tav::resetJobPaths(); }

    static double addInNumber(NkExcelWorkSheet& sheet, const std::string& cell)
    {
        NkRange range;
        range.AttachDispatch(sheet.m_sheet.GetCell(cell));
        return range.GetValue().number;
    }
    static std::string addInText(NkExcelWorkSheet& sheet, const std::string& cell)
    {
        NkRange range;
        range.AttachDispatch(sheet.m_sheet.GetCell(cell));
        return range.GetValue().text;
    }

    tav::test::TempHome m_home;
    std::string m_job;
};

TEST_F(AddInMacros, TheDataSheetMacroGetsTheUnitsTheirCountAndTheJobAndShowsItsErrors)
{
    short units[] = {7, 12, 30};
    ASSERT_EQ(RunSpecSheetMacro(units, 3), 1) << tav::test::shownBoxes();
    // The office of the tests has no window: the sheets are saved beside the job, and the user
    // is told where.
    const std::string saved = m_job + "/CASE3_UnitSheets.ods";
    EXPECT_EQ(tav::test::shownBoxes(),
              "The office program runs without a window: the sheets of the macro DoSpecSheet "
              "were saved in " +
                  saved + "; open that file to see them.\n");

    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook written(saved);
    ASSERT_EQ(excel.LoadWorkBook(written), 1) << "no workbook saved";
    NkExcelWorkSheet sheet("Units");
    ASSERT_EQ(written.FindWorkSheet(sheet), 1);
    EXPECT_EQ(addInNumber(sheet, "B1"), 3.0);
    EXPECT_EQ(addInNumber(sheet, "B2"), 7.0);
    EXPECT_EQ(addInNumber(sheet, "C2"), 12.0);
    EXPECT_EQ(addInNumber(sheet, "D2"), 30.0);
    EXPECT_EQ(addInText(sheet, "E2"), "");
    EXPECT_EQ(addInText(sheet, "B3"), "CASE3");
    EXPECT_EQ(addInText(sheet, "B4"), m_job + "/");
    EXPECT_EQ(addInText(sheet, "B5"), std::string(TAV_PROGRAM_DIR) + "/");
    EXPECT_EQ(excel.CloseWorkBook(written), 1);

    // A macro that cannot be run: the office's description is shown with its source, and the
    // call counts as run.
    NkExcelWorkBook addIn(std::string(TAV_PROGRAM_DIR) + "/UnitSheets.ods");
    ASSERT_EQ(excel.LoadWorkBook(addIn), 1);
    addIn.m_book.SetBasicModule("UnitSheets", "Sub Other()\nEnd Sub\n");
    tav::headlessHost().clear();
    EXPECT_EQ(RunSpecSheetMacro(units, 3), 1);
    const std::string shown = tav::test::shownBoxes();
    EXPECT_EQ(shown.rfind("LibreOffice Calc: ", 0), 0u) << shown;
    EXPECT_NE(shown.find("DoSpecSheet"), std::string::npos) << shown;
    EXPECT_EQ(excel.CloseWorkBook(addIn), 1);
    DetachExcel();

    tav::headlessHost().clear();
    ASSERT_EQ(RunEconomicsMacro(), 1) << tav::test::shownBoxes();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook economics(m_job + "/CASE3_Economics.ods");
    ASSERT_EQ(excel.LoadWorkBook(economics), 1);
    NkExcelWorkSheet results("Economics");
    ASSERT_EQ(economics.FindWorkSheet(results), 1);
    EXPECT_EQ(addInText(results, "B1"), "CASE3");
    EXPECT_EQ(addInText(results, "B2"), m_job + "/");
    EXPECT_EQ(excel.CloseWorkBook(economics), 1);
    DetachExcel();
}

// An add-in that the office cannot open (a damaged archive in its place in the program
// folder): nothing runs, and the user is told which workbook and macro, instead of a command
// that opens no window, writes no file and says nothing.
TEST_F(AddInMacros, AnAddInThatDoesNotLoadIsNamedAndNothingRuns)
{
    const std::string program = m_home.makeDir("program") + "/";
    m_home.writeFile("program/UnitSheets.ods", std::string("PK\x03\x04", 4) + "not a workbook");
    Set_Prog_Path(program.c_str());
    short units[] = {1, 2};
    EXPECT_EQ(RunSpecSheetMacro(units, 2), 0);
    const std::string shown = tav::test::shownBoxes();
    EXPECT_NE(shown.find("The workbook " + program +
                         "UnitSheets.ods cannot be opened in the "
                         "office program; its macro DoSpecSheet did not run and nothing was "
                         "written."),
              std::string::npos)
        << shown;
    DetachExcel();
}

TEST_F(AddInMacros, TheRateModuleIsFoundWhateverTheCaseOfItsName)
{
    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    struct ModuleCase
    {
        const char* book;
        const char* module;
        short code;
    };
    for (const ModuleCase& c : {ModuleCase {"Rates.ods", "userRXNratemodule", 0},
                                ModuleCase {"Other.ods", "UserRxnRates", 10}}) {
        SCOPED_TRACE(c.book);
        NkExcelWorkBook created(m_job + "/" + c.book);
        ASSERT_EQ(excel.CreateWorkBook(created), 1);
        created.m_book.SetBasicModule(c.module, "Sub UserRxnRates(entry)\nEnd Sub\n");
        created.m_book.SaveAs(created.m_path);
        ASSERT_EQ(excel.CloseWorkBook(created), 1);
        NkExcelWorkBook book(m_job + "/" + c.book);
        EXPECT_EQ(HasExcelRoutine(book, "UserRxnRates"), c.code);
        NkExcelWorkBook open(m_job + "/" + c.book);
        ASSERT_EQ(excel.FindWorkBook(open), 1) << "a workbook opened by the check stays open";
        excel.CloseWorkBook(open);
    }
    NkExcelWorkBook missing(m_job + "/None");
    EXPECT_EQ(HasExcelRoutine(missing, "UserRxnRates"), 7);
    NkExcelWorkBook unnamed("");
    EXPECT_EQ(HasExcelRoutine(unnamed, "UserRxnRates"), 7);
    DetachExcel();
}

} // namespace
