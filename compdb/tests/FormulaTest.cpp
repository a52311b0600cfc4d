// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Atomic table and formula parsing, formula and synonym items with their sort orders, and the
/// access records.
#include "basekit/NkDataArray.h"
#include "basekit/Nkv.h"
#include "compdb/NkAtomicTable.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class AtomicTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_home = std::make_unique<tav::test::TempHome>();
        const std::string path = m_home->writeFile(
            "NKATOMS.SF",
            "1 H 1.008\n6 C 12.011\n8 O 15.999\n11 Na 22.990\n17 Cl 35.45\n26 Fe 55.845\n"
            "27 Co 58.933\n54 Xe 131.29\n16 S 32.06\n");
        m_table = std::make_unique<NkAtomicTable>(path);
    }

    std::unique_ptr<tav::test::TempHome> m_home;
    std::unique_ptr<NkAtomicTable> m_table;
};

} // namespace

TEST_F(AtomicTableTest, ParseFormulaNormalisesLetterCase)
{
    struct Case
    {
        const char* in;
        int lenient;
        const char* out;
        int result;
        bool message;
    } cases[] = {
        {"nacl", 0, "NaCl", 1, false}, // two-letter symbols looked up without regard to case
        {"CO", 0, "CO", 1, false},     // carbon and oxygen, not cobalt
        {"XE", 0, "Xe", 1, false},     // no X in the table: the pair is xenon
        {"CQ", 0, "C", 0, true},       // unknown Q dropped, reported
        {"CQ", 1, "CQ", 1, false},     // lenient: a last unknown letter is kept silently
        {"H2O", 0, "H2O", 1, false},
    };
    for (const Case& c : cases) {
        tav::headlessHost().clear();
        std::string out;
        EXPECT_EQ(m_table->ParseFormula(out, c.in, c.lenient), c.result) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_EQ(!tav::headlessHost().boxes().empty(), c.message) << c.in;
    }
}

TEST_F(AtomicTableTest, MolecularWeightAndElementList)
{
    // 2 x 1.008 + 15.999 = 18.015.
    EXPECT_NEAR(m_table->CalculateMW("H2O"), 18.015, 1e-9);
    EXPECT_EQ(m_table->CalculateMW(""), 0.0);
    auto occ = m_table->BuildFormulaArray("C2.5");
    ASSERT_EQ(occ->GetSize(), 1);
    EXPECT_FLOAT_EQ(static_cast<const NkAtom*>(occ->GetAt(0))->m_count, 2.5f);
    occ = m_table->BuildFormulaArray("CH3COOH");
    ASSERT_EQ(occ->GetSize(), 6);
    EXPECT_EQ(static_cast<const NkAtom*>(occ->GetAt(1))->m_symbol, "H");
    EXPECT_FLOAT_EQ(static_cast<const NkAtom*>(occ->GetAt(1))->m_count, 3.0f);

    std::unique_ptr<Nkv> elist(m_table->BuildElist("C2H6"));
    ASSERT_TRUE(elist);
    EXPECT_EQ(elist->GetDataID(), 64u);
    int pairs[4] = {0};
    ASSERT_EQ(elist->GetShortIntData(pairs, 4), 4);
    EXPECT_EQ(pairs[0], 1); // H, 6 atoms first: atomic-number order
    EXPECT_EQ(pairs[1], 6);
    EXPECT_EQ(pairs[2], 6); // C, 2 atoms
    EXPECT_EQ(pairs[3], 2);
}

TEST(AtomicTable, MissingFileGivesAnEmptyTable)
{
    NkAtomicTable t("/nonexistent/NKATOMS.SF");
    EXPECT_EQ(t.GetSize(), 0);
    EXPECT_EQ(t.CalculateMW("H2O"), 0.0);
    EXPECT_EQ(t.BuildElist("H2O"), nullptr);
}

TEST(FormulaItems, ElementKeysAndOrder)
{
    std::string key;
    Nkfrm(1, "CH4").BuildSortString(key);
    EXPECT_EQ(key, std::string("C \0\1H \0\4\0", 9));
    Nkfrm(1, "Fe2(SO4)3").BuildSortString(key);
    EXPECT_EQ(key, std::string("Fe\0\2S \0\1O \0\x2b\0", 13)); // the trailing 3 joins O's 4
    Nkfrm(1, "h2o").BuildSortString(key);
    EXPECT_TRUE(key.empty());

    Nkfrm carbon(9, "C"), methaneF(1, "CH4");
    EXPECT_LT(carbon.Compare(&methaneF), 0);
    Nkfrm ethanol(5, "C2H6O"), acid(7, "C2H5OH");
    EXPECT_GT(ethanol.Compare(&acid), 0); // H 6 against H 5
    Nkfrm none1(3, "xyz"), none2(4, "abc");
    EXPECT_LT(none1.Compare(&none2), 0); // no key: component ids decide

    Nksyn a(62, "water"), b(70, "WATER");
    EXPECT_LT(a.Compare(&b), 0);
    EXPECT_GT(b.Compare(&a), 0);
    std::string s;
    a.GetString(s, "");
    EXPECT_EQ(s, "water\t62");
}

TEST(FormulaItems, PickerEntrySortModes)
{
    CompDataObj water(62, "H2O", "Water"), methane(2, "CH4", "methane");
    CompDataObj::SortBy(0);
    EXPECT_GT(water.Compare(&methane), 0);
    CompDataObj::SortBy(1);
    EXPECT_LT(methane.Compare(&water), 0); // 'C' before 'H'
    CompDataObj::SortBy(2);
    EXPECT_LT(methane.Compare(&water), 0); // m before W without regard to case
    CompDataObj::SortBy(7);
    EXPECT_EQ(methane.Compare(&water), 0);
    CompDataObj::SortBy(0);
}

TEST(AccessRecords, ClassesTextsAndCopies)
{
    NkPAccessRec r(8001);
    r.m_name = "Solvent";
    std::string s;
    r.GetString(s, "");
    EXPECT_EQ(s, "8001\tSolvent");
    r.m_classBits[0] = 1;
    EXPECT_EQ(r.IsMisc(), 1);
    EXPECT_EQ(r.IsHydrocarbon(), 0);
    r.m_classBits[1] = 1;
    EXPECT_EQ(r.IsHydrocarbon(), 1);

    NkufSub sub(12);
    sub.m_mainGroup = 4;
    sub.m_params[0] = 1.5f;
    sub.m_params[1] = 2.5f;
    sub.m_params[2] = 3.5f;
    std::unique_ptr<NkObject> copy(sub.Clone());
    const auto* c = dynamic_cast<const NkufSub*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->GetDataID(), 12u);
    EXPECT_EQ(c->m_mainGroup, 4);
    EXPECT_FLOAT_EQ(c->m_params[2], 3.5f);
}
