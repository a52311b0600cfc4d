// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The side files of the previous engine's units in a previous job's case directory: read and
/// written back by their editors, the older 14-column atom file of a Gibbs reactor rewritten with
/// 25 columns, the atom check of the Gibbs reactor, kinetic reactions, compressor curves.
#include "engine/EngineMessages.h"
#include "engine/thermo/Bwrs.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/inputs/InteractionFiles.h"
#include "previous/legacycalc/inputs/SideFiles.h"
#include "previous/legacycalc/inputs/TableFiles.h"
#include "previous/legacycalc/inputs/UnitInputChecks.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitkit4/EUConvert4.h"
#include "services/thermo/QuickSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class UnitSideFiles : public vq4::test::PreviousRunFixture
{
protected:
    UnitSideFiles()
    {
        writeJob("job JOB1\ncomponents 2 62\nmodel 3 3\nstream 1 T 560 P 400 flows 60 40\n"
                 "unit 1 FLAS in 1 out 2 3\n");
        start();
    }
    ~UnitSideFiles() override { tav::setQuickSheetEditor({}); }

    static void put(const char* kind, const std::string& text)
    {
        std::FILE* f = vq4::KVDIRfopen(1, kind, "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    static std::string get(const char* kind)
    {
        std::string text;
        if (std::FILE* f = vq4::KVDIRfopen(1, kind, "r")) {
            for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
                text += char(c);
            std::fclose(f);
        }
        return text;
    }
    static std::string zeros(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += " 0";
        return s;
    }
};

} // namespace

// An older Gibbs atom file of 14 columns (methane CH4 and water H2O in the columns of hydrogen,
// oxygen and carbon, the first three of the default elements, and a 3 in column 12): read with
// columns 1 to 9 in place and 10 to 14 in 21 to 25, and written back with 25 columns.
TEST_F(UnitSideFiles, AFourteenColumnGibbsFileIsRewrittenWithTwentyFive)
{
    put("G", "14 columns\n  ID  H O C\n"
             "   2    4   0   1   0   0   0   0   0   0   0   0   3   0   0\n"
             "  77    9   9   9   9   9   9   9   9   9   9   9   9   9   9\n"
             "  62    2   1   0   0   0   0   0   0   0   0   0   0   0   0\n");
    EXPECT_EQ(vq4::atoms_missing(1), 0) << "both components have atoms";
    vq4::AtomMatrix m;
    ASSERT_TRUE(vq4::readAtomFile(1, 25, m));
    ASSERT_EQ(m.atoms.size(), 2u);
    EXPECT_EQ(m.atoms[0][0], 4.0f);
    EXPECT_EQ(m.atoms[0][2], 1.0f);
    EXPECT_EQ(m.atoms[0][22], 3.0f) << "old column 12 is column 23";
    EXPECT_EQ(m.atoms[0][11], 0.0f);
    EXPECT_EQ(m.atoms[1][1], 1.0f);

    // The sheet confirmed unchanged: the file in the 25-column layout, the unknown component 77
    // dropped, the components in job order.
    tav::setQuickSheetEditor([](tav::QuickSheet& sheet) {
        EXPECT_EQ(sheet.name, "GBATOM");
        EXPECT_EQ(sheet.rows, 2);
        EXPECT_EQ(sheet.cols, 25);
        return true;
    });
    vq4::UNIT_REC gibbs = unit(1);
    gibbs.type = 28;
    vq4::edit_gibbs_atoms(&gibbs);
    const std::string expected = vq4::engineMessage(3075) + "\n" + vq4::engineMessage(3076) + "\n" +
                                 "   2  4 0 1" + zeros(19) + " 3 0 0\n" + "  62  2 1" + zeros(23) +
                                 "\n";
    EXPECT_EQ(get("G"), expected);
    EXPECT_EQ(vq4::engineMessage(3075).substr(0, 3), "25 ") << "the first token is the count";
    // Read again: the same matrix; rewritten: the same file.
    vq4::AtomMatrix again;
    ASSERT_TRUE(vq4::readAtomFile(1, 25, again));
    EXPECT_EQ(again.atoms, m.atoms);
    vq4::edit_gibbs_atoms(&gibbs);
    EXPECT_EQ(get("G"), expected);

    // Not confirmed: the file is left as it is.
    tav::setQuickSheetEditor([](tav::QuickSheet&) { return false; });
    put("G", "25\nx\n   2  1\n");
    vq4::edit_gibbs_atoms(&gibbs);
    EXPECT_EQ(get("G"), "25\nx\n   2  1\n");
}

// The Gibbs reactor's atom check: a missing file, a component with only zeros, a component
// missing from the file.
TEST_F(UnitSideFiles, TheAtomCheckFindsComponentsWithoutAtoms)
{
    EXPECT_EQ(vq4::atoms_missing(1), 1) << "no file";
    put("G", "3\nheading\n   2 1 4 0\n  62 0 0 0\n");
    EXPECT_EQ(vq4::atoms_missing(1), 1) << "water has only zeros";
    put("G", "3\nheading\n   2 1 4 0\n");
    EXPECT_EQ(vq4::atoms_missing(1), 1) << "water is not in the file";
    put("G", "3\nheading\n   2 1 4 0\n  62 0 2 1\n");
    EXPECT_EQ(vq4::atoms_missing(1), 0);
}

// Kinetic reactions: read and written back as the editor leaves them; places whose component is
// not one of the job's and rate points of value 0 are not written; a reactor asking for 500
// reactions edits and writes 300.
TEST_F(UnitSideFiles, KineticReactionsAreReadAndWrittenBack)
{
    put("U", "2 4\n"
             "1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 5.000000e+00\n"
             "3\n"
             "1 -1.000000e+00 1.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n"
             "2 1.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n"
             "5 1.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n"
             "6.000000e+00 7.000000e+00 8.000000e+00 9.000000e+00 1.000000e+01\n"
             "1\n"
             "2 -2.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n"
             "3\n"
             "5.000000e+02 1.000000e-01\n"
             "6.000000e+02 0.000000e+00\n"
             "7.000000e+02 3.000000e-01\n");
    vq4::KineticReactionFile file;
    ASSERT_TRUE(vq4::readKineticReactions(1, file));
    EXPECT_EQ(file.count, 2);
    EXPECT_EQ(file.rateForm, 4);
    ASSERT_EQ(file.reactions.size(), 2u);
    EXPECT_EQ(file.entries[0], 3);
    EXPECT_EQ(file.reactions[0].comp[2], 5);
    EXPECT_EQ(file.reactions[1].val[0][0], -2.0f);
    EXPECT_EQ(file.y[1], 0.0f);

    vq4::UNIT_REC reactor = unit(1);
    reactor.type = 25;
    reactor.params[19] = 2; // reactions
    reactor.params[3] = 4;  // the rate form of a rate table
    vq4::edit_kinetic_reactions(&reactor);
    EXPECT_EQ(get("U"), "2 4\n"
                        "1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 5.000000e+00\n"
                        "2\n"
                        "1 -1.000000e+00 1.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n"
                        "2 1.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n"
                        "6.000000e+00 7.000000e+00 8.000000e+00 9.000000e+00 1.000000e+01\n"
                        "1\n"
                        "2 -2.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n"
                        "2\n"
                        "5.000000e+02 1.000000e-01\n"
                        "7.000000e+02 3.000000e-01\n");

    reactor.params[19] = 500;
    vq4::edit_kinetic_reactions(&reactor);
    ASSERT_TRUE(vq4::readKineticReactions(1, file));
    EXPECT_EQ(file.count, 300);
    EXPECT_EQ(file.reactions.size(), 300u);
    EXPECT_EQ(file.reactions[1].comp[0], 2) << "the reactions of the file are kept";
}

// A compressor's curves: at most 10 curves; the rows of each curve closed up behind those with a
// flow; the single curve's rows without a flow dropped.
TEST_F(UnitSideFiles, CompressorCurvesAreClosedUp)
{
    vq4::UNIT_REC comp = unit(1);
    comp.type = 17;
    comp.params[1] = 5;  // curve mode
    comp.params[24] = 2; // curves
    {
        // Flow points (0, 5, 6), the first curve's efficiencies (a, b, c) = (0.1, 0.2, 0.3).
        float t[630] = {};
        t[1] = 5;
        t[2] = 6;
        t[20] = 1000;
        t[21] = 2000;
        t[30] = 0.1f;
        t[31] = 0.2f;
        t[32] = 0.3f;
        std::FILE* f = vq4::KVDIRfopen(1, "MP", "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(t, sizeof t, 1, f);
        std::fclose(f);
    }
    vq4::edit_performance_curves(&comp);
    {
        float t[630] = {};
        std::FILE* f = vq4::KVDIRfopen(1, "MP", "rb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fread(t, sizeof t, 1, f), 1u);
        std::fclose(f);
        EXPECT_EQ(t[0], 5.0f);
        EXPECT_EQ(t[1], 6.0f);
        EXPECT_EQ(t[2], 0.0f);
        EXPECT_EQ(t[30], 0.2f);
        EXPECT_EQ(t[31], 0.3f);
        EXPECT_EQ(t[32], 0.0f);
        EXPECT_EQ(t[20], 1000.0f);
        EXPECT_EQ(t[21], 2000.0f);
    }
    comp.params[24] = 12;
    vq4::edit_performance_curves(&comp);
    EXPECT_EQ(comp.params[24], 10.0f) << "at most 10 curves";

    comp.params[24] = 1;
    put("O", "0 0.5 100\n1000 0.7 2000\n2000 0.72 1900\n");
    tav::setQuickSheetEditor({});
    vq4::edit_performance_curves(&comp);
    EXPECT_EQ(get("O"), "1.000000e+03 7.000000e-01 2.000000e+03 \n"
                        "2.000000e+03 7.200000e-01 1.900000e+03 \n");
}

// The job's K table: read in the file's units (temperatures in F, pressure in psia); a
// temperature of 0, a component line too few or no file at all prints message 683 and the
// K-value model falls back to SRK.
TEST_F(UnitSideFiles, TheKTableFallsBackToSrkWhenItIsIncomplete)
{
    const std::string path = std::string(vq4::Get_Case_Code()) + ".KTB";
    ASSERT_TRUE(std::filesystem::exists(std::string(vq4::Get_Case_Code()) + ".TLK"))
        << "the case's files are in the working folder";
    const auto option = [](const char* (*label)(int), const std::string& text) {
        for (int o = 0; o < 20; ++o)
            if (text == label(o))
                return o;
        ADD_FAILURE() << text;
        return 0;
    };
    const int fahrenheit = option(&vq4::GetTemperatureStr, "F");
    const int psia = option(&vq4::GetPressureStr, "psia");
    const std::string head = "2 " + std::to_string(fahrenheit) + " " + std::to_string(psia) + "\n";
    const struct
    {
        const char* name;
        std::string text;
        bool read;
    } rows[] = {
        {"complete", head + "100\n100, 200\n3.5 4.5\n0.2 0.3\n", true},
        {"zero temperature", head + "100\n0 200\n3.5 4.5\n0.2 0.3\n", false},
        // The job's two components, one line.
        {"a component line short", head + "100\n100 200\n3.5 4.5\n", false},
        {"no file", "", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::filesystem::remove(path);
        if (!r.text.empty())
            std::ofstream(path) << r.text;
        vq4::SetModeK(6);
        host().clear();
        EXPECT_EQ(vq4::read_k_table(), r.read);
        EXPECT_EQ(vq4::GetModeK(), r.read ? 6 : 3);
        EXPECT_EQ(shown(vq4::engineMessage(683)), !r.read);
        if (r.read) {
            // 100 F and 200 F are 559.67 R and 659.67 R.
            ASSERT_EQ(npktab, 2);
            EXPECT_NEAR(ktabt[0], 559.67f, 1e-3f);
            EXPECT_NEAR(ktabt[1], 659.67f, 1e-3f);
            EXPECT_NEAR(prefktab, 100.0f, 1e-4f);
            EXPECT_EQ(ktabk[0][1], 4.5f);
            EXPECT_EQ(ktabk[1][0], 0.2f);
        }
    }
}

// Methane's ideal-gas enthalpy from 500 R to 600 R (277.8 K to 333.3 K): the JANAF heat capacities
// 35.0, 35.9 and 37.3 J/(mol K) at the ends and the middle give by Simpson's rule a mean of 35.98
// J/(mol K) = 8.60 Btu/(lbmol R), so 860 Btu/lbmol, by the polynomial and by the DIPPR form alike.
TEST_F(UnitSideFiles, AComponentsIdealGasEnthalpyByEitherForm)
{
    const short savedOption = CP_option;
    for (short option : {0, 1}) {
        SCOPED_TRACE(option);
        CP_option = option;
        if (option == 0) {
            EXPECT_EQ(vq4::comp_hideal(0, 0.0), 0.0) << "the polynomial's integral from 0";
        }
        const double dH = vq4::comp_hideal(0, 600.0) - vq4::comp_hideal(0, 500.0);
        EXPECT_NEAR(dH, 860.0, 0.015 * 860.0);
    }
    CP_option = savedOption;
}

// The job parameter file of the model and set: model 10 with set 2 ends in ".101", model 7 with
// set 0 or 1 in ".070". Without a "TSRK" file the TSRK model (24) falls back to SRK.
TEST_F(UnitSideFiles, TheInteractionFilesOfTheCasesModel)
{
    const std::string code = vq4::Get_Case_Code();
    char path[64];
    const struct
    {
        int model, set;
        const char* suffix;
    } rows[] = {{10, 2, ".101"}, {7, 0, ".070"}, {7, 1, ".070"}, {14, 3, ".142"}};
    for (const auto& r : rows) {
        vq4::SetModeK(r.model);
        vq4::SetBIPSet(r.set);
        vq4::bip_file_path(path, sizeof path);
        EXPECT_EQ(std::string(path), code + r.suffix) << r.model << " " << r.set;
    }
    vq4::SetModeK(24);
    vq4::read_tsrk();
    EXPECT_EQ(vq4::GetModeK(), 3);
}

// The BWRS constants of the case's model 33, by hand with R = 10.731 (ft3/lbmol, R):
// Tc 343 R, Vc 1.59, w 0.0115: A0 = (1.28438 - 0.920731 w) Vc Tc R = 7454.69, root 86.3406;
// B0 = (0.44369 + 0.115449 w) Vc = 0.707578; E0 = (0.00645 - 0.022143 w e^(-3.8 w)) Vc Tc^5 R,
// root 709036; d = (0.0732828 + 0.463492 w) Vc^2 Tc^2 R = 250911, cube root 63.0723;
// gamma = (0.544979 - 0.270896 w) Vc^2, root 1.170421. A critical volume of 200 (cm3/mol) is
// 200 / 62.43 = 3.203588 ft3/lbmol: with Tc 549.8 and w 0.0986, B0 = 1.457867 and A0 has the
// root 150.1998. Under SRK (3) nothing is computed.
TEST_F(UnitSideFiles, TheBwrsConstantsOfTheCasesComponents)
{
    ASSERT_NE(cmp[0], nullptr);
    ASSERT_NE(cmp[1], nullptr);
    cmp[0]->tc = 343.0f;
    cmp[0]->vc = 1.59f;
    cmp[0]->omega = 0.0115f;
    cmp[1]->tc = 549.8f;
    cmp[1]->vc = 200.0f;
    cmp[1]->omega = 0.0986f;
    vq4::SetModeK(33);
    vq4::bwrs_setup();
    ASSERT_NE(c_bwrs[0], nullptr);
    ASSERT_NE(c_bwrs[1], nullptr);
    EXPECT_NEAR(c_bwrs[0]->sqrtA0, 86.3406, 1e-3);
    EXPECT_NEAR(c_bwrs[0]->B0, 0.707578, 1e-5);
    EXPECT_NEAR(c_bwrs[0]->sqrtE0, 709036.0, 2.0);
    EXPECT_NEAR(c_bwrs[0]->cbrtD, 63.0723, 1e-3);
    EXPECT_NEAR(c_bwrs[0]->sqrtGamma, 1.170421, 1e-5);
    EXPECT_NEAR(cmp[1]->vc, 3.203588, 1e-5);
    EXPECT_NEAR(c_bwrs[1]->B0, 1.457867, 1e-5);
    EXPECT_NEAR(c_bwrs[1]->sqrtA0, 150.1998, 1e-3);
    ASSERT_NE(kbwrs, nullptr);
    EXPECT_FLOAT_EQ(kbwrs[0], 1.0f) << "a component with itself: k = 0";
    EXPECT_FLOAT_EQ(kbwrs[1], kbwrs[2]) << "the pair factors are symmetric";

    vq4::SetModeK(3);
    vq4::bwrs_setup();
    EXPECT_EQ(c_bwrs[0], nullptr);
    EXPECT_EQ(kbwrs, nullptr);
}

namespace {

void putFloat(CRUDE_IN& r, std::size_t at, float v)
{
    std::memcpy(r.bytes + at, &v, 4);
}
void putShort(CRUDE_IN& r, std::size_t at, short v)
{
    std::memcpy(r.bytes + at, &v, 2);
}
void writeTower(const CRUDE_IN& r)
{
    std::FILE* f = vq4::KVDIRfopen(1, "C", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(r.bytes, sizeof r.bytes, 1, f);
    std::fclose(f);
}

} // namespace

// The crude tower's editor on an existing record: a 20-stage column with strippers of 4 and 6
// stages stores 30 stages; stage records 1, 2 and 4 in use (3 empty) count 3; the estimate rows
// with a stage go to the "E" file.
TEST_F(UnitSideFiles, TheCrudeTowerEditorStoresItsStagesAndCounts)
{
    CRUDE_IN r {};
    putShort(r, 0, 2);
    putFloat(r, 10, 20.0f);
    putFloat(r, 330, 4.0f);
    putFloat(r, 430, 6.0f);
    for (int i : {0, 1, 3})
        putFloat(r, 3046 + 200 * std::size_t(i), 1.0f);
    putFloat(r, 5194, 5.0f);
    putFloat(r, 5198, 600.0f);
    putFloat(r, 5194 + 20, 0.0f);
    putFloat(r, 5194 + 40, 12.0f);
    writeTower(r);
    vq4::UNIT_REC tower = unit(1);
    tower.type = 12;
    vq4::edit_crude_tower(&tower);
    EXPECT_EQ(tower.params[1], 30.0f);
    EXPECT_EQ(unit(1).params[1], 30.0f) << "stored in the unit record too";
    CRUDE_IN back {};
    ASSERT_EQ(vq4::read_tower_record(1, &back), 0);
    short inUse = 0;
    std::memcpy(&inUse, back.bytes + 8, 2);
    EXPECT_EQ(inUse, 3);
    EXPECT_EQ(get("E"), "5 6.000000e+02 0.000000e+00 0.000000e+00 0.000000e+00 \n"
                        "12 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 \n");
}

// The crude tower's check on its record: two pump-arounds, a condenser and a reboiler need six
// targets; seven give E241 and message 145 with the excess of 1, six pass.
TEST_F(UnitSideFiles, TheCrudeTowersTargetsAgainstThoseItNeeds)
{
    CRUDE_IN r {};
    putShort(r, 2, 2);                // pump-arounds
    putFloat(r, 10, 20.0f);           // main column stages
    putFloat(r, 10 + 4 * 6, 5.0f);    // the feed stage
    putFloat(r, 74 + 4 * 5, 1.0f);    // a condenser
    putFloat(r, 74 + 4 * 6, 100.0f);  // its duty target
    putFloat(r, 210 + 4 * 1, 1.0f);   // a reboiler
    putFloat(r, 210 + 4 * 2, 100.0f); // its target
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = 1330 + 64 * std::size_t(i);
        putFloat(r, at, 3.0f + float(i)); // draw and return stages
        putFloat(r, at + 4, 2.0f + float(i));
        putFloat(r, at + 12, 50.0f); // rate target
        putFloat(r, at + 36, 30.0f); // duty target
        putFloat(r, at + 56, 1.0f);  // estimate
    }
    putFloat(r, 5046 + 4 * 7, 1.0f); // the estimate warnings off
    writeTower(r);
    vq4::UNIT_REC tower = unit(1);
    tower.type = 12;
    const auto check = [&](int expectedErrors) {
        host().clear();
        vq4::UNIT_REC record = tower;
        vq4::check_unit_input(&record);
        short errors = 0, warnings = 0;
        vq4::takeUnitCheckCounts(errors, warnings);
        EXPECT_EQ(errors, expectedErrors);
        EXPECT_EQ(record.params[1], 20.0f) << "the total stages";
    };
    check(0);
    putFloat(r, 210 + 4 * 3, 200.0f); // a second reboiler target: seven
    writeTower(r);
    check(1);
    EXPECT_TRUE(shown(tav::formatMessageText(vq4::engineMessage(241).c_str(), 1)));
    EXPECT_TRUE(shown(tav::formatMessageText(vq4::engineMessage(145).c_str(), 1)));
}

// The mass-transfer forms: empty packing values take their defaults; the tray form's choice
// stands for 0, 2 or 3 in parameter 61 (a stored 1 comes back as 0).
TEST_F(UnitSideFiles, TheMassTransferFormsKeepTheirCodes)
{
    vq4::UNIT_REC column = unit(1);
    column.type = 21;
    vq4::edit_mt_packing(&column);
    const float defaults[] = {25, 223, 12.4f, 25.9f, 18, 0.95f, 45};
    for (int k = 154; k <= 160; ++k)
        EXPECT_FLOAT_EQ(column.params[k - 1], defaults[k - 154]) << k;
    for (const auto& [stored, after] : {std::pair {1.0f, 0.0f}, {2.0f, 2.0f}, {3.0f, 3.0f}}) {
        column.params[60] = stored;
        vq4::edit_mt_tray(&column);
        EXPECT_EQ(column.params[60], after) << stored;
    }
    EXPECT_FLOAT_EQ(column.params[176], 0.11f);
    EXPECT_FLOAT_EQ(column.params[177], 0.5f);
}

// The vapour-association pairs: of seven valid lines the first five are kept; without the file
// the association is switched off. Without "WTRX" the water grid stays empty.
TEST_F(UnitSideFiles, TheAssociationPairsAndTheGrids)
{
    {
        std::ofstream f("VASS.UF");
        for (int k = 0; k < 7; ++k)
            f << (k % 2 == 0 ? 2 : 62) << " " << k << " " << 0.5 * k << " 1.5\n";
        f << "99 1 1 1\n";
    }
    mvass = 1;
    vq4::read_vass();
    ASSERT_NE(vassp, nullptr);
    EXPECT_EQ(mvass, 1);
    EXPECT_EQ(vassp->n, 5);
    EXPECT_EQ(vassp->id[4], 2);
    EXPECT_EQ(vassp->degree[4], 4);
    EXPECT_EQ(vassp->pos[1], 1) << "water is the job's second component";
    std::filesystem::remove("VASS.UF");
    mvass = 1;
    vq4::read_vass();
    EXPECT_EQ(mvass, 0);
    vq4::read_water_table();
    EXPECT_EQ(ntw, 0);
    EXPECT_EQ(npw, 0);
}

// The equilibrium reactor's 14-column sheet: a component missing from the file gets its atoms
// from the component data (water H2O: 2 in the hydrogen column, 1 in the oxygen column, the
// first two default elements); the file's own rows are kept.
TEST_F(UnitSideFiles, TheAtomSheetFillsMissingComponentsFromTheirElements)
{
    put("G", "heading\nheading\n   2    4   0   1   0   0   0   0   0   0   0   0   0   0   0\n");
    std::vector<float> seen;
    tav::setQuickSheetEditor([&seen](tav::QuickSheet& sheet) {
        EXPECT_EQ(sheet.name, "GATOM");
        EXPECT_EQ(sheet.cols, 14);
        seen.assign(sheet.table, sheet.table + sheet.rows * sheet.cols);
        return true;
    });
    vq4::UNIT_REC reactor = unit(1);
    reactor.type = 29;
    vq4::edit_atom_matrix(&reactor);
    ASSERT_EQ(seen.size(), 28u);
    EXPECT_EQ(seen[0], 4.0f);
    EXPECT_EQ(seen[2], 1.0f);
    EXPECT_EQ(seen[14], 2.0f) << "water's hydrogen";
    EXPECT_EQ(seen[15], 1.0f) << "water's oxygen";
    const std::string text = get("G");
    EXPECT_NE(text.find("  62    2   1   0"), std::string::npos) << text;
    EXPECT_EQ(vq4::atoms_missing(1), 0);
}

// The reactive-distillation file read and written back by its editor: rows of the stage table
// for stage 0 or beyond the column's stages are dropped, the reactions kept.
TEST_F(UnitSideFiles, TheReactiveDistillationFileDropsStagesOutsideTheColumn)
{
    put("W", "1 0 0 0 0 0 0 0 0\n"
             "2\n3 1.500000e+00\n9 2.000000e+00\n"
             "3\n0 1 \n3 1 \n99 1 \n"
             "1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 0 0\n"
             "1\n1 -1.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00\n");
    vq4::UNIT_REC column = unit(1);
    column.type = 21;
    column.params[1] = 5; // stages
    vq4::edit_reactive_distillation(&column);
    EXPECT_EQ(get("W"), "1 0 0 0 0 0 0 0 0\n"
                        "1\n3 1.500000e+00\n"
                        "1\n3 1 \n"
                        "1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 0 0\n"
                        "1\n1 -1.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 "
                        "0.000000e+00\n");
}

// The follow-up editors the unit input command calls after the main form of a column (types 20,
// 21, 27) and of an equilibrium reactor (29): each by the parameters that its unit's set-up
// reads (52 reactions, 55 or for a tower 108 the efficiency option, 56 the mass-transfer model; 8
// and 31 the reactor's element balance).
TEST_F(UnitSideFiles, TheColumnExtrasAndTheEquilibriumReactorsFollowUps)
{
    struct Case
    {
        short type;
        std::vector<std::pair<int, float>> params;
        std::vector<std::string> expected; ///< the editors that run
    };
    const std::vector<Case> cases = {
        {21, {{2, 5}, {52, 1}, {55, 1}, {56, 2}}, {"RINT", "OEFF", "MTTRAY"}},
        {21, {{2, 5}, {56, 1}}, {"MTPACK"}},
        {21, {{2, 5}, {55, 2}}, {}}, // component efficiencies: not kept by these editors
        {20, {{2, 5}, {108, 1}}, {"OEFF"}},
        {20, {{2, 5}, {55, 1}, {52, 1}, {56, 1}}, {}}, // a tower's 55 is a temperature
        {27, {{2, 5}, {55, 1}, {56, 2}}, {"OEFF"}},
        {29, {{8, 1}, {31, 0}}, {"GATOM"}},
        {29, {{8, 1}, {31, 1}}, {}},
        {29, {{8, 0}}, {}},
        {4, {{52, 1}, {55, 1}, {8, 1}}, {}},
    };
    std::vector<std::string> seen;
    tav::setQuickSheetEditor([&seen](tav::QuickSheet& sheet) {
        seen.push_back(sheet.name);
        return false;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        seen.clear();
        host().clear();
        vq4::UNIT_REC u = unit(1);
        u.type = c.type;
        std::fill(std::begin(u.params), std::end(u.params), 0.0f);
        for (const auto& [k, v] : c.params)
            u.params[k - 1] = v;
        vq4::edit_column_extras(&u);
        vq4::edit_equilibrium_reactions(&u);
        // The test has no form documents: each form run says its map is not found.
        for (const char* form : {"RINT", "MTTRAY", "MTPACK"})
            if (shown(std::string(form) + ".map not found"))
                seen.push_back(form);
        // Each editor is told by its first form or sheet; no other editor runs.
        for (const char* editor : {"RINT", "OEFF", "MTTRAY", "MTPACK", "GATOM"}) {
            const bool wanted =
                std::find(c.expected.begin(), c.expected.end(), editor) != c.expected.end();
            EXPECT_EQ(std::count(seen.begin(), seen.end(), editor) > 0, wanted)
                << editor << " in" << ::testing::PrintToString(seen);
        }
    }
}
