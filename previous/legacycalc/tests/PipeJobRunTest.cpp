// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pipe against this engine's pipe of a job written by tavjob and run by
/// "VQ5 /R" as a user's batch run: the previous pipe, given the job's inlet stream and the unit's
/// parameters, finds the outlet the run stored.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "engine/jobstate.h"
#include "engine/workset.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/thermo/Pipe.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/If97Region1.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class PreviousPipeJobRun : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = tav::programDirectory() + "/";
        env.pool = env.work = env.job = tav::tempDirectory() + "/";
        env.caseCode.emplace(1, 'A');
        env.authority = 0;
        LoadCOMPDB();
        JobRun::SetUp();
    }
    void TearDown() override
    {
        tav::freeSlotBuffers();
        JobRun::TearDown();
        DeleteCOMPDB();
    }

    /// Runs the previous pipe on the run's inlet stream 1 and the parameters of unit 1 as the
    /// run left them, with the job's components in the previous engine.
    void runPreviousPipe(short component)
    {
        vq4::ReinitializeRellsGlobals();
        vq4::set_nc(1);
        vq4::get_idcom()[0] = component;
        vq4::SetModeK(3);
        vq4::SetModeH(3);
        vq4::ReloadRellCOMPDB();
        tav::allocateSlotBuffers();
        nsin = nsout = 1;
        iauto = 0;
        const SBUFFER in = stream(1);
        const EBUFFER u = unit(1);
        std::fill(uspec, uspec + 251, 0.0f);
        std::copy(u.params, u.params + 250, uspec + 1);
        sinp->id[0] = 1;
        sinp->flow[0] = in.total_flow;
        sinp->temp[0] = in.temperature;
        sinp->pres[0] = in.pressure;
        sinp->vfrac[0] = in.vapor_fraction;
        sinp->enth[0] = in.enthalpy;
        sinp->comp[0][0] = in.comp_flow[0];
        sinp->defined[0] = 1;
        sout->id[0] = 2;
        vq4::pipe();
    }
};

TEST_F(PreviousPipeJobRun, AgreesWithTheBatchRunOfThisEnginesPipe)
{
    // Water, 5000 lbmol/h at 80 F and 100 psia, in 1000 ft of 4 in schedule 40 with a 50 ft rise,
    // by the two-phase (here single-phase) method in one segment.
    ASSERT_EQ(runProgram("components 62\nmodel 3 3\n"
                         "stream 1 T 80F P 100psia flows 5000\n"
                         "unit 1 PIPE in 1 out 2 set 2=3 3=4 4=40 5=1000 7=50\n"),
              0)
        << log;
    const SBUFFER current = stream(2);
    ASSERT_GT(current.pressure, 0.0f) << log;
    const double currentDrop = 100.0 - current.pressure;
    runPreviousPipe(62);
    EXPECT_EQ(uspec[0], 0.0f);
    EXPECT_NEAR(100.0 - sout->pres[0], currentDrop, 0.005 * currentDrop);
    EXPECT_NEAR(uspec[20], param(1, 20), 0.005 * param(1, 20)) << "the static head";
    // The current pipe is adiabatic, its liquid IAPWS-IF97 region 1's: the outlet is where
    // region 1's enthalpy at the outlet pressure is the inlet's less the 50 ft the water climbs
    // (50 x 0.3048 x 9.80665 J/kg, 0.14946 kJ/kg; by its own equations here 539.686 R at 70.51
    // psia). The previous engine's pipe keeps the enthalpy and its pressure-blind liquid warms by
    // 0.35 R: it lies within 0.4 R of it.
    namespace r1 = tav::test::if97r1;
    const double tIn = 539.67 / 1.8;
    const double lift = 50.0 * 0.3048 * 9.80665 / 1000.0; // kJ/kg
    const double tOut =
        r1::temperatureAtEnthalpy(r1::at(tIn, 100.0 * 0.00689476).h - lift,
                                  current.pressure * 0.00689476, tIn - 2.0, tIn + 2.0);
    EXPECT_NEAR(current.temperature, 1.8 * tOut, 0.002);
    EXPECT_NEAR(sout->temp[0], current.temperature, 0.4);
}

TEST_F(PreviousPipeJobRun, FittingsCountAsTheSameKindInBothEngines)
{
    // Water, 2777 lbmol/h (about 100 gal/min) at 60 F and 100 psia in 20 ft of 2 in schedule 40
    // with four gate valves (the first fitting count), so that the valves weigh in the drop.
    ASSERT_EQ(runProgram("components 62\nmodel 3 3\n"
                         "stream 1 T 60F P 100psia flows 2777\n"
                         "unit 1 PIPE in 1 out 2 set 2=3 3=2 4=40 5=20 51=4\n"),
              0)
        << log;
    const SBUFFER current = stream(2);
    ASSERT_GT(current.pressure, 0.0f) << log;
    // This engine charges a gate valve by its three-constant form on the 2.067 in bore:
    // K = 300 / Re + 0.037 (1 + 3.9 / 2^0.3) = 0.157 at Re 1.3e5, f 0.0215, K d / f = 1.26 ft.
    EXPECT_NEAR(param(1, 46), 4 * 1.26, 0.05 * 4 * 1.26);
    const double currentDrop = 100.0 - current.pressure;
    runPreviousPipe(62);
    EXPECT_EQ(uspec[0], 0.0f);
    // The previous engine by Crane TP-410's L/D 8 of a gate valve on the 2 in size: 1.333 ft
    // each. Charged as elbows (L/D 30) the line would be 40 ft instead of 25.3 ft.
    EXPECT_NEAR(uspec[46], 4 * 8 * 2.0 / 12.0, 1e-3);
    EXPECT_NEAR(100.0 - sout->pres[0], currentDrop, 0.02 * currentDrop);
}

// Water at a Reynolds number of about 2200 in 100 ft of 1 in line: this engine's pipe blends
// 64/Re into Churchill's turbulent factor between Re 2000 and 2500 and its report says so; the
// previous engine's pipe, given the same record, takes Churchill's factor itself from Re 2000 on
// and its report, printed from the record it leaves, says that rule instead. Each factor the
// record holds is the rule's by hand at the record's Reynolds number: Churchill's 1 / [2
// log10((7 / Re)^0.9 + 3.24 eps / d)]^2 (eps 0.00015 ft, d 1 in), blended as 64/Re + (f -
// 64/Re)(Re - 2000) / 500.
TEST_F(PreviousPipeJobRun, TheFrictionLinePrintedIsTheRuleTheLineWasCalculatedBy)
{
    ASSERT_EQ(runProgram("components 62\nmodel 3 3\n"
                         "stream 1 T 77F P 72.5psia flows 17.2\n"
                         "unit 1 PIPE in 1 out 2 set 2=2 3=1 5=100 6=0.00015 9=0\n"),
              0)
        << log;
    const auto churchill = [](double Re) {
        const double a = 2.0 * std::log10(std::pow(7.0 / Re, 0.9) + 3.24 * 0.00015 / 1.0);
        return 1.0 / (a * a);
    };
    const std::string blended =
        "Friction: 64/Re to Re 2000, explicit Churchill from 2500, blended.";
    const std::string previous =
        "Friction: 64/Re to Re 2000, explicit Churchill above it, not blended.";
    struct Case
    {
        const char* engine;
        bool previousPipe;
        const std::string& says;
        const std::string& notSays;
    };
    const Case cases[] = {{"this engine's pipe", false, blended, previous},
                          {"the previous engine's pipe", true, previous, blended}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        EBUFFER u = unit(1);
        if (c.previousPipe) {
            runPreviousPipe(62);
            ASSERT_EQ(uspec[0], 0.0f);
            std::copy(uspec + 1, uspec + 251, u.params);
            Put_Unit_Rec(&u, 1);
        }
        const double Re = u.params[12], f = u.params[14];
        ASSERT_GT(Re, 2000.0);
        ASSERT_LT(Re, 2500.0);
        const double turbulent = churchill(Re);
        const double hand = c.previousPipe
                                ? turbulent
                                : 64.0 / Re + (turbulent - 64.0 / Re) * (Re - 2000.0) / 500.0;
        EXPECT_NEAR(f, hand, 0.005 * hand);
        const std::vector<std::string> lines = tav::test::reportLines([] {
            short ids[1] = {1};
            prneqp(1, ids, 15);
        });
        const auto printed = [&](const std::string& text) {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(text) != std::string::npos;
            });
        };
        EXPECT_TRUE(printed(c.says));
        EXPECT_FALSE(printed(c.notSays));
    }
}

} // namespace
