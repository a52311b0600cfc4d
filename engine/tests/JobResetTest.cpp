// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job shut-down's reset leaves every table, copy and buffer of the engine empty.
#include "engine/jobreset.h"

#include "engine/jobstate.h"
#include "engine/psdrecs.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/workset.h"

#include <gtest/gtest.h>

namespace {

class JobReset : public tav::test::EngineJob
{
};

TEST_F(JobReset, LeavesNoRecordCopyOrBufferBehind)
{
    tav::allocateCurrentRecords();
    tav::allocateSlotBuffers();
    const short conns[14] = {1, -2};
    ASSERT_EQ(Install_UOP(3, 4, conns), 0);
    SBUFFER s {};
    s.total_flow = 1.0f;
    Put_Stream_Rec(&s, 9);
    SaveAllToImg();
    SaveAllToOTS();
    SaveAllToBeforeRun();
    SaveDynaCurrState();
    SaveStreamRecsToMem();
    npcut = 4;
    uspec[7] = 1.0f;
    nsin = 2;
    iauto = 1;
    SetDelUopID(3);

    tav::resetEngineJob();

    for (int k = 0; k < MaxRecords; ++k)
        ASSERT_TRUE(strids[k] == 0 && strx[k] == nullptr && unitids[k] == 0 && unitx[k] == nullptr)
            << "slot " << k;
    EXPECT_EQ(nstream, 0);
    EXPECT_EQ(nunit, 0);
    EXPECT_EQ(sbuff, nullptr);
    EXPECT_EQ(spbuff, nullptr);
    EXPECT_EQ(sinp, nullptr);
    EXPECT_EQ(while_run_sim(), 0);
    EXPECT_EQ(GetImgFlag(), 0);
    EXPECT_EQ(GetOTSFlag(), 0);
    EXPECT_EQ(npcut, 0);
    EXPECT_EQ(uspec[7], 0.0f);
    EXPECT_EQ(nsin, 0);
    EXPECT_EQ(iauto, 0);
    EXPECT_EQ(GetDelUopID(), 0);
    SBUFFER copy;
    EXPECT_EQ(Get_Stream_Curr(&copy, 9), 0); // the saved state is gone: reported as missing
    RestoreStreamRecsFromMem();
    EXPECT_EQ(strids[0], 0);
}

} // namespace
