// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Single values by quantity code and the shared run-control flags: stop requests, time scale,
/// schedule time step, recalculation marks and the read-only switch of dynamic runs.
#include "engine/QuantityCodes.h"

#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/tests/EngineJobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class QuantityCodes : public testing::Test
{
protected:
    void SetUp() override
    {
        // A metric unit set with gauge pressure, kW and minutes, so every code converts.
        tav::freshEngUnits(Ux);
        Ux.time = 1;
        Ux.flow = 1;
        Ux.temperature = 3;
        Ux.pressure = 9;
        Ux.heat = 10;
        Ux.work = 10;
        Ux.liq_vol_rate = 9;
        Ux.vap_vol_rate = 3;
        Ux.liq_den = 3;
        Ux.vap_den = 1;
        Ux.mass_heat = 1;
        Ux.visc = 6;
        Ux.tc = 1;
        Ux.surften = 2;
        Ux.area = 1;
        Ux.length = 2;
        Ux.diameter = 4;
        Ux.liq_vol = 3;
        Ux.htc = 2;
        Ux.crude_rate = 1;
        Set_Rate_Str();
    }
    void TearDown() override
    {
        tav::freshEngUnits(Ux);
        Set_Rate_Str();
    }
};

TEST_F(QuantityCodes, ShowAndPutAreInverseForEveryCode)
{
    for (short code = 1; code <= 22; ++code) {
        const double internal = 123.4;
        const double shown = Var_Show(internal, code);
        EXPECT_NEAR(Var_Put(shown, code), internal, 2e-5 * internal) << "code " << code;
        if (code != 3 && code != 5 && code != 13 && code != 16) {
            EXPECT_NE(shown, internal) << "code " << code << " converts in a metric set";
        }
    }
    EXPECT_EQ(Var_Show(5.5, 0), 5.5);
    EXPECT_EQ(Var_Put(5.5, 23), 5.5);
}

TEST_F(QuantityCodes, HeatRatePerTemperatureDifference)
{
    // 1 Btu/(h R) = 1055.056 J / 3600 s per 5/9 K = 0.52753 W/K (NIST SP 811 B.8).
    EXPECT_NEAR(Var_Show(1.0, 12), 1055.05585262 / 3600.0 / (5.0 / 9.0) / 1000.0, 5e-8);
    EXPECT_NEAR(Var_Put(Var_Show(7.0, 12), 12), 7.0, 1e-6);
}

TEST_F(QuantityCodes, UserEquationCriticalConstantsInSI)
{
    // Water: Tc 647.096 K = 1164.7728 R; Pc 22.064 MPa = 3200.1 psia (NIST Chemistry WebBook).
    LoadUsrEqnCrit(1164.7728, 22.064e6 / 6894.757, 14.69595);
    EXPECT_NEAR(UsrEqnTc, 647.096, 1e-6);
    EXPECT_NEAR(UsrEqnPc, 22.064e6, 22.064e6 * 1e-6);
    EXPECT_NEAR(UsrEqnPres, 101325.0, 0.5);
}

TEST(RunFlags, TimeScaleRejectsNegativeValues)
{
    EXPECT_EQ(SetOTSTimeScale(2.5), 0);
    EXPECT_EQ(SetOTSTimeScale(-1.0), 1);
    EXPECT_EQ(GetOTSTimeScale(), 2.5);
    EXPECT_EQ(SetOTSTimeScale(0.0), 0);
}

TEST(RunFlags, ReadOnlyOnlyInADynamicRunPastTimeZero)
{
    Dynamics = 0;
    system_time = 10.0f;
    EXPECT_EQ(SS_Prot(), 0);
    Dynamics = 1;
    system_time = 0.0f;
    EXPECT_EQ(SS_Prot(), 0);
    system_time = 0.5f;
    EXPECT_EQ(SS_Prot(), 1);
    Dynamics = 0;
    system_time = 0.0f;
}

TEST(RunFlags, ScheduleTimeStepOfTheCurrentEntry)
{
    EXPECT_EQ(GetDynamicTimeStep(), 0.0);
    DYNA_SCHEDULE schedule {};
    schedule.nentries = 3;
    schedule.time_step[0] = 0.5f;
    schedule.time_step[1] = 1.0f;
    schedule.time_step[2] = 2.0f;
    schedule.current = 1;
    dyna_sch = &schedule;
    EXPECT_EQ(GetDynamicTimeStep(), 1.0);
    schedule.current = 7; // past the last entry: the last entry's step
    EXPECT_EQ(GetDynamicTimeStep(), 2.0);
    schedule.current = -2;
    EXPECT_EQ(GetDynamicTimeStep(), 0.5);
    dyna_sch = nullptr;
}

int s_timerStops = 0;
void stopTimer()
{
    ++s_timerStops;
}

TEST(RunFlags, StopOutsideAPassStopsTheTrainingTimer)
{
    s_timerStops = 0;
    StopSimulation(); // empty slot: nothing happens
    pKillOTSTimer = &stopTimer;
    StopSimulation();
    pKillOTSTimer = nullptr;
    EXPECT_EQ(s_timerStops, 1);
    EXPECT_EQ(Esc_Calc, 0);
}

TEST(RunFlags, CountersAndModifiedFlag)
{
    SetnSSFormChanged(0);
    IncrementnSSFormChanged();
    IncrementnSSFormChanged();
    EXPECT_EQ(GetnSSFormChanged(), 2);
    SetnGridChanged(5);
    IncrementnGridChanged();
    EXPECT_EQ(GetnGridChanged(), 6);
    SetFlowsheetModifiedFlag(1);
    EXPECT_EQ(GetFlowsheetModifiedFlag(), 1);
    nKvalCall = 9;
    ResetThermCount();
    EXPECT_EQ(nKvalCall, 0);
    SetFlowsheetModifiedFlag(0);
}

class RecalcMarks : public tav::test::EngineJob
{
};

TEST_F(RecalcMarks, StreamMarksTheUnitItEntersOrLeaves)
{
    const short conns[14] = {1, -2};
    ASSERT_EQ(Install_UOP(5, 4, conns), 0);
    EBUFFER e {};
    ASSERT_EQ(Get_Unit_Rec(&e, 5), 0);
    e.new_flag = 0;
    Put_Unit_Rec(&e, 5);

    SetUpUopNew(1); // a feed: no unit upstream
    ASSERT_EQ(Get_Unit_Rec(&e, 5), 0);
    EXPECT_EQ(e.new_flag, 0);
    SetDownUopNew(2); // a product: no unit downstream
    ASSERT_EQ(Get_Unit_Rec(&e, 5), 0);
    EXPECT_EQ(e.new_flag, 0);

    SetDownUopNew(1);
    ASSERT_EQ(Get_Unit_Rec(&e, 5), 0);
    EXPECT_EQ(e.new_flag, 1);
    e.new_flag = 0;
    Put_Unit_Rec(&e, 5);
    SetUpUopNew(2);
    ASSERT_EQ(Get_Unit_Rec(&e, 5), 0);
    EXPECT_EQ(e.new_flag, 1);
}

} // namespace
