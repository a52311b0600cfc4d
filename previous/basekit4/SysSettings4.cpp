// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's settings over the current store: the same typed access, bound to
/// the section that the host chose.
#include "previous/basekit4/SysSettings4.h"

#include "basekit/Authority.h"
#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "platform/Strings.h"

#include <cstdint>

namespace vq4 {

namespace {

struct State
{
    std::string section;
    std::string systemPrefix;
    std::string poolPrefix;
    std::string vq3Prefix;
    std::string defEUP;
    /// The profile that the host asked UseRegistry about: where its settings live.
    std::string profileName;
    int userAuthority = 0;
};

State& state()
{
    static State s;
    return s;
}

const char* section()
{
    return state().section.c_str();
}

std::string withSeparator(const std::string& dir)
{
    if (!dir.empty() && (dir.back() == '\\' || dir.back() == '/'))
        return dir;
    return dir + '/';
}

/// "Registry", or the ini file that holds the settings, for the messages about recorded folders.
std::string settingsPlace()
{
    const std::string& profile = state().profileName;
    if (profile.empty() || UseRegistry(profile.c_str()))
        return profile.empty() ? GetVQ4SystemINIFile() : "Registry";
    return GetVQ4SystemINIFile();
}

/// The folder of the running program, without a trailing separator.
std::string runFolder()
{
    std::string dir = tav::programDirectory();
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    return dir;
}

} // namespace

void SetCurINISectionName(const char* name)
{
    state().section = name ? name : "";
}

const std::string& GetCurINISectionName()
{
    return state().section;
}

int GetSysString(std::string& value, const char* entry, const std::string& defaultValue)
{
    return ::GetSysString(value, section(), entry, defaultValue);
}

int GetSysYes(const char* entry)
{
    return ::GetSysYes(section(), entry);
}

int GetSysNo(const char* entry)
{
    return ::GetSysNo(section(), entry);
}

int SetSysString(const char* entry, const std::string& value)
{
    return ::SetSysString(section(), entry, value);
}

void SetSysFlag(const char* entry, int flag)
{
    ::SetSysFlag(section(), entry, flag);
}

void RemoveSysKey(const char* entry)
{
    ::RemoveSysKey(section(), entry);
}

int GetSysInt(const char* entry, int defaultValue)
{
    // The previous store keeps whole 32-bit integers (the current one keeps 16 bits).
    return tav::getProfileInt(section(), entry, defaultValue);
}

int GetSysInt(std::string& text, const char* entry, int showZero, int defaultValue)
{
    const int value = GetSysInt(entry, defaultValue);
    text = (value == 0 && !showZero) ? std::string() : tav::format("%d", value);
    return value;
}

int SetSysInt(const char* entry, int value)
{
    return ::SetSysInt(section(), entry, value);
}

long GetSysLong(const char* entry, long defaultValue)
{
    std::string text;
    GetSysString(text, entry,
                 defaultValue ? tav::format("%lu", static_cast<unsigned long>(
                                                       static_cast<std::uint32_t>(defaultValue)))
                              : std::string());
    // The decimal digits accumulate modulo 2^32 and the result is taken as signed 32 bits.
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::int32_t>(value);
}

long GetSysLong(std::string& text, const char* entry, int showZero, long defaultValue)
{
    const long value = GetSysLong(entry, defaultValue);
    text = (value == 0 && !showZero) ? std::string() : tav::format("%ld", value);
    return value;
}

int SetSysLong(const char* entry, long value)
{
    return ::SetSysLong(section(), entry, value);
}

int GetSysBinary(std::string& value, const char* entry)
{
    return ::GetSysBinary(section(), value, entry);
}

int SetSysBinary(const char* entry, const std::string& value)
{
    return ::SetSysBinary(section(), entry, value);
}

const std::string& GetSystemPathPrefix()
{
    std::string& cache = state().systemPrefix;
    if (!cache.empty())
        return cache;
    const std::string run = runFolder();
    std::string recorded;
    GetSysString(recorded, GetDefSystemDirKey(), run);
    // A recorded folder that no longer exists holds none of the program's files: the run's
    // folder is taken, and recorded, without asking.
    if (!recorded.empty() && !tav::iequals(recorded, run) && !DirExists(recorded)) {
        recorded = run;
        SetSysString(GetDefSystemDirKey(), run);
    }
    if (!tav::iequals(recorded, run)) {
        const std::string question = tav::format(
            tav::baseString(43884).c_str(), settingsPlace().c_str(), recorded.c_str(), run.c_str());
        if (tav::baseMessageBox(question, tav::MbYesNo | tav::MbIconQuestion) == tav::IdYes) {
            std::string pool;
            GetSysString(pool, GetDefPoolDirKey());
            if (!pool.empty() && tav::iequals(pool, recorded)) {
                SetSysString(GetDefPoolDirKey(), run);
                state().poolPrefix = withSeparator(run);
            }
            recorded = run;
            SetSysString(GetDefSystemDirKey(), run);
        }
    }
    cache = withSeparator(recorded);
    return cache;
}

const std::string& GetPoolPathPrefix()
{
    std::string& cache = state().poolPrefix;
    if (!cache.empty())
        return cache;
    std::string dir;
    GetSysString(dir, GetDefPoolDirKey());
    if (!dir.empty() && tav::directoryExists(dir)) {
        cache = withSeparator(dir);
        return cache;
    }
    if (!dir.empty())
        tav::baseMessageBox(
            tav::format(tav::baseString(43446).c_str(), settingsPlace().c_str(), dir.c_str()),
            tav::MbOk | tav::MbIconWarning);
    const std::string system = GetSystemPathPrefix();
    // GetSystemPathPrefix may have set the pool folder itself when its question was answered Yes.
    if (cache.empty()) {
        cache = system;
        SetSysString(GetDefPoolDirKey(), system.substr(0, system.size() - 1));
    }
    return cache;
}

const std::string& GetVQ3SystemPathPrefix()
{
    std::string& cache = state().vq3Prefix;
    if (cache.empty()) {
        std::string dir;
        GetSysString(dir, "VQ3System");
        cache = dir.empty() ? GetSystemPathPrefix() : withSeparator(dir);
    }
    return cache;
}

const std::string& GetDefEUPName()
{
    std::string& cache = state().defEUP;
    if (cache.empty() && !GetWorkString(cache, "DefEUP")) {
        GetSysString(cache, "DefEUP", "ENGLISH");
        SetWorkString("DefEUP", cache);
    }
    return cache;
}

void SetDefEUPName(const std::string& name)
{
    state().defEUP = name;
    SetWorkString("DefEUP", name);
}

void ResetDefEUPName()
{
    SetDefEUPName(std::string());
}

int UseRegistry(const char* profileName)
{
    state().profileName = profileName ? profileName : "";
    return tav::useRegistryPerIniFile(profileName, section());
}

int GetUserAuthority()
{
    int& level = state().userAuthority;
    if (level == 0) {
        std::string name;
        GetSysString(name, ::GetAuthorityKey());
        level = name.empty() ? 3 : GetSysAuthority(name);
    }
    return level;
}

const char* GetDefSystemDirKey()
{
    return "VQ4System";
}

const char* GetDefPoolDirKey()
{
    return "VQ4Pool";
}

const char* GetVQ4SystemINIFile()
{
    return "VQ4SYS.INI";
}

const char* GetVQ4JobCFGFile()
{
    return "VQ4JOB.CFG";
}

const char* GetEUPFileName()
{
    return "NkEUP";
}

void resetSettings()
{
    state() = State {};
}

} // namespace vq4
