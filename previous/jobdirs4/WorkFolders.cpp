// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Changing the work folder, and the work path prefix of a folder the user picked.
#include "basekit/BaseStrings.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobDirTexts.h"
#include "previous/jobdirs4/JobSystem.h"

namespace vq4 {

namespace {

constexpr unsigned WorkFolderKind = 43339;

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

/// The folder without one trailing separator.
std::string withoutSeparator(std::string folder)
{
    if (folder.size() > 1 && isSeparator(folder.back()))
        folder.pop_back();
    return folder;
}

/// This system has no drive letters: a name with a colon is refused with a message.
bool refuseDrive(const std::string& name)
{
    if (name.find(':') == std::string::npos)
        return false;
    JobDirInfo(tav::format("The folder name \"%s\" names a drive.\r\nThis system has no drives: "
                           "give the folder's path.",
                           name.c_str()));
    return true;
}

void changeWorkFolder(const std::string& folder)
{
    SystemShutdown();
    SetWorkDirectory(folder);
    SystemStartup(1);
}

} // namespace

namespace {

/// The folder a new work folder name gives beside (or, when it begins with a separator, instead
/// of) the current work folder; empty when the name is only a separator.
std::string newWorkFolder(const std::string& text)
{
    // One trailing separator is dropped; the letter case is kept, as folder names differ by it
    // here.
    std::string name = text;
    if (isSeparator(name.back()))
        name.pop_back();
    if (name.empty())
        return std::string();
    if (isSeparator(name.front()))
        return tav::nativePath(name); // behind the current folder's drive, the root here
    const std::string work = GetWorkDirectory();
    const std::size_t cut = work.find_last_of("/\\");
    return tav::nativePath((cut == std::string::npos ? std::string() : work.substr(0, cut + 1)) +
                           name);
}

void showNoWriteAccess(const std::string& folder)
{
    JobDirInfo(
        tav::format("You do not have WRITE\r\naccess to the directory\r\n--> %s", folder.c_str()));
}

} // namespace

int NewWorkDir()
{
    std::string text;
    for (;;) {
        if (!AskNewName(43314, 43321, 2, text))
            return 0;
        if (text.empty()) {
            ShowMustSpecifyName(WorkFolderKind);
            continue;
        }
        if (refuseDrive(text))
            continue;
        const std::string folder = newWorkFolder(text);
        if (folder.empty())
            return 0;
        if (tav::iequals(withoutSeparator(folder), withoutSeparator(GetWorkDirectory())))
            return 0;
        // A folder that cannot be made is refused here: the work folder settings would take it
        // and the program could not go on in it.
        if (!tav::createDirectory(folder)) {
            showNoWriteAccess(folder);
            continue;
        }
        changeWorkFolder(folder);
        return 1;
    }
}

void SwitchWorkDir()
{
    std::string folder = GetWorkDirectory();
    for (;;) {
        std::string chosen;
        if (!AskForFolder(43341, folder, true, 2, chosen))
            return;
        if (chosen.empty()) {
            ShowMustSpecifyName(WorkFolderKind);
            continue;
        }
        folder = chosen;
        const std::string probe =
            (isSeparator(folder.back()) ? folder : folder + '/') + "$_Dummy$" + ".$_$";
        CFile file;
        if (!file.Open(tav::nativePath(probe), CFile::modeCreate | CFile::modeWrite)) {
            showNoWriteAccess(folder);
            continue;
        }
        file.Abort();
        NkFile::DeleteFileA(probe);
        break;
    }
    if (!tav::iequals(withoutSeparator(folder), withoutSeparator(GetWorkDirectory())))
        changeWorkFolder(withoutSeparator(folder));
}

int ParseUserWorkDir(std::string& prefix, const std::string& folder)
{
    if (folder.empty()) {
        ShowMustSpecifyName(WorkFolderKind);
        return 0;
    }
    if (refuseDrive(folder))
        return 0;
    // The rules of a folder without a drive: a separator, the folder without one leading
    // separator, and a trailing separator.
    prefix = "/";
    std::string rest = tav::nativePath(folder);
    if (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    prefix += rest;
    if (prefix.back() != '/')
        prefix += '/';
    return 1;
}

} // namespace vq4
