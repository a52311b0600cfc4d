// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report and plot exports into the job's workbook, and workbook blocks read for workbook boxes.
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/ReportHandOver.h"
#include "spreadsheet/tests/office/OfficeEnvironment.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> exportSheetNames(NkExcelWorkBook& book)
{
    std::vector<std::string> names;
    NkWorkSheets sheets;
    if (book.m_book.GetWorkSheets(sheets))
        for (int i = 1; i <= sheets.GetCount(); ++i) {
            NkWorkSheet sheet;
            sheet.AttachDispatch(sheets.Item(i));
            names.push_back(sheet.GetName());
        }
    return names;
}

NkRange exportRange(NkExcelWorkSheet& sheet, const std::string& name)
{
    NkRange range;
    range.AttachDispatch(sheet.m_sheet.GetCell(name));
    return range;
}

TEST(ReportExport, PlotDataGoesIntoNumberedSheetsOfTheJobWorkbook)
{
    tav::test::TempHome home;
    const std::string job = home.makeDir("job");
    talk_infile((job + "/CASE7").c_str());
    ASSERT_TRUE(tav::writeFileAtomic(job + "/XYPLOT.CSV", "0, 1.5,\n1, 2.5,\n2, 4,\n"));
    ASSERT_TRUE(tav::writeFileAtomic(job + "/CASE7.RPT", "Heater,E-1,\n"));
    char none[] = "";
    char plot[] = "XYPLOT.CSV";
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(ExcelForReportAndXYPlot(none, plot, 0), 0) << tav::test::shownBoxes();
    char report[] = "CASE7.RPT";
    ASSERT_EQ(ExcelForReportAndXYPlot(none, report, 1), 0);
    // The workbook was created and saved in the job folder before the sheets were added.
    ASSERT_TRUE(tav::fileExists(job + "/CASE7.XLS"));

    NkExcelWorkBook book(job + "/CASE7.XLS");
    ASSERT_EQ(NkExcel::GetExcel().FindWorkBook(book), 1);
    const std::vector<std::string> names = exportSheetNames(book);
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string> {"XYPLOT1", "XYPLOT2", "XYPLOT3", "CASE71"}));
    NkExcelWorkSheet third("XYPLOT3");
    ASSERT_EQ(book.FindWorkSheet(third), 1);
    EXPECT_DOUBLE_EQ(exportRange(third, "B3").GetValue().number, 4.0);
    EXPECT_DOUBLE_EQ(exportRange(third, "B1").GetValue().number, 1.5);
    EXPECT_EQ(exportRange(third, "C1").GetValue().type, tav::xls::VarType::Empty);
    NkExcelWorkSheet named("CASE71");
    ASSERT_EQ(book.FindWorkSheet(named), 1);
    EXPECT_EQ(exportRange(named, "B1").GetValue().text, "E-1");

    // The file on disk has none of the export's sheets: the export leaves it marked as saved.
    ASSERT_EQ(NkExcel::GetExcel().CloseWorkBook(book), 1);
    NkExcelWorkBook reopened(job + "/CASE7.XLS");
    ASSERT_EQ(NkExcel::GetExcel().LoadWorkBook(reopened), 1);
    NkExcelWorkSheet unsaved("XYPLOT1");
    EXPECT_EQ(reopened.FindWorkSheet(unsaved), 0);
    EXPECT_EQ(NkExcel::GetExcel().CloseWorkBook(reopened), 1);
    tav::resetJobPaths();
}

TEST(ReportExport, TheRangeVariantFillsTheBlockAtOnceWithTheWidthsAsked)
{
    tav::test::TempHome home;
    const std::string job = home.makeDir("job");
    talk_infile((job + "/CASE8").c_str());
    ASSERT_TRUE(tav::writeFileAtomic(job + "/TABLE.CSV", "1, 2\n3\n"));
    char workbook[] = "Tables";
    char file[] = "TABLE.CSV";
    ASSERT_EQ(ExcelForReportAndXYPlot(workbook, file, 1), 0) << tav::test::shownBoxes();
    ASSERT_EQ(ExcelForReportAndXYPlotEx(workbook, file, 12.0, 20.0, 1), 0);

    NkExcelWorkBook book(job + "/Tables.XLS");
    ASSERT_EQ(NkExcel::GetExcel().FindWorkBook(book), 1);
    struct WidthCase
    {
        const char* sheet;
        double a, b;
    };
    for (const WidthCase& c :
         {WidthCase {"TABLE1", 10.0, 10.0}, WidthCase {"TABLE2", 20.0, 12.0}}) {
        SCOPED_TRACE(c.sheet);
        NkExcelWorkSheet sheet(c.sheet);
        ASSERT_EQ(book.FindWorkSheet(sheet), 1);
        EXPECT_DOUBLE_EQ(exportRange(sheet, "A1").GetValue().number, 1.0);
        EXPECT_DOUBLE_EQ(exportRange(sheet, "B1").GetValue().number, 2.0);
        EXPECT_DOUBLE_EQ(exportRange(sheet, "A2").GetValue().number, 3.0);
        EXPECT_EQ(exportRange(sheet, "B2").GetValue().type, tav::xls::VarType::Empty);
        EXPECT_EQ(exportRange(sheet, "B1").GetHorizontalAlignment(), NkAlignRight);
        EXPECT_NEAR(exportRange(sheet, "A1").GetColumnWidth(), c.a, 0.1);
        EXPECT_NEAR(exportRange(sheet, "B1").GetColumnWidth(), c.b, 0.1);
        EXPECT_NEAR(exportRange(sheet, "F9").GetColumnWidth(), c.b, 0.1);
    }
    EXPECT_EQ(NkExcel::GetExcel().CloseWorkBook(book), 1);
    tav::resetJobPaths();
}

TEST(ReportExport, AWorkbookBlockReadsAsPaddedTextAlignedAsItsCells)
{
    tav::test::TempHome home;
    const std::string path = home.path() + "/Plant.ods";
    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1) << tav::test::shownBoxes();
    {
        NkExcelWorkBook book(path);
        ASSERT_EQ(excel.CreateWorkBook(book), 1);
        NkExcelWorkSheet sheet("Box");
        ASSERT_EQ(book.CreateWorkSheet(sheet), 1);
        struct CellCase
        {
            const char* cell;
            tav::xls::Variant value;
            const char* format;
            int alignment;
        };
        const CellCase cells[] = {
            {"A1", tav::xls::Variant::ofText("Feed"), "General", NkAlignGeneral},
            {"B1", tav::xls::Variant::ofText("3,5"), "General", NkAlignGeneral},
            {"C1", tav::xls::Variant::ofDouble(2.0), "0.00", NkAlignGeneral},
            {"A2", tav::xls::Variant::ofDouble(12.0), "General", NkAlignGeneral},
            {"C2", tav::xls::Variant::ofText("42"), "@", NkAlignGeneral},
            {"A3", tav::xls::Variant::ofText("long caption"), "General", NkAlignRight},
            {"B3", tav::xls::Variant::ofText("ab"), "General", NkAlignCentre},
        };
        for (const CellCase& c : cells) {
            NkRange range = exportRange(sheet, c.cell);
            range.SetNumberFormat(c.format);
            range.SetValue(c.value);
            range.SetHorizontalAlignment(c.alignment);
        }
        book.m_book.SaveAs(path);
        ASSERT_EQ(excel.CloseWorkBook(book), 1);
    }
    std::vector<std::string> lines;
    ASSERT_EQ(ExcelForXLSBox(lines, path, "Box", "A", "C", 1, 3, 8), 3) << tav::test::shownBoxes();
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "Feed        ,     3.5,    2.00,",
                         "          12,        ,42      ,",
                         "long caption,   ab   ,        ,",
                     }));
    // The workbook was not open before: it is closed again.
    NkExcelWorkBook after(path);
    EXPECT_EQ(excel.FindWorkBook(after), 0);
    EXPECT_EQ(ExcelForXLSBox(lines, path, "Missing", "A", "C", 1, 3, 8), 0);
    DetachExcel();
}

} // namespace
