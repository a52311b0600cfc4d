// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Session records of the accounting file.
#include "previous/timesheets4/JobAcct.h"

#include "basekit/DateVals.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/timesheets4/AcctRecord.h"

#include <cstdio>

namespace vq4 {

namespace {

// Keeps the accounting file in step with the running session. InstallTimeSheets registers
// StartJobAcct, which appends an open record, and StopJobAcct, which closes or removes it. Nothing
// in memory links the two: the stop finds its record as the last whole one in the file and goes by
// its status. The pointer here holds the installed dialog, and while it is null AcctInfo does
// nothing.
AcctInfoFn s_acctInfo = nullptr;

// Both texts are zero-padded to a fixed width, five past nine giving 0905, so they fill their
// fields exactly and compare as text in time order. The array sizes include the terminating zero.
void now(char date[9], char time[5])
{
    DateVals today;
    TimeVals clock;
    GetSystemDate(today);
    GetSystemTime(clock);
    std::snprintf(date, 9, "%04u%02u%02u", unsigned(today.year) % 10000u, unsigned(today.month),
                  unsigned(today.day));
    std::snprintf(time, 5, "%02u%02u", unsigned(clock.hour) % 100u, unsigned(clock.minute));
}

} // namespace

void InstallTimeSheets()
{
    JoinTimeSheetTexts();
    // The job system opens the usage record at every job start-up and closes it at the shut-down.
    SetJobSystemStep(JobSystemStep::StartUsage, StartJobAcct);
    SetJobSystemStep(JobSystemStep::CloseUsage, StopJobAcct);
}

std::string GetJobAcctFilePath()
{
    return GetWorkPathPrefix() + GetJobAcctFileName();
}

void SetAcctInfoDialog(AcctInfoFn fn)
{
    s_acctInfo = fn;
}

void AcctInfo()
{
    if (s_acctInfo)
        s_acctInfo();
}

void StartJobAcct()
{
    // Runs before the tracking flag and account code are read, so a change the dialog makes to
    // either already counts for this session.
    if (!GetSysNo(GetAcctInfoPromptKey()))
        AcctInfo();
    if (!GetJobAcctFlag())
        return;
    const std::string path = GetJobAcctFilePath();
    NkFile file(path);
    if (!file.Open(file.Exists() ? CFile::modeReadWrite : CFile::modeCreate))
        return;
    // The division drops an incomplete tail. A file of 200 bytes has 2 whole records: the last is
    // at 82, and the new one goes to 164, over the 36 stray bytes.
    const std::uint64_t whole = file.GetLength() / AcctRecordLength;
    if (whole >= 1) {
        AcctRecord last;
        file.Seek(static_cast<std::int64_t>((whole - 1) * AcctRecordLength), CFile::begin);
        if (file.Read(last.bytes, AcctRecordLength) == AcctRecordLength &&
            last.status() == AcctRecord::Open) {
            // The session before was never closed: it is abandoned.
            last.setStatus(AcctRecord::Abandoned);
            // Reading moved the position past the record, so it must be set back, or the changed
            // status would land in the slot behind.
            file.Seek(static_cast<std::int64_t>((whole - 1) * AcctRecordLength), CFile::begin);
            file.Write(last.bytes, AcctRecordLength);
        }
    }
    AcctRecord record;
    std::string code;
    GetJobAcctCode(code);
    // Codes longer than their field are cut. The stop fields keep the constructor's blanks until
    // StopJobAcct fills them.
    record.put(AcctRecord::AccountAt, AcctRecord::AccountWidth, code);
    record.put(AcctRecord::JobAt, AcctRecord::CodeWidth, GetJobCode());
    record.put(AcctRecord::CaseAt, AcctRecord::CodeWidth, vq4::GetCaseCode());
    char date[9], time[5];
    now(date, time);
    record.put(AcctRecord::StartDateAt, 8, date);
    record.put(AcctRecord::StartTimeAt, 4, time);
    record.setStatus(AcctRecord::Open);
    file.Seek(static_cast<std::int64_t>(whole * AcctRecordLength), CFile::begin);
    file.Write(record.bytes, AcctRecordLength);
    file.Close();
}

void StopJobAcct()
{
    if (!GetJobAcctFlag())
        return;
    const std::string path = GetJobAcctFilePath();
    NkFile file(path);
    if (!file.Exists())
        return;
    if (!file.Open(CFile::modeReadWrite))
        return;
    const std::uint64_t whole = file.GetLength() / AcctRecordLength;
    if (whole == 0)
        return;
    const auto at = static_cast<std::int64_t>((whole - 1) * AcctRecordLength);
    AcctRecord last;
    file.Seek(at, CFile::begin);
    // If the last record is not open, for instance because no record was started for this session,
    // the file stays as it is.
    if (file.Read(last.bytes, AcctRecordLength) != AcctRecordLength ||
        last.status() != AcctRecord::Open)
        return;
    // The account code in force at the end of the session is the one charged.
    std::string code;
    GetJobAcctCode(code);
    last.put(AcctRecord::AccountAt, AcctRecord::AccountWidth, code);
    char date[9], time[5];
    now(date, time);
    last.put(AcctRecord::StopDateAt, 8, date);
    last.put(AcctRecord::StopTimeAt, 4, time);
    last.setStatus(AcctRecord::Closed);
    // Clock minutes are compared, not elapsed seconds: 10:15:05 to 10:15:50 is dropped, while
    // 10:15:50 to 10:16:05 is kept.
    if (last.field(AcctRecord::StartDateAt, 8) == last.field(AcctRecord::StopDateAt, 8) &&
        last.field(AcctRecord::StartTimeAt, 4) == last.field(AcctRecord::StopTimeAt, 4)) {
        // Less than a minute: the session leaves no record.
        file.SetLength(static_cast<std::uint64_t>(at));
    } else {
        file.Seek(at, CFile::begin);
        file.Write(last.bytes, AcctRecordLength);
    }
    file.Close();
}

} // namespace vq4
