// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report exports, workbook boxes and rate-module checks that have nothing to hand over never
/// start the office.
#include "spreadsheet/ReportHandOver.h"

#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "spreadsheet/AddInMacros.h"
#include "spreadsheet/ExcelClient.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReportHandOver, NothingToExportOrAMissingWorkbookStartsNoOffice)
{
    tav::test::TempHome home;
    const std::string job = home.makeDir("job");
    talk_infile((job + "/CASE7").c_str());
    ASSERT_TRUE(tav::writeFileAtomic(job + "/EMPTY.CSV", ""));
    char empty[] = "EMPTY.CSV";
    char missing[] = "NONE.CSV";
    char book[] = "";
    for (int mode : {0, 1}) {
        EXPECT_EQ(ExcelForReportAndXYPlot(book, empty, mode), 1);
        EXPECT_EQ(ExcelForReportAndXYPlotEx(book, missing, 10.0, 20.0, mode), 1);
    }
    EXPECT_FALSE(tav::fileExists(job + "/CASE7.XLS"));

    tav::headlessHost().clear();
    std::vector<std::string> lines {"kept"};
    EXPECT_EQ(ExcelForXLSBox(lines, job + "/Plant", "Sheet1", "A", "B", 1, 2, 8), 0);
    EXPECT_EQ(ExcelForXLSBox(lines, "", "Sheet1", "A", "B", 1, 2, 8), 0);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text,
              "Unable to locate Calc workBook\r\n>> " + job + "/Plant");
    EXPECT_EQ(lines, std::vector<std::string> {"kept"});
    EXPECT_FALSE(NkExcel::GetExcel().HasOLELink());
    tav::resetJobPaths();
}

TEST(ReportHandOver, AUnitWithoutRateExpressionsOrAMissingAddInNeedsNoOffice)
{
    tav::test::TempHome home;
    const std::string job = home.makeDir("job");
    talk_infile((job + "/CASE7").c_str());
    EXPECT_EQ(CheckGetUserRxnRates(4), 2);

    // A program folder without the add-ins.
    Set_Prog_Path((home.makeDir("program") + "/").c_str());
    tav::headlessHost().clear();
    short units[] = {1, 2};
    EXPECT_EQ(RunSpecSheetMacro(units, 2), 0);
    EXPECT_EQ(RunEconomicsMacro(), 0);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 2u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text,
              "Calc Workbook for spec sheet can not be found!");
    EXPECT_FALSE(NkExcel::GetExcel().HasOLELink());
    tav::resetJobPaths();
}

} // namespace
