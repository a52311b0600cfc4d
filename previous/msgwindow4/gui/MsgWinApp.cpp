// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message-window program's start.
#include "previous/msgwindow4/gui/MsgWinApp.h"

#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "previous/msgwindow4/gui/CMainFrame.h"
#include "previous/msgwindow4/gui/MWDoc.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

namespace vq4 {

// Starts the program in one of two ways. Without an automation switch it writes the D-Bus service
// file that names this program, and ends. With the switch, which that file passes, it makes a
// hidden frame, puts its document on the session bus and runs until it is told to quit. The
// settings store is selected before the frame is made, because the frame reads its placement in
// its constructor.
void MsgWinApp::SelectProfile()
{
    if (tav::useRegistryPerIniFile("VQ4SYS.INI", "MsgWin"))
        tav::useRegistrySettings("Morvelle", "msgwindow4");
    else
        tav::useIniSettings("VQ4SYS.INI");
}

bool MsgWinApp::StartedForAutomation(const std::vector<std::string>& args)
{
    // Copied, since the prefix is cut off and the rest lowercased in place: "-Automation" and
    // "/EMBEDDING" both match, a bare "automation" does not.
    for (std::string a : args) {
        if (a.empty() || (a[0] != '-' && a[0] != '/'))
            continue;
        a.erase(0, 1);
        for (char& c : a)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (a == "automation" || a == "embedding")
            return true;
    }
    return false;
}

std::string MsgWinApp::ServiceFilePath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (data + QStringLiteral("/dbus-1/services/") + QLatin1String(MsgWinDocName) +
            QStringLiteral(".service"))
        .toStdString();
}

bool MsgWinApp::RegisterServer(const std::string& program)
{
    const std::string path = ServiceFilePath();
    // mkpath makes missing parent directories too, and succeeds when they exist.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    // The quotes keep a program path with blanks in one piece.
    const std::string text = std::string("[D-BUS Service]\nName=") + MsgWinDocName + "\nExec=\"" +
                             program + "\" -Automation\n";
    return tav::writeFileAtomic(path, text);
}

int MsgWinApp::Run(int argc, char** argv)
{
    QApplication app(argc, argv);
    SelectProfile();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    if (!StartedForAutomation(args))
        return RegisterServer(QCoreApplication::applicationFilePath().toStdString()) ? 0 : 1;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QMessageBox::critical(nullptr, QStringLiteral("msgwindow4"),
                              QStringLiteral("OLE initialization failed.  Make sure that the OLE "
                                             "libraries are the correct version."));
        return 1;
    }
    // Declared after the application object and so destroyed before it, as widgets must be.
    CMainFrame frame;
    // This fails, for one, when another running copy already owns the bus name.
    if (!frame.GetDocument().Register(bus))
        return 1;
    // Hidden until a client shows the window; the program ends with CloseWin or Exit.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    return app.exec();
}

} // namespace vq4
