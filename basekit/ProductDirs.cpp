// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Product directories, path prefixes and the work configuration file.
#include "basekit/ProductDirs.h"

#include "basekit/BaseStrings.h"
#include "basekit/DateVals.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkFile.h"
#include "basekit/StringFuncs.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "platform/Strings.h"
#include "platform/WindowMessages.h"

namespace {

struct Dirs
{
    std::string systemPrefix, poolPrefix, vq3Prefix;
    std::string workDir, workPrefix, jobDir, jobPrefix;
    std::string jobCode, defEUP, defRpt;
    // The folders a program set for the job it opened (SetWorkAndJobPathPrefix): a reset of the
    // settings' caches keeps them, so that nothing of the job is written in a folder made from
    // the data folder and the job's name, where the user never put it.
    std::string setWorkPrefix, setJobPrefix;
};

Dirs& dirs()
{
    static Dirs d;
    return d;
}

/// The work folder this program was started on (its command line's), for this run only: runs
/// of the programs on other folders at the same time share the stored one.
std::string& runWorkDirectory()
{
    static std::string d;
    return d;
}

bool endsWithSeparator(const std::string& s)
{
    return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

/// The directory with one separator added unless it ends in one.
std::string withSeparatorUnlessPresent(const std::string& dir)
{
    return endsWithSeparator(dir) ? dir : dir + '/';
}

/// The last name of a folder path, without its trailing separator.
std::string fileNameOfFolder(std::string folder)
{
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    const std::size_t cut = folder.find_last_of("/\\");
    return cut == std::string::npos ? folder : folder.substr(cut + 1);
}

/// The directory with a separator added in any case.
std::string withSeparator(const std::string& dir)
{
    return dir + '/';
}

std::string iniPathInWindowsDirectory()
{
    return withSeparatorUnlessPresent(tav::windowsDirectory()) + GetTVRNSystemINIFile();
}

std::string workConfigFile()
{
    return GetWorkPathPrefix() + GetTVRNWorkCFGFile();
}

void reportBadWorkDirectory(const std::string& dir)
{
    tav::baseMessageBox(tav::format(tav::baseString(43252).c_str(),
                                    iniPathInWindowsDirectory().c_str(), dir.c_str()),
                        tav::MbOk | tav::MbIconError);
    // The application's exit command.
    tav::postWindowMessage(0x0111, 57665, 0);
}

} // namespace

void SetSystemAndPoolPathPrefix(const std::string& systemPath, const std::string& poolPath)
{
    if (!systemPath.empty())
        dirs().systemPrefix = withSeparatorUnlessPresent(systemPath);
    if (!poolPath.empty())
        dirs().poolPrefix = withSeparatorUnlessPresent(poolPath);
}

const std::string& GetSystemPathPrefix()
{
    std::string& cache = dirs().systemPrefix;
    if (cache.empty()) {
        std::string dir;
        GetSysString(dir, GetVQXDirSectionKey(), GetDefSystemDirKey(), tav::programDirectory());
        // A program folder the settings recorded that no longer exists (a copy moved or
        // removed) holds none of the data: the running program's own folder does.
        if (dir.empty() || !DirExists(dir))
            dir = tav::programDirectory();
        cache = withSeparator(dir);
    }
    return cache;
}

const std::string& GetPoolPathPrefix()
{
    std::string& cache = dirs().poolPrefix;
    if (cache.empty()) {
        std::string dir;
        GetSysString(dir, GetVQXDirSectionKey(), GetDefPoolDirKey());
        if (!dir.empty() && DirExists(dir)) {
            cache = withSeparator(dir);
            return cache;
        }
        if (!dir.empty()) {
            const std::string storeName =
                UseRegistry(GetTVRNSystemINIFile()) ? "Registry" : GetTVRNSystemINIFile();
            tav::baseMessageBox(
                tav::format(tav::baseString(43446).c_str(), storeName.c_str(), dir.c_str()),
                tav::MbOk | tav::MbIconWarning);
        }
        cache = GetSystemPathPrefix();
        SetSysString(GetVQXDirSectionKey(), GetDefPoolDirKey(), cache.substr(0, cache.size() - 1));
    }
    return cache;
}

const std::string& GetVQ3SystemPathPrefix()
{
    std::string& cache = dirs().vq3Prefix;
    if (cache.empty()) {
        std::string dir;
        GetSysString(dir, GetVQXDirSectionKey(), "VQ3System");
        cache = dir.empty() ? GetSystemPathPrefix() : withSeparator(dir);
    }
    return cache;
}

void UpdateWorkDirectory()
{
    Dirs& d = dirs();
    // The default work folder lies under the suite's home root (the machine has no drive letters).
    if (!runWorkDirectory().empty())
        d.workDir = runWorkDirectory();
    else
        GetSysString(d.workDir, GetVQXDirSectionKey(), GetDefWorkDirKey(),
                     withSeparatorUnlessPresent(tav::homeRoot()) + "VQ5DATA");
    if (MakeParentDirectories(d.workDir)) {
        d.workPrefix = withSeparatorUnlessPresent(d.workDir);
        UpdateJobDirectory();
    } else {
        reportBadWorkDirectory(d.workDir);
    }
}

void SetWorkDirectory(const std::string& path)
{
    SetSysString(GetVQXDirSectionKey(), GetDefWorkDirKey(), path);
    runWorkDirectory().clear();
    // The work folder chosen replaces the one set; the job stays where it was opened.
    dirs().setWorkPrefix.clear();
    ResetSysINIValues();
}

void UseWorkDirectory(const std::string& path)
{
    runWorkDirectory() = path;
    dirs().setWorkPrefix.clear();
    ResetSysINIValues();
}

const std::string& GetWorkDirectory()
{
    if (dirs().workDir.empty())
        UpdateWorkDirectory();
    return dirs().workDir;
}

const std::string& GetWorkPathPrefix()
{
    if (dirs().workPrefix.empty())
        UpdateWorkDirectory();
    return dirs().workPrefix;
}

void UpdateJobDirectory()
{
    Dirs& d = dirs();
    if (!d.setJobPrefix.empty()) {
        d.jobPrefix = d.setJobPrefix;
        d.jobDir = d.jobPrefix.substr(0, d.jobPrefix.size() - 1);
        return;
    }
    // The job code may itself need the work prefix (its default is kept in the work folder).
    const std::string work = GetWorkPathPrefix();
    const std::string code = GetJobCode();
    d.jobDir = work + code;
    if (MakeParentDirectories(d.jobDir))
        d.jobPrefix = withSeparator(d.jobDir);
    else
        reportBadWorkDirectory(GetWorkDirectory());
}

const std::string& GetJobDirectory()
{
    if (dirs().jobDir.empty())
        UpdateJobDirectory();
    return dirs().jobDir;
}

const std::string& GetJobPathPrefix()
{
    if (dirs().jobPrefix.empty())
        UpdateJobDirectory();
    return dirs().jobPrefix;
}

void SetWorkAndJobPathPrefix(const std::string& workPrefix, const std::string& jobPrefix)
{
    Dirs& d = dirs();
    d.workPrefix = d.setWorkPrefix = workPrefix;
    d.jobPrefix = d.setJobPrefix = jobPrefix;
    d.jobDir = jobPrefix;
    while (d.jobDir.size() > 1 && (d.jobDir.back() == '/' || d.jobDir.back() == '\\'))
        d.jobDir.pop_back();
}

int GetWorkString(std::string& value, const char* entry)
{
    value = tav::profile::getString(workConfigFile(), GetTVRNINISectionName(), entry, "");
    if (value.size() > 259)
        value.resize(259);
    return value.empty() ? 0 : 1;
}

int SetWorkString(const char* entry, const std::string& value)
{
    return tav::profile::writeString(workConfigFile(), GetTVRNINISectionName(), entry, value) ? 1
                                                                                              : 0;
}

const std::string& GetJobCode()
{
    std::string& cache = dirs().jobCode;
    if (cache.empty() && !GetWorkString(cache, "JobCode")) {
        GetSysString(cache, GetVQXDirSectionKey(), GetDefJobCodeKey(), "NEWJOB");
        SetWorkString("JobCode", cache);
    }
    return cache;
}

void SetJobCode(const std::string& code)
{
    // Another job than the one whose folder was set makes its folder from the work folder.
    Dirs& d = dirs();
    if (!d.setJobPrefix.empty() && !tav::iequals(code, fileNameOfFolder(d.setJobPrefix)))
        d.setJobPrefix.clear();
    d.jobCode = code;
    SetWorkString("JobCode", code);
    UpdateJobDirectory();
    tav::UpdateJobCaseCode();
}

void FlushJobCode()
{
    dirs().jobCode.clear();
}

const std::string& GetDefEUPName()
{
    std::string& cache = dirs().defEUP;
    if (cache.empty() && !GetWorkString(cache, "DefEUP")) {
        GetSysString(cache, GetVQXDirSectionKey(), "DefEUP", "ENGLISH");
        SetWorkString("DefEUP", cache);
    }
    return cache;
}

void SetDefEUPName(const std::string& name)
{
    dirs().defEUP = name;
    SetWorkString("DefEUP", name);
}

void ResetDefEUPName()
{
    SetDefEUPName(std::string());
}

const std::string& GetDefRptName()
{
    std::string& cache = dirs().defRpt;
    if (cache.empty() && !GetWorkString(cache, "DefRpt")) {
        cache = GetWorkPathPrefix() + GetDefReportName();
        SetWorkString("DefRpt", cache);
    }
    return cache;
}

void SetDefRptName(const std::string& path)
{
    dirs().defRpt = path;
    SetWorkString("DefRpt", path);
}

void ResetWorkCFGValues()
{
    dirs().jobCode.clear();
    dirs().defEUP.clear();
    dirs().defRpt.clear();
    ResetJobCFGValues();
}

void ResetSysINIValues()
{
    Dirs& d = dirs();
    d.workDir.clear();
    d.workPrefix = d.setWorkPrefix;
    d.jobDir.clear();
    d.jobPrefix = d.setJobPrefix;
    if (!d.jobPrefix.empty())
        d.jobDir = d.jobPrefix.substr(0, d.jobPrefix.size() - 1);
    ResetWorkCFGValues();
}

void FlushSysINIValues()
{
    // Everything goes, the folders set for an opened job too.
    dirs().setWorkPrefix.clear();
    dirs().setJobPrefix.clear();
    dirs().systemPrefix.clear();
    dirs().poolPrefix.clear();
    dirs().vq3Prefix.clear();
    FlushShortDateFormat();
    tav::flushNumberFormats();
    ResetSysINIValues();
}
