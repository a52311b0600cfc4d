// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit table's operations, its current options and their synchronisation with the engine's
/// unit settings, and the conversions and display texts of the option classes.
#include "units/EUTable.h"

#include "engine/EngUnits.h"
#include "platform/Error.h"
#include "platform/Host.h"
#include "testing/TempHome.h"
#include "units/VQ_EUTableEntry.h"
#include "units/VQ_EUUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

/// A freshly built table, the molecular weight at 1 and an empty message log for every test.
class EUTable : public testing::Test
{
protected:
    void SetUp() override
    {
        InitEUTable();
        SetEUMolWeight(1.0);
    }
    void TearDown() override
    {
        SetEUMolWeight(1.0);
        InitEUTable();
    }

    static const VQ_EUTableEntry& entry(int euID)
    {
        const VQ_EUTableEntry* e = FindEUTableEntry(euID);
        EXPECT_NE(e, nullptr) << "euID " << euID;
        return *e;
    }

    static std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : tav::headlessHost().boxes())
            texts.push_back(box.text);
        return texts;
    }

    tav::test::TempHome m_home;
};

TEST_F(EUTable, HoldsTheQuantitiesInTheirSharedOrder)
{
    // Table positions are shared with stored option arrays: euID and option count per position.
    const int expected[][2] = {
        {0, 1},   {40, 7},  {42, 6}, {2, 4},   {3, 4},  {4, 16}, {5, 15},  {23, 7},
        {29, 21}, {17, 3},  {43, 3}, {30, 12}, {13, 8}, {22, 2}, {33, 13}, {44, 13},
        {38, 10}, {9, 5},   {28, 7}, {14, 9},  {15, 4}, {41, 5}, {12, 5},  {11, 5},
        {24, 5},  {8, 5},   {19, 3}, {21, 2},  {37, 5}, {18, 2}, {26, 2},  {47, 2},
        {45, 5},  {46, 13}, {39, 7}, {20, 8},  {31, 3}, {32, 3}, {34, 6},  {36, 5},
        {35, 12}, {27, 5},  {6, 13}, {7, 13},  {1, 6},  {10, 6}, {25, 5},  {16, 6},
    };
    ASSERT_EQ(GetEUTableCount(), 48);
    for (int p = 0; p < 48; ++p) {
        const VQ_EUTableEntry* e = GetEUTableEntryAt(p);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->euID, expected[p][0]) << "position " << p;
        EXPECT_EQ(e->GetOptionCount(), expected[p][1]) << "position " << p;
    }
    EXPECT_EQ(GetEUTableEntryAt(-1), nullptr);
    EXPECT_EQ(GetEUTableEntryAt(48), nullptr);
    EXPECT_EQ(entry(4).nameID, 42021);
    EXPECT_EQ(entry(4).key, "PRES");
    EXPECT_EQ(entry(46).key, "");
}

TEST_F(EUTable, CurrentOptionsAfterLoadAndTheirBounds)
{
    EXPECT_EQ(GetCurrentEUOption(40), 3); // sec
    EXPECT_EQ(GetCurrentEUOption(42), 3); // lb
    EXPECT_EQ(GetCurrentEUOption(2), 0);
    EXPECT_EQ(GetCurrentEUOption(48), -1);
    EXPECT_EQ(FindEUTableEntry(48), nullptr);
    EXPECT_EQ(SetCurrentEUOption(48, 0), 0);

    EXPECT_EQ(SetCurrentEUOption(4, 16), 0);
    EXPECT_EQ(GetCurrentEUOption(4), 0);
    EXPECT_EQ(SetCurrentEUOption(4, -1), 0);
    EXPECT_EQ(SetCurrentEUOption(4, 15), 1);
    EXPECT_EQ(GetCurrentEUOption(4), 15);
}

TEST_F(EUTable, SetCurrentOptionsByPosition)
{
    // Ten elements reach positions 0 to 9 only; an element that is no option of its entry is
    // skipped (position 0, "No Units", has one option).
    const std::vector<int> ten = {5, 2, 1, 3, 2, 9, 14, 6, 20, 2};
    EXPECT_EQ(SetCurrentEUOptions(ten.data(), 10), 0);
    EXPECT_EQ(GetCurrentEUOption(0), 0);
    EXPECT_EQ(GetCurrentEUOption(40), 2);
    EXPECT_EQ(GetCurrentEUOption(42), 1);
    EXPECT_EQ(GetCurrentEUOption(5), 14);
    EXPECT_EQ(GetCurrentEUOption(17), 2);
    EXPECT_EQ(GetCurrentEUOption(43), 0); // position 10 untouched

    std::vector<int> all(60, 1);
    all[5] = 99; // not a PRES option: PRES keeps 9
    EXPECT_EQ(SetCurrentEUOptions(all.data(), 60), 1);
    EXPECT_EQ(GetCurrentEUOption(4), 9);
    EXPECT_EQ(GetCurrentEUOption(16), 1); // last position
    EXPECT_EQ(SetCurrentEUOptions(nullptr, 0), 0);
}

TEST_F(EUTable, SyncFollowsTheEnginesUnitSettings)
{
    const ENGU saved = Ux;
    Ux = ENGU {};
    Ux.time = 1;      // min
    Ux.flow = 4;      // kg
    Ux.pressure = 15; // MPa G: a pressure difference in MPa
    Ux.mass_heat = 7; // J/kg: a mass basis the molar enthalpies do not have
    Ux.heat = 4;      // kJ
    Ux.work = 10;     // kW
    Ux.liq_den = 3;
    Ux.length = 2;
    Ux.htc = 2;
    SetCurrentEUOption(5, 4);
    SetCurrentEUOption(34, 2);
    SetCurrentEUOption(10, 3);
    SetCurrentEUOption(36, 4);

    EXPECT_EQ(SyncEUOptionsFromEngine(), 1);
    EXPECT_EQ(GetCurrentEUOption(40), 1);
    EXPECT_EQ(GetCurrentEUOption(42), 4);
    EXPECT_EQ(GetCurrentEUOption(1), 1);  // MOLE in kmol per time
    EXPECT_EQ(GetCurrentEUOption(16), 4); // MASS in kg per time
    EXPECT_EQ(GetCurrentEUOption(4), 15);
    EXPECT_EQ(GetCurrentEUOption(5), 6); // MPa
    EXPECT_EQ(GetCurrentEUOption(35), 7);
    EXPECT_EQ(GetCurrentEUOption(34), 2); // kept
    EXPECT_EQ(GetCurrentEUOption(10), 3); // kept
    EXPECT_EQ(GetCurrentEUOption(36), 0); // always the base unit
    for (const int heatLike : {33, 6, 46})
        EXPECT_EQ(GetCurrentEUOption(heatLike), 4) << heatLike;
    for (const int powerLike : {7, 44})
        EXPECT_EQ(GetCurrentEUOption(powerLike), 10) << powerLike;
    for (const int density : {13, 20})
        EXPECT_EQ(GetCurrentEUOption(density), 3) << density;
    for (const int len : {11, 25})
        EXPECT_EQ(GetCurrentEUOption(len), 2) << len;
    for (const int htc : {9, 37})
        EXPECT_EQ(GetCurrentEUOption(htc), 2) << htc;

    Ux.flow = 1; // kmol
    SyncEUOptionsFromEngine();
    EXPECT_EQ(GetCurrentEUOption(42), 1);
    EXPECT_EQ(GetCurrentEUOption(1), 1);
    EXPECT_EQ(GetCurrentEUOption(16), 4);

    // A flow code outside the six units is no setting: MASS must not fall back to a molar unit.
    Ux.flow = -1;
    SyncEUOptionsFromEngine();
    EXPECT_EQ(GetCurrentEUOption(42), 1);
    EXPECT_EQ(GetCurrentEUOption(1), 1);
    EXPECT_EQ(GetCurrentEUOption(16), 4);

    // The molecular weights of a formula are never taken from the settings.
    SetCurrentEUOption(31, 2);
    SyncEUOptionsFromEngine();
    EXPECT_EQ(GetCurrentEUOption(31), 2);
    Ux = saved;
}

// Every code of every engine unit setting: after the synchronisation each quantity of the table
// shows the engine's unit, so that its conversions to and from the base unit agree with the
// engine's own accessors for that quantity (the two lists carry their factors to different
// digits: 1e-3 relative, far below any two units of one quantity that differ). Mass rates and
// diameters have another base in the engine (lb/h without the molecular weight, inches): for
// them the units are compared relative to the setting's first code.
TEST_F(EUTable, EveryEngineCodeOfEveryQuantitySelectsTheSameUnit)
{
    using Accessor = double (*)(double);
    struct Row
    {
        const char* what;
        std::int16_t ENGU::*field;
        int first, last; // the engine codes of the setting that the quantity shows
        int euID;
        Accessor get, put; // the engine's conversions from and to internal units
        bool relative = false;
    };
#define ENG(code)                                                                                  \
    [](double x) { return Get_Eng_Field(x, code); }, [](double x) { return Put_Eng_Field(x, code); }
#define FN(get, put)                                                                               \
    [](double x) { return double(get(x)); }, [](double x) { return double(put(x)); }
    const Row rows[] = {
        {"TIME", &ENGU::time, 0, 6, 40, ENG(40)},
        {"MOLE", &ENGU::flow, 0, 2, 1, FN(Get_Mole_Rate, Put_Mole_Rate)},
        {"MASS", &ENGU::flow, 3, 5, 16, FN(Get_Mass_Rate, Put_Mass_Rate), true},
        {"TEMP", &ENGU::temperature, 0, 3, 2, ENG(2)},
        {"DELTAT", &ENGU::temperature, 0, 3, 3, ENG(3)},
        {"PRES", &ENGU::pressure, 0, 15, 4, ENG(4)},
        {"DELTAP", &ENGU::pressure, 0, 15, 5, ENG(5)},
        {"VOL", &ENGU::liq_vol, 0, 6, 23, ENG(23)},
        {"ILV", &ENGU::liq_vol, 0, 6, 39, ENG(39)},
        {"LVRATE", &ENGU::liq_vol_rate, 0, 18, 29, ENG(29)},
        {"CRUDE", &ENGU::crude_rate, 0, 2, 17, ENG(17)},
        {"VAPVOL", &ENGU::vap_vol, 0, 2, 43, FN(Get_Vap_Vol, Put_Vap_Vol)},
        {"VVRATE", &ENGU::vap_vol_rate, 0, 9, 30, ENG(30)},
        {"LDEN", &ENGU::liq_den, 0, 7, 13, ENG(13)},
        {"SVOL", &ENGU::liq_den, 0, 7, 20, ENG(20)},
        {"VDEN", &ENGU::vap_den, 0, 1, 22, ENG(22)},
        {"HEAT", &ENGU::heat, 0, 12, 33, ENG(33)},
        {"QRATE", &ENGU::heat, 0, 12, 6, ENG(6)},
        {"WORK", &ENGU::work, 0, 12, 7, ENG(7)},
        {"Power", &ENGU::work, 0, 12, 44, FN(Get_Work, Put_Work)},
        {"HEATCAP", &ENGU::mass_cp, 0, 9, 38, ENG(38)},
        {"SPHC", &ENGU::mass_heat, 0, 11, 35, ENG(35)},
        {"MOLEHC", &ENGU::mass_heat, 0, 4, 34, ENG(34)},
        {"MOLEHC kJ/gmol", &ENGU::mass_heat, 10, 10, 34, ENG(34)},
        {"HREAC", &ENGU::mass_heat, 0, 4, 10, ENG(10)},
        {"HREAC kJ/gmol", &ENGU::mass_heat, 10, 10, 10, ENG(10)},
        {"HTC", &ENGU::htc, 0, 4, 9, ENG(9)},
        {"FOULF", &ENGU::htc, 0, 4, 37, ENG(37)},
        {"TCOND", &ENGU::tc, 0, 6, 28, ENG(28)},
        {"VISC", &ENGU::visc, 0, 8, 14, ENG(14)},
        {"ST", &ENGU::surften, 0, 3, 15, ENG(15)},
        {"THICK", &ENGU::thickness, 0, 4, 41, FN(Get_Thickness, Put_Thickness)},
        {"DIA", &ENGU::diameter, 0, 4, 12, ENG(12), true},
        {"LEN", &ENGU::length, 0, 4, 11, ENG(11)},
        {"MRES", &ENGU::length, 0, 4, 25, ENG(25)},
        {"VEL", &ENGU::velocity, 0, 4, 24, ENG(24)},
        {"AREA", &ENGU::area, 0, 4, 8, ENG(8)},
        {"SOL", &ENGU::solub, 0, 2, 19, ENG(19)},
        {"DMOMENT", &ENGU::dm, 0, 1, 21, ENG(21)},
        {"CAKE", &ENGU::cake_r, 0, 1, 18, ENG(18)},
        {"PACKDP", &ENGU::packing_dp, 0, 1, 26, ENG(26)},
    };
#undef ENG
#undef FN
    const ENGU saved = Ux;
    constexpr double Mw = 18.015;
    Set_Form_MW(float(Mw));
    SetEUMolWeight(Mw);
    struct Shown
    {
        double toUser, toBase, get, put;
    };
    // The table's and the engine's conversions of two values with the setting at a code.
    auto shown = [](const Row& row, int code, double internal, double user) {
        tav::freshEngUnits(Ux);
        Ux.time = 1; // min: the rates per time follow it
        Ux.*row.field = std::int16_t(code);
        SyncEUOptionsFromEngine();
        const VQ_EUTableEntry* e = FindEUTableEntry(row.euID);
        const int option = GetCurrentEUOption(row.euID);
        return Shown {e->OptionToUser(internal, option), e->OptionToBase(user, option),
                      row.get(internal), row.put(user)};
    };
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-3 * std::fabs(b) + 1e-9; };
    int checked = 0;
    for (const Row& row : rows)
        for (int code = row.first; code <= row.last; ++code) {
            for (const double internal : {777.7, 3.25}) {
                const double user = double(row.get(internal));
                Shown at = shown(row, code, internal, user);
                const std::string where =
                    std::string(row.what) + " code " + std::to_string(code) + " shown as " +
                    entry(row.euID).GetOptionName(GetCurrentEUOption(row.euID));
                if (row.relative) {
                    const Shown first = shown(row, row.first, internal, user);
                    at = {at.toUser / first.toUser, at.toBase / first.toBase, at.get / first.get,
                          at.put / first.put};
                }
                EXPECT_TRUE(near(at.toUser, at.get)) << where << ": " << at.toUser << " " << at.get;
                EXPECT_TRUE(near(at.toBase, at.put)) << where << ": " << at.toBase << " " << at.put;
            }
            ++checked;
        }
    EXPECT_EQ(checked, 275);
    Set_Form_MW(0.0f);
    Ux = saved;
}

TEST_F(EUTable, OptionNamesAndTheirErrors)
{
    EXPECT_STREQ(entry(20).GetOptionName(3), "m3/kg");
    EXPECT_STREQ(entry(20).GetOptionName(7), "Imp gal/lb");
    EXPECT_STREQ(entry(25).GetOptionName(0), "1/ft");
    EXPECT_STREQ(entry(39).GetOptionName(6), "1/Imp gal");
    ASSERT_EQ(GetCurrentEUOption(40), 3);
    EXPECT_STREQ(entry(1).GetOptionName(4), "kg/sec");
    EXPECT_STREQ(entry(16).GetCurrentOptionName(), "lbmol/sec");
    SetCurrentEUOption(40, 0);
    EXPECT_STREQ(entry(6).GetOptionName(0), "Btu/h");
    SetCurrentEUOption(40, 1);
    EXPECT_STREQ(entry(6).GetOptionName(0), "Btu/min");
    EXPECT_TRUE(boxTexts().empty());

    EXPECT_STREQ(entry(2).GetOptionName(-1), "");
    EXPECT_STREQ(entry(2).GetOptionName(4), "");
    EXPECT_EQ(boxTexts(), std::vector<std::string>(2, "Unit option is out of range."));

    const VQ_EUFactor badName("/ft", 1, 1);
    badName.GetDisplayString();
    EXPECT_EQ(boxTexts().back(), "Unit display string error.");
    EXPECT_THROW(entry(2).OptionToUser(1, 4), tav::Error);
}

TEST_F(EUTable, CompoundUnitWithZeroIdIsReported)
{
    const VQ_EU_2 both(0, 0, -3);
    const VQ_EU_2 one(42, 0, 2);
    EXPECT_EQ(both.firstOption, -1);
    EXPECT_EQ(one.firstOption, 2);
    EXPECT_EQ(one.firstID, 0);
    EXPECT_EQ(one.secondInverse, 0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> {"VQ_EU_2 Error: Both euIDs are zero.",
                                                     "VQ_EU_2 Error: One euID is zero."}));
}

TEST_F(EUTable, UnknownQuantityGetsNoOptions)
{
    EXPECT_EQ(CreateEUTableEntry(48, 42001, "X")->GetOptionCount(), 0);
    EXPECT_EQ(CreateEUTableEntry(-1, 42001, "X")->GetOptionCount(), 0);
    // Quantities that share a list get objects of their own.
    EXPECT_NE(entry(6).options[0].get(), entry(7).options[0].get());
}

TEST_F(EUTable, ShiftedScalesSnapToZero)
{
    const VQ_EUTableEntry& temp = entry(2);
    // 491.67 R * (5/9) - 273.15 leaves 5.7e-14 in doubles, shown as exactly 0 C.
    EXPECT_EQ(temp.OptionToUser(491.67, 3), 0.0);
    EXPECT_DOUBLE_EQ(temp.OptionToBase(100, 3), 671.67);
    EXPECT_DOUBLE_EQ(temp.OptionToBase(32, 2), 491.67);
    EXPECT_EQ(entry(4).OptionToUser(14.69595, 2), 0.0); // 1e-5 psig
    EXPECT_NEAR(entry(4).OptionToUser(14.69604, 2), 1e-4, 1e-12);
    EXPECT_EQ(entry(3).OptionToUser(9, 3), 5.0); // a difference has no shift
}

TEST_F(EUTable, MolecularWeightOptions)
{
    const VQ_EUTableEntry& flow = entry(42);
    EXPECT_DOUBLE_EQ(flow.OptionToUser(1, 4), 0.45359237);
    ASSERT_EQ(SetEUMolWeight(18.015), 1);
    // 0.45359237 kg/lb x 18.015 lb/lbmol, by hand.
    EXPECT_NEAR(flow.OptionToUser(1, 4), 8.17146654555, 1e-10);
    EXPECT_NEAR(flow.OptionToBase(8.17146654555, 4), 1.0, 1e-12);
    // 1000 Btu/lbmol x 2.326 kJ/kg per Btu/lb / 18.015 lb/lbmol.
    EXPECT_NEAR(entry(35).OptionToUser(1000, 6), 129.1146447359024, 1e-9);

    ASSERT_EQ(SetEUMolWeight(2), 1);
    ASSERT_EQ(GetCurrentEUOption(40), 3);
    EXPECT_DOUBLE_EQ(entry(1).OptionToUser(3600, 3), 2.0); // 3600 lbmol/h = 2 lb/sec at MW 2
    EXPECT_DOUBLE_EQ(entry(6).OptionToUser(1, 3), 1055.056 / 3600);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double bad : {0.0, -5.0, nan}) {
        EXPECT_EQ(SetEUMolWeight(bad), 0);
        EXPECT_EQ(GetEUMolWeight(), 2.0);
    }
    EXPECT_EQ(SetEUMolWeight(44.01), 1);
    EXPECT_EQ(GetEUMolWeight(), 44.01);
}

TEST_F(EUTable, QuantitiesThatNeedTheMolecularWeight)
{
    std::vector<int> needing;
    for (int p = 0; p < GetEUTableCount(); ++p) {
        if (GetEUTableEntryAt(p)->NeedsMolWeight())
            needing.push_back(GetEUTableEntryAt(p)->euID);
    }
    // FLOW and its per-time forms MOLE and MASS, and the per-mass enthalpies and heat capacities.
    EXPECT_EQ(needing, (std::vector<int> {42, 38, 35, 1, 16}));
}

TEST_F(EUTable, ReloadKeepsNothingOfThePreviousTable)
{
    SetCurrentEUOption(2, 3);
    FreeEUTable();
    EXPECT_EQ(GetEUTableCount(), 0);
    EXPECT_EQ(GetCurrentEUOption(2), -1);
    InitEUTable();
    InitEUTable();
    EXPECT_EQ(GetEUTableCount(), 48);
    EXPECT_EQ(GetCurrentEUOption(2), 0);
}

} // namespace
