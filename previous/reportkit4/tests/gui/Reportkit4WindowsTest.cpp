// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report view headless: pages of a report with a page header, paging commands, the page
/// pane, a picture of a page, Save As with form feeds, printing to PDF and the page values
/// changing while the view is open.
#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/VersionInfo4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/reportkit4/PageVals.h"
#include "previous/reportkit4/gui/NkRptView.h"

#include <QFileDialog>
#include <QImage>
#include <QPrinterInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

int fiveHeaderLines(std::string& line, int width, int index)
{
    if (index < 0 || index >= 5)
        return 5;
    line = "Header " + std::to_string(index + 1) + " of width " + std::to_string(width);
    return static_cast<int>(line.size());
}

class ViewNoPrinter : public vq4::NkPrinterDriver
{
public:
    bool defaultPrinterVals(vq4::NkPrinterVals&, vq4::NkPrinterVals&) override { return false; }
    bool printerSettings(vq4::NkPrinterSettings*&) override { return false; }
};

class ReportView : public PreviousHome
{
protected:
    ReportView()
    {
        vq4::test::app();
        useProfile();
        useJob();
        vq4::ResetPageVals();
        vq4::SetPrinterDriver(&m_none);
        // A letter page of 80 columns and 60 rows.
        vq4::SetSysString("RptPage", "8500, 11000, 250, 500, 250, 500, 80, 60, 1, 0, 0, 1");
    }
    ~ReportView() override { vq4::ResetPageVals(); }

    static NkRptDoc* document(const std::vector<std::string>& lines)
    {
        return new NkRptDoc(new std::vector<std::string>(lines), fiveHeaderLines);
    }
    static std::vector<std::string> numbered(int n)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i)
            lines.push_back("Line " + std::to_string(i));
        return lines;
    }
    ViewNoPrinter m_none;
};

std::string topLine(int page)
{
    std::string name, version;
    vq4::GetProductNameString(name);
    vq4::GetProductVersionString(version);
    const std::string left = name + " " + version;
    const std::string right = "Page: " + std::to_string(page);
    // Ends three columns before the right edge of 80.
    return left + std::string(80 - left.size() - right.size() - 3, ' ') + right;
}

} // namespace

TEST_F(ReportView, FiveHeaderLinesAndSixtyRowsGiveFiftyThreeLinesAPage)
{
    std::unique_ptr<NkRptDoc> doc(document(numbered(120)));
    vq4::NkRptView view(doc.get());
    // 60 rows less the top line, 5 header lines and the empty row: 53 lines on each page.
    ASSERT_EQ(view.GetPageCount(), 3);
    EXPECT_EQ(view.GetPageIndex()[0], 0u);
    EXPECT_EQ(view.GetPageIndex()[1], 53u);
    EXPECT_EQ(view.GetPageIndex()[2], 106u);
    EXPECT_EQ(view.GetPageIndex()[3], 120u);
    const std::vector<std::string> rows = view.PageRows(0);
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows[0], topLine(1));
    EXPECT_EQ(rows[1], "Header 1 of width 80");
    EXPECT_EQ(rows[6], "");
    EXPECT_EQ(rows[59], "Line 53");

    // Paging: previous on the first page and next on the last change nothing.
    std::string pane;
    view.OnUpdateTitleBarPageNumber(pane);
    EXPECT_EQ(pane, " Page 1 of 3     ");
    EXPECT_FALSE(view.OnUpdatePreviousPage());
    view.OnCommand(vq4::NkRptView::CmdPreviousPage);
    EXPECT_EQ(view.GetCurrentPage(), 0);
    view.OnCommand(vq4::NkRptView::CmdLastPage);
    EXPECT_EQ(view.GetCurrentPage(), 2);
    view.OnCommand(vq4::NkRptView::CmdNextPage);
    EXPECT_EQ(view.GetCurrentPage(), 2);
    EXPECT_FALSE(view.OnUpdateNextPage());
    view.OnCommand(vq4::NkRptView::CmdPreviousPage);
    view.OnUpdateTitleBarPageNumber(pane);
    EXPECT_EQ(pane, " Page 2 of 3     ");

    // A picture of the page with its header: more than the background.
    view.resize(700, 500);
    view.OnCommand(vq4::NkRptView::CmdFirstPage);
    EXPECT_TRUE(vq4::test::savePicture(&view, "report_view_page1"));

    // The PDF has the view's pages.
    const std::string pdf = m_home.path() + "/report.pdf";
    ASSERT_TRUE(view.PrintToPdf(pdf));
    std::string bytes;
    ASSERT_TRUE(tav::readFile(pdf, bytes));
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    EXPECT_EQ(pages, 3);

    // Fewer rows a page: the page count and the pane follow when the values change.
    vq4::NkPageVals vals;
    vq4::GetReportPageVals(vals, -1);
    vals.rows = 40;
    vq4::SetReportPageVals(vals);
    view.OnNewPageVals();
    // 40 - 8 = 32 lines a page: 120 lines on 4 pages.
    EXPECT_EQ(view.GetPageCount(), 4);
    view.OnUpdateTitleBarPageNumber(pane);
    EXPECT_EQ(pane, " Page 1 of 4     ");
}

TEST_F(ReportView, PageBreaksEndPagesButNeverMakeEmptyOnes)
{
    const std::string mark = vq4::GetPageBreakMark();
    std::vector<std::string> lines = numbered(53); // fills page 1 exactly
    lines.push_back(mark);                         // at the top of page 2: no empty page
    lines.push_back("After the break");
    lines.push_back(mark); // ends page 2
    lines.push_back("Last");
    lines.push_back(mark); // a last mark: no empty page after it
    std::unique_ptr<NkRptDoc> doc(document(lines));
    vq4::NkRptView view(doc.get());
    EXPECT_EQ(view.GetPageCount(), 3);

    // Save As "rep": REP.RPT in capitals, each page a top line, the header, its lines; a form
    // feed before each page after the first and for each mark.
    std::string path = m_home.path() + "/rep";
    ASSERT_TRUE(view.SaveReport(path));
    EXPECT_EQ(path, m_home.path() + "/REP.RPT");
    std::string header;
    for (int h = 0; h < 5; ++h)
        header += "Header " + std::to_string(h + 1) + " of width 80\r\n";
    std::string expected = topLine(1) + "\r\n" + header;
    for (int i = 1; i <= 53; ++i)
        expected += "Line " + std::to_string(i) + "\r\n";
    expected += "\f" + topLine(2) + "\r\n" + header + "\fAfter the break\r\n\f";
    expected += topLine(3) + "\r\n" + header + "Last\r\n\f";
    std::string saved;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/REP.RPT", saved));
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(GetDefRptName(), m_home.path() + "/REP.RPT");
    // A name with a dot keeps its extension; the folders keep their letters.
    std::string dump = m_home.path() + "/Out.dmp";
    ASSERT_TRUE(view.SaveReport(dump));
    EXPECT_EQ(dump, m_home.path() + "/OUT.DMP");
    // A folder that does not exist: 43499 and nothing saved.
    std::string bad = m_home.path() + "/missing/r";
    EXPECT_FALSE(view.SaveReport(bad));
    EXPECT_TRUE(shown("Unable to create the file"));
}

TEST_F(ReportView, SaveAsThroughTheFileDialog)
{
    std::unique_ptr<NkRptDoc> doc(document(numbered(3)));
    vq4::NkRptView view(doc.get());
    const QString target = QString::fromStdString(m_home.path() + "/chosen");
    vq4::test::onDialog<QFileDialog>([target](QFileDialog* d) {
        vq4::test::chooseFile(d, target.toStdString());
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    view.OnCommand(vq4::NkRptView::CmdFileSaveAs);
    EXPECT_TRUE(tav::fileExists(m_home.path() + "/CHOSEN.RPT"));
    EXPECT_TRUE(shown("has been created"));
}

TEST_F(ReportView, WithoutPrinterThePageSetUpChangesNothing)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a default printer is installed";
    vq4::NkPageVals vals;
    vq4::GetReportPageVals(vals, -1);
    EXPECT_EQ(vq4::RunPageSetupDialog(vals, 43172), 3);
    // The metric dialog's hundredths of a millimetre, and back.
    EXPECT_EQ(vq4::ToHundredthsOfMM(8500), 21590);
    EXPECT_EQ(vq4::FromHundredthsOfMM(21590), 8500);
}
