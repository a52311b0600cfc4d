// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The window steps of the program's start-up.
#include "app/gui/WindowProgram.h"

#include "app/AutomationServer.h"
#include "app/ServiceCall.h"
#include "app/gui/AppCommands.h"
#include "app/gui/AutomationBusService.h"
#include "app/gui/MainFrame.h"
#include "app/gui/OpcBusService.h"
#include "basekit/gui/DI_PainterDC.h"
#include "basekit/gui/NkSplashWnd.h"
#include "engine/QuantityCodes.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_ImageLoader.h"
#include "flowsheet/gui/DI_View.h"
#include "forms/gui/HyperFrames.h"
#include "grids/gui/StreamEditorDlg.h"
#include "platform/Files.h"
#include "platform/JobChange.h"
#include "platform/Termination.h"
#include "platform/qt/QtHost.h"
#include "plots/gui/ChartWindow.h"
#include "recipes/gui/RecipeWindow.h"
#include "resources/VqxRes.h"
#include "resources/sharedres/ResourceChain.h"
#include "services/gui/ThermoOptionWindows.h"
#include "services/opc/OpcLabels.h"
#include "simulation/gui/MetaDialog.h"
#include "simulation/gui/ProgressBar.h"
#include "simulation/runcontrol/JobStartup.h"
#include "spreadsheet/gui/DataMapSettingDlg.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <optional>

namespace tav::app {

namespace {

/// Plays the wave files of the program's sound events; a missing file or sound device is silent.
void installSoundPlayer(QtHost& host)
{
    static QSoundEffect* effect = nullptr;
    host.setSoundPlayer(
        [](std::string_view file, unsigned flags) -> int {
            const std::string path(file);
            if (!tav::fileExists(path))
                return 0;
            if (!effect)
                effect = new QSoundEffect(QApplication::instance());
            effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
            effect->setLoopCount((flags & Host::SoundLoop) != 0 ? int(QSoundEffect::Infinite) : 1);
            effect->play();
            return 1;
        },
        [] {
            if (effect)
                effect->stop();
        });
}

std::string rawCommandLine(int argc, char** argv)
{
    std::string line;
    for (int k = 1; k < argc; ++k) {
        if (k > 1)
            line += ' ';
        line += argv[k];
    }
    return line;
}

} // namespace

namespace {

/// The engine's file dialog: a filter of "text |pattern|" pairs becomes Qt's "text (pattern)"
/// list.
std::string engineFileDialog(bool save,
                             const std::string& folder,
                             const std::string& filter,
                             const std::string& defaultExtension)
{
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].trimmed().isEmpty())
            filters << parts[i].trimmed() + " (" + parts[i + 1].trimmed() + ")";
    QFileDialog dialog(QApplication::activeWindow(), save ? "Save As" : "Open",
                       QString::fromStdString(folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

/// How often the program looks for the system's request to end it (milliseconds).
constexpr int TerminationPoll = 100;

/// After the system's request to end the program: the open job is saved and shut down, its
/// files whole, before the program ends.
void endJobOnTermination()
{
    if (!terminationRequested())
        return;
    // The job's files are written back as one change: a program ended in the middle of the
    // writes leaves them as they were.
    std::optional<tav::JobChange> change;
    if (infile[0] != '\0')
        change.emplace(std::string(job_path) + infile);
    talk_shutdown();
}

} // namespace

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
    // The sub-flowsheet unit's editor opens its dialog.
    gui::installMetaDialog();
    // The engine's file dialogs (the study files of the Run menu).
    setFileDialog(&engineFileDialog);
    // The sensitivity study runs show their steps in the status bar.
    gui::installStudyProgressBar();
    // The plot calls open their charts as windows of the main frame.
    tav::plots::gui::installChartWindows();
    // The recipe document opens in the recipe window.
    InstallRecipeWindow();
    SetRecipeHelp([](unsigned context) { (void)WinHelp(context); });
    // The engine reaches the flowsheet through its up-call table from now on.
    InitVQXDLLFcnPtrs();
    InstallDataMapSettingDialog();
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
    installSoundPlayer(*session.host);
    session.host->setStatusSink([frame](int pane, std::string_view text) {
        frame->SetStatusText(pane, QString::fromUtf8(text.data(), int(text.size())));
    });
    // Reports open in the program's own view unless the settings name a viewer program.
    session.host->setTextFileViewer([frame](std::string_view path) {
        frame->ShowTextFile(std::string(path));
        return true;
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
        // The splash for a second; no events run meanwhile. The program sleeps through it rather
        // than spinning: a start-up then costs no second of a core.
        NkSplashWnd splash(115, false);
        splash.repaint();
        QApplication::processEvents();
        QThread::msleep(1000);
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
    // The label tables name the OPC tags; a command line that registers or unregisters the OPC
    // server does only that.
    FillStreamLabel();
    FillUnitOpLabel();
    const std::string commandLine = rawCommandLine(argc, argv);
    // The automation class is registered and unregistered with the OPC server's switches.
    const OpcSwitch registration = opcSwitch(commandLine);
    if (registration == OpcSwitch::RegServer)
        registerAutomationService(tav::programDirectory() + "/VQ5");
    else if (registration == OpcSwitch::UnregServer)
        unregisterAutomationService();
    const OpcStart opc = RegisterOpcServer(commandLine);
    if (opc == OpcStart::Registered || opc == OpcStart::Unregistered ||
        registration != OpcSwitch::None)
        return 0;
    // An OPC server asked for but not serving is told: its clients would otherwise reach
    // another program's job, or nothing, without a word.
    const std::string opcProblem = OpcStartProblem(opc);
    if (!opcProblem.empty())
        std::fprintf(stderr, "VQ5: %s\n", opcProblem.c_str());
    // One running program serves every automation client.
    const bool automation = PublishAutomationServer();
    // A client's long run lets the program's events run at its break checks: the services go
    // on answering, and a client's stop reaches the run. The posted events are sent first: a
    // call posted just as the run's own call was being dispatched is not seen as new by the
    // event loop's check for posted events, and would wait for the next event posted (tens of
    // seconds into a run) or for the run's end.
    ServiceCall::setEventPump([] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    });
    // The system's request to end the program stops a run in progress; once the run has
    // returned, the program ends with the job saved.
    catchTerminationRequests();
    QTimer termination;
    QObject::connect(&termination, &QTimer::timeout, [] {
        if (!terminationRequested())
            return;
        // Leaving the event loop at once: a quit would first ask the windows to close, and the
        // main window's question about unsaved changes would keep the program waiting.
        if (while_run_sim() != 0)
            StopSimulation();
        else
            QCoreApplication::exit(0);
    });
    termination.start(TerminationPoll);
    if (line.automation) {
        // Started for a client: no window; the program ends with its last object (or when
        // it could not serve at all).
        if (!automation) {
            std::fprintf(stderr, "VQ5: /Automation: %s.\n", automationServerProblem().c_str());
            return 1;
        }
        SetAutomationReleasedHandler([] { QApplication::quit(); });
        // A bus that goes away takes the clients with it.
        QTimer busCheck;
        QObject::connect(&busCheck, &QTimer::timeout, [] {
            if (!AutomationBusConnected())
                QApplication::quit();
        });
        busCheck.start(2000);
        const int status = QApplication::exec();
        FlushAutomationBus();
        endJobOnTermination();
        return status;
    }
    if (opc == OpcStart::NameTaken)
        // Shown once the window is up, without holding up the start-up.
        QTimer::singleShot(0, session.frame.get(), [frame = session.frame.get(), opcProblem] {
            auto* box = new QMessageBox(QMessageBox::Warning, "Tavrino",
                                        QString::fromStdString(opcProblem), QMessageBox::Ok, frame);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        });
    const int status = runMainWindow(session, line);
    endJobOnTermination();
    return status;
}

} // namespace tav::app
