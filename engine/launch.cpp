// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Starting viewers and sub-jobs with an argument vector, and finding the program folder.
#include "engine/launch.h"

#include "engine/jobpaths.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Process.h"
#include "platform/Registry.h"

#include <cstdlib>
#include <cstring>

char ViewWinWordPath[200] = "";
char ViewWordPadPath[200] = "";

namespace {

std::string commandText(const std::vector<std::string>& argv)
{
    std::string text;
    for (const auto& a : argv) {
        if (!text.empty())
            text += ' ';
        text += a.find(' ') == std::string::npos ? a : "\"" + a + "\"";
    }
    return text;
}

/// A bare file name is completed with the job folder; a path is used as given.
std::string jobFilePath(const char* file)
{
    const std::string f = file ? file : "";
    if (f.find('/') != std::string::npos || f.find('\\') != std::string::npos)
        return tav::nativePath(f);
    return Get_Job_File(f.c_str());
}

int browse(const char* viewer, const char* file)
{
    std::vector<std::string> argv = tav::splitCommandLine(viewer);
    const std::string path = jobFilePath(file);
    // Without a viewer command the program's own view shows the file; the file itself would
    // become the program, so it is never started.
    if (argv.empty() && tav::host().showTextFile(path))
        return 1;
    if (argv.empty()) {
        tav::host().messageBox("Error: Create process  \"" + path + "\"", "Error",
                               tav::MbOk | tav::MbIconError);
        return 0;
    }
    argv.push_back(path);
    return tav::launchProgram(argv, false) ? 1 : 0;
}

} // namespace

int BrowseWinWord(const char* file, const char*)
{
    return browse(ViewWinWordPath, file);
}

int Browse_File(const char* file, const char*)
{
    return browse(ViewWordPadPath, file);
}

int BrowseExcel(const char* file, const char*)
{
    char folder[500];
    if (!GetExcelPath(folder, sizeof folder))
        return 0;
    const std::vector<std::string> argv = {tav::nativePath(std::string(folder) + "/EXCEL.EXE"),
                                           file ? file : ""};
    return tav::launchProgram(argv, false) ? 1 : 0;
}

int LaunchVQX(const char* arguments, const char*)
{
    return tav::launchMainProgram(tav::splitCommandLine(arguments ? arguments : ""));
}

int tav::launchMainProgram(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {std::string(Get_System_Pfx()) + "VQ5"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return tav::launchProgram(argv, true) ? 1 : 0;
}

int GetExcelPath(char* out, unsigned long size)
{
    static const char* const versions[] = {"10.0", "9.0", "8.0", "7.0"};
    for (const char* version : versions) {
        const std::string key =
            std::string("SOFTWARE\\Microsoft\\Office\\") + version + "\\Excel\\InstallRoot";
        if (!tav::reg::keyExists(tav::reg::Hive::LocalMachine, key))
            continue;
        const auto path = tav::reg::getString(tav::reg::Hive::LocalMachine, key, "Path");
        if (!path || !out || size == 0 || path->size() >= size)
            return 0;
        std::memcpy(out, path->c_str(), path->size() + 1);
        return 1;
    }
    return 0;
}

unsigned LaunchProcess(const char* command, int wait_end, int)
{
    return tav::launchProgram(tav::splitCommandLine(command ? command : ""), wait_end != 0) ? 1 : 0;
}

std::string ReturnExePath()
{
    std::string folder = tav::programDirectory();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

namespace tav {

std::vector<std::string> splitCommandLine(const std::string& command)
{
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    bool any = false;
    for (char c : command) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any)
                parts.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        parts.push_back(current);
    return parts;
}

bool launchProgram(const std::vector<std::string>& argv, bool waitEnd)
{
    if (tav::startProgram(argv, waitEnd) != 0) {
        host().messageBox("Error: Create process " + commandText(argv), "Error",
                          MbOk | MbIconError);
        return false;
    }
    return true;
}

const std::vector<std::string>& desktopCalculators()
{
    static const std::vector<std::string> names = {
        "gnome-calculator", "kcalc",        "galculator",  "mate-calc",
        "qalculate-gtk",    "qalculate-qt", "speedcrunch", "xcalc",
    };
    return names;
}

bool launchDesktopCalculator()
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    for (const std::string& name : desktopCalculators())
        for (std::size_t start = 0; start <= folders.size();) {
            std::size_t end = folders.find(':', start);
            if (end == std::string::npos)
                end = folders.size();
            const std::string folder = folders.substr(start, end - start);
            start = end + 1;
            if (folder.empty())
                continue;
            const std::string program = folder + "/" + name;
            if (tav::fileAccess(program.c_str(), tav::AccessExecute) == 0)
                return launchProgram({program}, false);
        }
    std::string looked;
    for (const std::string& name : desktopCalculators())
        looked += (looked.empty() ? "" : ", ") + name;
    host().messageBox("No calculator is installed on this desktop (none of " + looked +
                          " is on the search path). The Units Calculator converts values "
                          "between engineering units.",
                      "TAVRINO 5", MbOk | MbIconInformation);
    return false;
}

} // namespace tav
