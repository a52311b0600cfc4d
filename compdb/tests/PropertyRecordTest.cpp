// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property data records: text moves of each kind of data, DIPPR bound checks, formulas,
/// synonyms, interaction values and the molecular-weight check.
#include "CompdbTestEnv.h"
#include "basekit/NkDataArray.h"
#include "basekit/Nkv.h"
#include "compdb/ClassBits.h"
#include "compdb/Correlations.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "platform/Host.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

/// Texts of an equation-100 correlation Y = A + B T with its bounds at 300 K and 400 K.
void linearTexts(std::string* t, double lowerValue)
{
    const std::string texts[10] = {
        "100", "300", std::to_string(lowerValue), "400", "1400", "1000", "1", "", "", ""};
    for (int k = 0; k < 10; ++k)
        t[k] = texts[k];
}

} // namespace

TEST(PropertyRecord, CoefficientTextsRoundTrip)
{
    NkCOMPDBArray rec;
    const std::string in[3] = {"1", "", "0"};
    EXPECT_EQ(rec.LoadAvpData(97, in), 1);
    std::string out[3] = {"x", "x", "x"};
    EXPECT_EQ(rec.UnloadAvpData(97, out), 1);
    EXPECT_EQ(out[0], "1");
    EXPECT_EQ(out[1], "");
    EXPECT_EQ(out[2], "");
    const std::string none[3] = {"", "0", ""};
    EXPECT_EQ(rec.LoadAvpData(97, none), 0); // clearing the texts deletes the data
    EXPECT_EQ(rec.GetData(97, 1), nullptr);
}

TEST(PropertyRecord, DipprBoundChecks)
{
    NkCOMPDBArray rec;
    std::string t[10];
    const struct
    {
        const char* name;
        double lowerValue;
        double tcR;
        bool message;
    } cases[] = {
        {"calculated 1300, given 1300", 1300.0, 1800.0, false},
        {"0.5 % off", 1300.0 * 1.005, 1800.0, false},
        {"2 % off", 1300.0 * 1.02, 1800.0, true},
        {"no critical temperature: no check", 5000.0, 0.0, false},
    };
    for (const auto& c : cases) {
        tav::headlessHost().clear();
        linearTexts(t, c.lowerValue);
        EXPECT_EQ(rec.LoadDipprData(8001, c.tcR, 70, t), 1) << c.name;
        EXPECT_EQ(!tav::headlessHost().boxes().empty(), c.message) << c.name;
    }
    // Equation 106 with the lower temperature above Tc: the lower-temperature message only.
    const std::string t106[10] = {"106", "700", "1", "800", "1", "1", "0.4", "", "", ""};
    tav::headlessHost().clear();
    EXPECT_EQ(rec.LoadDipprData(8001, 600.0 * 1.8, 68, t106), 1);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("lower temperature"), std::string::npos);
    std::string back[10];
    EXPECT_EQ(rec.UnloadDipprData(68, back), 1);
    EXPECT_EQ(back[0], "106");
    EXPECT_EQ(back[6], "0.4");
}

TEST(PropertyRecord, SynonymsInteractionsAndGroups)
{
    NkCOMPDBArray syn;
    std::string in[8] = {"a", "", "b", "", "", "", "", "c"};
    EXPECT_EQ(syn.LoadSynonyms(8001, in), 1);
    std::string out[8];
    EXPECT_EQ(syn.UnloadSynonyms(8001, out), 1);
    EXPECT_EQ(out[0], "a");
    EXPECT_EQ(out[1], "b");
    EXPECT_EQ(out[2], "c");

    NkCOMPDBArray rec;
    std::string bip[26];
    bip[0] = "3.974432"; // NRTL: stored scaled by 1.987216, shown unscaled
    bip[5] = "0.012";    // Peng-Robinson
    EXPECT_EQ(rec.LoadCompBIPData(12, bip), 1);
    EXPECT_EQ(rec.GetSize(), 2);
    std::string back[26];
    EXPECT_EQ(rec.UnloadCompBIPData(12, back), 1);
    EXPECT_NEAR(std::stod(back[0]), 3.974432, 1e-5);
    EXPECT_EQ(back[5], "0.012");
    std::string empty[26];
    EXPECT_EQ(rec.LoadCompBIPData(12, empty), 1);
    EXPECT_EQ(rec.GetSize(), 0);

    NkCOMPDBArray group;
    std::string pairs[12] = {"", "", "", "", "1.5", "2.5"};
    EXPECT_EQ(group.LoadUnifacBIPData(9, pairs), 1);
    std::string p[12];
    EXPECT_EQ(group.UnloadUnifacBIPData(9, p), 1);
    EXPECT_EQ(p[4], "1.5");
    EXPECT_EQ(p[5], "2.5");
}

TEST_F(CompdbTest, MolecularWeightCheckAgainstFormulas)
{
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    auto* access = new NkPAccessRec(8001);
    access->m_name = "Wet";
    db->StoreNewPPAccessRec(access);
    NkCOMPDBArray rec;
    rec.LoadFloatData(DidMW, 20.0);
    ASSERT_EQ(db->StorePPData(&rec, 8001), 1);

    NkCOMPDBArray formulas;
    const std::string texts[4] = {"CH4", "H2O", "", ""};
    ASSERT_EQ(formulas.LoadFormulae(8001, texts), 1);
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdYes); // CH4 (16.04): keep the MW of 20
    tav::headlessHost().queueAnswer(tav::IdNo);  // H2O (18.015): adopt it
    EXPECT_EQ(formulas.CheckMW(8001), 0);
    std::unique_ptr<NkCOMPDBArray> back(db->LoadPPData(8001));
    ASSERT_TRUE(back);
    float mw = 0.0f;
    back->UnloadFloatData(mw, DidMW);
    EXPECT_NEAR(mw, 18.015, 2e-3);
    EXPECT_NEAR(db->GetMW(8001), 18.015, 2e-3);
    const auto* elist = dynamic_cast<const Nkv*>(back->GetData(DidElementList, 1));
    ASSERT_TRUE(elist);
    int pairs[4] = {0};
    elist->GetShortIntData(pairs, 4);
    EXPECT_EQ(pairs[0], 1); // the element list of H2O: H 2, O 1
    EXPECT_EQ(pairs[1], 2);
    EXPECT_EQ(pairs[2], 8);
}

TEST_F(CompdbTest, GroupListsFollowTheAccessWord)
{
    LoadCOMPDB();
    std::unique_ptr<NkDataArray> all(GetCOMPDB()->LoadUFMainGroups(0));
    EXPECT_GT(all->GetSize(), 40);
    const unsigned before = SetAccessCOMPDB(0x08); // user groups only
    std::unique_ptr<NkDataArray> user(GetCOMPDB()->LoadUFMainGroups(0));
    EXPECT_EQ(user->GetSize(), 0);
    SetAccessCOMPDB(before);
    std::unique_ptr<NkDataArray> writable(GetCOMPDB()->LoadUFMainGroups(1)); // level 3
    EXPECT_EQ(writable->GetSize(), 0);
    // The listed records stay the database's: detach before freeing.
    all->SetSize(0);
    user->SetSize(0);
    writable->SetSize(0);
}
