// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// "VQ5 /R" of a job folder while another program holds the job open and has moved its files
/// aside (as a rewrite of the job does for a while): the run is refused as one of a job open in
/// another program, naming that program, never as one of a folder without a job, and nothing of
/// the folder is written.
#include "app/tests/BatchJobs.h"
#include "platform/JobLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using tav::test::FlashTrain;

class HeldJobFolder : public tav::test::BatchJobs
{
};

TEST_F(HeldJobFolder, ARunOfAJobBeingRewrittenSaysOnlyThatItIsOpenElsewhere)
{
    const std::string folder = writeJob("HELD", FlashTrain);
    // This test's process holds the job, its settings moved aside as a rewrite moves them.
    tav::JobLock lock;
    std::string why;
    ASSERT_TRUE(lock.take(folder + "/FLASHTRAIN", why)) << why;
    fs::rename(folder + "/FLASHTRAIN.TLK", folder + "/aside.TLK.tmp");
    const std::string sums = "cd \"" + folder + "\" && LC_ALL=C sha256sum -- * | LC_ALL=C sort -k2";
    const tav::test::Outcome before = run(sums);
    const tav::test::Outcome o = vq5("/R \"" + folder + "\"", 120);
    EXPECT_EQ(o.status, 3) << o.out;
    EXPECT_NE(o.out.find("Job FLASHTRAIN in " + folder +
                         " cannot be opened: it is open in "
                         "another program (process " +
                         std::to_string(::getpid()) + ")"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("Nothing was run."), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("holds no job"), std::string::npos) << o.out;
    EXPECT_EQ(run(sums).out, before.out);
    // Once the job is whole again and let go, it runs.
    fs::rename(folder + "/aside.TLK.tmp", folder + "/FLASHTRAIN.TLK");
    lock.release();
    EXPECT_EQ(vq5("/R \"" + folder + "\"", 120).status, 0);
}

} // namespace
