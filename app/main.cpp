// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// VQ5, the main program. The window part is a module that only a program with a window loads
/// (app/WindowModule.h).
#include "app/Startup.h"
#include "app/WindowModule.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return tav::app::runProgram(std::vector<std::string>(argv + 1, argv + argc),
                                [argc, argv](const tav::app::CommandLine& line) {
                                    return tav::app::runWindowModule(argc, argv, line);
                                });
}
