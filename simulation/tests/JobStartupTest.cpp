// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Engine start and shut-down for a job, and process snapshots.
#include "simulation/runcontrol/JobStartup.h"

#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

class JobStartup : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = home.makeDir("JOB") + "/";
        talk_infile((dir + "JOB").c_str());
        nc = 2;
    }
    void TearDown() override
    {
        talk_shutdown();
        tav::resetJobPaths();
    }
    tav::test::TempHome home;
    std::string dir;
};

TEST_F(JobStartup, ShutDownFlushesAndLeavesACleanEngine)
{
    talk_startup();
    ASSERT_NE(sbuff, nullptr);
    const short conns[14] = {1, -2};
    ASSERT_EQ(Install_UOP(1, 3, conns), 0);
    SaveAllToImg();
    talk_shutdown();

    EXPECT_EQ(tav::fileSize(dir + "JOB.EQS"), std::int64_t(sizeof(EBUFFER)));
    EXPECT_EQ(tav::fileSize(dir + "JOB.STR"), std::int64_t(2 * sizeof(SBUFFER)));
    EXPECT_EQ(sbuff, nullptr);
    EXPECT_EQ(unitids[0], 0);
    EXPECT_EQ(strids[0], 0);
    EXPECT_EQ(nunit, 0);
    EXPECT_EQ(GetImgFlag(), 0);

    EXPECT_EQ(infile[0], '\0'); // no job is open any more
    talk_shutdown();            // a second shut-down is harmless

    talk_infile((dir + "JOB").c_str());
    talk_startup(); // the next job start reads the files back
    EXPECT_EQ(unitids[0], 1);
    EXPECT_EQ(Count_Equipment(), 1);
}

TEST_F(JobStartup, SnapshotCopiesTheJobAndIsListed)
{
    talk_startup();
    const short conns[14] = {1, -2};
    Install_UOP(1, 3, conns);
    TakeProcessSnapShot((dir + "snap/S1").c_str());
    EXPECT_TRUE(tav::fileExists(dir + "snap/S1.EQS"));
    std::string text;
    ASSERT_TRUE(tav::readFile(dir + "JOB.SNX", text));
    EXPECT_EQ(text, dir + "snap/S1\n");
    ASSERT_TRUE(tav::readFile(dir + "snap/S1.SNC", text));
    EXPECT_EQ(text, "JOB\n");

    Delete_UOP(1);
    LoadProcessSnapShot((dir + "snap/S1").c_str());
    EXPECT_EQ(Count_Equipment(), 1);
}

} // namespace
