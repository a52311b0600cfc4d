// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job written by the job tool from a description and run by the program without a window
/// ("VQ5 /R"), for tests that change the job in between as a user's commands do.
#pragma once

#include "platform/Files.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace tav::test {

/// Writes the job of `description` with tavjob into <home>/jobs/<name>; the job's base path
/// (folder and name).
inline std::string
writeToolJob(const TempHome& home, const std::string& name, const std::string& description)
{
    const std::string text = home.writeFile(name + ".txt", description);
    const std::string folder = home.makeDir("jobs") + "/" + name;
    const int status = tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", text, folder},
                                            home.path() + "/tavjob.log", home.path());
    std::string log;
    tav::readFile(home.path() + "/tavjob.log", log);
    EXPECT_TRUE(tav::test::tavjobWrote(status)) << log;
    return folder + "/" + name;
}

/// Runs the job (base path `job`) with "VQ5 <folder> /R"; the program's exit status (-1 when it
/// did not exit), its output in `log`.
inline int runToolJob(const TempHome& home, const std::string& job, std::string& log)
{
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const int raw =
        tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", job.substr(0, job.rfind('/'))},
                             home.path() + "/run.log", home.path());
    log.clear();
    tav::readFile(home.path() + "/run.log", log);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace tav::test
