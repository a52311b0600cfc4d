// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The system database of the build tree: ids, constants in database units, searches, and the
/// stored correlations against published property values.
#include "CompdbTestEnv.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDippr.h"
#include "basekit/Nkv.h"
#include "compdb/Correlations.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"

#include <memory>
#include <strings.h>

namespace {

/// Reads a float item of a record, widened.
double value(const NkCOMPDBArray& rec, unsigned id)
{
    float v = 0.0f;
    EXPECT_TRUE(rec.UnloadFloatData(v, id)) << "data id " << id;
    return v;
}

} // namespace

TEST_F(CompdbTest, WaterIsId62WithItsCriticalConstantsInDatabaseUnits)
{
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->SystemPPExists()) << "no system database in " << systemFolder();
    ASSERT_EQ(db->ComponentExists(62), 1);
    EXPECT_EQ(db->GetCompName(62), "Water");
    EXPECT_EQ(db->IsMisc(62), 1);
    EXPECT_EQ(db->GetAccessMode(62), 0); // level 3 reads the system database only

    std::unique_ptr<NkCOMPDBArray> rec(db->LoadPPData(62));
    ASSERT_TRUE(rec);
    // Source (ChemSep 8.32): Tc 647.14 K, Pc 22.064 MPa, Vc 0.05595 m3/kmol, MW 18.01528,
    // Tb 373.15 K, omega 0.344. 1 R = 5/9 K; 1 psi = 6894.757293168 Pa; 1 m3/kmol =
    // 16.01846337 ft3/lbmol.
    EXPECT_NEAR(value(*rec, DidMW), 18.01528, 1e-5);
    EXPECT_NEAR(value(*rec, DidTc), 647.14 * 1.8, 1e-3);
    EXPECT_NEAR(value(*rec, DidPc), 22064000.0 / 6894.757293168, 1e-3);
    EXPECT_NEAR(value(*rec, DidVc), 0.05595 * 16.01846337396014, 1e-6);
    EXPECT_NEAR(value(*rec, DidTb), 373.15 * 1.8, 1e-3);
    EXPECT_NEAR(value(*rec, DidOmega), 0.344, 1e-6);
    EXPECT_NEAR(db->GetMW(62), 18.01528, 1e-5);
    std::string cas;
    db->GetCASNo(cas, 62);
    EXPECT_EQ(cas, "7732-18-5");
}

TEST_F(CompdbTest, StatedIdsHoldTheirComponents)
{
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    const struct
    {
        unsigned id;
        const char* name;
    } cases[] = {{1, "Hydrogen"},           {2, "Methane"},
                 {46, "Nitrogen"},          {49, "Carbon dioxide"},
                 {50, "Hydrogen sulfide"},  {63, "Ammonia"},
                 {117, "Methanol"},         {176, "Triethylene glycol"},
                 {250, "Monoethanolamine"}, {744, "Methyl DiEthanolAmine"}};
    for (const auto& c : cases)
        EXPECT_EQ(db->GetCompName(c.id), c.name) << c.id;
}

TEST_F(CompdbTest, WaterIsFoundByNameFormulaAndSynonym)
{
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    const PPFile* sys = db->GetPPFilePtr(1);

    // Name: the access array of the system database.
    unsigned byName = 0;
    const NkDataArray* access = sys->GetPPAccessArray();
    for (int i = 0; i < access->GetSize(); ++i) {
        const auto* r = static_cast<const NkPAccessRec*>(access->GetAt(i));
        if (strcasecmp(r->m_name.c_str(), "water") == 0)
            byName = r->GetDataID();
    }
    EXPECT_EQ(byName, 62u);

    // Formula: the sorted formula index holds H2O under 62, beside other formulas of equal key.
    std::unique_ptr<NkDataArray> formulas(sys->LoadSortedFormulaIndex());
    ASSERT_TRUE(formulas);
    bool found = false;
    for (int i = 0; i < formulas->GetSize(); ++i) {
        const auto* f = static_cast<const Nkfrm*>(formulas->GetAt(i));
        if (f->m_text == "H2O" && f->GetDataID() == 62)
            found = true;
        if (i > 0) { // the index is sorted
            EXPECT_LE(formulas->GetAt(i - 1)->Compare(f), 0);
        }
    }
    EXPECT_TRUE(found);

    // Synonym: the sorted synonym index, without regard to letter case.
    std::unique_ptr<NkDataArray> synonyms(sys->LoadSortedSynonymIndex());
    ASSERT_TRUE(synonyms);
    Nksyn key(0, "WATER");
    unsigned bySynonym = 0;
    for (int i = 0; i < synonyms->GetSize(); ++i) {
        const auto* s = static_cast<const Nksyn*>(synonyms->GetAt(i));
        if (strcasecmp(s->m_text.c_str(), key.m_text.c_str()) == 0)
            bySynonym = s->GetDataID();
    }
    EXPECT_EQ(bySynonym, 62u);
    std::unique_ptr<NkCOMPDBArray> syn(db->LoadPPSynonyms(250));
    ASSERT_TRUE(syn);
    std::string texts[8];
    syn->UnloadSynonyms(250, texts);
    EXPECT_EQ(texts[1], "MEA");
}

TEST_F(CompdbTest, UnifacGroupsOfBothFamilies)
{
    LoadCOMPDB();
    PPDataBase* db = GetCOMPDB();
    EXPECT_EQ(db->MainGroupExists(1), 1);
    ASSERT_TRUE(db->GetBIPAccessRec(1));
    EXPECT_EQ(db->GetBIPAccessRec(1)->m_name, "CH2");
    std::unique_ptr<NkufSub> ch3(db->LoadBIPSubGroupData(1));
    ASSERT_TRUE(ch3);
    // Original UNIFAC CH3: R 0.9011, Q 0.848 (Hansen et al., Ind. Eng. Chem. Res. 30 (1991) 2352).
    EXPECT_EQ(ch3->m_mainGroup, 1);
    EXPECT_NEAR(ch3->m_params[0], 0.9011, 1e-6);
    EXPECT_NEAR(ch3->m_params[1], 0.848, 1e-6);
    std::unique_ptr<NkCOMPDBArray> ch2(db->LoadBIPData(1));
    ASSERT_TRUE(ch2);
    std::string t[12];
    ASSERT_EQ(ch2->UnloadUnifacBIPData(2, t), 1);
    EXPECT_NEAR(std::stod(t[0]), 86.02, 1e-3); // a(CH2, C=C)
    EXPECT_NEAR(std::stod(t[1]), -35.36, 1e-3);

    DeleteCOMPDB();
    tav::compdb::environmentOverrides().kModel = "Modified UNIFAC";
    LoadCOMPDB();
    std::unique_ptr<NkufSub> mch3(GetCOMPDB()->LoadBIPSubGroupData(1));
    ASSERT_TRUE(mch3);
    // Modified UNIFAC (Dortmund) CH3: R 0.6325, Q 1.0608.
    EXPECT_NEAR(mch3->m_params[0], 0.6325, 1e-6);
    EXPECT_NEAR(mch3->m_params[1], 1.0608, 1e-6);
}

// The liquid volume constant (data id 49) is read by the property routines as the liquid molar
// volume V = LVC (3 T / Tc + 5.7) [cm3/mol] (T, Tc in R; the regular-solution volume of the
// Grayson-Streed model at 77 F, the liquid density option 2, the activity models' volumes).
// Published liquid molar volumes: at 60 F from the relative densities 60 F/60 F of GPA 2145-09
// (water 0.999016 g/cm3 at 60 F), at 25 C from the densities of the CRC Handbook of Chemistry and
// Physics, 97th ed. (n-hexane 0.6548, benzene 0.8737, methanol 0.7866, water 0.99705 g/cm3).
TEST_F(CompdbTest, LiquidVolumeConstantGivesPublishedLiquidMolarVolumes)
{
    struct Case
    {
        const char* name;
        unsigned id;
        double mw, sg60, rho25; ///< g/mol, 60 F/60 F, g/cm3
    };
    const Case cases[] = {
        {"n-hexane", 53, 86.175, 0.66406, 0.6548},
        {"benzene", 124, 78.112, 0.88458, 0.8737},
        {"methanol", 117, 32.042, 0.79626, 0.7866},
        {"water", 62, 18.015, 1.0, 0.99705},
    };
    LoadCOMPDB();
    for (const Case& c : cases) {
        std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(c.id));
        ASSERT_TRUE(rec) << c.name;
        const double lvc = value(*rec, DidLVC), tc = value(*rec, DidTc);
        const double v60 = lvc * (3.0 * 519.67 / tc + 5.7), v25 = lvc * (3.0 * 536.67 / tc + 5.7);
        EXPECT_NEAR(v60, c.mw / (c.sg60 * 0.999016), 0.015 * v60) << c.name << " at 60 F";
        EXPECT_NEAR(v25, c.mw / c.rho25, 0.015 * v25) << c.name << " at 25 C";
    }
}

// ---- stored correlations against published values ----

struct PropertyCase
{
    const char* name;
    unsigned id;     ///< component id
    unsigned dataId; ///< correlation
    unsigned eq;     ///< DIPPR form the case exercises
    double tK;
    double expected; ///< SI, kmol basis
    double relTol;
};

class StoredCorrelation : public CompdbTest, public testing::WithParamInterface<PropertyCase>
{
};

TEST_P(StoredCorrelation, MatchesPublishedValue)
{
    const PropertyCase& c = GetParam();
    LoadCOMPDB();
    std::unique_ptr<NkCOMPDBArray> rec(GetCOMPDB()->LoadPPData(c.id));
    ASSERT_TRUE(rec);
    const auto* item = dynamic_cast<const Nkv*>(rec->GetData(c.dataId, 1));
    ASSERT_NE(item, nullptr) << "no correlation " << c.dataId;
    NkDippr view(c.dataId, 0);
    static_cast<Nkv&>(view) = *item;
    unsigned eq = 0;
    double x[9];
    view.Unload(eq, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]);
    EXPECT_EQ(eq, c.eq);
    float tcR = 0.0f;
    rec->UnloadFloatData(tcR, DidTc);
    const double y = CalcDippr(item, c.tK, tcR * 5.0 / 9.0);
    EXPECT_NEAR(y, c.expected, c.relTol * c.expected);
}

// Published values: NIST Chemistry WebBook (SRD 69) saturation and gas-phase tables, NIST-JANAF
// (SRD 13), CRC Handbook of Chemistry and Physics 97th ed., IAPWS R1-76 (surface tension).
INSTANTIATE_TEST_SUITE_P(
    Water,
    StoredCorrelation,
    testing::Values(
        PropertyCase {"PsatAtNbp", 62, 67, 101, 373.15, 101325.0, 0.005}, // 1 atm at 100 C
        PropertyCase {"LiqDensity25C", 62, 66, 106, 298.15, 997.05 / 18.01528, 0.01}, // WebBook
        PropertyCase {"HvapAtNbp", 62, 68, 106, 373.15, 40.657e6, 0.01},              // WebBook
        PropertyCase {"CpIdealGas298", 62, 71, 100, 298.15, 33.590e3, 0.01},          // JANAF
        PropertyCase {"CpIdealGas1000", 62, 71, 100, 1000.0, 41.268e3, 0.015},        // JANAF
        PropertyCase {"CpLiquid25C", 62, 70, 100, 298.15, 75.33e3, 0.015},            // WebBook
        PropertyCase {"ViscLiquid25C", 62, 73, 101, 298.15, 0.890e-3, 0.03},          // CRC
        PropertyCase {"ViscVapour100C", 62, 74, 102, 373.15, 12.27e-6, 0.05}, // WebBook, 1 atm
        PropertyCase {"CondLiquid25C", 62, 75, 100, 298.15, 0.6065, 0.03},    // CRC
        PropertyCase {"SurfTension25C", 62, 77, 106, 298.15, 0.07197, 0.03}), // IAPWS
    [](const auto& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Hexane,
    StoredCorrelation,
    testing::Values(
        PropertyCase {"PsatAtNbp", 53, 67, 101, 341.88, 101325.0, 0.01},           // Tb, CRC
        PropertyCase {"LiqDensity25C", 53, 66, 105, 298.15, 654.8 / 86.175, 0.01}, // CRC
        PropertyCase {"HvapAtNbp", 53, 68, 106, 341.88, 28.85e6, 0.015},           // CRC
        PropertyCase {"CpIdealGas298", 53, 71, 100, 298.15, 143.09e3, 0.015},      // WebBook (TRC)
        PropertyCase {"CpLiquid25C", 53, 70, 100, 298.15, 195.6e3, 0.02}),         // WebBook
    [](const auto& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Cyclopropane,
                         StoredCorrelation,
                         testing::Values(PropertyCase {"CpIdealGas298", 81, 71, 107, 298.15, 55.6e3,
                                                       0.02}), // WebBook
                         [](const auto& i) { return std::string(i.param.name); });
