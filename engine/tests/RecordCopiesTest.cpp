// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// In-memory copies of the record tables and the interpolated operator-training reads.
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/tests/EngineJobFixture.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

namespace {

class RecordCopies : public tav::test::EngineJob
{
protected:
    void SetUp() override
    {
        EngineJob::SetUp();
        putStream(1, 10.0f, 600.0f, 5); // connected
        putStream(2, 4.0f, 500.0f, 0);  // flowing, not connected
        const short conns[14] = {1};
        Install_UOP(5, 4, conns);
    }
    void TearDown() override
    {
        Dynamics = 0;
        OTSTimeScale = 0.0f;
        system_time = 0.0f;
        EngineJob::TearDown();
    }
    static void putStream(short id, float flow, float t, short toUnit)
    {
        SBUFFER s {};
        s.total_flow = flow;
        s.comp_flow[0] = flow;
        s.temperature = t;
        s.to_unit = toUnit;
        Put_Stream_Rec(&s, id);
    }
};

TEST_F(RecordCopies, ImageIsTakenOnceAndRestoredWhole)
{
    SaveAllToImg();
    EXPECT_EQ(GetImgFlag(), 1);
    putStream(1, 99.0f, 700.0f, 5);
    SaveAllToImg(); // a valid image is not refreshed
    SBUFFER s;
    ASSERT_EQ(Get_Stream_Img(&s, 1), 0);
    EXPECT_EQ(+s.total_flow, 10.0f);
    EXPECT_EQ(Get_Stream_Img(&s, 2), 0); // flowing streams are in the image
    RestoreAllFromImg();
    Get_Stream_Rec(&s, 1);
    EXPECT_EQ(+s.total_flow, 10.0f);
    FreeAllImg();
    EXPECT_EQ(GetImgFlag(), 0);
    EXPECT_EQ(Get_Stream_Img(&s, 1), 1);
}

TEST_F(RecordCopies, TrainingCopyHoldsOnlyConnectedStreams)
{
    SaveAllToOTS();
    SBUFFER s;
    EXPECT_EQ(Get_Stream_OTS(&s, 1), 0);
    EXPECT_EQ(Get_Stream_OTS(&s, 2), 1);
    EBUFFER e;
    e.type = 77;
    EXPECT_EQ(Get_Unit_OTS(&e, 9), 0);
    EXPECT_EQ(+e.type, 77);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text, "Error Get_Unit_Rec");
}

TEST_F(RecordCopies, InterpolatedTrainingReadRunsFromCopyToLive)
{
    Dynamics = 1;
    OTSTimeScale = 60.0f; // one minute of simulation per timer sample
    system_time = 10.0f;
    SaveAllToOTS(); // t0 = 10 min, copy at 600 R
    putStream(1, 20.0f, 700.0f, 5);
    system_time = 12.0f; // live step ends at t1 = 12 min, live at 700 R
    SBUFFER s;
    ELEB e {};
    m_SampleCount = 0; // t = t0: the copy
    OTS_Get_StrSpecies_Rec(&s, &e, 1);
    EXPECT_FLOAT_EQ(+s.temperature, 600.0f);
    EXPECT_FLOAT_EQ(+s.total_flow, 10.0f);
    m_SampleCount = 1; // t = 11 min, half way: 650 R, flow 15
    OTS_Get_StrSpecies_Rec(&s, &e, 1);
    EXPECT_FLOAT_EQ(+s.temperature, 650.0f);
    EXPECT_FLOAT_EQ(+s.total_flow, 15.0f);
    m_SampleCount = 2; // t = t1: the live record
    OTS_Get_StrSpecies_Rec(&s, &e, 1);
    EXPECT_FLOAT_EQ(+s.temperature, 700.0f);
    Dynamics = 0;
    m_SampleCount = 0;
}

TEST_F(RecordCopies, CurrentDynamicStateRestoresOverTheLiveTables)
{
    EXPECT_EQ(SaveDynaCurrState(), 1);
    putStream(1, 55.0f, 600.0f, 5);
    putStream(3, 1.0f, 600.0f, 0); // created after the save: stays
    EXPECT_EQ(RestoreDynaCurrState(), 1);
    SBUFFER s;
    Get_Stream_Rec(&s, 1);
    EXPECT_EQ(+s.total_flow, 10.0f);
    EXPECT_EQ(Get_Stream_Curr(&s, 3), 0);
    EXPECT_EQ(tav::headlessHost().boxes().back().text, "Error Get_Stream_Curr");
    FreeDynaCurrState();
    EXPECT_EQ(RestoreDynaCurrState(), 1);
}

TEST_F(RecordCopies, MemoryCopyRestorePacksTheTable)
{
    SaveStreamRecsToMem();
    Free_Stream_Mem();
    RestoreStreamRecsFromMem();
    EXPECT_EQ(strids[0], 1);
    EXPECT_EQ(strids[1], 2);
}

TEST(RecordCopyMath, LineAndRelativeDifference)
{
    EXPECT_EQ(Xlinear(5.0, 2.0, 2.0, 1.0, 3.0), 2.0);
    EXPECT_EQ(Xlinear(3.0, 2.0, 4.0, 10.0, 20.0), 15.0);
    EXPECT_EQ(ParmErr(0.0, 5.0), -5.0);
    EXPECT_EQ(ParmErr(4.0, 5.0), -0.25);
    EXPECT_EQ(IsDynaUOP(61), 1);
    EXPECT_EQ(IsDynaUOP(4), 0);
}

} // namespace
