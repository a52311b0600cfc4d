// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Word and blank helpers, data files by name, and the numbers and counts of a flowsheet.
#include "previous/legacycalc/EngineServices4.h"

#include "basekit/JobConfig.h"
#include "engine/casefiles.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/legacycalc/JobConversion.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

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

TEST_F(PreviousFlowsheet, TheRecycleLoopsUnitsAndCutStreams)
{
    short list[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    short count = -1;
    short* ids = nullptr;
    vq4::Get_Calc_Sequence_Units(list, &count);
    EXPECT_EQ(count, 0) << "no flowsheet, no sequence";
    EXPECT_EQ(list[0], 0);

    // The sequence U3 [R2 U2 S1 S4 U1] S3 U4: one loop of the divider and the mixer.
    writeRecycleJob("cut 2\n");
    vq4::Get_Calc_Sequence_Units(list, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0], -2) << "the loop's first unit negated";
    EXPECT_EQ(list[1], 1);
    EXPECT_EQ(list[2], 0);
    vq4::Get_Cut_Stream_Ids(&ids, &count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], 2);
    dfree(ids);
}

TEST(EngineServices4, AProfileRecordReadScaled)
{
    tav::test::TempHome home;
    const std::string path = home.path() + "/profile.bin";
    short existed = 0;
    const short fd = open_binary(path.c_str(), &existed);
    ASSERT_GE(fd, 0);
    const float first[2] = {4.0f, 8.0f};
    const float second[2] = {2.0f, 6.0f};
    ASSERT_EQ(puttray(fd, 2, 2, 600.0, 100.0, 5.0, first, second), 0);
    float t = 0, p = 0, third = 0, a[2] = {}, b[2] = {};
    EXPECT_EQ(vq4::get_prof_scaled(fd, 2, 2, &t, &p, &third, a, b, 2.0), 0);
    EXPECT_EQ(t, 600.0f);
    EXPECT_EQ(p, 100.0f);
    EXPECT_EQ(third, 5.0f);
    EXPECT_EQ(a[1], 4.0f);
    EXPECT_EQ(b[0], 1.0f);
    EXPECT_EQ(vq4::get_prof_scaled(fd, 2, 2, &t, &p, &third, a, b, 0.0), 0);
    EXPECT_EQ(a[1], 8.0f) << "a scale of 0 divides nothing";
    EXPECT_NE(vq4::get_prof_scaled(fd, 2, 5, &t, &p, &third, a, b, 2.0), 0) << "no such stage";
    ::close(fd);
}

// The job's model is handed to an add-on only when a plug-in serves its name: the built-in model
// of a new job is served by none, so the values stay as the caller had them.
TEST_F(PreviousFlowsheet, AddOnModelsServeOnlyTheirOwnNames)
{
    SetKModelName("SRK");
    SetHModelName("SRK");
    const float x[2] = {0.5f, 0.5f}, y[2] = {0.4f, 0.6f};
    float k[2] = {7.0f, 8.0f};
    vq4::Calc_AddOn_K(x, y, 600.0, 100.0, k);
    EXPECT_EQ(k[0], 7.0f);
    EXPECT_EQ(k[1], 8.0f);
    double h = -3.0;
    vq4::Calc_AddOn_H(x, 600.0, 100.0, 1, &h);
    EXPECT_EQ(h, -3.0);
    vq4::Calc_AddOn_H(x, 600.0, 100.0, 1, nullptr);
}
