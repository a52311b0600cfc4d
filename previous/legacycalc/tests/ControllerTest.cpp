// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's feedback controller in a previous job's run, against the same
/// description run by the program, and its iteration rules on a hand-checked flowsheet.
#include "previous/legacycalc/sequencer/Controller.h"

#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "testing/If97Region1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

class PreviousControllerRun : public vq4::test::PreviousRunFixture
{
};

} // namespace

namespace {

// 100 lbmol/h of methane, propane and n-butane split by a divider whose first fraction (its
// parameter 3) the controller adjusts until the first outlet carries 30 lbmol/h. The divider
// normalises its fractions, so by hand x / (x + 0.5) = 0.3 gives x = 0.15 / 0.7 = 0.2142857.
std::string controllerJob(const std::string& extra)
{
    return "job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
           "stream 1 T 560 P 400 flows 60 25 15\n"
           "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n"
           "unit 2 CONT in 2 out 4 set 2=2 3=3 4=1 5=0.01 6=0.99 8=5 10=0 11=2 17=30 24=0.0001" +
           extra + "\n";
}

constexpr double HandFraction = 0.15 / 0.7;

} // namespace

TEST_F(PreviousControllerRun, AControllerSetsTheDividerToMeetTheProductFlowAsTheProgramDoes)
{
    writeJob(controllerJob(""));
    EXPECT_EQ(run(), vq4::RunDone);
    EXPECT_NEAR(stream(2).total_flow, 30.0f, 30.0f * 2e-4f);
    EXPECT_NEAR(stream(4).total_flow, stream(2).total_flow, 1e-4f);
    EXPECT_NEAR(stream(3).total_flow, 70.0f, 30.0f * 2e-4f);
    EXPECT_NEAR(unit(1).params[2], HandFraction, 2e-4 * HandFraction);
    EXPECT_EQ(unit(2).run_error, 0);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    EXPECT_NEAR(stream(2).total_flow, twin.at(2).total_flow, 30.0f * 2e-4f);
    EXPECT_NEAR(stream(4).total_flow, twin.at(4).total_flow, 30.0f * 2e-4f);
    EXPECT_NEAR(stream(4).temperature, twin.at(4).temperature, 0.05f);
}

TEST_F(PreviousControllerRun, LimitsStartIterationAndAMetTargetLeaveTheSplitAsLoaded)
{
    struct Case
    {
        const char* extra;
        short status;
        const char* why;
    };
    const Case cases[] = {
        {" 25=1", 645, "one evaluation without convergence fails with 645"},
        {" 22=3", 0, "outside recycle loops a start iteration of 3 passes the inlet"},
        {" 17=50", 0, "an error below the tolerance in iteration 1 recalculates nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        tav::headlessHost().clear();
        writeJob(controllerJob(c.extra));
        // A controller that did not reach its target fails the run, its outlet not calculated.
        EXPECT_EQ(run(), c.status == 0 ? vq4::RunDone : vq4::RunFailed);
        EXPECT_EQ(unit(2).run_error, c.status);
        EXPECT_EQ(unit(1).params[2], 0.5f);
        EXPECT_NEAR(stream(2).total_flow, 50.0f, 1e-3f);
        if (c.status == 0)
            EXPECT_NEAR(stream(4).total_flow, 50.0f, 1e-3f) << "the outlet is the inlet";
        else
            EXPECT_TRUE(streamNotCalculated(stream(4)));
        // The shared controller routine prints its numbered message from the engine message
        // file, which the previous start-up opened; during a run no report of the engine's own
        // is open, so the message goes to the status display.
        EXPECT_EQ(logged("status 0: * Controller: the target was not reached within the "
                         "iteration limit"),
                  c.status == 645);
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

TEST_F(PreviousControllerRun, PerturbationAndSecantStepFollowThePreviousRules)
{
    writeJob(controllerJob(""));
    start();
    vq4::PrepareRellForRun();
    // Parameter 7 at 0: 0.005 of a value of size 1 or more, 0.005 itself below.
    double d = 0.0, x1 = 0.0;
    vq4::ControllerPerturbation(2, 10.0, d, x1);
    EXPECT_DOUBLE_EQ(d, 0.05);
    EXPECT_DOUBLE_EQ(x1, 10.05);
    vq4::ControllerPerturbation(2, 0.5, d, x1);
    EXPECT_DOUBLE_EQ(d, 0.005);
    // Secant: e = 0.2 at 1, 0.1 at 1.1: slope -1, step 0.2 (within the maximum step |x| = 1).
    double next = 0.0;
    EXPECT_TRUE(vq4::ControllerSecantStep(1.0, 0.1, 0.2, 0.1, 0.0, 0.0, 0, 0.0, next));
    EXPECT_NEAR(next, 1.2, 1e-12);
    // The maximum step of parameter 27 limits it; the upper bound clips it with 650.
    EXPECT_TRUE(vq4::ControllerSecantStep(1.0, 0.1, 0.2, 0.1, 0.0, 0.0, 0, 0.05, next));
    EXPECT_NEAR(next, 1.05, 1e-12);
    uspec[0] = 0.0f;
    EXPECT_TRUE(vq4::ControllerSecantStep(1.0, 0.1, 0.2, 0.1, 0.5, 1.1, 0, 0.0, next));
    EXPECT_DOUBLE_EQ(next, 1.1);
    EXPECT_EQ(uspec[0], 650.0f);
    // A zero slope: rule 0 fails with 648, rule 1 steps the maximum with the error's sign,
    // another rule against it.
    uspec[0] = 0.0f;
    EXPECT_FALSE(vq4::ControllerSecantStep(1.0, 0.1, 0.2, 0.2, 0.0, 0.0, 0, 0.0, next));
    EXPECT_EQ(uspec[0], 648.0f);
    EXPECT_TRUE(vq4::ControllerSecantStep(2.0, 0.1, 0.2, 0.2, 0.0, 0.0, 1, 0.0, next));
    EXPECT_DOUBLE_EQ(next, 4.0);
    EXPECT_TRUE(vq4::ControllerSecantStep(2.0, 0.1, 0.2, 0.2, 0.0, 0.0, 2, 0.5, next));
    EXPECT_DOUBLE_EQ(next, 1.5);
    vq4::CleanupRellAfterRun();
}

namespace {

// 100 lbmol/h of water at 560 R (100.3 F) pumped from 100 to 300 psia. The previous pump takes
// an efficiency of 75 as 0.75; the program's data check asks for the fraction.
std::string pumpJob(const char* efficiency)
{
    return std::string("job JOB1\ncomponents 62\nmodel 3 3\n"
                       "stream 1 T 560 P 100 flows 100\n"
                       "unit 1 PUMP in 1 out 2 set 2=300 4=") +
           efficiency + "\n";
}

} // namespace

TEST_F(PreviousControllerRun, APumpTakesTheWorkOfTheLiquidVolumeOverThePressureRise)
{
    // The calculation's own handling of input that the data check refuses.
    withoutDataCheck();
    writeJob(pumpJob("75"));
    ASSERT_TRUE(vq4::previousTypeAvailable(8));
    // By hand: water at 100.3 F is 61.99 lb/ft3 (steam tables, 0.01613 ft3/lb), so 1801.5 lb/h
    // is 29.06 ft3/h; W = V dP / eta = 29.06 * 200 * (1.987 / 10.73) / 0.75 = 1435 Btu/h and the
    // head dP 144 / rho = 464.6 ft. The previous engine's liquid water does not feel pressure:
    // all of the work warms it, to 560.80 R, where its losses (0.25 W) warm it by 0.2 R and
    // region 1 puts it at 560.26 R. Its streams' entropy rises by W / T where the losses allow
    // 0.25 W / T: the pump fails by name, its outlet not calculated, its work and head stand.
    EXPECT_EQ(run(), vq4::RunFailed);
    const vq4::UNIT_REC pump = unit(1);
    EXPECT_EQ(pump.run_error, 5433);
    EXPECT_NEAR(pump.params[4], 1435.0, 0.02 * 1435.0);
    EXPECT_NEAR(pump.params[5], 300.0, 1e-4);
    EXPECT_NEAR(pump.params[6], 464.6, 0.02 * 464.6);
    EXPECT_NEAR(pump.params[7], 29.06, 0.02 * 29.06);
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_TRUE(logged("Error: unit 1 (PUMP) breaks the invariant of its type: second law: the "
                       "entropy of its streams rises by"));
    writeJob(pumpJob("0.75"));
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    // The current engine's liquid water is IAPWS-IF97 region 1's, by region 1's own equations here:
    // its enthalpy at the inlet (560 R, 100 psia) stands above the previous one's heat-capacity
    // integral by aboveHeatCapacityIntegral. Its work is region 1's rise of enthalpy along the
    // isentrope over the efficiency, within 0.2 % of the previous engine's inlet volume times the
    // rise (cold water hardly compresses or expands; the previous factor 1.987 Btu per 10.73 psia
    // ft3 is 0.07 % above 144 / 778.169); the outlet is where region 1 reaches h_in + W / 1801.5
    // lb/h at 300 psia, 560.26 R.
    namespace r1 = tav::test::if97r1;
    const double tIn = 560.0 / 1.8, pIn = 100.0 * 0.00689476, pOut = 300.0 * 0.00689476;
    const double compressed = 100.0 * r1::aboveHeatCapacityIntegral(tIn, pIn);
    ASSERT_EQ(twin.count(1), 1u);
    EXPECT_NEAR(twin.at(1).enthalpy, stream(1).enthalpy + compressed, 2.0f);
    const r1::State in = r1::at(tIn, pIn);
    const double tIdeal = r1::isentropicT(in.s, pOut, tIn, tIn + 5.0);
    const double ideal = (r1::at(tIdeal, pOut).h - in.h) / 2.326 * 1801.5; // Btu/h
    const double work = double(twin.at(2).enthalpy) - twin.at(1).enthalpy;
    EXPECT_NEAR(work, ideal / 0.75, 1e-3 * ideal / 0.75);
    EXPECT_NEAR(work, pump.params[4], 2e-3 * pump.params[4]);
    const double hOut = in.h + work / 1801.5 * 2.326;
    const double tOut = 1.8 * r1::temperatureAtEnthalpy(hOut, pOut, tIn - 5.0, tIn + 5.0);
    EXPECT_NEAR(twin.at(2).temperature, tOut, 0.05);
}

TEST_F(PreviousControllerRun, AFeedForwardControllerWritesItsMeasuredValueIntoTheUnit)
{
    // Parameter 2 at 1: the feed's 100 lbmol/h times the scale 0.002, with no target, is 0.2,
    // written as the divider's first fraction; the controller passes its inlet.
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
             "stream 1 T 560 P 400 flows 60 25 15\n"
             "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n"
             "unit 2 CONT in 2 out 4 set 2=1 3=3 4=1 5=0.01 6=0.99 8=5 9=0.002 10=0 11=1\n");
    EXPECT_EQ(run(), vq4::RunDone);
    EXPECT_EQ(unit(2).run_error, 0);
    EXPECT_NEAR(unit(1).params[2], 0.2f, 1e-6f);
    EXPECT_EQ(unit(2).params[50], 0.0f) << "the value read is not kept";
    EXPECT_NEAR(stream(4).total_flow, 50.0f, 1e-3f);
    EXPECT_NEAR(stream(4).temperature, stream(2).temperature, 1e-4f);
}

TEST_F(PreviousControllerRun, ALoopUnitIteratesItsUnitsEvenWithItsPassThroughSet)
{
    // The recycle flowsheet, converged by the pass, then iterated again by a loop unit on the
    // product whose parameter 7 would make this engine's loop unit a pass-through.
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
             "convergence method direct tolerance 0.000001 passes 200\n"
             "stream 1 T 560 P 400 flows 60 25 15\n"
             "unit 1 MIXE in 1 7 out 2 set 2=300\n"
             "unit 2 VALV in 2 out 3 set 5=50\n"
             "unit 3 FLAS in 3 out 4 5 set 2=2 3=460 4=200\n"
             "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n"
             "unit 5 LOOP in 6 out 8 set 7=1 12=1 13=2 14=3 15=4\n");
    EXPECT_EQ(run(), vq4::RunDone);
    int closings = 0;
    for (const std::string& line : host().log())
        closings += line.find(" Recycle loop converged in ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(closings, 2) << "the pass's loop and the loop unit's";
    EXPECT_EQ(unit(5).run_error, 0);
    EXPECT_EQ(unit(5).params[6], 1.0f) << "its parameters are put back";
    EXPECT_NEAR(stream(8).total_flow, stream(6).total_flow, 1e-5f);
    EXPECT_NEAR(stream(8).pressure, 200.0f, 1e-3f);
    EXPECT_GT(stream(8).total_flow, 1.0f);
}

namespace {

// 100 lbmol/h of methane at 560 R compressed from 14.7 to 44.1 psia (ratio 3), efficiency 0.75.
std::string compressorJob(const std::string& set)
{
    return "job JOB1\ncomponents 2\nmodel 3 3\n"
           "stream 1 T 560 P 14.7 flows 100\n"
           "unit 1 COMP in 1 out 2 set " +
           set + "\n";
}

} // namespace

TEST_F(PreviousControllerRun, ACompressorOfMethaneTakesItsIsentropicWorkAsTheProgramDoes)
{
    // By hand, ideal-gas methane (NIST Shomate heat capacity, 36.12 J/(mol K) at 311 K): the
    // isentrope from 311.1 K to pressure ratio 3, the integral of cp/T equal to R ln 3, ends at
    // 712.2 R, and the integral of cp over it is 3219.6 J/mol = 1384.2 Btu/lbmol, so the
    // adiabatic work of 100 lbmol/h is 138,419 Btu/h and the power at 0.75 is 184,559 Btu/h.
    // A constant k of 1.2962 (the inlet's Cp/(Cp - 1.987)) would give 560 * 3^0.2285 = 717.7 R.
    struct Case
    {
        const char* set;
        const char* why;
    };
    const Case cases[] = {
        {"2=0 3=44.1 4=1 5=0.75", "outlet pressure given"},
        {"2=2 12=3 4=1 5=0.75", "pressure ratio"},
        {"2=1 3=30 6=184559 4=1 5=0.75", "power given: the pressure is searched"},
        {"2=3 3=44.1 6=184559 4=1", "pressure and power given: the efficiency is found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        writeJob(compressorJob(c.set));
        EXPECT_EQ(run(), vq4::RunDone);
        const vq4::UNIT_REC u = unit(1);
        EXPECT_EQ(u.run_error, 0);
        EXPECT_NEAR(u.params[12], 44.1, 0.002 * 44.1) << "outlet pressure used";
        EXPECT_NEAR(u.params[54], 712.2, 1.0) << "isentropic outlet temperature";
        EXPECT_NEAR(u.params[7], 138419.0, 0.005 * 138419.0) << "adiabatic work";
        EXPECT_NEAR(u.params[5], 184559.0, 0.005 * 184559.0) << "power";
        EXPECT_NEAR(u.params[4], 0.75, 0.005);
        const SBUFFER in = stream(1), out = stream(2);
        EXPECT_NEAR(out.pressure, 44.1f, 0.002f * 44.1f);
        EXPECT_NEAR(out.enthalpy - in.enthalpy, u.params[5], 0.002 * u.params[5]);
        EXPECT_NEAR(out.total_flow, 100.0f, 1e-3f);
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
    writeJob(compressorJob("2=0 3=44.1 4=1 5=0.75"));
    EXPECT_EQ(run(), vq4::RunDone);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    EXPECT_NEAR(stream(2).temperature, twin.at(2).temperature, 0.05f);
    EXPECT_NEAR(stream(2).enthalpy, twin.at(2).enthalpy, 1e-5f * std::fabs(twin.at(2).enthalpy));
}

TEST_F(PreviousControllerRun, ACompressorOfADiatomicIdealGasMeetsTheClosedForm)
{
    // Nitrogen near the ideal gas of k = 1.4 (cp = 3.5 R = 6.9545 Btu/(lbmol R); its real cp
    // from 311 to 426 K lies within 0.7 % of that): 100 lbmol/h at 560 R from 14.7 to 44.1
    // psia. By hand T2s = 560 x 3^(0.4 / 1.4) = 766.49 R, the isentropic work
    // n cp (T2s - T1) = 100 x 6.9545 x 206.49 = 143,603 Btu/h, the power at 0.75 191,471 Btu/h.
    const double T2s = 560.0 * std::pow(3.0, 0.4 / 1.4);
    const double work = 100.0 * 3.5 * 1.987 * (T2s - 560.0);
    EXPECT_NEAR(T2s, 766.49, 0.01);
    writeJob("job JOB1\ncomponents 46\nmodel 3 3\nstream 1 T 560 P 14.7 flows 100\n"
             "unit 1 COMP in 1 out 2 set 2=0 3=44.1 4=1 5=0.75\n");
    EXPECT_EQ(run(), vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    EXPECT_NEAR(u.params[54], T2s, 2.0) << "isentropic outlet temperature";
    EXPECT_NEAR(u.params[7], work, 0.01 * work) << "adiabatic work";
    EXPECT_NEAR(u.params[5], work / 0.75, 0.01 * work / 0.75) << "power";
    EXPECT_NEAR(stream(2).enthalpy - stream(1).enthalpy, u.params[5], 0.002 * u.params[5]);
}

TEST_F(PreviousControllerRun, ACompressorGivenNoPowerStaysAtItsStartPressure)
{
    // A power of 0 evaluates once at the start pressure (the outlet's, or parameter 3) and stops:
    // the gas would leave compressed from 14.7 to 30 psia, its enthalpy raised, with no work, so
    // the energy balance fails the unit by name and its outlet is not calculated.
    writeJob(compressorJob("2=1 3=30 6=0 4=1 5=0.75"));
    EXPECT_EQ(run(), vq4::RunFailed) << "a run with a failed unit";
    EXPECT_EQ(unit(1).run_error, 5433);
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_NEAR(unit(1).params[12], 30.0f, 1e-3f);
}

TEST_F(PreviousControllerRun, ACompressorOnItsCurveTakesTheHeadAndEfficiencyAtItsFlow)
{
    // The calculation's own handling of input that the data check refuses.
    withoutDataCheck();
    writeJob(compressorJob("2=5 4=1 25=1"));
    start();
    {
        // Flow (ft3/h), efficiency in percent, head (ft lbf/lb); a line without head is dropped.
        std::FILE* f = vq4::KVDIRfopen(1, "O", "w");
        ASSERT_NE(f, nullptr);
        std::fputs("30000 70 40000\n35000 71 0\n40000,75,38000\n50000\t72\t35000\n\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(runAll(), vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    // By hand: the ideal gas at 14.7 psia and 560 R is 14.7 * 16.043 / (10.73 * 560) = 0.03925
    // lb/ft3, so 1604.3 lb/h flow 40,875 ft3/h. The head is the quadratic through the three
    // points; the efficiency's quadratic turns between them, so the interpolation takes the line
    // between its neighbours there (75 % at 40,000, 72 % at 50,000).
    const double q = 1604.3 / (14.7 * 16.043 / (10.73 * 560.0));
    auto lagrange = [q](double y0, double y1, double y2) {
        const double x0 = 30000, x1 = 40000, x2 = 50000;
        return y0 * (q - x1) * (q - x2) / ((x0 - x1) * (x0 - x2)) +
               y1 * (q - x0) * (q - x2) / ((x1 - x0) * (x1 - x2)) +
               y2 * (q - x0) * (q - x1) / ((x2 - x0) * (x2 - x1));
    };
    const double eff = 0.75 - 0.03 * (q - 40000.0) / 10000.0;
    const double head = lagrange(40000, 38000, 35000);
    // The head turned into pressure with the isentropic exponent of methane's k = 1.299 (NIST
    // cp 36.12 J/(mol K) at 311 K) and Z = 1: P2 = P1 (r H M / (1545 T) + 1)^(1/r).
    const double r = 0.299 / 1.299;
    const double p2 = 14.7 * std::pow(r * head * 16.043 / (1545.0 * 560.0) + 1.0, 1.0 / r);
    EXPECT_NEAR(u.params[4], eff, 0.002);
    EXPECT_NEAR(u.params[2], p2, 0.005 * p2);
    EXPECT_NEAR(stream(2).pressure, p2, 0.005 * p2);
}

TEST_F(PreviousControllerRun, ACompressorWithoutItsCurveFileLeavesThePressure)
{
    // The calculation's own handling of input that the data check refuses.
    withoutDataCheck();
    // No curve file: efficiency 0.75 and no head, so the gas leaves at its inlet pressure.
    writeJob(compressorJob("2=5 4=1 25=1"));
    EXPECT_EQ(run(), vq4::RunDone);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(unit(1).params[4], 0.75f, 1e-6f);
    EXPECT_NEAR(stream(2).pressure, 14.7f, 1e-3f);
}

TEST_F(PreviousControllerRun, AFeedbackControllerAtTheFourthNestingLevelEndsTheRun)
{
    // Four controllers in series after the divider, each adjusting its first fraction towards
    // another flow, so that none converges: the last one's reruns hold the other three, the
    // third's the first two, and the first is met inside three nested controller runs.
    auto job = [](int count) {
        std::string text = "job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
                           "stream 1 T 560 P 400 flows 60 25 15\n"
                           "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n";
        const char* const controllers[] = {"unit 2 CONT in 2 out 4", "unit 3 CONT in 4 out 5",
                                           "unit 4 CONT in 5 out 6", "unit 5 CONT in 6 out 7"};
        for (int i = 0; i < count; ++i)
            text += std::string(controllers[i]) +
                    " set 2=2 3=3 4=1 5=0.01 6=0.99 8=5 10=0 11=2 24=0.0001 25=3 17=" +
                    std::to_string(30 + 5 * i) + "\n";
        return text;
    };
    // Three deep is allowed: the run ends, each controller at its iteration limit, and so
    // fails.
    writeJob(job(3));
    EXPECT_EQ(run(), vq4::RunFailed);
    EXPECT_FALSE(shown("Simulation is being aborted"));
    EXPECT_EQ(unit(4).run_error, 645);
    EXPECT_FALSE(shown("feedback controllers are nested more than three deep"));
    vq4::RellShutdown();
    vq4::SystemShutdown();
    writeJob(job(4));
    EXPECT_EQ(run(), vq4::RunAborted);
    EXPECT_TRUE(shown("Simulation is being aborted"));
    EXPECT_TRUE(shown("feedback controllers are nested more than three deep"));
}

TEST_F(PreviousControllerRun, AnExpanderGivesTheEfficiencyTimesItsIsentropicWork)
{
    // The reverse of the compression: methane at 712.2 R and 44.1 psia expanded to 14.7 psia
    // ends, by the same ideal-gas isentrope, near 560 R; the power is 0.75 of the adiabatic work.
    const std::string text = "job JOB1\ncomponents 2\nmodel 3 3\n"
                             "stream 1 T 712.2 P 44.1 flows 100\n"
                             "unit 1 EXPN in 1 out 2 set 2=0 3=14.7 4=1 5=0.75\n";
    writeJob(text);
    EXPECT_EQ(run(), vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.type, 19);
    EXPECT_EQ(u.run_error, 0);
    EXPECT_NEAR(u.params[54], 560.0, 1.0);
    EXPECT_NEAR(u.params[7], -138419.0, 0.005 * 138419.0);
    EXPECT_NEAR(u.params[5], 0.75 * u.params[7], 1e-3 * 138419.0);
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    EXPECT_NEAR(stream(2).temperature, twin.at(2).temperature, 0.05f);
    EXPECT_NEAR(stream(2).pressure, 14.7f, 1e-3f);
}

TEST_F(PreviousControllerRun, APowerOutOfReachOfTwentyStepsFailsWith620)
{
    // 1e8 Btu/h would need far more than the twenty steps of at most 200 psi from 30 psia give.
    // The last trial's outlet does not carry the given power: the unit fails by name (5433 over
    // its warning 620) and its outlet is not calculated.
    writeJob(compressorJob("2=1 3=30 6=100000000 4=1 5=0.75"));
    EXPECT_EQ(run(), vq4::RunFailed) << "a run with a failed unit";
    EXPECT_EQ(unit(1).run_error, 5433);
    EXPECT_TRUE(logged("Compressor: the outlet pressure for the given work was not found"));
    EXPECT_EQ(unit(1).params[5], 1e8f) << "the given power stays";
    EXPECT_TRUE(streamNotCalculated(stream(2)));
}

TEST_F(PreviousControllerRun, AControllerReiteratesTheRecycleLoopOfItsUnitList)
{
    // The recycle flowsheet with a controller on the product: its explicit list holds the whole
    // loop, which each trial iterates again, while it sets the drum's temperature for 20 lbmol/h
    // of liquid product (the split alone cannot change it: at steady state the product is the
    // drum's liquid of the whole feed).
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
             "convergence method direct tolerance 0.000001 passes 200\n"
             "stream 1 T 560 P 400 flows 60 25 15\n"
             "unit 1 MIXE in 1 7 out 2 set 2=300\n"
             "unit 2 VALV in 2 out 3 set 5=50\n"
             "unit 3 FLAS in 3 out 4 5 set 2=2 3=460 4=200\n"
             "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n"
             "unit 5 CONT in 6 out 8 set 2=2 3=3 4=3 5=400 6=560 8=5 10=0 11=6 17=20 "
             "24=0.0001 29=1 30=2 31=3 32=4\n");
    EXPECT_EQ(run(), vq4::RunDone);
    EXPECT_EQ(unit(5).run_error, 0);
    EXPECT_NEAR(stream(6).total_flow, 20.0f, 20.0f * 2e-4f);
    EXPECT_NEAR(stream(8).total_flow, stream(6).total_flow, 1e-4f);
    // The loop is converged at the controller's value: the feed leaves as vapour and product.
    const SBUFFER feed = stream(1), vapour = stream(4), product = stream(6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(vapour.comp_flow[i] + product.comp_flow[i], feed.comp_flow[i], 2e-3)
            << "component " << i;
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(6), 1u);
    EXPECT_NEAR(stream(6).total_flow, twin.at(6).total_flow, 20.0f * 5e-4f);
    EXPECT_NEAR(stream(4).total_flow, twin.at(4).total_flow, 0.05f);
    EXPECT_NEAR(stream(4).temperature, twin.at(4).temperature, 0.05f);
    EXPECT_GT(stream(4).temperature, 460.0f) << "less liquid at a warmer drum";
}

namespace {

/// The speed-curve file of the compressor: flows, two speeds, efficiency and head rows.
void writeSpeedCurves(std::size_t bytes)
{
    std::vector<float> v(630, 0.0f);
    const float flows[] = {30000, 40000, 50000};
    const float effs[2][3] = {{0.70f, 0.72f, 0.71f}, {0.75f, 0.78f, 0.76f}};
    const float heads[2][3] = {{20000, 19000, 17000}, {40000, 38000, 35000}};
    for (int i = 0; i < 3; ++i) {
        v[std::size_t(i)] = flows[i];
        for (int s = 0; s < 2; ++s) {
            v[std::size_t(30 + 20 * s + i)] = effs[s][i];
            v[std::size_t(230 + 20 * s + i)] = heads[s][i];
        }
    }
    v[20] = 1000.0f;
    v[21] = 2000.0f;
    std::FILE* f = vq4::KVDIRfopen(1, "MP", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(v.data(), 1, bytes, f);
    std::fclose(f);
}

} // namespace

TEST_F(PreviousControllerRun, ACompressorOnItsSpeedCurvesInterpolatesBetweenTheTwoSpeeds)
{
    // The calculation's own handling of input that the data check refuses.
    withoutDataCheck();
    // Speed 1500 between the curves of 1000 and 2000: the mean of the two curves at the flow
    // (40,875 ft3/h as in the single-curve test). The heads' quadratics give the quadratic of the
    // mean points (30000, 28500, 26000); the efficiencies turn between their points, so each
    // takes the line from 40,000 to 50,000: the mean 0.75 there falling to 0.735.
    writeJob(compressorJob("2=5 4=1 25=2 26=1500"));
    start();
    writeSpeedCurves(2520);
    EXPECT_EQ(runAll(), vq4::RunDone);
    const double q = 1604.3 / (14.7 * 16.043 / (10.73 * 560.0));
    const double eff = 0.75 - 0.015 * (q - 40000.0) / 10000.0;
    const double x0 = 30000, x1 = 40000, x2 = 50000;
    const double head = 30000 * (q - x1) * (q - x2) / ((x0 - x1) * (x0 - x2)) +
                        28500 * (q - x0) * (q - x2) / ((x1 - x0) * (x1 - x2)) +
                        26000 * (q - x0) * (q - x1) / ((x2 - x0) * (x2 - x1));
    const double r = 0.299 / 1.299;
    const double p2 = 14.7 * std::pow(r * head * 16.043 / (1545.0 * 560.0) + 1.0, 1.0 / r);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(unit(1).params[4], eff, 0.001);
    EXPECT_NEAR(stream(2).pressure, p2, 0.005 * p2);
    // A file one byte short is not read: efficiency 0.75, no head, the inlet pressure.
    writeSpeedCurves(2519);
    EXPECT_EQ(runAll(), vq4::RunDone);
    EXPECT_NEAR(unit(1).params[4], 0.75f, 1e-6f);
    EXPECT_NEAR(stream(2).pressure, 14.7f, 1e-3f);
}

TEST_F(PreviousControllerRun, ADivisionByAZeroSecondVariableKeepsTheMeasuredValue)
{
    // The measured 0.2 divided (operator 4) by the feed's n-butane flow, which is 0: the value
    // stays 0.2 instead of an infinite one that the bounds would have clipped to 0.99.
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
             "stream 1 T 560 P 400 flows 60 40 0\n"
             "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5\n"
             "unit 2 CONT in 2 out 4 set 2=1 3=3 4=1 5=0.01 6=0.99 8=5 9=0.002 10=0 11=1 "
             "12=4 13=-3 15=0 16=1\n");
    EXPECT_EQ(run(), vq4::RunDone);
    EXPECT_NEAR(unit(1).params[2], 0.2f, 1e-6f);
}
