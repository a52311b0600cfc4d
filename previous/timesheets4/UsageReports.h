// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rows of the time sheets: minutes per account, job and case and per column of the period
/// (a weekday, a week of the month or a month of the year), collected from the accounting file,
/// and the writers of the text and workbook sheets.
#pragma once

#include "basekit/DateVals.h"
#include "basekit/NkObject.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

class NkExcelWorkBook;

class NkUsageEntry : public NkObject
{
public:
    NkUsageEntry(int columns,
                 const std::string& account,
                 const std::string& job,
                 const std::string& caseCode);
    /// By account, then job, then case, byte by byte; 0 for equal keys.
    int Compare(const NkObject* other) const override;

    std::string account;
    std::string job;
    std::string caseCode;
    std::vector<unsigned> minutes;
};

class NkWeekUsageEntry : public NkUsageEntry
{
public:
    NkWeekUsageEntry(const std::string& a, const std::string& j, const std::string& c)
        : NkUsageEntry(7, a, j, c)
    {}
};

class NkMonthUsageEntry : public NkUsageEntry
{
public:
    NkMonthUsageEntry(const std::string& a, const std::string& j, const std::string& c)
        : NkUsageEntry(6, a, j, c)
    {}
};

class NkYearUsageEntry : public NkUsageEntry
{
public:
    NkYearUsageEntry(const std::string& a, const std::string& j, const std::string& c)
        : NkUsageEntry(12, a, j, c)
    {}
};

/// The three time sheets.
enum class SheetKind
{
    Week,
    Month,
    Year
};

/// A time sheet's rows in key order, its period end and, for a month, its week-ending days (six
/// places, 0 where unused).
struct UsageSheet
{
    SheetKind kind = SheetKind::Week;
    std::vector<std::unique_ptr<NkUsageEntry>> entries;
    DateVals periodEnd;
    unsigned weekEnds[6] = {0, 0, 0, 0, 0, 0};
    int columns() const;
};

/// The week-ending days of a month (the Sunday of the week that holds day 1, every seventh day
/// after it and the month's last day); the number of days.
int GetWeekEndingDays(const DateVals& firstOfMonth, unsigned days[6]);

/// Writes the text sheets into the files the jobs name and shows each file.
void WriteTextTimeSheets(const UsageSheet& sheet);
/// Describes the workbook of the sheet: one new worksheet with its cells and number format.
void BuildExcelTimeSheet(const UsageSheet& sheet, NkExcelWorkBook& book);
/// Describes the workbook of the sheet and hands it to the spreadsheet program.
void WriteExcelTimeSheet(const UsageSheet& sheet);

} // namespace vq4
