// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sounds of the main window: a run of the example job through the window's run command
/// plays "VQ_ConvergeOK", the same job held to one pass of its recycle loop plays
/// "VQ_ConvergeFail"; the pin sounds loop once and switch. No wave file is assigned and the
/// machine has no sound device: the host keeps the calls, the program stays silent.
#include "app/tests/gui/MainWindowJob.h"
#include "engine/WindowMessageNames.h"
#include "flowsheet/FlowsheetCommands.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string exampleJob(const std::string& extra)
{
    std::string text;
    tav::readFile(TAV_SOURCE_DIR "/examples/light-ends.txt", text);
    return text + extra;
}

const std::string Converging = exampleJob("");
const std::string OnePass = exampleJob("convergence passes 1\n");

std::string onceThroughJob()
{
    std::string text;
    tav::readFile(TAV_SOURCE_DIR "/examples/natural-gas-si.txt", text);
    return text;
}

const std::string OnceThrough = onceThroughJob();

std::vector<std::string> events()
{
    std::vector<std::string> e;
    for (const tav::Host::Sound& s : tav::host().sounds())
        e.push_back(s.event);
    return e;
}

class ConvergingRun : public tav::test::MainWindowJob
{
protected:
    ConvergingRun()
        : MainWindowJob("LIGHTENDS", Converging.c_str())
    {}
};

class FailingRun : public tav::test::MainWindowJob
{
protected:
    FailingRun()
        : MainWindowJob("LIGHTENDS", OnePass.c_str())
    {}
};

TEST_F(ConvergingRun, PlaysConvergeOkAndThePinSounds)
{
    tav::host().clearSounds();
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_EQ(events(), std::vector<std::string> {"VQ_ConvergeOK"});
    EXPECT_EQ(tav::host().sounds()[0].flags, tav::Host::SoundAsync);
    EXPECT_EQ(tav::host().sounds()[0].file, "");

    // Over an inlet pin twice: the loop starts once; then an outlet pin switches the sound;
    // leaving the pins stops it.
    tav::host().clearSounds();
    tav::sendWindowMessage(UWM_VQSND_INLET, 1, 0);
    tav::sendWindowMessage(UWM_VQSND_INLET, 1, 0);
    tav::sendWindowMessage(UWM_VQSND_OUTLET, 1, 0);
    tav::sendWindowMessage(UWM_VQSND_OUTLET, 0, 0);
    EXPECT_EQ(events(), (std::vector<std::string> {"VQ_InletPin", "VQ_OutletPin", ""}));
    EXPECT_EQ(tav::host().sounds()[0].flags, tav::Host::SoundAsync | tav::Host::SoundLoop);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FailingRun, PlaysConvergeFail)
{
    tav::host().clearSounds();
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(events(), std::vector<std::string> {"VQ_ConvergeFail"});
}

// A job without recycle loops prints no convergence message: the status line says the run
// completed, with no box; a run that fails to converge says so, and which loop.
class OnceThroughRun : public tav::test::MainWindowJob
{
protected:
    OnceThroughRun()
        : MainWindowJob("NGCOOL", OnceThrough.c_str())
    {}
};

TEST_F(OnceThroughRun, TheStatusLineSaysTheRunCompleted)
{
    session->frame->SetStatusText(0, QString());
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    EXPECT_EQ(session->frame->StatusText(0).trimmed().toStdString(), "Run completed.");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FailingRun, TheStatusLineSaysTheRunFailedAndWhy)
{
    session->frame->SetStatusText(0, QString());
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string said = session->frame->StatusText(0).toStdString();
    EXPECT_EQ(said.rfind("Run ended with failures: the calculation did not converge (the recycle "
                         "loop of units 1, 2, 3, 4 did not converge in 1 pass",
                         0),
              0u)
        << said;
}

} // namespace
