// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The converters of the older product generation's files: the table of older drawing names,
/// and the stream and species files written here from their record layouts.
#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkIntVector.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/flowshapes4/oldfiles/OldNames.h"
#include "previous/flowshapes4/oldfiles/StreamFileConverter.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/legacycalc/RellStreamData.h"
#include "previous/streamkit4/IonInput.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

TEST(OldNames, PairsMapThroughTheTable)
{
    const struct
    {
        const char* name;
        int number;
        const char* expected;
        int expectedNumber;
    } cases[] = {{"PIDC", 5, "PIDC FlowRate", 1}, {"PIDC", 11, "PIDC", 11},
                 {"FEED", 3, "Feed", 4},          {"FEED", 4, "Feed", 3},
                 {"FEED", 7, "Feed", 8},          {"PROD", 8, "Product", 7},
                 {"INLET", 3, "Inlet", 4},        {"OUTLET", 4, "Outlet", 3},
                 {"IO POINT", 3, "I/O point", 4}, {"feed", 1, "feed", 1},
                 {"TOWER", 1, "Large tower", 3},  {"TOWR", 1, "Tower", 1},
                 {"TOWR", 6, "Tower", 6},         {"FLAS", 1, "Flash", 1},
                 {"BREA", 2, "Batch Reactor", 1}, {"BREA", 1, "BREA", 1},
                 {"WASH", 2, "Solids Washer", 2}, {"PLATES", 3, "Large plates", 1}};
    for (const auto& c : cases) {
        std::string name = c.name;
        int number = c.number;
        EXPECT_EQ(vq4::MapOldAssemblyName(name, number), std::strcmp(c.name, c.expected) != 0 ||
                                                             c.number != c.expectedNumber ||
                                                             std::string(c.name) == "TOWR")
            << c.name << c.number;
        EXPECT_EQ(name, c.expected) << c.name << c.number;
        EXPECT_EQ(number, c.expectedNumber) << c.name << c.number;
    }
    EXPECT_EQ(vq4::detail::oldNameRowCount(), 190u);
}

void put16(std::vector<unsigned char>& r, std::size_t at, int v)
{
    r[at] = static_cast<unsigned char>(v & 0xFF);
    r[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void putF(std::vector<unsigned char>& r, std::size_t at, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i)
        r[at + std::size_t(i)] = static_cast<unsigned char>((bits >> (8 * i)) & 0xFF);
}

/// An older stream record: 958 bytes (200 components) or 280 (50 components).
struct OldStream
{
    int id = 0;
    float total = 0, t = 0, p = 0, vf = 0, q = 0;
    std::vector<float> flows;
    int unitsA = 0, unitsB = 0, totalWord = 0, tWord = 0, pWord = 0, vfWord = 0, qWord = 0;
    int engineWord = 0;
    float engine[5] = {};
    int flag = 0;
    const char* name = "";
    int table0 = 0; ///< the first engine word of the table (958-byte records)

    std::vector<unsigned char> bytes(bool large) const
    {
        const std::size_t words = large ? 828 : 228;
        std::vector<unsigned char> r(large ? 958 : 280, 0);
        put16(r, 0, id);
        putF(r, 2, total);
        putF(r, 6, t);
        putF(r, 10, p);
        putF(r, 14, vf);
        putF(r, 18, q);
        for (std::size_t i = 0; i < flows.size(); ++i)
            putF(r, 22 + 4 * i, flows[i]);
        const int w[] = {unitsB, unitsA, totalWord, tWord, pWord, vfWord, qWord, engineWord};
        for (std::size_t i = 0; i < 8; ++i)
            put16(r, words + 2 * i, w[i]);
        for (std::size_t i = 0; i < 5; ++i)
            putF(r, words + 16 + 4 * i, engine[i]);
        put16(r, words + 36, flag);
        std::memcpy(r.data() + words + 38, name, std::strlen(name));
        if (large)
            put16(r, 878, table0);
        return r;
    }
};

void writeRecords(const std::string& path, const std::vector<std::vector<unsigned char>>& recs)
{
    std::ofstream out(path, std::ios::binary);
    for (const auto& r : recs)
        out.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
}

/// A job JOB1 whose component list holds n components of the build tree's database (the first
/// two water and ethanol).
class OldFiles : public PreviousHome
{
protected:
    void useComponents(const std::vector<int>& ids)
    {
        useProfile();
        useJob();
        vq4::DeleteJobTolerances();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = m_home.makeDir("pool");
        env.work = m_work;
        env.job = m_work + "/JOB1";
        env.caseCode = "JOB1";
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
        NkIntVector list(static_cast<int>(ids.size()), 0);
        for (std::size_t i = 0; i < ids.size(); ++i)
            list[static_cast<int>(i)] = ids[i];
        list.Store(m_work + "/JOB1/JOB1" + GetCompArrayExt());
        LoadJobCompArray();
    }
    ~OldFiles() override
    {
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        vq4::DeleteJobTolerances();
    }
    std::string caseFile(const char* ext) const { return GetJobPathPrefix() + "JOB1" + ext; }
};

} // namespace

TEST_F(OldFiles, StreamRecordsOfBothSizesBecomeStreamData)
{
    useComponents({62, 134});
    for (const bool large : {true, false}) {
        tav::deleteFile(caseFile(".SI"));
        tav::deleteFile(caseFile(".SR"));
        OldStream feed;
        feed.id = 3;
        feed.total = 100.0f;
        feed.t = 560.0f;
        feed.p = 14.7f;
        feed.vf = 0.0f;
        feed.vfWord = 1; // an explicit zero vapour fraction
        feed.flows = {60.0f, 40.0f};
        feed.unitsA = 2;
        feed.engineWord = 1;
        feed.engine[2] = 3.5f;
        feed.flag = 1;
        feed.name = "FEED STREAM ";
        feed.table0 = -7;
        OldStream empty;
        empty.id = 9;
        empty.tWord = 1; // a temperature word without a temperature stores no temperature
        empty.flows = {0.0f, 0.0f};
        OldStream slot; // id 0: an empty slot
        slot.total = 5.0f;
        writeRecords(caseFile(".STR"), {feed.bytes(large), slot.bytes(large), empty.bytes(large)});

        vq4::ConvertStreamFile();
        EXPECT_TRUE(tav::fileExists(caseFile(".STR"))) << "the older file is kept";
        vq4::StreamInput store(0);
        const std::unique_ptr<vq4::StreamDataArray> s(store.LoadData(3, 0, ""));
        ASSERT_NE(s, nullptr) << large;
        EXPECT_EQ(s->GetStreamID()->m_label, "FEED STREAM") << "trailing blanks removed";
        EXPECT_DOUBLE_EQ(s->GetTemperature(), 560.0);
        EXPECT_NEAR(s->GetPressure(), 14.7, 1e-5);
        double vf = -1;
        EXPECT_EQ(s->GetMoleVaporFrac(vf), 1);
        EXPECT_EQ(vf, 0.0);
        EXPECT_DOUBLE_EQ(s->GetCompFlowRate(62), 60.0);
        EXPECT_DOUBLE_EQ(s->GetCompFlowRate(134), 40.0);
        const auto* engine = dynamic_cast<const RellStreamData*>(s->GetData(65500u, 1));
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(engine->m_word, 1);
        EXPECT_EQ(engine->m_values[2], 3.5f);
        EXPECT_EQ(engine->m_table[0], large ? -7 : 0) << "280-byte records carry no table";

        const std::unique_ptr<vq4::StreamDataArray> e(store.LoadData(9, 0, ""));
        ASSERT_NE(e, nullptr);
        double t = -1;
        EXPECT_EQ(e->GetTemperature(t), 0);
        double flow = -1;
        EXPECT_EQ(e->GetCompFlowRate(flow, 62), 1) << "a stream without flow keeps every flow";
        EXPECT_EQ(flow, 0.0);
        EXPECT_EQ(store.LoadData(0, 0, ""), nullptr);
    }
}

TEST_F(OldFiles, ASmallRecordTakesAtMostFiftyComponents)
{
    std::vector<int> ids;
    for (int id = 1; ids.size() < 80 && id < 400; ++id)
        ids.push_back(id);
    useComponents(ids);
    const NkCompArray* comps = GetCompArray();
    ASSERT_NE(comps, nullptr);
    const int n = comps->GetSize();
    ASSERT_GT(n, 50) << "the database holds more than 50 of the first ids";
    OldStream s;
    s.id = 4;
    s.total = 0.0f;
    writeRecords(caseFile(".STR"), {s.bytes(false)});
    vq4::ConvertStreamFile();
    vq4::StreamInput store(0);
    const std::unique_ptr<vq4::StreamDataArray> a(store.LoadData(4, 0, ""));
    ASSERT_NE(a, nullptr);
    double flow = 0;
    EXPECT_EQ(a->GetCompFlowRate(flow, comps->GetCompID(49)), 1);
    EXPECT_EQ(a->GetCompFlowRate(flow, comps->GetCompID(50)), 0);
}

TEST_F(OldFiles, LengthsOfNeitherSizeAndMissingFilesConvertNothing)
{
    useComponents({62, 134});
    vq4::ConvertStreamFile(); // no file
    EXPECT_FALSE(tav::fileExists(caseFile(".SR")));
    writeRecords(caseFile(".STR"), {std::vector<unsigned char>(281, 1)});
    vq4::ConvertStreamFile();
    vq4::StreamInput store(0);
    EXPECT_EQ(store.IsEmpty(), 1);
}

TEST_F(OldFiles, SpeciesRecordsKeepAmountsAboveTheirFloor)
{
    useComponents({62, 134});
    // The job's electrolyte species: two of the database's ids.
    NkIntVector species(2, 0);
    species[0] = 62;
    species[1] = 134;
    species.Store(m_work + "/JOB1/JOB1" + GetElecArrayExt());
    DeleteJobCompArray();
    LoadJobCompArray();
    ASSERT_NE(GetElecArray(), nullptr);
    ASSERT_EQ(GetElecArray()->GetSize(), 2);
    for (const std::size_t size : {std::size_t(802), std::size_t(202)}) {
        tav::deleteFile(caseFile(".ISI"));
        tav::deleteFile(caseFile(".ISR"));
        std::vector<unsigned char> r(size, 0), slot(size, 0);
        put16(r, 0, 5);
        putF(r, 2, 0.5f);
        putF(r, 6, -1.0f); // a negative amount is not stored
        writeRecords(caseFile(".SPE"), {slot, r});
        vq4::ConvertSpeciesFile();
        vq4::SpeciesInput store;
        const std::unique_ptr<NkDataArray> a(store.LoadData(5));
        ASSERT_NE(a, nullptr) << size;
        EXPECT_EQ(a->GetSize(), 2);
        const auto* id = dynamic_cast<const Nkw*>(a->GetData(0u, 1));
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(id->GetValue(), 5);
        const auto* amount = dynamic_cast<const Nkf*>(a->GetData(62u, 1));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->GetValue(), 0.5f);
        EXPECT_EQ(a->GetData(134u, 1), nullptr);
    }
}
