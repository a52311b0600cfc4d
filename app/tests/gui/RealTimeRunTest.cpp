// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A real-time dynamic run in the main window on the offscreen platform: the run command takes
/// the first step, and each tick of the main window's step timer takes one more until the
/// schedule ends and the timers stop.
#include "app/Startup.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WindowProgram.h"
#include "app/tests/gui/MainWindowJob.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/SimulatorMenus.h"
#include "forms/FormRunner.h"
#include "platform/qt/QtHost.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

QApplication& realTimeApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

} // namespace

// Steps of 0.0025 min (0.15 s) at the time scale 1 would take 0.15 s of real time, less than one
// second: the scale becomes 0 (real time) and the step timer's period 150 ms. The schedule of
// 0.01 min is four steps; the ramp raises the feed from 100 to 101 lbmol/h over them.
TEST(RealTimeWindow, OneStepPerTimerTickUntilTheScheduleEnds)
{
    realTimeApplication();
    tav::test::TempHome home;
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string folder = home.path() + "/jobs/RTRAMP";
    const std::string file =
        home.writeFile("rtramp.txt", "job RTRAMP\ncomponents 62\nmodel 3 3\n"
                                     "stream 1 T 80F P 100psia flows 100\n"
                                     "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=1 31=100 "
                                     "32=200\n"
                                     "dynamic\nsegment 0.01 step 0.0025\nrecord streams 2\n");
    const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" + folder +
                                "\" > /dev/null 2>&1";
    ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str())));
    tav::test::useTestProgramOffice();
    ASSERT_EQ(tav::app::startProgram(), 0);
    auto session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
    // Message boxes (the end-of-schedule notice) are read and closed with their default button.
    std::vector<std::string> boxes;
    session->host->setBoxObserver([&boxes](QMessageBox& box) {
        boxes.push_back(box.text().toStdString());
        QAbstractButton* button = box.defaultButton();
        QTimer::singleShot(0, &box, [button, &box] {
            if (button)
                button->click();
            else
                box.close();
        });
    });
    session->frame->show();
    ASSERT_TRUE(session->frame->OpenJobFile(folder + "/RTRAMP.vqx"));
    QApplication::processEvents();
    ASSERT_EQ(Dynamics, 1);

    OTSTimeScale = 1.0f;
    DynaRunFromTimeZero();
    EXPECT_NEAR(system_time, 0.0025, 1e-6) << "the run command takes the first step";
    EXPECT_EQ(OTSTimerON, 1);
    EXPECT_EQ(OTSTimeScale, 0.0f) << "lowered so that a step takes at least one second";

    // The event loop runs the timers; every change of the time is one step (each pass over the
    // events ends within 10 ms, well inside a tick, so that no two steps fall into one pass).
    std::vector<float> seen {system_time};
    QElapsedTimer clock;
    clock.start();
    while (OTSTimerON != 0 && clock.elapsed() < 15000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        if (system_time != seen.back())
            seen.push_back(system_time);
    }
    std::string trace;
    for (float t : seen)
        trace += std::to_string(t) + " ";
    for (const auto& b : boxes)
        trace += "\nbox: " + b;
    EXPECT_EQ(OTSTimerON, 0) << "the timers stop when the schedule ends: " << trace;
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t k = 1; k < seen.size(); ++k)
        EXPECT_NEAR(seen[k] - seen[k - 1], 0.0025, 1e-6) << "one step per tick";
    // Three ticks of 150 ms; a coarse timer may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 3 * 150 - 25) << "each step waits for its tick";
    ASSERT_EQ(boxes.size(), 1u) << trace;
    EXPECT_NE(boxes.back().find("schedule is complete"), std::string::npos) << trace;

    OTSTimeScale = 0.0f;
    session.reset();
    tav::test::shutdownProgramKeepingOffice();
}

// Run initial of the drawing window's tool bar runs the schedule from time 0 to its end: the
// time pane shows the time reached, and the end of the schedule is told as a notice, not as an
// error. A ramp whose flow target (-50 lbmol/h, reached in 0.2 min from 100) leaves no stream
// fails in the run: the end is told as a warning that says the units failed, and the status
// line says so, never "complete". A time delay of 1 min the run of 0.5 min never fills leaves its
// outlet not calculated: the window's run fails as the run without a window (VQ5 /R) fails the
// same job, with its status line and the summary (ErrSum.Txt) lines that run writes.
TEST(RealTimeWindow, RunInitialShowsTheTimeReachedAndEndsWithANotice)
{
    struct Case
    {
        const char* ramp;
        const char* said;
        QMessageBox::Icon icon;
        const char* status;
        const char* summary; ///< a line ErrSum.Txt holds after the run
        int tipItem;         ///< a flowsheet item (unit id, 100000 + stream id) whose tip...
        const char* tip;     ///< ...names the failure so
    };
    const Case cases[] = {
        {"12=1 31=100 32=200", "The dynamic schedule is complete.", QMessageBox::Information, "",
         "", 0, ""},
        {"12=0.2 31=100 32=-50",
         "The dynamic schedule ran to its end with failures: 1 unit(s) ended with errors; from "
         "the time each failed its outlets and the units downstream are not calculated. The "
         "message window names them.",
         QMessageBox::Warning, "Dynamic run failed: 1 unit(s) ended with errors.", "",
         // At the step's end at 0.2 min, the table's last value: -50.
         1, "asks stream 1 for -50 as its mole flow [lbmol/h]"},
        {"12=1 31=100 32=200\nunit 2 DLAY in 2 out 3 set 2=1",
         "The dynamic schedule ran to its end with failures: 1 unit(s) were not calculated: the "
         "run ended before a time delay's delay time, so the delay gave no outlet to the units "
         "after it. The run's summary (ErrSum.Txt) names them.",
         QMessageBox::Warning, "Run ended with failures: 1 unit(s) were not calculated.",
         "* Error: unit 2 left its outlet stream 3 not calculated at the run's end.", 100003,
         "Error: unit 2 left its outlet stream 3 not calculated at the run's end."},
        // A heater after the delay has no inlet either: it was not calculated, for the delay.
        {"12=1 31=100 32=200\nunit 2 DLAY in 2 out 3 set 2=1\nunit 3 HTXR in 3 out 4 set 4=600",
         "The dynamic schedule ran to its end with failures: 2 unit(s) were not calculated: the "
         "run ended before a time delay's delay time, so the delay gave no outlet to the units "
         "after it. The run's summary (ErrSum.Txt) names them.",
         QMessageBox::Warning, "Run ended with failures: 2 unit(s) were not calculated.",
         "* Equip.   3: Not calculated: its inlet stream 3 was not calculated, for a failure "
         "upstream: Error: unit 2 left its outlet stream 3 not calculated at the run's end.",
         3, "Error: unit 2 left its outlet stream 3 not calculated at the run's end."},
    };
    realTimeApplication();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ramp);
        tav::test::TempHome home;
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string folder = home.path() + "/jobs/RAMPRUN";
        const std::string file = home.writeFile(
            "ramprun.txt", std::string("job RAMPRUN\ncomponents 62\nmodel 3 3\n"
                                       "stream 1 T 80F P 100psia flows 100\n"
                                       "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 ") +
                               c.ramp + "\ndynamic\nsegment 0.5 step 0.1\nrecord streams 2\n");
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" +
                                    folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str())));
        tav::test::useTestProgramOffice();
        ASSERT_EQ(tav::app::startProgram(), 0);
        auto session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
        std::vector<std::pair<std::string, QMessageBox::Icon>> boxes;
        session->host->setBoxObserver([&boxes](QMessageBox& box) {
            boxes.emplace_back(box.text().toStdString(), box.icon());
            QAbstractButton* button = box.defaultButton();
            QTimer::singleShot(0, &box, [button, &box] {
                if (button)
                    button->click();
                else
                    box.close();
            });
        });
        session->frame->show();
        ASSERT_TRUE(session->frame->OpenJobFile(folder + "/RAMPRUN.vqx"));
        QApplication::processEvents();
        ASSERT_EQ(Dynamics, 1);
        OTSTimeScale = 0.0f;

        // Run time shows the schedule; confirmed, it says what it holds and how it runs.
        tav::setFormRunner(&tav::headlessFormRunner());
        tav::headlessFormRunner().queue({"", {}, 1});
        ASSERT_TRUE(session->frame->OnCommand(tav::DynamicRunTimeCommand));
        tav::headlessFormRunner().clear();
        ASSERT_FALSE(boxes.empty()) << "Run time said nothing";
        EXPECT_EQ(boxes.back().first, "The dynamic schedule is set: 1 segment, 0.5 min in all. "
                                      "Run initial runs it from time 0.");
        EXPECT_EQ(boxes.back().second, QMessageBox::Information);
        boxes.clear();

        // The run's message window, where it shows, is confirmed.
        tav::headlessFormRunner().queue({"MSGWIN", {}, 1});
        ASSERT_TRUE(session->frame->IsCommandEnabled(tav::DynamicRunCommand));
        ASSERT_TRUE(session->frame->OnCommand(tav::DynamicRunCommand));
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        tav::headlessFormRunner().clear();
        tav::setFormRunner(nullptr);
        EXPECT_NEAR(system_time, 0.5, 1e-4);
        EXPECT_EQ(session->frame->StatusText(4).toStdString(), "DTime:    0.50 min");
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().first, c.said);
        EXPECT_EQ(boxes.back().second, c.icon);
        if (*c.status != '\0')
            EXPECT_EQ(session->frame->StatusText(0).toStdString(), c.status);
        if (*c.summary != '\0') {
            std::ifstream summary(folder + "/ErrSum.Txt");
            ASSERT_TRUE(summary.good()) << "the run wrote no summary";
            std::string text((std::istreambuf_iterator<char>(summary)),
                             std::istreambuf_iterator<char>());
            EXPECT_NE(text.find(c.summary), std::string::npos) << text;
            EXPECT_NE(text.find(std::string("* ") + c.status), std::string::npos) << text;
        }
        if (c.tipItem != 0) {
            std::string tip = tav::FlowsheetTooltipText(c.tipItem);
            std::replace(tip.begin(), tip.end(), '\n', ' ');
            EXPECT_NE(tip.find(c.tip), std::string::npos) << c.tipItem << ":\n" << tip;
        }
        session.reset();
        tav::test::shutdownProgramKeepingOffice();
    }
}

/// The flowsheet window's Dynamics command (menu 160), which opens the Dynamics dialog.
constexpr unsigned RunDynamicsCommand = 40089;

class DynamicsDialog : public tav::test::MainWindowJob
{
protected:
    DynamicsDialog()
        : MainWindowJob("RAMPDLG",
                        "job RAMPDLG\ncomponents 62\nmodel 3 3\n"
                        "stream 1 T 80F P 100psia flows 100\n"
                        "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=1 31=100 "
                        "32=200\n"
                        "dynamic\nsegment 0.5 step 0.1\n")
    {}

    /// Chooses the item of the Dynamics dialog; the time pane afterwards.
    std::string dialog(int item)
    {
        tav::headlessFormRunner().queue({"@DY00", {}, item});
        tav::headlessFormRunner().queue({"", {}, 1});
        EXPECT_TRUE(session->frame->OnCommand(RunDynamicsCommand));
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        tav::headlessFormRunner().clear();
        return session->frame->StatusText(4).toStdString();
    }

    /// The picture of the time pane as the window shows it.
    QImage timePane()
    {
        for (QLabel* pane : session->frame->findChildren<QLabel*>())
            if (pane->text() == session->frame->StatusText(4) && pane->isVisible())
                return pane->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        ADD_FAILURE() << "no time pane on the screen";
        return {};
    }

    /// The picture a pane like the time pane (its font, frame and size) gives the text: the
    /// comparison holds under any fonts the machine has, since both pictures use the same.
    QImage paneShowing(const QString& text)
    {
        for (QLabel* pane : session->frame->findChildren<QLabel*>())
            if (pane->text() == session->frame->StatusText(4) && pane->isVisible()) {
                // Beside the pane in the status bar, so that it takes the same style.
                QLabel twin(text, pane->parentWidget());
                twin.setFrameStyle(pane->frameStyle());
                twin.setAlignment(pane->alignment());
                twin.setFixedSize(pane->size());
                twin.setEnabled(pane->isEnabled());
                return twin.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            }
        return {};
    }
};

// The Dynamics dialog's "Continue the run" (at time zero: a run from time zero) and "Run from
// time zero" run the schedule as the tool bar does: the time pane shows the time each run
// reached, 0.5 min, never the time it started from; the run from time zero asks first, since
// the run has gone past time zero, and runs the schedule again from 0.
TEST_F(DynamicsDialog, ItsRunsShowTheTimeReached)
{
    ASSERT_EQ(Dynamics, 1);
    OTSTimeScale = 0.0f;
    EXPECT_EQ(dialog(3), "DTime:    0.50 min");
    EXPECT_NEAR(system_time, 0.5, 1e-4);
    // What the screen shows: the pane's picture is that of the time reached, not of time zero.
    const QImage shown = timePane();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, paneShowing("DTime:    0.50 min"));
    EXPECT_NE(shown, paneShowing("DTime:    0.00 min"));
    const std::size_t asked = boxes.size();
    EXPECT_EQ(dialog(2), "DTime:    0.50 min");
    EXPECT_NEAR(system_time, 0.5, 1e-4);
    std::string said;
    for (std::size_t k = asked; k < boxes.size(); ++k)
        said += boxes[k] + "\n";
    EXPECT_NE(said.find("gone past time zero"), std::string::npos) << said;
}
