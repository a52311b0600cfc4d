// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Message texts of the foundation library and printf-style formatting.
#include "basekit/BaseStrings.h"

#include "basekit/MsgBoxes.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <map>
#include <vector>

namespace tav {

std::string baseString(unsigned id)
{
    static const std::map<unsigned, const char*> texts = {
        {42915, "Attempting to create JOB folder\r\n%s"},
        {43252, "Either your Tavrino ConfigFile\r\n--> %s\r\nor your Registry contains an\r\n"
                "invalid VQ4Work setting:\r\n--> %s"},
        {43374, "Missing BROWSE file --> %s"},
        {43382, "%s is not registered\r\nin your System Registry\r\nPress F1 for more information"},
        {43414, "%13.4f"},
        {43415, "%13.6f"},
        {43446, "WARNING\r\n\r\nYour %s settings indicate\r\nan invalid POOL Directory\r\n--> "
                "%s\r\n\r\nIt is being reset to\r\nyour current SYSTEM directory"},
        {43500, "File %s not found"},
        {43501, "File %s has an invalid path"},
        {43502, "Too many OPEN FILES to open %s"},
        {43503, "File %s is READ ONLY"},
        {43504, "File %s is already in use"},
        {43505, "Attempt to Open File %s\r\ncaused exception %d"},
        {43751, "The %s section of your System Registry\r\nKey: %s\r\ncontains an invalid path "
                "for the %s executable"},
        {43782, "Attempt to Load File %s\r\ncaused exception %d:\r\n%s"},
        {55008, "WARNING %-4u\t"},
        {55011, "Component %-4u has no Tc"},
    };
    // The resource chain first (it holds the language copies); the built-in texts when the shared
    // resource library has not joined it.
    std::string text;
    if (res::loadString(id, text))
        return text;
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : std::string(it->second);
}

std::string vformat(const char* fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char small[512];
    const int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0)
        return {};
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

int baseMessageBox(const std::string& text, unsigned style)
{
    return BeepMsgBox(text, style & MbButtonMask, style & MbIconMask, 0);
}

} // namespace tav
