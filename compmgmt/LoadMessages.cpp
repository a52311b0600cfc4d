// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Messages of the job component data load.
#include "compmgmt/LoadMessages.h"

#include "engine/MessageFile.h"
#include "platform/Host.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

std::string format(const char* fmt, std::va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, args);
    return text;
}

} // namespace

namespace tav {

void loadMessage(short n, ...)
{
    char fmt[80];
    if (!readMessageFormat(n, fmt))
        return;
    std::va_list args;
    va_start(args, n);
    const std::string text = format(fmt, args);
    va_end(args);
    host().printMessage(text);
}

void loadLine(const char* fmt, ...)
{
    std::va_list args;
    va_start(args, fmt);
    const std::string text = format(fmt, args);
    va_end(args);
    host().printMessage(text);
}

} // namespace tav
