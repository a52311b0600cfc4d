// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate regression's entry and main menu, driven through its controls headless: which
/// operations are enabled with and without a loaded analysis, the loaded analysis's lifetime, a
/// failed load keeping the analysis, leaving by Exit or the close box, and nothing else started
/// or left while an operation runs.
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RRMenuDlg.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/kineticfit4/gui/RegCDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace vq4;

// Runs the steps one after the other while the menu is open (each on a later turn of the
// menu's loop).
void withMenu(std::vector<std::function<void(RRMenuDlg*)>> steps)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto remaining =
        std::make_shared<std::vector<std::function<void(RRMenuDlg*)>>>(std::move(steps));
    QObject::connect(timer, &QTimer::timeout, [timer, remaining] {
        RRMenuDlg* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = dynamic_cast<RRMenuDlg*>(w); m && m->isVisible() && m->IsActive())
                menu = m;
        if (!menu)
            return;
        auto step = remaining->front();
        remaining->erase(remaining->begin());
        if (remaining->empty()) {
            timer->stop();
            timer->deleteLater();
        }
        step(menu);
    });
    timer->start();
}

std::vector<int> enabledOperations(RRMenuDlg* menu)
{
    std::vector<int> ops;
    for (int op = 1; op <= RateMenuOperationCount; ++op)
        if (menu->item(RateMenuOperationControl(op))->isEnabled())
            ops.push_back(op);
    return ops;
}

void click(RRMenuDlg* menu, int id)
{
    menu->itemAs<QAbstractButton>(id)->click();
}

std::string shownName(RRMenuDlg* menu)
{
    return menu->itemAs<QLineEdit>(4861)->text().toStdString();
}

// The operations that are not part of this test build or read analyses as the tests say.
int g_loads = 0;
bool g_nextLoadFails = false;

void loadStub()
{
    ++g_loads;
    if (g_nextLoadFails)
        return; // a failed load: the loaded analysis stays
    auto* analysis = new RawRateRegObj;
    analysis->m_name = "Load " + std::to_string(g_loads);
    NkObList columns;
    analysis->AppendExperiment(
        new RawExperimentObj(1, "", columns, "a.csv", -1, 0, -1, 0, -1, 0, 0, 0));
    SetLoadedAnalysis(analysis);
}

// A review that leaves the analysis without experiments unloads it.
void reviewRemovingAll()
{
    RawRateRegObj* analysis = GetLoadedAnalysis();
    analysis->m_experiments.Empty();
    if (analysis->GetExperimentCount() == 0)
        DeleteLoadedAnalysis();
}

class RateMenu : public PreviousHome
{
protected:
    RateMenu()
    {
        vq4::test::app();
        vq4::InstallRateFitWindows();
        g_loads = 0;
        g_nextLoadFails = false;
        SetRateMenuHandler(2, loadStub);
        SetRateMenuHandler(3, reviewRemovingAll);
    }
    ~RateMenu() override
    {
        SetRateMenuHandler(2, nullptr);
        SetRateMenuHandler(3, nullptr);
        DeleteLoadedAnalysis();
    }
};

TEST_F(RateMenu, EnteringAndLeavingAtOnceLoadsNothing)
{
    std::vector<int> enabled;
    std::string title;
    withMenu({[&](RRMenuDlg* menu) {
        enabled = enabledOperations(menu);
        title = menu->windowTitle().toStdString();
        EXPECT_EQ(shownName(menu), "");
        EXPECT_FALSE(menu->item(4861)->isEnabled());
        click(menu, 999);
    }});
    DoRateRegression();
    EXPECT_EQ(enabled, (std::vector<int> {1, 2}));
    EXPECT_EQ(title, " Rate Regression Main Menu ");
    EXPECT_EQ(GetLoadedAnalysis(), nullptr);
}

TEST_F(RateMenu, OperationsFollowTheLoadedAnalysis)
{
    const std::vector<int> all {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    withMenu({
        [&](RRMenuDlg* menu) {
            // Disabled operations do not run.
            click(menu, RateMenuOperationControl(3));
            click(menu, 998); // OK does nothing
            EXPECT_TRUE(menu->isVisible());
            click(menu, RateMenuOperationControl(2));
        },
        [&](RRMenuDlg* menu) {
            EXPECT_EQ(enabledOperations(menu), all);
            EXPECT_EQ(shownName(menu), "Load 1");
            // A failed second load keeps the first analysis loaded and shown.
            g_nextLoadFails = true;
            click(menu, RateMenuOperationControl(2));
            EXPECT_EQ(g_loads, 2);
            EXPECT_EQ(shownName(menu), "Load 1");
            ASSERT_NE(GetLoadedAnalysis(), nullptr);
            EXPECT_EQ(GetLoadedAnalysis()->m_name, "Load 1");
            // The review removes the last experiment: the analysis is unloaded.
            click(menu, RateMenuOperationControl(3));
            EXPECT_EQ(GetLoadedAnalysis(), nullptr);
            EXPECT_EQ(enabledOperations(menu), (std::vector<int> {1, 2}));
            EXPECT_EQ(shownName(menu), "");
            g_nextLoadFails = false;
            click(menu, RateMenuOperationControl(2));
            EXPECT_EQ(shownName(menu), "Load 3");
            // The close box leaves the menu as Exit does.
            menu->close();
        },
    });
    DoRateRegression();
    EXPECT_EQ(g_loads, 3);
    // The menu deletes the loaded analysis when it closes.
    EXPECT_EQ(GetLoadedAnalysis(), nullptr);
}

// What the menu offers while an operation's long work lets the windows' events through (as a
// regression's evaluations do): taken when the operation pauses.
struct DuringOperation
{
    std::vector<int> enabled;
    bool okOrExitEnabled = true;
    int loads = -1;
    bool activeAfterLeaving = false;
    bool paused = false;
};
DuringOperation g_during;

void pausingOperation()
{
    RRMenuDlg* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = dynamic_cast<RRMenuDlg*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    g_during.paused = true;
    g_during.enabled = enabledOperations(menu);
    g_during.okOrExitEnabled = menu->item(998)->isEnabled() || menu->item(999)->isEnabled();
    // A second operation, Exit and the close box asked for meanwhile.
    menu->RunOperation(2);
    g_during.loads = g_loads;
    menu->item(999)->setEnabled(true);
    click(menu, 999);
    menu->close();
    QApplication::processEvents();
    g_during.activeAfterLeaving = menu->IsActive() != 0;
    menu->item(999)->setEnabled(false);
}

TEST_F(RateMenu, NoOtherOperationStartsAndTheMenuStaysWhileOneRuns)
{
    g_during = {};
    SetRateMenuHandler(4, pausingOperation);
    std::vector<int> enabledAfter;
    withMenu({
        [](RRMenuDlg* menu) { click(menu, RateMenuOperationControl(2)); },
        [](RRMenuDlg* menu) { click(menu, RateMenuOperationControl(4)); },
        [&](RRMenuDlg* menu) {
            enabledAfter = enabledOperations(menu);
            EXPECT_TRUE(menu->item(999)->isEnabled());
            click(menu, 999);
        },
    });
    DoRateRegression();
    SetRateMenuHandler(4, nullptr);
    ASSERT_TRUE(g_during.paused);
    EXPECT_TRUE(g_during.enabled.empty());
    EXPECT_FALSE(g_during.okOrExitEnabled);
    EXPECT_EQ(g_during.loads, 1) << "the second load did not run";
    EXPECT_TRUE(g_during.activeAfterLeaving);
    EXPECT_EQ(enabledAfter, (std::vector<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(g_loads, 1);
}

TEST_F(RateMenu, RegressionControlsOpenFromTheMenu)
{
    bool controlsShown = false;
    withMenu({
        [](RRMenuDlg* menu) { click(menu, RateMenuOperationControl(2)); },
        [&](RRMenuDlg* menu) {
            vq4::test::onDialog<RegCDlg>([&](RegCDlg* d) {
                controlsShown = true;
                d->itemAs<QAbstractButton>(999)->click();
            });
            click(menu, RateMenuOperationControl(6));
            click(menu, 999);
        },
    });
    DoRateRegression();
    EXPECT_TRUE(controlsShown);
    // Cancelled without a parameter count: the warning after the dialog.
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_NE(host().boxes()[0].text.find("No parameters specified on"), std::string::npos);
}

TEST_F(RateMenu, InitialGuessPlotWaitsForABuildOrLoadInThisMenu)
{
    EXPECT_FALSE(RateMenuOperationEnabled(8, true, false));
    EXPECT_TRUE(RateMenuOperationEnabled(8, true, true));
    EXPECT_FALSE(RateMenuOperationEnabled(8, false, true));
    EXPECT_TRUE(RateMenuOperationEnabled(1, false, false));
    EXPECT_FALSE(RateMenuOperationEnabled(12, true, true));
    EXPECT_EQ(RateMenuOperationControl(8), 4894);
    EXPECT_EQ(RateMenuOperationControl(7), 4884);
}

} // namespace
