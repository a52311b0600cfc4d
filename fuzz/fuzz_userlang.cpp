// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Programs of the user expression language: the input is a program, parsed and run as a user
/// unit runs its text (with no job open, so that the engine calls it makes find nothing).
#include "engine/userlang/Interpreter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string dir = tav::fuzz::folder("userlang");
    const tav::fuzz::InputScope scope;
    const std::string program(reinterpret_cast<const char*>(data), size);
    (void)tav::userlang::runParseText(program, dir + "out.txt", dir + "results.txt",
                                      dir + "debug.txt");
    return 0;
}
