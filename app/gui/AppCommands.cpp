// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The application's commands that need no job.
#include "app/gui/AppCommands.h"

#include "app/gui/CustomMessageBox.h"
#include "app/gui/SettingsDialogs.h"
#include "basekit/SysSettings.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/launch.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "resources/VqxRes.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace tav::app {

namespace {

/// The desktop's opener of files and addresses.
constexpr const char* Opener = "xdg-open";

/// The version line of the About box: the version and the build number.
constexpr const char* VersionLine = "TAVRINO 5.6.4";
constexpr const char* BuildNumber = "846";
constexpr const char* BuildStamp = "2007/08/09 18:04:18";

/// Where the exit question keeps its remembered answer.
constexpr const char* MiscSubkey = "Morvelle\\TAVRINO\\TAVRINO 5\\Misc";
constexpr std::uint32_t AskMark = 0x01000000;

// The window deletes itself when closed, and this pointer then turns null by itself. That is how
// showInHelpWindow knows to make a new one.
QPointer<QTextBrowser> helpWindow;

/// Shows the page in the program's own help window (made when first needed); its links are
/// followed within it.
void showInHelpWindow(const std::string& page)
{
    if (!helpWindow) {
        helpWindow = new QTextBrowser();
        helpWindow->setObjectName(QStringLiteral("HelpWindow"));
        helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        helpWindow->setWindowTitle(QStringLiteral("TAVRINO 5 Help"));
        helpWindow->setOpenLinks(true);
        helpWindow->resize(720, 540);
    }
    // An open window is reused and just gets the new page; raising and activating it brings it
    // forward if it lay behind others.
    helpWindow->setSource(QUrl::fromLocalFile(QString::fromStdString(page)));
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

std::string engineMessage(short number)
{
    // The buffer starts as zeros, so a call that writes nothing into it gives an empty text.
    char text[100] = {};
    Get_Stri(number, text);
    return text;
}

} // namespace

// The contents page is returned without a check that it exists, so a caller has to test the
// result. Without a page 17.html, context 17 gives 2001.html.
std::string HelpPage(unsigned context)
{
    const std::string folder = programDirectory() + "/data/help/";
    const std::string page = folder + std::to_string(context) + ".html";
    return fileExists(page) ? page : folder + std::to_string(HelpTopicsContext) + ".html";
}

bool WinHelp(unsigned context)
{
    if (context == 0)
        context = HelpTopicsContext;
    const std::string page = HelpPage(context);
    // Since HelpPage has already fallen back, a missing file here means that neither the context's
    // page nor the contents page is there.
    if (!fileExists(page)) {
        host().messageBox("The help page " + page + " is missing: help is not available.",
                          "TAVRINO 5", MbOk | MbIconInformation);
        return false;
    }
    ShowHelpPage(page);
    return true;
}

void ShowHelpPage(const std::string& page)
{
    if (QStandardPaths::findExecutable(Opener).isEmpty()) {
        showInHelpWindow(page);
        return;
    }
    // The opener's end says whether it found a program for the page: one that fails, or cannot
    // start, leaves the page to the help window.
    auto* opener = new QProcess();
    // The opener's own messages go to this program's output instead of piling up unread in the
    // process object.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    // The process object has no parent, so these handlers are what frees it. They use deleteLater
    // because the object is still sending its signal while they run.
    QObject::connect(opener, &QProcess::finished,
                     [opener, page](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             showInHelpWindow(page);
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, [opener, page](QProcess::ProcessError e) {
        // A crash is reported here and by finished as well, so acting on it in both places would
        // show the page twice. A failed start never reaches finished and must be dealt with here.
        if (e != QProcess::FailedToStart)
            return;
        showInHelpWindow(page);
        opener->deleteLater();
    });
    // The handlers are connected before the start so that an early failure is not missed. The call
    // does not wait for the opener, so WinHelp returns true before it is known which way the page
    // is shown.
    opener->start(QString::fromLatin1(Opener), {QString::fromStdString(page)});
}

QWidget* HelpWindow()
{
    return helpWindow.data();
}

void OnCoach(QWidget* frame)
{
    const std::string page = programDirectory() + "/data/help/coach.html";
    if (!fileExists(page)) {
        host().messageBox("Coach is not available in this build.", "TAVRINO 5",
                          MbOk | MbIconInformation);
        return;
    }
    // The width is taken after the restore, so it is the normal one and not that of the full
    // screen: 1000 becomes 700, and 350 becomes 100, the lower limit. A window that is not
    // maximized is left as it is.
    if (frame && frame->isMaximized()) {
        frame->showNormal();
        QRect placed = frame->geometry();
        placed.setWidth(std::max(100, placed.width() - 300));
        frame->setGeometry(placed);
    }
    ShowHelpPage(page);
}

void OnWebSite(bool europe)
{
    // The profile can replace either address; the built-in one serves when it has no entry.
    const std::string site =
        europe ? getProfileString("Misc", "WebSiteEurope", "https://www.tavrino.org/europe/")
               : getProfileString("Misc", "WebSite", "https://www.tavrino.org/");
    if (QStandardPaths::findExecutable(Opener).isEmpty()) {
        host().messageBox(std::string(europe ? "The program cannot find Internet Explorer. \n"
                                               "Please visit Morvelle Europe at "
                                             : "The program cannot find Internet Explorer. \n"
                                               "Please visit Morvelle at ") +
                              site + ".",
                          "TAVRINO 5", MbOk | MbIconInformation);
        return;
    }
    launchProgram({Opener, site}, false);
}

void OnAppAbout(QWidget* parent)
{
    // The dialog number comes from a lambda so that GetVQ5ResourceHandle runs before the dialog is
    // constructed; its result is not needed.
    res::ResourceDialog about(([] {
                                  static_cast<void>(GetVQ5ResourceHandle());
                                  return 100u;
                              })(),
                              parent);
    // The controls are made ahead of DoModal so that the two text items can be filled before the
    // box appears.
    about.createControls();
    char line[80];
    std::snprintf(line, sizeof line, "%s.%s", VersionLine, BuildNumber);
    about.setItemText(1085, line);
    std::snprintf(line, sizeof line, "Build %s", BuildStamp);
    about.setItemText(1086, line);
    about.DoModal();
}

void OnReportViewerSetup(QWidget* parent)
{
    CReportViewerDlg dialog(parent);
    dialog.m_reportViewer = getProfileString("Report", "RptView", "");
    dialog.m_fileViewer = getProfileString("Report", "FileView", "");
    // Any stored number other than 0 counts as 1, so the dialog starts with 0 or 1.
    dialog.m_useExcel = getProfileInt("Report", "UseExcel", 0) != 0 ? 1 : 0;
    // Any result but 1 leaves both the profile and the engine's settings untouched.
    if (dialog.DoModal() != 1)
        return;
    // A path longer than the engine's buffer is cut to fit it, while the profile below gets the
    // full text. The engine's copies are set here too, so that the change counts without a
    // restart.
    std::snprintf(ViewWinWordPath, sizeof ViewWinWordPath, "%s", dialog.m_reportViewer.c_str());
    std::snprintf(ViewWordPadPath, sizeof ViewWordPadPath, "%s", dialog.m_fileViewer.c_str());
    writeProfileString("Report", "RptView", dialog.m_reportViewer.c_str());
    writeProfileString("Report", "FileView", dialog.m_fileViewer.c_str());
    writeProfileInt("Report", "UseExcel", dialog.m_useExcel);
    UseExcelView = short(dialog.m_useExcel);
}

bool ConfirmExit(QWidget* frame)
{
    // Read before the question, because the message box is given the same key to remember its
    // answer under; the last line needs the state from before.
    const bool askedBefore = ReadSavedAnswer(MiscSubkey, "ConfirmExit") == 0;
    // A minimized window exits without a question, whatever answer is stored.
    if (frame && frame->isMinimized())
        return true;
    CustomMessageBoxParams params;
    params.registrySubkey = MiscSubkey;
    params.rememberedKey = "ConfirmExit";
    const std::uint32_t answer =
        CustomMessageBox(frame, engineMessage(4461), engineMessage(4460),
                         MbYesNo | MbIconQuestion | CmbSystemModal | CmbDontAskAgain, &params);
    // Yes goes on (ticked or not); a remembered answer lets the exit go on unasked.
    if ((answer & 0xFFFF) == IdYes)
        return true;
    // The low 16 bits hold the button and AskMark lies above them, so the two are tested apart. An
    // answer other than Yes lets the exit go on when the mark is set and the value stored before
    // the call was not 0.
    return (answer & AskMark) != 0 && !askedBefore;
}

} // namespace tav::app
