// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's main window: an MDI frame whose client area paints its own background, the
/// import menu of the four conversion commands, a frame per converted document, and the run of
/// a command script (commands by number, scripted answers) for unattended use.
#pragma once

#include <QMainWindow>
#include <QMdiArea>

#include <map>
#include <string>
#include <vector>

class CLoggerDoc;
class DI_View;
class QMdiSubWindow;

/// The MDI client: background RGB (255, 251, 240) with the program's text centred.
class ImporterClientWnd : public QMdiArea
{
public:
    explicit ImporterClientWnd(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CMainFrame : public QMainWindow
{
public:
    CMainFrame();
    ~CMainFrame() override;

    /// Runs a command by its number; false for an unknown number.
    bool OnCommand(unsigned id);
    /// The view of a converted document, or null.
    DI_View* ViewOf(CLoggerDoc* doc) const;
    ImporterClientWnd* Client() const { return m_client; }

    void OpenDocumentFrame(CLoggerDoc* doc);
    void CloseDocumentFrame(CLoggerDoc* doc);

    /// The caption (42954), tool bar (43423) and status bar (43424) toggles: each flips its bar
    /// and stores whether it is shown now; the menu items are checked while shown.
    void OnToggleCaption();
    void OnToggleToolBar();
    void OnToggleStatusBar();
    QAction* ToggleAction(unsigned id) const;
    /// The busy flag that the hosted libraries set and clear around long operations.
    void SetBusy(int busy) { m_busy = busy; }
    /// The texts of the status bar's panes after the message pane, in order.
    std::vector<std::string> PaneTexts() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildBars();
    ImporterClientWnd* m_client;
    class QToolBar* m_toolBar = nullptr;
    std::map<unsigned, QAction*> m_toggles;
    std::vector<class QLabel*> m_panes;
    std::map<CLoggerDoc*, QMdiSubWindow*> m_frames;
    std::map<CLoggerDoc*, DI_View*> m_views;
    int m_busy = 0;
};

/// Runs the script's lines against the main window: "command N", "answer Yes|No|OK|Cancel",
/// "directory PATH|cancel", "symbol PATH|cancel", "module NAME|cancel", "flowsheet-png PATH",
/// "progress-png PATH"; each message box shown is printed as "box: <text>". 0 when every line
/// was understood. The answers before the first other line answer the start-up's questions:
/// QueueLeadingAnswers queues them before the program starts, and the run passes over them.
int RunImporterScript(CMainFrame& frame, const std::string& scriptPath);
void QueueLeadingAnswers(const std::string& scriptPath);
