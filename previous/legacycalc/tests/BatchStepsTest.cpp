// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's step end test on its receiver (target reached, crossing, closest
/// approach, earliest stop time, purity extremes) with deviations worked by hand, and the count
/// and content of the history records of one time point.
#include "previous/legacycalc/columns/BatchSteps.h"

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "platform/Files.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "services/batch/BatchHistory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace vq4::batch::steps_test {

/// A binary whose first receiver holds 6 + 4 = 10 lbmol.
struct Receiver
{
    short savedNc = ::nc;
    ::CP_RECORD a {}, b {};
    ::CP_RECORD* saved[2] = {cmp[0], cmp[1]};
    Receiver()
    {
        ::nc = 2;
        a.mw = 30.0f;
        b.mw = 60.0f;
        cmp[0] = &a;
        cmp[1] = &b;
        Batch_Alloc();
        accum->v[0] = 6.0f;
        accum->v[1] = 4.0f;
        boper->stopObject = 1;
        boper->stopTol = 0.001f;
    }
    ~Receiver()
    {
        Batch_Free();
        cmp[0] = saved[0];
        cmp[1] = saved[1];
        ::nc = savedNc;
    }
};

TEST(PreviousBatchSteps, TotalAmountTest)
{
    Receiver r;
    boper->stopKind = 0;
    // Target 12 on 10 held: d = 1 - 12 / 10 = -0.2.
    boper->stopTarget = 12.0f;
    struct Case
    {
        float lastDeviation;
        short ends;
        const char* why;
    };
    const Case cases[] = {
        {0.3f, 1, "crossing from 0.3"},
        {0.7f, 0, "a crossing from 0.7 is too far"},
        {-0.1f, 1, "moving away after a closest approach of 0.1"},
        {-0.3f, 0, "still approaching"},
        {1000.0f, 0, "the step's first test"},
    };
    for (const Case& c : cases) {
        float previous = -1000.0f, deviation = c.lastDeviation;
        EXPECT_EQ(ckstop(1.0, previous, deviation), c.ends) << c.why;
        EXPECT_NEAR(deviation, -0.2f, 1e-6f) << c.why;
    }
    // The target met (10 against 10): ends, unless before the earliest stop time.
    boper->stopTarget = 10.0f;
    float previous = -1000.0f, deviation = 1000.0f;
    EXPECT_EQ(ckstop(1.5, previous, deviation), 1);
    boper->minTime = 2.0f;
    deviation = 1000.0f;
    EXPECT_EQ(ckstop(1.5, previous, deviation), 0);
    EXPECT_EQ(ckstop(2.5, previous, deviation), 1);
}

TEST(PreviousBatchSteps, FractionsObjectsAndExtremes)
{
    Receiver r;
    // Mole fraction of component 1: 0.6 against 0.6 ends; mass fraction 180 / 420 = 3/7.
    boper->stopKind = 3;
    boper->stopFirst = boper->stopLast = 1;
    boper->stopTarget = 0.6f;
    float previous = -1000.0f, deviation = 1000.0f;
    EXPECT_EQ(ckstop(1.0, previous, deviation), 1);
    boper->stopKind = 4;
    boper->stopTarget = 0.5f;
    deviation = 1000.0f;
    EXPECT_EQ(ckstop(1.0, previous, deviation), 0);
    EXPECT_NEAR(deviation, (3.0 / 7.0) / 0.5 - 1.0, 1e-6);
    // Kind 6 ends once the fraction falls: 0.6 after 0.7.
    boper->stopKind = 6;
    previous = 0.7f;
    EXPECT_EQ(ckstop(1.0, previous, deviation), 1);
    EXPECT_NEAR(previous, 0.6f, 1e-6f);
    previous = 0.5f;
    EXPECT_EQ(ckstop(1.0, previous, deviation), 0);
    // No test object: nothing tested, nothing carried changed.
    boper->stopObject = 0;
    previous = 0.25f;
    deviation = 0.125f;
    EXPECT_EQ(ckstop(1.0, previous, deviation), 0);
    EXPECT_EQ(previous, 0.25f);
    EXPECT_EQ(deviation, 0.125f);
    // An empty pot: nothing tested, the deviation left.
    boper->stopObject = 3;
    boper->stopKind = 0;
    EXPECT_EQ(ckstop(1.0, previous, deviation), 0);
    EXPECT_EQ(deviation, 0.125f);
}

TEST(PreviousBatchSteps, HistoryRecordsOfOneTimePoint)
{
    Receiver r;
    const std::string path = ::testing::TempDir() + "/bhis_test";
    std::remove(path.c_str());
    bfig->param(2) = 3; // three stages
    accum->v[200] = 10.0f;
    accum->v[610] = 25.0f;
    // Two recorded stages (1 vapour, 3 liquid) need the column's stage arrays.
    towr::towr_reset_globals();
    towr::nstage = 3;
    towr::towr_alloc_arrays();
    towr::tfv[0] = 5.0f;
    towr::hv[0] = 1000.0f;
    towr::t[0] = 560.0f;
    boper->histStage[0] = 1;
    boper->histPhase[0] = 1;
    boper->histStage[1] = 3;
    boper->histStage[2] = 9; // beyond the column: not recorded
    for (float receivers : {1.0f, 2.0f}) {
        bfig->param(8) = receivers;
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        long next = 0;
        record(short(fd), &next, 0.5, 3.0, -100.0, 200.0);
        EXPECT_EQ(next, receivers > 1 ? 6 + 2 : 4 + 2);
        float time = 0, ten[10] = {}, values[200] = {};
        short kind = 0, stage = 0, phase = 0;
        ASSERT_EQ(get_batch_record(short(fd), 0, &time, &kind, &stage, &phase, ten, values), 0);
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(ten[0], 2.0f) << "number of components";
        EXPECT_EQ(ten[4], 25.0f) << "pot total";
        ASSERT_EQ(get_batch_record(short(fd), 1, &time, &kind, &stage, &phase, ten, values), 0);
        EXPECT_EQ(kind, 1);
        EXPECT_EQ(ten[0], 10.0f);
        EXPECT_EQ(values[0], 6.0f);
        ASSERT_EQ(get_batch_record(short(fd), next - 2, &time, &kind, &stage, &phase, ten, values),
                  0);
        EXPECT_EQ(kind, 6);
        EXPECT_EQ(stage, 1);
        EXPECT_EQ(phase, 1);
        EXPECT_EQ(ten[3], 5000.0f) << "flow x molar enthalpy";
        EXPECT_EQ(ten[4], 1.0f);
        ::close(fd);
    }
    towr::towr_free();
    towr::towr_reset_globals();
    std::remove(path.c_str());
}

} // namespace vq4::batch::steps_test
