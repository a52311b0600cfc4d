// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job written with tavjob from a description file, its report settings chosen as the report
/// menu stores them, run by the program without a window ("VQ5 /R") and its report read.
#pragma once

#include "platform/Files.h"
#include "services/jobfiles/ReportSettings.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>

namespace tav::test {

/// Lets `choose` change the report settings of the job `code` (its folder and name) and stores
/// them; false when they cannot be written.
inline bool chooseReportSettings(const std::string& code,
                                 const std::function<void(REPORT_SET&)>& choose)
{
    REPORT_SET r {};
    tav::loadReportSettings(code.c_str(), &r);
    choose(r);
    return tav::saveReportSettings(code.c_str(), r);
}

/// Writes the job of `description` (a file whose "job" line names `job`) into <home>/jobs/<job>,
/// lets `choose` change its report settings, runs "VQ5 /R" and reads the report "<job>.doc".
inline ::testing::AssertionResult runReportJob(const TempHome& home,
                                               const std::string& description,
                                               const std::string& job,
                                               const std::function<void(REPORT_SET&)>& choose,
                                               std::string& report)
{
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string folder = home.makeDir("jobs") + "/" + job;
    if (runWaited({TAV_PROGRAM_DIR "/tavjob", description, folder}, home.path() + "/tavjob.log",
                  home.path()) != 0) {
        std::string log;
        tav::readFile(home.path() + "/tavjob.log", log);
        return ::testing::AssertionFailure() << "cannot write the job " << description << ":\n"
                                             << log;
    }
    const std::string code = folder + "/" + job;
    if (!chooseReportSettings(code, choose))
        return ::testing::AssertionFailure() << "cannot write the report settings";
    const int raw =
        runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, home.path() + "/log", home.path());
    std::string log;
    tav::readFile(home.path() + "/log", log);
    if (!(WIFEXITED(raw) && WEXITSTATUS(raw) == 0))
        return ::testing::AssertionFailure() << "the run did not end with status 0:\n" << log;
    if (!tav::readFile(code + ".doc", report))
        return ::testing::AssertionFailure() << "no report was left:\n" << log;
    return ::testing::AssertionSuccess();
}

} // namespace tav::test
