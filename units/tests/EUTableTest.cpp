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
        {45, 5},  {46, 13}, {39, 7}, {20, 8},  {31, 3}, {32, 3}, {34, 5},  {36, 5},
        {35, 10}, {27, 5},  {6, 13}, {7, 13},  {1, 6},  {10, 5}, {25, 5},  {16, 6},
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
    Ux.pressure = 15; // MPa G: no pressure difference option of that index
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
    EXPECT_EQ(GetCurrentEUOption(5), 4); // kept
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
