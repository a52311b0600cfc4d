// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job written with tavjob from a description file, run by the program without a window
/// ("VQ5 /R") as a user's batch run, then opened here as the program opens a job, so that menu
/// commands work on its stored results.
#pragma once

#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/jobpaths.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Files.h"
#include "services/tests/ReportJobRun.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace tav::test {

class RunJobSession
{
public:
    RunJobSession()
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        std_default_settings.ClearSettings();
        m_settings = std_default_settings.LoadSettings(tav::programDirectory() +
                                                       "/miscstandardsettings.xml");
        static int frame = 0;
        SetpVQXFrame(&frame);
    }
    ~RunJobSession()
    {
        if (m_open)
            talk_shutdown();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        std_default_settings.ClearSettings();
        ctalkmsg_shutdown();
    }
    RunJobSession(const RunJobSession&) = delete;
    RunJobSession& operator=(const RunJobSession&) = delete;

    /// Writes the job of `description` (whose "job" line names `job`), lets `choose` change its
    /// report settings, runs it with "VQ5 /R", keeps its report in `report` and opens it. A run
    /// whose units fail ends with `status` 1.
    ::testing::AssertionResult run(const std::string& description,
                                   const std::string& job,
                                   const std::function<void(REPORT_SET&)>& choose = {},
                                   int status = 0)
    {
        if (!m_settings)
            return ::testing::AssertionFailure() << "the standard settings cannot be read";
        // The job opened before is closed first: closing it later would save its records over
        // the ones the program's run leaves.
        if (m_open)
            talk_shutdown();
        m_open = false;
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        folder = home.makeDir("jobs") + "/" + job;
        std::string log;
        if (runWaited({TAV_PROGRAM_DIR "/tavjob", description, folder}, home.path() + "/log",
                      home.path()) != 0) {
            tav::readFile(home.path() + "/log", log);
            return ::testing::AssertionFailure() << "cannot write the job:\n" << log;
        }
        for (const auto& [name, text] : dataFiles)
            home.writeFile("jobs/" + job + "/" + name, text);
        if (choose && !chooseReportSettings(folder + "/" + job, choose))
            return ::testing::AssertionFailure() << "cannot write the report settings";
        const int raw =
            runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, home.path() + "/log", home.path());
        tav::readFile(home.path() + "/log", log);
        if (!(WIFEXITED(raw) && WEXITSTATUS(raw) == status))
            return ::testing::AssertionFailure()
                   << "the run did not end with status " << status << ":\n"
                   << log;
        report.clear();
        (void)tav::readFile(folder + "/" + job + ".doc", report);
        auto& db = tav::compdb::environmentOverrides();
        db.system = tav::programDirectory() + "/";
        db.pool = db.work = home.path() + "/";
        db.job = folder + "/";
        db.caseCode = job;
        db.authority = 1;
        DeleteCOMPDB();
        LoadCOMPDB();
        talk_infile((folder + "/" + job).c_str());
        talk_startup();
        dbase(0, -1);
        m_open = true;
        return ::testing::AssertionSuccess();
    }

    tav::test::TempHome home;
    /// Job data files (name, text), such as a polynomial K-value file, written into the job
    /// folder after tavjob and before the run.
    std::vector<std::pair<std::string, std::string>> dataFiles;
    std::string folder;
    std::string report; ///< the run's report

private:
    bool m_settings = false;
    bool m_open = false;
};

} // namespace tav::test
