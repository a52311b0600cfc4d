// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A user database: create, add, edit and delete a component under the authority levels, refusal
/// of writes the level does not allow, and damaged files reported without harm to the others.
#include "CompdbTestEnv.h"
#include "basekit/FileNames.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPFile.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <fstream>
#include <memory>

namespace {

/// Enters a new user component with a name, MW and Tc [R].
unsigned addComponent(PPDataBase& db, const std::string& name, float mw, float tcR)
{
    const unsigned id = db.GetNextCompID(0);
    auto* access = new NkPAccessRec(id);
    access->m_name = name;
    access->SetClassBit(8, true);
    EXPECT_EQ(db.StoreNewPPAccessRec(access), 1);
    NkCOMPDBArray rec;
    rec.LoadFloatData(DidMW, static_cast<double>(mw));
    rec.LoadFloatData(DidTc, static_cast<double>(tcR));
    EXPECT_EQ(db.StorePPData(&rec, id), 1);
    return id;
}

bool anyBoxContains(const std::string& text)
{
    for (const auto& b : tav::headlessHost().boxes())
        if (b.text.find(text) != std::string::npos)
            return true;
    return false;
}

void writeGarbage(const std::string& path)
{
    std::ofstream f(path, std::ios::binary);
    f << "\xff\xff\x07\x00 this is not an archive of the component database";
}

} // namespace

TEST_F(CompdbTest, UserComponentIsCreatedEditedAndDeleted)
{
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    EXPECT_EQ(db->UserPPExists(), 0);
    EXPECT_EQ(db->GetNextCompID(0), 8001u); // level 3 numbers into the user database
    const unsigned id = addComponent(*db, "MyOil", 250.0f, 1300.0f);
    EXPECT_EQ(id, 8001u);
    // Without a density, volume or critical data the specific gravity stays 0: no item 41.
    std::unique_ptr<NkCOMPDBArray> first(db->LoadPPData(id));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetData(DidSG, 1), nullptr);

    // A level-3 user's new database lives in the work folder.
    const std::string work = *tav::compdb::environmentOverrides().work;
    EXPECT_TRUE(tav::fileExists(work + "/" + GetPPData() + GetUserExt()));

    reopen(3);
    db = GetCOMPDB();
    ASSERT_EQ(db->ComponentExists(id), 1);
    EXPECT_EQ(db->GetCompName(id), "MyOil");
    EXPECT_EQ(db->IsHydrocarbon(id), 1);
    EXPECT_EQ(db->GetNextCompID(0), 8002u);

    // Edit: a new name and a new critical temperature.
    EXPECT_EQ(db->StoreCompName("MyHeavyOil", id), 1);
    std::unique_ptr<NkCOMPDBArray> rec(db->LoadPPData(id));
    ASSERT_TRUE(rec);
    rec->LoadFloatData(DidTc, 1350.0);
    EXPECT_EQ(db->StorePPData(rec.get(), id), 1);
    reopen(3);
    db = GetCOMPDB();
    EXPECT_EQ(db->GetCompName(id), "MyHeavyOil");
    rec.reset(db->LoadPPData(id));
    float tc = 0.0f;
    ASSERT_TRUE(rec && rec->UnloadFloatData(tc, DidTc));
    EXPECT_FLOAT_EQ(tc, 1350.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(db->GetMW(id)), 250.0f);

    // Delete: gone from the access array and the record file; the id is free again.
    EXPECT_EQ(db->DeletePPData(id), 1);
    EXPECT_EQ(db->ComponentExists(id), 0);
    EXPECT_EQ(db->LoadPPData(id), nullptr);
    EXPECT_EQ(db->GetNextCompID(0), 8001u);
    reopen(3);
    EXPECT_EQ(GetCOMPDB()->ComponentExists(id), 0);
}

TEST_F(CompdbTest, WritesBeyondTheAuthorityLevelAreRefused)
{
    LoadCOMPDB();
    const unsigned id = addComponent(*GetCOMPDB(), "Solvent", 120.0f, 1000.0f);

    // Level 2 finds the user database in the work folder, which it may only read.
    reopen(2);
    PPDataBase* db = GetCOMPDB();
    ASSERT_EQ(db->ComponentExists(id), 1);
    EXPECT_EQ(db->GetAccessMode(id), 0);
    std::unique_ptr<NkCOMPDBArray> rec(db->LoadPPData(id));
    ASSERT_TRUE(rec);
    rec->LoadFloatData(DidTc, 999.0);
    tav::headlessHost().clear();
    EXPECT_EQ(db->StorePPData(rec.get(), id), 0);
    EXPECT_TRUE(anyBoxContains("is read only at your authority level"));
    EXPECT_EQ(db->DeletePPData(id), 0);
    EXPECT_EQ(db->StoreCompName("Renamed", id), 0);
    EXPECT_EQ(db->GetCompName(id), "Solvent"); // the refused name is not kept in memory either

    // The system database is read only below level 6.
    std::unique_ptr<NkCOMPDBArray> water(db->LoadPPData(62));
    ASSERT_TRUE(water);
    tav::headlessHost().clear();
    EXPECT_EQ(db->StorePPData(water.get(), 62), 0);
    EXPECT_TRUE(anyBoxContains("is read only at your authority level"));

    // Nothing changed on disk.
    reopen(3);
    rec.reset(GetCOMPDB()->LoadPPData(id));
    float tc = 0.0f;
    ASSERT_TRUE(rec && rec->UnloadFloatData(tc, DidTc));
    EXPECT_FLOAT_EQ(tc, 1000.0f);
    EXPECT_EQ(GetCOMPDB()->GetCompName(id), "Solvent");
}

TEST_F(CompdbTest, NextIdsFollowTheLevel)
{
    reopen(5);
    EXPECT_GE(GetCOMPDB()->GetNextCompID(0), 6001u); // pool
    EXPECT_LE(GetCOMPDB()->GetNextCompID(0), 8000u);
    reopen(6);
    EXPECT_GE(GetCOMPDB()->GetNextCompID(0), 1u); // system
    EXPECT_LE(GetCOMPDB()->GetNextCompID(0), 5000u);
    EXPECT_EQ(GetCOMPDB()->ComponentExists(10001), 0);
    EXPECT_EQ(GetCOMPDB()->GetPPFilePtr(10001), nullptr);
}

TEST_F(CompdbTest, DamagedAccessFileIsReportedAndTheOthersStayUsable)
{
    LoadCOMPDB();
    addComponent(*GetCOMPDB(), "Solvent", 120.0f, 1000.0f);
    DeleteCOMPDB();
    const std::string access =
        *tav::compdb::environmentOverrides().work + "/" + GetPPAccess() + GetUserExt();
    writeGarbage(access);

    tav::headlessHost().clear();
    LoadCOMPDB();
    EXPECT_TRUE(anyBoxContains(access)) << "the message names the damaged file";
    PPDataBase* db = GetCOMPDB();
    EXPECT_EQ(db->UserPPExists(), 0);
    EXPECT_EQ(db->ComponentExists(62), 1);
    std::unique_ptr<NkCOMPDBArray> water(db->LoadPPData(62));
    EXPECT_TRUE(water);
}

TEST_F(CompdbTest, DamagedRecordFileIsReportedAndTheOthersStayUsable)
{
    LoadCOMPDB();
    const unsigned id = addComponent(*GetCOMPDB(), "Solvent", 120.0f, 1000.0f);
    DeleteCOMPDB();
    const std::string work = *tav::compdb::environmentOverrides().work;
    const std::string data = work + "/" + GetPPData() + GetUserExt();
    writeGarbage(data);
    writeGarbage(work + "/" + GetPPDataIndex() + GetUserExt());

    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    EXPECT_EQ(db->ComponentExists(id), 1); // the access array is intact
    tav::headlessHost().clear();
    EXPECT_EQ(db->LoadPPData(id), nullptr);
    EXPECT_TRUE(anyBoxContains(work)) << "the message names the damaged file";
    std::unique_ptr<NkCOMPDBArray> water(db->LoadPPData(62));
    EXPECT_TRUE(water);
}

// Damaged formula and synonym files (record files, their indexes and the sorted indexes) are
// reported with their path; nothing escapes the loaders and the records read as missing.
TEST_F(CompdbTest, DamagedFormulaAndSynonymFilesAreReported)
{
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    const unsigned id = addComponent(*db, "Solvent", 120.0f, 1000.0f);
    std::string formulas[4] = {"C2H6O"};
    NkCOMPDBArray frm;
    ASSERT_TRUE(frm.LoadFormulae(id, formulas));
    ASSERT_EQ(db->StorePPFormulae(&frm, id), 1);
    std::string synonyms[8] = {"Spirit"};
    NkCOMPDBArray syn;
    ASSERT_TRUE(syn.LoadSynonyms(id, synonyms));
    ASSERT_EQ(db->StorePPSynonyms(&syn, id), 1);
    db->BuildFormulaIndex(id);
    db->BuildSynonymIndex(id);
    DeleteCOMPDB();

    const std::string work = *tav::compdb::environmentOverrides().work + "/";
    const std::string files[] = {
        GetPPFormula(),      GetPPFormulaIndex(),       GetPPSynonym(),
        GetPPSynonymIndex(), GetPPSortedFormulaIndex(), GetPPSortedSynonymIndex()};
    for (const auto& f : files) {
        ASSERT_TRUE(tav::fileExists(work + f + GetUserExt())) << f;
        writeGarbage(work + f + GetUserExt());
    }

    LoadCOMPDB();
    db = GetCOMPDB();
    tav::headlessHost().clear();
    EXPECT_NO_THROW({
        EXPECT_EQ(db->LoadPPFormulae(id), nullptr);
        EXPECT_EQ(db->LoadPPSynonyms(id), nullptr);
        std::unique_ptr<NkDataArray> sorted(db->GetPPFilePtr(id)->LoadSortedFormulaIndex());
        EXPECT_EQ(sorted, nullptr);
        sorted.reset(db->GetPPFilePtr(id)->LoadSortedSynonymIndex());
        EXPECT_EQ(sorted, nullptr);
        db->BuildFormulaIndex(id);
        db->BuildSynonymIndex(id);
    });
    EXPECT_TRUE(anyBoxContains(work + GetPPFormula())) << "the message names the damaged file";
    EXPECT_TRUE(anyBoxContains(work + GetPPSynonym())) << "the message names the damaged file";
    std::unique_ptr<NkCOMPDBArray> water(db->LoadPPData(62));
    EXPECT_TRUE(water);
}
