// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stop request as the Escape key, the pseudo-component ids and the job codes.
#include "previous/legacycalc/JobServices4.h"

#include "basekit/RunFlags.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <gtest/gtest.h>

class JobServices4 : public PreviousHome
{
protected:
    ~JobServices4() override
    {
        ClearAbortFlag();
        vq4::Esc_Calc = 0;
    }
};

TEST_F(JobServices4, TheStopRequestIsTheEscapeKey)
{
    useJob();
    EXPECT_EQ(vq4::Check_Escape(), 0);
    EXPECT_EQ(vq4::Esc_Calc, 0);
    SetAbortFlag(1);
    EXPECT_EQ(vq4::Text_Mode_Input_Waiting(), 27);
    EXPECT_EQ(vq4::Get_Text_Mode_Input(), 27);
    EXPECT_EQ(vq4::Check_Escape(), 1);
    EXPECT_EQ(vq4::Esc_Calc, 1);
    ClearAbortFlag();
    EXPECT_EQ(vq4::Text_Mode_Input_Waiting(), 0);

    for (const auto& [id, pseudo] :
         {std::pair<short, int> {5000, 0}, {5001, 1}, {5500, 1}, {5999, 1}, {6000, 0}, {-5001, 0}})
        EXPECT_EQ(vq4::is_pseudo_id(id), pseudo) << id;

    char code[40] = "";
    EXPECT_STREQ(vq4::Copy_Job_Code(code), "JOB1");
    EXPECT_STREQ(vq4::Get_Case_Code(), "JOB1");
    EXPECT_STREQ(vq4::Get_Parent_Dir_Pfx(), "..\\");
    EXPECT_STREQ(vq4::Get_Pool_Ext(), ".PF");
    EXPECT_STREQ(vq4::Get_System_Ext(), ".SF");
    EXPECT_STREQ(vq4::Get_User_Ext(), ".UF");
    EXPECT_EQ(vq4::Get_Debug_Flag(), 0);
}
