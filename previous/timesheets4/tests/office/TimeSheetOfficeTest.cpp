// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The week time sheet in a LibreOffice workbook: the cells entered, the formulas recalculated
/// to the totals of the text sheet, the workbook left open; the program's show setting kept. The
/// office instance is the one of the spreadsheet tests' environment, started on first use.
#include "basekit/DateVals.h"
#include "platform/Files.h"
#include "previous/automation4/ExcelExecute4.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/timesheets4/JobAcct.h"
#include "spreadsheet/ExcelClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

std::time_t s_now = 0;
std::time_t testClock()
{
    return s_now;
}

std::string record(const char* job, const char* caseCode, const char* start, const char* stop)
{
    char text[100];
    std::snprintf(text, sizeof text, "%-12s %-8s %-8s%19s%-8.8s %-4.4s  %-8.8s %-4.4s  2\r\n",
                  "ACC1", job, caseCode, "", start, start + 9, stop, stop + 9);
    return text;
}

class OfficeSheet : public PreviousHome
{
};

} // namespace

TEST_F(OfficeSheet, WeekWorkbookHoldsTheCellsAndRecalculatedTotals)
{
    useProfile();
    useJob();
    tav::createDirectory(m_work + "/JOB1");
    tav::writeFileAtomic(m_work + "/JOB1/VQ4JOB.CFG",
                         "[$BASECASE$]\r\nAcctFlag=Yes\r\nRptExcel=Yes\r\n");
    tav::writeFileAtomic(m_work + "/VQ4WORK.ACC",
                         record("JOB1", "CASE1", "20260223 0900", "20260223 1030") +
                             record("JOB1", "CASE1", "20260224 2300", "20260225 0115") +
                             record("JOB1", "CASE2", "20260301 1000", "20260301 1200"));
    std::tm t {};
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 3;
    t.tm_hour = 14;
    t.tm_isdst = -1;
    s_now = std::mktime(&t);
    tav::setClock(testClock);
    vq4::SetShowExcelFlag(0);

    NkExcel& excel = NkExcel::GetExcel();
    if (!excel.InitOLELink()) {
        tav::setClock(nullptr);
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    NkWorkBooks books;
    ASSERT_TRUE(excel.GetWorkBooks(books));
    const long before = books.GetCount();
    vq4::AcctWeekReport();
    tav::setClock(nullptr);
    EXPECT_EQ(vq4::GetShowExcelFlag(), 0); // the program's setting as before
    ASSERT_TRUE(excel.GetWorkBooks(books));
    ASSERT_EQ(books.GetCount(), before + 1) << "the new workbook stays open";
    NkExcelWorkBook book;
    book.m_book.AttachDispatch(books.Item(int(books.GetCount())));
    NkExcelWorkSheet sheet("WEEKSHEET");
    ASSERT_TRUE(book.FindWorkSheet(sheet));
    auto text = [&sheet](const char* name) {
        NkRange range;
        range.AttachDispatch(sheet.m_sheet.GetCell(name));
        return range.GetText();
    };
    EXPECT_EQ(text("A6"), "Account:");
    EXPECT_EQ(text("C6"), "ACC1");
    EXPECT_EQ(text("E6"), "Mon");
    EXPECT_EQ(text("L6"), "Total");
    EXPECT_EQ(text("A9"), "JOB1");
    // Worked out in the text sheet's test: CASE1 Mon 1:30, Wed 2:15, 3:45 in all; CASE2 Sun 2:00.
    EXPECT_EQ(text("E9"), "1:30");
    EXPECT_EQ(text("G9"), "2:15");
    EXPECT_EQ(text("L9"), "3:45");
    EXPECT_EQ(text("K10"), "2:00");
    EXPECT_EQ(text("L10"), "2:00");
    EXPECT_EQ(text("C12"), "Totals");
    EXPECT_EQ(text("L12"), "5:45");
    EXPECT_EQ(text("E12"), "1:30");
    book.m_book.Close();
}

TEST_F(OfficeSheet, ExchangeEntersRecalculatesReadsBackAndClosesWhatItOpened)
{
    useProfile();
    vq4::SetShowExcelFlag(0);
    NkExcel& excel = NkExcel::GetExcel();
    if (!excel.InitOLELink())
        GTEST_SKIP() << "LibreOffice is not installed";
    // A workbook on disk, made by the office and closed again.
    const std::string path = m_home.path() + "/calc.xlsx";
    {
        NkExcelWorkBook made;
        ASSERT_TRUE(excel.CreateWorkBook(made));
        made.m_book.SaveAs(path);
        ASSERT_TRUE(excel.CloseWorkBook(made));
    }
    NkWorkBooks books;
    ASSERT_TRUE(excel.GetWorkBooks(books));
    const long before = books.GetCount();

    vq4::NkExcelWorkBook book(path);
    vq4::NkExcelWorkSheet& in = book.AddWorkSheet("INPUT");
    in.m_inCells.push_back(std::make_unique<NkCell>(0, 1, 2.5));
    in.m_inCells.push_back(std::make_unique<NkCell>(1, 1, std::string("=A1*4")));
    in.m_inCells.push_back(std::make_unique<NkCell>(2, 1, std::string("'007")));
    in.m_outCells.push_back(std::make_unique<NkCell>(1, 1));
    in.m_outCells.push_back(std::make_unique<NkCell>(2, 1));
    EXPECT_EQ(vq4::ExcelExecute(book), 1);
    double b1 = 0;
    EXPECT_TRUE(in.m_outCells[0]->GetValue(b1));
    EXPECT_DOUBLE_EQ(b1, 10.0);
    std::string c1;
    EXPECT_TRUE(in.m_outCells[1]->GetValue(c1));
    EXPECT_EQ(c1, "007"); // kept as text
    ASSERT_TRUE(excel.GetWorkBooks(books));
    EXPECT_EQ(books.GetCount(), before) << "the workbook it opened is closed again";

    // A sheet of output cells only is never created: reading it back fails.
    vq4::NkExcelWorkBook other(path);
    vq4::NkExcelWorkSheet& out = other.AddWorkSheet("NOSUCHSHEET");
    out.m_outCells.push_back(std::make_unique<NkCell>(0, 1));
    EXPECT_EQ(vq4::ExcelExecute(other), 0);
}
