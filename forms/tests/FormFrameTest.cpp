// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Form documents in their frames on the offscreen platform: the stream input form run by name,
/// confirmed by a click, with a screenshot; nested modal frames; close refusal during a run; the
/// help key's context id.
#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/formstate.h"
#include "engine/records.h"
#include "engine/workset.h"
#include "forms/ActionView.h"
#include "forms/CMyServer.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ItemPickers.h"
#include "forms/MsgWindow.h"
#include "forms/ScrWindow.h"
#include "forms/gui/CMyRunView.h"
#include "forms/gui/HyperFrames.h"
#include "forms/tests/FormsTestSupport.h"
#include "platform/Files.h"
#include "units/gui/NkEUDialog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace tav;
using namespace tav::test;

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "forms_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Presses and releases the left mouse button over a widget's centre.
void click(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

CMyRunView* topView()
{
    return CHyperModalFrame::m_stackOfModals.empty()
               ? nullptr
               : CHyperModalFrame::m_stackOfModals.back()->view();
}

/// Runs an action once the modal loop that the next call starts is waiting.
void whileOpen(std::function<void()> action)
{
    QTimer::singleShot(0, &app(), std::move(action));
}

class FormFrameTest : public FormJobTest
{
protected:
    void SetUp() override
    {
        FormJobTest::SetUp();
        app();
        main = std::make_unique<QWidget>();
        main->resize(800, 600);
        main->show();
        SetFormMainWindow(main.get());
        InitVQXDlgDLL();
        for (const char* file : {"STRIN.my", "STRIN.map"}) {
            std::string text;
            ASSERT_TRUE(readFile(std::string(TAV_SOURCE_DIR) + "/data/forms/" + file, text));
            put("prog", file, text);
        }
    }
    void TearDown() override
    {
        SetFormMainWindow(nullptr);
        main.reset();
        FormJobTest::TearDown();
    }
    std::unique_ptr<QWidget> main;
};

// The stream input form opens modally from its document, shows the record in the user's units,
// takes a typed temperature and is confirmed by a click on OK.
TEST_F(FormFrameTest, StreamInputConfirmedByClick)
{
    Ux.temperature = 1; // K
    SBUFFER s {};
    s.id = 4;
    s.temperature = 540.0f; // degR = 300 K
    s.pressure = 14.7f;
    s.total_flow = 100.0f;
    bool seen = false;
    whileOpen([&] {
        CMyRunView* view = topView();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(main->isEnabled());
        auto* temp = qobject_cast<QLineEdit*>(view->objectByCode("Temp")->control());
        ASSERT_NE(temp, nullptr);
        EXPECT_EQ(temp->text(), "300");
        temp->setText("310");
        QWidget* frame = view->window();
        EXPECT_EQ(frame->windowTitle(), " - Stream Input");
        // The screenshot goes into the build folder of this library.
        EXPECT_TRUE(frame->grab().save(QString(TAV_PROGRAM_DIR) + "/../forms/STRIN.png"));
        seen = true;
        click(view->objectByCode("OK")->control());
    });
    const int changed = GetnSSFormChanged();
    EXPECT_EQ(Do_SS_Form("STRIN", &s, 4, 0), 1);
    EXPECT_TRUE(seen);
    EXPECT_NEAR(s.temperature, 558.0f, 1e-3); // 310 K x 1.8
    EXPECT_EQ(GetnSSFormChanged() - changed, 1);
    EXPECT_TRUE(CHyperModalFrame::m_stackOfModals.empty());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(HvwOpen, 0);
}

TEST_F(FormFrameTest, CancelLeavesTheRecord)
{
    SBUFFER s {};
    s.temperature = 540.0f;
    whileOpen([&] {
        qobject_cast<QLineEdit*>(topView()->objectByCode("Temp")->control())->setText("1");
        click(topView()->objectByCode("Cancel")->control());
    });
    EXPECT_EQ(Do_SS_Form("STRIN", &s, 0, 0), 0);
    EXPECT_FLOAT_EQ(s.temperature, 540.0f);
}

TEST_F(FormFrameTest, ViewOnlyFormDoesNotTakeInput)
{
    SBUFFER s {};
    whileOpen([&] {
        auto* temp = qobject_cast<QLineEdit*>(topView()->objectByCode("Temp")->control());
        EXPECT_TRUE(temp->isReadOnly());
        click(topView()->objectByCode("OK")->control());
    });
    EXPECT_EQ(Do_SS_Form("STRIN", &s, 0, 2), 0);
}

// Modal frames nest: each is offset from the centre of the main window, the topmost keeps the
// window below it disabled, and closing it gives that window back.
TEST_F(FormFrameTest, NestedModalFrames)
{
    put("prog", "A.my", "<form caption=\"A\"><label text=\"a\"/></form>");
    ASSERT_EQ(ModalMy((progDir + "/A.my").c_str()), 1);
    ASSERT_EQ(ModalMy((progDir + "/A.my").c_str()), 1);
    ASSERT_EQ(ModalMy((progDir + "/A.my").c_str()), 1);
    auto& stack = CHyperModalFrame::m_stackOfModals;
    ASSERT_EQ(stack.size(), 3u);
    const QPoint centre = main->frameGeometry().center();
    const QRect first = stack[0]->geometry();
    const QRect second = stack[1]->geometry();
    EXPECT_NEAR(second.center().x() - first.center().x(), 24, 2);
    EXPECT_NEAR(first.center().x() - centre.x(), 24, 2);
    EXPECT_FALSE(main->isEnabled());
    EXPECT_FALSE(stack[1]->isEnabled());
    CHyperModalFrame* middle = stack[1];
    stack.back()->close();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(middle->isEnabled());
    EXPECT_FALSE(main->isEnabled());

    // A close during a calculation is ignored.
    SINPUTS running {};
    sinp = &running;
    middle->close();
    sinp = nullptr;
    EXPECT_EQ(stack.size(), 2u);
    while (!stack.empty())
        stack.back()->close();
    QApplication::processEvents();
    EXPECT_TRUE(main->isEnabled());
}

// A form opened by a "gotomodal" button has no loop of its own; closing it leaves the form below
// running, and what the user types there afterwards is saved when that form is confirmed.
TEST_F(FormFrameTest, ClosingAGotoModalFormKeepsTheFormBelowRunning)
{
    put("prog", "MORE.my",
        "<form caption=\"More\"><button type=\"ok\" name=\"OK\" text=\"OK\"/></form>");
    put("prog", "P.map", "DIC 1\nTEMP 1 FLOAT DOUBLE\n");
    put("prog", "P.my",
        "<form caption=\"P\"><field name=\"T\" valueId=\"6001\"/>"
        "<button type=\"gotomodal\" name=\"More\" gotoPath=\"" +
            progDir +
            "/MORE.my\"/>"
            "<button type=\"ok\" name=\"OK\" text=\"OK\"/></form>");
    float value = 1.0f;
    bool typed = false;
    whileOpen([&] {
        CMyRunView* parent = topView();
        ASSERT_NE(parent, nullptr);
        click(parent->objectByCode("More")->control());
        ASSERT_EQ(CHyperModalFrame::m_stackOfModals.size(), 2u);
        click(topView()->objectByCode("OK")->control());
        // The events of the closed form run before the user goes on in the form below.
        whileOpen([&, parent] {
            ASSERT_EQ(CHyperModalFrame::m_stackOfModals.size(), 1u);
            ASSERT_EQ(topView(), parent);
            qobject_cast<QLineEdit*>(parent->objectByCode("T")->control())->setText("7.5");
            typed = true;
            click(parent->objectByCode("OK")->control());
        });
    });
    EXPECT_EQ(Do_SS_Form("P", &value, 0, 0), 1);
    EXPECT_TRUE(typed);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_TRUE(CHyperModalFrame::m_stackOfModals.empty());
}

// A menu closed without a choice leaves the answer variable at -1; forms opened by path or name
// afterwards still take input.
TEST_F(FormFrameTest, FormsAfterAMenuWithoutAChoiceTakeInput)
{
    put("prog", "I.my",
        "<form caption=\"I\"><field name=\"X\" valueId=\"6003\"/>"
        "<button type=\"cancel\" name=\"Cancel\" text=\"Cancel\"/></form>");
    auto editable = [] {
        auto* field = qobject_cast<QLineEdit*>(topView()->objectByCode("X")->control());
        return field != nullptr && !field->isReadOnly();
    };
    setFormLong(VarAnswer, -1);
    ASSERT_EQ(ModalMy((progDir + "/I.my").c_str()), 1);
    EXPECT_TRUE(editable()) << "ModalMy";
    CHyperModalFrame::m_stackOfModals.back()->close();

    setFormLong(VarAnswer, -1);
    bool seen = false;
    whileOpen([&] {
        seen = true;
        EXPECT_TRUE(editable()) << "HVW_Form";
        click(topView()->objectByCode("Cancel")->control());
    });
    HVW_Form("I.my");
    EXPECT_TRUE(seen);

    setFormLong(VarAnswer, -1);
    seen = false;
    whileOpen([&] {
        ASSERT_EQ(CHyperModelessFrame::m_stackOfModeless.size(), 1u);
        auto* field = qobject_cast<QLineEdit*>(
            CHyperModelessFrame::m_stackOfModeless.back()->view()->objectByCode("X")->control());
        seen = true;
        EXPECT_FALSE(field->isReadOnly()) << "ModelessMy";
        DeleteModeless();
    });
    ASSERT_EQ(ModelessMy((progDir + "/I.my").c_str()), 1);
    EXPECT_TRUE(seen);
    QApplication::processEvents();
}

TEST_F(FormFrameTest, HelpContextOfTheFocusedField)
{
    put("prog", "H.my",
        "<form><field name=\"A\" valueId=\"6001\" help=\"0\"/>"
        "<field name=\"B\" valueId=\"6002\" help=\"77\" enabled=\"0\"/>"
        "<field name=\"C\" valueId=\"6003\" help=\"55\"/></form>");
    put("prog", "N.my", "<form><field name=\"A\" valueId=\"6001\"/></form>");
    ModalMy((progDir + "/H.my").c_str());
    CMyRunView* view = topView();
    EXPECT_EQ(formHelpId(*view, view->objectByCode("C")->control()), 55);
    EXPECT_EQ(formHelpId(*view, view->objectByCode("B")->control()), 77); // disabled: first id
    EXPECT_EQ(formHelpId(*view, nullptr), 77);
    ModalMy((progDir + "/N.my").c_str());
    EXPECT_EQ(formHelpId(*topView(), nullptr), 2001);
    while (!CHyperModalFrame::m_stackOfModals.empty())
        CHyperModalFrame::m_stackOfModals.back()->close();
}

TEST_F(FormFrameTest, UnreadableDocumentIsReported)
{
    put("prog", "BAD.my", "<form><knob/></form>");
    ModalMy((progDir + "/BAD.my").c_str());
    EXPECT_TRUE(CHyperModalFrame::m_stackOfModals.empty());
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back(), "Hvwmoal, OpenDocFile " + progDir + "/BAD.my .");
}

// The form actions find the view of the control that fired, and its combo boxes by code name.
TEST_F(FormFrameTest, ActionsSeeTheFormOfTheirControl)
{
    put("prog", "C.my",
        "<form><combo name=\"Pick\" valueId=\"7040\"><item>EqpStr 3</item></combo>"
        "<check name=\"On\" valueId=\"7041\"/>"
        "<button type=\"action\" name=\"Go\" action=\"8613\"/></form>");
    ModalMy((progDir + "/C.my").c_str());
    CMyRunView* view = topView();
    ASSERT_NE(view, nullptr);
    CMyRunObject* go = view->objectByCode("Go");
    EXPECT_EQ(actionViewOf(go), view);
    ActionObject* pick = static_cast<ActionView*>(view)->objectByCode("Pick");
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->isComboBox());
    EXPECT_EQ(pick->textList(), "EqpStr 3\r\n");
    pick->resetContent();
    EXPECT_EQ(pick->addString("<None>", 0), 0);
    EXPECT_EQ(pick->addString("Temperature", 12), 1);
    pick->setValue(12);
    EXPECT_EQ(pick->value(), 12);
    click(go->control());
    EXPECT_EQ(theServer.m_pLastButton, go);
    while (!CHyperModalFrame::m_stackOfModals.empty())
        CHyperModalFrame::m_stackOfModals.back()->close();
    theServer.m_pLastButton = nullptr;
}

// The screen window: its Run action finds the text objects, output lines reach the form's text,
// and the Stop button's request is seen by the next break check.
TEST_F(FormFrameTest, ScreenWindowFollowsARun)
{
    std::string text;
    ASSERT_TRUE(readFile(std::string(TAV_SOURCE_DIR) + "/data/forms/SCRWIN.my", text));
    put("prog", "SCRWIN.my", text);
    static std::string shown;
    static int stops = 0;
    shown.clear();
    stops = 0;
    auto run = [](short*, short, short) -> short {
        scr_wndo = 1;
        Put_Scr_Line("Unit 3 calculated");
        auto* field =
            qobject_cast<QPlainTextEdit*>(topView()->objectByCode("ScrWindow")->control());
        shown = field->toPlainText().toStdString();
        click(topView()->objectByCode("Stop")->control());
        stops = Check_Ctrl_Brk();
        Close_Scr_Wndo();
        return 0;
    };
    whileOpen([] {
        click(topView()->objectByCode("Run")->control());
        click(topView()->objectByCode("Close")->control());
    });
    short units[] = {3};
    Open_Scr_Wndo(run, units, 1, 0);
    EXPECT_EQ(shown, "Unit 3 calculated\n");
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(scr_wndo, 0);
    EXPECT_EQ(formText(VarQuestion), "Run finished.");
    EXPECT_TRUE(CHyperModalFrame::m_stackOfModals.empty());
}

// The installed message window forms: the collected lines and the question, answered by a click.
TEST_F(FormFrameTest, MessageWindowAnsweredNo)
{
    for (const char* file : {"MSGWIN.my", "MSGWIN0.my"}) {
        std::string text;
        ASSERT_TRUE(readFile(std::string(TAV_SOURCE_DIR) + "/data/forms/" + file, text));
        put("prog", file, text);
    }
    initMSGWIN("Check", 0);
    writeMSGWIN("Stream 3 has no flow.");
    setAnswersMSGWIN("Run anyway?", "YNyn");
    std::string shown;
    whileOpen([&] {
        auto* text = qobject_cast<QPlainTextEdit*>(topView()->objectByCode("MsgText")->control());
        shown = text->toPlainText().toStdString();
        click(topView()->objectByCode("No")->control());
    });
    EXPECT_EQ(showMSGWIN(), 78);
    EXPECT_EQ(shown, "Stream 3 has no flow.\n");
    whileOpen([&] { click(topView()->objectByCode("OK")->control()); });
    SetMsgCString("Done.\r\n");
    EXPECT_EQ(showMSGWIN(), 89);
}

// F6 opens the conversion sheet of the focused field's quantity, and the quantity chooser for a
// field whose item has none or when the focus is on no edit field.
TEST_F(FormFrameTest, UnitConversionKey)
{
    struct Probe
    {
        const char* code;
        bool sheet; // true: the conversion sheet; false: the quantity chooser
    };
    const Probe probes[] = {{"Temp", true}, {"VFrac", false}, {"OK", false}};
    std::vector<std::string> opened;
    whileOpen([&] {
        CMyRunView* view = topView();
        view->window()->activateWindow();
        for (const auto& probe : probes) {
            QWidget* control = view->objectByCode(probe.code)->control();
            control->setFocus();
            QTimer::singleShot(0, [&opened] {
                QWidget* modal = QApplication::activeModalWidget();
                opened.push_back(dynamic_cast<NkEUDialog*>(modal) != nullptr ? "sheet"
                                 : modal != nullptr                          ? "chooser"
                                                                             : "none");
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
            });
            QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
            QApplication::sendEvent(control, &f6);
        }
        click(view->objectByCode("Cancel")->control());
    });
    SBUFFER s {};
    Do_SS_Form("STRIN", &s, 0, 0);
    ASSERT_EQ(opened.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(opened[i], probes[i].sheet ? "sheet" : "chooser") << probes[i].code;
}

TEST_F(FormFrameTest, OneModelessFormAtATime)
{
    put("prog", "M.my", "<form caption=\"M\"><button type=\"ok\" name=\"OK\"/></form>");
    const std::string path = progDir + "/M.my";
    EXPECT_TRUE(CHyperModelessFrame::GotoModeless(path, 0));
    EXPECT_FALSE(CHyperModelessFrame::GotoModeless(path, 0));
    ASSERT_EQ(CHyperModelessFrame::m_stackOfModeless.size(), 1u);
    DeleteModeless();
    QApplication::processEvents();
    EXPECT_TRUE(CHyperModelessFrame::m_stackOfModeless.empty());
}

} // namespace
