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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ImporterClientWnd* m_client;
    std::map<CLoggerDoc*, QMdiSubWindow*> m_frames;
    std::map<CLoggerDoc*, DI_View*> m_views;
    int m_busy = 0;
};

/// Runs the script's lines against the main window: "command N", "answer Yes|No|OK|Cancel",
/// "directory PATH|cancel", "symbol PATH|cancel", "module NAME|cancel", "flowsheet-png PATH",
/// "progress-png PATH"; each message box shown is printed as "box: <text>". 0 when every line
/// was understood.
int RunImporterScript(CMainFrame& frame, const std::string& scriptPath);
