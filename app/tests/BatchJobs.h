// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fixture of the command-line run tests: a private home with the settings of an
/// installation, job folders written by tavjob, and VQ5 started as a user starts it, with its
/// exit status and everything it printed.
#pragma once

#include "engine/records.h"
#include "platform/Files.h"
#include "testing/NonFiniteScan.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tav::test {

// Methane, ethane, propane and n-butane cooled and let down through three flash drums.
inline constexpr const char* FlashTrain =
    "job FLASHTRAIN\n"
    "components 2 3 4 6\n"
    "model 3 3\n"
    "stream 1 T 250K P 30bar flows 40 30 20 10\n"
    "unit 1 FLAS in 1 out 2 3 label HP-DRUM set 2=2 3=430 4=300\n"
    "unit 2 FLAS in 3 out 4 5 label MP-DRUM set 2=1 3=0.3 4=150\n"
    "unit 3 FLAS in 5 out 6 7 label LP-DRUM set 2=5 3=60 4=0\n";

struct Outcome
{
    int status = -1; ///< the exit status; -1 when the program did not exit (a signal)
    std::string out; ///< stdout and stderr
};

/// The stream records of a job's ".STR" file.
inline std::vector<SBUFFER> streamRecords(const std::string& file)
{
    std::string bytes;
    EXPECT_TRUE(readFile(file, bytes)) << file;
    std::vector<SBUFFER> out(bytes.size() / sizeof(SBUFFER));
    if (!out.empty())
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(SBUFFER));
    return out;
}

class BatchJobs : public testing::Test
{
protected:
    void SetUp() override
    {
        // The settings in the ini file, as an installation makes them.
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        jobs = home.makeDir("jobs");
    }
    /// Runs a shell command with the private home, its output collected.
    Outcome run(const std::string& command)
    {
        const std::string log = home.path() + "/run.log";
        const std::string line =
            "export TAVRINO_HOME=\"" + home.path() + "\"; " + command + " > \"" + log + "\" 2>&1";
        const int raw = std::system(line.c_str());
        Outcome o;
        o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        readFile(log, o.out);
        return o;
    }
    /// Runs tavjob on a description; the job folder is jobs/<name>.
    Outcome tavjob(const std::string& name, const std::string& description)
    {
        const std::string text = home.writeFile(name + ".txt", description);
        return run("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" + jobs + "/" + name + "\"");
    }
    /// Writes a job folder with tavjob: without a word, or saying that its run would refuse it
    /// (the jobs that cannot run).
    std::string writeJob(const std::string& name, const std::string& description)
    {
        const Outcome o = tavjob(name, description);
        EXPECT_TRUE(o.status == 0 || o.status == tav::test::WrittenButRunRefuses) << o.out;
        return jobs + "/" + name;
    }
    /// Runs VQ5 with the arguments; a run that does not end within the time limit is stopped
    /// and ends with status 124. A shell prefix (limits, traps) applies to VQ5 alone: its output
    /// goes through a pipe, so that a limit on file sizes does not cut what it printed.
    Outcome vq5(const std::string& arguments, int seconds = 300, const std::string& prefix = "")
    {
        const std::string program =
            "timeout -k 5 " + std::to_string(seconds) + " \"" TAV_PROGRAM_DIR "/VQ5\" " + arguments;
        if (prefix.empty())
            return run(program);
        const std::string status = home.path() + "/status";
        Outcome o = run("( " + prefix + program + "; echo $? > \"" + status + "\" ) 2>&1 | cat");
        std::string text;
        o.status = readFile(status, text) ? std::atoi(text.c_str()) : -1;
        return o;
    }
    static std::vector<SBUFFER> streams(const std::string& file) { return streamRecords(file); }
    /// Every job folder a test wrote and ran: no report, CSV or side file of it prints a number
    /// that is not finite.
    void TearDown() override
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(jobs, ec))
            if (entry.is_directory(ec))
                EXPECT_EQ(nonFiniteInFolder(entry.path().string()), "") << entry.path();
    }
    TempHome home;
    std::string jobs;
};

} // namespace tav::test
