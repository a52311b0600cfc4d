// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Calendar dates and times of day: the clock, texts in the user's short date form, parsing of
/// typed dates and the week and month steps of the usage time sheets.
///
/// All calendar arithmetic runs on the local calendar time at noon, so a change of daylight-saving
/// time never moves a date.
#pragma once

#include "platform/Object.h"
#include "platform/SystemTime.h"

#include <ctime>
#include <string>

/// A calendar date; all zero means that no date is set.
class DateVals : public CObject
{
public:
    DateVals(int year = 0, int month = 0, int day = 0);
    ~DateVals() override;

    /// Year, month and day into the record (cut to 16 bits), noon, no minutes, seconds or
    /// milliseconds; the day of the week is left as it is.
    void InitSYSTEMTIMEStruct(SYSTEMTIME& st) const;

    int year;  ///< four digits
    int month; ///< 1 to 12
    int day;   ///< 1 to 31
};

/// A time of day.
class TimeVals : public CObject
{
public:
    TimeVals(int hour = 0, int minute = 0, int second = 0);
    ~TimeVals() override;

    /// The date 5 September 1998 with this value's hour, minute and second, no milliseconds.
    void InitSYSTEMTIMEStruct(SYSTEMTIME& st) const;

    int hour;   ///< 0 to 23
    int minute; ///< 0 to 59
    int second; ///< 0 to 59
};

// Dates compare as the local instants of noon on each date, times as the instants of those times on
// 1 January 2000. Each answers 1 or 0.
int operator==(const DateVals& a, const DateVals& b);
int operator!=(const DateVals& a, const DateVals& b);
int operator<(const DateVals& a, const DateVals& b);
int operator>(const DateVals& a, const DateVals& b);
int operator<=(const DateVals& a, const DateVals& b);
int operator>=(const DateVals& a, const DateVals& b);
int operator==(const TimeVals& a, const TimeVals& b);
int operator!=(const TimeVals& a, const TimeVals& b);
int operator<(const TimeVals& a, const TimeVals& b);
int operator>(const TimeVals& a, const TimeVals& b);
int operator<=(const TimeVals& a, const TimeVals& b);
int operator>=(const TimeVals& a, const TimeVals& b);

/// Today's local date.
void GetSystemDate(DateVals& date);
/// Today's date in the short date form.
void GetSystemDate(std::string& text);
/// A date in the short date form.
void GetUserDate(std::string& text, const DateVals& date);
/// The current local hour, minute and second.
void GetSystemTime(TimeVals& time);
/// The current time in the time form without seconds.
void GetSystemTime(std::string& text);
/// A time in the time form without seconds.
void GetUserTime(std::string& text, const TimeVals& time);

/// The locale of every date and time text, taken once per process and cached.
unsigned long GetCurLCID();

/// The short date format: "sShortDate" of section "intl" of the platform's profile, or "mm/dd/yy".
/// Read on first use and again after FlushShortDateFormat.
const std::string& GetShortDateFormat();

/// Forgets the short date format, so that the next use reads it again (the settings flush calls
/// it).
void FlushShortDateFormat();

/// Parses a typed date in the field order of the short date format. 1 for a valid date or an empty
/// text (the date is then all zero), 0 otherwise with the date all zero.
int ParseDateString(DateVals& date, const std::string& text);

/// The Monday that starts the date's week; with previousEarly, early in the week (Monday to
/// Wednesday) the Monday of the week before.
void GetStartOfWeek(DateVals& result, const DateVals& date, int previousEarly);
/// The date plus six days (the date is taken as the start of a week).
void GetEndOfWeek(DateVals& result, const DateVals& date);
/// Day 1 of the date's month; with previousEarly, of the month of the date seven days before.
void GetStartOfMonth(DateVals& result, const DateVals& date, int previousEarly);
/// The last day of the date's month.
void GetEndOfMonth(DateVals& result, const DateVals& date);

const char* GetExcelTimeFormat();          ///< "[h]:mm", elapsed hours in a spreadsheet cell
const char* GetTimeFloatFormat();          ///< "%.0f:%02.0f", hours and minutes from two reals
const char* GetTimeUIntFormat();           ///< "%u:%02u", hours and minutes from two unsigned ints
const char* GetTimeSheetRowPrefixFormat(); ///< "%-8s %-8s", first two columns of a time-sheet row
const char* GetTimeSheetTotalsFormat();    ///< "%-8s Totals: ", head of a time-sheet total row

namespace tav {
/// The clock that the dates and times of day above read.
using ClockFn = std::time_t (*)();
/// Makes the clock answer from fn (null: the system's clock again), so that tests can set it.
void setClock(ClockFn fn);
} // namespace tav
