// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pipe unit operation in jobs written by tavjob and run as a user's run does: water up a
/// 4-in line against Darcy-Weisbach with Colebrook's friction factor solved here and the static
/// head, its profile, heat exchange with the surroundings approached exponentially, the inlet
/// pressure and flow searches, a gas line against the isothermal long-line equation and its choked
/// limit, the computed wall coefficient (a tube in cross-flowing air against Churchill-Bernstein's
/// worked example, a buried line against the conduction shape factor, an insulated line's
/// resistance by hand) and the refusals.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/StreamHistoryRecords.h"
#include "services/sizing/PipeProfilePlot.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/job/JobRun.h"
#include "unitops/pipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using tav::test::JobRun;

constexpr double Pi = 3.14159265358979;
constexpr double PaPerPsia = 6894.757293168361;

std::string pipeLog()
{
    std::string all;
    for (const std::string& line : tav::headlessHost().log())
        all += line + "\n";
    return all + tav::lastRunReport();
}

/// Colebrook's equation, solved by fixed-point iteration.
double colebrook(double Re, double relativeRoughness)
{
    double f = 0.02;
    for (int k = 0; k < 200; ++k) {
        const double a = -2.0 * std::log10(relativeRoughness / 3.7 + 2.51 / (Re * std::sqrt(f)));
        f = 1.0 / (a * a);
    }
    return f;
}

// Water at 80 F: 62.22 lb/ft3 (specific volume 0.016072 ft3/lb) and 0.860 cP (Keenan et al.,
// Steam Tables; Perry's Chemical Engineers' Handbook, Table 2-305), 4-in schedule 40 is 4.026 in
// inside (ASME B36.10M), roughness 0.00015 ft.
constexpr double RhoWater = 62.22, MuWater = 0.860, D = 4.026, Roughness = 0.00015;
constexpr double FlowLbmol = 5000.0, MassFlow = FlowLbmol * 18.015;

/// Darcy-Weisbach over L ft of d in with the Colebrook friction factor, in psi:
/// f (L/d) rho v^2 / 2gc.
double darcyDrop(double W, double L, double d = D)
{
    const double A = Pi / 4.0 * std::pow(d / 12.0, 2);
    const double v = W / 3600.0 / RhoWater / A;
    const double Re = RhoWater * v * (d / 12.0) / (MuWater * 6.7197e-4);
    const double f = colebrook(Re, Roughness / (d / 12.0));
    return f * L / (d / 12.0) * RhoWater * v * v / (2.0 * 32.174) / 144.0;
}

const std::string WaterLine = "components 62\nmodel 3 3\n"
                              "stream 1 T 80F P 100psia flows 5000\n"
                              "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 7=50 106=10\n";

// 1000 ft of 4-in schedule 40 in 10 segments, 50 ft rise: the outlet pressure is the inlet less
// the Darcy-Weisbach drop and the static head 50 x 62.22 / 144 psi; 11 profile records at 0, 100,
// ... 1000 ft whose drops add up to parameter 11.
TEST_F(JobRun, PipeWaterLineAgainstDarcyWeisbachAndStaticHead)
{
    ASSERT_EQ(runProgram(WaterLine), 0) << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    const double expected = darcyDrop(MassFlow, 1000.0) + 50.0 * RhoWater / 144.0;
    const SBUFFER out = stream(2);
    EXPECT_NEAR(100.0 - out.pressure, expected, 0.02 * expected) << log;
    EXPECT_NEAR(param(1, 11), 100.0 - out.pressure, 1e-3);
    EXPECT_NEAR(param(1, 20), 50.0 * RhoWater / 144.0, 0.015 * 50.0 * RhoWater / 144.0);
    EXPECT_NEAR(param(1, 48), 4.026, 1e-4) << "inside diameter of 4 in schedule 40";
    EXPECT_NEAR(+out.total_flow, FlowLbmol, 1e-3 * FlowLbmol);

    const auto profile = readPipeProfile(1);
    ASSERT_EQ(profile.size(), 11u);
    double sum = 0.0;
    for (std::size_t k = 0; k < profile.size(); ++k) {
        EXPECT_NEAR(profile[k].distance, 100.0 * double(k), 1e-3) << k;
        if (k > 0)
            sum += profile[k - 1].P - profile[k].P;
    }
    EXPECT_NEAR(profile.front().P, 100.0, 1e-4);
    EXPECT_NEAR(profile.back().P, out.pressure, 1e-3);
    EXPECT_NEAR(sum, param(1, 11), 1e-3) << "parameter 11 sums the segment drops";
}

// More segments than the march takes (1000) are held there: the record and the report hold the
// 1000 used, the run's summary names the input, and the drop is the one of 1000 segments, the
// water line's Darcy-Weisbach drop and static head as above.
TEST_F(JobRun, PipeSegmentsBeyondTheMarchsAreHeldAndNamed)
{
    std::string line = WaterLine;
    line.replace(line.find("106=10"), 6, "106=32767");
    ASSERT_EQ(runProgram(line), 0) << log;
    EXPECT_EQ(param(1, 106), 1000.0);
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("parameter 106, the number of segments, 32767, is held to 1000"),
              std::string::npos)
        << summary;
    const double expected = darcyDrop(MassFlow, 1000.0) + 50.0 * RhoWater / 144.0;
    EXPECT_NEAR(100.0 - stream(2).pressure, expected, 0.02 * expected) << log;
}

// A slow water line, 500 lbmol/h (9007.5 lb/h, 0.455 ft/s) along 100 ft of 4-in schedule 40,
// drops some 0.0012 psi by Darcy-Weisbach: marched in 1000 segments (5000 given are held to
// 1000) each segment drops about 1.2e-6 psi, below the single-precision step of 100 psia
// (7.6e-6 psi). The outlet stream leaves at the pressure the unit prints (parameter 22), the
// inlet's less the whole drop, as a line of one segment does.
TEST_F(JobRun, PipeOutletCarriesTheDropOfSegmentsBelowThePressuresStep)
{
    const double expected = darcyDrop(500.0 * 18.015, 100.0);
    for (const char* segments : {"0", "1000", "5000"}) {
        SCOPED_TRACE(segments);
        ASSERT_EQ(runProgram("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 500\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=100 106=" +
                             std::string(segments) + "\n"),
                  0)
            << log;
        const double out = stream(2).pressure;
        EXPECT_NEAR(100.0 - out, expected, 0.03 * expected) << log;
        EXPECT_EQ(out, param(1, 22)) << "the outlet pressure printed is the stream's";
    }
}

// The length not given, the line is 100 ft long however many segments it is marched in: the
// drop is the water line's Darcy-Weisbach drop over 100 ft, the record holds the 100 ft used,
// where each segment took the whole 100 ft (a drop and an equivalent length n times too large).
TEST_F(JobRun, PipeDefaultLengthIsSplitOverItsSegments)
{
    const double expected = darcyDrop(MassFlow, 100.0);
    for (const char* segments : {"1", "10", "500"}) {
        SCOPED_TRACE(segments);
        ASSERT_EQ(runProgram("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=0 106=" +
                             std::string(segments) + "\n"),
                  0)
            << log;
        EXPECT_NEAR(100.0 - stream(2).pressure, expected, 0.02 * expected) << log;
        EXPECT_NEAR(param(1, 5), 100.0, 1e-3) << "the length used, printed";
        EXPECT_NEAR(param(1, 47), 100.0, 1e-2) << "the equivalent length, no fittings";
    }
}

// Water falling 2000 ft along 3000 ft gains its potential energy m g dz, 90075 lb/h x 2000 ft /
// 778.169 ft-lbf/Btu = 231,505 Btu/h, as enthalpy: with its pressure rising by the static head less
// friction, cp dT = g dz - v (1 - alpha T) dP warms it by some 0.26 F (v 0.016072 ft3/lb, alpha
// 1.43e-4 1/F at 80 F, cp 0.998 Btu/lb F); a line holding the enthalpy would have cooled it, its
// entropy falling. Climbing, in ten segments, it pays the same; held at its inlet's temperature,
// or exchanging heat with its surroundings, the heat it prints is its enthalpy change with that
// lift.
TEST_F(JobRun, PipeElevationChangeIsPotentialEnergyInItsEnergyBalance)
{
    const std::string job = "components 62\nmodel 3 3\n"
                            "stream 1 T 80F P 100psia flows 5000\n"
                            "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=3000 7=-2000\n"
                            "stream 3 T 80F P 1000psia flows 5000\n"
                            "unit 2 PIPE in 3 out 4 set 2=2 3=4 4=40 5=3000 7=2000 106=10\n"
                            "stream 5 T 80F P 1000psia flows 5000\n"
                            "unit 3 PIPE in 5 out 6 set 2=2 3=4 4=40 5=3000 7=2000 23=1\n"
                            "stream 7 T 80F P 100psia flows 5000\n"
                            "unit 4 PIPE in 7 out 8 set 2=2 3=4 4=40 5=3000 7=-2000 23=2 44=0.5 "
                            "45=600\n";
    ASSERT_EQ(runProgram(job), 0) << log;
    constexpr int Lift = 107, Heat = 109;
    const double lift = MassFlow * 2000.0 / 778.169;
    // Unit 4 exchanges heat with its surroundings (thermal mode 2, a coefficient given): the
    // elevation change it is given, with no angle, is the one it takes.
    for (short u : {1, 2, 3, 4}) {
        SCOPED_TRACE(u);
        EXPECT_EQ(+unit(u).run_error, 0) << log;
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        const double rise = u == 1 || u == 4 ? -lift : lift;
        EXPECT_NEAR(param(u, Lift), rise, 1e-3 * lift);
        EXPECT_NEAR(out.enthalpy - in.enthalpy, param(u, Heat) - rise, 1e-3 * lift);
        if (u < 3)
            EXPECT_EQ(param(u, Heat), 0.0) << "adiabatic";
    }
    const SBUFFER in = stream(1), out = stream(2);
    const double dP = out.pressure - in.pressure;
    EXPECT_NEAR(dP, 2000.0 * RhoWater / 144.0 - darcyDrop(MassFlow, 3000.0), 0.02 * dP);
    const double warming =
        (2000.0 / 778.169 - 0.016072 * (1.0 - 1.43e-4 * 539.67) * dP * 144.0 / 778.169) / 0.998;
    EXPECT_NEAR(out.temperature - in.temperature, warming, 0.06);
    EXPECT_LT(stream(4).temperature, stream(3).temperature) << "climbing cools it";
}

// The allowed drop of a line designed for it (option 2) in an SI job's report: 2 psi/100 ft is
// 2 x 6894.757 Pa / 30.48 m = 45.2412 kPa/100 m (NIST SP 811), labelled in the job's units.
TEST_F(JobRun, PipeAllowedDropIsReportedInTheJobsUnits)
{
    ASSERT_EQ(runProgram("units SI\n" + WaterLine.substr(0, WaterLine.size() - 1) + " 9=2 10=2\n"),
              0)
        << log;
    EXPECT_NEAR(param(1, 10), 2.0, 1e-6);
    const std::size_t wrote = log.find(".doc");
    ASSERT_NE(wrote, std::string::npos) << log;
    const std::size_t from = log.rfind("wrote ", wrote) + 6;
    std::string report;
    ASSERT_TRUE(tav::readFile(log.substr(from, wrote + 4 - from), report)) << log;
    const std::size_t at = report.find("Allowed drop");
    ASSERT_NE(at, std::string::npos) << report;
    // The unit follows the label on its line, the value after it.
    const std::string line = report.substr(at, report.find('\n', at) - at);
    const std::size_t unit = line.find("kPa/100 m");
    ASSERT_NE(unit, std::string::npos) << line;
    EXPECT_EQ(line.find("psi"), std::string::npos) << line;
    const std::size_t number = line.find_first_of("0123456789", unit + 9);
    ASSERT_NE(number, std::string::npos) << line;
    EXPECT_NEAR(std::stod(line.substr(number)), 45.2412, 0.01) << line;
}

// With U and an ambient temperature the fluid approaches the surroundings exponentially along
// the line: T_out - Ta = (Tin - Ta) exp(-b), b = U pi D L / (W cp), whatever the number of
// segments (a single segment neither overshoots nor stops at the surroundings' temperature), and
// the heat printed is the outlet's enthalpy minus the inlet's. cp of water at 140 F 0.9994
// Btu/(lb F) (Perry's, Table 2-305). U = 400 takes 1 - exp(-b) = 0.38 of the span where one
// explicit step U A (Ta - Tin) would take b = 0.47.
TEST_F(JobRun, PipeHeatExchangeApproachesTheSurroundingsExponentially)
{
    const double Ta = 529.67, Tin = 599.67;
    const struct
    {
        double U;
        int segments;
    } cases[] = {{40.0, 10}, {40.0, 1}, {400.0, 1}, {400.0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE("U " + std::to_string(c.U) + ", " + std::to_string(c.segments) + " segments");
        ASSERT_EQ(runProgram("components 62\nmodel 3 3\n"
                             "stream 1 T 140F P 100psia flows 5000\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 106=" +
                             std::to_string(c.segments) + " 44=" + std::to_string(c.U) +
                             " 45=529.67\n"),
                  0)
            << log;
        EXPECT_EQ(+unit(1).run_error, 0) << log;
        const double b = c.U * Pi * (D / 12.0) * 1000.0 / (MassFlow * 0.9994);
        const double ratio = (stream(2).temperature - Ta) / (Tin - Ta);
        EXPECT_NEAR(ratio, std::exp(-b), 0.004) << "b " << b << "\n" << log;
        EXPECT_EQ(param(1, 23), 2.0f) << "heat exchange with the surroundings";
        const double dH = double(stream(2).enthalpy) - stream(1).enthalpy;
        EXPECT_NEAR(param(1, 109), dH, 2e-3 * std::fabs(dH));
        // The heat by hand: W cp (Ta - Tin)(1 - exp(-b)).
        const double Q = MassFlow * 0.9994 * (Ta - Tin) * -std::expm1(-b);
        EXPECT_NEAR(param(1, 109), Q, 0.01 * std::fabs(Q));
    }
}

// A hydrocarbon gas through 20000 ft of 3 in with U = 5 (U A / (m cp) near 40) cooled until it
// condenses, or heated from 40 F, in one segment: the outlet reaches the surroundings'
// temperature without passing it, no trial beyond it is flashed (no property is taken past its
// range), and the heat printed is the outlet's enthalpy change. (The line's steps refined until
// its drop and heat settle, the gas's expansion along the last of them holds it up to 0.3 R
// below the surroundings', where the heat it takes in meets its Joule-Thomson cooling.)
TEST_F(JobRun, PipeLongLineReachesTheSurroundingsTemperature)
{
    for (const auto& [Tin, Ta] : {std::pair {"250F", 499.67}, std::pair {"40F", 709.67}}) {
        SCOPED_TRACE(Tin);
        ASSERT_EQ(runProgram(std::string("components methane propane n-butane\nmodel SRK SRK\n"
                                         "stream 1 T ") +
                             Tin +
                             " P 300psia flows 30 40 30\n"
                             "unit 1 PIPE in 1 out 2 set 3=3 5=20000 44=5 45=" +
                             std::to_string(Ta) + "\n"),
                  0)
            << log;
        EXPECT_NEAR(stream(2).temperature, Ta, 0.3) << log;
        const double dH = double(stream(2).enthalpy) - stream(1).enthalpy;
        EXPECT_NEAR(param(1, 109), dH, 1e-3 * std::fabs(dH));
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_EQ(summary.find("range"), std::string::npos) << summary;
    }
}

// An isothermal line (parameter 23 = 1) given U and an ambient temperature uses neither, and
// the run says so; the heat it prints is the one that holds the inlet's temperature, the
// outlet's enthalpy minus the inlet's with the kinetic energy the gas gains
TEST_F(JobRun, PipeIsothermalLineSaysItsHeatTransferIsNotUsed)
{
    ASSERT_EQ(runProgram("components methane\nmodel SRK SRK\n"
                         "stream 1 T 200F P 500psia flows 1000\n"
                         "unit 1 PIPE in 1 out 2 set 3=4 5=5000 23=1 44=2 45=60F\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).temperature, stream(1).temperature, 1e-3);
    // (and the kinetic energy the gas gains, 107 on the level line).
    const double dH = double(stream(2).enthalpy) - stream(1).enthalpy + param(1, 107);
    EXPECT_NEAR(param(1, 109), dH, 1e-3 * std::fabs(dH) + 1.0);
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Pipe 1 is isothermal: its coefficient U (parameter 44) and ambient "
                           "temperature (parameter 45) are not used"),
              std::string::npos)
        << summary;
}

// Option 5 gives back the flow of option 0 from the end pressures; option 4 the inlet pressure.
TEST_F(JobRun, PipeFlowAndInletPressureSearches)
{
    open(WaterLine);
    run();
    ASSERT_EQ(+unit(1).run_error, 0) << pipeLog();
    const double Pout = stream(2).pressure;
    const double massFlow = param(1, 165);
    ASSERT_NEAR(massFlow, MassFlow, 1e-3 * MassFlow);

    // Option 4 from a higher inlet pressure: the inlet pressure for the outlet pressure, which at
    // the same flow is the first run's 100 psia.
    setParam(1, 9, 4.0f);
    SBUFFER in = stream(1);
    in.pressure = 150.0f;
    Put_Stream_Rec(&in, 1);
    run();
    EXPECT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(param(1, 22), Pout, 2.0 * ptol * Pout) << pipeLog();
    EXPECT_NEAR(param(1, 22) + param(1, 11), 100.0, 0.05) << "the inlet pressure found";

    // Half the feed at 100 psia, option 5: the line finds the flow the end pressures drive.
    SBUFFER s = stream(1);
    for (float& f : s.comp_flow)
        f *= 0.5f;
    s.total_flow *= 0.5f;
    s.enthalpy *= 0.5f;
    s.pressure = 100.0f;
    Put_Stream_Rec(&s, 1);
    setParam(1, 9, 5.0f);
    run();
    EXPECT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(param(1, 165), massFlow, ptol * massFlow) << pipeLog();
    EXPECT_NEAR(stream(2).pressure, Pout, 1e-3 * Pout);
}

// Option 4 from a new job, the outlet pressure given as parameter 22 (no outlet stream state):
// 10,000 kg/h of methane at 20 C through 1000 m of 150 mm line (roughness 0.045 mm) to 4.9 MPa.
// By hand: about 36.6 kg/m3 (Z 0.894), 4.30 m/s, Re = 1.96e6 at 12 uPa s, Colebrook f = 0.0158,
// so a drop of f (L/D) rho v^2 / 2 = 35.7 kPa. Without parameter 22 the option has no outlet
// pressure to meet and fails by name, where it had said "ran to completion" with nothing done.
TEST_F(JobRun, PipeInletPressureForAGivenOutletPressure)
{
    const std::string job = "components 2\nmodel PR PR\nunits SI\n"
                            "stream 1 T 20C P 5MPa flows kg/h 10000\n"
                            "unit 1 PIPE in 1 out 2 set 2=2 3=150mm 5=1000m 6=0.000045m 23=0 9=4";
    ASSERT_EQ(runProgram(job + " 22=4900kPa\n"), 0) << log;
    const double kPaPerPsia = 6.894757;
    EXPECT_NEAR(stream(2).pressure * kPaPerPsia, 4900.0, 0.5) << log;
    EXPECT_NEAR((stream(1).pressure - stream(2).pressure) * kPaPerPsia, 35.7, 1.5) << log;
    fresh();
    EXPECT_EQ(runProgram(job + "\n"), 1) << log;
    EXPECT_EQ(+unit(1).run_error, -5435) << log;
    EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
    EXPECT_EQ(log.find("ran to completion"), std::string::npos) << log;
}

// Option 5 on a line of one segment (the near-zero-flow pass's phase split reused): the flow found
// is the one whose Darcy-Weisbach drop and static head take the end pressures apart, and the
// flow is pushed up the feed chain, so the feed stream carries it afterwards.
TEST_F(JobRun, PipeFlowSearchPushesTheFlowUpstream)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 2000\n"
         "stream 2 T 80F P 60psia flows 2000\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 7=50 9=5 106=1\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const double W = param(1, 165);
    const double drop = darcyDrop(W, 1000.0 + param(1, 46)) + 50.0 * RhoWater / 144.0;
    EXPECT_NEAR(drop, 40.0, 0.02 * 40.0) << "W " << W << "\n" << pipeLog();
    EXPECT_GT(W, 2.0 * 2000.0 * 18.015) << "the end pressures drive more than the feed had";
    EXPECT_NEAR(stream(1).total_flow * 18.015, W, 1e-3 * W) << "the feed was rescaled";
    EXPECT_NEAR(stream(2).total_flow, stream(1).total_flow, 1e-3 * stream(1).total_flow);
    EXPECT_NEAR(stream(2).pressure, 60.0, 0.06);
    EXPECT_EQ(param(1, 25), 0.0f) << "the stored phase split is used only during the search";

    // Behind a short line the flow found is carried up through it onto the feed.
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 2000\n"
         "stream 2 T 80F P 60psia flows 2000\n"
         "unit 2 PIPE in 1 out 3 set 2=2 3=4 4=40 5=1\n"
         "unit 1 PIPE in 3 out 2 set 2=2 3=4 4=40 5=1000 7=50 9=5 106=1\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const double W2 = param(1, 165);
    EXPECT_GT(W2, 2.0 * 2000.0 * 18.015) << pipeLog();
    EXPECT_NEAR(stream(1).total_flow * 18.015, W2, 1e-3 * W2) << "the feed carries the flow";
    EXPECT_EQ(stream(1).flow_set_by, 1) << "set by the line that searched for it";
}

// Option 5 behind a mixer, whose outlet flow the line may not change: the feeds keep their
// flows and the line is rated at the mixer's 4000 lbmol/h, its drop Darcy-Weisbach's plus the
// static head.
TEST_F(JobRun, PipeFlowSearchBehindAFixedFlowKeepsTheFlow)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 2000\n"
         "stream 4 T 80F P 100psia flows 2000\nstream 2 T 80F P 60psia flows 2000\n"
         "unit 2 MIXE in 1 4 out 3\n"
         "unit 1 PIPE in 3 out 2 set 2=2 3=4 4=40 5=1000 7=50 9=5 106=1\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(stream(1).total_flow, 2000.0, 1e-3) << pipeLog();
    EXPECT_NEAR(stream(4).total_flow, 2000.0, 1e-3);
    EXPECT_NEAR(stream(2).total_flow, 4000.0, 0.4);
    const double W = 4000.0 * 18.015;
    const double drop = darcyDrop(W, 1000.0 + param(1, 46)) + 50.0 * RhoWater / 144.0;
    EXPECT_NEAR(stream(3).pressure - stream(2).pressure, drop, 0.02 * drop) << pipeLog();
    EXPECT_NEAR(param(1, 165), W, 1e-3 * W);
}

// Option 5 with the higher pressure downstream, held there by a node: the flow runs backwards,
// from the node at 100 psia to the inlet at 60 psia (its boundary pressure), through the
// horizontal line; the flow found is Darcy-Weisbach's for the 40 psi between them, both streams
// are marked reverse and keep their pressures. (Without a node the search is refused by name.)
TEST_F(JobRun, PipeFlowSearchFindsReverseFlow)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 60psia flows 2000\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 9=5 106=1\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=100 25=3 51=4\n");
    SBUFFER feed = stream(1);
    feed.set_pressure = 60.0f;
    Put_Stream_Rec(&feed, 1);
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_EQ(stream(1).reverse_flow, 1) << pipeLog();
    EXPECT_EQ(stream(2).reverse_flow, 1);
    const double W = stream(1).total_flow * 18.015;
    EXPECT_NEAR(darcyDrop(W, 1000.0 + param(1, 46)), 40.0, 0.02 * 40.0) << "W " << W;
    EXPECT_GT(W, 2.0 * 2000.0 * 18.015);
    EXPECT_NEAR(stream(1).pressure, 60.0, 0.06);
    EXPECT_NEAR(stream(2).pressure, 100.0, 0.1);
    EXPECT_NEAR(stream(2).total_flow, stream(1).total_flow, 1e-3 * stream(1).total_flow);
    EXPECT_NEAR(param(1, 165), -W, 1e-3 * W) << "negative for reverse flow";
}

// A given flow: parameter 165 is the mass flow the line passes. Flow mode 3 (the
// flow as given; 1 and 2 hand the flow to the network's pressure balance): 4000 lbmol/h of water
// (72 060 lb/h) up the 50 ft rise, the drop Darcy-Weisbach's at that flow plus the static head;
// the same flow given negative, with no node to set the pressure it would enter at, is refused;
// flow mode 4 shuts the line off.
TEST_F(JobRun, PipeGivenFlowForwardReverseAndShutOff)
{
    const double E = 4000.0 * 18.015;
    const std::string head = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 7=50 ";
    open(head + "167=3 165=72060\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const double head50 = 50.0 * RhoWater / 144.0, friction = darcyDrop(E, 1000.0);
    EXPECT_NEAR(100.0 - stream(2).pressure, friction + head50, 0.02 * (friction + head50))
        << pipeLog();
    EXPECT_NEAR(stream(1).total_flow, 4000.0, 0.5) << "the feed was scaled to the flow";
    EXPECT_NEAR(stream(2).total_flow, 4000.0, 0.5);
    EXPECT_NEAR(param(1, 165), E, 1e-3 * E);
    EXPECT_NEAR(param(1, 171), 5000.0 * 18.015, 1e-4 * 5000.0 * 18.015) << "the flow the feed had";
    EXPECT_EQ(stream(2).reverse_flow, 0);

    // Reverse, the flow would enter at the outlet, whose pressure no node sets here: refused,
    // nothing calculated (it printed a reverse flow running down from the feed's pressure).
    open(head + "167=3 165=-72060\n");
    run();
    EXPECT_EQ(stream(2).total_flow, 0.0f) << pipeLog();
    EXPECT_NEAR(param(1, 7), 50.0, 1e-4) << "the elevation given is kept";

    open(head + "167=4\n");
    run();
    EXPECT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(stream(2).total_flow * 18.015, ShutOffMassFlow, 1e-3 * ShutOffMassFlow);
    EXPECT_NEAR(stream(2).pressure, 100.0, 1e-4) << "copied, nothing computed";
}

// The flow mode (parameter 167) as a user's run takes it, in a flowsheet with no node:
// - 2 with 72 060 lb/h (4000 lbmol/h) is imposed as 3 imposes it, and the run says so: the line
//   passes 72 060 lb/h and drops Darcy-Weisbach's drop at that flow (Colebrook solved here);
// - a reverse flow (165 below 0) would enter at the outlet, whose pressure no node sets: refused;
// - 1 rates the line at the diameter given: the sizing option asked is named as not used and the
//   drop is the rating's at the feed's 90 075 lb/h;
// - 4 shuts the line off: the feed is cut to the run's shut-off flow and copied, and said so.
// Every run prints the roughness used, 0.00015 ft, at a precision that shows it, in the report
// and UOPS.CSV, and names the friction form it used (Jain's, asked by parameter 168 = 1).
TEST_F(JobRun, PipeFlowModeIsUsedOrNamedInTheUsersRun)
{
    const std::string head = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 6=0.00015 ";
    const auto file = [&](const char* name) {
        std::string text;
        (void)tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
        return text;
    };
    const double E = 4000.0 * 18.015;

    ASSERT_EQ(runProgram(head + "167=2 165=72060 168=1\n"), 0) << log;
    std::string summary = file("ErrSum.Txt");
    EXPECT_NE(summary.find("pipe 1: flow mode 2 (parameter 167) is taken as 3"), std::string::npos)
        << summary;
    EXPECT_NEAR(stream(2).total_flow * 18.015, E, 1e-3 * E) << log;
    EXPECT_NEAR(stream(1).total_flow, 4000.0, 0.5) << "the feed carries the flow given";
    const double drop = darcyDrop(E, 1000.0);
    EXPECT_NEAR(100.0 - stream(2).pressure, drop, 0.02 * drop) << log;
    const std::string report = file("HEAT.doc");
    EXPECT_NE(report.find("Absolute roughness  ft   1.5000e-04"), std::string::npos) << report;
    EXPECT_NE(report.find("Friction: 64/Re to Re 2000, Jain's form from 2500, blended."),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("Colebrook"), std::string::npos) << "not the form used";
    const std::string uops = file("UOPS.CSV");
    EXPECT_NE(uops.find("1.5000e-04"), std::string::npos) << uops;

    EXPECT_NE(runProgramFresh(head + "167=3 165=-72060\n"), 0) << log;
    EXPECT_NE(log.find("pipe 1 (" + home.path() +
                       "/heat.txt, line 5): a reverse flow (165 below 0) needs a node at its "
                       "outlet"),
              std::string::npos)
        << log;

    ASSERT_EQ(runProgramFresh(head + "167=1 9=1\n"), 0) << log;
    summary = file("ErrSum.Txt");
    EXPECT_NE(summary.find("pipe 1: sizing option 1 (parameter 9) is not used: flow "
                           "mode 1 (parameter 167) rates the line at the diameter given"),
              std::string::npos)
        << summary;
    const double rated = darcyDrop(MassFlow, 1000.0);
    EXPECT_NEAR(100.0 - stream(2).pressure, rated, 0.02 * rated) << log;

    ASSERT_EQ(runProgramFresh(head + "167=4\n"), 0) << log;
    summary = file("ErrSum.Txt");
    EXPECT_NE(summary.find("pipe 1 is shut off (parameter 167 = 4)"), std::string::npos) << summary;
    EXPECT_NEAR(stream(2).total_flow * 18.015, ShutOffMassFlow, 1e-3 * ShutOffMassFlow);
    EXPECT_NEAR(stream(2).pressure, 100.0, 1e-4) << "copied, nothing computed";
}

// Beggs and Brill take the no-slip friction factor of a smooth pipe, fn = 1/[2 log10(Re/(4.5223
// log10 Re - 3.8215))]^2, times e^S: the roughness and the form of parameter 168 take no part.
// 500 lbmol/h each of methane and n-butane at 520 R and 300 psia through 2000 ft of 6.065 in
// line, by hand: intermittent flow, hold-up 0.2124, S = 0.3876, no-slip Re 1.77e6, a frictional
// drop of 4.43 psi (Churchill's factor at 0.005 ft would make it 15.8). The report says what the
// method takes, and prints no friction-factor form as used. A roughness not given is no default
// used: the record keeps its 0 and the run's summary names no default roughness; methane alone
// (all vapour) takes the rough-pipe Darcy equation, whose default roughness the summary names.
TEST_F(JobRun, PipeBeggsBrillTakesTheSmoothPipeFactorAndSaysSo)
{
    const std::string head = "components methane n-butane\nmodel PR PR\n"
                             "stream 1 T 520 P 300 flows 500 500\n"
                             "unit 1 PIPE in 1 out 2 set 2=6 3=6.065 5=2000 9=0 ";
    const auto file = [&](const char* name) {
        std::string text;
        (void)tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
        return text;
    };
    constexpr double HandDrop = 4.43; // psi
    const std::string defaultNamed = "parameter 6, the absolute roughness, not given";
    for (const char* set : {"", "6=0.00015", "6=0.005", "6=0.005 168=1"}) {
        SCOPED_TRACE(set);
        ASSERT_EQ(runProgramFresh(head + set + "\n"), 0) << log;
        EXPECT_EQ(file("ErrSum.Txt").find(defaultNamed), std::string::npos) << file("ErrSum.Txt");
        if (*set == 0)
            EXPECT_EQ(param(1, 6), 0.0) << "the roughness given, none used";
        EXPECT_NEAR(unit(1).params[18], HandDrop, 0.02 * HandDrop) << log;
        EXPECT_NEAR(300.0 - stream(2).pressure, HandDrop, 0.02 * HandDrop) << log;
        const std::string report = file("HEAT.doc");
        EXPECT_NE(report.find("Beggs and Brill's friction: the no-slip factor of a smooth pipe; "
                              "the\n   roughness (parameter 6) and its form (parameter 168) are "
                              "not used."),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("Friction: 64/Re to Re 2000"), std::string::npos) << report;
    }
    ASSERT_EQ(runProgramFresh("components methane\nmodel PR PR\nstream 1 T 520 P 1000 flows "
                              "1500\nunit 1 PIPE in 1 out 2 set 2=6 3=4 5=10000 9=0\n"),
              0)
        << log;
    EXPECT_NE(file("ErrSum.Txt").find("Pipe 1: " + defaultNamed + "; 0.00015 ft used."),
              std::string::npos)
        << file("ErrSum.Txt");
    EXPECT_NEAR(param(1, 6), 0.00015, 1e-9);
}

// The fittings' equivalent length (parameter 46) is the line's result, from its fittings'
// counts: 500 ft given on a line with no fittings is not used, and the run says so; the drop
// is Darcy-Weisbach's over the 1000 ft of pipe alone. Run again, the record's own result is no
// input given and nothing is said.
TEST_F(JobRun, PipeFittingsLengthGivenIsNamedAsNotUsed)
{
    ASSERT_EQ(runProgram("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
                         "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 6=0.00015 46=500\n"),
              0)
        << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Warning: pipe 1: parameter 46, the fittings' equivalent length, is "
                           "calculated from the fittings' counts (51 to 104, 110 to 134): 500 ft "
                           "given, 0 ft used."),
              std::string::npos)
        << summary;
    const double drop = darcyDrop(MassFlow, 1000.0);
    EXPECT_NEAR(100.0 - stream(2).pressure, drop, 0.02 * drop) << log;
    ASSERT_EQ(rerun(), 0) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_EQ(summary.find("parameter 46"), std::string::npos) << summary;
}

// Method 2 (single-phase) asked for a feed that flows in two phases (methane and n-hexane
// 500/500 lbmol/h at 100 F and 500 psia, some 42 % vapour) takes Baker's two-phase correlation:
// the line prints the method it used, 3, and the run says why; its drop is its twin's given
// method 3, and not the single-phase Darcy drop of either phase alone.
TEST_F(JobRun, PipeSinglePhaseMethodOnTwoPhasesPrintsTheMethodUsed)
{
    const std::string head = "components methane n-hexane\nmodel PR PR\n"
                             "stream 1 T 100F P 500psia flows 500 500\n"
                             "unit 1 PIPE in 1 out 2 set 3=4.026 5=2000 6=0.00015 9=0 2=";
    ASSERT_EQ(runProgram(head + "3\n"), 0) << log;
    const double twin = stream(2).pressure;
    ASSERT_EQ(runProgramFresh(head + "2\n"), 0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Warning: pipe 1: method 2 (single-phase) was asked for a feed that "
                           "flows in two phases; Baker's two-phase method (3) was used"),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("the single-phase method is used"), std::string::npos) << summary;
    EXPECT_EQ(param(1, 2), 3.0f) << "the method printed is the one used";
    EXPECT_NEAR(stream(2).pressure, twin, 1e-3) << log;
}

// The method printed is the one whose correlation the line used, and where it is not the one
// asked the run names both. Methane alone at 1000 psia and 520 R is all vapour: Beggs and
// Brill's two-phase method takes the rough-pipe Darcy equation there (printed 2, its friction
// factor Colebrook's at e/D = 0.00015 / (4.026 / 12) = 4.47e-4, 0.0165 at Re 3.0e6, not the
// smooth pipe's 0.0097), while Baker's method on one phase is its own Darcy form. Methane and
// n-hexane 500/500 lbmol/h at 100 F and 500 psia flow in two phases: method 2 takes Baker's
// method (3), and Beggs and Brill's is its own.
TEST_F(JobRun, PipePrintsTheMethodItUsedForThePhasesPresent)
{
    const std::string vapour = "components methane\nmodel PR PR\nstream 1 T 520 P 1000 flows 1500\n"
                               "unit 1 PIPE in 1 out 2 set 3=4 4=40 5=10000 6=0.00015 9=0 2=";
    const std::string twoPhase = "components methane n-hexane\nmodel PR PR\n"
                                 "stream 1 T 100F P 500psia flows 500 500\n"
                                 "unit 1 PIPE in 1 out 2 set 3=4.026 5=2000 6=0.00015 9=0 2=";
    const struct
    {
        const std::string& feed;
        int asked, printed;
        const char* warning; // empty where the method asked is the one used
    } cases[] = {
        {vapour, 2, 2, ""},
        {vapour, 3, 3, ""},
        {vapour, 6, 2,
         "Warning: pipe 1: method 6 was asked for a feed of vapour fraction 1.0000; method 2 (the "
         "single-phase Darcy equation) was used, and is printed."},
        {twoPhase, 2, 3, "Warning: pipe 1: method 2 (single-phase) was asked for a feed that"},
        {twoPhase, 3, 3, ""},
        {twoPhase, 6, 6, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feed + std::to_string(c.asked));
        ASSERT_EQ(runProgramFresh(c.feed + std::to_string(c.asked) + "\n"), 0) << log;
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        EXPECT_EQ(param(1, 2), float(c.printed)) << log;
        const std::string line = "\nMethod                          " + std::to_string(c.printed);
        EXPECT_NE(report.find(line), std::string::npos) << report;
        if (*c.warning != 0)
            EXPECT_NE(summary.find(c.warning), std::string::npos) << summary;
        else
            EXPECT_EQ(summary.find("was asked"), std::string::npos) << summary;
        if (&c.feed == &vapour) {
            const double f = param(1, 14);
            EXPECT_NEAR(f, colebrook(param(1, 12), 0.00015 / (4.026 / 12.0)), 0.02 * f) << log;
        }
    }
}

// Option 5 with no pressure downstream stops the run with its message; the outlet is left as
// it was.
TEST_F(JobRun, PipeFlowSearchWithoutADownstreamPressureStopsTheRun)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 9=5\n");
    const SBUFFER before = stream(2);
    tav::headlessHost().clear();
    run();
    EXPECT_NE(pipeLog().find("Unable to determine the outlet pressure of pipe 1."),
              std::string::npos)
        << pipeLog();
    EXPECT_EQ(stream(2).total_flow, before.total_flow);
    EXPECT_EQ(stream(2).pressure, before.pressure);
}

// Methane through 6-in schedule 40 (6.065 in), 20 000 ft, method 1: the outlet pressure meets the
// isothermal long-line equation W = 1337.024 sqrt(D^4 rho1 / (f 12 L/D + 2 ln(P1/P2)) (P1^2 -
// P2^2) / P1) with the line's friction factor and rho1 = P1 M / (Z R T), Z the line's mean: the
// Peng-Robinson Z of methane at 60 F and the line's mean pressure 2/3 (P1 + P2 - P1 P2 /
// (P1 + P2)) = 475.9 psia, 0.9231, solved by hand from Tc 190.56 K, Pc 45.99 bar, omega 0.011
// (Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed., Appendix A; the
// inlet's Z is 0.9195); the density printed is the line's mean, Pm M / (Z R T), and the friction
// factor Colebrook's at the line's Reynolds number. Ten times the flow is beyond the line's
// capacity: it turns sonic at the isothermal sonic pressure G sqrt(R T / (M gc)) / 144 (evaluated
// here for the stream's own flow) above the outlet the march reaches, and the line fails by name
// (it printed the outlet of the tenth of that flow the line passes, as the stream's).
TEST_F(JobRun, PipeGasLineAndItsChokedLimit)
{
    const std::string job = "components methane\nmodel PR PR\nstream 1 T 60F P 500psia flows 1500\n"
                            "unit 1 PIPE in 1 out 2 set 2=1 3=6 4=40 5=20000 106=1\n";
    open(job);
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const double P1 = 500.0, P2 = stream(2).pressure, L = 20000.0, Dg = 6.065;
    constexpr double Zmean = 0.9231, Pmean = 475.9, R = 1545.349, TR = 519.67;
    const double rho = P1 * 144.0 * 16.043 / (Zmean * R * TR);
    const double f = param(1, 14), W = param(1, 26);
    ASSERT_LT(P2, P1);
    EXPECT_NEAR(2.0 / 3.0 * (P1 + P2 - P1 * P2 / (P1 + P2)), Pmean, 0.5) << "the Z's pressure";
    const double rhoMean = Pmean * 144.0 * 16.043 / (Zmean * R * TR);
    EXPECT_NEAR(param(1, 28), rhoMean, 3e-3 * rhoMean) << "the line's mean density";
    EXPECT_NEAR(param(1, 16), rhoMean, 3e-3 * rhoMean);
    const double lhs = W / 1337.024;
    const double rhs =
        std::sqrt(std::pow(Dg, 4) * rho / (f * 12.0 * L / Dg + 2.0 * std::log(P1 / P2)) *
                  (P1 * P1 - P2 * P2) / P1);
    EXPECT_NEAR(lhs, rhs, 1e-3 * rhs);
    EXPECT_NEAR(f, colebrook(param(1, 12), 0.00015 / (Dg / 12.0)), 0.015 * f);
    EXPECT_NEAR(stream(2).temperature, stream(1).temperature, 1e-3) << "isothermal";

    // Ten times the flow: choked.
    SBUFFER s = stream(1);
    for (float& x : s.comp_flow)
        x *= 10.0f;
    s.total_flow *= 10.0f;
    s.enthalpy *= 10.0f;
    Put_Stream_Rec(&s, 1);
    run();
    EXPECT_EQ(unit(1).run_error, -5720) << pipeLog();
    const double Wc = 10.0 * W, T = stream(1).temperature, M = 16.043;
    const double G = Wc / 3600.0 / (Pi / 4.0 * std::pow(Dg / 12.0, 2));
    const double pStar = G * std::sqrt(1545.35 * T / (M * 32.2)) / 144.0;
    const std::string said = pipeLog();
    const std::size_t at = said.find("lb/h turns sonic at ");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_NEAR(std::atof(said.c_str() + at + 20), pStar, 0.01 * pStar) << said;
    EXPECT_NE(said.find("Error: pipe 1: the line cannot pass the flow"), std::string::npos);
    EXPECT_TRUE(streamNotCalculated(stream(2)));
}

// ---- a gas column ----

/// Tsonopoulos' second virial coefficient [m3/mol] (AIChE J. 20 (1974) 263).
double virialB(double T, double Tc, double Pc, double omega)
{
    const double Tr = T / Tc;
    const double f0 = 0.1445 - 0.330 / Tr - 0.1385 / (Tr * Tr) - 0.0121 / std::pow(Tr, 3) -
                      0.000607 / std::pow(Tr, 8);
    const double f1 =
        0.0637 + 0.331 / (Tr * Tr) - 0.423 / std::pow(Tr, 3) - 0.008 / std::pow(Tr, 8);
    return (f0 + omega * f1) * 8.314462618 * Tc / Pc;
}

struct GasColumn
{
    const char* name;
    double M, Tc, Pc, omega; ///< kg/mol, K, Pa
    std::vector<double> cp;  ///< ideal-gas Cp/R = a0 + a1 T + ... (empty: held isothermal)
    double T1, P1, rise;     ///< K, Pa, m
    const char* job;
};

/// A frictionless gas column by hand, its temperature linear in the height: the pressure from
/// dP/dz = -M g P / (Z R T) with Z = 1 + B P / (R T), ln(P1/P2) + B (P1 - P2) / (R Tm) =
/// M g dz ln(T1/T2) / (R (T1 - T2)); an adiabatic column's outlet temperature from its energy,
/// the ideal-gas enthalpy falling by the lift M g dz and the residual enthalpy P (B - T dB/dT)
/// it loses. Returns {T2 [K], P2 [Pa]}.
std::pair<double, double> columnByHand(const GasColumn& c)
{
    constexpr double R = 8.314462618, g = 9.80665;
    const auto B = [&](double T) { return virialB(T, c.Tc, c.Pc, c.omega); };
    const auto hres = [&](double T, double P) {
        const double d = 1e-3 * T;
        return P * (B(T) - T * (B(T + d) - B(T - d)) / (2.0 * d));
    };
    const auto Hig = [&](double T) {
        double h = 0.0;
        for (std::size_t k = 0; k < c.cp.size(); ++k)
            h += c.cp[k] * std::pow(T, double(k + 1)) / double(k + 1);
        return R * h;
    };
    const auto bisect = [](double lo, double hi, const std::function<double(double)>& f) {
        for (int k = 0; k < 100; ++k) {
            const double mid = 0.5 * (lo + hi);
            (f(mid) > 0.0 ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    double T2 = c.T1, P2 = 0.5 * c.P1;
    for (int it = 0; it < 100; ++it) {
        if (!c.cp.empty()) {
            const double lost = c.M * g * c.rise + hres(T2, P2) - hres(c.T1, c.P1);
            T2 = bisect(50.0, c.T1, [&](double T) { return Hig(c.T1) - Hig(T) - lost; });
        }
        const double Tm = 0.5 * (c.T1 + T2);
        const double rhs =
            c.M * g * c.rise / R *
            (std::fabs(c.T1 - T2) > 1e-9 ? std::log(c.T1 / T2) / (c.T1 - T2) : 1.0 / c.T1);
        P2 = bisect(1e-3, c.P1, [&](double P) {
            return std::log(c.P1 / P) + B(Tm) * (c.P1 - P) / (R * Tm) - rhs;
        });
    }
    return {T2, P2};
}

// A gas line rising as high as it runs, calculated in one segment (parameter 106 = 0, which the
// documentation allows): the inlet's density over the whole rise, rho1 g dz, is more than all the
// pressure the gas has, but the gas's density falls with its pressure up the line, and the line
// passes its flow at a few ft/s. Methane held at 40 C (23 = 1) up 100,000 ft from 1 MPa, and
// n-butane from 200 C and 1 MPa up 60,000 ft without heat exchange, cooling as it pays its lift,
// against the column worked out by hand (critical constants and the ideal-gas heat capacity of
// n-butane from Poling, Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed.,
// Appendix A): the outlet's pressure, with the friction the line prints (under 2.5 % of it: the
// butane line's refined march prints 1065 Pa of 48.9 kPa, as 200 segments do), within 2.5 % and
// its temperature within 2 K; no choke is blamed.
TEST_F(JobRun, PipeGasRiserInOneSegmentIsTheGasColumn)
{
    const std::vector<GasColumn> cases = {
        {"methane held at 40 C",
         16.043e-3,
         190.56,
         45.99e5,
         0.011,
         {},
         313.15,
         1e6,
         30480.0,
         "components methane\nmodel PR PR\nunits SI\nstream 1 T 40C P 1MPa flows kmol/h 10\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=12in 5=100000ft 7=100000ft 9=0 23=1 106=0\n"},
        {"n-butane without heat exchange",
         58.123e-3,
         425.12,
         37.96e5,
         0.200,
         {5.547, 5.536e-3, 8.057e-5, -10.571e-8, 4.134e-11},
         473.15,
         1e6,
         18288.0,
         "components n-butane\nmodel PR PR\nunits SI\nstream 1 T 200C P 1MPa flows kmol/h 10\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=12in 5=60000ft 7=60000ft 9=0 23=0 106=0\n"},
    };
    for (const GasColumn& c : cases) {
        fresh();
        ASSERT_EQ(runProgram(c.job), 0) << c.name << "\n" << log;
        EXPECT_EQ(log.find("turns sonic"), std::string::npos) << c.name << "\n" << log;
        const auto [T2, P2] = columnByHand(c);
        const double pOut = stream(2).pressure * PaPerPsia, friction = param(1, 19) * PaPerPsia;
        EXPECT_LT(friction, 0.025 * pOut) << c.name;
        EXPECT_NEAR((pOut + friction) / P2, 1.0, 0.025) << c.name << ": " << pOut << " Pa";
        EXPECT_NEAR(stream(2).temperature / 1.8, T2, 2.0) << c.name;
    }
}

// Parameter 170 computes a vapour feed given method 2 (single phase) by the isothermal gas method
// for the one calculation: the methane line's outlet is that of method 1, and parameter 2 reads 2
// again afterwards; method 2 on its own marches the line to the same outlet.
TEST_F(JobRun, PipeVapourFeedSwitchedToTheGasMethod)
{
    const std::string feed =
        "components methane\nmodel PR PR\nstream 1 T 60F P 500psia flows 1500\n";
    open(feed + "unit 1 PIPE in 1 out 2 set 2=1 3=6 4=40 5=20000 106=1\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const double isothermal = stream(2).pressure;
    open(feed + "unit 1 PIPE in 1 out 2 set 2=2 3=6 4=40 5=20000 106=1 170=1\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(stream(2).pressure, isothermal, 1e-4 * isothermal) << pipeLog();
    EXPECT_EQ(param(1, 2), 2.0f) << "the method given is kept";
    open(feed + "unit 1 PIPE in 1 out 2 set 2=2 3=6 4=40 5=20000 106=1\n");
    run();
    // The single-phase method marches the gas's density down the line itself: it meets the
    // isothermal equation within its own cooling (formed from the inlet's density alone it was
    // 0.4 % of the outlet pressure off).
    EXPECT_NEAR(stream(2).pressure, isothermal, 2e-3 * isothermal)
        << "the single-phase method's march";
    EXPECT_EQ(param(1, 2), 2.0f);
}

// Option 4 with a methane outlet at 5 psia, below the sonic pressure of 3000 lbmol/h in 6-in
// schedule 40: the outlet is raised to it (status 3254) and parameter 43 holds the largest flow
// the line passes from the inlet pressure found, the flow whose single-phase drop
// 0.000336 f W^2 / (d^5 rho) per 100 ft over the line and its fittings takes the whole inlet
// pressure, with the friction factor Colebrook's at Re = 6.31 W / (d mu).
TEST_F(JobRun, PipeSonicOutletAndTheLargestFlow)
{
    open("components methane\nmodel PR PR\nstream 1 T 60F P 500psia flows 3000\n"
         "stream 2 T 60F P 5psia flows 3000\n"
         "unit 1 PIPE in 1 out 2 set 2=3 3=6 4=40 5=20000 9=4 106=1\n");
    tav::headlessHost().clear();
    run();
    EXPECT_EQ(std::abs(unit(1).run_error), 3254) << pipeLog();
    const double W43 = param(1, 43);
    ASSERT_GT(W43, 0.0) << pipeLog();
    const double Pin = stream(1).pressure, Dg = 6.065;
    const double L = 20000.0 + param(1, 46);
    // The inlet's density and viscosity (the line prints its march's mean): a 1 ft line fed at
    // the inlet pressure found, on the line's own model (Peng-Robinson: Soave's equation gives
    // methane there a density 1.6 % lower).
    open("components methane\nmodel PR PR\nstream 1 T 60F P " + std::to_string(Pin) +
         "psia flows 3000\nunit 1 PIPE in 1 out 2 set 2=3 3=6 4=40 5=1 106=1\n");
    run();
    const double rho = param(1, 28), mu = param(1, 30);
    const double Re = 6.31 * W43 / (Dg * mu);
    const double f = colebrook(Re, 0.00015 / (Dg / 12.0));
    const double drop = 0.000336 * f * W43 * W43 / (std::pow(Dg, 5) * rho) * L / 100.0;
    // The search's line takes the inlet's density along its whole length, as the hand drop does;
    // the line's explicit friction factor lies 0.3 % above Colebrook's implicit one here.
    EXPECT_NEAR(drop, Pin, 5e-3 * Pin) << "W43 " << W43 << " Pin " << Pin << "\n" << pipeLog();
    EXPECT_GT(W43, 3000.0 * 16.043) << "more than the line carries now";
}

/// The outlet pressure [psia] of an isothermal gas line by hand: P1^2 - e^s P2^2 = (f L/D (e^s -
/// 1)/s + 2 ln(P1/P2)) G^2 Z R T / (M gc), with the mass flux G [lb/(ft2 s)], Z held at the value
/// given and s = 2 M g dz / (Z R T gc) of a line rising dz [ft] on an even slope (1 and e^s 1 for
/// a horizontal one).
double isothermalOutlet(double P1,
                        double W,
                        double Din,
                        double L,
                        double f,
                        double Z,
                        double M,
                        double TR,
                        double dz = 0.0)
{
    const double D = Din / 12.0, G = W / 3600.0 / (Pi / 4.0 * D * D);
    const double k = G * G * Z * 1545.349 * TR / (M * 32.174) / (144.0 * 144.0);
    const double s = 2.0 * M * dz / (Z * 1545.349 * TR);
    const double slope = std::fabs(s) > 1e-12 ? std::expm1(s) / s : 1.0;
    double P2 = 0.7 * P1;
    for (int it = 0; it < 100; ++it)
        P2 = std::sqrt((P1 * P1 - (f * L / D * slope + 2.0 * std::log(P1 / P2)) * k) / std::exp(s));
    return P2;
}

/// The largest mass flow [lb/h] an isothermal gas line passes from P1: its outlet at the
/// isothermal sonic pressure G sqrt(R T / (M gc)) / 144 of that flow, the line's drop the
/// equation's above with Z held.
double
isothermalChokedFlow(double P1, double Din, double L, double f, double Z, double M, double TR)
{
    const double D = Din / 12.0, A = Pi / 4.0 * D * D;
    const double RT = 1545.349 * TR / (M * 32.174);
    double G = 100.0;
    for (int it = 0; it < 200; ++it) {
        const double pStar = G * std::sqrt(RT) / 144.0;
        G = 144.0 * std::sqrt((P1 * P1 - pStar * pStar) /
                              ((f * L / D + 2.0 * std::log(P1 / pStar)) * Z * RT));
    }
    return G * A * 3600.0;
}

// A given flow beyond a gas line's capacity: the line passes its sonic-limited flow,
// the feed is scaled to it, parameter 174 keeps the flow asked for and 175 the drop it would
// take; the outlet sits at the isothermal sonic pressure G sqrt(R T / (M gc)) / 144 of the flow
// passed, and that flow is the equation's with the line's mean Z, Peng-Robinson's 0.9451 at 60 F
// and its mean pressure 333.9 psia (solved by hand from Poling et al.'s constants as above).
// Given ten segments, the line chokes as a whole the same (their march at the flow asked had no
// outlet), and the run says it is computed in one.
TEST_F(JobRun, PipeGivenFlowLimitedToTheChokedFlow)
{
    const double asked = 10.0 * 1500.0 * 16.043;
    for (const char* segments : {"106=1", "106=10"}) {
        fresh();
        ASSERT_EQ(runProgram(std::string("components methane\nmodel PR PR\n"
                                         "stream 1 T 60F P 500psia flows 1500\n"
                                         "unit 1 PIPE in 1 out 2 set 2=1 3=6 4=40 5=20000 167=3 "
                                         "165=240645 ") +
                             segments + "\n"),
                  0)
            << log;
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_EQ(unit(1).run_error, 3253) << segments << "\n" << pipeLog();
        const double Wmax = param(1, 165);
        EXPECT_NEAR(param(1, 174), asked, 1e-3 * asked);
        ASSERT_GT(Wmax, 0.0);
        EXPECT_LT(Wmax, 0.5 * asked) << "limited";
        EXPECT_NEAR(stream(1).total_flow * 16.043, Wmax, 2e-3 * Wmax) << "the feed carries it";
        EXPECT_NEAR(stream(2).total_flow, stream(1).total_flow, 1e-4 * stream(1).total_flow);
        const double Dg = 6.065, T = stream(1).temperature, M = 16.043;
        const double G = Wmax / 3600.0 / (Pi / 4.0 * std::pow(Dg / 12.0, 2));
        const double pStar = G * std::sqrt(1545.35 * T / (M * 32.2)) / 144.0;
        EXPECT_NEAR(stream(2).pressure, pStar, 0.01 * pStar) << pipeLog();
        EXPECT_NEAR(2.0 / 3.0 * (500.0 + pStar - 500.0 * pStar / (500.0 + pStar)), 333.9, 1.0);
        const double byHand = isothermalChokedFlow(500.0, Dg, 20000.0, param(1, 14), 0.9451, M, T);
        EXPECT_NEAR(Wmax, byHand, 3e-3 * byHand) << segments;
        EXPECT_GT(param(1, 175), 500.0 - pStar)
            << "the flow asked for needs more than the line has";
        EXPECT_EQ(summary.find("not in the 10 segments of parameter 106") != std::string::npos,
                  std::string(segments) == "106=10")
            << summary;
    }
}

// Methane at 60 F and 1000 psia, 2196 lbmol/h (35 229 lb/h) through 100 000 ft of 6.065 in held
// isothermal: the line's drop (269 psi) is the isothermal gas-line equation's with the line's mean
// compressibility, Peng-Robinson's Z at its mean pressure 872.3 psia, 0.8677 (solved by hand from
// Tc 190.56 K, Pc 45.99 bar, omega 0.011 of Poling, Prausnitz and O'Connell, 5th ed., Appendix A;
// the inlet's 0.8520 made it 2 % short), within 0.3 %, whether method 1 computes it in its
// default one segment or 50, method 2 marches it, or option 5 finds the flow for that outlet;
// the density printed is the line's mean Pm M / (Z R T) and the velocity its length's mean, that
// at (P1 + P2) / 2 (Z 0.8686). Water at 80 F is incompressible: its one segment's printed density
// is 62.22 lb/ft3 (Keenan et al., Steam Tables) within 0.1 %, and 50 segments give its drop.
TEST_F(JobRun, PipeLinePrintsItsMeanStateAndTheDropOfItsMarch)
{
    constexpr double P1 = 1000.0, TR = 519.67, M = 16.043, W = 2196.0 * M, Dg = 6.065;
    constexpr double Zmean = 0.8677, Pmean = 872.3, Zmid = 0.8686, L = 100000.0;
    const std::string gas = "components methane\nmodel PR PR\n"
                            "stream 1 T 60F P 1000psia flows lbmol/h 2196\n";
    const std::string line = "3=6.065 5=100000 6=0.00015 7=0 23=1 168=0";
    // The hand outlet, with the friction factor of the line's default run.
    open(gas + "unit 1 PIPE in 1 out 2 set 2=1 9=0 " + line + "\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const double f = param(1, 14);
    EXPECT_NEAR(f, colebrook(param(1, 12), 0.00015 / (Dg / 12.0)), 0.015 * f);
    const double P2 = isothermalOutlet(P1, W, Dg, L, f, Zmean, M, TR), drop = P1 - P2;
    EXPECT_NEAR(2.0 / 3.0 * (P1 + P2 - P1 * P2 / (P1 + P2)), Pmean, 0.5) << "the Z's pressure";
    const double rhoMean = Pmean * 144.0 * M / (Zmean * 1545.349 * TR);
    const double rhoMid = 0.5 * (P1 + P2) * 144.0 * M / (Zmid * 1545.349 * TR);
    const double vMean = W / 3600.0 / rhoMid / (Pi / 4.0 * std::pow(Dg / 12.0, 2));
    struct Case
    {
        const char* name;
        std::string set;
        bool searchesFlow;
    };
    const std::vector<Case> cases = {
        {"method 1, one segment", "2=1 9=0", false},
        {"method 1, 50 segments", "2=1 9=0 106=50", false},
        {"method 2 marched", "2=2 9=0", false},
        {"method 1, the flow for the outlet", "2=1 9=5", true},
    };
    for (const Case& c : cases) {
        std::string job = gas;
        if (c.searchesFlow)
            job += "stream 2 T 60F P " + std::to_string(P2) + "psia flows lbmol/h 2000\n";
        open(job + "unit 1 PIPE in 1 out 2 set " + c.set + " " + line + "\n");
        run();
        ASSERT_GE(unit(1).run_error, 0) << c.name << "\n" << pipeLog();
        // A flow 0.15 % off moves the drop 0.3 %.
        if (c.searchesFlow)
            EXPECT_NEAR(stream(1).total_flow, 2196.0, 1.5e-3 * 2196.0) << c.name;
        else
            EXPECT_NEAR(P1 - stream(2).pressure, drop, 3e-3 * drop) << c.name;
        EXPECT_NEAR(param(1, 11), P1 - stream(2).pressure, 1e-3) << c.name;
        EXPECT_NEAR(param(1, 16), rhoMean, 3e-3 * rhoMean) << c.name << ": the mean density";
        EXPECT_NEAR(param(1, 17), vMean, 3e-3 * vMean) << c.name << ": the mean velocity";
    }

    const std::string water = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
                              "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000";
    open(water + "\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(param(1, 16), RhoWater, 1e-3 * RhoWater) << "the inlet's, the line's";
    const double oneSegment = param(1, 11);
    open(water + " 106=50\n");
    run();
    EXPECT_NEAR(param(1, 11), oneSegment, 1e-3 * oneSegment) << "50 segments";
    EXPECT_NEAR(param(1, 16), RhoWater, 1e-3 * RhoWater);
}

// Propane at 100 F and 200 psia, just above its vapour pressure (188.6 psia, NIST), through 5000 ft
// of 3-in schedule 40 (3.068 in, ASME B36.10M): the line flashes on its way and its vapour speeds
// the flow up. Its default segment (formed from the liquid inlet alone it printed 18.6 psi) is
// refined to the drop of 200 segments within 0.5 %, with the outlet in two phases below the
// vapour pressure, whether Baker's method is asked or the single-phase one (which takes Baker's).
TEST_F(JobRun, PipeFlashingLiquidTakesTheDropOfItsMarch)
{
    const std::string feed = "components propane\nmodel PR PR\n"
                             "stream 1 T 100F P 200psia flows lbmol/h 500\n";
    for (const char* method : {"2=3", "2=2"}) {
        const std::string line = feed + "unit 1 PIPE in 1 out 2 set " + method + " 3=3 4=40 5=5000";
        open(line + " 106=200\n");
        run();
        ASSERT_GE(unit(1).run_error, 0) << method << "\n" << pipeLog();
        const double marched = param(1, 11);
        open(line + "\n");
        run();
        ASSERT_GE(unit(1).run_error, 0) << method << "\n" << pipeLog();
        EXPECT_NEAR(param(1, 11), marched, 5e-3 * marched) << method;
        EXPECT_GT(marched, 1.5 * 18.6) << method;
        EXPECT_LT(stream(2).pressure, 188.6) << method;
        EXPECT_GT(stream(2).vapor_fraction, 0.02) << method;
    }
}

// The methane line rising 5000 ft over its 100 000 ft: its pressure falls with friction and
// head at once, the gas's density with it. Its default segment meets the isothermal gas-line
// equation of an even slope with the line's mean Z, Peng-Robinson's 0.8742 at its mean pressure
// 821.9 psia (solved by hand as above), within 0.3 % of the drop (formed from the horizontal
// line's friction and the inlet's head it was 10 psi short of its march), as 50 segments do;
// option 5 finds the 2196 lbmol/h for that outlet (it had found 2537, the outlet printed 108 psi
// below the one given).
TEST_F(JobRun, PipeRisingGasLineTakesTheDropOfItsMarch)
{
    constexpr double P1 = 1000.0, TR = 519.67, M = 16.043, W = 2196.0 * M, Dg = 6.065;
    const std::string gas = "components methane\nmodel PR PR\n"
                            "stream 1 T 60F P 1000psia flows lbmol/h 2196\n";
    const std::string line = "unit 1 PIPE in 1 out 2 set 2=1 3=6.065 5=100000 7=5000 23=1 ";
    open(gas + line + "\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const double P2 = isothermalOutlet(P1, W, Dg, 100000.0, param(1, 14), 0.8742, M, TR, 5000.0);
    EXPECT_NEAR(2.0 / 3.0 * (P1 + P2 - P1 * P2 / (P1 + P2)), 821.9, 0.5) << "the Z's pressure";
    for (const char* set : {"9=0", "9=0 106=50", "9=5"}) {
        const bool search = std::string(set) == "9=5";
        open(gas + (search ? "stream 2 T 60F P " + std::to_string(P2) + "psia flows 2000\n" : "") +
             line + set + "\n");
        run();
        ASSERT_GE(unit(1).run_error, 0) << set << "\n" << pipeLog();
        if (search)
            EXPECT_NEAR(stream(1).total_flow, 2196.0, 3e-3 * 2196.0) << set;
        else
            EXPECT_NEAR(P1 - stream(2).pressure, P1 - P2, 3e-3 * (P1 - P2)) << set;
    }
}

// Water at 300 F and 200 psia, 100 lbmol/h through 3000 ft of 1-in schedule 40 (1.049 in) with
// U = 50 Btu/(h ft2 F) to surroundings at 40 F: it reaches 40 F within a few hundred feet (its
// exponential approach's length m cp / (U pi d) is 131 ft), so that the line's mean density lies
// between water's at 40 F, 62.43 lb/ft3, and 62.0, far from the inlet's 57.31 (Keenan et al.,
// Steam Tables). Its default segment, which took the inlet's state for the whole line and fell
// 22 % short, is refined to the drop of 50 segments within 0.5 %.
TEST_F(JobRun, PipeLiquidExchangingHeatTakesTheDropOfItsMarch)
{
    const std::string line = "components 62\nmodel 3 3\nstream 1 T 300F P 200psia flows 100\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=1 4=40 5=3000 44=50 45=40F";
    open(line + " 106=50\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const double marched = param(1, 11);
    open(line + "\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(param(1, 11), marched, 5e-3 * marched);
    EXPECT_GT(param(1, 16), 62.0);
    EXPECT_LT(param(1, 16), 62.43);
}

// Methane at 1000 psia, 2196 lbmol/h over 100 000 ft, the line designed: the typical sizing
// (option 1) gives 3-in schedule 40, which cannot pass the flow over that length; the line fails
// by name with the flow's isothermal sonic pressure in 3.068 in, G sqrt(R T / (M gc)) / 144, for
// it. Sized for 0.2 psi/100 ft (option 2) the line is 8 in (7.981 in inside) at 0.057 psi/100 ft
// (its 6-in size takes 0.27), and the choke of the smaller sizes it tried is not said of it.
TEST_F(JobRun, PipeGasLineDesignIsJudgedAtTheSizeItFound)
{
    const std::string head = "components methane\nmodel PR PR\n"
                             "stream 1 T 60F P 1000psia flows lbmol/h 2196\n"
                             "unit 1 PIPE in 1 out 2 set 2=1 4=40 5=100000 23=1 ";
    open(head + "9=1\n");
    tav::headlessHost().clear();
    run();
    EXPECT_EQ(unit(1).run_error, -5720) << pipeLog();
    const double W = 2196.0 * 16.043, G = W / 3600.0 / (Pi / 4.0 * std::pow(3.068 / 12.0, 2));
    const double pStar = G * std::sqrt(1545.349 * 519.67 / (16.043 * 32.174)) / 144.0;
    const std::string said = pipeLog();
    const std::size_t at = said.find("lb/h turns sonic at ");
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_NEAR(std::atof(said.c_str() + at + 20), pStar, 0.005 * pStar) << said;
    EXPECT_TRUE(streamNotCalculated(stream(2)));

    open(head + "9=2 10=0.2\n");
    tav::headlessHost().clear();
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(param(1, 48), 7.981, 1e-3);
    EXPECT_LE(param(1, 24), 0.2);
    EXPECT_EQ(pipeLog().find("sonic"), std::string::npos) << pipeLog();
}

// A gas and oil line of 10 000 ft rising 300 ft sized for 30 ft/s (option 6): the size its inlet's
// state gives (2.5 in) runs out of pressure, and the line is rated at the next sizes of schedule
// 40 until one passes the flow within the speed: 3 1/2 in (3.548 in inside, ASME B36.10M), inside
// the schedule table (the speed of the state the first size had at 1e-8 psia had widened it to
// 55 000 ft), whether in its default segment or 50.
TEST_F(JobRun, PipeSizedForSpeedWidensPastASizeThatRunsOutOfPressure)
{
    const std::string line = "components methane n-pentane n-decane\nmodel PR PR\n"
                             "stream 1 T 80F P 800psia flows lbmol/h 500 100 100\n"
                             "unit 1 PIPE in 1 out 2 set 2=3 4=40 5=10000 7=300 9=6 150=30";
    for (const char* segments : {"", " 106=50"}) {
        open(line + std::string(segments) + "\n");
        tav::headlessHost().clear();
        run();
        ASSERT_GE(unit(1).run_error, 0) << segments << "\n" << pipeLog();
        EXPECT_NEAR(param(1, 3), 3.5, 1e-4) << segments;
        EXPECT_NEAR(param(1, 48), 3.548, 1e-3) << segments;
        EXPECT_LE(param(1, 17), 30.0) << segments;
        EXPECT_EQ(pipeLog().find("outside the schedule table"), std::string::npos) << pipeLog();
    }
}

// The line's geometry and settings as the calculation reads them, each against a hand value:
// the elevation from the angle (parameter 234 = 2: 30 degrees on 100 ft is a 50 ft rise, its
// static head 50 x 62.22 / 144 psi), the segment count held to 1000 (1001 profile records), the
// case-study diameters of a rating (3-in and 6-in schedule 40, 3.068 and 6.065 in, their
// Darcy-Weisbach drops per 100 ft in parameters 36 and 40) with parameter 11 still the 4-in
// line's, and equal end pressures on a horizontal line searched by option 5 (1e-7 lbmol/h).
TEST_F(JobRun, PipeGeometryCaseStudiesAndTheSegmentLimit)
{
    const std::string feed = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n";
    const double head50 = 50.0 * RhoWater / 144.0;

    open(feed + "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=100 234=2 208=30 106=1\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(param(1, 7), 50.0, 1e-3) << "sin 30 x 100 ft";
    EXPECT_NEAR(param(1, 20), head50, 0.015 * head50);
    EXPECT_NEAR(100.0 - stream(2).pressure, darcyDrop(MassFlow, 100.0 + param(1, 46)) + head50,
                0.02 * head50);

    open(feed + "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 106=5000\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    const auto profile = readPipeProfile(1);
    ASSERT_EQ(profile.size(), 1001u);
    EXPECT_NEAR(profile[1].distance, 1.0, 1e-4) << "1000 segments of 1 ft";
    EXPECT_NEAR(profile.back().distance, 1000.0, 1e-2);
    EXPECT_NEAR(100.0 - stream(2).pressure, darcyDrop(MassFlow, 1000.0),
                0.02 * darcyDrop(MassFlow, 1000.0));

    open(feed + "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 106=1 34=3 35=6\n");
    run();
    ASSERT_GE(unit(1).run_error, 0) << pipeLog();
    for (const auto& [n, d] : {std::pair {36, 3.068}, std::pair {40, 6.065}})
        EXPECT_NEAR(param(1, n), darcyDrop(MassFlow, 100.0, d),
                    0.02 * darcyDrop(MassFlow, 100.0, d))
            << "parameter " << n << ", " << d << " in";
    EXPECT_NEAR(param(1, 38), darcyDrop(MassFlow, 1000.0, 3.068),
                0.02 * darcyDrop(MassFlow, 1000.0, 3.068));
    EXPECT_NEAR(param(1, 42), darcyDrop(MassFlow, 1000.0, 6.065),
                0.02 * darcyDrop(MassFlow, 1000.0, 6.065));
    EXPECT_NEAR(param(1, 11), darcyDrop(MassFlow, 1000.0), 0.02 * darcyDrop(MassFlow, 1000.0))
        << "parameter 11 belongs to the 4-in line";

    open(feed + "stream 2 T 80F P 100psia flows 5000\n"
                "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 9=5 106=1\n");
    run();
    EXPECT_GE(unit(1).run_error, 0) << pipeLog();
    EXPECT_NEAR(stream(2).total_flow, 1e-7, 1e-9) << pipeLog();
}

// User-added pipe models are not available: the unit says so and leaves its outlet as it was.
TEST_F(JobRun, PipeUserModelsAreNotAvailable)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
         "unit 1 PIPE in 1 out 2 set 2=11 3=4 4=40 5=1000\n");
    const SBUFFER before = stream(2);
    run();
    EXPECT_NE(pipeLog().find("user-added pipe models are not available"), std::string::npos)
        << pipeLog();
    EXPECT_EQ(stream(2).pressure, before.pressure);
}

// ---- the computed wall coefficient (heat exchange asked for with an ambient temperature and
// no U) ----

/// The heat-transfer results of a one-segment line (parameters 211 to 216) turned back into the
/// film coefficients, the conduction resistance and the overall coefficient referred to the
/// outer surface of diameter Do, with Di the inside diameter.
struct WallResults
{
    double tWall, tSurface, U, ho, R, hi;
};

WallResults wallResults(const EBUFFER& e, double Di, double Do)
{
    auto p = [&](int n) { return double(e.params[n - 1]); };
    return {p(211), p(212), p(213) * Di / Do, Di / (Do * p(214)), p(215) * Do / Di, 1.0 / p(216)};
}

/// At the surface temperature found the flux from the surroundings meets the flux through the
/// inside film, the overall coefficient is the series of the resistances (w.R the whole
/// resistance of wall, insulation and fouling), and the line's duty and its outlet follow the
/// exponential approach to the surroundings over the segment, Q = C (Ta - Tin)(1 - exp(-UA/C)),
/// UA = U pi Do L, with Ta, Tin and L as given and C the water's heat capacity rate, `water` lb/h
/// at 1.003 Btu/(lb F) (Perry's, Table 2-305, 180 F; the heat moves little with cp: within 1 %
/// while the model's cp lies within 8 % of it).
void expectBalanced(const WallResults& w,
                    double Di,
                    double Do,
                    double Ta,
                    double Tin,
                    double L,
                    double water,
                    double duty,
                    double Hin,
                    double Hout)
{
    const double qo = w.ho * std::fabs(w.tSurface - Ta);
    const double qi = Di / Do * w.hi * std::fabs(Tin - w.tWall);
    EXPECT_GT(qo, 0.0);
    EXPECT_NEAR(qo, qi, 2e-3 * qo) << "outer and inner fluxes, Btu/(h ft2)";
    EXPECT_NEAR(1.0 / w.U, 1.0 / w.ho + w.R + Do / (Di * w.hi), 1e-4 / w.U);
    const double UA = w.U * Pi * Do / 12.0 * L, C = water * 1.003;
    const double Q = C * (Ta - Tin) * -std::expm1(-UA / C);
    EXPECT_NEAR(duty, Q, 0.01 * std::fabs(Q));
    EXPECT_NEAR(Hout - Hin, duty, 2e-3 * std::fabs(duty)) << "the outlet takes the duty";
}

// A 0.5 in tube (0.4 in inside, wall given at 26 Btu/(h ft F), material code 163) of hot water
// at 640 R in air at 630 R (350 K) crossing it at 10 m/s, the air's properties given as a fluid
// of its own (surroundings 3) with the values of Incropera, DeWitt, Bergman and Lavine,
// Fundamentals of Heat and Mass Transfer, 6th ed., Example 7.4: D = 12.7 mm, V = 10 m/s, air at
// 350 K with nu = 20.92e-6 m2/s, rho = 0.995 kg/m3, k = 0.030 W/(m K), Pr = 0.70; Re = 6071,
// Churchill-Bernstein Nu = 40.6, h = 96.0 W/(m2 K). The coefficient also holds the
// natural-convection part, with next to no buoyancy (expansion 1e-12 1/R, which the data check
// asks to be positive) Nu = 1.13 over the half circumference pi D / 2, worked by hand here. In
// air of the property functions at 350 K (surroundings 0) the cross flow adds to the coefficient
// of still air the example's forced part within 3 % (their density and conductivity of air at
// 350 K differ from the example's by 1.3 %, and the still tube's natural part is a little
// larger).
TEST_F(JobRun, PipeComputedWallCoefficientOfABareTubeInCrossFlowingAir)
{
    const double rho = 0.995 / 16.0185;                              // lb/ft3
    const double mu = 20.92e-6 * 0.995 * 1000.0;                     // cP
    const double k = 0.030 / 1.730735;                               // Btu/(h ft F)
    const double cpAir = 0.70 * 0.030 / (20.92e-6 * 0.995) / 4186.8; // Btu/(lb F) from Pr
    const double Di = 0.4, Do = 0.5, Ta = 630.0, Tin = 640.0, L = 100.0;
    char air[200];
    std::snprintf(air, sizeof air, "176=3 203=%.8g 204=%.8g 205=%.8g 206=%.8g 210=1e-12", mu, rho,
                  cpAir, k);
    const std::string line = "components 62\nmodel 3 3\nstream 1 T 640 P 100psia flows 50\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=0.4 4=0 5=100 106=1 23=2 45=630 "
                             "177=0.05 189=26 223=163 207=32.808399 ";
    ASSERT_EQ(runProgram(line + air + "\n"), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const WallResults w = wallResults(unit(1), Di, Do);
    const double natural = 1.13 * k * 12.0 / (3.1415 * Do * 0.5);
    const double forced = w.ho - natural;
    EXPECT_NEAR(forced * 5.678263, 96.0, 0.5) << "W/(m2 K)";
    EXPECT_NEAR(forced * (Do / 12.0) / k, 40.6, 0.2) << "Nusselt number";
    // The bare tube's conduction resistance: Do/24 ln(OD/ID) / k_wall.
    EXPECT_NEAR(w.R, Do / 24.0 * std::log(Do / Di) / 26.0, 1e-7);
    EXPECT_FLOAT_EQ(float(param(1, 189)), 26.0f) << "code 163 keeps the wall conductivity";
    EXPECT_GT(w.tSurface, Ta);
    EXPECT_LT(w.tSurface, w.tWall);
    EXPECT_LT(w.tWall, Tin);
    expectBalanced(w, Di, Do, Ta, Tin, L, 50.0 * 18.015, param(1, 109), stream(1).enthalpy,
                   stream(2).enthalpy);
    EXPECT_LT(stream(2).temperature, Tin);
    EXPECT_GT(stream(2).temperature, Ta);

    ASSERT_EQ(runProgram(line + "176=0\n"), 0) << log;
    const WallResults inAir = wallResults(unit(1), Di, Do);
    expectBalanced(inAir, Di, Do, Ta, Tin, L, 50.0 * 18.015, param(1, 109), stream(1).enthalpy,
                   stream(2).enthalpy);
    ASSERT_EQ(runProgram(line + "176=0 207=0\n"), 0) << log;
    const WallResults still = wallResults(unit(1), Di, Do);
    EXPECT_GT(still.ho, natural) << "still air rises along the warm tube";
    EXPECT_NEAR((inAir.ho - still.ho) * 5.678263, 96.0, 0.03 * 96.0)
        << "W/(m2 K): the cross flow adds the forced part";
}

// A 4 in schedule 40 line (4.026 in inside, 4.5 in outside) buried with its axis 3 ft deep in
// soil of 0.5 Btu/(h ft F), hot water at 640 R, ground at 530 R: the heat lost per foot at the
// surface temperature found is the conduction shape factor of a cylinder buried in a
// semi-infinite medium, S/L = 2 pi / ln(4 z / D) (Incropera et al., 6th ed., Table 4.1, case 2,
// z > 3D/2), times k (Ts - Ta). The outside fluid's velocity and the inclination play no part.
TEST_F(JobRun, PipeComputedWallCoefficientOfABuriedLine)
{
    const double Di = 4.026, Do = 4.5, z = 3.0, k = 0.5, Ta = 530.0, Tin = 640.0, L = 1000.0;
    const std::string job = "components 62\nmodel 3 3\nstream 1 T 640 P 100psia flows 5000\n"
                            "unit 1 PIPE in 1 out 2 set 2=2 3=4.026 4=0 5=1000 106=1 23=2 45=530 "
                            "177=0.237 189=26 223=163 176=2 206=0.5 209=3";
    ASSERT_EQ(runProgram(job + "\n"), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const WallResults w = wallResults(unit(1), Di, Do);
    const double perFoot = w.ho * Pi * Do / 12.0 * (w.tSurface - Ta);
    const double shape = 2.0 * Pi / std::log(4.0 * z * 12.0 / Do) * k * (w.tSurface - Ta);
    EXPECT_NEAR(perFoot, shape, 1e-3 * shape) << "Btu/(h ft)";
    expectBalanced(w, Di, Do, Ta, Tin, L, MassFlow, param(1, 109), stream(1).enthalpy,
                   stream(2).enthalpy);
    const double U = w.U;

    // (A slope of 3 degrees: the 52 ft rise stays within what the 100 psia inlet can lift.)
    ASSERT_EQ(runProgram(job + " 207=20 208=3 234=2\n"), 0) << log;
    EXPECT_NEAR(wallResults(unit(1), Di, Do).U, U, 1e-4 * U) << "velocity and slope ignored";

    // In ten segments the first segment's results are kept: its enthalpy change on the profile
    // is U pi Do (L/10) (Ta - Tin), and the line cools segment by segment towards the ground.
    ASSERT_EQ(runProgram(job + " 106=10\n"), 0) << log;
    const WallResults first = wallResults(unit(1), Di, Do);
    const auto profile = readPipeProfile(1);
    ASSERT_EQ(profile.size(), 11u);
    const double Q1 = first.U * Pi * Do / 12.0 * (L / 10.0) * (Ta - Tin);
    EXPECT_NEAR(profile[1].H - profile[0].H, Q1, 2e-3 * std::fabs(Q1));
    for (std::size_t i = 1; i < profile.size(); ++i) {
        EXPECT_LT(profile[i].T, profile[i - 1].T) << i;
        EXPECT_GT(profile[i].T, Ta) << i;
    }
    EXPECT_NEAR(stream(2).enthalpy - stream(1).enthalpy, param(1, 109),
                2e-3 * std::fabs(param(1, 109)))
        << "the duty sums the segments";
}

// The same line in still air at 530 R under two layers of insulation, 1 in of 0.025
// Btu/(h ft F) on the pipe (layer 2) and 0.5 in of 0.1 outside it (layer 1), with fouling inside
// and out: the outer diameter is 4.5 + 2 + 1 = 7.5 in and the resistance referred to it, worked
// by hand, Do/24 [ln(6.5/4.5)/0.025 + ln(7.5/6.5)/0.1 + ln(4.5/4.026)/26]; the resistance term
// reported is that less the outer fouling plus the inner fouling twice over the diameters,
// R + Do Rfi/ID + OD Rfi/ID. The insulation cuts the loss of the bare line.
TEST_F(JobRun, PipeComputedWallCoefficientOfAnInsulatedLine)
{
    const double Di = 4.026, OD = 4.5, Do = 7.5, Ta = 530.0, Tin = 640.0, L = 1000.0;
    const double Rfo = 0.002, Rfi = 0.001;
    const std::string bare = "components 62\nmodel 3 3\nstream 1 T 640 P 100psia flows 5000\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=4.026 4=0 5=1000 106=1 23=2 45=530 "
                             "177=0.237 189=26 223=163 176=0 ";
    ASSERT_EQ(runProgram(bare + "\n"), 0) << log;
    const double bareLoss = param(1, 109);
    ASSERT_EQ(runProgram(bare + "178=2 179=0.5 180=1 190=0.1 191=0.025 201=0.002 202=0.001\n"), 0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double conduction =
        Do / 24.0 *
        (std::log(6.5 / 4.5) / 0.025 + std::log(7.5 / 6.5) / 0.1 + std::log(OD / Di) / 26.0);
    EXPECT_NEAR(conduction, 5.0451, 1e-4) << "the hand figure, h ft2 F/Btu";
    const WallResults w = wallResults(unit(1), Di, Do);
    EXPECT_NEAR(w.R, conduction + Do * Rfi / Di + OD * Rfi / Di, 1e-6);
    // The overall coefficient holds the whole resistance, the outer fouling with it.
    WallResults whole = w;
    whole.R = conduction + Rfo + Do * Rfi / Di;
    expectBalanced(whole, Di, Do, Ta, Tin, L, MassFlow, param(1, 109), stream(1).enthalpy,
                   stream(2).enthalpy);
    EXPECT_LT(std::fabs(param(1, 109)), 0.5 * std::fabs(bareLoss));
    EXPECT_LT(w.tSurface, w.tWall);
    EXPECT_GT(w.tSurface, Ta);
}

short pickUnitOne(short* ids, short max)
{
    if (max < 1)
        return 0;
    ids[0] = 1;
    return 1;
}

// The profile plot refuses a pipe of one segment before its form.
TEST_F(JobRun, PipeProfilePlotRefusesAPipeOfOneSegment)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 106=1\n");
    run();
    tav::headlessHost().clear();
    tav::headlessFormRunner().clear();
    pFcnSelUop = &pickUnitOne;
    PlotPipeProfile();
    pFcnSelUop = nullptr;
    EXPECT_NE(pipeLog().find("fewer than 2 segments"), std::string::npos) << pipeLog();
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty());
}

// The data check names what is missing: a diameter (parameter 3) of 0 in a rating (option 0)
// is the diameter missing, named with its value; a diameter of -6 in or a length (parameter 5) of
// -100 ft lies outside the parameter table's domain, which names it, once (the pipe's own check
// leaves it to the table); a design (option 1) sizes the diameter it is not given and runs.
TEST_F(JobRun, PipeDataCheckNamesTheMissingDiameterOrLength)
{
    const std::string head = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 4=40 ";
    const struct
    {
        const char* set;
        const char* says; ///< the refusal; none: the pipe runs
        /// A value that tavjob refuses, written into the record as the unit's form leaves it.
        int parameter = 0;
        float value = 0.0f;
    } cases[] = {{"3=4 5=1000",
                  "parameter 3 \"Pipe diameter\" is -6: a diameter of above 0 to 1e+06 in (the "
                  "diameter a rating rates).",
                  3, -6.0f},
                 // A rating without its diameter: tavjob leaves it to the unit's form, the
                 // run refuses it by the table.
                 {"5=1000", "parameter 3 \"Pipe diameter\" is 0: a diameter of above 0 to 1e+06 "
                            "in (the diameter a rating rates)."},
                 {"3=4 5=1000", "parameter 5 \"Pipe length\" is -100: a length of 0 to 1e+07 ft", 5,
                  -100.0f},
                 {"9=1 3=0 5=1000", nullptr},
                 // A line rises or falls at most its length (the sine of its angle at most 1);
                 // a length not given is 100 ft.
                 {"3=4 5=100 7=1000", "parameter 7 \"Elevation change\" is 1000: the rise or "
                                      "fall is more than the pipe's length."},
                 {"3=4 7=-150", "parameter 7 \"Elevation change\" is -150: the rise or fall is "
                                "more than the pipe's length."},
                 {"3=4 5=100 7=-100", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        std::function<void()> edit;
        if (c.parameter > 0)
            edit = [&] { setParam(1, c.parameter, c.value); };
        const int status = runProgram(head + c.set + "\n", {}, edit);
        EXPECT_EQ(status != 0, c.says != nullptr) << log;
        if (c.says) {
            const std::string says = std::string("Error: unit 1 (PIPE) ") + c.says;
            EXPECT_NE(log.find(says), std::string::npos) << log;
            EXPECT_NE(log.find("Data check: 1 error(s)"), std::string::npos) << log;
        } else {
            EXPECT_EQ(log.find("Error:"), std::string::npos) << log;
        }
    }
    EXPECT_GT(param(1, 3), 0.0f) << "the design's diameter";
}

// The report names the correlation each line used, with that correlation's legend of flow
// patterns: Baker's chart for method 3 (c63's gas-condensate line), Beggs and Brill's regimes for
// method 6 on two phases, the Darcy equation for one phase.
TEST_F(JobRun, PipeReportNamesTheCorrelationItUsed)
{
    const struct
    {
        const char* job;
        const char* says;
        const char* never;
    } cases[] = {
        {"components methane n-pentane\nmodel SRK SRK\nstream 1 T 70F P 600psia flows 800 200\n"
         "unit 1 PIPE in 1 out 2 set 2=3 3=6 5=5000 6=0.00015\n",
         " Pipe pressure drop by Baker's method.\n   Flow regime: 1 dispersed, 2 annular, 3 "
         "bubble,",
         "Beggs-Brill"},
        {"components methane n-hexane\nmodel PR PR\nstream 1 T 60F P 500psia flows 400 100\n"
         "unit 1 PIPE in 1 out 2 set 2=6 3=4 5=3000 6=0.00015 7=200\n",
         " Pipe pressure drop by the Beggs-Brill method.\n   Flow regime: 1 segregated, 2 "
         "transition, 3 intermittent,\n   4 distributed.",
         "Baker"},
        {WaterLine.c_str(), " Pipe pressure drop by the single-phase Darcy equation.",
         "Flow regime"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        ASSERT_EQ(runProgram(c.job), 0) << log;
        std::string text;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", text)) << log;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(text.find(c.never), std::string::npos) << text;
        EXPECT_EQ(text.find("Hagedorn"), std::string::npos) << "no line used it";
    }
}

// Hazen and Williams' formula holds for liquid water and Fritzsche's for steam (a gas): a gas line
// given the first, or a liquid line given the second, fails by name, its outlet not calculated.
// Water's own line by Hazen and Williams: 5000 lbmol/h at 62.22 lb/ft3 is 180.5 US gal/min, and
// the formula's head h = 0.2083 (100/C)^1.852 q^1.852 / d^4.8655 ft of water per 100 ft (q in
// gal/min, d in in; Cameron Hydraulic Data) at C 120 in 4.026 in is 2.56 ft, 11.0 psi over
// the line's 1000 ft, whatever roughness the line is given.
TEST_F(JobRun, PipeFormulasHoldOnlyForTheirFluids)
{
    const struct
    {
        const char* job;
        const char* says; ///< none: the line runs
    } cases[] = {
        {"components methane\nmodel PR PR\nstream 1 T 60F P 500psia flows 1000\n"
         "unit 1 PIPE in 1 out 2 set 2=4 3=4 5=1000 6=0.00015 8=120\n",
         "Error: method 4 (Hazen-Williams) is for liquids; the line has vapor."},
        {"components propane\nmodel PR PR\nstream 1 T 60F P 300psia flows 500\n"
         "unit 1 PIPE in 1 out 2 set 2=5 3=3 5=1000 6=0.00015\n",
         "Error: method 5 (Fritzsche, steam) is for gases; the line has liquid."},
        {"components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
         "unit 1 PIPE in 1 out 2 set 2=4 3=4 4=40 5=1000 6=0.00015 8=120\n",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const int status = runProgram(c.job);
        std::string text, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", text)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        text += summary;
        if (c.says) {
            EXPECT_NE(status, 0) << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << text;
            EXPECT_NE(text.find("Outlet pressure  psia  not calculated"), std::string::npos)
                << text;
            continue;
        }
        ASSERT_EQ(status, 0) << text;
        const double gpm = MassFlow / RhoWater * 7.480519954 / 60.0;
        const double head = 0.2083 * std::pow(100.0 / 120.0, 1.852) * std::pow(gpm, 1.852) /
                            std::pow(D, 4.8655) * 10.0;
        const double drop = head * RhoWater / 144.0;
        EXPECT_NEAR(100.0 - stream(2).pressure, drop, 0.03 * drop) << text;
        EXPECT_NE(text.find(" Pipe pressure drop by Hazen and Williams' formula."),
                  std::string::npos)
            << text;
        // The roughness given takes no part in the formula's drop: the report says so.
        EXPECT_NE(text.find("Hazen and Williams' friction: its C factor; the roughness "
                            "(parameter 6) is not used."),
                  std::string::npos)
            << text;
    }
}

/// Darcy-Weisbach over L ft of d in with the Colebrook friction factor, in psi, for a fluid of
/// rho lb/ft3 and mu cP carrying W lb/h.
double darcyDropOf(double W, double L, double d, double rho, double mu)
{
    const double A = Pi / 4.0 * std::pow(d / 12.0, 2);
    const double v = W / 3600.0 / rho / A;
    const double f = colebrook(rho * v * (d / 12.0) / (mu * 6.7197e-4), Roughness / (d / 12.0));
    return f * L / (d / 12.0) * rho * v * v / (2.0 * 32.174) / 144.0;
}

// Each line method judges its fluid. n-Hexane at 80 F: 40.8 lb/ft3 and 0.294 cP (from the
// published 0.6548 g/cm3 and 0.300 cP at 25 C), 200 lbmol/h (17,236 lb/h) in 3000 ft of
// 2-in schedule 40 (2.067 in): Darcy-Weisbach with Colebrook gives 40 psi, where Hazen and
// Williams' formula (C 120) gives water's drop, 85 psi. Hazen and Williams on hexane, or on a
// liquid of 30 % methanol by mass, fails by name; the gas method on the liquid prints the Darcy
// equation it used, with its drop, as does the slurry method on a liquid without solids; flow found
// between 200 and 100 psia (outlet pressure as parameter 22) is the one whose Darcy drop is 100
// psi. Fritzsche's formula on natural gas (90/10 methane/ethane at 100 F, 500 psia: M 17.45, Z
// 0.935 by Standing and Katz at Tpr 1.54, Ppr 0.74, so 1.554 lb/ft3, 0.0125 cP) is warned of and
// keeps its drop near Darcy's; on steam it is quiet.
TEST_F(JobRun, PipeMethodsJudgeTheFluidTheyAreWrittenFor)
{
    constexpr double RhoHexane = 40.8, MuHexane = 0.294, Hexane = 200.0 * 86.175;
    const std::string hexane = "components n-hexane\nmodel PR PR\nstream 1 T 80F P 100psia "
                               "flows 200\nunit 1 PIPE in 1 out 2 set 3=2 4=40 5=3000 6=0.00015 ";
    const double hexaneDrop = darcyDropOf(Hexane, 3000.0, 2.067, RhoHexane, MuHexane);
    const double gasW = 900.0 * 16.043 + 100.0 * 30.069;
    const double gasDrop = darcyDropOf(gasW, 5000.0, 6.065, 1.554, 0.0125);
    const struct
    {
        std::string job;
        const char* says; ///< in the report or ErrSum.Txt
        bool fails;
        double drop;        ///< psi by hand, 0: none; below 0: the flow is checked instead
        double tolerance;   ///< of the drop
        const char* method; ///< the method the report prints
    } cases[] = {
        {hexane + "2=4 8=120 9=0\n",
         "Error: method 4 (Hazen-Williams) is for water; use 2 (Darcy) for others.", true, 0, 0,
         nullptr},
        {"components water methanol\nmodel PR PR\nstream 1 T 80F P 100psia flows 700 168.6\n"
         "unit 1 PIPE in 1 out 2 set 2=4 3=4 4=40 5=1000 6=0.00015 8=120\n",
         "Error: method 4 (Hazen-Williams) is for water; use 2 (Darcy) for others.", true, 0, 0,
         nullptr},
        {hexane + "2=2 9=0\n", " Pipe pressure drop by the single-phase Darcy equation.", false,
         hexaneDrop, 0.03, "Method                          2"},
        {hexane + "2=1 9=0\n",
         "Warning: method 1 (gas) given a non-vapor feed; the one printed "
         "is used.",
         false, hexaneDrop, 0.03, "Method                          2"},
        {"components n-hexane\nmodel PR PR\nstream 1 T 80F P 200psia flows 200\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=2 4=40 5=3000 6=0.00015 9=5 22=100psia\n",
         " Pipe pressure drop by the single-phase Darcy equation.", false, -1.0, 0.03, nullptr},
        {hexane + "2=7 9=0\n",
         "Warning: method 7 (slurry) given no solids; the method printed is used.", false,
         hexaneDrop, 0.03, "Method                          2"},
        {"components methane ethane\nmodel SRK SRK\nstream 1 T 100F P 500psia flows 900 100\n"
         "unit 1 PIPE in 1 out 2 set 2=5 3=6 4=40 5=5000 6=0.00015 9=0\n",
         "Warning: method 5 (Fritzsche) is for steam; its drop on this gas is kept.", false,
         gasDrop, 0.10, "Method                          5"},
        {"components water\nmodel SRK SRK\nstream 1 T 400F P 100psia flows 200\n"
         "unit 1 PIPE in 1 out 2 set 2=5 3=6 4=40 5=5000 6=0.00015 9=0\n",
         " Pipe pressure drop by Fritzsche's formula.", false, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        const int status = runProgram(c.job);
        std::string text, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", text)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        text += summary;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(status != 0, c.fails) << text;
        if (c.fails) {
            EXPECT_NE(text.find("Total pressure drop  psi not calculated"), std::string::npos)
                << text;
            continue;
        }
        if (c.method)
            EXPECT_NE(text.find(c.method), std::string::npos) << text;
        if (std::string(c.says).rfind("Warning", 0) != 0)
            EXPECT_EQ(summary.find("Warning: method"), std::string::npos) << summary;
        const double drop = stream(1).pressure - stream(2).pressure;
        if (c.drop > 0.0)
            EXPECT_NEAR(drop, c.drop, c.tolerance * c.drop) << text;
        if (c.drop < 0.0) {
            EXPECT_NEAR(stream(2).pressure, 100.0, 0.01) << text;
            // The flow whose Darcy drop is 100 psi, by bisection on the hand formula.
            double lo = Hexane, hi = 4.0 * Hexane;
            for (int k = 0; k < 60; ++k) {
                const double mid = 0.5 * (lo + hi);
                (darcyDropOf(mid, 3000.0, 2.067, RhoHexane, MuHexane) < 100.0 ? lo : hi) = mid;
            }
            const double found = stream(2).total_flow * 86.175;
            EXPECT_NEAR(found, lo, c.tolerance * lo) << text;
        }
    }
}

// A search replaces a feed's input: option 4 its pressure (1000 psia given, found for the outlet's
// 900 psia), option 5 its flow (5000 lbmol/h given, found between 1000 and 900 psia). The run's
// warnings and the report name the value given and the value the feed's record holds.
TEST_F(JobRun, PipeSearchNamesTheFeedInputItReplaced)
{
    const std::string line = "components methane\nmodel PR PR\n"
                             "stream 1 T 60F P 1000psia flows 5000\n"
                             "stream 2 T 60F P 900psia flows 5000\n"
                             "unit 1 PIPE in 1 out 2 set 2=1 3=10 5=50000 6=0.00015 ";
    for (const char* option : {"9=4", "9=5"}) {
        SCOPED_TRACE(option);
        ASSERT_EQ(runProgram(line + option + "\n"), 0) << log;
        const SBUFFER feed = stream(1);
        char used[64];
        std::string says;
        if (option[2] == '4') {
            EXPECT_LT(feed.pressure, 999.0);
            std::snprintf(used, sizeof used, "%.5g psia", double(feed.pressure));
            says = "Warning: Pipe 1 (option 4) replaced the pressure of its feed stream 1, "
                   "1000 psia given, with " +
                   std::string(used) + " found for the outlet's 900 psia.";
        } else {
            EXPECT_GT(feed.total_flow, 5001.0);
            std::snprintf(used, sizeof used, "%.5g lbmol/h", double(feed.total_flow));
            says = "Warning: Pipe 1 (option 5) replaced the flow of its feed stream 1, "
                   "5000 lbmol/h given, with " +
                   std::string(used) + " found between 1000 psia and 900 psia.";
        }
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NE(summary.find(says), std::string::npos) << summary;
        EXPECT_NE(report.find(says), std::string::npos) << says;
    }
}

// A drop larger than the inlet pressure: the line has no outlet, and its status and message say
// where the pressure fell below the floor.
TEST_F(JobRun, PipeOutletBelowItsFloorIsReported)
{
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 5000\n"
         "unit 1 PIPE in 1 out 2 set 2=2 3=1 5=1000\n");
    tav::headlessHost().clear();
    run();
    // The outlet at the floor is no physical state: the run counts the unit as failed.
    EXPECT_EQ(unit(1).run_error, -1915) << pipeLog();
    EXPECT_NE(pipeLog().find("below the allowed minimum of 1e-05 psia in segment 1 of 1"),
              std::string::npos)
        << pipeLog();
    // The failed unit keeps no trial: its drop is the one it held before the run.
    EXPECT_EQ(param(1, 11), 0.0);
}

// ---- slurry line ----

// Terephthalic acid in water: the solids density its published crystal density, 1.522 x
// 62.428 lb/ft3; the particle size the mass mean of the feed's distribution.
constexpr double AcidMw = 166.1308, RhoAcid = 1.522 * 62.428;

struct SlurryByHand
{
    double gradient = 0; ///< psi/100 ft
    int regime = 0;
    double rhom = 0, velocity = 0;
};

/// The slurry line worked out by hand: particle drag from the settling correlation, the
/// transition numbers of the four regimes and the slurry's Fanning friction factor of the
/// regime (Turian and Yuan, AIChE J. 23 (1977) 232), the liquid alone by Colebrook. D in, flows
/// lb/h, densities lb/ft3, viscosity cP, particle size in.
SlurryByHand
slurryByHand(double D, double Wl, double Ws, double rhol, double rhos, double mu, double dp)
{
    SlurryByHand r;
    r.rhom = (Wl + Ws) / (Wl / rhol + Ws / rhos);
    const double Cv = (Ws / rhos) / ((Wl + Ws) / r.rhom);
    const double SGl = rhol / 62.4, SGs = rhos / 62.4, s = SGs / SGl;
    const double dc = 2.54 * dp, muP = mu / 100.0; // cm, poise
    // Settling: K^2 = Cd Re^2 = 4 g rho_l (rho_s - rho_l) d^3 / (3 mu^2) in cgs units.
    const double K = std::sqrt(4.0 * 980.0 * SGl * dc * dc * dc * (SGs - SGl) / 3.0 / (muP * muP));
    const double I = std::log10(K);
    const double Rep = std::pow(10.0, -1.38 + 1.94 * I - 0.086 * I * I - 0.0252 * std::pow(I, 3) +
                                          0.000919 * std::pow(I, 4) + 0.000535 * std::pow(I, 5));
    const double Cd = (K / Rep) * (K / Rep);
    const double A = Pi / 4.0 * std::pow(D / 12.0, 2);
    r.velocity = (Wl + Ws) / r.rhom / 3600.0 / A;
    const double Vm = r.velocity * 0.3048, Dm = D * 0.0254; // m/s, m
    const double Re = Wl / 3600.0 / A * (D / 12.0) / (mu * 6.7197e-4);
    const double fF = colebrook(Re, Roughness / (D / 12.0)) / 4.0;
    const double Fr = Vm * Vm / (Dm * 9.8 * (s - 1.0)), C = 100.0 * Cv;
    const double R01 =
        0.0313185 * Fr * std::pow(Cd, 0.0616) / (std::pow(C, 1.083) * std::pow(fF, 1.064));
    const double R12 =
        0.414766 * Fr * std::pow(Cd, 0.384) / (std::pow(C, 0.2263) * std::pow(fF, -0.2334));
    const double R23 =
        3.49773 * Fr * std::pow(Cd, 0.9375) / (std::pow(C, 1.075) * std::pow(fF, -0.67));
    r.regime = R01 <= 1.0 ? 1 : R12 <= 1.0 ? 2 : R23 <= 1.0 ? 3 : 4;
    static constexpr double k[5][5] = {{},
                                       {0.4036, 0.7389, 0.7717, -0.4054, -1.096},
                                       {0.9857, 1.018, 1.046, -0.4213, -1.354},
                                       {0.5513, 0.8687, 1.2, -0.1677, -0.6938},
                                       {0.8444, 0.5024, 1.428, 0.1516, -0.3531}};
    const double* c = k[r.regime];
    const double fs = fF + c[0] * std::pow(C, c[1]) * std::pow(fF, c[2]) * std::pow(Cd, c[3]) *
                               std::pow(Fr, c[4]);
    // Darcy-Weisbach with the slurry's Darcy factor 4 fs and the liquid's density, in psi/100 ft.
    r.gradient =
        4.0 * fs * 100.0 / (D / 12.0) * rhol * r.velocity * r.velocity / (2.0 * 32.174) / 144.0;
    return r;
}

// Water carrying terephthalic acid through 500 ft of 2-in schedule 40 (2.067 in) with a 20 ft
// rise: the pipe splits the solid from the liquid, takes the solids' density and mass-mean size,
// and the drop is the slurry gradient of the regime plus the static head of the slurry.
/// One slurry case: the water and acid flows [lbmol/h], the size classes [microns] whose
/// fractions are 0.2 0.3 0.5, their mass mean and the regime of the hand calculation.
struct SlurryCase
{
    double water, acid;
    const char* sizes;
    double meanSize;
    int regime;
};

class PipeSlurry : public JobRun
{
protected:
    void check(const SlurryCase& c);
};

void PipeSlurry::check(const SlurryCase& c)
{
    constexpr double D2 = 2.067, L = 500.0, Rise = 20.0;
    auto param = [](int n) { return JobRun::param(1, n); };

    char job[400];
    std::snprintf(job, sizeof job,
                  "components water terephthalic_acid\nmodel 3 3\nsolids terephthalic_acid\n"
                  "sizes %s\npsd 1 terephthalic_acid 0.2 0.3 0.5\n"
                  "stream 1 T 80F P 100psia flows %g %g\n"
                  "unit 1 PIPE in 1 out 2 set 2=7 3=2 4=40 5=500 7=20 23=1\n",
                  c.sizes, c.water, c.acid);
    SCOPED_TRACE(c.sizes);
    ASSERT_EQ(runProgram(job), 0) << "vapour " << param(26) << " lb/h\n" << log;
    const double Wl = c.water * 18.015, Ws = c.acid * AcidMw;
    const double dp = c.meanSize * 1e-6 * 39.37;
    const SlurryByHand h = slurryByHand(D2, Wl, Ws, RhoWater, RhoAcid, MuWater, dp);
    ASSERT_EQ(h.regime, c.regime) << "the case is the regime it is meant to be";
    EXPECT_EQ(int(param(155)), c.regime) << log;
    EXPECT_EQ(+unit(1).run_error, c.regime == 1 ? 3561 : 0) << log;
    // The split: the liquid is the water alone, the solids their own flow and density.
    EXPECT_NEAR(param(27), Wl, 1e-3 * Wl) << "liquid mass flow without the solid";
    EXPECT_NEAR(param(29), RhoWater, 0.015 * RhoWater) << "density of the water";
    EXPECT_NEAR(param(160), Ws, 1e-3 * Ws);
    EXPECT_NEAR(param(161), RhoAcid, 0.01 * RhoAcid);
    EXPECT_NEAR(param(154), dp, 1e-4 * dp) << "mass-mean particle size, in";
    EXPECT_NEAR(param(159), h.rhom, 0.01 * h.rhom);
    EXPECT_NEAR(param(17), h.velocity, 0.015 * h.velocity);
    // The drop: the slurry's friction and the static head of the slurry.
    const double friction = h.gradient * L / 100.0, head = Rise * h.rhom / 144.0;
    EXPECT_NEAR(param(19), friction, 0.04 * friction) << log;
    EXPECT_NEAR(param(20), head, 0.01 * head);
    EXPECT_NEAR(100.0 - stream(2).pressure, friction + head, 0.03 * (friction + head));
    EXPECT_NEAR(stream(2).comp_flow[1], c.acid, 1e-4 * c.acid) << "the solid leaves with the line";
}

// Water carrying terephthalic acid through 500 ft of 2-in schedule 40 (2.067 in) with a 20 ft
// rise, one case per regime.
TEST_F(PipeSlurry, LineInSaltation)
{
    check({1000.0, 1.0, "200 400 800", 560.0, 2});
}
TEST_F(PipeSlurry, LineInHomogeneousSuspension)
{
    check({1000.0, 1.0, "5 10 20", 14.0, 4});
}
TEST_F(PipeSlurry, LineOnAStationaryBed)
{
    check({60.0, 0.06, "200 400 800", 560.0, 1});
}

// ---- dynamic runs ----

/// Flows [lbmol/h] and times [min] of a stream's history in the open job.
std::vector<std::pair<double, double>> pipeStreamHistory(short stream)
{
    std::vector<std::pair<double, double>> points;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(stream, "$STRH", &notEmpty);
    if (fd < 0)
        return points;
    for (int i = 0;; ++i) {
        float hours = 0.0f, scalars[20] = {};
        std::vector<float> comps(200);
        if (get_stream_hist(fd, nc, i, 20, &hours, scalars, comps.data()) != 0)
            break;
        points.emplace_back(hours * 60.0, scalars[4]);
    }
    ::close(fd);
    return points;
}

// An empty 4-in line of 1000 ft fed with water in a dynamic run: it passes almost nothing until
// it holds its volume, 88.40 ft3 (4.026 in inside), that is 88.40 x 62.22 / 18.015 = 305.3 lbmol,
// then what it takes in. What went in less what came out over the steps is what it holds.
TEST_F(JobRun, PipeHoldUpFillsTheLineInADynamicRun)
{
    for (int segments : {1, 4}) {
        SCOPED_TRACE(segments);
        const std::string job = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 1000\n"
                                "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 241=1 106=" +
                                std::to_string(segments) +
                                "\ndynamic\nsegment 30 step 1\nrecord streams 1 2\n";
        ASSERT_EQ(runProgram(job), 0) << log;
        const auto in = pipeStreamHistory(1), out = pipeStreamHistory(2);
        ASSERT_EQ(in.size(), 31u) << log;
        ASSERT_EQ(out.size(), in.size());
        const double volume = Pi / 4.0 * std::pow(D / 12.0, 2) * 1000.0;
        const double full = volume * RhoWater / 18.015;
        double held = 0.0;
        for (std::size_t k = 1; k < in.size(); ++k)
            held += (in[k].second - out[k].second) * (in[k].first - in[k - 1].first) / 60.0;
        EXPECT_NEAR(held, full, 0.015 * full) << log;
        EXPECT_NEAR(param(1, 240), 1.0, 1e-4) << "the line is full";
        EXPECT_NEAR(out.back().second, 1000.0, 1.0) << "a full line passes its feed";
        EXPECT_LT(out[5].second, 1.0)
            << "nothing leaves while the line fills (5 min: " << 5.0 * 1000.0 / 60.0
            << " lbmol in)";
        // The outlet pressure is still the line's drop.
        EXPECT_NEAR(100.0 - stream(2).pressure, darcyDrop(1000.0 * 18.015, 1000.0),
                    0.02 * darcyDrop(1000.0 * 18.015, 1000.0));
    }
}

// ---- the network's pressure balance ----

/// A line of 500 ft of 2-in schedule 40 (2.067 in) rising 20 ft from a feed held at 30 psia to a
/// node held at 80 psia, whose water runs back from the node down the line to the feed.
class PipeIntoAHeldNode : public JobRun
{
protected:
    static constexpr double D2 = 2.067, L = 500.0, Rise = 20.0;
    /// Writes the job with the line's settings, holds the feed at its 30 psia (its boundary
    /// pressure, the pressure the network feels upstream of it) and runs it by "VQ5 /R".
    void runLine(const std::string& lineSettings)
    {
        const int status = runLineStatus(lineSettings);
        ASSERT_EQ(status, 0) << log;
    }
    /// The same run, with the node held at nodePressure [psia]; the program's exit status.
    int runLineStatus(const std::string& lineSettings, const std::string& nodePressure = "80")
    {
        return runProgram("components 62\nmodel 3 3\nstream 1 T 80F P 30psia flows 100\n"
                          "unit 1 PIPE in 1 out 2 set 2=2 3=2 4=40 5=500 7=20 " +
                              lineSettings +
                              "\n"
                              "unit 2 NODE in 2 out 3 set 2=1 3=" +
                              nodePressure + " 25=3 51=4\n",
                          {}, [] {
                              SBUFFER feed = stream(1);
                              feed.set_pressure = 30.0f;
                              Put_Stream_Rec(&feed, 1);
                          });
    }
    /// The hand flow: the line's equation 80 - 30 = Darcy-Weisbach(W) - 20 x 62.22 / 144, solved
    /// by bisection on the Colebrook drop.
    static double handFlow()
    {
        const double head = Rise * RhoWater / 144.0;
        double lo = 1000.0, hi = 1e6;
        for (int k = 0; k < 100; ++k) {
            const double mid = 0.5 * (lo + hi);
            (darcyDrop(mid, L, D2) - head < 50.0 ? lo : hi) = mid;
        }
        return lo;
    }
};

// Option 5 (the flow from the end pressures): the line feels the node's 80 psia below it, finds
// the flow running back to the feed, and is not handed to the network (the node's pressure is
// felt below it, so the data check forces no flow variable on it). The flow meets the hand flow;
// both streams are marked reverse and the feed carries the flow.
TEST_F(PipeIntoAHeldNode, FlowFromTheEndPressuresRunsBackToTheFeed)
{
    runLine("9=5");
    const double lo = handFlow();
    EXPECT_EQ(param(1, 167), 0.0f) << "no flow variable of the network\n" << log;
    EXPECT_EQ(+stream(1).reverse_flow, 1) << log;
    EXPECT_EQ(+stream(2).reverse_flow, 1);
    const double W = stream(1).total_flow * 18.015;
    EXPECT_NEAR(W, lo, 0.015 * lo) << "hand flow " << lo << "\n" << log;
    EXPECT_NEAR(stream(2).total_flow, stream(1).total_flow, 1e-3 * stream(1).total_flow);
    EXPECT_NEAR(param(1, 165), -W, 1e-3 * W) << "the mass flow found, negative in reverse";
    EXPECT_NEAR(stream(1).pressure, 30.0, 0.06) << "the feed keeps its pressure";
    EXPECT_NEAR(stream(2).pressure, 80.0, 0.1) << "the node's pressure";
}

// A rating line (option 0) fed at 30 psia into the node held at 80 psia. The network's rules give
// the line no flow variable: the data check clears parameter 167 (whatever the job holds) and
// asks every flow scaler into rating; a scaler whose outlet feels a pressure downstream (here
// the node's) is refused, and a pipe is refused besides unless it calculates its flow (option 5)
// or leaves a node. The line is then rated at its feed's flow, forward, and arrives below the
// node's pressure: no such flow can enter the node. The node reports it (status -3404) and the
// run fails instead of reporting the impossible answer as converged.
// Hand calculation of the answer refused: 100 lbmol/h of water is 1801.5 lb/h; the outlet is
// 30 - Darcy-Weisbach(1801.5 lb/h) - 20 x 62.22 / 144 psia, near 21 psia, far below 80.
TEST_F(PipeIntoAHeldNode, RatedAtTheFeedsFlowTheNodeRefusesTheUphillInlet)
{
    const double head = Rise * RhoWater / 144.0;
    for (const char* settings : {"", "167=2 165=-20000"}) {
        SCOPED_TRACE(std::string("line settings \"") + settings + "\"");
        fresh();
        const int status = runLineStatus(settings);
        EXPECT_NE(status, 0) << log;
        EXPECT_NE(log.find("an inlet arrives below the held node pressure"), std::string::npos)
            << log;
        EXPECT_EQ(unit(2).run_error, -3404) << "the node's error";
        EXPECT_EQ(param(1, 167), 0.0f) << "no flow variable of the network";
        EXPECT_EQ(+stream(2).reverse_flow, 0) << "rated forward at the feed's flow";
        const double W = stream(1).total_flow * 18.015;
        EXPECT_NEAR(W, 1801.5, 0.5) << "the feed's flow stays";
        const double outlet = 30.0 - darcyDrop(W, L, D2) - head;
        EXPECT_NEAR(stream(2).pressure, outlet, 0.05 + 0.02 * darcyDrop(W, L, D2));
        EXPECT_LT(stream(2).pressure, 80.0 - 50.0);
    }
    // The same line into the node held at 15 psia, below the line's outlet: the flow enters and
    // the run ends as before, without the node's error.
    fresh();
    EXPECT_EQ(runLineStatus("", "15"), 0) << log;
    EXPECT_EQ(unit(2).run_error, 0) << log;
    EXPECT_EQ(+stream(2).reverse_flow, 0);
    EXPECT_GT(stream(2).pressure, 15.0);
}

// The reverse flow the network would find were the line's mass flow a variable of its pressure
// balance (parameter 167 = 2), started in reverse; the answer holds the line's equation at the
// hand flow. Not run: the network's rules give the line no flow variable (the test above), and
// option 5 finds this flow by the line's own search (the test before).
TEST_F(PipeIntoAHeldNode, DISABLED_FlowBalancedByTheNetworkInReverse)
{
    runLine("167=2 165=-20000");
    const double head = Rise * RhoWater / 144.0;
    const double lo = handFlow();
    const double W = std::fabs(param(1, 165));
    EXPECT_LT(param(1, 165), 0.0) << "reverse flow is negative\n" << log;
    EXPECT_EQ(+stream(1).reverse_flow, 1);
    EXPECT_EQ(+stream(2).reverse_flow, 1);
    EXPECT_NEAR(W, lo, 0.015 * lo) << "hand flow " << lo << "\n" << log;
    // The line's own equation at the answer: its drop, friction less the fall, takes the node's
    // pressure down to the feed's.
    EXPECT_NEAR(param(1, 11), 50.0, 0.05) << log;
    EXPECT_NEAR(param(1, 19), darcyDrop(W, L, D2), 0.02 * darcyDrop(W, L, D2));
    EXPECT_NEAR(param(1, 20), -head, 0.015 * head) << "the reverse flow falls 20 ft";
    EXPECT_NEAR(param(1, 7), Rise, 1e-6) << "the rise given is kept";
    EXPECT_NEAR(stream(1).total_flow * 18.015, W, 1e-3 * W) << "the feed carries the reverse flow";
}

} // namespace
