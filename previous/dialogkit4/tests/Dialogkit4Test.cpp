// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous dialog library's logic without windows: the compact text of ID lists and its
/// reading, the definitions of the popup list of lookup tables, and the column grid's fit.
#include "basekit/NkBOOLVector.h"
#include "basekit/NkUIntArray.h"
#include "platform/Files.h"
#include "previous/basekit4/NetNode4.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/HandyFiles4.h"
#include "previous/dialogkit4/NetAttributes4.h"
#include "previous/dialogkit4/SelectionLines4.h"
#include "previous/dialogkit4/SelectionText4.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

NkUIntArray ids(std::initializer_list<unsigned> values)
{
    NkUIntArray a;
    for (unsigned v : values)
        a.Add(v);
    return a;
}

std::vector<unsigned> values(const NkUIntArray& a)
{
    std::vector<unsigned> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a.GetAt(i));
    return out;
}

} // namespace

TEST(PreviousSelectionText, RunsOfThreeOrMoreAreJoinedByADash)
{
    struct Case
    {
        std::initializer_list<unsigned> ids;
        const char* text;
    };
    const Case cases[] = {
        {{1, 2, 3, 5, 7, 8}, "1-3 5 7 8"}, {{4, 5}, "4 5"}, {{4, 5, 6}, "4-6"},
        {{9, 1, 2, 3, 4}, "9 1-4"},        {{3, 3}, "3 3"}, {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vq4::CompactIDText(ids(c.ids)), c.text);
}

TEST(PreviousSelectionText, RangesFollowTheFlagsAndTheSelectableIDs)
{
    const NkUIntArray allowed = ids({1, 2, 3, 5, 7, 8});
    NkUIntArray parsed = ids({99});
    vq4::ParseIDText(parsed, "3-1", NkUIntArray::KeepSorted, allowed);
    EXPECT_EQ(values(parsed), (std::vector<unsigned> {1, 2, 3}));
    vq4::ParseIDText(parsed, "3-1", 0, allowed);
    EXPECT_EQ(values(parsed), (std::vector<unsigned> {3, 2, 1}));
    // Unknown IDs and words are dropped; spaces around the dash are allowed.
    vq4::ParseIDText(parsed, "8 4 abc 5 - 7", 0, allowed);
    EXPECT_EQ(values(parsed), (std::vector<unsigned> {8, 5, 7}));
    // The text read back and written again.
    vq4::ParseIDText(parsed, "1-3 5 7 8", NkUIntArray::KeepSorted, allowed);
    EXPECT_EQ(vq4::CompactIDText(parsed), "1-3 5 7 8");
}

TEST(PreviousHandyFiles, DefinitionsAreReadOrTheFileIsRefused)
{
    std::vector<vq4::HandyFileEntry> entries;
    ASSERT_TRUE(vq4::ParseHandyDefinitions(
        "RO steam.txt  Steam tables\r\n\r\nRW\tpipes.txt\t\tPipe schedules  40/80\n", entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].access, 0);
    EXPECT_EQ(entries[0].file, "steam.txt");
    EXPECT_EQ(entries[0].description, "Steam tables");
    EXPECT_EQ(entries[1].access, 2);
    EXPECT_EQ(entries[1].file, "pipes.txt");
    EXPECT_EQ(entries[1].description, "Pipe schedules  40/80");

    // Each of these makes the whole file invalid.
    for (const char* bad : {" RO steam.txt Steam tables\n", "ro steam.txt Steam tables\n",
                            "RX steam.txt Steam tables\n", "RO steam.txt\n", "RO\n",
                            "RO steam.txt Steam\n\tRW a b\n"})
        EXPECT_FALSE(vq4::ParseHandyDefinitions(bad, entries)) << bad;
    EXPECT_TRUE(vq4::ParseHandyDefinitions("\n\n", entries));
    EXPECT_TRUE(entries.empty());
}

TEST(PreviousHandyFiles, ReadWriteTablesOfTheSystemFolderNeedAuthorityFive)
{
    vq4::HandyFileEntry rw;
    rw.access = 2;
    vq4::HandyFileEntry ro;
    EXPECT_TRUE(vq4::HandyTableReadOnly(rw, "/sys/t.txt", "/sys/", 4));
    EXPECT_FALSE(vq4::HandyTableReadOnly(rw, "/sys/t.txt", "/sys/", 5));
    EXPECT_FALSE(vq4::HandyTableReadOnly(rw, "/work/t.txt", "/sys/", 1));
    EXPECT_FALSE(vq4::HandyTableReadOnly(rw, "/sys/", "/sys/", 1)); // the prefix must be shorter
    EXPECT_TRUE(vq4::HandyTableReadOnly(ro, "/work/t.txt", "/sys/", 6));
}

TEST(PreviousColumnGrid, BoundsOfZeroOpenTheRange)
{
    const vq4::ColSpecs open("A", "%g", 0, 0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(open.m_low, -1.0e10);
    EXPECT_DOUBLE_EQ(open.m_high, 1.0e10);
    const vq4::ColSpecs low("A", "%g", 0, 0, 5.0, 0.0);
    EXPECT_DOUBLE_EQ(low.m_low, 5.0);
    EXPECT_DOUBLE_EQ(low.m_high, 1.0e10);
    const vq4::ColSpecs kept("A", "%g", 0, 0, 0.0, 5.0);
    EXPECT_DOUBLE_EQ(kept.m_low, 0.0);
    EXPECT_DOUBLE_EQ(kept.m_high, 5.0);
}

TEST(PreviousColumnGrid, RowsAndColumnsShrinkUntilTheWindowFits)
{
    vq4::ColGridMetrics large;
    large.usableWidth = 1920;
    large.usableHeight = 1160;
    large.captionHeight = 20;
    large.frameWidth = large.frameHeight = 3;
    large.vScrollWidth = large.hScrollHeight = 16;
    large.baseUnitX = 6;
    large.baseUnitY = 13;
    vq4::ColGridFit fit = vq4::FitColumnGrid(30, 8, large);
    EXPECT_EQ(fit.visibleRows, 14);
    EXPECT_EQ(fit.visibleColumns, 5);
    EXPECT_TRUE(fit.vScroll);
    EXPECT_TRUE(fit.hScroll);
    // Width by hand: 2 x 3 + (73 + 53 x 5) x 6 / 4 + 4 + 16 = 6 + 507 + 20 = 533.
    EXPECT_EQ(fit.width, 533);
    // Height: 2 x 3 + 20 + (32 + 13 x 14) x 13 / 8 + 4 + 16 = 26 + 347 + 20 = 393.
    EXPECT_EQ(fit.height, 393);

    fit = vq4::FitColumnGrid(3, 2, large);
    EXPECT_EQ(fit.visibleRows, 3);
    EXPECT_EQ(fit.visibleColumns, 2);
    EXPECT_FALSE(fit.vScroll);
    EXPECT_FALSE(fit.hScroll);

    // 300 x 240 pixels. Rows of 13 units are 21 pixels, columns of 53 units 79 pixels.
    // Height 393 is 153 over: 153 / 21 = 7 rows less, 7 rows; width 533 is 233 over: 233 / 79 =
    // 2 columns less, 3 columns. Then 7 rows: 26 + (32 + 91) x 13 / 8 + 20 = 245, 5 over: one
    // row less (at least one), 6 rows; 3 columns: 6 + 232 x 6 / 4 + 20 = 374: one less, 2.
    // 6 rows: 26 + 110 x 13 / 8 + 20 = 224; 2 columns: 6 + 179 x 6 / 4 + 20 = 294: both fit.
    vq4::ColGridMetrics small = large;
    small.usableWidth = 300;
    small.usableHeight = 240;
    fit = vq4::FitColumnGrid(30, 8, small);
    EXPECT_EQ(fit.visibleRows, 6);
    EXPECT_EQ(fit.visibleColumns, 2);
    EXPECT_EQ(fit.height, 224);
    EXPECT_EQ(fit.width, 294);

    // A screen too small for one row and one column stops at one of each instead of looping.
    vq4::ColGridMetrics tiny = large;
    tiny.usableWidth = 10;
    tiny.usableHeight = 10;
    fit = vq4::FitColumnGrid(30, 8, tiny);
    EXPECT_EQ(fit.visibleRows, 1);
    EXPECT_EQ(fit.visibleColumns, 1);

    // The stream dialog's shape: 16 rows, 5 columns, 98 units before the first column, and at
    // least 9 rows. 20 components (28 rows) and 9 streams: width 6 + (98 + 265) x 6 / 4 + 4 + 16
    // = 570; height 26 + (32 + 208) x 13 / 8 + 20 = 436.
    const vq4::GridShape streams {16, 5, 98, 9};
    fit = vq4::FitGrid(28, 9, large, streams);
    EXPECT_EQ(fit.visibleRows, 16);
    EXPECT_EQ(fit.visibleColumns, 5);
    EXPECT_TRUE(fit.vScroll);
    EXPECT_TRUE(fit.hScroll);
    EXPECT_EQ(fit.width, 570);
    EXPECT_EQ(fit.height, 436);
    // 300 x 240: 196 pixels too high would take 9 rows off, but 9 rows stay; 270 too wide takes
    // 3 columns off, then 2 columns (332 wide) one more.
    fit = vq4::FitGrid(28, 9, small, streams);
    EXPECT_EQ(fit.visibleRows, 9);
    EXPECT_EQ(fit.visibleColumns, 1);
    EXPECT_EQ(fit.width, 252);
    // Fewer rows than the least kept: all of them.
    fit = vq4::FitGrid(5, 1, tiny, streams);
    EXPECT_EQ(fit.visibleRows, 5);
}

TEST(PreviousNetworkBrowser, AttributesAndDriveSizeTexts)
{
    vq4::NETRESOURCE r;
    r.dwScope = 2;
    r.dwType = 3; // disk and print
    r.dwDisplayType = 3;
    r.dwUsage = 2 | 8;
    r.lpRemoteName = "//server/share";
    const vq4::CNetNode node(r);
    vq4::NetAttributes a;
    a.scope = "kept";
    vq4::DescribeNetNode(node, a);
    EXPECT_EQ(a.scope, "GLOBALNET");
    EXPECT_EQ(a.type, "DISK PRINT ");
    EXPECT_EQ(a.displayType, "SHARE");
    EXPECT_EQ(a.usage, "CONTAINER SIBLING ");
    EXPECT_EQ(a.remoteName, "//server/share");
    EXPECT_EQ(a.localName, "");

    // Unknown scope and display type leave their fields; all usage bits read "ALL".
    vq4::NETRESOURCE odd;
    odd.dwScope = 9;
    odd.dwType = 0xFFFFFFFFu;
    odd.dwDisplayType = 11;
    odd.dwUsage = 1 | 2 | 4;
    vq4::DescribeNetNode(vq4::CNetNode(odd), a);
    EXPECT_EQ(a.scope, "GLOBALNET");
    EXPECT_EQ(a.type, "UNKNOWN");
    EXPECT_EQ(a.displayType, "SHARE");
    EXPECT_EQ(a.usage, "ALL NOLOCALDEVICE ");

    EXPECT_EQ(vq4::DriveSizeText(1234567890ull), "1 234 567 890");
    // Beyond 32 bits the size is not cut: 5 000 000 000 bytes.
    EXPECT_EQ(vq4::DriveSizeText(5000000000ull), "5 000 000 000");
}

TEST(PreviousSelectionLines, LinesAreFiftyCharactersAndEmptyOnesStartUnchosen)
{
    std::vector<std::string> lines = {"abc", "", std::string(50, 'x'), std::string(51, 'y'), ""};
    NkBOOLVector flags(2, 1); // replaced
    vq4::PrepareSelectionLines(lines, flags);
    ASSERT_EQ(flags.GetSize(), 5);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], 1);
    EXPECT_EQ(flags[4], 0);
    EXPECT_EQ(lines[0], "abc" + std::string(47, ' '));
    EXPECT_EQ(lines[2], std::string(50, 'x'));
    EXPECT_EQ(lines[3], std::string(46, 'y') + " ...");
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 50u);
}

TEST(PreviousStreamDataBox, CatalogueRowsAndStandardVapourVolumes)
{
    ASSERT_NE(vq4::GetSDBPropTableEntry(0), nullptr);
    EXPECT_STREQ(vq4::GetSDBPropTableEntry(0)->name, "Total Mole Flow Rate");
    EXPECT_EQ(vq4::GetSDBPropTableEntry(0)->euKind, 16u);
    EXPECT_STREQ(vq4::GetSDBPropTableEntry(51)->name, "Liquid Act Density");
    EXPECT_EQ(vq4::GetSDBPropTableEntry(51)->euKind, 27u);
    EXPECT_STREQ(vq4::GetSDBPropTableEntry(14)->name, "Total Actual Density");
    EXPECT_EQ(vq4::GetSDBPropTableEntry(14)->euKind, 29u);
    EXPECT_STREQ(vq4::GetSDBPropTableEntry(89)->name, "Solid Cp");
    EXPECT_STREQ(vq4::GetSDBPropTableEntry(21)->name, "");
    EXPECT_EQ(vq4::GetSDBPropTableEntry(21)->euKind, 0u);
    EXPECT_STREQ(vq4::GetSDBPropTableEntry(90)->name, "");
    EXPECT_EQ(vq4::GetSDBPropTableEntry(91), nullptr); // past the catalogue: no row
    int used = 0;
    for (unsigned i = 0; i < 91; ++i)
        used += vq4::GetSDBPropTableEntry(i)->name[0] != '\0';
    EXPECT_EQ(used, 75);
    for (unsigned i = 0; i < 100; ++i)
        EXPECT_EQ(vq4::PropertyIsStdVapVol(i), i == 17 || i == 34 || i == 54 || i == 77 || i == 88)
            << i;
}

TEST(PreviousStreamDataBox, EntriesKeepTheirArchiveForm)
{
    tav::test::TempHome home;
    const std::string file = home.makeDir("sdb") + "/entry.bin";
    vq4::SDBObject fresh;
    ASSERT_TRUE(fresh.Store(file));
    std::string bytes;
    ASSERT_TRUE(tav::readFile(file, bytes));
    // Type 2, property 0, the empty string (length byte 0), no components (count 0), unit kind 0,
    // option -1.
    EXPECT_EQ(bytes, std::string("\x02\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xFF", 11));
    vq4::SDBObject back;
    back.entryType = 0;
    ASSERT_TRUE(back.Load(file));
    EXPECT_EQ(back.entryType, 2);
    EXPECT_EQ(back.euOption, -1);
    EXPECT_TRUE(back.text.empty());

    vq4::SDBObject list;
    list.entryType = 1;
    list.propIndex = 88;
    list.text = "%13.6f";
    list.compIDs.Add(5);
    list.compIDs.Add(9);
    list.euKind = 4;
    list.euOption = 7;
    ASSERT_TRUE(list.Store(file));
    vq4::SDBObject again;
    ASSERT_TRUE(again.Load(file));
    EXPECT_EQ(again.entryType, 1);
    EXPECT_EQ(again.propIndex, 88);
    EXPECT_EQ(again.text, "%13.6f");
    ASSERT_EQ(again.compIDs.GetSize(), 2);
    EXPECT_EQ(again.compIDs.GetAt(1), 9u);
    EXPECT_EQ(again.euKind, 4u);
    EXPECT_EQ(again.euOption, 7);
    std::unique_ptr<NkObject> copy(again.Clone());
    EXPECT_EQ(static_cast<vq4::SDBObject*>(copy.get())->compIDs.GetSize(), 2);
}
