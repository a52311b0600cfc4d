// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The container of a unit that a plug-in serves across the runs of a previous job: what the
/// plug-in keeps in it (whole numbers, texts, reals) is there for its next calculation, also
/// when unit records were stored while it calculated, and the engine's own words are written
/// beside it.
#include "platform/CFile.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Methane 60 and propane 25 lbmol/h into a unit drawn with the test plug-in "FIRSTOUTLET",
// which counts its calculations of the unit in the 16-bit item 110.
const char* const PluginJob = "job JOB1\n"
                              "components 2 4 6\n"
                              "model 3 3\n"
                              "stream 1 T 560 P 400 flows 60 25 0\n"
                              "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n";

class PluginUnitRecords : public vq4::test::PreviousRunFixture
{
protected:
    std::unique_ptr<vq4::UnitOpDataArray> container(short id)
    {
        vq4::UnitOpInput store(CFile::modeRead);
        return std::unique_ptr<vq4::UnitOpDataArray>(
            store.LoadData(vq4::FindUnitOpByUserID(unsigned(id))));
    }
    int calls()
    {
        const auto data = container(1);
        int value = -1;
        return data && data->UnloadIntData(value, 110) ? value : 0;
    }
};

} // namespace

TEST_F(PluginUnitRecords, WholeNumbersThePlugInKeepsSurviveEachRun)
{
    writeJob(PluginJob);
    model(1, "FIRSTOUTLET");
    // The engine's data check refuses the plug-in unit's bare record.
    withoutDataCheck();
    {
        // A text and a whole number the user's input left in the container.
        vq4::UnitOpInput store(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(store.LoadData(vq4::FindUnitOpByUserID(1u)));
        ASSERT_NE(data, nullptr);
        data->LoadStringData(171, "kept text");
        data->LoadIntData(172, -7);
        // The plug-in has record 900 of the unit store written while it calculates.
        data->LoadIntData(173, 900);
        ASSERT_TRUE(store.StoreData(data.get()));
    }
    start();
    EXPECT_EQ(runAll(), vq4::RunDone);
    EXPECT_EQ(calls(), 1);
    EXPECT_FLOAT_EQ(stream(2).comp_flow[0], 30.0f) << "the plug-in calculated the unit";
    EXPECT_EQ(runAll(), vq4::RunDone);
    EXPECT_EQ(calls(), 2) << "the count of the first run reached the second calculation";

    const auto data = container(1);
    ASSERT_NE(data, nullptr);
    int word = 0;
    EXPECT_TRUE(data->UnloadIntData(word, 172));
    EXPECT_EQ(word, -7);
    std::string text;
    EXPECT_TRUE(data->UnloadStringData(text, 171));
    EXPECT_EQ(text, "kept text");
    // The plug-in's real result (parameter 30: the recycle iteration 0 plus 100) and the
    // unit's record as the engine reads it.
    EXPECT_EQ(data->GetParameter(30), 100.0);
    EXPECT_EQ(unit(1).type, 22);

    // The record stored while the plug-in calculated is kept beside the plug-in's container.
    vq4::UnitOpInput store(CFile::modeRead);
    std::unique_ptr<vq4::UnitOpDataArray> other(store.LoadData(900, 0, "", ""));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->UnloadStringData(text, 180));
    EXPECT_EQ(text, std::string(400, 'x'));
}
