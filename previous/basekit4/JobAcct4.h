// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's job accounting settings: the five values of the current job in
/// section "$BASECASE$" of its "VQ4JOB.CFG", each falling back to the program-wide default of the
/// same key (read only: a job without its own value keeps none until one is set), the defaults
/// themselves in the program's current settings section, the show-spreadsheet flag and the names
/// of the accounting files and automation servers.
#pragma once

#include <string>

namespace vq4 {

/// "VQ4WORK.ACC", the usage accounting file of a work folder.
const char* GetJobAcctFileName();
/// "VQ4WORK.OLD", the side file of the accounting cleanup.
const char* GetJobAcctCleanupFileName();
/// "msgwindow4", the message-window program in the system folder.
const char* GetMsgWinEXESpec();
/// "VQ4Calc", the calculator program in the system folder.
const char* GetVQ4CalcEXESpec();

/// The current job's configuration file (job folder and "VQ4JOB.CFG").
std::string GetVQ4JobCFGPath();
/// A job's own value of a key in section "$BASECASE$" of the file, read as it stands (empty when
/// the file or the key is missing).
std::string GetJobCFGString(const std::string& cfgPath, const char* key);

int GetJobAcctFlag();
void SetJobAcctFlag(int flag);
void GetJobAcctCode(std::string& code);
void SetJobAcctCode(const std::string& code);
int GetJobASCIIFlag();
void SetJobASCIIFlag(int flag);
void GetJobASCIIFile(std::string& file);
void SetJobASCIIFile(const std::string& file);
int GetJobExcelFlag();
void SetJobExcelFlag(int flag);

int GetDefAcctFlag();
void SetDefAcctFlag(int flag);
void GetDefAcctCode(std::string& code);
void SetDefAcctCode(const std::string& code);
int GetDefASCIIFlag();
void SetDefASCIIFlag(int flag);
/// "Report.Dmp" when none is stored.
void GetDefASCIIFile(std::string& file);
void SetDefASCIIFile(const std::string& file);
int GetDefExcelFlag();
void SetDefExcelFlag(int flag);

/// Whether the spreadsheet program is shown during exchanges ("ShowExcel").
int GetShowExcelFlag();
/// Stores the flag and returns the previous one.
int SetShowExcelFlag(int flag);

} // namespace vq4
