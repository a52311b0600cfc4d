// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic relief check on a dynamic vessel of a job run by "VQ5 /R": a closed vessel of
/// water in a pool fire (API 521, Q = 21000 F A^0.82 on the wetted area) relieving steam through
/// a valve set at 135.181 psia (the IAPWS-IF97 saturation pressure of 450 K), whose relieving
/// pressure at 10 % overpressure is (135.181 - 14.696) 1.1 + 14.696 = 147.230 psia.
#include "services/sizing/DynamicReliefCheck.h"

#include "engine/DynaSchedule.h"
#include "engine/UpCalls.h"
#include "platform/Host.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "unitops/tests/JobRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using tav::test::JobRun;

/// The vessel of the fire case, 4 ft by 8 ft, 2:1 ellipsoidal heads, charged with 100 lbmol of
/// water at the set pressure; the job's schedule runs 10 min in steps of 0.02 min.
const char* const WaterVesselInFire =
    "components 62\nmodel SRK SRK\nsteamtables\nstream 1 T 720 P 40 flows 0\n"
    "unit 1 DVSL in 1 out 2 3 4 set 2=1 3=0 15=1 16=4 17=8 18=0 19=0 20=0.5 8=1 9=1 "
    "10=1 11=0 36=0.001 38=5 39=135.181 40=14.7 56=1\n"
    "charge 1 level P 100 vf 0.001 flows 100\n"
    "dynamic\nsegment 30 step 0.05\n";

constexpr double Relieving = (135.181 - 14.696) * 1.1 + 14.696;

class DynamicReliefCheck : public JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        pDynaRunFrom0 = static_cast<void (*)()>(&DynaRunFromTimeZero);
        pDynaRestore0 = static_cast<void (*)()>(&DynaRestoreInitialState);
    }
    void TearDown() override
    {
        pDynaRunFrom0 = nullptr;
        pDynaRestore0 = nullptr;
        JobRun::TearDown();
    }
};

// The search from the steady area 0.0004 ft2 and the vapour area 0.0001 ft2 (whose peak is
// above the relieving pressure) finds the area whose peak, run again, is the relieving pressure;
// a fifth less lets the vessel pass it. The job's schedule comes back unchanged.
TEST_F(DynamicReliefCheck, PeakAtTheFoundAreaIsTheRelievingPressure)
{
    ASSERT_EQ(runProgram(WaterVesselInFire), 0) << log;
    ASSERT_NE(dyna_sch, nullptr);
    const DYNA_SCHEDULE before = *dyna_sch;
    double area = 0.0;
    ASSERT_EQ(Dynamic_Relief_Check(1, Relieving, 0.0004, 0.0001, 0, 1, 1.0, &area), 0);
    EXPECT_EQ(std::memcmp(&before, dyna_sch, sizeof before), 0) << "the schedule is restored";
    EXPECT_GT(area, 0.0001);
    EXPECT_LT(area, 0.0004 * 1.2);
    int records = 0;
    EXPECT_NEAR(Dynamic_Relief_Run(1, area, nullptr, &records) / Relieving, 1.0, 0.002);
    EXPECT_EQ(records, 601) << "30 min in steps of 0.05 min";
    EXPECT_GT(Dynamic_Relief_Run(1, 0.8 * area, nullptr, nullptr), Relieving);

    // A valve of the next larger standard orifice is checked with that orifice.
    double orifice = 0.0;
    ASSERT_EQ(Dynamic_Relief_Check(1, Relieving, 0.0004, 0.0001, 0, 0, 1.0, &orifice), 0);
    EXPECT_GE(orifice, area);

    // A vapour area that holds the peak below the relieving pressure is the answer (3484).
    tav::headlessHost().clear();
    double vapour = 0.0;
    ASSERT_EQ(Dynamic_Relief_Check(1, Relieving, 0.0004, 0.0006, 0, 1, 1.0, &vapour), 0);
    EXPECT_DOUBLE_EQ(vapour, 0.0006);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("vapour-relief area holds"),
              std::string::npos);
}

// A temporary vessel takes the id one above the largest unit and streams above 10000; deleting
// it leaves the job's units as they were. A unit that is no dynamic vessel is not checked.
TEST_F(DynamicReliefCheck, TemporaryVesselIdsAndTheWrongUnit)
{
    open("components 62\nmodel SRK SRK\nstream 1 T 720 P 40 flows 1\n"
         "unit 3 VALV in 1 out 2 set 2=20\n");
    const short id = Make_Relief_Unit();
    EXPECT_EQ(id, 4);
    const EBUFFER e = unit(id);
    EXPECT_EQ(e.type, 56);
    EXPECT_EQ(e.streams[0], 10001);
    EXPECT_EQ(e.streams[1], -10002);
    EXPECT_EQ(e.streams[3], -10004);
    EXPECT_EQ(stream(10001).total_flow, 0.0f);
    Delete_Relief_Unit(id);
    EXPECT_EQ(unit(id).type, 0);
    double area = 0.0;
    EXPECT_EQ(Dynamic_Relief_Check(3, Relieving, 0.0004, 0.0001, 0, 1, 1.0, &area), 1);
}

} // namespace
