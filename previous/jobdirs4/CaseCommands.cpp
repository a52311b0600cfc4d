// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Opening, copying, deleting and renaming the case studies of the current job.
#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobDirTexts.h"
#include "previous/jobdirs4/JobFiles.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/NkDirObj.h"

#include <memory>

namespace vq4 {

namespace {

constexpr unsigned CaseKind = 43338;
constexpr unsigned NoCases = 43309;

bool pickCase(int includeBase, unsigned titleId, std::string& chosen)
{
    const std::unique_ptr<NkDataArray> list(GetCaseArray(includeBase));
    return SelectFromDirList(*list, titleId, NoCases, chosen) == 1;
}

bool isCase(const std::string& name)
{
    const std::unique_ptr<NkDataArray> cases(GetCaseArray(1));
    for (int i = 0; i < cases->GetSize(); ++i)
        if (tav::iequals(static_cast<const NkDirObj*>(cases->GetAt(i))->GetName(), name))
            return true;
    return false;
}

// The copy's name: a name of another case is accepted only after both overwrite questions.
bool s_overwrite = false;

bool copyNameAccepted(const std::string& name, const std::string& source)
{
    s_overwrite = false;
    if (tav::iequals(name, source)) {
        JobDirInfo(tav::format("You MUST specify a unique name\r\n\r\n\"%s\" is not a unique name!",
                               name.c_str()));
        return false;
    }
    if (!isCase(name))
        return true;
    if (!JobDirAsk(tav::format("The case named \"%s\" already\r\nexists in the current "
                               "Job.\r\n\r\nDo you wish to overwrite this case?",
                               name.c_str())))
        return false;
    if (!JobDirAsk(tav::format("*** CONFIRM ***\r\nConfirm before overwriting Case\r\n\r\nPlease "
                               "confirm your wish to\r\noverwrite all of your %s\r\ncase files "
                               "for the job %s",
                               name.c_str(), GetJobCode().c_str()),
                   true))
        return false;
    s_overwrite = true;
    return true;
}

bool renameNameFree(const std::string& name, const std::string& /*source*/)
{
    if (isCase(name)) {
        detail::showAlreadyExists(CaseKind, name);
        return false;
    }
    return true;
}

/// Copies the files of case source as case newCase, replacing newCase's files only once every
/// copy succeeded (the copies wait in a folder beside the job folder); false, with newCase as it
/// was, when a copy fails.
bool overwriteCase(const std::string& newCase, const std::string& source)
{
    const std::string jobDir = GetJobPathPrefix();
    const std::string staging = jobDir.substr(0, jobDir.size() - 1) + GetDummyExt() + '/';
    const auto removeStaging = [&] {
        for (const std::string& f : detail::listFolder(staging, "*", false))
            NkFile::DeleteFileA(staging + f);
        tav::removeDirectory(staging);
    };
    removeStaging();
    if (!tav::createDirectory(staging))
        return false;
    for (const std::string& file : detail::listFolder(jobDir, source + ".*", false)) {
        std::string base, ext;
        GetFileNameAndExt(base, ext, file);
        if (!NkFile::CopyFileA(staging + newCase + ext, jobDir + file, 0)) {
            removeStaging();
            return false;
        }
    }
    DeleteCaseFiles(newCase);
    for (const std::string& f : detail::listFolder(staging, "*", false))
        tav::moveFile(staging + f, jobDir + f);
    removeStaging();
    return true;
}

void switchToCase(const std::string& name, int showLogo)
{
    SetCaseCode(name);
    SystemStartup(showLogo);
}

} // namespace

int LoadCase(const std::string& name)
{
    if (name.empty() || !IsSafeJobOrCaseName(name))
        return 0;
    if (tav::iequals(name, GetCaseCode()))
        return IsDocumentOpen() ? 0 : 1;
    SystemShutdown();
    switchToCase(name, 1);
    return 1;
}

int LoadCase()
{
    std::string chosen;
    if (!pickCase(1, 43308, chosen))
        return 0;
    return LoadCase(chosen);
}

int CopyCase()
{
    std::string source, name;
    if (!pickCase(1, 43310, source))
        return 0;
    if (!detail::askCheckedName(43312, 43313, CaseKind, name, copyNameAccepted, source))
        return 0;
    SystemShutdown();
    if (s_overwrite)
        overwriteCase(name, source);
    else
        CopyCaseFiles(name, source, std::string());
    switchToCase(name, 1);
    return 1;
}

int DeleteCase()
{
    std::string chosen;
    if (!pickCase(0, 43316, chosen))
        return 0;
    if (!JobDirAsk(tav::format(JobDirString(43325).c_str(), JobDirString(CaseKind).c_str(),
                               chosen.c_str())))
        return 0;
    const bool current = tav::iequals(chosen, GetCaseCode());
    if (current)
        SystemShutdown();
    DeleteCaseFiles(chosen);
    if (!current)
        return 0;
    switchToCase(GetJobCode(), 1);
    return 1;
}

int RenameCase()
{
    std::string chosen, name;
    if (!pickCase(0, 43317, chosen))
        return 0;
    if (!detail::askCheckedName(43312, 43313, CaseKind, name, renameNameFree, chosen))
        return 0;
    const bool current = tav::iequals(chosen, GetCaseCode());
    if (current)
        SystemShutdown();
    // A rename that was refused (a file of the new name exists) keeps the case under its name.
    const bool renamed = RenameCaseFiles(name, chosen, std::string()) != 0;
    if (!current)
        return 0;
    switchToCase(renamed ? name : chosen, 0);
    return 1;
}

} // namespace vq4
