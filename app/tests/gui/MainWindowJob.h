// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job written by the job tool and opened in the program's main window on the offscreen platform,
/// as a user opens it: the fixture the window tests of menu commands share. Message boxes are
/// recorded and answered with their default button; forms run headless.
#pragma once

#include "app/Startup.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WindowProgram.h"
#include "app/tests/gui/TestProgramOffice.h"
#include "flowsheet/gui/CIDEntryDlg.h"
#include "forms/FormRunner.h"
#include "platform/qt/QtHost.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tav::test {

/// The application object of the window tests (made once, kept for the test program's life).
inline QApplication& windowTestApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// The example job's description, as shipped ("examples/light-ends.txt").
inline const char* exampleJobText()
{
    static const std::string text = [] {
        std::ifstream in(TAV_SOURCE_DIR "/examples/light-ends.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    return text.c_str();
}

/// Runs the window's command `id` while the user types `pick` into the flowsheet's ID dialog;
/// the number of ID dialogs answered.
inline int runPicking(tav::app::MainWindowSession& session, unsigned id, const std::string& pick)
{
    int dialogs = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = dynamic_cast<CIDEntryDlg*>(w); d && w->isVisible()) {
                ++dialogs;
                d->GetEdit()->appendPlainText(QString::fromStdString(pick));
                d->GetOkButton()->click();
                return;
            }
    });
    poll.start();
    EXPECT_TRUE(session.frame->OnCommand(id));
    poll.stop();
    QApplication::processEvents();
    return dialogs;
}

/// Writes the job `description` (named `name`) with `tavjob` under a private home and opens it
/// in the main window.
class MainWindowJob : public testing::Test
{
protected:
    MainWindowJob(std::string name, std::string description)
        : m_name(std::move(name))
        , m_description(std::move(description))
    {}

    void SetUp() override
    {
        windowTestApplication();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        folder = home.path() + "/jobs/" + m_name;
        const std::string file = home.writeFile("job.txt", m_description);
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, folder}, "/dev/null", home.path())));
        beforeOpen();
        useTestProgramOffice();
        ASSERT_EQ(tav::app::startProgram(), 0);
        session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
        session->host->setBoxObserver([this](QMessageBox& box) {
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
        ASSERT_TRUE(session->frame->OpenJobFile(folder + "/" + m_name + ".vqx"));
        QApplication::processEvents();
        tav::setFormRunner(&tav::headlessFormRunner());
        tav::headlessFormRunner().clear();
    }

    void TearDown() override
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        if (session) {
            session->frame->GetMDIArea()->closeAllSubWindows();
            QApplication::processEvents();
            session.reset();
            shutdownProgramKeepingOffice();
        }
    }

    /// Called when the job has been written, before the program starts and opens it.
    virtual void beforeOpen() {}

    /// Runs the job `job` of the job's folder without a window (`VQ5 /R`), as a user's run does;
    /// the wait status, as std::system gives it.
    int runWithoutWindow(const std::string& job) const
    {
        return tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder + "/" + job}, "/dev/null",
                                    home.path());
    }

    tav::test::TempHome home;
    std::unique_ptr<tav::app::MainWindowSession> session;
    /// The texts of the message boxes shown, in order.
    std::vector<std::string> boxes;
    /// The job's folder.
    std::string folder;

private:
    std::string m_name;
    std::string m_description;
};

} // namespace tav::test
