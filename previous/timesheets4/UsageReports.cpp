// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The week, month and year-to-date time sheet commands: the accounting file read back from its
/// newest record, the sessions of the period collected per account, job and case.
#include "previous/timesheets4/UsageReports.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "compdb/Progress.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/timesheets4/AcctRecord.h"
#include "previous/timesheets4/JobAcct.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace vq4 {

// Builds a time sheet from the accounting file in two passes and hands it to the text and workbook
// writers. In acctReport the checking pass walks back from the newest record and marks sessions of
// the period whose job wants a report; the collecting pass adds up their minutes in entries kept
// sorted by account, job and case. The marks and the oldest index to read link the passes. Period
// supplies the date limits, and columnOf turns a stop date into a column. Both writers detect
// their groups by neighbouring entries, so the sorted order must hold.
NkUsageEntry::NkUsageEntry(int columns,
                           const std::string& a,
                           const std::string& j,
                           const std::string& c)
    : account(a)
    , job(j)
    , caseCode(c)
    , minutes(static_cast<std::size_t>(columns), 0u)
{}

// Orders by account, then job, then case code, byte by byte and so case-sensitive. Zero means the
// same row of the sheet, and the collecting pass then merges the minutes. The cast is unchecked:
// the argument must be a usage entry.
int NkUsageEntry::Compare(const NkObject* other) const
{
    const auto* o = static_cast<const NkUsageEntry*>(other);
    if (const int r = std::strcmp(account.c_str(), o->account.c_str()))
        return r;
    if (const int r = std::strcmp(job.c_str(), o->job.c_str()))
        return r;
    return std::strcmp(caseCode.c_str(), o->caseCode.c_str());
}

int UsageSheet::columns() const
{
    switch (kind) {
    case SheetKind::Week:
        return 7;
    case SheetKind::Year:
        return 12;
    case SheetKind::Month:
        break;
    }
    // A month has as many columns as there are week endings before the first zero.
    int n = 0;
    while (n < 6 && weekEnds[n] != 0)
        ++n;
    return n;
}

namespace {

// Eight zero-padded digits, year first, so comparing two texts compares the dates; the period
// tests rely on this.
std::string dateText(const DateVals& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u", unsigned(d.year) % 10000u,
                  unsigned(d.month) % 100u, unsigned(d.day) % 100u);
    return text;
}

// Expects at least 6 characters of date and 2 of time, since substr throws beyond the end; the
// record fields are 8 and 4 wide. The -1 lets mktime find out whether daylight saving time
// applies.
std::time_t localTime(const std::string& date, const std::string& time)
{
    std::tm t {};
    t.tm_year = std::atoi(date.substr(0, 4).c_str()) - 1900;
    t.tm_mon = std::atoi(date.substr(4, 2).c_str()) - 1;
    t.tm_mday = std::atoi(date.substr(6, 2).c_str());
    t.tm_hour = std::atoi(time.substr(0, 2).c_str());
    t.tm_min = std::atoi(time.substr(2, 2).c_str());
    t.tm_isdst = -1;
    return std::mktime(&t);
}

/// Whole days from one date string to another (both at noon).
int daysBetween(const std::string& from, const std::string& to)
{
    const double seconds = std::difftime(localTime(to, "1200"), localTime(from, "1200"));
    // Noon and rounding absorb a clock change: a day of 23 hours is 0.96 days, and adding 0.5
    // before the cut still gives 1.
    return static_cast<int>(seconds / 86400.0 + (seconds < 0 ? -0.5 : 0.5));
}

/// A time-sheet file name from a job's configuration: a name relative to the work folder; names
/// that would leave it (absolute, or with a ".." part) are refused and give an empty name.
std::string workRelativeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return std::string();
    std::size_t start = 0;
    // Checks each part between slashes of either kind, so a/../b is refused while a..b passes. A
    // name ending in a slash yields one last empty part, which is accepted.
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", start);
        const std::string part =
            name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return std::string();
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return name;
}

// The answer for the job looked at last, which spares reading its configuration again for a run of
// records of the same job. The checked flag tells a blank job code from the initial state.
struct JobDecision
{
    std::string job;
    bool checked = false;
    bool selected = false;
};

/// The job's own settings, read from its configuration file as they stand.
std::string jobSetting(const std::string& job, const char* key)
{
    return GetJobCFGString(GetWorkPathPrefix() + job + "/" + GetVQ4JobCFGFile(), key);
}

void noRecords()
{
    BeepMsgBox(43342, 0, 0, 0);
}

// Both limits belong to the period. The week endings stay zero except for a month.
struct Period
{
    SheetKind kind;
    DateVals start, end;
    std::string startText, endText;
    unsigned weekEnds[6] = {0, 0, 0, 0, 0, 0};
};

Period periodOf(SheetKind kind, const DateVals& today)
{
    Period p;
    p.kind = kind;
    switch (kind) {
    case SheetKind::Week:
        GetStartOfWeek(p.start, today, 1);
        GetEndOfWeek(p.end, p.start);
        break;
    case SheetKind::Month:
        GetStartOfMonth(p.start, today, 1);
        GetEndOfMonth(p.end, p.start);
        GetWeekEndingDays(p.start, p.weekEnds);
        break;
    case SheetKind::Year: {
        // In January the year sheet covers the whole year before, not the few days of the new one.
        const int year = today.month == 1 ? today.year - 1 : today.year;
        p.start = DateVals(year, 1, 1);
        p.end = DateVals(year, 12, 31);
        break;
    }
    }
    p.startText = dateText(p.start);
    p.endText = dateText(p.end);
    return p;
}

// Gives the column of a stop date, or -1 when none fits. With week endings 5, 12, 19, 26 and 31,
// day 13 falls in column 2, the first ending not before it; in a year sheet July is column 6. A
// session across midnight counts wholly for the day it ended.
int columnOf(const Period& p, const std::string& stopDate)
{
    switch (p.kind) {
    case SheetKind::Week:
        return daysBetween(p.startText, stopDate);
    case SheetKind::Month: {
        const unsigned day = static_cast<unsigned>(std::atoi(stopDate.substr(6, 2).c_str()));
        for (int k = 0; k < 6; ++k)
            if (p.weekEnds[k] != 0 && p.weekEnds[k] >= day)
                return k;
        return -1;
    }
    case SheetKind::Year:
        return std::atoi(stopDate.substr(4, 2).c_str()) - 1;
    }
    return -1;
}

std::unique_ptr<NkUsageEntry>
makeEntry(SheetKind kind, const std::string& a, const std::string& j, const std::string& c)
{
    switch (kind) {
    case SheetKind::Week:
        return std::make_unique<NkWeekUsageEntry>(a, j, c);
    case SheetKind::Month:
        return std::make_unique<NkMonthUsageEntry>(a, j, c);
    case SheetKind::Year:
        break;
    }
    return std::make_unique<NkYearUsageEntry>(a, j, c);
}

void acctReport(SheetKind kind)
{
    NkFile file(GetJobAcctFilePath());
    if (!file.Exists() || !file.Open(CFile::modeRead)) {
        noRecords();
        return;
    }
    // An incomplete record at the end is not counted.
    const int n = static_cast<int>(file.GetLength() / AcctRecordLength);
    if (n == 0) {
        noRecords();
        return;
    }
    DateVals today;
    TimeVals clock;
    GetSystemDate(today);
    GetSystemTime(clock);
    const std::string todayText = dateText(today);
    char nowText[8];
    std::snprintf(nowText, sizeof nowText, "%02u%02u", unsigned(clock.hour) % 100u,
                  unsigned(clock.minute) % 100u);
    const Period period = periodOf(kind, today);

    auto readRecord = [&file](int index, AcctRecord& record) {
        // Widened before multiplying, so the offset is computed in 64 bits.
        file.Seek(static_cast<std::int64_t>(index) * AcctRecordLength, CFile::begin);
        return file.Read(record.bytes, AcctRecordLength) == AcctRecordLength;
    };

    // Checking pass, from the newest record back.
    std::vector<bool> selected(static_cast<std::size_t>(n), false);
    int stopIndex = 0; // the oldest record the collecting pass may read
    int count = 0;
    bool wantText = false, wantExcel = false;
    {
        tav::Progress progress(tav::res::loadString(43355), n);
        JobDecision decision;
        for (int i = n - 1; i >= 0; --i) {
            progress.update(n - i);
            AcctRecord r;
            if (!readRecord(i, r))
                break;
            std::string stopDate;
            switch (r.status()) {
            case AcctRecord::Abandoned:
                continue;
            case AcctRecord::Open:
                // Only the newest record can be the running session; its stop fields are still
                // blank, so today stands in. An open record further back has no known end and is
                // left out.
                if (i != n - 1)
                    continue;
                stopDate = todayText;
                break;
            case AcctRecord::Closed:
                stopDate = r.field(AcctRecord::StopDateAt, 8);
                break;
            default:
                PrintfMsgBoxStyle(tav::MbOk, tav::MbIconWarning, 43619,
                                  GetJobAcctFilePath().c_str(), static_cast<unsigned long>(i + 1));
                // An unknown status voids the whole report: the marks are cleared, and the empty
                // count leads to the no-records message below. The index is set to -1 because a
                // break here would leave just the switch.
                selected.assign(selected.size(), false);
                count = 0;
                wantText = wantExcel = false;
                i = -1;
                continue;
            }
            // Sessions are appended as they occur, so the first one that ended before the period
            // ends the search.
            if (stopDate < period.startText) {
                stopIndex = i;
                break;
            }
            // Newer than the period, as this year's sessions are for a year sheet made in January;
            // older records may still match, so the search goes on.
            if (stopDate > period.endText)
                continue;
            const std::string job = r.trimmed(AcctRecord::JobAt, AcctRecord::CodeWidth);
            // A job that turns up again after another one is looked up afresh. Deleting its text
            // sheet once more does no harm, as nothing is written until both passes are done.
            if (!decision.checked || job != decision.job) {
                decision = JobDecision();
                decision.job = job;
                decision.checked = true;
                if (tav::iequals(jobSetting(job, GetAcctFlagKey()), GetYesString())) {
                    const std::string ascii = workRelativeName(jobSetting(job, GetASCIIFileKey()));
                    if (tav::iequals(jobSetting(job, GetASCIIReportFlagKey()), GetYesString()) &&
                        !ascii.empty()) {
                        // The text sheet starts afresh.
                        NkFile::DeleteFileA(GetWorkPathPrefix() + ascii);
                        decision.selected = true;
                        wantText = true;
                    }
                    if (tav::iequals(jobSetting(job, GetExcelReportFlagKey()), GetYesString())) {
                        decision.selected = true;
                        wantExcel = true;
                    }
                }
            }
            if (decision.selected) {
                selected[static_cast<std::size_t>(i)] = true;
                ++count;
            }
        }
    }
    if (count == 0) {
        noRecords();
        return;
    }

    // Collecting pass.
    UsageSheet sheet;
    sheet.kind = kind;
    sheet.periodEnd = period.end;
    std::memcpy(sheet.weekEnds, period.weekEnds, sizeof sheet.weekEnds);
    {
        tav::Progress progress(tav::res::loadString(43356), n);
        for (int i = n - 1; i >= stopIndex; --i) {
            progress.update(n - i);
            // The checking pass kept just one mark per record, so each marked one is read again
            // here.
            if (!selected[static_cast<std::size_t>(i)])
                continue;
            AcctRecord r;
            if (!readRecord(i, r))
                continue;
            std::string stopDate = r.field(AcctRecord::StopDateAt, 8);
            std::string stopTime = r.field(AcctRecord::StopTimeAt, 4);
            // The running session counts up to the time taken at the start of the report.
            if (r.status() == AcctRecord::Open) {
                stopDate = todayText;
                stopTime = nowText;
            }
            const double seconds = std::difftime(localTime(stopDate, stopTime),
                                                 localTime(r.field(AcctRecord::StartDateAt, 8),
                                                           r.field(AcctRecord::StartTimeAt, 4)));
            // A stop before the start (a clock set back) counts nothing.
            const unsigned minutes = seconds > 0 ? static_cast<unsigned>(seconds / 60.0) : 0u;
            // Sessions without a full minute make no entry, so a case with nothing else gets no
            // row.
            if (minutes == 0)
                continue;
            const int column = columnOf(period, stopDate);
            // Keeps the index inside the entry's minutes, for instance when no week ending fits
            // the day.
            if (column < 0 || column >= (kind == SheetKind::Week    ? 7
                                         : kind == SheetKind::Month ? 6
                                                                    : 12))
                continue;
            std::string account = r.trimmed(AcctRecord::AccountAt, AcctRecord::AccountWidth);
            // Both writers take an empty previous account as the sign of the first entry; a truly
            // empty account would start a new header at every row.
            if (account.empty())
                account = "    ";
            auto entry =
                makeEntry(kind, account, r.trimmed(AcctRecord::JobAt, AcctRecord::CodeWidth),
                          r.trimmed(AcctRecord::CaseAt, AcctRecord::CodeWidth));
            auto at = sheet.entries.begin();
            // Finds the sorted place or an equal entry. Sessions of 30 and 45 minutes on one
            // Tuesday for the same account, job and case end up as a single entry with 75 in
            // column 1.
            while (at != sheet.entries.end() && (*at)->Compare(entry.get()) < 0)
                ++at;
            if (at != sheet.entries.end() && (*at)->Compare(entry.get()) == 0) {
                (*at)->minutes[static_cast<std::size_t>(column)] += minutes;
            } else {
                // Has to be set before the entry is moved into the list, as the pointer is empty
                // afterwards.
                entry->minutes[static_cast<std::size_t>(column)] = minutes;
                sheet.entries.insert(at, std::move(entry));
            }
        }
    }
    file.Close();
    if (wantText)
        WriteTextTimeSheets(sheet);
    if (wantExcel)
        WriteExcelTimeSheet(sheet);
}

} // namespace

// Fills the days on which the month's weeks end, the last always being the month's last day, and
// returns their number. A first Sunday on day 5 of 31 gives 5, 12, 19, 26, 31; on day 1 it gives
// 1, 8, 15, 22, 29, 31, which just fills the six slots. Unused slots stay zero and mark the end
// for UsageSheet::columns.
int GetWeekEndingDays(const DateVals& firstOfMonth, unsigned days[6])
{
    for (int k = 0; k < 6; ++k)
        days[k] = 0;
    DateVals monday, sunday, last;
    GetStartOfWeek(monday, firstOfMonth, 0);
    GetEndOfWeek(sunday, monday);
    GetEndOfMonth(last, firstOfMonth);
    unsigned day = static_cast<unsigned>(sunday.day);
    if (sunday.month != firstOfMonth.month)
        day = static_cast<unsigned>(last.day); // cannot happen for day 1 of a month
    int n = 0;
    // The last day itself is left to the step below; with "not greater" here, a month ending on a
    // Sunday would list it twice.
    while (n < 6 && day < static_cast<unsigned>(last.day)) {
        days[n++] = day;
        day += 7;
    }
    if (n < 6)
        days[n++] = static_cast<unsigned>(last.day);
    return n;
}

void AcctWeekReport()
{
    acctReport(SheetKind::Week);
}

void AcctMonthReport()
{
    acctReport(SheetKind::Month);
}

void AcctYTDReport()
{
    acctReport(SheetKind::Year);
}

} // namespace vq4
