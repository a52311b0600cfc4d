// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Runs the repository's example job for report tests: written with tavjob into a temporary home
/// and run by the program without a window, as scripts/run-example does.
#pragma once

#include "platform/Files.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace tav::test {

/// Writes the example job into <home>/jobs/LIGHTENDS, runs it with "VQ5 /R" and reads its report
/// into `report`; `folder` receives the job folder. Fails with the program's output when the job
/// cannot be written, the run does not end with status 0 or no report is left.
inline ::testing::AssertionResult
runExampleJob(const TempHome& home, std::string& folder, std::string& report)
{
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    folder = home.makeDir("jobs") + "/LIGHTENDS";
    if (runWaited({TAV_PROGRAM_DIR "/tavjob", TAV_SOURCE_DIR "/examples/light-ends.txt", folder},
                  "/dev/null", home.path()) != 0)
        return ::testing::AssertionFailure()
               << "cannot write the example job: " TAV_PROGRAM_DIR "/tavjob " TAV_SOURCE_DIR
                  "/examples/light-ends.txt "
               << folder;
    const int raw =
        runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, home.path() + "/log", home.path());
    std::string log;
    tav::readFile(home.path() + "/log", log);
    if (!(WIFEXITED(raw) && WEXITSTATUS(raw) == 0))
        return ::testing::AssertionFailure() << "the run did not end with status 0:\n" << log;
    if (!tav::readFile(folder + "/LIGHTENDS.doc", report))
        return ::testing::AssertionFailure() << "no report was left:\n" << log;
    return ::testing::AssertionSuccess();
}

} // namespace tav::test
