// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream values set from outside in user units: the total flow scaling the components and the
/// heat rate, a new component flow, the temperature from the profile's unit, ids that change
/// nothing; the stored stream updated and reflashed, and a missing record named by the caller's
/// message.
#include "previous/streamkit4/StreamUserValues.h"

#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamEngine.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// A job JOB1 of water and ethanol.
class UserValues : public vq4::test::WaterEthanolJob
{
protected:
    ~UserValues() override
    {
        vq4::setStreamObjectHooks({});
        vq4::setStreamEngineEntries({});
    }
};

/// A drawn stream: record 7, user id 17.
struct UvStream
{
    unsigned rec = 7;
    int user = 17;
};
UvStream g_drawn;
std::vector<unsigned>& reflashed()
{
    static std::vector<unsigned> ids;
    return ids;
}

} // namespace

TEST_F(UserValues, ValuesInUserUnitsChangeTheArray)
{
    using namespace vq4;
    // The profile's flow rate is lbmol/h, its temperature made F: the hand values below are
    // worked in them.
    LoadJobEUProfile();
    ASSERT_NE(GetEUProfile(), nullptr);
    ASSERT_STREQ(GetEUString(EUI_FLOW_RATE, GetCurEUOpt(EUI_FLOW_RATE)), "lbmol/h");
    int fahrenheit = -1;
    for (int o = 0; o < 8 && fahrenheit < 0; ++o)
        if (std::string(GetEUString(EUI_TEMPERATURE, o)) == "F")
            fahrenheit = o;
    ASSERT_GE(fahrenheit, 0);
    const int savedTemperature = SetCurEUOpt(EUI_TEMPERATURE, fahrenheit);

    // Total 100 of 60 + 40 with 5000 Btu/h set to 200: 120 + 80 and 10000 Btu/h; the stored
    // total is then the sum of the components, unspecified.
    StreamDataArray s(7, 17, "FEED");
    s.PutCompFlowRate(Water, 60.0);
    s.PutCompFlowRate(Ethanol, 40.0);
    s.PutTotalFlow(100.0);
    s.PutHeatRate(5000.0);
    s.PutTemperature(540.0);
    EXPECT_EQ(s.UpdateWithUserVal(StreamTotalFlowID, 200.0), 1);
    EXPECT_NEAR(s.GetCompFlowRate(Water), 120.0, 1e-9);
    EXPECT_NEAR(s.GetCompFlowRate(Ethanol), 80.0, 1e-9);
    EXPECT_NEAR(s.GetHeatRate(), 10000.0, 1e-6);
    EXPECT_NEAR(s.GetTotalFlow(), 200.0, 1e-9);
    const auto* total = dynamic_cast<const StreamData*>(s.GetData(StreamTotalFlowID, 1));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->IsSpecified(), 0);

    // Temperature 100 F stored as 559.67 R, specified.
    EXPECT_EQ(GetCurEUOpt(EUI_TEMPERATURE), fahrenheit);
    EXPECT_EQ(s.UpdateWithUserVal(StreamTemperatureID, 100.0), 1);
    EXPECT_NEAR(s.GetTemperature(), 559.67, 1e-4); // stored in single precision
    EXPECT_EQ(dynamic_cast<const StreamData*>(s.GetData(StreamTemperatureID, 1))->IsSpecified(), 1);

    // An id outside the accepted ones changes nothing.
    EXPECT_EQ(s.UpdateWithUserVal(StreamFlowUnitsID, 3.0), 1);
    EXPECT_NEAR(s.GetTotalFlow(), 200.0, 1e-9);
    EXPECT_NEAR(s.GetTemperature(), 559.67, 1e-4); // stored in single precision

    // A component the stream lacks is added, specified; the total grows by its flow.
    StreamDataArray w(8, 18, "WATER");
    w.PutCompFlowRate(Water, 60.0);
    w.PutTotalFlow(60.0);
    EXPECT_EQ(w.UpdateWithUserVal(Ethanol, 25.0), 1);
    EXPECT_NEAR(w.GetCompFlowRate(Ethanol), 25.0, 1e-9);
    EXPECT_NEAR(w.GetCompFlowRate(Water), 60.0, 1e-9);
    EXPECT_NEAR(w.GetTotalFlow(), 85.0, 1e-9);
    EXPECT_EQ(dynamic_cast<const StreamData*>(w.GetData(Ethanol, 1))->IsSpecified(), 1);
    SetCurEUOpt(EUI_TEMPERATURE, savedTemperature);
    DeleteJobEUProfile();
}

TEST_F(UserValues, TheStoredStreamIsUpdatedAndReflashed)
{
    using namespace vq4;
    {
        StreamInput store(CFile::modeReadWrite);
        StreamDataArray s(7, 17, "FEED");
        s.PutCompFlowRate(Water, 30.0);
        s.PutCompFlowRate(Ethanol, 10.0);
        s.PutTemperature(540.0);
        ASSERT_EQ(store.StoreData(&s, 0, nullptr), 1);
    }
    StreamObjectHooks hooks;
    hooks.recID = [](const NkStream* st) { return reinterpret_cast<const UvStream*>(st)->rec; };
    hooks.userID = [](const NkStream* st) { return reinterpret_cast<const UvStream*>(st)->user; };
    hooks.label = [](const NkStream*) { return std::string("FEED"); };
    hooks.streamList = []() { return reinterpret_cast<NkStreamList*>(&g_drawn); };
    hooks.findByRecID = [](NkStreamList*, unsigned rec) {
        return rec == g_drawn.rec ? reinterpret_cast<NkStream*>(&g_drawn) : nullptr;
    };
    setStreamObjectHooks(hooks);
    StreamEngineEntries engine;
    engine.RellReflashStream = [](unsigned user) {
        reflashed().push_back(user);
        return 1;
    };
    setStreamEngineEntries(engine);
    reflashed().clear();

    EXPECT_EQ(UpdateStreamWithUserVal(7, Ethanol, 50.0, "no such stream"), 1);
    EXPECT_EQ(reflashed(), std::vector<unsigned> {17u});
    {
        StreamInput store(0);
        std::unique_ptr<StreamDataArray> back(store.LoadData(7, 0, std::string()));
        ASSERT_NE(back, nullptr);
        EXPECT_NEAR(back->GetCompFlowRate(Ethanol), 50.0, 1e-6);
        EXPECT_NEAR(back->GetCompFlowRate(Water), 30.0, 1e-6);
        EXPECT_NEAR(back->GetTotalFlow(), 80.0, 1e-6);
    }

    // A record that holds nothing: exactly the caller's message, nothing stored or reflashed.
    host().clear();
    EXPECT_EQ(UpdateStreamWithUserVal(9, Ethanol, 50.0, "Stream 9 has no data"), 0);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "Stream 9 has no data");
    EXPECT_EQ(reflashed().size(), 1u);
}
