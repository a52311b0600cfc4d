// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's own stream and unit items and the table of unit-operation types.
#include "basekit/NkDataArray.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RellStreamData.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/legacycalc/RunControl.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(EquipTypes, CodesModelNamesAndTypesAgree)
{
    const struct
    {
        int type;
        const char *code, *model;
    } rows[] = {{-1, "PROD", "PRODUCT"},
                {0, "FEED", "FEED"},
                {4, "FLAS", "FLASH"},
                {20, "TOWR", "INSIDEOUT COLUMN"},
                {22, "ADD1", ""},
                {53, "LOOP", "LOOP"},
                {54, "SREC", "STREAM RECORDER"},
                {55, "BREA", "BATCH REAC"},
                {56, "DVSL", "DYNAMIC VESSEL"},
                {57, "DLAY", "TIME DELAY"},
                {58, "CVAL", "CONTROL VALVE"},
                {59, "PIDC", "PID CONTROLLER"},
                {60, "CALC", "CALCULATOR"},
                {61, "RAMP", "RAMP CONTROLLER"},
                {65, "EXCL", "EXCEL WORKBOOK"}};
    for (const auto& r : rows) {
        EXPECT_STREQ(GetEquipCategory(r.type), r.code) << r.type;
        EXPECT_STREQ(GetEquipModelName(r.type), r.model) << r.type;
        EXPECT_STREQ(GetEquipModelName(r.code), r.model) << r.code;
        if (*r.model) {
            EXPECT_EQ(GetEquipType(r.model), r.type) << r.model;
            EXPECT_STREQ(GetEquipCategory(r.model), r.code) << r.model;
        }
    }
    EXPECT_EQ(GetEquipModelName(66), nullptr);
    EXPECT_EQ(GetEquipModelName(-2), nullptr);
    EXPECT_EQ(GetEquipModelName("flas"), nullptr) << "codes compare exactly";
    EXPECT_EQ(GetEquipModelName("XXXX"), nullptr);
    EXPECT_EQ(GetEquipType("Flash"), 22) << "an unknown model is the first user-added type";
    EXPECT_EQ(GetEquipCategory("NO SUCH MODEL"), nullptr);
}

class EngineItems : public PreviousHome
{
};

TEST_F(EngineItems, StreamAndUnitItemsKeepEveryFieldThroughTheirArchive)
{
    const float values[5] = {1.5f, -2.25f, 3e10f, 0.0f, 7.0f};
    short table[40];
    for (int i = 0; i < 40; ++i)
        table[i] = static_cast<short>(i * 100 - 2000);
    const std::string path = m_home.path() + "/items.dat";
    {
        NkDataArray array;
        array.AddData(new RellStreamData(-3, values, table));
        EXPECT_EQ(array.Store(path), 1);
    }
    NkDataArray back;
    ASSERT_EQ(back.Load(path), 1);
    const auto* s = dynamic_cast<const RellStreamData*>(back.GetData(65500u, 1));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_word, -3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s->m_values[std::size_t(i)], values[i]);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(s->m_table[std::size_t(i)], table[i]);
    const std::unique_ptr<NkObject> copy(s->Clone());
    EXPECT_EQ(dynamic_cast<RellStreamData*>(copy.get())->m_table[39], table[39]);

    RellUnitOpData unit(1, 2, 3, 4, 5, 6, 7, 8, table);
    unit.m_savedThreePhase = 9;
    {
        NkDataArray array;
        array.AddData(new RellUnitOpData(unit));
        EXPECT_EQ(array.Store(path), 1);
    }
    NkDataArray units;
    ASSERT_EQ(units.Load(path), 1);
    const auto* u = dynamic_cast<const RellUnitOpData*>(units.GetData(65500u, 1));
    ASSERT_NE(u, nullptr);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(u->m_words[std::size_t(i)], i + 1);
    EXPECT_EQ(u->m_table[0], -2000);
    EXPECT_EQ(u->m_savedThreePhase, 0) << "the saved flags are not stored";
    const RellUnitOpData zero(0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(zero.m_table[17], 0);
}

namespace {

int unitThermoReloads = 0;

} // namespace

// A unit's own thermodynamic settings around its calculation: the overrides apply, the component
// data are reloaded only when a model or the set changes, and the saved flags come back.
TEST_F(EngineItems, AUnitsOwnThermodynamicsApplyAroundItsCalculation)
{
    vq4::ReinitializeRellsGlobals();
    vq4::caseSteps().loadComponentData = [] {
        ++unitThermoReloads;
        vq4::SetKAct(vq4::GetModeK() == 10 ? 1 : 0); // NRTL has activity coefficients
    };
    vq4::SetModeK(3);
    vq4::SetModeH(3);
    vq4::SetBIPSet(1);
    vq4::SetWaterImmiscibleFlag(1);
    vq4::Set3PhaseFlag(0);
    vq4::SetIgnoreElec(0);
    vq4::SaveOrigRellThermo();
    unitThermoReloads = 0;

    // No model of its own; free water off and three phases on by its overrides (n - 1).
    RellUnitOpData plain(0, 0, 0, 0, 1, 1, 2, 0, nullptr);
    plain.PrepareRellThermo();
    EXPECT_EQ(unitThermoReloads, 0) << "the same models: nothing reloaded";
    EXPECT_EQ(vq4::GetWaterImmiscibleFlag(), 0);
    EXPECT_EQ(vq4::Get3PhaseFlag(), 1);
    EXPECT_EQ(vq4::GetIgnoreElec(), 1);
    plain.RestoreRellThermo();
    EXPECT_EQ(vq4::GetWaterImmiscibleFlag(), 1);
    EXPECT_EQ(vq4::Get3PhaseFlag(), 0);
    EXPECT_EQ(vq4::GetIgnoreElec(), 0);

    // Its own K-value model, an activity model: switched, reloaded once, no free water.
    RellUnitOpData nrtl(10, 0, 0, 0, 0, 0, 0, 0, nullptr);
    nrtl.PrepareRellThermo();
    EXPECT_EQ(unitThermoReloads, 1);
    EXPECT_EQ(vq4::GetModeK(), 10);
    EXPECT_EQ(vq4::GetModeH(), 3) << "the job's enthalpy model";
    EXPECT_EQ(vq4::GetBIPSet(), 1);
    EXPECT_EQ(vq4::GetWaterImmiscibleFlag(), 0);
    nrtl.RestoreRellThermo();
    EXPECT_EQ(vq4::GetWaterImmiscibleFlag(), 1);
    EXPECT_EQ(vq4::GetModeK(), 10) << "the models come back with the job's original choice";

    // Model 25 has no free water even with the override asking for it.
    RellUnitOpData k25(25, 0, 0, 0, 0, 2, 0, 0, nullptr);
    k25.PrepareRellThermo();
    EXPECT_EQ(unitThermoReloads, 2);
    EXPECT_EQ(vq4::GetWaterImmiscibleFlag(), 0);
    k25.RestoreRellThermo();
    vq4::caseSteps().loadComponentData = nullptr;
    vq4::ReinitializeRellsGlobals();
}
