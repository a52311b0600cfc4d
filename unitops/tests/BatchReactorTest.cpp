// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor (BREA) as a user's run takes it: jobs written by tavjob with the reactor's
/// charge (its record BR_C) and reactions (its reaction set "U"), run by the program
/// ("VQ5 <job> /R"), and checked from the history file "$BRH" and the record written back.
/// The stand-in reactions use components of the system database: the isomerisation of
/// cyclohexane (85) to methylcyclopentane (84) for A -> B, and the hydration of ethylene oxide
/// (228) with water (62) to ethylene glycol (162), in ethylene glycol, for A + B -> C. Their
/// rate constants and heats of reaction are the job's own (no published kinetics are claimed);
/// the amounts are checked against the closed-form solutions of the rate laws.
#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KineticRxnTable.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "services/batch/BreaRecords.h"
#include "services/network/ComplexOptimizer.h"
#include "testing/If97Region1.h"
#include "testing/ReferenceTable.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/RecordedHistories.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <unistd.h>

namespace {

using tav::test::JobRun;

using BatchPoint = tav::test::ReactorRecord;

class BatchReactor : public JobRun
{
protected:
    std::vector<BatchPoint> history(short unit) { return tav::test::reactorRecords(unit); }
    static double mass(std::array<float, 200> amounts) { return fmass(amounts.data()); }
};

std::string integratorName(int p49)
{
    return p49 == 1 ? "fourth-order Runge-Kutta" : "semi-implicit";
}

// A -> B, first order, isothermal at 600 R: A(t) = A0 exp(-k t) with k = 1.5 1/h (the job's
// constant, E = 0), 10 lbmol of cyclohexane over 2 h in 10 steps. Both integrators; each of the
// 11 records (N steps give N + 1, the first at time 0) against the closed form within 0.2 % of
// the charge, the reactor held at its temperature, and the mass of the contents equal to the
// charge's (no feeds, no draws) to 1e-5.
TEST_F(BatchReactor, FirstOrderIsothermalFollowsTheExponential)
{
    constexpr double k = 1.5, A0 = 10.0;
    for (int p49 : {1, 0}) {
        fresh();
        ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                             "unit 1 BREA out 2 set 2=2 4=1 6=10 20=1 49=" +
                             std::to_string(p49) +
                             "\n"
                             "charge 1 T 600 P 100 flows 10 0\n"
                             "reaction 1 A 1.5 E 0 dH -5000 nu 1=-1 2=1\n"),
                  0)
            << log;
        const std::vector<BatchPoint> points = history(1);
        ASSERT_EQ(points.size(), 11u) << integratorName(p49);
        std::array<float, 200> charge {};
        charge[0] = float(A0);
        for (std::size_t r = 0; r < points.size(); ++r) {
            const BatchPoint& p = points[r];
            EXPECT_NEAR(p.time(), 0.2 * double(r), 1e-6) << r;
            const double expected = A0 * std::exp(-k * p.time());
            EXPECT_NEAR(p.contents[0], expected, 2e-3 * A0)
                << integratorName(p49) << " record " << r + 1 << " at " << p.time() << " h";
            EXPECT_NEAR(p.contents[0] + p.contents[1], A0, 1e-4) << r;
            EXPECT_NEAR(mass(p.contents) / mass(charge), 1.0, 1e-5) << r;
            EXPECT_FLOAT_EQ(p.charged[0], float(A0)) << r;
            EXPECT_FLOAT_EQ(p.head[tav::batch::BrhTemperature], 600.0f) << r;
        }
        BREA_INPUT rec;
        ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
        EXPECT_FLOAT_EQ(rec.contents[0], points.back().contents[0]);
        EXPECT_FLOAT_EQ(rec.chargeAmounts[0], float(A0)); // the charge is kept
        EXPECT_FLOAT_EQ(float(param(1, 13)), 600.0f) << "the result temperature";
        EXPECT_EQ(param(1, 43), 12.0) << "the next history record";
    }
}

// A + B -> C, second order (orders 1 and 1), isothermal: with equal concentrations C0 of A and
// B, C_A(t) = 1 / (1/C0 + k t). 1 lbmol each of ethylene oxide and water in 50 lbmol of
// ethylene glycol, k = 20 ft3/(lbmol h) (the job's constant), 2 h in 8 steps. The liquid volume
// of the contents changes by less than 0.3 % over the run (checked from the records), so the
// closed form of constant volume holds to 0.5 %; C0 = 1 lbmol / V0 with V0 the first record's
// liquid volume.
TEST_F(BatchReactor, SecondOrderIsothermalFollowsTheHyperbola)
{
    constexpr double k = 20.0;
    for (int p49 : {1, 0}) {
        fresh();
        ASSERT_EQ(runProgram("components 228 62 162\nmodel SRK SRK\n"
                             "unit 1 BREA out 2 set 2=2 4=1 6=8 20=1 49=" +
                             std::to_string(p49) +
                             "\n"
                             "charge 1 T 540 P 100 flows 1 1 50\n"
                             "reaction 1 A 20 E 0 dH -40000 nu 1=-1 2=-1 3=1\n"),
                  0)
            << log;
        const std::vector<BatchPoint> points = history(1);
        ASSERT_EQ(points.size(), 9u) << integratorName(p49);
        const double V0 = points[0].head[tav::batch::BrhLiquidVolume];
        ASSERT_GT(V0, 10.0);
        const double C0 = 1.0 / V0;
        for (std::size_t r = 0; r < points.size(); ++r) {
            const BatchPoint& p = points[r];
            const double V = p.head[tav::batch::BrhLiquidVolume];
            EXPECT_NEAR(V / V0, 1.0, 3e-3) << r;
            const double expected = 1.0 / (1.0 / C0 + k * p.time());
            EXPECT_NEAR(p.contents[0] / V, expected, 5e-3 * expected)
                << integratorName(p49) << " record " << r + 1 << " at " << p.time() << " h";
            EXPECT_FLOAT_EQ(p.contents[0], p.contents[1]) << r;
            EXPECT_NEAR(p.contents[2] - 50.0, 1.0 - p.contents[0], 1e-4) << r;
            std::array<float, 200> charge {};
            charge[0] = 1.0f;
            charge[1] = 1.0f;
            charge[2] = 50.0f;
            EXPECT_NEAR(mass(p.contents) / mass(charge), 1.0, 1e-5) << r;
        }
        // The run gets about half way: k C0 t = 0.9 at the end.
        EXPECT_LT(points.back().contents[0], 0.6f);
    }
}

// Adiabatic A -> B with a heat of reaction of -2000 Btu/lbmol (no liquid flag: on the ideal-gas
// basis of the heats of formation): the contents warm, and the energy balance of the run closes
// with the job's heat of reaction and the job's enthalpies:
// H(n, T) - H(n0, T0) = xi [hig(B) - hig(A)] - dH xi, with hig the ideal-gas enthalpies at
// 536.67 R and xi the methylcyclopentane formed (a hand balance over the run, written out
// below). Taking the given heat on the liquid basis misses xi times the two latent heats'
// difference, some 5 % of the heat released here.
TEST_F(BatchReactor, AdiabaticRiseClosesTheEnergyBalance)
{
    constexpr double dH = -2000.0, T0 = 560.0, P = 100.0;
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "unit 1 BREA out 2 set 2=1 4=2 6=20 20=1\n"
                         "charge 1 T 560 P 100 flows 10 0\n"
                         "reaction 1 A 1.2 E 0 dH -2000 nu 1=-1 2=1\n"),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 21u);
    std::array<float, 200> n0 {};
    n0[0] = 10.0f;
    float h = 0.0f;
    const double H0 = enthalpy(n0.data(), T0, P, 0, &h);
    std::array<float, 200> one {};
    float hA = 0.0f, hB = 0.0f;
    one[0] = 1.0f;
    Ideal_H(one.data(), 536.67, &hA);
    one[0] = 0.0f;
    one[1] = 1.0f;
    Ideal_H(one.data(), 536.67, &hB);
    double Tlast = T0;
    for (std::size_t r = 1; r < points.size(); ++r) {
        std::array<float, 200> n = points[r].contents;
        const double T = points[r].head[tav::batch::BrhTemperature];
        EXPECT_GT(T, Tlast) << r;
        Tlast = T;
        const double xi = n[1];
        const double lhs = enthalpy(n.data(), T, P, 0, &h) - H0;
        const double rhs = xi * (double(hB) - double(hA)) - dH * xi;
        // The temperature comes from a search on the enthalpy: 0.01 R of the contents' heat
        // capacity is allowed beside 0.1 % of the heat released.
        const double Cp =
            enthalpy(n.data(), T + 0.5, P, 0, &h) - enthalpy(n.data(), T - 0.5, P, 0, &h);
        EXPECT_NEAR(lhs, rhs, 1e-3 * std::fabs(dH * xi) + 0.01 * Cp) << "record " << r + 1;
        EXPECT_NEAR(points[r].head[tav::batch::BrhReactionHeat], dH * xi, 1e-3 * std::fabs(dH * xi))
            << r;
    }
    EXPECT_GT(Tlast, T0 + 5.0);
    EXPECT_FLOAT_EQ(float(param(1, 13)), float(Tlast));
}

// A -> B given no heat of its own takes the job's enthalpies' (their heats of formation): the
// adiabatic contents keep the charge's enthalpy at every record, and held at the charge's
// temperature the heat added is the contents' enthalpy at the end less the charge's; the heat of
// reaction printed is the extent times the standard heat of reaction (the rate laws' formation
// heats differed by 4 %).
TEST_F(BatchReactor, GivenNoHeatOfReactionTheContentsKeepTheJobsEnthalpy)
{
    constexpr double T0 = 560.0, P = 100.0;
    std::array<float, 200> n0 {};
    n0[0] = 10.0f;
    float h = 0.0f;
    for (const char* mode : {"4=2", "4=1 7=560"}) {
        fresh();
        ASSERT_EQ(runProgram(std::string("components 85 84\nmodel SRK SRK\n"
                                         "unit 1 BREA out 2 set 2=1 ") +
                             mode +
                             " 6=20 20=1\n"
                             "charge 1 T 560 P 100 flows 10 0\n"
                             "reaction 1 A 1.2 E 0 nu 1=-1 2=1\n"),
                  0)
            << log;
        const double H0 = enthalpy(n0.data(), T0, P, 0, &h);
        const std::vector<BatchPoint> points = history(1);
        ASSERT_EQ(points.size(), 21u) << mode;
        std::array<float, 200> n = points.back().contents;
        ASSERT_GT(n[1], 1.0f) << mode;
        const double T = points.back().head[tav::batch::BrhTemperature];
        const double H = enthalpy(n.data(), T, P, 0, &h);
        const double Cp =
            enthalpy(n.data(), T + 0.5, P, 0, &h) - enthalpy(n.data(), T - 0.5, P, 0, &h);
        if (mode[2] == '2') {
            EXPECT_GT(std::fabs(T - T0), 0.1) << "the isomer's heat moves the temperature";
            EXPECT_NEAR(H, H0, 0.05 * Cp) << "adiabatic at " << T << " R";
            EXPECT_NEAR(param(1, 14), 0.0, 1e-6);
        } else {
            EXPECT_NEAR(T, T0, 1e-3);
            EXPECT_NEAR(param(1, 14), H - H0, 1e-4 * std::fabs(H - H0) + 1.0) << "heat added";
            // The heat of reaction at the reference temperature, 536.67 R, on the basis of the
            // heats of formation, the ideal gas: cyclohexane -123.1 and methylcyclopentane
            // -106.2 kJ/mol (TRC tables, API Project 44): +16.9 kJ/mol, +7,266 Btu/lbmol,
            // per lbmol isomerised (the liquids' -156.2 and -137.7 kJ/mol would give +7,954).
            const double extent = n[1];
            EXPECT_NEAR(param(1, 15), extent * 7266.0, 0.03 * extent * 7266.0)
                << "heat of reaction";
        }
    }
}

// CO + H2O -> CO2 + H2 in 100 lbmol of nitrogen at 900 F and 20 psia, the contents taken as a
// liquid (parameter 3 = 0): the heat of reaction printed is the extent times the standard heat
// of the NIST-JANAF heats of formation (CO -110.53, H2O(g) -241.83, CO2 -393.51 kJ/mol: -41.15
// kJ/mol, -17,692 Btu/lbmol), negative, held at 900 F and adiabatic alike; the contents, a gas
// there (mostly nitrogen, 380 K above its critical temperature), print as the vapour they are.
// Water at 300 F and 20 psia (it boils at 228 F there) taken as a liquid is none: the unit fails
// by name, its vapour fraction and both enthalpies, and prints nothing.
TEST_F(BatchReactor, HeatOfReactionIsTheStandardOneAndThePrintedPhaseExists)
{
    const std::string job = "components methane carbon_dioxide water nitrogen carbon_monoxide "
                            "hydrogen\nmodel PR PR\n";
    const std::string reaction = "reaction 1 A 1e9 E 0 nu 5=-1 3=-1 2=1 6=1 order 5=1 3=0\n";
    for (const char* mode : {"4=1 7=900F", "4=2"}) {
        SCOPED_TRACE(mode);
        fresh();
        ASSERT_EQ(runProgram(job + "unit 1 BREA out 2 set 2=0.001 " + mode +
                             " 20=1 63=2\ncharge 1 T 900F P 20 flows 0 0 10 100 10 0\n" + reaction),
                  0)
            << log;
        const SBUFFER contents = stream(2);
        const double extent = contents.comp_flow[1];
        ASSERT_GT(extent, 9.0);
        EXPECT_NEAR(contents.comp_flow[1] + contents.comp_flow[4], 10.0, 1e-4) << "carbon";
        EXPECT_NEAR(param(1, 15), extent * -17692.0, 0.01 * extent * 17692.0);
        EXPECT_NEAR(contents.vapor_fraction, 1.0, 1e-6);
    }
    // A product drawn from those contents (1000 lbmol/h over the 0.001 h) is that gas too.
    fresh();
    ASSERT_EQ(runProgram(job +
                         "unit 1 BREA out 3 set 2=0.001 4=1 7=900F 11=3 20=1 63=2\n"
                         "charge 1 T 900F P 20 product 0 2 0 1000 1 1000 flows 0 0 10 100 10 0\n" +
                         reaction),
              0)
        << log;
    ASSERT_GT(stream(3).total_flow, 100.0f);
    EXPECT_NEAR(stream(3).vapor_fraction, 1.0, 1e-6);
    fresh();
    EXPECT_EQ(runProgram(job + "unit 1 BREA out 2 set 2=0.001 4=1 7=300F 20=1 63=2\n"
                               "charge 1 T 300F P 20 flows 0 0 100 1 1 0\n"
                               "reaction 1 A 1e3 E 0 nu 5=-1 3=-1 2=1 6=1 order 5=1 3=0\n"),
              1)
        << log;
    EXPECT_NE(log.find("its contents are taken as a liquid (parameter 3 = 0), but at their end "
                       "state (759.7 R and 20 psia) their own flash gives a vapour fraction of 1"),
              std::string::npos)
        << log;
}

// Contents flashed (parameter 3 = 1) are sized against the vessel: without its volume the data
// check says what is missing; with it, a charge of 120 lbmol of gas at 900 F and 20 psia (87,570
// ft3 of it, mostly nitrogen) holds no liquid, and the flashed batch reacts in its liquid: the
// unit fails by name, by its state.
TEST_F(BatchReactor, FlashedContentsTakeAVesselVolumeAndALiquid)
{
    const std::string job = "components methane carbon_dioxide water nitrogen carbon_monoxide "
                            "hydrogen\nmodel PR PR\n"
                            "unit 1 BREA out 2 set 2=0.001 3=1 4=1 7=900F 20=1 63=2\n"
                            "reaction 1 A 1e9 E 0 nu 5=-1 3=-1 2=1 6=1 order 5=1 3=0\n";
    fresh();
    EXPECT_EQ(runProgram(job + "charge 1 T 900F P 20 flows 0 0 10 100 10 0\n"), 4) << log;
    EXPECT_NE(log.find("flashed contents take a vessel volume (vessel V)"), std::string::npos)
        << log;
    fresh();
    EXPECT_EQ(runProgram(job + "charge 1 T 900F P 20 vessel 100000 flows 0 0 10 100 10 0\n"), 1)
        << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("its flashed contents (parameter 3 = 1) hold no liquid at 1360 R and "
                           "20 psia"),
              std::string::npos)
        << summary;
}

// Bad input. Without its record BR_C (no charge) the reactor's input check stops the run
// (exit 4) with the missing charge enthalpy, and nothing is calculated: no history, no result
// temperature. A reaction set of one reaction for a unit that says two stops the run (status
// -668, the message of 668) and writes no history.
TEST_F(BatchReactor, BadInputCalculatesNothing)
{
    EXPECT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "unit 1 BREA out 2 set 2=2 4=1 6=10 20=1\n"
                         "reaction 1 A 1.5 E 0 nu 1=-1 2=1\n"),
              4)
        << log;
    EXPECT_TRUE(history(1).empty());
    EXPECT_EQ(param(1, 13), 0.0);
    EXPECT_NE(log.find("batch reactor 1 has no charge enthalpy"), std::string::npos) << log;

    fresh();
    EXPECT_NE(runProgram("components 85 84\nmodel SRK SRK\n"
                         "unit 1 BREA out 2 set 2=2 4=1 6=10 20=2\n"
                         "charge 1 T 600 P 100 flows 10 0\n"
                         "reaction 1 A 1.5 E 0 nu 1=-1 2=1\n"),
              0)
        << log;
    EXPECT_TRUE(history(1).empty());
    EXPECT_NE(log.find("Reaction data file of the unit cannot be opened"), std::string::npos)
        << log;
}

// The operating profiles, in the reaction set "U" after the reactions. Temperature profile
// (mode 4) from 600 R at 0 h to 640 R at 2 h: each record's temperature is 600 + 20 t, the
// first-order A -> B (E = 0) still follows A0 exp(-k t), and the heat through the wall closes
// the balance H(n, T) - H(n0, T0) = xi [hig(B) - hig(A)] - dH xi + Q (hig the ideal-gas
// enthalpies at 536.67 R, the basis of a heat given without the liquid flag). Duty profile (mode 6)
// of 10000 Btu/h on 10 lbmol of cyclohexane without reactions: after 2 h, H(n, T) - H(n, T0) =
// 20000 Btu. Hand balances, written out here; the temperature search on the enthalpy is
// allowed 0.01 R of the contents' heat capacity.
TEST_F(BatchReactor, OperatingProfilesSetTemperatureAndDuty)
{
    constexpr double k = 1.5, A0 = 10.0, dH = -5000.0, P = 100.0;
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "unit 1 BREA out 2 set 2=2 4=4 6=10 20=1\n"
                         "charge 1 T 600 P 100 flows 10 0\n"
                         "reaction 1 A 1.5 E 0 dH -5000 nu 1=-1 2=1\n"
                         "profile 1 0 600 2 640\n"),
              0)
        << log;
    std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    for (const BatchPoint& p : points) {
        EXPECT_NEAR(p.head[tav::batch::BrhTemperature], 600.0 + 20.0 * p.time(), 1e-3) << p.time();
        EXPECT_NEAR(p.contents[0], A0 * std::exp(-k * p.time()), 2e-3 * A0) << p.time();
    }
    std::array<float, 200> n0 {}, n = points.back().contents;
    n0[0] = float(A0);
    float h = 0.0f;
    const double T = points.back().head[tav::batch::BrhTemperature];
    const double lhs = enthalpy(n.data(), T, P, 0, &h) - enthalpy(n0.data(), 600.0, P, 0, &h);
    std::array<float, 200> one {};
    float hA = 0.0f, hB = 0.0f;
    one[0] = 1.0f;
    Ideal_H(one.data(), 536.67, &hA);
    one[0] = 0.0f;
    one[1] = 1.0f;
    Ideal_H(one.data(), 536.67, &hB);
    const double rhs = n[1] * (double(hB) - double(hA)) - dH * n[1] + param(1, 14);
    EXPECT_NEAR(lhs, rhs, 1e-3 * std::fabs(lhs)) << "heat added " << param(1, 14);

    fresh();
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "unit 1 BREA out 2 set 2=2 4=6 6=10 20=0\n"
                         "charge 1 T 560 P 100 flows 10 0\n"
                         "profile 1 0 10000 2 10000\n"),
              0)
        << log;
    points = history(1);
    ASSERT_EQ(points.size(), 11u);
    n = points.back().contents;
    const double Tf = points.back().head[tav::batch::BrhTemperature];
    const double Cp =
        enthalpy(n.data(), Tf + 0.5, P, 0, &h) - enthalpy(n.data(), Tf - 0.5, P, 0, &h);
    EXPECT_NEAR(enthalpy(n.data(), Tf, P, 0, &h) - enthalpy(n.data(), 560.0, P, 0, &h), 20000.0,
                20.0 + 0.01 * Cp);
    EXPECT_NEAR(param(1, 14), 20000.0, 1.0);
    EXPECT_GT(Tf, 560.0 + 10.0);
}

// Input the reactor cannot calculate (the jacket and coils without a vessel, vapour at fixed
// volume without its pressure, workbook rates without a workbook) fails the run with a message
// instead of a batch that ignores it: the run ends with a failure and no history is written.
TEST_F(BatchReactor, InputNotAvailableFailsTheUnit)
{
    // Thermal mode 7 without a pressure, mode 5 without a vessel and workbook rates without a
    // workbook are refused by the input check (exit 4, nothing calculated). (A zone type the
    // unit refuses: HotWaterJacketByTheAnnulusCorrelation.)
    for (const auto& [set, charge, byCheck] :
         {std::tuple {"4=5", "", true}, std::tuple {"4=7", "", true},
          std::tuple {"52=1", "", true}}) {
        fresh();
        const int status = runProgram(std::string("components 85 84\nmodel SRK SRK\n"
                                                  "unit 1 BREA out 2 set 2=2 6=10 20=1 4=1 ") +
                                      set + "\ncharge 1 T 600 P 100 " + charge +
                                      "flows 10 0\n"
                                      "reaction 1 A 1.5 E 0 nu 1=-1 2=1\n");
        EXPECT_NE(status, 0) << set << '\n' << log;
        EXPECT_TRUE(history(1).empty()) << set;
        if (byCheck) {
            EXPECT_EQ(status, 4) << set;
            continue;
        }
        EXPECT_EQ(unit(1).run_error, -4903) << set;
        std::string summary;
        tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_NE(summary.find("not available in this build"), std::string::npos) << summary;
    }
}

// Water heated by a jacket of condensing steam (thermal mode 5): the contents follow
// T(t) = Ts - (Ts - T0) exp(-U A t / (m cp)). Steam supplied at the IAPWS-IF97 saturation
// pressure of 450 K (932041.1 Pa, testing/reference/steam/steam_saturation.tsv) condenses at
// Ts = 450 K = 810 R (water's vapour pressure of the job within 0.5 R). Hand calculation of U: a
// condensing utility's coefficient of 1000 Btu/(h ft2 R), no wall resistance (no wall thickness),
// the given inside coefficient hj = 200: U = 1 / (1/1000 + 1/200) = 166.667 Btu/(h ft2 R), A = 20
// ft2. m cp of the 100 lbmol of water comes from the job's own enthalpies, the mean over T0 to Ts
// (H(Ts) - H(T0)) / (Ts - T0); water's cp changes by about 3 % over the range, which moves the
// closed form by under 0.5 % of Ts - T0 (the tolerance is 0.6 %). Every record closes the energy
// balance: the jacket duty of each step integrated over time equals the contents' enthalpy rise.
// The zone's pressure is 0.99999 of the supply pressure and its temperature the saturation
// temperature there.
TEST_F(BatchReactor, SteamJacketHeatsWaterAlongTheExponential)
{
    const auto table = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/steam/steam_saturation.tsv");
    double Psat = 0.0, rhoV = 0.0;
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        if (tav::test::referenceNumber(table, row, "T_K") == 450.0) {
            Psat = tav::test::referenceNumber(table, row, "Psat_Pa") / 6894.757293168361;
            rhoV = 1.0 / tav::test::referenceNumber(table, row, "v_vap_m3_per_kg") / 16.01846;
        }
    ASSERT_NEAR(Psat, 135.18, 0.01);
    constexpr double Ts = 810.0, T0 = 540.0, P = 300.0, UA = 20.0 / (1.0 / 1000.0 + 1.0 / 200.0);
    fresh();
    ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\n"
                         "stream 3 T 815 P " +
                         std::to_string(Psat) +
                         " flows 200\n"
                         "unit 1 BREA in 3 out 4 5 set 2=1 4=5 5=300 6=10 16=1\n"
                         "charge 1 T 540 P 300 vessel 100 diameter 4 hj 200 zone 3 20 out 4 volume "
                         "0.5 hu 1000 flows 100\n"),
              0)
        << log;
    EXPECT_NEAR(param(1, 29), Ts, 0.5) << "the zone temperature";
    EXPECT_NEAR(param(1, 22), 0.99999 * Psat, 1e-3) << "the zone pressure";
    {
        // The steam's density in the zone, written back: the saturated vapour's (0.300 lb/ft3)
        // within the job's equation of state's 5 %.
        BREA_INPUT rec;
        ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
        EXPECT_NEAR(rec.zones[0].values[30], rhoV, 0.05 * rhoV);
        EXPECT_EQ(rec.zones[0].values[29], 0.0f) << "a vapour zone holds no liquid";
    }
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    std::array<float, 200> water {};
    water[0] = 100.0f;
    float h = 0.0f;
    const double H0 = enthalpy(water.data(), T0, P, 0, &h);
    const double mcp = (enthalpy(water.data(), Ts, P, 0, &h) - H0) / (Ts - T0);
    ASSERT_NEAR(mcp / (100.0 * 18.015), 1.0, 0.05) << "cp of water about 1 Btu/(lb R)";
    double heatIn = 0.0;
    for (std::size_t r = 0; r < points.size(); ++r) {
        const BatchPoint& p = points[r];
        const double T = p.head[tav::batch::BrhTemperature];
        const double expected = Ts - (Ts - T0) * std::exp(-UA * p.time() / mcp);
        EXPECT_NEAR(T, expected, 6e-3 * (Ts - T0)) << "record " << r + 1 << " at " << p.time();
        if (r > 0) {
            // The step's duty is U A (Ts - T) at the step's mean temperature (trapezoid rule,
            // within 0.5 % at steps of a fifth of the time constant).
            const double duty = p.head[tav::batch::BrhWallDuty];
            const double mean = 0.5 * (T + points[r - 1].head[tav::batch::BrhTemperature]);
            EXPECT_NEAR(duty, UA * (Ts - mean), 5e-3 * UA * (Ts - mean)) << "record " << r + 1;
            heatIn += duty * 0.1;
        }
        const double rise = enthalpy(water.data(), T, P, 0, &h) - H0;
        EXPECT_NEAR(heatIn, rise, 1e-3 * std::fabs(rise) + 1.0) << "record " << r + 1;
        EXPECT_GT(p.head[tav::batch::BrhWallT], T - 1e-3) << r;
        EXPECT_LT(p.head[tav::batch::BrhWallT], Ts) << r;
    }
    EXPECT_NEAR(param(1, 14), heatIn, 1e-4 * heatIn);
    EXPECT_GT(points.back().head[tav::batch::BrhTemperature], T0 + 0.8 * (Ts - T0));
}

// The same steam jacket with a steel wall of its own heat capacity between the steam and the
// water: Cw = 5 ft3 x 490 lb/ft3 x 0.12 Btu/(lb R) = 294 Btu/R, 0.02 ft thick (conductivity
// 27.5 Btu/(h ft R)), at 540 R at the start. Steam side with the wall a = A / (1/1000 +
// 0.02/27.5) = 11579 Btu/(h R), inside b = hj A = 4000 Btu/(h R) (A = 20 ft2). With x = Ts - T
// and w = Ts - Tw the two coupled first-order equations Cw w' = -(a + b) w + b x and
// m cp x' = -b (x - w) have the closed form x = c1 e^(l1 t) + c2 e^(l2 t) with l1, l2 the
// eigenvalues of their matrix and, the wall starting at T0 (x'(0) = 0), c1 = -l2 x0 / (l1 - l2),
// c2 = x0 - c1; the wall follows w = x + m cp x' / b. The records follow it within 0.6 % of
// Ts - T0, while the wall of no heat capacity (U A = 1 / (1/a + 1/b)) runs 7.6 R ahead at 0.1 h.
TEST_F(BatchReactor, SteamJacketWithAWallOfItsOwnHeatCapacity)
{
    constexpr double Ts = 810.0, T0 = 540.0, P = 300.0, A = 20.0, hj = 200.0,
                     Cw = 5.0 * 490.0 * 0.12;
    const double a = A / (1.0 / 1000.0 + 0.02 / 27.5), b = hj * A;
    fresh();
    ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\nstream 3 T 815 P 135.18 flows 200\n"
                         "unit 1 BREA in 3 out 4 5 set 2=1 4=5 5=300 6=10 16=1\n"
                         "charge 1 T 540 P 300 vessel 100 diameter 4 hj 200 zone 3 20 out 4 volume "
                         "0.5 hu 1000 flows 100\n",
                         {},
                         [] {
                             BREA_INPUT rec;
                             ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
                             rec.vessel[5] = 0.02f;  // wall thickness [ft]
                             rec.vessel[6] = 490.0f; // density [lb/ft3]
                             rec.vessel[7] = 5.0f;   // volume [ft3]
                             rec.vessel[8] = 0.12f;  // specific heat [Btu/(lb R)]
                             ASSERT_TRUE(tav::batch::writeBreaRecord(1, rec));
                         }),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u) << log;
    std::array<float, 200> water {};
    water[0] = 100.0f;
    float h = 0.0f;
    const double H0 = enthalpy(water.data(), T0, P, 0, &h);
    const double C = (enthalpy(water.data(), Ts, P, 0, &h) - H0) / (Ts - T0);
    const double tr = -(a + b) / Cw - b / C, det = a * b / (Cw * C);
    const double l1 = 0.5 * (tr + std::sqrt(tr * tr - 4.0 * det)),
                 l2 = 0.5 * (tr - std::sqrt(tr * tr - 4.0 * det));
    const double x0 = Ts - T0, c1 = -l2 * x0 / (l1 - l2), c2 = x0 - c1;
    double heatIn = 0.0;
    for (std::size_t r = 0; r < points.size(); ++r) {
        const BatchPoint& p = points[r];
        const double t = p.time(), T = p.head[tav::batch::BrhTemperature];
        const double x = c1 * std::exp(l1 * t) + c2 * std::exp(l2 * t);
        const double dx = c1 * l1 * std::exp(l1 * t) + c2 * l2 * std::exp(l2 * t);
        EXPECT_NEAR(T, Ts - x, 6e-3 * x0) << "record " << r + 1 << " at " << t;
        EXPECT_NEAR(p.head[tav::batch::BrhWallT], Ts - (x + C * dx / b), 6e-3 * x0)
            << "the wall, record " << r + 1;
        if (r > 0)
            heatIn += p.head[tav::batch::BrhWallDuty] * 0.1;
        // What reaches the water is its enthalpy rise; the wall keeps the rest of the steam's.
        const double rise = enthalpy(water.data(), T, P, 0, &h) - H0;
        EXPECT_NEAR(heatIn, rise, 1e-3 * std::fabs(rise) + 1.0) << "record " << r + 1;
    }
    const double noWall = Ts - x0 * std::exp(-1.0 / (1.0 / a + 1.0 / b) * 0.1 / C);
    EXPECT_GT(noWall - points[1].head[tav::batch::BrhTemperature], 5.0)
        << "the wall's heat capacity slows the start";
}

// Mode 5 input the run cannot take stops it with a message and writes no history: the input
// check stops the run on a coil without its channel diameter, a missing inside coefficient
// without an agitator, a zone stream that is not an inlet, and an inlet with no zone to take
// it.
TEST_F(BatchReactor, JacketInputNotAvailableFailsTheUnit)
{
    struct Case
    {
        const char *stream, *set, *charge, *message;
    };
    const Case cases[] = {
        // The input check finds these before the run.
        {"T 540", "16=0 17=1", "hc 200 agitator 1 1 zone 3 20 out 4 volume 0.5 helix 3",
         "a zone channel has no diameter"},
        {"T 815", "16=1", "zone 3 20 out 4 volume 0.5 hu 1000",
         "no jacket coefficient and no agitator diameter"},
        {"T 815", "16=1", "hj 200 zone 7 20 out 4 volume 0.5 hu 1000",
         "a utility stream of zone 1 is not an inlet"},
        {"T 815", "16=0", "hj 200 zone 3 20", "inlets other than its feeds and utilities"},
    };
    for (const Case& c : cases) {
        fresh();
        EXPECT_NE(runProgram(std::string("components 62\nmodel SRK SRK\nstream 3 ") + c.stream +
                             " P 135 flows 200\nunit 1 BREA in 3 out 4 5 set 2=1 4=5 " + c.set +
                             "\ncharge 1 T 540 P 300 vessel 100 diameter 4 " + c.charge +
                             " flows 100\n"),
                  0)
            << c.message << '\n'
            << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_TRUE(history(1).empty()) << c.message;
    }
}

// Water in the reactor heated by hot water flowing through a jacket passage that has no film
// coefficient of its own (thermal mode 5, a liquid utility): a spirally baffled jacket of flow
// area 0.05 ft2 and wetted perimeter 0.9333 ft (a 2 in gap by 3.6 in pitch), 500 lbmol/h of
// water at 700 R and 300 psia, the inside coefficient given as 200 Btu/(h ft2 R), a steel wall
// 0.02 ft thick of conductivity 27.5 Btu/(h ft R), A = 20 ft2. Hand calculation, written out:
// - the utility side by the annulus correlation: Dh = 4 area / perimeter, length scale
//   Ls = Dh sqrt(8/3), Re = Ls (W / area) / mu, Pr = mu cp / k,
//   Nu = 0.03 Re^0.75 Pr / (1 + 1.74 (Pr - 1) / Re^0.125) (mu / muW)^0.14, h = k Nu / Ls, with
//   the job's liquid water at the inlet: mu = 0.2393 cP, k = 0.3965 Btu/(h ft R),
//   cp = 1.013 Btu/(lb R) (the engine's values, checked here; steam tables give 0.243 cP,
//   0.395 and 1.013 at 240 F), and muW at the wall temperature at the start of each step (the
//   contents' 540 R in the first): Re = 1.09e5, Pr = 1.48, h = 211 in the first step;
// - U = 1 / (1/h + 0.02/27.5 + 1/200); the well-mixed jacket passes U A Wc / (U A + Wc) (Tin - T)
//   with Wc the utility's heat-capacity flow;
// - the contents then follow T = Tin - (Tin - T0) exp(-UA' t / m cp), UA' = U A Wc / (U A + Wc)
//   (Ts - (Ts - T0) exp(-UA t / m cp) for a utility of unlimited flow), step by step with each
//   step's hand coefficient; m cp from the job's enthalpies over the run.
// muW moves h to 249 by the end of the run, the closed form with the step's U follows it; held to
// 0.3 % of Tin - T0 (the heat capacity's change over the range), the coefficients to 0.1 %.
// The same jacket with 200 lbmol/h of nitrogen at 815 R and 135 psia, a gas that cannot
// condense there, passes its sensible heat the same way with the gas's properties: mu = 0.02396
// cP, k = 0.02091 Btu/(h ft R), cp = 0.2524 Btu/(lb R) (the engine's; published for nitrogen at
// 450 K and 1 atm: 0.0245 cP, 0.0210, 0.249), Re = 6.8e5, Pr = 0.70, h = 34; the gas leaves as
// a gas at the jacket's temperature.
// A half-pipe jacket (zone type 2) of the water's passage, wound at the vessel's 4.04 ft, takes
// the channel correlation instead: Nu = 0.027 Re^0.8 Pr^0.33 (mu/muW)^0.14 (1 + 3.5 Dh /
// Dhelix) over Dh, Re = Dh (W / area) / mu. Zone type 3 (the pipe-size correlation) is refused.
TEST_F(BatchReactor, HotWaterJacketByTheAnnulusCorrelation)
{
    constexpr double T0 = 540.0, P = 300.0, A = 20.0, hj = 200.0;
    constexpr double area = 0.05, perimeter = 0.9333, Rw = 0.02 / 27.5, dt = 0.2;
    const double Dh = 4.0 * area / perimeter;
    // The utilities: component position, inlet state, molar flow, the job's text, and the
    // engine's values of viscosity [cP], conductivity and heat capacity [Btu/(lb R)] stated.
    struct Utility
    {
        int at;
        double Tin, Pu, F;
        const char *components, *stream, *charge;
        bool gas;
        double mu, k, cpm;
    };
    const Utility utilities[] = {
        {0, 700.0, 300.0, 500.0, "62", "T 700 P 300 flows 500", "100", false, 0.2393, 0.3965, 0.0},
        {1, 815.0, 135.0, 200.0, "62 46", "T 815 P 135 flows 0 200", "100 0", true, 0.02396,
         0.02091, 0.2524},
    };
    auto job = [](const Utility& u, const char* passage) {
        return std::string("components ") + u.components + "\nmodel SRK SRK\nstream 3 " + u.stream +
               "\nunit 1 BREA in 3 out 4 5 set 2=2 4=5 5=300 6=10 16=1\n"
               "charge 1 T 540 P 300 vessel 100 diameter 4 hj 200 zone 3 20 out 4 "
               "volume 0.05 fill 1 " +
               passage + " flows " + u.charge + "\n";
    };
    auto thickWall = [](float type) {
        return [type] {
            BREA_INPUT rec;
            ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
            rec.vessel[5] = 0.02f; // wall thickness [ft]
            if (type > 0.0f)
                rec.zones[0].values[17] = type;
            ASSERT_TRUE(tav::batch::writeBreaRecord(1, rec));
        };
    };
    for (const Utility& u : utilities) {
        fresh();
        ASSERT_EQ(runProgram(job(u, "passage 0.05 0.9333"), {}, thickWall(0.0f)), 0) << log;
        std::array<float, 200> x {}, water {};
        x[std::size_t(u.at)] = 1.0f;
        water[0] = 100.0f;
        auto viscosity = u.gas ? gvisco : lvisco;
        const double mw = mweight(x.data()), W = u.F * mw, Tin = u.Tin, Pu = u.Pu;
        const double mu = viscosity(x.data(), Tin, Pu) * 2.41909;
        const double k = u.gas ? vthc(x.data(), Tin, Pu) : lthc(x.data(), Tin, Pu);
        const double cpMolar = cp(x.data(), Tin, Pu, u.gas ? 1 : 0);
        const double Pr = mu * (cpMolar / mw) / k;
        EXPECT_NEAR(mu / 2.41909, u.mu, 2e-3 * u.mu) << "the job's viscosity [cP]";
        EXPECT_NEAR(k, u.k, 2e-3 * u.k) << "the job's conductivity";
        if (u.gas) {
            EXPECT_NEAR(cpMolar / mw, u.cpm, 0.001 * u.cpm) << "the job's heat capacity";
        } else {
            // Water compressed to 300 psia: IF97 region 1's heat capacity at 388.89 K and 2.068
            // MPa, 4.2346 kJ/(kg K) = 1.0114 Btu/(lb R). The job's is its saturated liquid's
            // heat capacity (within 0.25 % of IF97's) with region 1's compression; the figure
            // of the pressure-blind liquid, 1.015, is 0.36 % above it.
            const double cpIf97 = tav::test::if97r1::at(Tin / 1.8, Pu * 0.00689476).cp / 4.1868;
            EXPECT_NEAR(cpMolar / mw, cpIf97, 0.0025 * cpIf97) << "the job's heat capacity";
        }
        const double Wc = u.F * cpMolar;
        auto annulus = [&](double Tw) {
            const double muW = viscosity(x.data(), Tw, Pu) * 2.41909,
                         Ls = Dh * std::sqrt(8.0 / 3.0);
            const double Re = Ls * (W / area) / mu;
            return k / Ls * 0.03 * std::pow(Re, 0.75) * Pr /
                   (1.0 + 1.74 * (Pr - 1.0) / std::pow(Re, 0.125)) * std::pow(mu / muW, 0.14);
        };
        const std::vector<BatchPoint> points = history(1);
        ASSERT_EQ(points.size(), 11u);
        float h = 0.0f;
        const double H0 = enthalpy(water.data(), T0, P, 0, &h);
        const double Tend = points.back().head[tav::batch::BrhTemperature];
        const double mcp = (enthalpy(water.data(), Tend, P, 0, &h) - H0) / (Tend - T0);
        EXPECT_GT(Tend, T0 + 0.3 * (Tin - T0)) << "a third of the approach in 2 h";
        double exponent = 0.0, Tw = T0;
        for (std::size_t r = 1; r < points.size(); ++r) {
            const BatchPoint& p = points[r];
            const double hu = annulus(Tw), Uw = 1.0 / (1.0 / hu + Rw);
            const double U = 1.0 / (1.0 / Uw + 1.0 / hj), UA = U * A;
            EXPECT_NEAR(p.head[tav::batch::BrhZoneFilm], hu, 1e-3 * hu) << "record " << r + 1;
            EXPECT_NEAR(p.head[tav::batch::BrhZoneU], U, 1e-3 * U) << "record " << r + 1;
            exponent += UA * Wc / (UA + Wc) * dt / mcp;
            const double T = p.head[tav::batch::BrhTemperature];
            EXPECT_NEAR(T, Tin - (Tin - T0) * std::exp(-exponent), 3e-3 * (Tin - T0))
                << "record " << r + 1;
            // The well-mixed jacket's utility leaves where its heat and the wall's pass
            // balance, and the wall lies where the inside film and the utility side pass the
            // same heat.
            const double Tz = p.head[tav::batch::BrhZoneT];
            EXPECT_NEAR(Tz, (Wc * Tin + UA * T) / (Wc + UA), 0.05) << "record " << r + 1;
            Tw = (hj * T + Uw * Tz) / (hj + Uw);
            EXPECT_NEAR(p.head[tav::batch::BrhWallT], Tw, 0.05) << "record " << r + 1;
        }
        const SBUFFER out = stream(4);
        EXPECT_FLOAT_EQ(out.vapor_fraction, u.gas ? 1.0f : 0.0f);
        EXPECT_NEAR(out.temperature, points.back().head[tav::batch::BrhZoneT], 0.05);
    }
    std::array<float, 200> x {};
    x[0] = 1.0f;
    constexpr double Tin = 700.0, Pu = 300.0;
    const double W = 500.0 * mweight(x.data()), mu = lvisco(x.data(), Tin, Pu) * 2.41909;
    const double k = lthc(x.data(), Tin, Pu);
    const double Pr = mu * (cp(x.data(), Tin, Pu, 0) / mweight(x.data())) / k;

    fresh();
    ASSERT_EQ(runProgram(job(utilities[0], "halfpipe 0.05 0.9333 helix 4.04"), {}, thickWall(0.0f)),
              0)
        << log;
    const std::vector<BatchPoint> half = history(1);
    ASSERT_EQ(half.size(), 11u);
    const double Re = Dh * (W / area) / mu;
    ASSERT_GT(Re, 10000.0);
    const double hHalf = k / Dh * 0.027 * std::pow(Re, 0.8) * std::pow(Pr, 0.33) *
                         std::pow(mu / (lvisco(x.data(), T0, Pu) * 2.41909), 0.14) *
                         (1.0 + 3.5 * Dh / 4.04);
    EXPECT_NEAR(half[1].head[tav::batch::BrhZoneFilm], hHalf, 1e-3 * hHalf);
    EXPECT_NEAR(half[1].head[tav::batch::BrhZoneU], 1.0 / (1.0 / hHalf + Rw + 1.0 / hj),
                1e-3 * hHalf);

    fresh();
    EXPECT_NE(runProgram(job(utilities[0], "halfpipe 0.05 0.9333"), {}, thickWall(3.0f)), 0) << log;
    EXPECT_NE(log.find("the half-pipe correlation of zone type 3 is not available"),
              std::string::npos)
        << log;
    EXPECT_TRUE(history(1).empty());
    // The run summary names the unit's failure (once "the flowsheet has no unit operations",
    // message 1, for a status of -1).
    EXPECT_EQ(unit(1).run_error, -4903);
    std::string summary;
    tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    EXPECT_NE(summary.find("not available in this build"), std::string::npos) << summary;
}

// Water in the reactor heated by hot water flowing through a coil (thermal mode 5, a liquid
// utility without phase change). Hand calculation, written out here:
// - the utility side by the channel correlation Nu = 0.027 Re^0.8 Pr^0.33 (mu/muW)^0.14
//   (turbulent, Re about 8e4), h = k Nu / d, with the job's own liquid properties of the utility
//   at its inlet (viscosity, conductivity, heat capacity) and its viscosity at the contents'
//   temperature for muW; d = 0.1 ft, flow area pi d^2 / 4;
// - U = 1 / (1/hu + 1/hc) with the given coil-side coefficient hc = 50 Btu/(h ft2 R), A = 20 ft2;
// - the utility leaves at Tout = T + (Tin - T) exp(-U A / Wc) with Wc its heat-capacity flow, so
//   that Wc (Tin - Tout) = U A LMTD, the log-mean of T - Tout and T - Tin;
// - the contents then follow T(t) = Tin - (Tin - T0) exp(-Wc (1 - exp(-U A / Wc)) t / (m cp)).
// muW changes with the contents' temperature (hu by about 13 % over the run), which moves U by
// under 0.7 % as hc dominates; the closed form with the first step's U is therefore held to 1 %
// of Tin - T0, the first step's coefficients to 0.1 %, and every step's log-mean balance to 0.5 %.
TEST_F(BatchReactor, HotWaterCoilFollowsTheLogMeanClosedForm)
{
    constexpr double Tin = 700.0, Pu = 300.0, T0 = 540.0, P = 300.0, A = 20.0, d = 0.1, hc = 50.0;
    fresh();
    ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\n"
                         "stream 3 T 700 P 300 flows 200\n"
                         "unit 1 BREA in 3 out 4 5 set 2=2 4=5 5=300 6=10 16=0 17=1\n"
                         "charge 1 T 540 P 300 vessel 100 diameter 4 agitator 1 1 hc 50 zone 3 20 "
                         "out 4 volume 0.05 fill 1 channel 0.1 helix 3 "
                         "flows 100\n"),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    std::array<float, 200> x {}, water {};
    x[0] = 1.0f;
    water[0] = 100.0f;
    const double mw = 18.015, flow = 200.0 * mw, area = 0.7853975 * d * d;
    const double mu = lvisco(x.data(), Tin, Pu) * 2.41909;
    const double muW = lvisco(x.data(), T0, Pu) * 2.41909;
    const double k = lthc(x.data(), Tin, Pu);
    const double cpMolar = cp(x.data(), Tin, Pu, 0);
    const double Re = d * (flow / area) / mu, Pr = mu * (cpMolar / mw) / k;
    ASSERT_GT(Re, 10000.0);
    const double helix = 1.0 + 3.5 * d / 3.0;
    const double hu =
        k / d * 0.027 * std::pow(Re, 0.8) * std::pow(Pr, 0.33) * std::pow(mu / muW, 0.14) * helix;
    const double U = 1.0 / (1.0 / hu + 1.0 / hc), Wc = 200.0 * cpMolar;
    const BatchPoint& first = points[1];
    EXPECT_NEAR(first.head[tav::batch::BrhZoneFilm], hu, 1e-3 * hu);
    EXPECT_NEAR(first.head[tav::batch::BrhZoneU], U, 1e-3 * U);
    EXPECT_NEAR(first.head[tav::batch::BrhZoneArea], A, 1e-4);
    EXPECT_NEAR(first.head[tav::batch::BrhZoneFlow], flow, 1e-3 * flow);
    float h = 0.0f;
    const double H0 = enthalpy(water.data(), T0, P, 0, &h);
    const double Tend = points.back().head[tav::batch::BrhTemperature];
    const double mcp = (enthalpy(water.data(), Tend, P, 0, &h) - H0) / (Tend - T0);
    const double rate = Wc * (1.0 - std::exp(-U * A / Wc)) / mcp;
    EXPECT_GT(Tend, T0 + 0.55 * (Tin - T0)) << "about 0.6 of the approach in 2 h";
    double heatIn = 0.0;
    for (std::size_t r = 1; r < points.size(); ++r) {
        const BatchPoint& p = points[r];
        const double T = p.head[tav::batch::BrhTemperature];
        EXPECT_NEAR(T, Tin - (Tin - T0) * std::exp(-rate * p.time()), 0.01 * (Tin - T0))
            << "record " << r + 1;
        // The utility's outlet at the end of the step and the log-mean balance at the step's
        // mean temperature with the step's own coefficient.
        const double Ustep = p.head[tav::batch::BrhZoneU];
        const double Tout = p.head[tav::batch::BrhZoneT];
        EXPECT_NEAR(Tout, T + (Tin - T) * std::exp(-Ustep * A / Wc), 0.05) << r;
        const double Tm = 0.5 * (T + points[r - 1].head[tav::batch::BrhTemperature]);
        const double ToutM = Tm + (Tin - Tm) * std::exp(-Ustep * A / Wc);
        const double d1 = ToutM - Tm, d2 = Tin - Tm;
        const double lmtd = (d2 - d1) / std::log(d2 / d1);
        const double Q = p.head[tav::batch::BrhZoneHeat];
        EXPECT_NEAR(Q, Ustep * A * lmtd, 5e-3 * Q) << "record " << r + 1;
        EXPECT_NEAR(Q, Wc * (Tin - ToutM), 5e-3 * Q) << "record " << r + 1;
        heatIn += p.head[tav::batch::BrhWallDuty] * 0.2;
        const double rise = enthalpy(water.data(), T, P, 0, &h) - H0;
        EXPECT_NEAR(heatIn, rise, 1e-3 * rise) << "record " << r + 1;
    }
    EXPECT_NEAR(param(1, 14), heatIn, 1e-4 * heatIn);
    EXPECT_NEAR(param(1, 29), points.back().head[tav::batch::BrhZoneT], 0.01) << "zone T";
}

// Water in the reactor heated by hot water through a jacket zone that holds 10 ft3 of it (a
// liquid utility, its utility-side coefficient given as 500 Btu/(h ft2 R)), full at the start
// at the reactor's 540 R. The held water is well mixed and leaves at its own temperature Tz.
// Hand calculation of the coupled first-order equations, with U = 1 / (1/500 + 1/200), A = 20
// ft2, the utility's heat-capacity flow Wc = F cp (F = 20 lbmol/h at Tin = 700 R) and the
// holdup's heat capacity Cz = Vz Wc / Qv (Qv its actual volumetric flow at the inlet, the job's
// liquid volume), the contents' C = m cp (the job's enthalpies over the run's range):
//   C T' = U A (Tz - T),   Cz Tz' = Wc (Tin - Tz) - U A (Tz - T).
// With x = Tin - T, y = Tin - Tz: x' = -a (x - y), y' = b x - (b + c) y, a = U A / C,
// b = U A / Cz, c = Wc / Cz; x = c1 e^(l1 t) + c2 e^(l2 t) with l1, l2 the roots of
// l^2 + (a + b + c) l + a c = 0, x(0) = x0 and x'(0) = 0 (the holdup starts at T0):
// c1 = -l2 x0 / (l1 - l2), c2 = x0 - c1; y = x + x' / a. The records follow it within 0.2 % of
// Tin - T0 (contents and holdup), the outlet leaves at Tz, and the zone keeps its full holdup.
// Started empty instead, the zone fills at Qv and sends nothing on: after 1 h it holds Qv x 1 h
// (below its 10 ft3) and its outlet is empty.
TEST_F(BatchReactor, LiquidJacketHoldupFollowsTheCoupledClosedForm)
{
    constexpr double Tin = 700.0, Pu = 300.0, T0 = 540.0, P = 300.0, A = 20.0, Vz = 10.0;
    constexpr double U = 1.0 / (1.0 / 500.0 + 1.0 / 200.0), UA = U * A;
    auto job = [](const char* fill, const char* time) {
        return std::string("components 62\nmodel SRK SRK\nstream 3 T 700 P 300 flows 20\n"
                           "unit 1 BREA in 3 out 4 5 set 2=") +
               time +
               " 4=5 5=300 6=20 16=1\n"
               "charge 1 T 540 P 300 vessel 100 diameter 4 hj 200 zone 3 20 out 4 volume 10 " +
               fill + " hu 500 flows 100\n";
    };
    fresh();
    ASSERT_EQ(runProgram(job("fill 1", "2")), 0) << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 21u);
    std::array<float, 200> u {}, water {}, x1 {};
    u[0] = 20.0f;
    water[0] = 100.0f;
    x1[0] = 1.0f;
    float h = 0.0f;
    const double Hu = enthalpy(u.data(), Tin, Pu, 0, &h);
    const double Qv = Get_Stream_Property(u.data(), Tin, Pu, 0.0, Hu, 47);
    const double Wc = 20.0 * cp(x1.data(), Tin, Pu, 0);
    ASSERT_NEAR(Qv, 20.0 * 18.015 / 57.0, 0.4) << "hot water of about 57 lb/ft3";
    const double Cz = Vz * Wc / Qv;
    const double Tend = points.back().head[tav::batch::BrhTemperature];
    const double H0 = enthalpy(water.data(), T0, P, 0, &h);
    const double C = (enthalpy(water.data(), Tend, P, 0, &h) - H0) / (Tend - T0);
    const double a = UA / C, b = UA / Cz, c = Wc / Cz;
    const double sum = a + b + c, root = std::sqrt(sum * sum - 4.0 * a * c);
    const double l1 = 0.5 * (-sum + root), l2 = 0.5 * (-sum - root);
    const double x0 = Tin - T0, c1 = -l2 * x0 / (l1 - l2), c2 = x0 - c1;
    for (std::size_t r = 0; r < points.size(); ++r) {
        const BatchPoint& p = points[r];
        const double t = p.time();
        const double x = c1 * std::exp(l1 * t) + c2 * std::exp(l2 * t);
        const double dx = c1 * l1 * std::exp(l1 * t) + c2 * l2 * std::exp(l2 * t);
        EXPECT_NEAR(p.head[tav::batch::BrhTemperature], Tin - x, 0.002 * x0)
            << "record " << r + 1 << " at " << t << " h";
        if (r > 0) {
            EXPECT_NEAR(p.head[tav::batch::BrhZoneT], Tin - (x + dx / a), 0.002 * x0)
                << "the holdup, record " << r + 1;
        }
    }
    // Without the holdup's lag (U A Wc / (U A + Wc) from the start) the contents would run over
    // 2 R ahead at 0.1 h.
    const double noHoldup = Tin - x0 * std::exp(-UA * Wc / (UA + Wc) / C * 0.1);
    EXPECT_GT(noHoldup - points[1].head[tav::batch::BrhTemperature], 2.0);
    EXPECT_NEAR(stream(4).temperature, points.back().head[tav::batch::BrhZoneT], 0.05);
    EXPECT_NEAR(stream(4).total_flow, 20.0, 1e-4);
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_FLOAT_EQ(rec.zones[0].values[29], float(Vz)) << "the zone's holdup";
    EXPECT_NEAR(rec.zones[0].values[28], Vz * points.back().head[tav::batch::BrhZoneT], 1.0);

    fresh();
    ASSERT_EQ(runProgram(job("", "1")), 0) << log;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_NEAR(rec.zones[0].values[29], Qv * 1.0, 1e-3 * Qv) << "filling at Qv";
    EXPECT_LT(rec.zones[0].values[29], float(Vz));
    EXPECT_EQ(stream(4).total_flow, 0.0f) << "nothing leaves a filling zone";
    EXPECT_GT(history(1).back().head[tav::batch::BrhTemperature], T0 + 1.0);

    // Behind a steel wall of 294 Btu/R, 0.02 ft thick (the wall test's), the full holdup heats
    // the wall and the wall the water: what reaches the water is its enthalpy rise at every
    // record, the holdup stays above the water, and the water follows the run without the wall
    // from behind.
    fresh();
    ASSERT_EQ(runProgram(job("fill 1", "2"), {},
                         [] {
                             BREA_INPUT wall;
                             ASSERT_TRUE(tav::batch::readBreaRecord(1, wall));
                             wall.vessel[5] = 0.02f;
                             wall.vessel[6] = 490.0f;
                             wall.vessel[7] = 5.0f;
                             wall.vessel[8] = 0.12f;
                             ASSERT_TRUE(tav::batch::writeBreaRecord(1, wall));
                         }),
              0)
        << log;
    const std::vector<BatchPoint> walled = history(1);
    ASSERT_EQ(walled.size(), 21u);
    double heatIn = 0.0;
    for (std::size_t r = 1; r < walled.size(); ++r) {
        const double T = walled[r].head[tav::batch::BrhTemperature];
        heatIn += walled[r].head[tav::batch::BrhWallDuty] * 0.1;
        const double rise = enthalpy(water.data(), T, P, 0, &h) - H0;
        EXPECT_NEAR(heatIn, rise, 1e-3 * rise + 1.0) << "record " << r + 1;
        EXPECT_LT(T, points[r].head[tav::batch::BrhTemperature] + 0.01) << "record " << r + 1;
        EXPECT_GT(walled[r].head[tav::batch::BrhZoneT], T) << "record " << r + 1;
    }
    // The utility's 20 lbmol/h limit both: the wall's capacity and conduction hold the water
    // some 4 R behind after 2 h.
    EXPECT_NEAR(walled.back().head[tav::batch::BrhTemperature],
                points.back().head[tav::batch::BrhTemperature], 6.0);
}

// The inside coefficient of the agitated contents by the film correlation when none is given:
// h = k / Dv a Re^b Pr^c (mu / muW)^d, Re = Da^2 N 3600 rho / mu, Pr = mu cp / k, with the
// record's jacket constants written with a new record (b = 0.67, c = 0.33, d = 0.14, a = 0.33)
// and the job's own liquid properties of the contents (water at 540 R; the wall starts at the
// contents' temperature, so mu / muW = 1 in the first step). Hand calculation in the test for
// Dv = 4 ft, Da = 1.5 ft, N = 2 1/s; the steam jacket's overall coefficient then follows as
// 1 / (1/1000 + 1/h), and the heat through the jacket still equals the contents' enthalpy rise.
TEST_F(BatchReactor, AgitatedFilmCorrelationGivesTheInsideCoefficient)
{
    constexpr double T0 = 540.0, P = 300.0, Dv = 4.0, Da = 1.5, N = 2.0;
    fresh();
    ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\n"
                         "stream 3 T 815 P 135.18 flows 200\n"
                         "unit 1 BREA in 3 out 4 5 set 2=1 4=5 5=300 6=10 16=1\n"
                         "charge 1 T 540 P 300 vessel 100 diameter 4 agitator 1.5 2 "
                         "zone 3 20 out 4 volume 0.5 hu 1000 flows 100\n"),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    std::array<float, 200> x {}, water {};
    x[0] = 1.0f;
    water[0] = 100.0f;
    const double mu = lvisco(x.data(), T0, P) * 2.41909;
    const double k = lthc(x.data(), T0, P);
    float rho = 0.0f;
    ldense(x.data(), T0, P, &rho);
    const double cpm = cp(x.data(), T0, P, 0) / 18.015;
    ASSERT_NEAR(rho, 62.3, 1.5) << "water's density";
    const double Re = Da * Da * N * 3600.0 * rho / mu, Pr = mu * cpm / k;
    const double hJ = k / Dv * 0.33 * std::pow(Re, 0.67) * std::pow(Pr, 0.33);
    ASSERT_GT(hJ, 100.0) << "an agitated water film of some hundreds of Btu/(h ft2 R)";
    ASSERT_LT(hJ, 3000.0);
    const BatchPoint& first = points[1];
    EXPECT_NEAR(first.head[tav::batch::BrhJacketFilm], hJ, 1e-3 * hJ);
    EXPECT_NEAR(first.head[tav::batch::BrhViscosity], mu / 2.41909, 1e-4 * mu);
    EXPECT_NEAR(first.head[tav::batch::BrhZoneU], 1.0 / (1.0 / 1000.0 + 1.0 / hJ), 1e-3 * hJ);
    double heatIn = 0.0;
    float h = 0.0f;
    const double H0 = enthalpy(water.data(), T0, P, 0, &h);
    for (std::size_t r = 1; r < points.size(); ++r)
        heatIn += points[r].head[tav::batch::BrhWallDuty] * 0.1;
    const double rise =
        enthalpy(water.data(), points.back().head[tav::batch::BrhTemperature], P, 0, &h) - H0;
    EXPECT_NEAR(heatIn, rise, 1e-3 * rise);
    EXPECT_GT(rise, 0.0);
}

// A semi-batch: the first-order A -> B (k = 0.5 1/h, isothermal at 600 R) with a feed of A at
// F = 5 lbmol/h (its stream unchanged: no rate profile) and a liquid product drawn at R = 5
// lbmol/h (basis 0, a profile of 5 lbmol/h from 0 to 2 h). The contents stay at N = 10 lbmol and
// dA/dt = F - (k + R/N) A gives, by hand, A(t) = F/c + (A0 - F/c) exp(-c t) with c = k + R/N =
// 1 1/h. The feed is added at the start of each step and the product drawn at its end (100
// steps of 0.02 h: a splitting error under 1 % of A0). Cyclohexane and methylcyclopentane share
// their molecular weight, so the product drawn by t weighs R t M: at every record the contents
// and the product weigh what the charge and the feed brought (1e-5), and the charged amounts of
// the record are A0 + F t.
TEST_F(BatchReactor, FeedAndProductKeepTheMassBalance)
{
    constexpr double k = 0.5, A0 = 10.0, F = 5.0, R = 5.0, N = 10.0, c = k + R / N;
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "stream 3 T 600 P 100 flows 5 0\n"
                         "unit 1 BREA in 3 out 2 set 2=2 4=1 6=100 9=3 11=2 20=1\n"
                         "charge 1 T 600 P 100 product 0 2 0 5 2 5 flows 10 0\n"
                         "reaction 1 A 0.5 E 0 dH -5000 nu 1=-1 2=1\n"),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 101u);
    std::array<float, 200> one {}, other {};
    one[0] = 1.0f;
    other[1] = 1.0f;
    const double M = fmass(one.data());
    ASSERT_NEAR(fmass(other.data()) / M, 1.0, 1e-6) << "isomers";
    for (std::size_t r = 0; r < points.size(); ++r) {
        const BatchPoint& p = points[r];
        const double t = p.time();
        EXPECT_NEAR(p.contents[0], F / c + (A0 - F / c) * std::exp(-c * t), 0.01 * A0)
            << "record " << r + 1 << " at " << t << " h";
        EXPECT_NEAR(p.contents[0] + p.contents[1], N, 1e-3) << r;
        EXPECT_NEAR(p.charged[0], A0 + F * t, 1e-3) << r;
        EXPECT_NEAR((mass(p.contents) + R * t * M) / mass(p.charged), 1.0, 1e-5) << r;
        EXPECT_FLOAT_EQ(p.head[tav::batch::BrhTemperature], 600.0f) << r;
    }
    EXPECT_EQ(unit(1).run_error, 0) << "no status";
}

// A feed by its cumulative table (parameter 44, the unit's "ACF"): 10 lbmol of cyclohexane fed
// by 1 h and none after (points 0 h: 0, 1 h: 10, 2 h: 10), into 10 lbmol reacting A -> B at k
// = 0.5 1/h in 100 steps. Closed form, written out here: up to 1 h the feed F = 10 lbmol/h
// gives A = F/k + (A0 - F/k) e^(-k t), after it A = A(1 h) e^(-k (t - 1)); the amounts fed are
// 10 min(t, 1), the contents A + B the charge plus them. The same table in lb (basis 1, the
// amounts times the molecular weight) feeds the same.
TEST_F(BatchReactor, CumulativeFeedTableFeedsWhatItGivesByEachTime)
{
    constexpr double k = 0.5, A0 = 10.0, F = 10.0;
    std::array<float, 200> one {};
    one[0] = 1.0f;
    for (const short basis : {short(0), short(1)}) {
        fresh();
        BREA_ACFEED acf {};
        acf.feed[0].basis = basis;
        const float times[3] = {0.0f, 1.0f, 2.0f}, amounts[3] = {0.0f, 10.0f, 10.0f};
        for (int i = 0; i < 3; ++i) {
            acf.feed[0].times[i] = times[i];
            // 84.161 lb/lbmol: the molecular weight of cyclohexane, checked below.
            acf.feed[0].amounts[i] = basis == 1 ? amounts[i] * 84.161f : amounts[i];
        }
        const std::string bytes(reinterpret_cast<const char*>(&acf), sizeof acf);
        ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                             "stream 3 T 600 P 100 flows 5 0\n"
                             "unit 1 BREA in 3 out 2 set 2=2 4=1 6=100 9=3 20=1 44=1\n"
                             "charge 1 T 600 P 100 flows 10 0\n"
                             "reaction 1 A 0.5 E 0 dH -5000 nu 1=-1 2=1\n",
                             {{1, "ACF", bytes}}),
                  0)
            << log;
        if (basis == 1) {
            ASSERT_NEAR(fmass(one.data()), 84.161, 0.01) << "the job's molecular weight";
        }
        const std::vector<BatchPoint> points = history(1);
        ASSERT_EQ(points.size(), 101u);
        const double A1 = F / k + (A0 - F / k) * std::exp(-k);
        for (std::size_t r = 0; r < points.size(); ++r) {
            const BatchPoint& p = points[r];
            const double t = p.time();
            const double A =
                t <= 1.0 ? F / k + (A0 - F / k) * std::exp(-k * t) : A1 * std::exp(-k * (t - 1.0));
            EXPECT_NEAR(p.contents[0], A, 0.01 * A0)
                << basis << ": record " << r + 1 << " at " << t << " h";
            EXPECT_NEAR(p.contents[0] + p.contents[1], A0 + F * std::min(t, 1.0), 2e-3)
                << basis << ": " << r;
        }
        EXPECT_EQ(unit(1).run_error, 0) << basis;
    }
}

// Bad input of feeds and draws, each with its status and message, the run carried to its end:
// a product of 1000 lbmol/h from 10 lbmol in steps of 0.2 h asks for more than the contents
// hold (-2757, the run ends with the unit's error): the first step draws everything and the
// reactor stands empty after it (the contents and product still weigh the charge: a mass
// balance error would have replaced the status); a feed at 50 psia into a reactor at 100 psia
// (below 0.99 of it: 3116) is fed all the same. A level-controlled product (basis 3) draws the
// liquid above its level volume of 10 ft3 in the first step.
TEST_F(BatchReactor, FeedAndDrawInputHasItsStatus)
{
    EXPECT_NE(runProgram("components 85 84\nmodel SRK SRK\n"
                         "unit 1 BREA out 2 set 2=2 4=1 6=10 11=2 20=1\n"
                         "charge 1 T 600 P 100 product 0 2 0 1000 2 1000 flows 10 0\n"
                         "reaction 1 A 0.5 E 0 nu 1=-1 2=1\n"),
              0)
        << "the unit ends with an error\n"
        << log;
    EXPECT_EQ(unit(1).run_error, -2757);
    std::string summary;
    tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    EXPECT_NE(summary.find("a draw asks for more than the contents hold"), std::string::npos)
        << summary;
    std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    for (std::size_t r = 1; r < points.size(); ++r)
        EXPECT_EQ(points[r].contents[0] + points[r].contents[1], 0.0f) << r;

    fresh();
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "stream 3 T 600 P 50 flows 5 0\n"
                         "unit 1 BREA in 3 out 2 set 2=2 4=1 5=100 6=10 9=3 20=1\n"
                         "charge 1 T 600 P 100 flows 10 0\n"
                         "reaction 1 A 0.5 E 0 nu 1=-1 2=1\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 3116);
    tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    EXPECT_NE(summary.find("feed arrives below the reactor pressure"), std::string::npos)
        << summary;
    points = history(1);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_NEAR(points.back().charged[0], 20.0f, 1e-3) << "5 lbmol/h for 2 h fed";

    fresh();
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "unit 1 BREA out 2 set 2=2 4=1 6=10 11=2 20=1\n"
                         "charge 1 T 600 P 100 vessel 100 levelvolume 10 product 3 0 "
                         "flows 10 0\n"
                         "reaction 1 A 0.5 E 0 nu 1=-1 2=1\n"),
              0)
        << log;
    points = history(1);
    ASSERT_EQ(points.size(), 11u);
    ASSERT_GT(points[0].head[tav::batch::BrhLiquidVolume], 12.0) << "the charge above the level";
    for (std::size_t r = 1; r < points.size(); ++r)
        EXPECT_NEAR(points[r].head[tav::batch::BrhLiquidVolume], 10.0, 0.05) << r;
}

// Flashed contents (parameter 3) with a vapour vent: 9 lbmol of water and 1 of ethylene glycol
// held at 700 R and 14.696 psia (thermal mode 1), where the job's flash splits them into a
// water-rich vapour and a liquid, vented at R = 5 lb/h (basis 1, a profile of 5 lb/h from 0 to
// 2 h). Hand balance: at every record the contents weigh the charge less R t (the vapour of each
// step exceeds the step's 1 lb), and the vent stream carries 5 lb/h, mostly water. All vapour
// (water alone at 900 R) leaves no liquid after the flash: status -2870 and its message, the
// run ending with the unit's error. A vent set by a downstream flow scaler vents its flow.
TEST_F(BatchReactor, FlashedContentsVentTheirVapour)
{
    constexpr double R = 5.0;
    ASSERT_EQ(runProgram("components 62 162\nmodel SRK SRK\n"
                         "unit 1 BREA out 5 set 2=2 3=1 4=1 5=14.696 6=10 20=0 42=5\n"
                         "charge 1 T 700 P 14.696 vessel 1000 vent 1 2 0 5 2 5 flows 9 1\n"),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    const double M0 = mass(points[0].contents);
    for (std::size_t r = 0; r < points.size(); ++r) {
        const BatchPoint& p = points[r];
        EXPECT_NEAR(mass(p.contents), M0 - R * p.time(), 1e-5 * M0) << "record " << r + 1;
        EXPECT_FLOAT_EQ(p.head[tav::batch::BrhTemperature], 700.0f) << r;
    }
    const SBUFFER vent = stream(5);
    EXPECT_NEAR(fmass(const_cast<float*>(vent.comp_flow)), R, 1e-4 * R);
    EXPECT_GT(vent.comp_flow[0], 0.7 * vent.total_flow) << "a water-rich vapour";
    EXPECT_FLOAT_EQ(vent.vapor_fraction, 1.0f);
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_GT(rec.contentsVf, 0.0f);
    EXPECT_LT(rec.contentsVf, 1.0f);
    EXPECT_EQ(unit(1).run_error, 0);

    // Adiabatic (thermal mode 2) without reactions or vent the flashed contents keep their
    // state: the enthalpy flash of each step returns the charge's temperature and split.
    fresh();
    ASSERT_EQ(runProgram("components 62 162\nmodel SRK SRK\n"
                         "unit 1 BREA out 5 set 2=2 3=1 4=2 5=14.696 6=10 20=0\n"
                         "charge 1 T 700 P 14.696 vessel 1000 flows 9 1\n"),
              0)
        << log;
    const std::vector<BatchPoint> still = history(1);
    ASSERT_EQ(still.size(), 11u);
    for (const BatchPoint& p : still)
        EXPECT_NEAR(p.head[tav::batch::BrhTemperature], 700.0, 0.05) << p.time();
    BREA_INPUT again;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, again));
    EXPECT_GT(again.contentsVf, 0.0f);

    fresh();
    EXPECT_NE(runProgram("components 62\nmodel SRK SRK\n"
                         "unit 1 BREA out 5 set 2=2 3=1 4=1 5=14.696 6=10 20=0\n"
                         "charge 1 T 900 P 14.696 vessel 1000 flows 10\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, -2870);
    std::string summary;
    tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    EXPECT_NE(summary.find("no liquid is left in the contents after the flash"), std::string::npos)
        << summary;

    // The vent by the flow scaler downstream of it (basis 4): a compressor set to 5 lb/h vents
    // what the profile did; without a scaler nothing sets the vent's flow, and the data check
    // refuses the reactor by name.
    const std::string vented = "components 62 162\nmodel SRK SRK\n"
                               "unit 1 BREA out 5 set 2=2 3=1 4=1 5=14.696 6=10 20=0 42=5\n"
                               "charge 1 T 700 P 14.696 vessel 1000 vent 4 0 flows 9 1\n";
    fresh();
    ASSERT_EQ(runProgram(vented + "unit 2 COMP in 5 out 6 set 2=4 28=5\n"), 0) << log;
    const std::vector<BatchPoint> scaled = history(1);
    ASSERT_EQ(scaled.size(), 11u);
    for (const BatchPoint& p : scaled)
        EXPECT_NEAR(mass(p.contents), M0 - R * p.time(), 1e-5 * M0) << p.time();
    fresh();
    EXPECT_EQ(runProgram(vented + "unit 2 VALV in 5 out 6 set 2=10\n"), 4) << log;
    EXPECT_NE(log.find("batch reactor 1: its vent (stream 5), basis 4: nothing downstream sets "
                       "its flow: the unit 2 (VALV) it feeds sets none"),
              std::string::npos)
        << log;
}

// Thermal mode 7, vapour drawn off at fixed volume: 100 lbmol of water charged at 670 R into a
// 100 ft3 vessel held at the IAPWS-IF97 saturation pressure of 373.15 K (101418 Pa = 14.7095
// psia, testing/reference/steam), its vent drawing R = 100 lb/h of vapour (basis 1) for 2 h.
// The water boils at Ts = 671.67 R (the job's vapour pressure within 0.5 R) and the contents
// weigh M0 - R t at every record. Hand balance of the heat, with the steam table's latent heat
// at 373.15 K (2256473 J/kg = 970.1 Btu/lb) and vapour density (1/1.671861 m3/kg = 0.03734
// lb/ft3): Q = R t lambda (what left) + m cp (Ts - T0) (the charge brought to the boil, cp
// 1.007 Btu/(lb R)) + rhoV (V - VL) lambda (the vapour that fills the space above the liquid,
// VL the final liquid volume), within 0.5 % (the job's enthalpies against the steam table's;
// leaving out the vapour space would miss by 1.3 %); and exactly by the job's enthalpies:
// Q = H(contents) + H(vented) - H(charge).
TEST_F(BatchReactor, VapourDrawnOffAtFixedVolumeBoilsTheWater)
{
    const auto table = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/steam/steam_saturation.tsv");
    double Psat = 0.0, lambda = 0.0, rhoV = 0.0;
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        if (tav::test::referenceNumber(table, row, "T_K") == 373.15) {
            Psat = tav::test::referenceNumber(table, row, "Psat_Pa") / 6894.757293168361;
            lambda = tav::test::referenceNumber(table, row, "h_vap_minus_liq_J_per_kg") / 2326.0;
            rhoV = 1.0 / tav::test::referenceNumber(table, row, "v_vap_m3_per_kg") / 16.01846;
        }
    ASSERT_NEAR(Psat, 14.7095, 1e-3);
    ASSERT_NEAR(lambda, 970.1, 0.1);
    constexpr double Ts = 671.67, T0 = 670.0, R = 100.0, V = 100.0, M = 18.015;
    fresh();
    ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\n"
                         "unit 1 BREA out 5 set 2=2 4=7 5=" +
                         std::to_string(Psat) +
                         " 6=10 20=0 42=5\n"
                         "charge 1 T 670 P " +
                         std::to_string(Psat) + " vessel 100 vent 1 2 0 100 2 100 flows 100\n"),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    const double M0 = mass(points[0].contents);
    ASSERT_NEAR(M0, 100.0 * M, 0.05);
    for (std::size_t r = 0; r < points.size(); ++r) {
        const BatchPoint& p = points[r];
        EXPECT_NEAR(mass(p.contents), M0 - R * p.time(), 1e-5 * M0) << "record " << r + 1;
        EXPECT_NEAR(p.head[tav::batch::BrhPressure], Psat, 1e-4) << r;
        if (r > 0) {
            EXPECT_NEAR(p.head[tav::batch::BrhTemperature], Ts, 0.5) << "record " << r + 1;
        }
    }
    const double VL = param(1, 46), Q = param(1, 14);
    EXPECT_GT(VL, 25.0) << "some 27 ft3 of water left";
    EXPECT_LT(VL, 32.0);
    const double hand = R * 2.0 * lambda + M0 * 1.007 * (Ts - T0) + rhoV * (V - VL) * lambda;
    EXPECT_NEAR(Q, hand, 0.005 * hand);
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    std::array<float, 200> charge {};
    charge[0] = 100.0f;
    float h = 0.0f;
    const double H0 = enthalpy(charge.data(), T0, Psat, 0, &h);
    const SBUFFER vent = stream(5);
    EXPECT_NEAR(vent.total_flow * M, R, 1e-3 * R);
    EXPECT_FLOAT_EQ(vent.vapor_fraction, 1.0f);
    EXPECT_NEAR(Q, rec.contentsHd + 2.0 * vent.enthalpy - H0, 1e-3 * Q);
    EXPECT_GT(rec.contentsVf, 0.0f) << "vapour above the water";
}

// Thermal mode 7 with the vent set by the flow scaler downstream (basis 4): a compressor taking
// R = 100 lb/h draws the vapour, and the split of each step is the one at which that draw
// leaves the vessel. The water of the test above boils as it does there: the contents weigh
// M0 - R t at every record and the heat added is the same hand balance, within 0.5 %.
TEST_F(BatchReactor, VapourDrawnOffAtFixedVolumeByTheDownstreamScaler)
{
    constexpr double Psat = 14.7095, Ts = 671.67, T0 = 670.0, R = 100.0, V = 100.0;
    constexpr double lambda = 970.1, rhoV = 0.03734; // the steam table's, as in the test above
    fresh();
    ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\nunit 1 BREA out 5 set 2=2 4=7 5=" +
                         std::to_string(Psat) + " 6=10 20=0 42=5\ncharge 1 T 670 P " +
                         std::to_string(Psat) +
                         " vessel 100 vent 4 0 flows 100\nunit 2 COMP in 5 out 6 set 2=4 28=100\n"),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    const double M0 = mass(points[0].contents);
    for (std::size_t r = 0; r < points.size(); ++r)
        EXPECT_NEAR(mass(points[r].contents), M0 - R * points[r].time(), 1e-4 * M0) << r + 1;
    const double VL = param(1, 46), Q = param(1, 14);
    const double hand = R * 2.0 * lambda + M0 * 1.007 * (Ts - T0) + rhoV * (V - VL) * lambda;
    EXPECT_NEAR(Q, hand, 0.005 * hand);
}

// A closed vessel (parameter 62 = 1): 100 lbmol of water (m = 1801.5 lb = 817.15 kg) in a
// rigid 100 ft3 (2.8317 m3) vessel, v = V / m = 0.0034653 m3/kg. Its contents fill the vessel
// and its pressure is the water's saturation pressure; its energy balance is Q = dU. Hand
// calculation from the IAPWS-IF97 saturation table (testing/reference/steam): at each
// temperature the quality x = (v - vl) / (vv - vl) and u = ul + x (uv - ul), u = h - Psat v
// of each phase; at 400 K x = 0.003289, u = 539.27 kJ/kg; at 450 K x = 0.011330, u = 769.01
// kJ/kg; Q = m (u450 - u400) = 177,944 Btu. The charge is given at 400 K and 100 psia, a
// pressure the vessel cannot hold it at: the run starts at Psat(400 K) = 35.64 psia, says so and
// prints it as the initial pressure.
// Three runs from that start: adiabatic (the state stays), the heat Q given as a duty over 2 h
// (the end at 450 K and Psat(450 K) = 135.18 psia), and held at 450 K (the heat added is Q). The
// job's SRK water meets the table's saturation pressure within 0.5 % and its heats within 1 %.
// Between the adiabatic and the heated end the job's own enthalpies close Q = dH - V dP exactly
// (0.2 %): an enthalpy balance (Q = dH) would miss it by V dP = 1842 Btu, 1 % of Q.
TEST_F(BatchReactor, ClosedVesselFillsItsVolumeAndKeepsItsInternalEnergy)
{
    const auto table = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/steam/steam_saturation.tsv");
    constexpr double kgPerLb = 0.45359237, m3PerFt3 = 0.028316846592, PaPerPsia = 6894.757293168;
    constexpr double m = 100.0 * 18.015 * kgPerLb, V = 100.0 * m3PerFt3, v = V / m;
    struct Saturated
    {
        double P = 0.0, u = 0.0; // [psia], [J/kg] of the vessel's contents
    };
    const auto saturated = [&](double TK) {
        Saturated s;
        for (std::size_t row = 0; row < table.rows.size(); ++row)
            if (tav::test::referenceNumber(table, row, "T_K") == TK) {
                const double P = tav::test::referenceNumber(table, row, "Psat_Pa");
                const double vl = tav::test::referenceNumber(table, row, "v_liq_m3_per_kg");
                const double vv = tav::test::referenceNumber(table, row, "v_vap_m3_per_kg");
                const double ul = tav::test::referenceNumber(table, row, "h_liq_J_per_kg") - P * vl;
                const double uv = tav::test::referenceNumber(table, row, "h_vap_J_per_kg") - P * vv;
                const double x = (v - vl) / (vv - vl);
                s.P = P / PaPerPsia;
                s.u = ul + x * (uv - ul);
            }
        return s;
    };
    const Saturated s400 = saturated(400.0), s450 = saturated(450.0);
    ASSERT_NEAR(s400.P, 35.643, 0.01);
    ASSERT_NEAR(s450.P, 135.18, 0.02);
    const double Q = m * (s450.u - s400.u) / 1055.05585;
    ASSERT_NEAR(Q, 177944.0, 200.0);
    struct Case
    {
        std::string set;
        double T, P, Ptol, heat, heatTol;
    };
    const std::vector<Case> cases = {
        {"4=2", 720.0, s400.P, 0.005, 0.0, 1.0},
        {"4=3 8=" + std::to_string(Q / 2.0), 810.0, s450.P, 0.01, Q, 1e-4 * Q},
        {"4=1 7=810", 810.0, s450.P, 0.005, Q, 0.01 * Q},
    };
    std::vector<std::pair<double, double>> ends; // contents' enthalpy [Btu] and pressure [psia]
    for (const Case& c : cases) {
        fresh();
        ASSERT_EQ(runProgram("components 62\nmodel SRK SRK\nunit 1 BREA out 3 set 2=2 3=1 6=20 "
                             "20=0 62=1 63=3 " +
                             c.set + "\ncharge 1 T 720 P 100 vessel 100 flows 100\n"),
                  0)
            << c.set << '\n'
            << log;
        EXPECT_NE(log.find("holds its charge at 720 R at 35.6 psia, not at the charge's 100 psia"),
                  std::string::npos)
            << c.set << '\n'
            << log;
        EXPECT_NEAR(param(1, 13), c.T, 1.0) << c.set;
        EXPECT_NEAR(param(1, 18), c.P, c.Ptol * c.P) << c.set;
        EXPECT_NEAR(param(1, 14), c.heat, c.heatTol) << c.set;
        const std::vector<BatchPoint> points = history(1);
        ASSERT_EQ(points.size(), 21u) << c.set;
        EXPECT_NEAR(points[0].head[tav::batch::BrhPressure], s400.P, 0.005 * s400.P) << c.set;
        // The summary's initial pressure is the one the batch started at, not the charge's.
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        const std::size_t at = report.find("Initial pressure  psia");
        ASSERT_NE(at, std::string::npos) << report;
        EXPECT_NEAR(std::atof(report.c_str() + at + 22), s400.P, 0.005 * s400.P) << c.set;
        BREA_INPUT rec;
        ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
        EXPECT_NEAR(rec.contentsP, param(1, 18), 1e-3) << c.set;
        EXPECT_GT(rec.contentsVf, 0.0f) << c.set << ": steam above the water";
        EXPECT_LT(rec.contentsVf, 0.05f) << c.set;
        ends.emplace_back(rec.contentsHd, double(rec.contentsP));
    }
    ASSERT_EQ(ends.size(), 3u);
    const double dU =
        ends[1].first - ends[0].first - 0.1852 * 100.0 * (ends[1].second - ends[0].second);
    EXPECT_NEAR(dU, Q, 0.002 * Q) << "Q = dH - V dP by the job's enthalpies";
}

// An open vessel whose liquid does not fit: 100 lbmol of water (1801.5 lb) at 537 R in a 10 ft3
// vessel, heated at 1e5 Btu/h. By hand its liquid takes 1801.5 / 62.24 lb/ft3 (water at 77 F) =
// 28.94 ft3, nearly three vessels. Without a relief device, and with one rated as a vapour
// nozzle (code 4), which has no vapour of the subcooled liquid to pass, the batch fails by
// name with the two volumes; the nozzle's flux of a vapour that is not there was not a number.
TEST_F(BatchReactor, OpenVesselWhoseLiquidDoesNotFitFailsByName)
{
    for (const char* relief : {"", "diameter 2 relief 1e-3 35 4 6 "}) {
        SCOPED_TRACE(relief);
        fresh();
        EXPECT_EQ(
            runProgram(std::string("components 62\nmodel SRK SRK\nunit 1 BREA out 6 set 2=2 "
                                   "3=1 4=3 6=20 8=1e5 20=0\ncharge 1 T 537 P 20 vessel 10 ") +
                       relief + "flows 100\n"),
            1)
            << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        const std::size_t at = summary.find("its liquid of ");
        ASSERT_NE(at, std::string::npos) << summary;
        EXPECT_NEAR(std::atof(summary.c_str() + at + 14), 28.94, 0.01 * 28.94) << summary;
        EXPECT_NE(summary.find("stands above the vessel's 10 ft3; not calculated."),
                  std::string::npos)
            << summary;
    }
}

// What a closed vessel cannot hold is refused by name: a fixed pressure (parameter 5) and the
// vapour drawn off at a fixed pressure (thermal mode 7); the run fails, its ErrSum.Txt names
// the input and no history is written. Contents not flashed have no vapour space to fill the
// vessel with: the run says it runs them as an open vessel's.
TEST_F(BatchReactor, ClosedVesselRefusesWhatItCannotHold)
{
    struct Case
    {
        const char* set;
        int exit;
        const char* says;
    };
    for (const Case& c :
         {Case {"3=1 4=3 5=50 8=2e5", 1,
                "a closed vessel (parameter 62 = 1) holds its volume and its pressure follows its "
                "contents: the fixed pressure of parameter 5 cannot be held in it"},
          Case {"3=1 4=7 5=50 42=2", 1,
                "thermal mode 7 vents its vapour at the pressure of parameter 5, which a closed "
                "vessel (parameter 62 = 1) cannot hold"},
          Case {"3=0 4=3 8=5e4", 0,
                "its closed vessel (parameter 62 = 1) is run as an open one: it takes flashed "
                "contents (parameter 3 = 1)"}}) {
        fresh();
        EXPECT_EQ(runProgram(std::string("components 85 84\nmodel PR PR\nunit 1 BREA out 2 3 set "
                                         "2=2 6=10 20=1 62=1 63=3 ") +
                             c.set +
                             "\ncharge 1 T 537 P 50 vessel 500 flows 100 0\n"
                             "reaction 1 A 0.5 E 0 nu 1=-1 2=1\n"),
                  c.exit)
            << c.set << '\n'
            << log;
        std::string summary;
        tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_NE(summary.find(c.says), std::string::npos) << c.set << '\n' << summary;
        EXPECT_EQ(history(1).empty(), c.exit != 0) << c.set;
    }
}

// A relief valve on flashed contents: 9 lbmol of water and 1 of ethylene glycol held at 760 R
// and 40 psia (thermal mode 1), above the valve's set pressure of 35 psia and the back pressure
// of 14.696 psia, relieve vapour through 1e-5 ft2 (the vapour nozzle model, code 4, Kd 0.953).
// Hand calculation of the first step with the critical flow of an ideal gas through a nozzle
// (API 520 Part I, the vapour is choked: 14.696 / 40 lies below the critical ratio):
// G = P sqrt(k M gc / (Z R T)) (2 / (k + 1))^((k + 1) / (2 (k - 1))), P in lbf/ft2, gc = 32.174,
// R = 1545.35 ft lbf/(lbmol R), with the vapour of the job's own flash of the charge at 760 R and
// 40 psia, its heat-capacity ratio, compressibility factor and molecular weight; W = A Kd G 3600.
// The contents lose W dt in the step (0.5 %); at every record the contents weigh the charge less
// what the relief stream (its mean over the batch) carried; the device is left open.
TEST_F(BatchReactor, ReliefValveRelievesTheCriticalVapourFlow)
{
    constexpr double T = 760.0, P = 40.0, A = 1e-5, Kd = 0.953, dt = 0.2;
    ASSERT_EQ(runProgram("components 62 162\nmodel SRK SRK\n"
                         "unit 1 BREA out 6 set 2=2 4=1 5=40 6=10 20=0\n"
                         "charge 1 T 760 P 40 vessel 100 diameter 4 relief 1e-5 35 4 6 "
                         "flows 9 1\n"),
              0)
        << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    std::array<float, 200> feed {}, V {}, L {}, K {}, sp {};
    feed[0] = 9.0f;
    feed[1] = 1.0f;
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    ASSERT_EQ(MDL_tpflash(feed.data(), 0.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                          K.data(), &dH, sp.data()),
              0);
    ASSERT_GT(Vt, 0.05f) << "a vapour phase";
    ASSERT_GT(Lt, 0.05f) << "and a liquid";
    const double k = cpcv(V.data(), T, P, 1), M = mweight(V.data());
    const double Z = Get_Stream_Property(V.data(), T, P, 1.0, 0.0, 36);
    ASSERT_GT(k, 1.05);
    ASSERT_LT(14.696 / P, std::pow(2.0 / (k + 1.0), k / (k - 1.0))) << "choked";
    const double G = P * 144.0 * std::sqrt(k * M * 32.174 / (Z * 1545.35 * T)) *
                     std::pow(2.0 / (k + 1.0), (k + 1.0) / (2.0 * (k - 1.0)));
    const double W = A * Kd * G * 3600.0;
    const double M0 = mass(points[0].contents);
    EXPECT_NEAR(M0 - mass(points[1].contents), W * dt, 5e-3 * W * dt);
    const SBUFFER relief = stream(6);
    const double meanRate = fmass(const_cast<float*>(relief.comp_flow));
    EXPECT_NEAR(meanRate, W, 0.05 * W) << "the vapour changes little over the batch";
    EXPECT_NEAR(mass(points.back().contents) + meanRate * 2.0, M0, 1e-4 * M0);
    for (std::size_t r = 1; r < points.size(); ++r)
        EXPECT_LT(mass(points[r].contents), mass(points[r - 1].contents)) << r;
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_EQ(rec.relief1[7], 1.0f) << "the device has opened";
    EXPECT_NEAR(rec.relief1[9], 1.0, 1e-6) << "it relieved vapour only";
    EXPECT_EQ(unit(1).run_error, 0);

    // Set at 45 psia the valve stays shut: nothing leaves the contents.
    fresh();
    ASSERT_EQ(runProgram("components 62 162\nmodel SRK SRK\n"
                         "unit 1 BREA out 6 set 2=2 4=1 5=40 6=10 20=0\n"
                         "charge 1 T 760 P 40 vessel 100 diameter 4 relief 1e-5 45 4 6 "
                         "flows 9 1\n"),
              0)
        << log;
    const std::vector<BatchPoint> shut = history(1);
    ASSERT_EQ(shut.size(), 11u);
    EXPECT_NEAR(mass(shut.back().contents), M0, 1e-6 * M0);
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_EQ(rec.relief1[7], 0.0f);
}

// The outlets by position: first one per utility inlet of the zones, then the liquid product.
// A utility leaves by the outlet paired with its inlet: the steam jacket's condensate goes to
// stream 5 when the zone names it, stream 4 stays empty. The supply state is the inlet's, not
// the paired outlet's stored result, so running the job again and again keeps the zone at 0.99999
// of the supply pressure. A paired stream that is not an outlet of the unit stops it.
TEST_F(BatchReactor, UtilityLeavesByItsPairedOutlet)
{
    const std::string job = "components 62\nmodel SRK SRK\nstream 3 T 815 P 135.18 flows 200\n"
                            "unit 1 BREA in 3 out 4 5 set 2=1 4=5 5=300 6=10 16=1\n"
                            "charge 1 T 540 P 300 vessel 100 diameter 4 hj 200 zone 3 20 out ";
    fresh();
    ASSERT_EQ(runProgram(job + "5 volume 0.5 hu 1000 flows 100\n"), 0) << log;
    EXPECT_NEAR(stream(5).total_flow, 200.0, 1e-3);
    EXPECT_EQ(stream(4).total_flow, 0.0f);
    const double P = param(1, 22);
    EXPECT_NEAR(P, 0.99999 * 135.18, 1e-3);
    for (int again = 0; again < 2; ++again) {
        ASSERT_EQ(rerun(), 0) << log;
        EXPECT_FLOAT_EQ(float(param(1, 22)), float(P)) << "run " << again + 2;
        EXPECT_NEAR(stream(5).pressure, P, 1e-3);
    }
    fresh();
    EXPECT_NE(runProgram(job + "9 volume 0.5 hu 1000 flows 100\n"), 0) << log;
    EXPECT_NE(log.find("its utility outlet stream 9 is not an outlet of the unit"),
              std::string::npos)
        << log;
    EXPECT_TRUE(history(1).empty());
}

// Water heated by a steam jacket (as above) with a product of 10 lbmol/h drawn for 2 h: stream
// 4 carries the jacket's 200 lbmol/h of condensate, stream 5 the product at its mean rate of 10
// lbmol/h, and the contents hold the charge less 20 lbmol. With the steam cut to nothing the
// jacket's outlet stays empty.
TEST_F(BatchReactor, ProductLeavesAfterTheUtilityOutlets)
{
    for (const char* steam : {"200", "0"}) {
        fresh();
        ASSERT_EQ(runProgram(std::string("components 62\nmodel SRK SRK\n"
                                         "stream 3 T 815 P 135.18 flows ") +
                             steam +
                             "\n"
                             "unit 1 BREA in 3 out 4 5 set 2=2 4=5 5=300 6=10 11=5 16=1\n"
                             "charge 1 T 540 P 300 vessel 100 diameter 4 hj 200 zone 3 20 out 4 "
                             "volume 0.5 hu 1000 "
                             "product 0 2 0 10 2 10 flows 100\n"),
                  0)
            << log;
        const std::vector<BatchPoint> points = history(1);
        ASSERT_EQ(points.size(), 11u);
        EXPECT_NEAR(points.back().contents[0], 80.0, 1e-3) << steam;
        EXPECT_NEAR(stream(5).total_flow, 10.0, 1e-4) << steam;
        EXPECT_NEAR(stream(4).total_flow, std::atof(steam), 1e-3) << steam;
    }
}

// A utility outlet paired with the liquid product's outlet (stream 5, outlet 2) would leave one
// of the two results overwritten by the other (the jacket's 200 lbmol/h of condensate lost): the
// unit stops with a message and no history.
TEST_F(BatchReactor, UtilityPairedWithTheProductOutletStopsTheUnit)
{
    fresh();
    EXPECT_NE(runProgram("components 62\nmodel SRK SRK\nstream 3 T 815 P 135.18 flows 200\n"
                         "unit 1 BREA in 3 out 4 5 set 2=2 4=5 5=300 6=10 11=5 16=1\n"
                         "charge 1 T 540 P 300 vessel 100 diameter 4 hj 200 zone 3 20 out 5 "
                         "volume 0.5 hu 1000 product 0 2 0 10 2 10 flows 100\n"),
              0)
        << log;
    EXPECT_NE(log.find("its utility outlet stream 5 is the outlet of another utility or of the "
                       "product or vent"),
              std::string::npos)
        << log;
    EXPECT_TRUE(history(1).empty());
}

// The liquid product by the flow scaler downstream of it (basis 4): a pump set to 180.15 lb/h
// (10 lbmol/h of water, M = 18.015) after the product stream of 100 lbmol of water held at
// 540 R and 300 psia for 2 h: the contents keep 100 - 10 t lbmol at every record. Without a flow
// scaler downstream nothing sets the product's flow, and the data check refuses the reactor by
// name. With the static-head option the product
// leaves at the reactor pressure plus the liquid's head rho g h: h = V / (pi D^2 / 4) over the 4 ft
// vessel without a base head, and rho h = m / (pi D^2 / 4), the liquid's mass over the
// cross-section: 80 x 18.015 lb / 12.566 ft2 / 144 = 0.7964 psi.
TEST_F(BatchReactor, ProductSetByTheDownstreamFlowScalerAndItsStaticHead)
{
    constexpr double M = 18.015, Ax = 0.7853975 * 16.0;
    const std::string reactor = "components 62\nmodel SRK SRK\n"
                                "unit 1 BREA out 5 set 2=2 4=1 5=300 6=10 11=5 20=0\n"
                                "charge 1 T 540 P 300 vessel 100 diameter 4 product ";
    fresh();
    ASSERT_EQ(runProgram(reactor +
                         "4 0 flows 100\n"
                         "unit 2 PUMP in 5 out 6 set 24=1 40=1 9=180.15 25=500 26=0.01\n"),
              0)
        << log;
    std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    // (The pump, run after the reactor, then sets its inlet's flow from its own curve.)
    for (const BatchPoint& p : points)
        EXPECT_NEAR(p.contents[0], 100.0 - 10.0 * p.time(), 1e-3) << p.time();

    fresh();
    EXPECT_EQ(runProgram(reactor + "4 0 flows 100\n"), 4) << log;
    EXPECT_NE(log.find("batch reactor 1: its liquid product (stream 5), basis 4: nothing "
                       "downstream sets its flow: it feeds no unit"),
              std::string::npos)
        << log;
    EXPECT_TRUE(history(1).empty());

    fresh();
    ASSERT_EQ(runProgram(reactor + "0 2 0 10 2 10 flows 100\n", {},
                         [] {
                             BREA_INPUT rec;
                             ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
                             rec.staticHead = 1.0f;
                             ASSERT_TRUE(tav::batch::writeBreaRecord(1, rec));
                         }),
              0)
        << log;
    ASSERT_NEAR(history(1).back().contents[0], 80.0, 1e-3);
    const double head = 80.0 * M / Ax / 144.0;
    EXPECT_NEAR(param(1, 61), param(1, 46) / Ax, 1e-4) << "the level [ft]";
    EXPECT_NEAR(stream(5).pressure, 300.0 + head, 0.01 * head);
    EXPECT_NEAR(stream(5).total_flow, 10.0, 1e-4);
}

// Making a running state the initial one at 30 min moves the operating profile back by half an
// hour: a point at 2 h goes to 1.5 h, one at 0 h to -0.5 h, and a point of value 0 is dropped;
// the reaction stays as it was.
// The values the user gives as unit parameters apply to the record before the calculation: a
// charge temperature (57) or pressure (58) that differs from the record's by more than 0.001
// replaces it and the charge is reflashed there (its enthalpy that of the liquid charge at the
// new conditions), the isothermal reactor then held at it; within 0.001 the record stands. The
// wall temperature (59) and agitator speed (60) replace the record's when positive, and a
// zone's initial fill (68) only when it lies between 0 and 1.
TEST_F(BatchReactor, ParameterOverridesReachTheRecord)
{
    struct Case
    {
        const char* what;
        int param;
        float value;
        double T, P; // the charge's conditions the run takes
    };
    const Case cases[] = {
        {"charge temperature", 57, 600.0f, 600.0, 100.0},
        {"charge temperature within 0.001", 57, 560.0005f, 560.0, 100.0},
        {"charge pressure", 58, 150.0f, 560.0, 150.0},
    };
    for (const Case& c : cases) {
        fresh();
        ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                             "unit 1 BREA out 2 set 2=1 4=1 6=4 20=1\n"
                             "charge 1 T 560 P 100 flows 10 0\n"
                             "reaction 1 A 1.5 E 0 dH -5000 nu 1=-1 2=1\n",
                             {},
                             [&c] {
                                 ASSERT_FLOAT_EQ(float(param(1, 57)), 560.0f) << "as written";
                                 setParam(1, c.param, c.value);
                                 setParam(1, 59, 580.0f);
                                 setParam(1, 60, 2.5f);
                                 setParam(1, 68, 1.5f);
                                 setParam(1, 73, 0.25f);
                             }),
                  0)
            << c.what << "\n"
            << log;
        BREA_INPUT rec;
        ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
        EXPECT_FLOAT_EQ(rec.chargeT, float(c.T)) << c.what;
        EXPECT_FLOAT_EQ(rec.chargeP, float(c.P)) << c.what;
        std::array<float, 200> charge {};
        charge[0] = 10.0f;
        float h = 0.0f;
        const double H = enthalpy(charge.data(), c.T, c.P, 0, &h);
        EXPECT_NEAR(rec.chargeH, H, 1e-4 * std::fabs(H) + 1.0) << c.what;
        const std::vector<BatchPoint> points = history(1);
        ASSERT_EQ(points.size(), 5u) << c.what;
        EXPECT_FLOAT_EQ(points[0].head[tav::batch::BrhTemperature], float(c.T)) << c.what;
        EXPECT_FLOAT_EQ(float(param(1, 18)), float(c.P)) << c.what << ": the result pressure";
        EXPECT_FLOAT_EQ(rec.initialWallT, 580.0f) << c.what;
        EXPECT_FLOAT_EQ(rec.vessel[14], 2.5f) << c.what << ": the agitator speed";
        EXPECT_FLOAT_EQ(rec.zones[0].values[34], 0.0f) << c.what << ": a fill of 1.5 is ignored";
        EXPECT_FLOAT_EQ(rec.zones[1].values[34], 0.25f) << c.what << ": the second zone's fill";
    }
}

TEST_F(BatchReactor, SetAsInitialStateMovesTheProfile)
{
    open("components 85 84\nmodel SRK SRK\n"
         "unit 1 BREA out 2 set 2=2 4=4 6=10 20=1\n"
         "charge 1 T 600 P 100 flows 10 0\n"
         "reaction 1 A 1.5 E 0 dH -5000 nu 1=-1 2=1\n"
         "profile 1 0 600 2 640 3 0\n");
    const EBUFFER e = unit(1);
    Update_BR_TQ_Profile(&e, 30.0);
    KineticRxnTable set;
    std::FILE* f = KVDIRfopen(1, "U", "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(set.read(f), 1) << set.lastError();
    std::fclose(f);
    ASSERT_EQ(set.count(), 1);
    EXPECT_FLOAT_EQ(set.reaction(0).k[0], 1.5f);
    ASSERT_EQ(set.pairs().size(), 2u);
    EXPECT_FLOAT_EQ(set.pairs()[0].first, -0.5f);
    EXPECT_FLOAT_EQ(set.pairs()[0].second, 600.0f);
    EXPECT_FLOAT_EQ(set.pairs()[1].first, 1.5f);
    EXPECT_FLOAT_EQ(set.pairs()[1].second, 640.0f);
}

} // namespace

namespace {

/// Liquid and vapour volumes [ft3] of amounts flashed at T and P with the job's own flash and
/// volume functions.
void flashedVolumes(std::array<float, 200> z, double T, double P, double& VL, double& VV)
{
    std::vector<float> V(200), L(200), K(200), sp(200);
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, vf = 0.0f, dH = 0.0f;
    ASSERT_EQ(MDL_tpflash(z.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                          K.data(), &dH, sp.data()),
              0);
    VL = Get_Stream_Property(L.data(), T, P, 0.0, Hl, 47);
    VV = Get_Stream_Property(V.data(), T, P, 1.0, Hv, 32);
}

} // namespace

// The input check of a charge sized against its vessel (parameter 3): 10 lbmol each of
// n-pentane (34) and n-heptane (58) at 600 R and 20 psia, given as half vapour. At 20 psia and
// 600 R the mixture is all liquid (its bubble point is near 16 psia: Raoult's law with about
// 29 and 3.3 psia), so the check flashes it at the vapour fraction 0.5 and 20 psia instead, at
// the temperature Tf of that flash (parameter 46 receives its liquid volume; the run then
// writes its own result there). Its vapour is scaled so that liquid and vapour fill the 50 ft3
// vessel: flashed again at Tf and 20 psia, the stored charge's volumes add up to 50 ft3, its liquid
// the same as before. A vessel of 5 ft3 is filled by the liquid alone: error 3252, exit 4, the
// charge unchanged.
TEST_F(BatchReactor, CheckFitsAFlashedChargeToTheVessel)
{
    const std::string job = "components 34 58\nmodel SRK SRK\n"
                            "unit 1 BREA out 2 set 2=1 3=1 4=1 6=4 20=0\n";
    ASSERT_EQ(runProgram(job + "charge 1 T 600 P 20 vf 0.5 vessel 50 flows 10 10\n"), 0) << log;
    std::array<float, 200> given {};
    given[0] = given[1] = 10.0f;
    std::vector<float> V(200), L(200), K(200), sp(200);
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, Tf = 0.0f, dH = 0.0f;
    ASSERT_EQ(MDL_vpflash(given.data(), 0.5, 20.0, 1.0, 600.0, 0, V.data(), L.data(), &Vt, &Lt, &Tf,
                          &Hv, &Hl, &Ht, K.data(), &dH, sp.data()),
              0);
    ASSERT_GT(Tf, 600.0f) << "half vapour lies above the charge temperature";
    const double VL0 = Get_Stream_Property(L.data(), Tf, 20.0, 0.0, Hl, 47);
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    std::array<float, 200> stored {};
    std::copy(rec.chargeAmounts, rec.chargeAmounts + 200, stored.begin());
    EXPECT_LT(rec.chargeTotal, 20.0f) << "most of the vapour does not fit";
    EXPECT_NEAR(rec.chargeTotal, stored[0] + stored[1], 1e-4);
    EXPECT_GT(rec.chargeVf, 0.0f);
    EXPECT_LT(rec.chargeVf, 0.5f);
    double VL = 0.0, VV = 0.0;
    flashedVolumes(stored, Tf, 20.0, VL, VV);
    EXPECT_NEAR(VL + VV, 50.0, 0.25) << "liquid " << VL << " ft3, vapour " << VV << " ft3";
    EXPECT_NEAR(VL, VL0, 5e-3 * VL0);

    fresh();
    EXPECT_EQ(runProgram(job + "charge 1 T 600 P 20 vf 0.5 vessel 5 flows 10 10\n"), 4) << log;
    EXPECT_NE(log.find("the charge's liquid fills the vessel"), std::string::npos) << log;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_EQ(rec.chargeAmounts[0], 10.0f);
    EXPECT_EQ(rec.chargeAmounts[1], 10.0f);
    EXPECT_TRUE(history(1).empty());
}

// While the rate regression drives the reactor its history stays in memory (record k at k - 1)
// and no history file is written: the first-order A -> B of 10 lbmol at k = 1.5 1/h over 2 h in
// 10 steps gives 11 records on A0 exp(-k t) within 0.2 % of the charge; the same run outside
// the regression writes the same records to "$BRH".
TEST_F(BatchReactor, RateRegressionKeepsItsHistoryInMemory)
{
    open("components 85 84\nmodel SRK SRK\nunit 1 BREA out 2 set 2=2 4=1 6=10 20=1\n"
         "charge 1 T 600 P 100 flows 10 0\nreaction 1 A 1.5 E 0 nu 1=-1 2=1\n");
    (void)removeFileKVDIR(CDIR_NONE, 1, "$BRH");
    short list[2] = {1, 0};
    while_rate_regress = 1;
    rgs_mem.assign(3, BREA_SAVE {});
    (void)Run_Simulation(list, 1, 0);
    while_rate_regress = 0;
    const std::vector<BREA_SAVE> kept = rgs_mem;
    ASSERT_EQ(kept.size(), 11u) << "the records of an earlier run are gone";
    EXPECT_TRUE(history(1).empty()) << "no history file";
    for (std::size_t r = 0; r < kept.size(); ++r) {
        float t = 0.0f;
        std::memcpy(&t, kept[r].head, sizeof t);
        EXPECT_NEAR(t, 0.2 * double(r), 1e-5);
        EXPECT_NEAR(kept[r].first[0], 10.0 * std::exp(-1.5 * t), 0.02) << "record " << r + 1;
    }
    (void)Run_Simulation(list, 1, 0);
    const std::vector<BatchPoint> onFile = history(1);
    ASSERT_EQ(onFile.size(), kept.size());
    for (std::size_t r = 0; r < kept.size(); ++r)
        EXPECT_EQ(onFile[r].contents[0], kept[r].first[0]) << "record " << r + 1;
}

#ifdef TAV_USRADD_TEST_DIR
// A reaction bound to a rate function of the user-added model library (parameter 52 = 2): the
// test library's "MyRate" returns a constant 2 lbmol/(ft3 h), so that by hand the cyclohexane
// of the contents falls by 2 V per hour, V the liquid volume of each record: A(t) = A0 - 2 times
// the integral of V (trapezoid rule over the records), B rising by as much. A function the
// library does not have stops the run at the input check (4026, exit 4), nothing recorded.
TEST_F(BatchReactor, UserAddedRateFunctionGivesTheRate)
{
    ASSERT_TRUE(tav::reg::setString(tav::reg::Hive::CurrentUser,
                                    "Software\\Morvelle\\Tavrino\\TAVRINO 5\\User Added", "Folders",
                                    TAV_USRADD_TEST_DIR));
    const std::string job = "components 85 84\nmodel SRK SRK\n"
                            "unit 1 BREA out 2 set 2=0.2 4=1 6=10 20=1 52=2\n"
                            "charge 1 T 600 P 100 flows 10 0\n"
                            "reaction 1 user A 1 nu 1=-1 2=1\n";
    const std::string bound =
        "<?xml version=\"1.0\" ?>\n<reaction id=\"1\" function=\"MyRate\" />\n";
    ASSERT_EQ(runProgram(job, {{1, "USRADDRXN", bound}}), 0) << log;
    const std::vector<BatchPoint> points = history(1);
    ASSERT_EQ(points.size(), 11u);
    double consumed = 0.0;
    for (std::size_t r = 0; r < points.size(); ++r) {
        const BatchPoint& p = points[r];
        if (r > 0)
            consumed += 2.0 * 0.5 *
                        (p.head[tav::batch::BrhLiquidVolume] +
                         points[r - 1].head[tav::batch::BrhLiquidVolume]) *
                        (p.time() - points[r - 1].time());
        EXPECT_NEAR(p.contents[0], 10.0 - consumed, 5e-3 * consumed + 1e-4) << "record " << r + 1;
        EXPECT_NEAR(p.contents[1], consumed, 5e-3 * consumed + 1e-4) << "record " << r + 1;
    }
    EXPECT_GT(consumed, 5.0) << "about 17 ft3 of liquid for 0.2 h";
    EXPECT_EQ(unit(1).run_error, 0);

    fresh();
    EXPECT_EQ(runProgram(job, {{1, "USRADDRXN",
                                std::string("<?xml version=\"1.0\" ?>\n<reaction id=\"1\" "
                                            "function=\"NoSuch\" />\n")}}),
              4)
        << log;
    EXPECT_NE(log.find("rates cannot be had from workbook or functions"), std::string::npos) << log;
    EXPECT_TRUE(history(1).empty());
}
#endif

// A time-stepped dynamic run of 1 h in steps of 6 min with two batch reactors of the same
// charge, 10 lbmol of cyclohexane at 600 R, reacting A -> B at their own k = 1.5 and 0.5 1/h
// (the job's constants, E = 0): the first step writes the records at 0 and 0.1 h, each later
// step one, 11 records in all; each reactor's records follow its own A0 exp(-k t) within 0.2 %
// of the charge, and its run time is the clock's (a stand-alone batch of its own 2 h in 4 steps
// would give 5 records).
TEST_F(BatchReactor, DynamicRunStepsEachReactorOnItsOwn)
{
    ASSERT_EQ(runProgram("components 85 84\nmodel SRK SRK\n"
                         "unit 1 BREA out 2 set 2=2 4=1 6=4 20=1\n"
                         "charge 1 T 600 P 100 flows 10 0\n"
                         "reaction 1 A 1.5 E 0 dH -5000 nu 1=-1 2=1\n"
                         "unit 3 BREA out 4 set 2=2 4=1 6=4 20=1\n"
                         "charge 3 T 600 P 100 flows 10 0\n"
                         "reaction 3 A 0.5 E 0 dH -5000 nu 1=-1 2=1\n"
                         "dynamic\nsegment 60 step 6\n"),
              0)
        << log;
    const struct
    {
        short unit;
        double k;
    } reactors[] = {{1, 1.5}, {3, 0.5}};
    for (const auto& c : reactors) {
        const std::vector<BatchPoint> points = history(c.unit);
        ASSERT_EQ(points.size(), 11u) << "reactor " << c.unit;
        for (std::size_t r = 0; r < points.size(); ++r) {
            EXPECT_NEAR(points[r].time(), 0.1 * double(r), 1e-5) << c.unit << " record " << r;
            EXPECT_NEAR(points[r].contents[0], 10.0 * std::exp(-c.k * points[r].time()), 0.02)
                << "reactor " << c.unit << " at " << points[r].time() << " h";
            EXPECT_NEAR(points[r].contents[0] + points[r].contents[1], 10.0, 1e-4);
        }
        BREA_INPUT rec;
        ASSERT_TRUE(tav::batch::readBreaRecord(c.unit, rec));
        EXPECT_NEAR(rec.contents[0], 10.0 * std::exp(-c.k), 0.02) << c.unit;
        EXPECT_FLOAT_EQ(rec.chargeAmounts[0], 10.0f) << "the charge is kept";
        EXPECT_NEAR(param(c.unit, 2), 1.0, 1e-5) << "the run time reached";
        EXPECT_EQ(param(c.unit, 43), 12.0) << "the next history record";
    }
}

// The runaway of Fogler, Elements of Chemical Reaction Engineering, 4th ed., Example 9-2
// ("Safety in Chemical Plants with Exothermic Reactions", pp. 542-546): o-nitrochlorobenzene
// (A) + 2 NH3 (B) -> nitroaniline + NH4Cl, -r_A = k C_A C_B with k = 0.00017 m3/(kmol min) at
// 188 C (461 K), E = 11273 cal/mol; 9.0448 kmol A, 33 kmol B, 103.7 kmol water in V = 3.265 +
// 1.854 m3; dH = -590000 kcal/kmol; sum N Cp = 2504 kcal/K (A 40, water 18, B 8.38
// kcal/(kmol K)), dCp = 0; UA = 35.85 kcal/(min K) to coolant at 298 K. Isothermal at 175 C
// (448 K) for 45 min, the cooling off from 45 to 55 min, then at its full rate. Published: at 45
// min X = 0.033; at 55 min T = 468 K, X = 0.0424, Qg = 6591 and Qr = 6093 kcal/min, so that the
// temperature rises only 0.2 C/min; the temperature increases sharply 119 min after the start
// (the explosion). The book's k at 175 C, 0.0001167, is 2 % below its own Arrhenius law
// (0.0001190), which the job follows: X(45 min) = 0.0336 and X(55 min) = 0.0430 by the hand
// integration below, within 0.001 of the printed values; T, Qg and Qr agree to their digits.
// The job's stand-ins, a reaction of the same form that keeps its atoms: diethylene glycol (A)
// + 2 ethylene glycol (B) -> tetraethylene glycol + 2 water, in water. The job's liquid volume and
// heat capacity are its own, so the job takes the book's k times V_job / V and the book's dH and UA
// times C_job / 2504 kcal/K (the heat moved to the ideal-gas basis it is given on by the job's
// own enthalpies, written out below): the job's balances are then the book's equations, N_A' = -k
// N_A N_B / V, N Cp T' = Qg - Qr (checked against a fourth-order Runge-Kutta integration of them
// written out here, and the records of the three runs, each started from the contents the last one
// left, against it). The cooling is a coil of 20 ft2 with given coefficients and cooling water at
// 298 K in so large a flow that it leaves at 298 K: its heat is UA (T - 298). The reactor holds its
// temperature over a step, so the steps are short (3 s adiabatic, 6 s cooled). The plateau is the
// balance of two near-equal heats, so the cooled run is held to 1.5 % of T - 298 below 490 K and
// its rise through 600 K to 1 min of the hand integration's; the published 119 min to 1 min.
TEST_F(BatchReactor, ExothermicRunawayOfFoglerExample9_2)
{
    constexpr double NA0 = 9.0448, NB0 = 33.0, Nw = 103.7, Vbook = 3.265 + 1.854, dHbook = -5.9e5,
                     NCp = 2504.0, UAbook = 35.85, Ta = 298.0;
    constexpr double lbmol = 2.20462, ft3 = 35.3147, btu = 3.96832; // per kmol, m3, kcal
    auto kBook = [](double T) {                                     // m3/(kmol min)
        return 0.00017 * std::exp(11273.0 / 1.987 * (1.0 / 461.0 - 1.0 / T));
    };
    // The book's equations in X and T [K], t in min.
    struct BookState
    {
        double X, T;
    };
    auto slope = [&](const BookState& s, double UA) {
        const double rate = kBook(s.T) * NA0 * NA0 * (1.0 - s.X) * (NB0 / NA0 - 2.0 * s.X) /
                            (Vbook * Vbook); // kmol/(m3 min)
        const double Qg = rate * Vbook * -dHbook, Qr = UA * (s.T - Ta);
        return BookState {rate * Vbook / NA0, (Qg - Qr) / NCp};
    };
    auto integrate = [&](BookState s, double minutes, double UA, bool isothermal) {
        const double h = 0.001;
        for (int i = 0; i < int(std::lround(minutes / h)); ++i) {
            auto f = [&](const BookState& y) {
                BookState d = slope(y, UA);
                if (isothermal)
                    d.T = 0.0;
                return d;
            };
            const BookState k1 = f(s), k2 = f({s.X + h / 2 * k1.X, s.T + h / 2 * k1.T}),
                            k3 = f({s.X + h / 2 * k2.X, s.T + h / 2 * k2.T}),
                            k4 = f({s.X + h * k3.X, s.T + h * k3.T});
            s.X += h / 6 * (k1.X + 2 * k2.X + 2 * k3.X + k4.X);
            s.T += h / 6 * (k1.T + 2 * k2.T + 2 * k3.T + k4.T);
        }
        return s;
    };
    const BookState at45 = integrate({0.0, 448.0}, 45.0, 0.0, true);
    const BookState at55 = integrate(at45, 10.0, 0.0, false);
    EXPECT_NEAR(at45.X, 0.033, 1e-3);
    EXPECT_NEAR(at55.T, 468.0, 0.5);
    EXPECT_NEAR(at55.X, 0.0424, 1e-3);
    EXPECT_NEAR(slope(at55, UAbook).T, 0.2, 0.02) << "C/min";

    // The job's charge, its liquid volume and heat capacity at 448 K and 500 psia.
    std::array<float, 200> charge {}, x {};
    charge[0] = float(NA0 * lbmol);
    charge[1] = float(NB0 * lbmol);
    charge[2] = float(Nw * lbmol);
    const double total = charge[0] + charge[1] + charge[2];
    for (int i = 0; i < 3; ++i)
        x[std::size_t(i)] = float(charge[std::size_t(i)] / total);
    fresh();
    // A job of the components alone (the run stops at its data check) opens them.
    (void)runProgram("components 163 162 62 164\nmodel SRK SRK\n");
    ASSERT_EQ(nc, 4) << log;
    const double P = 500.0, T448 = 448.0 * 1.8;
    auto volume = [&](double T) { // ft3 at T [R]
        float rho = 0.0f;
        ldense(x.data(), T, P, &rho);
        return fmass(charge.data()) / rho;
    };
    // The job's constants for a phase over lo to hi [K]: k in ft3/(lbmol h) such that
    // k / V_job(T) is the book's k / V at lo and hi (the job's liquid expands by about 1 % per
    // 10 K), the activation energy in Btu/lbmol; dH [Btu/lbmol] and UA [Btu/(h R)] the book's
    // times the job's mean heat capacity over the range per the book's 2504 kcal/K.
    struct JobConstants
    {
        std::string reaction;
        double UA;
    };
    // The book's heat is released between the contents as they are: the heat given (on the
    // ideal-gas basis) is it plus the job's ideal-gas heat of reaction at 536.67 R less the
    // job's heat of reaction between its liquid contents there at 500 psia (an extent of a
    // tenth of the charge's A).
    const double nu[4] = {-1.0, -2.0, 2.0, 1.0};
    const double gasLessContents = [&] {
        float h = 0.0f;
        std::array<float, 200> after = charge, one {};
        const double xi = 0.1 * double(charge[0]);
        double gas = 0.0;
        for (int i = 0; i < 4; ++i) {
            after[std::size_t(i)] = float(double(charge[std::size_t(i)]) + nu[i] * xi);
            float hi = 0.0f;
            one.fill(0.0f);
            one[std::size_t(i)] = 1.0f;
            Ideal_H(one.data(), 536.67, &hi);
            gas += nu[i] * double(hi);
        }
        const double contents =
            (enthalpy(after.data(), 536.67, P, 0, &h) - enthalpy(charge.data(), 536.67, P, 0, &h)) /
            xi;
        return gas - contents;
    }();
    auto constants = [&](double lo, double hi) {
        float h = 0.0f;
        const double C = (enthalpy(charge.data(), hi * 1.8, P, 0, &h) -
                          enthalpy(charge.data(), lo * 1.8, P, 0, &h)) /
                         ((hi - lo) * 1.8);
        const double scale = C / (NCp * btu / 1.8);
        EXPECT_NEAR(scale, 1.5, 0.5);
        auto kJob = [&](double TK) {
            return kBook(TK) * ft3 / lbmol * 60.0 * volume(TK * 1.8) / (Vbook * ft3);
        };
        const double E =
            1.987 * std::log(kJob(lo) / kJob(hi)) / (1.0 / (hi * 1.8) - 1.0 / (lo * 1.8));
        const double A = kJob(lo) * std::exp(E / (1.987 * lo * 1.8));
        EXPECT_NEAR(E / (11273.0 * 1.8), 1.0, 0.1) << "about the book's activation energy";
        char line[200];
        std::snprintf(line, sizeof line,
                      "reaction 1 A %.9g E %.9g dH %.9g nu 1=-1 2=-2 3=2 4=1 order 1=1 2=1\n", A, E,
                      dHbook * btu / lbmol * scale + gasLessContents);
        return JobConstants {line, UAbook * btu * 60.0 / 1.8 * scale};
    };
    auto phase = [&](const std::array<float, 200>& amounts, double T, const std::string& set,
                     double hours, int steps, const JobConstants& c, bool cooled,
                     int exitCode = 0) {
        const double hu = 2.0 * c.UA / 20.0; // U A = c.UA over 20 ft2
        char zone[100] = "";
        if (cooled)
            std::snprintf(zone, sizeof zone, "zone 3 20 out 4 volume 0.01 fill 1 hu %.9g ", hu);
        char text[800];
        std::snprintf(text, sizeof text,
                      "components 163 162 62 164\nmodel SRK SRK\n%s"
                      "unit 1 BREA %s set 2=%.9g 4=%s 5=500 6=%d 7=%.9g 20=1 49=1\n"
                      "charge 1 T %.9g P 500 vessel 1000 diameter 8 hj 100 hc %.9g %s"
                      "flows %.9g %.9g %.9g %.9g\n",
                      cooled ? "stream 3 T 536.4 P 500 flows 0 0 1e6 0\n" : "",
                      cooled ? "in 3 out 4 5" : "out 2", hours, set.c_str(), steps, T, T, hu, zone,
                      double(amounts[0]), double(amounts[1]), double(amounts[2]),
                      double(amounts[3]));
        fresh();
        EXPECT_EQ(runProgram(std::string(text) + c.reaction), exitCode) << log;
        return history(1);
    };
    auto X = [&](const BatchPoint& p) { return 1.0 - p.contents[0] / charge[0]; };
    const JobConstants heating = constants(448.0, 468.0), plateau = constants(468.0, 500.0);
    // Isothermal at 448 K for 45 min.
    std::vector<BatchPoint> run = phase(charge, T448, "1 16=0", 0.75, 45, heating, false);
    ASSERT_EQ(run.size(), 46u) << log;
    EXPECT_NEAR(X(run.back()), at45.X, 2e-4);
    EXPECT_NEAR(X(run.back()), 0.033, 1e-3) << "published";
    // The cooling off for 10 min: adiabatic.
    run = phase(run.back().contents, T448, "2 16=0", 10.0 / 60.0, 200, heating, false);
    ASSERT_EQ(run.size(), 201u) << log;
    EXPECT_NEAR(run.back().head[tav::batch::BrhTemperature] / 1.8, at55.T, 0.3);
    EXPECT_NEAR(run.back().head[tav::batch::BrhTemperature] / 1.8, 468.0, 0.5) << "published";
    EXPECT_NEAR(X(run.back()), 0.0424, 1e-3) << "published";
    // Qg and Qr at 55 min from the run's state, in kcal/min.
    const BookState s55 {X(run.back()), run.back().head[tav::batch::BrhTemperature] / 1.8};
    const double Qg = slope(s55, 0.0).T * NCp, Qr = UAbook * (s55.T - Ta);
    EXPECT_NEAR(Qg, 6591.0, 30.0) << "published";
    EXPECT_NEAR(Qr, 6093.0, 10.0) << "published";
    // The cooling back at its full rate from 55 min: the long plateau, then the runaway. The
    // book's contents stay a liquid; the job's, taken as one (parameter 3 = 0), end at 617 K
    // and 500 psia, where their water boils (its vapour pressure is 500 psia at 515 K): the
    // history follows the book, and the end state, a liquid that does not exist, fails by name.
    const std::array<float, 200> at55contents = run.back().contents;
    const double T55 = run.back().head[tav::batch::BrhTemperature];
    run = phase(at55contents, T55, "5 16=0 17=1", 66.0 / 60.0, 660, plateau, true, 1);
    EXPECT_NE(log.find("its contents are taken as a liquid (parameter 3 = 0), but at their end "
                       "state"),
              std::string::npos)
        << log;
    ASSERT_EQ(run.size(), 661u) << log;
    BookState book = s55;
    double runaway = 0.0, bookRunaway = 0.0;
    for (std::size_t r = 1; r < run.size(); ++r) {
        book = integrate(book, 0.1, UAbook, false);
        const double t = 55.0 + 0.1 * double(r), T = run[r].head[tav::batch::BrhTemperature] / 1.8;
        // The long plateau within 1.5 % of the rise above the coolant.
        if (book.T < 490.0) {
            EXPECT_NEAR(T, book.T, 0.015 * (book.T - Ta)) << "at " << t << " min";
        }
        if (runaway == 0.0 && T > 600.0)
            runaway = t;
        if (bookRunaway == 0.0 && book.T > 600.0)
            bookRunaway = t;
    }
    EXPECT_NEAR(runaway, bookRunaway, 1.0) << "min";
    EXPECT_NEAR(run[50].head[tav::batch::BrhTemperature] / 1.8, s55.T + 1.0, 0.3)
        << "about 0.2 C/min after 55 min";
    EXPECT_NEAR(runaway, 119.0, 1.0) << "published: the sharp rise 119 min after the start";
}
