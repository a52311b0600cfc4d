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
