// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user expression parser as the engine's drivers reach it.
#include "engine/userexpr.h"

#include "engine/userlang/Interpreter.h"

namespace tav {

bool runUserExpressionParser(const char* input,
                             const char* output,
                             const char* results,
                             const char* debug)
{
    return userlang::runParse(input ? input : "", output ? output : "", results ? results : "",
                              debug ? debug : "") != userlang::ParseResult::NoInput;
}

} // namespace tav
