// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Runs of a converted job and of its twin for the conversion tests: the twin written by tavjob
/// from the same flowsheet's description, each run by "VQ5 /R", and the run's records read back
/// by name.
#pragma once

#include "platform/Files.h"
#include "testing/job/RunWaited.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>

namespace vq4::test {

/// "VQ5 /R" on the job folder with TAVRINO_HOME at `home`: its exit status, its output in `log`.
inline int runVQ5Batch(const std::string& home, const std::string& folder, std::string& log)
{
    const std::string logPath = home + "/vq5.log";
    const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, logPath, home);
    tav::readFile(logPath, log);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

/// The twin job written by tavjob from the description into `twin`: tavjob's exit status.
inline int
writeTwinJob(const std::string& home, const std::string& description, const std::string& twin)
{
    return tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", description, twin}, "/dev/null", home);
}

/// The bytes of a run's records: the histories ("JOB1.4nn"), the snapshot of the recording time
/// ("#D<minutes>.STR", ".EQS", ".4nn") and the stream table, by name.
inline std::map<std::string, std::string> runRecords(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        const bool history = name.rfind("JOB1.4", 0) == 0;
        const std::string ext = name.substr(name.find('.') + 1);
        const bool snapshot =
            name.rfind("#D", 0) == 0 && (ext == "STR" || ext == "EQS" || ext.rfind('4', 0) == 0);
        if (e.is_regular_file() && (history || snapshot || name == "STREAMS.CSV")) {
            std::string bytes;
            tav::readFile(e.path().string(), bytes);
            files[name] = bytes;
        }
    }
    return files;
}

} // namespace vq4::test
