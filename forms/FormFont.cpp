// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The default font of running form views, taken from the program's settings.
#include "forms/FormFont.h"

#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/Registry.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

std::string& processFontName()
{
    static std::string name;
    return name;
}

void copyOut(char* buffer, unsigned size, const std::string& text)
{
    if (size == 0)
        return;
    std::snprintf(buffer, size, "%s", text.c_str());
}

} // namespace

int GetDefaultFontName(char* buffer, unsigned bufferSize)
{
    if (bufferSize > 0)
        buffer[0] = '\0';
    int found = 0;
    bool useRegistry = true;
    std::string ini = tav::windowsDirectory();
    if (ini.empty() || (ini.back() != '/' && ini.back() != '\\'))
        ini += '/';
    ini += "vq5.ini";
    if (tav::fileExists(ini)) {
        const auto useReg = tav::profile::getString("vq5.ini", "Tavrino 5", "UseReg");
        if (useReg && !useReg->empty())
            useRegistry = strcasecmp(useReg->c_str(), "Yes") == 0;
    }
    if (useRegistry) {
        const auto value =
            tav::reg::getString(tav::reg::Hive::CurrentUser,
                                "Software\\Morvelle\\Tavrino\\Tavrino 5\\Settings", "DefaultFont");
        if (value) {
            copyOut(buffer, bufferSize, *value);
            found = 1;
        }
    } else {
        const auto value = tav::profile::getString("vq5.ini", "Settings", "DefaultFont");
        if (value && !value->empty()) {
            copyOut(buffer, bufferSize, *value);
            found = 1;
        }
    }
    // Double-byte systems with a Shift-JIS interface font fall back to a Japanese face; this
    // platform reports no such system font, so nothing more is done here.
    return found;
}

namespace tav {

std::string runViewDefaultFont()
{
    char buffer[500];
    if (GetDefaultFontName(buffer, sizeof buffer) == 1)
        processFontName() = buffer;
    const std::string& name = processFontName();
    if (name.empty())
        return RunViewStandardFont;
    const bool gothic = name.find("Gothic") != std::string::npos;
    char text[600];
    std::snprintf(text, sizeof text, "%d,0,0,0,400,0,0,0,%d,3,2,1,34,%s", gothic ? -12 : -11,
                  gothic ? 128 : 0, name.c_str());
    return text;
}

void resetRunViewFont()
{
    processFontName().clear();
}

} // namespace tav
