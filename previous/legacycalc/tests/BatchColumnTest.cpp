// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's routines around a time increment: the step's targets by their
/// mode tables, the outlets of the last increment as rates, the receivers a step starts empty,
/// the molar holdups of a stage, and the step's end profile saved and reloaded on a job's
/// components (a missing profile reported).
#include "previous/legacycalc/columns/BatchColumn.h"

#include "engine/CompData.h"
#include "engine/workset.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace vq4::batch::column_test {

/// The batch records and the column's record and stage arrays for `stages` stages.
struct BatchState
{
    std::unique_ptr<SOUTPUTS> out = std::make_unique<SOUTPUTS>();
    SOUTPUTS* keptOut = sout;
    short keptNsout = nsout;
    explicit BatchState(int stages)
    {
        Batch_Alloc();
        bfig->param(2) = float(stages);
        towr::towr_reset_globals();
        towr::nstage = short(stages);
        towr::towr_new_record();
        towr::towr_alloc_arrays();
        sout = out.get();
    }
    ~BatchState()
    {
        towr::towr_free();
        towr::towr_reset_globals();
        Batch_Free();
        sout = keptOut;
        nsout = keptNsout;
    }
};

TEST(PreviousBatchColumn, StepTargetsByTheirModeTables)
{
    BatchState b(5);
    // First target kind 0 (reflux ratio, mode 1) of -3: stored as 0.00001. Second kind 2 (a
    // liquid volume rate, mode 10): value x increment / 0.233957, a condenser target.
    boper->kind1 = 0;
    boper->value1 = -3.0f;
    boper->kind2 = 2;
    boper->value2 = 0.5f;
    boper->comp1 = 2;
    boper->comp2 = 3;
    batch_step_targets(0.1);
    ASSERT_EQ(towr::nsp, 2);
    EXPECT_EQ(towr::twr->spec_mode[0], 1);
    EXPECT_EQ(towr::twr->spec_val1[0], 0.00001f);
    EXPECT_EQ(towr::twr->spec_kind[0], 1);
    EXPECT_EQ(towr::twr->spec_mode[1], 10);
    EXPECT_NEAR(towr::twr->spec_val1[1], 0.5 * 0.1 / 0.233957, 1e-6);
    EXPECT_EQ(towr::twr->spec_kind[1], 1);
    EXPECT_EQ(towr::twr->spec_i1[1], 2);
    EXPECT_EQ(towr::twr->spec_i2[1], 3);
    // A condenser duty (kind 1, mode 2) over the increment; a reboiler duty second (kind 3).
    boper->kind1 = 1;
    boper->value1 = -1000.0f;
    boper->kind2 = 3;
    batch_step_targets(0.1);
    EXPECT_EQ(towr::twr->spec_mode[0], 2);
    EXPECT_NEAR(towr::twr->spec_val1[0], -100.0f, 1e-3f);
    EXPECT_EQ(towr::twr->spec_mode[1], 2);
    EXPECT_EQ(towr::twr->spec_kind[1], 2);
}

TEST(PreviousBatchColumn, LastIncrementAsRatesAndChangedReceivers)
{
    const short savedNc = ::nc;
    ::nc = 2;
    {
        BatchState b(5);
        nsout = 3;
        for (int j = 0; j < 3; ++j) {
            sout->comp[j][0] = float(10 * (j + 1));
            sout->flow[j] = float(10 * (j + 1));
            sout->temp[j] = float(500 + j);
        }
        boper->dtUsed = 2.0f;
        batch_increment_rates();
        EXPECT_EQ(sout->comp[0][0], 5.0f);
        EXPECT_EQ(sout->comp[1][0], 15.0f) << "outlet 2's flows halved";
        EXPECT_EQ(sout->temp[1], 502.0f);

        // The first receiver's unit changes: it starts empty; the second's does not.
        accum->v[0] = 4.0f;
        accum->v[200] = 4.0f;
        accum->v[615] = 7.0f;
        B_OPER previous {};
        previous.receiver1 = 3;
        previous.receiver2 = 5;
        boper->receiver1 = 4;
        boper->receiver2 = 5;
        batch_clear_changed_receivers(previous, 0);
        EXPECT_EQ(accum->v[0], 0.0f);
        EXPECT_EQ(accum->v[200], 0.0f);
        EXPECT_EQ(accum->v[615], 7.0f);
    }
    ::nc = savedNc;
}

class PreviousBatchProfile : public vq4::test::PreviousRunFixture
{
};

TEST_F(PreviousBatchProfile, HoldupsAndTheStepProfile)
{
    writeJob("job JOB1\ncomponents 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
             "unit 1 MIXE in 1 out 2 set 2=400\n");
    start();
    BatchState b(3);
    for (int j = 0; j < 3; ++j) {
        towr::t[std::size_t(j)] = 500.0f + 10.0f * j;
        towr::p[std::size_t(j)] = 100.0f;
        for (int i = 0; i < 4; ++i) {
            towr::fl[std::size_t(j * 4 + i)] = 1.0f + float(i);
            towr::fv[std::size_t(j * 4 + i)] = 2.0f;
        }
        towr::tfl[std::size_t(j)] = 10.0f;
    }
    // Holdups: 3 lbmol on stage 1 in moles; by mass, 300 lb over the liquid's mean molecular
    // weight (16.043 + 2 x 30.07 + 3 x 44.097 + 4 x 58.123) / 10 = 44.0...
    bhold->h[0] = 3.0f;
    bhold->basis = 1;
    EXPECT_EQ(batch_stage_holdup(0), 3.0f);
    EXPECT_EQ(batch_stage_holdup(2), 0.0f) << "the pot has no fixed holdup";
    bhold->basis = 2;
    bhold->h[0] = 300.0f;
    const double mw = (16.043 + 2 * 30.07 + 3 * 44.097 + 4 * 58.123) / 10.0;
    EXPECT_NEAR(batch_stage_holdup(0), 300.0 / mw, 0.01);

    EXPECT_EQ(batch_profile_reload(1, 1), 1) << "no profile of step 1 yet";
    batch_profile_save(1, 1);
    for (float& x : towr::fl)
        x = 0.0f;
    towr::t[2] = 0.0f;
    ASSERT_EQ(batch_profile_reload(1, 1), 0);
    EXPECT_EQ(towr::t[2], 520.0f);
    EXPECT_EQ(towr::fl[2 * 4 + 3], 4.0f);
    EXPECT_EQ(towr::tfl[2], 10.0f);
    EXPECT_EQ(towr::tfv[2], 8.0f);
    // Read for a column of another size: refused.
    bfig->param(2) = 4.0f;
    EXPECT_EQ(batch_profile_reload(1, 1), 1);
}

} // namespace vq4::batch::column_test
