// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report writer: paging with headers into a readable text file, file naming, spreadsheet
/// hand-over and the line preparation for spreadsheet reports.
#include "engine/ReportWriter.h"

#include "engine/UpCalls.h"
#include "engine/tests/EngBTestSupport.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using tav::test::JobFolder;
using tav::test::MessageFileFixture;
using tav::test::TempHome;

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size())
                out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

class ReportWriter : public testing::Test
{
protected:
    void TearDown() override
    {
        if (Get_Rpt_Handle() != 0) {
            Set_Rpt_Dest('N');
            Close_Report();
        }
        Set_Rpt_Dest('S');
        report_on = 0;
        UseExcelView = 0;
        excel = 0;
        lot123 = 0;
        pExcelForReportAndXYPlot = nullptr;
        pExcelForReportAndXYPlotEx = nullptr;
    }
    TempHome home;
};

int s_headerCalls = 0;

void pageHeader(void* arg)
{
    ++s_headerCalls;
    Put_Rpt_PageNo();
    char title[80];
    std::snprintf(title, sizeof title, "%s", static_cast<const char*>(arg));
    Put_Rpt_Line(title);
}

TEST_F(ReportWriter, PagedReportWithHeadersIsReadableText)
{
    MessageFileFixture messages(home, {{3135, "0 plain text"}});
    JobFolder job(home, "TEST JOB");
    s_headerCalls = 0;
    char title[] = "Stream summary";
    Open_Report(&pageHeader, title);
    for (int i = 1; i <= 125; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "Body line %d", i);
        Put_Rpt_String(text);
        Put_Rpt_CRLF();
    }
    // Two header lines and 58 body lines fill a page of 60: the body's 125 lines take 3 pages.
    EXPECT_EQ(Get_Rpt_PageNo(), 3);
    EXPECT_EQ(s_headerCalls, 3);
    Set_Rpt_Dest('N'); // close without showing
    Close_Report();
    EXPECT_EQ(Get_Rpt_Handle(), 0);
    EXPECT_EQ(Get_Rpt_Dest(), 'S');

    std::string text;
    ASSERT_TRUE(tav::readFile(job.file("TEST_JOB0.doc"), text)) << "blanks become underscores";
    EXPECT_EQ(text.find("{\\rtf"), std::string::npos);
    const auto all = lines(text);
    ASSERT_EQ(all.size(), 125u + 3 * 2);
    EXPECT_EQ(all[0].substr(0, 13), "TAVRINO 5.6.4");
    EXPECT_EQ(all[0].size(), 75u);
    EXPECT_EQ(all[0].substr(69), "Page 1");
    EXPECT_EQ(all[1], "Stream summary");
    EXPECT_EQ(all[2], "Body line 1");
    // The second page starts with a form feed and its own heading.
    EXPECT_EQ(all[60].substr(0, 14), "\fTAVRINO 5.6.4");
    EXPECT_EQ(all[60].substr(all[60].size() - 6), "Page 2");
    EXPECT_EQ(all[62], "Body line 59");
    EXPECT_EQ(all.back(), "Body line 125");
}

TEST_F(ReportWriter, PageNumberLineEndsFiveColumnsBeforeTheEdge)
{
    JobFolder job(home, "J");
    Open_Report(nullptr, nullptr);
    Put_Rpt_FormFeed(); // an empty first page gets no break
    EXPECT_EQ(Get_Rpt_PageNo(), 1);
    for (int page = 1; page < 12; ++page) {
        Put_Rpt_CRLF();
        Put_Rpt_FormFeed();
    }
    EXPECT_EQ(Get_Rpt_PageNo(), 12);
    Put_Rpt_PageNo();
    Set_Rpt_Dest('N');
    Close_Report();
    std::string text;
    ASSERT_TRUE(tav::readFile(job.file("J0.doc"), text));
    const auto all = lines(text);
    ASSERT_FALSE(all.empty());
    const std::string& heading = all.back();
    EXPECT_EQ(heading.size(), 75u + 1) << "the line follows the page's form feed";
    EXPECT_EQ(heading.substr(heading.size() - 7), "Page 12");
}

TEST_F(ReportWriter, RichTextLevelFromTheMessageFile)
{
    MessageFileFixture messages(home, {{3135, "640 small font"}});
    JobFolder job(home, "R");
    report_on = 1;
    Open_Report(nullptr, nullptr);
    Put_Rpt_String("x");
    Put_Rpt_CRLF();
    Set_Rpt_Dest('N');
    Close_Report();
    std::string text;
    ASSERT_TRUE(tav::readFile(job.file("R.doc"), text));
    EXPECT_EQ(text.rfind("{\\rtf1\\ansi", 0), 0u) << text;
    EXPECT_NE(text.find("\\fs18"), std::string::npos);
    EXPECT_NE(text.find("x\n\\par "), std::string::npos);
    EXPECT_NE(text.find("\\par }"), std::string::npos);
}

std::vector<std::string> s_handOver;

int captureHandOver(char* workbook, char* file, int mode)
{
    s_handOver = {workbook, file, std::to_string(mode)};
    return 1;
}

TEST_F(ReportWriter, QuickViewToTheSpreadsheet)
{
    JobFolder job(home, "Q J");
    pExcelForReportAndXYPlot = &captureHandOver;
    s_handOver.clear();
    UseExcelView = 1;
    Set_Rpt_Dest('S');
    Open_Report(nullptr, nullptr);
    EXPECT_EQ(Get_Rpt_Dest(), 'E');
    EXPECT_EQ(excel, 1);
    char line[] = "\"Feed A\"   12.5";
    Put_Rpt_Line(line);
    Close_Report();
    ASSERT_EQ(s_handOver.size(), 3u);
    EXPECT_EQ(s_handOver[0], "Q JView");
    EXPECT_EQ(s_handOver[1], "VQ5View.csv");
    EXPECT_EQ(Get_Rpt_Dest(), 'S');
    EXPECT_EQ(excel, 0);
    std::string text;
    ASSERT_TRUE(tav::readFile(job.file("VQ5View.csv"), text));
    EXPECT_EQ(text, "Feed A,12.5,\n");
}

TEST_F(ReportWriter, UncreatableFileLeavesAnOpenReportWithoutOutput)
{
    JobFolder job(home, "X");
    // The job folder disappears: no report name can be created there.
    tav::setCurrentDirectory(home.path());
    ASSERT_TRUE(tav::removeDirectory(job.folder()));
    pExcelForReportAndXYPlot = &captureHandOver;
    s_handOver.clear();
    report_on = 1;
    Set_Rpt_Dest('E');
    excel = 1;
    Open_Report(nullptr, nullptr);
    EXPECT_EQ(Get_Rpt_Handle(), 1);
    Put_Rpt_String("lost");
    Put_Rpt_CRLF();
    Close_Report();
    EXPECT_TRUE(s_handOver.empty());
    EXPECT_EQ(Get_Rpt_Handle(), 0);
}

struct CsvCase
{
    const char* name;
    short excelMode;
    short keepQuotes;
    const char* line;
    const char* expected;
};

class CsvFormatTable : public testing::TestWithParam<CsvCase>
{
protected:
    void TearDown() override
    {
        excel = 0;
        lot123 = 0;
    }
};

TEST_P(CsvFormatTable, PreparesTheLine)
{
    const auto& c = GetParam();
    excel = c.excelMode;
    lot123 = c.keepQuotes;
    char line[64];
    std::snprintf(line, sizeof line, "%s", c.line);
    CSVFormat(line);
    EXPECT_STREQ(line, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines,
    CsvFormatTable,
    testing::Values(CsvCase {"commas", 1, 0, " \"Feed A\"   12.5", "Feed A,12.5,"},
                    CsvCase {"semicolons", 2, 0, " \"Feed A\"   12.5", "Feed A;12.5;"},
                    CsvCase {"thousands_comma", 1, 0, " Flow 1,234 kg", "Flow,1-234,kg,"},
                    CsvCase {"plain_drops_quotes", 0, 0, "\"a\" b", "a b"},
                    CsvCase {"plain_keeps_quotes", 0, 1, "\"a\" b", "\"a\" b"},
                    // No room for the last separator: the line keeps its length.
                    CsvCase {"no_room", 1, 0, "a b", "a,b"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(ReportText, SpreadsheetFormatPutsEachConversionInACell)
{
    char format[300] = "Temperature = %10.2f F";
    ConstructExcelString(format);
    EXPECT_STREQ(format, "Temperature   ,%10.2f, F");
    char percent[300] = "Load %% done";
    ConstructExcelString(percent);
    EXPECT_STREQ(percent, "Load %% done");
}

TEST(ReportText, QuotesCommasAndBackslashes)
{
    char a[] = "\"ab\"c\"";
    RemoveQuotes(a);
    EXPECT_STREQ(a, "ab c ");
    char b[] = "\"ab\"c\"";
    RemoveQuotesX(b);
    EXPECT_STREQ(b, "abc");
    char c[] = "1,2,3";
    RemoveComma(c);
    EXPECT_STREQ(c, "1-2-3");
    char d[] = "1,2";
    RemoveExcelComma(d);
    EXPECT_STREQ(d, "1 2");
    excel = 0;
    EXPECT_STREQ(InPrintableForm("C:\\job\\a"), "C:\\\\job\\\\a");
    excel = 1;
    EXPECT_STREQ(InPrintableForm("C:\\job"), "C:\\job");
    excel = 0;
}

TEST(ReportText, ComponentsOnFlowDiagramTables)
{
    PFD_NC_Print = 0;
    EXPECT_EQ(PrintCOK(7), 1);
    PFD_NC_Print = 2;
    PFD_CompIDs[0] = 3;
    PFD_CompIDs[1] = -7;
    PFD_CompIDs[2] = 9;
    EXPECT_EQ(PrintCOK(7), 1);
    EXPECT_EQ(PrintCOK(3), 1);
    EXPECT_EQ(PrintCOK(9), 0);
    PFD_NC_Print = 0;
}

} // namespace
