// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window, the break check, the screen window and the menu form entry points.
#include "forms/MsgWindow.h"

#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "forms/CMyServer.h"
#include "forms/FormEntry.h"
#include "forms/ScrWindow.h"
#include "forms/tests/FormsTestSupport.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

using namespace tav;
using namespace tav::test;

namespace {

std::string fileName(const std::string& path)
{
    return path.substr(path.find_last_of("/\\") + 1);
}

class MsgWindowTest : public FormJobTest
{
protected:
    void SetUp() override
    {
        FormJobTest::SetUp();
        put("prog", "MSGWIN.my", "<form><text valueId=\"8169\"/></form>");
        put("prog", "MSGWIN0.my", "<form><text valueId=\"8169\"/></form>");
        setFormRunner(&runner);
    }
    CaptureRunner runner;
};

TEST_F(MsgWindowTest, EmptyTextShowsNothing)
{
    initMSGWIN("title", 0);
    EXPECT_EQ(msg_wndo, 1);
    EXPECT_EQ(formText(VarQuestion), " ");
    EXPECT_EQ(showMSGWIN(), 89);
    EXPECT_EQ(runner.runs, 0);
    EXPECT_EQ(msg_wndo, 0);
}

TEST_F(MsgWindowTest, QuestionFormAndAnswer)
{
    initMSGWIN("", 0);
    writeMSGWIN("first");
    writeMSGWIN("second");
    setAnswersMSGWIN("Run anyway?", "YNyn");
    runner.answer = 0;
    EXPECT_EQ(showMSGWIN(), 78);
    EXPECT_EQ(formText(VarMsgText), "first\r\nsecond\r\n");
    EXPECT_EQ(formText(VarQuestion), "Run anyway?");
    EXPECT_EQ(fileName(runner.pathSeen), "MSGWIN.my");
    EXPECT_EQ(runner.presetSeen, 1);
    EXPECT_EQ(GetMsgCString(), "");
    // The next display forgets the question.
    SetMsgCString("again\r\n");
    runner.answer = 5;
    EXPECT_EQ(showMSGWIN(), 89);
    EXPECT_EQ(fileName(runner.pathSeen), "MSGWIN0.my");
}

TEST_F(MsgWindowTest, NothingShownDuringARun)
{
    SINPUTS running {};
    sinp = &running;
    SetMsgCString("text\r\n");
    EXPECT_EQ(showMSGWIN(), 89);
    sinp = nullptr;
    EXPECT_EQ(runner.runs, 0);
    EXPECT_EQ(GetMsgCString(), "");
}

struct CheckCase
{
    short errors, warnings;
    const char* form; // null: nothing shown
};

TEST_F(MsgWindowTest, DataCheckDisplays)
{
    const CheckCase cases[] = {{0, 0, nullptr}, {2, 0, "MSGWIN0.my"}, {0, 3, "MSGWIN.my"}};
    for (const auto& c : cases) {
        runner.runs = 0;
        initMSGWIN("", 0);
        writeMSGWIN("line");
        EXPECT_EQ(show_dcheck_MSGWIN(c.errors, c.warnings), 89);
        EXPECT_EQ(runner.runs, c.form ? 1 : 0);
        if (c.form) {
            EXPECT_EQ(fileName(runner.pathSeen), c.form);
        }
        EXPECT_EQ(GetMsgCString(), "");
        EXPECT_EQ(msg_wndo, 0);
    }
}

TEST_F(MsgWindowTest, BreakCheckSeesAStopOnce)
{
    Esc_Sens = 0;
    setFormLong(VarAnswer, 100);
    EXPECT_EQ(Check_Ctrl_Brk(), 1);
    EXPECT_EQ(Esc_Sens, 1);
    EXPECT_EQ(Check_Ctrl_Brk(), 0);
    // Headless, the host's stop request counts as the user's, once: the next checks go on.
    headlessHost().requestStop();
    EXPECT_EQ(Check_Ctrl_Brk(), 1);
    EXPECT_EQ(Check_Ctrl_Brk(), 0);
    EXPECT_EQ(Check_Ctrl_Brk(), 0);
    Esc_Sens = 0;
}

TEST_F(MsgWindowTest, IescStopsOrPausesTheRun)
{
    Esc_Calc = EscAutoRun = EscDynaSim = 0;
    setFormLong(VarAnswer, 100);
    EXPECT_EQ(iesc(), 1);
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_EQ(EscAutoRun, 1);

    Esc_Calc = EscAutoRun = 0;
    Dynamics = 1;
    AllowDynaEdit = 1;
    setFormLong(VarAnswer, 100);
    EXPECT_EQ(iesc(), 0);
    EXPECT_EQ(EscDynaSim, 1);
    EXPECT_EQ(Esc_Calc, 0);
    EXPECT_EQ(iesc(), 0);
    Esc_Sens = EscDynaSim = EscAutoRun = 0;
}

TEST_F(MsgWindowTest, YesOrNoBox)
{
    headlessHost().queueAnswer(IdYes);
    EXPECT_EQ(Yes_Or_No_String("Go?"), 89);
    headlessHost().queueAnswer(IdNo);
    EXPECT_EQ(Yes_Or_No_String("Go?"), 78);
}

TEST_F(MsgWindowTest, MenuFormsReturnTheChoice)
{
    put("prog", "@EL00.my", "<form/>");
    runner.answer = 3;
    EXPECT_EQ(doQuickMenu("cat", "key", "@EL00", 1, -1, 0, 2), 3);
    EXPECT_EQ(runner.presetSeen, -1);
    EXPECT_EQ(fileName(runner.pathSeen), "@EL00.my");
    runner.answer.reset();
    EXPECT_EQ(doModelessMenu(nullptr, nullptr, "@EL00", 0, 0, 0, 0), -1);
    EXPECT_EQ(ModalMy("x.my"), 1);
    EXPECT_EQ(ViewDocMy("x.my"), 0);
    const std::string cwd = currentDirectory();
    EXPECT_EQ(cwd.substr(0, jobDir.size()), jobDir);
}

TEST_F(MsgWindowTest, HeadlessMenuFormClosedWithoutChoice)
{
    setFormRunner(nullptr);
    put("prog", "@DY00.my", "<form><button type=\"ok\" answer=\"2\"/></form>");
    EXPECT_EQ(doQuickMenu("", "", "@DY00", 0, 0, 0, 0), -1);
    HeadlessFormRunner::Step step;
    step.answer = 2;
    headlessFormRunner().queue(step);
    EXPECT_EQ(doQuickMenu("", "", "@DY00", 0, 0, 0, 0), 2);
}

/// A screen window whose text object and view only count what happens to them.
struct FakeField : FormField
{
    std::string codeName() const override { return "ScrWindow"; }
    void setText(const std::string&) override {}
    void refresh() override { ++refreshes; }
    void setCurrLineEx(int) override { ++caretMoves; }
    int refreshes = 0;
    int caretMoves = 0;
};

struct FakeView : FormViewHandle
{
    bool exists() const override { return alive; }
    void pumpMessages() override { ++pumps; }
    bool alive = true;
    int pumps = 0;
};

TEST_F(MsgWindowTest, ScreenWindowLines)
{
    put("prog", "SCRWIN.my", "<form/>");
    short units[] = {3, 5, 12};
    Open_Scr_Wndo(nullptr, units, 3, 2);
    EXPECT_EQ(formText(VarScrUnits), "3 5 12 ");
    EXPECT_EQ(formLong(7002), 3);
    EXPECT_EQ(formLong(7001), 2);
    EXPECT_EQ(fileName(runner.pathSeen), "SCRWIN.my");

    // Before the text objects are found nothing is written.
    Put_Scr_Line("lost");
    EXPECT_EQ(formText(VarScrText), "");

    FakeField text, help;
    FakeView view;
    pScrWindow = &text;
    pOlhWindow = &help;
    pScrView = &view;
    scr_wndo = 1;
    MPut_Scr_Line("a\nb");
    EXPECT_EQ(formText(VarScrText), "a b\r\n");
    for (int i = 2; i <= 100; ++i)
        Put_Scr_Line("x");
    EXPECT_EQ(ScrLineCount, 100);
    Put_Scr_Line("the 101st");
    EXPECT_EQ(ScrLineCount, 0);
    EXPECT_EQ(formText(VarScrText), "");

    Disp_Olh_String("status");
    EXPECT_EQ(formText(VarQuestion), "status");
    EXPECT_EQ(help.caretMoves, 1);
    Close_Scr_Wndo();
    EXPECT_EQ(formText(VarQuestion), "Run finished.");
    EXPECT_EQ(scr_wndo, 0);
    EXPECT_EQ(pScrWindow, nullptr);
    Put_Scr_Line("after");
    EXPECT_EQ(formText(VarScrText), "");
    pScrView = nullptr;
}

} // namespace
