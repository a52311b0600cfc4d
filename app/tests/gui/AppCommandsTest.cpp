// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The application's commands in the main window without a job: help by context through the
/// desktop's opener (a stand-in opener on the search path records its call), the exit question
/// with its remembered answer, the message box with user-defined buttons (button sets, captions,
/// countdown, Escape), and the settings dialogs' checks.
#include "app/gui/AppCommands.h"

#include "app/Startup.h"
#include "app/gui/CustomMessageBox.h"
#include "app/gui/MainFrame.h"
#include "app/gui/SettingsDialogs.h"
#include "app/gui/WindowProgram.h"
#include "app/tests/gui/DialogScript.h"
#include "app/tests/gui/MainWindowJob.h"
#include "app/tests/gui/MainWindowWithoutJob.h"
#include "app/tests/gui/StubOpener.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/qt/QtHost.h"
#include "resources/sharedres/gui/ResourceDialog.h"
#include "testing/TempHome.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

class AppCommands : public tav::test::MainWindowWithoutJob
{
protected:
    void SetUp() override
    {
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        // The desktop's opener, standing in: it writes what it was asked to open.
        opener = std::make_unique<tav::test::StubOpener>(home);
        opened = opener->log;
        startWindow();
    }

    void TearDown() override
    {
        opener.reset();
        MainWindowWithoutJob::TearDown();
    }

    /// What the opener was asked to open, waiting a little for it to run.
    std::string openedText() const
    {
        // The opener's shell makes the file before it writes its line: wait for a whole line,
        // not only for the file, so that a loaded machine does not read the empty file.
        std::string text;
        for (int k = 0;
             k < 250 && !(tav::readFile(opened, text) && !text.empty() && text.back() == '\n'); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return text;
    }

    std::unique_ptr<tav::test::StubOpener> opener;
    std::string opened;
};

TEST_F(AppCommands, HelpTopicsOpensThePageOfItsContext)
{
    ASSERT_TRUE(session->frame->IsCommandEnabled(57667));
    ASSERT_TRUE(session->frame->OnCommand(57667));
    const std::string page = tav::programDirectory() + "/data/help/2001.html";
    EXPECT_EQ(openedText(), page + "\n");
    EXPECT_TRUE(tav::fileExists(page));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppCommands, CoachOpensItsPageBesideTheMainWindow)
{
    session->frame->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->isMaximized());
    const int wide = session->frame->width();
    ASSERT_TRUE(session->frame->IsCommandEnabled(32795));
    ASSERT_TRUE(session->frame->OnCommand(32795));
    QApplication::processEvents();
    const std::string page = tav::programDirectory() + "/data/help/coach.html";
    EXPECT_EQ(openedText(), page + "\n");
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(session->frame->isMaximized());
    EXPECT_LE(session->frame->width(), wide - 300) << "room for the page";
}

/// The help window once it shows a page, waiting a little for the opener to end.
QTextBrowser* shownHelpWindow()
{
    for (int k = 0; k < 200; ++k) {
        QApplication::processEvents();
        if (auto* window = qobject_cast<QTextBrowser*>(tav::app::HelpWindow());
            window && window->isVisible())
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return nullptr;
}

// An opener that finds no program for web pages (it ends with status 3, as xdg-open does
// then), or none at all on the search path: the page shows in the program's own help window.
TEST_F(AppCommands, HelpTopicsShowsItsPageInTheHelpWindowWhenTheDesktopCannotOpenIt)
{
    const std::string page = tav::programDirectory() + "/data/help/2001.html";
    for (const bool withOpener : {true, false}) {
        SCOPED_TRACE(withOpener ? "an opener that fails" : "no opener");
        const std::string bin = home.makeDir(withOpener ? "failing" : "empty");
        if (withOpener) {
            home.writeFile("failing/xdg-open", "#!/bin/sh\nexit 3\n");
            std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        }
        const std::string saved = std::getenv("PATH");
        setenv("PATH", bin.c_str(), 1);
        ASSERT_TRUE(session->frame->OnCommand(57667));
        QTextBrowser* window = shownHelpWindow();
        setenv("PATH", saved.c_str(), 1);
        ASSERT_NE(window, nullptr) << "Help Topics showed nothing";
        EXPECT_EQ(window->source().toLocalFile().toStdString(), page);
        EXPECT_FALSE(window->toPlainText().isEmpty());
        EXPECT_TRUE(boxes.empty());
        window->close();
        QApplication::processEvents();
    }
}

/// The box with user-defined buttons while it is the modal window, or null.
QDialog* openCustomBox()
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return box && box->objectName() == "CustomMessageBox" ? box : nullptr;
}

QPushButton* boxButton(QDialog* box, int id)
{
    return box->findChild<QPushButton*>(QString::number(id));
}

std::vector<int> boxButtonIds(QDialog* box)
{
    std::vector<int> ids;
    for (QPushButton* b : box->findChildren<QPushButton*>())
        ids.push_back(b->objectName().toInt());
    return ids;
}

void pressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

/// The boxes' clock, driven by the test: a second passes when the test says so.
class SteppedClock final : public tav::app::CustomBoxClock
{
public:
    SteppedClock() { tav::app::SetCustomBoxClock(this); }
    ~SteppedClock() override { tav::app::SetCustomBoxClock(nullptr); }
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    void everySecond(QObject* owner, std::function<void()> second) override
    {
        counting.push_back({owner, std::move(second)});
    }
    /// One second passes for every box that counts.
    void pass()
    {
        const auto now = counting;
        for (const auto& [owner, second] : now)
            if (owner)
                second();
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> counting;
};

/// One step on the open box: true when it is done with the box.
using BoxAction = std::function<bool(QDialog*, int tick)>;

/// Shows the box, runs the action on each tick of 10 ms while it is open.
std::uint32_t
runBox(std::uint32_t style, const tav::app::CustomMessageBoxParams& params, const BoxAction& act)
{
    QTimer poll;
    poll.setInterval(10);
    int tick = 0;
    bool done = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QDialog* box = openCustomBox(); box && !done)
            done = act(box, tick++);
    });
    poll.start();
    const std::uint32_t result =
        tav::app::CustomMessageBox(nullptr, "Message", "Caption", style, &params);
    poll.stop();
    return result;
}

BoxAction clickButton(int id)
{
    return [id](QDialog* box, int) {
        if (QPushButton* b = boxButton(box, id))
            QTimer::singleShot(0, b, [b] { b->click(); });
        return true;
    };
}

TEST_F(AppCommands, MessageBoxButtonsCaptionsCountdownAndEscape)
{
    struct Case
    {
        const char* what;
        std::uint32_t style;
        std::string customButtons;
        std::vector<int> buttons;
        /// Escape first (ignored unless the box can be cancelled), then this button (0: none).
        int click;
        std::uint32_t result;
    };
    using tav::app::CmbHelp;
    using tav::app::CmbNoToAll;
    using tav::app::CmbYesToAll;
    const Case cases[] = {
        {"Yes/No ignores Escape", 4, "", {6, 7}, 7, 7},
        {"OK answers Escape with 1", 0, "", {1}, 0, 1},
        {"Yes/No/Cancel with the to-all buttons",
         3 | CmbYesToAll | CmbNoToAll,
         "",
         {6, 19, 7, 20, 2},
         0,
         2},
        {"four of five captions, no Escape", 0, "A\nB\nC\nD\nE", {23, 24, 25, 26}, 26, 26},
        {"skip set with Help, Escape is Cancel", 8 | CmbHelp, "", {14, 15, 2, 300}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tav::app::CustomMessageBoxParams params;
        params.customButtons = c.customButtons;
        std::vector<int> seen;
        const std::uint32_t result = runBox(c.style, params, [&](QDialog* box, int tick) {
            if (tick == 0) {
                seen = boxButtonIds(box);
                pressKey(box, Qt::Key_Escape);
                return false;
            }
            if (c.click != 0)
                if (QPushButton* b = boxButton(box, c.click))
                    QTimer::singleShot(0, b, [b] { b->click(); });
            return true;
        });
        EXPECT_EQ(seen, c.buttons);
        EXPECT_EQ(result, c.result);
    }
    // A default button beyond the buttons there are: the first is the default.
    {
        tav::app::CustomMessageBoxParams params;
        bool firstIsDefault = false;
        const std::uint32_t result = runBox(1 | 0x300, params, [&](QDialog* box, int) {
            firstIsDefault = boxButton(box, 1)->isDefault();
            pressKey(box, Qt::Key_Return);
            return true;
        });
        EXPECT_TRUE(firstIsDefault);
        EXPECT_EQ(result, 1u);
    }
}

// The box's seconds come from its clock: one the test steps, a second passing on every other
// tick of the test's poll (the caption does not change between them).
TEST_F(AppCommands, CountdownPressesTheDefaultButtonAndAClickStopsIt)
{
    SteppedClock clock;
    tav::app::CustomMessageBoxParams params;
    params.countdownSeconds = 2;
    std::vector<std::string> captions;
    const std::uint32_t timedOut = runBox(0, params, [&](QDialog* box, int tick) {
        captions.push_back(boxButton(box, 1)->text().toStdString());
        if (tick % 2 == 1)
            clock.pass();
        return false;
    });
    EXPECT_EQ(timedOut, 1u + tav::app::CmbTimeout);
    EXPECT_EQ(captions, (std::vector<std::string> {"OK = 2", "OK = 2", "OK = 1", "OK = 1"}));

    // 1000 seconds or more count as 10; a click in the box stops the countdown.
    params.countdownSeconds = 1000;
    std::string first;
    std::string afterClick;
    int secondsAfterClick = 0;
    const std::uint32_t clicked = runBox(0, params, [&](QDialog* box, int tick) {
        if (tick == 0) {
            first = boxButton(box, 1)->text().toStdString();
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &click);
            return false;
        }
        // Eleven seconds more than the countdown had: the box stays open, its caption bare.
        afterClick = boxButton(box, 1)->text().toStdString();
        if (secondsAfterClick < 11) {
            ++secondsAfterClick;
            clock.pass();
            return false;
        }
        return clickButton(1)(box, tick);
    });
    EXPECT_EQ(first, "OK = 10");
    EXPECT_EQ(afterClick, "OK");
    EXPECT_EQ(secondsAfterClick, 11);
    EXPECT_EQ(clicked, 1u);
}

// The wall clock behind the boxes: a repeating timer of one second, gone with its owner.
TEST_F(AppCommands, TheBoxesClockIsATimerOfOneSecond)
{
    int seconds = 0;
    {
        QObject owner;
        tav::app::RealCustomBoxClock().everySecond(&owner, [&] { ++seconds; });
        const QList<QTimer*> timers = owner.findChildren<QTimer*>();
        ASSERT_EQ(timers.size(), 1);
        EXPECT_TRUE(timers[0]->isActive());
        EXPECT_FALSE(timers[0]->isSingleShot());
        EXPECT_EQ(timers[0]->interval(), 1000);
    }
    EXPECT_EQ(seconds, 0);
}

TEST_F(AppCommands, TheExitQuestionRemembersItsAnswer)
{
    const char* key = "Software\\Morvelle\\TAVRINO\\TAVRINO 5\\Misc\\DialogSettings";
    // "Don't ask me again" ticked and No: this exit is cancelled, the answer is stored.
    std::string question;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QDialog* box = openCustomBox()) {
            question = box->findChild<QLabel*>("1001")->text().toStdString();
            box->findChild<QCheckBox*>("5555")->setChecked(true);
            QPushButton* no = boxButton(box, 7);
            QTimer::singleShot(0, no, [no] { no->click(); });
        }
    });
    poll.start();
    EXPECT_FALSE(session->frame->close());
    poll.stop();
    EXPECT_EQ(question, "Do you want to exit TAVRINO?");
    EXPECT_TRUE(session->frame->isVisible());
    EXPECT_EQ(tav::reg::getDword(tav::reg::Hive::CurrentUser, key, "ConfirmExit").value_or(0),
              7u + 0x01000000u);
    // The next exit goes on without a question.
    bool asked = false;
    QObject::connect(&poll, &QTimer::timeout, [&] { asked = asked || openCustomBox(); });
    poll.start();
    EXPECT_TRUE(session->frame->close());
    poll.stop();
    EXPECT_FALSE(asked);
}

TEST_F(AppCommands, ReportViewerSetupNeedsBothPrograms)
{
    std::vector<std::string> steps;
    std::deque<std::function<void(tav::app::CReportViewerDlg&)>> fill {
        [](tav::app::CReportViewerDlg& d) { d.itemAs<QCheckBox>(1031)->setChecked(true); },
        [](tav::app::CReportViewerDlg& d) {
            d.itemAs<QLineEdit>(1026)->setText("/usr/bin/libreoffice");
        },
        [](tav::app::CReportViewerDlg& d) { d.itemAs<QLineEdit>(1028)->setText("/usr/bin/gedit"); },
    };
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = dynamic_cast<tav::app::CReportViewerDlg*>(QApplication::activeModalWidget());
        if (!d || fill.empty())
            return;
        fill.front()(*d);
        fill.pop_front();
        QTimer::singleShot(0, d, [d] { d->itemAs<QPushButton>(1)->click(); });
    });
    poll.start();
    ASSERT_TRUE(session->frame->OnCommand(32870));
    poll.stop();
    EXPECT_EQ(boxes, (std::vector<std::string> {
                         "Specify your Report Viewer, Microsoft Word is recommended.",
                         "Specify WordPad as the simple file viewer."}));
    EXPECT_EQ(tav::getProfileString("Report", "RptView", ""), "/usr/bin/libreoffice");
    EXPECT_EQ(tav::getProfileString("Report", "FileView", ""), "/usr/bin/gedit");
    EXPECT_EQ(tav::getProfileInt("Report", "UseExcel", 0), 1);
}

TEST_F(AppCommands, MiscSettingsChecksItsRangesAndTheExitBox)
{
    struct Entry
    {
        int plot;
        int zoom;
        bool confirmExit;
    };
    // Out of range first (the dialog stays open with the message), then values it takes.
    std::deque<Entry> entries {{10001, 80, true}, {100, 24, true}, {10000, 25, false}};
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = dynamic_cast<tav::app::CMiscSettingsDlg*>(QApplication::activeModalWidget());
        if (!d || entries.empty())
            return;
        const Entry e = entries.front();
        entries.pop_front();
        d->itemAs<QLineEdit>(1003)->setText(QString::number(e.plot));
        d->itemAs<QLineEdit>(1010)->setText(QString::number(e.zoom));
        d->itemAs<QCheckBox>(1008)->setChecked(e.confirmExit);
        QTimer::singleShot(0, d, [d] { d->itemAs<QPushButton>(1)->click(); });
    });
    poll.start();
    ASSERT_TRUE(session->frame->OnCommand(32788));
    poll.stop();
    EXPECT_TRUE(entries.empty());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("10000"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("25"), std::string::npos) << boxes[1];
    EXPECT_EQ(tav::getProfileInt("Settings", "DynamicPlotFrequency", 0), 10000);
    EXPECT_EQ(tav::getProfileInt("ExcelSettings", "WindowZoom", 0), 25);
    // The exit box unchecked: the program exits without asking.
    bool asked = false;
    QObject::connect(&poll, &QTimer::timeout, [&] { asked = asked || openCustomBox(); });
    poll.start();
    EXPECT_TRUE(session->frame->close());
    poll.stop();
    EXPECT_FALSE(asked);
}

TEST_F(AppCommands, AboutBoxAndTheMakersWebSite)
{
    std::string version;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* about = dynamic_cast<tav::res::ResourceDialog*>(QApplication::activeModalWidget());
        if (!about || about->dialogTemplate().id != 100)
            return;
        version = about->itemText(1085);
        QTimer::singleShot(0, about, [about] { about->itemAs<QPushButton>(1)->click(); });
    });
    poll.start();
    ASSERT_TRUE(session->frame->OnCommand(57664));
    poll.stop();
    EXPECT_EQ(version, "TAVRINO 5.6.4.846");

    // The web site of the settings, opened by the desktop's opener.
    tav::writeProfileString("Misc", "WebSite", "https://example.org/tavrino/");
    ASSERT_TRUE(session->frame->OnCommand(35002));
    EXPECT_EQ(openedText(), "https://example.org/tavrino/\n");
    // Without an opener the user is told where to go.
    const std::string withOpener = std::getenv("PATH");
    const std::string empty = home.makeDir("nothing");
    setenv("PATH", empty.c_str(), 1);
    ASSERT_TRUE(session->frame->OnCommand(35003));
    setenv("PATH", withOpener.c_str(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              "The program cannot find Internet Explorer. \nPlease visit Morvelle Europe at "
              "https://www.tavrino.org/europe/.");
}

TEST_F(AppCommands, DisabledButtonsAndTheReportButton)
{
    SteppedClock clock;
    static std::vector<std::string> reported;
    reported.clear();
    tav::app::CustomMessageBoxParams params;
    params.disabledSeconds = 2;
    params.reportData = 42;
    params.reportCallback = [](const std::string& message, int data) {
        reported.push_back(message + " " + std::to_string(data));
    };
    bool disabledAtFirst = false;
    bool reportShown = false;
    // Whether OK and Cancel were enabled after each second of the clock.
    std::vector<bool> enabled;
    const std::uint32_t result = runBox(1, params, [&](QDialog* box, int tick) {
        if (tick == 0) {
            disabledAtFirst = !boxButton(box, 1)->isEnabled() && !boxButton(box, 2)->isEnabled();
            reportShown = boxButton(box, 301) != nullptr;
            if (reportShown)
                boxButton(box, 301)->click();
            clock.pass();
            return false;
        }
        enabled.push_back(boxButton(box, 1)->isEnabled() && boxButton(box, 2)->isEnabled());
        if (!enabled.back()) {
            clock.pass();
            return false;
        }
        return clickButton(1)(box, tick);
    });
    EXPECT_TRUE(disabledAtFirst);
    EXPECT_EQ(enabled, (std::vector<bool> {false, true})) << "disabled for two seconds";
    EXPECT_TRUE(reportShown);
    EXPECT_EQ(reported, (std::vector<std::string> {"Message 42"}));
    EXPECT_EQ(result, 1u);
}

TEST_F(AppCommands, AMinimizedWindowExitsWithoutTheQuestion)
{
    session->frame->showMinimized();
    QApplication::processEvents();
    if (!session->frame->isMinimized())
        GTEST_SKIP() << "this platform does not minimize windows";
    bool asked = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QDialog* box = openCustomBox()) {
            asked = true;
            box->reject();
        }
    });
    poll.start();
    EXPECT_TRUE(session->frame->close());
    poll.stop();
    EXPECT_FALSE(asked);
}

} // namespace
