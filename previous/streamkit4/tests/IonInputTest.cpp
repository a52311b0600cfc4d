// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case's species store: records by the stream's record id, deleted by an id-only array,
/// one pair of files per case.
#include "previous/streamkit4/IonInput.h"

#include "basekit/NkDataArray.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The constructor runs anew for each test and sets up the profile and the job before any store is
// opened.
class Species : public PreviousHome
{
protected:
    Species()
    {
        useProfile();
        useJob();
    }

    // Item 0 holds the stream's record id and the other items hold the species values. An empty
    // value list gives the id-only array that asks the store to delete the record. The caller owns
    // the array.
    static NkDataArray* record(int streamRecID, std::initializer_list<std::pair<unsigned, float>> v)
    {
        auto* a = new NkDataArray;
        a->AddData(new Nkw(0, streamRecID));
        for (const auto& [id, value] : v)
            a->AddData(new Nkf(id, value));
        return a;
    }
};

} // namespace

TEST_F(Species, RecordsAreKeptByTheStreamsRecordIdAndDeletedByAnIdOnlyArray)
{
    const std::unique_ptr<NkDataArray> stored(record(7, {{8001, 0.25f}, {8002, 1.5e-3f}}));
    {
        vq4::SpeciesInput store;
        EXPECT_EQ(store.IsEmpty(), 1);
        EXPECT_EQ(store.StoreData(stored.get()), 1);
        EXPECT_EQ(store.StoreData(nullptr), 0);
        // Three inputs are refused with 0: null, an array without items, and one that has values
        // but no record id.
        NkDataArray empty;
        EXPECT_EQ(store.StoreData(&empty), 0);
        NkDataArray noID;
        noID.AddData(new Nkf(8001, 1.0f));
        EXPECT_EQ(store.StoreData(&noID), 0) << "no record id item";
        store.Close();
    }
    EXPECT_TRUE(tav::fileExists(GetJobPathPrefix() + "JOB1.ISI"));
    EXPECT_TRUE(tav::fileExists(GetJobPathPrefix() + "JOB1.ISR"));
    {
        // A second store object has to find the record in the files, which shows that it does not
        // live only in the first object.
        vq4::SpeciesInput store;
        EXPECT_EQ(store.IsEmpty(), 0);
        const std::unique_ptr<NkDataArray> loaded(store.LoadData(7));
        ASSERT_NE(loaded, nullptr);
        EXPECT_TRUE(*loaded == *stored);
        EXPECT_EQ(store.LoadData(8), nullptr);
        const std::unique_ptr<NkDataArray> idOnly(record(7, {}));
        // Deleting answers 1 like storing; only the load after it shows that the record is gone.
        EXPECT_EQ(store.StoreData(idOnly.get()), 1);
        EXPECT_EQ(store.LoadData(7), nullptr);
    }
}

TEST_F(Species, EachCaseHasItsOwnFiles)
{
    const std::unique_ptr<NkDataArray> base(record(3, {{8001, 2.0f}}));
    {
        vq4::SpeciesInput store;
        store.StoreData(base.get());
    }
    // The case is changed after the first store is gone and before the next is made, so the new
    // store takes its file names from CASE2.
    vq4::SetCaseCode("CASE2");
    vq4::SpeciesInput other;
    EXPECT_EQ(other.GetIndexFileName(), GetJobPathPrefix() + "CASE2.ISI");
    EXPECT_EQ(other.LoadData(3), nullptr);
    EXPECT_EQ(other.IsEmpty(), 1);
}

TEST_F(Species, ARecordThatCannotBeReadIsNamedAndNeverWrittenOver)
{
    const std::unique_ptr<NkDataArray> stored(record(4, {{8001, 1.0f}}));
    {
        vq4::SpeciesInput store;
        ASSERT_EQ(store.StoreData(stored.get()), 1);
    }
    const std::string data = GetJobPathPrefix() + "JOB1.ISR";
    std::string bytes;
    ASSERT_TRUE(tav::readFile(data, bytes));
    // Makes sure there are bytes behind the header for the loop to spoil.
    ASSERT_GT(bytes.size(), 8u);
    for (std::size_t i = 6; i < bytes.size(); ++i)
        bytes[i] = '\xFF'; // the record's archive, behind its 6-byte slot header
    ASSERT_TRUE(tav::writeFileAtomic(data, bytes));

    // Opened only after the damaged file is written, so it reads the spoiled bytes.
    vq4::SpeciesInput store;
    EXPECT_EQ(store.LoadData(4), nullptr);
    EXPECT_TRUE(shown("JOB1.ISR"));
    // Even a valid array for the same id is refused while the old record is unreadable.
    EXPECT_EQ(store.StoreData(stored.get()), 0);
    const std::unique_ptr<NkDataArray> idOnly(record(4, {}));
    EXPECT_EQ(store.StoreData(idOnly.get()), 0) << "not deleted either";
    // Closed before the file is read again, so a write made as late as closing would show in the
    // comparison.
    store.Close();
    std::string after;
    ASSERT_TRUE(tav::readFile(data, after));
    EXPECT_EQ(after, bytes);
}
