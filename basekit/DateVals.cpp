// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Calendar dates and times of day.
#include "basekit/DateVals.h"

#include "platform/Profile.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>

namespace {

constexpr unsigned long UserDefaultLocale = 0x0400;

unsigned long s_lcid = 0;
std::optional<std::string> s_shortDateFormat;

// Field order of typed dates, fixed at the first parse: for each of the first three numbers, which
// field it fills ('d', 'm', 'y'), or 0 when the format names no field there.
bool s_orderKnown = false;
char s_order[3] = {0, 0, 0};

tav::ClockFn s_clock = nullptr;

/// The clock's time: the system's unless a test has set its own.
std::time_t now()
{
    return s_clock ? s_clock() : std::time(nullptr);
}

/// The local instant of noon on a date, normalised by the C library.
std::time_t noonOf(int year, int month, int day)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::tm localOf(std::time_t when)
{
    std::tm t {};
    localtime_r(&when, &t);
    return t;
}

void setFrom(DateVals& date, const std::tm& t)
{
    date.year = t.tm_year + 1900;
    date.month = t.tm_mon + 1;
    date.day = t.tm_mday;
}

/// The date shifted by a number of days, read back from the local calendar.
void addDays(DateVals& result, const DateVals& date, int days)
{
    setFrom(result, localOf(noonOf(date.year, date.month, date.day + days)));
}

long timeKey(const TimeVals& t)
{
    return (t.hour * 60L + t.minute) * 60L + t.second;
}

long dateKey(const DateVals& d)
{
    return static_cast<long>(noonOf(d.year, d.month, d.day));
}

const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// Formats a date with a short-date picture: runs of d, M (or m) and y give the day, month and
/// year; two letters pad to two digits, three letters of M give the month's short name, y and yy
/// give the last two digits of the year, yyy and more all four; other characters are copied.
std::string formatDate(const std::string& picture, int year, int month, int day)
{
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower != 'd' && lower != 'm' && lower != 'y') {
            out += c;
            ++i;
            continue;
        }
        std::size_t run = 0;
        while (i + run < picture.size() &&
               std::tolower(static_cast<unsigned char>(picture[i + run])) == lower)
            ++run;
        i += run;
        char buffer[16];
        if (lower == 'd')
            std::snprintf(buffer, sizeof buffer, run >= 2 ? "%02d" : "%d", day);
        else if (lower == 'm' && run >= 3 && month >= 1 && month <= 12)
            std::snprintf(buffer, sizeof buffer, "%s", MonthNames[month - 1]);
        else if (lower == 'm')
            std::snprintf(buffer, sizeof buffer, run >= 2 ? "%02d" : "%d", month);
        else if (run >= 3)
            std::snprintf(buffer, sizeof buffer, "%04d", year);
        else
            std::snprintf(buffer, sizeof buffer, "%02d", ((year % 100) + 100) % 100);
        out += buffer;
    }
    return out;
}

std::string formatTime(int hour, int minute)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", hour, minute);
    return buffer;
}

bool isDateLetter(char c)
{
    return c == 'D' || c == 'd' || c == 'M' || c == 'm' || c == 'Y' || c == 'y';
}

void deriveFieldOrder()
{
    const std::string& format = GetShortDateFormat();
    std::size_t i = 0;
    for (int position = 0; position < 3; ++position) {
        while (i < format.size() && !isDateLetter(format[i]))
            ++i;
        if (i >= format.size())
            break;
        s_order[position] = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        while (i < format.size() && isDateLetter(format[i]))
            ++i;
    }
    s_orderKnown = true;
}

} // namespace

DateVals::DateVals(int year_, int month_, int day_)
    : year(year_)
    , month(month_)
    , day(day_)
{}

DateVals::~DateVals() = default;

void DateVals::InitSYSTEMTIMEStruct(SYSTEMTIME& st) const
{
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    st.wDay = static_cast<std::uint16_t>(day);
    st.wHour = 12;
    st.wMinute = 0;
    st.wSecond = 0;
    st.wMilliseconds = 0;
}

TimeVals::TimeVals(int hour_, int minute_, int second_)
    : hour(hour_)
    , minute(minute_)
    , second(second_)
{}

TimeVals::~TimeVals() = default;

void TimeVals::InitSYSTEMTIMEStruct(SYSTEMTIME& st) const
{
    st.wYear = 1998;
    st.wMonth = 9;
    st.wDay = 5;
    st.wHour = static_cast<std::uint16_t>(hour);
    st.wMinute = static_cast<std::uint16_t>(minute);
    st.wSecond = static_cast<std::uint16_t>(second);
    st.wMilliseconds = 0;
}

int operator==(const DateVals& a, const DateVals& b)
{
    return dateKey(a) == dateKey(b);
}
int operator!=(const DateVals& a, const DateVals& b)
{
    return dateKey(a) != dateKey(b);
}
int operator<(const DateVals& a, const DateVals& b)
{
    return dateKey(a) < dateKey(b);
}
int operator>(const DateVals& a, const DateVals& b)
{
    return dateKey(a) > dateKey(b);
}
int operator<=(const DateVals& a, const DateVals& b)
{
    return dateKey(a) <= dateKey(b);
}
int operator>=(const DateVals& a, const DateVals& b)
{
    return dateKey(a) >= dateKey(b);
}
int operator==(const TimeVals& a, const TimeVals& b)
{
    return timeKey(a) == timeKey(b);
}
int operator!=(const TimeVals& a, const TimeVals& b)
{
    return timeKey(a) != timeKey(b);
}
int operator<(const TimeVals& a, const TimeVals& b)
{
    return timeKey(a) < timeKey(b);
}
int operator>(const TimeVals& a, const TimeVals& b)
{
    return timeKey(a) > timeKey(b);
}
int operator<=(const TimeVals& a, const TimeVals& b)
{
    return timeKey(a) <= timeKey(b);
}
int operator>=(const TimeVals& a, const TimeVals& b)
{
    return timeKey(a) >= timeKey(b);
}

void GetSystemDate(DateVals& date)
{
    setFrom(date, localOf(now()));
}

void GetSystemDate(std::string& text)
{
    DateVals today;
    GetSystemDate(today);
    GetUserDate(text, today);
}

void GetUserDate(std::string& text, const DateVals& date)
{
    GetCurLCID();
    text = formatDate(GetShortDateFormat(), date.year, date.month, date.day);
}

void GetSystemTime(TimeVals& time)
{
    const std::tm t = localOf(now());
    time = TimeVals(t.tm_hour, t.tm_min, t.tm_sec);
}

void GetSystemTime(std::string& text)
{
    TimeVals now;
    GetSystemTime(now);
    GetUserTime(text, now);
}

void GetUserTime(std::string& text, const TimeVals& time)
{
    GetCurLCID();
    text = formatTime(time.hour, time.minute);
}

unsigned long GetCurLCID()
{
    if (s_lcid == 0)
        s_lcid = UserDefaultLocale;
    return s_lcid;
}

const std::string& GetShortDateFormat()
{
    if (!s_shortDateFormat) {
        std::string format = tav::profile::getString("WIN.INI", "intl", "sShortDate", "");
        if (format.size() > 260)
            format.resize(260);
        s_shortDateFormat = format.empty() ? std::string("mm/dd/yy") : format;
    }
    return *s_shortDateFormat;
}

void FlushShortDateFormat()
{
    s_shortDateFormat.reset();
}

int ParseDateString(DateVals& date, const std::string& text)
{
    date = DateVals(0, 0, 0);
    if (text.empty())
        return 1;
    if (!s_orderKnown)
        deriveFieldOrder();

    int fields[3] = {0, 0, 0}; // day, month, year
    std::size_t i = 0;
    for (int position = 0; position < 3; ++position) {
        while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        if (i >= text.size())
            break;
        long value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            if (value < 100000000)
                value = value * 10 + (text[i] - '0');
            ++i;
        }
        switch (s_order[position]) {
        case 'd':
            fields[0] = static_cast<int>(value);
            break;
        case 'm':
            fields[1] = static_cast<int>(value);
            break;
        case 'y':
            fields[2] = static_cast<int>(value);
            break;
        default:
            break; // the format names no field here: read and ignored
        }
    }

    int year = fields[2];
    if (year < 70)
        year += 2000;
    else if (year < 100)
        year += 1900;
    // The calendar time holds 1970 to 2037 only; other years are not dates here.
    if (year < 1970 || year > 2037)
        return 0;

    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = fields[1] - 1;
    t.tm_mday = fields[0];
    t.tm_isdst = -1;
    if (std::mktime(&t) == static_cast<std::time_t>(-1))
        return 0;
    if (t.tm_year != year - 1900 || t.tm_mon != fields[1] - 1 || t.tm_mday != fields[0])
        return 0;
    date = DateVals(year, fields[1], fields[0]);
    return 1;
}

void GetStartOfWeek(DateVals& result, const DateVals& date, int previousEarly)
{
    const std::tm t = localOf(noonOf(date.year, date.month, date.day));
    int n = (t.tm_wday + 6) % 7; // Monday 0 .. Sunday 6
    if (previousEarly && n <= 2)
        n += 7;
    addDays(result, date, -n);
}

void GetEndOfWeek(DateVals& result, const DateVals& date)
{
    addDays(result, date, 6);
}

void GetStartOfMonth(DateVals& result, const DateVals& date, int previousEarly)
{
    DateVals from = date;
    if (previousEarly)
        addDays(from, date, -7);
    result = DateVals(from.year, from.month, 1);
}

void GetEndOfMonth(DateVals& result, const DateVals& date)
{
    const DateVals firstOfNext =
        date.month >= 12 ? DateVals(date.year + 1, 1, 1) : DateVals(date.year, date.month + 1, 1);
    addDays(result, firstOfNext, -1);
}

const char* GetExcelTimeFormat()
{
    return "[h]:mm";
}
const char* GetTimeFloatFormat()
{
    return "%.0f:%02.0f";
}
const char* GetTimeUIntFormat()
{
    return "%u:%02u";
}
const char* GetTimeSheetRowPrefixFormat()
{
    return "%-8s %-8s";
}
const char* GetTimeSheetTotalsFormat()
{
    return "%-8s Totals: ";
}

void tav::setClock(ClockFn clock)
{
    s_clock = clock;
}
