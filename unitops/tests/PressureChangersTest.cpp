// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The compressor, expander, pump and valve run as a user's job runs: a job folder written by
/// tavjob, opened with the job start-up, its components loaded from the system database, then run
/// through the run entry; results read back from the stream and unit records. Values are checked
/// against a published worked example and hand calculations written out below.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/checks/data_check.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/HelmholtzReference.h"
#include "testing/If97Region1.h"
#include "testing/If97Region3.h"
#include "testing/IndependentCubic.h"
#include "testing/TempHome.h"
#include "testing/job/JobRun.h"
#include "unitops/liqpump.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

/// Unit conversions of the hand calculations.
constexpr double KtoR = 1.8;
constexpr double JPerMolPerBtuPerLbmol = 2.326; // 1 Btu/lbmol = 2.326 J/mol
constexpr double PsiaPerKPa = 1.0 / 6.894757293168;
constexpr double Rsi = 8.314; // J/(mol K)

using tav::test::JobRun;

// ---------------------------------------------------------------------------------------------
// Compressor and expander on methane.
//
// Published worked example: J.M. Smith, H.C. Van Ness, M.M. Abbott, "Introduction to Chemical
// Engineering Thermodynamics", 7th ed., Example 7.10: methane (ideal gas) compressed adiabatically
// from 20 C and 140 kPa to 560 kPa with a compressor efficiency of 0.75. With the ideal-gas heat
// capacity of methane of its Table C.1, Cp/R = 1.702 + 9.081e-3 T - 2.164e-6 T^2, the example
// finds the isentropic outlet at 397.37 K, the isentropic work 3966.4 J/mol, the actual work
// 3966.4 / 0.75 = 5288.5 J/mol and the discharge temperature 428.65 K.
// (Checked by hand: the entropy integral 1.702 ln(397.37/293.15) + 9.081e-3 (104.22)
// - 1.082e-6 (397.37^2 - 293.15^2) = 0.5178 + 0.9464 - 0.0779 = 1.3863 = ln 4.)
//
// The expander runs the same isentrope backwards: methane at 397.37 K and 560 kPa expanded to
// 140 kPa ends isentropically at 293.15 K with an ideal work of -3966.4 J/mol; with efficiency
// 0.75 the actual work is 0.75 x -3966.4 = -2974.8 J/mol.
//
// The unit works with the job's Soave-Redlich-Kwong model and the database's heat capacity of
// methane; at 1.4 to 5.6 bar methane is within 0.3 % of an ideal gas, so 1 % on the works and
// 1.5 K on the temperatures hold, while a wrong efficiency (x 0.75 in place of / 0.75), a wrong
// entropy or a misplaced gas constant miss them by far.

double methaneCpR(double tK)
{
    return 1.702 + 9.081e-3 * tK - 2.164e-6 * tK * tK;
}

struct MachineCase
{
    const char* name;
    const char* code; // COMP or EXPN
    double tInK, pInKPa, pOutKPa;
    int machine;         // element 4: 1 isentropic, 3 polytropic with ideal-gas Cp/Cv
    double workJPerMol;  // expected actual work
    double idealJPerMol; // expected ideal work
    double tOutK;        // expected outlet temperature (0: not checked)
    double tIsentropicK; // expected isentropic outlet temperature (0: not checked)
};

/// Polytropic hand calculation with the ideal-gas Cp/Cv of methane at the inlet temperature,
/// k = Cp/(Cp - R): path exponent s = (k-1)/k / eff for a compression, (k-1)/k x eff for an
/// expansion (the actual path lies on the other side of the isentrope); actual work
/// R T1 (r^s - 1)/s / eff for a compression and x eff for an expansion; ideal work with
/// s0 = (k-1)/k: R T1 (r^s0 - 1)/s0.
///  Compression 293.15 K, r = 4: Cp/R = 4.17823, k = 1.31464, s0 = 0.239337, s = 0.319116,
///    r^s = 1.556405, W = 2437.25 x 0.556405 / 0.319116 / 0.75 = 5666.1 J/mol,
///    Wi = 2437.25 x 0.393457 / 0.239337 = 4006.7 J/mol.
///  Expansion 397.37 K, r = 0.25: Cp/R = 4.96882, k = 1.25196, s0 = 0.201256, s = 0.150942,
///    r^s = 0.811182, W = 3303.74 x -0.188818 / 0.150942 x 0.75 = -3099.6 J/mol,
///    Wi = 3303.74 x -0.243452 / 0.201256 = -3996.4 J/mol; W / Wi = 0.776, above the
///    polytropic efficiency as an expander's isentropic efficiency must be.
double polytropic(double tK, double r, double eff, bool ideal)
{
    const double cpR = methaneCpR(tK);
    const double k = cpR / (cpR - 1.0);
    const double s0 = (k - 1.0) / k;
    if (ideal)
        return Rsi * tK * (std::pow(r, s0) - 1.0) / s0;
    const bool expansion = r < 1.0;
    const double s = expansion ? s0 * eff : s0 / eff;
    const double w = Rsi * tK * (std::pow(r, s) - 1.0) / s;
    return expansion ? w * eff : w / eff;
}

std::vector<MachineCase> machineCases()
{
    return {
        {"IsentropicCompressor", "COMP", 293.15, 140.0, 560.0, 1, 5288.5, 3966.4, 428.65, 397.37},
        {"IsentropicExpander", "EXPN", 397.37, 560.0, 140.0, 1, -2974.8, -3966.4, 0.0, 293.15},
        {"PolytropicCompressor", "COMP", 293.15, 140.0, 560.0, 3,
         polytropic(293.15, 4.0, 0.75, false), polytropic(293.15, 4.0, 0.75, true), 0.0, 0.0},
        {"PolytropicExpander", "EXPN", 397.37, 560.0, 140.0, 3,
         polytropic(397.37, 0.25, 0.75, false), polytropic(397.37, 0.25, 0.75, true), 0.0, 0.0},
    };
}

class Machines : public JobRun, public testing::WithParamInterface<MachineCase>
{
};

TEST_P(Machines, MethaneAgainstThePublishedExample)
{
    const MachineCase c = GetParam();
    const double flow = 100.0; // lbmol/h
    open("components 2\nmodel 3 3\nstream 1 T " + std::to_string(c.tInK) + "K P " +
         std::to_string(c.pInKPa) + "kPa flows 100\nunit 1 " + c.code + " in 1 out 2 set 2=0 3=" +
         std::to_string(c.pOutKPa * PsiaPerKPa) + " 4=" + std::to_string(c.machine) + " 5=0.75\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();

    const double W = param(1, 6) / flow * JPerMolPerBtuPerLbmol;
    const double Wi = param(1, 8) / flow * JPerMolPerBtuPerLbmol;
    EXPECT_NEAR(W, c.workJPerMol, 0.01 * std::fabs(c.workJPerMol)) << "actual work";
    EXPECT_NEAR(Wi, c.idealJPerMol, 0.01 * std::fabs(c.idealJPerMol)) << "ideal work";
    EXPECT_NEAR(param(1, 13), c.pOutKPa * PsiaPerKPa, 1e-3) << "outlet pressure";
    if (c.tIsentropicK > 0.0) {
        EXPECT_NEAR(param(1, 55), c.tIsentropicK * KtoR, 1.5 * KtoR) << "isentropic temperature";
    }

    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_NEAR(+out.pressure, c.pOutKPa * PsiaPerKPa, 1e-3);
    EXPECT_NEAR(+out.total_flow, flow, 1e-4);
    EXPECT_NEAR(out.enthalpy - in.enthalpy, param(1, 6), 1e-4 * std::fabs(param(1, 6)) + 1.0)
        << "the outlet carries the inlet's enthalpy plus the work";
    if (c.tOutK > 0.0) {
        EXPECT_NEAR(+out.temperature, c.tOutK * KtoR, 1.5 * KtoR) << "discharge temperature";
    }
    if (c.machine == 3) {
        // Element 10 is the ideal-gas Cp/Cv of the inlet. The example's correlation is fitted
        // from 298 to 1500 K and runs 2 % low near room temperature; the JANAF tables give
        // methane's ideal-gas Cp as 35.639 J/(mol K) at 298.15 K and 40.500 at 400 K, taken
        // linearly between (and a little beyond): 293.15 K: 35.40, k = 35.40/(35.40-8.314) =
        // 1.3069; 397.37 K: 40.37, k = 1.2594.
        const double cp = 35.639 + (40.500 - 35.639) * (c.tInK - 298.15) / (400.0 - 298.15);
        EXPECT_NEAR(param(1, 10), cp / (cp - Rsi), 0.01) << "ideal-gas Cp/Cv";
    }
    if (c.pOutKPa < c.pInKPa) {
        EXPECT_LT(+out.temperature, +in.temperature) << "the expansion cools";
        EXPECT_LT(W, 0.0) << "an expander gives work";
        if (c.machine == 3) {
            EXPECT_GT(W / Wi, 0.75) << "isentropic efficiency of an expander above its polytropic";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Methane,
                         Machines,
                         testing::ValuesIn(machineCases()),
                         [](const testing::TestParamInfo<MachineCase>& i) { return i.param.name; });

TEST_F(JobRun, CompressorModesOfWorkRatioAndFlow)
{
    // Mode 1: the work of the published example (5288.5 J/mol = 2273.6 Btu/lbmol for 100 lbmol/h)
    // is given; the outlet pressure found is the example's 560 kPa (81.22 psia).
    // Mode 2: ratio 1.5 with no efficiency: the outlet is at 1.5 x 20.305 = 30.458 psia and the
    // efficiency 0.75 is used and stored.
    // Mode 3: outlet pressure 560 kPa and the example's work given: the efficiency found is the
    // example's 0.75; given 4/3 of that work (303147 Btu/h), the efficiency is 0.75 x 3/4.
    // Mode 4: a given work twice the work at the current flow doubles the flow.
    open("components 2\nmodel 3 3\nstream 1 T 293.15K P 140kPa flows 100\n"
         "stream 3 T 293.15K P 140kPa flows 100\nstream 5 T 293.15K P 140kPa flows 100\n"
         "unit 1 COMP in 1 out 2 set 2=1 3=50 4=1 5=0.75 6=227360\n"
         "unit 2 COMP in 3 out 4 set 2=2 4=1 12=1.5\n"
         "unit 3 COMP in 5 out 6 set 2=0 3=81.2213 4=1 5=0.75\n"
         "stream 7 T 293.15K P 140kPa flows 100\n"
         "unit 4 COMP in 7 out 8 set 2=3 3=81.2213 4=1 6=227360\n"
         "stream 9 T 293.15K P 140kPa flows 100\n"
         "unit 5 COMP in 9 out 10 set 2=3 3=81.2213 4=1 6=303147\n");
    run();
    for (short u : {1, 2, 3, 4, 5})
        EXPECT_EQ(+unit(u).run_error, 0) << "unit " << u << "\n" << tav::lastRunReport();
    EXPECT_NEAR(param(4, 5), 0.75, 0.0075) << "efficiency from the given work";
    EXPECT_NEAR(param(4, 6), 227360.0, 1.0) << "the given work stays";
    // A third more work than the example's for the same ideal work: 3966.4 / (5288.5 x 4/3).
    EXPECT_NEAR(param(5, 5), 0.5625, 0.0056) << "efficiency of a work above the example's";
    EXPECT_NEAR(param(5, 6), 303147.0, 1.0) << "the given work stays";
    EXPECT_NEAR(param(1, 3), 560.0 * PsiaPerKPa, 0.01 * 560.0 * PsiaPerKPa);
    EXPECT_NEAR(+stream(2).pressure, param(1, 3), 1e-3);
    EXPECT_NEAR(+stream(4).pressure, 1.5 * 140.0 * PsiaPerKPa, 1e-3);
    EXPECT_FLOAT_EQ(float(param(2, 5)), 0.75f);

    const double w0 = param(3, 6);
    ASSERT_GT(w0, 0.0);
    setParam(3, 2, 4.0f);
    setParam(3, 6, float(2.0 * w0));
    run();
    EXPECT_EQ(+unit(3).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(+stream(5).total_flow, 200.0, 0.2) << "the inlet is doubled";
    EXPECT_NEAR(+stream(6).total_flow, 200.0, 0.2) << "the outlet is doubled";
    EXPECT_NEAR(param(3, 8), 2.0 * 3966.4 / JPerMolPerBtuPerLbmol * 100.0,
                0.01 * 2.0 * 3966.4 / JPerMolPerBtuPerLbmol * 100.0)
        << "the ideal work doubles with the flow";
}

// Flow-scaling mode with no work given but a rated mass flow (parameter 28, the flow its
// network sets): the flow is kept and the work written is the published example's at it,
// 5288.5 J/mol = 2273.6 Btu/lbmol for 100 lbmol/h of methane from 140 to 560 kPa at 75 %
// (a factor of 0 scaled the feed to nothing and the run reported success).
TEST_F(JobRun, CompressorScalingToNoWorkKeepsItsFlow)
{
    open("components 2\nmodel 3 3\nstream 1 T 293.15K P 140kPa flows 100\n"
         "unit 1 COMP in 1 out 2 set 2=4 3=81.2213 4=1 5=0.75 6=0 28=1604.3\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(+stream(1).total_flow, 100.0, 1e-3);
    EXPECT_NEAR(+stream(2).total_flow, 100.0, 1e-3);
    EXPECT_NEAR(param(1, 6), 227360.0, 0.01 * 227360.0) << "the work at the flow kept";
}

// Mode 4 scales the feed to the work given: twice the published example's work (5288.5 J/mol =
// 2273.6 Btu/lbmol from 140 to 560 kPa at 75 %, 227360 Btu/h for 100 lbmol/h) takes 200 lbmol/h,
// and the run names the flow the user gave the stream and the one it keeps.
TEST_F(JobRun, AFeedScaledToTheWorkIsNamedGivenAndUsed)
{
    runProgram("components 2\nmodel 3 3\nstream 1 T 293.15K P 140kPa flows 100\n"
               "unit 1 COMP in 1 out 2 set 2=4 3=81.2213 4=1 5=0.75 6=454720\n");
    ASSERT_EQ(+unit(1).run_error, 0) << log;
    EXPECT_NEAR(+stream(1).total_flow, 200.0, 2.0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    const std::string named =
        "compressor 1 (mode 4): its feed stream 1 is taken from 100 lbmol/h to ";
    const std::size_t at = summary.find(named);
    ASSERT_NE(at, std::string::npos) << summary;
    EXPECT_NEAR(std::strtod(summary.c_str() + at + named.size(), nullptr), +stream(1).total_flow,
                1e-4 * stream(1).total_flow)
        << summary;
}

TEST_F(JobRun, AWorkOfTheWrongSignForTheOutletPressureScalesNoFlow)
{
    // Flow-scaling mode with the outlet pressure on the wrong side of the inlet's: the work to
    // it has the other sign than the work given, so no flow does it. The machine fails by name
    // and its feed keeps its 100 lbmol/h (scaled, it printed a negative total).
    for (const char* machine : {"unit 1 COMP in 1 out 2 set 2=4 3=72 6=170000\n",
                                "unit 1 EXPN in 1 out 2 set 2=4 3=290 6=-170000\n"}) {
        SCOPED_TRACE(machine);
        fresh();
        runProgram(std::string("components methane ethane propane n-butane\nmodel SRK SRK\n"
                               "stream 1 T 636 P 145 flows 30 25 25 20\n") +
                   machine);
        EXPECT_EQ(+unit(1).run_error, 5872) << log;
        EXPECT_NEAR(+stream(1).total_flow, 100.0, 1e-3) << log;
        EXPECT_GE(+stream(2).total_flow, 0.0f) << log;
        EXPECT_NE(log.find("ran with failures"), std::string::npos) << log;
    }
}

TEST_F(JobRun, CompressorOffGivesNoRiseAndNoWork)
{
    // Off in curve mode: the outlet stays at the inlet pressure and, polytropic, there is no work.
    open("components 2\nmodel 3 3\nstream 1 T 293.15K P 140kPa flows 100\n"
         "unit 1 COMP in 1 out 2 set 2=5 4=2 31=1\n");
    run();
    EXPECT_NEAR(+stream(2).pressure, +stream(1).pressure, 1e-4);
    EXPECT_NEAR(param(1, 6), 0.0, 1e-3);
    EXPECT_NEAR(+stream(2).temperature, +stream(1).temperature, 0.01);
}

TEST_F(JobRun, AMissingCurveIsNamedByTheFileListAndTheStatementThatWritesIt)
{
    // In curve mode without a curve statement the job's file list holds no curve: the run's data
    // check stops the job naming that list by its path and the statement to add.
    const struct
    {
        const char* unit;
        const char* machine;
    } cases[] = {
        {"unit 1 COMP in 1 out 2 set 2=5 3=300\n", "compressor"},
        {"unit 1 PUMP in 1 out 2 set 24=2\n", "pump"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        fresh();
        EXPECT_EQ(runProgram(std::string("components 2\nmodel 3 3\n"
                                         "stream 1 T 293.15K P 140kPa flows 100\n") +
                             c.unit),
                  4)
            << log;
        const std::string machine = c.machine;
        const std::string named = "Error: " + machine +
                                  " 1: the performance curve file is missing. The job's file "
                                  "list " +
                                  home.path() +
                                  "/jobs/HEAT/HEAT.XDR names no curve file of the unit; \"curve "
                                  "1 " +
                                  machine + " Q E H\" statements write one.";
        EXPECT_NE(log.find(named), std::string::npos) << named << "\n" << log;
    }
}

TEST_F(JobRun, CompressorGivenNoWorkPassesTheGasThrough)
{
    // Mode 1 with the work left at zero (the outlet pressure 1000 psia only a first guess): no
    // work moves the gas nowhere, so the outlet carries the whole inlet at the inlet pressure and
    // temperature (it used to stay empty and the unit out of balance).
    open("components 2\nmodel 3 3\nstream 1 T 293.15K P 140kPa flows 100\n"
         "unit 1 COMP in 1 out 2 set 2=1 3=1000 4=1 5=0.75\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(+stream(2).total_flow, 100.0, 1e-3);
    EXPECT_NEAR(+stream(2).pressure, 140.0 * PsiaPerKPa, 1e-3);
    EXPECT_NEAR(+stream(2).temperature, +stream(1).temperature, 0.01);
    EXPECT_NEAR(param(1, 8), 0.0, 1e-3) << "no ideal work";
}

TEST_F(JobRun, CompressorCurveSetsTheFlowForATargetPressure)
{
    // Curve mode with the curve's third column a pressure rise (element 29 = 1) and the outlet
    // pressure 60 psia as the target (pressure option 2): the curve sets the flow.
    // Curve: rise = 60 - 1e-8 Q^2 psi over the actual inlet flow Q [ft3/h], efficiency 78 (per
    // cent). Hand calculation: rise needed 60 - 20.305 = 39.695 psi, so Q^2 = (60 - 39.695)/1e-8,
    // Q = 45062 ft3/h; methane at 527.67 R and 20.305 psia (Z = 0.998, within 0.2 % of ideal) has
    // 10.73 x 527.67 / 20.305 = 278.84 ft3/lbmol, so the molar flow is 45062 / 278.84 = 161.6
    // lbmol/h (0.2 % more with the real Z).
    open("components 2\nmodel 3 3\nstream 1 T 293.15K P 140kPa flows 100\n"
         "unit 1 COMP in 1 out 2 set 2=5 3=60 4=1 29=1 35=2\n");
    std::string curve;
    for (double q : {10000.0, 30000.0, 50000.0})
        curve += std::to_string(q) + " 78 " + std::to_string(60.0 - 1e-8 * q * q) + "\n";
    writeUnitFile(1, "O", curve);
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(+stream(1).total_flow, 161.6 * 1.001, 0.004 * 161.6) << "the flow the curve sets";
    EXPECT_NEAR(+stream(2).total_flow, +stream(1).total_flow, 1e-3);
    EXPECT_NEAR(+stream(2).pressure, 60.0, 0.01);
    EXPECT_NEAR(param(1, 3), 60.0, 1e-4);
    EXPECT_NEAR(param(1, 5), 0.78, 1e-6) << "per cent read as a fraction";
}

TEST_F(JobRun, CompressorFeelsThePressureOfTheNodeDownstream)
{
    // A pressure node held at the example's 560 kPa below the compressor: its pressure replaces
    // the given 50 psia outlet pressure, and the work is the published example's again.
    const double pOut = 560.0 * PsiaPerKPa;
    open("components 2\nmodel 3 3\nstream 1 T 293.15K P 140kPa flows 100\n"
         "unit 1 COMP in 1 out 2 set 2=0 3=50 4=1 5=0.75\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=" +
         std::to_string(pOut) + " 25=3 51=4\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(param(1, 3), pOut, 1e-3) << "the felt pressure is the outlet pressure";
    EXPECT_NEAR(+stream(2).pressure, pOut, 1e-3);
    EXPECT_NEAR(param(1, 6) / 100.0 * JPerMolPerBtuPerLbmol, 5288.5, 0.01 * 5288.5);
    EXPECT_NEAR(+stream(3).total_flow, 100.0, 1e-3) << "the node's floating outlet takes the flow";
}

// ---------------------------------------------------------------------------------------------
// Pump on water. Hand calculation: 100 lbmol/h of water (18.015 lb/lbmol: 1801.5 lb/h) at 25 C
// (536.67 R) and 1 atm, raised by 1000 psi, efficiency entered as 70 (per cent).
//  Density of water at 25 C: 997.05 kg/m3 = 62.244 lb/ft3 (published steam tables).
//  Volumetric flow 1801.5 / 62.244 = 28.943 ft3/h.
//  Head = 1000 x 144 / 62.244 = 2313.5 ft.
//  Ideal power = 28.943 ft3/h x 1000 lbf/in2 x 144 in2/ft2 / 778.17 ft lbf/Btu = 5355.9 Btu/h;
//  shaft power = 5355.9 / 0.70 = 7651.3 Btu/h.
//  Temperature rise: the ideal power compresses the water (its enthalpy rises by v dP at the
//  isentrope) and heats it by the isentropic rise T v alpha / cp dP = 298.15 K x 1.00296e-3
//  m3/kg x 2.572e-4 /K / 4181.3 J/(kg K) x 6.8948 MPa = 0.1268 K = 0.228 F (published values
//  at 25 C: specific volume, expansion coefficient, heat capacity); the lost power, 7651.3 -
//  5355.9 = 2295.4 Btu/h, heats it at the outlet pressure: 2295.4 / (1801.5 x 0.99869) =
//  1.276 F, with the heat capacity of water at 25 C, 4.1813 kJ/(kg K) = 0.99869 Btu/(lb F).
//  dT = 1.504 F.
//  Net positive suction head available (element 31 set): below.
// Tolerances: 1.5 % on density-borne values (the job's liquid density model), 3 % on the rise.

TEST_F(JobRun, PumpOnWaterAgainstAHandCalculation)
{
    // The per cent that the unit reads above 1.1 is refused by tavjob and by the data check: it
    // is written into the record after tavjob.
    open("components 62\nmodel 3 3\nstream 1 T 25C P 1atm flows 100\n"
         "unit 1 PUMP in 1 out 2 set 3=1000 31=1\n");
    setParam(1, 4, 70.0f);
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_NEAR(+out.pressure, 14.69594878 + 1000.0, 1e-2);
    EXPECT_NEAR(param(1, 6), 14.69594878 + 1000.0, 1e-2);
    EXPECT_FLOAT_EQ(float(param(1, 4)), 0.70f) << "the percentage is stored as a fraction";
    EXPECT_NEAR(param(1, 7), 2313.5, 0.015 * 2313.5) << "head [ft]";
    EXPECT_NEAR(param(1, 8), 28.943, 0.015 * 28.943) << "volumetric flow [ft3/h]";
    EXPECT_NEAR(param(1, 5), 7651.3, 0.015 * 7651.3) << "shaft power [Btu/h]";
    EXPECT_NEAR(param(1, 9), 1801.5, 0.5) << "mass flow [lb/h]";
    // Available net positive suction head: vapour pressure of water at 25 C 3.169 kPa = 0.4596
    // psia; (14.696 - 0.4596) x 144 / 62.244 = 32.93 ft.
    EXPECT_NEAR(param(1, 10), 32.93, 0.015 * 32.93) << "NPSH available [ft]";
    EXPECT_NEAR(out.enthalpy - in.enthalpy, param(1, 5), 1e-3 * param(1, 5));
    EXPECT_NEAR(out.temperature - in.temperature, 1.504, 0.03 * 1.504) << "temperature rise [F]";
    EXPECT_NEAR(+out.total_flow, 100.0, 1e-4);
    EXPECT_EQ(+out.vapor_fraction, 0.0f);
}

// Water pumped without loss (efficiency 1) leaves on its inlet's isentrope: the outlet
// temperature against region 1 of IAPWS-IF97 by the tests' own equations (the temperature at
// the outlet pressure with the inlet's entropy): 400 K from 0.5 to 25 MPa, 402.14 K; 300 K from
// 0.1 to 100 MPa, 302.37 K. A liquid whose enthalpy ignores pressure leaves 6.1 and 24 K warmer.
TEST_F(JobRun, LosslessWaterPumpFollowsTheIsentrope)
{
    namespace r1 = tav::test::if97r1;
    struct Case
    {
        double tK, pIn, pOut; // K, MPa
    };
    for (const Case& c : {Case {400.0, 0.5, 25.0}, Case {300.0, 0.1, 100.0}}) {
        SCOPED_TRACE(c.pOut);
        const double psiIn = c.pIn / 0.00689476, rise = (c.pOut - c.pIn) / 0.00689476;
        char text[200];
        std::snprintf(text, sizeof text,
                      "components 62\nmodel 3 3\nstream 1 T %.4f P %.4f flows 100\n"
                      "unit 1 PUMP in 1 out 2 set 3=%.4f 4=1\n",
                      c.tK * 1.8, psiIn, rise);
        open(text);
        run();
        ASSERT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
        const double tOut = r1::isentropicT(r1::at(c.tK, c.pIn).s, c.pOut, c.tK, c.tK + 10.0);
        EXPECT_NEAR(stream(2).temperature / 1.8, tOut, 0.05) << "outlet [K]";
    }
}

// A pump's ideal work is the rise of enthalpy along the liquid's isentrope, for every liquid: the
// liquid warms as it is compressed, by (dT/dP)_s = T v alpha / Cp, and its volume grows with it,
// so that the integral of v dP at the inlet temperature falls short where alpha is large (hot
// water, dense carbon dioxide, light hydrocarbons near their critical points). A table of
// lossless pumps (and one of efficiency 0.8, whose work is the ideal work / 0.8), each against
// the rise of enthalpy h(T2, P2) - h(T1, P1) and the outlet temperature T2 where s(T2, P2) =
// s(T1, P1), solved here:
//  - water by IAPWS-IF97 (the tests' own region 1 to 623.15 K, region 3 above): the job's water
//    is IF97, so the work within 0.1 % and T2 within 0.02 K (the integral at the inlet
//    temperature is 0.04 % low at 300 K, 1.26 % at 550 K, 3.1 % at 600 K and 5.6 % at 630 K,
//    its outlet 0.15 to 0.46 K cold from 550 K on);
//  - carbon dioxide (300 to 320 K, 1500 to 4000 psia), propane and n-butane by the tests' own
//    Peng-Robinson equation on the database's critical constants and acentric factors, with the
//    database's ideal-gas heat capacities (J/(kmol K), T in K): carbon dioxide 19800 + 73.44 T -
//    0.05602 T^2 + 1.715e-5 T^3, propane 31986 + 42.662 T + 0.49978 T^2 - 6.5626e-4 T^3 +
//    2.56e-7 T^4, n-butane 46120 + 46.029 T + 0.6699 T^2 - 8.7892e-4 T^3 + 3.4372e-7 T^4.
//    Mixtures (carbon dioxide with 10 % propane at 320 K, propane and n-butane 50/50 at 410 K)
//    take the database's interaction parameters (0.1315, 0.0033) and the mole-fraction mean of
//    the heat capacities. The job's dense carbon dioxide, its propane and n-butane and their
//    mixtures above their critical temperatures take the volume of the same equation (at 300 K
//    blended with the liquid correlation just below the critical temperature, 0.7 % apart): work
//    within 1 % (the others 0.3 %), T2 within 0.15 K (0.05 K) of rises of 22 to 51 K;
//    the integral at the inlet temperature is 9 to 25 % low for carbon dioxide, its outlet 0.9
//    to 3.7 K cold. Below its critical temperature the job's liquid n-butane takes its volume
//    from the library density correlation compressed by the Tait form, within 1 % of reference
//    equations where the tests have them (propane, n-hexane and toluene: the next test), while the
//    Peng-Robinson liquid's volume is poor there: at 0.85 of the critical temperature the job's
//    work stands 3.5 % above the own equation's for propane (314 K, 2 to 10 MPa, where the job's
//    work is 0.25 % below the reference equation's) and 2.8 % for n-butane (361 K), at 0.9
//    (propane 333 K, n-butane 383 K) 1.3 and 0.7 %. So the n-butane rows hold the work within 4.5
//    and 1.5 % of the own equation's and T2 within 0.3 and 0.1 K (the job's outlet is the same
//    Peng-Robinson enthalpy's: 0.16 and 0.04 K apart); propane's liquid is held against its
//    reference equation in the next test.
TEST_F(JobRun, LosslessPumpWorkIsTheIsentropicRise)
{
    namespace r1 = tav::test::if97r1;
    namespace r3 = tav::test::if97r3;
    namespace cubic = tav::test::cubic;
    constexpr double MPaPerPsia = 0.00689476;
    constexpr double KJPerKgPerBtuPerLb = 2.326;
    // The job's components carbon dioxide (49), propane (4) and n-butane (6): critical
    // constants, acentric factors, molar masses and ideal-gas heat capacities [J/(kmol K)] of
    // the database, and its interaction parameters of the pairs.
    const std::vector<cubic::Component> components = {{304.21, 7.383e6, 0.223621, 44.0095},
                                                      {369.83, 4.248e6, 0.152, 44.09562},
                                                      {425.12, 3.796e6, 0.199, 58.1222}};
    const double cpCoef[3][5] = {{19800.0, 73.44, -0.05602, 1.715e-5, 0.0},
                                 {31986.0, 42.662, 0.49978, -6.5626e-4, 2.56e-7},
                                 {46120.0, 46.029, 0.6699, -8.7892e-4, 3.4372e-7}};
    const std::vector<cubic::Vec> kij = {
        {0.0, 0.1315, 0.0}, {0.1315, 0.0, 0.0033}, {0.0, 0.0033, 0.0}};
    struct Fluid
    {
        const char* name;
        cubic::Vec x; // mole fractions of the three; empty: water
    };
    const Fluid water {"water", {}};
    const Fluid co2 {"carbon dioxide", {1.0, 0.0, 0.0}};
    const Fluid propane {"propane", {0.0, 1.0, 0.0}};
    const Fluid butane {"n-butane", {0.0, 0.0, 1.0}};
    const Fluid co2Propane {"carbon dioxide 90 %, propane", {0.9, 0.1, 0.0}};
    const Fluid propaneButane {"propane 50 %, n-butane", {0.0, 0.5, 0.5}};
    struct Case
    {
        const Fluid* fluid;
        double tK, p1, p2, eff; // K, MPa, MPa
        double work, tOut;      // tolerances: relative, K
    };
    const double psia = MPaPerPsia;
    const Case cases[] = {
        {&water, 300.0, 0.1, 100.0, 1.0, 1e-3, 0.02},
        {&water, 300.0, 1.0, 20.0, 1.0, 1e-3, 0.02},
        {&water, 400.0, 1.0, 60.0, 1.0, 1e-3, 0.02},
        {&water, 550.0, 7.0, 20.0, 1.0, 1e-3, 0.02},
        {&water, 600.0, 13.0, 100.0, 1.0, 1e-3, 0.02},
        {&water, 400.0, 0.5, 25.0, 1.0, 1e-3, 0.02},
        {&water, 550.0, 7.0, 50.0, 1.0, 1e-3, 0.02},
        {&water, 550.0, 7.0, 50.0, 0.8, 1e-3, 0.0},
        {&water, 600.0, 13.0, 30.0, 1.0, 1e-3, 0.02},
        {&water, 600.0, 15.0, 60.0, 1.0, 1e-3, 0.02},
        {&water, 630.0, 20.0, 50.0, 1.0, 1e-3, 0.02},
        {&co2, 300.0, 1500.0 * psia, 4000.0 * psia, 1.0, 0.01, 0.15},
        {&co2, 310.0, 1500.0 * psia, 4000.0 * psia, 1.0, 0.01, 0.15},
        {&co2, 320.0, 1500.0 * psia, 4000.0 * psia, 1.0, 0.01, 0.15},
        {&butane, 361.0, 2.0, 10.0, 1.0, 0.045, 0.3},
        {&butane, 383.0, 2.5, 10.0, 1.0, 0.015, 0.1},
        {&propane, 375.0, 5.0, 15.0, 1.0, 0.003, 0.05},
        {&propane, 380.0, 6.0, 20.0, 1.0, 0.003, 0.05},
        {&butane, 432.0, 5.0, 15.0, 1.0, 0.003, 0.05},
        {&co2Propane, 320.0, 1500.0 * psia, 4000.0 * psia, 1.0, 0.003, 0.05},
        {&propaneButane, 410.0, 5.0, 15.0, 1.0, 0.003, 0.05},
    };
    // IF97's liquid water [kJ/kg, kJ/(kg K)] and its isentrope's end.
    const auto if97 = [&](double tK, double p) {
        return tK <= 623.15 ? r1::at(tK, p) : r3::at(tK, p);
    };
    // The reference per case: the rise of enthalpy [kJ/kg] and T2 [K].
    const auto reference = [&](const Case& c, double& dh, double& t2) {
        if (c.fluid == &water) {
            const auto in = if97(c.tK, c.p1);
            double lo = c.tK, hi = c.tK + 60.0;
            for (int it = 0; it < 200; ++it) {
                const double mid = 0.5 * (lo + hi);
                (if97(mid, c.p2).s < in.s ? lo : hi) = mid;
            }
            t2 = 0.5 * (lo + hi);
            dh = if97(t2, c.p2).h - in.h;
            return;
        }
        const cubic::Eos pr(components, kij, true);
        const cubic::Vec& x = c.fluid->x;
        const auto cpIdeal = [&](double T) {
            double sum = 0.0;
            for (int i = 0; i < 3; ++i) {
                const double* a = cpCoef[i];
                sum += x[i] * (a[0] + T * (a[1] + T * (a[2] + T * (a[3] + T * a[4])))) / 1000.0;
            }
            return sum;
        };
        const auto end = pr.isentrope(x, cpIdeal, c.tK, c.p1 * 1e6, c.p2 * 1e6);
        t2 = end.T2;
        double M = 0.0;
        for (int i = 0; i < 3; ++i)
            M += x[i] * components[std::size_t(i)].M;
        dh = end.dH / M; // J/g = kJ/kg
    };
    for (const bool hydrocarbons : {false, true}) {
        std::string job =
            hydrocarbons ? "components 49 4 6\nmodel PR PR\n" : "components 62\nmodel 3 3\n";
        std::vector<std::size_t> rows;
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const Case& c = cases[k];
            if ((c.fluid == &water) == hydrocarbons)
                continue;
            const int at = int(rows.size()) + 1;
            std::string flows;
            for (double xi : c.fluid->x)
                flows += " " + std::to_string(100.0 * xi);
            char line[300];
            std::snprintf(line, sizeof line,
                          "stream %d T %.4fK P %.6fMPa flows%s\n"
                          "unit %d PUMP in %d out %d set 2=%.6fMPa 4=%g\n",
                          2 * at - 1, c.tK, c.p1, hydrocarbons ? flows.c_str() : " 100", at,
                          2 * at - 1, 2 * at, c.p2, c.eff);
            job += line;
            rows.push_back(k);
        }
        open(job);
        run();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Case& c = cases[rows[r]];
            SCOPED_TRACE(testing::Message() << c.fluid->name << ", " << c.tK << " K, " << c.p1
                                            << " to " << c.p2 << " MPa, efficiency " << c.eff);
            const short u = short(r + 1);
            ASSERT_EQ(+unit(u).run_error, 0) << tav::lastRunReport();
            double dh = 0.0, t2 = 0.0;
            reference(c, dh, t2);
            const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
            EXPECT_NEAR(out.pressure * MPaPerPsia, c.p2, 1e-4 * c.p2);
            // Shaft power [Btu/h] per mass flow [lb/h].
            const double work = param(u, 5) / param(u, 9) * KJPerKgPerBtuPerLb;
            EXPECT_NEAR(work, dh / c.eff, c.work * dh / c.eff) << "work [kJ/kg]";
            EXPECT_NEAR(out.enthalpy - in.enthalpy, param(u, 5), 1e-4 * param(u, 5));
            if (c.tOut > 0.0)
                EXPECT_NEAR(out.temperature / KtoR, t2, c.tOut) << "outlet [K]";
        }
    }
}

// Lossless pumps on liquid propane, n-hexane and toluene below their critical temperatures,
// against the tests' own reference equations of state (testing/HelmholtzReference.h): the ideal
// work is the rise of enthalpy h(T2, P2) - h(T1, P1) to the outlet temperature T2 where
// s(T2, P2) = s(T1, P1), both solved on the reference equation.
//  - Shaft power within 1 % for rises to 20 MPa and 2 % to 50 MPa: the job's liquid volume (the
//    library density correlation, compressed by the Tait form) lies within 1 % of the reference
//    equations' to 20 MPa and within 1.6 to 2 % at 50 MPa, and the work is its integral (the
//    job's works lie 0.1 to 0.9 % below the reference's). Propane from 330 K to 50 MPa, whose
//    isentrope ends at 0.98 of the critical temperature (the job's at 0.99), within 5 %: there
//    the job's liquid passes into the Peng-Robinson fluid, 9 % dense at 50 MPa above the
//    critical temperature, and a liquid whose density falls as it warms must be at least as
//    dense as that fluid at the critical temperature (557 kg/m3, the reference 510) from below 0.9
//    of it on, so that its work falls 4.6 % short (1.6 % while the liquid grew denser as it warmed
//    there, 21 % dense at 358 K). Faults
//    of the kind miss by more: the integral at the inlet temperature (the isotherm for the
//    isentrope) falls 2.3 % short for propane at 300 K from 2 to 50 MPa, 2.5 % at 330 K to 20 MPa
//    and 3.6 % to 50 MPa; the inlet's volume times the rise is 2.9 to 11 % high at 50 MPa.
//  - Outlet temperature: the job's outlet is its own liquid at the inlet's enthalpy plus the work.
//    Below 0.7 of the critical temperature the liquid's enthalpy changes with pressure by
//    v - T dv/dT of the job's liquid volume, the one of the work, so that the outlet lies on the
//    reference isentrope within a tenth of its rise (propane at 250 K 0.1 to 0.6 K warm, n-hexane
//    at 300 K within 0.05 K, toluene at 300 K 0.3 to 0.8 K and at 400 K 0.4 to 1.2 K warm; by the
//    Peng-Robinson enthalpy's own pressure term they were 0.4 to 1.3 K warm, 0.7 to 2.4 K cool,
//    0.9 to 2.6 K cool and 0.0 to 0.8 K cool). From 0.8 on the enthalpy is the ideal gas's with
//    the Peng-Robinson departure: T2 is held within 0.05 K of the temperature where the tests' own
//    Peng-Robinson enthalpy (the database's critical constants, acentric factors and ideal-gas
//    heat capacities) has risen by the job's work, and the Peng-Robinson liquid's enthalpy
//    changes with pressure by v - T dv/dT of its own, poor liquid volume (at the inlet
//    temperature from 2 to 50 MPa, propane 29.3 kJ/kg at 300 K and 6.0 at 330 K against the
//    reference's 36.1 and 20.3), so that with the right work the job's propane there leaves 1.1
//    to 4.4 K warmer than the reference isentrope (330 K to 50 MPa: 365.6 K against 361.3 K).
TEST_F(JobRun, LosslessPumpOnLiquidsFollowsTheReferenceEquations)
{
    namespace hz = tav::test::helmholtz;
    namespace cubic = tav::test::cubic;
    constexpr double KJPerKgPerBtuPerLb = 2.326;
    struct Fluid
    {
        const char* name;
        int id; // the database's component
        const hz::Fluid* eos;
        cubic::Component pr; // the database's critical constants, acentric factor, molar mass
        double cpIdeal[5];   // the database's ideal-gas heat capacity [J/(kmol K)], T in K
    };
    const Fluid propane {"propane",
                         4,
                         &hz::Propane,
                         {369.83, 4.248e6, 0.152, 44.09562},
                         {31986.0, 42.662, 0.49978, -6.5626e-4, 2.56e-7}};
    const Fluid hexane {"n-hexane",
                        53,
                        &hz::Hexane,
                        {507.6, 3.025e6, 0.297, 86.17536},
                        {73425.0, -1.3802, 1.1891, -1.5227e-3, 5.9232e-7}};
    const Fluid toluene {"toluene",
                         125,
                         &hz::Toluene,
                         {591.75, 4.108e6, 0.264, 92.13843},
                         {-43647.49, 603.542, -0.399451, 1.04382e-4, 0.0}};
    struct Case
    {
        const Fluid* fluid;
        double tK, p1, p2; // K, MPa, MPa
    };
    const Case cases[] = {
        {&propane, 250.0, 1.0, 8.0},  {&propane, 250.0, 2.0, 10.0}, {&propane, 250.0, 2.0, 20.0},
        {&propane, 250.0, 1.0, 50.0}, {&propane, 300.0, 2.0, 10.0}, {&propane, 300.0, 2.0, 20.0},
        {&propane, 300.0, 2.0, 50.0}, {&propane, 314.0, 2.0, 10.0}, {&propane, 330.0, 2.0, 10.0},
        {&propane, 330.0, 2.0, 20.0}, {&propane, 330.0, 2.0, 50.0}, {&propane, 333.0, 3.0, 10.0},
        {&hexane, 300.0, 0.1, 20.0},  {&hexane, 300.0, 0.1, 50.0},  {&hexane, 400.0, 1.0, 20.0},
        {&hexane, 400.0, 1.0, 50.0},  {&toluene, 300.0, 0.1, 20.0}, {&toluene, 300.0, 0.1, 50.0},
        {&toluene, 400.0, 1.0, 20.0}, {&toluene, 400.0, 1.0, 50.0},
    };
    // The own Peng-Robinson liquid's enthalpy [J/mol] at (T, P) from the ideal gas at T1.
    const auto prEnthalpy = [](const Fluid& f, double T1, double T, double P) {
        const cubic::Eos pr({f.pr}, {{0.0}}, true);
        constexpr int Steps = 200;
        const double step = (T - T1) / Steps;
        double sum = 0.0;
        for (int k = 0; k <= Steps; ++k) {
            const double t = T1 + k * step;
            const double* a = f.cpIdeal;
            sum += (k == 0 || k == Steps ? 1.0
                    : k % 2 == 1         ? 4.0
                                         : 2.0) *
                   (a[0] + t * (a[1] + t * (a[2] + t * (a[3] + t * a[4])))) / 1000.0;
        }
        double H = 0.0, S = 0.0, Z = 0.0;
        pr.departure({1.0}, T, P, H, S, Z);
        return sum * step / 3.0 + H;
    };
    // Under SRK too, below 0.7 of the critical temperature, where the enthalpy's pressure term is
    // the liquid volume's whole: the SRK liquid is some 10 % lighter than the job's, and by its
    // own pressure term the lossless pump of propane from 250 K to 20 MPa was refused by its
    // own second law (its entropy fell by 9e-4 of itself).
    for (const char* model : {"PR PR", "SRK SRK"})
        for (const Fluid* f : {&propane, &hexane, &toluene}) {
            const bool srk = model[0] == 'S';
            SCOPED_TRACE(model);
            std::string job = "components " + std::to_string(f->id) + "\nmodel " + model + "\n";
            std::vector<const Case*> rows;
            for (const Case& c : cases) {
                if (c.fluid != f || (srk && c.tK / f->pr.Tc >= 0.7))
                    continue;
                const int at = int(rows.size()) + 1;
                char line[300];
                std::snprintf(line, sizeof line,
                              "stream %d T %.4fK P %.6fMPa flows 100\n"
                              "unit %d PUMP in %d out %d set 2=%.6fMPa 4=1\n",
                              2 * at - 1, c.tK, c.p1, at, 2 * at - 1, 2 * at, c.p2);
                job += line;
                rows.push_back(&c);
            }
            open(job);
            run();
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const Case& c = *rows[r];
                SCOPED_TRACE(testing::Message() << f->name << ", " << c.tK << " K, " << c.p1
                                                << " to " << c.p2 << " MPa");
                const short u = short(r + 1);
                ASSERT_EQ(+unit(u).run_error, 0) << tav::lastRunReport();
                const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
                EXPECT_EQ(+out.vapor_fraction, 0.0f);
                const auto reference = f->eos->isentrope(c.tK, c.p1 * 1e6, c.p2 * 1e6);
                // Shaft power [Btu/h] per mass flow [lb/h].
                const double work = param(u, 5) / param(u, 9) * KJPerKgPerBtuPerLb;
                const bool intoTheBand = c.fluid == &propane && c.tK == 330.0 && c.p2 == 50.0;
                EXPECT_NEAR(work, reference.dHkg,
                            (c.p2 <= 20.0  ? 0.01
                             : intoTheBand ? 0.05
                                           : 0.02) *
                                reference.dHkg)
                    << "work [kJ/kg]";
                EXPECT_NEAR(out.enthalpy - in.enthalpy, param(u, 5), 1e-4 * param(u, 5));
                // Where the own Peng-Robinson enthalpy has risen by the job's work.
                const double target = prEnthalpy(*f, c.tK, c.tK, c.p1 * 1e6) + work * f->pr.M;
                double lo = c.tK - 20.0, hi = c.tK + 60.0;
                for (int it = 0; it < 60; ++it) {
                    const double mid = 0.5 * (lo + hi);
                    (prEnthalpy(*f, c.tK, mid, c.p2 * 1e6) < target ? lo : hi) = mid;
                }
                const double t2 = out.temperature / KtoR, byPrEnthalpy = 0.5 * (lo + hi);
                const double tr = c.tK / f->pr.Tc, rise = reference.T2 - c.tK;
                if (tr < 0.97) {
                    // The liquid's enthalpy changes with pressure by its own volume's v - T dv/dT:
                    // the outlet lies on the reference isentrope within a tenth of the rise (the
                    // volume's expansion with temperature), over the span from 0.70 to 0.97 of the
                    // critical temperature where it hands over to Peng-Robinson's within that
                    // one's distance too.
                    const double band = tr > 0.7 ? std::abs(byPrEnthalpy - reference.T2) : 0.0;
                    EXPECT_NEAR(t2, reference.T2, 0.1 * rise + band) << "outlet [K]";
                } else if (!srk) {
                    EXPECT_NEAR(t2, byPrEnthalpy, 0.05) << "outlet [K]";
                }
            }
        }
}

TEST_F(JobRun, PumpPressureDropAndDefaultEfficiency)
{
    // Unit 1: outlet pressure below the inlet (10 psia from 1 atm): a pump does not lower a
    // liquid's pressure by giving work, so the answer of negative work (by hand 28.943 ft3/h x
    // (10 - 14.696) psi x 144 / 778.17 x 0.5 = -12.58 Btu/h) is not the pump's: the unit fails
    // by name (5433 over its warning 3495) and its outlet is not calculated.
    // Unit 2: a rise of 100 psi with no efficiency given: efficiency 1, stored; power =
    // 28.943 ft3/h x 100 psi x 144 / 778.17 = 535.6 Btu/h; head 100 x 144 / 62.244 = 231.35 ft.
    open("components 62\nmodel 3 3\nstream 1 T 25C P 1atm flows 100\n"
         "stream 3 T 25C P 1atm flows 100\n"
         "unit 1 PUMP in 1 out 2 set 2=10 4=0.5\n"
         "unit 2 PUMP in 3 out 4 set 3=100\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 5433);
    EXPECT_TRUE(tav::test::hostLogHas(
        "unit 1 (PUMP) breaks the invariant of its type: pressure direction"));
    EXPECT_TRUE(streamNotCalculated(stream(2)));

    EXPECT_EQ(+unit(2).run_error, 0);
    EXPECT_EQ(param(2, 4), 1.0);
    EXPECT_NEAR(param(2, 5), 535.6, 0.015 * 535.6);
    EXPECT_NEAR(param(2, 7), 231.35, 0.015 * 231.35);
    EXPECT_NEAR(+stream(4).pressure, 14.69594878 + 100.0, 1e-3);
}

// Tabulated pump curves on the same water (100 lbmol/h, 25 C, 1 atm). Curve points (flow
// [ft3/h], efficiency [%], head [ft]): (10, 60, 2950), (30, 75, 2550), (50, 70, 1750), which lie
// on head = 3000 - 0.5 Q^2 (three points: the quadratic interpolation is exact). The efficiency
// parabola through its points has its top inside them (at 35 ft3/h), where the interpolation goes
// straight between neighbouring points instead, so that it invents no maximum.
//  Given flow, Q = 28.943 ft3/h: head = 3000 - 0.5 x 837.70 = 2581.2 ft; rise = 62.244 x 2581.2
//  / 144 = 1115.7 psi; efficiency = 60 + 15 x (28.943 - 10) / 20 = 74.21 %.
//  Outlet pressure 965.65 psia required (element 40 = 2): rise 950.95 psi = head 950.95 x 144 /
//  62.244 = 2200.0 ft, so Q^2 = (3000 - 2200)/0.5, Q = 40 ft3/h = 2489.8 lb/h = 138.21 lbmol/h.
//  Two speed lines (1000 and 2000) with heads h and 2h and efficiencies 70 %, at speed 1500:
//  head 1.5 x 2581.2 = 3871.7 ft, rise 1673.6 psi.

TEST_F(JobRun, PumpAlongTabulatedCurves)
{
    open("components 62\nmodel 3 3\nstream 1 T 25C P 1atm flows 100\n"
         "stream 3 T 25C P 1atm flows 100\nstream 5 T 25C P 1atm flows 100\n"
         "unit 1 PUMP in 1 out 2 set 24=2\n"
         "unit 2 PUMP in 3 out 4 set 24=2 40=2 2=965.65\n"
         "unit 3 PUMP in 5 out 6 set 24=2 29=2 30=1500\n");
    const std::string curve = "10 60 2950\n30 75 2550\n50 70 1750\n";
    writeUnitFile(1, "PUMP1", curve);
    writeUnitFile(2, "PUMP1", curve);
    std::array<float, 630> table {};
    const float flows[3] = {10.0f, 30.0f, 50.0f}, heads[3] = {2950.0f, 2550.0f, 1750.0f};
    for (int i = 0; i < 3; ++i) {
        table[std::size_t(i)] = flows[i];
        for (int line = 0; line < 2; ++line) {
            table[std::size_t(30 + 20 * line + i)] = 70.0f;
            table[std::size_t(230 + 20 * line + i)] = heads[i] * float(line + 1);
        }
    }
    table[20] = 1000.0f;
    table[21] = 2000.0f;
    writeUnitFile(3, "PUMPM", table.data(), sizeof table);
    run();
    for (short u : {1, 2, 3})
        EXPECT_EQ(+unit(u).run_error, 0) << "unit " << u << "\n" << tav::lastRunReport();

    const double pIn = 14.69594878;
    EXPECT_NEAR(+stream(2).pressure - pIn, 1115.7, 0.005 * 1115.7);
    EXPECT_NEAR(param(1, 4), 0.7421, 0.001);
    EXPECT_NEAR(param(1, 7), 2581.2, 0.005 * 2581.2) << "head";

    EXPECT_NEAR(+stream(3).total_flow, 138.21, 0.005 * 138.21) << "the flow the curve sets";
    EXPECT_NEAR(+stream(4).total_flow, +stream(3).total_flow, 1e-3);
    EXPECT_NEAR(+stream(4).pressure, 965.65, 0.05);

    EXPECT_NEAR(+stream(6).pressure - pIn, 1673.6, 0.005 * 1673.6);
    EXPECT_NEAR(param(3, 7), 3871.7, 0.005 * 3871.7);

    // Cached curves serve after the files are gone; without cache and file there is no curve:
    // no rise and warning 3506.
    LoadAllPumpCurveData();
    writeUnitFile(1, "PUMP1", std::string());
    run();
    EXPECT_EQ(+unit(1).run_error, 0);
    EXPECT_NEAR(+stream(2).pressure - pIn, 1115.7, 0.005 * 1115.7) << "from the cache";
    FreeAllPumpCurveData();
    run();
    EXPECT_EQ(+unit(1).run_error, 3506);
    EXPECT_NEAR(+stream(2).pressure, pIn, 1e-3);
}

// The same curve with a pressure node held at 965.65 psia below the pump: the pump feels the
// node's pressure and its curve sets the flow, which it carries up to the feed: 40 ft3/h,
// 138.21 lbmol/h (hand calculation above).
TEST_F(JobRun, PumpCurveSetsTheFlowIntoAPressureNode)
{
    open("components 62\nmodel 3 3\nstream 1 T 25C P 1atm flows 100\n"
         "unit 1 PUMP in 1 out 2 set 24=2\n"
         "unit 2 NODE in 2 out 3 set 2=1 3=965.65 25=3 51=4\n");
    // Efficiencies as fractions: the input check takes values above 1 as errors.
    writeUnitFile(1, "PUMP1", "10 0.60 2950\n30 0.75 2550\n50 0.70 1750\n");
    runAll();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_EQ(param(1, 40), 1.0) << "a node lies downstream\n" << tav::lastDataCheckReport();
    EXPECT_NEAR(param(1, 2), 965.65, 1e-2) << "the felt pressure";
    EXPECT_NEAR(+stream(1).total_flow, 138.21, 0.015 * 138.21) << "the feed carries the flow";
    EXPECT_NEAR(+stream(2).total_flow, +stream(1).total_flow, 1e-3);
    EXPECT_NEAR(+stream(3).total_flow, +stream(1).total_flow, 1e-3);
    EXPECT_NEAR(+stream(2).pressure, 965.65, 1e-2);
}

// ---------------------------------------------------------------------------------------------
// Valve on methane, 300 K and 30 bar.
//  Unit 1, outlet pressure 10 bar (145.04 psia) given.
//  Unit 2, drop 5 psi given beside an outlet pressure of 100 psia: the drop wins, outlet at
//  435.11 - 5 = 430.11 psia.
//  Unit 3, outlet pressure 40 bar given, above the inlet: warning 691, outlet at 40 bar.
// The enthalpy flow leaves as it came (adiabatic, no work). Hand check of the outlet temperature
// of unit 1: throttling methane near room temperature cools it by its Joule-Thomson coefficient,
// about 0.3 to 0.6 K/bar between 10 and 30 bar (Perry's Chemical Engineers' Handbook, methane
// tables); over 20 bar that is 6 to 12 K (10.8 to 21.6 R).

TEST_F(JobRun, ValvePressuresAndIsenthalpicOutlet)
{
    open("components 2\nmodel 3 3\n"
         "stream 1 T 300K P 30bar flows 100\nstream 3 T 300K P 30bar flows 100\n"
         "stream 5 T 300K P 30bar flows 100\n"
         "unit 1 VALV in 1 out 2 set 2=145.0377\n"
         "unit 2 VALV in 3 out 4 set 2=100 5=5\n"
         "unit 3 VALV in 5 out 6 set 2=580.1510\n");
    run();
    const double pIn = 30.0 / 0.06894757293168;
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_EQ(+unit(2).run_error, 0);
    // A valve cannot lift 435 psia to 580 psia: the unit fails by name (5433 over its warning
    // 691), its outlet not calculated.
    EXPECT_EQ(+unit(3).run_error, 5433);
    EXPECT_NEAR(+stream(2).pressure, 145.0377, 1e-3);
    EXPECT_NEAR(+stream(4).pressure, pIn - 5.0, 1e-3);
    EXPECT_TRUE(streamNotCalculated(stream(6)));
    for (short s : {2, 4}) {
        const SBUFFER in = stream(short(s - 1)), out = stream(s);
        EXPECT_NEAR(+out.enthalpy, +in.enthalpy, 1e-4 * std::fabs(+in.enthalpy) + 1.0)
            << "enthalpy balance of stream " << s;
        EXPECT_NEAR(+out.total_flow, +in.total_flow, 1e-4);
    }
    const double cooling = stream(1).temperature - stream(2).temperature;
    EXPECT_GT(cooling, 10.8);
    EXPECT_LT(cooling, 21.6);
    EXPECT_TRUE(tav::test::hostLogHas(
        "unit 3 (VALV) breaks the invariant of its type: pressure direction"));
    EXPECT_TRUE(tav::test::hostLogHas("its own message 691"));
}

TEST_F(JobRun, ValveToTheDewPressureAtATemperature)
{
    // Liquid propane at 300 K and 30 bar let down to its dew pressure at 300 K (element 3); a
    // bubble-point temperature of 280 K (element 4) is also given, and the dew point wins. For a
    // pure component the dew pressure is the vapour pressure: 0.9978 MPa at 300 K (NIST),
    // 144.72 psia; at 280 K it would be 0.58 MPa.
    open("components 4\nmodel 3 3\nstream 1 T 300K P 30bar flows 100\n"
         "unit 1 VALV in 1 out 2 set 3=540 4=504\n");
    run();
    EXPECT_EQ(+unit(1).run_error, 0) << tav::lastRunReport();
    EXPECT_NEAR(+stream(2).pressure, 144.72, 0.02 * 144.72);
    EXPECT_NEAR(+stream(2).enthalpy, +stream(1).enthalpy,
                1e-4 * std::fabs(+stream(1).enthalpy) + 1);
}

TEST_F(JobRun, ValveClosedPassesATrickleAndGivesTheFlowBack)
{
    // Closing with 100 lbmol/h: the flow is kept in element 7 and inlet and outlet carry 1e-9;
    // closing again keeps element 7; opening gives the 100 lbmol/h back.
    open("components 2\nmodel 3 3\nstream 1 T 300K P 30bar flows 100\n"
         "unit 1 VALV in 1 out 2 set 2=145.0377 6=1\n");
    run();
    EXPECT_NEAR(param(1, 7), 100.0, 1e-4);
    EXPECT_NEAR(+stream(1).total_flow, 1e-9, 1e-13);
    EXPECT_NEAR(+stream(2).total_flow, 1e-9, 1e-13);
    run();
    EXPECT_NEAR(param(1, 7), 100.0, 1e-4) << "the trickle does not overwrite the kept flow";
    setParam(1, 6, 0.0f);
    run();
    EXPECT_NEAR(+stream(1).total_flow, 100.0, 1e-3);
    EXPECT_NEAR(+stream(2).total_flow, 100.0, 1e-3);
    EXPECT_NEAR(+stream(2).pressure, 145.0377, 1e-3);
}

} // namespace
