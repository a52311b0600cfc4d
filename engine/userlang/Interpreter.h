// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The interpreter of the user expression language: parses a program and executes each statement
/// as soon as it has been read. Counted loops record their body while it is read and then run it
/// once per iteration; loops nest at most two deep.
#pragma once

#include <string>

namespace tav::userlang {

/// Result of a parse: the program was accepted, or a syntax error ended it (its message given);
/// or a statement failed (its message given); or the input could not be read.
enum class ParseResult
{
    Accepted = 1,
    Failed = 0,
    NoInput = -1
};

/// One parse of the program in the file input. Messages and print output go to the file results
/// and to the message output; output receives text that no token matches (normally empty); debug
/// is the trace. The symbol table, value stack and all run state are reset before and after.
ParseResult runParse(const std::string& input,
                     const std::string& output,
                     const std::string& results,
                     const std::string& debug);

/// The same on a program given as text (no input file).
ParseResult runParseText(const std::string& program,
                         const std::string& output,
                         const std::string& results,
                         const std::string& debug);

/// The buffer of 10 values that "GetStreamData" and "PutStreamData" share with the engine.
double* streamDataBuffer();

} // namespace tav::userlang
