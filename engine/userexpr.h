// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user expression language as the engine's parser drivers reach it: one run of the parser on
/// an input file, writing its output, results and debug text to three files.
#pragma once

namespace tav {

/// Runs the expression parser on input, writing output, results and debug text to the three files,
/// and resets the parser's buffers, counters and symbol table afterwards. Returns false, with a
/// message in the message window, when the input file cannot be read.
[[nodiscard]] bool runUserExpressionParser(const char* input,
                                           const char* output,
                                           const char* results,
                                           const char* debug);

} // namespace tav
