// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message-window program on a private session bus that the test starts: lines sent with
/// busctl reach its view in order, an empty line is only a break, the window's title and the
/// document path are set, a window cleared, the placement kept in the profile; the program
/// itself registers with the bus when started without the automation switch, is then started
/// by the bus for a client's call and ends on CloseWin.
#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/msgwindow4/gui/CMainFrame.h"
#include "previous/msgwindow4/gui/MWDoc.h"
#include "previous/msgwindow4/gui/MWView.h"
#include "previous/msgwindow4/gui/MsgWinApp.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "msgwindow4_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

/// The test program's own session bus, whose services folder is the test's data folder.
class MsgWinBus : public testing::Environment
{
public:
    void SetUp() override
    {
        app();
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty() ||
            QStandardPaths::findExecutable("busctl").isEmpty())
            return;
        s_data = QDir::tempPath() + "/msgwindow4-bus-" + QString::number(::getpid());
        QDir().mkpath(s_data + "/dbus-1/services");
        qputenv("XDG_DATA_HOME", s_data.toUtf8());
        QStandardPaths::setTestModeEnabled(false);
        m_daemon.start("dbus-daemon", {"--session", "--print-address", "--nofork"});
        if (!m_daemon.waitForStarted(5000))
            return;
        for (int k = 0; k < 100 && !m_daemon.canReadLine(); ++k)
            m_daemon.waitForReadyRead(100);
        s_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", s_address.toUtf8());
        s_ready = !s_address.isEmpty() && QDBusConnection::sessionBus().isConnected();
    }
    void TearDown() override
    {
        m_daemon.kill();
        m_daemon.waitForFinished(3000);
        QDir(s_data).removeRecursively();
    }
    static bool s_ready;
    static QString s_address;
    static QString s_data;

private:
    QProcess m_daemon;
};
bool MsgWinBus::s_ready = false;
QString MsgWinBus::s_address;
QString MsgWinBus::s_data;
const auto* s_bus = testing::AddGlobalTestEnvironment(new MsgWinBus);

/// Runs busctl on the test's bus while this process answers the calls; its exit status.
int busctl(const QStringList& args, int seconds = 20)
{
    QProcess p;
    p.start("busctl", QStringList {"--address=" + MsgWinBus::s_address} + args);
    QElapsedTimer timer;
    timer.start();
    while (!p.waitForFinished(10) && timer.elapsed() < seconds * 1000)
        QCoreApplication::processEvents();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int call(const char* member, const QString& text = QString())
{
    QStringList args {"call", "MsgWin.Doc", "/MsgWin/Doc", "MsgWin.Doc", member};
    if (!text.isNull())
        args << "s" << text;
    return busctl(args);
}

class MsgWindow : public testing::Test
{
protected:
    MsgWindow()
    {
        tav::useIniSettings("VQ4SYS.INI");
        tav::resetSettingsCaches();
    }
    ~MsgWindow() override { tav::resetSettingsCaches(); }

    tav::test::TempHome m_home;
};

} // namespace

TEST_F(MsgWindow, LinesSentOnTheBusReachTheViewInOrder)
{
    if (!MsgWinBus::s_ready)
        GTEST_SKIP() << "dbus-daemon or busctl is not installed";
    vq4::CMainFrame frame;
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(frame.GetDocument().Register(bus));
    EXPECT_EQ(call("AddLine", "first line"), 0);
    EXPECT_EQ(call("AddString", "second "), 0);
    EXPECT_EQ(call("AddString", ""), 0); // an empty text adds nothing
    EXPECT_EQ(call("AddLine", "line"), 0);
    EXPECT_EQ(call("AddLine", ""), 0); // only the line break
    EXPECT_EQ(call("AddLine", "last"), 0);
    EXPECT_EQ(frame.GetView().toPlainText(), "first line\nsecond line\n\nlast\n");
    const std::vector<std::string> lines = frame.GetView().SavedLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "second line");
    EXPECT_EQ(frame.GetDocument().IsModified(), 1);

    EXPECT_EQ(call("SetTitle", "Trace of unit 7"), 0);
    EXPECT_EQ(frame.windowTitle(), "Trace of unit 7");
    const QString doc = QString::fromStdString(m_home.path()) + "/RUN.DMP";
    EXPECT_EQ(call("SetDocPath", doc), 0);
    EXPECT_EQ(frame.GetDocument().GetPathName(), doc.toStdString());
    EXPECT_EQ(frame.windowTitle(), "RUN.DMP");
    EXPECT_EQ(call("ShowWin"), 0);
    EXPECT_TRUE(frame.isVisible());
    // Save As writes every line with its break.
    const std::string saved = m_home.path() + "/saved.txt";
    ASSERT_TRUE(frame.SaveLinesAs(saved));
    std::string text;
    ASSERT_TRUE(tav::readFile(saved, text));
    EXPECT_EQ(text, "first line\r\nsecond line\r\n\r\nlast\r\n\r\n");
    EXPECT_EQ(call("ClearWin"), 0);
    EXPECT_TRUE(frame.GetView().toPlainText().isEmpty());
    // A member that takes a text refuses a call without one.
    EXPECT_NE(call("AddLine"), 0);
    bus.unregisterService("MsgWin.Doc");
    bus.unregisterObject("/MsgWin/Doc");
}

TEST_F(MsgWindow, ThePlacementIsKeptInTheProfile)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    {
        vq4::CMainFrame frame;
        // No setting: the left half of the screen and its top quarter.
        EXPECT_EQ(frame.geometry().width(), screen.width() / 2);
        EXPECT_EQ(frame.geometry().height(), screen.height() / 4);
        frame.setGeometry(30, 40, 200, 100);
    }
    EXPECT_EQ(tav::getProfileString("MsgWin", "Window", ""),
              "30, 40, 230, 140, " + std::to_string(screen.width()) + ", " +
                  std::to_string(screen.height()));
    vq4::CMainFrame again;
    EXPECT_EQ(again.geometry(), QRect(30, 40, 200, 100));
    again.OnKeepOnTop();
    EXPECT_TRUE(again.IsTopMost());
    again.OnKeepOnTop();
    EXPECT_FALSE(again.IsTopMost());
}

TEST_F(MsgWindow, TheProgramRegistersItselfAndTheBusStartsItForACall)
{
    if (!MsgWinBus::s_ready)
        GTEST_SKIP() << "dbus-daemon or busctl is not installed";
    const QString program = TAV_PROGRAM_DIR "/msgwindow4";
    // Without the automation switch: the registration, no window, and the program ends.
    QProcess plain;
    plain.start(program, {});
    ASSERT_TRUE(plain.waitForFinished(20000));
    EXPECT_EQ(plain.exitCode(), 0);
    std::string service;
    ASSERT_TRUE(tav::readFile(vq4::MsgWinApp::ServiceFilePath(), service));
    EXPECT_NE(service.find("Name=MsgWin.Doc"), std::string::npos);
    EXPECT_NE(service.find(program.toStdString() + "\" -Automation"), std::string::npos);
    EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered("MsgWin.Doc"));
    // The bus reads its service files again and starts the program for the first call.
    busctl({"call", "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "ReloadConfig"});
    EXPECT_EQ(call("AddLine", "started by the bus"), 0);
    EXPECT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered("MsgWin.Doc"));
    EXPECT_EQ(call("CloseWin"), 0);
    QElapsedTimer timer;
    timer.start();
    while (QDBusConnection::sessionBus().interface()->isServiceRegistered("MsgWin.Doc") &&
           timer.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_FALSE(QDBusConnection::sessionBus().interface()->isServiceRegistered("MsgWin.Doc"));
}

TEST(MsgWinCommandLine, TheAutomationSwitchesInAnyCase)
{
    EXPECT_TRUE(vq4::MsgWinApp::StartedForAutomation({"-Automation"}));
    EXPECT_TRUE(vq4::MsgWinApp::StartedForAutomation({"/embedding"}));
    EXPECT_FALSE(vq4::MsgWinApp::StartedForAutomation({}));
    EXPECT_FALSE(vq4::MsgWinApp::StartedForAutomation({"Automation"}));
}

TEST_F(MsgWindow, ThePreviousMessageWindowClientWritesIntoIt)
{
    if (!MsgWinBus::s_ready)
        GTEST_SKIP() << "dbus-daemon or busctl is not installed";
    vq4::CMainFrame frame;
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(frame.GetDocument().Register(bus));
    // The output library's window, as the plug-ins write their run messages.
    const std::string doc = m_home.path() + "/Trace.Dmp";
    vq4::MsgWinOpen("Membrane trace", doc);
    vq4::MsgWinAddLine("Calculating unit 1");
    vq4::MsgWinAddString("area ");
    vq4::MsgWinAddLine("1000 ft2");
    EXPECT_EQ(frame.GetView().toPlainText(), "Calculating unit 1\narea 1000 ft2\n");
    EXPECT_EQ(frame.windowTitle(), "Trace.Dmp");
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    vq4::MsgWinClose(); // the client closes the window: the document ends the program's loop
    bus.unregisterService("MsgWin.Doc");
    bus.unregisterObject("/MsgWin/Doc");
}

TEST_F(MsgWindow, TheTextPrints)
{
    vq4::CMainFrame frame;
    frame.GetDocument().AddLine("printed line");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = m_home.path() + "/trace.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf));
    frame.PrintText(printer);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(pdf, bytes));
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_GT(bytes.size(), 500u);
}

TEST_F(MsgWindow, TextNearTheLimitEmptiesTheWindowFirst)
{
    vq4::MWView view;
    view.AppendText("first");
    view.AppendText(std::string(std::size_t(vq4::MWView::TextLimit - 300), 'x'));
    EXPECT_EQ(view.toPlainText().size(), vq4::MWView::TextLimit - 300 + 5);
    // Still within the limit less 256 characters: appended.
    view.AppendText(std::string(100, 'y'));
    EXPECT_EQ(view.toPlainText().size(), vq4::MWView::TextLimit - 195);
    // Now longer than that: emptied, then the text goes in.
    view.AppendText("next");
    EXPECT_EQ(view.toPlainText(), "next");
}
