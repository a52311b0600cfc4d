// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data editing commands and the pair parameter form without a window: components written
/// by the editor's own store, each form filled by a scripted runner, and what it wrote read
/// back from the database.
#include "basekit/NkVector.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/ClassBits.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/compdbeditor4/ClassesFormulae4.h"
#include "previous/compdbeditor4/ComponentStore.h"
#include "previous/compdbeditor4/DataCommands4.h"
#include "previous/compdbeditor4/DatabaseAccess4.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/PairParameters4.h"
#include "previous/compdbeditor4/TpxyRegression4.h"
#include "previous/compdbeditor4/UnifacRecords4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

namespace {

std::string libraryText(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.8g", v);
    return text;
}

int dataUnitOption(int quantity, const char* text)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::strcmp(s, text) == 0)
            return option;
    }
    return -1;
}

class DataCommands : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        tav::resetSettingsCaches();
        FlushSysINIValues();
        tav::createDirectory(GetWorkPathPrefix());
        tav::createDirectory(GetJobPathPrefix());
        LoadCOMPDB();
        vq4::LoadJobEUProfile();
        tav::setHost(&m_host);
        m_host.setFallbackAnswer(tav::IdOk);
        // Two user components through the editor's store of imported components.
        NkDataArray access, sets, formulae, synonyms;
        for (const char* name : {"PAIR A", "PAIR B"}) {
            auto* rec = new NkPAccessRec(0);
            rec->m_name = name;
            rec->m_mw = 60.0f;
            rec->m_sg = 0.8f;
            access.Add(rec);
            auto* set = new NkCOMPDBArray;
            set->AddData(new Nkf(DidTc, 1000.0f));
            sets.Add(new Nka(0, set));
            formulae.Add(new Nka(0, new NkCOMPDBArray));
            synonyms.Add(new Nka(0, new NkCOMPDBArray));
        }
        m_a = GetCOMPDB()->GetNextCompID(0);
        m_b = m_a + 1;
        vq4::StoreNewCompDataBaseUnits(&access, &sets, &formulae, &synonyms);
        ASSERT_TRUE(GetCOMPDB()->ComponentExists(m_b));
    }
    void TearDown() override
    {
        vq4::EditorFormRunner() = nullptr;
        vq4::EditorComponentPicker() = nullptr;
        tav::setHost(nullptr);
        vq4::DeleteJobEUProfile();
        CompdbTest::TearDown();
    }
    /// The pair parameters stored in the owner's set for the other id (26 texts).
    void storedPair(unsigned owner, unsigned other, std::string* texts)
    {
        std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadPPData(owner));
        ASSERT_NE(set, nullptr);
        set->UnloadCompBIPData(other, texts);
    }
    /// A picker answering from a queue of ids (0: cancel).
    void pickInTurn(std::deque<unsigned> ids)
    {
        m_picks = std::move(ids);
        vq4::EditorComponentPicker() = [this](unsigned, int, unsigned excluded, unsigned& id) {
            if (m_picks.empty())
                return 0;
            id = m_picks.front();
            m_picks.pop_front();
            if (id) {
                EXPECT_NE(id, excluded);
            }
            return id ? 1 : 0;
        };
    }
    tav::HeadlessHost m_host;
    unsigned m_a = 0, m_b = 0;
    std::deque<unsigned> m_picks;
};

} // namespace

TEST_F(DataCommands, PairParametersKeptByTheHigherId)
{
    // A then B: the owner is B (the higher id); Wilson, NRTL and ESD values entered.
    pickInTurn({m_a, m_b, 0, 0});
    std::string ownerShown;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        ownerShown = form.text(vq4::PairOwnerIdControl);
        form.text(1399) = "0.5";
        form.text(1400) = "-0.2";
        for (unsigned c : {1392u, 1393u, 1394u, 1959u, 1961u})
            form.text(c) = "0.3";
        form.text(1827) = "0.05";
        return 1;
    };
    vq4::EditPPCompBIPData();
    EXPECT_EQ(ownerShown, std::to_string(m_b));
    std::string texts[26];
    storedPair(m_b, m_a, texts);
    EXPECT_EQ(texts[0], "0.3");  // NRTL first value
    EXPECT_EQ(texts[11], "0.5"); // Wilson
    EXPECT_EQ(texts[12], "-0.2");
    EXPECT_EQ(texts[14], "0.05"); // ESD first value
    EXPECT_EQ(texts[5], "");      // no Peng-Robinson record
    // B then A opens the same record; clearing the NRTL fields keeps the other models.
    pickInTurn({m_b, m_a, 0, 0});
    std::string shownWilson;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        shownWilson = form.text(1399);
        for (unsigned c : {1392u, 1393u, 1394u, 1959u, 1961u})
            form.text(c).clear();
        return 1;
    };
    vq4::EditPPCompBIPData();
    EXPECT_EQ(shownWilson, "0.5");
    std::string after[26];
    storedPair(m_b, m_a, after);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(after[i], "") << i;
    EXPECT_EQ(after[11], "0.5");
    EXPECT_EQ(after[14], "0.05");
    // Nothing went into the lower id's set.
    std::string lower[26];
    storedPair(m_a, m_b, lower);
    EXPECT_EQ(lower[11], "");
    // A read-only owner (water 62 with methane 2... owner 62): shown read-only, nothing stored.
    std::unique_ptr<NkCOMPDBArray> water(GetCOMPDB()->LoadPPData(62));
    pickInTurn({2, 62, 0, 0});
    bool readOnly = false;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        readOnly = form.readOnly();
        form.text(1399) = "9";
        return 1;
    };
    vq4::EditPPCompBIPData();
    EXPECT_TRUE(readOnly);
    std::unique_ptr<NkCOMPDBArray> waterAfter(GetCOMPDB()->LoadPPData(62));
    ASSERT_NE(waterAfter, nullptr);
    EXPECT_TRUE(*waterAfter == *water);
}

TEST_F(DataCommands, LibraryDataSheetInKelvinAndTheHeatCapacityRefit)
{
    const int fahrenheit = dataUnitOption(vq4::EUI_TEMPERATURE, "F");
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, fahrenheit);
    int optionShown = -1;
    std::string liquidDensityEq, solidDensityEq;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& sheet) {
        optionShown = vq4::GetCurEUOpt(vq4::EUI_TEMPERATURE);
        liquidDensityEq = sheet.text(1190);
        solidDensityEq = sheet.text(1180);
        // Vapour pressure, equation 101 between 200 and 500 K.
        sheet.text(1200) = "101";
        sheet.text(1196) = "200";
        sheet.text(1198) = "500";
        sheet.text(1201) = "70";
        sheet.text(1202) = "-6000";
        sheet.text(1203) = "-7";
        sheet.text(1197) = libraryText(std::exp(70.0 - 6000.0 / 200.0 - 7.0 * std::log(200.0)));
        sheet.text(1199) = libraryText(std::exp(70.0 - 6000.0 / 500.0 - 7.0 * std::log(500.0)));
        // Ideal-gas heat capacity (J/kmol/K), equation 100 between 200 and 1000 K.
        sheet.text(1240) = "100";
        sheet.text(1236) = "200";
        sheet.text(1238) = "1000";
        sheet.text(1241) = "40000";
        sheet.text(1242) = "100";
        sheet.text(1237) = "60000";
        sheet.text(1239) = "140000";
        return 1;
    };
    vq4::EditPPDipprData(m_a);
    EXPECT_EQ(vq4::GetEUString(vq4::EUI_TEMPERATURE, optionShown), std::string("K"));
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_TEMPERATURE), fahrenheit);
    EXPECT_EQ(liquidDensityEq, "105");
    EXPECT_EQ(solidDensityEq, "100");
    std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadPPData(m_a));
    ASSERT_NE(set, nullptr);
    std::string vp[10];
    ASSERT_TRUE(set->UnloadDipprData(67, vp));
    EXPECT_EQ(std::stoi(vp[0]), 101);
    EXPECT_NEAR(std::stod(vp[1]), 200.0, 1e-4); // K as typed, whatever the user's unit
    EXPECT_NEAR(std::stod(vp[7]), -7.0, 1e-6);
    // No polynomial before: fitted without asking. Cp = 40000 + 100 T J/kmol/K; at 500 K,
    // 90 kJ/kmol/K = 90 / 4.1868 = 21.50 Btu/lbmol/R.
    for (const auto& box : m_host.boxes())
        ADD_FAILURE() << box.text;
    ASSERT_NE(set->GetData(DidIGHC, 1), nullptr);
    std::string ighc[6];
    set->UnloadIghcData(DidIGHC, ighc);
    EXPECT_FALSE(ighc[0].empty());

    // Only the maximum temperature of set 71 changed: no question, the polynomial stays.
    std::string before[6];
    std::copy(ighc, ighc + 6, before);
    vq4::EditorFormRunner() = [](vq4::EditorForm& sheet) {
        sheet.text(1238) = "900";
        sheet.text(1239) = "130000";
        return 1;
    };
    vq4::EditPPDipprData(m_a);
    EXPECT_TRUE(m_host.boxes().empty());
    // A coefficient changed: 43491 asked; No keeps the polynomial and stores the sets.
    vq4::EditorFormRunner() = [](vq4::EditorForm& sheet) {
        sheet.text(1242) = "120";
        sheet.text(1237) = "64000";
        sheet.text(1239) = "148000";
        sheet.text(1201).clear(); // coefficient A cleared: the vapour-pressure set goes
        return 1;
    };
    m_host.queueAnswer(tav::IdNo);
    vq4::EditPPDipprData(m_a);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("LIBRARY IGHC"), std::string::npos);
    set.reset(GetCOMPDB()->LoadPPData(m_a));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetData(67, 1), nullptr);
    std::string kept[6];
    set->UnloadIghcData(DidIGHC, kept);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(kept[i], before[i]) << i;
    std::string cp[10];
    ASSERT_TRUE(set->UnloadDipprData(71, cp));
    EXPECT_NEAR(std::stod(cp[6]), 120.0, 1e-4);
}

TEST_F(DataCommands, SynonymsGroupsAndElectrolyteData)
{
    // No synonyms yet: the form opens empty; two synonyms and a CAS number stored.
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        EXPECT_EQ(form.text(1362), "");
        EXPECT_EQ(form.text(1296), "PAIR A");
        form.text(1362) = "FIRST NAME";
        form.text(1363) = "SECOND NAME";
        form.text(2107) = "110-54-3";
        return 1;
    };
    vq4::EditPPSynonyms(m_a);
    std::unique_ptr<NkCOMPDBArray> synonyms(GetCOMPDB()->LoadPPSynonyms(m_a));
    ASSERT_NE(synonyms, nullptr);
    EXPECT_EQ(synonyms->GetSize(), 2);
    std::string cas;
    GetCOMPDB()->GetCASNo(cas, m_a);
    EXPECT_EQ(cas, "110-54-3");
    EXPECT_EQ(GetCOMPDB()->GetCompName(m_a), "PAIR A");
    // The system database is read-only and its water has no synonyms form to write.
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        EXPECT_TRUE(form.readOnly());
        return 1;
    };
    vq4::EditPPSynonyms(62);

    // UNIFAC groups: two CH3 and four CH2 stored, then all cleared: item 103 removed.
    vq4::EditorFormRunner() = [](vq4::EditorForm& sheet) {
        sheet.text(1858) = "2";
        sheet.text(1859) = "4";
        return 1;
    };
    vq4::EditPPComponentUNIFACGroups(m_a);
    std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadPPData(m_a));
    ASSERT_NE(set, nullptr);
    EXPECT_NE(set->GetData(DidUnifac, 1), nullptr);
    std::string shown1;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& sheet) {
        shown1 = sheet.text(1858);
        sheet.text(1858).clear();
        sheet.text(1859).clear();
        return 1;
    };
    vq4::EditPPComponentUNIFACGroups(m_a);
    EXPECT_EQ(shown1, "2");
    set.reset(GetCOMPDB()->LoadPPData(m_a));
    EXPECT_EQ(set->GetData(DidUnifac, 1), nullptr);

    // Electrolyte data: a choice stored, then left at none: item 52 removed.
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        EXPECT_EQ(form.text(1303), "-1");
        form.text(1303) = "1";
        form.text(1297) = "2.5";
        return 1;
    };
    vq4::EditPPElecData(m_a);
    set.reset(GetCOMPDB()->LoadPPData(m_a));
    unsigned choice = 0;
    EXPECT_EQ(set->UnloadUIntData(choice, 52), 1);
    EXPECT_EQ(choice, 1u);
    double v = 0.0;
    EXPECT_EQ(set->UnloadFloatData(v, 54), 1);
    EXPECT_NEAR(v, 2.5, 1e-6);
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        EXPECT_EQ(form.text(1303), "1");
        form.text(1303) = "-1";
        return 1;
    };
    vq4::EditPPElecData(m_a);
    set.reset(GetCOMPDB()->LoadPPData(m_a));
    EXPECT_EQ(set->GetData(52, 1), nullptr);
    EXPECT_NE(set->GetData(54, 1), nullptr);
}

TEST_F(DataCommands, ClassesAndFormulae)
{
    PPDataBase* db = GetCOMPDB();
    NkPAccessRec* rec = db->GetPPFilePtr(m_a)->GetPPAccessRec(m_a);
    ASSERT_NE(rec, nullptr);
    rec->SetClassBit(20, true); // beyond the sixteen classes: carried along
    db->StorePPAccessArray(m_a);
    std::string hydrocarbonShown = "?";
    int entries = 0;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        for (const auto& f : form.fields())
            if (f.control >= vq4::ClassListControl && f.control < vq4::ClassListControl + 32)
                ++entries;
        hydrocarbonShown = form.text(vq4::ClassListControl + 8);
        for (int i = 0; i < 16; ++i)
            form.text(vq4::ClassListControl + unsigned(i)).clear(); // "clear all"
        form.text(vq4::ClassListControl + 8) = "1";
        return 1;
    };
    vq4::EditPPClassesData(m_a);
    EXPECT_EQ(entries, 16);
    EXPECT_EQ(hydrocarbonShown, "");
    rec = db->GetPPFilePtr(m_a)->GetPPAccessRec(m_a);
    EXPECT_TRUE(rec->GetClassBit(8));
    EXPECT_FALSE(rec->GetClassBit(0));
    EXPECT_TRUE(rec->GetClassBit(20));
    EXPECT_EQ(db->IsHydrocarbon(m_a), 1);

    // The pickers' class restriction: only alcohols, then back.
    unsigned char saved[4] = {};
    GetClassBits(saved, 4);
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        EXPECT_EQ(form.caption(), "Restrict Database Selection To");
        for (int i = 0; i < 16; ++i)
            form.text(vq4::ClassListControl + unsigned(i)) = i == 1 ? "1" : "";
        return 1;
    };
    vq4::EditPPClassAccess();
    unsigned char bits[4] = {};
    GetClassBits(bits, 4);
    EXPECT_EQ(bits[0], 0x02);
    EXPECT_EQ(bits[1], 0x00);
    SetClassBits(saved, 4);

    // A formula typed in lower case is stored in the atomic table's case; its weight,
    // 6 x 12.011 + 14 x 1.008 = 86.178, differs from the stored 60: 43094, and No adopts it.
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        form.text(1358) = "c6h14";
        return 1;
    };
    m_host.clear();
    m_host.queueAnswer(tav::IdNo);
    vq4::EditPPFormulae(m_a);
    std::unique_ptr<NkCOMPDBArray> formulae(db->LoadPPFormulae(m_a));
    ASSERT_NE(formulae, nullptr);
    std::string texts[4];
    formulae->UnloadFormulae(m_a, texts);
    EXPECT_EQ(texts[0], "C6H14");
    ASSERT_FALSE(m_host.boxes().empty());
    EXPECT_NE(m_host.boxes()[0].text.find("does not\r\nmatch the component MW"), std::string::npos);
    EXPECT_NEAR(db->GetMW(m_a), 86.178, 0.01);
    std::unique_ptr<NkCOMPDBArray> set(db->LoadPPData(m_a));
    double mw = 0.0;
    set->UnloadFloatData(mw, DidMW);
    EXPECT_NEAR(mw, 86.178, 0.01);
    // Now matching: nothing asked.
    m_host.clear();
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        EXPECT_EQ(form.text(1358), "C6H14");
        return 1;
    };
    vq4::EditPPFormulae(m_a);
    EXPECT_TRUE(m_host.boxes().empty());
    // B: weight 60, the formula's 86.178; Yes keeps 60.
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        form.text(1358) = "C6H14";
        return 1;
    };
    m_host.queueAnswer(tav::IdYes);
    vq4::EditPPFormulae(m_b);
    EXPECT_NEAR(db->GetMW(m_b), 60.0, 1e-4);
}

TEST_F(DataCommands, DatabaseSelection)
{
    const unsigned saved = GetAccessCOMPDB();
    SetAccessCOMPDB(0);
    // No restriction yet: no box checked; accepted unchanged, 0 again (all databases).
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        EXPECT_EQ(form.text(1402), "0");
        EXPECT_EQ(form.text(1403), "0");
        EXPECT_EQ(form.text(1404), "0");
        return 1;
    };
    vq4::EditCOMPDBAccess();
    EXPECT_EQ(GetAccessCOMPDB(), 0u);
    // The system and user boxes (the user database exists: the test components are in it);
    // the pool box of a missing pool database keeps its bit; other bits kept.
    ASSERT_TRUE(GetCOMPDB()->UserPPExists());
    const bool pool = GetCOMPDB()->PoolPPExists();
    SetAccessCOMPDB(0x100 | 0x20);
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        form.text(1402) = "1";
        form.text(1403) = "0";
        form.text(1404) = "1";
        return 1;
    };
    vq4::EditCOMPDBAccess();
    EXPECT_EQ(GetAccessCOMPDB(), 0x100u | 0x40u | 0x08u | (pool ? 0u : 0x20u));
    // Cancel: unchanged.
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        form.text(1402) = "0";
        return 2;
    };
    const unsigned before = GetAccessCOMPDB();
    vq4::EditCOMPDBAccess();
    EXPECT_EQ(GetAccessCOMPDB(), before);
    SetAccessCOMPDB(saved);
}

namespace {

/// A list picker choosing, in turn, the entry whose text ends with each name ("" cancels).
void pickEntriesNamed(std::deque<std::string> names)
{
    auto queue = std::make_shared<std::deque<std::string>>(std::move(names));
    vq4::EditorItemPicker() = [queue](const std::vector<std::string>& texts, unsigned, int,
                                      int& chosen) {
        if (queue->empty() || queue->front().empty()) {
            if (!queue->empty())
                queue->pop_front();
            return 2;
        }
        const std::string want = "\t" + queue->front();
        queue->pop_front();
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i].size() >= want.size() &&
                texts[i].compare(texts[i].size() - want.size(), want.size(), want) == 0) {
                chosen = int(i);
                return 1;
            }
        ADD_FAILURE() << "no entry " << want;
        return 2;
    };
}

} // namespace

TEST_F(DataCommands, UnifacGroupRecords)
{
    PPDataBase* db = GetCOMPDB();
    // Two new main groups of the user database.
    std::deque<std::string> names = {"MG ONE", "MG TWO"};
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        form.text(vq4::NameFormControl) = names.front();
        names.pop_front();
        return 1;
    };
    const unsigned one = vq4::CreateNewUnifacMainGroup();
    const unsigned two = vq4::CreateNewUnifacMainGroup();
    ASSERT_GE(one, 8001u);
    EXPECT_EQ(two, one + 1);
    ASSERT_GE(m_host.boxes().size(), 2u);
    EXPECT_NE(m_host.boxes()[0].text.find("New USER UNIFAC MainGroup"), std::string::npos);
    EXPECT_TRUE(db->MainGroupExists(two));

    // A new sub-group confirmed without a main group: the list's first main group.
    std::unique_ptr<NkDataArray> mains(db->LoadUFMainGroups(0));
    ASSERT_GT(mains->GetSize(), 0);
    const unsigned firstMain = mains->GetAt(0)->GetDataID();
    mains->RemoveAll();
    int round = 0;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        if (round++ == 0) {
            form.text(vq4::NameFormControl) = "SG NEW";
            return 1;
        }
        EXPECT_EQ(form.text(1374), "SG NEW");
        if (round == 2) {
            form.text(1373) = "0"; // P1 must be above zero: the form again
            return 1;
        }
        form.text(1373) = "0.9011";
        form.text(1371) = "0.848";
        return 1;
    };
    m_host.clear();
    const unsigned sub = vq4::CreateNewUnifacSubGroup();
    ASSERT_NE(sub, 0u);
    EXPECT_EQ(round, 3);
    std::unique_ptr<NkufSub> record(db->LoadBIPSubGroupData(sub));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_mainGroup, firstMain);
    EXPECT_NEAR(record->m_params[0], 0.9011, 1e-6);
    EXPECT_NEAR(record->m_params[1], 0.848, 1e-6);

    // Edit it: main group MG TWO chosen by its index in the list; renamed.
    pickEntriesNamed({"SG NEW", ""});
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        EXPECT_EQ(form.text(1373), "0.9011");
        std::unique_ptr<NkDataArray> list(db->LoadUFMainGroups(0));
        for (int i = 0; i < list->GetSize(); ++i)
            if (list->GetAt(i)->GetDataID() == two)
                form.text(1375) = std::to_string(i);
        list->RemoveAll();
        form.text(1374) = "SG RENAMED";
        return 1;
    };
    vq4::EditUnifacSubGroupData();
    record.reset(db->LoadBIPSubGroupData(sub));
    EXPECT_EQ(record->m_mainGroup, two);

    // The pair (ONE, TWO): owner TWO, the later in the list; renamed and given pair 1.
    pickEntriesNamed({"MG ONE", "MG TWO", "", ""});
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        EXPECT_EQ(form.text(2067), std::to_string(two));
        EXPECT_EQ(form.text(2068), std::to_string(one));
        form.text(1376) = "MG TWO NEW";
        form.text(1378) = "100";
        form.text(1379) = "-50";
        return 1;
    };
    vq4::EditUnifacMainGroupData();
    std::unique_ptr<NkCOMPDBArray> bips(db->LoadBIPData(two));
    ASSERT_NE(bips, nullptr);
    std::string values[12];
    bips->UnloadUnifacBIPData(one, values);
    EXPECT_EQ(values[0], "100");
    EXPECT_EQ(values[1], "-50");
    // (TWO, ONE) opens the same record; clearing the twelve texts removes it.
    pickEntriesNamed({"MG TWO NEW", "MG ONE", "", ""});
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        EXPECT_EQ(form.text(2067), std::to_string(two));
        EXPECT_EQ(form.text(1378), "100");
        for (unsigned c = 1378; c <= 1389; ++c)
            form.text(c).clear();
        return 1;
    };
    vq4::EditUnifacMainGroupData();
    bips.reset(db->LoadBIPData(two));
    std::string cleared[12];
    if (bips)
        bips->UnloadUnifacBIPData(one, cleared);
    EXPECT_EQ(cleared[0], "");

    // Deleting: the user's sub-group after Yes; a system main group refused.
    pickEntriesNamed({"SG RENAMED"});
    m_host.clear();
    m_host.queueAnswer(tav::IdYes);
    vq4::DeleteUnifacSG();
    EXPECT_FALSE(db->SubGroupExists(sub));
    ASSERT_EQ(m_host.boxes().size(), 2u);
    EXPECT_NE(m_host.boxes()[0].text.find("the --> UNIFAC SubGroup\r\nnamed --> SG RENAMED"),
              std::string::npos);
    m_host.clear();
    vq4::DeleteMainGroupData(firstMain);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("not authorized"), std::string::npos);
    EXPECT_TRUE(db->MainGroupExists(firstMain));
    vq4::EditorItemPicker() = nullptr;
}

TEST_F(DataCommands, TpxyPointsAndTheRegressionCommand)
{
    const std::string path = m_home->makeDir("tpxy") + "/Pair.tpxy";
    ASSERT_TRUE(tav::writeFileAtomic(path, "T, P, x, y (a heading)\n"
                                           "\n"
                                           "300, 1.0, 0.5, 0.5\n"
                                           "310 1.2 1.5 0.9\n"     // x outside 0..1
                                           "320\t1.4\t0.4\t-0.1\n" // y outside 0..1
                                           "330, 2.0, 0.25, 0.25\n"));
    vq4::TPXYChoice choice;
    choice.path = path;
    choice.temperatureUnit = dataUnitOption(vq4::EUI_TEMPERATURE, "K");
    choice.pressureUnit = dataUnitOption(vq4::EUI_PRESSURE, "bar");
    ASSERT_GE(choice.temperatureUnit, 0);
    ASSERT_GE(choice.pressureUnit, 0);
    choice.fraction = 1;  // mass fractions
    choice.component = 0; // of the first component
    NkVector T, P, x, y;
    m_host.clear();
    // MW1 = 2 MW2: mass fraction 0.5 is x = (0.5/2) / (0.5/1 + 0.5/2) = 1/3.
    ASSERT_EQ(vq4::ReadTPXYPoints(choice, 100.0, 50.0, T, P, x, y), 2);
    EXPECT_NEAR(x[0], 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(y[0], 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(T[0], 300.0 * 1.8, 1e-9);
    EXPECT_NEAR(P[0], 1.0 / 0.068947573, 1e-3);
    ASSERT_EQ(m_host.boxes().size(), 2u);
    EXPECT_NE(
        m_host.boxes()[0].text.find("Line number 4 contains\r\nan invalid X value\r\nof --> 1.5"),
        std::string::npos);
    EXPECT_NE(
        m_host.boxes()[1].text.find("Line number 5 contains\r\nan invalid Y value\r\nof --> -0.1"),
        std::string::npos);
    // Of the second component: flipped first (0.25 -> 0.75), then to mole fractions:
    // (0.75/2) / (0.25/1 + 0.75/2) = 0.6.
    choice.component = 1;
    ASSERT_EQ(vq4::ReadTPXYPoints(choice, 100.0, 50.0, T, P, x, y), 2);
    EXPECT_NEAR(x[1], 0.6, 1e-12);

    // The command: B then A gives the owner B (the higher id); every line invalid: 43672 and
    // nothing stored. A valid file and no add-on library in the registry: nothing stored.
    const std::string bad = m_home->makeDir("tpxy2") + "/Bad.tpxy";
    ASSERT_TRUE(tav::writeFileAtomic(bad, "heading\n300 1 1.5 0.5\n300 1 0.5 2\n"));
    std::unique_ptr<NkCOMPDBArray> before(GetCOMPDB()->LoadPPData(m_b));
    for (const std::string& file : {bad, path}) {
        pickInTurn({m_a, m_b});
        vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
            EXPECT_EQ(form.text(1820), "0"); // the first entry of each list
            form.text(1819) = file;
            return 1;
        };
        m_host.clear();
        vq4::RegressBIPs(118);
        if (file == bad) {
            ASSERT_FALSE(m_host.boxes().empty());
            EXPECT_NE(m_host.boxes().back().text.find("is empty"), std::string::npos);
        }
        std::unique_ptr<NkCOMPDBArray> after(GetCOMPDB()->LoadPPData(m_b));
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(*after == *before) << file;
    }
    // A read-only owner: 43674 and the pair asked again (then cancelled).
    pickInTurn({2, 62, 0});
    m_host.clear();
    vq4::RegressBIPs(119);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("to component 62"), std::string::npos);
    // Another model code: nothing at all.
    vq4::RegressBIPs(117);
}

TEST_F(DataCommands, TpxyBrowseKeepsTheChoices)
{
    const std::string path = m_home->makeDir("browse") + "/MixedCase.Tpxy";
    ASSERT_TRUE(tav::writeFileAtomic(path, "300 1 0.5 0.5\n"));
    std::deque<std::string> offered = {path + ".missing", path};
    vq4::EditorFileChooser() = [&](unsigned title, std::string& chosen) {
        EXPECT_EQ(title, 43673u);
        if (offered.empty())
            return false;
        chosen = offered.front();
        offered.pop_front();
        return true;
    };
    vq4::EditorForm form = vq4::TPXYForm(43673, m_b, m_a);
    EXPECT_EQ(form.caption(), "Specify BIP TPXY Data File");
    EXPECT_EQ(form.text(1939), "-1");
    form.text(1939) = "1";
    m_host.clear();
    vq4::BrowseTPXYFile(form);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("does not exist"), std::string::npos);
    EXPECT_EQ(form.text(1819), path); // as chosen: names differ by case here
    EXPECT_EQ(form.text(1939), "1");
    vq4::EditorFileChooser() = nullptr;
}
