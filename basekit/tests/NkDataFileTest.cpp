// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tests of the indexed record file: the slot layout byte for byte, best-fit reuse of freed slots
/// across close and reopen, compaction, and the behaviour on cut, stale and damaged files.
#include "basekit/NkDataFile.h"

#include "basekit/NkDataArray.h"
#include "basekit/Nkf.h"
#include "basekit/Nks.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Slot
{
    unsigned id;
    unsigned length;
    unsigned capacity;
};

class NkDataFileTest : public testing::Test
{
protected:
    std::string bytesOf(const std::string& path) const
    {
        std::string contents;
        tav::readFile(path, contents);
        return contents;
    }

    /// The slot header at a byte offset of the data file.
    Slot slotAt(std::size_t offset) const
    {
        const std::string b = bytesOf(m_data);
        auto u16 = [&](std::size_t i) {
            return unsigned(std::uint8_t(b.at(i))) | (unsigned(std::uint8_t(b.at(i + 1))) << 8);
        };
        return Slot {u16(offset), u16(offset + 2), u16(offset + 4)};
    }

    std::size_t dataSize() const { return bytesOf(m_data).size(); }

    /// A record of n bytes, each the record's tag.
    static std::string record(std::size_t n, char tag) { return std::string(n, tag); }

    static int store(NkDataFile& f, int id, const std::string& bytes)
    {
        return f.StoreRec(bytes.data(), unsigned(bytes.size()), id);
    }

    static std::string load(NkDataFile& f, int id)
    {
        std::string buffer(f.GetRecLength(id), '\0');
        const unsigned n = f.LoadRec(buffer.data(), unsigned(buffer.size()), id);
        buffer.resize(n);
        return buffer;
    }

    /// Records 1, 2 and 3 of 10, 20 and 30 bytes in a new pair of files.
    std::unique_ptr<NkDataFile> threeRecords()
    {
        auto f = std::make_unique<NkDataFile>(m_index, m_data, CFile::modeReadWrite);
        EXPECT_EQ(store(*f, 1, record(10, 'a')), 1);
        EXPECT_EQ(store(*f, 2, record(20, 'b')), 1);
        EXPECT_EQ(store(*f, 3, record(30, 'c')), 1);
        return f;
    }

    const std::vector<std::string>& messages() const { return tav::headlessHost().messages(); }

    tav::test::TempHome m_home;
    std::string m_index = m_home.path() + "/PPDATA.IDX";
    std::string m_data = m_home.path() + "/PPDATA.DAT";
};

} // namespace

TEST_F(NkDataFileTest, NewRecordsAreAppendedInSlotsOfTheirOwnSize)
{
    auto f = threeRecords();
    EXPECT_EQ(f->GetFirstRecID(), 1u);
    EXPECT_EQ(f->GetLastRecID(), 3u);
    EXPECT_EQ(f->GetNextRecID(), 4u);
    EXPECT_EQ(f->GetRecCount(), 3);
    f->Close();
    // 3 headers of 6 bytes and 60 bytes of records: slots at 0, 16 and 42.
    EXPECT_EQ(dataSize(), 78u);
    const Slot s0 = slotAt(0);
    const Slot s1 = slotAt(16);
    const Slot s2 = slotAt(42);
    EXPECT_EQ(s0.id, 1u);
    EXPECT_EQ(s0.capacity, 10u);
    EXPECT_EQ(s1.id, 2u);
    EXPECT_EQ(s1.capacity, 20u);
    EXPECT_EQ(s2.id, 3u);
    EXPECT_EQ(s2.length, 30u);
    EXPECT_EQ(s2.capacity, 30u);
    EXPECT_EQ(bytesOf(m_data).substr(22, 20), record(20, 'b'));
}

TEST_F(NkDataFileTest, RewriteOfTheSameLengthStaysInPlaceAndKeepsTheIndexClean)
{
    threeRecords()->Close();
    NkDataFile f(m_index, m_data, CFile::modeReadWrite);
    EXPECT_EQ(store(f, 2, record(20, 'B')), 1);
    EXPECT_EQ(f.IsDirty(), 0);
    EXPECT_EQ(load(f, 2), record(20, 'B'));
    f.Close();
    EXPECT_EQ(dataSize(), 78u);
    EXPECT_EQ(bytesOf(m_data).substr(22, 20), record(20, 'B'));
}

TEST_F(NkDataFileTest, ShrunkRecordReusesItsOwnFreedSlot)
{
    auto f = threeRecords();
    EXPECT_EQ(store(*f, 2, record(12, 'x')), 1);
    // A new record of 10 bytes now has no free slot left and goes to the end.
    EXPECT_EQ(store(*f, 4, record(10, 'd')), 1);
    f->Close();
    const Slot s = slotAt(16);
    EXPECT_EQ(s.id, 2u);
    EXPECT_EQ(s.length, 12u);
    EXPECT_EQ(s.capacity, 20u);
    EXPECT_EQ(dataSize(), 94u);
    EXPECT_EQ(slotAt(78).id, 4u);
}

TEST_F(NkDataFileTest, GrownRecordMovesAndItsSlotIsReusedAfterReopen)
{
    auto f = threeRecords();
    EXPECT_EQ(store(*f, 2, record(25, 'y')), 1);
    f->Close();
    EXPECT_EQ(slotAt(16).id, 0x8002u); // freed: bit 15 set
    EXPECT_EQ(slotAt(16).capacity, 20u);
    EXPECT_EQ(slotAt(78).id, 2u);
    EXPECT_EQ(slotAt(78).capacity, 25u);
    EXPECT_EQ(dataSize(), 109u);

    // The free slot is remembered by the index: a later record of 15 bytes takes it.
    NkDataFile g(m_index, m_data, CFile::modeReadWrite);
    EXPECT_EQ(store(g, 7, record(15, 'z')), 1);
    EXPECT_EQ(load(g, 2), record(25, 'y'));
    EXPECT_EQ(load(g, 7), record(15, 'z'));
    g.Close();
    const Slot s = slotAt(16);
    EXPECT_EQ(s.id, 7u);
    EXPECT_EQ(s.length, 15u);
    EXPECT_EQ(s.capacity, 20u);
    EXPECT_EQ(dataSize(), 109u);
}

TEST_F(NkDataFileTest, NewRecordTakesTheSmallestFreeSlotThatFits)
{
    auto f = threeRecords();
    EXPECT_EQ(store(*f, 4, record(12, 'd')), 1); // slot at 78, capacity 12
    EXPECT_EQ(f->DeleteRec(3), 1);               // free capacity 30 at 42
    EXPECT_EQ(f->DeleteRec(4), 1);               // free capacity 12 at 78
    EXPECT_EQ(store(*f, 5, record(10, 'e')), 1);
    f->Close();
    EXPECT_EQ(slotAt(78).id, 5u);
    EXPECT_EQ(slotAt(78).capacity, 12u);
    EXPECT_EQ(slotAt(42).id, 0x8003u);
}

TEST_F(NkDataFileTest, DeleteOfUnknownAndKnownRecords)
{
    auto f = threeRecords();
    EXPECT_EQ(f->DeleteRec(9), 0);
    EXPECT_EQ(f->DeleteRec(2), 1);
    EXPECT_EQ(f->GetRecLength(2), 0u);
    EXPECT_EQ(f->GetRecCount(), 2);
    f->Close();
    NkDataFile g(m_index, m_data);
    EXPECT_EQ(g.GetRecLength(2), 0u);
    EXPECT_EQ(load(g, 3), record(30, 'c'));
}

TEST_F(NkDataFileTest, CompactionClosesGapsAndSlack)
{
    auto f = threeRecords();
    EXPECT_EQ(store(*f, 2, record(25, 'y')), 1);
    EXPECT_EQ(f->DegasRecFile(), 1);
    // Stored right after compaction: the free list is empty, so the record is appended.
    EXPECT_EQ(store(*f, 4, record(5, 'd')), 1);
    f->Close();
    EXPECT_EQ(slotAt(0).id, 1u);
    EXPECT_EQ(slotAt(16).id, 3u);
    EXPECT_EQ(slotAt(52).id, 2u);
    EXPECT_EQ(slotAt(52).capacity, 25u);
    EXPECT_EQ(slotAt(83).id, 4u);
    EXPECT_EQ(dataSize(), 94u);
    NkDataFile g(m_index, m_data);
    EXPECT_EQ(load(g, 3), record(30, 'c'));
    EXPECT_EQ(load(g, 2), record(25, 'y'));
}

TEST_F(NkDataFileTest, ObjectRecordsRoundTrip)
{
    NkDataArray items;
    items.LoadFloatData(4, 190.56);
    items.LoadStringData(2, "METHANE");
    {
        NkDataFile f(m_index, m_data, CFile::modeReadWrite);
        EXPECT_EQ(f.StoreObj(&items, 1), 1);
    }
    NkDataFile g(m_index, m_data);
    std::unique_ptr<CObject> back(g.LoadObj(1));
    auto* array = dynamic_cast<NkDataArray*>(back.get());
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(*array == items);
    EXPECT_EQ(g.LoadObj(2), nullptr);
}

TEST_F(NkDataFileTest, StoredRecordsReadBackBeforeClose)
{
    NkDataFile f(m_index, m_data);
    EXPECT_EQ(store(f, 1, record(8, 'a')), 1);
    EXPECT_EQ(load(f, 1), record(8, 'a'));
    // A read-only load and then a store: the store must really reach the file.
    f.Close();
    NkDataFile g(m_index, m_data, CFile::modeRead);
    EXPECT_EQ(load(g, 1), record(8, 'a'));
    EXPECT_EQ(store(g, 2, record(4, 'b')), 1);
    g.Close();
    NkDataFile h(m_index, m_data);
    EXPECT_EQ(load(h, 2), record(4, 'b'));
}

TEST_F(NkDataFileTest, RefusesWhatTheSlotFormatCannotHold)
{
    NkDataFile f(m_index, m_data, CFile::modeReadWrite);
    const std::string big(70000, 'q');
    EXPECT_EQ(store(f, 1, std::string()), 0);
    EXPECT_EQ(store(f, 1, big), 0);
    EXPECT_EQ(store(f, 0, record(4, 'a')), 0);
    EXPECT_EQ(store(f, 40000, record(4, 'a')), 0);
    EXPECT_EQ(f.GetRecCount(), 0);
}

TEST_F(NkDataFileTest, IndexWithoutDataFileGivesNoRecords)
{
    threeRecords()->Close();
    ASSERT_TRUE(tav::deleteFile(m_data));
    NkDataFile f(m_index, m_data);
    EXPECT_EQ(f.GetRecCount(), 3);
    char buffer[10];
    EXPECT_EQ(f.LoadRec(buffer, 10, 1), 0u);
    EXPECT_EQ(f.DeleteRec(1), 0);
}

TEST_F(NkDataFileTest, CutDataFileKeepsTheRecordsBeforeTheCut)
{
    threeRecords()->Close();
    std::filesystem::resize_file(m_data, 60); // inside record 3
    NkDataFile f(m_index, m_data, CFile::modeReadWrite);
    EXPECT_EQ(load(f, 1), record(10, 'a'));
    EXPECT_EQ(load(f, 2), record(20, 'b'));
    EXPECT_EQ(load(f, 3), "");
    ASSERT_FALSE(messages().empty());
    EXPECT_NE(messages().back().find("Record file " + m_data + " is damaged"), std::string::npos);
    // Nothing is written over the damage; new records still go in.
    EXPECT_EQ(store(f, 3, record(30, 'C')), 0);
    EXPECT_EQ(store(f, 4, record(5, 'd')), 1);
    EXPECT_EQ(load(f, 4), record(5, 'd'));

    // Compaction does not move anything behind a broken chain, and keeps what is before it.
    EXPECT_EQ(f.DegasRecFile(), 0);
    EXPECT_EQ(load(f, 1), record(10, 'a'));
    EXPECT_EQ(load(f, 2), record(20, 'b'));
    EXPECT_EQ(f.GetRecLength(3), 0u);
}

TEST_F(NkDataFileTest, DamagedIndexIsReportedAndTheDataFileRebuildsIt)
{
    threeRecords()->Close();
    const std::string before = bytesOf(m_data);
    const std::string index = bytesOf(m_index);
    ASSERT_GT(index.size(), 10u);
    tav::writeFileAtomic(m_index, index.substr(0, index.size() - 7));
    try {
        NkDataFile f(m_index, m_data);
        FAIL() << "a cut index must not open as if it were whole";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_NE(std::string(e.what()).find("PPDATA.IDX"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytesOf(m_data), before); // nothing was written

    // The caller sets the bad index aside; the slot headers give every record back.
    ASSERT_TRUE(tav::moveFile(m_index, m_index + ".bad"));
    NkDataFile g(m_index, m_data, CFile::modeReadWrite);
    EXPECT_EQ(g.GetRecCount(), 0);
    EXPECT_EQ(g.DegasRecFile(), 1);
    EXPECT_EQ(g.GetRecCount(), 3);
    EXPECT_EQ(load(g, 1), record(10, 'a'));
    EXPECT_EQ(load(g, 3), record(30, 'c'));
}

TEST_F(NkDataFileTest, StaleIndexNeverHandsOutOrOverwritesAnotherRecord)
{
    auto f = threeRecords();
    f->Close();
    const std::string oldIndex = bytesOf(m_index);
    {
        // Record 2 moves to the end and record 4 takes its old slot; then the index is lost.
        NkDataFile g(m_index, m_data, CFile::modeReadWrite);
        EXPECT_EQ(store(g, 2, record(25, 'y')), 1);
        EXPECT_EQ(store(g, 4, record(20, 'd')), 1);
    }
    tav::writeFileAtomic(m_index, oldIndex);

    NkDataFile h(m_index, m_data, CFile::modeReadWrite);
    // The old index still says record 2 lies at 16, where record 4 now is.
    EXPECT_EQ(load(h, 2), "");
    EXPECT_EQ(store(h, 2, record(20, 'B')), 0);
    EXPECT_EQ(h.DeleteRec(2), 0);
    EXPECT_EQ(load(h, 1), record(10, 'a'));
    h.Close();
    EXPECT_EQ(bytesOf(m_data).substr(22, 20), record(20, 'd'));

    NkDataFile k(m_index, m_data, CFile::modeReadWrite);
    EXPECT_EQ(k.DegasRecFile(), 1);
    EXPECT_EQ(load(k, 2), record(25, 'y'));
    EXPECT_EQ(load(k, 4), record(20, 'd'));
    EXPECT_EQ(k.GetRecCount(), 4);
}

TEST_F(NkDataFileTest, BrokenSlotInTheMiddleKeepsRecordsOnBothSides)
{
    threeRecords()->Close();
    // Record 2's header claims a capacity that runs past the end of the file.
    std::string bytes = bytesOf(m_data);
    bytes[20] = char(0xFF);
    bytes[21] = char(0x7F);
    tav::writeFileAtomic(m_data, bytes);

    NkDataFile f(m_index, m_data, CFile::modeReadWrite);
    EXPECT_EQ(load(f, 2), "");
    EXPECT_EQ(f.DegasRecFile(), 0);
    EXPECT_EQ(bytesOf(m_data), bytes); // nothing moved
    EXPECT_EQ(load(f, 1), record(10, 'a'));
    EXPECT_EQ(load(f, 3), record(30, 'c')); // beyond the break, still indexed
    EXPECT_EQ(f.GetRecLength(2), 0u);
}

TEST_F(NkDataFileTest, RandomStoresDeletesReopensAndCompactionsKeepEveryRecord)
{
    // A model of what the file must hold, checked after every reopen and compaction.
    std::map<int, std::string> model;
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> pickId(1, 60);
    std::uniform_int_distribution<int> pickLength(1, 300);
    std::uniform_int_distribution<int> pickAction(0, 99);
    auto f = std::make_unique<NkDataFile>(m_index, m_data, CFile::modeReadWrite);
    auto checkAll = [&](NkDataFile& file) {
        ASSERT_EQ(file.GetRecCount(), int(model.size()));
        for (const auto& [id, bytes] : model)
            ASSERT_EQ(load(file, id), bytes) << "record " << id;
    };
    for (int step = 0; step < 1500; ++step) {
        const int action = pickAction(random);
        const int id = pickId(random);
        if (action < 60) {
            const std::string bytes(size_t(pickLength(random)), char('A' + step % 50));
            ASSERT_EQ(store(*f, id, bytes), 1);
            model[id] = bytes;
        } else if (action < 85) {
            ASSERT_EQ(f->DeleteRec(id), model.erase(id) ? 1 : 0);
        } else if (action < 95) {
            f.reset();
            f = std::make_unique<NkDataFile>(m_index, m_data, CFile::modeReadWrite);
            checkAll(*f);
        } else {
            ASSERT_EQ(f->DegasRecFile(), 1);
            checkAll(*f);
        }
    }
    f->DegasRecFile();
    f.reset();
    // After a final compaction the data file is exactly the live records and their headers.
    std::size_t expected = 0;
    for (const auto& entry : model)
        expected += entry.second.size() + 6;
    EXPECT_EQ(dataSize(), expected);
    NkDataFile g(m_index, m_data);
    checkAll(g);
    EXPECT_TRUE(messages().empty());
}

TEST_F(NkDataFileTest, AnIndexWrittenInPlaceByAnotherProgramIsReadAnewAtOnce)
{
    // Two indexes of the same length: records 1 to 3, and the same with record 2 deleted and
    // record 4 stored in its slot.
    threeRecords()->Close();
    const std::string first = bytesOf(m_index);
    {
        NkDataFile f(m_index, m_data, CFile::modeReadWrite);
        ASSERT_EQ(f.DeleteRec(2), 1);
        EXPECT_EQ(store(f, 4, record(20, 'd')), 1);
    }
    const std::string second = bytesOf(m_index);
    ASSERT_EQ(first.size(), second.size());
    ASSERT_NE(first, second);
    // Each read of the store follows a rewrite of the index's bytes in place, as a program
    // without a temporary file writes it, many of them within one tick of the file system's
    // clock: every read sees the index as it now is.
    for (int i = 0; i < 100; ++i) {
        const bool even = i % 2 == 0;
        {
            std::fstream out(m_index, std::ios::in | std::ios::out | std::ios::binary);
            ASSERT_TRUE(out.is_open());
            out.write((even ? second : first).data(), std::streamsize(first.size()));
        }
        NkDataFile f(m_index, m_data, CFile::modeRead);
        const std::vector<unsigned> expected =
            even ? std::vector<unsigned> {1, 3, 4} : std::vector<unsigned> {1, 2, 3};
        ASSERT_EQ(f.GetRecIDs(), expected) << i;
    }
    // An index that is gone after it was read is not taken from memory either.
    {
        NkDataFile f(m_index, m_data, CFile::modeRead);
    }
    std::filesystem::remove(m_index);
    EXPECT_EQ(NkDataFile(m_index, m_data, CFile::modeRead).GetRecCount(), 0);
}
