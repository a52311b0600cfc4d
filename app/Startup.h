// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The program's start-up and shut-down: its settings, the engine's program-wide set-up, the
/// standard settings file, and the command-line run of a job without a window.
#pragma once

#include "app/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

namespace tav::app {

/// Loads "miscstandardsettings.xml" of the program folder into the engine's standard settings;
/// false, with the reason, when no setting was read from it.
bool loadStandardSettings(const std::string& programFolder, std::string& why);

/// Why a value of the program's settings is outside its domain ("" when none is): the setting,
/// its value and its domain, to be mended by the user (the file is left as it is).
std::string settingValueFault();

/// The program-wide start shared by the window and the runs without one: the settings (registry
/// or VQ5.INI) into the engine, the program folder, the message file, the standard settings
/// file and the folder prefixes. Returns 0, or the exit status after saying why it cannot start.
int startProgram();
/// The program-wide end: the message file closed and the engine's job shut down.
void shutdownProgram();

/// The main window's part of the program: shows the window (and the job the command line names)
/// and returns the exit status when the window closes.
using WindowProgram = std::function<int(const CommandLine& line)>;

/// Starts the program with the arguments after its name and returns its exit status. A run
/// switch runs the job without any window and returns the run's status (BatchStatus); without
/// one the window program runs (without a window program that is a bad command line).
int runProgram(const std::vector<std::string>& args, const WindowProgram& window = {});

} // namespace tav::app
