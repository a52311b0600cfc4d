// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A feedback controller's run in the main window: what the Messages box says after Run All and
/// after Run Selected of the controller alone.
#include "app/tests/gui/MainWindowJob.h"
#include "flowsheet/FlowsheetCommands.h"
#include "forms/CMyServer.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The flow of 80 F water fed to a heater of 500000 Btu/h adjusted to bring its outlet to 150 F
// (396.9 lbmol/h): a trial of the search at the flow's least (1e-8 lbmol/h) fails the heater,
// with steam past its range at 55556 K, before the search converges.
class ControllerWindow : public tav::test::MainWindowJob
{
protected:
    ControllerWindow()
        : MainWindowJob("CONTWIN",
                        "job CONTWIN\ncomponents 62\nmodel 3 3\n"
                        "stream 1 T 80F P 100psia flows 1000\n"
                        "unit 1 HTXR in 1 out 2 set 9=500000\n"
                        "unit 2 CONT in 2 out 3 set 2=2 3=5 4=0 26=1 8=1 10=0 11=2 17=609.67 "
                        "24=0.0001 25=30\n")
    {}
};

// Run All converges: the failed trial and its steam warning are of a state the run does not
// give, and neither the Messages box nor the run's summary keeps them.
TEST_F(ControllerWindow, RunAllKeepsNoWarningOfAFailedTrial)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const std::string status = session->frame->StatusText(0).toStdString();
    EXPECT_NE(status.find("Run completed."), std::string::npos) << status;
    EXPECT_EQ(status.find("warning"), std::string::npos) << status;
    const std::string messages = tav::formText(VarMsgText);
    EXPECT_EQ(messages.find("Steam at"), std::string::npos) << messages;
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
    EXPECT_EQ(summary, "Normal termination.\n") << summary;
}

// After Run All, Run Selected of the controller alone leaves out the heater it adjusts: the
// controller says so, not that the heater is calculated after it.
TEST_F(ControllerWindow, RunSelectedOfTheControllerAloneNamesTheUnitLeftOut)
{
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    ASSERT_EQ(tav::test::runPicking(*session, tav::RunSelectedCommand, "2"), 1);
    const std::string messages = tav::formText(VarMsgText);
    EXPECT_NE(messages.find("controller 2 adjusts unit 1, which this run does not calculate"),
              std::string::npos)
        << messages;
    EXPECT_EQ(messages.find("calculated after it"), std::string::npos) << messages;
}

} // namespace
