// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's main window: an MDI frame whose client area paints its own background, the
/// menus of every command of its command table, a frame per converted document, and the run of
/// a command script (commands by number, scripted answers) for unattended use.
#pragma once

#include "platform/qt/DocView.h"

#include <QMainWindow>
#include <QMdiArea>

#include <map>
#include <string>
#include <vector>

namespace vq4 {
class CChildFrame;
}
class CLoggerDoc;
class CObject;
class DI_View;
class QMdiSubWindow;

/// The MDI client: background RGB (255, 251, 240) with the program's text centred.
class ImporterClientWnd : public QMdiArea
{
public:
    explicit ImporterClientWnd(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    /// A change of size repaints the whole area.
    void resizeEvent(QResizeEvent* event) override;
    /// A right click opens the main menu's first drop-down at the mouse.
    void mousePressEvent(QMouseEvent* event) override;
};

/// The main frame is the application's main window: the chart windows of the plot calls open in
/// its client area beside the documents' frames.
class CMainFrame : public CMDIFrameWnd
{
public:
    CMainFrame();
    ~CMainFrame() override;

    /// Runs a command by its number; false for an unknown number or a disabled command. After a
    /// component command that ran, the component menu is opened again (PostComponentMenuKeys).
    bool OnCommand(unsigned id);
    /// The action of a command on the menu bar (drop-downs included), or null.
    QAction* MenuAction(unsigned id) const;
    /// Posts the keys that open the component menu's "&View/Edit" drop-down: to the frame itself
    /// Alt+D and V when it is its own top-level window, otherwise Alt+C, D and V to the active
    /// window.
    void PostComponentMenuKeys();
    /// The update handlers of the forwarded commands: 1 enabled, 0 disabled, -1 for a command
    /// without one (the component commands while a component is selected, the constants
    /// regressions also with access mode 2, the warnings while they may be browsed, the copies
    /// of the drawing tables while the master table has entries and their edits and deletions
    /// while the editable one has, the removals of models while their table has editable
    /// entries; 43479 never).
    int IsCommandEnabled(unsigned id) const;
    /// The text of the disabled item 43479: the selected component.
    std::string SelectedComponentItemText() const;
    /// The view of a converted document, or null.
    DI_View* ViewOf(CLoggerDoc* doc) const;
    ImporterClientWnd* Client() const { return m_client; }

    void OpenDocumentFrame(CLoggerDoc* doc);
    void CloseDocumentFrame(CLoggerDoc* doc);

    /// Opens a child frame for the document a library has just handed over (command 1965),
    /// with the view of the template of the document's type; false when there is none or no
    /// template takes it.
    bool OpenNewDocument();
    /// The active child frame of the previous libraries' documents (the last opened when none is
    /// active), or null.
    vq4::CChildFrame* ActiveChild() const;
    std::vector<vq4::CChildFrame*> ChildFrames() const;
    /// The messages posted to the main window: commands (0x0111), the busy flag's set (0x722)
    /// and clear (0x7A5), and the reload of the physical properties (0x6F9).
    void OnPostedMessage(unsigned message, long wParam, long lParam);

    /// The caption (42954), tool bar (43423) and status bar (43424) toggles: each flips its bar
    /// and stores whether it is shown now; the menu items are checked while shown.
    void OnToggleCaption();
    void OnToggleToolBar();
    void OnToggleStatusBar();
    QAction* ToggleAction(unsigned id) const;
    /// The busy flag that the hosted libraries set and clear around long operations.
    void SetBusy(int busy) { m_busy = busy; }
    int IsBusy() const { return m_busy; }
    /// The texts of the status bar's panes after the message pane, in order.
    std::vector<std::string> PaneTexts() const;
    /// Shows the current work folder, job and case in their panes (after the start-up and
    /// after each command).
    void RefreshJobPanes();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// The keys posted to the frame that no shortcut took (the frame's window not active): Alt
    /// and a letter opens the drop-down of the menu bar with that mnemonic; a letter while a
    /// drop-down is open goes to it.
    bool event(QEvent* event) override;
    /// The command's own work once its update handler allows it; true when it was taken.
    virtual bool RunCommand(unsigned id);

private:
    /// The menu bar of the menu resource, less its sixth item; each item calls OnCommand with
    /// its command, and a drop-down brings its items' enabling up to date when it opens.
    void buildMenus();
    void updateMenu(class QMenu* menu);
    void buildBars();
    /// The memory load and clock panes, refreshed every second while shown.
    void updateTimedPanes();
    std::map<unsigned, class QLabel*> m_timedPanes;
    ImporterClientWnd* m_client;
    class QToolBar* m_toolBar = nullptr;
    std::map<unsigned, QAction*> m_toggles;
    std::map<unsigned, QAction*> m_menuActions;
    std::vector<class QLabel*> m_panes;
    /// The work folder (0), job (1) and case (2) panes that are shown.
    std::vector<std::pair<class QLabel*, int>> m_jobPanes;
    std::map<CLoggerDoc*, QMdiSubWindow*> m_frames;
    std::map<CLoggerDoc*, DI_View*> m_views;
    struct ChildEntry
    {
        unsigned resource = 0;
        CObject* document = nullptr;
    };
    std::map<vq4::CChildFrame*, ChildEntry> m_childFrames;
    int m_busy = 0;
};

/// Runs the script's lines against the main window: "command N", "choose MENU>ITEM" (the item
/// chosen from the menus by the mouse, submenus named on the way: "Job>New Job..."), "answer
/// Yes|No|OK|Cancel",
/// "directory PATH|cancel", "symbol PATH|cancel", "module NAME|cancel", "flowsheet-png PATH",
/// "progress-png PATH", "window-png PATH" (the active child frame); the dialog lines right after
/// a command act on the windows it opens while it runs (ImporterDialogSteps.h). Each message
/// box shown is printed as "box: <text>". 0 when every line was understood and carried out. The
/// answers before the first other line answer the start-up's questions: QueueLeadingAnswers queues
/// them before the program starts, and the run passes over them.
int RunImporterScript(CMainFrame& frame, const std::string& scriptPath);
void QueueLeadingAnswers(const std::string& scriptPath);
