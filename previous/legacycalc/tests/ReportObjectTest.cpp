// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's report: nested levels shown in one window, page breaks and page headers
/// counted against the page set-up, the flat API's counts and the report handle of a run.
#include "previous/legacycalc/ReportObject.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkRptDoc.h"
#include "platform/Error.h"
#include "platform/WindowMessages.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/legacycalc/EngineServices4.h"
#include "previous/legacycalc/RellCommandFrame.h"
#include "previous/legacycalc/RunCommands.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class Report : public PreviousHome
{
protected:
    Report()
    {
        useProfile();
        useJob();
        vq4::ResetPageVals();
        vq4::NkPageVals vals;
        vq4::GetReportPageVals(vals, -1);
        vals.columns = 80;
        vals.rows = 60;
        vals.leftMargin = 1000;
        vq4::SetReportPageVals(vals);
        vq4::Set_Next_Rpt_Title(0);
    }
    ~Report() override
    {
        while (vq4::reportLevel() > 0)
            vq4::Close_Report(0);
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        vq4::ResetPageVals();
        tav::setMessageSink(nullptr);
    }

    static NkRptDoc* shownReport(const std::string& title)
    {
        return FindNkRptDoc("BROWSING:  " + title);
    }
};

int s_headerCalls = 0;
void oneLineHeader(int argument)
{
    ++s_headerCalls;
    vq4::Put_Rpt_Line(("HEADER " + std::to_string(argument)).c_str());
    vq4::Put_Rpt_CRLF(); // an empty line in the header is not written
}

TEST_F(Report, NestedLevelsShowOneWindowWithTheLinesOfBoth)
{
    vq4::Open_Report(nullptr, 0);
    vq4::Put_Rpt_Line("outer");
    vq4::Open_Report(nullptr, 0);
    EXPECT_EQ(vq4::reportLevel(), 2);
    vq4::Put_Rpt_String("inner");
    vq4::Close_Report(0);
    EXPECT_EQ(FindNkRptDoc(""), nullptr) << "the inner close shows nothing";
    ASSERT_NE(vq4::currentReport(), nullptr);
    vq4::Close_Report(0);
    EXPECT_EQ(vq4::currentReport(), nullptr);
    NkRptDoc* doc = shownReport("Untitled");
    ASSERT_NE(doc, nullptr) << "a report without a title is shown as Untitled";
    EXPECT_EQ(*doc->GetRptArray(), (std::vector<std::string> {"outer", "inner"}))
        << "the unfinished line is finished at the close";

    // A title id set for the next report names it, once; an empty report shows nothing and
    // leaves the id in place.
    vq4::Set_Next_Rpt_Title(43073);
    vq4::Open_Report(nullptr, 0);
    vq4::Close_Report(0);
    EXPECT_EQ(FindNkRptDoc("BROWSING:  Test report"), nullptr);
    vq4::Open_Report(nullptr, 0);
    vq4::Put_Rpt_Line("x");
    vq4::Close_Report(0);
    EXPECT_NE(shownReport("Test report"), nullptr);
    EXPECT_EQ(vq4::Take_Next_Rpt_Title(), 0);

    // A close without an open report is ignored: the next report is shown at its own close.
    vq4::Close_Report(0);
    EXPECT_EQ(vq4::reportLevel(), 0);
    vq4::Open_Report(nullptr, 0);
    vq4::Put_Rpt_Line("late");
    vq4::Close_Report(0);
    EXPECT_EQ(vq4::currentReport(), nullptr);
    EXPECT_NE(shownReport("Untitled"), nullptr);
}

TEST_F(Report, PagesBreakAndStartWithTheCallersHeader)
{
    s_headerCalls = 0;
    vq4::Open_Report(oneLineHeader, 5);
    vq4::Put_Rpt_FormFeed();
    EXPECT_EQ(vq4::currentReport()->GetPageNo(), 1) << "a page without lines is not broken";
    vq4::Put_Rpt_Line("a\tb");
    // 2 for the page-number line, 1 header line, 1 line.
    EXPECT_EQ(vq4::currentReport()->GetLineNo(), 4);
    EXPECT_EQ(vq4::Get_Rpt_LineNo(), 7);
    EXPECT_EQ(vq4::Get_Rpt_Rows(), 58);
    EXPECT_EQ(vq4::Get_Rpt_Cols(), 80);
    vq4::Put_Rpt_String("carried");
    vq4::Put_Rpt_FormFeed();
    EXPECT_EQ(vq4::currentReport()->GetPageNo(), 2);
    EXPECT_EQ(vq4::currentReport()->GetLineNo(), 0);
    EXPECT_EQ(vq4::currentReport()->GetCurColumn(), 7) << "the unfinished line starts page 2";
    vq4::Put_Rpt_CRLF();
    vq4::Close_Report(0);
    EXPECT_EQ(s_headerCalls, 2);
    NkRptDoc* doc = shownReport("Untitled");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(*doc->GetRptArray(),
              (std::vector<std::string> {"HEADER 5", "a       b", vq4::RptPageBreak, "HEADER 5",
                                         "carried"}));
    std::string header = "kept";
    EXPECT_EQ(doc->GetPageHeaderFn()(header, 0, -1), 0) << "the window adds no header";
    EXPECT_TRUE(header.empty());
}

TEST_F(Report, TheHandleTellsWhetherTheEngineHasAReportOfItsOwn)
{
    EXPECT_EQ(vq4::Get_Rpt_Handle(), 0);
    EXPECT_EQ(vq4::Get_Rpt_Rows(), 58) << "without a report: the page set-up";
    // Line output without an open report goes nowhere (and does not fail).
    vq4::Put_Rpt_Line("lost");
    vq4::Put_Rpt_String("lost");
    vq4::Put_Rpt_CRLF();
    vq4::Put_Rpt_FormFeed();
    EXPECT_EQ(vq4::Get_Rpt_LineNo(), 3);
    EXPECT_EQ(vq4::currentReport(), nullptr);
    vq4::Set_Rpt_Dest('P');
    EXPECT_EQ(vq4::Get_Default_Rpt_Dest(), 'P');
    vq4::Set_Rpt_Dest('S');

    vq4::Open_Report(nullptr, 0); // the run's bracket
    SetSimulationInProgress(1);
    EXPECT_EQ(vq4::Get_Rpt_Handle(), 0);
    vq4::Open_Report(nullptr, 0);
    EXPECT_EQ(vq4::Get_Rpt_Handle(), 7);
    vq4::Set_Rpt_Dest('L');
    EXPECT_EQ(vq4::Get_Rpt_Dest(), 'L');
    EXPECT_EQ(vq4::Get_Default_Rpt_Dest(), 'S') << "an open report keeps its own";
    vq4::Close_Report(0);
    SetSimulationInProgress(0);
    EXPECT_EQ(vq4::Get_Rpt_Handle(), 7) << "outside a run any open report receives the output";
    vq4::Close_Report(0);
    EXPECT_EQ(vq4::Get_Rpt_Handle(), 0);

    // The view bracket shows on the screen and puts the destination back.
    vq4::Set_Rpt_Dest('P');
    vq4::OpenViewReport(43073);
    EXPECT_EQ(vq4::Get_Rpt_Dest(), 'S');
    vq4::Put_Rpt_Line("view");
    vq4::CloseViewReport();
    EXPECT_EQ(vq4::Get_Rpt_Dest(), 'P');
    EXPECT_NE(shownReport("Test report"), nullptr);
    vq4::Set_Rpt_Dest('S');
}

TEST_F(Report, AWaitingCloseReturnsWhenTheUserClosesTheWindow)
{
    // The main window opens the handed-over document; the user closes it at once.
    tav::setMessageSink([](unsigned, long wParam, long) {
        if (wParam == long(tav::kLaunchDocumentCommand))
            delete GetNewDocument();
    });
    vq4::Open_Report(nullptr, 0);
    vq4::Put_Rpt_Line("wait");
    vq4::Close_Report(1);
    EXPECT_EQ(FindNkRptDoc(""), nullptr);
    EXPECT_EQ(vq4::currentReport(), nullptr);
}

TEST_F(Report, TheDatabaseCheckDumpIsShownUnderACentredHeader)
{
    vq4::TestRellRptFns();
    EXPECT_EQ(FindNkRptDoc(""), nullptr) << "no dump file: no window";
    vq4::Set_Next_Rpt_Title(0);
    std::ofstream(GetWorkPathPrefix() + "ChkCOMPDB.Dmp") << "line 1\r\nline 2\n";
    vq4::TestRellRptFns();
    NkRptDoc* doc = shownReport("Test report");
    ASSERT_NE(doc, nullptr);
    // (80 - 34) / 2 - 1000 / 100 = 13 spaces.
    EXPECT_EQ(*doc->GetRptArray(), (std::vector<std::string> {
                                       std::string(13, ' ') + "Dump of the Database Check Program",
                                       "line 1", "line 2"}));
}

} // namespace

TEST_F(Report, ACommandFrameClosesItsViewReportWhenTheRoutineThrows)
{
    int begun = 0;
    int ended = 0;
    vq4::SetRellCommandCursor([&] { ++begun; }, [&] { ++ended; });
    vq4::Set_Rpt_Dest('P');
    vq4::RunRellCommand(vq4::RellCommandReport::View, 43073, [] {
        vq4::Put_Rpt_Line("before the fault");
        throw tav::Error("test", "the routine failed");
    });
    EXPECT_EQ(vq4::reportLevel(), 0) << "the view level is closed";
    EXPECT_EQ(vq4::Get_Rpt_Dest(), 'P') << "the remembered destination is restored";
    NkRptDoc* doc = shownReport("Test report");
    ASSERT_NE(doc, nullptr) << "the lines written before the fault are shown";
    EXPECT_EQ(*doc->GetRptArray(), (std::vector<std::string> {"before the fault"}));
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);

    // A title command that writes nothing shows no window and leaves its title for the next
    // report.
    vq4::RunRellCommand(vq4::RellCommandReport::Title, 43073, [] {});
    EXPECT_EQ(vq4::Take_Next_Rpt_Title(), 43073);
    vq4::SetRellCommandCursor(nullptr, nullptr);
}
