// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component database editor without a window: components written by its own store of
/// imported components, then edited through the constants sheet and the minimum-data form (a
/// scripted form runner stands in for the dialogs), read back from the database in base units,
/// and deleted.
#include "basekit/NkDataArray.h"
#include "basekit/NkIghc.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdbeditor4/ComponentStore.h"
#include "previous/compdbeditor4/ConstantsEditor.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

int unitOptionNamed(int quantity, const char* text)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::strcmp(s, text) == 0)
            return option;
    }
    return -1;
}

/// One imported component for the store: access record, property set, formulae, synonyms.
struct Imported
{
    NkDataArray access, sets, formulae, synonyms;
    void add(unsigned id,
             const char* name,
             float mw,
             float sg,
             NkCOMPDBArray* set,
             const char* formula = nullptr)
    {
        auto* rec = new NkPAccessRec(id);
        rec->m_name = name;
        rec->m_mw = mw;
        rec->m_sg = sg;
        access.Add(rec);
        sets.Add(new Nka(0, set));
        auto* f = new NkCOMPDBArray;
        if (formula)
            f->Add(new Nkfrm(id, formula));
        formulae.Add(new Nka(0, f));
        synonyms.Add(new Nka(0, new NkCOMPDBArray));
    }
    int store() { return vq4::StoreNewCompDataBaseUnits(&access, &sets, &formulae, &synonyms); }
};

double stored(unsigned id, unsigned property)
{
    std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadPPData(id));
    double v = -1.0;
    if (!set || !set->UnloadFloatData(v, property))
        return -1.0;
    return v;
}

} // namespace

class CompDbEditor : public CompdbTest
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
    }
    void TearDown() override
    {
        vq4::EditorFormRunner() = nullptr;
        vq4::EditorComponentPicker() = nullptr;
        vq4::SetSelCompID(0);
        tav::setHost(nullptr);
        vq4::DeleteJobEUProfile();
        CompdbTest::TearDown();
    }

    /// Two user components written by the editor's own store; their ids.
    void storeTwo()
    {
        Imported in;
        auto* a = new NkCOMPDBArray;
        a->AddData(new Nkf(DidTc, 900.0f)); // R
        a->AddData(new Nkf(DidPc, 500.0f)); // psia
        a->AddData(new Nkf(DidOmega, 0.3f));
        in.add(0, "TESTCOMP A", 100.0f, 0.7f, a, "C7H16");
        auto* b = new NkCOMPDBArray;
        b->AddData(new Nkf(DidTc, 700.0f));
        in.add(0, "TESTCOMP B", 50.0f, 0.6f, b);
        EXPECT_EQ(in.store(), 1);
        m_a = GetCOMPDB()->GetNextCompID(0) - 2;
        m_b = m_a + 1;
    }

    tav::HeadlessHost m_host;
    unsigned m_a = 0, m_b = 0;
};

TEST_F(CompDbEditor, ImportedComponentsStoredAndMerged)
{
    PPDataBase* db = GetCOMPDB();
    const unsigned first = db->GetNextCompID(0);
    EXPECT_GE(first, 8001u);
    storeTwo();
    // Two components with id 0 take two consecutive free ids; no class bit given: bit 0.
    EXPECT_EQ(m_a, first);
    EXPECT_EQ(db->GetCompName(m_a), "TESTCOMP A");
    EXPECT_EQ(db->GetCompName(m_b), "TESTCOMP B");
    ASSERT_NE(db->GetPPAccessRec(m_a), nullptr);
    EXPECT_TRUE(db->GetPPAccessRec(m_a)->GetClassBit(0));
    EXPECT_NEAR(stored(m_a, DidTc), 900.0, 1e-3);
    std::unique_ptr<NkCOMPDBArray> formulae(db->LoadPPFormulae(m_a));
    ASSERT_NE(formulae, nullptr);
    ASSERT_EQ(formulae->GetSize(), 1);
    EXPECT_EQ(static_cast<Nkfrm*>(formulae->GetAt(0))->m_text, "C7H16");

    // Merge into A: empty name and molecular weight 0 keep the stored ones; Tc is replaced,
    // Pc and the acentric factor stay; a class bit already set stays set. The merged items
    // leave the caller's set.
    Imported merge;
    auto* m = new NkCOMPDBArray;
    m->AddData(new Nkf(DidTc, 950.0f));
    merge.add(m_a, "", 0.0f, 0.0f, m);
    EXPECT_EQ(merge.store(), 1);
    EXPECT_EQ(db->GetNextCompID(0), m_b + 1);
    EXPECT_EQ(db->GetCompName(m_a), "TESTCOMP A");
    EXPECT_NEAR(db->GetMW(m_a), 100.0, 1e-4);
    EXPECT_TRUE(db->GetPPAccessRec(m_a)->GetClassBit(0));
    EXPECT_NEAR(stored(m_a, DidTc), 950.0, 1e-3);
    EXPECT_NEAR(stored(m_a, DidPc), 500.0, 1e-3);
    EXPECT_NEAR(stored(m_a, DidOmega), 0.3, 1e-6);
    EXPECT_EQ(static_cast<Nka*>(merge.sets.GetAt(0))->GetArray()->GetSize(), 0);

    // A requested id of the read-only system database (water, 62): 43116, the next free id.
    std::unique_ptr<NkCOMPDBArray> water(db->LoadPPData(62));
    ASSERT_NE(water, nullptr);
    Imported refused;
    auto* r = new NkCOMPDBArray;
    r->AddData(new Nkf(DidTc, 1.0f));
    refused.add(62, "NOT WATER", 18.0f, 1.0f, r);
    m_host.clear();
    refused.store();
    ASSERT_FALSE(m_host.boxes().empty());
    EXPECT_NE(m_host.boxes()[0].text.find(std::to_string(m_b + 1)), std::string::npos);
    EXPECT_EQ(db->GetCompName(m_b + 1), "NOT WATER");
    std::unique_ptr<NkCOMPDBArray> after(db->LoadPPData(62));
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(*after == *water);
}

TEST_F(CompDbEditor, ConstantsSheetWritesWhatItShows)
{
    storeTwo();
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, unitOptionNamed(vq4::EUI_TEMPERATURE, "K"));
    std::string caption;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        caption = form.caption();
        EXPECT_EQ(form.fields().size(), 58u);
        // 900 R shown in K: 900 / 1.8 = 500.
        EXPECT_NEAR(std::stod(form.text(1144)), 500.0, 1e-3);
        EXPECT_EQ(form.text(1147), ""); // no melting point
        form.text(1148) = "371.58";     // normal boiling point, K
        form.text(1154) = "-0.05";      // a negative acentric factor is allowed here
        form.text(1842) = "2";          // ESD site count
        form.text(1145) = "";           // clearing Pc removes it
        return 1;
    };
    vq4::EditPPConstants(m_a);
    EXPECT_EQ(caption, "Physical Constants for   " + std::to_string(m_a) + " - TESTCOMP A");
    // 371.58 K * 1.8 = 668.844 R.
    EXPECT_NEAR(stored(m_a, DidTb), 668.844, 1e-2);
    EXPECT_NEAR(stored(m_a, DidOmega), -0.05, 1e-6);
    EXPECT_EQ(stored(m_a, DidPc), -1.0);
    EXPECT_NEAR(stored(m_a, DidTc), 900.0, 1e-2);
    std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadPPData(m_a));
    ASSERT_NE(set, nullptr);
    const NkData* sites = set->GetData(184, 1);
    ASSERT_NE(sites, nullptr);
    EXPECT_EQ(dynamic_cast<const Nkf*>(sites), nullptr); // an unsigned item, never a float
    unsigned count = 0;
    EXPECT_EQ(set->UnloadUIntData(count, 184), 1);
    EXPECT_EQ(count, 2u);

    // A component without data: 42991, no form.
    int shown = 0;
    vq4::EditorFormRunner() = [&](vq4::EditorForm&) { return ++shown, 1; };
    m_host.clear();
    vq4::EditPPConstants(m_b + 5);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("No Physical Properties"), std::string::npos);
}

TEST_F(CompDbEditor, ReadOnlyFormsWriteNothing)
{
    PPDataBase* db = GetCOMPDB();
    std::unique_ptr<NkCOMPDBArray> water(db->LoadPPData(62));
    ASSERT_NE(water, nullptr);
    bool readOnly = false;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        readOnly = form.readOnly();
        form.text(1144) = "1";
        form.text(1143) = "99";
        return 1; // OK even so
    };
    vq4::EditPPConstants(62);
    EXPECT_TRUE(readOnly);
    readOnly = false;
    vq4::EditPPMinimumData(62);
    EXPECT_TRUE(readOnly);
    std::unique_ptr<NkCOMPDBArray> after(db->LoadPPData(62));
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(*after == *water);

    // Cancel on a writable component writes nothing either.
    storeTwo();
    vq4::EditorFormRunner() = [](vq4::EditorForm& form) {
        form.text(1144) = "";
        return 2;
    };
    vq4::EditPPConstants(m_a);
    EXPECT_NEAR(stored(m_a, DidTc), 900.0, 1e-2);
    // Without a runner (no window) a form is cancelled.
    vq4::EditorFormRunner() = nullptr;
    vq4::EditPPMinimumData(m_a);
    EXPECT_NEAR(stored(m_a, DidTc), 900.0, 1e-2);
}

TEST_F(CompDbEditor, MinimumDataFormChecksAndCreates)
{
    storeTwo();
    // A component with its access record and no property data (gravity 0.8 in the record).
    const unsigned fresh = GetCOMPDB()->GetNextCompID(0);
    ASSERT_EQ(GetCOMPDB()->GetAccessMode(fresh), 2);
    auto* rec = new NkPAccessRec(fresh);
    rec->m_name = "NO DATA YET";
    rec->m_sg = 0.8f;
    ASSERT_TRUE(GetCOMPDB()->StoreNewPPAccessRec(rec));
    ASSERT_EQ(GetCOMPDB()->LoadPPData(fresh), nullptr);
    // An empty molecular weight cannot leave the form (43622), a negative acentric factor is
    // refused (42957 with 0 to 3.40282e+38); the form comes back each time.
    int round = 0;
    std::vector<unsigned> failed;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        failed.push_back(form.failedControl());
        switch (round++) {
        case 0:
            EXPECT_EQ(form.text(1143), "");
            return 1;
        case 1:
            form.text(1143) = "120";
            form.text(1154) = "-0.1";
            return 1;
        default:
            form.text(1154) = "0.25";
            form.text(1342) = "1.0";
            return 1;
        }
    };
    m_host.clear();
    vq4::EditPPMinimumData(fresh);
    EXPECT_EQ(round, 3);
    ASSERT_EQ(failed.size(), 3u);
    EXPECT_EQ(failed[1], 1143u);
    EXPECT_EQ(failed[2], 1154u);
    ASSERT_GE(m_host.boxes().size(), 2u);
    EXPECT_NE(m_host.boxes()[0].text.find("greater than zero"), std::string::npos);
    EXPECT_NE(m_host.boxes()[1].text.find("0 to 3.40282e+38"), std::string::npos);
    EXPECT_NEAR(stored(fresh, DidMW), 120.0, 1e-4);
    EXPECT_NEAR(stored(fresh, DidOmega), 0.25, 1e-6);
    // The store adds the specific gravity of the access record, which the form did not give.
    EXPECT_NEAR(stored(fresh, DidSG), 0.8, 1e-6);
    EXPECT_NEAR(GetCOMPDB()->GetMW(fresh), 120.0, 1e-4);

    // The temperature edit's range is 0 to 10000 R: 6000 K is refused, with the range in K.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, unitOptionNamed(vq4::EUI_TEMPERATURE, "K"));
    round = 0;
    m_host.clear();
    vq4::EditorFormRunner() = [&](vq4::EditorForm& form) {
        if (round++ == 0) {
            form.text(1144) = "6000";
            return 1;
        }
        return 2;
    };
    vq4::EditPPMinimumData(m_a);
    EXPECT_EQ(round, 2);
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("5555.5"), std::string::npos); // 10000 / 1.8
    EXPECT_NEAR(stored(m_a, DidTc), 900.0, 1e-2);
}

TEST_F(CompDbEditor, DeletionCommand)
{
    storeTwo();
    PPDataBase* db = GetCOMPDB();
    vq4::SetSelCompID(m_a);
    unsigned pickId = m_b;
    vq4::EditorComponentPicker() = [&](unsigned title, int filter, unsigned, unsigned& id) {
        EXPECT_EQ(title, 43020u);
        EXPECT_EQ(filter, 2);
        id = pickId;
        return 1;
    };
    // No in the question: nothing happens.
    m_host.queueAnswer(tav::IdNo);
    vq4::DeleteComp();
    EXPECT_TRUE(db->ComponentExists(m_b));
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("the --> Component\r\nnamed --> " + std::to_string(m_b) +
                                          " - TESTCOMP B"),
              std::string::npos);
    // Another component than the selected one: deleted, the selection stays.
    m_host.clear();
    m_host.queueAnswer(tav::IdYes);
    vq4::DeleteComp();
    EXPECT_FALSE(db->ComponentExists(m_b));
    EXPECT_EQ(stored(m_b, DidTc), -1.0);
    EXPECT_EQ(vq4::GetSelCompID(), m_a);
    ASSERT_EQ(m_host.boxes().size(), 2u);
    EXPECT_NE(m_host.boxes()[1].text.find("has been DELETED"), std::string::npos);
    // The selected one, with its formula record: deleted, no component selected.
    pickId = m_a;
    m_host.queueAnswer(tav::IdYes);
    vq4::DeleteComp();
    EXPECT_FALSE(db->ComponentExists(m_a));
    std::unique_ptr<NkCOMPDBArray> formulae(db->LoadPPFormulae(m_a));
    EXPECT_TRUE(!formulae || formulae->GetSize() == 0);
    EXPECT_EQ(vq4::GetSelCompID(), 0u);
    // Read-only: 43021, nothing deleted.
    m_host.clear();
    vq4::DeleteCompPPData(62);
    EXPECT_TRUE(db->ComponentExists(62));
    ASSERT_EQ(m_host.boxes().size(), 1u);
    EXPECT_NE(m_host.boxes()[0].text.find("not authorized\r\nto delete ID:  62"),
              std::string::npos);
}
