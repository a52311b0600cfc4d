// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Creating, opening, copying, renaming and deleting jobs of the current work folder.
#include "previous/jobdirs4/JobCommands.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobDirTexts.h"
#include "previous/jobdirs4/JobFiles.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/NkDirObj.h"

#include <cerrno>
#include <filesystem>
#include <memory>

namespace vq4 {

namespace detail {

// Runs the job commands as dialogs followed by work on the disk. The creating, opening, copying
// and renaming commands finish their questions before they shut the running system down, so a
// cancelled dialog leaves it untouched. Moving to another job then means shutdown, setting the job
// code and startup, in that order. The shared name loop takes a check function, through which each
// command adds its own conflicts, and names are compared without regard to letter case.
bool listHolds(const NkDataArray& list, const std::string& name)
{
    for (int i = 0; i < list.GetSize(); ++i)
        if (tav::iequals(static_cast<const NkDirObj*>(list.GetAt(i))->GetName(), name))
            return true;
    return false;
}

// The list arrives as a raw pointer and is owned here, so it is freed on return. Callers pass an
// empty prefix for the current work folder and the target's prefix for an export.
bool jobNameTaken(const std::string& name, const std::string& workPrefix)
{
    const std::unique_ptr<NkDataArray> jobs(GetJobArray(1, 1, workPrefix));
    return listHolds(*jobs, name);
}

void showAlreadyExists(unsigned kindId, const std::string& name)
{
    JobDirInfo(tav::format("The %s --> %s\r\nalready exists ... TRY AGAIN!",
                           JobDirString(kindId).c_str(), name.c_str()));
}

void showCopyFailed(const std::string& operation,
                    const std::string& file,
                    const std::string& folder)
{
    JobDirStop(tav::format(
        "%s OPERATION FAILED\r\nCheck the following:\r\n\r\n1. The source drive, containing "
        "the\r\n%s\r\nfile, is being used by another application\r\n< another Tavrino session ? "
        ">\r\n\r\n2. The target drive, containing the\r\n%s\r\nfolder, is full\r\n\r\n3.  The "
        "source drive has a read error\r\n\r\nBrowse the warnings file for more details",
        operation.c_str(), file.c_str(), folder.c_str()));
}

// The tests run in a fixed order: empty entry, length and characters, then the caller's check. The
// loop shows nothing itself after a refusal, so checks must tell the user why it returned false.
// name is written only on acceptance and keeps its old value after Cancel.
int askCheckedName(unsigned titleId,
                   unsigned promptId,
                   unsigned kindId,
                   std::string& name,
                   bool (*checks)(const std::string& name, const std::string& context),
                   const std::string& context)
{
    std::string text;
    for (;;) {
        if (!AskNewName(titleId, promptId, 0, text))
            return 0;
        if (text.empty()) {
            ShowMustSpecifyName(kindId);
            continue;
        }
        if (!CheckJobOrCaseName(text))
            continue;
        if (checks(text, context)) {
            name = text;
            return 1;
        }
    }
}

} // namespace detail

namespace {

constexpr unsigned JobKind = 43337;
constexpr unsigned NoJobs = 43307;

/// A new job name must name no job or extension-less file of the work folder.
bool newJobNameFree(const std::string& name, const std::string& /*context*/)
{
    if (detail::jobNameTaken(name, std::string())) {
        detail::showAlreadyExists(JobKind, name);
        return false;
    }
    return true;
}

/// The same, and no case study of the selected job (context) either.
bool newJobNameFreeOfCases(const std::string& name, const std::string& selected)
{
    if (!newJobNameFree(name, selected))
        return false;
    // Copying or renaming a job gives the files called after it the new name. With job ALPHA and
    // case BETA, the new name BETA would turn ALPHA.DAT into BETA.DAT, a name that belongs to the
    // case.
    const std::unique_ptr<NkDataArray> cases(GetCaseArray(selected, std::string(), 1));
    if (detail::listHolds(*cases, name)) {
        JobDirInfo(tav::format("This new Job Name --> %s\r\nconflicts with an existing case "
                               "study\r\nin the job you selected --> %s\r\n... TRY AGAIN!",
                               name.c_str(), selected.c_str()));
        return false;
    }
    return true;
}

/// The user's pick from a list of jobs; false after Cancel or an empty list.
bool pickJob(NkDataArray* list, unsigned titleId, std::string& chosen)
{
    // Ownership is taken before the dialog, so the list is freed on every path. The results 2
    // (Cancel) and 3 (empty list) both become false.
    const std::unique_ptr<NkDataArray> owned(list);
    return SelectFromDirList(*owned, titleId, NoJobs, chosen) == 1;
}

// The system must already be shut down when this is called, and the job code is set first so that
// startup finds the new job.
void switchToJob(const std::string& job, int showLogo)
{
    SetJobCode(job);
    SystemStartup(showLogo);
}

} // namespace

int NewJob()
{
    std::string name;
    if (!detail::askCheckedName(43319, 43320, JobKind, name, newJobNameFree, std::string()))
        return 0;
    SystemShutdown();
    switchToJob(name, 1);
    return 1;
}

int LoadJob()
{
    std::string chosen;
    if (!pickJob(GetJobArray(0, 0, std::string()), 43306, chosen))
        return 0;
    // Picking the job that is already open, in any letter case, costs no restart.
    if (tav::iequals(chosen, GetJobCode()))
        return 0;
    SystemShutdown();
    switchToJob(chosen, 1);
    return 1;
}

int CopyJob()
{
    std::string selected, name;
    if (!pickJob(GetJobArray(1, 0, std::string()), 43318, selected))
        return 0;
    if (!detail::askCheckedName(43319, 43320, JobKind, name, newJobNameFreeOfCases, selected))
        return 0;
    SystemShutdown();
    std::string failed;
    // CopyJobFiles leaves failed empty when it refuses before the first file, for example because
    // the source folder is gone. The message then names the source folder instead.
    if (!CopyJobFiles(name, selected, &failed)) {
        // A copy that stopped part way is not a job to work in: the user is told which file
        // failed and goes on in the job that was current.
        detail::showCopyFailed("COPY JOB", failed.empty() ? GetWorkPathPrefix() + selected : failed,
                               GetWorkPathPrefix() + name);
        SystemStartup(1);
        return 0;
    }
    switchToJob(name, 1);
    return 1;
}

int RenameJob()
{
    std::string selected, name;
    if (!pickJob(GetJobArray(1, 0, std::string()), 43323, selected))
        return 0;
    if (!detail::askCheckedName(43319, 43320, JobKind, name, newJobNameFreeOfCases, selected))
        return 0;
    // Worked out once before the rename, because both the shutdown and the later restart depend on
    // it.
    const bool current = tav::iequals(selected, GetJobCode());
    if (current) {
        SystemShutdown();
        // The job folder must not be the process's folder while it is renamed.
        tav::setCurrentDirectory(GetWorkDirectory());
    }
    // If the rename is refused, result keeps the old name, so the restart reopens the job where it
    // still is.
    const std::string result = RenameJobFiles(name, selected) ? name : selected;
    // Renaming another job leaves the running system alone, hence 0 even when the rename
    // succeeded.
    if (!current)
        return 0;
    SetJobCode(result);
    SystemStartup(0);
    return 1;
}

int DeleteJob()
{
    std::string chosen;
    if (!pickJob(GetJobArray(0, 0, std::string()), 43324, chosen))
        return 0;
    if (!JobDirAsk(tav::format(JobDirString(43325).c_str(), JobDirString(JobKind).c_str(),
                               chosen.c_str())))
        return 0;
    // The result is not tested, because a file left behind shows up in the next step: remove takes
    // a directory only when it is empty.
    DeleteJobFiles(chosen, std::string());
    const std::string folder = GetWorkPathPrefix() + chosen;
    std::error_code ec;
    if (!std::filesystem::remove(tav::resolveCase(folder), ec) || ec) {
        // For a path that does not exist, remove returns false without setting an error code, so
        // ENOENT is reported in that case.
        const int error = ec ? ec.value() : ENOENT;
        SystemErrorMsgBox(static_cast<unsigned long>(error),
                          tav::format(JobDirString(42916).c_str(), folder.c_str()).c_str());
        JobDirInfo("ERROR: Unable to delete your Job Folder\r\nbecause you are running some other "
                   "program\r\nwhich is currently \"locking\" this Job Folder");
        return 0;
    }
    return 1;
}

} // namespace vq4
