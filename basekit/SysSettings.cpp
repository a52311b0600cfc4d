// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The settings store in the registry or the ini file, its typed accessors and the library's own
/// settings with their caches.
#include "basekit/SysSettings.h"

#include "basekit/Authority.h"
#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "basekit/Warnings.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "platform/Registry.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

using tav::reg::Hive;

struct StoreState
{
    tav::SettingsStore kind = tav::SettingsStore::IniFile;
    std::string iniFile = "VQ5.INI";
    std::string registryBase = "Software\\Morvelle\\Tavrino\\TAVRINO 5";
};

StoreState& store()
{
    static StoreState state;
    return state;
}

std::string registryKey(const char* section)
{
    return store().registryBase + "\\" + section;
}

bool equalsNoCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// Buffers of the Windows settings store were 260 bytes: names and data of at most 259 characters.
constexpr std::size_t MaxRegistryText = 259;

bool copyValues(const std::string& from, const std::string& to)
{
    for (const std::string& name : tav::reg::valueNames(Hive::DefaultUser, from)) {
        if (name.size() > MaxRegistryText)
            return false;
        if (const auto text = tav::reg::getString(Hive::DefaultUser, from, name)) {
            if (text->empty())
                continue;
            if (text->size() + 1 > MaxRegistryText + 1)
                return false;
            if (!tav::reg::setString(Hive::CurrentUser, to, name, *text))
                return false;
        } else if (const auto number = tav::reg::getDword(Hive::DefaultUser, from, name)) {
            if (!tav::reg::setDword(Hive::CurrentUser, to, name, *number))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

/// First value of a key, which must be its unnamed default value of at most 259 characters.
std::optional<std::string> defaultValue(const std::string& key)
{
    const auto names = tav::reg::valueNames(Hive::ClassesRoot, key);
    if (names.empty() || !names.front().empty())
        return std::nullopt;
    auto text = tav::reg::getString(Hive::ClassesRoot, key, "");
    if (!text || text->size() > MaxRegistryText)
        return std::nullopt;
    return text;
}

std::string hexEncode(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool hexDecode(const std::string& text, std::string& bytes)
{
    if (text.size() % 2)
        return false;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        const auto [p, ec] = std::from_chars(text.data() + i, text.data() + i + 2, v, 16);
        if (ec != std::errc() || p != text.data() + i + 2)
            return false;
        out += static_cast<char>(v);
    }
    bytes = out;
    return true;
}

// ---- caches ----

struct Caches
{
    int showExcel = -1;
    int isVBServer = -1;
    long euLabel = -1, reqLabel = -1, roFg = -1, focusFg = -1, focusBk = -1, userFg = -1,
         userBk = -1;
    double kBase = 0.0, rBase = 0.0, barBase = 0.0, kgcm2Base = 0.0, psiBase = 0.0;
    int compSelectBy = -1;
    int beep = 0, enter = 0, esc = 0, oldCalc = 0, mdlSw = 0, flushMsg = 0;
    std::string cfrVal, sdbpVal;
};

Caches& caches()
{
    static Caches c;
    return c;
}

/// The spreadsheet flags an automation session holds for this process (-1: none held), over
/// what the settings say; a reset of the caches keeps them.
struct HeldFlags
{
    int showExcel = -1;
    int isVBServer = -1;
};

HeldFlags& heldFlags()
{
    static HeldFlags h;
    return h;
}

unsigned long colour(long& cache, const char* entry, int r, int g, int b)
{
    if (cache == -1) {
        std::string text;
        GetSysString(text, "Misc", entry);
        if (!text.empty()) {
            // Components that the text does not hold count as 0.
            r = g = b = 0;
            std::sscanf(text.c_str(), "%d, %d, %d", &r, &g, &b);
        }
        cache = static_cast<long>((r & 0xFF) + 256 * (g & 0xFF) + 65536 * (b & 0xFF));
    }
    return static_cast<unsigned long>(cache);
}

double real(double& cache, const char* entry, double def)
{
    if (cache == 0.0) {
        std::string text;
        GetSysString(text, "Misc", entry);
        if (text.empty()) {
            cache = def;
        } else {
            // A decimal conversion of the leading number (0 when there is none), in any locale.
            std::size_t start = 0;
            while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
                ++start;
            if (start < text.size() && text[start] == '+')
                ++start;
            double v = 0.0;
            std::from_chars(text.data() + start, text.data() + text.size(), v);
            cache = v;
        }
    }
    return cache;
}

int triState(int& cache, const char* entry, bool yesMeansOn)
{
    if (cache == 0) {
        const bool on = yesMeansOn ? GetSysYes("Misc", entry) : !GetSysNo("Misc", entry);
        cache = on ? 1 : 2;
    }
    return cache == 1 ? 1 : 0;
}

const std::string& numberFormat(std::string& cache, const char* entry, unsigned id)
{
    if (cache.empty()) {
        GetSysString(cache, "Misc", entry);
        if (cache.empty())
            cache = tav::baseString(id);
    }
    return cache;
}

} // namespace

namespace tav {

void useIniSettings(const std::string& iniFile)
{
    store().kind = SettingsStore::IniFile;
    store().iniFile = iniFile;
}

void useRegistrySettings(const std::string& companyAndProduct, const std::string& application)
{
    store().kind = SettingsStore::Registry;
    store().registryBase = "Software\\" + companyAndProduct + "\\" + application;
}

SettingsStore settingsStore()
{
    return store().kind;
}

std::string getProfileString(const char* section, const char* entry, const std::string& def)
{
    if (store().kind == SettingsStore::Registry)
        return reg::getString(Hive::CurrentUser, registryKey(section), entry).value_or(def);
    return profile::getString(store().iniFile, section, entry, def);
}

bool writeProfileString(const char* section, const char* entry, const char* value)
{
    if (store().kind == SettingsStore::Registry) {
        if (!value)
            return reg::deleteValue(Hive::CurrentUser, registryKey(section), entry);
        return reg::setString(Hive::CurrentUser, registryKey(section), entry, value);
    }
    if (!value)
        return profile::deleteKey(store().iniFile, section, entry);
    return profile::writeString(store().iniFile, section, entry, value);
}

int getProfileInt(const char* section, const char* entry, int def)
{
    if (store().kind == SettingsStore::Registry) {
        const auto v = reg::getDword(Hive::CurrentUser, registryKey(section), entry);
        return v ? static_cast<int>(*v) : def;
    }
    return profile::getInt(store().iniFile, section, entry, def);
}

bool writeProfileInt(const char* section, const char* entry, int value)
{
    if (store().kind == SettingsStore::Registry)
        return reg::setDword(Hive::CurrentUser, registryKey(section), entry,
                             static_cast<std::uint32_t>(value));
    return profile::writeString(store().iniFile, section, entry, std::to_string(value));
}

bool getProfileBinary(const char* section, const char* entry, std::string& bytes)
{
    std::optional<std::string> text;
    if (store().kind == SettingsStore::Registry)
        text = reg::getString(Hive::CurrentUser, registryKey(section), entry);
    else
        text = profile::getString(store().iniFile, section, entry);
    return text && hexDecode(*text, bytes);
}

bool writeProfileBinary(const char* section, const char* entry, const std::string& bytes)
{
    return writeProfileString(section, entry, hexEncode(bytes).c_str());
}

void resetSettingsCaches()
{
    caches() = Caches();
    resetAuthority();
    resetWarnings();
}

} // namespace tav

// ---- Start-up and registration ----

int UseRegistry(const char* iniFileName)
{
    return tav::useRegistryPerIniFile(iniFileName, GetTVRNINISectionName());
}

int tav::useRegistryPerIniFile(const char* iniFileName, const char* section)
{
    std::string path = tav::windowsDirectory();
    if (path.empty() || (path.back() != '/' && path.back() != '\\'))
        path += '/';
    path += iniFileName ? iniFileName : "";
    if (!NkFile::Exists(path))
        return 1;
    const auto useReg = tav::profile::getString(path, section, GetUseRegistryKey());
    return useReg && equalsNoCase(*useReg, GetYesString()) ? 1 : 0;
}

int InitRegistry(const std::string& companyAndProduct,
                 const std::string& application,
                 const std::string& subKey)
{
    std::string key = "Software\\" + companyAndProduct + "\\" + application;
    if (!subKey.empty())
        key += "\\" + subKey;
    if (tav::reg::keyExists(Hive::CurrentUser, key))
        return 1;
    if (!tav::reg::keyExists(Hive::DefaultUser, key))
        return 0;
    if (!tav::reg::createKey(Hive::CurrentUser, key))
        return 0;
    if (!subKey.empty())
        return copyValues(key, key) ? 1 : 0;
    for (const std::string& section : tav::reg::subKeys(Hive::DefaultUser, key)) {
        if (section.size() > MaxRegistryText)
            return 0;
        const std::string from = key + "\\" + section;
        if (!tav::reg::createKey(Hive::CurrentUser, from))
            return 0;
        if (!copyValues(from, from))
            return 0;
    }
    return 1;
}

int RegisteredAppExists(const std::string& progId, const std::string& displayName)
{
    const std::string clsidKey = progId + "\\CLSID";
    if (!tav::reg::keyExists(Hive::ClassesRoot, clsidKey))
        return 0;
    const auto notRegistered = [&] {
        tav::baseMessageBox(tav::format(tav::baseString(43382).c_str(), displayName.c_str()),
                            tav::MbOk | tav::MbIconWarning);
        return 0;
    };
    const auto clsid = defaultValue(clsidKey);
    if (!clsid)
        return notRegistered();
    const std::string serverKey = "CLSID\\" + *clsid + "\\LocalServer";
    if (!tav::reg::keyExists(Hive::ClassesRoot, serverKey))
        return 0;
    const auto command = defaultValue(serverKey);
    if (!command)
        return notRegistered();
    std::string exe = *command;
    for (char& c : exe)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const auto at = exe.find(".EXE"); at != std::string::npos)
        exe.resize(at + 4);
    if (!NkFile::Exists(exe)) {
        tav::baseMessageBox(tav::format(tav::baseString(43751).c_str(), GetHKeyClassesRootString(),
                                        serverKey.c_str(), displayName.c_str()),
                            tav::MbOk | tav::MbIconWarning);
        return 0;
    }
    return 1;
}

// ---- Typed access ----

int GetSysString(std::string& value,
                 const char* section,
                 const char* entry,
                 const std::string& defaultValue)
{
    std::string text = tav::getProfileString(section, entry, std::string());
    if (text.empty() && !defaultValue.empty()) {
        text = defaultValue;
        SetSysString(section, entry, text);
    }
    value = text;
    return static_cast<int>(value.size());
}

int GetSysYes(const char* section, const char* entry)
{
    std::string text;
    GetSysString(text, section, entry);
    return equalsNoCase(text, GetYesString()) ? 1 : 0;
}

int GetSysNo(const char* section, const char* entry)
{
    std::string text;
    GetSysString(text, section, entry);
    return equalsNoCase(text, GetNoString()) ? 1 : 0;
}

int SetSysString(const char* section, const char* entry, const std::string& value)
{
    return tav::writeProfileString(section, entry, value.c_str()) ? 1 : 0;
}

void SetSysFlag(const char* section, const char* entry, int flag)
{
    SetSysString(section, entry, flag ? GetYesString() : GetNoString());
}

void RemoveSysKey(const char* section, const char* entry)
{
    tav::writeProfileString(section, entry, nullptr);
}

int GetSysInt(const char* section, const char* entry, int defaultValue)
{
    return static_cast<std::int16_t>(tav::getProfileInt(section, entry, defaultValue));
}

int GetSysInt(
    std::string& text, const char* section, const char* entry, int showZero, int defaultValue)
{
    const int value = GetSysInt(section, entry, defaultValue);
    text = (value == 0 && !showZero) ? std::string() : std::to_string(value);
    return value;
}

int SetSysInt(const char* section, const char* entry, int value)
{
    return tav::writeProfileInt(section, entry, value) ? 1 : 0;
}

long GetSysLong(const char* section, const char* entry, long defaultValue)
{
    std::string text;
    GetSysString(text, section, entry,
                 defaultValue ? tav::format("%lu", static_cast<unsigned long>(
                                                       static_cast<std::uint32_t>(defaultValue)))
                              : std::string());
    if (text.empty())
        return 0;
    // Longs are kept as 32-bit numbers written unsigned, so a negative value comes back negative.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(std::strtoll(text.c_str(), nullptr, 10)));
}

long GetSysLong(
    std::string& text, const char* section, const char* entry, int showZero, long defaultValue)
{
    const long value = GetSysLong(section, entry, defaultValue);
    text = (value == 0 && !showZero) ? std::string() : tav::format("%ld", value);
    return value;
}

int SetSysLong(const char* section, const char* entry, long value)
{
    return SetSysString(
        section, entry,
        tav::format("%lu", static_cast<unsigned long>(static_cast<std::uint32_t>(value))));
}

int GetSysBinary(const char* section, std::string& value, const char* entry)
{
    if (!tav::getProfileBinary(section, entry, value))
        value.clear();
    return static_cast<int>(value.size());
}

int SetSysBinary(const char* section, const char* entry, const std::string& value)
{
    return tav::writeProfileBinary(section, entry, value + '\0') ? 1 : 0;
}

// ---- Settings read by the library ----

int GetDefAcctFlag()
{
    return GetSysYes("Misc", GetAcctFlagKey());
}

void SetDefAcctFlag(int flag)
{
    SetSysFlag("Misc", GetAcctFlagKey(), flag);
}

void GetDefAcctCode(std::string& code)
{
    GetSysString(code, "Misc", GetAcctCodeKey());
}

void SetDefAcctCode(const std::string& code)
{
    SetSysString("Misc", GetAcctCodeKey(), code);
}

int GetDefASCIIFlag()
{
    return GetSysYes("Misc", GetASCIIReportFlagKey());
}

void SetDefASCIIFlag(int flag)
{
    SetSysFlag("Misc", GetASCIIReportFlagKey(), flag);
}

void GetDefASCIIFile(std::string& file)
{
    GetSysString(file, "Misc", GetASCIIFileKey());
    if (file.empty())
        file = GetDefOutFile();
}

void SetDefASCIIFile(const std::string& file)
{
    SetSysString("Misc", GetASCIIFileKey(), file);
}

int GetDefExcelFlag()
{
    return GetSysYes(GetExcelSectionKey(), GetExcelReportFlagKey());
}

void SetDefExcelFlag(int flag)
{
    SetSysFlag(GetExcelSectionKey(), GetExcelReportFlagKey(), flag);
}

int GetSaveAfterRunFlag()
{
    std::string text;
    GetSysString(text, GetExcelSectionKey(), GetSaveAfterRunKey());
    if (text.empty())
        return 1;
    return equalsNoCase(text, GetYesString()) ? 1 : 0;
}

int GetShowExcelFlag()
{
    if (heldFlags().showExcel >= 0)
        return heldFlags().showExcel;
    int& cache = caches().showExcel;
    if (cache == -1)
        cache = GetSysYes(GetExcelSectionKey(), GetExcelShowFlagKey());
    return cache;
}

int SetShowExcelFlag(int flag)
{
    // Held by a session: the change is the session's, as the flag it holds.
    if (heldFlags().showExcel >= 0)
        return std::exchange(heldFlags().showExcel, flag ? 1 : 0);
    const int previous = GetShowExcelFlag();
    caches().showExcel = flag ? 1 : 0;
    SetSysFlag(GetExcelSectionKey(), GetExcelShowFlagKey(), flag);
    return previous;
}

int GetIsVBServerFlag()
{
    if (heldFlags().isVBServer >= 0)
        return heldFlags().isVBServer;
    int& cache = caches().isVBServer;
    if (cache == -1)
        cache = GetSysYes(GetExcelSectionKey(), GetExcelIsVBServerKey());
    return cache;
}

int SetIsVBServerFlag(int flag)
{
    // Held by a session: the change is the session's, as the flag it holds.
    if (heldFlags().isVBServer >= 0)
        return std::exchange(heldFlags().isVBServer, flag ? 1 : 0);
    const int previous = GetIsVBServerFlag();
    caches().isVBServer = flag ? 1 : 0;
    SetSysFlag(GetExcelSectionKey(), GetExcelIsVBServerKey(), flag);
    return previous;
}

int HoldShowExcelFlag(int flag)
{
    return std::exchange(heldFlags().showExcel, flag < 0 ? -1 : (flag ? 1 : 0));
}

int HoldIsVBServerFlag(int flag)
{
    return std::exchange(heldFlags().isVBServer, flag < 0 ? -1 : (flag ? 1 : 0));
}

unsigned long GetEULabelColor()
{
    return colour(caches().euLabel, "EULabels", 128, 0, 0);
}

unsigned long GetRequiredLabelColor()
{
    return colour(caches().reqLabel, "ReqLabels", 255, 0, 0);
}

unsigned long GetReadOnlyFgColor()
{
    return colour(caches().roFg, "ROText", 0, 0, 128);
}

unsigned long GetFocusFgColor()
{
    return colour(caches().focusFg, "FocusFg", 128, 0, 0);
}

unsigned long GetFocusBkColor()
{
    return colour(caches().focusBk, "FocusBk", 255, 255, 0);
}

unsigned long GetUserFgColor()
{
    return colour(caches().userFg, "UserFg", 255, 0, 0);
}

unsigned long GetUserBkColor()
{
    return colour(caches().userBk, "UserBk", 255, 255, 255);
}

double GetKBase()
{
    return real(caches().kBase, "KBase", 273.15);
}

double GetRBase()
{
    return real(caches().rBase, "RBase", 459.67);
}

double GetBarBase()
{
    return real(caches().barBase, "barBase", 1.01325);
}

double GetKgCm2Base()
{
    return real(caches().kgcm2Base, "kgcm2Base", 1.033227);
}

double GetPsiBase()
{
    return real(caches().psiBase, "psiBase", 14.69594);
}

int GetCompSelectBy()
{
    int& cache = caches().compSelectBy;
    if (cache == -1)
        cache = GetSysInt("Misc", "CompSelectBy", 0);
    return cache;
}

void SetCompSelectBy(int value)
{
    caches().compSelectBy = value;
    SetSysInt("Misc", "CompSelectBy", value);
}

int AllowBeep()
{
    return triState(caches().beep, GetAllowBeepKey(), true);
}

int AllowEnter()
{
    return triState(caches().enter, GetAllowEnterKey(), true);
}

int AllowEsc()
{
    return triState(caches().esc, GetAllowEscKey(), false);
}

int UseRellCalcSequence()
{
    return triState(caches().oldCalc, GetRellCalcOverrideKey(), true);
}

void SetRellCalcSequence(int flag)
{
    caches().oldCalc = flag ? 1 : 2;
    SetSysFlag("Misc", GetRellCalcOverrideKey(), flag);
}

int CalcAccordingToRell()
{
    return triState(caches().mdlSw, GetRellCompatibilityKey(), true);
}

int FlushMsgWin()
{
    return triState(caches().flushMsg, GetFlushMsgWinKey(), false);
}

const std::string& GetSDBCFRValFormat()
{
    return numberFormat(caches().cfrVal, GetSDBCFRValFmtKey(), 43415);
}

const std::string& GetSDBPropValFormat()
{
    return numberFormat(caches().sdbpVal, GetSDBPropValFmtKey(), 43414);
}

namespace tav {

void flushNumberFormats()
{
    caches().cfrVal.clear();
    caches().sdbpVal.clear();
}

} // namespace tav
