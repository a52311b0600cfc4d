// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The desktop's opener (xdg-open) and calculator (gnome-calculator) standing in for window
/// tests: scripts first on the search path that write each request as a line of a file, so that
/// no browser or calculator starts.
#pragma once

#include "testing/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tav::test {

class StubOpener
{
public:
    /// Puts the script into <home>/bin, ahead of the search path; the requests go to `log`.
    explicit StubOpener(const TempHome& home)
        : log(home.path() + "/opened.txt")
    {
        const std::string bin = home.makeDir("bin");
        home.writeFile("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"" + log + "\"\n");
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        home.writeFile("bin/gnome-calculator",
                       "#!/bin/sh\nprintf 'gnome-calculator\\n' >> \"" + log + "\"\n");
        std::filesystem::permissions(bin + "/gnome-calculator", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        setenv("PATH", (bin + ":" + m_savedPath).c_str(), 1);
    }
    ~StubOpener() { setenv("PATH", m_savedPath.c_str(), 1); }
    StubOpener(const StubOpener&) = delete;
    StubOpener& operator=(const StubOpener&) = delete;

    const std::string log;

private:
    std::string m_savedPath;
};

} // namespace tav::test
