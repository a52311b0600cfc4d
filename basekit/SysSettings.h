// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The suite's user settings: one store of named text values in sections, kept in the registry or
/// in the ini file VQ5.INI, with typed getters and setters, the settings the foundation library
/// reads with their defaults and caches, and the start-up choice and seeding of the store.
#pragma once

#include <string>

// ---- Start-up and registration ----

/// 1 when the registry is to be used: no ini file of that name in the Windows directory, or its
/// section "Tavrino 5" says UseReg=Yes (any case); 0 for ini mode.
int UseRegistry(const char* iniFileName);

/// Makes sure the current user owns the settings key
/// Software\companyAndProduct\application[\subKey] by copying the default user's sections into it;
/// 1 when it exists or was created and filled.
int InitRegistry(const std::string& companyAndProduct,
                 const std::string& application,
                 const std::string& subKey);

/// 1 when the class registered under progId has a local server executable that exists.
int RegisteredAppExists(const std::string& progId, const std::string& displayName);

// ---- Typed access ----

/// Reads a text value; an empty value takes defaultValue, which is then written to the store.
/// The length of the text.
int GetSysString(std::string& value,
                 const char* section,
                 const char* entry,
                 const std::string& defaultValue = std::string());
int GetSysYes(const char* section, const char* entry);
int GetSysNo(const char* section, const char* entry);
int SetSysString(const char* section, const char* entry, const std::string& value);
void SetSysFlag(const char* section, const char* entry, int flag);
void RemoveSysKey(const char* section, const char* entry);
/// The stored integer as a signed 16-bit number (defaultValue when absent).
int GetSysInt(const char* section, const char* entry, int defaultValue);
int GetSysInt(
    std::string& text, const char* section, const char* entry, int showZero, int defaultValue);
int SetSysInt(const char* section, const char* entry, int value);
/// A long integer stored as decimal text; a nonzero default is written back when absent.
long GetSysLong(const char* section, const char* entry, long defaultValue);
long GetSysLong(
    std::string& text, const char* section, const char* entry, int showZero, long defaultValue);
int SetSysLong(const char* section, const char* entry, long value);
/// A binary value, one character a byte; its length (0 and empty on failure).
int GetSysBinary(const char* section, std::string& value, const char* entry);
/// Writes the string's bytes and a terminating zero byte.
int SetSysBinary(const char* section, const char* entry, const std::string& value);

// ---- Settings read by the library ----

int GetDefAcctFlag();
void SetDefAcctFlag(int flag);
void GetDefAcctCode(std::string& code);
void SetDefAcctCode(const std::string& code);
int GetDefASCIIFlag();
void SetDefASCIIFlag(int flag);
void GetDefASCIIFile(std::string& file);
void SetDefASCIIFile(const std::string& file);
int GetDefExcelFlag();
void SetDefExcelFlag(int flag);

int GetSaveAfterRunFlag();
int GetShowExcelFlag();
int SetShowExcelFlag(int flag);
int GetIsVBServerFlag();
int SetIsVBServerFlag(int flag);
/// Hold the flag at 0 or 1 for this process only, over the settings, without writing them (an
/// automation session's flags are no change of the user's settings); -1 lets go of it. The
/// held value before (-1 for none). While a flag is held, its setter changes the held value
/// alone.
int HoldShowExcelFlag(int flag);
int HoldIsVBServerFlag(int flag);

/// Colours 0x00bbggrr.
unsigned long GetEULabelColor();
unsigned long GetRequiredLabelColor();
unsigned long GetReadOnlyFgColor();
unsigned long GetFocusFgColor();
unsigned long GetFocusBkColor();
unsigned long GetUserFgColor();
unsigned long GetUserBkColor();

double GetKBase();     ///< kelvin value of 0 degC
double GetRBase();     ///< rankine value of 0 degF
double GetBarBase();   ///< one standard atmosphere [bar]
double GetKgCm2Base(); ///< one standard atmosphere [kg/cm2]
double GetPsiBase();   ///< one standard atmosphere [psi]

int GetCompSelectBy();
void SetCompSelectBy(int value);
int AllowBeep();
int AllowEnter();
int AllowEsc();
int UseRellCalcSequence();
void SetRellCalcSequence(int flag);
int CalcAccordingToRell();
int FlushMsgWin();

const std::string& GetSDBCFRValFormat();
const std::string& GetSDBPropValFormat();

namespace tav {

/// Where the settings live.
enum class SettingsStore
{
    IniFile,  ///< the ini file VQ5.INI of the Windows directory (the store before selection)
    Registry, ///< HKEY_CURRENT_USER\Software\{company and product}\{application}\{section}
};

/// Selects the ini file (a bare name lies in the Windows directory).
void useIniSettings(const std::string& iniFile = "VQ5.INI");

/// Selects the registry key Software\companyAndProduct\application of the current user.
void useRegistrySettings(const std::string& companyAndProduct = "Morvelle\\Tavrino",
                         const std::string& application = "TAVRINO 5");

SettingsStore settingsStore();

/// The application's profile functions on the selected store. A null value deletes the entry.
std::string getProfileString(const char* section, const char* entry, const std::string& def);
bool writeProfileString(const char* section, const char* entry, const char* value);
int getProfileInt(const char* section, const char* entry, int def);
bool writeProfileInt(const char* section, const char* entry, int value);
bool getProfileBinary(const char* section, const char* entry, std::string& bytes);
bool writeProfileBinary(const char* section, const char* entry, const std::string& bytes);

/// Empties the two cached number formats, so that they are read again on their next use.
void flushNumberFormats();

/// UseRegistry with the section of the ini file that holds "UseReg" named: 1 when no ini file of
/// that name lies in the Windows directory, else whether its entry says Yes (any case).
int useRegistryPerIniFile(const char* iniFileName, const char* section);

/// Forgets every cached setting of this library (caches normally live for the whole process):
/// for tests and for a program that switches its store.
void resetSettingsCaches();

} // namespace tav
