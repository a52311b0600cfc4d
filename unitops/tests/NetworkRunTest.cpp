// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pressure-flow network, the control valve, the pressure node and the feedback controller
/// run as a user's job runs: jobs written by tavjob, opened with the job start-up, run through the
/// run command (input check, then the run) and read back from the records. Results are checked
/// against the valve equation evaluated here from the results, and against hand calculations
/// written out below.
#include "engine/CompData.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "simulation/runcontrol/SolveFlowsheet.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using tav::test::JobRun;

/// Water: 80 F is 539.67 R.
constexpr double T80F = 539.67;
/// Linear valve characteristic with the default rangeability 10 at 50 per cent open:
/// f = 0.5 (a linear valve fully open passes its whole Cv).
constexpr double HalfOpenLinear = 0.5;

std::array<float, 200> networkFlowsOf(const SBUFFER& s)
{
    std::array<float, 200> f {};
    std::memcpy(f.data(), reinterpret_cast<const char*>(&s) + offsetof(SBUFFER, comp_flow),
                sizeof f);
    return f;
}

double massFlow(const SBUFFER& s)
{
    auto f = networkFlowsOf(s);
    return fmass(f.data());
}

/// The liquid density [lb/ft3] of a stream at its state, by the job's model.
double liquidDensity(const SBUFFER& s)
{
    auto f = networkFlowsOf(s);
    double total = 0.0;
    for (int i = 0; i < nc; ++i)
        total += f[std::size_t(i)];
    for (int i = 0; i < nc; ++i)
        f[std::size_t(i)] = float(f[std::size_t(i)] / total);
    float rho = 0.0f;
    ldense(f.data(), s.temperature, s.pressure, &rho);
    return rho;
}

/// The liquid valve equation W = 500 Cv f sqrt(G dP), G = density / 62.43, at the inlet state.
double valveFlow(double Cv, double f, const SBUFFER& in, const SBUFFER& out)
{
    const double G = liquidDensity(in) / 62.43;
    return 500.0 * Cv * f * std::sqrt(G * (in.pressure - out.pressure));
}

/// The text of a file in the job folder.
std::string fileText(const char* name)
{
    std::ifstream in(tav::resolveCase(Get_Job_File(name)));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string logText()
{
    std::string all;
    for (const std::string& line : tav::headlessHost().log())
        all += line + "\n";
    return all + tav::lastRunReport();
}

// ---------------------------------------------------------------------------------------------
// A feed of water at 80 F and 100 psia, a control valve (Cv 10), a free pressure node, a second
// control valve (Cv 5) and a node held at 20 psia whose outlet floats. Both valves are linear,
// half open, and set their flows from the pressures (flow scalers). The free node's pressure
// is the simultaneous solve's variable and its mass balance the equation.
// Hand calculation: the same opening and characteristic on both valves and one liquid give
// Cv1^2 (100 - P) = Cv2^2 (P - 20), so P = (4 x 100 + 20) / 5 = 84 psia, whatever the density.
// The flow, with the density of water at 80 F from the steam tables (0.016072 ft3/lb:
// 62.22 lb/ft3, G = 0.99664): W = 500 x 10 x 0.5 x sqrt(0.99664 x 16) = 9983.2 lb/h.

TEST_F(JobRun, TwoControlValvesAndANodeSatisfyEveryValveEquation)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
         "unit 2 NODE in 2 out 3 set 25=3 51=3\n"
         "unit 3 CVAL in 3 out 4 set 3=10 5=0.98 2=5 4=1 11=50 20=1\n"
         "unit 4 NODE in 4 out 5 set 2=1 3=20 25=3 51=4\n");
    runAll();
    EXPECT_EQ(iconvg, 0) << logText();
    const SBUFFER s1 = stream(1), s2 = stream(2), s3 = stream(3), s4 = stream(4), s5 = stream(5);

    EXPECT_NEAR(param(2, 3), 84.0, 0.05) << "the free node at the hand value";
    EXPECT_NEAR(+s2.pressure, param(2, 3), 1e-3);
    EXPECT_NEAR(+s3.pressure, param(2, 3), 1e-3);
    EXPECT_NEAR(+s4.pressure, 20.0, 1e-4);

    // Every valve equation, evaluated from the results.
    const double W1 = massFlow(s1), W3 = massFlow(s3);
    EXPECT_NEAR(W1, valveFlow(10.0, HalfOpenLinear, s1, s2), 1e-4 * W1) << "valve 1";
    EXPECT_NEAR(W3, valveFlow(5.0, HalfOpenLinear, s3, s4), 1e-4 * W3) << "valve 2";
    EXPECT_NEAR(W1, W3, 2e-3 * W1) << "the node's mass balance closes";
    EXPECT_NEAR(massFlow(s2), W1, 1e-4 * W1);
    EXPECT_NEAR(massFlow(s5), massFlow(s4), 1e-4 * W1) << "the floating outlet takes the flow";
    EXPECT_NEAR(W1, 9983.2, 0.015 * 9983.2) << "hand value with the steam-table density";
    EXPECT_NEAR(param(1, 8), W1, 1e-3 * W1) << "the valve's own mass flow";
    EXPECT_EQ(+s1.reverse_flow, 0);
    // The solve's variable, kept in the job's variable file: a unit (1), node 2, pressure (3).
    EXPECT_EQ(fileText("UOP.ZEO"), "1\n1 2 0 0 3 0\n");
    EXPECT_EQ(ReadVariableDescriptors(), 1) << "read back from the job's file";
    // The network's equations without a pass, as the optimiser asks for them: the free node's
    // mass balance, closed at the answer.
    std::array<double, 8> residual {};
    double squares = -1.0;
    int count = 0;
    NetworkConstraintResiduals(residual.data(), &squares, &count);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(residual[0], (W3 - W1) / 1000.0, 1e-6) << "in thousands of lb/h";
}

// A node held fixed but given no pressure mixes its inlets at the lowest inlet pressure; its
// floating outlet closes the mass balance.
TEST_F(JobRun, NodeWithoutAPressureMixesAtTheLowestInletPressure)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 50psia flows 100\n"
         "stream 2 T 120F P 40psia flows 50\n"
         "unit 1 NODE in 1 2 out 3 set 2=1 25=3 26=3 51=4\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << logText();
    const SBUFFER out = stream(3);
    EXPECT_NEAR(+out.pressure, 40.0, 1e-4);
    EXPECT_NEAR(+out.total_flow, 150.0, 1e-3);
    EXPECT_NEAR(+out.enthalpy, stream(1).enthalpy + stream(2).enthalpy,
                1e-4 * std::fabs(out.enthalpy) + 1.0);
    EXPECT_NEAR(param(1, 7), 0.0, 1e-2) << "no mass imbalance";
}

// A valve moved by a PID controller (signal 4 to 20 mA: position = signal / 16 - 0.25) holds its
// given opening in a steady run: the signal that holds 50 per cent is 12 mA.
TEST_F(JobRun, ControlledValveHoldsItsOpeningInASteadyRun)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 10=3 11=50 13=0.0625 14=-0.25 20=1\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=84 25=3 51=4\n"
         "unit 3 PIDC in 3 out 4 set 27=4 28=20 2=100 9=1 10=0 11=3 13=1\n");
    runAll();
    EXPECT_NEAR(param(1, 11), 50.0, 1e-4) << logText();
    EXPECT_NEAR(massFlow(stream(1)), 9983.2, 0.015 * 9983.2);
}

// Mode 0: the valve finds the opening that passes its given flow, 100 lbmol/h of water
// (1801.5 lb/h), from 100 to 84 psia. Linear characteristic (fully open the whole Cv):
// opening = 100 x W / (500 Cv sqrt(G dP)); with the steam-table density (G = 0.99664)
// 100 x 1801.5 / 19966.4 = 9.023 per cent. A valve in this mode sets no flow from the
// pressures, so the node's inlet is of fixed flow (mode 5), not set by a flow scaler.
TEST_F(JobRun, ControlValveFindsTheOpeningForItsFlow)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 20=0\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=84 25=5 51=4\n");
    runAll();
    EXPECT_EQ(+unit(1).run_error, 0) << logText();
    const SBUFFER s1 = stream(1), s2 = stream(2);
    EXPECT_NEAR(+s1.total_flow, 100.0, 1e-4) << "the given flow stays";
    EXPECT_NEAR(+s2.pressure, 84.0, 1e-4);
    EXPECT_NEAR(param(1, 11), 9.023, 0.02) << "opening [%]";
    EXPECT_NEAR(massFlow(s1), valveFlow(10.0, param(1, 11) / 100.0, s1, s2), 1e-4 * massFlow(s1))
        << "the valve equation at the opening found";
}

// A valve fed from the first record of another unit's tray file ("P": T, P, a third value, then
// two arrays of component amounts, the second the liquid): water at 80 F and 100 psia through the
// half-open valve of Cv 10 to the node at 84 psia passes the flow of the first test, 9983.2 lb/h
// with the steam-table density.
TEST_F(JobRun, ControlValveFedFromATrayFile)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1 21=1 22=2\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=84 25=3 51=4\n");
    const float record[5] = {float(T80F), 100.0f, 0.0f, 0.0f, 50.0f};
    writeUnitFile(2, "P", record, sizeof record);
    runAll();
    EXPECT_NEAR(param(1, 8), 9983.2, 0.015 * 9983.2) << logText();
    EXPECT_NEAR(param(1, 9), 84.0, 1e-4) << "the outlet pressure felt at the node";
}

// Reverse flow: the feed at 30 psia lies below the node held at 80 psia. The valve passes the
// flow from its drawn outlet to its drawn inlet: W = 500 x 10 x 0.5 x sqrt(G x 50), marked
// negative, and the chain through the valve is marked reverse. With the valve's check set, no
// reverse flow passes: only the 1e-10 lb/h that stands for none.

TEST_F(JobRun, ReverseFlowAndACheckValve)
{
    const std::string job = "components 62\nmodel 3 3\nstream 1 T 80F P 30psia flows 100\n"
                            "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
                            "unit 2 NODE in 2 out 3 set 2=1 3=80 25=3 51=4\n";
    open(job);
    // The feed's boundary pressure: the pressure the network feels upstream of it.
    SBUFFER feed = stream(1);
    feed.set_pressure = 30.0f;
    Put_Stream_Rec(&feed, 1);
    const std::string trace = runTraced();
    const SBUFFER s1 = stream(1), s2 = stream(2);
    EXPECT_EQ(+s1.reverse_flow, 1) << logText();
    EXPECT_EQ(+s2.reverse_flow, 1);
    EXPECT_LT(param(1, 8), 0.0) << "reverse flow is negative";
    const double W = std::fabs(param(1, 8));
    // The flow enters at the drawn outlet at 80 psia and the node's state.
    SBUFFER inlet = s2;
    inlet.pressure = 80.0f;
    SBUFFER outlet = s1;
    outlet.pressure = 30.0f;
    EXPECT_NEAR(W, valveFlow(10.0, HalfOpenLinear, inlet, outlet), 1e-3 * W);
    EXPECT_NEAR(massFlow(s1), W, 1e-3 * W) << "the feed carries the reverse flow";
    EXPECT_NE(trace.find("Reverse Flow Streams:"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Stream    1, Reverse Flow"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Stream    2, Reverse Flow"), std::string::npos) << trace;
    talk_shutdown();
    open_ = false;

    open(job.substr(0, job.find("20=1")) + "20=1 39=1\n" + job.substr(job.find("unit 2")));
    runAll();
    EXPECT_EQ(+stream(1).reverse_flow, 0) << logText();
    // Its flow is the 1e-10 lb/h that stands for none, or, where the run judged the valve
    // failed, the one it held before the run: never a reverse flow.
    EXPECT_TRUE(std::fabs(param(1, 8) - 1e-10) < 1e-12 ||
                (tav::isErrorStatus(unit(1).run_error) && param(1, 8) > 0.0))
        << param(1, 8) << logText();
    EXPECT_LT(massFlow(stream(2)), 1e-6);
}

// A valve whose own downstream pressure (600 psia) stands above its inlet's (500 psia) with a
// product outlet has nothing behind the outlet to feed a reverse flow: the valve fails by name and
// its feed keeps the 10 lbmol/h given, never a negative flow from nowhere. The same valve with its
// check set is shut: it passes the 1e-10 lb/h that stands for none and the run completes; a unit
// without flow is not judged for the direction of its pressure (its outlet stands at the 600 psia
// behind it).

TEST_F(JobRun, AValveHeldAboveItsInletFailsByNameAndAShutCheckValveCompletes)
{
    const std::string job = "components nitrogen\nmodel PR PR\n"
                            "stream 1 T 80F P 500psia flows 10\n"
                            "unit 1 CVAL in 1 out 2 set 2=10 4=1 6=600 11=100 20=1";
    open(job + "\n");
    runAll();
    EXPECT_TRUE(tav::isErrorStatus(unit(1).run_error)) << logText();
    EXPECT_NE(logText().find("a valve only lowers pressure"), std::string::npos) << logText();
    EXPECT_NEAR(+stream(1).total_flow, 10.0, 1e-4) << "the feed keeps its flow and direction";
    EXPECT_EQ(+stream(1).reverse_flow, 0);
    talk_shutdown();
    open_ = false;

    open(job + " 39=1\n");
    runAll();
    EXPECT_EQ(+unit(1).run_error, 0) << logText();
    EXPECT_EQ(logText().find("pressure direction"), std::string::npos) << logText();
    EXPECT_NEAR(param(1, 8), 1e-10, 1e-12) << "shut: the flow that stands for none";
    EXPECT_LT(massFlow(stream(2)), 1e-6);
}

// A control valve held closed (position override 2) is shut off by the network's events before
// the run: its forced-rating flag is 4 and its chain carries only the shut-off mass flow.

TEST_F(JobRun, ShutOffValve)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1 37=2\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=20 25=3 51=4\n");
    runAll();
    EXPECT_EQ(param(1, 36), 4.0) << logText();
    EXPECT_NEAR(massFlow(stream(1)), ShutOffMassFlow, 1e-3 * ShutOffMassFlow);
    EXPECT_NEAR(massFlow(stream(2)), ShutOffMassFlow, 1e-3 * ShutOffMassFlow);
    EXPECT_NEAR(massFlow(stream(3)), ShutOffMassFlow, 1e-3 * ShutOffMassFlow);
    EXPECT_EQ(+stream(1).reverse_flow, 0);
}

// ---------------------------------------------------------------------------------------------
// A feedback controller adjusts a heater's duty until the heater brings 100 lbmol/h of water
// (1801.5 lb/h) at 1 atm from 80 F to 150 F. Hand calculation with the steam tables' liquid
// enthalpies h(80 F) = 48.07 Btu/lb and h(150 F) = 117.95 Btu/lb (the pressure effect at 1 atm
// is below 0.01 Btu/lb): Q = 1801.5 x 69.88 = 125 889 Btu/h.
// With the duty limited to 60 000 Btu/h the target cannot be reached: the controller stops at
// its upper limit (message 650) and fails, naming that limit as the cause (5854), not the
// iteration limit it also ran into; the run reports it, and the heater's duty is put back to
// the 50000 Btu/h given.

TEST_F(JobRun, FeedbackControllerSetsAHeaterDuty)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "unit 1 HTXR in 1 out 2 set 9=50000\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 17=609.67 24=0.0001 25=20\n");
    runAll();
    EXPECT_EQ(+unit(2).run_error, 0) << logText();
    EXPECT_NEAR(+stream(2).temperature, 609.67, 0.07) << "150 F reached";
    EXPECT_NEAR(param(1, 9), 125889.0, 0.01 * 125889.0) << "the duty found";
    EXPECT_NEAR(+stream(3).temperature, +stream(2).temperature, 1e-4) << "passed through";
    EXPECT_EQ(fileText("UOP.ZEO"), "0\n") << "a sequential solve keeps no variables";
    std::ifstream plot(tav::resolveCase(Get_Job_File("CONT2.XY")));
    std::string first;
    std::getline(plot, first);
    EXPECT_EQ(first, "Controller 2 Convergence Plot");
}

TEST_F(JobRun, SimultaneousControllerIsSolvedWithTheFlowsheet)
{
    // The same controller in the simultaneous mode, its duty an unknown of the flowsheet solve.
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "unit 1 HTXR in 1 out 2 set 9=50000\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 17=609.67 24=0.0001 25=20 50=1\n");
    iauto = 2;
    const std::string trace = runTraced();
    iauto = 0;
    EXPECT_EQ(iconvg, 0) << trace;
    EXPECT_NEAR(+stream(2).temperature, 609.67, 0.3) << trace;
    EXPECT_NEAR(param(1, 9), 125889.0, 0.012 * 125889.0);
    EXPECT_NE(trace.find("CONT2Var"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Simulation converged."), std::string::npos) << trace;
}

// A controller whose measured variable (the feed's temperature) does not respond to its adjusted
// variable: four perturbations find no slope (message 648), and without limits no bisection is
// possible: the controller fails (error 3273).
TEST_F(JobRun, FlatControllerResponseWithoutLimits)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "unit 1 HTXR in 1 out 2 set 9=50000\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=1 17=609.67 24=0.0001 25=20\n");
    const std::string trace = runTraced();
    EXPECT_EQ(+unit(2).run_error, -3273) << trace;
    char flat[100] = {};
    Get_Stri(648, flat);
    EXPECT_NE(trace.find(std::string(flat).substr(0, 40)), std::string::npos) << trace;
}

// A feed-forward controller sets the heater's duty from the feed's molar flow: 100 lbmol/h times
// 1000 Btu/lbmol is 100 000 Btu/h. A PID controller below it measures the heater's outlet
// temperature (in a steady run it only measures and passes its stream through).
TEST_F(JobRun, FeedForwardControllerAndPidMeasurement)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "unit 1 CONT in 1 out 2 set 2=1 3=9 4=2 8=5 9=1000 10=0 11=1\n"
         "unit 2 HTXR in 2 out 3 set 9=50000\n"
         "unit 3 PIDC in 3 out 4 set 27=4 28=20 2=100 10=0 11=3 13=1\n");
    runAll();
    EXPECT_EQ(+unit(1).run_error, 0) << logText();
    EXPECT_NEAR(param(2, 9), 100000.0, 1e-2) << "the duty written by the controller";
    EXPECT_NEAR(param(1, 51), 100000.0, 1e-2) << "its last output";
    EXPECT_GT(+stream(3).temperature, T80F + 40.0) << "the heater used the new duty";
    EXPECT_NEAR(param(3, 20), +stream(3).temperature, 1e-3) << "measured temperature";
    EXPECT_NEAR(param(3, 6), +stream(3).temperature, 1e-3) << "set point from the measurement";
    EXPECT_NEAR(+stream(4).temperature, +stream(3).temperature, 1e-4);
    EXPECT_NEAR(+stream(4).total_flow, 100.0, 1e-4);
}

// In the simultaneous mode a recycle loop's cut stream is solved with the flowsheet: a feed of
// 100 lbmol/h of water mixed with the recycle and split in halves. At steady state the recycle
// carries the feed's flow (mixer outlet 200, each half 100) at the feed's state.
TEST_F(JobRun, CutStreamSolvedInTheSimultaneousMode)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 50psia flows 100\n"
         "stream 4 T 80F P 50psia flows 10\n"
         "unit 1 MIXE in 1 4 out 2\n"
         "unit 2 DIVI in 2 out 3 4 set 3=0.5 4=0.5\n"
         "cut 4\n");
    iauto = 2;
    const std::string trace = runTraced();
    iauto = 0;
    EXPECT_EQ(iconvg, 0) << trace;
    EXPECT_NEAR(+stream(4).total_flow, 100.0, 0.01) << trace;
    EXPECT_NEAR(+stream(2).total_flow, 200.0, 0.02);
    EXPECT_NEAR(+stream(3).total_flow, 100.0, 0.01);
    EXPECT_NEAR(+stream(4).temperature, T80F, 0.05);
    EXPECT_NEAR(+stream(4).pressure, 50.0, 1e-3);
    EXPECT_NE(trace.find("LogCutS4C1"), std::string::npos) << trace;
}

TEST_F(JobRun, UnreachableControllerTargetIsReported)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
         "unit 1 HTXR in 1 out 2 set 9=50000\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 5=1 6=60000 8=1 10=0 11=2 17=609.67 24=0.0001 "
         "25=8\n");
    const std::string trace = runTraced();
    EXPECT_EQ(+unit(2).run_error, -5854) << trace;
    EXPECT_NEAR(param(1, 9), 50000.0, 1.0) << "the duty given, not the limit it was held at";
    EXPECT_LT(+stream(2).temperature, 609.67 - 20.0);
    char limit[100] = {}, upper[100] = {};
    Get_Stri(5854, limit);
    Get_Stri(650, upper);
    EXPECT_NE(trace.find(std::string(limit).substr(0, 40)), std::string::npos) << trace;
    EXPECT_NE(trace.find(std::string(upper).substr(0, 40)), std::string::npos) << trace;
    EXPECT_NE(trace.find(" Iteration 8 "), std::string::npos) << trace;
}

} // namespace
