// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job folders, text shortening and the editor of text files.
#include "previous/basekit4/JobHelpers4.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Process.h"
#include "previous/basekit4/SysSettings4.h"

#include <fstream>
#include <vector>

namespace vq4 {

int IsJobDirectory(const std::string& folder)
{
    if (folder.empty())
        return 0;
    std::string dir = folder;
    if (dir.back() != '\\' && dir.back() != '/')
        dir += '/';
    if (tav::fileExists(dir + GetVQ4JobCFGFile()))
        return 1;
    const std::vector<std::string> talks = tav::findFiles(dir, std::string("*") + GetTLKExt());
    return !talks.empty() && tav::fileExists(dir + talks.front()) ? 1 : 0;
}

int JobExists(const std::string& job)
{
    return IsJobDirectory(GetWorkPathPrefix() + job);
}

void TruncateString(std::string& text, int maxLength)
{
    if (maxLength < GetTruncateSuffixLength())
        maxLength = GetTruncateSuffixLength();
    if (static_cast<int>(text.size()) > maxLength)
        text = text.substr(0, static_cast<std::size_t>(maxLength - GetTruncateSuffixLength())) +
               GetTruncateSuffix();
}

int TruncateString(std::string& text, int minLength, char ch)
{
    int removed = 0;
    while (!text.empty() && text.back() == ch && static_cast<int>(text.size()) >= minLength) {
        text.pop_back();
        ++removed;
    }
    return removed;
}

int LoadNotePad()
{
    std::string ext;
    GetSysString(ext, GetNotePadExtKey());
    if (ext.empty())
        ext = ".TXT";
    if (ext.front() != '.')
        ext.insert(ext.begin(), '.');
    return LoadNotePad(GetJobPathPrefix() + GetJobCode() + ext);
}

int LoadNotePad(const std::string& file)
{
    if (!tav::fileExists(file))
        if (std::FILE* made = tav::openFileToWrite(tav::nativePath(file), "ab"))
            (void)tav::closeWrittenFile(made);
    std::string editor;
    GetSysString(editor, GetNotePadEXEKey());
    if (editor.empty())
        editor = "xdg-open";
    // The editor and the file go to the program as two arguments, so that neither a blank nor
    // a character of the shell in either changes what is started.
    const std::string path = tav::nativePath(file);
    int exitCode = 0;
    const int status = tav::startProgramWatched({editor, path}, 1500, exitCode);
    if (status != 0) {
        tav::baseMessageBox(tav::format(tav::baseString(43776).c_str(), editor.c_str(), status),
                            tav::MbOk | tav::MbIconWarning);
        return 0;
    }
    // A program that ends at once with a failure opened nothing (a file opener with no program
    // for text files): the user is told, not left waiting for a window.
    if (exitCode != 0) {
        tav::baseMessageBox("The job's note pad " + path + " was not opened: " + editor +
                                " ended with the status " + std::to_string(exitCode) +
                                ". Choose the note pad's program in the settings.",
                            tav::MbOk | tav::MbIconWarning);
        return 0;
    }
    return 1;
}

} // namespace vq4
