// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Messages of the job component data load.
#include "compmgmt/LoadMessages.h"

#include "platform/Host.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace tav {

void loadMessageLine(const std::string& text)
{
    host().printMessage(text);
}

void loadLine(const char* fmt, ...)
{
    char text[512];
    std::va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    host().printMessage(text);
}

} // namespace tav
