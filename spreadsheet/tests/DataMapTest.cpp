// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data maps without the office: map lines expanded into items, the text map and the XML side
/// file, the job's list of data maps, job-relative names and the data-reconciliation line.
#include "spreadsheet/DataMap.h"

#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "spreadsheet/JobRelativePaths.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct ExpectedItem
{
    int id;
    const char* cell; // label and row
    int rule;
};

std::vector<DataMapItem> expandDataMapLine(const std::string& line)
{
    std::vector<DataMapItem> items;
    CDataMap::ExpandMapLine(line, items);
    return items;
}

TEST(DataMapLines, ExpandIntoItemsAsTheirFieldsSay)
{
    struct Case
    {
        const char* line;
        std::vector<ExpectedItem> items;
    };
    const Case cases[] = {
        {"1 1 4,7-8 1 C- 5 1", {{4, "C5", 1}, {7, "D5", 1}, {8, "E5", 1}}},
        {"3 1 7 2 B 10-12 0.5", {{7, "B10", 3}, {7, "B11", 3}, {7, "B12", 3}}},
        {"2 2 3 5 F 8 1", {{3, "F8", 2}}},
        {"1 1 5 1 B 10", {}},
        {"  1   1 5 1 B 10 1  ", {{5, "B10", 1}}},
        {"1 1 6-3 1 A 2- 1", {{6, "A2", 1}, {5, "A3", 1}, {4, "A4", 1}, {3, "A5", 1}}},
        {"3 1 2,5 1 B 7 1", {{2, "B7", 3}}},
        {"3 1 2 1 D-B 4 1", {{2, "D4", 3}, {2, "C4", 3}, {2, "B4", 3}}},
        {"3 1 2 1 B 9-7 1", {{2, "B9", 3}, {2, "B8", 3}, {2, "B7", 3}}},
        {"1 1 5 1 b 10 1", {}}, // a lower-case column resolves to no column
        {"1 1 5 1 B 0 1", {}},  // row 0
        {"1 1 5 1 -B 3 1", {}}, // a field that begins with '-' is rejected
    };
    for (const Case& c : cases) {
        const std::vector<DataMapItem> items = expandDataMapLine(c.line);
        ASSERT_EQ(items.size(), c.items.size()) << c.line;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].m_nObjectID, c.items[i].id) << c.line;
            EXPECT_EQ(items[i].m_strCol + std::to_string(items[i].m_nRow), c.items[i].cell)
                << c.line;
            EXPECT_EQ(items[i].m_nMapRule, c.items[i].rule) << c.line;
            EXPECT_TRUE(items[i].IsExecutable()) << c.line;
        }
    }
    const std::vector<DataMapItem> weighted = expandDataMapLine("3 1 7 2 B 10-12 0.5");
    EXPECT_DOUBLE_EQ(weighted[0].m_dWeight, 0.5);
    // A '-' without a list, a list without a '-', or a '-' in both fields: default items only.
    for (const char* line : {"1 2 9 12 B- 4 1", "1 1 4,5 1 B 4 1", "1 1 4,5 1 B- 4- 1"}) {
        const std::vector<DataMapItem> items = expandDataMapLine(line);
        ASSERT_FALSE(items.empty()) << line;
        for (const DataMapItem& item : items)
            EXPECT_FALSE(item.IsExecutable()) << line;
    }
    EXPECT_EQ(expandDataMapLine("1 1 4,5 1 B- 4- 1").size(), 2u);
    // A dynamic-run setting needs no id.
    const std::vector<DataMapItem> time = expandDataMapLine("1 3 0 1 A 1 1");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_TRUE(time[0].IsExecutable());
}

class DataMapFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_job = m_home.makeDir("PLANT");
        talk_infile((m_job + "/CASE1").c_str());
    }
    void TearDown() override { tav::resetJobPaths(); }

    tav::test::TempHome m_home;
    std::string m_job;
};

TEST_F(DataMapFiles, TextMapAndSideFileWithTheSideFileFirst)
{
    const std::string map = m_home.writeFile(
        "PLANT/FEED.dmt", "results.xls\r\nSheet1\r\n3\r\n1 1 5 1 B 10 1\r\n2 2 3 5 F 8 1\r\n");
    CDataMap text;
    ASSERT_EQ(text.ReadDataMapFile(map), 3);
    EXPECT_EQ(text.m_strWorkBook, m_job + "/results.xls");
    EXPECT_EQ(text.m_strWorkSheet, "Sheet1");
    ASSERT_EQ(text.m_items.size(), 3u);
    EXPECT_EQ(text.m_items[0].size(), 1u);
    EXPECT_EQ(text.m_items[1].size(), 1u);
    EXPECT_TRUE(text.m_items[2].empty()); // the count says 3, the file has two lines
    EXPECT_EQ(text.m_nState, 1);

    // The side file's element of the same data map (its name matched without case) wins; one
    // without map lines leaves the text map in force.
    m_home.writeFile(
        "PLANT/CASE1.xml",
        "<?xml version=\"1.1\"?><TAVRINO><DataMaps>"
        "<DMT Name=\"other.DMF\"><Workbook Name=\"x.ods\"/><Worksheet Name=\"S\"/></DMT>"
        "<DMT Name=\"feed.dmf\"><Workbook Name=\"/data/plant.ods\"/><Worksheet Name=\"Data\"/>"
        "<Maps><M>1 1 4,7-8 1 C- 5 1</M><!-- none --><M/></Maps></DMT>"
        "</DataMaps></TAVRINO>");
    CDataMap xml;
    ASSERT_EQ(xml.ReadDataMapFile(map), 3);
    EXPECT_EQ(xml.m_strWorkBook, "/data/plant.ods");
    EXPECT_EQ(xml.m_strWorkSheet, "Data");
    EXPECT_EQ(xml.m_items[0].size(), 3u);
    EXPECT_TRUE(xml.m_items[1].empty());
    EXPECT_TRUE(xml.m_items[2].empty());

    m_home.writeFile("PLANT/CASE1.xml",
                     "<TAVRINO><DataMaps><DMT Name=\"FEED.DMF\"><Workbook Name=\"a.ods\"/>"
                     "<Worksheet Name=\"S\"/><Maps/></DMT></DataMaps></TAVRINO>");
    CDataMap empty;
    EXPECT_EQ(empty.ReadXMLDataMapFile(map), 0);
    EXPECT_EQ(empty.ReadDataMapFile(map), 3);
    EXPECT_EQ(empty.m_strWorkSheet, "Sheet1");

    m_home.writeFile("PLANT/CASE1.xml",
                     "<TAVRINO><DataMaps><DMT Name=\"FEED.DMF\"><Workbook Name=\"\"/>"
                     "<Worksheet Name=\"S\"/></DMT></DataMaps></TAVRINO>");
    EXPECT_EQ(CDataMap().ReadXMLDataMapFile(map), -2);
    m_home.writeFile("PLANT/CASE1.xml",
                     "<TAVRINO><DataMaps><DMT Name=\"FEED.DMF\"><Workbook Name=\"a\"/>"
                     "</DMT></DataMaps></TAVRINO>");
    EXPECT_EQ(CDataMap().ReadXMLDataMapFile(map), -3);

    EXPECT_EQ(CDataMap().ReadDataMapFile(m_job + "/none.dmt"), -1);
    m_home.writeFile("PLANT/nobook.dmt", "\nSheet1\n1\n");
    EXPECT_EQ(CDataMap().ReadDataMapFile(m_job + "/nobook.dmt"), -2);
    m_home.writeFile("PLANT/nosheet.dmt", "a.ods\n\n1\n");
    EXPECT_EQ(CDataMap().ReadDataMapFile(m_job + "/nosheet.dmt"), -3);
}

TEST_F(DataMapFiles, ListsOfTheJobAndWhetherItHasDataMaps)
{
    const std::string xdm = m_job + "/CASE1.xdm";
    ASSERT_TRUE(WriteTextDataMapList(xdm, {{"Feed map.DMF", 1, 0}, {"/other/P.DMF", 0, 2}}));
    std::string text;
    ASSERT_TRUE(tav::readFile(xdm, text));
    EXPECT_EQ(text, "2\nFeed map.DMF  1  0\n/other/P.DMF  0  2\n");
    const std::vector<DataMapListEntry> list = ReadTextDataMapList(xdm);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Feed map.DMF");
    EXPECT_EQ(list[0].before, 1);
    EXPECT_EQ(list[0].after, 0);
    EXPECT_EQ(list[1].after, 2);
    EXPECT_EQ(DataMapExist(), 3);

    ASSERT_TRUE(WriteTextDataMapList(xdm, {{"A.DMF", 0, 0}}));
    EXPECT_EQ(DataMapExist(), 0); // only "Do Nothing" rules

    // The side file's list counts its elements, whatever their rules, and hides the text list.
    m_home.writeFile(
        "PLANT/CASE1.xml",
        "<TAVRINO><DataMaps><XDM><DataMap Name=\"A.DMF\" Before=\"0\" After=\"0\"/>"
        "<DataMap Name=\"B.DMF\" Before=\"0\" After=\"0\"/></XDM></DataMaps></TAVRINO>");
    EXPECT_EQ(DataMapExist(), 2);
    std::vector<DataMapListEntry> fromXml;
    ASSERT_TRUE(ReadXmlDataMapList(m_job + "/CASE1.xml", fromXml));
    EXPECT_EQ(fromXml[1].name, "B.DMF");
    m_home.writeFile("PLANT/CASE1.xml", "not xml at all <");
    EXPECT_FALSE(ReadXmlDataMapList(m_job + "/CASE1.xml", fromXml));
    // A side file that ends inside an attribute name of two-byte UTF-8 lead bytes: the parser
    // once stepped over them past the end of its buffer. Refused as not well-formed; the same
    // list with CR LF line ends reads as before.
    m_home.writeFile(
        "PLANT/CASE1.xml",
        "<TAVRINO><DataMaps a=\"electrolyte mol\xde\xde\xde\xde\xde\xde\xca\xca\xde\xde\xde");
    EXPECT_FALSE(ReadXmlDataMapList(m_job + "/CASE1.xml", fromXml));
    m_home.writeFile("PLANT/CASE1.xml",
                     "<TAVRINO>\r\n<DataMaps><XDM><DataMap Name=\"A.DMF\" Before=\"0\" "
                     "After=\"1\"/>\r\n</XDM></DataMaps></TAVRINO>\r\n");
    ASSERT_TRUE(ReadXmlDataMapList(m_job + "/CASE1.xml", fromXml));
    ASSERT_EQ(fromXml.size(), 1u);
    EXPECT_EQ(fromXml[0].after, 1);
}

TEST_F(DataMapFiles, JobRelativeNamesShortenAndExpandBack)
{
    const struct
    {
        std::string given, shortened;
    } cases[] = {
        {m_job + "/CASE1.xls", "CASE1.xls"},
        {m_job + "/SUB/CASE1.xls", m_job + "/SUB/CASE1.xls"},
        {"/OTHER/CASE1.xls", "/OTHER/CASE1.xls"},
        {"CASE1.xls", "CASE1.xls"},
    };
    for (const auto& c : cases) {
        std::string name = c.given;
        tav::xls::ShortenJobPath(name);
        EXPECT_EQ(name, c.shortened);
        tav::xls::ExpandJobPath(name);
        EXPECT_EQ(name, c.given == "CASE1.xls" ? m_job + "/CASE1.xls" : c.given);
    }
    std::string windows = "C:\\JOBS\\PLANT\\CASE1.xls";
    tav::xls::ExpandJobPath(windows);
    EXPECT_EQ(windows, "C:/JOBS/PLANT/CASE1.xls");
}

TEST_F(DataMapFiles, ReconciliationLineOfAStreamTemperature)
{
    const std::string path = m_job + "/plant.dat";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    DataMapItem::m_drFile = file;
    std::vector<DataMapItem> items = expandDataMapLine("3 1 12 1 B 4 1");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].SetValueToFile(350.25), 1);
    DataMapItem timeScale = expandDataMapLine("3 3 0 2 C 4 0.5")[0];
    EXPECT_EQ(timeScale.SetValueToFile(2.0), 1);
    DataMapItem toWorkbook = expandDataMapLine("1 1 12 1 B 4 1")[0];
    EXPECT_EQ(toWorkbook.SetValueToFile(1.0), 0); // only reconciliation items write lines
    std::fclose(file);
    DataMapItem::m_drFile = nullptr;
    EXPECT_EQ(items[0].SetValueToFile(1.0), 0);
    std::string text;
    ASSERT_TRUE(tav::readFile(path, text));
    EXPECT_EQ(text,
              "   1    1   12    0    0     3.502500e+02    1.00000 \"S_12_Temperature\"\n"
              "   2    1    0    0    0     2.000000e+00    0.50000 \"U_0_OTS Time Scale\"\n");
}

} // namespace
