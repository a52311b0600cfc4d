// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Copying of the old job's files and the user files.
#include "previous/Migrator5/JobFileCopy.h"

#include "basekit/BaseStrings.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/Migrator5/MigratorPaths.h"

namespace {

bool makeDestination(const std::string& folder)
{
    if (CreateDirectoryPath(folder))
        return true;
    tav::baseMessageBox(
        tav::format("Unable to create\r\nthe new Job Folder:\r\n--> %s", folder.c_str()),
        tav::MbOk);
    return false;
}

/// Copies the regular files of the folder; a name's new name (empty: its own, never replacing)
/// comes from rename. False when the folder has no file.
template <class Rename>
bool copyFolderFiles(const std::string& source, const std::string& destination, Rename rename)
{
    const std::vector<std::string> names = tav::findFiles(source, "*");
    if (names.empty())
        return false;
    for (const std::string& name : names) {
        std::string base, extension;
        SplitFileName(base, extension, name);
        const std::string renamed = rename(base);
        if (!renamed.empty())
            tav::copyFile(source + name, destination + renamed + extension, false);
        else
            tav::copyFile(source + name, destination + name, true);
    }
    return true;
}

} // namespace

const std::vector<std::string>& UserFileTable()
{
    static const std::vector<std::string> names = {
        "NkEUP.UF",   "NkSYMBOL.UF", "NkICON.UF",  "NkUNITOP.UF", "NkFGROUP.UF", "NkPDATA.UF",
        "NkPAXSS.UF", "NkPDNDX.UF",  "NkPFRMA.UF", "NkPFNDX.UF",  "NkPSFNDX.UF", "NkPSYNM.UF",
        "NkPSNDX.UF", "NkPSSNDX.UF", "NkBDATA.UF", "NkBAXSS.UF",  "NkBDNDX.UF",  "NkBSUBA.UF",
        "NkBSUBD.UF", "NkBSUBI.UF",  "NkMODEL.UF", "HANDYDEF.UF"};
    return names;
}

void SplitFileName(std::string& base, std::string& extension, const std::string& fileName)
{
    if (fileName.empty())
        return;
    base.clear();
    extension.clear();
    const std::size_t point = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    if (point != std::string::npos && (slash == std::string::npos || point > slash)) {
        base = fileName.substr(0, point);
        extension = fileName.substr(point);
    } else {
        base = fileName;
    }
}

int CreateDirectoryPath(const std::string& path)
{
    if (path.find_first_of("/\\") == std::string::npos)
        return 1;
    // Every level is made in turn; one that exists already is passed over.
    for (std::size_t at = path.find_first_of("/\\", 1); at != std::string::npos;
         at = path.find_first_of("/\\", at + 1)) {
        const std::string level = path.substr(0, at);
        if (!level.empty() && !tav::directoryExists(level) && !tav::createDirectory(level))
            return 0;
    }
    return tav::directoryExists(path) || tav::createDirectory(path) ? 1 : 0;
}

int CopyVQ4JobFilesToVQ5Dir(std::string& sourceFolder,
                            std::string& destinationFolder,
                            std::string&,
                            std::string&,
                            std::string& oldCase,
                            std::string& newCase)
{
    sourceFolder = tav::withSeparator(sourceFolder);
    destinationFolder = tav::withSeparator(destinationFolder);
    if (!makeDestination(destinationFolder))
        return 0;
    return copyFolderFiles(sourceFolder, destinationFolder,
                           [&](const std::string& base) {
                               return tav::equalsNoCase(base, oldCase) ? newCase : std::string();
                           })
               ? 1
               : 0;
}

int CopyVQ4AllCaseFilesToVQ5Dir(std::string& oldWorkDir,
                                std::string& targetDir,
                                std::string& jobCode,
                                std::vector<std::string>& cases)
{
    const std::string source = tav::withSeparator(oldWorkDir) + jobCode + "/";
    const std::string destination = tav::withSeparator(targetDir) + jobCode + "/";
    if (!makeDestination(destination))
        return 0;
    return copyFolderFiles(source, destination,
                           [&](const std::string& base) {
                               for (const std::string& c : cases)
                                   if (tav::equalsNoCase(c, base))
                                       return c;
                               return std::string();
                           })
               ? 1
               : 0;
}

void CopyUserFileIfMissing(const std::vector<std::string>& table,
                           std::size_t index,
                           const std::string& sourceDir,
                           const std::string& destinationDir)
{
    const std::string& name = table[index];
    if (tav::fileExists(sourceDir + name) && !tav::fileExists(destinationDir + name))
        tav::copyFile(sourceDir + name, destinationDir + name, true);
}

void ExportVQ4UserFiles(const std::string& sourceDir, const std::string& destinationDir)
{
    const std::vector<std::string>& table = UserFileTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        CopyUserFileIfMissing(table, i, sourceDir, destinationDir);
}
