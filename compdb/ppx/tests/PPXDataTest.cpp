// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reader and writer between the component database and the engine's component records: field
/// rules, the read-modify-write of existing components, new components, and the narrow reads.
#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "compdb/CompPPData.h"
#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/ppx/ppxfiles.h"
#include "platform/Files.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

/// A private home with the build tree's system database and empty pool, work and job folders;
/// the user (authority 3) writes into the user database of the work folder.
class PPXTest : public testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<tav::test::TempHome>();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR); // the system database lies in the program folder
        env.pool = home->makeDir("pool");
        env.work = home->makeDir("work");
        env.job = home->makeDir("job");
        env.caseCode = "A";
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
        clear();
    }
    void TearDown() override
    {
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        home.reset();
    }

    void clear()
    {
        std::memset(&cp, 0, sizeof cp);
        std::memset(&chem, 0, sizeof chem);
        std::memset(&misc, 0, sizeof misc);
        std::memset(&ion, 0, sizeof ion);
        std::memset(elements, 0, sizeof elements);
        bits = {};
    }

    int read(short id) { return Read_PPX_Data(id, &cp, &chem, &misc, &ion, elements, &bits); }

    /// A new user component 8001 with a few values.
    short makeComponent(const char* name = "TestOil")
    {
        clear();
        std::memcpy(cp.name, name, std::min<size_t>(16, std::strlen(name)));
        cp.mw = 142.3f;
        cp.tc = 1112.0f;
        cp.pc = 305.0f;
        cp.omega = 0.49f;
        cp.hf = -1000.0f;
        misc.classno = 2;
        chem.dlv_eq = 101;
        chem.dlv_tmin = 360.0f;
        chem.dlv_tmax = 900.0f;
        chem.dlv[0] = -10.5f;
        chem.dlv[1] = 1200.0f;
        cp.groups[0][0] = 2;
        cp.groups[0][1] = 1;
        cp.groups[1][0] = 8;
        cp.groups[1][1] = 2;
        EXPECT_EQ(Write_PPX_Data(8001, &cp, &chem, &misc, &ion, elements, nullptr), 0);
        clear();
        return 8001;
    }

    std::unique_ptr<tav::test::TempHome> home;
    CP_RECORD cp;
    CHEMC_RECORD chem;
    COMP_MISC misc;
    ION_DATA ion;
    short elements[100];
    CLASSBITS bits;
};

TEST_F(PPXTest, InvalidIdsLeaveRecordsUntouched)
{
    cp.mw = 7.0f;
    EXPECT_EQ(read(0), 1);
    EXPECT_EQ(read(-5), 1);
    EXPECT_EQ(read(12000), 1);
    EXPECT_EQ(cp.mw, 7.0f);
    EXPECT_EQ(ion.id, 0);
}

TEST_F(PPXTest, NewComponentRoundTripKeepsValuesLimitsGroupsAndClassBit)
{
    const short id = makeComponent();
    ASSERT_EQ(read(id), 0);
    EXPECT_EQ(std::string(cp.name, 7), "TestOil");
    EXPECT_EQ(cp.name[7], '\0');
    EXPECT_EQ(ion.id, id);
    EXPECT_EQ(float(ion.mw), 142.3f);
    EXPECT_EQ(cp.tc, 1112.0f);
    EXPECT_EQ(cp.omega, 0.49f);
    EXPECT_EQ(cp.hf, -1000.0f);
    EXPECT_EQ(cp.hfsrc, 0);
    EXPECT_EQ(chem.dlv_eq, 101);
    EXPECT_NEAR(chem.dlv_tmin, 360.0f, 1e-3);
    EXPECT_NEAR(chem.dlv_tmax, 900.0f, 1e-3);
    EXPECT_EQ(chem.dlv[1], 1200.0f);
    EXPECT_EQ(cp.ngroups, 2);
    EXPECT_EQ(cp.groups[1][0], 8);
    EXPECT_EQ(cp.groups[1][1], 2);
    // classno 2 set class bit 1 of the new access record.
    EXPECT_EQ(bits.bits[0], 0x02);
    EXPECT_EQ(misc.classno, 2);
}

TEST_F(PPXTest, HeatOfFormationSourceRules)
{
    const short id = makeComponent();
    // Item 24 not 0 wins over item 11.
    ASSERT_EQ(read(id), 0);
    cp.hf = -1100.0f;
    cp.hfsrc = 1;
    EXPECT_EQ(Write_PPX_Data(id, &cp, &chem, &misc, &ion, elements), 0);
    clear();
    ASSERT_EQ(read(id), 0);
    EXPECT_EQ(cp.hf, -1100.0f);
    EXPECT_EQ(cp.hfsrc, 1);
    // Writing it back from source 0 stores item 24 as 0, and item 11 is read again.
    cp.hf = -1000.0f;
    cp.hfsrc = 0;
    Write_PPX_Data(id, &cp, &chem, &misc, &ion, elements);
    std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(static_cast<unsigned>(id)));
    ASSERT_TRUE(rec);
    float v = 1.0f;
    ASSERT_TRUE(rec->UnloadFloatData(v, 24));
    EXPECT_EQ(v, 0.0f);
    clear();
    ASSERT_EQ(read(id), 0);
    EXPECT_EQ(cp.hf, -1000.0f);
    EXPECT_EQ(cp.hfsrc, 0);
}

TEST_F(PPXTest, ExistingComponentKeepsStoredValuesForZeroFieldsAndNameIsTrimmed)
{
    const short id = makeComponent();
    ASSERT_EQ(read(id), 0);
    cp.tc = 0.0f;        // a zero field writes no item
    cp.groups[0][0] = 0; // first pair without occurrences: UNIFAC replaced by "0"
    std::memcpy(cp.name, "Renamed         ", 16); // seven letters and nine blanks
    Write_PPX_Data(id, &cp, &chem, &misc, &ion, elements);
    clear();
    ASSERT_EQ(read(id), 0);
    EXPECT_EQ(cp.tc, 1112.0f);
    EXPECT_EQ(GetCOMPDB()->GetCompName(static_cast<unsigned>(id)), "Renamed");
    // The stored UNIFAC item is the single entry "0" with no occurrences (one 4-byte pair).
    std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(static_cast<unsigned>(id)));
    ASSERT_TRUE(rec);
    const auto* groups = dynamic_cast<const Nkv*>(rec->GetData(103, 1));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->GetLength(), 4);
    EXPECT_EQ(cp.groups[0][1], 0);
    EXPECT_EQ(cp.groups[1][1], 0);
}

TEST_F(PPXTest, ReadOnlySystemDatabaseIsNotWritten)
{
    ASSERT_EQ(read(62), 0); // water
    const float tc = cp.tc;
    cp.tc = 1.0f;
    EXPECT_EQ(Write_PPX_Data(62, &cp, &chem, &misc, &ion, elements, nullptr), 1);
    clear();
    read(62);
    EXPECT_EQ(cp.tc, tc);
}

TEST_F(PPXTest, SimpleReadsAndCalculationRecord)
{
    const short id = makeComponent();
    char name[16];
    float mw = 0.0f, tb = -3.0f;
    EXPECT_EQ(Read_PPX_SimpleData(id, name, &mw, &tb), 0);
    EXPECT_EQ(std::string(name, 7), "TestOil");
    EXPECT_EQ(mw, 142.3f);
    EXPECT_EQ(tb, -3.0f); // no boiling-point item: untouched

    CompPPData d(static_cast<unsigned>(id));
    EXPECT_EQ(ReadCompPPData(d), 1);
    EXPECT_NEAR(d.m_TcK, 1112.0 * 5.0 / 9.0, 1e-3);
    EXPECT_NEAR(d.m_PcBar, 305.0 * 0.068947573, 1e-4);
    EXPECT_EQ(d.m_nUnifac, 2);
    ASSERT_NE(d.m_DLV, nullptr);
    CompPPData none(0);
    EXPECT_EQ(ReadCompPPData(none), 0);
}

TEST_F(PPXTest, EsdAndSaftParameterRecordsConvertUnits)
{
    clear();
    std::strncpy(cp.name, "Assoc", 16);
    cp.mw = 32.04f;
    cp.tc = 918.0f;
    cp.pc = 1174.0f;
    cp.esdpar[EOS_bvol] = 0.3f;  // ft3/lbmol
    cp.esdpar[EOS_eok] = 540.0f; // R
    cp.esdpar[EOS_ndlin] = 1.0f;
    cp.esdpar[EOS_kalin] = 0.03f;
    cp.esdpar[EOS_dhlin] = 9000.0f; // Btu/lbmol
    cp.saftpar[EOS_cshape] = 0.0f;  // no SAFT segment number
    cp.saftpar[EOS_kabin] = 0.03f;
    misc.classno = 1;
    ASSERT_EQ(Write_PPX_Data(8001, &cp, &chem, &misc, &ion, elements, nullptr), 0);

    ESD_PPD esd {};
    EXPECT_EQ(Read_ESD_Comp(8001, &esd), 0);
    EXPECT_EQ(esd.id, 8001);
    EXPECT_NEAR(esd.tc, 510.0, 1e-3);
    EXPECT_NEAR(esd.pc, 1174.0 * 0.068947573 * 10.0, 1e-2);
    EXPECT_NEAR(esd.bvol, 0.3 / 0.01601846337396014, 1e-3);
    EXPECT_NEAR(esd.eok, 300.0, 1e-3);
    EXPECT_EQ(esd.ndlin, 1);
    EXPECT_NEAR(esd.kalin, 0.03, 1e-7);
    EXPECT_NEAR(esd.dhlin, 9000.0 * 0.2521654 / 453.59237, 1e-5);
    SAFT_PPD saft {};
    EXPECT_EQ(Read_SAFT_Comp(8001, &saft), 0);
    EXPECT_EQ(double(saft.cshape), 0.0);
    EXPECT_NEAR(saft.kabin, 0.03, 1e-7);
    EXPECT_EQ(Read_ESD_Comp(0, &esd), 1);
    EXPECT_EQ(Read_ESD_Comp(8001, nullptr), 1);
}

TEST_F(PPXTest, ComponentCountsAndTrackedMemory)
{
    makeComponent();
    Prepare_COMPDB();
    EXPECT_EQ(Get_nc_uf(), 1);
    EXPECT_GT(Get_nc_std(), 200);
    IncreUF();
    EXPECT_EQ(Get_nc_uf(), 2);
    CloseOut_COMPDB();
    EXPECT_EQ(Get_nc_uf(), 0);

    EXPECT_EQ(ppx::dmalloc(0), nullptr);
    auto* p = static_cast<unsigned char*>(ppx::dmalloc(40));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[39], 0);
    int foreign = 0;
    ppx::dfree(&foreign); // not a block of the allocator: ignored
    ppx::dfree(nullptr);
    ppx::dfree(p);
    ppx::dmalloc(8);
    ppx::CleanupDynamicMemory();
}

TEST_F(PPXTest, DeleteComponentRemovesItFromWritableDatabaseOnly)
{
    const short id = makeComponent();
    DeleteCompPPData(62); // system database: read only
    EXPECT_EQ(GetCOMPDB()->ComponentExists(62), 1);
    DeleteCompPPData(id);
    EXPECT_EQ(GetCOMPDB()->ComponentExists(static_cast<unsigned>(id)), 0);
    EXPECT_EQ(read(id), 1);
}

TEST_F(PPXTest, MoreThanEightUnifacGroupsKeepTheFirstEight)
{
    const short id = makeComponent();
    PPDataBase* db = GetCOMPDB();
    std::unique_ptr<NkCOMPDBArray> rec(db->LoadPPData(static_cast<unsigned>(id)));
    ASSERT_TRUE(rec);
    std::vector<std::string> groups;
    std::vector<int> counts;
    for (int g = 1; g <= 9; ++g) {
        groups.push_back(std::to_string(g * 10));
        counts.push_back(g);
    }
    NkIntVector cv(9, counts.data());
    rec->ReplaceData(new NkUnifac(groups, cv));
    ASSERT_EQ(db->StorePPData(rec.get(), static_cast<unsigned>(id)), 1);
    ASSERT_EQ(read(id), 0);
    EXPECT_EQ(cp.ngroups, 8);
    EXPECT_EQ(cp.groups[7][1], 80);
    EXPECT_EQ(cp.groups[7][0], 8);
}

TEST_F(PPXTest, NewComponentWithoutClassTakesClassBitZero)
{
    std::strncpy(cp.name, "NoClass", 16);
    cp.mw = 10.0f;
    misc.classno = 0;
    ASSERT_EQ(Write_PPX_Data(8001, &cp, &chem, &misc, &ion, elements, nullptr), 0);
    clear();
    ASSERT_EQ(read(8001), 0);
    EXPECT_EQ(bits.bits[0], 0x01);
    EXPECT_EQ(misc.classno, 1);
}

TEST_F(PPXTest, DeletingComponentRemovesItsFormulasAndRebuildsTheirIndexOnlyThen)
{
    PPDataBase* db = GetCOMPDB();
    auto addComponent = [&](short id, const char* name, const char* formula) {
        clear();
        std::memcpy(cp.name, name, std::strlen(name));
        cp.mw = 100.0f;
        misc.classno = 1;
        ASSERT_EQ(Write_PPX_Data(id, &cp, &chem, &misc, &ion, elements, nullptr), 0);
        if (!*formula)
            return;
        std::string texts[4] = {formula, "", "", ""};
        NkCOMPDBArray f;
        f.LoadFormulae(static_cast<unsigned>(id), texts);
        ASSERT_EQ(db->StorePPFormulae(&f, static_cast<unsigned>(id)), 1);
        db->BuildFormulaIndex(static_cast<unsigned>(id));
    };
    addComponent(8001, "Decane", "C10H22");
    addComponent(8002, "NoFormula", "");
    addComponent(8003, "Pentane", "C5H12");

    std::string sorted;
    db->GetPPFilePtr(8001)->BuildSortedFormulaIndexPath(sorted);
    auto contents = [&sorted] {
        std::string text;
        tav::readFile(sorted, text);
        return text;
    };
    const std::string before = contents();
    ASSERT_NE(before.find("C10H22"), std::string::npos);
    DeleteCompPPData(8002); // no formulas: the sorted index is left as it was
    EXPECT_EQ(contents(), before);

    DeleteCompPPData(8001);
    EXPECT_EQ(db->ComponentExists(8001), 0);
    std::unique_ptr<NkCOMPDBArray> gone(db->LoadPPFormulae(8001));
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(contents().find("C10H22"), std::string::npos);
    EXPECT_NE(contents().find("C5H12"), std::string::npos);
}

} // namespace
