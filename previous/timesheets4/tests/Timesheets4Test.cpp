// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Usage accounting on a clock the test sets: the session records, the week, month and
/// year-to-date text sheets against sums worked out in the test, the corrupt-record and
/// no-record messages, and the cleanup of old records.
#include "basekit/DateVals.h"
#include "basekit/DocHelpers.h"
#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "previous/automation4/ExcelExecute4.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/testing/PreviousJob.h"
#include "previous/timesheets4/JobAcct.h"
#include "previous/timesheets4/UsageReports.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>

namespace {

std::time_t s_now = 0;
std::time_t testClock()
{
    return s_now;
}

void setClock(int y, int mo, int d, int h, int mi)
{
    std::tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_isdst = -1;
    s_now = std::mktime(&t);
    tav::setClock(testClock);
}

/// One record as the Part's layout has it, written out field by field.
std::string record(const char* account,
                   const char* job,
                   const char* caseCode,
                   const char* start,
                   const char* stop,
                   char status)
{
    char text[100];
    std::snprintf(text, sizeof text, "%-12s %-8s %-8s%19s%-8.8s %-4.4s  %-8.8s %-4.4s  %c\r\n",
                  account, job, caseCode, "", start, start + 9, stop, stop[0] ? stop + 9 : "",
                  status);
    return text;
}

class Accounting : public PreviousHome
{
protected:
    Accounting()
    {
        // The texts and job-system steps the programs install at start-up.
        vq4::InstallTimeSheets();
        useProfile();
        useJob();
        vq4::SetSysString("AcctNS", "No");
        m_acc = m_work + "/VQ4WORK.ACC";
    }
    ~Accounting() override { tav::setClock(nullptr); }

    /// A job of the work folder with its accounting settings.
    void job(const std::string& code, const std::string& settings)
    {
        tav::createDirectory(m_work + "/" + code);
        tav::writeFileAtomic(m_work + "/" + code + "/VQ4JOB.CFG", "[$BASECASE$]\r\n" + settings);
    }
    std::string acc() const
    {
        std::string text;
        tav::readFile(m_acc, text);
        return text;
    }
    std::string file(const std::string& name) const
    {
        std::string text;
        tav::readFile(m_work + "/" + name, text);
        return text;
    }
    std::string m_acc;
};

} // namespace

TEST_F(Accounting, SessionRecordsAreOpenedClosedAbandonedAndRemoved)
{
    job("JOB1", "AcctFlag=Yes\r\nAcctCode=ACC1\r\n");
    setClock(2026, 3, 3, 9, 15);
    vq4::StartJobAcct();
    EXPECT_EQ(acc(), record("ACC1", "JOB1", "JOB1", "20260303 0915", "", '1'));
    EXPECT_EQ(acc().size(), 82u);

    // The code in force at the end is charged.
    vq4::SetJobAcctCode("NEWCODE12345XYZ");
    setClock(2026, 3, 3, 10, 45);
    vq4::StopJobAcct();
    EXPECT_EQ(acc(), record("NEWCODE12345", "JOB1", "JOB1", "20260303 0915", "20260303 1045", '2'));

    // A session still open when the next starts is abandoned.
    setClock(2026, 3, 3, 11, 0);
    vq4::StartJobAcct();
    setClock(2026, 3, 3, 11, 30);
    vq4::StartJobAcct();
    ASSERT_EQ(acc().size(), 246u);
    EXPECT_EQ(acc().substr(82, 82),
              record("NEWCODE12345", "JOB1", "JOB1", "20260303 1100", "", '3'));
    // Closed in the minute it started: the record goes.
    vq4::StopJobAcct();
    EXPECT_EQ(acc().size(), 164u);

    // A partial record at the end is overwritten.
    tav::writeFileAtomic(m_acc, record("A", "JOB1", "C", "20260101 0000", "20260101 0100", '2') +
                                    std::string(18, 'x'));
    vq4::StartJobAcct();
    EXPECT_EQ(acc().size(), 164u);

    // Tracking off: neither call touches the file.
    vq4::SetJobAcctFlag(0);
    const std::string before = acc();
    vq4::StartJobAcct();
    setClock(2026, 3, 3, 12, 0);
    vq4::StopJobAcct();
    EXPECT_EQ(acc(), before);
}

namespace {

/// The week of Monday 23 February to Sunday 1 March 2026, seen on Tuesday 3 March: two jobs, a
/// session over midnight, one on the Sunday of March, an abandoned one, one after the week and one
/// before it (where the reading stops).
void weekRecords(const std::string& path)
{
    tav::writeFileAtomic(
        path, record("ACC1", "JOB1", "CASE1", "20260201 0800", "20260222 0900", '2') +     // stops
                  record("ACC1", "JOB1", "CASE1", "20260223 0900", "20260223 1030", '2') + // 90
                  record("ACC1", "JOB1", "CASE1", "20260224 2300", "20260225 0115", '2') + // 135
                  record("ACC1", "JOB1", "CASE2", "20260227 0800", "", '3') +
                  record("ACC1", "JOB1", "CASE2", "20260301 1000", "20260301 1200", '2') + // 120
                  record("ACC1", "JOB1", "CASE1", "20260224 0800", "20260224 0830", '2') + // 30
                  record("ACC2", "JOB2", "BASE", "20260226 1000", "20260226 1100", '2') +
                  record("ACC1", "JOB1", "CASE1", "20260302 1000", "20260302 1100", '2'));
}

std::string under(int columns, const char* piece)
{
    std::string line(17, ' ');
    for (int k = 0; k <= columns; ++k)
        line += piece;
    return line + "\r\n";
}

} // namespace

TEST_F(Accounting, WeekSheetHoldsTheMinutesOfThePreviousWeekRunOnATuesday)
{
    job("JOB1", "AcctFlag=Yes\r\nRptASCII=Yes\r\nASCIIFile=week.txt\r\n");
    job("JOB2", "AcctFlag=Yes\r\n"); // no sheet asked for: not reported
    weekRecords(m_acc);
    tav::writeFileAtomic(m_work + "/week.txt", "an old sheet\r\n");
    setClock(2026, 3, 3, 14, 0);
    vq4::AcctWeekReport();
    std::string end;
    GetUserDate(end, DateVals(2026, 3, 1));
    // Worked out: CASE1 Mon 90, Tue 30, Wed 135 (over midnight: the stop day); CASE2 Sun 120.
    const std::string expected =
        "\r\n" + std::string(17, ' ') + "Tavrino Usage Report for the Week Ending " + end +
        "\r\n\r\n"
        "Acc: ACC1             Mon     Tue     Wed     Thu     Fri     Sat     Sun   Total\r\n" +
        under(7, "  ------") +
        "\r\n"
        "JOB1     CASE1       1:30    0:30    2:15    0:00    0:00    0:00    0:00    4:15\r\n"
        "         CASE2       0:00    0:00    0:00    0:00    0:00    0:00    2:00    2:00\r\n" +
        under(7, "  ------") +
        "JOB1     Totals:     1:30    0:30    2:15    0:00    0:00    0:00    2:00    6:15\r\n"
        "\r\n";
    EXPECT_EQ(file("week.txt"), expected);
    // Shown in a report window.
    auto* shownDoc = dynamic_cast<NkRptDoc*>(GetNewDocument());
    ASSERT_NE(shownDoc, nullptr);
    EXPECT_NE(shownDoc->GetTitle().find("week.txt"), std::string::npos);
}

TEST_F(Accounting, MonthAndYearSheets)
{
    job("JOB1", "AcctFlag=Yes\r\nRptASCII=Yes\r\nASCIIFile=month.txt\r\n");
    weekRecords(m_acc);
    // Run on 5 March: 7 days before is in February, which began on a Sunday: weeks end on the
    // 1st, 8th, 15th, 22nd and 28th.
    unsigned days[6];
    EXPECT_EQ(vq4::GetWeekEndingDays(DateVals(2026, 2, 1), days), 5);
    EXPECT_EQ(std::vector<unsigned>(days, days + 6), (std::vector<unsigned> {1, 8, 15, 22, 28, 0}));
    // A 31-day month starting on a Wednesday (July 2026): 5, 12, 19, 26, 31.
    EXPECT_EQ(vq4::GetWeekEndingDays(DateVals(2026, 7, 1), days), 5);
    EXPECT_EQ(std::vector<unsigned>(days, days + 6),
              (std::vector<unsigned> {5, 12, 19, 26, 31, 0}));
    setClock(2026, 3, 5, 9, 0);
    vq4::AcctMonthReport();
    const std::string month = file("month.txt");
    // CASE1: the week ending the 22nd holds the session that stopped on the 22nd (1 Feb 08:00 to
    // 22 Feb 09:00: 21 days and 1 hour, 30300 minutes); the week ending the 28th 90 + 135 + 30.
    EXPECT_NE(month.find("Acc: ACC1         W/E 0201 W/E 0208 W/E 0215 W/E 0222 W/E 0228   Total"),
              std::string::npos)
        << month;
    EXPECT_NE(month.find("JOB1     CASE1        0:00     0:00     0:00   505:00     4:15   509:15"),
              std::string::npos)
        << month;

    job("JOB1", "AcctFlag=Yes\r\nRptASCII=Yes\r\nASCIIFile=year.txt\r\n");
    // A session of 61000 minutes (42 days and 8 h 40 min) in February; the page of 80 columns is
    // narrower than the year's 108: the table is split in halves.
    tav::writeFileAtomic(
        m_acc, record("ACC1", "JOB1", "BIG", "20260101 0000", "20260212 0840", '2') +
                   record("ACC1", "JOB1", "SMALL", "20260301 0000", "20260302 0100", '2'));
    setClock(2026, 3, 3, 9, 0);
    vq4::AcctYTDReport();
    const std::string year = file("year.txt");
    EXPECT_NE(year.find("Acc: ACC1            Jan    Feb    Mar    Apr    May    Jun\r\n"),
              std::string::npos)
        << year;
    EXPECT_NE(year.find("JOB1     BIG        0:00 1016:40   0:00   0:00   0:00   0:00\r\n"),
              std::string::npos)
        << year;
    // Second half: July to December and the total; 61000 minutes print as (61000 + 30) / 60 h.
    EXPECT_NE(year.find("Acc: ACC1            Jul    Aug    Sep    Oct    Nov    Dec  Total\r\n"),
              std::string::npos)
        << year;
    EXPECT_NE(year.find("JOB1     BIG        0:00   0:00   0:00   0:00   0:00   0:00   1017\r\n"),
              std::string::npos)
        << year;
    // 1500 minutes: 25:00; the group: 62500 minutes, 1042 h.
    EXPECT_NE(year.find("         SMALL      0:00   0:00   0:00   0:00   0:00   0:00  25:00\r\n"),
              std::string::npos)
        << year;
    EXPECT_NE(year.find("JOB1     Totals:    0:00   0:00   0:00   0:00   0:00   0:00   1042\r\n"),
              std::string::npos)
        << year;
    EXPECT_FALSE(tav::fileExists(m_work + "/$$ACCRPT.TMP"));
}

TEST_F(Accounting, CorruptRecordAndNoRecordsAreReportedAndNoSheetIsWritten)
{
    job("JOB1", "AcctFlag=Yes\r\nRptASCII=Yes\r\nASCIIFile=week.txt\r\n");
    std::string text;
    for (int i = 1; i <= 8; ++i)
        text += record("ACC1", "JOB1", "C", "20260223 0900", "20260223 1000", i == 7 ? 'X' : '2');
    tav::writeFileAtomic(m_acc, text);
    tav::writeFileAtomic(m_work + "/week.txt", "old\r\n");
    setClock(2026, 3, 3, 14, 0);
    vq4::AcctWeekReport();
    EXPECT_TRUE(shown("line number:  7"));
    EXPECT_TRUE(shown("There are no accounting records"));
    // The sheet of the newer records' job was deleted before the corrupt record was met.
    EXPECT_FALSE(tav::fileExists(m_work + "/week.txt"));
    EXPECT_EQ(acc(), text);

    // No file at all, and a job that asks for no sheet.
    tav::headlessHost().clear();
    tav::deleteFile(m_acc);
    vq4::AcctWeekReport();
    EXPECT_TRUE(shown("There are no accounting records"));
    job("JOB1", "AcctFlag=Yes\r\nRptASCII=No\r\n");
    tav::writeFileAtomic(m_acc, record("ACC1", "JOB1", "C", "20260223 0900", "20260223 1000", '2'));
    tav::headlessHost().clear();
    vq4::AcctWeekReport();
    EXPECT_TRUE(shown("There are no accounting records"));

    // A sheet file that would leave the work folder is never touched.
    const std::string outside = m_home.path() + "/outside.txt";
    tav::writeFileAtomic(outside, "keep\r\n");
    job("JOB1", "AcctFlag=Yes\r\nRptASCII=Yes\r\nASCIIFile=../outside.txt\r\n");
    vq4::AcctWeekReport();
    EXPECT_TRUE(tav::fileExists(outside));
}

TEST_F(Accounting, CleanupMovesOldRecordsAndThoseOfRemovedJobs)
{
    job("JOB1", "");
    job("JOB2", "");
    std::string text, kept, moved;
    const struct
    {
        const char* job;
        const char* start;
        bool removed;
    } rows[] = {
        {"JOB1", "20251230 0900", true},  {"JOB1", "20260105 0900", false},
        {"GONE", "20260106 0900", true},  {"JOB2", "20260107 0900", false},
        {"", "20260108 0900", false},     {"JOB1", "20260109 0900", false},
        {"JOB2", "20251231 0900", true},  {"JOB2", "20260110 0900", false},
        {"JOB1", "20260111 0900", false}, {"JOB1", "20260112 0900", false},
    };
    for (const auto& r : rows) {
        const std::string rec = record("A", r.job, "C", r.start, "20260301 1000", '2');
        text += rec;
        (r.removed ? moved : kept) += rec;
    }
    tav::writeFileAtomic(m_acc, text);
    setClock(2026, 3, 3, 9, 0);
    // Declined: nothing changes.
    host().queueAnswer(tav::IdNo);
    vq4::CleanupTimeSheetData();
    EXPECT_EQ(acc(), text);
    EXPECT_FALSE(tav::fileExists(m_work + "/VQ4WORK.OLD"));

    host().queueAnswer(tav::IdYes);
    vq4::CleanupTimeSheetData();
    EXPECT_EQ(acc().size(), 574u);
    EXPECT_EQ(acc(), kept);
    EXPECT_EQ(file("VQ4WORK.OLD").size(), 246u);
    EXPECT_EQ(file("VQ4WORK.OLD"), moved);
    EXPECT_TRUE(shown("ACCOUNTING FILE CLEANUP"));

    // Run in January: the cut-off is 1 January of the year before, so last year's records stay.
    tav::writeFileAtomic(m_acc, record("A", "JOB1", "C", "20250105 0900", "20250105 1000", '2'));
    setClock(2026, 1, 20, 9, 0);
    host().queueAnswer(tav::IdYes);
    vq4::CleanupTimeSheetData();
    EXPECT_EQ(acc().size(), 82u);
    // Nothing removed: the side file keeps the last run's records.
    EXPECT_EQ(file("VQ4WORK.OLD"), moved);
}

TEST_F(Accounting, JobStartUpAndShutDownOpenAndCloseTheRecord)
{
    useSystemFolder();
    job("JOB1", "AcctFlag=Yes\r\nAcctCode=ACC1\r\n");
    setClock(2026, 3, 3, 8, 0);
    vq4::SystemStartup(0);
    EXPECT_EQ(acc(), record("ACC1", "JOB1", "JOB1", "20260303 0800", "", '1'));
    setClock(2026, 3, 3, 9, 5);
    vq4::SystemShutdown();
    EXPECT_EQ(acc(), record("ACC1", "JOB1", "JOB1", "20260303 0800", "20260303 0905", '2'));
    // A second shut-down closes nothing more.
    vq4::SystemShutdown();
    EXPECT_EQ(acc().size(), 82u);
}

namespace {

/// The cells of a workbook's only sheet by name.
std::map<std::string, std::string> cellsOf(vq4::NkExcelWorkBook& book)
{
    std::map<std::string, std::string> cells;
    auto* sheet = dynamic_cast<vq4::NkExcelWorkSheet*>(book.m_sheets.at(0).get());
    for (const auto& c : sheet->m_inCells)
        cells[c->GetName()] = c->GetValue().text;
    return cells;
}

} // namespace

TEST_F(Accounting, WorkbookSheetHoldsTheTextSheetsBlocksAsCells)
{
    vq4::UsageSheet week;
    week.kind = vq4::SheetKind::Week;
    week.periodEnd = DateVals(2026, 3, 1);
    for (const char* c : {"CASE1", "CASE2"}) {
        week.entries.push_back(std::make_unique<vq4::NkWeekUsageEntry>("ACC1", "1234", c));
        week.entries.back()->minutes[0] = 90;
    }
    vq4::NkExcelWorkBook book;
    vq4::BuildExcelTimeSheet(week, book);
    EXPECT_TRUE(book.m_path.empty());
    EXPECT_EQ(book.m_create, 1);
    EXPECT_EQ(book.m_calcMode, -4105);
    EXPECT_EQ(book.m_recalc, std::vector<std::string> {"WEEKSHEET"});
    auto* sheet = dynamic_cast<vq4::NkExcelWorkSheet*>(book.m_sheets.at(0).get());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->m_name, "WEEKSHEET");
    ASSERT_EQ(sheet->m_formats.size(), 1u);
    EXPECT_EQ(sheet->m_formats[0]->m_first + ":" + sheet->m_formats[0]->m_last, "A1:U1000");
    EXPECT_EQ(sheet->m_formats[0]->m_format, "[h]:mm");
    std::map<std::string, std::string> cells = cellsOf(book);
    std::string end;
    GetUserDate(end, week.periodEnd);
    EXPECT_EQ(cells["E4"], "Tavrino Usage Report for the Week Ending " + end);
    EXPECT_EQ(cells["A6"], "Account:");
    EXPECT_EQ(cells["C6"], "'ACC1");
    EXPECT_EQ(cells["E6"], "Mon");
    EXPECT_EQ(cells["K6"], "Sun");
    EXPECT_EQ(cells["L6"], "Total");
    EXPECT_EQ(cells["A7"], "JobCode");
    EXPECT_EQ(cells["C7"], "CaseCode");
    EXPECT_EQ(cells["E7"], "----------------");
    EXPECT_EQ(cells["L7"], "----------------");
    EXPECT_EQ(cells["A9"], "'1234"); // a job code of digits stays text
    EXPECT_EQ(cells["C9"], "'CASE1");
    EXPECT_EQ(cells["E9"], "1:30");
    EXPECT_EQ(cells["F9"], "0:00");
    EXPECT_EQ(cells["L9"], "=SUM(E9:K9)");
    EXPECT_EQ(cells["L10"], "=SUM(E10:K10)");
    EXPECT_EQ(cells.count("A10"), 0u); // the job code on its first row only
    EXPECT_EQ(cells["E11"], "----------------");
    EXPECT_EQ(cells["A12"], "'1234");
    EXPECT_EQ(cells["C12"], "Totals");
    EXPECT_EQ(cells["E12"], "=SUM(E9:E10)");
    EXPECT_EQ(cells["L12"], "=SUM(L9:L10)");
    // Rows 1 to 3 stay empty.
    for (const auto& [name, text] : cells)
        EXPECT_GE(std::atoi(name.substr(1).c_str()), 4) << name;

    // A month of five weeks: values in E, G, I, K and M, the row total in O.
    vq4::UsageSheet month;
    month.kind = vq4::SheetKind::Month;
    month.periodEnd = DateVals(2026, 2, 28);
    vq4::GetWeekEndingDays(DateVals(2026, 2, 1), month.weekEnds);
    month.entries.push_back(std::make_unique<vq4::NkMonthUsageEntry>("ACC1", "JOB1", "C"));
    vq4::NkExcelWorkBook monthBook;
    vq4::BuildExcelTimeSheet(month, monthBook);
    cells = cellsOf(monthBook);
    EXPECT_EQ(cells["E6"], " W/E 0201");
    EXPECT_EQ(cells["M6"], " W/E 0228");
    EXPECT_EQ(cells["O6"], "Total");
    EXPECT_EQ(cells["O9"], "=SUM(E9:M9)");
    EXPECT_EQ(cells.count("F9"), 0u);
    EXPECT_EQ(dynamic_cast<vq4::NkExcelWorkSheet*>(monthBook.m_sheets.at(0).get())->m_name,
              "MONTHSHEET");
}

TEST_F(Accounting, MissingWorkbookIsReportedBeforeAnyOfficeIsStarted)
{
    // An office program that does not exist: the missing file is found first all the same.
    SetSysString(GetExcelSectionKey(), GetExcelRegFileTypeIDKey(), m_home.path() + "/no-office");
    vq4::NkExcelWorkBook book(m_home.path() + "/absent");
    EXPECT_EQ(vq4::ExcelExecute(book), 0);
    EXPECT_TRUE(shown("Unable to locate Excel workBook\r\n>> " + m_home.path() + "/absent"));
    EXPECT_EQ(book.m_path, m_home.path() + "/absent");
    // Allowed to create it, the exchange goes on to the office, which is missing: nothing made.
    tav::headlessHost().clear();
    book.m_create = 1;
    EXPECT_EQ(vq4::ExcelExecute(book), 0);
    EXPECT_FALSE(tav::fileExists(m_home.path() + "/absent.XLS"));
}

TEST_F(Accounting, ASessionThatStopsBeforeItStartsCountsNothing)
{
    job("JOB1", "AcctFlag=Yes\r\nRptASCII=Yes\r\nASCIIFile=week.txt\r\n");
    // The clock was set back during the session; the other session counts 45 minutes.
    tav::writeFileAtomic(m_acc,
                         record("ACC1", "JOB1", "BACK", "20260224 1000", "20260224 0900", '2') +
                             record("ACC1", "JOB1", "FINE", "20260226 1000", "20260226 1045", '2'));
    setClock(2026, 3, 3, 14, 0);
    vq4::AcctWeekReport();
    const std::string sheet = file("week.txt");
    EXPECT_EQ(sheet.find("BACK"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("JOB1     FINE        0:00    0:00    0:00    0:45"), std::string::npos)
        << sheet;
}

TEST_F(Accounting, WithoutAnOfficeProgramTheTextSheetIsStillWritten)
{
    SetSysString(GetExcelSectionKey(), GetExcelRegFileTypeIDKey(), m_home.path() + "/no-office");
    job("JOB1", "AcctFlag=Yes\r\nRptASCII=Yes\r\nASCIIFile=week.txt\r\nRptExcel=Yes\r\n");
    weekRecords(m_acc);
    const std::string records = acc();
    vq4::SetShowExcelFlag(0);
    setClock(2026, 3, 3, 14, 0);
    vq4::AcctWeekReport();
    EXPECT_NE(file("week.txt").find("JOB1     Totals:"), std::string::npos);
    EXPECT_EQ(vq4::GetShowExcelFlag(), 0);
    EXPECT_EQ(acc(), records);
}

TEST_F(Accounting, SessionOfAJobOfThePreviousJobWriter)
{
    useSystemFolder();
    auto& env = tav::compdb::environmentOverrides();
    env = {};
    env.system = std::string(TAV_PROGRAM_DIR);
    env.pool = m_home.makeDir("pool");
    env.work = m_work;
    env.job = m_work + "/A";
    env.caseCode = "A";
    env.kModel = "";
    env.authority = 3;
    LoadCOMPDB();
    SetJobCode("A");
    const std::string description =
        m_home.writeFile("A.txt", "job A\ncomponents 62 134\nstream 1 T 560 P 50 flows 4 6\n"
                                  "unit 1 MIXE in 1 out 2 label MIX\n");
    tav::test::writePreviousJob(tav::jobtool::readDescription(description));
    DeleteJobCompArray();
    DeleteCOMPDB();
    // Tracking is switched on in the job's own settings.
    vq4::SetJobAcctFlag(1);
    vq4::SetJobAcctCode("PLANT-7");
    setClock(2026, 3, 4, 7, 30);
    vq4::SystemStartup(0);
    EXPECT_EQ(acc(), record("PLANT-7", "A", "A", "20260304 0730", "", '1'));
    setClock(2026, 3, 4, 16, 10);
    vq4::SystemShutdown();
    EXPECT_EQ(acc(), record("PLANT-7", "A", "A", "20260304 0730", "20260304 1610", '2'));
    env = {};
}
