// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property records in user units, gravity conversions and set names; the property plot
/// entries of water and of a component written in the test, each drawn; the neutral file of
/// water read back by the current neutral-file import.
#include "basekit/FileNames.h"
#include "basekit/NkAvp.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIghc.h"
#include "basekit/Nkf.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/NeutralFile.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/compdb4/NeutralExport4.h"
#include "previous/compdb4/PlotArray4.h"
#include "previous/compdb4/PropertyUnits4.h"
#include "previous/plotviews4/PlotPPData.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

/// The option of a quantity whose unit text is text; -1 when none.
int optionNamed(int quantity, const char* text)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::strcmp(s, text) == 0)
            return option;
    }
    return -1;
}

double value(const NkCOMPDBArray& r, unsigned id)
{
    double v = 0.0;
    r.UnloadFloatData(v, id);
    return v;
}

/// The values of a correlation record: a library equation's number and nine values, or the
/// coefficients of a two-constant or polynomial record.
std::vector<double> floats(const Nkv& item, unsigned id)
{
    if (id <= 96) {
        NkDippr view(id, 0);
        static_cast<Nkv&>(view) = item;
        unsigned eq = 0;
        std::vector<double> x(10, 0.0);
        view.Unload(eq, x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9]);
        x[0] = eq;
        return x;
    }
    std::vector<float> f(std::size_t(item.GetLength() / 4));
    item.GetFloatData(f.data(), int(f.size()));
    return std::vector<double>(f.begin(), f.end());
}

} // namespace

class PreviousComponentData : public CompdbTest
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
    }
    void TearDown() override
    {
        vq4::DeleteJobEUProfile();
        CompdbTest::TearDown();
    }
};

TEST_F(PreviousComponentData, RecordsInUserUnitsAndBack)
{
    const int kelvin = optionNamed(vq4::EUI_TEMPERATURE, "K");
    const int kjkg = optionNamed(vq4::EUI_SPECIFIC_ENTHALPY, "kJ/kg");
    ASSERT_GE(kelvin, 0);
    ASSERT_GE(kjkg, 0);
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, kelvin);
    vq4::SetCurEUOpt(vq4::EUI_SPECIFIC_ENTHALPY, kjkg);
    std::unique_ptr<NkCOMPDBArray> water(GetCOMPDB()->LoadPPData(62));
    ASSERT_NE(water, nullptr);
    const NkCOMPDBArray base(*water);
    vq4::SetCurMW(100.0); // another molecular weight is current before the call
    vq4::ToUser(*water);
    EXPECT_EQ(vq4::GetCurMW(), 100.0);
    // Tc 647.1 K; the ideal-gas heat of formation -241.8 kJ/mol per kg of water (18.015 g/mol):
    // the array's own molecular weight, not the current one.
    EXPECT_NEAR(value(*water, 2), 647.1, 0.2);
    EXPECT_NEAR(value(*water, 11), -241.8 / 0.018015, 15.0);
    EXPECT_EQ(value(*water, 1), value(base, 1)); // the molecular weight is never converted
    vq4::ToBase(*water);
    for (unsigned id : {2u, 3u, 4u, 9u, 11u, 12u, 33u})
        EXPECT_NEAR(value(*water, id), value(base, id), 1e-5 * std::fabs(value(base, id)) + 1e-9)
            << id;
    // Not listed (between 4 and 6): unchanged.
    NkCOMPDBArray five;
    five.AddData(new Nkf(1, 18.0f));
    five.AddData(new Nkf(5, 123.0f));
    vq4::ToUser(five);
    EXPECT_EQ(value(five, 5), 123.0);

    EXPECT_DOUBLE_EQ(vq4::GetSGFromAPIG(10.0), 1.0);
    EXPECT_DOUBLE_EQ(vq4::GetAPIGFromSG(1.0), 10.0);
    EXPECT_EQ(vq4::GetSGFromAPIG(0.0), 0.0);
    EXPECT_EQ(vq4::GetAPIGFromSG(0.0), 0.0);
    EXPECT_STREQ(vq4::GetBIPName(114), "SRK");
    EXPECT_STREQ(vq4::GetBIPName(119), "SAFT");
}

TEST_F(PreviousComponentData, PlotEntriesRangesAndUnits)
{
    // Water: the Antoine entry takes the library vapour pressure's range, and both give the
    // normal boiling point's pressure, 1 atm (14.696 psia), at 373.15 K in psia.
    vq4::SetCurEUOpt(vq4::EUI_DELTA_P, optionNamed(vq4::EUI_DELTA_P, "psi"));
    NkDataArray plots;
    vq4::BuildPlotArray(&plots, 62);
    const auto* library = dynamic_cast<const vq4::PlotPPData*>(plots.GetData(67, 0));
    ASSERT_NE(library, nullptr);
    EXPECT_NEAR(library->Evaluate(373.15), 14.696, 0.05);
    if (const auto* antoine = dynamic_cast<const vq4::PlotPPData*>(plots.GetData(97, 0))) {
        EXPECT_EQ(antoine->minTK, library->minTK);
        EXPECT_EQ(antoine->maxTK, library->maxTK);
        EXPECT_NEAR(antoine->Evaluate(373.15), 14.696, 0.3);
    }
    EXPECT_LE(library->maxTK, 0.98 * library->tCritical + 1e-9);
    EXPECT_EQ(library->plotKind, 21);
    EXPECT_EQ(library->compName, GetCOMPDB()->GetCompName(62));

    // A component of Tc 600 K with an Antoine and a polynomial record only, and a liquid
    // density equation whose range ends above Tc.
    PPDataBase* db = GetCOMPDB();
    const unsigned id = db->GetNextCompID(0);
    auto* access = new NkPAccessRec(id);
    access->m_name = "PLOTTEST";
    ASSERT_EQ(db->StoreNewPPAccessRec(access), 1);
    NkCOMPDBArray rec;
    rec.LoadFloatData(DidMW, 100.0);
    rec.LoadFloatData(DidTc, 1080.0);
    auto* avp = new NkAvp();
    avp->Load(10.0, 7000.0, -40.0);
    rec.AddData(avp);
    const std::string poly[6] = {"10", "0.01", "0", "0", "0", "0"};
    rec.LoadIghcData(DidIGHC, poly);
    auto* density = new NkDippr(DidDLD, 0);
    density->Load(105, 200.0, 0.0, 700.0, 0.0, 1.0, 0.27, 600.0, 0.28, 0.0);
    rec.AddData(density);
    ASSERT_EQ(db->StorePPData(&rec, id), 1);
    NkDataArray entries;
    vq4::BuildPlotArray(&entries, id);
    const auto* a = dynamic_cast<const vq4::PlotPPData*>(entries.GetData(97, 0));
    const auto* p = dynamic_cast<const vq4::PlotPPData*>(entries.GetData(98, 0));
    const auto* d = dynamic_cast<const vq4::PlotPPData*>(entries.GetData(66, 0));
    ASSERT_TRUE(a && p && d);
    EXPECT_NEAR(a->minTK, 240.0, 1e-4);
    EXPECT_NEAR(a->maxTK, 480.0, 1e-4);
    EXPECT_NEAR(p->minTK, 300.0, 1e-4);
    EXPECT_NEAR(p->maxTK, 900.0, 1e-4); // the ideal gas is not held below Tc
    EXPECT_NEAR(d->maxTK, 0.98 * 600.0, 1e-4);
    // exp(10 - 7000 / (T - 40)) psia at T = 720 R (400 K).
    EXPECT_NEAR(a->Evaluate(400.0), std::exp(10.0 - 7000.0 / 680.0), 1e-6);

    // No property data: 42991 and nothing added.
    tav::headlessHost().clear();
    const int before = entries.GetSize();
    vq4::BuildPlotArray(&entries, 4999);
    EXPECT_EQ(entries.GetSize(), before);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("available for component 4999"),
              std::string::npos);
}

TEST_F(PreviousComponentData, NeutralFileOfWaterReadsBackThroughTheImport)
{
    // The import's vocabulary lies in the system data folder, the program folder here.
    std::snprintf(vq_path, sizeof vq_path, "%s/", TAV_PROGRAM_DIR);
    const std::string path = m_home->path() + "/work/water.NF";
    ASSERT_EQ(vq4::WriteNeutralFile(path, 62), 1);
    std::string text;
    ASSERT_TRUE(tav::readFile(path, text));
    EXPECT_EQ(text.rfind("TITLE Tavrino created this neutral file using\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("component 62 < " + GetCOMPDB()->GetCompName(62) +
                        " > physical properties\r\n\r\n"),
              std::string::npos);
    tav::headlessHost().clear();
    ASSERT_EQ(ImportNeutralFile(path), 1) << ::testing::PrintToString(tav::headlessHost().log());
    // The import stored it as a user component.
    PPDataBase* db = GetCOMPDB();
    unsigned copy = 0;
    for (unsigned id = 8001; id < 8100 && !copy; ++id)
        if (db->ComponentExists(id) && db->GetCompName(id) == db->GetCompName(62))
            copy = id;
    ASSERT_NE(copy, 0u);
    std::unique_ptr<NkCOMPDBArray> original(db->LoadPPData(62)), back(db->LoadPPData(copy));
    ASSERT_TRUE(original && back);
    int compared = 0;
    for (int i = 0; i < original->GetSize(); ++i) {
        const NkData* item = original->GetAt(i);
        const unsigned id = item->GetDataID();
        const NkData* other = back->GetData(id, 1);
        double a = 0.0, b = 0.0;
        if (original->UnloadFloatData(a, id) && id != 41) {
            ASSERT_NE(other, nullptr) << id;
            back->UnloadFloatData(b, id);
            EXPECT_NEAR(b, a, 1e-6 * std::fabs(a)) << id;
            ++compared;
        } else if (const auto* v = dynamic_cast<const Nkv*>(item); v && id >= 65 && id <= 102) {
            const auto* w = dynamic_cast<const Nkv*>(other);
            ASSERT_NE(w, nullptr) << id;
            EXPECT_EQ(v->GetLength(), w->GetLength()) << id;
            std::vector<double> x = floats(*v, id), y = floats(*w, id);
            ASSERT_EQ(x.size(), y.size()) << id;
            for (std::size_t k = 0; k < x.size(); ++k)
                EXPECT_NEAR(y[k], x[k], 1e-6 * std::fabs(x[k])) << id << " " << k;
            ++compared;
        }
    }
    EXPECT_GT(compared, 15);

    // The file has no keyword for the Grayson-Streed liquid volume (data id 50): the copy of
    // water took the library's, 18.0674 cm3/mol (data/components: 0.0180674 m3/kmol). The same
    // water under a name and CAS number the library does not hold keeps it unset, and the model
    // takes the liquid volume of the liquid volume constant or the specific gravity.
    float volume = 0.0f;
    ASSERT_TRUE(back->UnloadFloatData(volume, 50));
    EXPECT_NEAR(volume, 18.0674, 1e-3);
    std::string unknown;
    std::size_t lineStart = 0;
    for (std::size_t end; (end = text.find("\r\n", lineStart)) != std::string::npos;
         lineStart = end + 2) {
        const std::string line = text.substr(lineStart, end - lineStart);
        if (line.rfind("NAME", 0) == 0)
            unknown += "NAME Tracer liquid\r\n";
        else if (line.rfind("CAS", 0) != 0)
            unknown += line + "\r\n";
    }
    const std::string other = m_home->path() + "/work/tracer.NF";
    ASSERT_TRUE(tav::writeFileAtomic(other, unknown));
    ASSERT_EQ(ImportNeutralFile(other), 1) << ::testing::PrintToString(tav::headlessHost().log());
    unsigned tracer = 0;
    for (unsigned id = 8001; id < 8100 && !tracer; ++id)
        if (db->ComponentExists(id) && db->GetCompName(id) == "Tracer liquid")
            tracer = id;
    ASSERT_NE(tracer, 0u);
    std::unique_ptr<NkCOMPDBArray> renamed(db->LoadPPData(tracer));
    ASSERT_TRUE(renamed);
    EXPECT_FALSE(renamed->UnloadFloatData(volume, 50));
    EXPECT_TRUE(renamed->UnloadFloatData(volume, 2)) << "the rest of the record came across";

    // No property data: 42991 and no file.
    tav::headlessHost().clear();
    EXPECT_EQ(vq4::WriteNeutralFile(m_home->path() + "/work/none.NF", 4999), 0);
    EXPECT_FALSE(tav::fileExists(m_home->path() + "/work/none.NF"));
    vq_path[0] = '\0';
}
