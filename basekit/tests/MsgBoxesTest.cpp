// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Message boxes through the headless host: icons, help contexts, the simulation box, formatted
/// and system-error texts; the colour and fill-pattern tables; the memory load; paint boxes.
#include "basekit/MsgBoxes.h"

#include "basekit/CMemoryStatus.h"
#include "basekit/ColorTables.h"
#include "basekit/DocHelpers.h"
#include "basekit/NkPaintBox.h"
#include "basekit/NkRptDoc.h"
#include "basekit/RunFlags.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using tav::headlessHost;

namespace {

// Gives each test a temporary home of its own and puts back the simulation state that the tests
// change and that would otherwise outlive them.
class MsgBoxTest : public testing::Test
{
protected:
    // Runs even when an assertion has ended the test early. A simulation left in progress would
    // turn the next test's plain boxes into simulation boxes.
    void TearDown() override
    {
        SetSimulationInProgress(0);
        ClearAbortFlag();
        tav::setSimulationMsgBox(nullptr);
    }
    tav::test::TempHome home;
};

TEST_F(MsgBoxTest, DefaultIconAndHelpContext)
{
    // Only the first box below has a queued answer; the second is answered with IdOk by the
    // headless host.
    headlessHost().queueAnswer(tav::IdNo);
    EXPECT_EQ(BeepMsgBox("Save?", tav::MbYesNo, 0, 0), tav::IdNo);
    EXPECT_EQ(BeepMsgBox("Done", 0, 0, 0), tav::IdOk);
    ASSERT_EQ(headlessHost().boxes().size(), 2u);
    // An icon argument of 0 lets the box choose: a question mark for Yes/No, the information icon
    // for a plain box. A help context of 0 with a literal text becomes 1454.
    EXPECT_EQ(headlessHost().boxes()[0].style, unsigned(tav::MbYesNo | tav::MbIconQuestion));
    EXPECT_EQ(headlessHost().boxes()[1].style, unsigned(tav::MbIconInformation));
    EXPECT_EQ(tav::lastMsgBoxHelpContext(), 1454u);
    // A string resource: its identifier is the help context.
    BeepMsgBox(43150u, tav::MbOk, tav::MbIconError, 0);
    EXPECT_EQ(headlessHost().boxes()[2].text, "Terminate\r\nTavrino ?");
    EXPECT_EQ(tav::lastMsgBoxHelpContext(), 43150u);
}

TEST_F(MsgBoxTest, SimulationBoxReplacesEveryBox)
{
    SetSimulationInProgress(1);
    headlessHost().queueAnswer(tav::IdYes); // Go
    // The caller asked for Abort, Retry and Ignore but gets 6, the value of IdYes, which is none
    // of those buttons. Code that may run during a simulation must cope with this.
    EXPECT_EQ(BeepMsgBox("Flash failed", tav::MbAbortRetryIgnore, tav::MbIconError, 0), 6);
    EXPECT_EQ(headlessHost().boxes().back().caption, " Simulation MessageBox ");
    EXPECT_TRUE(SimulationIsInProgress());
    EXPECT_EQ(GetAbortFlag(), 0);

    headlessHost().queueAnswer(tav::IdNo); // Abort Simulation
    // The 7 is IdNo. This answer both raises the abort flag and ends the simulation, while the
    // first answer changed neither.
    EXPECT_EQ(BeepMsgBox("Flash failed", tav::MbOk, 0, 0), 7);
    EXPECT_EQ(GetAbortFlag(), 1);
    EXPECT_FALSE(SimulationIsInProgress());

    // The window of the program can take over; closing it otherwise answers -1.
    SetSimulationInProgress(1);
    // The handler replaces the box and its return value reaches the caller unchanged. An answer of
    // -1 is not an abort, so the simulation stays in progress.
    tav::setSimulationMsgBox([](const std::string&) { return -1; });
    EXPECT_EQ(BeepMsgBox("x", 0, 0, 0), -1);
    EXPECT_TRUE(SimulationIsInProgress());
}

TEST_F(MsgBoxTest, FormattedAndSystemErrorTexts)
{
    // The resource text is itself a printf format and the path fills its placeholder.
    PrintfMsgBox(43277u, "/jobs/a/warnings.txt");
    EXPECT_EQ(headlessHost().boxes().back().text,
              "No WARNINGS available for this job\r\n< File /jobs/a/warnings.txt not found >");
    EXPECT_EQ(headlessHost().boxes().back().style, unsigned(tav::MbIconInformation));

    // A long argument is cut at 5000 characters.
    const std::string longPath(6000, 'x');
    PrintfMsgBoxStyle(tav::MbOkCancel, tav::MbIconWarning, 43268u, longPath.c_str());
    // The limit holds for the whole formatted text, not for the argument alone: 6000 characters go
    // in and exactly 5000 come out.
    EXPECT_EQ(headlessHost().boxes().back().text.size(), 5000u);
    EXPECT_EQ(headlessHost().boxes().back().style, unsigned(tav::MbOkCancel | tav::MbIconWarning));

    // ENOENT is 2. Its description is taken from strerror, so the expected text follows the
    // wording of the platform's own library.
    SystemErrorMsgBox(ENOENT, "opening the job");
    EXPECT_EQ(headlessHost().boxes().back().text, std::string("--- SYSTEM ERROR 2 ---\n") +
                                                      std::strerror(ENOENT) +
                                                      "\n\n--- SYSTEM STATE ---\nopening the job");
    EXPECT_EQ(headlessHost().boxes().back().style, unsigned(tav::MbIconError));
    SystemErrorMsgBox(999999, 43150u);
    EXPECT_NE(headlessHost().boxes().back().text.find("no description"), std::string::npos);
}

TEST_F(MsgBoxTest, QuitAsksUnlessFastQuit)
{
    // No keeps the program running and returns 0; Yes returns 1. The box has the error icon, not
    // the question mark that a Yes/No box gets by default.
    headlessHost().queueAnswer(tav::IdNo);
    EXPECT_EQ(QuitTavrino(), 0);
    headlessHost().queueAnswer(tav::IdYes);
    EXPECT_EQ(QuitTavrino(), 1);
    EXPECT_EQ(headlessHost().boxes().back().style, unsigned(tav::MbYesNo | tav::MbIconError));
}

TEST_F(MsgBoxTest, BrowseFileHandsAReportToTheMainWindow)
{
    std::vector<long> commands;
    // The sink keeps only the command messages (0x0111 is WM_COMMAND). It holds a reference to the
    // local vector, so it must be taken out again before this test returns.
    tav::setMessageSink([&](unsigned message, long w, long) {
        if (message == 0x0111)
            commands.push_back(w);
    });
    const std::string path = home.writeFile("report.txt", "line one\r\nline two\r\n");
    EXPECT_EQ(BrowseFile(path, 43374), 1);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], 1965);
    // BrowseFile returns only success or failure; the document it made is fetched separately, and
    // this test deletes it.
    auto* doc = dynamic_cast<NkRptDoc*>(GetNewDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "BROWSING:  " + path);
    // Checks for at least two lines, so it stays open whether the final line break adds an empty
    // third one.
    ASSERT_GE(doc->GetRptArray()->size(), 2u);
    EXPECT_EQ((*doc->GetRptArray())[1], "line two");
    EXPECT_EQ(doc->GetPageHeaderFn(), nullptr);
    EXPECT_EQ(FindNkRptDoc(doc->GetTitle()), doc);
    delete doc;

    // A missing file gives 0 and a box naming the path.
    EXPECT_EQ(BrowseFile(home.path() + "/missing.txt", 43374), 0);
    EXPECT_EQ(headlessHost().boxes().back().text,
              "Missing BROWSE file --> " + home.path() + "/missing.txt");
    tav::setMessageSink(nullptr);
}

TEST(ColorTables, CycleSkipsEntriesOutOfIt)
{
    EXPECT_EQ(GetNextCOLORREF(0x808080), 0xFF0000u);
    EXPECT_EQ(GetNextCOLORREF(0xFF00FF), 0x000000u);
    // A colour that is not in the table has no successor, so the cycle restarts at black.
    EXPECT_EQ(GetNextCOLORREF(0x123456), 0x000000u);
    EXPECT_EQ(GetColorTableIndex(0xA4A0A0), 10);
    EXPECT_EQ(GetColorTableIndex(0x123456), -1);
    EXPECT_EQ(GetCOLORREF(20), 0xFFFFFFFFu);
    EXPECT_EQ(GetCOLORREF(21), 0xFFFFFFFFu);
    EXPECT_EQ(GetFillPatternTableSize(), 7);
    // Looks up by value, not by position: pattern 3 is at index 5, and 9 is not in the table. The
    // last of the seven entries, index 6, holds pattern 2.
    EXPECT_EQ(GetFillPatternTableIndex(3), 5);
    EXPECT_EQ(GetFillPatternTableIndex(9), -1);
    EXPECT_EQ(GetFillPattern(0), 0xFFFFu);
    EXPECT_EQ(GetFillPatternTableAddress()[6], 2u);
}

TEST(CMemoryStatus, LoadFromPageFileAmounts)
{
    tav::test::TempHome home;
    tav::setCurrentDirectory(home.path()); // the job values are written on destruction
    CMemoryStatus status;
    // 1,048,576 KB total and 262,144 KB free: (1048576 - 262144) x 100 / 1048576 = 75.
    status.Refresh(1048576ull * 1024, 262144ull * 1024);
    EXPECT_EQ(status.dwMemoryLoad, 75u);
    // 8 GiB with 2 GiB free is also 75 percent (no 32-bit overflow to a load of 0).
    status.Refresh(8ull << 30, 2ull << 30);
    EXPECT_EQ(status.dwMemoryLoad, 75u);
    // (8 - 6) x 100 / 8 = 25.
    status.Refresh(8ull << 30, 6ull << 30);
    EXPECT_EQ(status.dwMemoryLoad, 25u);
    // The maxima survive later refreshes: the load is now 25, but the earlier 75 still counts.
    // Lower bounds are checked, so a higher reading from the machine itself does not fail the
    // test.
    EXPECT_GE(status.GetMaxLoad(), 75u);
    EXPECT_GE(status.GetMaxAvailPageFile(), 6ull << 30);
    EXPECT_LE(status.GetCurMemLoad(), 100u);
}

TEST(NkPaintBox, LineWidthAtLeastOne)
{
    // The second argument is the line width; 0 is raised to 1.
    NkPaintBox a(0x0000FF, 0, 2, 0xFFFFFFFF, 0xFFFF);
    EXPECT_EQ(a.m_lineWidth, 1u);
    // Differs from the first box in every field checked below, so the assignment has to copy them
    // all.
    NkPaintBox b(0, 3, 0, 0, 4);
    b = a;
    EXPECT_EQ(b.m_lineColor, 0x0000FFu);
    EXPECT_EQ(b.m_lineStyle, 2u);
    EXPECT_EQ(NkPaintBox(b).m_fillPattern, 0xFFFFu);
}

TEST(NkRptDoc, ContentsTitleLookupAndArchive)
{
    NkRptDoc empty;
    EXPECT_EQ(empty.GetPageHeaderFn(), nullptr);
    // An empty title is a title like any other: it finds the untitled document and still does so
    // below, once the other two have been named.
    EXPECT_EQ(FindNkRptDoc(""), &empty);
    auto header = [](std::string& text, int, int line) {
        text = "header";
        return line < 0 ? 1 : 0;
    };
    NkRptDoc first(new std::vector<std::string> {"a", "b"}, header);
    NkRptDoc second(new std::vector<std::string> {"c"}, nullptr);
    first.SetTitle("Report");
    second.SetTitle("Report");
    // Of two documents with the same title the one created last is found; the lookup is
    // case-sensitive.
    EXPECT_EQ(FindNkRptDoc("Report"), &second);
    EXPECT_EQ(FindNkRptDoc("report"), nullptr);
    EXPECT_EQ(FindNkRptDoc(""), &empty);
    EXPECT_NE(first.GetPageHeaderFn(), nullptr);

    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        first.Serialize(out);
        // The bytes must have left the archive's buffer before the second archive reads the
        // vector.
        out.Flush();
    }
    NkRptDoc copy;
    {
        CArchive in(bytes, CArchive::load);
        copy.Serialize(in);
    }
    EXPECT_EQ(*copy.GetRptArray(), (std::vector<std::string> {"a", "b"}));
    copy.DeleteContents();
    // Deleting the contents leaves an empty array, not a null pointer, so callers can go on using
    // the array.
    ASSERT_NE(copy.GetRptArray(), nullptr);
    EXPECT_TRUE(copy.GetRptArray()->empty());
}

} // namespace
