// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Export and import of jobs between work folders.
#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/JobHelpers4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobDirTexts.h"
#include "previous/jobdirs4/JobFiles.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/NkDirObj.h"
#include "previous/jobdirs4/UserFiles.h"

#include <memory>

namespace vq4 {

namespace {

/// The parent of a folder (without trailing separator); false when there is none.
bool parentFolder(std::string& folder)
{
    // The work is done on a copy, so folder stays as it was when false is returned.
    std::string f = tav::nativePath(folder);
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    // With trailing separators gone, "/work/ALPHA/" gives "/work" and "/work" gives "/". Both "/"
    // itself and a plain "work" have no parent, which is what ends the callers' climb.
    const std::size_t cut = f.find_last_of('/');
    if (cut == std::string::npos || f == "/")
        return false;
    folder = cut == 0 ? std::string("/") : f.substr(0, cut);
    return true;
}

// Both sides get a trailing separator and the native form first, so "/work" and "/work/" count as
// the same folder. Letter case is ignored too.
bool samePrefix(const std::string& a, const std::string& b)
{
    return tav::iequals(tav::nativePath(detail::withSeparator(a)),
                        tav::nativePath(detail::withSeparator(b)));
}

// Two questions must both be answered Yes. The second appears only after the first was accepted
// and carries the stop icon.
bool askOverwrite(const std::string& job, const std::string& folder)
{
    return JobDirAsk(tav::format("The job named \"%s\" already\r\nexists in the target Work "
                                 "Folder\r\n--> %s\r\n\r\nDo you wish to overwrite this job?",
                                 job.c_str(), folder.c_str())) &&
           JobDirAsk(tav::format("*** CONFIRM ***\r\nConfirm Before Overwriting Job\r\n\r\nPlease "
                                 "confirm your wish to\r\noverwrite all of your %s\r\njob files "
                                 "in the work folder\r\n--> %s",
                                 job.c_str(), folder.c_str()),
                     true);
}

void showCannotCreate(const std::string& folder)
{
    JobDirInfo(
        tav::format("ERROR: Unable to create\r\nthe new Job Folder:\r\n--> %s", folder.c_str()));
}

void refuseOwnFolder(const std::string& job)
{
    JobDirInfo(tav::format("The job %s cannot be copied onto itself:\r\nchoose another Work "
                           "Folder or another name.",
                           job.c_str()));
}

/// Copies the job files of source into the job folder target; with rename the files named after
/// sourceJob take newJob's name. Overwriting copies into a folder beside the target first and
/// replaces the target's files only once every copy succeeded, so that a copy that fails leaves
/// the job that was there as it was. False with failed naming the file that could not be copied.
bool copyJobFolder(const std::string& source,
                   const std::string& sourceJob,
                   const std::string& target,
                   const std::string& newJob,
                   bool rename,
                   bool overwrite,
                   const std::string& progressText,
                   std::string& failed)
{
    // Listed once before anything is written, and also the source of the step count. The names are
    // appended directly to source, which therefore has to end with a separator.
    const std::vector<std::string> files = detail::listFolder(source, "*", false);
    // Without overwrite the files go straight into target. With it they go to a sibling folder,
    // named like the target plus GetDummyExt().
    const std::string into = overwrite ? target + GetDummyExt() : target;
    const auto removeStaging = [&] {
        for (const std::string& f : detail::listFolder(into, "*", false))
            NkFile::DeleteFileA(into + '/' + f);
        tav::removeDirectory(into);
    };
    if (overwrite) {
        // Clears what an earlier run may have left under the staging name, so that old files are
        // not moved into the job along with the new ones.
        removeStaging();
        if (!tav::createDirectory(into)) {
            failed = into;
            return false;
        }
    }
    {
        // The enclosing block closes the progress window before the replacement of the old files
        // begins.
        const auto progress = StartProgress(progressText, static_cast<unsigned>(files.size()));
        for (const std::string& file : files) {
            // An import may change the job's name, so the files called after it are renamed on the
            // way: importing ALPHA as BETA stores ALPHA.DAT as BETA.DAT, while GAMMA.DAT of a case
            // study keeps its name. An export copies each name unchanged.
            const bool copied = rename
                                    ? CopyJobFile(into, newJob, source, sourceJob, file) != 0
                                    : NkFile::CopyFileA(into + '/' + file, source + file, 0) != 0;
            if (!copied) {
                failed = source + file;
                if (overwrite)
                    removeStaging();
                return false;
            }
            StepProgress(progress);
        }
    }
    if (!overwrite)
        return true;
    // The old files are removed first, so that those without a counterpart in the new copy, such
    // as files of a former case study, do not linger in the job.
    for (const std::string& f : detail::listFolder(target, "*", false))
        NkFile::DeleteFileA(target + '/' + f);
    for (const std::string& f : detail::listFolder(into, "*", false))
        if (!tav::moveFile(into + '/' + f, target + '/' + f)) {
            failed = into + '/' + f;
            return false;
        }
    // The moves have emptied the staging folder by now, so only the folder itself is left to
    // remove.
    tav::removeDirectory(into);
    return true;
}

/// The target work folder of an export; false when the user cancels.
bool chooseExportFolder(const std::string& job,
                        std::string& folder,
                        std::string& prefix,
                        bool& overwrite)
{
    // The folder of the last export is offered as the starting point, each time the question is
    // repeated as well.
    std::string start;
    GetSysString(start, "ExpDir");
    for (;;) {
        if (!AskForFolder(43358, start, true, 0, folder))
            return false;
        // The inner loop examines one answer. A break goes back to the folder question, while
        // continue repeats all checks on the same answer after it was shortened to its parent.
        for (;;) {
            // Reset on each pass, since consent given for one folder must not carry over to its
            // parent or to another answer.
            overwrite = false;
            if (!ParseUserWorkDir(prefix, folder))
                break;
            // Exporting into the current work folder would make source and target the same job
            // folder.
            if (samePrefix(prefix, GetWorkPathPrefix())) {
                refuseOwnFolder(job);
                break;
            }
            if (detail::jobNameTaken(job, prefix)) {
                if (!askOverwrite(job, folder))
                    break;
                overwrite = true;
            }
            if (IsJobDirectory(folder)) {
                // A job folder was picked instead of its work folder.
                if (!parentFolder(folder))
                    return false;
                // A pick of "/work/ALPHA" has become "/work" here. Its prefix has to be parsed
                // anew, and the tests for the own folder and for a taken name apply to the new
                // folder.
                continue;
            }
            return true;
        }
    }
}

} // namespace

// The export keeps the job's name. The running system is shut down only if the exported job is the
// current one, and it is started again whether or not the copy succeeded. All questions come
// before the shutdown.
int ExportJob()
{
    std::string job;
    {
        const std::unique_ptr<NkDataArray> list(GetJobArray(1, 0, std::string()));
        if (SelectFromDirList(*list, 43357, 43307, job) != 1)
            return 0;
    }
    std::string folder, prefix;
    bool overwrite = false;
    if (!chooseExportFolder(job, folder, prefix, overwrite))
        return 0;
    // Remembered once the choice is final, so the next export starts there even if this copy
    // fails.
    SetSysString("ExpDir", folder);
    const std::string target = prefix + job;
    if (!tav::createDirectory(target)) {
        showCannotCreate(target);
        return 0;
    }
    // Kept in a variable because the restart after the copy has to match the shutdown here.
    const bool current = tav::iequals(job, GetJobCode());
    if (current)
        SystemShutdown();
    const std::string source = GetWorkPathPrefix() + job + '/';
    bool failed = false;
    if (tav::directoryExists(source)) {
        std::string failedFile;
        if (!copyJobFolder(source, job, target, job, false, overwrite,
                           tav::format("Please Wait...\r\n\r\nExporting job %s", job.c_str()),
                           failedFile)) {
            detail::showCopyFailed(JobDirString(43680), failedFile, target);
            failed = true;
        } else {
            // Reached only when copyJobFolder reported success, so a failed export does not go on
            // to the user files.
            ExportUserFiles(folder, prefix, job);
        }
    }
    if (current)
        SystemStartup(0);
    if (!failed)
        JobDirInfo(tav::format("SUCCESS: Job --> %s\r\nexported to Work Folder\r\n--> %s",
                               job.c_str(), folder.c_str()));
    // An export changes no job of this work folder; 1 reports only that the system was restarted.
    return current ? 1 : 0;
}

namespace {

/// The source work folder of an import with its jobs; false when the user cancels.
bool chooseImportFolder(std::string& folder,
                        std::string& prefix,
                        std::unique_ptr<NkDataArray>& jobs)
{
    std::string start;
    GetSysString(start, "ImpDir");
    for (;;) {
        if (!AskForFolder(43364, start, false, 0, folder))
            return false;
        // A folder that cannot be parsed leads straight back to the question.
        if (!ParseUserWorkDir(prefix, folder))
            continue;
        // The climb goes up one parent at a time until jobs turn up or no parent is left. For
        // "/work/ALPHA/sub" it tries "/work/ALPHA" and then "/work". Prefix and list are renewed
        // together, so they describe the same folder on return.
        jobs.reset(GetJobArray(1, 0, prefix));
        // A job folder picked by mistake leads to its work folder.
        while (jobs->GetSize() == 0 && parentFolder(folder)) {
            if (!ParseUserWorkDir(prefix, folder))
                break;
            jobs.reset(GetJobArray(1, 0, prefix));
        }
        if (jobs->GetSize() > 0)
            return true;
        JobDirInfo(JobDirString(43638));
    }
}

// Carries the accepted name together with the user's consent to replace a job of that name.
struct ImportName
{
    std::string name;
    bool overwrite = false;
};

/// The name of the imported job; false after Cancel.
bool askImportName(const std::string& sourceJob, const std::string& prefix, ImportName& out)
{
    // The source job's own name is the first suggestion, and a refused entry stays in the field
    // for correction.
    std::string text = sourceJob;
    for (;;) {
        // Cleared for every attempt, so that consent to overwrite one job does not apply to a name
        // entered later.
        out.overwrite = false;
        if (!AskNewName(43319, 43320, 0, text))
            return false;
        if (text.empty()) {
            ShowMustSpecifyName(43337);
            continue;
        }
        if (!CheckJobOrCaseName(text))
            continue;
        // The same name is fine from another work folder, and another name is fine within this
        // one. Only both together mean the job itself.
        if (samePrefix(prefix, GetWorkPathPrefix()) && tav::iequals(text, sourceJob)) {
            // Overwriting would delete the very files that are to be copied.
            refuseOwnFolder(sourceJob);
            continue;
        }
        if (detail::jobNameTaken(text, std::string())) {
            if (!askOverwrite(text, GetWorkDirectory()))
                continue;
            out.overwrite = true;
        }
        // The cases are those of the source job, read from the source folder. If ALPHA has a case
        // BETA, importing it as BETA would give ALPHA.DAT and BETA.DAT the same target name.
        const std::unique_ptr<NkDataArray> cases(GetCaseArray(sourceJob, prefix, 0));
        bool conflict = false;
        for (int i = 0; i < cases->GetSize() && !conflict; ++i)
            conflict = tav::iequals(static_cast<const NkDirObj*>(cases->GetAt(i))->GetName(), text);
        if (conflict) {
            JobDirInfo(tav::format("This new Job Name --> %s\r\nconflicts with an existing case "
                                   "study\r\nin the job you selected --> %s\r\n... TRY AGAIN!",
                                   text.c_str(), sourceJob.c_str()));
            continue;
        }
        out.name = text;
        return true;
    }
}

} // namespace

// Imports one job after another from the chosen folder until the user cancels the list or a step
// fails. The result becomes 1 once an import has replaced the current job, and it stays 1 when a
// later round is cancelled.
int ImportJob()
{
    std::string folder, prefix;
    std::unique_ptr<NkDataArray> jobs;
    if (!chooseImportFolder(folder, prefix, jobs))
        return 0;
    SetSysString("ImpDir", folder);
    int result = 0;
    for (;;) {
        std::string sourceJob;
        if (SelectFromDirList(*jobs, 43363, 43638, sourceJob) != 1)
            return result;
        const std::string source = prefix + sourceJob + '/';
        // The list was read when the folder was chosen, and the medium may have been changed
        // since. Testing for files again catches this before a name is asked for.
        if (GetFileCount(source + '*') == 0) {
            JobDirInfo(tav::format("*** YOU CHEATED !!! ***\r\n\r\nYou swapped the "
                                   "diskette\r\n--> %s\r\n\r\nPlease try the Import Job\r\ncommand "
                                   "with this new disk",
                                   folder.c_str()));
            return result;
        }
        ImportName target;
        // Cancelling the name returns to the job list, not out of the command.
        if (!askImportName(sourceJob, prefix, target))
            continue;
        const std::string newFolder = GetWorkPathPrefix() + target.name;
        if (!tav::createDirectory(newFolder)) {
            showCannotCreate(newFolder);
            return result;
        }
        // True when the import is about to replace the job that is open, whose system must be down
        // while its files are exchanged.
        const bool current = tav::iequals(target.name, GetJobCode());
        if (current)
            SystemShutdown();
        std::string failedFile;
        const bool failed = !copyJobFolder(
            source, sourceJob, newFolder, target.name, true, target.overwrite,
            tav::format("Please Wait...\r\n\r\nImporting job %s", sourceJob.c_str()), failedFile);
        if (failed)
            detail::showCopyFailed(JobDirString(43681), failedFile, newFolder);
        if (!failed)
            ImportUserFiles(folder, prefix, target.name);
        if (current) {
            // The replaced job may no longer hold the case that was selected, so the case code is
            // set to the job's own name before the restart.
            SetCaseCode(target.name);
            SystemStartup(0);
            result = 1;
        }
        // This test follows the restart, so that a failed copy does not leave the command with the
        // system shut down.
        if (failed)
            return result;
        JobDirInfo(tav::format("SUCCESS: Job --> %s\r\nimported as Job --> %s\r\ninto the current "
                               "Work Folder\r\n%s",
                               sourceJob.c_str(), target.name.c_str(),
                               GetWorkPathPrefix().c_str()));
    }
}

} // namespace vq4
