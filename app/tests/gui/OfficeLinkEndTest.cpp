// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The end of the program's link to the office: a run of the example job through the window,
/// its report sent to the spreadsheet, writes the report to a workbook over the bridge to the
/// office, whose reader and writer run on threads of their own. The program's end leaves none of
/// them running: left to the process's exit, the bridge's teardown raced the destruction of the
/// program's static objects.
#include "app/Startup.h"
#include "app/tests/gui/MainWindowJob.h"
#include "flowsheet/FlowsheetCommands.h"
#include "platform/Files.h"
#include "services/jobfiles/ReportSettings.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <string>

namespace {

/// The threads of this process whose names begin with "binaryurp" (the bridge's reader and
/// writer).
int bridgeThreads()
{
    int count = 0;
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::string name;
        tav::readFile(std::string("/proc/self/task/") + entry->d_name + "/comm", name);
        if (name.rfind("binaryurp", 0) == 0)
            ++count;
    }
    ::closedir(tasks);
    return count;
}

class OfficeLinkEnd : public tav::test::MainWindowJob
{
protected:
    OfficeLinkEnd()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}
};

TEST_F(OfficeLinkEnd, TheProgramsEndLeavesNoBridgeThreadRunning)
{
    // The report goes to the spreadsheet: only such a report is written into the job's
    // workbook (the tables beside a text report stay files of the job folder).
    ASSERT_NE(rep, nullptr);
    tav::report::set(*rep, tav::report::Destination, 2);
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    QApplication::processEvents();
    const int during = bridgeThreads();
    ASSERT_GE(during, 0) << "the process's threads cannot be listed";
    if (during == 0)
        GTEST_SKIP() << "the run reached no office (none installed, or it did not answer)";
    // The window's end, as the program's own end does it.
    session->frame->GetMDIArea()->closeAllSubWindows();
    QApplication::processEvents();
    session.reset();
    tav::app::shutdownProgram();
    EXPECT_EQ(bridgeThreads(), 0);
}

} // namespace
