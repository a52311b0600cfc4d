// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A value the drum's form refuses but the user keeps ("Yes" to keeping the input) is refused
/// again by the input check when Run All is picked: nothing is calculated, and the status line
/// says that the check stopped the run, as the run without a window says it.
#include "app/tests/gui/MainWindowJob.h"
#include "engine/SimState.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/SimulatorMenus.h"
#include "forms/FormDocument.h"
#include "forms/FormRunner.h"
#include "forms/gui/CMyRunView.h"
#include "forms/gui/HyperFrames.h"
#include "simulation/runcontrol/DynamicRun.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

// 30 lbmol/h of propane to n-butane at 100 psia into a drum held at 100 F (559.67 R) and
// 100 psia.
class RefusedRunStatusWindow : public tav::test::MainWindowJob
{
protected:
    RefusedRunStatusWindow()
        : MainWindowJob("KEPTPRES",
                        "job KEPTPRES\ncomponents water methane\nmodel 3 3\n"
                        "stream 1 T 600 P 100 flows 50 50\n"
                        "stream 6 T 600 P 100 flows 10 0\n"
                        "unit 1 MIXE in 1 6 out 2 label MIX\n"
                        "unit 2 FLAS in 2 out 3 4 label COLD set 2=2 3=559.67 4=100\n"
                        "unit 3 DIVI in 4 out 6 5 label SPLIT set 2=0 3=0.5 4=0.5\n"
                        "unit 4 HTXR in 3 out 7 label AFTER set 4=700\n")
    {}

    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        tav::setFormRunner(nullptr);
        MainWindowJob::TearDown();
    }
};

TEST_F(RefusedRunStatusWindow, ANegativePressureKeptFromTheFormIsRefusedInTheStatusLine)
{
    const std::string refused = "The input data check stopped the run; nothing was calculated.";
    tav::setFormRunner(&tav::headlessFormRunner());
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_NE(session->frame->StatusText(0).toStdString().find("Run completed."), std::string::npos)
        << session->frame->StatusText(0).toStdString();
    // The drum's form, in the window's own frames: -59.67 psia typed as its pressure and OK;
    // its check refuses it and asks whether to keep the input as it is: Yes.
    InitVQXDlgDLL();
    std::vector<std::string> shown;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (CHyperModalFrame::m_stackOfModals.empty())
            return;
        CHyperModalFrame* frame = CHyperModalFrame::m_stackOfModals.back();
        CMyRunView* form = frame->view();
        if (!frame->isVisible() || !form || QApplication::activeModalWidget() != nullptr)
            return;
        QPushButton* ok = nullptr;
        QPushButton* yes = nullptr;
        bool typed = false;
        for (const auto& object : form->runObjects()) {
            if (auto* box = qobject_cast<QLineEdit*>(object->control());
                box && object->valueId() == 6003) {
                box->setText(QStringLiteral("-59.67"));
                typed = true;
            }
            auto* push = qobject_cast<QPushButton*>(object->control());
            if (push && tav::formButtonType(object->item()) == tav::BtnOk)
                ok = push;
            if (push && push->text().startsWith(QStringLiteral("Y")))
                yes = push;
        }
        for (QPushButton* push : form->findChildren<QPushButton*>())
            if (!yes && push->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Y")))
                yes = push;
        shown.push_back(frame->windowTitle().toStdString() + (typed ? " typed" : ""));
        if (typed && ok)
            ok->click();
        else if (yes)
            yes->click();
        else
            frame->close();
    });
    answer.start();
    EXPECT_EQ(tav::test::runPicking(*session, tav::SelectUnitOpsCommand, "2"), 1);
    answer.stop();
    QApplication::processEvents();
    EBUFFER drum {};
    ASSERT_EQ(Get_Unit_Rec(&drum, 2), 0);
    ASSERT_NEAR(drum.params[3], -59.67f, 1e-3f);
    // The form and then the question were answered; the edit takes the last run's verdict away.
    ASSERT_GE(shown.size(), 2u) << testing::PrintToString(shown);
    EXPECT_NE(shown.front().find(" typed"), std::string::npos) << testing::PrintToString(shown);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), "");

    // Run All in the window's own forms: the check's box, closed as the user closes it, and
    // nothing is run.
    InitVQXDlgDLL();
    int forms = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (CHyperModalFrame::m_stackOfModals.empty())
            return;
        CHyperModalFrame* frame = CHyperModalFrame::m_stackOfModals.back();
        if (frame->isVisible()) {
            ++forms;
            frame->close();
        }
    });
    poll.start();
    QAction* runAll = nullptr;
    for (QAction* action : session->frame->findChildren<QAction*>())
        if (action->data().toUInt() == tav::RunAllCommand && action->text().contains("Run"))
            runAll = action;
    ASSERT_NE(runAll, nullptr);
    ASSERT_TRUE(runAll->isEnabled());
    runAll->trigger();
    poll.stop();
    QApplication::processEvents();
    EXPECT_TRUE(tav::sim::lastRunRefused()) << testing::PrintToString(shown);
    EXPECT_GE(forms + int(boxes.size()), 1) << testing::PrintToString(boxes);
    EXPECT_EQ(session->frame->StatusText(0).toStdString(), refused);
}

} // namespace
