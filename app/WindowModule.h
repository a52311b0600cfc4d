// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The window part of the program as a module of the program folder (libVQ5window.so), loaded
/// only when the program opens its window or serves automation clients: a run without a window
/// ("VQ5 /R") loads neither Qt's widgets nor the window libraries, and starts in a third of the
/// time.
#pragma once

#include "app/CommandLine.h"

namespace tav::app {

/// The module's file name in the program folder and the entry point it exports, of the type
/// WindowModuleEntry (runWindowProgram of the window part).
inline constexpr const char* WindowModuleFile = "libVQ5window.so";
inline constexpr const char* WindowModuleEntryName = "tavRunWindowProgram";
using WindowModuleEntry = int (*)(int argc, char** argv, const CommandLine& line);

/// Loads the window module of the program folder and runs the window program; when the module
/// cannot be loaded, says so (naming the file and the loader's reason) and answers 5, the exit
/// status of missing program files.
int runWindowModule(int argc, char** argv, const CommandLine& line);

} // namespace tav::app
