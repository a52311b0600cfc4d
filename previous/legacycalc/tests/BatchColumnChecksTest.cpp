// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's input checks: the counted errors of its configuration and of a
/// step record, case by case.
#include "previous/legacycalc/columns/BatchColumnChecks.h"

#include "engine/CompData.h"
#include "engine/formstate.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

namespace vq4::batch::checks_test {

/// Input errors the call counts.
template <class F>
int errorsOf(F call)
{
    const short before = nerr;
    call();
    return nerr - before;
}

TEST(PreviousBatchChecks, ConfigurationStageLists)
{
    float c[39] = {};
    c[0] = 7;  // unit
    c[1] = 6;  // stages
    c[2] = 2;  // steps
    c[13] = 3; // feed stages 3, 0, 5: the third follows a zero, once
    c[15] = 5;
    EXPECT_EQ(errorsOf([&] { batch_check_configuration(c, 2); }), 1);
    c[1] = 4; // stage 5 now lies beyond the column as well
    EXPECT_EQ(errorsOf([&] { batch_check_configuration(c, 2); }), 2);
    c[1] = 6;
    EXPECT_EQ(errorsOf([&] { batch_check_configuration(c, 1); }), 2) << "inlets differ";
    c[15] = 0;
    c[14] = 4;
    EXPECT_EQ(errorsOf([&] { batch_check_configuration(c, 2); }), 0) << "3, 4 in order";
    c[1] = 101;
    c[2] = 0;
    EXPECT_EQ(errorsOf([&] { batch_check_configuration(c, 2); }), 2) << "stages, steps";
}

TEST(PreviousBatchChecks, StepRecords)
{
    const short savedNc = ::nc;
    ::nc = 3;
    B_OPER ok {};
    ok.kind1 = 0;
    ok.value1 = 2.0f;
    ok.kind2 = 0;
    ok.value2 = 10.0f;
    ok.stopTarget = 1.0f;
    EXPECT_EQ(errorsOf([&] { batch_check_step_record(ok, 7, 5); }), 0);
    B_OPER op = ok;
    op.kind1 = 3;
    op.value1 = 0.5f;
    op.comp1 = 0;
    EXPECT_EQ(errorsOf([&] { batch_check_step_record(op, 7, 5); }), 1) << "1851 only";
    op = ok;
    op.value1 = 0.0f; // a reflux ratio of 0: allowed on two stages only
    EXPECT_EQ(errorsOf([&] { batch_check_step_record(op, 7, 2); }), 0);
    EXPECT_EQ(errorsOf([&] { batch_check_step_record(op, 7, 3); }), 1);
    op = ok;
    op.kind1 = 1;
    op.value1 = 5.0f; // a condenser duty must be negative
    op.f20 = -1.0f;
    EXPECT_EQ(errorsOf([&] { batch_check_step_record(op, 7, 5); }), 2);
    op = ok;
    op.stopObject = 3;
    op.stopKind = 4;
    op.stopTarget = 1.5f; // a mass fraction above 1, and no component
    EXPECT_EQ(errorsOf([&] { batch_check_step_record(op, 7, 5); }), 2);
    op = ok;
    op.stopKind = 9;
    op.stopTarget = 0.0f; // kind 9 needs no target
    EXPECT_EQ(errorsOf([&] { batch_check_step_record(op, 7, 5); }), 0);
    ::nc = savedNc;
}

TEST(PreviousBatchChecks, StopTargetOfNoObjectStaysUnconverted)
{
    B_OPER op {};
    op.stopObject = 0;
    op.stopKind = 8;
    op.stopTarget = 600.0f;
    batch_to_display(&op);
    EXPECT_EQ(op.stopTarget, 600.0f);
}

class PreviousBatchStepFile : public vq4::test::PreviousRunFixture
{
};

// A unit without its step records ("B"): each step is checked as a zeroed record, which fails
// three checks (a reflux ratio of 0 on five stages, 1847; a second target of 0, 1852; a stop
// target of 0 for a total-amount test, 1859), and the check changes nothing.
TEST_F(PreviousBatchStepFile, MissingStepRecordsAreCheckedAsZeros)
{
    writeJob("job JOB1\ncomponents 2 3\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25\n"
             "unit 1 MIXE in 1 out 2 set 2=400\n");
    start();
    float c[39] = {};
    c[0] = 1;
    c[1] = 5;
    c[2] = 2;
    EXPECT_EQ(errorsOf([&] { batch_check_steps(1, c); }), 6);
}

} // namespace vq4::batch::checks_test
