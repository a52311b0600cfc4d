// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Streams copied from and to another job on disk (written by the job tool), into jobs loaded
/// from the system database: missing components asked about or dropped once, a job without
/// components taking the other job's, the reference list of the job, and the other job's stream
/// file written back.
#include "services/jobfiles/StreamCopy.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "testing/job/JobFixture.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

/// Feed of the other job: 40, 30, 20, 10 lbmol/h of methane, ethane, propane, n-butane at 250 K
/// and 30 bar (450 R, 435.11 psia).
constexpr const char* OtherJob = "job OTHER\n"
                                 "components 2 3 4 6\n"
                                 "model 3 3\n"
                                 "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                 "stream 2 T 300K P 10bar flows 1 1 1 1\n";

class StreamCopy : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetStreamCopyWarning();
        const std::string text = home.writeFile("other.txt", OtherJob);
        other = home.makeDir("other jobs") + "/OTHER";
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" +
                                    other + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        otherJob = other + "/OTHER";
        ASSERT_TRUE(tav::fileExists(otherJob + ".STR"));
    }
    void TearDown() override { tav::resetStreamCopyWarning(); }

    /// The current job with the given components, its record store ready.
    void current(const std::vector<short>& ids)
    {
        job.writeJob(ids, {3});
        job.load();
        tav::allocateCurrentRecords();
        tav::headlessHost().clear();
    }

    SBUFFER stream(short id)
    {
        SBUFFER s {};
        Get_Stream_Rec(&s, id);
        return s;
    }

    /// The other job's stream record of id, read from its file.
    SBUFFER otherStream(short id)
    {
        std::string bytes;
        EXPECT_TRUE(tav::readFile(otherJob + ".STR", bytes));
        for (std::size_t at = 0; at + sizeof(SBUFFER) <= bytes.size(); at += sizeof(SBUFFER)) {
            SBUFFER s {};
            std::memcpy(&s, bytes.data() + at, sizeof s);
            if (s.id == id)
                return s;
        }
        ADD_FAILURE() << "no stream " << id;
        return {};
    }

    tav::test::TempHome home;
    JobFixture job;
    std::string other, otherJob;
};

// The current job lacks n-butane: the user is asked (No), the other flows are copied and the
// stream is flashed at its state.
TEST_F(StreamCopy, FromAJobWithAComponentTheCurrentJobLacks)
{
    current({2, 3, 4});
    tav::headlessHost().queueAnswer(tav::IdNo);
    std::string messages = "old";
    ASSERT_EQ(CopyStreamFromJob(otherJob.c_str(), 1, 5, 0, messages), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(nc, 3);
    const SBUFFER s = stream(5);
    EXPECT_FLOAT_EQ(s.comp_flow[0], 40.0f);
    EXPECT_FLOAT_EQ(s.comp_flow[1], 30.0f);
    EXPECT_FLOAT_EQ(s.comp_flow[2], 20.0f);
    EXPECT_FLOAT_EQ(s.total_flow, 90.0f);
    EXPECT_NEAR(s.temperature, 450.0f, 0.01f);
    EXPECT_NEAR(s.pressure, 435.11f, 0.01f);
    // The question names the missing component; having been asked, the user is not warned
    // again about its dropped flow.
    const auto& boxes = tav::headlessHost().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("ID =    6,  "), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("Do you wish to add these components"), std::string::npos);

    // Later copies ask again, and give no warning.
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdNo);
    ASSERT_EQ(CopyStreamFromJob(otherJob.c_str(), 2, 6, 0, messages), 1);
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);

    // Yes adds the missing component and the whole stream is copied.
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdYes);
    ASSERT_EQ(CopyStreamFromJob(otherJob.c_str(), 1, 7, 0, messages), 1);
    EXPECT_EQ(nc, 4);
    EXPECT_FLOAT_EQ(stream(7).comp_flow[3], 10.0f);
    EXPECT_FLOAT_EQ(stream(7).total_flow, 100.0f);
}

// A job without components takes the other job's components and models.
TEST_F(StreamCopy, IntoAJobWithoutComponents)
{
    current({});
    modek = 9;
    std::string messages;
    ASSERT_EQ(CopyStreamFromJob(otherJob.c_str(), 1, 1, 0, messages), 1);
    EXPECT_EQ(nc, 4);
    EXPECT_EQ(idcom[3], 6);
    EXPECT_EQ(modek, 3);
    EXPECT_FLOAT_EQ(stream(1).total_flow, 100.0f);
}

TEST_F(StreamCopy, BadIdsAndMissingJobsAreReportedInTheMessages)
{
    current({2, 3, 4, 6});
    std::string messages;
    EXPECT_EQ(CopyStreamFromJob(otherJob.c_str(), 0, 1, 1, messages), 0);
    EXPECT_EQ(messages, "CopyStreamFromJob, Source ID 0 <= 0\r\n");
    EXPECT_EQ(CopyStreamToJob(otherJob.c_str(), 1, -2, messages), 0);
    EXPECT_EQ(messages, "CopyStreamToJob, Target ID -2 <= 0\r\n");
    EXPECT_EQ(CopyStreamFromJob((home.path() + "/NOJOB").c_str(), 1, 3, 1, messages), 0);
    EXPECT_EQ(messages, "Copy stream 3 from " + home.path() + "/NOJOB. Job not found.\r\n");
    // A stream the other job does not have: nothing, without a message.
    EXPECT_EQ(CopyStreamFromJob(otherJob.c_str(), 9, 3, 1, messages), 0);
    EXPECT_TRUE(messages.empty());
}

// Written into a job that lacks one of the current stream's components: the other record holds
// the remaining flows and the state of the stream flashed without it.
TEST_F(StreamCopy, ToAJobThatLacksAComponent)
{
    current({2, 3, 4, 6, 34});
    SBUFFER s = stream(4);
    const float flows[5] = {10, 20, 30, 40, 50};
    for (int i = 0; i < 5; ++i)
        s.comp_flow[i] = flows[i];
    s.total_flow = 150;
    s.temperature = 600;
    s.pressure = 100;
    s.temp_given = 1;
    s.pres_given = 1;
    Put_Stream_Rec(&s, 4);
    std::string messages;
    ASSERT_EQ(CopyStreamToJob(otherJob.c_str(), 4, 2, messages), 1) << messages;
    const SBUFFER o = otherStream(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(o.comp_flow[i], flows[i]);
    EXPECT_FLOAT_EQ(o.total_flow, 100.0f);
    EXPECT_EQ(o.new_flag, 2);
    EXPECT_NEAR(o.temperature, 600.0f, 0.01f);
    EXPECT_NEAR(o.pressure, 100.0f, 0.01f);
    // The current job's stream keeps its pentane.
    EXPECT_FLOAT_EQ(stream(4).comp_flow[4], 50.0f);
    bool warned = false;
    for (const auto& b : tav::headlessHost().boxes())
        warned =
            warned || b.text.find("Comp ID 34 does not exist in stream 2") != std::string::npos;
    EXPECT_TRUE(warned);
    // Stream 1 of the other job is untouched.
    EXPECT_FLOAT_EQ(otherStream(1).total_flow, 100.0f);
}

// The job's reference list: enabled entries are copied, a quoted path with blanks is read whole,
// a disabled entry is skipped.
TEST_F(StreamCopy, TheReferenceListRefreshesTheEnabledStreams)
{
    current({2, 3, 4, 6});
    job.writeJobFile("CASE.XSC", "3 1 1 \"" + otherJob + "\" 1\n4 2 0 \"" + otherJob +
                                     "\" 1\n5 2 1 \"" + otherJob + "\" 1\n");
    LoadStreamRefData();
    EXPECT_FLOAT_EQ(stream(3).total_flow, 100.0f);
    EXPECT_FLOAT_EQ(stream(4).total_flow, 0.0f);
    EXPECT_FLOAT_EQ(stream(5).total_flow, 4.0f);
}

} // namespace
