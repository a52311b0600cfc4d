// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column's stop test, history records, stage profiles and stage holdups.
#include "services/batch/BatchHistory.h"

#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/Enthalpy.h"
#include "services/batch/BatchRecords.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/TempHome.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

/// A job folder without components: the stop test on amounts and the history records.
class BatchSteps : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        tav::resetJobPaths();
        jobDir = home.makeDir("jobs/JOB1") + "/";
        talk_infile((jobDir + "JOB1").c_str());
        nc = 3;
        Batch_Alloc();
        *boper = tav::batch::newStepRecord(1);
    }
    void TearDown() override
    {
        Batch_Free();
        tav::resetEngineJob();
        tav::resetJobPaths();
    }
    /// Puts the amounts into a block of the accumulators.
    static void fill(int block, std::vector<float> amounts)
    {
        float* b = accum->block(block);
        float total = 0;
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            b[i] = amounts[i];
            total += amounts[i];
        }
        b[ACCUM::Total] = total;
    }

    tav::test::TempHome home;
    std::string jobDir;
};

struct StopCase
{
    const char* what;
    short when, kind, c1, c2;
    float target, tol;
    std::vector<std::vector<float>> amounts; ///< the block after each time step
    int stopsAt;                             ///< time step (from 1) of the first stop; 0 none
};

// Each case gives the measured block after successive time steps; the step stops at the first
// time step the rules name.
TEST_F(BatchSteps, StopTestEndsTheStepWhereItsRulesSay)
{
    const StopCase cases[] = {
        // Total amount of the accumulator reaching 10 within 0.001: deviations 1 - 10/n are
        // -1, -0.25, -0.0101, -0.0005 (inside the tolerance at the fourth).
        {"total amount",
         1,
         0,
         1,
         1,
         10.0f,
         0.001f,
         {{5, 0, 0}, {8, 0, 0}, {9.9f, 0, 0}, {9.995f, 0, 0}, {10, 0, 0}},
         4},
        // The same growing slower than the deviation shrinks; a deviation that changes sign
        // while its last magnitude is below 0.5 stops the step (passed the target).
        {"sign change",
         1,
         0,
         1,
         1,
         10.0f,
         0.0001f,
         {{5, 0, 0}, {8, 0, 0}, {9.5f, 0, 0}, {10.5f, 0, 0}},
         4},
        // Pot mole fraction of component 1 falling to 0.2: x = 0.5, 0.4, 0.3, 0.21, 0.2.
        {"mole fraction",
         3,
         3,
         1,
         1,
         0.2f,
         0.001f,
         {{5, 5, 0}, {4, 6, 0}, {3, 7, 0}, {2.1f, 7.9f, 0}, {2, 8, 0}},
         5},
        // Maximum purity of components 1-2 in the distillate: 0.5, 0.7, 0.8, 0.75: stops at the
        // first fall.
        {"max purity",
         2,
         6,
         1,
         2,
         0.0f,
         0.001f,
         {{1, 0, 1}, {1, 0.4f, 0.6f}, {4, 4, 2}, {3, 0, 1}, {1, 0, 0}},
         4},
        // Minimum purity (kind 7): a rise after the fall.
        {"min purity", 2, 7, 1, 1, 0.0f, 0.001f, {{5, 5, 0}, {4, 6, 0}, {3, 7, 0}, {4, 6, 0}}, 4},
        // A deviation whose magnitude grows by more than 20 % stops the step; the first time
        // step never does (remembered deviation 1000).
        {"growing deviation", 1, 0, 1, 1, 4.0f, 0.001f, {{8, 0, 0}, {7, 0, 0}, {10, 0, 0}}, 3},
        // No stop basis: the step runs for its time.
        {"time", 0, 0, 1, 1, 1.0f, 0.001f, {{1, 0, 0}, {1, 0, 0}}, 0},
        // An empty source block says go on.
        {"empty block", 1, 0, 1, 1, 1.0f, 0.001f, {{0, 0, 0}, {0, 0, 0}}, 0},
    };
    for (const StopCase& c : cases) {
        *boper = tav::batch::newStepRecord(1);
        boper->stopWhen = c.when;
        boper->stopKind = c.kind;
        boper->stopComp1 = c.c1;
        boper->stopComp2 = c.c2;
        boper->stopValue = c.target;
        boper->stopTol = c.tol;
        std::memset(accum, 0, sizeof *accum);
        const int block = c.when == 1   ? ACCUM::Accumulator
                          : c.when == 2 ? ACCUM::Distillate
                                        : ACCUM::Pot;
        float lastFrac = c.kind == 7 ? 1000.0f : -1000.0f;
        float lastDev = 1000.0f;
        int stoppedAt = 0;
        for (std::size_t k = 0; k < c.amounts.size() && stoppedAt == 0; ++k) {
            fill(block, c.amounts[k]);
            if (ckstop(0.1 * double(k + 1), 0.0, &lastFrac, &lastDev, nullptr))
                stoppedAt = int(k + 1);
        }
        EXPECT_EQ(stoppedAt, c.stopsAt) << c.what;
    }
}

// A stop that would be met before the minimum step time is ignored.
TEST_F(BatchSteps, NoStopBeforeTheMinimumTime)
{
    boper->stopWhen = 1;
    boper->stopKind = 0;
    boper->stopValue = 10;
    boper->minTime = 0.5f;
    fill(ACCUM::Accumulator, {10, 0, 0});
    float frac = -1000, dev = 1000;
    EXPECT_EQ(ckstop(0.25, 0, &frac, &dev, nullptr), 0);
    EXPECT_EQ(ckstop(0.5, 0, &frac, &dev, nullptr), 1);
}

// With parameter 8 equal to 1 a recording time writes 4 records and the stage records; with a
// second distillate product 6; stages outside the column write none.
TEST_F(BatchSteps, HistoryRecordsOfOneRecordingTime)
{
    tav::batch::ColumnProfile prof;
    prof.resize(4, 3);
    prof.t = {500, 510, 520, 530};
    prof.p = {14.7, 15, 15.5, 16};
    prof.tfl = {1, 2, 3, 4};
    prof.hl = {-100, -110, -120, -130};
    prof.tfv = {0, 5, 6, 7};
    prof.hv = {0, 900, 910, 920};
    prof.liquid(1, 0) = 1.5;
    prof.liquid(1, 2) = 0.5;
    prof.vapour(3, 1) = 7.0;
    boper->histStage[0] = 2;
    boper->histPhase[0] = 0;
    boper->histStage[1] = 4;
    boper->histPhase[1] = 1;
    boper->histStage[2] = 5; // beyond the column
    fill(ACCUM::Pot, {1, 2, 3});
    fill(ACCUM::Accumulator, {4, 0, 0});

    const short fd = open_batch_history(3, 1);
    ASSERT_GE(fd, 0);
    long next = 0;
    record(fd, &next, 0.0, 2.0, -1000.0, 1200.0, 0.0, 0.0, prof, false);
    EXPECT_EQ(next, 4 + 2);
    record(fd, &next, 0.15, 2.0, -1000.0, 1200.0, 0.0, 0.0, prof, true);
    EXPECT_EQ(next, 6 + 6 + 2);

    float time = 0, ten[10] = {}, values[3] = {};
    short kind = 0, number = 0, phase = 0;
    ASSERT_EQ(get_batch_record(fd, 0, &time, &kind, &number, &phase, ten, values), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_FLOAT_EQ(ten[0], 3.0f);
    EXPECT_FLOAT_EQ(ten[1], 2.0f);
    EXPECT_FLOAT_EQ(ten[4], 6.0f); // pot total
    ASSERT_EQ(get_batch_record(fd, 2, &time, &kind, &number, &phase, ten, values), 0);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(number, 4);
    EXPECT_FLOAT_EQ(values[2], 3.0f);
    ASSERT_EQ(get_batch_record(fd, 4, &time, &kind, &number, &phase, ten, values), 0);
    EXPECT_EQ(kind, 6);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(phase, 0);
    EXPECT_FLOAT_EQ(ten[0], 2.0f);
    EXPECT_FLOAT_EQ(ten[1], 510.0f);
    EXPECT_FLOAT_EQ(ten[3], -220.0f);
    EXPECT_FLOAT_EQ(values[0], 1.5f);
    ASSERT_EQ(get_batch_record(fd, 5, &time, &kind, &number, &phase, ten, values), 0);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(phase, 1);
    EXPECT_FLOAT_EQ(ten[4], 1.0f);
    EXPECT_FLOAT_EQ(values[1], 7.0f);
    ASSERT_EQ(get_batch_record(fd, 11, &time, &kind, &number, &phase, ten, values), 0);
    EXPECT_EQ(kind, 5);
    EXPECT_FLOAT_EQ(time, 0.15f);
    EXPECT_NE(get_batch_record(fd, 14, &time, &kind, &number, &phase, ten, values), 0);
    ::close(fd);
}

// A missing profile reports 1 (message 812), one of another stage count 1 (message 833).
TEST_F(BatchSteps, MissingOrWrongSizedProfileIsNotLoaded)
{
    tav::batch::ColumnProfile prof;
    prof.resize(4, 3);
    EXPECT_EQ(Load_Batch_Profile(3, 1, prof), 1);
    tav::batch::ColumnProfile three;
    three.resize(3, 3);
    Save_Batch_Profile(3, 1, three);
    EXPECT_EQ(Load_Batch_Profile(3, 1, prof), 1);
}

TEST_F(BatchSteps, HoldupBasisOfAStage)
{
    bhold->unit = 2;
    tav::batch::HoldupFlags f;
    f.mainStages = 6;
    EXPECT_EQ(Get_IUHold(0, f), 2);
    EXPECT_EQ(Get_IUHold(5, f), 2);
    EXPECT_EQ(Get_IUHold(3, f), 2);
    f.Var_Holdup = true;
    EXPECT_EQ(Get_IUHold(3, f), 1);
    EXPECT_EQ(Get_IUHold(0, f), 2);
    f.cond = false;
    EXPECT_EQ(Get_IUHold(0, f), 1);
}

/// A job of benzene and toluene from the system database.
class BatchHoldups : public testing::Test
{
protected:
    void SetUp() override
    {
        benzene = tav::test::JobFixture::componentId("benzene");
        toluene = tav::test::JobFixture::componentId("toluene");
        ASSERT_GT(benzene, 0);
        ASSERT_GT(toluene, 0);
        job.writeJob({benzene, toluene}, {});
        job.load();
    }
    short benzene = 0, toluene = 0;
    tav::test::JobFixture job;
};

// The holdups a step leaves: moles as given, mass over the liquid's molecular weight, volume
// through the liquid density; stage holdups of the step override the unit's.
TEST_F(BatchHoldups, StageHoldupsOfAStepFromItsProfile)
{
    tav::batch::ColumnProfile prof;
    prof.resize(4, 2);
    for (int s = 0; s < 4; ++s) {
        prof.t[std::size_t(s)] = 600 + 10 * s;
        prof.p[std::size_t(s)] = 14.7;
        prof.eff[std::size_t(s)] = 1;
        prof.liquid(s, 0) = 3;
        prof.liquid(s, 1) = 1;
    }
    tav::test::installUnit(8, 50, {{2, 4}, {4, 78.0f}, {5, 2.0f}, {6, 2}});
    Save_Batch_Profile(8, 1, prof);

    // Mass basis: 78 lb of a 3:1 benzene-toluene liquid on each stage between condenser and pot.
    float x[2] = {3, 1};
    const double mw = mweight(x);
    EXPECT_NEAR(mw, 0.75 * 78.114 + 0.25 * 92.141, 0.05);
    float out[4] = {-1, -1, -1, -1};
    GetStageHoldups(8, 1, out);
    EXPECT_NEAR(out[0], 2.0 / mw, 1e-5);
    EXPECT_NEAR(out[1], 78.0 / mw, 1e-4);
    EXPECT_NEAR(out[2], 78.0 / mw, 1e-4);
    EXPECT_EQ(out[3], 0.0f); // the pot is not filled

    // The step's own holdups in volume: moles = ft3 x density / molecular weight.
    B_OPER op = tav::batch::newStepRecord(1);
    op.stageHoldup = 0.5f;
    op.condHoldup = 0.25f;
    op.holdupUnit = 0;
    ASSERT_TRUE(tav::batch::writeStepRecord(8, 1, op));
    GetStageHoldups(8, 1, out);
    float rho = 0;
    ldense(x, 610, 14.7, &rho);
    EXPECT_GT(rho, 45.0f); // about 54 lb/ft3 for this liquid
    EXPECT_LT(rho, 60.0f);
    EXPECT_NEAR(out[1], 0.5 * rho / mw, 1e-4);

    // The profile reads back with its liquid enthalpies.
    tav::batch::ColumnProfile back;
    back.resize(4, 2);
    ASSERT_EQ(Load_Batch_Profile(8, 1, back), 0);
    EXPECT_DOUBLE_EQ(back.t[2], 620.0);
    EXPECT_DOUBLE_EQ(back.tfl[2], 4.0);
    float aux[4] = {};
    EXPECT_NEAR(back.hl[2], enthalpy(x, 620, 14.7, 0, aux) / 4.0,
                1e-6 * std::fabs(back.hl[2]) + 1e-6);
}

} // namespace
