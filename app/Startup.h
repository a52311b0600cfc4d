// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The program's start-up and shut-down: its settings, the engine's program-wide set-up, the
/// standard settings file, and the command-line run of a job without a window.
#pragma once

#include <string>
#include <vector>

namespace tav::app {

/// Loads "miscstandardsettings.xml" of the program folder into the engine's standard settings;
/// false, with the reason, when no setting was read from it.
bool loadStandardSettings(const std::string& programFolder, std::string& why);

/// Starts the program with the arguments after its name and returns its exit status. A run
/// switch runs the job without any window and returns the run's status (BatchStatus).
int runProgram(const std::vector<std::string>& args);

} // namespace tav::app
