// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data items, the stream data array and the case's stream store.
#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/ProductDirs.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr unsigned Water = 62;
constexpr unsigned Ethanol = 134;
// Molar masses [g/mol] from the NIST Chemistry WebBook.
constexpr double WaterMW = 18.0153;
constexpr double EthanolMW = 46.0684;

/// A job JOB1 whose component list holds water and ethanol, over the build tree's database.
class Streams : public vq4::test::WaterEthanolJob
{
};

template <class T>
std::unique_ptr<T> roundTrip(const T& item)
{
    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        out.WriteObject(&item);
        out.Close();
    }
    CArchive in(bytes, CArchive::load);
    return std::unique_ptr<T>(dynamic_cast<T*>(in.ReadObject(nullptr)));
}

/// A drawn stream as the stream classes see it, through the hooks the flowsheet fills.
struct TestStream
{
    unsigned rec;
    int user;
    std::string label;
    int shown = 0; ///< how often the stream was handed its data
    int shownItems = 0;
};

vq4::NkStream* asStream(TestStream* s)
{
    return reinterpret_cast<vq4::NkStream*>(s);
}

void installTestHooks()
{
    vq4::StreamObjectHooks h;
    h.recID = [](const vq4::NkStream* s) { return reinterpret_cast<const TestStream*>(s)->rec; };
    h.userID = [](const vq4::NkStream* s) { return reinterpret_cast<const TestStream*>(s)->user; };
    h.label = [](const vq4::NkStream* s) { return reinterpret_cast<const TestStream*>(s)->label; };
    h.setProperties = [](vq4::NkStream* s, vq4::StreamDataArray* data) {
        auto* t = reinterpret_cast<TestStream*>(s);
        ++t->shown;
        t->shownItems = data ? data->GetSize() : 0;
    };
    vq4::setStreamObjectHooks(h);
}

} // namespace

TEST_F(Streams, ValueItemsCompareWithinTheirTolerances)
{
    using namespace vq4;
    EXPECT_EQ(StreamTemperature(500.0, 0).Compare(new StreamTemperature(500.0, 1)), 0);
    // 0.1 / 500.1 = 2.0e-4 lies inside the default 0.001 but outside 1e-5.
    StreamTemperature hot(500.1, 0), cold(500.0, 0);
    EXPECT_EQ(hot.Compare(&cold), 0);
    SetTemperatureTolerance(1e-5);
    EXPECT_EQ(hot.Compare(&cold), 1);
    EXPECT_EQ(cold.Compare(&hot), -1);

    // Only component flows have the absolute test |d| < tol^2 = 1e-6 for flows near zero.
    StreamCompFlow none(Water, 0.0, 0), trace(Water, 1e-12, 0);
    EXPECT_EQ(none.Compare(&trace), 0);
    StreamTotalFlow noFlow(0.0, 0), traceFlow(1e-12, 0);
    EXPECT_EQ(noFlow.Compare(&traceFlow), -1);
    EXPECT_EQ(traceFlow.Compare(&noFlow), 1);
    StreamCompFlow small(Water, 1e-3, 0);
    EXPECT_EQ(none.Compare(&small), -1);

    StreamTimeValue t1(1.0, 0), t2(1000.0, 0);
    EXPECT_EQ(t1.Compare(&t2), 0);
    // Different data ids order by id whatever the values.
    StreamPressure p(1.0, 0);
    StreamTemperature t(1e6, 0);
    EXPECT_LT(t.Compare(&p), 0);
    EXPECT_GT(p.Compare(&t), 0);
    StreamCompFlow low(Water, 1e6, 0), high(Ethanol, 1.0, 0);
    EXPECT_LT(low.Compare(&high), 0);
}

TEST_F(Streams, ItemsReadBackFromTheirArchiveForm)
{
    using namespace vq4;
    StreamID id(40000, -7, std::string());
    id.m_flags = 3;
    const auto back = roundTrip(id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_recID, 40000u);
    EXPECT_EQ(back->m_userID, -7);
    EXPECT_EQ(back->m_flags, 3);
    EXPECT_EQ(back->m_label, "");
    EXPECT_EQ(back->Compare(&id), 0);
    StreamID labelled(3, 4, "FEED");
    EXPECT_EQ(roundTrip(labelled)->m_label, "FEED");
    EXPECT_NE(labelled.Compare(&id), 0);

    const auto units = roundTrip(StreamFlowUnits(9, 7));
    EXPECT_EQ(units->GetDataID(), 65001u);
    EXPECT_EQ(units->m_totalOption, 9);
    EXPECT_EQ(units->m_compOption, 7);
    const auto flow = roundTrip(StreamCompFlow(Ethanol, 2.5, 1));
    EXPECT_EQ(flow->GetDataID(), Ethanol);
    EXPECT_EQ(flow->GetValue(), 2.5);
    EXPECT_EQ(flow->IsSpecified(), 1);
    EXPECT_STREQ(flow->GetRuntimeClass()->m_lpszClassName, "StreamCompFlow");
}

TEST_F(Streams, SettersGettersAndFlowUnits)
{
    using namespace vq4;
    StreamDataArray a(3, 4, "S");
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.PutTemperature(0.0), 0);
    EXPECT_EQ(a.GetData(StreamTemperatureID, 1), nullptr);
    EXPECT_EQ(a.PutTemperature(std::string("0")), 1);
    double v = -1.0;
    EXPECT_EQ(a.GetTemperature(v), 1);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(static_cast<const StreamData*>(a.GetData(StreamTemperatureID, 1))->IsSpecified(), 1);
    EXPECT_EQ(a.PutTemperature(std::string()), 0);
    EXPECT_EQ(a.GetTemperature(v), 0);
    EXPECT_EQ(a.PutMoleVaporFrac(0.0), 1);
    EXPECT_EQ(a.GetMoleVaporFrac(v), 1);
    EXPECT_FALSE(a.IsEmpty());
    EXPECT_EQ(a.PutStreamData(12000, 1.0, 1), 0);
    EXPECT_EQ(a.PutStreamData(StreamMWID, 0.0, 0), 0);
    EXPECT_EQ(a.PutStreamData(StreamMWID, 0.0, 1), 1);

    // Stream values: a component without flow is known as 0, an absent molecular weight not.
    EXPECT_EQ(a.GetStreamValue(v, Water), 1);
    EXPECT_EQ(v, 0.0);
    a.DeleteData(StreamMWID);
    EXPECT_EQ(a.GetStreamValue(v, StreamMWID), 0);
    EXPECT_EQ(a.GetStreamValue(v, 65200), 0);
    EXPECT_EQ(a.GetStreamValue(v, 65249), 0);

    // Without a job profile every option of the profile is 0.
    int total = -1, comp = -1;
    EXPECT_EQ(a.SaveNewFlowUnits(0, 0), 0);
    EXPECT_EQ(a.GetData(StreamFlowUnitsID, 1), nullptr);
    EXPECT_EQ(a.GetSavedFlowUnits(total, comp), 0);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(comp, 0);
    EXPECT_EQ(a.SaveNewFlowUnits(9, 6), 1);
    EXPECT_EQ(a.GetBatchStreamFlowUnits(total, comp), 1);
    EXPECT_EQ(total, 7);
    EXPECT_EQ(comp, 6);
    EXPECT_EQ(a.PutBatchStreamFlowUnits(7, 6), 1);
    EXPECT_EQ(a.GetSavedFlowUnits(total, comp), 1);
    EXPECT_EQ(total, 9);
    // Extensive component units show the total in the same unit.
    a.PutCompFlowUnits(4);
    EXPECT_EQ(a.GetFlowUnits(total, comp), 1);
    EXPECT_EQ(total, 4);
    EXPECT_EQ(comp, 4);

    // Assignment keeps the target's identity and takes every other item.
    StreamDataArray b(9, 10, "OTHER");
    b.PutPressure(30.0);
    b.PutCompFlowRate(Water, 5.0);
    a = b;
    EXPECT_EQ(a.GetStreamID()->m_recID, 3u);
    EXPECT_EQ(a.GetStreamID()->m_userID, 4);
    EXPECT_EQ(a.GetStreamID()->m_label, "S");
    EXPECT_EQ(a.GetSize(), b.GetSize());
    EXPECT_EQ(a.GetPressure(), 30.0);
    EXPECT_EQ(a.GetCompFlowRate(Water), 5.0);
    a = a;
    EXPECT_EQ(a.GetStreamID()->m_label, "S");
}

TEST_F(Streams, MassFractionsBecomeMoleFlows)
{
    using namespace vq4;
    ASSERT_NEAR(componentMW(Water), WaterMW, 1e-3);
    ASSERT_NEAR(componentMW(Ethanol), EthanolMW, 1e-3);
    StreamDataArray a(1, 1, "FEED");
    ASSERT_EQ(a.SaveNewFlowUnits(0, 7), 1); // lbmol/h in total, mass fractions
    a.PutCompFlowRate(Water, 0.5);
    a.PutCompFlowRate(Ethanol, 0.5);
    a.PutTotalFlow(10.0);
    a.PutStreamData(StreamMWID, 1.0, 0); // some molecular weight, so the total converts
    a.ToBase();
    // n_i = 10 (x_i / M_i) / sum(x_j / M_j): with equal mass fractions 10 M_other / (M_w + M_e).
    const double water = 10.0 * EthanolMW / (WaterMW + EthanolMW);
    const double ethanol = 10.0 * WaterMW / (WaterMW + EthanolMW);
    EXPECT_NEAR(a.GetCompFlowRate(Water), water, 1e-4 * water);
    EXPECT_NEAR(a.GetCompFlowRate(Ethanol), ethanol, 1e-4 * ethanol);
    EXPECT_NEAR(a.GetTotalFlow(), 10.0, 1e-5);
    EXPECT_NEAR(a.GetSumOfCompFlows(), 10.0, 1e-5);
    // The mole-weighted mean: for equal mass fractions the harmonic mean 2 / (1/M_w + 1/M_e).
    const double mw = 2.0 / (1.0 / WaterMW + 1.0 / EthanolMW);
    EXPECT_NEAR(a.GetMW(), mw, 1e-4 * mw);
    EXPECT_NEAR(a.GetMassFrac(Water), 0.5, 1e-5);

    // And back to mass fractions.
    a.ToUser();
    EXPECT_NEAR(a.GetCompFlowRate(Water), 0.5, 1e-5);
    EXPECT_NEAR(a.GetCompFlowRate(Ethanol), 0.5, 1e-5);

    // A component no longer in the job's list: ToBase leaves it, ToUser removes it.
    StreamDataArray b(2, 2, "B");
    b.PutCompFlowRate(1, 3.0); // hydrogen, not in the list
    b.PutCompFlowRate(Water, 1.0);
    b.ToBase();
    EXPECT_EQ(b.GetCompFlowRate(1), 3.0);
    b.ToUser();
    EXPECT_EQ(b.GetData(1, 1), nullptr);
    EXPECT_NEAR(b.GetCompFlowRate(Water), 1.0, 1e-6);
}

TEST_F(Streams, TheStoreLoadsStoresCopiesAndReserves)
{
    using namespace vq4;
    installTestHooks();
    StreamInput store(CFile::modeReadWrite);
    EXPECT_EQ(store.LoadData(7, 0, "L"), nullptr);
    std::unique_ptr<StreamDataArray> fresh(store.LoadData(7, 5, "L"));
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->IsEmpty());
    EXPECT_EQ(fresh->GetStreamID()->m_recID, 7u);
    EXPECT_EQ(fresh->GetStreamID()->m_userID, 5);
    EXPECT_EQ(fresh->GetStreamID()->m_label, "L");
    EXPECT_EQ(fresh->GetStreamID()->m_flags, 0);

    // Mode 2 rebuilds the total from the components: 100 stored as 30 + 50.
    TestStream feed {7, 5, "FEED"};
    StreamDataArray data(7, 5, "FEED");
    data.PutTotalFlow(100.0);
    data.PutCompFlowRate(Water, 30.0);
    data.PutCompFlowRate(Ethanol, 50.0);
    EXPECT_EQ(store.StoreData(&data, 2, asStream(&feed)), 1);
    EXPECT_EQ(feed.shown, 1);
    std::unique_ptr<StreamDataArray> back(store.LoadData(7, 6, std::string()));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->GetTotalFlow(), 80.0, 1e-6);
    EXPECT_EQ(back->GetStreamID()->m_flags, 2);
    EXPECT_EQ(back->GetStreamID()->m_userID, 6);
    EXPECT_EQ(back->GetStreamID()->m_label, "FEED"); // an empty label keeps the stored one
    const double mw = (30.0 * WaterMW + 50.0 * EthanolMW) / 80.0;
    EXPECT_NEAR(back->GetMW(), mw, 1e-4 * mw);

    // Copy: the target's identity, flags 1, every value of the source.
    TestStream product {9, 8, "PRODUCT"};
    EXPECT_EQ(store.CopyStreamData(asStream(&product), asStream(&feed)), 1);
    std::unique_ptr<StreamDataArray> copy(store.LoadData(9, 0, std::string()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetStreamID()->m_recID, 9u);
    EXPECT_EQ(copy->GetStreamID()->m_userID, 8);
    EXPECT_EQ(copy->GetStreamID()->m_label, "PRODUCT");
    EXPECT_EQ(copy->GetStreamID()->m_flags, 1);
    EXPECT_NEAR(copy->GetCompFlowRate(Ethanol), 50.0, 1e-6);

    // An array holding only its identity deletes the record; the stream is still handed it.
    StreamDataArray empty(9, 8, "PRODUCT");
    EXPECT_EQ(store.StoreData(&empty, 0, asStream(&product)), 0);
    EXPECT_EQ(product.shown, 2);
    EXPECT_EQ(store.LoadData(9, 0, std::string()), nullptr);

    // Reserving: user id -12 and flags 3; a second reservation is refused.
    EXPECT_EQ(store.ReserveStreamRecID(12), 1);
    EXPECT_EQ(store.ReserveStreamRecID(12), 0);
    std::unique_ptr<StreamDataArray> reserved(store.LoadData(12, 0, std::string()));
    ASSERT_TRUE(reserved);
    EXPECT_EQ(reserved->GetStreamID()->m_userID, -12);
    EXPECT_EQ(reserved->GetStreamID()->m_flags, 3);

    EXPECT_EQ(store.DeleteStreamData(7, asStream(&feed)), 1);
    EXPECT_EQ(feed.shownItems, 1); // only its identity
    store.Close();
    EXPECT_TRUE(tav::fileExists(GetJobPathPrefix() + "JOB1.SI"));
    EXPECT_TRUE(tav::fileExists(GetJobPathPrefix() + "JOB1.SR"));
    vq4::setStreamObjectHooks({});
}

TEST_F(Streams, DamagedRecordsAreNamedAndKeptAndADamagedIndexIsRebuilt)
{
    using namespace vq4;
    const std::string index = GetJobPathPrefix() + "JOB1.SI";
    const std::string records = GetJobPathPrefix() + "JOB1.SR";
    {
        StreamInput store(CFile::modeReadWrite);
        StreamDataArray a(1, 1, "A");
        a.PutCompFlowRate(Water, 2.0);
        ASSERT_EQ(store.StoreData(&a, 0, nullptr), 1);
        // A record holding something that is not a stream.
        StreamTemperature stray(1.0, 0);
        ASSERT_EQ(store.StoreObj(&stray, 2), 1);
        // A record whose archive is cut.
        const unsigned char cut[] = {0xFF, 0xFF, 0x01, 0x00};
        ASSERT_EQ(store.StoreRec(cut, sizeof cut, 3), 1);
    }
    host().clear();
    {
        StreamInput store(CFile::modeReadWrite);
        for (const unsigned rec : {2u, 3u}) {
            EXPECT_EQ(store.LoadData(rec, 4, "X"), nullptr) << rec;
            StreamDataArray over(rec, 4, "X");
            over.PutCompFlowRate(Water, 1.0);
            EXPECT_EQ(store.StoreData(&over, 0, nullptr), 0) << rec;
            EXPECT_EQ(store.DeleteStreamData(rec, nullptr), 0) << rec;
        }
        EXPECT_EQ(store.GetRecLength(3), 4u);
    }
    EXPECT_TRUE(shown("Stream record 2 of " + records));
    EXPECT_TRUE(shown("Stream record 3 of " + records));

    // A cut index is kept as .BAD and rebuilt from the record file.
    std::string whole;
    ASSERT_TRUE(tav::readFile(index, whole));
    tav::writeFileAtomic(index, whole.substr(0, whole.size() / 2));
    host().clear();
    StreamInput store(CFile::modeRead);
    EXPECT_TRUE(shown("Stream index " + index + " is damaged"));
    EXPECT_TRUE(tav::fileExists(index + ".BAD"));
    std::unique_ptr<StreamDataArray> a(store.LoadData(1, 0, std::string()));
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->GetCompFlowRate(Water), 2.0, 1e-6);
}
