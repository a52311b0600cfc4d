// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's component readers: property, chemical-correlation and miscellaneous
/// records, species records, element vectors, interaction parameters and UNIFAC tables, against
/// the database's own values read through the component database library, published constants,
/// and pseudo-components of the job made for the cases.
#include "previous/legacycalc/PPRecords.h"

#include "basekit/FileNames.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/NkUnifacBip.h"
#include "basekit/Nkbip.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "basekit/ProductDirs.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/legacycalc/ChemicalData.h"
#include "previous/legacycalc/PPRangeFiles.h"
#include "previous/legacycalc/UnifacTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr short WaterId = 62, EthanolId = 134;
constexpr double RankinePerKelvin = 1.8;
constexpr double PsiaInBar = 1e5 / 6894.757293168;

class ComponentReaders : public PreviousFlowsheet
{
protected:
    ComponentReaders() { host().clear(); }

    /// A pseudo-component of the job with the class bits and the items given.
    static void addPseudo(unsigned id,
                          const std::string& name,
                          std::array<unsigned char, 4> bits,
                          NkCOMPDBArray& items)
    {
        PPDataBase* db = GetCOMPDB();
        auto* access = new NkPAccessRec(id);
        access->m_name = name;
        std::memcpy(access->m_classBits, bits.data(), 4);
        ASSERT_EQ(db->StoreNewPPAccessRec(access), 1) << id;
        ASSERT_EQ(db->StorePPData(&items, id), 1) << id;
    }

    /// The database's float item of a component, read through the database library.
    static float stored(unsigned comp, unsigned dataId)
    {
        std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(comp));
        float v = 0.0f;
        if (rec)
            rec->UnloadFloatData(v, dataId);
        return v;
    }

    /// The database's library correlation of a component: equation, limits, five coefficients.
    static std::array<float, 10> storedDippr(unsigned comp, unsigned dataId)
    {
        std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(comp));
        std::array<float, 10> v {};
        const auto* item = rec ? dynamic_cast<const Nkv*>(rec->GetData(dataId, 1)) : nullptr;
        if (!item)
            return v;
        NkDippr d(dataId);
        d.Init(*item);
        unsigned short eq = 0;
        d.Unload(eq, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
        v[0] = eq;
        return v;
    }

    bool boxShown(const std::string& text) const
    {
        for (const auto& b : tav::headlessHost().boxes())
            if (b.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    static std::string warnings()
    {
        std::string text;
        tav::readFile(GetJobPathPrefix() + GetWarningsFileName(), text);
        return text;
    }
};

struct ReadRecords
{
    explicit ReadRecords(std::vector<short> list)
        : ids(std::move(list))
        , cp(ids.size(), nullptr)
        , chem(ids.size(), nullptr)
        , misc(ids.size(), nullptr)
    {
        vq4::Read_PP_Data(short(ids.size()), ids.data(), cp.data(), chem.data(), misc.data());
    }
    ~ReadRecords()
    {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            dfree(cp[i]);
            dfree(chem[i]);
            dfree(misc[i]);
        }
    }
    ReadRecords(const ReadRecords&) = delete;
    ReadRecords& operator=(const ReadRecords&) = delete;

    std::vector<short> ids;
    std::vector<vq4::CP_RECORD*> cp;
    std::vector<vq4::CHEMC_RECORD*> chem;
    std::vector<vq4::COMP_MISC*> misc;
};

} // namespace

// Water and ethanol of the system database: every field is the database's item as stored, and
// water's critical constants are the published ones (IAPWS: Tc 647.096 K, Pc 220.64 bar;
// acentric factor 0.3443, Poling, Prausnitz and O'Connell, 5th ed., Appendix A).
TEST_F(ComponentReaders, SystemComponentsCarryTheDatabasesValues)
{
    const ReadRecords r({WaterId, EthanolId, 2});
    for (std::size_t i = 0; i < r.ids.size(); ++i) {
        const unsigned id = unsigned(r.ids[i]);
        const vq4::CP_RECORD& cp = *r.cp[i];
        ASSERT_NE(r.cp[i], nullptr);
        EXPECT_EQ(cp.mw, stored(id, 1)) << id;
        EXPECT_EQ(cp.tc, stored(id, 2)) << id;
        EXPECT_EQ(cp.pc, stored(id, 3)) << id;
        EXPECT_EQ(cp.vc, stored(id, 4)) << id;
        EXPECT_EQ(cp.tb, stored(id, 9)) << id;
        EXPECT_EQ(cp.omega, stored(id, 16)) << id;
        EXPECT_EQ(r.misc[i]->tm, stored(id, 6)) << id;
        EXPECT_GT(cp.mw, 0.0f) << id;
        // The name padded with blanks to 16 characters.
        std::string name = GetCOMPDB()->GetCompName(id);
        name.resize(16, ' ');
        EXPECT_EQ(std::string(cp.name, 16), name) << id;
        // Vapour pressure: the equation and its limits in the chemical record as stored, the
        // coefficients in the property record.
        const std::array<float, 10> vp = storedDippr(id, 67);
        EXPECT_EQ(r.chem[i]->dvp_eq, vp[0]) << id;
        EXPECT_EQ(r.chem[i]->dvp_tmin, vp[1]) << id;
        EXPECT_EQ(r.chem[i]->dvp_tmax, vp[3]) << id;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(cp.dvp[k], vp[std::size_t(5 + k)]) << id << " coefficient " << k;
        // Liquid density: four coefficients kept.
        const std::array<float, 10> ld = storedDippr(id, 66);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(cp.dld[k], ld[std::size_t(5 + k)]) << id << " coefficient " << k;
    }
    const vq4::CP_RECORD& water = *r.cp[0];
    EXPECT_NEAR(water.tc, 647.096 * RankinePerKelvin, 0.5);
    EXPECT_NEAR(water.pc, 220.64 * PsiaInBar, 3.0);
    EXPECT_NEAR(water.omega, 0.3443, 0.002);
    EXPECT_NEAR(water.mw, 18.015, 0.002);
    EXPECT_TRUE(host().boxes().empty());
    const auto progressShown = [&] {
        for (const std::string& line : host().log())
            if (line.find("Caching physical properties") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_FALSE(progressShown()) << "three components: no progress window";

    // Eleven components: the progress window; ten: none.
    const std::vector<short> eleven = {2, 3, 4, 6, 34, 53, 62, 134, 2, 3, 4};
    host().clear();
    {
        const ReadRecords ten(std::vector<short>(eleven.begin(), eleven.begin() + 10));
    }
    EXPECT_FALSE(progressShown());
    {
        const ReadRecords all(eleven);
        EXPECT_EQ(all.cp[10]->mw, stored(4, 1)) << "a repeated id reads again";
    }
    EXPECT_TRUE(progressShown());
}

// The cases of the reader on pseudo-components of the job: the second form of the heat of
// formation wins, nine UNIFAC groups keep eight with a warning, the class number counts the bits
// from 1, a library correlation keeps the slots the record has, and a component the database
// does not hold gets zero records and a message.
TEST_F(ComponentReaders, PseudoComponentsShowTheRecordsRules)
{
    NkCOMPDBArray items;
    items.LoadFloatData(1, 46.0);
    items.LoadFloatData(11, -100.0);
    items.LoadFloatData(24, -200.0);
    items.LoadFloatData(12, -50.0);
    items.LoadFloatData(45, 4.5);
    items.LoadFloatData(44, 4.4);
    items.LoadFloatData(10, 99.0); // liquid molar volume: not in these records
    std::vector<std::string> groups;
    NkIntVector counts(9, 0);
    for (int k = 0; k < 9; ++k) {
        groups.push_back(std::to_string(k + 1));
        counts[k] = k + 2;
    }
    items.AddData(new NkUnifac(groups, counts));
    auto* density = new NkDippr(65, 0);
    density->Load(100, 150.0, 0.0, 450.0, 0.0, 11.0, 12.0, 13.0, 0.0, 0.0);
    items.AddData(density);
    auto* vapour = new NkDippr(74, 0);
    vapour->Load(102, 200.0, 1.0, 900.0, 2.0, 1.5, 2.5, 3.5, 4.5, 5.5);
    items.AddData(vapour);
    addPseudo(5001, "PSEUDO ONE", {0x00, 0x01, 0x00, 0x00}, items);
    NkCOMPDBArray bare;
    bare.LoadFloatData(1, 30.0);
    addPseudo(5002, "P2", {0x00, 0x00, 0x00, 0x00}, bare);

    const ReadRecords r({5001, 5999, 5002});
    const vq4::CP_RECORD& p = *r.cp[0];
    EXPECT_EQ(p.mw, 46.0f);
    EXPECT_EQ(p.hf, -200.0f);
    EXPECT_EQ(p.hfsrc, 1);
    EXPECT_EQ(p.gf, -50.0f);
    EXPECT_EQ(p.gfsrc, 0);
    EXPECT_EQ(std::string(p.name, 16), "PSEUDO ONE      ");
    EXPECT_EQ(r.misc[0]->classno, 9);
    EXPECT_EQ(r.misc[0]->p45, 4.5f);
    EXPECT_EQ(r.misc[0]->p44, 4.4f);
    EXPECT_EQ(p.ngroups, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(p.groups[k][0], k + 2);
        EXPECT_EQ(p.groups[k][1], k + 1);
    }
    EXPECT_NE(warnings().find("Component 5001 has 9 UNIFAC groups <more than 8>"),
              std::string::npos)
        << warnings();
    // Solid density: equation and limits, then only A and B.
    EXPECT_EQ(r.chem[0]->dsd_eq, 100);
    EXPECT_EQ(r.chem[0]->dsd_tmin, 150.0f);
    EXPECT_EQ(r.chem[0]->dsd_tmax, 450.0f);
    EXPECT_EQ(r.misc[0]->dsd[0], 11.0f);
    EXPECT_EQ(r.misc[0]->dsd[1], 12.0f);
    // Vapour viscosity: four coefficients; the range values are dropped.
    EXPECT_EQ(r.chem[0]->dvv_eq, 102);
    EXPECT_EQ(r.chem[0]->dvv_tmin, 200.0f);
    EXPECT_EQ(r.chem[0]->dvv_tmax, 900.0f);
    EXPECT_EQ(std::vector<float>(r.chem[0]->dvv, r.chem[0]->dvv + 4),
              (std::vector<float> {1.5f, 2.5f, 3.5f, 4.5f}));
    EXPECT_EQ(r.chem[0]->dvtc_tmin, 0.0f) << "the next correlation untouched";

    // 5999 is not in the database: zero records, named to the user.
    const auto zero = [](const void* record, std::size_t n) {
        std::vector<unsigned char> z(n, 0);
        return std::memcmp(record, z.data(), n) == 0;
    };
    EXPECT_TRUE(zero(r.cp[1], sizeof(vq4::CP_RECORD)));
    EXPECT_TRUE(zero(r.chem[1], sizeof(vq4::CHEMC_RECORD)));
    EXPECT_TRUE(zero(r.misc[1], sizeof(vq4::COMP_MISC)));
    EXPECT_TRUE(boxShown("No Physical Properties are\r\navailable for component 5999"));
    // No class bit: class number 0.
    EXPECT_EQ(r.misc[2]->classno, 0);
    EXPECT_EQ(r.cp[2]->mw, 30.0f);

    // No components: nothing allocated.
    vq4::CP_RECORD* untouched = reinterpret_cast<vq4::CP_RECORD*>(&host());
    vq4::Read_PP_Data(0, nullptr, &untouched, nullptr, nullptr);
    EXPECT_EQ(untouched, reinterpret_cast<vq4::CP_RECORD*>(&host()));
}

// One data file per range: the system and the pseudo-component databases of a list are opened
// once each, however many of their components the list holds.
TEST_F(ComponentReaders, EachRangesFileIsOpenedOnce)
{
    NkCOMPDBArray items;
    items.LoadFloatData(1, 50.0);
    addPseudo(5001, "P1", {0, 0, 0, 0}, items);
    const short ids[] = {WaterId, 5001, EthanolId, 2, 5001};
    vq4::PPRangeFiles files(vq4::PPRangeFiles::Table::Components, ids, 5);
    EXPECT_EQ(files.openFiles(), 2);
    ASSERT_NE(files.access(5001), nullptr);
    EXPECT_EQ(files.access(5001)->m_name, "P1");
    EXPECT_NE(files.loadArray(WaterId), nullptr);
    const vq4::PPRangeFiles none(vq4::PPRangeFiles::Table::Components, ids, 0);
    EXPECT_EQ(none.openFiles(), 0);
}

// Interaction parameters stored once per pair by the component of the higher id: NRTL's energies
// (kept times 1.987216) come back divided, its alpha goes to the second matrix; Peng-Robinson's
// single symmetric value fills both elements; the caller's values are kept, a model without
// parameters leaves the matrices alone, and a repeated id reads nothing between its places.
TEST_F(ComponentReaders, InteractionParametersFillTheMatrices)
{
    NkCOMPDBArray first;
    first.LoadFloatData(1, 40.0);
    addPseudo(5001, "A", {0, 0, 0, 0}, first);
    NkCOMPDBArray second;
    second.LoadFloatData(1, 60.0);
    // The NRTL item keeps its two energies multiplied by 1.987216.
    auto* nrtl = new Nkbip(112, 5001, 0);
    const float energies[3] = {1000.0f, 500.0f, 0.3f};
    nrtl->PutFloatData(energies, 3);
    float kept[3] = {};
    nrtl->Nkv::GetFloatData(kept, 3);
    EXPECT_NEAR(kept[0], 1987.216f, 1e-2);
    EXPECT_NEAR(kept[1], 993.608f, 1e-2);
    second.AddData(nrtl);
    auto* pr = new Nkbip(113, 5001, 0);
    const float kij = 0.012f;
    pr->PutFloatData(&kij, 1);
    second.AddData(pr);
    auto* wilson = new Nkbip(116, 5001, 0);
    const float w[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    wilson->PutFloatData(w, 4);
    second.AddData(wilson);
    addPseudo(5002, "B", {0, 0, 0, 0}, second);

    short ids[] = {5001, WaterId, 5002};
    const int n = 3;
    const auto at = [&](const std::vector<float>& m, int i, int j) {
        return m[std::size_t(i * n + j)];
    };
    std::vector<float> a(9, 0.0f), b(9, 0.0f), c(9, 0.0f);
    vq4::Get_BIPs(10, ids, n, a.data(), b.data(), c.data());
    EXPECT_NEAR(at(a, 2, 0), 1000.0f, 1e-3);
    EXPECT_NEAR(at(a, 0, 2), 500.0f, 1e-3);
    EXPECT_FLOAT_EQ(at(b, 2, 0), 0.3f);
    EXPECT_EQ(at(b, 0, 2), 0.0f);
    EXPECT_EQ(c, std::vector<float>(9, 0.0f)) << "no fourth value";
    EXPECT_EQ(at(a, 1, 2), 0.0f) << "no water pair";

    std::vector<float> k(9, 0.0f);
    vq4::Get_BIPs(9, ids, n, k.data(), nullptr, nullptr);
    EXPECT_FLOAT_EQ(at(k, 2, 0), 0.012f);
    EXPECT_FLOAT_EQ(at(k, 0, 2), 0.012f);

    // Wilson: two values, then the next two to the third matrix; no second matrix needed.
    std::vector<float> wa(9, 0.0f), wc(9, 0.0f);
    wa[2] = 7.0f; // the caller's (0, 2) stays
    vq4::Get_BIPs(7, ids, n, wa.data(), nullptr, wc.data());
    EXPECT_EQ(at(wa, 2, 0), 1.0f);
    EXPECT_EQ(at(wa, 0, 2), 7.0f);
    EXPECT_EQ(at(wc, 2, 0), 3.0f);
    EXPECT_EQ(at(wc, 0, 2), 4.0f);

    std::vector<float> untouched(9, 0.0f);
    vq4::Get_BIPs(5, ids, n, untouched.data(), nullptr, nullptr);
    EXPECT_EQ(untouched, std::vector<float>(9, 0.0f));

    short twice[] = {5002, 5002};
    std::vector<float> same(4, 0.0f);
    vq4::Get_BIPs(9, twice, 2, same.data(), nullptr, nullptr);
    EXPECT_EQ(same, std::vector<float>(4, 0.0f));
    EXPECT_TRUE(host().boxes().empty());
}

// Species records and element vectors of pseudo-components: the species values by data id, a
// species the database does not hold zeroed and named; an element vector of 12 values fills the
// start of its row only, and a null matrix is left alone.
TEST_F(ComponentReaders, SpeciesAndElementVectors)
{
    NkCOMPDBArray ion;
    ion.LoadFloatData(1, 35.45);
    ion.LoadFloatData(52, 2.0);
    ion.LoadFloatData(53, 3.0);
    ion.LoadFloatData(54, -1.0);
    ion.LoadFloatData(55, -40.0);
    ion.LoadFloatData(56, -31.4);
    ion.LoadFloatData(57, 5.7);
    ion.LoadFloatData(58, -32.0);
    auto* elements = new Nkv(64, 0);
    const std::vector<short> vector12 = {17, 1, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9};
    const std::vector<int> wide(vector12.begin(), vector12.end());
    ASSERT_EQ(elements->PutShortIntData(wide.data(), 12), 12);
    ion.AddData(elements);
    addPseudo(5001, "CL-", {0, 0, 0, 0}, ion);

    short ids[] = {5001, 5998};
    vq4::ION_DATA* records[2] = {nullptr, nullptr};
    vq4::Read_Species_Data(2, ids, records);
    const vq4::ION_DATA* s = records[0];
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, 5001);
    EXPECT_EQ(std::string(s->name, 20), "CL-                 ");
    EXPECT_FLOAT_EQ(s->mw, 35.45f);
    EXPECT_EQ(s->p52, 2);
    EXPECT_EQ(s->p53, 3);
    EXPECT_EQ(s->p54, -1.0f);
    EXPECT_EQ(s->p55, -40.0f);
    EXPECT_FLOAT_EQ(s->p56, -31.4f);
    EXPECT_FLOAT_EQ(s->p57, 5.7f);
    EXPECT_EQ(s->p58, -32.0f);
    const vq4::ION_DATA* missing = records[1];
    EXPECT_EQ(missing->id, 0);
    EXPECT_EQ(missing->mw, 0.0f);
    EXPECT_TRUE(boxShown("available for component 5998"));
    dfree(records[0]);
    dfree(records[1]);

    std::vector<short> matrix(40, -5);
    short pair[] = {WaterId, 5001};
    vq4::Get_Element_Matrix(pair, 2, matrix.data());
    EXPECT_EQ(std::vector<short>(matrix.begin() + 20, matrix.begin() + 32), vector12);
    EXPECT_EQ(std::vector<short>(matrix.begin() + 32, matrix.end()), std::vector<short>(8, -5));
    vq4::Get_Element_Matrix(pair, 2, nullptr);
}

// The standard UNIFAC tables of the system database: CH3 (subgroup 1), CH2 (2) and OH (14) with
// their published parameters (Hansen et al., Ind. Eng. Chem. Res. 30 (1991) 2352: R 0.9011,
// Q 0.848; R 0.6744, Q 0.540; R 1.0000, Q 1.200) and the interaction of their main groups CH2 (1)
// and OH (5): a 986.5 K and 156.4 K. Both subgroups of main group 1 get the same row, and they get
// nothing between themselves. Every value is the database's, read through its library.
TEST_F(ComponentReaders, UnifacTablesGiveTheDatabasesGroups)
{
    short subgroups[] = {1, 2, 14};
    const int n = 3;
    std::vector<float> a(9, 0.0f), b(9, 0.0f), c(9, 0.0f), r(3, 0.0f), q(3, 0.0f), third(3, 0.0f);
    vq4::Read_UNIFAC_BIP(a.data(), b.data(), c.data(), r.data(), q.data(), third.data(), n,
                         subgroups, 1);
    const auto at = [&](const std::vector<float>& m, int i, int j) {
        return m[std::size_t(i * n + j)];
    };
    EXPECT_NEAR(r[0], 0.9011f, 1e-5);
    EXPECT_NEAR(q[0], 0.848f, 1e-5);
    EXPECT_NEAR(r[1], 0.6744f, 1e-5);
    EXPECT_NEAR(q[1], 0.540f, 1e-5);
    EXPECT_NEAR(r[2], 1.0f, 1e-5);
    EXPECT_NEAR(q[2], 1.2f, 1e-5);
    EXPECT_NEAR(at(a, 0, 2), 986.5f, 1e-3);
    EXPECT_NEAR(at(a, 2, 0), 156.4f, 1e-3);
    EXPECT_EQ(at(a, 1, 2), at(a, 0, 2));
    EXPECT_EQ(at(a, 2, 1), at(a, 2, 0));
    EXPECT_EQ(at(a, 0, 1), 0.0f);
    EXPECT_EQ(at(a, 1, 0), 0.0f);

    // Against the database's own records.
    PPDataBase* db = GetCOMPDB();
    short main[3] = {};
    vq4::UFC_Groups(subgroups, main, n);
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<NkufSub> sub(db->LoadBIPSubGroupData(unsigned(subgroups[i])));
        ASSERT_TRUE(sub) << subgroups[i];
        EXPECT_EQ(main[i], sub->m_mainGroup) << subgroups[i];
        EXPECT_EQ(r[std::size_t(i)], sub->m_params[0]) << subgroups[i];
        EXPECT_EQ(q[std::size_t(i)], sub->m_params[1]) << subgroups[i];
    }
    EXPECT_EQ(std::vector<short>(main, main + 3), (std::vector<short> {1, 1, 5}));
    std::unique_ptr<NkCOMPDBArray> ch2(db->LoadBIPData(1));
    ASSERT_TRUE(ch2);
    const auto* pair = dynamic_cast<const Nkv*>(ch2->GetData(5u, 1));
    ASSERT_NE(pair, nullptr);
    NkUnifacBip view(5, 0);
    static_cast<Nkv&>(view) = *pair;
    float x[12] = {};
    view.Unload(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]);
    EXPECT_EQ(at(a, 0, 2), x[0]);
    EXPECT_EQ(at(a, 2, 0), x[1]);
    EXPECT_EQ(at(b, 0, 2), x[2]);
    EXPECT_EQ(at(c, 0, 2), x[4]);

    // A value the caller set stays where the tables have 0, and is replaced where they do not.
    std::vector<float> kept(9, 0.0f);
    kept[1] = 5.0f;  // (0, 1): same main group
    kept[2] = -1.0f; // (0, 2)
    vq4::Read_UNIFAC_BIP(kept.data(), nullptr, nullptr, nullptr, nullptr, nullptr, n, subgroups, 1);
    EXPECT_EQ(kept[1], 5.0f);
    EXPECT_NEAR(kept[2], 986.5f, 1e-3);
}

// With the K-value model named "Modified UNIFAC" the modified tables are read: the published
// parameters of CH3 (R 0.6325, Q 1.0608) and the temperature-dependent interaction of CH2 and OH
// (a 2777 K, b -4.674, c 0.001551; a 1606 K, b -4.746, c 0.0009181), Gmehling, Li and Schiller,
// Ind. Eng. Chem. Res. 32 (1993) 178. A name in another case reads the standard tables.
TEST_F(ComponentReaders, TheModifiedTablesFollowTheModelsName)
{
    short subgroups[] = {1, 14};
    const auto read = [&](const std::string& model) {
        tav::compdb::environmentOverrides().kModel = model;
        std::vector<float> v(4 * 3 + 2, 0.0f);
        vq4::Read_UNIFAC_BIP(v.data(), v.data() + 4, v.data() + 8, v.data() + 12, nullptr, nullptr,
                             2, subgroups, 1);
        return v;
    };
    const std::vector<float> m = read(GetModifiedUnifacString());
    EXPECT_NEAR(m[12], 0.6325f, 1e-5);
    EXPECT_NEAR(m[1], 2777.0f, 1e-2);
    EXPECT_NEAR(m[2], 1606.0f, 1e-2);
    EXPECT_NEAR(m[5], -4.674f, 1e-5);
    EXPECT_NEAR(m[6], -4.746f, 1e-5);
    EXPECT_NEAR(m[9], 0.001551f, 1e-8);
    EXPECT_NEAR(m[10], 0.0009181f, 1e-8);
    const std::vector<float> s = read("modified UNIFAC");
    EXPECT_NEAR(s[12], 0.9011f, 1e-5);
    EXPECT_NEAR(s[1], 986.5f, 1e-3);
    tav::compdb::environmentOverrides().kModel = "";
}
