// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The main window on the offscreen platform: the example job written by tavjob opens in a
/// flowsheet window with the flowsheet menus, the mode and the side-file path; the recent jobs
/// appear in the File menu; closing the job window writes the job and releases the document.
#include "app/JobOpening.h"
#include "app/Startup.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WindowProgram.h"
#include "engine/WindowMessageNames.h"
#include "engine/jobpaths.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_Frame.h"
#include "platform/WindowMessages.h"
#include "platform/qt/QtHost.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

class MainWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        app();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        job = home.path() + "/jobs/LIGHTENDS";
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", TAV_SOURCE_DIR "/examples/light-ends.txt", job},
            "/dev/null", home.path())))
            << "tavjob " TAV_SOURCE_DIR "/examples/light-ends.txt " << job;
        ASSERT_EQ(tav::app::startProgram(), 0);
    }
    void TearDown() override { tav::app::shutdownProgram(); }

    tav::test::TempHome home;
    std::string job;
};

TEST_F(MainWindow, ExampleJobOpensInTheFlowsheetWindow)
{
    tav::app::MainWindowSession session = tav::app::createMainWindow();
    tav::app::CMainFrame& frame = *session.frame;
    frame.show();
    EXPECT_EQ(frame.CurrentMenu(), 128u);
    EXPECT_NE(frame.FindMenuCommand(57601), nullptr);

    ASSERT_TRUE(frame.OpenStartupJob(job + "/LIGHTENDS.vqx"));
    QApplication::processEvents();
    ASSERT_EQ(frame.JobDocuments().size(), 1u);
    CLoggerDoc* document = frame.JobDocuments().front();
    EXPECT_STREQ(infile, "LIGHTENDS");
    EXPECT_EQ(frame.CurrentMenu(), 160u);
    EXPECT_EQ(frame.windowTitle().toStdString(), "TAVRINO 5 - [LIGHTENDS.vqx]");
    EXPECT_FALSE(frame.MainToolBar()->isVisible());
    EXPECT_EQ(frame.StatusText(3).toStdString(), "Mode: Simulation");
    EXPECT_EQ(frame.StatusText(4).toStdString(), "Steady State");
    EXPECT_EQ(document->CutStreams(), (std::vector<std::uint16_t> {7}));
    // The mode item reads "Edit Flowsheet" in simulation mode.
    ASSERT_NE(frame.FindMenuCommand(32839), nullptr);
    EXPECT_EQ(frame.FindMenuCommand(32839)->text().toStdString(), "Edit Flowsheet");

    // The side-file path reaches the frame as a string object and comes back the same way.
    std::string path;
    tav::sendWindowMessage(UWM_GETSIMULATIONPATH, reinterpret_cast<long>(&path), 0);
    EXPECT_EQ(path, job + "/LIGHTENDS.xml");

    // The engine's queries see the drawing of the active window.
    short ids[64] = {};
    EXPECT_EQ(XGet_Flowsheet_Unit_IDs(ids), 5);
    EXPECT_EQ(XGet_Flowsheet_Stream_IDs(ids), 9);
    short type = 0;
    short io[30] = {};
    XGet_Flowsheet_IO_Streams(3, &type, io);
    EXPECT_EQ(type, 4);
    EXPECT_EQ(std::vector<short>(io, io + 3), (std::vector<short> {3, -4, -5}));

    // The job is the first recent job of the File menu.
    QMenu* file = frame.menuBar()->actions().front()->menu();
    frame.RefreshRecentJobs(file);
    QAction* recent = frame.FindMenuCommand(50001);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->text().toStdString(), job + "/LIGHTENDS.vqx");

    // Closing the window closes the job: its files are written and the document released.
    frame.FrameOf(document)->close();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(frame.JobDocuments().empty());
    EXPECT_EQ(frame.CurrentMenu(), 128u);
    EXPECT_EQ(XGet_Flowsheet_Unit_IDs(ids), -1);
}

TEST_F(MainWindow, OpeningAnotherJobClosesTheFirst)
{
    tav::app::MainWindowSession session = tav::app::createMainWindow();
    tav::app::CMainFrame& frame = *session.frame;
    QStringList boxes;
    session.host->setBoxObserver([&boxes](QMessageBox& box) {
        boxes << box.text();
        QTimer::singleShot(0, &box, [&box] { box.accept(); });
    });
    ASSERT_TRUE(frame.OpenJobFile(job + "/LIGHTENDS.vqx"));
    // The job folder names the job as well.
    ASSERT_TRUE(frame.OpenJobFile(job));
    EXPECT_EQ(frame.JobDocuments().front()->GetPathName(), job + "/LIGHTENDS.vqx");
    EXPECT_EQ(frame.JobDocuments().size(), 1u);
    EXPECT_FALSE(frame.OpenJobFile(job + "/NOSUCH.vqx"));
    EXPECT_TRUE(frame.JobDocuments().empty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("NOSUCH.vqx")));
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("does not exist")));
}

// A job named by a path relative to the current folder (a command line's) opens by its whole
// path, and Save writes its drawing back there, though opening changed the current folder.
TEST_F(MainWindow, AJobOpenedByARelativePathIsSavedInItsFolder)
{
    tav::app::MainWindowSession session = tav::app::createMainWindow();
    tav::app::CMainFrame& frame = *session.frame;
    QStringList boxes;
    session.host->setBoxObserver([&boxes](QMessageBox& box) {
        boxes << box.text();
        QTimer::singleShot(0, &box, [&box] { box.accept(); });
    });
    std::error_code ec;
    std::filesystem::current_path(home.path(), ec);
    ASSERT_FALSE(ec);
    ASSERT_TRUE(frame.OpenStartupJob("jobs/LIGHTENDS/LIGHTENDS.vqx"));
    QApplication::processEvents();
    ASSERT_EQ(frame.JobDocuments().size(), 1u);
    CLoggerDoc* document = frame.JobDocuments().front();
    EXPECT_EQ(document->GetPathName(), job + "/LIGHTENDS.vqx");
    std::filesystem::remove(job + "/LIGHTENDS.vqx");
    EXPECT_TRUE(frame.OnCommand(57603)); // Save
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
    EXPECT_TRUE(std::filesystem::exists(job + "/LIGHTENDS.vqx"));
}

} // namespace
