// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream recorder and the time delay in a previous job, run as the flowsheet's calculation
/// runs them through the unit-operation host: each passes its inlet on and records it in its own
/// history (the recorder every pass, the delay always).
#include "basekit/FileNames.h"
#include "platform/CFile.h"
#include "previous/basekit4/NkResource.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Methane, propane and n-butane at 560 R and 400 psia through unit 1.
const char* const Job = "job JOB1\n"
                        "components 2 4 6\n"
                        "model 3 3\n"
                        "stream 1 T 560 P 400 flows 60 25 15\n"
                        "unit 1 ADD1 in 1 out 2\n";

class RecorderDelayJob : public vq4::test::PreviousRunFixture,
                         public testing::WithParamInterface<const char*>
{
protected:
    RecorderDelayJob()
    {
        writeJob(Job);
        model(1, GetParam());
        // The job's unit-operation models name the plug-in's library, as the user registers it.
        vq4::GetUopModelTable()->AddModel(
            new vq4::NkModel(std::string(TAV_PROGRAM_DIR) + "/" + GetParam() + ".DLL", GetParam()));
    }
    bool recorder() const { return std::string(GetParam()) == "STREAM RECORDER"; }
};

} // namespace

TEST_P(RecorderDelayJob, TheStreamPassesAndIsRecorded)
{
    if (recorder()) {
        // Record every pass.
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(1u)));
        ASSERT_NE(data, nullptr);
        data->LoadUIntObj(vq4::UnitOpData {1, 32776, 1, 0, "%u"}, 1);
        ASSERT_EQ(units.StoreData(data.get()), 1);
    }
    start();
    host().clear();
    runAll();
    EXPECT_TRUE(host().boxes().empty());
    const SBUFFER in = stream(1), out = stream(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(out.comp_flow[i], in.comp_flow[i]) << i;
    EXPECT_FLOAT_EQ(out.temperature, 560.0f);
    EXPECT_FLOAT_EQ(out.pressure, 400.0f);
    // One record of the inlet at pass 0 (time 0).
    vq4::StreamHistory h(recorder() ? GetStrRecorderIndexExt() : GetTimeDelayIndexExt(),
                         recorder() ? GetStrRecorderRecExt() : GetTimeDelayRecExt(), 0);
    ASSERT_EQ(h.GetRecCount(), 1);
    std::unique_ptr<vq4::StreamDataArray> r(h.LoadSnapshot(h.GetFirstRecID()));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetTimeValue(), 0.0);
    EXPECT_FLOAT_EQ(float(r->GetCompFlowRate(2)), 60.0f);
    EXPECT_FLOAT_EQ(float(r->GetCompFlowRate(6)), 15.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, RecorderDelayJob, testing::Values("STREAM RECORDER", "TIME DELAY"), [](const auto& i) {
        return std::string(i.param) == "TIME DELAY" ? "TimeDelay" : "StreamRecorder";
    });
