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
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkEllipticArc.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/ImportScale4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/oldfiles/EquipFileConverter.h"
#include "previous/flowshapes4/oldfiles/FlowSheetConverter.h"
#include "previous/flowshapes4/oldfiles/JobSystemSteps.h"
#include "previous/flowshapes4/oldfiles/OldCoordinates.h"
#include "previous/flowshapes4/oldfiles/OldLibraries.h"
#include "previous/flowshapes4/oldfiles/OldNames.h"
#include "previous/flowshapes4/oldfiles/StreamFileConverter.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/jobdirs4/tests/PreviousDatabase.h"
#include "previous/legacycalc/RellStreamData.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/streamkit4/IonInput.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// MapOldAssemblyName rewrites the name and number it is given. The rows cover numbers that swap in
// pairs (FEED 3 and 4, 7 and 8), one name split by number (TOWER, BREA), and the exact match on
// case that leaves "feed" alone.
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
        // The result has to say whether the pair was translated: "PIDC" 11, "BREA" 1 and "feed" 1
        // return false and keep both values.
        EXPECT_EQ(vq4::MapOldAssemblyName(name, number), std::strcmp(c.name, c.expected) != 0 ||
                                                             c.number != c.expectedNumber ||
                                                             std::string(c.name) == "TOWR")
            << c.name << c.number;
        EXPECT_EQ(name, c.expected) << c.name << c.number;
        EXPECT_EQ(number, c.expectedNumber) << c.name << c.number;
    }
    // Pins the size of the table, so a row added or lost by accident fails here even if no case
    // above uses it.
    EXPECT_EQ(vq4::detail::oldNameRowCount(), 190u);
}

// Writes the low byte first, as the older files store words. Negative values work through the
// masks: -5 becomes FB FF. The caller keeps at + 1 inside the record.
void put16(std::vector<unsigned char>& r, std::size_t at, int v)
{
    r[at] = static_cast<unsigned char>(v & 0xFF);
    r[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// Copies the float's bit pattern and writes it low byte first, whatever the byte order of the
// machine: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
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
    // In the order of the job's component list. bytes() does not check the length: more than 50
    // flows in a small record or 200 in a large one would run towards the words behind them.
    std::vector<float> flows;
    int unitsA = 0, unitsB = 0, totalWord = 0, tWord = 0, pWord = 0, vfWord = 0, qWord = 0;
    int engineWord = 0;
    float engine[5] = {};
    int flag = 0;
    const char* name = "";
    int table0 = 0; ///< the first engine word of the table (958-byte records)

    // Lays the fields out at the offsets the converter reads, from a zeroed buffer, so that
    // whatever a test leaves unset reads as "not given".
    std::vector<unsigned char> bytes(bool large) const
    {
        // The fields after the flows keep the same distance from this offset in both sizes: the
        // values at +16, the flag at +36 and the name at +38, for example 828 + 38 = 866 and 228 +
        // 38 = 266.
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
        // Unit word B comes before A in the record, the reverse of the order in which the fields
        // are declared.
        const int w[] = {unitsB, unitsA, totalWord, tWord, pWord, vfWord, qWord, engineWord};
        for (std::size_t i = 0; i < 8; ++i)
            put16(r, words + 2 * i, w[i]);
        for (std::size_t i = 0; i < 5; ++i)
            putF(r, words + 16 + 4 * i, engine[i]);
        put16(r, words + 36, flag);
        // Copied without a terminator; the zeros of the buffer end a shorter name. More than 12
        // characters would overwrite the table of a large record.
        std::memcpy(r.data() + words + 38, name, std::strlen(name));
        // A small record has no room for the table, so table0 is ignored there.
        if (large)
            put16(r, 878, table0);
        return r;
    }
};

// Writes the records back to back without a header, replacing any earlier file at the path. The
// converters find the record size from the file length alone, so the records of one call should
// share one size.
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
    // The job system's steps of the flowsheet model, as the programs install them at start-up.
    OldFiles() { vq4::InstallFlowJobSystemSteps(); }

    // Sets up the job and makes ids its component list. The order of ids matters: the first flow
    // of a stream record belongs to ids[0], the second to ids[1].
    void useComponents(const std::vector<int>& ids)
    {
        useProfile();
        useJob();
        vq4::DeleteJobTolerances();
        m_database = std::make_unique<vq4::test::PreviousDatabase>(m_home, m_work, "JOB1");
        NkIntVector list(static_cast<int>(ids.size()), 0);
        for (std::size_t i = 0; i < ids.size(); ++i)
            list[static_cast<int>(i)] = ids[i];
        // The list must be on disk before LoadJobCompArray reads it.
        list.Store(m_work + "/JOB1/JOB1" + GetCompArrayExt());
        LoadJobCompArray();
    }
    // Safe for tests that never called useComponents: resetting an empty pointer does nothing.
    ~OldFiles() override
    {
        m_database.reset();
        vq4::DeleteJobTolerances();
    }
    std::unique_ptr<vq4::test::PreviousDatabase> m_database;
    // Builds the path the way the converters do, with JOB1 standing where they put the case code.
    std::string caseFile(const char* ext) const { return GetJobPathPrefix() + "JOB1" + ext; }
};

} // namespace

// Runs the same three records through both layouts and reads the results back from the store, so a
// wrong offset in either layout shows up as a wrong value.
TEST_F(OldFiles, StreamRecordsOfBothSizesBecomeStreamData)
{
    useComponents({62, 134});
    for (const bool large : {true, false}) {
        // Removes what the first pass stored; otherwise the small-record pass could succeed on the
        // large-record data.
        tav::deleteFile(caseFile(".SI"));
        tav::deleteFile(caseFile(".SR"));
        OldStream feed;
        feed.id = 3;
        feed.total = 100.0f;
        feed.t = 560.0f;
        // 14.7 has no exact binary form, so the stored float is compared with a tolerance below,
        // while 560 is exact and can be compared directly.
        feed.p = 14.7f;
        feed.vf = 0.0f;
        feed.vfWord = 1; // an explicit zero vapour fraction
        feed.flows = {60.0f, 40.0f};
        feed.unitsA = 2;
        feed.engineWord = 1;
        feed.engine[2] = 3.5f;
        feed.flag = 1;
        // Twelve characters fill the name field completely, so the reader has to stop at the
        // field's width and cannot count on a NUL.
        feed.name = "FEED STREAM ";
        feed.table0 = -7;
        OldStream empty;
        empty.id = 9;
        empty.tWord = 1; // a temperature word without a temperature stores no temperature
        // With a total of 0 these zeros must still be stored; the same zeros under a nonzero total
        // would be dropped.
        empty.flows = {0.0f, 0.0f};
        OldStream slot; // id 0: an empty slot
        slot.total = 5.0f;
        // The empty slot stands between two used records, so the test fails if the converter stops
        // at an id of 0 instead of passing over it.
        writeRecords(caseFile(".STR"), {feed.bytes(large), slot.bytes(large), empty.bytes(large)});

        vq4::ConvertStreamFile();
        EXPECT_TRUE(tav::fileExists(caseFile(".STR"))) << "the older file is kept";
        vq4::StreamInput store(0);
        // LoadData hands back an object that the test owns, or null when the id is not stored.
        const std::unique_ptr<vq4::StreamDataArray> s(store.LoadData(3, 0, ""));
        ASSERT_NE(s, nullptr) << large;
        EXPECT_EQ(s->GetStreamID()->m_label, "FEED STREAM") << "trailing blanks removed";
        EXPECT_DOUBLE_EQ(s->GetTemperature(), 560.0);
        EXPECT_NEAR(s->GetPressure(), 14.7, 1e-5);
        double vf = -1;
        // The return value tells whether the item is present, apart from its value: a stored 0.0
        // gives 1, an absent item gives 0.
        EXPECT_EQ(s->GetMoleVaporFrac(vf), 1);
        EXPECT_EQ(vf, 0.0);
        EXPECT_DOUBLE_EQ(s->GetCompFlowRate(62), 60.0);
        EXPECT_DOUBLE_EQ(s->GetCompFlowRate(134), 40.0);
        // The cast yields null both for a missing item and for one of another type, so the
        // assertion covers the two cases.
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
        // The empty slot had a total of 5, so a record under id 0 would mean that the slot was
        // converted.
        EXPECT_EQ(store.LoadData(0, 0, ""), nullptr);
    }
}

TEST_F(OldFiles, ASmallRecordTakesAtMostFiftyComponents)
{
    std::vector<int> ids;
    // Asks for ids 1 to 80, well above the 50 that a small record can hold.
    for (int id = 1; ids.size() < 80 && id < 400; ++id)
        ids.push_back(id);
    useComponents(ids);
    const NkCompArray* comps = GetCompArray();
    ASSERT_NE(comps, nullptr);
    // Read back from the loaded list instead of assumed to be 80, since the test needs just more
    // than 50 components to reach the limit.
    const int n = comps->GetSize();
    ASSERT_GT(n, 50) << "the database holds more than 50 of the first ids";
    OldStream s;
    s.id = 4;
    // With no total, each component read is stored even at flow 0, so the presence of an item
    // shows how far the reader went.
    s.total = 0.0f;
    writeRecords(caseFile(".STR"), {s.bytes(false)});
    vq4::ConvertStreamFile();
    vq4::StreamInput store(0);
    const std::unique_ptr<vq4::StreamDataArray> a(store.LoadData(4, 0, ""));
    ASSERT_NE(a, nullptr);
    double flow = 0;
    // Index 49 is the fiftieth component and the last one with a slot in the record; index 50
    // would lie at byte 22 + 200 = 222, past the flows.
    EXPECT_EQ(a->GetCompFlowRate(flow, comps->GetCompID(49)), 1);
    EXPECT_EQ(a->GetCompFlowRate(flow, comps->GetCompID(50)), 0);
}

TEST_F(OldFiles, LengthsOfNeitherSizeAndMissingFilesConvertNothing)
{
    useComponents({62, 134});
    // Without the older file the converter returns before it opens a store, hence no ".SR" file.
    vq4::ConvertStreamFile(); // no file
    EXPECT_FALSE(tav::fileExists(caseFile(".SR")));
    // 281 is a multiple of neither 958 nor 280. The bytes are 1, not 0, so a record read by
    // mistake would have a nonzero id and leave something in the store.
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
    // useComponents loaded the component arrays before this list existed, so they have to be
    // dropped and loaded again for GetElecArray to find it.
    species.Store(m_work + "/JOB1/JOB1" + GetElecArrayExt());
    DeleteJobCompArray();
    LoadJobCompArray();
    ASSERT_NE(GetElecArray(), nullptr);
    ASSERT_EQ(GetElecArray()->GetSize(), 2);
    for (const std::size_t size : {std::size_t(802), std::size_t(202)}) {
        // Clears the result of the 802-byte pass before the 202-byte pass.
        tav::deleteFile(caseFile(".ISI"));
        tav::deleteFile(caseFile(".ISR"));
        std::vector<unsigned char> r(size, 0), slot(size, 0);
        put16(r, 0, 5);
        putF(r, 2, 0.5f);
        putF(r, 6, -1.0f); // a negative amount is not stored
        // The empty slot comes first, so the real record is found only if the reader goes on past
        // an id of 0.
        writeRecords(caseFile(".SPE"), {slot, r});
        vq4::ConvertSpeciesFile();
        vq4::SpeciesInput store;
        const std::unique_ptr<NkDataArray> a(store.LoadData(5));
        ASSERT_NE(a, nullptr) << size;
        // One item for the stream id and one for the amount of 62; the amount of 134, at byte 2 +
        // 4 * 1 = 6, was negative.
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

namespace {

using vq4::UnitOpDataArray;

/// An older equipment record of 1148 or 288 bytes.
std::vector<unsigned char> equipRecord(bool large,
                                       int userID,
                                       int type,
                                       std::initializer_list<std::pair<int, float>> values,
                                       int flag = 0,
                                       const char* name = "")
{
    // Builds a zeroed record and fills in the fields both sizes share, then those whose offsets
    // differ. The unit words always get 11, 12 and 13, so a test can tell which one landed where.
    std::vector<unsigned char> r(large ? 1148 : 288, 0);
    put16(r, 0, userID);
    put16(r, 2, type);
    put16(r, 4, flag);
    // Value i sits at byte 36 + 4 * i. The highest index is 54 in a small record (bytes 252 to
    // 255, just before the words at 256) and 249 in a large one (bytes 1032 to 1035, before 1036).
    for (const auto& [i, v] : values)
        putF(r, 36 + 4 * std::size_t(i), v);
    const std::size_t words = large ? 1036 : 256;
    put16(r, words, 11);     // unit word 1
    put16(r, words + 2, 12); // unit word 2
    // The name has 12 bytes before unit word 3: 1044 + 12 = 1056 and 264 + 12 = 276.
    std::memcpy(r.data() + (large ? 1044 : 264), name, std::strlen(name));
    put16(r, large ? 1056 : 276, 13); // unit word 3
    if (large)
        put16(r, 1068 + 2 * 39, -39); // the last of the 40 engine words
    return r;
}

/// The stored item of a unit, or null.
template <class T>
const T* item(const UnitOpDataArray& data, unsigned id)
{
    // A missing id and an item of another type both give null, so a test that expects an item must
    // assert it before using it.
    return dynamic_cast<const T*>(data.GetData(id, 1));
}

} // namespace

// Writes one small record for each conversion rule and reads the units back under their record
// ids. Values of special types move to other items or change kind, while a flash keeps its values
// under their own indexes.
TEST_F(OldFiles, EquipmentRecordsConvertByTheirTypesTables)
{
    useComponents({62});
    // Older user ids 1 to 99 are units of the drawing with record id = user id + 100; -5 is the
    // unit recorded with older id -5.
    const auto recIDOf = [](int userID) -> unsigned {
        if (userID == -5)
            return 10005;
        // Returns 0 for a user id that the drawing does not have; the converter must then store
        // nothing for that record.
        return userID > 0 && userID < 100 ? unsigned(userID + 100) : 0u;
    };
    writeRecords(caseFile(".EQS"),
                 {equipRecord(false, 1, 57, {{1, 30.0f}}),            // time delay
                  equipRecord(false, 2, 61, {}),                      // ramp, all zero
                  equipRecord(false, 3, 55, {{3, 4.7f}, {1, 2.5f}}),  // batch reactor
                  equipRecord(false, 4, 53, {{1, 7.0f}, {54, 9.0f}}), // loop
                  equipRecord(false, 5, 4, {{1, 3.0f}, {54, 4.0f}}, 1, "FLASH DRUM  "),
                  equipRecord(false, 200, 4, {{1, 1.0f}}),               // no such unit
                  equipRecord(false, 6, 0, {{1, 1.0f}}),                 // type 0
                  equipRecord(false, -5, 59, {{17, 0.5f}, {6, 3.9f}})}); // PID controller
    // The converter knows older user ids only, so the mapping to record ids is passed in as a
    // function.
    vq4::ConvertUnitOpInputRecords(recIDOf);
    vq4::UnitOpInput store(0);
    const auto load = [&](unsigned recID) {
        return std::unique_ptr<UnitOpDataArray>(store.LoadData(recID, 0, "", ""));
    };
    const auto delay = load(101);
    ASSERT_NE(delay, nullptr);
    ASSERT_NE(item<Nkf>(*delay, 1), nullptr);
    EXPECT_FLOAT_EQ(item<Nkf>(*delay, 1)->GetValue(), 0.5f) << "30 minutes are 0.5 hours";
    EXPECT_EQ(delay->GetUnitOpID()->m_modelName, "TIME DELAY");

    const auto ramp = load(102);
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(item<Nkw>(*ramp, 1), nullptr);
    // The ramp record holds no values at all, yet the unit still gets this word.
    EXPECT_EQ(item<Nkw>(*ramp, 1)->GetValue(), 2);

    const auto batch = load(103);
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(item<Nkw>(*batch, 7), nullptr);
    // Value 3 of the record ends up in item 7 as a whole number, and value 1 in item 3, so record
    // indexes and item ids differ for this type.
    EXPECT_EQ(item<Nkw>(*batch, 7)->GetValue(), 3) << "4.7 truncated, less one";
    EXPECT_FLOAT_EQ(item<Nkf>(*batch, 3)->GetValue(), 2.5f);

    const auto loop = load(104);
    ASSERT_NE(loop, nullptr);
    // In a 288-byte record the values of a loop move up by ten: 1 to item 11 and 54 to item 64.
    EXPECT_FLOAT_EQ(item<Nkf>(*loop, 11)->GetValue(), 7.0f);
    EXPECT_FLOAT_EQ(item<Nkf>(*loop, 64)->GetValue(), 9.0f);

    const auto flash = load(105);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetUnitOpID()->m_modelName, "FLASH");
    EXPECT_EQ(flash->GetUnitOpID()->m_label, "FLASH DRUM");
    const auto* engine = item<RellUnitOpData>(*flash, 65500);
    ASSERT_NE(engine, nullptr);
    // The first two unit words lie before the name and the third after it, so all three are
    // checked.
    EXPECT_EQ(engine->m_words[0], 11);
    EXPECT_EQ(engine->m_words[1], 12);
    EXPECT_EQ(engine->m_words[2], 13);
    EXPECT_EQ(engine->m_table[39], 0) << "288-byte records carry no table";
    EXPECT_FLOAT_EQ(item<Nkf>(*flash, 1)->GetValue(), 3.0f);
    // Index 54 is the last value that fits into a small record.
    EXPECT_FLOAT_EQ(item<Nkf>(*flash, 54)->GetValue(), 4.0f);

    const auto pid = load(10005);
    ASSERT_NE(pid, nullptr);
    EXPECT_EQ(item<Nkw>(*pid, 1)->GetValue(), 1) << "value 17 sets the word 1";
    // Value 6 was 3.9, so the fraction is cut off, not rounded.
    EXPECT_EQ(item<Nkw>(*pid, 12)->GetValue(), 3);
    EXPECT_EQ(load(106), nullptr) << "type 0 is skipped";
    // User id 200 plus 100 would be 300; the mapping returned 0, so no such record may exist.
    EXPECT_EQ(load(300), nullptr);
}

// Checks how the record size is chosen when both sizes divide the file length, that a loop from a
// long record keeps its indexes, and from how many records on a progress window opens.
TEST_F(OldFiles, LongRecordsWinWhenALengthFitsBothAndLoopsTakeTheGeneralPath)
{
    useComponents({62});
    unsigned progressTotal = 0;
    int windows = 0;
    // The callback belongs to the whole program and refers to locals of this test, so it has to be
    // taken out again before they go.
    vq4::jobDirDialogs().progress = [&](const std::string&, unsigned total) {
        ++windows;
        progressTotal = total;
        // A null progress object is a valid answer: the conversion has to run on without a window.
        return std::unique_ptr<vq4::JobProgress>();
    };
    // 72 records of 1148 bytes are 82656 bytes, also 287 records of 288.
    std::vector<std::vector<unsigned char>> records(72, equipRecord(true, 0, 4, {}));
    // Just this record has a user id that the mapping knows; the other 71 are there for the file
    // length.
    records[0] = equipRecord(true, 7, 53, {{1, 7.0f}, {249, 2.0f}});
    writeRecords(caseFile(".EQS"), records);
    ASSERT_EQ(tav::fileSize(caseFile(".EQS")), 82656);
    vq4::ConvertUnitOpInputRecords([](int userID) { return userID == 7 ? 107u : 0u; });
    EXPECT_EQ(windows, 1);
    // 72 means the file was read as 1148-byte records; read as 288-byte records it would have been
    // 287.
    EXPECT_EQ(progressTotal, 72u);
    vq4::UnitOpInput store(0);
    const std::unique_ptr<UnitOpDataArray> loop(store.LoadData(107, 0, "", ""));
    ASSERT_NE(loop, nullptr);
    EXPECT_NE(item<RellUnitOpData>(*loop, 65500), nullptr);
    EXPECT_EQ(item<RellUnitOpData>(*loop, 65500)->m_table[39], -39);
    // The shift by ten belongs to small records: here value 1 stays item 1 and item 11 must be
    // absent.
    EXPECT_FLOAT_EQ(item<Nkf>(*loop, 1)->GetValue(), 7.0f) << "under its own index";
    EXPECT_FLOAT_EQ(item<Nkf>(*loop, 249)->GetValue(), 2.0f);
    EXPECT_EQ(item<Nkf>(*loop, 11), nullptr);

    // 25 records show no progress window, 26 do.
    for (const std::size_t n : {std::size_t(25), std::size_t(26)}) {
        windows = 0;
        // User id 0 maps to no unit, so these files store nothing and just the number of records
        // matters.
        writeRecords(caseFile(".EQS"),
                     std::vector<std::vector<unsigned char>>(n, equipRecord(false, 0, 4, {})));
        vq4::ConvertUnitOpInputRecords([](int) { return 0u; });
        EXPECT_EQ(windows, n > 25 ? 1 : 0) << n;
    }
    // Takes out the callback before windows and progressTotal go out of scope.
    vq4::jobDirDialogs().progress = nullptr;
}

TEST_F(OldFiles, OlderCoordinatesColoursAndPatternsInDrawingTerms)
{
    useProfile();
    useJob();
    const struct
    {
        // The scale is factor / 4 and y changes sign: at factor 8, (10, 20) gives (20, -40). At 6,
        // -3 * 1.5 = -4.5 becomes -4 and 5 * 1.5 = 7.5 becomes -7, so fractions are cut towards
        // zero.
        int factor, x, y, X, Y;
    } points[] = {{8, 10, 20, 20, -40}, {4, 10, 20, 10, -20}, {6, -3, 5, -4, -7}, {8, 0, 0, 0, 0}};
    for (const auto& p : points) {
        // Resets the factor before each setting, so that no row is computed with the factor of the
        // row before.
        vq4::ResetImportScaleFactor();
        vq4::SetSysInt("ImpScale", p.factor);
        CPoint out;
        vq4::ImportPoint(out, p.x, p.y);
        EXPECT_EQ(out.x, p.X) << p.factor;
        EXPECT_EQ(out.y, p.Y) << p.factor;
    }
    vq4::ResetImportScaleFactor();
    vq4::SetSysInt("ImpScale", 8);
    CRect r;
    // Doubling gives x from 0 to 20, and the change of sign puts the second corner at y = -10. The
    // result has to be put in order again, with top -10 above bottom 0.
    vq4::ImportRect(r, 0, 0, 10, 5);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, -10);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 0);

    // Beyond 16 bits after scaling the value is kept as computed.
    CPoint big;
    vq4::ImportPoint(big, 20000, 1);
    EXPECT_EQ(big.x, 40000);
    vq4::ResetImportScaleFactor();

    const struct
    {
        // Two rows check the edges: 0x1234 is no known pattern and gives style 0 like the solid
        // 0xFFFF, and 0x1FF00 gives the same as 0xFF00, so bits above the lowest 16 do not count.
        unsigned pattern;
        int style;
    } patterns[] = {{0xFF00, 1}, {0x4444, 2}, {0xAAAA, 2}, {0xCCCC, 2}, {0xF0F0, 2}, {0xFFF0, 3},
                    {0xFFFC, 3}, {0xFF18, 4}, {0xFFCC, 4}, {0xFFFF, 0}, {0x1234, 0}, {0x1FF00, 1}};
    for (const auto& p : patterns)
        EXPECT_EQ(vq4::ImportPenStyle(p.pattern), p.style) << std::hex << p.pattern;
    // Colour values hold red in the lowest byte, so 0x0000FF is red and not blue.
    EXPECT_EQ(vq4::OldColor(4), 0x0000FFu) << "red";
    EXPECT_EQ(vq4::OldColor(12), vq4::OldColor(4));
    EXPECT_EQ(vq4::OldColor(7), 0xC0C0C0u);
    EXPECT_EQ(vq4::OldColor(15), 0u);
    // Numbers outside the table fall back to black instead of reading past it.
    EXPECT_EQ(vq4::OldColor(200), 0u);
}

namespace {

/// Bytes of an older library file, written from its layout.
class OldLibrary
{
public:
    // Takes exactly six characters of magic, then grows the buffer to eight bytes, so the entries
    // start behind the count even though its value is not yet known.
    explicit OldLibrary(const char* magic) { m_bytes.assign(magic, magic + 6), put(0); }
    /// An entry's 22-byte head: placement (name, number, kind, no mirror, scale change 0, x, y),
    /// shape count, body length.
    OldLibrary&
    entry(const char* name, int number, char kind, int x, int y, int shapes, int bodyLength = 0)
    {
        // Counted here and written by str(), so the file header matches the number of entry()
        // calls.
        ++m_entries;
        std::vector<unsigned char> head(22, 0);
        std::memcpy(head.data(), name, std::min<std::size_t>(8, std::strlen(name)));
        // Bytes 10 to 13 stay zero, which gives no mirroring and a scale change of 0.
        head[8] = static_cast<unsigned char>(number);
        head[9] = static_cast<unsigned char>(kind);
        put16(head, 14, x);
        put16(head, 16, y);
        // The shape count and body length are written as given and not compared with what follows.
        // The caller appends matching records, or leaves them out to build a damaged file.
        put16(head, 18, shapes);
        put16(head, 20, bodyLength);
        m_bytes.insert(m_bytes.end(), head.begin(), head.end());
        return *this;
    }
    OldLibrary& bytes(std::initializer_list<int> b)
    {
        for (int v : b)
            m_bytes.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    // Low byte first; the masks also carry negative coordinates, for example -10 as F6 FF.
    OldLibrary& word(int v) { return bytes({v & 0xFF, (v >> 8) & 0xFF}); }
    /// A rectangle (B) or line (L) record.
    OldLibrary& box(char type, int x1, int y1, int x2, int y2, int fill = 0)
    {
        // Two bytes of head, four coordinates, the solid pattern 0xFFFF and two more bytes: 14
        // bytes in all.
        bytes({type, 0});
        word(x1).word(y1).word(x2).word(y2).word(0xFFFF);
        return bytes({4, fill});
    }
    std::string str()
    {
        // Fills in the count at the last moment, so the text is complete whenever it is taken.
        put(m_entries);
        return std::string(m_bytes.begin(), m_bytes.end());
    }

private:
    void put(int n)
    {
        // Grows the buffer during construction; a later call finds at least eight bytes and just
        // overwrites the count.
        if (m_bytes.size() < 8)
            m_bytes.resize(8);
        m_bytes[6] = static_cast<unsigned char>(n & 0xFF);
        m_bytes[7] = static_cast<unsigned char>((n >> 8) & 0xFF);
    }
    std::vector<unsigned char> m_bytes;
    int m_entries = 0;
};

} // namespace

// Fixture for the symbol and icon libraries: a job with a system folder but no component list. The
// import scale is reset before and after, so no test passes its factor on to the next.
class OldLibraries : public OldFiles
{
protected:
    void SetUp() override
    {
        useProfile();
        useJob();
        useSystemFolder();
        vq4::ResetImportScaleFactor();
    }
    void TearDown() override { vq4::ResetImportScaleFactor(); }
    std::string workFile(const std::string& name) const { return m_work + "/" + name; }
    void write(const std::string& path, const std::string& bytes) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a converter opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Counts the message boxes whose text contains the given part. The host keeps its boxes until
    // clear(), so a test that looks at several conversions has to clear between them.
    int boxesWith(const std::string& text) const
    {
        int n = 0;
        for (const auto& b : tav::headlessHost().boxes())
            n += b.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

// Converts a library with one record of each of four kinds and follows them into the new file,
// then checks that a level already converted is not read again.
TEST_F(OldLibraries, ASymbolLibraryBecomesTheLevelsSymbolFile)
{
    OldLibrary lib("NkSY01");
    // The body length of 3 must match the three bytes that follow: the reader jumps over them to
    // reach the next entry's head.
    lib.entry("VESSEL", 1, 'D', 0, 0, 0, 3).bytes({1, 2, 3}); // a skipped entry
    lib.entry("BOX", 2, 'I', 100, 50, 4);
    // The shape count of 4 covers the four records below; the entry's position (100, 50) is added
    // to their coordinates.
    lib.box('B', 0, 0, 10, 5, 1);
    lib.bytes({'C', 0}).word(0).word(0).word(4).word(4).bytes({2, 3, 0, 0}); // quadrants 1 and 2
    lib.bytes({'J', 0}).word(0).bytes({1, 0}).word(3).word(4);               // one point
    lib.bytes({'S', 0, 'F', 'E', 'E', 'D', 0, 0, 0, 0, 3, 'A', 0, 0, 0, 0, 0, 0, 0, 0});
    write(workFile("SYMBOLS.UF"), lib.str());
    // The conversion of an arc changes this program-wide mask for a while, so its value is kept
    // for comparison.
    const unsigned quadsBefore = vq4::GetVisibleQuads();

    vq4::ConvertSymbols();
    EXPECT_EQ(boxesWith("Unable to translate"), 0);
    EXPECT_TRUE(tav::fileExists(workFile("SYMBOLS.UF"))) << "the older file is kept";
    EXPECT_FALSE(tav::fileExists(workFile("NkICON.UF"))) << "no entry has ports";
    vq4::NkAssemblyArray symbols;
    ASSERT_EQ(symbols.Load(workFile("NkSYMBOL.UF")), 1);
    // VESSEL was skipped, so BOX is the sole assembly and has index 0.
    ASSERT_EQ(symbols.GetSize(), 1);
    const vq4::NkAssembly* a = symbols.GetAssembly(0);
    EXPECT_EQ(a->GetAssemblyName(), "BOX");
    EXPECT_EQ(a->GetSeqNo(), 2u);
    vq4::NkShapeList* shapes = a->GetShapeList();
    ASSERT_EQ(shapes->GetCount(), 4);
    // GetNext moves pos on with each call, so the casts below have to follow the order of the
    // records.
    auto pos = shapes->GetHeadPosition();
    auto* rect = dynamic_cast<vq4::NkRect*>(shapes->GetNext(pos));
    ASSERT_NE(rect, nullptr);
    CRect extent;
    rect->GetExtent(extent);
    // Factor 8: (0, 0, 10, 5) is (0, -10, 20, 0), placed at (100, 50) -> (200, -100).
    EXPECT_EQ(extent.left, 200);
    EXPECT_EQ(extent.top, -110);
    EXPECT_EQ(extent.right, 220);
    EXPECT_EQ(extent.bottom, -100);
    auto* arc = dynamic_cast<vq4::NkCircularArc*>(shapes->GetNext(pos));
    ASSERT_NE(arc, nullptr);
    // One bit for each quadrant: quadrants 1 and 2 give 1 + 2 = 3.
    EXPECT_EQ(arc->GetQuads(), 3u);
    EXPECT_EQ(vq4::GetVisibleQuads(), quadsBefore) << "the default mask is restored";
    auto* line = dynamic_cast<vq4::NkPolyline*>(shapes->GetNext(pos));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPointCount(), 1u);
    auto* nested = dynamic_cast<vq4::NkAssemblySymbol*>(shapes->GetNext(pos));
    ASSERT_NE(nested, nullptr) << "a nested symbol of a symbol library, translated: Feed 4";

    // The job-system start-up converts the symbols of a level once: converted, it is left alone.
    std::remove(workFile("NkSYMBOL.UF").c_str());
    vq4::SystemStartup(0);
    ASSERT_TRUE(tav::fileExists(workFile("NkSYMBOL.UF")));
    std::string first, second;
    ASSERT_TRUE(tav::readFile(workFile("NkSYMBOL.UF"), first));
    // If the second start-up read the library again, this text would bring up an error box or
    // change the result.
    std::ofstream(workFile("SYMBOLS.UF"), std::ios::binary) << "garbage";
    vq4::SystemShutdown();
    vq4::SystemStartup(0);
    EXPECT_EQ(boxesWith("Unable to translate"), 0);
    ASSERT_TRUE(tav::readFile(workFile("NkSYMBOL.UF"), second));
    EXPECT_EQ(first, second);
    vq4::SystemShutdown();
}

// Gives each kind of damage its own library and checks that the user is told the file's full path
// and that no new file is written, not even with the entries that could be read.
TEST_F(OldLibraries, DamagedSymbolLibrariesAreNamedAndWriteNothing)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bad magic", OldLibrary("NkXX01").entry("A", 1, 'I', 0, 0, 1).box('L', 0, 0, 1, 1).str()},
        {"unknown entry kind", OldLibrary("NkSY01").entry("A", 1, 'Q', 0, 0, 1).str()},
        {"image without shapes", OldLibrary("NkSY01").entry("A", 1, 'I', 0, 0, 0).str()},
        {"short record", OldLibrary("NkSY01").entry("A", 1, 'I', 0, 0, 1).bytes({'B', 0, 1}).str()},
        {"unknown record", OldLibrary("NkSY01").entry("A", 1, 'I', 0, 0, 1).bytes({'Z', 0}).str()},
        {"skip past the end", OldLibrary("NkSY01").entry("A", 1, 'D', 0, 0, 0, 500).str()},
        {"text of length 0", OldLibrary("NkSY01")
                                 .entry("A", 1, 'I', 0, 0, 1)
                                 .bytes({'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0})
                                 .str()},
    };
    for (const auto& c : cases) {
        // Without this the box of the case before would be counted again.
        tav::headlessHost().clear();
        write(workFile("SYMBOLS.UF"), c.bytes);
        vq4::ConvertSymbols();
        EXPECT_EQ(
            boxesWith("Unable to translate Tavrino III SYMBOLS file:\r\n" + workFile("SYMBOLS.UF")),
            1)
            << c.name;
        // Also matters for the next case, which has to start without a converted file.
        EXPECT_FALSE(tav::fileExists(workFile("NkSYMBOL.UF"))) << c.name;
        EXPECT_FALSE(tav::fileExists(workFile("NkICON.UF"))) << c.name;
    }
    // An empty library succeeds and writes nothing.
    tav::headlessHost().clear();
    // Eight bytes: the magic and a count of 0.
    write(workFile("SYMBOLS.UF"), OldLibrary("NkSY01").str());
    vq4::ConvertSymbols();
    EXPECT_EQ(boxesWith("Unable to translate"), 0);
    EXPECT_FALSE(tav::fileExists(workFile("NkSYMBOL.UF")));
}

namespace {

/// Bytes of an older flowsheet file, written from its layout.
class OldFlowSheet
{
public:
    // The header is 8 bytes and the three blocks are 8 bytes each, so the first record begins at
    // byte 32.
    OldFlowSheet()
    {
        text("NkFS01").word(1);
        for (int i = 0; i < 3; ++i) // one block that N counts, and the two fixed blocks
            text("BLOCK...");
    }
    OldFlowSheet& bytes(std::initializer_list<int> b)
    {
        for (int v : b)
            m_bytes.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    OldFlowSheet& word(int v) { return bytes({v & 0xFF, (v >> 8) & 0xFF}); }
    // Adds the characters without a terminator; label() adds its own.
    OldFlowSheet& text(const char* t)
    {
        m_bytes.insert(m_bytes.end(), t, t + std::strlen(t));
        return *this;
    }
    /// A unit record: the icon's older name and number placed at (x, y), the older user id.
    OldFlowSheet& unit(const char* name, int number, int x, int y, int userID, int length = 26)
    {
        // The length byte is normally 26, the size of the body. The body stays 26 bytes whatever
        // is passed, so another length gives a record that contradicts itself.
        bytes({'U', length});
        std::vector<unsigned char> b(26, 0);
        std::memcpy(b.data(), name, std::strlen(name));
        b[8] = static_cast<unsigned char>(number);
        b[9] = 'A';
        // The first 18 bytes are a placement block like that of the libraries, followed by the
        // user id at byte 18; the last six bytes stay zero.
        put16(b, 14, x);
        put16(b, 16, y);
        put16(b, 18, userID);
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return *this;
    }
    OldFlowSheet& connection(int from, int outlet, int to, int inlet, int stream, int length = 16)
    {
        // Five words and six zero bytes make the 16 bytes that the length byte announces.
        bytes({'S', length});
        word(from).word(outlet).word(to).word(inlet).word(stream);
        return bytes({0, 0, 0, 0, 0, 0});
    }
    OldFlowSheet& line(std::initializer_list<std::pair<int, int>> points, int colour = 2)
    {
        bytes({'J', 0});
        // The record holds the number of points less one: two points are written as 1. The list
        // must not be empty, since -1 would become 255.
        word(0xFF00).bytes({colour, static_cast<int>(points.size()) - 1});
        for (const auto& [x, y] : points)
            word(x).word(y);
        return *this;
    }
    OldFlowSheet& label(const char* t)
    {
        // The length at byte 13 counts the characters without the closing NUL. A label belongs to
        // the unit or connection written before it.
        bytes({'T', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<int>(std::strlen(t)), 0, 0});
        text(t);
        return bytes({0});
    }
    std::string str() const { return std::string(m_bytes.begin(), m_bytes.end()); }

private:
    std::vector<unsigned char> m_bytes;
};

/// A unit-operation icon with its ports, as the previous generation's library holds it.
vq4::NkUnitOpAssembly* unitIcon(
    const std::string& name, unsigned number, const std::string& model, int inlets, int outlets)
{
    // Shapes and icon are passed on as plain pointers: the list goes into the assembly, and the
    // caller hands the icon to an NkAssemblyArray.
    auto* shapes = new vq4::NkShapeList;
    const NkPaintBox box(0, 1, 0, 0xFFFFFFFF, 0xFFFF);
    shapes->AddShape(new vq4::NkRect(box, CPoint(0, 0), 128, 128));
    // Inlets stand at x = -128 and outlets at x = 128, 64 apart, so no two ports of an icon share
    // a position.
    for (int i = 0; i < inlets; ++i) {
        vq4::NkTransform at;
        at.location = CPoint(-128, 64 * i);
        shapes->AddShape(new vq4::NkInlet(box, "Inlet", 1, at, "in"));
    }
    for (int i = 0; i < outlets; ++i) {
        vq4::NkTransform at;
        at.location = CPoint(128, 64 * i);
        shapes->AddShape(new vq4::NkOutlet(box, "Outlet", 1, at, "out"));
    }
    auto* icon = new vq4::NkUnitOpAssembly(name, number, shapes, 3);
    icon->SetModelName(model);
    return icon;
}

// The result of the read is not passed on, so a caller that compares two texts has to know from
// elsewhere that the file exists.
std::string fileText(const std::string& path)
{
    std::string text;
    tav::readFile(path, text);
    return text;
}

/// A job whose case holds every older file, each written from its layout.
class OldJob : public OldLibraries
{
protected:
    void SetUp() override
    {
        // Replaces the set-up of OldLibraries instead of calling it: useComponents already
        // prepares the profile and the job.
        useComponents({62, 134});
        useSystemFolder();
        vq4::ResetImportScaleFactor();
        // The previous generation's unit-operation library of the work folder names its icons
        // by their current names.
        vq4::NkAssemblyArray units;
        // The drawing's units are looked up here by their translated names: MIXE becomes Mixer and
        // FLAS becomes Flash.
        units.AddAssembly(unitIcon("Mixer", 1, "MIXER", 2, 1));
        units.AddAssembly(unitIcon("Flash", 1, "FLASH", 1, 2));
        ASSERT_TRUE(units.Store(workFile("NkUNITOP.UF")));
        m_job = m_work + "/JOB1/";
        // Older symbol and icon libraries of the job folder.
        OldLibrary symbols("NkSY01");
        // ARROW has no ports and should become a symbol; TEE has an outlet and should become an
        // icon, although both come from one library.
        symbols.entry("ARROW", 1, 'I', 0, 0, 1).box('L', 0, 0, 10, 0);
        symbols.entry("TEE", 1, 'I', 0, 0, 2).box('L', 0, 0, 10, 0);
        symbols.bytes({'O', 0, 'O', 'U', 'T', 'L', 'E', 'T', 0, 0, 1, 'A', 0, 0, 0, 0, 5, 0, 0, 0});
        write(m_job + "SYMBOLS.UF", symbols.str());
        OldLibrary icons("NkIC01");
        icons.entry("FLAS", 1, 'A', 0, 0, 2).box('B', -10, -10, 10, 10);
        // The bytes F6 FF are x = -10, which puts the inlet on the left edge of the box.
        icons.bytes(
            {'I', 0, 'I', 'N', 'L', 'E', 'T', 0, 0, 0, 1, 'A', 0, 0, 0, 0, 0xF6, 0xFF, 0, 0});
        icons.entry("ADD1", 1, 'A', 0, 0, 1).box('L', 0, 0, 5, 5);
        write(m_job + "ICONS.UF", icons.str());
        // The drawing: a mixer (older id 1) feeding a flash (older id -5) by stream 7, and a heat
        // exchanger whose icon the job does not have.
        OldFlowSheet fs;
        // The label follows its unit, and further down the line and the label "S7" follow their
        // connection, because such records attach to what was read last.
        fs.unit("MIXE", 1, 10, 20, 1).label("MIX-1");
        fs.unit("FLAS", 1, 60, 20, -5);
        fs.unit("HTXR", 1, 100, 20, 3);
        // Units are named by their older user ids and ports are counted from 0: outlet 0 of unit 1
        // to inlet 0 of unit -5.
        fs.connection(1, 0, -5, 0, 7).line({{15, 20}, {55, 20}}).label("S7");
        write(m_job + "JOB1.FS", fs.str());
        // Equipment, stream and species records.
        writeRecords(m_job + "JOB1.EQS", {equipRecord(false, 1, 3, {{1, 2.0f}}),
                                          equipRecord(false, -5, 4, {{1, 100.0f}, {2, 14.7f}})});
        OldStream s7;
        s7.id = 7;
        s7.total = 10.0f;
        s7.t = 600.0f;
        s7.p = 50.0f;
        s7.flows = {4.0f, 6.0f};
        s7.name = "S7";
        writeRecords(m_job + "JOB1.STR", {s7.bytes(true)});
        NkIntVector species(1, 0);
        species[0] = 62;
        species.Store(m_job + "JOB1" + GetElecArrayExt());
        // The arrays were loaded before the species list was written, so they are loaded again.
        DeleteJobCompArray();
        LoadJobCompArray();
        std::vector<unsigned char> ions(202, 0);
        put16(ions, 0, 7);
        putF(ions, 2, 0.125f);
        writeRecords(m_job + "JOB1.SPE", {ions});
        // The talk file's run line and the lines after it (no components).
        write(m_job + "JOB1.TLK", std::string(80, ' ') + "\r\n   0   0   0   0   0   1\r\n" +
                                      std::string(60, ' ') + "\r\n" + std::string(52, ' ') +
                                      "\r\n  33   2   4   0   0\r\n\r\n\r\n" +
                                      std::string(40, ' ') + "\r\n" +
                                      "  2.0000e-02  3.0000e-02  1.0000e-03  1.0000e-03  "
                                      "4.0000e-03\r\n    -4.00000      0.40000      0.60000      "
                                      "1.00000\r\n");
    }
    // Runs after tests that have already shut down as well as after those that stopped halfway, so
    // a repeated shut-down must do no harm.
    void TearDown() override
    {
        vq4::SystemShutdown();
        OldLibraries::TearDown();
    }
    std::string m_job;
};

} // namespace

// Checks the whole chain: libraries, drawing, equipment, streams, species and settings. The later
// steps need the earlier ones, since equipment is stored under record ids that exist only once the
// drawing is converted.
TEST_F(OldJob, OneStartUpConvertsEveryOlderFileAndASecondChangesNothing)
{
    const std::vector<std::string> older = {"SYMBOLS.UF", "ICONS.UF", "JOB1.FS", "JOB1.EQS",
                                            "JOB1.STR",   "JOB1.SPE", "JOB1.TLK"};
    vq4::SystemStartup(0);
    for (const std::string& f : older)
        EXPECT_TRUE(tav::fileExists(m_job + f)) << f << " is kept";
    EXPECT_EQ(boxesWith("Unable to translate"), 0);
    // HTXR 1 is reported under its translated name. A missing icon costs the drawing that unit but
    // does not make the conversion fail.
    EXPECT_EQ(boxesWith("missing\r\nunitOp icon -->  Heat Exchanger  <1>"), 1);

    // The three tables of the job level.
    vq4::NkAssemblyArray symbols, icons, units;
    ASSERT_EQ(symbols.Load(m_job + "NkSYMBOL.UF"), 1);
    ASSERT_EQ(icons.Load(m_job + "NkICON.UF"), 1);
    ASSERT_EQ(units.Load(m_job + "NkUNITOP.UF"), 1);
    ASSERT_EQ(symbols.GetSize(), 1);
    EXPECT_EQ(symbols.GetAssembly(0)->GetAssemblyName(), "ARROW");
    ASSERT_EQ(icons.GetSize(), 1);
    EXPECT_NE(dynamic_cast<vq4::NkIconAssembly*>(icons.GetAssembly(0)), nullptr);
    EXPECT_EQ(icons.GetAssembly(0)->GetAssemblyName(), "TEE");
    // The library listed FLAS before ADD1, but the stored table returns ADD1 first, so the order
    // of the file is not kept.
    ASSERT_EQ(units.GetSize(), 2);
    const auto* flas = dynamic_cast<vq4::NkUnitOpAssembly*>(units.GetAssembly(1));
    const auto* add1 = dynamic_cast<vq4::NkUnitOpAssembly*>(units.GetAssembly(0));
    ASSERT_NE(flas, nullptr);
    ASSERT_NE(add1, nullptr);
    // The icon keeps its older name; the model name comes from the code.
    EXPECT_EQ(flas->GetAssemblyName(), "FLAS");
    EXPECT_EQ(flas->GetModelName(), "FLASH");
    EXPECT_EQ(add1->GetModelName(), "USER UNITOP");
    EXPECT_TRUE(add1->IsUserAdded());

    // The drawing.
    vq4::NkFSheetAssembly fs;
    ASSERT_EQ(fs.Load(m_job + "JOB1.WFS"), 1);
    // The file holds three units; the one without an icon is left out.
    ASSERT_EQ(fs.GetUnitOpCount(), 2);
    ASSERT_EQ(fs.GetStreamCount(), 1);
    const vq4::NkUnitOp* mixer = fs.GetUnitOpList()->FindUnitOpByUserID(1);
    const vq4::NkUnitOp* flash = fs.GetUnitOpList()->FindUnitOpByUserID(10005);
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(flash, nullptr) << "older id -5 is 10005";
    EXPECT_EQ(mixer->GetModelName(), "MIXER");
    EXPECT_EQ(flash->GetModelName(), "FLASH");
    EXPECT_EQ(mixer->GetLabel(), "MIX-1");
    // (10, 20) and (60, 20) are (20, -40) and (120, -40) at factor 8; centring moves both alike.
    EXPECT_EQ(flash->GetTransform().location.x - mixer->GetTransform().location.x, 100);
    EXPECT_EQ(flash->GetTransform().location.y, mixer->GetTransform().location.y);
    POSITION pos = fs.GetStreamList()->GetHeadPosition();
    const vq4::NkStream* stream = fs.GetStreamList()->GetNextStream(pos);
    EXPECT_EQ(stream->GetUserID(), 7u);
    EXPECT_EQ(stream->GetRecID(), 7u);
    EXPECT_EQ(stream->GetLabel(), "S7");
    // The ends of a stream are record ids, no longer the older user ids 1 and -5.
    EXPECT_EQ(stream->GetFromUnitID(), mixer->GetRecID());
    EXPECT_EQ(stream->GetToUnitID(), flash->GetRecID());

    // The equipment, stream and convergence settings.
    vq4::UnitOpInput store(0);
    // Loaded by record id: finding the older unit's values here shows that the mapping from -5 was
    // used.
    const std::unique_ptr<vq4::UnitOpDataArray> flashData(
        store.LoadData(flash->GetRecID(), 0, "", ""));
    ASSERT_NE(flashData, nullptr);
    EXPECT_FLOAT_EQ(item<Nkf>(*flashData, 1)->GetValue(), 100.0f);
    EXPECT_FLOAT_EQ(item<Nkf>(*flashData, 2)->GetValue(), 14.7f);
    EXPECT_EQ(flashData->GetUnitOpID()->m_modelName, "FLASH");
    vq4::StreamInput streams(0);
    const std::unique_ptr<vq4::StreamDataArray> s7(streams.LoadData(7, 0, ""));
    ASSERT_NE(s7, nullptr);
    EXPECT_DOUBLE_EQ(s7->GetTemperature(), 600.0);
    EXPECT_DOUBLE_EQ(s7->GetCompFlowRate(134), 6.0);
    vq4::SpeciesInput ions;
    const std::unique_ptr<NkDataArray> ions7(ions.LoadData(7));
    ASSERT_NE(ions7, nullptr);
    ASSERT_NE(dynamic_cast<const Nkf*>(ions7->GetData(62u, 1)), nullptr);
    // 0.125 is exact in binary, so no tolerance is needed.
    EXPECT_EQ(dynamic_cast<const Nkf*>(ions7->GetData(62u, 1))->GetValue(), 0.125f);
    // 33 is the first number of the talk file's line "33 2 4 0 0", and the pressure tolerance of
    // 0.03 is the second of its line of five tolerances.
    EXPECT_EQ(vq4::GetMaxRecycleIterations(), 33u);
    EXPECT_EQ(vq4::GetRecycleConvergenceMethod(), 3u);
    EXPECT_DOUBLE_EQ(vq4::GetPressureTolerance(), 0.03);

    // A second start-up changes nothing.
    const std::string wfs = fileText(m_job + "JOB1.WFS");
    const std::string uop = fileText(m_job + "NkUNITOP.UF");
    const std::string er = fileText(m_job + "JOB1.ER");
    // The first start-up left the box about the missing icon. After clearing, a count of 0 shows
    // that the drawing was not converted again.
    tav::headlessHost().clear();
    vq4::SystemShutdown();
    vq4::SystemStartup(0);
    EXPECT_EQ(fileText(m_job + "JOB1.WFS"), wfs);
    EXPECT_EQ(fileText(m_job + "NkUNITOP.UF"), uop);
    EXPECT_EQ(fileText(m_job + "JOB1.ER"), er);
    EXPECT_EQ(boxesWith("missing"), 0);

    // The shut-down leaves no table of the job behind.
    EXPECT_NE(vq4::GetUnitOpTable(), nullptr);
    vq4::SystemShutdown();
    EXPECT_EQ(vq4::GetUnitOpTable(), nullptr);
    EXPECT_EQ(vq4::GetIconTable(), nullptr);
    EXPECT_EQ(vq4::GetFGroupTable(), nullptr);
    EXPECT_EQ(vq4::GetSymbolTable(), nullptr);
}

// A drawing that cannot be read must hold back the equipment and stream steps too: converted
// without its units, the case would have no record ids to store them under.
TEST_F(OldJob, DamagedFlowSheetsAreNamedAndStoreNothing)
{
    const struct
    {
        const char* name;
        // The first case swaps just the six magic characters and keeps the rest valid. The second
        // cuts a 60-byte file (32 of header, 28 of record) at 50, in the middle of the unit.
        std::string bytes;
    } cases[] = {
        {"bad magic", "NkXX01" + OldFlowSheet().unit("MIXE", 1, 0, 0, 1).str().substr(6)},
        {"short record", OldFlowSheet().unit("MIXE", 1, 0, 0, 1).str().substr(0, 50)},
        {"unit length byte", OldFlowSheet().unit("MIXE", 1, 0, 0, 1, 25).str()},
        {"connection length byte",
         OldFlowSheet().unit("MIXE", 1, 0, 0, 1).connection(1, 0, 1, 0, 2, 15).str()},
        {"unknown record", OldFlowSheet().unit("MIXE", 1, 0, 0, 1).bytes({'Q', 0}).str()},
        {"line without connection",
         OldFlowSheet().unit("MIXE", 1, 0, 0, 1).line({{0, 0}, {5, 5}}).str()},
        {"short header", std::string("NkFS01")},
    };
    for (const auto& c : cases) {
        tav::headlessHost().clear();
        write(m_job + "JOB1.FS", c.bytes);
        vq4::SystemStartup(0);
        EXPECT_EQ(
            boxesWith("Unable to translate Tavrino III FLOWSHEET file:\r\n" + m_job + "JOB1.FS"), 1)
            << c.name;
        EXPECT_FALSE(tav::fileExists(m_job + "JOB1.WFS")) << c.name;
        EXPECT_FALSE(tav::fileExists(m_job + "JOB1.ER")) << c.name << ": equipment left for later";
        EXPECT_FALSE(tav::fileExists(m_job + "JOB1.SR")) << c.name << ": streams left for later";
        EXPECT_TRUE(tav::fileExists(m_job + "JOB1.FS")) << c.name;
        // Each case needs a fresh start-up, because that is what runs the conversion.
        vq4::SystemShutdown();
    }
    // One byte after the last record is no record: the reading ends there and the drawing is
    // converted (the byte was once read again for ever).
    tav::headlessHost().clear();
    write(m_job + "JOB1.FS", OldFlowSheet().unit("MIXE", 1, 0, 0, 1).bytes({'U'}).str());
    vq4::SystemStartup(0);
    EXPECT_EQ(boxesWith("FLOWSHEET"), 0);
    EXPECT_TRUE(tav::fileExists(m_job + "JOB1.WFS"));
    vq4::SystemShutdown();
    // A converted drawing would keep the next start-up from reading the older file.
    tav::deleteFile(m_job + "JOB1.WFS");
    // A valid header without records stores nothing and says nothing.
    tav::headlessHost().clear();
    write(m_job + "JOB1.FS", OldFlowSheet().str());
    vq4::SystemStartup(0);
    EXPECT_EQ(boxesWith("FLOWSHEET"), 0);
    EXPECT_FALSE(tav::fileExists(m_job + "JOB1.WFS"));
}

namespace {

/// The labels of the outlet markers of an assembly, in drawing order.
std::vector<std::string> outletLabels(const vq4::NkAssembly& a)
{
    std::vector<std::string> labels;
    vq4::NkShapeList* shapes = a.GetShapeList();
    // GetNext stands inside the cast, so the position also moves on past shapes that are not
    // outlets.
    for (POSITION pos = shapes->GetHeadPosition(); pos;)
        if (auto* o = dynamic_cast<vq4::NkOutlet*>(shapes->GetNext(pos)))
            labels.push_back(o->GetOutletName());
    return labels;
}

/// An 18-byte marker or nested-symbol record.
void marker(OldLibrary& lib, char type, const char* name, int number)
{
    // Writes two bytes of head and then the 18-byte placement: eight for the name, cut or filled
    // with zeros, the number, 'A', and eight zeros for no mirroring, no scaling and position (0,
    // 0).
    std::vector<int> b = {type, 0};
    for (std::size_t i = 0; i < 8; ++i)
        b.push_back(i < std::strlen(name) ? name[i] : 0);
    for (int v : {number, int('A'), 0, 0, 0, 0, 0, 0, 0, 0})
        b.push_back(v);
    for (int v : b)
        lib.bytes({v});
}

} // namespace

// Covers two ways of labelling outlets, by the name of the entry and by counting, and the rule
// that a nested icon uses up a number.
TEST_F(OldLibraries, OutletsAreLabelledByTheirEntryAndNestedIconsCountTheirOutlet)
{
    OldLibrary symbols("NkSY01");
    symbols.entry("REFLUX", 1, 'I', 0, 0, 2);
    marker(symbols, 'O', "OUTLET", 1);
    marker(symbols, 'O', "OUTLET", 2);
    symbols.entry("SPLIT", 1, 'I', 0, 0, 4);
    // The inlet takes no number: the three outlets after it still count from 1.
    marker(symbols, 'I', "INLET", 1);
    for (int i = 0; i < 3; ++i)
        marker(symbols, 'O', "OUTLET", 1);
    write(workFile("SYMBOLS.UF"), symbols.str());
    vq4::ConvertSymbols();
    vq4::NkAssemblyArray icons;
    ASSERT_EQ(icons.Load(workFile("NkICON.UF")), 1);
    ASSERT_EQ(icons.GetSize(), 2);
    EXPECT_EQ(outletLabels(*icons.GetAssembly(0)), (std::vector<std::string> {"Tops", "Tops"}));
    EXPECT_EQ(outletLabels(*icons.GetAssembly(1)),
              (std::vector<std::string> {"Outlet #1", "Outlet #2", "Outlet #3"}));
    EXPECT_FALSE(tav::fileExists(workFile("NkSYMBOL.UF"))) << "every entry has ports";

    // An icon library: an outlet, a nested icon "Reboiler" (translated from REBOILER 1) and a
    // second outlet number their outlets 1 and 3. The nested icon is looked up in the job's tables.
    vq4::LoadJobSymbolTable();
    vq4::LoadJobIconTable();
    auto* shapes = new vq4::NkShapeList;
    shapes->AddShape(new vq4::NkRect(NkPaintBox(0, 1, 0, 0xFFFFFFFF, 0xFFFF), CPoint(0, 0), 8, 8));
    // Stored under number 2, since the older REBOILER 1 is translated to Reboiler 2. It exists in
    // the loaded table alone, so the nested record can be resolved only through that table.
    vq4::GetIconTable()->AddAssembly(new vq4::NkIconAssembly("Reboiler", 2, shapes, 3));
    OldLibrary lib("NkIC01");
    lib.entry("TOWR", 1, 'A', 0, 0, 3);
    marker(lib, 'O', "OUTLET", 1);
    marker(lib, 'S', "REBOILER", 1);
    marker(lib, 'O', "OUTLET", 1);
    lib.entry("SHOR", 1, 'A', 0, 0, 1);
    marker(lib, 'S', "NOSUCH", 1); // neither table holds it: the file fails
    write(workFile("ICONS.UF"), lib.str());
    vq4::ConvertIcons();
    EXPECT_EQ(boxesWith("Unable to translate Tavrino III ICONS file"), 1);
    // The TOWR entry before the faulty one was readable, but one bad entry discards the whole
    // library.
    EXPECT_FALSE(tav::fileExists(workFile("NkUNITOP.UF")));

    OldLibrary good("NkIC01");
    good.entry("TOWR", 1, 'A', 0, 0, 3);
    marker(good, 'O', "OUTLET", 1);
    marker(good, 'S', "REBOILER", 1);
    marker(good, 'O', "OUTLET", 1);
    write(workFile("ICONS.UF"), good.str());
    vq4::ConvertIcons();
    vq4::NkAssemblyArray units;
    ASSERT_EQ(units.Load(workFile("NkUNITOP.UF")), 1);
    ASSERT_EQ(units.GetSize(), 1);
    // The nested icon between the two outlets takes number 2, which is why the second outlet is
    // #3.
    EXPECT_EQ(outletLabels(*units.GetAssembly(0)),
              (std::vector<std::string> {"Outlet #1", "Outlet #3"}));
    EXPECT_EQ(dynamic_cast<vq4::NkUnitOpAssembly*>(units.GetAssembly(0))->GetModelName(),
              "INSIDEOUT COLUMN");

    // A skipped entry whose code the engine does not know still fails the file; the level's file
    // exists, so the level is not converted again either.
    tav::headlessHost().clear();
    OldLibrary unknown("NkIC01");
    unknown.entry("ZZZZ", 1, 'D', 0, 0, 0, 0);
    // Goes into the job folder, a level that has no converted icon file yet, while the work folder
    // already has one.
    write(m_work + "/JOB1/ICONS.UF", unknown.str());
    vq4::ConvertIcons();
    EXPECT_EQ(
        boxesWith("Unable to translate Tavrino III ICONS file:\r\n" + m_work + "/JOB1/ICONS.UF"),
        1);
    EXPECT_EQ(boxesWith(workFile("ICONS.UF")), 0) << "the converted level is left alone";
    // The tables were loaded by hand and not by a start-up, so the test removes them itself.
    vq4::DeleteJobIconTable();
    vq4::DeleteJobSymbolTable();
}

// A failure at the very end, when the finished drawing is written, has to count like an unreadable
// file: the later steps wait, and a later start-up can do the whole case.
TEST_F(OldJob, AFlowSheetThatCannotBeStoredLeavesTheCaseForTheNextStartUp)
{
    // A folder where the ".WFS" file would go: the drawing converts but cannot be stored.
    tav::createDirectory(m_job + "JOB1.WFS");
    // The folder blocks the ".WFS" path but is not a file, so the drawing does not pass for
    // converted.
    vq4::SystemStartup(0);
    EXPECT_EQ(boxesWith("Unable to translate Tavrino III FLOWSHEET file"), 1);
    EXPECT_FALSE(tav::fileExists(m_job + "JOB1.ER")) << "equipment left for the next try";
    EXPECT_FALSE(tav::fileExists(m_job + "JOB1.SR")) << "streams left for the next try";
    vq4::SystemShutdown();

    // Once the drawing can be stored, the next start-up converts the whole case.
    tav::removeDirectory(m_job + "JOB1.WFS");
    // Drops the error box of the first attempt, so the count below belongs to the second alone.
    tav::headlessHost().clear();
    vq4::SystemStartup(0);
    EXPECT_EQ(boxesWith("Unable to translate"), 0);
    // The three files stand for the drawing, the equipment and the streams: the steps held back
    // before have now run.
    EXPECT_TRUE(tav::fileExists(m_job + "JOB1.WFS"));
    EXPECT_TRUE(tav::fileExists(m_job + "JOB1.ER"));
    EXPECT_TRUE(tav::fileExists(m_job + "JOB1.SR"));
}
