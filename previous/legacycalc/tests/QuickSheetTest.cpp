// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Quick-sheet definition files: the title, orientation, default formats and array size, the
/// fields with their widths, formats and unit kinds, the labels, and the counts that the
/// orientation and the caller's size give.
#include "previous/legacycalc/QuickSheet.h"

#include "platform/Files.h"
#include "previous/unitkit4/EUConvert4.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* ActivitySheet = R"(TITLE "NRTL parameters"

ORIENTATION VERTICAL
DEFAULT INT FORMAT "%4D"
DEFAULT FLOAT FORMAT "%9.3E"
COMMENT anything else before the array size
ARRAYSIZE 3 4
BEGIN LABELS
"a12"; "ignored on the line"
"a21"
"alpha"
"beyond the count"
"beyond again"
ENDLABELS
BEGIN FIELDS
FLOAT "Heat";HREAC 14
INT "Sets" 3 7 "%2d"
FLOAT "Plain"
FLOAT "Never read"
ENDFIELDS
)";

} // namespace

TEST(QuickSheetFile, ADefinitionFileGivesTheColumnsAndLabels)
{
    tav::test::TempHome home;
    const std::string path = home.path() + "/ENRTL.SF";
    ASSERT_TRUE(tav::writeFileAtomic(path, ActivitySheet));
    vq4::QuickSheetFile f;
    // The caller's 2 rows and no columns: a vertical sheet has min(rows, 3) = 2 fields and
    // min(columns, 4) = 4 labels, the columns being the file's 4.
    ASSERT_TRUE(vq4::readQuickSheetFile(path, 2, 0, f));
    EXPECT_EQ(f.title, "NRTL parameters");
    EXPECT_FALSE(f.horizontal);
    EXPECT_EQ(f.intFormat, "%4d") << "formats are lower-cased";
    EXPECT_EQ(f.floatFormat, "%9.3e");
    EXPECT_EQ(f.arrayRows, 3);
    EXPECT_EQ(f.arrayColumns, 4);
    EXPECT_EQ(f.rows, 2);
    EXPECT_EQ(f.columns, 4);
    ASSERT_EQ(f.fields.size(), 2u);
    EXPECT_EQ(f.fields[0].GetDataID(), 0u);
    EXPECT_EQ(f.fields[0].m_caption, "Heat");
    EXPECT_EQ(f.fields[0].m_type, 1);
    EXPECT_EQ(f.fields[0].m_width, 14);
    EXPECT_EQ(f.fields[0].m_format, "%9.3e") << "the block's default";
    EXPECT_EQ(f.fields[0].m_unitKind, vq4::GetUnitsIDFromName("MOLEHC")) << "HREAC";
    EXPECT_NE(f.fields[0].m_unitKind, 0);
    EXPECT_EQ(f.fields[1].m_type, 0);
    EXPECT_EQ(f.fields[1].m_width, 3);
    EXPECT_EQ(f.fields[1].m_extra, 7u);
    EXPECT_EQ(f.fields[1].m_format, "%2d");
    EXPECT_EQ(f.fields[1].m_unitKind, 0);
    ASSERT_EQ(f.labels.size(), 4u);
    EXPECT_EQ(f.labels[0], "a12");
    EXPECT_EQ(f.labels[3], "beyond the count");

    // Horizontal, with the file's size: min(4, 4) = 4 fields and min(3, 3) = 3 labels.
    std::string text = ActivitySheet;
    text.replace(text.find("VERTICAL"), 8, "HORIZONTAL");
    ASSERT_TRUE(tav::writeFileAtomic(path, text));
    ASSERT_TRUE(vq4::readQuickSheetFile(path, 0, 0, f));
    EXPECT_TRUE(f.horizontal);
    EXPECT_EQ(f.fields.size(), 4u);
    EXPECT_EQ(f.fields[2].m_width, 12) << "a real field's default width";
    EXPECT_EQ(f.labels.size(), 3u);

    // No file: nothing read.
    EXPECT_FALSE(vq4::readQuickSheetFile(home.path() + "/NONE.SF", 0, 0, f));
}
