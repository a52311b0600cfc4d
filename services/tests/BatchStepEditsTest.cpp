// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Inserting, deleting and copying the operation steps of a batch column of a tavjob-written
/// job: the step records move with their contents, the first step stays the initial-charge step,
/// the step count follows in the unit record, and a copy out of range writes nothing.
#include "services/batch/BatchStepEdits.h"

#include "engine/records.h"
#include "engine/recstore.h"
#include "services/batch/BatchRecords.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace batch_step_edits_test {

class BatchStepEdits : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        open("components 2 3\nmodel 3 3\nstream 1 T 560 P 100 flows 10 10\n"
             "unit 1 BATC in 1 out 2 set 2=5 3=3\n");
        // Steps 1 to 3 told apart by their time steps 0.1, 0.2, 0.3; step 3 starts at total
        // reflux.
        for (int s = 1; s <= 3; ++s) {
            B_OPER rec = tav::batch::newStepRecord(s);
            rec.timeStep = 0.1f * float(s);
            if (s == 3)
                rec.startup = 1;
            ASSERT_TRUE(tav::batch::writeStepRecord(1, s, rec));
        }
    }
    static std::vector<float> timeSteps(int n)
    {
        std::vector<float> t;
        for (int s = 1; s <= n; ++s) {
            B_OPER rec;
            (void)tav::batch::readStepRecord(1, s, rec);
            t.push_back(rec.step == s ? rec.timeStep : -1.0f);
        }
        return t;
    }
    static B_OPER step(int s)
    {
        B_OPER rec;
        (void)tav::batch::readStepRecord(1, s, rec);
        return rec;
    }
    static int count() { return int(unit(1).params[2]); }
};

TEST_F(BatchStepEdits, InsertAtOneMakesANewInitialChargeStepAndAppendsPastTheEnd)
{
    Insert_Batch_Step(1, 1);
    EXPECT_EQ(count(), 4);
    EXPECT_EQ(timeSteps(4), (std::vector<float> {0.05f, 0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(step(1).startup, 1) << "the new first step holds the initial charge";
    EXPECT_EQ(step(2).startup, 0) << "the former step 1 is an ordinary step 2";
    EXPECT_EQ(step(4).startup, 1) << "a later step keeps its own start-up";

    Insert_Batch_Step(1, 9); // beyond N + 1: appended as step 5
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(timeSteps(5).back(), 0.05f);
    Insert_Batch_Step(1, 0);
    EXPECT_EQ(count(), 5);
}

TEST_F(BatchStepEdits, DeleteMovesTheLaterStepsDown)
{
    Delete_Batch_Step(1, 1);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(timeSteps(2), (std::vector<float> {0.2f, 0.3f}));
    EXPECT_EQ(step(1).startup, 1);
    Delete_Batch_Step(1, 3); // no step 3 any more
    EXPECT_EQ(count(), 2);
}

TEST_F(BatchStepEdits, CopyOutOfRangeWritesNothing)
{
    const auto lines = tav::test::reportLines([] {
        Copy_Batch_Step(1, 0, 2);
        Copy_Batch_Step(1, 2, 4);
    });
    int refused = 0;
    for (const std::string& l : lines)
        refused += l.find("copy steps must lie between 1") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(timeSteps(3), (std::vector<float> {0.1f, 0.2f, 0.3f}));

    Copy_Batch_Step(1, 1, 3);
    EXPECT_EQ(timeSteps(3), (std::vector<float> {0.1f, 0.2f, 0.1f}));
    EXPECT_EQ(step(3).startup, 0) << "a copy of step 1 elsewhere is an ordinary step";
    Copy_Batch_Step(1, 2, 1);
    EXPECT_EQ(step(1).startup, 1);
    EXPECT_EQ(count(), 3);
}

} // namespace batch_step_edits_test
