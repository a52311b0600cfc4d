// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The main window without a job on a private home, started as the program starts it: the
/// fixture of the window tests of the commands that need no job. Message boxes are recorded and
/// answered with the queued answers, else with their default button.
#pragma once

#include "app/Startup.h"
#include "app/gui/MainFrame.h"
#include "app/gui/WindowProgram.h"
#include "app/tests/gui/DialogScript.h"
#include "app/tests/gui/MainWindowJob.h"
#include "basekit/ProductDirs.h"
#include "platform/qt/QtHost.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tav::test {

class MainWindowWithoutJob : public testing::Test
{
protected:
    /// Starts the program and its main window (after the test has written its settings).
    void startWindow()
    {
        windowTestApplication();
        // The folders of an earlier test's home are forgotten.
        FlushSysINIValues();
        useTestProgramOffice();
        ASSERT_EQ(tav::app::startProgram(), 0);
        session = std::make_unique<tav::app::MainWindowSession>(tav::app::createMainWindow());
        answerBoxes(*session->host, boxes, answers);
        session->frame->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        if (session) {
            session.reset();
            shutdownProgramKeepingOffice();
        }
    }

    TempHome home;
    std::unique_ptr<tav::app::MainWindowSession> session;
    /// The texts of the message boxes shown, in order.
    std::vector<std::string> boxes;
    /// The answers of the next message boxes.
    std::deque<QMessageBox::StandardButton> answers;
};

} // namespace tav::test
