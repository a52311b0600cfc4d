// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic relief check on a dynamic vessel of a job run by "VQ5 /R": a closed vessel of
/// water in a pool fire (API 521, Q = 21000 F A^0.82 on the wetted area) relieving steam through
/// a valve set at 135.181 psia (the IAPWS-IF97 saturation pressure of 450 K), whose relieving
/// pressure at 10 % overpressure is (135.181 - 14.696) 1.1 + 14.696 = 147.230 psia.
#include "services/sizing/DynamicReliefCheck.h"

#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "services/sizing/ReliefSizing.h"
#include "services/tests/ReliefReport.h"
#include "services/tests/ReportTestSupport.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "testing/job/JobRun.h"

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

// The relief command on liquid water of the vessel's job, in a pool fire (relief case 1) on the
// same 4 ft by 8 ft vessel, steam relief (model 5) from a valve set at 135.181 psia at 10 %
// overpressure, the dynamic vessel 1 named in the record: the report gives the steady area and
// the area checked dynamically; the vessel keeps that area, and a dynamic run with it peaks at
// the printed relieving pressure.
TEST_F(DynamicReliefCheck, ReliefCommandChecksTheAreaOnTheNamedVessel)
{
    std::string job = WaterVesselInFire;
    job.insert(job.find("unit 1"), "stream 5 T 720 P 135.181 flows 1\n");
    ASSERT_EQ(runProgram(job), 0) << log;
    tav::headlessFormRunner().clear();
    tav::HeadlessFormRunner::Step step;
    step.form = "RVAL";
    step.answer = 1;
    step.values = {{6002, "1"},
                   {6003, tav::test::formNumber(Get_Length(4.0))},
                   {6004, tav::test::formNumber(Get_Length(8.0))},
                   {6007, "0.5"},
                   {6008, tav::test::formNumber(Get_Length(2.5))},
                   {6014, "5"},
                   {6015, tav::test::formNumber(Get_Pressure(135.181))},
                   {6016, "10"},
                   {6017, tav::test::formNumber(Get_Pressure(14.696))},
                   {6018, "0"},
                   {6024, "1"},
                   {6026, "1"},
                   {6027, "1"},
                   {6043, "1"}};
    tav::headlessFormRunner().queue(step);
    const auto lines = tav::test::reportLines([] { reliefValveForStream(5); });
    const std::string text = tav::test::reportText(lines);
    const double P1 = Put_Pressure(tav::test::printedAfter(lines, "Relieving pressure"));
    ASSERT_NEAR(P1, Relieving, 1e-3) << text;
    ASSERT_NE(text.find("Area checked dynamically"), std::string::npos) << text;
    const double checked = Put_Area(tav::test::printedAfter(lines, "Area checked dynamically"));
    EXPECT_NEAR(param(1, 36) / checked, 1.0, 1e-4) << text;
    EXPECT_NEAR(Dynamic_Relief_Run(1, param(1, 36), nullptr, nullptr) / P1, 1.0, 0.002) << text;
    tav::headlessFormRunner().clear();
}

// Without a named vessel the relief command makes a temporary one for the check: the same
// 4 ft by 8 ft vessel, filled to 2.5 ft with the relieving water in the pool fire, two-phase
// relief by the omega method (model 0) from a valve set at 135.181 psia. The run control runs
// the temporary vessel alone; the area it finds peaks at the relieving pressure, a fifth less
// does not hold it, and the command leaves neither the vessel nor its streams behind.
TEST_F(DynamicReliefCheck, WithoutANamedVesselATemporaryOneChecksTheArea)
{
    ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\nsteamtables\n"
                         "stream 5 T 720 P 135.181 flows 1\n"
                         "unit 1 VALV in 5 out 6 set 2=20\n"
                         "dynamic\nsegment 30 step 0.05\n"),
              0)
        << log;
    tav::headlessFormRunner().clear();
    tav::HeadlessFormRunner::Step step;
    step.form = "RVAL";
    step.answer = 1;
    step.values = {{6002, "1"},
                   {6003, tav::test::formNumber(Get_Length(4.0))},
                   {6004, tav::test::formNumber(Get_Length(8.0))},
                   {6007, "0.5"},
                   {6008, tav::test::formNumber(Get_Length(2.5))},
                   {6014, "0"},
                   {6015, tav::test::formNumber(Get_Pressure(135.181))},
                   {6016, "10"},
                   {6017, tav::test::formNumber(Get_Pressure(14.696))},
                   {6018, "0"},
                   {6024, "0"},
                   {6026, "1"},
                   {6027, "1"},
                   {6043, "1"}};
    tav::headlessFormRunner().queue(step);
    const auto lines = tav::test::reportLines([] { reliefValveForStream(5); });
    const std::string text = tav::test::reportText(lines);
    ASSERT_NE(text.find("Area checked dynamically"), std::string::npos) << text;
    EXPECT_EQ(TemporaryReliefUnit(), 0);
    EXPECT_EQ(unit(2).type, 0) << "the temporary vessel is deleted";
    for (short id = 10001; id <= 10004; ++id)
        EXPECT_EQ(stream(id).total_flow, 0.0f) << id;

    // The same record with the temporary vessel kept. The fluid relieves as vapour, so the
    // steady area is the vapour-relief area; the vessel run with it opens its valve and stays
    // below the relieving pressure (3484), and with half of it the pressure passes it: the
    // temporary vessel holds the record's water and fire.
    ReliefRecord r {};
    ASSERT_TRUE(readReliefRecord(5, r));
    ASSERT_EQ(Check_Relief_Input(r), 0);
    const short vessel = TemporaryReliefUnit();
    ASSERT_EQ(vessel, 2) << "one above the largest unit id";
    EXPECT_GT(unit(vessel).streams[0], 10000);
    tav::headlessHost().clear();
    const std::string sized =
        tav::test::reportText(tav::test::reportLines([&r] { Relief_Sizing(r); }));
    const double area = param(vessel, 36);
    ASSERT_GT(area, 0.0) << sized;
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("vapour-relief area holds"),
              std::string::npos);
    const double peak = Dynamic_Relief_Run(vessel, area, nullptr, nullptr);
    EXPECT_LE(peak, Relieving * 1.0005) << sized;
    EXPECT_GT(peak, 135.181) << "the valve opened";
    EXPECT_GT(Dynamic_Relief_Run(vessel, 0.5 * area, nullptr, nullptr), Relieving);
    EXPECT_EQ(GetDRunUnit(), 0) << "the run unit is cleared after the check";
    Delete_Relief_Unit(vessel);

    // A named unit that is no dynamic vessel is dropped (3466) and the temporary vessel takes
    // its place; a dynamic vessel on the relieving stream with one outlet is refused (3481, 3480).
    r.dynamicUnit = 1;
    const std::string valve = tav::test::reportText(
        tav::test::reportLines([&r] { EXPECT_EQ(Check_Relief_Input(r), 0); }));
    EXPECT_NE(valve.find("unit 1 is not a dynamic vessel"), std::string::npos) << valve;
    EXPECT_EQ(r.dynamicUnit, 0.0f);
    EXPECT_GT(TemporaryReliefUnit(), 0);
    Delete_Relief_Unit(TemporaryReliefUnit());
    const short conns[14] = {5, -7};
    ASSERT_EQ(Install_UOP(3, 56, conns), 0);
    r.dynamicUnit = 3;
    const std::string onStream = tav::test::reportText(
        tav::test::reportLines([&r] { EXPECT_EQ(Check_Relief_Input(r), 2); }));
    EXPECT_NE(onStream.find("connected to the relieving stream"), std::string::npos) << onStream;
    EXPECT_NE(onStream.find("vapour, relief and liquid outlets"), std::string::npos) << onStream;
    EXPECT_EQ(TemporaryReliefUnit(), 0) << "a named vessel needs no temporary one";
    tav::headlessFormRunner().clear();
}

} // namespace
