// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Export and import of a job's user files.
#include "previous/jobdirs4/UserFiles.h"

#include "basekit/BaseStrings.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobDirTexts.h"
#include "previous/jobdirs4/NkDirObj.h"

#include <vector>

namespace vq4 {

namespace {

/// One group of user files: its title, the file its leading file is checked against, and its
/// files (leading file first).
struct UserFileGroup
{
    unsigned titleId;
    const char* checkedAgainst;
    std::vector<const char*> files;
};

const std::vector<UserFileGroup>& currentGroups()
{
    static const std::vector<UserFileGroup> groups = {
        {43581, "NKEUP.UF", {"NKEUP.UF"}},
        {43582, "NKSYMBOL.UF", {"NKSYMBOL.UF"}},
        {43583, "NKICON.UF", {"NKICON.UF"}},
        {43584, "NKUNITOP.UF", {"NKUNITOP.UF"}},
        {43585, "NKFGROUP.UF", {"NKFGROUP.UF"}},
        {43586,
         "NKPDATA.UF",
         {"NKPDATA.UF", "NKPAXSS.UF", "NKPDNDX.UF", "NKPFRMA.UF", "NKPFNDX.UF", "NKPSFNDX.UF",
          "NKPSYNM.UF", "NKPSNDX.UF", "NKPSSNDX.UF"}},
        {43587, "NKBDATA.UF", {"NKBDATA.UF", "NKBAXSS.UF", "NKBDNDX.UF"}},
        {43588, "NKBSUBA.UF", {"NKBSUBA.UF", "NKBSUBD.UF", "NKBSUBI.UF"}},
        {43589, "NKMODEL.UF", {"NKMODEL.UF"}},
        {43590, "HANDYDEF.UF", {"HANDYDEF.UF"}},
    };
    return groups;
}

/// The names of the release before, taken on import only.
const std::vector<UserFileGroup>& olderGroups()
{
    static const std::vector<UserFileGroup> groups = {
        {43581, "NKEUP.UF", {"UNITKIT4.UF"}},
        {43582, "NKSYMBOL.UF", {"SYMBOLS.UF"}},
        {43584, "NKUNITOP.UF", {"ICONS.UF"}},
        {43586,
         "NKPDATA.UF",
         {"PPDAT.UF", "PPNDX.UF", "PPFRM.UF", "PPFRMX.UF", "PPSYN.UF", "PPSYNX.UF"}},
        {43587, "NKBDATA.UF", {"UFDAT.UF", "UFNDX.UF"}},
        {43588, "NKBSUBD.UF", {"UFSUB.UF"}},
    };
    return groups;
}

bool exists(const std::string& path)
{
    return tav::fileExists(path);
}

bool isNewer(const std::string& a, const std::string& b)
{
    return detail::lastWriteTime(a) > detail::lastWriteTime(b);
}

/// A question and its confirmation; Yes to both.
bool askTwice(const std::string& question, const std::string& confirmation)
{
    return JobDirAsk(question) && JobDirAsk(confirmation, true);
}

enum class Action
{
    Skip,
    Promote,
    Adopt,
    TakeIntoWork,
    TakeIntoJob
};

std::string adoptQuestion(const std::string& job, const std::string& title, const std::string& work)
{
    return tav::format("Allow your imported job --> %s\r\nto adopt the newer user-added\r\n%s\r\n"
                       "in your current work folder?\r\n%s\r\n\r\nUse F1 for help with this "
                       "decision",
                       job.c_str(), title.c_str(), work.c_str());
}

Action decide(const UserFileGroup& group,
              const std::string& importFolder,
              const std::string& importPrefix,
              const std::string& job)
{
    const std::string workPrefix = GetWorkPathPrefix();
    const std::string lead = group.files.front();
    const std::string w = workPrefix + lead;
    const std::string wc = workPrefix + group.checkedAgainst;
    const std::string j = workPrefix + job + '/' + lead;
    const std::string i = importPrefix + lead;
    const std::string title = JobDirString(group.titleId);
    const std::string work = GetWorkDirectory();
    if (exists(j)) {
        if (!exists(wc)) {
            const std::string q = tav::format(
                "There are no user-added %s\r\nin your current work folder\r\n--> %s\r\n\r\nDo "
                "you wish to promote the %s\r\nfrom your imported job %s\r\ninto your current "
                "work folder?\r\n\r\nUse F1 for help with this decision",
                title.c_str(), work.c_str(), title.c_str(), job.c_str());
            return askTwice(q, q) ? Action::Promote : Action::Skip;
        }
        if (!exists(w))
            return Action::Skip;
        if (NkFile::CompareFiles(w, j))
            return Action::Adopt;
        if (isNewer(j, w)) {
            const std::string q = tav::format(
                "Promote your newer user-added\r\n%s\r\nfrom the imported job --> %s\r\nto your "
                "current work folder?\r\n%s\r\n\r\nUse F1 for help with this decision",
                title.c_str(), job.c_str(), work.c_str());
            const std::string c = tav::format(
                "*** CONFIRM ***\r\nConfirm Before Promoting User Files\r\n\r\nIf you promote "
                "your user-added %s\r\nassociated with the import job %s\r\nyou will overwrite "
                "the user-added\r\n%s associated with all other jobs\r\nin the current work "
                "folder\r\n--> %s\r\n\r\n*** Do you wish to do this? ***\r\n\r\nUse F1 for help "
                "with this decision",
                title.c_str(), job.c_str(), title.c_str(), work.c_str());
            return askTwice(q, c) ? Action::Promote : Action::Skip;
        }
        const std::string c = tav::format(
            "*** CONFIRM ***\r\nConfirm Before Adopting Work Folder User Files\r\n\r\n \r\nIf "
            "you adopt the user-added %s\r\nin your current work folder\r\n--> %s\r\nall of the "
            "user-added %s in your\r\nimported job %s will be deleted\r\n\r\n*** Do you wish to "
            "do this? ***\r\n\r\nUse F1 for help with this decision",
            title.c_str(), work.c_str(), title.c_str(), job.c_str());
        return askTwice(adoptQuestion(job, title, work), c) ? Action::Adopt : Action::Skip;
    }
    if (!exists(i))
        return Action::Skip;
    if (!exists(wc))
        return Action::TakeIntoWork;
    if (!exists(w))
        return Action::TakeIntoJob;
    if (NkFile::CompareFiles(w, i))
        return Action::Skip;
    if (isNewer(i, w)) {
        const std::string q = tav::format(
            "Update the user-added %s\r\nin your current work folder\r\n--> %s\r\nwith the "
            "user-added %s\r\nfrom the import work folder?\r\n--> %s\r\n\r\nUse F1 for help with "
            "this decision",
            title.c_str(), work.c_str(), title.c_str(), importFolder.c_str());
        const std::string c = tav::format(
            "*** CONFIRM ***\r\nConfirm Before Updating User Files\r\n\r\nIf you copy your "
            "user-added %s\r\nfrom your import work folder\r\n--> %s\r\nyou will overwrite your "
            "user-added\r\n%s associated with all other jobs\r\nin the current work folder\r\n--> "
            "%s\r\n\r\n*** Do you wish to do this? ***\r\n\r\nUse F1 for help with this decision",
            title.c_str(), importFolder.c_str(), title.c_str(), work.c_str());
        return askTwice(q, c) ? Action::TakeIntoWork : Action::TakeIntoJob;
    }
    const std::string q = adoptQuestion(job, title, work);
    return askTwice(q, q) ? Action::Skip : Action::TakeIntoJob;
}

void apply(Action action,
           const UserFileGroup& group,
           const std::string& importPrefix,
           const std::string& job)
{
    const std::string workPrefix = GetWorkPathPrefix();
    const std::string jobPrefix = workPrefix + job + '/';
    for (const char* f : group.files) {
        switch (action) {
        case Action::Promote:
            // The job's copy goes only once the work folder holds it; a file of the group that
            // the job did not bring leaves the work folder's own version in place.
            if (exists(jobPrefix + f) && NkFile::CopyFileA(workPrefix + f, jobPrefix + f, 0))
                NkFile::DeleteFileA(jobPrefix + f);
            break;
        case Action::Adopt:
            NkFile::DeleteFileA(jobPrefix + f);
            break;
        case Action::TakeIntoWork:
            if (exists(importPrefix + f))
                NkFile::CopyFileA(workPrefix + f, importPrefix + f, 0);
            break;
        case Action::TakeIntoJob:
            if (exists(importPrefix + f))
                NkFile::CopyFileA(jobPrefix + f, importPrefix + f, 0);
            break;
        case Action::Skip:
            break;
        }
    }
}

} // namespace

void ExportUserFiles(const std::string& /*targetFolder*/,
                     const std::string& targetPrefix,
                     const std::string& job)
{
    const std::string workPrefix = GetWorkPathPrefix();
    const std::string target = detail::withSeparator(targetPrefix);
    const auto progress = StartProgress("Please Wait...\r\n\r\nExporting user <UF> files", 22);
    for (const UserFileGroup& group : currentGroups()) {
        for (const char* file : group.files) {
            StepProgress(progress);
            const std::string w = workPrefix + file;
            if (!exists(w))
                continue;
            const std::string t = target + file;
            if (!exists(t)) {
                NkFile::CopyFileA(t, w, 0);
                continue;
            }
            if (NkFile::CompareFiles(t, w))
                continue;
            if (exists(workPrefix + job + '/' + file))
                NkFile::CopyFileA(t, w, 0);
            else
                NkFile::CopyFileA(target + job + '/' + file, w, 0);
        }
    }
}

void ImportUserFiles(const std::string& importFolder,
                     const std::string& importPrefix,
                     const std::string& job)
{
    const std::string prefix = detail::withSeparator(importPrefix);
    const auto progress = StartProgress("Please Wait...\r\n\r\nImporting user <UF> files", 34);
    for (const auto* groups : {&currentGroups(), &olderGroups()}) {
        for (const UserFileGroup& group : *groups) {
            StepProgress(progress);
            apply(decide(group, importFolder, prefix, job), group, prefix, job);
        }
    }
}

} // namespace vq4
