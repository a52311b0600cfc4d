// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message-window program: started for automation ("-Automation" or "-Embedding") it serves
/// "MsgWin.Doc" on the session bus, hidden until a client shows its window; started otherwise
/// it registers the class with the session bus (a service file that starts it for automation)
/// and ends at once.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

class MsgWinApp
{
public:
    /// Chooses the profile: the registry under "Morvelle" when VQ4SYS.INI of the Windows folder
    /// says UseReg=Yes in section "MsgWin" or does not exist, else that file.
    static void SelectProfile();
    /// Whether the command line asks for the automation server.
    static bool StartedForAutomation(const std::vector<std::string>& args);
    /// The service file that lets the bus start the program for automation: its path under the
    /// user's data folder, with the program's path; false when it cannot be written.
    static bool RegisterServer(const std::string& program);
    static std::string ServiceFilePath();

    /// Runs the program; its exit status.
    static int Run(int argc, char** argv);
};

} // namespace vq4
