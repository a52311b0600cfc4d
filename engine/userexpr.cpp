// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user expression parser as far as the engine's drivers need it; the interpreter itself is not
/// part of this build yet, so a run reports that it is not available instead of writing results.
#include "engine/userexpr.h"

#include "platform/Host.h"

#include <string>

namespace tav {

bool runUserExpressionParser(const char* input, const char*, const char*, const char*)
{
    host().printMessage(std::string("User expression parser not available: ") +
                        (input ? input : "") + " was not run");
    return false;
}

} // namespace tav
