// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Runs the programs as a user does (tavjob, VQ5 /R) in a private home and reads the records of
/// the job folder they leave.
#pragma once

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Files.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace tav::test {

/// Runs a shell command line in `folder` with the program folder first on the PATH and the home
/// root of the test as the programs' home; returns the exit status and puts stdout and stderr
/// together into `output`.
inline int
runIn(const TempHome& home, const std::string& folder, const std::string& line, std::string& output)
{
    const std::string log = home.path() + "/.command.log";
    const std::string command = "cd \"" + folder + "\" && TAVRINO_HOME=\"" + home.path() +
                                "\" PATH=\"" TAV_PROGRAM_DIR ":$PATH\" " + line + " > \"" + log +
                                "\" 2>&1";
    const int raw = std::system(command.c_str());
    output.clear();
    tav::readFile(log, output);
    std::remove(log.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

/// Writes the job description `text` as "<name>.txt" in the folder `work` of the home (its
/// folder "work"), makes the job folder `name` of it with tavjob and runs it with VQ5 /R, as a
/// user does; the output of both. The run's exit status goes to `status` when given, else it
/// must be 0. tavjob writes the job without a word (0), or says that its run would refuse it
/// (WrittenButRunRefuses), which the run then does.
inline std::string writeAndRunJob(const TempHome& home,
                                  const std::string& work,
                                  const std::string& name,
                                  const std::string& text,
                                  int* status = nullptr)
{
    home.writeFile("work/" + name + ".txt", text);
    std::string out, all;
    const int made = runIn(home, work, "tavjob " + name + ".txt " + name, out);
    if (made != 0 && made != WrittenButRunRefuses)
        ADD_FAILURE() << out;
    all += out;
    const int rc = runIn(home, work, "VQ5 /R " + name, out);
    if (made == WrittenButRunRefuses && rc != 4)
        ADD_FAILURE() << "tavjob said the run would refuse the job, and the run exited with " << rc
                      << ":\n"
                      << all << out;
    if (status)
        *status = rc;
    else if (rc != 0)
        ADD_FAILURE() << out;
    return all + out;
}

/// The records of a job folder: streams and units by id, as the run left them.
struct JobRecords
{
    std::map<short, SBUFFER> streams;
    std::map<short, EBUFFER> units;
    bool opened = false;
};

/// Opens the job the way the program does and copies its stream and unit records.
inline JobRecords readJob(const std::string& folder, const std::string& job)
{
    JobRecords r;
    tav::resetJobPaths();
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    ctalkmsg_startup();
    std_default_settings.ClearSettings();
    std_default_settings.LoadSettings(tav::programDirectory() + "/miscstandardsettings.xml");
    talk_infile((folder + "/" + job).c_str());
    talk_startup();
    for (short id : tav::allStreamIds())
        tav::findStreamRec(id, r.streams[id]);
    for (short id : tav::allUnitIds())
        tav::findUnitRec(id, r.units[id]);
    r.opened = !r.streams.empty() || !r.units.empty();
    talk_shutdown();
    tav::resetJobPaths();
    std_default_settings.ClearSettings();
    ctalkmsg_shutdown();
    return r;
}

} // namespace tav::test
