// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture helpers.
#include "testing/TempHome.h"

#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Registry.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tav::test {

TempHome::TempHome()
{
    std::string pattern = tav::tempDirectory() + "/tavrino-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    m_path = pattern;
    m_previousCwd = tav::currentDirectory();
    tav::setHomeRoot(m_path);
    tav::reg::reload();
    tav::setHost(nullptr);
    tav::headlessHost().clear();
}

namespace {

// The office a program started for this home (its profile lies in the home's "office" folder)
// ends with the home, with what it started: a test's program killed before its end, or one that
// ended without ending it, would leave it running. The file name is the spreadsheet link's
// OfficePidFile; a process id reused since by another program is left alone.
void endOfficeOfHome(const std::string& home)
{
    std::string text, command;
    if (!tav::readFile(home + "/office/tavrino-office.pid", text))
        return;
    const long pid = std::atol(text.c_str());
    if (pid <= 1 || !tav::readFile("/proc/" + std::to_string(pid) + "/cmdline", command) ||
        command.find("office") == std::string::npos)
        return;
    ::kill(-static_cast<pid_t>(pid), SIGKILL);
}

} // namespace

TempHome::~TempHome()
{
    endOfficeOfHome(m_path);
    tav::setCurrentDirectory(m_previousCwd);
    tav::setHomeRoot("");
    tav::reg::reload();
    tav::headlessHost().clear();
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string TempHome::makeDir(const std::string& name) const
{
    const std::string dir = m_path + "/" + name;
    tav::createDirectory(dir);
    return dir;
}

std::string TempHome::writeFile(const std::string& name, const std::string& contents) const
{
    const std::string file = m_path + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::binary);
    out << contents;
    return file;
}

} // namespace tav::test
