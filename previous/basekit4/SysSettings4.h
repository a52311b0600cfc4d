// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's settings: typed entries of the one section that the host program
/// chooses at start-up (no section argument), the system and pool folders recorded there, the
/// user's access level, and the names of the settings and files that differ from the current
/// generation's.
///
/// Every previous-generation name that the current foundation library also defines lives in the
/// namespace vq4, so that both libraries can be loaded into one process.
#pragma once

#include <string>

namespace vq4 {

// ---- The current section ----

/// Makes name the section that every accessor below reads and writes.
void SetCurINISectionName(const char* name);
const std::string& GetCurINISectionName();

// ---- Typed access to the current section ----

/// The entry's text; an empty text with a non-empty default takes the default, which is then
/// written. The length of the text.
int GetSysString(std::string& value, const char* entry, const std::string& defaultValue = {});
/// 1 when the entry says "Yes" in any letter case (an absent entry gives 0).
int GetSysYes(const char* entry);
/// 1 when the entry says "No" in any letter case (an absent entry gives 0).
int GetSysNo(const char* entry);
int SetSysString(const char* entry, const std::string& value);
void SetSysFlag(const char* entry, int flag);
void RemoveSysKey(const char* entry);
/// The integer entry, or defaultValue when absent.
int GetSysInt(const char* entry, int defaultValue);
/// As GetSysInt; text is the value as "%d", or empty for 0 unless showZero is set.
int GetSysInt(std::string& text, const char* entry, int showZero, int defaultValue);
int SetSysInt(const char* entry, int value);
/// A 32-bit value kept as unsigned decimal text, so a negative value reads back unchanged; a
/// nonzero default is written back when the entry is absent.
long GetSysLong(const char* entry, long defaultValue);
long GetSysLong(std::string& text, const char* entry, int showZero, long defaultValue);
int SetSysLong(const char* entry, long value);
/// The binary entry's bytes with the stored terminating zero; its length (0 and empty when absent).
int GetSysBinary(std::string& value, const char* entry);
/// Stores the text's bytes and a terminating zero.
int SetSysBinary(const char* entry, const std::string& value);

// ---- Folders ----

/// The system folder with a trailing separator. On first use the recorded folder ("VQ4System") is
/// compared with the running program's folder; when they differ the user is asked (43884) whether
/// to record the program's folder, and the pool folder with it where it named the old system
/// folder.
const std::string& GetSystemPathPrefix();
/// The pool folder ("VQ4Pool") with a trailing separator; a recorded folder that does not exist is
/// reported (43446) and replaced by the system folder, which is then recorded.
const std::string& GetPoolPathPrefix();

/// The folder of the generation before ("VQ3System") with a separator, or the system folder when
/// that entry is empty.
const std::string& GetVQ3SystemPathPrefix();

// ---- Default unit profile ----

/// The work setting "DefEUP"; when absent the entry "DefEUP" of the current section ("ENGLISH" by
/// default), which is then written as the work setting.
const std::string& GetDefEUPName();
void SetDefEUPName(const std::string& name);
/// Empties the name, so that the next GetDefEUPName reads the section's entry again.
void ResetDefEUPName();

// ---- Start-up ----

/// 1 unless an ini file of that name lies in the Windows folder, in which case its entry "UseReg"
/// of the current section decides.
int UseRegistry(const char* profileName);

// ---- Access levels ----

/// The level named by the entry "Authority" of the current section ("User", 3, when absent), read
/// once per process.
int GetUserAuthority();

// ---- Names that differ from the current generation's ----

const char* GetDefSystemDirKey();  ///< "VQ4System"
const char* GetDefPoolDirKey();    ///< "VQ4Pool"
const char* GetVQ4SystemINIFile(); ///< "VQ4SYS.INI"
const char* GetVQ4JobCFGFile();    ///< "VQ4JOB.CFG"
const char* GetEUPFileName();      ///< "NkEUP", the unit-profile tables' name

/// Forgets the section, the folder caches and the user's level (for tests and a host that
/// starts again).
void resetSettings();

} // namespace vq4
