// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot dump into a LibreOffice workbook: a plot of two curves without titles entered into
/// a new workbook and read back cell by cell ("Untitled" in C1, the same numbers), the names
/// stored in the settings, and a workbook name that cannot be opened or written refused with its
/// message while the plot values stay as they were. The office instance is the one of the
/// spreadsheet tests' environment, started on first use.
#include "basekit/NkObArray.h"
#include "platform/Host.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/PlotWorkbook.h"
#include "spreadsheet/ExcelClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

class PlotWorkbook : public PreviousHome
{
protected:
    static std::unique_ptr<vq4::PlotVals> twoCurves()
    {
        auto* a = new vq4::PlotSet(2u);
        a->x[0] = 1.0;
        a->y[0] = 2.0;
        a->x[1] = 3.0;
        a->y[1] = 4.5;
        a->name = "A";
        auto* b = new vq4::PlotSet(1u);
        b->x[0] = 1234567.0;
        b->y[0] = -0.125;
        auto* sets = new NkObArray;
        sets->Add(a);
        sets->Add(b);
        auto values = std::make_unique<vq4::PlotVals>(sets);
        values->xLabel = "T";
        values->yLabel = "P";
        return values;
    }
};

} // namespace

TEST_F(PlotWorkbook, CellsReadBackThroughTheOffice)
{
    useProfile();
    useJob();
    vq4::SetShowExcelFlag(0);
    NkExcel& excel = NkExcel::GetExcel();
    if (!excel.InitOLELink())
        GTEST_SKIP() << "LibreOffice is not installed";
    NkWorkBooks books;
    ASSERT_TRUE(excel.GetWorkBooks(books));
    const long before = books.GetCount();

    std::string path, data, chart;
    vq4::GetPlotWorkbookNames(path, data, chart);
    path = m_home.path() + "/PLOTS.XLS";
    data.clear();
    chart.clear();
    vq4::StorePlotWorkbookNames(path, data, chart);
    EXPECT_EQ(data, "PLOTDATA");
    EXPECT_EQ(chart, "PLOTCHART");
    std::string stored;
    vq4::GetSysString(stored, "PFileExcel");
    EXPECT_EQ(stored, "PLOTS.XLS");

    auto values = twoCurves();
    ASSERT_EQ(vq4::DumpPlotToWorkbook(*values, path, data, chart), 1);
    EXPECT_EQ(vq4::GetShowExcelFlag(), 0); // the program's setting as before
    ASSERT_TRUE(excel.GetWorkBooks(books));
    ASSERT_EQ(books.GetCount(), before + 1) << "the workbook is shown";
    NkExcelWorkBook book;
    book.m_book.AttachDispatch(books.Item(int(books.GetCount())));
    NkExcelWorkSheet sheet("PLOTDATA");
    ASSERT_TRUE(book.FindWorkSheet(sheet));
    auto text = [&sheet](const char* name) {
        NkRange range;
        range.AttachDispatch(sheet.m_sheet.GetCell(name));
        return range.GetText();
    };
    auto number = [&](const char* name) { return std::atof(text(name).c_str()); };
    EXPECT_EQ(text("A1"), "Plot Title:");
    EXPECT_EQ(text("C1"), "Untitled");
    EXPECT_EQ(text("A5"), "Set Name:");
    EXPECT_EQ(text("F5"), "A");
    EXPECT_EQ(text("F7"), "2");
    EXPECT_EQ(text("F9"), "T");
    EXPECT_EQ(text("G9"), "P");
    EXPECT_DOUBLE_EQ(number("F11"), 1.0);
    EXPECT_DOUBLE_EQ(number("G11"), 2.0);
    EXPECT_DOUBLE_EQ(number("F12"), 3.0);
    EXPECT_DOUBLE_EQ(number("G12"), 4.5);
    EXPECT_EQ(text("I5"), "");
    EXPECT_EQ(text("I7"), "1");
    EXPECT_NEAR(number("I11"), 1234567.0, 1.0);
    EXPECT_DOUBLE_EQ(number("J11"), -0.125);
    book.m_book.Close();
}

TEST_F(PlotWorkbook, UnwritableWorkbookIsRefusedAndThePlotKept)
{
    useProfile();
    useJob();
    vq4::SetShowExcelFlag(0);
    NkExcel& excel = NkExcel::GetExcel();
    if (!excel.InitOLELink())
        GTEST_SKIP() << "LibreOffice is not installed";
    tav::headlessHost().clear();
    auto values = twoCurves();
    // The name is taken by a folder: no workbook can be opened or written there.
    const std::string path = m_home.makeDir("PLOTS.XLS");
    EXPECT_EQ(vq4::DumpPlotToWorkbook(*values, path, "PLOTDATA", "PLOTCHART"), 0);
    EXPECT_FALSE(tav::headlessHost().boxes().empty()) << "the failure is shown";
    ASSERT_EQ(values->GetPlotSetCount(), 2);
    EXPECT_DOUBLE_EQ(values->GetSet(0)->y[1], 4.5);
    EXPECT_EQ(values->GetSet(1)->Points(), 1);
}
