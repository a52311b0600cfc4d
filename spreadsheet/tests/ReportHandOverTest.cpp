// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Hand-over of a report file to a workbook named by the caller or by the job's case code.
#include "spreadsheet/ReportHandOver.h"

#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ReportHandOver, LinesGoIntoTheNamedWorkbook)
{
    tav::test::TempHome home;
    const std::string job = home.makeDir("job");
    talk_infile((job + "/CASE7").c_str());
    ASSERT_TRUE(tav::writeFileAtomic(job + "/VQ5View.csv", "Feed,12.5,\nTotal,30,\n"));
    char file[] = "VQ5View.csv";
    char book[] = "Streams";
    EXPECT_EQ(ExcelForReportAndXYPlot(book, file, 0), 1);
    std::string text;
    ASSERT_TRUE(tav::readFile(job + "/Streams.csv", text));
    EXPECT_EQ(text, "Feed,12.5,\nTotal,30,\n");
    char empty[] = "";
    EXPECT_EQ(ExcelForReportAndXYPlotEx(empty, file, 10.0, 20.0, 0), 1);
    EXPECT_TRUE(tav::fileExists(job + "/CASE7.csv"));
    char missing[] = "none.csv";
    EXPECT_EQ(ExcelForReportAndXYPlot(book, missing, 0), 0);
    tav::resetJobPaths();
}

} // namespace
