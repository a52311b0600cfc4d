// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job accounting settings of the previous generation.
#include "previous/basekit4/JobAcct4.h"

#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "platform/Profile.h"
#include "platform/Strings.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"

namespace vq4 {

namespace {

constexpr const char* BaseCase = "$BASECASE$";

std::string jobValue(const char* key)
{
    std::string value;
    GetJobString(value, key, BaseCase);
    return value;
}

void setJobValue(const char* key, const std::string& value)
{
    SetJobString(key, value.c_str(), BaseCase);
}

std::string defValue(const char* key)
{
    std::string text;
    GetSysString(text, key);
    return text;
}

/// The job's own value, or the program's default when the job has none.
std::string jobOrDef(const char* key)
{
    std::string value = jobValue(key);
    return value.empty() ? defValue(key) : value;
}

int yes(const std::string& text)
{
    return tav::iequals(text, GetYesString()) ? 1 : 0;
}

std::string flagText(int flag)
{
    return flag ? GetYesString() : GetNoString();
}

} // namespace

const char* GetJobAcctFileName()
{
    return "VQ4WORK.ACC";
}

const char* GetJobAcctCleanupFileName()
{
    return "VQ4WORK.OLD";
}

const char* GetMsgWinEXESpec()
{
    return "msgwindow4";
}

const char* GetVQ4CalcEXESpec()
{
    return "VQ4Calc";
}

std::string GetVQ4JobCFGPath()
{
    return GetJobPathPrefix() + GetVQ4JobCFGFile();
}

std::string GetJobCFGString(const std::string& cfgPath, const char* key)
{
    return tav::profile::getString(cfgPath, BaseCase, key, "");
}

int GetJobAcctFlag()
{
    return yes(jobOrDef(GetAcctFlagKey()));
}

void SetJobAcctFlag(int flag)
{
    setJobValue(GetAcctFlagKey(), flagText(flag));
}

void GetJobAcctCode(std::string& code)
{
    code = jobOrDef(GetAcctCodeKey());
}

void SetJobAcctCode(const std::string& code)
{
    setJobValue(GetAcctCodeKey(), code);
}

int GetJobASCIIFlag()
{
    return yes(jobOrDef(GetASCIIReportFlagKey()));
}

void SetJobASCIIFlag(int flag)
{
    setJobValue(GetASCIIReportFlagKey(), flagText(flag));
}

void GetJobASCIIFile(std::string& file)
{
    file = jobValue(GetASCIIFileKey());
    if (file.empty())
        GetDefASCIIFile(file);
}

void SetJobASCIIFile(const std::string& file)
{
    setJobValue(GetASCIIFileKey(), file);
}

int GetJobExcelFlag()
{
    return yes(jobOrDef(GetExcelReportFlagKey()));
}

void SetJobExcelFlag(int flag)
{
    setJobValue(GetExcelReportFlagKey(), flagText(flag));
}

int GetDefAcctFlag()
{
    return yes(defValue(GetAcctFlagKey()));
}

void SetDefAcctFlag(int flag)
{
    SetSysFlag(GetAcctFlagKey(), flag);
}

void GetDefAcctCode(std::string& code)
{
    code = defValue(GetAcctCodeKey());
}

void SetDefAcctCode(const std::string& code)
{
    SetSysString(GetAcctCodeKey(), code);
}

int GetDefASCIIFlag()
{
    return yes(defValue(GetASCIIReportFlagKey()));
}

void SetDefASCIIFlag(int flag)
{
    SetSysFlag(GetASCIIReportFlagKey(), flag);
}

void GetDefASCIIFile(std::string& file)
{
    file = defValue(GetASCIIFileKey());
    if (file.empty())
        file = "Report.Dmp";
}

void SetDefASCIIFile(const std::string& file)
{
    SetSysString(GetASCIIFileKey(), file);
}

int GetDefExcelFlag()
{
    return yes(defValue(GetExcelReportFlagKey()));
}

void SetDefExcelFlag(int flag)
{
    SetSysFlag(GetExcelReportFlagKey(), flag);
}

int GetShowExcelFlag()
{
    return GetSysYes("ShowExcel");
}

int SetShowExcelFlag(int flag)
{
    const int previous = GetShowExcelFlag();
    SetSysFlag("ShowExcel", flag);
    return previous;
}

} // namespace vq4
