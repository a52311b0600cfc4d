// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dates and times: parsing typed dates, week and month steps, comparisons and texts.
#include "basekit/DateVals.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

// One row of the parser table: a typed text, the expected return value and the three date fields
// expected afterwards. Rows with a refused text expect 0, 0, 0, so a refusal has to clear the date
// and not merely report failure.
struct ParseCase
{
    const char* name;
    const char* text;
    // Compared with the return value by equality, so it must be exactly 0 or 1. A 1 does not
    // promise a real date: the empty text is accepted and gives the date 0, 0, 0.
    int ok;
    int year, month, day;
};

class ParseDate : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseDate, DefaultShortFormat)
{
    tav::test::TempHome home; // no WIN.INI: the format is "mm/dd/yy", month first
    // Flushed after the temporary home exists, so a format kept from an earlier test does not
    // decide the field order here.
    FlushShortDateFormat();
    const auto& c = GetParam();
    // Starts with non-zero fields; otherwise the zeros expected for refused and empty texts would
    // pass even if the parser wrote nothing.
    DateVals d(1, 2, 3);
    EXPECT_EQ(ParseDateString(d, c.text), c.ok);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
}

// Two-digit years land in both centuries: 99 gives 1999 and 05 gives 2005. A missing year gives
// 2000, but a missing day refuses the text. The last argument turns each row's name into the
// test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Dates,
    ParseDate,
    testing::Values(ParseCase {"TwoDigitYear99", "12/25/99", 1, 1999, 12, 25},
                    ParseCase {"TwoDigitYear05", "12/25/05", 1, 2005, 12, 25},
                    ParseCase {"FourDigitYear", "12/25/2005", 1, 2005, 12, 25},
                    ParseCase {"NoThirtiethFebruary", "2/30/04", 0, 0, 0, 0},
                    ParseCase {"LeapDay", "2/29/04", 1, 2004, 2, 29},
                    ParseCase {"NoLeapDayIn2003", "2/29/03", 0, 0, 0, 0},
                    ParseCase {"MissingYearIs2000", "12/25", 1, 2000, 12, 25},
                    ParseCase {"MonthAloneHasNoDay", "12", 0, 0, 0, 0},
                    ParseCase {"HyphensSeparate", "12-25-1999", 1, 1999, 12, 25},
                    ParseCase {"BlanksSeparate", "12 25 1999", 1, 1999, 12, 25},
                    ParseCase {"LettersSeparate", "x12y25z1999", 1, 1999, 12, 25},
                    ParseCase {"EmptyTextIsNoDate", "", 1, 0, 0, 0},
                    ParseCase {"NoDigits", "tomorrow", 0, 0, 0, 0},
                    ParseCase {"Month13", "13/01/99", 0, 0, 0, 0},
                    ParseCase {"BeyondCalendar", "1/1/2040", 0, 0, 0, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// One date with its expected week and month limits. The flag goes to the two start functions only;
// the end of the month is computed without it.
struct StepCase
{
    const char* name;
    DateVals date;
    // With 1, a date early in its period steps back to the period before. Tuesday 4 March 2003
    // then gives 24 February and 1 February, while 10 March, a Monday, gives 3 March but stays
    // with 1 March.
    int previousEarly;
    DateVals startOfWeek;
    DateVals startOfMonth;
    DateVals endOfMonth;
};

class WeekMonth : public testing::TestWithParam<StepCase>
{
};

TEST_P(WeekMonth, Steps)
{
    const auto& c = GetParam();
    DateVals r;
    GetStartOfWeek(r, c.date, c.previousEarly);
    EXPECT_TRUE(r == c.startOfWeek) << r.year << "-" << r.month << "-" << r.day;
    GetStartOfMonth(r, c.date, c.previousEarly);
    EXPECT_TRUE(r == c.startOfMonth) << r.year << "-" << r.month << "-" << r.day;
    GetEndOfMonth(r, c.date);
    EXPECT_TRUE(r == c.endOfMonth) << r.year << "-" << r.month << "-" << r.day;
}

// Calendar facts: 2 March 2003 was a Sunday, 4 March 2003 a Tuesday; 2004 is a leap year.
INSTANTIATE_TEST_SUITE_P(
    Calendar,
    WeekMonth,
    testing::Values(
        StepCase {"SundayLate", {2003, 3, 2}, 0, {2003, 2, 24}, {2003, 3, 1}, {2003, 3, 31}},
        StepCase {"SundayEarlyFlag", {2003, 3, 2}, 1, {2003, 2, 24}, {2003, 2, 1}, {2003, 3, 31}},
        StepCase {"Tuesday", {2003, 3, 4}, 0, {2003, 3, 3}, {2003, 3, 1}, {2003, 3, 31}},
        StepCase {"TuesdayEarlyFlag", {2003, 3, 4}, 1, {2003, 2, 24}, {2003, 2, 1}, {2003, 3, 31}},
        StepCase {"MarchTenth", {2003, 3, 10}, 1, {2003, 3, 3}, {2003, 3, 1}, {2003, 3, 31}},
        StepCase {"LeapFebruary", {2004, 2, 10}, 0, {2004, 2, 9}, {2004, 2, 1}, {2004, 2, 29}},
        StepCase {"December", {2003, 12, 17}, 0, {2003, 12, 15}, {2003, 12, 1}, {2003, 12, 31}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(DateVals, EndOfWeekAndComparisons)
{
    DateVals r;
    // Weeks run from Monday to Sunday. 29 December 2003 is a Monday, so the end lies six days on
    // and crosses both the month and the year.
    GetEndOfWeek(r, DateVals(2003, 12, 29));
    EXPECT_TRUE(r == DateVals(2004, 1, 4));
    // The earlier date has the larger day, so the result is right only if the month is compared
    // before the day.
    EXPECT_EQ(DateVals(2003, 1, 31) < DateVals(2003, 2, 1), 1);
    EXPECT_EQ(DateVals(2003, 1, 31) >= DateVals(2003, 2, 1), 0);
    EXPECT_EQ(TimeVals(23, 59, 59) > TimeVals(0, 0, 0), 1);
    EXPECT_EQ(TimeVals(0, 0, 0) < TimeVals(23, 59, 59), 1);
    EXPECT_EQ(TimeVals(10, 0, 0) != TimeVals(10, 0, 1), 1);
}

TEST(DateVals, SystemTimeRecordsAndTexts)
{
    tav::test::TempHome home;
    FlushShortDateFormat();
    SYSTEMTIME st;
    // A marker value: 25 December 2005 was a Sunday, which a computed weekday would store as 0, so
    // a 3 afterwards shows that the field was left alone.
    st.wDayOfWeek = 3;
    DateVals(2005, 12, 25).InitSYSTEMTIMEStruct(st);
    EXPECT_EQ(st.wYear, 2005);
    EXPECT_EQ(st.wHour, 12);
    EXPECT_EQ(st.wDayOfWeek, 3); // untouched
    // A time has no date of its own, so the record gets the fixed date 5 September 1998 in place
    // of the 2005 date written above.
    TimeVals(7, 8, 9).InitSYSTEMTIMEStruct(st);
    EXPECT_EQ(st.wYear, 1998);
    EXPECT_EQ(st.wMonth, 9);
    EXPECT_EQ(st.wDay, 5);
    EXPECT_EQ(st.wSecond, 9);

    std::string text;
    GetUserDate(text, DateVals(2005, 12, 25));
    EXPECT_EQ(text, "12/25/05");
    GetUserTime(text, TimeVals(7, 8, 9));
    // Hours and minutes are padded to two digits and the seconds, 9 here, are dropped.
    EXPECT_EQ(text, "07:08");
    EXPECT_EQ(GetCurLCID(), GetCurLCID());
    EXPECT_STREQ(GetTimeFloatFormat(), "%.0f:%02.0f");
    EXPECT_STREQ(GetTimeSheetTotalsFormat(), "%-8s Totals: ");
}

TEST(DateVals, ShortFormatFromProfileIsUsedForTexts)
{
    tav::test::TempHome home;
    // The profile must be written before the flush, so that the next request for the format finds
    // it.
    home.writeFile("windows/WIN.INI", "[intl]\r\nsShortDate=dd.MM.yyyy\r\n");
    FlushShortDateFormat();
    EXPECT_EQ(GetShortDateFormat(), "dd.MM.yyyy");
    std::string text;
    GetUserDate(text, DateVals(2003, 3, 4));
    EXPECT_EQ(text, "04.03.2003");
    // Keeps this test's day-first format from reaching later tests in the same process.
    FlushShortDateFormat();
}

} // namespace
