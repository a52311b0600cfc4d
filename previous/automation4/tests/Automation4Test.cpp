// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message-window and calculator clients against stand-in servers on a private session bus
/// that the test starts: lines in order, a server started from the system folder and one already
/// running attached, a closed server started again, the failures' messages, dispatch ids.
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/automation4/DispatchDriver4.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/automation4/NkCalc.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QApplication& app()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does. The
    // instance is never deleted, which keeps it out of the destruction order at exit.
    static int argc = 1;
    static char name[] = "automation4_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

/// The private bus of this test program, started before the first test.
class PrivateBus : public testing::Environment
{
public:
    // Each early return leaves s_ready false, which makes the tests skip instead of fail.
    void SetUp() override
    {
        app();
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            return;
        m_daemon.start("dbus-daemon", {"--session", "--print-address", "--nofork"});
        if (!m_daemon.waitForStarted(5000))
            return;
        // Waits up to 100 times 100 ms, about 10 seconds, for a whole line, so that the address is
        // not read half written.
        for (int k = 0; k < 100 && !m_daemon.canReadLine(); ++k)
            m_daemon.waitForReadyRead(100);
        const QByteArray address = m_daemon.readLine().trimmed();
        // Must be set before the first use of sessionBus(), which connects to the address found
        // then and keeps that connection. Programs started later inherit it too.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        s_ready = !address.isEmpty() && QDBusConnection::sessionBus().isConnected();
    }
    void TearDown() override
    {
        // The daemon does not end by itself, so it is killed and then waited for before its
        // QProcess is destroyed.
        m_daemon.kill();
        m_daemon.waitForFinished(3000);
    }
    static bool s_ready;

private:
    QProcess m_daemon;
};
bool PrivateBus::s_ready = false;
// The initializer registers the environment before main runs the tests; GoogleTest takes ownership
// of the object.
const auto* s_bus = testing::AddGlobalTestEnvironment(new PrivateBus);

class Clients : public PreviousHome
{
protected:
    Clients()
    {
        useProfile();
        useSystemFolder();
        m_log = m_home.path() + "/calls.log";
        qputenv("TAV_STANDIN_LOG", QByteArray::fromStdString(m_log));
    }
    ~Clients() override
    {
        // The window outlives a test because it is process-wide, so it is closed here before the
        // waits.
        vq4::MsgWinClose();
        waitGone(vq4::MsgWinProgID);
        waitGone(vq4::CalcProgID);
    }
    /// The stand-in server in the system folder under the program's name.
    void installServer(const char* name)
    {
        // ASSERT_EQ leaves only this helper when it fails; the calling test goes on.
        const std::string standIn = std::string(TAV_PROGRAM_DIR) + "/automation4_standin";
        ASSERT_EQ(::symlink(standIn.c_str(), (m_system + "/" + name).c_str()), 0);
    }
    // Only lines that end in a newline count: "a\nb" gives just "a", so an entry still being
    // written is left out.
    std::vector<std::string> calls() const
    {
        std::string text;
        tav::readFile(m_log, text);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    // Waits at most 250 times 20 ms, about 5 seconds, and handles events meanwhile. Running out of
    // time is not reported, so a test that depends on the result checks it itself.
    static void waitGone(const char* progId)
    {
        for (int k = 0; k < 250 && vq4::ClassIsActive(progId); ++k) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
    }
    std::string m_log;
};

} // namespace

TEST_F(Clients, MessageLinesArriveInOrderAndAClosedServerIsStartedAgain)
{
    if (!PrivateBus::s_ready)
        GTEST_SKIP() << "dbus-daemon is not installed";
    installServer("msgwindow4");
    vq4::MsgWinAddLine("before any window"); // no window: nothing
    EXPECT_EQ(vq4::MsgWinIsOpen(), 0);
    const std::string doc = m_home.path() + "/Trace.Dmp";
    vq4::MsgWinOpen("Trace", doc);
    vq4::MsgWinAddLine("first");
    vq4::MsgWinAddString("second ");
    vq4::MsgWinAddLine("line");
    vq4::MsgWinAddLine(43163, 7u); // "Page: %u"
    vq4::MsgWinOpen("Retitled", doc + "2");
    // The constructor titles and shows the window before MsgWinOpen sets the path, hence the order
    // of the first entries. The second MsgWinOpen adds only a title and a path, with no new start.
    const std::vector<std::string> expected = {
        "started MsgWin.Doc", "SetTitle:Trace",          "ShowWin",      "SetDocPath:" + doc,
        "AddLine:first",      "AddString:second ",       "AddLine:line", "AddLine:Page: 7",
        "SetTitle:Retitled",  "SetDocPath:" + doc + "2",
    };
    EXPECT_EQ(calls(), expected);

    // The user closes the window: the next line starts it again and is itself lost.
    QDBusMessage close =
        QDBusMessage::createMethodCall("MsgWin.Doc", "/MsgWin/Doc", "MsgWin.Doc", "CloseWin");
    // Goes straight over the bus, past the client, which therefore still believes it is connected.
    QDBusConnection::sessionBus().call(close);
    waitGone(vq4::MsgWinProgID);
    ASSERT_FALSE(vq4::ClassIsActive(vq4::MsgWinProgID));
    vq4::MsgWinAddLine("lost");
    vq4::MsgWinAddLine("after");
    const std::vector<std::string> after = calls();
    // Guards the iterator arithmetic below, which would run past the end of a shorter log.
    ASSERT_GE(after.size(), expected.size());
    // Skips the ten entries already checked and keeps what came after the window was closed.
    const std::vector<std::string> tail(after.begin() + static_cast<long>(expected.size()),
                                        after.end());
    // The one CloseWin is the test's own call; the one from Restart finds no server to log it.
    // "lost" is missing because the failed call is not repeated.
    const std::vector<std::string> restarted = {"CloseWin", "started MsgWin.Doc",
                                                "SetTitle:Retitled", "ShowWin", "AddLine:after"};
    EXPECT_EQ(tail, restarted);
    EXPECT_FALSE(shown("Failed to load"));

    long id = 0;
    EXPECT_EQ(vq4::GetDispatchID(id, *vq4::MsgWinGet(), "AddLine"), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(vq4::GetDispatchID(id, *vq4::MsgWinGet(), "CloseWin"), 1);
    EXPECT_EQ(id, 7);
    EXPECT_EQ(vq4::GetDispatchID(id, *vq4::MsgWinGet(), "NoSuchMember"), 0);
}

// No server is installed, so StartProgram fails with code 2 and the message names the full program
// path. The window object exists all the same, which is why it counts as open while unconnected.
TEST_F(Clients, MissingMessageWindowProgramIsReportedAndLinesGoNowhere)
{
    if (!PrivateBus::s_ready)
        GTEST_SKIP() << "dbus-daemon is not installed";
    vq4::MsgWinOpen("Trace", m_home.path() + "/T.Dmp");
    EXPECT_TRUE(shown("Failed to load the Tavrino Message Window"));
    EXPECT_TRUE(shown(m_system + "/msgwindow4"));
    EXPECT_TRUE(shown("WinExec error code: 2"));
    EXPECT_EQ(vq4::MsgWinIsOpen(), 1);
    vq4::MsgWinAddLine("nowhere");
    EXPECT_FALSE(vq4::MsgWinGet()->IsConnected());
    EXPECT_TRUE(calls().empty());
}

TEST_F(Clients, CalculatorGetsTheFieldsTextAndARunningOneIsAttached)
{
    if (!PrivateBus::s_ready)
        GTEST_SKIP() << "dbus-daemon is not installed";
    installServer("VQ4Calc");
    {
        vq4::NkCalc first([] { return std::string("12.5*4"); });
        ASSERT_EQ(first.CreatedOK(), 1);
        EXPECT_EQ(first.GetVisible(), 1);
        {
            vq4::NkCalc second; // attaches to the one running
            EXPECT_EQ(second.CreatedOK(), 1);
            second.SetAccum(50.0);
            // Written through one client and read through the other, which shows that both talk to
            // the same server.
            EXPECT_DOUBLE_EQ(first.GetAccum(), 50.0);
            EXPECT_EQ(second.Evaluate(), 1);
            long id = 0;
            EXPECT_EQ(vq4::GetDispatchID(id, second, "Button"), 1);
            EXPECT_EQ(id, 10);
            EXPECT_EQ(vq4::GetDispatchID(id, second, "Missing"), 0);
        }
    }
    // The second client adds its own "Set Visible=true" but no start, and no Button because it has
    // no field. Reading a property leaves no entry. Close appears once although two clients are
    // destroyed: the inner one ends the server that both share.
    const std::vector<std::string> expected = {
        "started VQ4Calc.Calculator",
        "Set Visible=true",
        "Button:12.5*4",
        "Set Visible=true",
        "Set Accum=50",
        "Evaluate",
        "Close",
    };
    EXPECT_EQ(calls(), expected);
}

// OpenCalc gives up at the start code, before anything is attached, so the field's text is never
// asked for.
TEST_F(Clients, MissingCalculatorIsReported)
{
    if (!PrivateBus::s_ready)
        GTEST_SKIP() << "dbus-daemon is not installed";
    vq4::NkCalc calc([] { return std::string("1"); });
    EXPECT_EQ(calc.CreatedOK(), 0);
    EXPECT_TRUE(shown("Failed to load the Tavrino Calculator"));
    EXPECT_TRUE(shown("WinExec error code: 2"));
}

TEST_F(Clients, F7OfATypedEditOpensTheCalculatorWithTheFieldsText)
{
    if (!PrivateBus::s_ready)
        GTEST_SKIP() << "dbus-daemon is not installed";
    installServer("VQ4Calc");
    vq4::NkFloatEdit edit;
    edit.setText("12.5");
    EXPECT_TRUE(edit.IsCommandEnabled(vq4::NkEdit::CmdTavrinoCalculator));
    EXPECT_TRUE(edit.OnCommand(vq4::NkEdit::CmdTavrinoCalculator));
    ASSERT_NE(edit.GetCalculator(), nullptr);
    // The calculator's result comes back through the clipboard and ends it.
    QApplication::clipboard()->setText("50");
    // Clipboard changes are handled in the event loop, so up to 50 rounds are run, stopping as
    // soon as the edit has dropped its calculator.
    for (int k = 0; k < 50 && edit.GetCalculator(); ++k)
        QCoreApplication::processEvents();
    EXPECT_EQ(edit.text().toStdString(), "50");
    EXPECT_EQ(edit.GetCalculator(), nullptr);
    const std::vector<std::string> expected = {"started VQ4Calc.Calculator", "Set Visible=true",
                                               "Button:12.5", "Close"};
    EXPECT_EQ(calls(), expected);
}

TEST_F(Clients, ACalculatorThatCannotShowItselfAndAServerThatNeverAnswersAreReported)
{
    if (!PrivateBus::s_ready)
        GTEST_SKIP() << "dbus-daemon is not installed";
    installServer("VQ4Calc");
    // Must be set before the client starts the server, which takes its environment from this
    // process.
    qputenv("TAV_STANDIN_HIDDEN", "1");
    {
        vq4::NkCalc calc([] { return std::string("9"); });
        // Attaching succeeded, so the client counts as created even though the calculator cannot
        // be seen.
        EXPECT_EQ(calc.CreatedOK(), 1);
        EXPECT_TRUE(shown("Problem displaying the Tavrino Calculator"));
    }
    // Removed again so that servers started later in this process are not hidden as well.
    qunsetenv("TAV_STANDIN_HIDDEN");
    // Nothing typed into a calculator that does not show.
    for (const std::string& call : calls())
        EXPECT_EQ(call.find("Button"), std::string::npos) << call;

    // A program that starts but never joins the bus: the class stays unknown.
    ASSERT_EQ(::symlink("/bin/true", (m_system + "/msgwindow4").c_str()), 0);
    // Drops the calculator's messages, so that the check below sees only those of the message
    // window.
    tav::headlessHost().clear();
    vq4::MsgWinOpen("Trace", m_home.path() + "/T.Dmp");
    // The program itself starts, so the start code is accepted and the failure comes from the wait
    // for the class, with a different message from that of a missing program.
    EXPECT_TRUE(shown("Tavrino Message Window is not registered"));
    EXPECT_FALSE(vq4::MsgWinGet()->IsConnected());
}
