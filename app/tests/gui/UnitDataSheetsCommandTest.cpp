// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Tools menu's data sheets of all the job's units, through the window: within a minute the
/// user is shown where the data sheets are (the office started for the command runs without a
/// window, so they are saved beside the job) or, on a machine where the office program cannot
/// answer, that it could not.
#include "app/tests/gui/MainWindowJob.h"
#include "platform/Files.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

/// Tools: the data sheets of all the job's units.
constexpr unsigned DataSheetsOfAllUnitsCommand = 32834;

class UnitDataSheetsCommand : public tav::test::MainWindowJob
{
protected:
    UnitDataSheetsCommand()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}
};

TEST_F(UnitDataSheetsCommand, AllUnitsSaysWhereTheSheetsAreOrWhyThereAreNoneWithinAMinute)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(session->frame->OnCommand(DataSheetsOfAllUnitsCommand));
    QApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 60000);
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    const std::string saved = folder + "/LIGHTENDS_UnitSheets.ods";
    const std::string shown = "The office program runs without a window: the sheets of the macro "
                              "DoSpecSheet were saved in " +
                              saved + "; open that file to see them.";
    if (boxes[0] == shown)
        EXPECT_TRUE(tav::fileExists(saved));
    else
        EXPECT_NE(boxes[0].find("The office program could not be started"), std::string::npos)
            << boxes[0];
}

} // namespace
