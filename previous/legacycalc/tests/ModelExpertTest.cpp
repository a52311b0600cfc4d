// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's model expert: its rules as a table of component lists, ranges and
/// interaction-parameter densities, the density of a matrix counted by hand, and the expert run
/// on jobs through its forms (light hydrocarbons above and below 360 R, one component, no
/// components); the transport-property and solid forms stored back into the option block.
#include "previous/legacycalc/ModelExpert.h"

#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/legacycalc/OptionCommands.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/TalkFile.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/thermo/QuickSheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct RuleCase
{
    const char* what;
    std::vector<vq4::KhComponent> components;
    vq4::KhRange range;
    std::vector<double> densities; ///< NRTL, UNIQ, WILS; empty: must not be asked
    short k, h;
    short waterImmiscible = -1, densityModel = -1, option21 = -1, option23 = -1, option24 = -1;
};

// Classes: 1 a hydrocarbon (not polar), 3 an alcohol, 14 water (polar), 9 not polar either.
const vq4::KhComponent Methane {2, 1, 16.04f}, Propane {4, 1, 44.1f}, Butane {5, 1, 58.12f},
    WaterComponent {62, 14, 18.02f}, Ethanol {134, 3, 46.07f}, Methanol {117, 3, 32.04f},
    Ammonia {63, 14, 17.03f}, CarbonDioxide {49, 9, 44.01f}, Mea {250, 3, 61.08f},
    Glycol {104, 3, 62.07f}, PseudoA {5001, 1, 120.0f}, PseudoB {5002, 1, 180.0f},
    Polymer {1200, 1, 25000.0f}, Special {210, 1, 60.0f}, Ethylene {23, 1, 28.05f},
    Hydrogen {1, 9, 2.016f}, Sulphide {22, 9, 34.08f};

} // namespace

TEST(ModelExpertRules, TheExpertsCasesAsATable)
{
    const std::vector<RuleCase> cases = {
        // Pseudo-components only: ESSO below atmospheric pressure, GS from it; LEEK.
        {"pseudo-components at 10 psia", {PseudoA, PseudoB}, {0, 0, 0, 10, 0.5f}, {}, 11, 6, 1},
        {"pseudo-components at 20 psia", {PseudoA, PseudoB}, {0, 0, 0, 20, 0.5f}, {}, 2, 6, 1},
        // One component: vapour pressures; LATE (and density model 3) for a polar one.
        {"ethanol alone", {Ethanol}, {0, 0, 0, 50, 0.5f}, {}, 8, 7, -1, 3},
        {"methane alone", {Methane}, {0, 0, 0, 50, 0.5f}, {}, 8, 3},
        // A polar mixture at 100 psia: WILS by the densities 0.8, 0.6, 0.9 over 0.5, UNIF when
        // none passes the threshold, NRTL and UNIQ when theirs lead; LATE, immiscible flag 0.
        {"polar, WILS",
         {Ethanol, WaterComponent},
         {0, 0, 0, 100, 0.5f},
         {0.8, 0.6, 0.9},
         7,
         7,
         0,
         3},
        {"polar, UNIF",
         {Ethanol, WaterComponent},
         {0, 0, 0, 100, 0.5f},
         {0.3, 0.2, 0.1},
         5,
         7,
         0,
         3},
        {"polar, UNIF above 100 psia",
         {Ethanol, WaterComponent},
         {0, 0, 0, 150, 0.5f},
         {0.3, 0.2, 0.1},
         5,
         7,
         0,
         3,
         -1,
         0},
        {"polar, NRTL",
         {Ethanol, WaterComponent},
         {0, 0, 0, 100, 0.5f},
         {0.7, 0.4, 0.2},
         10,
         7,
         0,
         3},
        {"polar, UNIQ",
         {Ethanol, WaterComponent},
         {0, 0, 0, 100, 0.5f},
         {0.3, 0.8, 0.6},
         14,
         7,
         0,
         3},
        // The component rules ahead of the polarity.
        {"amine", {Mea, WaterComponent, CarbonDioxide}, {0, 0, 0, 100, 0.5f}, {}, 12, 8},
        {"sour water", {Ammonia, WaterComponent, CarbonDioxide}, {0, 0, 0, 100, 0.5f}, {}, 13, 3},
        {"polymer", {Polymer, Propane}, {0, 0, 0, 100, 0.5f}, {}, 21, 7, 0, 3},
        {"glycol and water",
         {Glycol, WaterComponent},
         {0, 0, 0, 100, 0.5f},
         {},
         23,
         3,
         -1,
         -1,
         -1,
         -1,
         1},
        // Not polar: SRK from 360 R, PR below; option 21 with propane and ethylene.
        {"hydrocarbons at 400 R", {Methane, Butane}, {400, 0, 0, 100, 0.5f}, {}, 3, 3, 1},
        {"hydrocarbons at 300 R", {Methane, Butane}, {300, 0, 0, 100, 0.5f}, {}, 9, 5, 1},
        {"propane and ethylene", {Propane, Ethylene}, {400, 0, 0, 100, 0.5f}, {}, 3, 3, 1, -1, 1},
        {"hydrogen sulphide alone of the pair",
         {Hydrogen, Sulphide},
         {400, 0, 0, 100, 0.5f},
         {},
         3,
         3,
         1},
        // Polar from 200 psia: PSRK and MIXH; with water, methanol and a light gas TSRK.
        {"polar at 200 psia", {Ethanol, WaterComponent}, {0, 0, 0, 200, 0.5f}, {}, 29, 12, 0},
        {"water, methanol, methane at 300 psia",
         {WaterComponent, Methanol, Methane},
         {0, 0, 0, 300, 0.5f},
         {},
         24,
         3,
         0},
        // Id 210 always ends with NRTL and LATE (option 23 0), the density model left as it was.
        {"id 210 among hydrocarbons",
         {Methane, Special},
         {400, 0, 0, 100, 0.5f},
         {},
         10,
         7,
         1,
         -1,
         -1,
         0},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        auto density = [&](short model) -> double {
            ++asked;
            if (c.densities.empty())
                return 0.0;
            return model == 10 ? c.densities[0] : model == 14 ? c.densities[1] : c.densities[2];
        };
        const vq4::KhProposal p = vq4::propose_kh_models(c.components, c.range, density);
        EXPECT_EQ(vq4::KModelKeyword(p.k), vq4::KModelKeyword(c.k));
        EXPECT_EQ(vq4::HModelKeyword(p.h), vq4::HModelKeyword(c.h));
        EXPECT_EQ(p.waterImmiscible, c.waterImmiscible);
        EXPECT_EQ(p.densityModel, c.densityModel);
        EXPECT_EQ(p.option21, c.option21);
        EXPECT_EQ(p.option23, c.option23);
        EXPECT_EQ(p.option24, c.option24);
        EXPECT_EQ(asked > 0, !c.densities.empty());
    }
}

TEST(ModelExpertRules, DensityOfAnInteractionMatrix)
{
    // 3 x 3: off-diagonal entries a12, a31 set (the diagonal does not count): 2 / 6.
    const float m[9] = {9, 1.5f, 0, 0, 7, 0, -2, 0, 5};
    EXPECT_DOUBLE_EQ(vq4::bip_density(m, 3), 2.0 / 6.0);
    EXPECT_EQ(vq4::bip_density(m, 1), 0.0);
    EXPECT_EQ(vq4::bip_density(m, 0), 0.0);
    EXPECT_EQ(vq4::KModelKeyword(34), "MUNF");
    EXPECT_EQ(vq4::HModelKeyword(3), "SRK ");
    EXPECT_EQ(vq4::KModelKeyword(35), "");
}

namespace {

class ExpertRun : public vq4::test::PreviousRunFixture
{
protected:
    ExpertRun()
    {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        // The forms are found in the program folder.
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
    }
    ~ExpertRun() override
    {
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
        tav::headlessFormRunner().clear();
    }
    char m_savedProgramPath[sizeof prog_path] = {};
    static void form(const char* name, std::vector<std::pair<int, std::string>> typed, long answer)
    {
        tav::HeadlessFormRunner::Step step;
        step.form = name;
        step.values = std::move(typed);
        step.answer = answer;
        tav::headlessFormRunner().queue(step);
    }
    bool boxed(const std::string& text) const
    {
        for (const auto& b : tav::headlessHost().boxes())
            if (b.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace

TEST_F(ExpertRun, LightHydrocarbonsGetSrkOrPengRobinsonByTheLowestTemperature)
{
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n");
    start();
    struct Run
    {
        const char* tMin;
        int k, h;
        const char* shown;
    };
    for (const Run& r : {Run {"400", 3, 3, "Selected K = SRK, H = SRK "},
                         Run {"300", 9, 5, "Selected K = PR, H = PR"}}) {
        SCOPED_TRACE(r.tMin);
        tav::headlessHost().clear();
        form("KHEXP", {{6001, r.tMin}, {6004, "100"}}, 1);
        vq4::RellKHExpert();
        EXPECT_TRUE(boxed(r.shown));
        EXPECT_EQ(vq4::GetModeK(), r.k);
        EXPECT_EQ(vq4::GetModeH(), r.h);
        EXPECT_EQ(vq4::optionBlock()[9], 0) << "the expert flag is set back";
    }
    // A cancelled range form changes nothing.
    tav::headlessHost().clear();
    form("KHEXP", {{6001, "400"}}, 0);
    vq4::RellKHExpert();
    EXPECT_FALSE(boxed("Selected K"));
    EXPECT_EQ(vq4::GetModeK(), 9);
}

TEST_F(ExpertRun, OneComponentAndNoComponents)
{
    writeJob("job JOB1\ncomponents 2\nmodel 3 3\nstream 1 T 560 P 400 flows 60\n");
    start();
    tav::headlessHost().clear();
    form("KHEXP", {{6004, "100"}}, 1);
    vq4::RellKHExpert();
    EXPECT_TRUE(boxed("Selected K = VAP, H = SRK "));
    EXPECT_EQ(vq4::GetModeK(), 8);

    // Without components: message 1786 and no form.
    const int saved = vq4::GetNC();
    vq4::set_nc(0);
    tav::headlessFormRunner().clear();
    tav::headlessHost().clear();
    vq4::RellKHExpert();
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty());
    vq4::set_nc(short(saved));
}

TEST_F(ExpertRun, TransportOptionsAndSolidsAreStoredBackOnOk)
{
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n");
    start();
    // The first two values: the density model (option 2) and the liquid viscosity model (14).
    form("LDENS", {{7001, "2"}, {7002, "4"}}, 1);
    vq4::RellMiscTPOption();
    EXPECT_EQ(vq4::optionBlock()[2], 2);
    EXPECT_EQ(vq4::optionBlock()[14], 4);
    form("LDENS", {{7001, "1"}}, 0);
    EXPECT_EQ(vq4::misc_tp_option(), 0);
    EXPECT_EQ(vq4::optionBlock()[2], 2) << "cancelled: kept";

    // Solids: positions 3, 9 (beyond the 3 components: dropped) and 1, in form order.
    form("SOLID", {{7001, "3"}, {7002, "9"}, {7003, "1"}}, 1);
    vq4::RellDefineSolids();
    ASSERT_EQ(vq4::GetNSolid(), 2);
    EXPECT_EQ(vq4::GetISolid()[0], 3);
    EXPECT_EQ(vq4::GetISolid()[1], 1);
}

TEST_F(ExpertRun, InteractionParameterSheetsOfTheJobsModel)
{
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n");
    start();
    std::vector<std::pair<std::string, int>> sheets;
    tav::setQuickSheetEditor([&sheets](tav::QuickSheet& s) {
        sheets.emplace_back(s.name, s.rows);
        return false;
    });
    // SRK has no sheet of this kind: message 1727, nothing opened.
    tav::headlessHost().clear();
    vq4::RellBIPMatrices();
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);
    // NRTL: one sheet "BNRTL" of the 3 pairs of three components.
    vq4::SetModeK(10);
    vq4::RellBIPMatrices();
    ASSERT_FALSE(sheets.empty());
    EXPECT_EQ(sheets[0].first, "BNRTL");
    EXPECT_EQ(sheets[0].second, 3);
    EXPECT_EQ(vq4::GetModeK(), 10);
    tav::setQuickSheetEditor({});
}

namespace {

short g_psdStream = 0;
short pickPsdStream(short* ids, short max)
{
    if (g_psdStream <= 0 || max < 1)
        return 0;
    ids[0] = g_psdStream;
    g_psdStream = 0; // one stream, then the user stops
    return 1;
}

} // namespace

TEST_F(ExpertRun, ParticleSizesOfASolidInAPickedStream)
{
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n");
    start();
    // No solids: message 1729 and no sheet.
    int sheetsShown = 0;
    tav::setQuickSheetEditor([&sheetsShown](tav::QuickSheet&) {
        ++sheetsShown;
        return false;
    });
    vq4::talkSettings().solids.clear();
    tav::headlessHost().clear();
    vq4::RellEditPSD();
    EXPECT_EQ(sheetsShown, 0);
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);

    // Position 3 made the solid; the sheet typed: sizes 0.5, 0 (dropped), 1, 2 with fractions
    // 1, 5, 2, 1: the grid 0.5, 1, 2 of three intervals and the fractions 1/4, 2/4, 1/4.
    form("SOLID", {{7001, "3"}}, 1);
    vq4::define_solid();
    ASSERT_EQ(vq4::talkSettings().solids.size(), 1u);
    EXPECT_EQ(vq4::talkSettings().solids[0], vq4::GetIDCom()[2]);
    int shownSet = 0;
    tav::setQuickSheetEditor([&shownSet](tav::QuickSheet& s) {
        EXPECT_EQ(s.name, "PSD");
        EXPECT_EQ(s.rows, 50);
        EXPECT_EQ(s.cols, 2);
        shownSet = s.set;
        const float typed[4][2] = {{0.5f, 1.0f}, {0.0f, 5.0f}, {1.0f, 2.0f}, {2.0f, 1.0f}};
        for (int r = 0; r < 4; ++r) {
            s.at(r, 0) = typed[r][0];
            s.at(r, 1) = typed[r][1];
        }
        return true;
    });
    auto saved = pFcnSelStr;
    pFcnSelStr = &pickPsdStream;
    g_psdStream = 1;
    tav::headlessHost().clear();
    vq4::RellEditPSD();
    EXPECT_EQ(shownSet, vq4::GetIDCom()[2]) << "the sheet shows the solid's database id";
    EXPECT_EQ(vq4::psdIntervals(), 3);
    ASSERT_EQ(vq4::getpsd(1), 0);
    const auto& grid = vq4::psdBuffer()[0];
    const auto& solid = vq4::psdBuffer()[1];
    EXPECT_EQ(grid[0], 0.5f);
    EXPECT_EQ(grid[2], 2.0f);
    EXPECT_EQ(grid[3], 0.0f);
    EXPECT_FLOAT_EQ(solid[0], 0.25f);
    EXPECT_FLOAT_EQ(solid[1], 0.5f);
    EXPECT_FLOAT_EQ(solid[2], 0.25f);
    EXPECT_TRUE(tav::headlessHost().boxes().empty()) << "an ascending grid is not reported";

    // A descending grid is reported (1968) after the user stops.
    tav::setQuickSheetEditor([](tav::QuickSheet& s) {
        s.at(0, 0) = 3.0f;
        s.at(0, 1) = 1.0f;
        s.at(1, 0) = 1.0f;
        s.at(1, 1) = 1.0f;
        for (int r = 2; r < s.rows; ++r)
            s.at(r, 0) = 0.0f;
        return true;
    });
    g_psdStream = 1;
    vq4::RellEditPSD();
    EXPECT_EQ(vq4::psdIntervals(), 2);
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);
    pFcnSelStr = saved;
    tav::setQuickSheetEditor({});
}

namespace {

short g_pickedUnit = 0;
short pickOneUnit(short* ids, short max)
{
    if (g_pickedUnit <= 0 || max < 1)
        return 0;
    ids[0] = g_pickedUnit;
    g_pickedUnit = 0; // one unit, then the user stops
    return 1;
}

} // namespace

TEST_F(ExpertRun, EnthalpyHenryAndLocalModelFormsStoreTheirValues)
{
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n"
             "unit 1 FLAS in 1 out 2 3 set 2=2 3=460 4=200\n");
    start();
    vq4::UNIT_REC r {};
    ASSERT_EQ(vq4::Get_Unit_Rec(&r, 1), 0);
    r.local_h_model = 5;
    r.new_flag = 0;
    vq4::Put_Unit_Rec(&r, 1);
    vq4::Clear_Unit_Rec_Cache();

    // The enthalpy form: LATE, the ideal-gas heat capacity option 1, the units' local models
    // cleared.
    form("ENTH", {{7001, "7"}, {7002, "1"}, {7003, "1"}, {7006, "1"}}, 1);
    vq4::RellHOption();
    EXPECT_EQ(vq4::GetModeH(), 7);
    EXPECT_EQ(vq4::optionBlock()[24], 1);
    EXPECT_EQ(vq4::enthalpySwitch(1), 1);
    vq4::Clear_Unit_Rec_Cache();
    ASSERT_EQ(vq4::Get_Unit_Rec(&r, 1), 0);
    EXPECT_EQ(r.local_h_model, 0);

    // The local K-value model of the picked unit: NRTL on set 2, three-phase option 1.
    auto saved = pFcnSelUop;
    pFcnSelUop = &pickOneUnit;
    g_pickedUnit = 1;
    form("LOCKBIP", {{7001, "10"}, {7002, "2"}, {7005, "1"}}, 1);
    vq4::local_k_options();
    vq4::Clear_Unit_Rec_Cache();
    ASSERT_EQ(vq4::Get_Unit_Rec(&r, 1), 0);
    EXPECT_EQ(r.local_k_model, 10);
    EXPECT_EQ(r.local_bip_set, 2);
    EXPECT_EQ(r.local_three_phase, 1);
    pFcnSelUop = saved;

    // Henry components: positions 2 and 7 (beyond the list: dropped).
    form("HENRY", {{7001, "2"}, {7002, "7"}}, 1);
    vq4::henry_components();
    EXPECT_EQ(vq4::henryComponentPositions(), (std::vector<short> {2}));
    EXPECT_EQ(vq4::henryComponentIds(), (std::vector<short> {vq4::GetIDCom()[1]}));
}
