// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's main window: its bars follow their settings and their toggles store the new
/// state; it does not close while a child window is open.
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Host.h"
#include "previous/Migrator5/VQ5Documents.h"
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

// The first converted document of a template fills the client area; a second opens at its own
// size; with big view set to No the first does not fill it either.
TEST_F(ImporterWindow, TheFirstDocumentOfATemplateFillsTheClientArea)
{
    for (const bool big : {true, false}) {
        vq4::SetSysString(GetBigViewKey(), big ? "Yes" : "No");
        CMainFrame frame;
        frame.resize(1200, 900);
        frame.show();
        QApplication::processEvents();
        AddVQ5DocTemplate();
        CLoggerDoc* first = GetVQ5DocTemplate()->OpenDocumentFile();
        frame.OpenDocumentFrame(first);
        CLoggerDoc* second = GetVQ5DocTemplate()->OpenDocumentFile();
        frame.OpenDocumentFrame(second);
        QApplication::processEvents();
        const QList<QMdiSubWindow*> subs = frame.Client()->subWindowList();
        ASSERT_EQ(subs.size(), 2);
        const QSize client = frame.Client()->viewport()->size();
        EXPECT_EQ(subs[0]->size() == client, big);
        EXPECT_NE(subs[1]->size(), client);
        frame.CloseDocumentFrame(second);
        frame.CloseDocumentFrame(first);
        DelVQ5DocTemplate();
        tav::releaseVQ5DocTemplates();
    }
}

} // namespace
