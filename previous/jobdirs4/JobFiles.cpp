// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// File work of the job and case commands.
#include "previous/jobdirs4/JobFiles.h"

#include "basekit/BaseStrings.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobDirTexts.h"
#include "previous/jobdirs4/NkDirObj.h"

#include <set>
#include <vector>

namespace vq4 {

namespace {

// Does the file work behind the job and case commands, without asking the user anything. Names are
// tested before paths are built from them, files are listed before they are changed, and the
// copying and deleting loops stop at the first failure without undoing earlier steps. A job is a
// folder below the work folder. The files of a case share its name before the first dot, and
// renaming a job also renames the files called after it.
bool pathExists(const std::string& path)
{
    return tav::fileExists(path) || tav::directoryExists(path);
}

// Gives target names one spelling, so that a set can find duplicates that differ only in letter
// case.
std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

/// The files of case caseName in the folder: every name caseName followed by a dot.
std::vector<std::string> caseFiles(const std::string& folder, const std::string& caseName)
{
    return detail::listFolder(folder, caseName + ".*", false);
}

/// The case file's extension, from its last dot.
std::string extensionOf(const std::string& file)
{
    std::string name, ext;
    GetFileNameAndExt(name, ext, file);
    return ext;
}

// An empty folder stands for the current job's folder. Otherwise the result ends with a separator,
// so file names can be appended directly.
std::string caseFolder(const std::string& folder)
{
    return folder.empty() ? GetJobPathPrefix() : detail::withSeparator(folder);
}

} // namespace

// Only a file whose whole name before the extension equals oldJob is renamed. From ALPHA to BETA,
// ALPHA.DAT becomes BETA.DAT, but ALPHA2.DAT and the case file GAMMA.DAT keep their names. The
// target comes first in the CopyFileA call.
int CopyJobFile(const std::string& newDir,
                const std::string& newJob,
                const std::string& oldDir,
                const std::string& oldJob,
                const std::string& fileName)
{
    std::string name, ext;
    GetFileNameAndExt(name, ext, fileName);
    const std::string target =
        detail::withSeparator(newDir) + (tav::iequals(name, oldJob) ? newJob : name) + ext;
    return NkFile::CopyFileA(target, detail::withSeparator(oldDir) + fileName, 0);
}

// Files copied before a failure stay in the new folder. failedFile is set only when a file could
// not be copied; a refused name or a missing source folder returns 0 and leaves it alone.
int CopyJobFiles(const std::string& newJob, const std::string& oldJob, std::string* failedFile)
{
    if (!IsSafeJobOrCaseName(newJob) || !IsSafeJobOrCaseName(oldJob) ||
        tav::iequals(newJob, oldJob))
        return 0;
    const std::string work = GetWorkPathPrefix();
    const std::string newFolder = work + newJob;
    MakeParentDirectories(newFolder);
    const std::string oldFolder = work + oldJob + '/';
    if (!tav::directoryExists(oldFolder))
        return 0;
    const std::vector<std::string> files = detail::listFolder(oldFolder, "*", false);
    const auto progress = StartProgress(
        tav::format("Copying all files associated\r\nwith the job %s", oldJob.c_str()),
        static_cast<unsigned>(files.size()));
    for (const std::string& file : files) {
        if (!CopyJobFile(newFolder, newJob, oldFolder, oldJob, file)) {
            if (failedFile)
                *failedFile = oldFolder + file;
            return 0;
        }
        StepProgress(progress);
    }
    return 1;
}

// Empties the job folder but does not remove it; that is left to the caller. An empty folder
// argument means the current work folder, and a job folder without files counts as success.
int DeleteJobFiles(const std::string& job, const std::string& folder)
{
    if (!IsSafeJobOrCaseName(job))
        return 0;
    const std::string work = folder.empty() ? GetWorkPathPrefix() : detail::withSeparator(folder);
    const std::string jobFolder = work + job + '/';
    if (!tav::directoryExists(jobFolder))
        return 0;
    const std::vector<std::string> files = detail::listFolder(jobFolder, "*", false);
    const auto progress =
        StartProgress(tav::format("Deleting all files associated\r\nwith the job %s", job.c_str()),
                      static_cast<unsigned>(files.size()));
    for (const std::string& file : files) {
        if (!NkFile::DeleteFileA(jobFolder + file))
            return 0;
        StepProgress(progress);
    }
    return 1;
}

int RenameJobFiles(const std::string& newJob, const std::string& oldJob)
{
    if (!IsSafeJobOrCaseName(newJob) || !IsSafeJobOrCaseName(oldJob))
        return 0;
    const std::string work = GetWorkPathPrefix();
    const std::string oldFolder = work + oldJob;
    const std::string newFolder = work + newJob;
    // A folder rename replaces an empty folder of the new name on this platform; a name that
    // exists (in any letter case) is a failure, as it is where names are compared without case.
    const bool sameFolder = tav::iequals(newJob, oldJob);
    // The existence test is skipped when the names differ only in letter case, since the folder
    // found would be the job itself. resolveCase supplies the spelling on disk for the folder to
    // be renamed.
    if ((!sameFolder && pathExists(newFolder)) || !tav::directoryExists(oldFolder) ||
        !NkFile::RenameFile(newFolder, tav::resolveCase(oldFolder))) {
        JobDirInfo(tav::format("ERROR: Unable to rename your Job Folder\r\nfrom --> %s\r\nto --> "
                               "%s\r\nbecause you are running some other program\r\nwhich is "
                               "currently \"locking\" the name of this Job",
                               oldFolder.c_str(), newFolder.c_str()));
        return 0;
    }
    // The job now lives under the new name whatever becomes of its base case's files.
    RenameCaseFiles(newJob, oldJob, newFolder + '/');
    return 1;
}

// The copy keeps only the last extension of each file, so ALPHA.DAT becomes BETA.DAT. A case
// without files gives 0, which tells the caller that nothing was copied.
int CopyCaseFiles(const std::string& newCase, const std::string& oldCase, const std::string& folder)
{
    if (!IsSafeJobOrCaseName(newCase) || !IsSafeJobOrCaseName(oldCase) ||
        tav::iequals(newCase, oldCase))
        return 0;
    const std::string dir = caseFolder(folder);
    const std::vector<std::string> files = caseFiles(dir, oldCase);
    if (files.empty())
        return 0;
    for (const std::string& file : files)
        if (!NkFile::CopyFileA(dir + newCase + extensionOf(file), dir + file, 0))
            return 0;
    return 1;
}

// Works only in the current job's folder. The pattern includes the dot, so deleting ALPHA does not
// touch ALPHA2.DAT.
int DeleteCaseFiles(const std::string& caseName)
{
    if (!IsSafeJobOrCaseName(caseName))
        return 0;
    const std::string dir = GetJobPathPrefix();
    const std::vector<std::string> files = caseFiles(dir, caseName);
    if (files.empty())
        return 0;
    for (const std::string& file : files)
        if (!NkFile::DeleteFileA(dir + file))
            return 0;
    return 1;
}

// Returns 0 if the case has no files, if a target name is taken, or if a rename fails. Only in the
// last case can some files already carry the new name.
int RenameCaseFiles(const std::string& newCase,
                    const std::string& oldCase,
                    const std::string& folder)
{
    if (!IsSafeJobOrCaseName(newCase) || !IsSafeJobOrCaseName(oldCase))
        return 0;
    const std::string dir = caseFolder(folder);
    const std::vector<std::string> files = caseFiles(dir, oldCase);
    if (files.empty())
        return 0;
    // Every target is checked before anything is renamed, so that no file of another case (or
    // a second file of this one with the same last extension) is replaced.
    const bool sameCase = tav::iequals(newCase, oldCase);
    std::set<std::string> targets;
    for (const std::string& file : files) {
        const std::string target = newCase + extensionOf(file);
        // Two files can shrink to one target: ALPHA.X.DAT and ALPHA.Y.DAT would both become
        // BETA.DAT. The failed insert reveals this, also when the extensions differ only in letter
        // case.
        if (!targets.insert(upper(target)).second)
            return 0;
        // When only the letter case of the name changes, the target found on disk may be the very
        // file to be renamed, so it does not count as a conflict.
        if (!sameCase && pathExists(dir + target))
            return 0;
    }
    for (const std::string& file : files)
        if (!NkFile::RenameFile(dir + newCase + extensionOf(file), dir + file))
            return 0;
    return 1;
}

} // namespace vq4
