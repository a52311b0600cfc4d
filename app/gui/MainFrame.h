// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The program's main window: the menus of the main window and of the flowsheet window, the
/// main tool bar, the status bar with its clock, the registered messages of the other
/// libraries, the recent jobs of the File menu, and the job windows (one flowsheet document
/// each) that open, save and close jobs.
#pragma once

#include "flowsheet/gui/CMDIClientWnd.h"
#include "platform/qt/DocView.h"

#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLoggerDoc;
class DI_Frame;
class DI_View;
class QMdiSubWindow;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace tav::app {

class ReportView;

class CMainFrame : public CMDIFrameWnd
{
public:
    /// The number of panes of the status bar.
    static constexpr int StatusPanes = 10;

    CMainFrame();
    ~CMainFrame() override;

    /// Runs a command of the menus, tool bars or accelerators; false when no one handles it.
    bool OnCommand(unsigned id);
    /// Whether a menu command can be carried out now: the menus show the others greyed.
    bool IsCommandEnabled(unsigned id) const;

    // ---- jobs ----
    /// New Job: closes the open job and asks for the new job's file.
    void OnFileNew();
    /// Open Job: the file dialog, then OpenJobFile.
    void OnFileOpen();
    /// Closes the open jobs and opens the job file (after the version check); false when the
    /// job was not opened.
    bool OpenJobFile(const std::string& path);
    /// Opens the job file in a new job window without closing the others (start-up); false
    /// when the version check refused it.
    bool OpenStartupJob(std::string path);
    /// The open job documents, the first opened first.
    const std::vector<CLoggerDoc*>& JobDocuments() const { return m_documents; }
    /// The job window of a document, or null.
    DI_Frame* FrameOf(CLoggerDoc* document) const;
    /// Shows a text file (a report) in the program's own report view, the one already showing
    /// it when there is one; a file that cannot be read is named in a message.
    void ShowTextFile(const std::string& path);
    /// The open reports and result charts follow the job's state after it changed (an edit, a
    /// run that ended, a snapshot loaded): a report its command can write again without asking
    /// is written again; any other, and every result chart, is cleared to `why`.
    void FollowResults(const std::string& why);
    /// Closes a job document's window (its view first) and deletes the document.
    void CloseJobWindow(CLoggerDoc* document);
    /// Offers a changed drawing for saving (Yes saves, No leaves the file as it is); false when
    /// the user cancels, so that the window stays open.
    bool SaveModifiedJob(CLoggerDoc* document);

    /// Switch Work Folder: the chosen folder becomes the work folder of the settings.
    void OnSwitchWorkFolder();
    /// Email Simulation: zips a chosen job into the temporary folder and hands it to the mail
    /// program.
    void OnEmailSimulation();

    /// Asks for the path of a copy of a job in the job's folder ("" when cancelled).
    bool SaveJobCopyAs(const std::string& jobPath, std::string& copyPath);

    // ---- menus and bars ----
    /// Shows the menu bar of a resource menu (128 without a job, 160 with a flowsheet window).
    void ShowMenu(unsigned menuId);
    unsigned CurrentMenu() const { return m_menuId; }
    /// Puts the recent jobs in front of the marker of the File menu.
    void RefreshRecentJobs(QMenu* fileMenu);
    /// Puts the items of the active job's groups and layers in front of their lists' markers.
    void RefreshGroupItems(QMenu* menu);
    /// Lists the open windows (the job's drawing, reports, charts) at the foot of the Window
    /// menu, the active one checked; an item brings its window to the front.
    void RefreshWindowList(QMenu* windowMenu);
    /// The action of a command in the menu bar, or null.
    QAction* FindMenuCommand(unsigned id) const;
    QToolBar* MainToolBar() const { return m_toolBar; }
    /// The text of a status pane.
    QString StatusText(int pane) const;
    void SetStatusText(int pane, const QString& text);
    /// The side-file path of the open job, as the registered messages set and read it.
    const std::string& SimulationPath() const { return m_simulationPath; }
    int PinSoundState() const { return m_pinSound; }

    /// Handles the registered window messages of the libraries.
    long OnRegisteredMessage(unsigned message, long wParam, long lParam);

protected:
    void closeEvent(QCloseEvent* event) override;
    /// A job window being closed closes its job.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool runCommand(unsigned id);
    /// The palettes follow the job window brought forward: the view left hides its main palette,
    /// the view activated shows its own.
    void palettesFollowActiveWindow(QMdiSubWindow* active);
    QPointer<DI_View> m_paletteView; ///< the job view whose palettes show
    void buildToolBar();
    void buildStatusBar();
    /// Saves the job (File > Save); false when it was refused, nothing written.
    bool saveJob(CLoggerDoc* document);
    /// Sizes the status panes to the bar's width, the message pane first: the other panes give
    /// way to its whole text down to their own texts' widths, and leave the bar where the words
    /// of its verdict need it. Each pane is at least as wide as its own text where there is room.
    void fitStatusPanes();
    void updateMenuForActiveChild();
    void installAccelerators(unsigned tableId);
    void updateClock();
    /// Titles the job's window by its file name (when it has one).
    void titleJobWindow(CLoggerDoc* document);
    CLoggerDoc* activeJob() const;
    DI_View* activeView() const;
    /// Opens a job document in a new window; null when its drawing could not be read at all.
    CLoggerDoc* openJobWindow(const std::string& path);

    unsigned m_menuId = 0;
    QToolBar* m_toolBar = nullptr;
    std::vector<QLabel*> m_panes;
    QWidget* m_paneRow = nullptr;  ///< the row of the status panes
    std::vector<int> m_paneWidths; ///< the widths the panes are made with
    std::vector<QObject*> m_shortcuts;
    std::vector<CLoggerDoc*> m_documents;
    std::map<CLoggerDoc*, DI_Frame*> m_frames;
    std::map<unsigned, std::unique_ptr<QTimer>> m_timers;
    std::string m_simulationPath;
    int m_pinSound = 0;
    /// The runs ended so far (their converge events), and whether the last one converged.
    unsigned m_convergeEvents = 0;
    bool m_lastRunConverged = false;
    /// Per job, when its last window run wrote its report and tables into the job's folder, and
    /// the files it wrote: they are of the job as run, which its files hold only once saved.
    struct RunOutputsWritten
    {
        std::filesystem::file_time_type at;
        std::vector<std::string> files;
    };
    std::map<const CLoggerDoc*, RunOutputsWritten> m_runOutputs;
    /// The report view being written again (its new file replaces the one it shows), and
    /// whether it was.
    ReportView* m_rewriting = nullptr;
    bool m_rewritten = false;
    bool m_following = false;
    /// The frames of the charts that the job's result commands opened.
    std::vector<QPointer<QWidget>> m_resultCharts;
    /// What was open before a command: its charts and report views.
    struct OpenViews
    {
        std::vector<QWidget*> charts;
        std::vector<QWidget*> reports;
    };
    OpenViews openViews() const;
    /// After command `id`: the charts it opened count among the result charts, and the report
    /// views it opened of the component databank (whose data no edit or run of the job
    /// changes) follow nothing.
    void noteResultViews(unsigned id, const OpenViews& before);
    /// What the question on closing a changed job adds when its last run's report and tables
    /// were written after the job was last saved (empty when they were not).
    std::string unsavedRunNote(const CLoggerDoc* document) const;
    QTimer m_clock;
    /// Paints the empty workspace and opens the first menu on a right-click there.
    CMDIClientWnd m_wndMDIClient;

    friend void installJobWindowLink(CMainFrame& frame);
};

/// Hands the archive to the user's mail program (xdg-email) as the attachment of a new message
/// with the subject; 0 when the program started, else a code above 4096.
int SendJobMail(const std::string& attachment, const std::string& subject);

/// Makes the flowsheet document reach this frame's windows (timers, menus, views, dialogs).
void installJobWindowLink(CMainFrame& frame);

} // namespace tav::app
