// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The window steps of the program's start-up.
#include "app/gui/WindowProgram.h"

#include "app/gui/MainFrame.h"
#include "basekit/gui/NkSplashWnd.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_PainterDC.h"
#include "flowsheet/gui/DI_View.h"
#include "forms/gui/HyperFrames.h"
#include "grids/gui/StreamEditorDlg.h"
#include "platform/qt/QtHost.h"
#include "plots/gui/ChartWindow.h"
#include "resources/VqxRes.h"
#include "resources/sharedres/ResourceChain.h"
#include "services/gui/ThermoOptionWindows.h"

#include <QApplication>
#include <QElapsedTimer>

namespace tav::app {

MainWindowSession::MainWindowSession() = default;
MainWindowSession::~MainWindowSession()
{
    frame.reset();
    // A session moved elsewhere leaves the host installed for its new owner.
    if (host)
        setHost(nullptr);
}
MainWindowSession::MainWindowSession(MainWindowSession&&) noexcept = default;

MainWindowSession createMainWindow()
{
    MainWindowSession session;
    res::setCurrentResourceHandle(GetVQ5ResourceHandle());
    installQtDisplayMetrics();
    installQtImageLoader();
    InitVQXDlgDLL();
    gui::installThermoOptionWindows();
    gui::installStreamGrid();
    // The plot calls open their charts as windows of the main frame.
    tav::plots::gui::installChartWindows();
    // The engine reaches the flowsheet through its up-call table from now on.
    InitVQXDLLFcnPtrs();
    // The flowsheet template and the process-flow-diagram template.
    CWinApp* app = AfxGetApp();
    app->RemoveDocTemplates();
    for (unsigned id : {160u, 172u})
        app->AddDocTemplate(std::make_unique<CDocTemplate>(
            res::loadString(id), TAV_RUNTIME_CLASS(CLoggerDoc), TAV_RUNTIME_CLASS(DI_View)));
    session.host = std::make_unique<QtHost>();
    session.frame = std::make_unique<CMainFrame>();
    CMainFrame* frame = session.frame.get();
    session.host->setParent(frame);
    session.host->setStatusSink([frame](int pane, std::string_view text) {
        frame->SetStatusText(pane, QString::fromUtf8(text.data(), int(text.size())));
    });
    setHost(session.host.get());
    SetFormMainWindow(frame);
    return session;
}

int runMainWindow(MainWindowSession& session, const CommandLine& line)
{
    CMainFrame& frame = *session.frame;
    frame.showMaximized();
    {
        // The splash for a second; no events run meanwhile.
        NkSplashWnd splash(115, false);
        splash.repaint();
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
        }
    }
    if (!line.job.empty())
        frame.OpenStartupJob(line.job);
    return QApplication::exec();
}

int runWindowProgram(int argc, char** argv, const CommandLine& line)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MainWindowSession session = createMainWindow();
    return runMainWindow(session, line);
}

} // namespace tav::app
