// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Word and blank helpers, data files by name, and the numbers and counts of a flowsheet.
#include "previous/legacycalc/EngineServices4.h"

#include "engine/utilities.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/legacycalc/JobConversion.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(EngineServices4, WordsAndBlanks)
{
    char text[40] = "ABC,DEF GHI";
    char word[40] = "";
    EXPECT_EQ(vq4::Pop_First_Token(text, word), 1);
    EXPECT_STREQ(word, "ABC");
    EXPECT_STREQ(text, ",DEF GHI");
    EXPECT_EQ(vq4::Pop_First_Token(text, word), 1);
    EXPECT_STREQ(word, "DEF");
    EXPECT_STREQ(text, " GHI");
    for (const char* nothing : {"", " ,\t, "}) {
        std::strcpy(text, nothing);
        std::strcpy(word, "kept");
        EXPECT_EQ(vq4::Pop_First_Token(text, word), 0) << '"' << nothing << '"';
        EXPECT_STREQ(text, nothing);
        EXPECT_STREQ(word, "kept");
    }

    const struct
    {
        const char *in, *out;
    } trims[] = {{"   ", ""}, {"A B  ", "A B"}, {"A\t", "A\t"}, {"", ""}, {" A", " A"}};
    for (const auto& t : trims) {
        std::strcpy(text, t.in);
        vq4::Trim_Trailing_Blanks(text);
        EXPECT_STREQ(text, t.out) << '"' << t.in << '"';
    }

    const short list[] = {3, -5, 5};
    EXPECT_EQ(vq4::find_abs_id(5, list, 3), 1) << "the position of -5";
    EXPECT_EQ(vq4::find_abs_id(3, list, 3), 0);
    EXPECT_EQ(vq4::find_abs_id(4, list, 3), -1);
    EXPECT_EQ(vq4::find_abs_id(5, nullptr, 3), -1);
    EXPECT_EQ(vq4::find_abs_id(5, list, 0), -1);

    char copy[8] = "xxxxxxx";
    vq4::Copy_Chars(copy, "ABCDEF", 3);
    EXPECT_STREQ(copy, "ABC");

    EXPECT_EQ(vq4::Get_Default_Rpt_Dest(), 'S');
    EXPECT_EQ(vq4::Set_Default_Rpt_Dest('P'), 'P');
    EXPECT_EQ(vq4::Get_Default_Rpt_Dest(), 'P');
    vq4::Set_Default_Rpt_Dest('S');
    vq4::Set_Next_Rpt_Title(43717);
    EXPECT_EQ(vq4::Take_Next_Rpt_Title(), 43717);
    EXPECT_EQ(vq4::Take_Next_Rpt_Title(), 0) << "used once";
}

TEST_F(PreviousFlowsheet, TheFlowsheetsNumbersAndCounts)
{
    char path[600] = "something";
    EXPECT_EQ(vq4::Find_File(path, "NOWHERE.XYZ"), -1);
    EXPECT_STREQ(path, "");

    // Feed 1 into mixer 1, mixer to divider 2 by 2, recycle 4, product 3; feed unit 3, product
    // unit 4.
    writeRecycleJob();
    vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
    vq4::SetMaxUserIDs(sheet);
    EXPECT_EQ(vq4::Get_Max_Stream_ID(), 4u);
    EXPECT_EQ(vq4::Get_Max_Unit_ID(), 2u) << "the feed and product units do not count";
    EXPECT_EQ(vq4::Get_Stream_Count(), 4);
    EXPECT_EQ(vq4::Get_Feed_Stream_Count(), 1);
    EXPECT_EQ(vq4::Get_Product_Stream_Count(), 1);
    EXPECT_EQ(vq4::Get_Unit_Count(), 4);
    EXPECT_EQ(vq4::Get_Feed_Unit_Count(), 1);
    EXPECT_EQ(vq4::Get_Product_Unit_Count(), 1);
    EXPECT_EQ(vq4::Get_Terminal_Unit_Count(), 2);
    EXPECT_EQ(vq4::Get_Process_Unit_Count(), 2);
    short* ids = nullptr;
    short count = -1;
    vq4::Get_All_Stream_Ids(&ids, &count);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[3], 4);
    dfree(ids);
    vq4::Get_Product_Stream_Ids(&ids, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], 3);
    dfree(ids);
    vq4::SetMaxUserIDs(nullptr);
    EXPECT_EQ(vq4::Get_Max_Stream_ID(), 0u);
}
