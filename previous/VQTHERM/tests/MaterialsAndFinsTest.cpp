// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tube material tables of the module's material codes and the finned-tube record: the
/// conductivities of the shipped tables against Incropera, DeWitt, Bergman and Lavine,
/// Fundamentals of Heat and Mass Transfer, 6th ed., Table A.1 (W/(m K) x 0.577789 gives
/// Btu/(h ft F); 300 K is 540 R), catalogue and user fins worked out by hand, and the input
/// sequence's tube, fin and material steps with their dialogs.
#include "engine/jobpaths.h"
#include "exchangers/common/MaterialData.h"
#include "platform/Host.h"
#include "previous/VQTHERM/FinnedTubes.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/MaterialTables.h"
#include "previous/VQTHERM/SinglePhaseRating.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/EngUnits4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

constexpr double BtuPerW = 0.577789; // Btu/(h ft F) per W/(m K)

class MaterialsAndFins : public testing::Test
{
protected:
    MaterialsAndFins()
        : program_(Get_System_Pfx())
    {
        // The shipped tables lie in the program folder, whichever test of the program ran
        // before (run alone, none has set it).
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        AllocateWorkRecords();
        tav::headlessHost().clear();
        WorkRecords& r = records();
        r.General.set<i16>(general::WARN_LEVEL, 3);
        r.TubeSideData.set(side::TUB_TEMP_IN, 540.0);
        r.TubeSideData.set(side::TUB_TEMP_OUT, 900.0);
    }
    ~MaterialsAndFins() override
    {
        for (const char* d : {"EditTubeParams", "EditFinMethods", "EditFinnedTube",
                              "EditShellParams", "EditBaffles", "EditNozzles", "EditClearances",
                              "EditMaterials", "EditExchangerParameters"})
            setModuleDialog(d, {});
        FreeWorkRecords();
        Set_Prog_Path(program_.c_str());
    }
    const std::string program_;
    static bool shown(const std::string& text)
    {
        for (const auto& b : tav::headlessHost().boxes())
            if (b.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    static std::string tableName()
    {
        const char* name = reinterpret_cast<const char*>(records().MaterialTable.data() + 2);
        return std::string(name, strnlen(name, 30));
    }
    /// A catalogue record: the name and the floats at their positions.
    static std::vector<unsigned char> catalogueRecord(const char* name,
                                                      const std::vector<std::pair<int, float>>& v)
    {
        FIN_REC1 rec {};
        std::strncpy(rec.name, name, sizeof rec.name);
        for (const auto& [k, value] : v)
            rec.value[k] = value;
        std::vector<unsigned char> bytes(sizeof rec);
        std::memcpy(bytes.data(), &rec, sizeof rec);
        return bytes;
    }
};

TEST_F(MaterialsAndFins, TablesOfTheMaterialCodes)
{
    struct Case
    {
        int code;
        double t;         // R
        double wPerMK;    // Table A.1
        const char* name; // the list's entry of the code's table
    };
    const Case cases[] = {
        {0, 540.0, 63.9, "1 Carbon Steel"},                // AISI 1010 at 300 K
        {0, 630.0, (63.9 + 58.7) / 2.0, "1 Carbon Steel"}, // halfway to 400 K
        {0, 5000.0, 31.3, "1 Carbon Steel"},               // held at the 1000 K value
        {35, 540.0, 63.9, "1 Carbon Steel"},               // A-179 seamless carbon steel tube
        {156, 720.0, 58.7, "1 Carbon Steel"},              // STAHL
        {11, 720.0, 16.6, "TP 304 Stn. Stl."},             // AISI 304 at 400 K
        {150, 720.0, 16.6, "TP 304 Stn. Stl."},            // 1.4301
        {89, 1080.0, 19.8, "TP 304 Stn. Stl."},            // A-213-304 at 600 K
        {12, 540.0, 13.4, "TP 316 & 317 Stn. Stl"},        // AISI 316 at 300 K
        {97, 540.0, 13.4, "TP 316 & 317 Stn. Stl"},        // A-213-317, grouped with 316
        {26, 1080.0, 379.0, "Copper"},                     // pure copper at 600 K
        {23, 1800.0, 20.7, "Titanium"},                    // pure titanium at 1000 K
    };
    for (const Case& c : cases) {
        tav::headlessHost().clear();
        ASSERT_EQ(read_material_data(c.code, records().MaterialTable), 0) << c.code;
        EXPECT_EQ(tableName(), c.name) << c.code;
        EXPECT_NEAR(interp_material_data(c.t), c.wPerMK * BtuPerW, 1e-3) << c.code << " " << c.t;
        EXPECT_TRUE(tav::headlessHost().boxes().empty()) << c.code;
    }
    // Materials of the list without a published table of their own (a chromium-molybdenum
    // steel, an aluminium alloy, a Monel tube, the last entry): refused with the message, the
    // table left empty, no conductivity.
    for (const int code : {1, 21, 76, 162}) {
        tav::headlessHost().clear();
        EXPECT_EQ(read_material_data(code, records().MaterialTable), -1) << code;
        EXPECT_TRUE(shown("no conductivity")) << code;
        EXPECT_FALSE(MaterialTableLoaded()) << code;
        EXPECT_EQ(interp_material_data(600.0), 0.0) << code;
    }
}

TEST_F(MaterialsAndFins, TheRatingsWallConductivityTakesTheChosenMaterial)
{
    // Not edited in this session: the code's table is read on first use.
    records().Material.set<i16>(material::MAT_TUB_IDX, 12);
    EXPECT_NEAR(TubeMaterialConductivity(540.0), 13.4 * BtuPerW, 1e-3);
    // Another code (as when the fins' material was read last) is read again: carbon steel.
    records().Material.set<i16>(material::MAT_TUB_IDX, 0);
    EXPECT_NEAR(TubeMaterialConductivity(540.0), 63.9 * BtuPerW, 1e-3);
    EXPECT_EQ(tableName(), "1 Carbon Steel");
    // A code without a table gives no conductivity (the rating then reports it cannot rate).
    std::memset(records().MaterialTable.data(), 0, records().MaterialTable.size());
    records().Material.set<i16>(material::MAT_TUB_IDX, 2);
    EXPECT_EQ(TubeMaterialConductivity(540.0), 0.0);
    EXPECT_TRUE(shown("no conductivity"));
}

TEST_F(MaterialsAndFins, CatalogueEntries)
{
    WorkRecords& r = records();
    Record& f = r.FinnedTube;
    r.TubeGeo.set(tubes::TUB_OUT_DIAM, 1.0);
    // A low-fin tube (fin type 5) of 19 fins per inch, 3/4 in over the fins on a 5/8 in root,
    // 0.495 in inside, no wall thickness and no conductivity: the fins are TP 304 (code 11).
    f.set<i16>(fins::FIN_TUBE_SIDE_METHOD, 1);
    TakeCatalogueFinTube(catalogueRecord("LOW FIN 19", {{FinTypeCode, 5.0f},
                                                        {FinsPerInch, 19.0f},
                                                        {FinOutsideDiam, 0.75f},
                                                        {FinRootDiam, 0.625f},
                                                        {TubeInsideDiam, 0.495f},
                                                        {FinHeight, 0.0625f},
                                                        {FinThickness, 0.012f},
                                                        {FinMaterial, 11.0f},
                                                        {AreaRatioOI, 3.5f}})
                             .data());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())), "LOW FIN 19");
    EXPECT_EQ(f.i16(fins::FIN_TUB_TYPE), 1);
    EXPECT_EQ(f.i16(fins::FIN_MATERIAL), 11);
    EXPECT_EQ(f.i16(fins::FIN_TUBE_SIDE_METHOD), 0) << "no enhanced-tube constants";
    // Gap 1/19 - 0.012; wall (0.625 - 0.495) / 2; equivalent 2 x 0.012 x 0.0625 x 19 + 0.625;
    // area ((0.75^2 - 0.625^2) / 2 + 0.625 x gap + 0.75 x 0.012) x 19 x 3.14159 / 12.
    EXPECT_NEAR(f.f64(fins::FIN_SPACE), 0.0406316, 1e-6);
    EXPECT_NEAR(f.f64(fins::FIN_TUB_WALL_THICKNESS), 0.065, 1e-6);
    EXPECT_NEAR(f.f64(fins::FIN_EQUIVALENT_DIAM), 0.6535, 1e-6);
    EXPECT_NEAR(f.f64(fins::FIN_OUT_AREA), 0.598555, 1e-5);
    EXPECT_NEAR(f.f64(fins::FIN_AREA_RATIO_IO), 3.5, 1e-6);
    // The conductivity of TP 304 at the tube side's mean, (540 + 900) / 2 = 720 R (400 K), and
    // the resistances of that value.
    EXPECT_NEAR(f.f64(fins::FIN_THERMAL_CONDUCTIVITY), 16.6 * BtuPerW, 1e-3);
    EXPECT_NEAR(r.Material.f64(material::MAT_TUB_LAMBDA), 16.6 * BtuPerW, 1e-3);
    EXPECT_NEAR(f.f64(fins::FIN_RESISTANCE), 1.0 / (16.6 * BtuPerW), 1e-5);
    EXPECT_NEAR(f.f64(fins::FIN_WALL_RESISTANCE), 1.0 / (16.6 * BtuPerW), 1e-5);

    // Fin type 3.0 is none of 4, 5, 6; equal fin and root diameters are a plain tube, whose area
    // is that of the tube record's diameter; complete constants keep the enhanced method.
    f.set<i16>(fins::FIN_TUBE_SIDE_METHOD, 1);
    TakeCatalogueFinTube(catalogueRecord("PLAIN", {{FinTypeCode, 3.0f},
                                                   {FinOutsideDiam, 0.75f},
                                                   {FinRootDiam, 0.75f},
                                                   {TubeInsideDiam, 0.62f},
                                                   {WallThickness, 0.065f},
                                                   {FinConductivity, 26.0f},
                                                   {GammaConst, 0.1f},
                                                   {BetaConst, 1.0f},
                                                   {NConst, 0.5f},
                                                   {MConst, 0.2f}})
                             .data());
    EXPECT_EQ(f.i16(fins::FIN_TUB_TYPE), 0);
    EXPECT_EQ(f.i16(fins::FIN_TUBE_SIDE_METHOD), 1);
    EXPECT_EQ(f.f64(fins::FIN_SPACE), 0.0) << "no fins per inch";
    EXPECT_NEAR(f.f64(fins::FIN_OUT_AREA), 3.14159 * 1.0 / 12.0, 1e-9);
    EXPECT_NEAR(f.f64(fins::FIN_TUB_WALL_THICKNESS), 0.065, 1e-6);
    EXPECT_NEAR(f.f64(fins::FIN_RESISTANCE), 1.0 / 26.0, 1e-9);

    // The shipped catalogue: its first record, the TEMA 3/4 in 14 BWG tube (0.083 in wall).
    tav::headlessHost().clear();
    ASSERT_EQ(LoadCatalogueFinTube(0), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())), "3/4 in 14 BWG plain");
    EXPECT_NEAR(f.f64(fins::FIN_IN_DIAM), 0.75 - 2 * 0.083, 1e-6);
    EXPECT_NEAR(f.f64(fins::FIN_TUB_WALL_THICKNESS), 0.083, 1e-6);
    // An entry past the catalogue's end reads as an empty record.
    ASSERT_EQ(LoadCatalogueFinTube(100), 0);
    EXPECT_EQ(f.data()[0], 0);
    EXPECT_EQ(f.f64(fins::FIN_OUT_DIAM), 0.0);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
}

TEST_F(MaterialsAndFins, UserFinsAndTheTubeRecord)
{
    WorkRecords& r = records();
    Record& f = r.FinnedTube;
    // 26 fins per length unit of the user (inches here: Put_Diameter(1) is the unit in inches),
    // 0.75 in fins on a 0.65 in root, 0.55 in inside, 0.01 in thick, carbon steel fins without a
    // conductivity, a wall value of 0.04 and incomplete constants.
    const double perUnit = 26.0, inches = vq4::Put_Diameter(1.0);
    f.set(fins::FIN_NUMBERS_PER_INCH, perUnit);
    f.set(fins::FIN_OUT_DIAM, 0.75);
    f.set(fins::FIN_ROOT_DIAM, 0.65);
    f.set(fins::FIN_IN_DIAM, 0.55);
    f.set(fins::FIN_THICKNESS, 0.01);
    f.set(fins::FIN_WALL_RESISTANCE, 0.04);
    f.set(fins::FIN_GAMMA_CONSTANT, 0.1);
    f.set<i16>(fins::FIN_TUBE_SIDE_METHOD, 1);
    r.TubeSideData.set(side::TUB_TEMP_OUT, 540.0);
    FinTubeGeometry();
    const double n = perUnit / inches;
    EXPECT_NEAR(f.f64(fins::FIN_HIGHTH), 0.05, 1e-12);
    EXPECT_NEAR(f.f64(fins::FIN_EQUIVALENT_DIAM), perUnit * 0.05 * 0.01 * 2.0 + 0.65, 1e-12);
    EXPECT_NEAR(f.f64(fins::FIN_INTERAL_FLOW_AREA), 0.55 * 0.55 * 3.14159 / 576.0, 1e-12);
    EXPECT_NEAR(f.f64(fins::FIN_SPACE), 1.0 / n - 0.01, 1e-12);
    EXPECT_NEAR(f.f64(fins::FIN_THERMAL_CONDUCTIVITY), 63.9 * BtuPerW, 1e-3);
    EXPECT_NEAR(f.f64(fins::FIN_RESISTANCE), 1.0 / (63.9 * BtuPerW), 1e-5);
    EXPECT_NEAR(f.f64(fins::FIN_WALL_RESISTANCE), 25.0, 1e-9);
    EXPECT_EQ(f.i16(fins::FIN_TUBE_SIDE_METHOD), 0);
    if (inches == 1.0) {
        EXPECT_NEAR(f.f64(fins::FIN_OUT_AREA), 0.653451, 1e-5); // by hand, 26 per inch
    }

    // The tube record from the fins; a pitch below 1.25 fin diameters becomes 0.9375 in.
    r.TubeGeo.set(tubes::TUB_PITCH, 0.9);
    ApplyFinTubeData();
    EXPECT_NEAR(r.TubeGeo.f64(tubes::TUB_OUT_DIAM), 0.75, 1e-12);
    EXPECT_NEAR(r.TubeGeo.f64(tubes::TUB_IN_DIAM), 0.55, 1e-12);
    EXPECT_NEAR(r.TubeGeo.f64(tubes::TUB_THICKNESS), 0.05, 1e-12);
    EXPECT_NEAR(r.TubeGeo.f64(tubes::TUB_PITCH), 0.9375, 1e-12);
    EXPECT_TRUE(shown("The tube pitch is too small"));
    // An equivalent diameter above the fins' sets the outside diameter; a wide pitch stays.
    tav::headlessHost().clear();
    f.set(fins::FIN_EQUIVALENT_DIAM, 0.8);
    r.TubeGeo.set(tubes::TUB_PITCH, 1.0);
    ApplyFinTubeData();
    EXPECT_NEAR(r.TubeGeo.f64(tubes::TUB_OUT_DIAM), 0.8, 1e-12);
    EXPECT_NEAR(r.TubeGeo.f64(tubes::TUB_PITCH), 1.0, 1e-12);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
}

TEST_F(MaterialsAndFins, TheInputSequencesTubeFinAndMaterialSteps)
{
    WorkRecords& r = records();
    r.TubeGeo.set<i16>(tubes::TUB_NUMBER, 100);
    r.TubeGeo.set<i16>(tubes::TUB_PASSES, 2);
    r.TubeGeo.set(tubes::TUB_OUT_DIAM, 0.75);
    r.TubeGeo.set(tubes::TUB_PITCH, 1.0);
    r.TubeGeo.set(tubes::TUB_LENGTH, 16.0);
    r.ShellGeo.set(shell::SHL_IN_DIAM, 15.25);
    std::vector<std::string> order;
    auto record = [&order](const char* name, int answer) {
        setModuleDialog(name, [&order, name, answer] {
            order.push_back(name);
            return answer;
        });
    };
    for (const char* d : {"EditTubeParams", "EditShellParams", "EditBaffles", "EditNozzles",
                          "EditClearances", "EditExchangerParameters"})
        record(d, 0);
    record("EditFinMethods", 1);
    setModuleDialog("EditFinnedTube", [&order] {
        order.push_back("EditFinnedTube");
        Record& f = records().FinnedTube;
        f.set(fins::FIN_NUMBERS_PER_INCH, 26.0);
        f.set(fins::FIN_OUT_DIAM, 0.75);
        f.set(fins::FIN_ROOT_DIAM, 0.65);
        f.set(fins::FIN_IN_DIAM, 0.55);
        f.set(fins::FIN_THICKNESS, 0.01);
        f.set(fins::FIN_THERMAL_CONDUCTIVITY, 26.0);
        return 1;
    });
    setModuleDialog("EditMaterials", [&order] {
        order.push_back("EditMaterials");
        records().Material.set<i16>(material::MAT_TUB_IDX, 11);
        return 1;
    });

    // A user finned tube: the fin methods and the fin sheet follow the tube dialog, the fins
    // are derived and the tube record made to agree; the materials load TP 304's table.
    r.TubeGeo.set<i16>(tubes::TUB_FIN_CODE, 1);
    EXPECT_EQ(GeometryInput(1, 1, 1), 1);
    const std::vector<std::string> finned = {
        "EditTubeParams",  "EditFinMethods", "EditFinnedTube",
        "EditShellParams", "EditBaffles",    "EditNozzles",
        "EditClearances",  "EditMaterials",  "EditExchangerParameters"};
    EXPECT_EQ(order, finned);
    EXPECT_EQ(r.FinnedTube.i16(fins::FIN_TUBE_ID), 1);
    EXPECT_NEAR(r.FinnedTube.f64(fins::FIN_HIGHTH), 0.05, 1e-12);
    EXPECT_NEAR(r.TubeGeo.f64(tubes::TUB_IN_DIAM), 0.55, 1e-12);
    EXPECT_GE(r.ShellGeo.i16(shell::SHL_N_ROWS_HX), 2) << "the crossflow rows of the shell step";
    EXPECT_EQ(tableName(), "TP 304 Stn. Stl.");
    // Finned tubes keep the fins' conductivity as the wall's.
    EXPECT_NEAR(r.Material.f64(material::MAT_TUB_LAMBDA), 26.0, 1e-12);

    // Bare tubes: no fin dialog; the wall takes TP 304 at the tube side's mean, 720 R (400 K).
    order.clear();
    r.TubeGeo.set<i16>(tubes::TUB_FIN_CODE, 0);
    EXPECT_EQ(GeometryInput(1, 1, 1), 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "EditFinnedTube"), 0);
    EXPECT_EQ(std::count(order.begin(), order.end(), "EditFinMethods"), 0);
    EXPECT_NEAR(r.Material.f64(material::MAT_TUB_LAMBDA), 16.6 * BtuPerW, 1e-3);

    // A catalogue tube (fin code 2: entry 0), its fins taken from the shipped catalogue.
    r.TubeGeo.set<i16>(tubes::TUB_FIN_CODE, 2);
    order.clear();
    GeometryInput(1, 1, 1);
    EXPECT_EQ(std::count(order.begin(), order.end(), "EditFinnedTube"), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.FinnedTube.data())),
              "3/4 in 14 BWG plain");
    EXPECT_NEAR(r.TubeGeo.f64(tubes::TUB_IN_DIAM), 0.75 - 2 * 0.083, 1e-6);

    // Cancel on the materials reads no table.
    setModuleDialog("EditMaterials", [] { return 0; });
    r.Material.set<i16>(material::MAT_TUB_IDX, 26);
    GeometryInput(1, 1, 1);
    EXPECT_EQ(tableName(), "TP 304 Stn. Stl.") << "no table read without OK";
}

} // namespace
