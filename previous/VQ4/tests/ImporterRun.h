// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer program run by the tests as a user's script runs it: offscreen, its commands
/// and answers from a script file.
#pragma once

#include "platform/Files.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace vq4::test {

/// A previous job of a feed, its mixer, a drum and a splitter recycling to the mixer.
inline constexpr const char* ImporterFlashJob = "job JOB1\n"
                                                "components 62 134\n"
                                                "model 2 2\n"
                                                "stream 1 T 640 P 60 flows 60 40\n"
                                                "unit 1 MIXE in 1 5 out 2\n"
                                                "unit 2 FLAS in 2 out 3 4 set 2=2 3=655 4=20\n"
                                                "unit 3 DIVI in 4 out 5 6 set 2=0 3=0.7 4=0.3\n";

/// The program run offscreen with a script; its exit status, its printed lines in out.
inline int runImporter(const std::string& home,
                       const std::string& script,
                       const std::string& arguments,
                       std::string& out,
                       const std::string& environment = "")
{
    const std::string log = home + "/vq4.log";
    const std::string command = environment + " QT_QPA_PLATFORM=offscreen TAVRINO_HOME=\"" + home +
                                "\" TAVRINO_VQ4_SCRIPT=\"" + script +
                                "\" \"" TAV_PROGRAM_DIR "/VQ4\" " + arguments + " > \"" + log +
                                "\" 2>&1";
    const int raw = std::system(command.c_str());
    tav::readFile(log, out);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace vq4::test
