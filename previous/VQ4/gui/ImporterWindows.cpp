// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The windows the importer installs at start-up.
#include "previous/VQ4/gui/ImporterWindows.h"

#include "basekit/DocHelpers.h"
#include "basekit/NkRptDoc.h"
#include "platform/qt/QtHost.h"
#include "plots/PlotCalls.h"
#include "plots/gui/ChartWindow.h"
#include "previous/Migrator5/MigratorWindows.h"
#include "previous/Migrator5/gui/MigratorDialogs.h"
#include "previous/SHAPES/ShapeStrings.h"
#include "previous/VQ4/gui/ImporterChildFrame.h"
#include "previous/VQ4/gui/ImporterMainFrame.h"
#include "previous/compdbeditor4/gui/EditorFormWindow.h"
#include "previous/compdbeditor4/gui/RegressSheetWindow.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/oldfiles/JobSystemSteps.h"
#include "previous/graphobjects4/GraphicObjects.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobDirTexts.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/gui/SelDirList.h"
#include "previous/legacycalc/FormRoutes.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/gui/RellWindows.h"
#include "previous/reportkit4/ReportTexts4.h"
#include "previous/reportkit4/gui/NkRptView.h"
#include "previous/timesheets4/JobAcct.h"
#include "previous/timesheets4/gui/AcctInfoDlg.h"
#include "previous/unitdialogs4/gui/UnitDialogs4.h"
#include "previous/viewframe4/gui/ViewFrameWindows.h"

#include <QMdiSubWindow>
#include <QStatusBar>

#include <fstream>
#include <string>
#include <vector>

namespace {

/// Shows a text file (a report the engine wrote) in the program's report view: its lines in a
/// report document handed over to the main window, titled with the file's name.
bool showReportFile(std::string_view path)
{
    std::ifstream in {std::string(path)};
    if (!in)
        return false;
    auto* lines = new std::vector<std::string>;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines->push_back(line);
    }
    auto* doc = new NkRptDoc(lines, nullptr);
    const std::size_t slash = path.find_last_of("/\\");
    doc->SetTitle(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    if (LaunchNewDocument(doc))
        return true;
    delete doc;
    return false;
}

/// The frame whose documents a job shut-down closes.
CMainFrame* s_documentsFrame = nullptr;

/// The job system's shut-down closes the previous libraries' documents first: their views hold
/// the job's flowsheet, which the shut-down frees. Each may ask to save its document; the
/// frame goes in any case, as the job does. The previous engine goes with the job (a command of
/// the main menu may have started it without a run view): the next job's commands start it on
/// that job.
void closeAllDocuments()
{
    if (s_documentsFrame)
        for (QMdiSubWindow* sub : s_documentsFrame->Client()->subWindowList())
            if (ChildFrameOf(sub)) {
                sub->close();
                delete sub;
            }
    vq4::RellShutdown();
}

} // namespace

void InstallPreviousLibraries()
{
    vq4::InstallVQ4Resources();
    vq4::InstallShapeStrings();
    vq4::InstallReportTexts();
    vq4::InstallJobDirTexts();
    vq4::InstallTimeSheets();
    vq4::InstallFlowObjectHooks();
    vq4::InstallFlowJobSystemSteps();
    vq4::InstallPFDCommands();
    vq4::InstallRellEntries();
}

ImporterWindows::ImporterWindows(CMainFrame& frame, bool interactive)
{
    InstallPreviousLibraries();
    // The component database editor's forms and its constants regression sheet have their
    // windows here; the converted documents open in frames of the main window.
    vq4::InstallEditorFormWindow();
    vq4::InstallRegressSheetWindow();
    tav::installMigratorWindows([&frame](CLoggerDoc* doc) { frame.OpenDocumentFrame(doc); },
                                [&frame](CLoggerDoc* doc) { frame.CloseDocumentFrame(doc); });
    // The previous engine's commands show the wait cursor, its tray and packing sizing
    // commands edit a column's sections in the column editors, and the engines' quick sheets
    // open in the previous generation's sheet. The run view's assembly commands ask in their
    // dialogs.
    vq4::InstallRellWindows();
    vq4::InstallViewFrameWindows();
    // The previous engine's forms open in its generated input dialogs; the typed edits open the
    // units converter (F6) and the grids their unit options; the page setups print on the
    // system's printers.
    vq4::InstallGenDialogs();
    vq4::InstallUnitDialogHandlers();
    vq4::InstallPagePrinting();
    // The plot calls of the previous engine and its tools open their charts in the frame's
    // client area.
    tav::plots::gui::installChartWindows();
    // The job, case and work-folder commands ask in their dialogs, and show the splash window
    // and progress of the job system.
    vq4::InstallJobDirDialogs();
    s_documentsFrame = &frame;
    vq4::SetJobSystemStep(vq4::JobSystemStep::CloseAllDocuments, &closeAllDocuments);
    if (!interactive)
        return;
    // The job accounting dialog, which every job start-up also shows unless its setting says
    // No: an unattended run is not stopped by it.
    vq4::InstallAcctInfoDialog();
    // The engine's forms (the convergence parameters, the phase envelope options ...) are shown
    // to the user in its generated dialogs, not answered unseen by the form files. A scripted
    // run keeps the form files' answers that its script relies on.
    m_formRoute = SetSSFormRoute(&vq4::routeGeneratedDialogs);
    m_host = std::make_unique<tav::QtHost>(&frame);
    m_host->setStatusSink([&frame](int pane, std::string_view text) {
        if (pane == 0)
            frame.statusBar()->showMessage(QString::fromUtf8(text.data(), int(text.size())));
    });
    // The reports the engine shows on the screen open in the program's report view.
    m_host->setTextFileViewer(&showReportFile);
    tav::setHost(m_host.get());
}

ImporterWindows::~ImporterWindows()
{
    // Nothing is left pointing at the windows once the frame goes.
    if (m_host) {
        SetSSFormRoute(m_formRoute);
        vq4::SetAcctInfoDialog(nullptr);
        tav::setHost(nullptr);
    }
    tav::migratorWindowLink() = {};
    vq4::jobDirDialogs() = {};
    vq4::SetJobSystemStep(vq4::JobSystemStep::CloseAllDocuments, nullptr);
    s_documentsFrame = nullptr;
    vq4::SetJobSystemStep(vq4::JobSystemStep::ShowSplash, nullptr);
    vq4::SetJobSystemStep(vq4::JobSystemStep::DestroySplash, nullptr);
    tav::plots::setChartWindowOpener(nullptr);
    tav::plots::setChartDialogRunner(nullptr);
    tav::plots::setRollChartOpener(nullptr);
    tav::plots::setChartWindowTiler(nullptr);
}
