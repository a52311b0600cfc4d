// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A unit-operation job as a user's job runs: written by tavjob from a short description, opened
/// with the job start-up (components from the system database), run through the run entry, with
/// the records read back afterwards.
#pragma once

#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/NonFiniteScan.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace tav::test {

/// True when a line the run printed through the host holds the text (the run's messages of an
/// in-process run, such as a unit's failure by name).
inline testing::AssertionResult hostLogHas(const std::string& text)
{
    std::string all;
    for (const std::string& line : tav::headlessHost().log()) {
        if (line.find(text) != std::string::npos)
            return testing::AssertionSuccess();
        all += line + "\n";
    }
    return testing::AssertionFailure() << "no line holds \"" << text << "\" in:\n" << all;
}

// The system component database of the build is opened once for the whole test program by the
// environment of UnitJob.cpp.

/// A job written by tavjob from a description, opened and run.
class JobRun : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        // What the program does once at its start: its folder, the message file, its standard
        // settings, the status line.
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(tav::programDirectory() +
                                                      "/miscstandardsettings.xml"))
            << std_default_settings.lastError();
        static int frame = 0;
        SetpVQXFrame(&frame);
    }
    void TearDown() override
    {
        if (open_)
            talk_shutdown();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        std_default_settings.ClearSettings();
        ctalkmsg_shutdown();
    }
    /// Writes the job of the description (without its "job" line) and opens it, closing the job
    /// opened before. Job data files given by name and text (such as a polynomial K-value file)
    /// go into the job folder first, so that tavjob flashes the feeds with them.
    void open(const std::string& description,
              const std::vector<std::pair<std::string, std::string>>& jobFiles = {})
    {
        if (open_)
            talk_shutdown();
        open_ = false;
        const std::string folder = home.makeDir("jobs") + "/UOP";
        tav::createDirectory(folder);
        for (const auto& [name, text] : jobFiles)
            home.writeFile("jobs/UOP/" + name, text);
        const std::string file = home.writeFile("uop.txt", "job UOP\n" + description);
        const std::string said = home.path() + "/tavjob.log";
        // A job its run would refuse is written too (a unit its test completes in place).
        if (!tavjobWrote(runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, said))) {
            std::string words;
            tav::readFile(said, words);
            FAIL() << description << "tavjob: " << words;
        }
        talk_infile((folder + "/UOP").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
    /// Writes the job of the description with tavjob, runs it by "VQ5 /R <job>" as a user's
    /// batch run does, then opens it here to read what it stored. The program's exit status; its
    /// output in `log`. Unit files (unit id, kind, text), such as a reactor's reaction file, are
    /// written into the job through its file list before the run, as the unit's editor leaves them.
    struct UnitFile
    {
        short unit;
        const char* kind;
        std::string text;
    };
    /// `edit` changes the written job's records before the run, as the user's editing does.
    int runProgram(const std::string& description,
                   const std::vector<UnitFile>& unitFiles = {},
                   const std::function<void()>& edit = {})
    {
        // The job opened before is closed first: closing it later would save its records over
        // the ones the program's run leaves in the same folder.
        if (open_)
            talk_shutdown();
        open_ = false;
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string folder = home.makeDir("jobs") + "/HEAT";
        const std::string file = home.writeFile("heat.txt", "job HEAT\n" + description);
        const std::string said = home.path() + "/tavjob.log";
        const int written = runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, said, home.path());
        if (!tavjobWrote(written)) {
            std::string words;
            tav::readFile(said, words);
            ADD_FAILURE() << description << "tavjob: " << words;
        }
        // Without a written job there is nothing to run (the program would start on a job of the
        // working folder).
        if (!tavjobWrote(written))
            return written;
        if (!unitFiles.empty() || edit) {
            talk_infile((folder + "/HEAT").c_str());
            talk_startup();
            for (const UnitFile& f : unitFiles)
                writeUnitFile(f.unit, f.kind, f.text);
            if (edit)
                edit();
            talk_shutdown();
        }
        const int status = rerun();
        // A job tavjob said its run would refuse is one the run refuses, unless the test
        // completed it since.
        if (written != 0 && unitFiles.empty() && !edit && status != 4) {
            std::string words;
            tav::readFile(said, words);
            ADD_FAILURE() << description << "tavjob said the run would refuse the job: " << words
                          << "\nand the run exited with " << status << ":\n"
                          << log;
        }
        return status;
    }
    /// runProgram in a fresh job folder (the last job's folder removed) from the test's home.
    int runProgramFresh(const std::string& description)
    {
        fresh();
        return runProgram(description);
    }
    /// Closes the job of the last runProgram, runs "VQ5 /R" on it as it stands (with the records
    /// and case files the test changed since) and opens it again; the exit status, the output in
    /// `log`.
    int rerun()
    {
        if (open_)
            talk_shutdown();
        open_ = false;
        const std::string folder = home.path() + "/jobs/HEAT";
        const std::string out = home.path() + "/vq5.log";
        const int raw = runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, out, home.path());
        tav::readFile(out, log);
        // No report, CSV or side file of a run prints a number that is not finite.
        EXPECT_EQ(tav::test::nonFiniteInFolder(folder), "");
        talk_infile((folder + "/HEAT").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    /// Removes the job folder of the last run with its time-zero case, so that the next job
    /// starts as written.
    void fresh()
    {
        if (open_)
            talk_shutdown();
        open_ = false;
        (void)::chdir(home.path().c_str());
        std::filesystem::remove_all(home.path() + "/jobs/HEAT");
    }
    void run()
    {
        tav::headlessHost().clear();
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
    }
    /// Runs the whole flowsheet through the run command: the input check, then the run.
    void runAll()
    {
        tav::headlessHost().clear();
        VQXSimRunAll();
    }
    /// Runs the whole flowsheet unattended with the run's trace file on; returns the trace (the
    /// run's messages as the user reads them in the job folder).
    std::string runTraced()
    {
        debug_file = 1;
        no_breaks = 1;
        runAll();
        debug_file = 0;
        no_breaks = 0;
        std::ifstream in(tav::resolveCase(Get_Job_File("RunInfo.doc")));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static SBUFFER stream(short id)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    static EBUFFER unit(short id)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e;
    }
    /// Element n of the unit's parameter array after the run.
    static double param(short id, int n) { return unit(id).params[n - 1]; }
    /// Writes a file of the unit under the kind through the job's file list.
    static void writeUnitFile(short id, const char* kind, const void* data, std::size_t size)
    {
        std::FILE* f = KVDIRfopen(id, kind, "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(data, 1, size, f), size);
        std::fclose(f);
    }
    static void writeUnitFile(short id, const char* kind, const std::string& text)
    {
        writeUnitFile(id, kind, text.data(), text.size());
    }
    static void setParam(short id, int n, float v)
    {
        EBUFFER e = unit(id);
        e.params[n - 1] = v;
        Put_Unit_Rec(&e, id);
    }
    tav::test::TempHome home;
    bool open_ = false;
    std::string log; ///< the output of the last runProgram
};

} // namespace tav::test
