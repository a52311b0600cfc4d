// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The entry point of the window module (app/WindowModule.h).
#include "app/WindowModule.h"
#include "app/gui/WindowProgram.h"

#include <type_traits>

extern "C" int tavRunWindowProgram(int argc, char** argv, const tav::app::CommandLine& line)
{
    return tav::app::runWindowProgram(argc, argv, line);
}

static_assert(std::is_same_v<decltype(&tavRunWindowProgram), tav::app::WindowModuleEntry>,
              "the program calls the entry by the type WindowModuleEntry");
