// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer program VQ4: hosts the previous generation's job and converts it into a
/// current job. TAVRINO_VQ4_SCRIPT names a script of commands by number and their answers; the
/// program then runs it without waiting for the user and exits.
#include "basekit/MemoryCheck.h"
#include "basekit/MsgBoxes.h"
#include "basekit/SysKeys.h"
#include "basekit/gui/NkSplashWnd.h"
#include "platform/Host.h"
#include "platform/Process.h"
#include "previous/Migrator5/ConversionCommands.h"
#include "previous/VQ4/ImporterApp.h"
#include "previous/VQ4/gui/ImporterChildFrame.h"
#include "previous/VQ4/gui/ImporterDialogSteps.h"
#include "previous/VQ4/gui/ImporterMainFrame.h"
#include "previous/VQ4/gui/ImporterWindows.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "spreadsheet/ExcelClient.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    // A file-size limit fails the write that meets it, which the job's change then names.
    tav::ignoreFileSizeLimitSignal();
    // The whole run's memory-check scope.
    const MemoryCheck overall("Overall");
    // What the previous libraries give each other, before any of them is used.
    InstallPreviousLibraries();
    const char* script = std::getenv("TAVRINO_VQ4_SCRIPT");
    QApplication application(argc, argv);
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += std::string(i > 1 ? " " : "") + argv[i];
    CMainFrame frame;
    const bool scripted = script && *script;
    if (scripted) {
        // Scripted boxes: the headless host answers from the script's queue, from the start-up
        // on.
        tav::setHost(&importerScriptHost());
        importerScriptHost().setFallbackAnswer(tav::IdOk);
        QueueLeadingAnswers(script);
    }
    // The windows of the hosted libraries; a user's run shows its message boxes and waits for
    // the user's picks through the Qt host.
    const ImporterWindows windows(frame, !scripted);
    // The previous engine's generated input dialogs were bound to its form table by the
    // windows' install (its forms open in them, not in the keyword forms); a dialog template
    // the resources refused is told here.
    for (const unsigned id : vq4::GenTemplatesRefused())
        std::fprintf(stderr, "VQ4: the dialog template %u was refused\n", id);
    ImporterApp app;
    {
        // The splash window, unless its setting says No, for as long as the start-up runs.
        std::unique_ptr<NkSplashWnd> splash;
        if (!vq4::GetSysNo(GetShowLogoKey()))
            splash = std::make_unique<NkSplashWnd>(141, true);
        if (!app.InitInstance(commandLine))
            return 1;
    }
    frame.show();
    // When the session ends the program agrees as its main window closes: not while busy or
    // with a child window open, and only when the job may be left.
    QObject::connect(
        &application, &QGuiApplication::commitDataRequest, [&frame](QSessionManager& m) {
            if (frame.IsBusy() || !frame.Client()->subWindowList().isEmpty() || !QuitTavrino())
                m.cancel();
        });
    int result = 0;
    if (scripted) {
        result = RunImporterScript(frame, script);
        // A conversion that failed fails the run: a script's caller must not take the job for
        // converted.
        if (result == 0 && FailedConversionCount() > 0)
            result = 1;
    } else {
        result = application.exec();
    }
    // A run that did not complete (a unit failed, the input check refused it, the user stopped
    // it) fails the program's exit status, naming why: its caller must not take the job for
    // calculated.
    if (const vq4::RunFailures& runs = vq4::runFailures(); runs.failed) {
        std::fprintf(stderr, "VQ4: the run did not complete\n");
        for (const std::string& reason : runs.reasons)
            std::fprintf(stderr, "VQ4: %s\n", reason.c_str());
        if (result == 0)
            result = 1;
    }
    // The job the command line named did not open whole and is still the current one: the
    // program did not do what it was asked, whatever the script did; the exit status says so,
    // naming the file and its fault (the boxes the program showed are gone with it).
    if (const std::string damage = ImporterApp::NamedJobDamage(); !damage.empty()) {
        std::fprintf(stderr, "VQ4: %s\n", damage.c_str());
        if (result == 0)
            result = 1;
    }
    // The frames go before the documents: the previous libraries' frames take their views and
    // documents with them, the converted documents' frames leave theirs to their templates.
    for (QMdiSubWindow* sub : frame.Client()->subWindowList()) {
        if (ChildFrameOf(sub))
            delete sub;
        else if (dynamic_cast<CMDIChildWnd*>(sub))
            sub->close();
        else
            frame.Client()->removeSubWindow(sub);
    }
    app.ExitInstance();
    // The office link's own threads end before the program's static objects are destroyed.
    tav::xls::endOfficeLink();
    return result;
}
