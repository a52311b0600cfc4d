// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's main window: its bars follow their settings and their toggles store the new
/// state; it does not close while a child window is open.
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "platform/Host.h"
#include "previous/VQ4/gui/ImporterMainFrame.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

QApplication& importerApp()
{
    static int argc = 1;
    static char name[] = "vq4_window_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class ImporterWindow : public PreviousHome
{
protected:
    ImporterWindow()
    {
        importerApp();
        useProfile();
    }
};

TEST_F(ImporterWindow, AStatusBarSetToNoStartsHiddenAndItsToggleStoresTheNewState)
{
    vq4::SetSysString(GetMainFrameStatusBarKey(), "No");
    vq4::SetSysString(GetPaneJobCodeKey(), "No");
    SetJobCode("PLANT1");
    CMainFrame frame;
    frame.show();
    QApplication::processEvents();
    EXPECT_FALSE(frame.statusBar()->isVisible());
    ASSERT_NE(frame.ToggleAction(43424), nullptr);
    EXPECT_FALSE(frame.ToggleAction(43424)->isChecked());
    EXPECT_EQ(frame.PaneTexts().size(), 2u) << "work directory and case; the job pane is off";
    ASSERT_TRUE(frame.OnCommand(43424));
    EXPECT_TRUE(frame.statusBar()->isVisible());
    EXPECT_TRUE(frame.ToggleAction(43424)->isChecked());
    EXPECT_FALSE(vq4::GetSysNo(GetMainFrameStatusBarKey()));
    ASSERT_TRUE(frame.OnCommand(43423));
    EXPECT_TRUE(vq4::GetSysNo(GetMainFrameToolBarKey())) << "the tool bar is hidden now";
    EXPECT_FALSE(frame.ToggleAction(43423)->isChecked());
}

TEST_F(ImporterWindow, ClosingWithAChildWindowOpenOnlyBeeps)
{
    CMainFrame frame;
    frame.show();
    QMdiSubWindow* child = frame.Client()->addSubWindow(new QWidget);
    child->show();
    QApplication::processEvents();
    tav::headlessHost().clear();
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    const auto& log = tav::headlessHost().log();
    EXPECT_NE(std::find(log.begin(), log.end(), "beep"), log.end());
    frame.Client()->removeSubWindow(child);
    delete child;
}

} // namespace
