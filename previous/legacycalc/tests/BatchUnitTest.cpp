// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's unit calculation through a previous job and the previous engine's
/// run command: its operation steps read from "B" (a missing record as zeros), the receivers
/// carried over from "D" and emptied when a step sends its product elsewhere, the last increment
/// as rates in the outlets, and
/// the column's own step driver when none replaces it. A hand-made step driver books
/// fixed distillate increments, so that every expected amount is a sum written out here.
#include "previous/legacycalc/columns/BatchUnit.h"

#include "engine/CompData.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/CFile.h"
#include "previous/basekit4/NkResource.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/columns/BatchColumn.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vq4::batch::unit_test {

/// Steps the hand-made driver ran, and whether in its second form.
std::vector<int> g_driven;
std::vector<bool> g_second;

/// Two increments of 0.5 h, each booking a distillate of 1 and 2 lbmol at 530 R and 20 psia
/// into the receivers, and a pot of 10 and 20 lbmol.
void twoIncrements(short, bool second)
{
    g_driven.push_back(boper->step);
    g_second.push_back(second);
    nsout = 2;
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 2; ++j) {
            sout->comp[0][j] = float(j + 1);
            sout->comp[1][j] = float(10 * (j + 1));
        }
        sout->flow[0] = 3.0f;
        sout->flow[1] = 30.0f;
        sout->temp[0] = sout->temp[1] = 530.0f;
        sout->pres[0] = sout->pres[1] = 20.0f;
        sout->enth[0] = -3000.0f;
        sout->enth[1] = -30000.0f;
        sout->vfrac[0] = sout->vfrac[1] = 0.0f;
        batch_product_transfer(short(bfig->v[7]), 0);
    }
    boper->dtUsed = 0.5f;
    boper->elapsed = 1.0f;
}

class PreviousBatchUnit : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        g_driven.clear();
        g_second.clear();
    }
    void TearDown() override { batch_step_driver() = nullptr; }

    /// The job: a column of 3 stages with `steps` steps (parameter 34 `only`), two tanks.
    void job(int steps, int only = 0)
    {
        writeJob("job JOB1\ncomponents 2 3\nmodel 3 3\n"
                 "unit 1 BATC out 2 3 set 2=3 3=" +
                 std::to_string(steps) + " 8=1 34=" + std::to_string(only) +
                 "\nunit 4 TANK out 5\nunit 6 TANK out 7\n");
        start();
    }
    /// Writes step records 1..receivers.size() with those first receivers.
    static void steps(const std::vector<short>& receivers)
    {
        const int fd = vq4::KVDIRopen(1, "B", O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        for (std::size_t s = 0; s < receivers.size(); ++s) {
            B_OPER op {};
            op.step = short(s + 1);
            op.receiver1 = receivers[s];
            op.timeStep = 0.5f;
            ASSERT_EQ(write_rec(short(fd), int(s + 1), int(sizeof op), &op), 0);
        }
        ::close(fd);
    }
    static ::ACCUM accumRecord(int step)
    {
        ::ACCUM a {};
        const int fd = vq4::KVDIRopen(1, "D", O_RDONLY, 0);
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(read_rec(short(fd), step, int(sizeof a), &a), 0) << step;
            ::close(fd);
        }
        return a;
    }
};

TEST_F(PreviousBatchUnit, ReceiversCarriedOverEmptiedAndFilled)
{
    job(3);
    // Steps 1 and 2 send the distillate to different tanks, step 3 to the same as step 2.
    steps({4, 6, 6});
    batch_step_driver() = &twoIncrements;
    run();
    EXPECT_EQ(g_driven, (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(g_second, (std::vector<bool> {false, false, false}));
    // Step 1: two increments of (1, 2) -> (2, 4), total 6. Step 2 starts empty: (2, 4) again.
    // Step 3 carries step 2's receiver on: (4, 8), total 12, enthalpy 4 x -3000.
    const ::ACCUM a1 = accumRecord(1), a2 = accumRecord(2), a3 = accumRecord(3);
    EXPECT_FLOAT_EQ(a1.v[0], 2.0f);
    EXPECT_FLOAT_EQ(a1.v[1], 4.0f);
    EXPECT_FLOAT_EQ(a1.v[200], 6.0f);
    EXPECT_FLOAT_EQ(a2.v[0], 2.0f);
    EXPECT_FLOAT_EQ(a2.v[1], 4.0f);
    EXPECT_FLOAT_EQ(a3.v[0], 4.0f);
    EXPECT_FLOAT_EQ(a3.v[1], 8.0f);
    EXPECT_FLOAT_EQ(a3.v[200], 12.0f);
    EXPECT_FLOAT_EQ(a3.v[203], -12000.0f);
    // The pot of the last increment, and the instantaneous distillate.
    EXPECT_FLOAT_EQ(a3.v[410 + 1], 20.0f);
    EXPECT_FLOAT_EQ(a3.v[205 + 1], 2.0f);
    // The last increment's distillate (1, 2 lbmol over 0.5 h) leaves as rates (2, 4 lbmol/h).
    const SBUFFER d = stream(2);
    EXPECT_NEAR(d.comp_flow[0], 2.0, 1e-5);
    EXPECT_NEAR(d.comp_flow[1], 4.0, 1e-5);
    EXPECT_NEAR(d.total_flow, 6.0, 1e-5);
}

TEST_F(PreviousBatchUnit, TheReceivedMaterialReachesAPlugInTankAndTheEnginesOwn)
{
    job(3);
    steps({4, 6, 6});
    batch_step_driver() = &twoIncrements;
    // Tank 4 is served by a plug-in registered for its model; its container holds a whole
    // number and a real of the plug-in's own.
    vq4::NkUnitOp* tank = vq4::FindUnitOpByUserID(4u);
    ASSERT_NE(tank, nullptr);
    vq4::GetUopModelTable()->AddModel(
        new vq4::NkModel(std::string(TAV_PROGRAM_DIR) + "/FIRSTOUTLET.DLL", tank->GetModelName()));
    {
        vq4::UnitOpInput store(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(store.LoadData(tank));
        ASSERT_NE(data, nullptr);
        data->LoadIntData(110, 5);
        data->LoadFloatData(120, 2.5);
        ASSERT_TRUE(store.StoreData(data.get()));
    }
    vq4::Clear_Unit_Rec_Cache();
    run();
    // Tank 4 took step 1's two increments of (1, 2) lbmol, tank 6 steps 2 and 3: (4, 8) lbmol,
    // as parameters 6 and 7, at the distillate's 530 R and 20 psia (parameters 4 and 5).
    const vq4::UNIT_REC t4 = unit(4), t6 = unit(6);
    EXPECT_FLOAT_EQ(t4.params[5], 2.0f);
    EXPECT_FLOAT_EQ(t4.params[6], 4.0f);
    EXPECT_FLOAT_EQ(t4.params[3], 530.0f);
    EXPECT_FLOAT_EQ(t4.params[4], 20.0f);
    EXPECT_FLOAT_EQ(t6.params[5], 4.0f);
    EXPECT_FLOAT_EQ(t6.params[6], 8.0f);
    EXPECT_FLOAT_EQ(t6.params[3], 530.0f);
    // The plug-in's own items stay in its container.
    vq4::UnitOpInput store(CFile::modeRead);
    std::unique_ptr<vq4::UnitOpDataArray> data(store.LoadData(tank));
    ASSERT_NE(data, nullptr);
    int word = 0;
    EXPECT_TRUE(data->UnloadIntData(word, 110));
    EXPECT_EQ(word, 5);
    double real = 0.0;
    EXPECT_TRUE(data->UnloadFloatData(real, 120));
    EXPECT_EQ(real, 2.5);
}

TEST_F(PreviousBatchUnit, MissingStepRecordRunsZeroedAndStepSelection)
{
    // Three steps, only two records: the third runs with the zeroed record (no receiver, so
    // its receiver starts empty and no tank is touched).
    job(3);
    steps({4, 4});
    batch_step_driver() = &twoIncrements;
    run();
    EXPECT_EQ(g_driven, (std::vector<int> {1, 2, 0}));
    EXPECT_FLOAT_EQ(accumRecord(2).v[0], 4.0f);
    EXPECT_FLOAT_EQ(accumRecord(3).v[0], 2.0f);

    // Parameter 34 of 5 with 4 steps runs all four; of 2 only step 2.
    for (const auto& [only, expected] :
         std::vector<std::pair<int, std::vector<int>>> {{5, {1, 2, 3, 4}}, {2, {2}}}) {
        g_driven.clear();
        job(4, only);
        steps({4, 4, 4, 4});
        batch_step_driver() = &twoIncrements;
        run();
        EXPECT_EQ(g_driven, expected) << only;
    }
}

TEST_F(PreviousBatchUnit, SecondFormOfTheDriver)
{
    // Parameter 13 non-zero, or parameter 37 strictly between 0 and 1, selects the second form;
    // 37 of 1 does not.
    for (const auto& [extra, second] : std::vector<std::pair<std::string, bool>> {
             {"", false}, {" 13=1", true}, {" 37=0.5", true}, {" 37=1", false}}) {
        g_second.clear();
        writeJob("job JOB1\ncomponents 2 3\nmodel 3 3\nunit 1 BATC out 2 3 set 2=3 3=1 8=1" +
                 extra + "\nunit 4 TANK out 5\n");
        start();
        steps({4});
        batch_step_driver() = &twoIncrements;
        run();
        EXPECT_EQ(g_second, std::vector<bool> {second}) << extra;
    }
}

// The distillate's stream feeds a time switch: step s's last distillate, as rates, goes to the
// switch's outlet s (connection s + 1). The unit is calculated on its own here, its outlets as
// the sequencer loads them (the switch's own pass in a run writes its outlets again).
TEST_F(PreviousBatchUnit, EachStepsDistillateToItsOutletOfATimeSwitch)
{
    writeJob("job JOB1\ncomponents 2 3\nmodel 3 3\nunit 1 BATC out 2 3 set 2=3 3=2 8=1\n"
             "unit 5 TSWT in 2 out 6 7\nunit 4 TANK out 8\n");
    start();
    steps({4, 4});
    batch_step_driver() = &twoIncrements;
    auto own = std::make_unique<SOUTPUTS>();
    SOUTPUTS* const kept = sout;
    const short keptCount = nsout;
    sout = own.get();
    sout->id[0] = 2;
    sout->id[1] = 3;
    batch_column_unit(1);
    sout = kept;
    nsout = keptCount;
    EXPECT_EQ(g_driven, (std::vector<int> {1, 2}));
    for (short id : {6, 7}) {
        const SBUFFER s = stream(id);
        EXPECT_NEAR(s.comp_flow[0], 2.0, 1e-5) << id;
        EXPECT_NEAR(s.comp_flow[1], 4.0, 1e-5) << id;
        EXPECT_NEAR(s.total_flow, 6.0, 1e-5) << id;
        EXPECT_NEAR(s.temperature, 530.0, 1e-3) << id;
    }
}

// Without a replacement the unit runs the column's own step driver: a first step without a
// charge stops the unit with message 1787 and says why.
TEST_F(PreviousBatchUnit, TheColumnsOwnDriverRunsTheStep)
{
    job(1);
    steps({4});
    run();
    EXPECT_FALSE(logged("the time integration of the column is not available"));
    EXPECT_TRUE(logged("the first operation step has no charge")) << "logged";
    EXPECT_EQ(unit(1).run_error, 1787);
}

} // namespace vq4::batch::unit_test
