// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Unit parameters between internal and user units by unit type, the label files, and the
/// variables of a unit read and written by index.
#include "engine/unitparams.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/casefiles.h"
#include "engine/eqpvars.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/unitlabels.h"
#include "engine/workset.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class UnitParams : public tav::test::EngineJob
{
protected:
    void SetUp() override
    {
        EngineJob::SetUp();
        tav::allocateCurrentRecords();
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        tav::freshEngUnits(Ux);
        Ux.temperature = 3; // C
        Ux.heat = 10;       // kW
        Ux.flow = 1;        // kmol
        Ux.pressure = 4;    // bar
        Ux.liq_vol_rate = 1;
        Ux.vap_vol_rate = 1;
        Ux.liq_vol = 1;
        Set_Rate_Str();
    }
    void TearDown() override
    {
        tav::freshEngUnits(Ux);
        Set_Rate_Str();
        EngineJob::TearDown();
    }

    /// A unit of the type with 3 inlets and 3 outlets and parameters p[k] = value(k).
    template <class F>
    EBUFFER makeUnit(short id, short type, F value)
    {
        EBUFFER e {};
        e.type = type;
        const short conns[14] = {1, 2, 3, -4, -5, -6};
        std::memcpy(e.streams, conns, sizeof conns);
        for (int k = 2; k <= 250; ++k)
            e.params[k - 1] = float(value(k));
        Put_Unit_Rec(&e, id);
        Get_Unit_Rec(&e, id);
        return e;
    }
};

// Every unit type: the record conversion to user units and back, and the whole-array
// conversion through the type's label file and back, give the internal values again. Small
// whole numbers in every parameter select converting modes of the mode-dependent rows.
TEST_F(UnitParams, EveryUnitTypeConvertsToUserUnitsAndBack)
{
    int modeConverted = 0;  // types whose mode-dependent parameters changed units
    int labelConverted = 0; // types converted through a label file of the program folder
    for (short type = 1; type <= tav::MaxUnitType; ++type) {
        SCOPED_TRACE(neqname[type]);
        const EBUFFER internal =
            makeUnit(7, type, [](int k) { return k % 4 + 1 + 0.25 * (k > 60); });
        EBUFFER e = internal;
        unload_unit(&e);
        if (std::memcmp(e.params, internal.params, sizeof e.params) != 0)
            ++modeConverted;
        load_unit(&e);
        for (int k = 2; k <= 250; ++k)
            ASSERT_NEAR(e.params[k - 1], internal.params[k - 1],
                        2e-4 * std::fabs(internal.params[k - 1]) + 1e-6)
                << "parameter " << k;

        float src[251] = {}, user[251] = {}, back[251] = {};
        std::memcpy(&src[1], internal.params, sizeof internal.params);
        if (ConvertUspecToUserUnit(src, "", user, nullptr, nullptr) > 0)
            ++labelConverted;
        ConvertUspecToInternalUnit(user, back);
        for (int k = 2; k <= 250; ++k)
            ASSERT_NEAR(back[k], src[k], 2e-4 * std::fabs(src[k]) + 1e-6) << "parameter " << k;
    }
    // The 16 types of the mode-dependent table and the 54 label files of data/labels that give
    // a parameter a unit.
    EXPECT_EQ(modeConverted, 16);
    EXPECT_EQ(labelConverted, 54);
}

TEST_F(UnitParams, FlashConditionsFollowTheFlashMode)
{
    // p2 = 3: p3 a temperature, p4 a heat rate; p2 = 5: p3 a pressure; p2 = 0: neither.
    struct Case
    {
        float mode;
        double p3, p4;
    };
    // 671.67 R = 100 C; 3412.14 Btu/h = 1 kW (1 / 0.000293072).
    const Case cases[] = {{3.0f, 100.0, 1.0}, {5.0f, 671.67 * 1.0, 1.0}, {0.0f, 671.67, 3412.14}};
    for (const Case& c : cases) {
        EBUFFER e = makeUnit(3, 4, [](int) { return 0.0; });
        e.params[1] = c.mode;
        e.params[2] = 671.67f;
        e.params[3] = 3412.14f;
        unload_unit(&e);
        if (c.mode == 5.0f) {
            EXPECT_NEAR(e.params[2], Get_Pressure(671.67), 1e-3);
            EXPECT_NEAR(e.params[3], 1.0, 1e-4);
        } else {
            EXPECT_NEAR(e.params[2], c.p3, 1e-3);
            EXPECT_NEAR(e.params[3], c.p4, 1e-3);
        }
    }
}

// Every row of the mode-dependent parameter table: the engineering-unit code that each mode from
// -3 to 30 selects for each parameter of the row, as the unit parameter table of the engine's
// documentation lists it (with the reporting differences of the look-up: SCDS p17..p23 for any
// |mode| of 2 or more, SCDS p215..p235 and PIDC p45 not looked up, NODE flows reported as molar
// rates, RAMP p8 without the change to differences). No label file is found, so a parameter
// that no mode selects reports 0.
TEST_F(UnitParams, EveryModeOfEveryTableRowSelectsItsCode)
{
    Set_Prog_Path((jobDir + "nolabels/").c_str());
    nc = 4;
    // The map from controller variable types 0..22 to engineering-unit codes.
    const int variableCode[23] = {0, 1,  2,  3,  4,  5, 6,  7,  29, 30, 13, 22,
                                  0, 10, 14, 28, 15, 8, 11, 12, 23, 9,  0};
    constexpr int VarType = 1000; // a key that marks the mode as a variable type
    struct Row
    {
        const char* what;
        short type;
        std::vector<int> params;
        std::vector<int> modes; // the mode parameter of each parameter, or one for all
        bool absolute;
        std::map<int, int> codes; // mode -> code; VarType: through the variable-type map
        int otherwise;
        std::vector<std::pair<int, float>> presets;
    };
    auto range = [](int from, int to, int code) {
        std::map<int, int> m;
        for (int v = from; v <= to; ++v)
            m[v] = code;
        return m;
    };
    auto merge = [](std::map<int, int> a, const std::map<int, int>& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    auto steps = [](int from, int to, int step) {
        std::vector<int> v;
        for (int k = from; k <= to; k += step)
            v.push_back(k);
        return v;
    };
    const std::map<int, int> var {{VarType, 0}};
    std::map<int, int> stepCodes;
    for (int type = 0; type <= 22; ++type)
        stepCodes[type] = type == 2 ? 3 : type == 4 ? 5 : variableCode[type];
    const Row rows[] = {
        {"DIVI splits", 1, {3, 4, 5}, {2}, false, {{1, 1}, {3, 16}}, 0, {}},
        {"DIVI past the outlets", 1, {6}, {2}, false, {}, 0, {}},
        {"CSEP p4", 2, {4}, {3}, false, {{0, 2}, {3, 3}, {4, 3}}, 0, {}},
        {"CSEP p6", 2, {6}, {5}, false, {{0, 2}, {3, 3}, {4, 3}}, 0, {}},
        {"CSEP rates", 2, {50, 51, 52, 53}, {7}, false, {{1, 1}}, 0, {}},
        {"CSEP past nc", 2, {54}, {7}, false, {}, 0, {}},
        {"FLAS p3",
         4,
         {3},
         {2},
         false,
         {{2, 2}, {3, 2}, {7, 2}, {9, 2}, {10, 2}, {5, 4}, {6, 4}, {8, 4}},
         0,
         {}},
        {"FLAS p4", 4, {4}, {2}, false, {{1, 4}, {2, 4}, {10, 4}, {3, 6}, {5, 6}, {4, 2}}, 0, {}},
        {"VESL p3",
         16,
         {3},
         {2},
         false,
         {{2, 2}, {3, 2}, {7, 2}, {9, 2}, {10, 2}, {5, 4}, {6, 4}, {8, 4}},
         0,
         {}},
        {"VESL p4", 16, {4}, {2}, false, {{1, 4}, {2, 4}, {10, 4}, {3, 6}, {5, 6}, {4, 2}}, 0, {}},
        {"VESL rates", 16, {8, 9}, {6}, false, {{1, 1}, {2, 16}}, 0, {}},
        {"VESL past the outlets", 16, {10}, {6}, false, {}, 0, {}},
        {"LLVF p3", 9, {3}, {2}, false, merge(range(-3, 1, 2), {{3, 4}}), 0, {}},
        {"LLVF p4", 9, {4}, {2}, false, merge(range(-3, 2, 4), {{4, 2}}), 0, {}},
        {"PGEN p3 p4", 10, {3, 4}, {2}, false, {{2, 2}, {3, 2}, {7, 2}, {5, 4}, {6, 4}}, 0, {}},
        {"PGEN p5 p6", 10, {5, 6}, {2}, false, {{1, 4}, {2, 4}, {3, 6}, {5, 6}, {4, 2}}, 0, {}},
        {"LNGH inlets", 18, {4, 7, 10}, {3, 6, 9}, false, {{1, 2}, {3, 6}, {4, 3}, {5, 3}}, 0, {}},
        {"LNGH past the inlets", 18, {13}, {12}, false, {}, 0, {}},
        {"TOWR p17",
         20,
         {17},
         {16},
         false,
         {{2, 6}, {3, 2}, {4, 1}, {5, 1}, {10, 17}, {11, 16}, {18, 1}, {19, 16}},
         0,
         {}},
        {"TOWR p22",
         20,
         {22},
         {21},
         false,
         {{2, 6}, {3, 2}, {4, 1}, {5, 1}, {10, 17}, {11, 16}},
         0,
         {}},
        {"TOWR sides",
         20,
         {32, 33, 34, 35},
         {28, 29, 30, 31},
         true,
         {{2, 1}, {3, 1}, {5, 17}, {6, 16}, {8, 2}, {9, 2}},
         0,
         {}},
        {"TOWR p52",
         20,
         {52},
         {51},
         false,
         merge(range(22, 25, 2), {{1, 2},
                                  {2, 1},
                                  {3, 1},
                                  {5, 1},
                                  {6, 1},
                                  {8, 17},
                                  {9, 16},
                                  {19, 4},
                                  {20, 4},
                                  {27, 4},
                                  {28, 4}}),
         0,
         {{50, 1.0f}}},
        {"TOWR p52 without p50", 20, {52}, {51}, false, {}, 0, {}},
        {"SCDS p11",
         21,
         {11},
         {10},
         false,
         {{2, 6}, {3, 2}, {4, 1}, {5, 1}, {10, 16}, {11, 16}, {14, 1}, {15, 16}, {13, 29}},
         0,
         {}},
        {"SCDS p14",
         21,
         {14},
         {13},
         false,
         {{2, 6}, {3, 2}, {4, 1}, {5, 1}, {10, 16}, {11, 16}},
         0,
         {}},
        {"SCDS p17..p23", 21, {17, 19, 21, 23}, {106, 107, 108, 109}, true, range(2, 30, 1), 0, {}},
        {"SCDS p215..p235", 21, steps(215, 235, 4), steps(216, 236, 4), true, {}, 0, {}},
        {"SCDS p120",
         21,
         {120},
         {118},
         false,
         {{1, 2}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {4, 29}, {7, 29}},
         0,
         {}},
        {"EXTR", 27, {11, 13, 15, 17}, {106, 107, 108, 109}, true, range(2, 30, 1), 0, {}},
        // The holdups of a batch column: liquid volume, moles, mass.
        {"BATC", 50, {4, 5}, {6}, false, {{0, 23}, {1, 31}}, 32, {}},
        {"DVSL p29..p31",
         56,
         {29, 30, 31},
         {26, 27, 28},
         false,
         merge(range(-3, -1, 16), {{0, 1}, {1, 16}, {2, 29}}),
         0,
         {}},
        // Flow type 0 is a mole flow, 1 a mass flow, 2 a volume flow.
        {"DVSL p33",
         56,
         {33},
         {32},
         false,
         merge(range(-3, -1, 16), {{0, 1}, {1, 16}, {2, 30}}),
         0,
         {}},
        {"NODE p12..p24",
         63,
         steps(12, 24, 1),
         steps(25, 37, 1),
         false,
         {{0, 1}, {1, 16}, {2, 29}},
         0,
         {}},
        {"NODE p38..p50",
         63,
         steps(38, 50, 1),
         steps(51, 63, 1),
         false,
         {{0, 1}, {1, 16}, {2, 29}},
         0,
         {}},
        {"CONT p17", 15, {17}, {23}, false, var, 0, {}},
        {"CONT p5 p6", 15, {5, 6}, {49}, false, var, 0, {}},
        // The secant step is a difference: a temperature's and a pressure's convert as one.
        {"CONT p27", 15, {27}, {49}, false, stepCodes, 0, {}},
        {"PIDC", 59, {6, 20, 25, 26}, {14}, false, var, 0, {}},
        {"PIDC p45", 59, {45}, {14}, false, {}, 0, {}},
        {"PIDC p33 p34", 59, {33, 34}, {32}, false, {{2, 2}}, 0, {{14, 2.0f}}},
        {"RAMP p7 p8", 61, {7, 8}, {4}, false, var, 0, {{6, 2.0f}}},
        {"RAMP p31..p50", 61, steps(31, 50, 1), {4}, false, var, 0, {}},
        {"RAMP p52..p212", 61, steps(52, 212, 2), {4}, false, var, 0, {}},
    };
    for (const Row& row : rows)
        for (std::size_t i = 0; i < row.params.size(); ++i) {
            const int k = row.params[i];
            const int modeParam = row.modes.size() == 1 ? row.modes[0] : row.modes[i];
            for (int mode = -3; mode <= 30; ++mode) {
                EBUFFER e = makeUnit(7, row.type, [](int) { return 0.0; });
                for (const auto& [pk, value] : row.presets)
                    e.params[pk - 1] = value;
                e.params[modeParam - 1] = float(mode);
                Put_Unit_Rec(&e, 7);
                int expected = row.otherwise;
                if (row.codes.count(VarType))
                    expected = mode >= 0 && mode <= 22 ? variableCode[mode] : 0;
                else if (const auto it = row.codes.find(row.absolute ? std::abs(mode) : mode);
                         it != row.codes.end())
                    expected = it->second;
                EXPECT_EQ(GetEqpEngUnit(7, short(k)), expected)
                    << row.what << ": p" << k << " with p" << modeParam << " = " << mode;
            }
        }
}

TEST_F(UnitParams, TableCasesOfDividersSeparatorsControllersAndValves)
{
    // DIVI: p2 = 1.0 converts the three outlet splits as molar rates, p2 = 2.0 none.
    EBUFFER d = makeUnit(2, 1, [](int k) { return k == 2 ? 1.0 : 10.0; });
    unload_unit(&d);
    for (int k = 3; k <= 5; ++k)
        EXPECT_NEAR(d.params[k - 1], 4.5359237, 1e-5) << k; // 10 lbmol/h = 4.536 kmol/h
    EXPECT_EQ(d.params[5], 10.0f);
    d = makeUnit(2, 1, [](int k) { return k == 2 ? 2.0 : 10.0; });
    unload_unit(&d);
    EXPECT_EQ(d.params[2], 10.0f);

    // CSEP with p7 = 1 and nc = 4 converts p50..p53.
    nc = 4;
    EBUFFER s = makeUnit(2, 2, [](int k) { return k == 7 ? 1.0 : 10.0; });
    unload_unit(&s);
    EXPECT_NEAR(s.params[52], 4.5359237, 1e-5);
    EXPECT_EQ(s.params[53], 10.0f);

    // PIDC, temperature (p14 = 2), offsets (p32 = 1): set point 100 F and offset 10 F load as
    // 559.67 R and 10 R, not as a temperature.
    Ux.temperature = 2;
    EBUFFER p = makeUnit(4, 59, [](int) { return 0.0; });
    p.params[13] = 2.0f;
    p.params[31] = 1.0f;
    p.params[5] = 100.0f;
    p.params[32] = 10.0f;
    load_unit(&p);
    EXPECT_NEAR(p.params[5], 559.67, 1e-3);
    EXPECT_NEAR(p.params[32], 10.0, 1e-3);
    EXPECT_EQ(p.params[26], 4.0f); // defaults of a fresh controller
    EXPECT_EQ(p.params[27], 20.0f);

    // RAMP with p4 = 2, p6 = 2: p7 a temperature, p8 a difference; both reported as code 2.
    EBUFFER r = makeUnit(5, 61, [](int) { return 0.0; });
    r.params[3] = 2.0f;
    r.params[5] = 2.0f;
    r.params[6] = 100.0f;
    r.params[7] = 10.0f;
    Put_Unit_Rec(&r, 5);
    load_unit(&r);
    EXPECT_NEAR(r.params[6], 559.67, 1e-3);
    EXPECT_NEAR(r.params[7], 10.0, 1e-4);
    EXPECT_EQ(GetEqpEngUnit(5, 7), 2);
    EXPECT_EQ(GetEqpEngUnit(5, 8), 2);

    // A fresh control valve gets its defaults on its first conversion.
    EBUFFER v = makeUnit(6, 58, [](int) { return 0.0; });
    unload_unit(&v);
    EXPECT_EQ(v.params[2], 10.0f);
    EXPECT_EQ(v.params[4], 0.98f);
    EXPECT_EQ(v.params[12], 0.0625f);
    EXPECT_EQ(v.params[13], -0.25f);

    float src[251] = {}, dst[251] = {};
    dst[5] = 42.0f;
    EXPECT_EQ(ConvertUspecToInternalUnit(src, dst), 0);
    EXPECT_EQ(dst[5], 42.0f);
}

TEST_F(UnitParams, LabelFilesGiveCodesItemsAndCutLabels)
{
    makeUnit(8, 4, [](int) { return 0.0; });
    EXPECT_EQ(GetEqpEngUnit(8, 5), 6); // the drum's heat duty, from $FLAS.LAB
    EXPECT_EQ(GetEqpEngUnit(8, 6), 0); // the drum keeps nothing there
    EXPECT_EQ(GetEqpEngUnit(8, 9), 0);
    EXPECT_EQ(GetEqpEngUnit(0, 5), 0);

    char buffers[250][34];
    char* items[250];
    for (int i = 0; i < 250; ++i)
        items[i] = buffers[i];
    ASSERT_EQ(GetEqpItems(8, items), 4);
    EXPECT_STREQ(items[0], "  2 Flash mode");

    // A job's own label file: parameters 1, 2 and 5; a long label cut to 29 characters; the
    // second line empty ends the file.
    writeJobFile("$FLAS.LAB", "heading\n0 0 0 0 0 0 Unit id\n1 4 0 0 1 0 "
                              "A label that is far longer than twenty-nine\n4 2 0 0 1 0 T\n");
    ASSERT_EQ(GetEqpItems(8, items), 2);
    EXPECT_STREQ(items[0], "  2 A label that is far longer th");
    EXPECT_STREQ(items[1], "  5 T");
    writeJobFile("$FLAS.LAB", "heading\n\n1 4 0 0 1 0 P\n");
    EXPECT_EQ(GetEqpItems(8, items), 0);

    // A line longer than 500 characters is one entry, reported with the file's name; its rest is
    // not read as further entries.
    auto& host = dynamic_cast<tav::HeadlessHost&>(tav::host());
    host.clear();
    writeJobFile("$FLAS.LAB", "heading\n1 4 0 0 1 0 P" + std::string(600, ' ') +
                                  "3 7 0 0 1 0 garbage\n4 2 0 0 1 0 T\n");
    ASSERT_EQ(GetEqpItems(8, items), 2);
    EXPECT_EQ(std::string(items[0]).substr(0, 5), "  2 P");
    EXPECT_STREQ(items[1], "  5 T");
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_NE(host.boxes()[0].text.find("$FLAS.LAB line 2 is longer than 500"), std::string::npos)
        << host.boxes()[0].text;

    // Type 65 without a unit named reads the type's own file; a named file that is missing
    // with its folder is reported and leaves the labels as they were.
    SS_LAB lab {};
    readssd(65, &lab);
    EXPECT_STREQ(lab.label[0], "Number of values");
    auto& headless = dynamic_cast<tav::HeadlessHost&>(tav::host());
    EXPECT_EQ(Fill_SS_Labx((jobDir + "NOSUCH").c_str(), &lab, 1), 0);
    ASSERT_FALSE(headless.boxes().empty());
    EXPECT_EQ(headless.boxes().back().text, jobDir + "NOSUCH.LAB not found.");
    EXPECT_STREQ(lab.label[0], "Number of values");
    read_lab(65, &lab);
    EXPECT_STREQ(lab.label[0], "Number of values");

    // A label from an engine message: message 3135 starts with 0, so the entry of index 0 (here
    // none, the entry of index 1 keeps its label) takes the rest, cut to 29 characters.
    fh_msg = short(::open(TAV_PROGRAM_DIR "/DOROV.MSG", O_RDONLY));
    ASSERT_GE(fh_msg, 0);
    char text[100] = {};
    Get_Stri(3135, text);
    lab.index[5] = 0;
    get_lab(3135, &lab);
    EXPECT_EQ(std::string(lab.label[5]), std::string(text + 2, 29));
    EXPECT_STREQ(lab.label[0], "Number of values");
    ::close(fh_msg);
    fh_msg = -1;
}

TEST_F(UnitParams, VariablesByIndexMatchTheRecordInInternalAndUserUnits)
{
    EBUFFER e = makeUnit(9, 4, [](int k) { return 1.5 * k; });
    e.params[1] = 3.0f;      // mode 3: p3 temperature, p4 heat rate
    e.params[2] = 671.67f;   // 100 C
    e.params[4] = 341214.0f; // heat duty: 100 kW
    Put_Unit_Rec(&e, 9);
    for (short k = 1; k <= 250; ++k)
        ASSERT_EQ(GetEqpVarValue(9, k), double(e.params[k - 1])) << k;

    EXPECT_NEAR(GetEqpVarValueInUserUnit(9, 3), 100.0, 1e-3);
    EXPECT_NEAR(GetEqpVarValueInUserUnit(9, 4), Get_Heat_Rate(e.params[3]), 1e-4);
    EXPECT_NEAR(GetEqpVarValueInUserUnit(9, 5), Get_Heat_Rate(e.params[4]), 1e-5);
    EXPECT_NEAR(GetEqpVarValueInUserUnit(9, 9), e.params[8], 1e-6); // no unit: unchanged

    // Written in user units, stored once converted.
    EXPECT_EQ(PutEqpVarValueInUserUnit(9, 3, 50.0), 0);
    EXPECT_EQ(PutEqpVarValueInUserUnit(9, 5, 2.0), 0);
    Get_Unit_Rec(&e, 9);
    EXPECT_NEAR(e.params[2], (50.0 + 273.15) * 1.8, 1e-3);
    EXPECT_NEAR(e.params[4], Put_Heat_Rate(2.0), 1e-6 * Put_Heat_Rate(2.0));
    EXPECT_NEAR(GetEqpVarValueInUserUnit(9, 3), 50.0, 1e-3);

    EXPECT_EQ(PutEqpVarValue(9, 7, 5.0), 0);
    Get_Unit_Rec(&e, 9);
    EXPECT_EQ(e.params[6], 5.0f);
    EXPECT_EQ(PutEqpVarValue(9, 0, 5.0), 1);
    EXPECT_EQ(GetEqpVarValue(9, 251), 0.0);
    EXPECT_EQ(PutEqpVarValue(9, 251, 5.0), 0);
}

TEST_F(UnitParams, FileVariablesOfColumnsAndBatchSteps)
{
    makeUnit(10, 20, [](int) { return 0.0; });
    EXPECT_EQ(GetEqpVarValue(10, 700), 0.0);
    Put_DCOLM_Var(10, 701, 12.5);
    EXPECT_EQ(GetEqpVarValue(10, 701), 12.5);
    EXPECT_EQ(Get_DCOLM_Var(10, 714), 0.0);

    // Batch column: index 71 is item 0 (a whole number) of step 2.
    makeUnit(11, 50, [](int) { return 0.0; });
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(11, "B", &notEmpty);
    ASSERT_GE(fd, 0);
    unsigned char steps[2 * 1332] = {};
    ASSERT_EQ(::write(fd, steps, sizeof steps), ssize_t(sizeof steps));
    ::close(fd);
    EXPECT_EQ(PutEqpVarValue(11, 71, 7.9), 0);
    EXPECT_EQ(GetEqpVarValue(11, 71), 7.0);          // truncated toward zero
    EXPECT_EQ(get_dtime(11, 2), 1.0f);               // a step time of 0 counts as 1
    EXPECT_EQ(GetEqpVarValue(11, 51 + 20 * 9), 0.0); // step 10 is not in the file
}

} // namespace
