// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Message boxes and data warnings of the component database.
#include "compdb/Messages.h"

#include "basekit/Warnings.h"
#include "platform/Host.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace tav::compdb {

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    return out;
}

int messageBox(const std::string& text)
{
    return messageBox(text, MbOk | MbIconInformation);
}

int messageBox(const std::string& text, unsigned style)
{
    return host().messageBox(text, "Tavrino", style);
}

int putWarning(unsigned number, const std::string& text)
{
    // The foundation's warning writer decides whether warnings are on and where they go.
    const std::string line = format("WARNING %-4u\t", number - 55008) + text;
    return ::PutWarning("%s", line.c_str());
}

} // namespace tav::compdb
