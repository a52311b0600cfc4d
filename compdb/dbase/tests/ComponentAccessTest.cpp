// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading a job's components from the system database into the engine's record tables, new
/// component numbering, local copies of user components and the job's list files.
#include "compdb/dbase/ComponentAccess.h"

#include "basekit/NkDippr.h"
#include "basekit/Nkv.h"
#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/PPFile.h"
#include "compdb/ppx/ppxfiles.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class ComponentAccess : public testing::Test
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
        job = home->makeDir("job");
        env.job = job;
        env.caseCode = "A";
        env.kModel = "";
        env.authority = 3;
        talk_infile((job + "/A").c_str());
        LoadCOMPDB();
        tav::resetJobComponents();
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        freeRecords();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        tav::resetJobComponents();
        home.reset();
    }

    /// Frees the records Read_PP_Data allocated.
    void freeRecords()
    {
        for (int i = 0; i < MaxComps; ++i) {
            dfree(tcp[i]);
            dfree(tch[i]);
            dfree(tmi[i]);
            tcp[i] = nullptr;
            tch[i] = nullptr;
            tmi[i] = nullptr;
        }
    }

    short newUserComponent(const char* name, float mw)
    {
        CP_RECORD cp {};
        CHEMC_RECORD ch {};
        COMP_MISC mi {};
        ION_DATA io {};
        std::memcpy(cp.name, name, std::min<size_t>(16, std::strlen(name)));
        cp.mw = mw;
        mi.classno = 9;
        Prepare_COMPDB();
        const short id = Write_PP_Data(&cp, &ch, &mi, &io, 0);
        CloseOut_COMPDB();
        return id;
    }

    std::unique_ptr<tav::test::TempHome> home;
    std::string job;
    CP_RECORD* tcp[MaxComps] = {};
    CHEMC_RECORD* tch[MaxComps] = {};
    COMP_MISC* tmi[MaxComps] = {};
};

float item(const NkCOMPDBArray& rec, unsigned id)
{
    float v = 0.0f;
    rec.UnloadFloatData(v, id);
    return v;
}

TEST_F(ComponentAccess, JobComponentsLoadFromSystemDatabaseFieldByField)
{
    PPDataBase* db = GetCOMPDB();
    if (!db->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree (target compdb_systemdb)";
    short ids[4] = {62, 2, 46, 9999}; // water, methane, nitrogen, an id no database holds
    Read_PP_Data(4, ids, tcp, tch, tmi);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(ids[p]);
        std::unique_ptr<NkCOMPDBArray> rec(db->LoadPPData(static_cast<unsigned>(ids[p])));
        ASSERT_TRUE(rec);
        const CP_RECORD& c = *tcp[p];
        // Scalar items are copied bit for bit, in the database units (R, psia, ft3/lbmol).
        EXPECT_EQ(c.mw, item(*rec, 1));
        EXPECT_EQ(c.tc, item(*rec, 2));
        EXPECT_EQ(c.pc, item(*rec, 3));
        EXPECT_EQ(c.vc, item(*rec, 4));
        EXPECT_EQ(c.tb, item(*rec, 9));
        EXPECT_EQ(c.omega, item(*rec, 16));
        EXPECT_EQ(float(tmi[p]->tm), item(*rec, 6));
        EXPECT_GT(c.tc, 0.0f);
        // The DIPPR vapour pressure: equation, coefficients, and limits from K into R.
        if (const auto* v = dynamic_cast<const Nkv*>(rec->GetData(67, 1))) {
            NkDippr d(67);
            d.Init(*v);
            unsigned short eq = 0;
            float lo = 0, loV = 0, hi = 0, hiV = 0, a[5] = {};
            d.Unload(eq, lo, loV, hi, hiV, a[0], a[1], a[2], a[3], a[4]);
            EXPECT_EQ(tch[p]->dvp_eq, eq);
            EXPECT_EQ(c.dvp[0], a[0]);
            EXPECT_EQ(c.dvp[4], a[4]);
            EXPECT_FLOAT_EQ(tch[p]->dvp_tmin, lo * 1.8f);
            EXPECT_FLOAT_EQ(tch[p]->dvp_tmax, hi * 1.8f);
        } else {
            ADD_FAILURE() << "no vapour-pressure item";
        }
        EXPECT_EQ(std::string(c.name, strnlen(c.name, 16)),
                  db->GetCompName(static_cast<unsigned>(ids[p])).substr(0, 16));
    }
    EXPECT_STREQ(CCasNo[0], "7732-18-5");
    EXPECT_STREQ(CFormula[0], "H2O");
    // A component no database holds gets a zero record and empty texts.
    EXPECT_EQ(tcp[3]->mw, 0.0f);
    EXPECT_STREQ(CCasNo[3], "");
    char name[17];
    EXPECT_EQ(DB_Get_Comp_Name(9999, name), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(DB_Get_Comp_Name(62, name), 1);
    EXPECT_STREQ(name, "Water");
}

TEST_F(ComponentAccess, NewComponentsAreNumberedIntoTheUserDatabase)
{
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(newUserComponent(("Oil" + std::to_string(k)).c_str(), 200.0f + k), 8001 + k);
    EXPECT_EQ(newUserComponent("Oil4", 300.0f), 8005);
    float mw = 0, tc = 0;
    EXPECT_EQ(DB_Get_Comp_MwTc(8005, &mw, &tc), 1);
    EXPECT_EQ(mw, 300.0f);
    CLASSBITS bits {};
    Read_PP_classBits_Data(&bits, 8005);
    EXPECT_EQ(bits.bits[1], 0x01); // classno 9: class bit 8
    bits.bits[0] = 0x01;
    Write_PP_classBits_Data(&bits, 8005);
    CLASSBITS back {};
    Read_PP_classBits_Data(&back, 8005);
    EXPECT_EQ(back.bits[0], 0x01);
}

TEST_F(ComponentAccess, LocalCopiesOfUserComponents)
{
    const short a = newUserComponent("UserA", 120.0f);
    const short b = newUserComponent("UserB", 130.0f);
    short list[3] = {a, 2, b};
    CreateLocalComponents(3, list);
    EXPECT_EQ(list[0], 5501);
    EXPECT_EQ(list[1], 2);
    EXPECT_EQ(list[2], 5502);
    ASSERT_EQ(nLocComps, 2);
    EXPECT_EQ(LocCompSource[0], a);
    char name[17];
    EXPECT_EQ(DB_Get_Comp_Name(5501, name), 1);
    EXPECT_STREQ(name, "UserA");

    // Again with the first user component: the old pair is renumbered to itself.
    short again[1] = {a};
    CreateLocalComponents(1, again);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text,
              "Duplicate local comp ID 8001.\r\nThe old one is renumbered as 5501.");
    EXPECT_EQ(LocCompSource[0], 5501);
    EXPECT_EQ(again[0], 5503);
    EXPECT_EQ(CompPosition(a, again, 1), 0);
}

TEST_F(ComponentAccess, SpeciesAndComponentListFiles)
{
    short ids[2] = {62, 2};
    Update_Species_List(ids, 2);
    ASSERT_NE(ion_prop[0], nullptr);
    EXPECT_EQ(ion_prop[0]->id, 62);
    const std::string sl = job + "/A.SL";
    ASSERT_TRUE(tav::fileExists(sl));
    Update_Component_List(ids, 2);
    std::string text;
    ASSERT_TRUE(tav::fileExists(job + "/A.CL"));
    Update_Species_List(ids, 0);
    EXPECT_EQ(ion_prop[0], nullptr);
    EXPECT_FALSE(tav::fileExists(sl));
}

TEST_F(ComponentAccess, ElementListsMarkSingleElementComponents)
{
    // User components with element lists (atomic number, count): N2 (7, 2) and H2O (1, 2, 8, 1).
    const short n2 = newUserComponent("Nitro", 28.0f);
    const short h2o = newUserComponent("Aqua", 18.0f);
    const short none = newUserComponent("Bare", 50.0f);
    PPDataBase* db = GetCOMPDB();
    auto addElements = [db](short id, std::initializer_list<int> pairs) {
        std::unique_ptr<NkCOMPDBArray> rec(db->LoadPPData(static_cast<unsigned>(id)));
        ASSERT_TRUE(rec);
        auto* el = new Nkv(64);
        const std::vector<int> v(pairs);
        el->PutShortIntData(v.data(), static_cast<int>(v.size()));
        rec->ReplaceData(el);
        ASSERT_EQ(db->StorePPData(rec.get(), static_cast<unsigned>(id)), 1);
    };
    addElements(n2, {7, 2});
    addElements(h2o, {1, 2, 8, 1});
    short ids[3] = {n2, h2o, none};
    Read_PP_Data(3, ids, tcp, tch, tmi);
    EXPECT_EQ(tcp[0]->onelement, 1);
    EXPECT_EQ(tcp[1]->onelement, 0);
    EXPECT_EQ(tcp[2]->onelement, 0);
    short atoms[40] = {};
    Get_Element_Matrix(ids, 2, atoms);
    EXPECT_EQ(atoms[0], 7);
    EXPECT_EQ(atoms[1], 2);
    EXPECT_EQ(atoms[20 + 2], 8);
    EXPECT_EQ(atoms[20 + 3], 1);

    // The system database's own element lists, from the formulas: water H2O, nitrogen N2 (a
    // single element), hydrogen iodide HI.
    std::unique_ptr<NkCOMPDBArray> water(db->LoadPPData(62));
    ASSERT_TRUE(water && water->GetData(64, 1)) << "the system database holds no element lists";
    short w[20] = {};
    Get_Atoms(62, w);
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 2);
    EXPECT_EQ(w[2], 8);
    EXPECT_EQ(w[3], 1);
    EXPECT_EQ(w[4], 0);
    short sys[3] = {62, 46, 106};
    Read_PP_Data(3, sys, tcp + 3, tch + 3, tmi + 3);
    EXPECT_EQ(tcp[3]->onelement, 0);
    EXPECT_EQ(tcp[4]->onelement, 1);
    EXPECT_EQ(tcp[5]->onelement, 0);
    EXPECT_NEAR(tcp[5]->mw, 127.91, 0.01); // hydrogen iodide
    short hi[20] = {};
    Get_Atoms(106, hi);
    EXPECT_EQ(hi[0], 1);
    EXPECT_EQ(hi[2], 53);
}

TEST_F(ComponentAccess, SolidSpeciesTakesItsFormationValuesInRecordUnits)
{
    CP_RECORD cp {};
    CHEMC_RECORD ch {};
    COMP_MISC mi {};
    ION_DATA io {};
    std::memcpy(cp.name, "Salt", 4);
    cp.mw = 58.44f;
    cp.hf = -100.0f;
    cp.gf = -90.0f;
    io.sptype = 1;
    io.hf = -98000.0f; // cal/mol
    Prepare_COMPDB();
    const short id = Write_PP_Data(&cp, &ch, &mi, &io, 0);
    CloseOut_COMPDB();
    short ids[1] = {id};
    Read_PP_Data(1, ids, tcp, tch, tmi);
    EXPECT_FLOAT_EQ(tcp[0]->hf, -98000.0f * 1.8f); // Btu/lbmol
    EXPECT_EQ(tcp[0]->gf, -90.0f);                 // species value 0: the record's value stays
}

/// The bytes of a job's records of one component, with its formula and CAS number.
struct LoadedComponent
{
    std::vector<unsigned char> bytes;
    std::string formula, cas;
    bool operator==(const LoadedComponent&) const = default;
};

LoadedComponent loaded(const CP_RECORD* cp, const CHEMC_RECORD* ch, const COMP_MISC* mi, int p)
{
    LoadedComponent c;
    auto add = [&c](const void* rec, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(rec);
        c.bytes.insert(c.bytes.end(), b, b + size);
    };
    add(cp, sizeof *cp);
    add(ch, sizeof *ch);
    add(mi, sizeof *mi);
    c.formula = CFormula[p];
    c.cas = CCasNo[p];
    return c;
}

TEST_F(ComponentAccess, ComponentsReadTogetherEqualEachReadAlone)
{
    PPDataBase* db = GetCOMPDB();
    if (!db->SystemPPExists())
        GTEST_SKIP() << "no system database in the build tree (target compdb_systemdb)";
    // A few of the system database's components and two of the user's, in a job's mixed order.
    const short solvent = newUserComponent("Solvent", 100.0f);
    const short oil = newUserComponent("Oil", 250.0f);
    std::vector<short> ids = {6, solvent, 62, 2, 3, 46, oil, 4};
    auto readAlone = [&](short id) {
        CP_RECORD* cp[1] = {};
        CHEMC_RECORD* ch[1] = {};
        COMP_MISC* mi[1] = {};
        Read_PP_Data(1, &id, cp, ch, mi);
        const LoadedComponent c = loaded(cp[0], ch[0], mi[0], 0);
        dfree(cp[0]);
        dfree(ch[0]);
        dfree(mi[0]);
        return c;
    };
    auto readTogether = [&] {
        Read_PP_Data(short(ids.size()), ids.data(), tcp, tch, tmi);
        std::vector<LoadedComponent> all;
        for (std::size_t p = 0; p < ids.size(); ++p)
            all.push_back(loaded(tcp[p], tch[p], tmi[p], int(p)));
        return all;
    };
    std::vector<LoadedComponent> together = readTogether();
    for (std::size_t p = 0; p < ids.size(); ++p) {
        SCOPED_TRACE(ids[p]);
        EXPECT_EQ(together[p], readAlone(ids[p]));
        EXPECT_GT(tcp[p]->mw, 0.0f);
    }
    EXPECT_EQ(std::string(tcp[1]->name, 7), "Solvent");
    EXPECT_EQ(CFormula[2], std::string("H2O"));

    // A component added to the user database after the first load, as the job's component
    // editing adds one, is read with the others.
    freeRecords();
    const short added = newUserComponent("Added", 75.0f);
    ids.insert(ids.begin() + 2, added);
    together = readTogether();
    EXPECT_EQ(tcp[2]->mw, 75.0f);
    for (std::size_t p = 0; p < ids.size(); ++p) {
        SCOPED_TRACE(ids[p]);
        EXPECT_EQ(together[p], readAlone(ids[p]));
    }
}

TEST_F(ComponentAccess, RecordStoredWhileFilesAreKeptIsReadAsStored)
{
    const short id = newUserComponent("Kept", 60.0f);
    PPDataBase* db = GetCOMPDB();
    const tav::compdb::RecordReadScope keepFiles;
    std::unique_ptr<NkCOMPDBArray> before(db->LoadPPData(static_cast<unsigned>(id)));
    ASSERT_TRUE(before);
    EXPECT_EQ(item(*before, 1), 60.0f);
    before->LoadFloatData(1, 61.5);
    ASSERT_EQ(db->StorePPData(before.get(), static_cast<unsigned>(id)), 1);
    std::unique_ptr<NkCOMPDBArray> after(db->LoadPPData(static_cast<unsigned>(id)));
    ASSERT_TRUE(after);
    EXPECT_EQ(item(*after, 1), 61.5f);
    // A component added while the files are kept is found in them.
    const short added = newUserComponent("Later", 80.0f);
    std::unique_ptr<NkCOMPDBArray> later(db->LoadPPData(static_cast<unsigned>(added)));
    ASSERT_TRUE(later);
    EXPECT_EQ(item(*later, 1), 80.0f);
}

} // namespace
