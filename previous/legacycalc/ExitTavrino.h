// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's way out of a calculation it cannot go on with.
#pragma once

namespace vq4 {

/// Shows "Simulation is being aborted / Please correct data and rerun" (text 43528) in an OK box
/// and abandons the current command by raising CUserException; it does not return.
[[noreturn]] void ExitTavrino(int ignored);

/// The engine's fatal exit: shows numbered message 1961 of the engine's message file (a text
/// that says the file cannot be read when it cannot), lets pending window messages through and
/// calls ExitTavrino.
[[noreturn]] void errexit();

/// The number of the engine message that the last fatal condition of the shared routines
/// showed before its fatal exit (a temperature outside 10 to 10000 R gives 616); 0 when none
/// has since the run began. The run names the unit it ended by it.
short& fatalExitMessage();

/// How many times the engine has abandoned a command by ExitTavrino in this process: a caller
/// compares it before and after a step to know whether the step ended whole.
unsigned& abandonedCommands();

} // namespace vq4
