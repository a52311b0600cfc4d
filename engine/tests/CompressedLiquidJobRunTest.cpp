// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Organic liquids far above their vapour pressure as a user's run has them: propane, n-hexane
/// and toluene written by tavjob and run with "VQ5 <job> /R", their printed densities held
/// against the tests' own Helmholtz equations of state of these fluids (testing/
/// HelmholtzReference.h), and a pump's shaft power against the integral of v dP on the own
/// equation.
#include "engine/tests/ProgramJobRun.h"
#include "testing/HelmholtzReference.h"
#include "testing/IndependentCubic.h"
#include "testing/ReferenceTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace compressedliquid {

constexpr double LiquidKgM3PerLbFt3 = 16.018463;

using tav::test::helmholtz::Hexane;
using tav::test::helmholtz::Propane;
using tav::test::helmholtz::Toluene;
using HelmholtzFluid = tav::test::helmholtz::Fluid;

class CompressedLiquidJobRun : public tav::test::ProgramJobRun
{
};

// The own equations are the published ones: propane's gives the saturated liquid density of
// the project's reference table (solved from the same equation) at its vapour pressure; the
// short n-hexane equation meets that table's reference-equation densities within 0.1 % from 260
// to 420 K; toluene's gives the pressure its paper prints at 593 K and 3 mol/L (4186.620 kPa,
// Table 10).
TEST(CompressedLiquidReference, OwnEquationsMeetTheirPublishedValues)
{
    const std::string dir = std::string(TAV_REFERENCE_DIR) + "/saturation/";
    const auto propane = tav::test::readReferenceTable(dir + "sat_npropane.tsv");
    int checked = 0;
    for (std::size_t row = 0; row < propane.rows.size(); ++row) {
        const double T = tav::test::referenceNumber(propane, row, "T_K");
        if (T < 200.0)
            continue; // a vapour pressure of a few pascal leaves the density unresolved
        const double p = tav::test::referenceNumber(propane, row, "p_sat_Pa");
        const double rho = tav::test::referenceNumber(propane, row, "rhoL_mol_m3");
        EXPECT_NEAR(Propane.liquidDensity(T, p), rho, 1e-6 * rho) << T << " K";
        ++checked;
    }
    EXPECT_GE(checked, 5);
    const auto hexane = tav::test::readReferenceTable(dir + "sat_nhexane.tsv");
    checked = 0;
    for (std::size_t row = 0; row < hexane.rows.size(); ++row) {
        const double T = tav::test::referenceNumber(hexane, row, "T_K");
        if (T < 260.0 || T > 420.0)
            continue;
        const double p = tav::test::referenceNumber(hexane, row, "p_sat_Pa");
        const double rho = tav::test::referenceNumber(hexane, row, "rhoL_mol_m3");
        EXPECT_NEAR(Hexane.liquidDensity(T, p), rho, 1e-3 * rho) << T << " K";
        ++checked;
    }
    EXPECT_GE(checked, 4);
    EXPECT_NEAR(Toluene.pressure(593.0, 3000.0), 4186.620e3, 1.0);
}

// The own equations' enthalpy and entropy, which every term of the ideal and the residual part
// enters: propane's saturated liquid at 0 C (0.47446 MPa) is the reference state of its paper,
// 200 kJ/kg and 1 kJ/(kg K); toluene at 650.925 K and 2852.1 mol/m3 has 6835.6958 kPa, 66706.557
// J/mol and 126.11885 J/(mol K) on its paper's reference state (the published fluid file's
// check state of the same equation). The heat capacities behind the isentropes' temperature
// rise against published values as the NIST Chemistry WebBook lists them: the ideal gas at
// 298.15 K (from spectroscopic data), propane 73.60, n-hexane 143.09 and toluene 103.75 J/(mol
// K), within 0.5 %; the liquid at 298.15 K and 0.101325 MPa (calorimetry), n-hexane 195.6 and
// toluene 157.3 J/(mol K), within 1.2 %, the short equations' stated uncertainty in the liquid's
// heat capacity being 1 to 2 %.
TEST(CompressedLiquidReference, OwnEnthalpyAndEntropyMeetTheirPublishedValues)
{
    const double rho = Propane.liquidDensity(273.15, 0.47446e6);
    EXPECT_NEAR(Propane.enthalpy(273.15, rho) / Propane.M, 200.0, 0.005); // kJ/kg
    EXPECT_NEAR(Propane.entropy(273.15, rho) / Propane.M, 1.0, 2e-5);     // kJ/(kg K)
    EXPECT_NEAR(Toluene.pressure(650.925, 2852.1), 6835695.77, 1.0);
    EXPECT_NEAR(Toluene.enthalpy(650.925, 2852.1), 66706.557, 0.01);
    EXPECT_NEAR(Toluene.entropy(650.925, 2852.1), 126.11885, 1e-5);
    EXPECT_NEAR(Propane.idealGasCp(298.15), 73.60, 0.005 * 73.60);
    EXPECT_NEAR(Hexane.idealGasCp(298.15), 143.09, 0.005 * 143.09);
    EXPECT_NEAR(Toluene.idealGasCp(298.15), 103.75, 0.005 * 103.75);
    EXPECT_NEAR(Hexane.liquidCp(298.15, 0.101325e6), 195.6, 0.012 * 195.6);
    EXPECT_NEAR(Toluene.liquidCp(298.15, 0.101325e6), 157.3, 0.012 * 157.3);
}

// Liquids at 0.5 to 0.85 of their critical temperature compressed far above their vapour
// pressure: the printed density follows the pressure (it was the saturated liquid's at every
// pressure, propane at 300 K 30.61 lb/ft3 from 1 to 20 MPa, 4.4 % low at 10 MPa; n-hexane at 300
// K 655 kg/m3 to 100 MPa, 5.9 % low at 50 MPa and 9.6 % at 100; toluene 3.5 % low at 50 MPa).
// Each state against the own equation within 1 % up to 20 MPa, 1.6 % at 50 MPa and 2.3 % at 100
// MPa (the saturated volumes of the component library lie 0.3 % apart from the reference
// equations', the Tait form of the compression up to 1.7 % at 100 MPa); and its rise over the
// isotherm's lowest pressure within 0.6, 1.2 and 1.9 % of the own equation's.
TEST_F(CompressedLiquidJobRun, OrganicLiquidsFollowPressure)
{
    struct State
    {
        double K, MPa;
    };
    struct Fluid
    {
        const char* name;
        int id;
        const HelmholtzFluid* eos;
        /// Isotherms, each starting at its lowest pressure (just above the vapour pressure).
        std::vector<std::vector<State>> isotherms;
    };
    const Fluid fluids[] = {
        {"propane",
         4,
         &Propane,
         {{{300, 1.1}, {300, 5}, {300, 10}, {300, 20}}, {{250, 1}, {250, 50}}}},
        {"n-hexane",
         53,
         &Hexane,
         {{{300, 0.1}, {300, 20}, {300, 50}, {300, 100}}, {{400, 1}, {400, 20}}}},
        {"toluene", 125, &Toluene, {{{300, 0.1}, {300, 50}, {300, 100}}, {{400, 1}, {400, 20}}}},
    };
    const auto tolerance = [](double MPa, double at20, double at50, double at100) {
        return MPa <= 20.0 ? at20 : MPa <= 50.0 ? at50 : at100;
    };
    for (const Fluid& f : fluids) {
        SCOPED_TRACE(f.name);
        std::string job = "job LIQ\ncomponents " + std::to_string(f.id) + "\nmodel PR PR\n";
        int id = 1;
        char line[200];
        for (const auto& isotherm : f.isotherms)
            for (const State& s : isotherm) {
                std::snprintf(line, sizeof line,
                              "stream %d T %gK P %gMPa flows 100\n"
                              "unit %d FLAS in %d out %d %d set 2=2 3=%gK 4=%gMPa\n",
                              id, s.K, s.MPa, id, id, 100 + id, 200 + id, s.K, s.MPa);
                job += line;
                ++id;
            }
        writeJob("LIQ", job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/LIQ.doc", report)) << log;
        const auto rho = tav::test::printedDensities(report);
        id = 1;
        for (const auto& isotherm : f.isotherms) {
            double base = 0.0, baseOwn = 0.0;
            for (const State& s : isotherm) {
                SCOPED_TRACE(std::to_string(s.K) + " K, " + std::to_string(s.MPa) + " MPa");
                ASSERT_EQ(rho.count(id), 1u) << report;
                const double printed = rho.at(id) * LiquidKgM3PerLbFt3;
                const double own = f.eos->liquidKgM3(s.K, s.MPa * 1e6);
                EXPECT_NEAR(printed, own, 0.01 * tolerance(s.MPa, 1.0, 1.6, 2.3) * own);
                if (base == 0.0) {
                    base = printed;
                    baseOwn = own;
                } else {
                    const double rise = printed / base, ownRise = own / baseOwn;
                    EXPECT_NEAR(rise, ownRise, 0.01 * tolerance(s.MPa, 0.6, 1.2, 1.9) * ownRise);
                }
                ++id;
            }
        }
    }
}

// A liquid mixture is compressed too: n-hexane and toluene, half each, at 300 K and 0.1, 20 and
// 50 MPa, against the mole average of the own equations' molar volumes of the two (their excess
// volume is a few tenths of a per cent) within 1 % up to 20 MPa and 1.6 % at 50 MPa, as for the
// components alone.
TEST_F(CompressedLiquidJobRun, LiquidMixtureFollowsPressure)
{
    const double pressures[] = {0.1, 20.0, 50.0};
    std::string job = "job MIX\ncomponents 53 125\nmodel PR PR\n";
    char line[200];
    for (int k = 0; k < 3; ++k) {
        std::snprintf(line, sizeof line,
                      "stream %d T 300K P %gMPa flows 50 50\n"
                      "unit %d FLAS in %d out %d %d set 2=2 3=300K 4=%gMPa\n",
                      k + 1, pressures[k], k + 1, k + 1, 101 + k, 201 + k, pressures[k]);
        job += line;
    }
    writeJob("MIX", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/MIX.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(std::to_string(pressures[k]) + " MPa");
        ASSERT_EQ(rho.count(k + 1), 1u) << report;
        const double P = pressures[k] * 1e6;
        const double volume =
            0.5 / Hexane.liquidDensity(300.0, P) + 0.5 / Toluene.liquidDensity(300.0, P); // m3/mol
        const double own = (0.5 * Hexane.M + 0.5 * Toluene.M) * 1e-3 / volume;
        EXPECT_NEAR(rho.at(k + 1) * LiquidKgM3PerLbFt3, own,
                    (pressures[k] <= 20.0 ? 0.01 : 0.016) * own);
    }
}

// Water in the liquid keeps its own compression (IAPWS-IF97) and no longer keeps the rest from
// compressing: propane holding 0.1 % and 0.01 % water at 300 K and 10 and 20 MPa, within 1 % of
// the own equation's propane (the water's part of the volume is some 0.04 %).
TEST_F(CompressedLiquidJobRun, WaterInTheLiquidLeavesTheRestCompressed)
{
    struct Case
    {
        double MPa, water;
    };
    const Case cases[] = {{10.0, 0.1}, {20.0, 0.1}, {20.0, 0.01}};
    std::string job = "job WET\ncomponents 4 62\nmodel PR PR\n";
    char line[200];
    for (int k = 0; k < 3; ++k) {
        std::snprintf(line, sizeof line,
                      "stream %d T 300K P %gMPa flows %g %g\n"
                      "unit %d FLAS in %d out %d %d set 2=2 3=300K 4=%gMPa\n",
                      k + 1, cases[k].MPa, 100.0 - cases[k].water, cases[k].water, k + 1, k + 1,
                      101 + k, 201 + k, cases[k].MPa);
        job += line;
    }
    writeJob("WET", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/WET.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(std::to_string(cases[k].MPa) + " MPa, " + std::to_string(cases[k].water));
        ASSERT_EQ(rho.count(k + 1), 1u) << report;
        const double own = Propane.liquidKgM3(300.0, cases[k].MPa * 1e6);
        EXPECT_NEAR(rho.at(k + 1) * LiquidKgM3PerLbFt3, own, 0.01 * own);
    }
}

// Propane at 10 MPa from 320 to 350 K, below 0.95 of its critical temperature where the
// equation of state's compression takes over from the Tait form: the density falls with every
// kelvin by between 0.75 and 1.25 times what the own equation's falls (a jump would show as a
// step out of line) and stays within 0.7 % of the own equation's. (The equation of state's
// compression from 0.85 of the critical temperature on had made it 2.2 % dense at 330 K and 9 %
// at 348 K, and its density rise with the temperature from 336 K.)
TEST_F(CompressedLiquidJobRun, CompressionRunsOnTowardsTheHandOver)
{
    std::string job = "job SWEEP\ncomponents 4\nmodel PR PR\n";
    char line[200];
    for (int k = 0; k <= 30; ++k) {
        const double T = 320.0 + k;
        std::snprintf(line, sizeof line,
                      "stream %d T %gK P 10MPa flows 100\n"
                      "unit %d FLAS in %d out %d %d set 2=2 3=%gK 4=10MPa\n",
                      k + 1, T, k + 1, k + 1, 100 + k + 1, 200 + k + 1, T);
        job += line;
    }
    writeJob("SWEEP", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/SWEEP.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report);
    for (int k = 0; k <= 30; ++k) {
        const double T = 320.0 + k;
        SCOPED_TRACE(std::to_string(T) + " K");
        ASSERT_EQ(rho.count(k + 1), 1u) << report;
        const double printed = rho.at(k + 1) * LiquidKgM3PerLbFt3;
        const double own = Propane.liquidKgM3(T, 10e6);
        EXPECT_NEAR(printed, own, 0.007 * own);
        if (k == 0)
            continue;
        const double fall = rho.at(k) * LiquidKgM3PerLbFt3 - printed;
        const double ownFall = Propane.liquidKgM3(T - 1.0, 10e6) - own;
        EXPECT_GT(fall, 0.75 * ownFall);
        EXPECT_LT(fall, 1.25 * ownFall);
    }
}

// A pump raising n-hexane at 300 K from 0.1 to 50 MPa takes the integral of v dP of the
// compressed liquid (Simpson's rule on the own equation, 200 steps: 3.5 % below the saturated
// liquid's volume times the rise), within 1.5 %.
TEST_F(CompressedLiquidJobRun, PumpIntegratesTheCompressedVolume)
{
    writeJob("PUMPC6", "job PUMPC6\ncomponents 53\nmodel PR PR\n"
                       "stream 1 T 300K P 0.1MPa flows 100\n"
                       "unit 1 PUMP in 1 out 2 set 2=50MPa 4=1\n");
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/PUMPC6.doc", report)) << log;
    constexpr int Steps = 200;
    const double P0 = 0.1e6, P1 = 50e6;
    double sum = 0.0;
    for (int k = 0; k <= Steps; ++k) {
        const double P = P0 + (P1 - P0) * k / Steps;
        sum += (k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0) / Hexane.liquidKgM3(300.0, P);
    }
    const double perKg = sum * (P1 - P0) / Steps / 3.0; // J/kg
    const double saturated = (P1 - P0) / Hexane.liquidKgM3(300.0, P0);
    EXPECT_NEAR(perKg / saturated, 0.9655, 0.0005);
    // 100 lbmol/h of n-hexane (86.177 g/mol), J/kg to MMBtu/h.
    const double work = perKg * 100.0 * 86.177 * 0.45359237 / 1055.05585 / 1e6;
    EXPECT_NEAR(tav::test::printedNumber(report, "Shaft power  MMBtu/h"), work, 0.015 * work)
        << report;
}

// Water holding some propane pumped at low efficiencies warms by the losses of its work and its
// liquid's warming along the isentrope, by hand: v dP (1 - eta) / eta / Cp and T alpha v dP /
// Cp, the liquids taken at 70 F (water 0.2892 ft3/lbmol, 18.0 Btu/(lbmol R) and T alpha = 294 K *
// 2.1e-4 / K = 0.062, as the steam tables give them; propane 1.409 ft3/lbmol, 27.6 Btu/(lbmol
// R) and T alpha = 0.83 from its saturated liquid's 532.8 and 489.4 kg/m3 at 270 and 300 K),
// 0.18505 Btu/(psi ft3). The previous engine's water without its pressure term warms by all of
// the work (its tests' PreviousEnginePump), which the program's own pump does not: the same
// jobs complete here, within 0.5 R of the hand values, where all of the work would warm them by
// 42.6, 16.6 and 39.4 R.
TEST_F(CompressedLiquidJobRun, PumpWarmsWaterByItsLosses)
{
    struct Case
    {
        const char* what;
        double propane, water, from, to, eta;
        double rise; ///< R, by hand: losses and isentrope
    };
    // 40 of water and 1 of propane, 292 to 5000 psia at 0.355: v dP = 10078 + 1227 Btu/h, its
    // losses 11306 * 0.645 / 0.355 = 20542 Btu/h over 747.6 Btu/(h R) = 27.5 R and its isentrope
    // (0.062 * 10078 + 0.83 * 1227) / 747.6 = 2.2 R. 99 and 1, 300 to 3000 psia at 0.5: 14305 +
    // 704 Btu/h, 15008 / 1809.6 = 8.3 R and (887 + 584) / 1809.6 = 0.8 R. Water alone as the
    // first: 18311 / 720 = 25.4 R and 625 / 720 = 0.9 R.
    const Case cases[] = {{"propane in water at 0.355", 1, 40, 292, 5000, 0.355, 27.5 + 2.2},
                          {"propane in water at 0.5", 1, 99, 300, 3000, 0.5, 8.3 + 0.8},
                          {"water at 0.355", 0, 40, 292, 5000, 0.355, 25.4 + 0.9}};
    std::string job = "job WETPUMP\ncomponents 4 62\nmodel 3 3\n";
    char line[200];
    for (int k = 0; k < 3; ++k) {
        const Case& c = cases[k];
        std::snprintf(line, sizeof line,
                      "stream %d T 530 P %g flows %g %g\nunit %d PUMP in %d out %d set 2=%g 4=%g\n",
                      k + 1, c.from, c.propane, c.water, k + 1, k + 1, 101 + k, c.to, c.eta);
        job += line;
    }
    writeJob("WETPUMP", job);
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(cases[k].what);
        ASSERT_EQ(s.count(short(101 + k)), 1u) << log;
        EXPECT_NEAR(s.at(short(101 + k)).temperature - 530.0, cases[k].rise, 0.5) << log;
    }
}

// Isobars far above the vapour pressure walked from 0.9 to 1.05 of the critical temperature,
// through the band where the liquid's volume passes from the Tait form to the equation of
// state's dense root: propane at 10, 20 and 50 MPa, n-hexane and toluene at 50 MPa. No liquid
// grows denser as it warms at constant pressure: the printed density falls at every kelvin, by
// less than four times the own equation's fall (a step at a band's edge would stand out; the
// equation of state's compression from the vapour pressure had made propane at 50 MPa 21 % dense
// at 358 K, its density rising by 12 kg/m3 per kelvin). Above the critical temperature it is the
// Peng-Robinson fluid's, within 1 % of an own Peng-Robinson equation (the critical constants
// and acentric factors of Poling, Prausnitz and O'Connell); below, within 3 % of the own
// reference equation where the Peng-Robinson fluid over the band's upper part (0.97 to 1.05 of
// the critical temperature) is, and otherwise within 1 % beyond the Peng-Robinson fluid's
// largest deviation there (9.2 % for propane at 50 MPa, 5.8 % for n-hexane), which a steady
// liquid meeting it must reach.
TEST_F(CompressedLiquidJobRun, IsobarsFallSteadilyThroughTheCriticalBand)
{
    namespace cubic = tav::test::cubic;
    constexpr cubic::Component TolueneCubic {591.75, 4.108e6, 0.264, 92.141};
    struct Isobar
    {
        const char* name;
        int id;
        const HelmholtzFluid* eos;
        cubic::Component pr;
        double MPa;
    };
    const Isobar isobars[] = {
        {"propane", 4, &Propane, cubic::Propane, 10.0},
        {"propane", 4, &Propane, cubic::Propane, 20.0},
        {"propane", 4, &Propane, cubic::Propane, 50.0},
        {"n-hexane", 53, &Hexane, cubic::Hexane, 50.0},
        {"toluene", 125, &Toluene, TolueneCubic, 50.0},
    };
    for (const Isobar& b : isobars) {
        SCOPED_TRACE(std::string(b.name) + " at " + std::to_string(b.MPa) + " MPa");
        const cubic::Eos pr({b.pr}, {{0.0}}, true);
        const double Tc = b.eos->Tc, P = b.MPa * 1e6;
        std::vector<double> temperatures;
        for (double T = std::ceil(0.9 * Tc); T <= 1.05 * Tc; T += 1.0)
            temperatures.push_back(T);
        double prDeviation = 0.0;
        for (double T : temperatures)
            if (T >= 0.97 * Tc)
                prDeviation = std::max(
                    prDeviation, std::abs(pr.density({1.0}, T, P) / b.eos->liquidKgM3(T, P) - 1.0));
        const double below = std::max(0.03, prDeviation + 0.01);
        std::string job = "job BAND\ncomponents " + std::to_string(b.id) + "\nmodel PR PR\n";
        char line[200];
        for (std::size_t k = 0; k < temperatures.size(); ++k) {
            const int id = int(k) + 1;
            std::snprintf(line, sizeof line,
                          "stream %d T %gK P %gMPa flows 100\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%gK 4=%gMPa\n",
                          id, temperatures[k], b.MPa, id, id, 1000 + id, 2000 + id, temperatures[k],
                          b.MPa);
            job += line;
        }
        writeJob("BAND", job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/BAND.doc", report)) << log;
        const auto rho = tav::test::printedDensities(report);
        for (std::size_t k = 0; k < temperatures.size(); ++k) {
            const double T = temperatures[k];
            SCOPED_TRACE(std::to_string(T) + " K");
            const int id = int(k) + 1;
            ASSERT_EQ(rho.count(id), 1u) << report;
            const double printed = rho.at(id) * LiquidKgM3PerLbFt3;
            const double own = b.eos->liquidKgM3(T, P);
            if (T > Tc) {
                const double ownPr = pr.density({1.0}, T, P);
                EXPECT_NEAR(printed, ownPr, 0.01 * ownPr);
            } else {
                EXPECT_NEAR(printed, own, below * own);
            }
            if (k == 0)
                continue;
            const double fall = rho.at(id - 1) * LiquidKgM3PerLbFt3 - printed;
            const double ownFall = b.eos->liquidKgM3(temperatures[k - 1], P) - own;
            EXPECT_GT(fall, 0.0);
            EXPECT_LT(fall, 4.0 * ownFall);
        }
    }
}

// Liquids holding a dissolved gas far above its critical temperature (nitrogen) compress with
// the pressure from their bubble point on, steadily, and thin steadily as they warm: carbon
// dioxide with 10 % nitrogen at 250 K from 8 to 50 MPa and at 20 MPa from 240 to 290 K, propane
// with 10 % nitrogen at 280 K from 10 to 50 MPa, against an own Peng-Robinson equation (critical
// constants and acentric factors of Poling, Prausnitz and O'Connell; k_ij -0.017 for carbon
// dioxide and nitrogen, 0.085 for propane and nitrogen). The liquid had held its saturated volume
// up to the pressure at which its correlations had nitrogen's vapour pressure extrapolated to 250
// K (carbon dioxide with nitrogen 893 kg/m3 from 8 to 30 MPa, then 1064 at 40; propane with
// nitrogen a step of 14 % between 37 and 38 MPa). Every step along an isotherm moves the density
// up by between 0.3 and 3 times the own equation's rise and the rise over the isotherm's first
// state is within 3 % of the own equation's; every step along the isobar moves it down, by
// less than 3 times the own equation's fall (from 255 to 275 K by a quarter of it); each density
// lies within 10 % of the own equation's (the corresponding-states volume of the saturated
// mixture lies 7 % below the equation's at 250 K, 10 % at 240 K).
// A pump raising the carbon dioxide liquid from 8 to 30 MPa takes the integral of v dP of the own
// equation within 12 % (it had taken 25 % more).
TEST_F(CompressedLiquidJobRun, LiquidsHoldingAGasCompressSteadily)
{
    namespace cubic = tav::test::cubic;
    constexpr cubic::Component CarbonDioxide {304.12, 7.374e6, 0.225, 44.010};
    constexpr cubic::Component Nitrogen {126.20, 3.398e6, 0.037, 28.014};
    struct Walk
    {
        const char* name;
        const char* ids;
        cubic::Component first;
        double kij;
        std::vector<std::pair<double, double>> states; ///< K, MPa in order
    };
    std::vector<std::pair<double, double>> co2p, co2t, c3p;
    for (double MPa :
         {8.0, 9.0, 10.0, 12.0, 15.0, 20.0, 25.0, 30.0, 33.0, 34.0, 35.0, 38.0, 40.0, 50.0})
        co2p.emplace_back(250.0, MPa);
    for (double K = 240.0; K <= 290.0; K += 5.0)
        co2t.emplace_back(K, 20.0);
    for (double MPa : {10.0, 20.0, 30.0, 35.0, 36.0, 37.0, 37.5, 38.0, 39.0, 40.0, 50.0})
        c3p.emplace_back(280.0, MPa);
    const Walk walks[] = {
        {"carbon dioxide and nitrogen at 250 K", "49 46", CarbonDioxide, -0.017, co2p},
        {"carbon dioxide and nitrogen at 20 MPa", "49 46", CarbonDioxide, -0.017, co2t},
        {"propane and nitrogen at 280 K", "4 46", cubic::Propane, 0.085, c3p},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.name);
        const cubic::Eos pr({w.first, Nitrogen}, {{0.0, w.kij}, {w.kij, 0.0}}, true);
        std::string job = std::string("job GAS\ncomponents ") + w.ids + "\nmodel PR PR\n";
        char line[200];
        for (std::size_t k = 0; k < w.states.size(); ++k) {
            const int id = int(k) + 1;
            std::snprintf(line, sizeof line,
                          "stream %d T %gK P %gMPa flows 90 10\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%gK 4=%gMPa\n",
                          id, w.states[k].first, w.states[k].second, id, id, 1000 + id, 2000 + id,
                          w.states[k].first, w.states[k].second);
            job += line;
        }
        writeJob("GAS", job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/GAS.doc", report)) << log;
        const auto rho = tav::test::printedDensities(report);
        double first = 0.0, firstOwn = 0.0;
        for (std::size_t k = 0; k < w.states.size(); ++k) {
            const auto [K, MPa] = w.states[k];
            SCOPED_TRACE(std::to_string(K) + " K, " + std::to_string(MPa) + " MPa");
            const int id = int(k) + 1;
            ASSERT_EQ(rho.count(id), 1u) << report;
            const double printed = rho.at(id) * LiquidKgM3PerLbFt3;
            const double own = pr.density({0.9, 0.1}, K, MPa * 1e6);
            EXPECT_NEAR(printed, own, 0.10 * own);
            if (k == 0) {
                first = printed;
                firstOwn = own;
                continue;
            }
            const auto [K0, MPa0] = w.states[k - 1];
            const double change = printed - rho.at(id - 1) * LiquidKgM3PerLbFt3;
            const double ownChange = own - pr.density({0.9, 0.1}, K0, MPa0 * 1e6);
            EXPECT_LT(change / ownChange, 3.0);
            if (K != K0) {
                EXPECT_GT(change / ownChange, 0.0);
                continue;
            }
            EXPECT_NEAR(printed / first, own / firstOwn, 0.03 * own / firstOwn);
            EXPECT_GT(change / ownChange, 0.3);
        }
    }
    // The pump: 100 lbmol/h, Simpson's rule on the own equation.
    writeJob("PUMPCN", "job PUMPCN\ncomponents 49 46\nmodel PR PR\n"
                       "stream 1 T 250K P 8MPa flows 90 10\n"
                       "unit 1 PUMP in 1 out 2 set 2=30MPa 4=1\n");
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/PUMPCN.doc", report)) << log;
    const cubic::Eos pr({CarbonDioxide, Nitrogen}, {{0.0, -0.017}, {-0.017, 0.0}}, true);
    constexpr int Steps = 100;
    const double P0 = 8e6, P1 = 30e6;
    double sum = 0.0;
    for (int k = 0; k <= Steps; ++k) {
        const double P = P0 + (P1 - P0) * k / Steps;
        sum += (k == 0 || k == Steps ? 1.0
                : k % 2 == 1         ? 4.0
                                     : 2.0) /
               pr.density({0.9, 0.1}, 250.0, P);
    }
    const double perKg = sum * (P1 - P0) / Steps / 3.0; // J/kg
    const double M = 0.9 * CarbonDioxide.M + 0.1 * Nitrogen.M;
    const double work = perKg * 100.0 * M * 0.45359237 / 1055.05585 / 1e6; // MMBtu/h
    const double printed = tav::test::printedNumber(report, "Shaft power  MMBtu/h");
    EXPECT_GT(printed, 0.97 * work) << report;
    EXPECT_LT(printed, 1.12 * work) << report;
}

} // namespace compressedliquid

namespace compressedliquid {

// A lossless pump raising carbon dioxide with 15 % methane from 30 to 60 MPa at 280 K, where its
// liquid crosses its pseudo-critical temperature (some 287 K) on the way, takes the work of the
// equation of state's isentrope and leaves at its end, by the job's Peng-Robinson and
// Soave-Redlich-Kwong (own equations: critical constants and acentric factors of Poling,
// Prausnitz and O'Connell, the program's k_ij 0.0978 and 0.095, ideal-gas heat capacities of
// the same book's Appendix A). The liquid's volume had a hole 0.2 K wide at 279.7 K and 30 MPa
// (0.15 of its volume, the Tait form's logarithm running away), which sent the pump's isentrope
// to 368 K: 52.36 kW where the inlet's v dP bounds the work at 36.5 kW. Along the 30 MPa isobar
// the density falls steadily through that temperature; the printed compressibility factor of
// each liquid is that of its printed density. Water under the Peng-Robinson enthalpy without the
// steam tables, pumped from 90 to 150 MPa, would leave 12 K warmer and lighter than it came
// (IAPWS-IF97's volume beside the equation's enthalpy): the invariant of the reversible work
// fails it by name.
TEST_F(CompressedLiquidJobRun, PumpAcrossTheHandOverFollowsItsIsentrope)
{
    namespace cubic = tav::test::cubic;
    constexpr cubic::Component CarbonDioxide {304.12, 7.374e6, 0.225, 44.010};
    constexpr double R = 8.314462618;
    const auto cpIdeal = [](double T) {
        const double co2[] = {3.259, 1.356e-3, 1.502e-5, -2.374e-8, 1.056e-11};
        const double ch4[] = {4.568, -8.975e-3, 3.631e-5, -3.407e-8, 1.091e-11};
        double a = 0.0, b = 0.0;
        for (int k = 4; k >= 0; --k) {
            a = a * T + co2[k];
            b = b * T + ch4[k];
        }
        return R * (0.85 * a + 0.15 * b);
    };
    struct Case
    {
        const char* model;
        bool pengRobinson;
        double kij;
    };
    for (const Case& c : {Case {"PR", true, 0.0978}, Case {"SRK", false, 0.095}}) {
        SCOPED_TRACE(c.model);
        const cubic::Eos eos({CarbonDioxide, cubic::Methane}, {{0.0, c.kij}, {c.kij, 0.0}},
                             c.pengRobinson);
        std::string job = std::string("job HAND\ncomponents 49 2\nmodel ") + c.model + " " +
                          c.model +
                          "\nstream 1 T 280K P 30MPa flows 85 15\n"
                          "unit 1 PUMP in 1 out 2 set 2=60MPa 4=1\n";
        std::vector<double> walk;
        for (double K = 278.0; K <= 282.0 + 1e-9; K += 0.1)
            walk.push_back(K);
        char line[200];
        for (std::size_t k = 0; k < walk.size(); ++k) {
            const int id = int(k) + 10;
            std::snprintf(line, sizeof line,
                          "stream %d T %.2fK P 30MPa flows 85 15\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%.2fK 4=30MPa\n",
                          id, walk[k], id, id, 1000 + id, 2000 + id, walk[k]);
            job += line;
        }
        writeJob("HAND", job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/HAND.doc", report)) << log;
        const auto end = eos.isentrope({0.85, 0.15}, cpIdeal, 280.0, 30e6, 60e6);
        const double work = end.dH * 100.0 * 453.59237 / 1055.05585 / 1e6; // MMBtu/h
        EXPECT_NEAR(tav::test::printedNumber(report, "Shaft power  MMBtu/h"), work, 0.03 * work)
            << report;
        const auto s = streams();
        ASSERT_EQ(s.count(2), 1u);
        EXPECT_NEAR(s.at(2).temperature / 1.8, end.T2, 1.5);
        const auto rho = tav::test::printedDensities(report);
        const auto Z = tav::test::printedDensities(report, "Z factor");
        for (const auto& [id, stream] : s) {
            if (rho.count(id) == 0 || Z.count(id) == 0 || stream.vapor_fraction > 0.0f)
                continue;
            SCOPED_TRACE("stream " + std::to_string(id));
            const double M = 0.85 * CarbonDioxide.M + 0.15 * cubic::Methane.M;
            const double own = stream.pressure * M / (rho.at(id) * 10.7316 * stream.temperature);
            EXPECT_NEAR(Z.at(id), own, 0.002 + 0.002 * own);
        }
        for (std::size_t k = 1; k < walk.size(); ++k) {
            SCOPED_TRACE(std::to_string(walk[k]) + " K");
            const int id = int(k) + 10;
            ASSERT_EQ(rho.count(id), 1u);
            const double step = rho.at(id) - rho.at(id - 1);
            EXPECT_LT(step, 0.0);
            EXPECT_GT(step, -0.005 * rho.at(id));
        }
    }
    writeJob("WATERPR", "job WATERPR\ncomponents 62\nmodel PR PR\n"
                        "stream 1 T 300K P 90MPa flows 55.5\n"
                        "unit 1 PUMP in 1 out 2 set 2=150MPa 4=1\n");
    EXPECT_NE(run(), 0) << log;
    std::string errors;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", errors)) << log;
    // Warmed by 12 K where its lossless work warms it by about 1.5 K: the second law (an outlet
    // warmer than its work makes it) or the reversible work names it, whichever judges first.
    EXPECT_TRUE(errors.find("reversible work") != std::string::npos ||
                errors.find("its outlet is warmer than its work makes it") != std::string::npos)
        << errors;
    EXPECT_NE(errors.find("not calculated"), std::string::npos) << errors;
}

} // namespace compressedliquid

namespace compressedliquid {

// Near their critical points the printed heat capacity of carbon dioxide and ethane is the slope
// of the job's own enthalpy: each state is flashed with two more 0.1 K either side of it, and the
// printed Cp must meet the central difference of the stream records' enthalpies over those 0.2 K
// (whose own error is below 0.5 % at these states, 1 K or more from the heat capacity's peak)
// within 2 %. Taken by a difference over 1 R to one side, the heat capacity had lain 4 to 16 %
// off that slope (carbon dioxide at 8 MPa: 498 kJ/kmol-K at 309 K against a slope of 595).
TEST_F(CompressedLiquidJobRun, NearCriticalHeatCapacityIsTheSlopeOfTheEnthalpy)
{
    struct State
    {
        const char* name;
        const char* model;
        double tK, MPa;
    };
    const State states[] = {
        {"carbon dioxide", "PR PR", 305.0, 8.0},   {"carbon dioxide", "PR PR", 309.0, 8.0},
        {"carbon dioxide", "PR PR", 310.0, 8.0},   {"carbon dioxide", "PR PR", 315.0, 8.0},
        {"carbon dioxide", "SRK SRK", 300.0, 7.5}, {"carbon dioxide", "SRK SRK", 306.0, 7.5},
        {"ethane", "PR PR", 300.0, 5.0},           {"ethane", "PR PR", 310.0, 5.0},
        {"ethane", "SRK SRK", 300.0, 4.8},         {"ethane", "SRK SRK", 306.0, 4.8},
    };
    for (const State& s : states) {
        SCOPED_TRACE(std::string(s.name) + " by " + s.model + " at " + std::to_string(s.tK) +
                     " K and " + std::to_string(s.MPa) + " MPa");
        std::string job = std::string("job CPNC\ncomponents ") +
                          (std::string(s.name) == "ethane" ? "ethane" : "49") + "\nmodel " +
                          s.model + "\n";
        char line[200];
        for (int k = 0; k < 3; ++k) {
            const double T = s.tK + 0.1 * (k - 1);
            std::snprintf(line, sizeof line,
                          "stream %d T %.2fK P %gMPa flows 100\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%.2fK 4=%gMPa\n",
                          k + 1, T, s.MPa, k + 1, k + 1, 101 + k, 201 + k, T, s.MPa);
            job += line;
        }
        writeJob("CPNC", job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/CPNC.doc", report)) << log;
        const auto cp = tav::test::printedDensities(report, "Cp Btu/lbmol-F");
        const auto records = streams();
        // The feeds, each flashed at its own state (the drums hold the same states).
        ASSERT_EQ(records.count(1), 1u);
        ASSERT_EQ(records.count(3), 1u);
        ASSERT_EQ(cp.count(2), 1u) << report;
        const SBUFFER &lo = records.at(1), &hi = records.at(3);
        const double slope =
            (double(hi.enthalpy) / hi.total_flow - double(lo.enthalpy) / lo.total_flow) /
            (0.2 * 1.8); // Btu/lbmol-R
        EXPECT_NEAR(cp.at(2), slope, 0.02 * slope);
    }
}

} // namespace compressedliquid

namespace compressedliquid {

// A lossless pump's outlet lies on the isentrope of the job's own liquid, the one whose
// integral of v dP is its work: the rise of temperature is the integral of T (dv/dT)_P / Cp dP,
// taken here by hand (the trapezoidal rule between the inlet and the outlet) from the printed
// densities of isothermal flashes 2 K either side of each end and the printed heat capacities.
// When the enthalpy took its pressure term from the equation of state instead, n-decane pumped
// from 20 to 80 MPa left 4.8 K cooler (a rise of about 0.1 K against 9.5) and under SRK was
// refused by its own second law; methane with 90 % n-decane 10 to 80 MPa and a cryogenic
// nitrogen/methane/ethane liquid 1 to 20 MPa missed by 3.7 and 1.1 K. Each now runs to
// completion within 8 % of that rise (the trapezoid's own error is some 2 %).
TEST_F(CompressedLiquidJobRun, LosslessPumpLeavesOnItsLiquidsIsentrope)
{
    struct Case
    {
        const char* name;
        const char* components;
        const char* model;
        const char* flows;
        double M; // g/mol of the mixture
        double tK, p1, p2;
    };
    const Case cases[] = {
        {"C10SRK", "n-decane", "SRK SRK", "100", 142.285, 300.0, 20.0, 80.0},
        {"C10PR", "n-decane", "PR PR", "100", 142.285, 300.0, 20.0, 80.0},
        {"C1C10", "methane n-decane", "PR PR", "10 90", 0.1 * 16.043 + 0.9 * 142.285, 300.0, 10.0,
         80.0},
        {"CRYO", "nitrogen methane ethane", "PR PR", "10 80 10",
         0.1 * 28.014 + 0.8 * 16.043 + 0.1 * 30.07, 110.0, 1.0, 20.0},
        // A heavy petroleum cut (it cooled by 4.2 K); 835.79, its molecular weight by the
        // petroleum correlations, turns its printed densities into molar volumes.
        {"HEAVY", "methane\npseudo HEAVY nbp 1860 sg 1.02", "PR PR", "0 100", 835.79, 400.0, 1.0,
         50.0},
    };
    constexpr double BtuPerPsiaFt3 = 144.0 / 778.169, PsiaPerMPa = 145.0377;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string head = std::string("job ") + c.name + "\ncomponents " + c.components +
                                 "\nmodel " + c.model + "\n";
        char line[400];
        std::snprintf(line, sizeof line,
                      "stream 1 T %.2fK P %.3fMPa flows %s\n"
                      "unit 1 PUMP in 1 out 2 set 2=%.3fMPa 4=1\n",
                      c.tK, c.p1, c.flows, c.p2);
        writeJob(c.name, head + line);
        ASSERT_EQ(run(), 0) << log;
        const auto pumped = streams();
        ASSERT_EQ(pumped.count(2), 1u);
        const double t2 = pumped.at(2).temperature / 1.8;
        // The slope T (dv/dT)_P / Cp [K/psia] at each end from flashes 2 K either side of it.
        std::string job = head;
        const double ends[2][2] = {{c.tK, c.p1}, {t2, c.p2}};
        int id = 10;
        for (const auto& end : ends)
            for (double dT : {-2.0, 0.0, 2.0}) {
                std::snprintf(line, sizeof line,
                              "stream %d T %.4fK P %.3fMPa flows %s\n"
                              "unit %d FLAS in %d out %d %d set 2=2 3=%.4fK 4=%.3fMPa\n",
                              id, end[0] + dT, end[1], c.flows, id, id, 100 + id, 200 + id,
                              end[0] + dT, end[1]);
                job += line;
                ++id;
            }
        writeJob(c.name, job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/" + c.name + ".doc", report)) << log;
        const auto rho = tav::test::printedDensities(report);
        const auto cp = tav::test::printedDensities(report, "Cp Btu/lbmol-F");
        double slope[2] = {0.0, 0.0};
        for (int e = 0; e < 2; ++e) {
            const int at = 10 + 3 * e;
            ASSERT_EQ(rho.count(200 + at), 1u);
            ASSERT_EQ(rho.count(202 + at), 1u);
            ASSERT_EQ(cp.count(201 + at), 1u);
            const double M = c.M * 1.0; // lb/lbmol
            const double dvdT = (M / rho.at(202 + at) - M / rho.at(200 + at)) / (4.0 * 1.8);
            slope[e] = ends[e][0] * 1.8 * dvdT * BtuPerPsiaFt3 / cp.at(201 + at) / 1.8;
        }
        const double rise = 0.5 * (slope[0] + slope[1]) * (c.p2 - c.p1) * PsiaPerMPa;
        EXPECT_GT(rise, 0.5);
        EXPECT_NEAR(t2 - c.tK, rise, 0.08 * rise) << "outlet " << t2 << " K";
    }
}

} // namespace compressedliquid

namespace compressedliquid {

// A compressed liquid holding a component far lighter than itself, flashed every 2 K along an
// isobar from 0.75 to 0.95 of that component's critical temperature, across the range where the
// light component's own volume nears its critical point. The heat capacity, taken from the
// printed enthalpies by central differences over 4 K, runs smoothly: each within 1 % of the
// mean of its neighbours (the own cubic's departs from that mean by hundredths of a per cent;
// the liquid's enthalpy had carried a join of its volume into it, ethane/n-butane 40/60 at
// 15 MPa: 103.9 kJ/(kmol K) at 259 K, 190.2 at 260 K, 110.2 at 262 K). And its rise of
// enthalpy from the start meets the own cubic's (departure and the ideal gas of Poling,
// Prausnitz and O'Connell's Appendix A, interaction parameters 0) within 2.5 % of that rise.
// Methane's mixture is judged on its smoothness only: n-butane's ideal-gas heat capacity lies
// below its fitted range at 143 to 181 K.
TEST_F(CompressedLiquidJobRun, HeatCapacityRunsSmoothlyPastALightComponentsCriticalPoint)
{
    namespace cubic = tav::test::cubic;
    constexpr cubic::Component Ethane {305.32, 4.872e6, 0.099, 30.070};
    constexpr cubic::Component CarbonDioxide {304.12, 7.374e6, 0.225, 44.010};
    constexpr cubic::Component HydrogenSulfide {373.53, 8.963e6, 0.090, 34.082};
    constexpr cubic::Component Ammonia {405.40, 11.353e6, 0.257, 17.031};
    using Ideal = std::array<double, 5>; // Cp / R = a0 + a1 T + ... + a4 T^4 (T in K)
    constexpr Ideal EthaneIg {4.178, -4.427e-3, 5.660e-5, -6.651e-8, 2.487e-11};
    constexpr Ideal PropaneIg {3.847, 5.131e-3, 6.011e-5, -7.893e-8, 3.079e-11};
    constexpr Ideal ButaneIg {5.547, 5.536e-3, 8.057e-5, -10.571e-8, 4.134e-11};
    constexpr Ideal PentaneIg {7.554, -0.368e-3, 11.846e-5, -14.939e-8, 5.753e-11};
    constexpr Ideal DecaneIg {13.467, -0.058e-3, 25.125e-5, -32.464e-8, 12.614e-11};
    constexpr Ideal CarbonDioxideIg {3.259, 1.356e-3, 1.502e-5, -2.374e-8, 1.056e-11};
    constexpr Ideal HydrogenSulfideIg {4.266, -3.438e-3, 1.319e-5, -1.331e-8, 0.488e-11};
    constexpr Ideal AmmoniaIg {4.238, -4.215e-3, 2.041e-5, -2.126e-8, 0.761e-11};
    constexpr Ideal HexaneIg {8.831, -0.166e-3, 14.302e-5, -18.314e-8, 7.124e-11};
    struct Case
    {
        const char* components;
        bool pengRobinson;
        double light, MPa; ///< the light component's mole fraction; the pressure
        cubic::Component lightOwn, heavyOwn;
        Ideal lightIg, heavyIg;
        bool judgeEnthalpy;
    };
    const Case cases[] = {
        {"ethane n-butane", false, 0.4, 3.0, Ethane, cubic::Butane, EthaneIg, ButaneIg, true},
        {"ethane n-butane", false, 0.4, 15.0, Ethane, cubic::Butane, EthaneIg, ButaneIg, true},
        {"ethane n-butane", true, 0.4, 25.0, Ethane, cubic::Butane, EthaneIg, ButaneIg, true},
        {"ethane propane", true, 0.5, 21.5, Ethane, cubic::Propane, EthaneIg, PropaneIg, true},
        {"CO2 n-butane", true, 0.4, 15.0, CarbonDioxide, cubic::Butane, CarbonDioxideIg, ButaneIg,
         true},
        {"CO2 n-butane", false, 0.4, 37.0, CarbonDioxide, cubic::Butane, CarbonDioxideIg, ButaneIg,
         true},
        {"propane n-decane", true, 0.3, 20.0, cubic::Propane, cubic::Decane, PropaneIg, DecaneIg,
         true},
        {"H2S n-pentane", true, 0.3, 20.0, HydrogenSulfide, cubic::Pentane, HydrogenSulfideIg,
         PentaneIg, true},
        {"ammonia n-hexane", false, 0.3, 20.0, Ammonia, cubic::Hexane, AmmoniaIg, HexaneIg, true},
        {"methane n-butane", true, 0.2, 10.0, cubic::Methane, cubic::Butane, {}, {}, false},
    };
    constexpr double R = 8.314462618, JPerMolPerBtuPerLbmol = 2.326;
    for (const Case& c : cases) {
        const std::string what = std::string(c.components) + (c.pengRobinson ? " PR" : " SRK") +
                                 " at " + std::to_string(c.MPa) + " MPa";
        SCOPED_TRACE(what);
        const double from = 0.75 * c.lightOwn.Tc, to = 0.95 * c.lightOwn.Tc;
        std::string job = std::string("job CPBAND\ncomponents ") + c.components + "\nmodel " +
                          (c.pengRobinson ? "PR PR" : "SRK SRK") + "\n";
        std::vector<double> Ts;
        for (double T = from; T <= to + 1e-9; T += 2.0)
            Ts.push_back(T);
        char line[300];
        for (std::size_t k = 0; k < Ts.size(); ++k) {
            const int id = int(k) + 1;
            std::snprintf(line, sizeof line,
                          "stream %d T %.3fK P %gMPa flows %g %g\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%.3fK 4=%gMPa\n",
                          id, Ts[k], c.MPa, 100.0 * c.light, 100.0 * (1.0 - c.light), id, id,
                          200 + id, 400 + id, Ts[k], c.MPa);
            job += line;
        }
        writeJob("CPBAND", job);
        ASSERT_EQ(run(), 0) << log;
        const auto records = streams();
        std::vector<double> h(Ts.size()); // J/mol
        for (std::size_t k = 0; k < Ts.size(); ++k) {
            const short id = short(k + 1);
            ASSERT_EQ(records.count(id), 1u) << id;
            ASSERT_EQ(records.at(id).vapor_fraction, 0.0f) << Ts[k] << " K";
            h[k] =
                JPerMolPerBtuPerLbmol * double(records.at(id).enthalpy) / records.at(id).total_flow;
        }
        std::vector<double> cp(Ts.size(), 0.0);
        for (std::size_t k = 1; k + 1 < Ts.size(); ++k)
            cp[k] = (h[k + 1] - h[k - 1]) / (Ts[k + 1] - Ts[k - 1]);
        for (std::size_t k = 2; k + 2 < Ts.size(); ++k) {
            const double mean = 0.5 * (cp[k - 1] + cp[k + 1]);
            EXPECT_NEAR(cp[k], mean, 0.01 * mean) << Ts[k] << " K";
        }
        if (!c.judgeEnthalpy)
            continue;
        const cubic::Eos eos({c.lightOwn, c.heavyOwn}, {{0.0, 0.0}, {0.0, 0.0}}, c.pengRobinson);
        const std::vector<double> x = {c.light, 1.0 - c.light};
        const auto cpIdeal = [&](double T) {
            double a = 0.0, b = 0.0;
            for (int k = 4; k >= 0; --k) {
                a = a * T + c.lightIg[std::size_t(k)];
                b = b * T + c.heavyIg[std::size_t(k)];
            }
            return R * (x[0] * a + x[1] * b);
        };
        const auto departure = [&](double T) {
            double H = 0.0, S = 0.0, Z = 0.0;
            eos.departure(x, T, c.MPa * 1e6, H, S, Z);
            return H;
        };
        for (std::size_t k = 1; k < Ts.size(); ++k) {
            // Simpson's rule over 2 K for the ideal gas.
            double ideal = 0.0;
            for (std::size_t j = 1; j <= k; ++j)
                ideal += (Ts[j] - Ts[j - 1]) / 6.0 *
                         (cpIdeal(Ts[j - 1]) + 4.0 * cpIdeal(0.5 * (Ts[j - 1] + Ts[j])) +
                          cpIdeal(Ts[j]));
            const double own = ideal + departure(Ts[k]) - departure(Ts[0]);
            EXPECT_NEAR(h[k] - h[0], own, 0.025 * own) << Ts[k] << " K";
        }
    }
}

// A lossless pump of a liquid whose pressure term is handing over to the equation of state's
// (ethane/n-hexadecane 20/80 at 0.74 and 0.78 of its pseudo-critical temperature, some 640 K)
// runs: its entropy's change with pressure goes with its enthalpy's (T dS = dH - v dP along
// the isotherm, v the printed volume), so the outlet its work puts it at keeps the inlet's
// entropy and the run's second law has nothing to refuse, and that work is the integral of
// v dP by the run's own printed densities (Simpson's rule over flashes at eight pressures, the
// temperature carried linearly from inlet to outlet), within 1 %. The pump from 20 to 30 MPa at
// 500 K had been refused, its streams' entropy falling by 64.5 Btu/(h R), where 5 % of ethane
// ran. (From 8 to 100 MPa, across the whole start of the pressure term, the pump is refused:
// LosslessPumpThatLosesEntropyIsRefused.)
TEST_F(CompressedLiquidJobRun, LosslessPumpAcrossThePressureTermsHandOverKeepsItsEntropy)
{
    struct Case
    {
        double tK, p1, p2;
    };
    const Case cases[] = {{500.0, 20.0, 30.0}, {470.0, 20.0, 30.0}};
    const std::string head = "components ethane n-hexadecane\nmodel SRK SRK\n";
    constexpr double M = 0.2 * 30.070 + 0.8 * 226.446; // lb/lbmol
    constexpr double BtuPerPsiaFt3 = 144.0 / 778.169, PsiaPerMPa = 145.0377;
    constexpr int Steps = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tK) + " K, " + std::to_string(c.p1) + " to " +
                     std::to_string(c.p2) + " MPa");
        char line[400];
        std::snprintf(line, sizeof line,
                      "job PUMPHO\n%sstream 1 T %.2fK P %.3fMPa flows 20 80\n"
                      "unit 1 PUMP in 1 out 2 set 2=%.3fMPa 4=1\n",
                      head.c_str(), c.tK, c.p1, c.p2);
        writeJob("PUMPHO", line);
        ASSERT_EQ(run(), 0) << log;
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
        EXPECT_EQ(summary.find("second law"), std::string::npos) << summary;
        ASSERT_TRUE(tav::readFile(folder + "/PUMPHO.doc", report)) << log;
        const double power = tav::test::printedNumber(report, "Shaft power  MMBtu/h");
        const auto pumped = streams();
        ASSERT_EQ(pumped.count(2), 1u);
        const double t2 = pumped.at(2).temperature / 1.8;
        ASSERT_GT(t2, c.tK);
        std::string job = std::string("job PUMPHOV\n") + head;
        for (int k = 0; k <= Steps; ++k) {
            const double P = c.p1 + (c.p2 - c.p1) * k / Steps;
            const double T = c.tK + (t2 - c.tK) * k / Steps;
            std::snprintf(line, sizeof line,
                          "stream %d T %.4fK P %.4fMPa flows 20 80\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%.4fK 4=%.4fMPa\n",
                          k + 1, T, P, k + 1, k + 1, 100 + k + 1, 200 + k + 1, T, P);
            job += line;
        }
        writeJob("PUMPHOV", job);
        ASSERT_EQ(run(), 0) << log;
        ASSERT_TRUE(tav::readFile(folder + "/PUMPHOV.doc", report)) << log;
        const auto rho = tav::test::printedDensities(report);
        double sum = 0.0;
        for (int k = 0; k <= Steps; ++k) {
            ASSERT_EQ(rho.count(k + 1), 1u) << k;
            sum += (k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0) * M / rho.at(k + 1);
        }
        // ft3/lbmol psia to Btu/lbmol, for 100 lbmol/h, in MMBtu/h.
        const double work =
            sum * (c.p2 - c.p1) * PsiaPerMPa / Steps / 3.0 * BtuPerPsiaFt3 * 100.0 / 1e6;
        EXPECT_NEAR(power, work, 0.01 * work) << report;
    }
}

// A lossless pump (efficiency 1) keeps its liquid's entropy: its outlet, taken back to the
// inlet's pressure by the run's own isentropic flash (drum mode 6), returns to the inlet's
// temperature, within 0.05 K on a rise of several kelvin (T dS = dH - v dP with the pump's
// work the integral of v dP: a pure liquid's rise 9 to 14 K, a liquid holding 20 % ethane
// 1.5 to 2 K). Where the liquid's entropy parts from its volume's work by more than the run's
// second law allows (1 % of the work over T), the pump is refused by name and its outlet is not
// calculated, never printed: a liquid holding a dissolved light gas whose pressure term starts
// between the pump's ends, the start moving steeply with temperature (ethane/n-hexadecane 25/75
// under SRK at 480 K pumped from 10 to 80 MPa had printed 490.92 K, its outlet taken back
// isentropically 478.49 K, an entropy loss of 3.9 % of its work, exit 0; under PR at 450, 480
// and 500 K 1.3 to 2.9 %; ethane/n-decane 20/80 under SRK at 440 K, 8 to 60 MPa, 1.5 %).
TEST_F(CompressedLiquidJobRun, LosslessPumpThatLosesEntropyIsRefused)
{
    struct Case
    {
        const char* components;
        const char* model;
        const char* flows;
        double tK, p1, p2;
        bool keeps; // the pump's outlet keeps its entropy (else: refused by name)
    };
    const Case cases[] = {
        {"n-decane", "SRK SRK", "100", 400.0, 20.0, 80.0, true},
        {"n-decane", "PR PR", "100", 400.0, 20.0, 80.0, true},
        {"n-hexadecane", "SRK SRK", "100", 300.0, 10.0, 80.0, true},
        {"ethane n-hexadecane", "PR PR", "20 80", 470.0, 20.0, 30.0, true},
        {"ethane n-hexadecane", "SRK SRK", "25 75", 480.0, 10.0, 80.0, false},
        {"ethane n-hexadecane", "PR PR", "25 75", 450.0, 10.0, 80.0, false},
        {"ethane n-hexadecane", "PR PR", "25 75", 480.0, 10.0, 80.0, false},
        {"ethane n-hexadecane", "PR PR", "25 75", 500.0, 10.0, 50.0, false},
        {"ethane n-hexadecane", "SRK SRK", "20 80", 500.0, 8.0, 100.0, false},
        {"ethane n-decane", "SRK SRK", "20 80", 440.0, 8.0, 60.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.components) + " " + c.model + " at " + std::to_string(c.tK) +
                     " K, " + std::to_string(c.p1) + " to " + std::to_string(c.p2) + " MPa");
        char line[600];
        std::snprintf(line, sizeof line,
                      "job PUMPS\ncomponents %s\nmodel %s\nunits SI temperature K pressure MPa\n"
                      "stream 1 T %.2fK P %.3fMPa flows kmol/h %s\n"
                      "unit 1 PUMP in 1 out 2 set 2=%.3fMPa 4=1\n"
                      "unit 2 FLAS in 2 out 3 4 set 2=6 3=%.3fMPa\n",
                      c.components, c.model, c.tK, c.p1, c.flows, c.p2, c.p1);
        writeJob("PUMPS", line);
        const int status = run();
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
        const std::string refusal =
            "unit 1 (PUMP) breaks the invariant of its type: second law: the entropy of its "
            "streams changes by -";
        if (!c.keeps) {
            EXPECT_NE(status, 0) << log;
            EXPECT_NE(summary.find(refusal), std::string::npos) << summary;
            EXPECT_NE(log.find("its outlets are not calculated"), std::string::npos) << log;
            continue;
        }
        ASSERT_EQ(status, 0) << log;
        EXPECT_EQ(summary.find("second law"), std::string::npos) << summary;
        const auto s = streams();
        ASSERT_EQ(s.count(2), 1u);
        ASSERT_EQ(s.count(4), 1u);
        const double rise = s.at(2).temperature / 1.8 - c.tK;
        EXPECT_GT(rise, 1.0);
        EXPECT_NEAR(s.at(4).temperature / 1.8, c.tK, 0.05) << "rise " << rise << " K";
    }
}

// Right across a dissolved light component's critical temperature, on a 0.5 K grid from 3 K
// below to 4 K above it, a compressed liquid's heat capacity (the printed enthalpies' central
// difference over 1 K) is the equation of state's: the program's own ideal-gas heat capacity of
// the mixture (the same mixture at 10 Pa, a vapour) plus the own cubic's residual heat capacity
// at the pressure (Poling, Prausnitz and O'Connell's constants, k_ij 0), within 5 % (the
// liquid volume's pressure term, which the heat capacity follows here, lies up to 4 % above the
// cubic's for methane/n-pentane at 50 MPa a few kelvin above methane's critical point), and
// each point lies within 1 % of the mean of its neighbours. Methane/n-pentane 25/75 under SRK at
// 30 MPa had printed 114.86, 128.80 and 116 kJ/(kmol K) at 190, 191 and 194 K (the own cubic
// some 114 throughout), ethane/n-heptane 30/70 under PR at 20 MPa 172.95 and 194.80 at 304.5
// and 305.5 K (173.0 and 173.3), no word said.
TEST_F(CompressedLiquidJobRun, HeatCapacityHasNoSpikeAtALightComponentsCriticalPoint)
{
    namespace cubic = tav::test::cubic;
    constexpr cubic::Component Ethane {305.32, 4.872e6, 0.099, 30.070};
    constexpr cubic::Component CarbonDioxide {304.12, 7.374e6, 0.225, 44.010};
    struct Case
    {
        const char* components;
        bool pengRobinson;
        double light, MPa; ///< the light component's mole fraction; the pressure
        cubic::Component lightOwn, heavyOwn;
    };
    const Case cases[] = {
        {"methane n-pentane", false, 0.25, 30.0, cubic::Methane, cubic::Pentane},
        {"methane n-pentane", false, 0.25, 50.0, cubic::Methane, cubic::Pentane},
        {"ethane n-heptane", true, 0.30, 20.0, Ethane, cubic::Heptane},
        {"carbon_dioxide n-decane", false, 0.30, 20.0, CarbonDioxide, cubic::Decane},
    };
    constexpr double JPerMolPerBtuPerLbmol = 2.326, Step = 0.5; // K
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.components) + (c.pengRobinson ? " PR" : " SRK") + " at " +
                     std::to_string(c.MPa) + " MPa");
        std::vector<double> Ts;
        for (double T = std::round(c.lightOwn.Tc) - 3.5; T <= std::round(c.lightOwn.Tc) + 4.5;
             T += Step)
            Ts.push_back(T);
        std::string job = std::string("job CPTC\ncomponents ") + c.components + "\nmodel " +
                          (c.pengRobinson ? "PR PR" : "SRK SRK") + "\n";
        char line[400];
        for (std::size_t k = 0; k < Ts.size(); ++k) {
            const int id = int(k) + 1, low = 100 + id;
            std::snprintf(line, sizeof line,
                          "stream %d T %.3fK P %gMPa flows %g %g\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%.3fK 4=%gMPa\n"
                          "stream %d T %.3fK P 0.00001MPa flows %g %g\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%.3fK 4=0.00001MPa\n",
                          id, Ts[k], c.MPa, 100.0 * c.light, 100.0 * (1.0 - c.light), id, id,
                          200 + id, 400 + id, Ts[k], c.MPa, low, Ts[k], 100.0 * c.light,
                          100.0 * (1.0 - c.light), low, low, 200 + low, 400 + low, Ts[k]);
            job += line;
        }
        writeJob("CPTC", job);
        ASSERT_EQ(run(), 0) << log;
        const auto records = streams();
        const auto h = [&](int sid) { // J/mol
            const SBUFFER& r = records.at(short(sid));
            return JPerMolPerBtuPerLbmol * double(r.enthalpy) / r.total_flow;
        };
        for (std::size_t k = 0; k < Ts.size(); ++k) {
            const int id = int(k) + 1;
            ASSERT_EQ(records.count(short(id)), 1u) << id;
            ASSERT_EQ(records.count(short(100 + id)), 1u) << 100 + id;
            ASSERT_EQ(records.at(short(id)).vapor_fraction, 0.0f) << Ts[k] << " K";
            ASSERT_EQ(records.at(short(100 + id)).vapor_fraction, 1.0f) << Ts[k] << " K";
        }
        const cubic::Eos eos({c.lightOwn, c.heavyOwn}, {{0.0, 0.0}, {0.0, 0.0}}, c.pengRobinson);
        const std::vector<double> x = {c.light, 1.0 - c.light};
        const auto residual = [&](double T) {
            double H = 0.0, S = 0.0, Z = 0.0;
            eos.departure(x, T, c.MPa * 1e6, H, S, Z);
            return H;
        };
        std::vector<double> cp(Ts.size(), 0.0);
        for (std::size_t k = 1; k + 1 < Ts.size(); ++k) {
            const int id = int(k) + 1;
            cp[k] = (h(id + 1) - h(id - 1)) / (2.0 * Step);
            const double ideal = (h(100 + id + 1) - h(100 + id - 1)) / (2.0 * Step);
            const double own = ideal + (residual(Ts[k + 1]) - residual(Ts[k - 1])) / (2.0 * Step);
            EXPECT_NEAR(cp[k], own, 0.05 * own) << Ts[k] << " K";
        }
        for (std::size_t k = 2; k + 2 < Ts.size(); ++k) {
            const double mean = 0.5 * (cp[k - 1] + cp[k + 1]);
            EXPECT_NEAR(cp[k], mean, 0.01 * mean) << Ts[k] << " K";
        }
    }
}

// The enthalpy of a compressed liquid takes its change with pressure from its volume well below
// its pseudo-critical temperature and from the equation of state near it. Along isobars from
// 0.66 to 0.96 of the pseudo-critical temperature its heat capacity (the printed enthalpies'
// central difference over 4 K) is held against the equation of state's own pressure effect: the
// heat capacity of the same liquid at a low pressure by the program, plus the own cubic's change
// of the residual heat capacity from that pressure (Poling, Prausnitz and O'Connell's critical
// constants, k_ij 0), the ideal-gas part cancelling. Each state's deviation from that moves by
// less than 5 % from its deviation where the hand-over starts (0.70), or its stream is named by
// the run with its heat capacity. n-decane under PR at 50 MPa had printed
// 388.7, 430.5 and 428.9 kJ/(kmol K) at 440, 460 and 480 K against 370.0, 381.0 and 391.8 (a
// hump of 13 %, 30 % at 100 MPa), methane at 20 MPa a dip of 14 % at 145 K, no word said.
TEST_F(CompressedLiquidJobRun, HeatCapacityRunsOnThroughThePressureTermsHandOver)
{
    namespace cubic = tav::test::cubic;
    constexpr cubic::Component Hexadecane {723.0, 1.40e6, 0.717, 226.446};
    constexpr cubic::Component Hydrogen {33.19, 1.313e6, -0.216, 2.016};
    struct Case
    {
        const char* components;
        const char* flows;
        bool pengRobinson;
        double MPa, lowMPa;
        std::vector<cubic::Component> own;
        std::vector<double> x;
        bool named; ///< whether the run must name some of its states
    };
    const Case cases[] = {
        {"n-decane", "100", true, 20.0, 2.0, {cubic::Decane}, {1.0}, false},
        {"n-decane", "100", true, 50.0, 2.0, {cubic::Decane}, {1.0}, true},
        {"n-hexadecane", "100", true, 30.0, 2.0, {Hexadecane}, {1.0}, true},
        {"n-decane", "100", false, 50.0, 2.0, {cubic::Decane}, {1.0}, true},
        {"n-decane", "100", true, 100.0, 20.0, {cubic::Decane}, {1.0}, true},
        {"methane", "100", true, 20.0, 2.0, {cubic::Methane}, {1.0}, true},
        {"n-decane hydrogen",
         "90 10",
         true,
         100.0,
         20.0,
         {cubic::Decane, Hydrogen},
         {0.9, 0.1},
         true},
    };
    constexpr double JPerMolPerBtuPerLbmol = 2.326;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.components) + (c.pengRobinson ? " PR" : " SRK") + " at " +
                     std::to_string(c.MPa) + " MPa");
        double tpc = 0.0;
        for (std::size_t i = 0; i < c.own.size(); ++i)
            tpc += c.x[i] * c.own[i].Tc;
        std::vector<double> Ts;
        for (double tr = 0.66; tr < 0.961; tr += 0.02)
            Ts.push_back(std::round(tr * tpc * 10.0) / 10.0);
        // Each state's flash at T - 2, T and T + 2 K, at the pressure and at the low pressure.
        std::string job = std::string("job CPJOIN\ncomponents ") + c.components + "\nmodel " +
                          (c.pengRobinson ? "PR PR" : "SRK SRK") + "\n";
        char line[300];
        int id = 0;
        const auto flash = [&](double T, double MPa) {
            ++id;
            std::snprintf(line, sizeof line,
                          "stream %d T %.3fK P %gMPa flows %s\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%.3fK 4=%gMPa\n",
                          id, T, MPa, c.flows, id, id, 200 + id, 400 + id, T, MPa);
            job += line;
            return short(id);
        };
        struct State
        {
            short hi[3], lo[3];
        };
        std::vector<State> states;
        for (double T : Ts) {
            State s {};
            for (int k = 0; k < 3; ++k)
                s.hi[k] = flash(T + 2.0 * (k - 1), c.MPa);
            for (int k = 0; k < 3; ++k)
                s.lo[k] = flash(T + 2.0 * (k - 1), c.lowMPa);
            states.push_back(s);
        }
        writeJob("CPJOIN", job);
        ASSERT_EQ(run(), 0) << log;
        const auto records = streams();
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
        // The streams the run named for their heat capacity.
        std::set<int> named;
        {
            std::istringstream in(summary);
            for (std::string l; std::getline(in, l);) {
                const std::size_t at = l.find("Stream ");
                if (l.find("liquid Cp") != std::string::npos && at != std::string::npos)
                    named.insert(std::atoi(l.c_str() + at + 7));
            }
        }
        EXPECT_EQ(!named.empty(), c.named) << summary;
        for (const State& st : states)
            for (short sid : st.hi) {
                ASSERT_EQ(records.count(sid), 1u) << sid;
                ASSERT_EQ(records.at(sid).vapor_fraction, 0.0f) << sid;
            }
        const auto h = [&](short sid) { // J/mol
            const SBUFFER& r = records.at(sid);
            return JPerMolPerBtuPerLbmol * double(r.enthalpy) / r.total_flow;
        };
        // Whether the low pressure holds the liquid at the state (methane boils at 2 MPa from
        // 149 K): beyond, the state has no reference.
        const auto lowLiquid = [&](const State& st) {
            for (short sid : st.lo)
                if (!records.count(sid) || records.at(sid).vapor_fraction != 0.0f)
                    return false;
            return true;
        };
        const cubic::Eos eos(c.own,
                             std::vector<cubic::Vec>(c.own.size(), cubic::Vec(c.own.size(), 0.0)),
                             c.pengRobinson);
        const auto residual = [&](double T, double MPa) {
            double H = 0.0, S = 0.0, Z = 0.0;
            eos.departure(c.x, T, MPa * 1e6, H, S, Z);
            return H;
        };
        // The deviation at 0.70 of the pseudo-critical temperature, where the hand-over starts
        // (its own model's, within 3 %: the volume's pressure term against the cubic's, and
        // for the mixture the program's interaction parameter against 0), and each state's
        // move from it.
        const auto deviation = [&](std::size_t k) {
            const double T = Ts[k];
            const State& st = states[k];
            const double cp = (h(st.hi[2]) - h(st.hi[0])) / 4.0;
            const double cpLow = (h(st.lo[2]) - h(st.lo[0])) / 4.0;
            const double own = cpLow + (residual(T + 2.0, c.MPa) - residual(T - 2.0, c.MPa) -
                                        residual(T + 2.0, c.lowMPa) + residual(T - 2.0, c.lowMPa)) /
                                           4.0;
            return cp / own - 1.0;
        };
        ASSERT_TRUE(lowLiquid(states[2]));
        const double start = deviation(2);
        EXPECT_NEAR(start, 0.0, 0.03);
        int judged = 0;
        for (std::size_t k = 0; k < Ts.size(); ++k) {
            const State& st = states[k];
            if (!lowLiquid(st))
                continue;
            ++judged;
            const bool isNamed = named.count(st.hi[1]) || named.count(200 + st.hi[1]);
            if (!isNamed)
                EXPECT_NEAR(deviation(k), start, 0.05)
                    << Ts[k] << " K (" << Ts[k] / tpc << " of Tpc)";
        }
        // The hand-over's band (0.70 to 0.80) at least is judged.
        EXPECT_GE(judged, 7);
    }
}

// A heater's duty across the hand-over is the equation of state's pressure effect on the
// program's own enthalpy at a low pressure: the rise of the liquid's enthalpy at 2 MPa by the
// program, plus the own cubic's change of the residual enthalpy between the pressures at the
// outlet less at the inlet. n-decane 100 kmol/h at 50 MPa from 420 to 500 K had taken 902.4 kW
// (846 kW so), methane at 20 MPa from 130 to 150 K 27.64 kW (29.8): each within 2 % now.
TEST_F(CompressedLiquidJobRun, HeaterAcrossThePressureTermsHandOverTakesItsDuty)
{
    namespace cubic = tav::test::cubic;
    struct Case
    {
        const char* component;
        cubic::Component own;
        double MPa, from, to; ///< K
    };
    const Case cases[] = {
        {"n-decane", cubic::Decane, 50.0, 420.0, 500.0},
        {"methane", cubic::Methane, 20.0, 130.0, 150.0},
    };
    constexpr double JPerMolPerBtuPerLbmol = 2.326, LowMPa = 2.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        char text[600];
        std::snprintf(text, sizeof text,
                      "job HEATJOIN\ncomponents %s\nmodel PR PR\n"
                      "stream 1 T %gK P %gMPa flows kmol/h 100\n"
                      "unit 1 HTXR in 1 out 2 set 4=%gK\n"
                      "stream 3 T %gK P %gMPa flows kmol/h 100\n"
                      "unit 2 FLAS in 3 out 4 5 set 2=2 3=%gK 4=%gMPa\n"
                      "stream 6 T %gK P %gMPa flows kmol/h 100\n"
                      "unit 3 FLAS in 6 out 7 8 set 2=2 3=%gK 4=%gMPa\n",
                      c.component, c.from, c.MPa, c.to, c.from, LowMPa, c.from, LowMPa, c.to,
                      LowMPa, c.to, LowMPa);
        writeJob("HEATJOIN", text);
        ASSERT_EQ(run(), 0) << log;
        const auto records = streams();
        for (short sid : {1, 2, 3, 6}) {
            ASSERT_EQ(records.count(sid), 1u) << sid;
            ASSERT_EQ(records.at(sid).vapor_fraction, 0.0f) << sid;
        }
        const auto h = [&](short sid) { // J/mol
            return JPerMolPerBtuPerLbmol * double(records.at(sid).enthalpy) /
                   records.at(sid).total_flow;
        };
        const cubic::Eos eos({c.own}, {{0.0}}, true);
        const auto residual = [&](double T, double MPa) {
            double H = 0.0, S = 0.0, Z = 0.0;
            eos.departure({1.0}, T, MPa * 1e6, H, S, Z);
            return H;
        };
        const double kmolPerS = 100.0 / 3600.0;
        const double own =
            kmolPerS * (h(6) - h(3) + residual(c.to, c.MPa) - residual(c.to, LowMPa) -
                        residual(c.from, c.MPa) + residual(c.from, LowMPa)); // kW
        const double duty = kmolPerS * (h(2) - h(1));
        EXPECT_NEAR(duty, own, 0.02 * own);
    }
}

} // namespace compressedliquid

namespace compressedliquid {

// Petroleum pseudo-components compressed from 1 to 100 MPa, each in a job beside the liquid it
// stands for. A cut with the normal boiling point and specific gravity of n-hexane or toluene
// (the component library's, data/components) follows the own equation of that fluid, one of
// n-dodecane or n-hexadecane the library's component, whose compression the tests above hold
// against published equations: within 1 % up to 20 MPa and 2 % at 100 MPa, the README's
// accuracy of compressed liquids. (The cuts' density factor had carried a pressure term of its
// own, read far past its fit: a heavy cut grew five times denser from 10 to 60 MPa.)
TEST_F(CompressedLiquidJobRun, PseudoComponentsCompressAsTheLiquidsTheyStandFor)
{
    struct Case
    {
        const char* name;
        const char* library;
        double nbpK, sg;
        const HelmholtzFluid* eos; ///< the own equation, or none for the library's component
        double K;
    };
    const Case cases[] = {
        {"n-hexane", "n-hexane", 341.88, 0.662664, &Hexane, 300.0},
        {"toluene", "toluene", 383.79, 0.870044, &Toluene, 300.0},
        {"toluene", "toluene", 383.79, 0.870044, &Toluene, 400.0},
        {"n-dodecane", "n-dodecane", 489.48, 0.751145, nullptr, 300.0},
        {"n-dodecane", "n-dodecane", 489.48, 0.751145, nullptr, 400.0},
        {"n-hexadecane", "n-hexadecane", 559.98, 0.775481, nullptr, 300.0},
        {"n-hexadecane", "n-hexadecane", 559.98, 0.775481, nullptr, 400.0},
    };
    const double pressures[] = {1.0, 10.0, 20.0, 50.0, 100.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.K) + " K");
        char line[300];
        std::snprintf(line, sizeof line,
                      "job CUT\ncomponents %s\npseudo CUT nbp %.3f sg %.6f\nmodel PR PR\n",
                      c.library, c.nbpK * 1.8, c.sg);
        std::string job = line;
        int id = 1;
        for (double MPa : pressures)
            for (const char* flows : {"100 0", "0 100"}) {
                std::snprintf(line, sizeof line,
                              "stream %d T %gK P %gMPa flows %s\n"
                              "unit %d FLAS in %d out %d %d set 2=2 3=%gK 4=%gMPa\n",
                              id, c.K, MPa, flows, id, id, 100 + id, 200 + id, c.K, MPa);
                job += line;
                ++id;
            }
        writeJob("CUT", job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/CUT.doc", report)) << log;
        const auto rho = tav::test::printedDensities(report);
        id = 1;
        for (double MPa : pressures) {
            SCOPED_TRACE(std::to_string(MPa) + " MPa");
            ASSERT_EQ(rho.count(id), 1u) << report;
            ASSERT_EQ(rho.count(id + 1), 1u) << report;
            const double cut = rho.at(id + 1) * LiquidKgM3PerLbFt3;
            const double own =
                c.eos ? c.eos->liquidKgM3(c.K, MPa * 1e6) : rho.at(id) * LiquidKgM3PerLbFt3;
            EXPECT_NEAR(cut, own, (MPa <= 20.0 ? 0.01 : 0.02) * own);
            id += 2;
        }
    }
}

// Cuts from a light naphtha to a residue (specific gravities 0.70 to 1.05) and an API 12 crude
// entered as its TBP curve, from 1 to 100 MPa: the density rises with the pressure, by less for
// each MPa as the pressure rises (the isothermal compressibility stays positive and falls), as
// a liquid's does. (A heavy cut had run away above 30 MPa, 948 to 5562 kg/m3 at 60 MPa; a gas
// oil reached 3471 kg/m3 at 80 MPa; a residue grew lighter from 1 to 10 MPa.)
TEST_F(CompressedLiquidJobRun, PseudoComponentsCompressSteadily)
{
    const double pressures[] = {1, 5, 10, 20, 30, 40, 60, 80, 100};
    constexpr int N = 9;
    struct Case
    {
        const char* name;
        std::string head; ///< the components, the model and the feed's composition
        const char* flows;
        bool assay;
        double K;
        int first = 0; ///< the lowest pressure's index: a liquid there
    };
    const std::string cuts = "job STEADY\ncomponents methane\n"
                             "pseudo C1 nbp 600 sg 0.70\npseudo C2 nbp 900 sg 0.80\n"
                             "pseudo C3 nbp 1400 sg 0.90\npseudo C4 nbp 1500 sg 0.95\n"
                             "pseudo C5 nbp 1860 sg 1.02\npseudo C6 nbp 2000 sg 1.05\n"
                             "model PR PR\n";
    const std::string crude = "job STEADY\ncomponents water methane propane\nmodel SRK SRK\n";
    const Case cases[] = {
        {"naphtha 330 K", cuts, "0 100 0 0 0 0 0", false, 330.0},
        {"kerosene 330 K", cuts, "0 0 100 0 0 0 0", false, 330.0},
        {"kerosene 450 K", cuts, "0 0 100 0 0 0 0", false, 450.0},
        {"gas oil 450 K", cuts, "0 0 0 100 0 0 0", false, 450.0},
        {"residue 330 K", cuts, "0 0 0 0 100 0 0", false, 330.0},
        {"heavy 400 K", cuts, "0 0 0 0 0 100 0", false, 400.0},
        {"heavy with methane 400 K", cuts, "10 0 0 0 0 90 0", false, 400.0, 2},
        {"heaviest 330 K", cuts, "0 0 0 0 0 0 100", false, 330.0},
        {"API 12 crude 400 K", crude, "0 0 0", true, 400.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string job = c.head;
        char line[300];
        for (int k = c.first; k < N; ++k) {
            std::snprintf(line, sizeof line, "stream %d T %gK P %gMPa flows %s\n", k + 1, c.K,
                          pressures[k], c.flows);
            job += line;
            if (c.assay) {
                std::snprintf(line, sizeof line,
                              "assay stream %d rate 10000 api 12 curve TBP 0:300F 10:500F "
                              "30:750F 50:1000F 70:1300F 90:1500F 100:1580F\n",
                              k + 1);
                job += line;
            }
            std::snprintf(line, sizeof line, "unit %d HTXR in %d out %d set 4=%gK\n", k + 1, k + 1,
                          k + 101, c.K);
            job += line;
        }
        writeJob("STEADY", job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/STEADY.doc", report)) << log;
        const auto rho = tav::test::printedDensities(report);
        double last = 0.0, lastStep = 0.0;
        for (int k = c.first; k < N; ++k) {
            SCOPED_TRACE(std::to_string(pressures[k]) + " MPa");
            ASSERT_EQ(rho.count(k + 1), 1u) << report;
            const double now = rho.at(k + 1);
            if (k > c.first) {
                const double step = (now - last) / (pressures[k] - pressures[k - 1]);
                EXPECT_GT(step, 0.0) << now;
                if (k > c.first + 1)
                    EXPECT_LT(step, lastStep) << now;
                lastStep = step;
            }
            last = now;
        }
    }
}

} // namespace compressedliquid

namespace compressedliquid {

// A liquid holding a gas dissolved above the gas's critical temperature, against the liquid
// without the gas and an own Peng-Robinson equation's account of the gas (critical constants
// and acentric factors of Poling, Prausnitz and O'Connell, k_ij 0): the outside density is the
// printed density of the solvent alone at the same state times the own equation's ratio of the
// liquid's density to the solvent's, which carries the gas's partial molar volume. The solvent's
// printed density is anchored to the reference equation of Span and Wagner, J. Phys. Chem. Ref.
// Data 25 (1996) 1509: carbon dioxide at 250 K and 10 MPa 1076.42 kg/m3 (within 0.5 %). The
// model's stated accuracy is 1 % for hydrocarbon liquids to 20 MPa, the equation's partial
// volume about 1 % more at these shares: a liquid within 2 % of the outside density says
// nothing, one beyond it is named by the run with its density (propane with methane, the
// hydrocarbons the corresponding-states volume was fitted to, is not judged, and stands within
// all the same). By the own equation carbon dioxide with 15 % methane at 20 MPa is 4.2 %
// light at 240 K, 4.0 % at 250 K and 3.6 % at 260 K, which the run had printed without a word
// (from 270 K it was named only by its expansion; at 280 K it is dense), and with 10 % nitrogen
// at 250 K 4.2 % light; with 5 % methane 1.5 %.
TEST_F(CompressedLiquidJobRun, ALiquidHoldingASupercriticalGasIsWithinItsAccuracyOrNamed)
{
    namespace cubic = tav::test::cubic;
    constexpr cubic::Component CarbonDioxide {304.12, 7.374e6, 0.225, 44.010};
    constexpr cubic::Component Nitrogen {126.20, 3.398e6, 0.037, 28.014};
    struct Case
    {
        const char* ids; ///< solvent, gas
        cubic::Component solvent, gas;
        double gasShare, K, MPa;
        bool named;
    };
    const Case cases[] = {
        {"49 2", CarbonDioxide, cubic::Methane, 0.15, 240.0, 20.0, true},
        {"49 2", CarbonDioxide, cubic::Methane, 0.15, 250.0, 20.0, true},
        {"49 2", CarbonDioxide, cubic::Methane, 0.15, 260.0, 20.0, true},
        {"49 2", CarbonDioxide, cubic::Methane, 0.15, 280.0, 20.0, true}, // dense, in the hand-over
        {"49 46", CarbonDioxide, Nitrogen, 0.10, 250.0, 20.0, true},
        {"49 2", CarbonDioxide, cubic::Methane, 0.05, 250.0, 20.0, false},
        {"4 2", cubic::Propane, cubic::Methane, 0.10, 280.0, 10.0, false},
        {"4 46", cubic::Propane, Nitrogen, 0.10, 280.0, 20.0, false},
    };
    int k = 0;
    for (const Case& c : cases) {
        ++k;
        SCOPED_TRACE(std::string(c.ids) + " gas " + std::to_string(c.gasShare) + " at " +
                     std::to_string(c.K) + " K, " + std::to_string(c.MPa) + " MPa");
        // Stream 1 the liquid, 2 the solvent alone, 3 carbon dioxide at 250 K and 10 MPa.
        char text[600];
        std::snprintf(text, sizeof text,
                      "job GASV%d\ncomponents %s\nmodel PR PR\n"
                      "stream 1 T %gK P %gMPa flows %g %g\n"
                      "stream 2 T %gK P %gMPa flows 100 0\n"
                      "stream 3 T 250K P 10MPa flows 100 0\n"
                      "unit 1 HTXR in 1 out 11 set 4=%gK\nunit 2 HTXR in 2 out 12 set 4=%gK\n"
                      "unit 3 HTXR in 3 out 13 set 4=250K\n",
                      k, c.ids, c.K, c.MPa, 100.0 * (1.0 - c.gasShare), 100.0 * c.gasShare, c.K,
                      c.MPa, c.K, c.K);
        const std::string name = "GASV" + std::to_string(k);
        writeJob(name, text);
        ASSERT_EQ(run(), 0) << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(folder + "/" + name + ".doc", report)) << log;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
        const auto rho = tav::test::printedDensities(report);
        ASSERT_EQ(rho.count(11), 1u) << report;
        ASSERT_EQ(rho.count(12), 1u) << report;
        if (c.solvent.Tc == CarbonDioxide.Tc) {
            ASSERT_EQ(rho.count(13), 1u) << report;
            EXPECT_NEAR(rho.at(13) * LiquidKgM3PerLbFt3, 1076.42, 0.005 * 1076.42);
        }
        const cubic::Eos pr({c.solvent, c.gas}, {{0.0, 0.0}, {0.0, 0.0}}, true);
        const double P = c.MPa * 1e6;
        const double outside = rho.at(12) * LiquidKgM3PerLbFt3 *
                               pr.density({1.0 - c.gasShare, c.gasShare}, c.K, P) /
                               pr.density({1.0, 0.0}, c.K, P);
        const double printed = rho.at(11) * LiquidKgM3PerLbFt3;
        // Whether a line of the run's warnings names the stream's density beyond its accuracy.
        const auto named = [&](const std::string& stream) {
            std::istringstream lines(summary);
            for (std::string line; std::getline(lines, line);)
                if (line.find(stream) != std::string::npos &&
                    line.find("beyond its accuracy: it holds") != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_EQ(named("Stream 11 (an outlet of unit 1) at"), c.named) << summary;
        if (c.named)
            EXPECT_GT(std::abs(printed / outside - 1.0), 0.02) << printed << " " << outside;
        else
            EXPECT_NEAR(printed, outside, 0.02 * outside);
        // The solvent alone holds no supercritical gas.
        EXPECT_FALSE(named("Stream 12 (an outlet of unit 2) at")) << summary;
    }
}

} // namespace compressedliquid

namespace compressedliquid {

// Lossless SRK pumps on pure liquids from their bubble points, from a subcooled state and near
// the critical point keep their entropy: each runs to completion, and its outlet taken back to
// the inlet's pressure by the run's own isentropic flash (drum mode 6) returns to the inlet's
// temperature within 0.05 K. They had been refused by the second law, their entropy falling by
// some 3 % of the work over T: below twice its bubble pressure the liquid's enthalpy and
// entropy follow the equation's own volume, some 10 % above the printed one, while the work
// followed the printed volume. The shaft power is the integral of v dP along the path (T taken
// linearly from the inlet's to the printed outlet's, Simpson's rule over the printed
// densities), within 4 % (the equation's own volume near the bubble point), and near the
// critical point (propane at 360 K, Tr 0.97, where the liquid is the equation's fluid) the
// integral of an own SRK's volume (Soave 1972, Poling, Prausnitz and O'Connell's constants)
// within 2 % (its own isentrope gives 39.3 kW for 100 kmol/h, 360 to 384.8 K; the linear path
// in T some 1.5 % less), where the printed densities' integral is some 5 % less.
TEST_F(CompressedLiquidJobRun, LosslessSrkPumpsOfPureLiquidsKeepTheirEntropy)
{
    struct Case
    {
        const char* name;
        const char* component;
        double M; // g/mol
        double tK;
        double p1;                              // MPa; 0: from the bubble point at tK
        double p2;                              // MPa
        const tav::test::cubic::Component* own; // compare with the own SRK (else the printed v)
    };
    namespace cubic = tav::test::cubic;
    const Case cases[] = {
        {"PC3", "propane", 44.097, 300.0, 0.0, 5.0, nullptr},
        {"PC3H", "propane", 44.097, 320.0, 0.0, 10.0, nullptr},
        {"PC4", "n-butane", 58.123, 300.0, 0.0, 5.0, nullptr},
        {"PC6", "n-hexane", 86.177, 300.0, 0.0, 5.0, nullptr},
        {"PC2", "ethane", 30.070, 250.0, 0.0, 10.0, nullptr},
        {"PC6S", "n-hexane", 86.177, 300.0, 0.5, 5.0, nullptr},
        {"PC3C", "propane", 44.097, 360.0, 4.0, 15.0, &cubic::Propane},
    };
    constexpr double BtuPerPsiaFt3 = 144.0 / 778.169, PsiaPerMPa = 145.0377;
    constexpr int Steps = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string head =
            std::string("job ") + c.name + "\ncomponents " + c.component + "\nmodel SRK SRK\n";
        char line[600];
        // The pump's inlet: the bubble-point liquid of a drum (stream 3), or the feed itself.
        std::string body;
        int inlet = 1;
        if (c.p1 > 0.0) {
            std::snprintf(line, sizeof line, "stream 1 T %.2fK P %.3fMPa flows 100\n", c.tK, c.p1);
            body = line;
        } else {
            std::snprintf(line, sizeof line,
                          "stream 1 T %.2fK P 40MPa flows 100\n"
                          "unit 1 FLAS in 1 out 2 3 set 2=4 3=0 4=%.2fK\n",
                          c.tK, c.tK);
            body = line;
            inlet = 3;
        }
        std::snprintf(line, sizeof line, "unit 5 PUMP in %d out 4 set 2=%.3fMPa 4=1\n", inlet,
                      c.p2);
        body += line;
        writeJob(c.name, head + body);
        ASSERT_EQ(run(), 0) << log;
        auto s = streams();
        ASSERT_EQ(s.count(inlet), 1u);
        ASSERT_EQ(s.count(4), 1u);
        const double p1 = s.at(inlet).pressure; // psia
        const double t2 = s.at(4).temperature / 1.8;
        ASSERT_GT(t2, c.tK);
        // The outlet taken back isentropically, and the liquid along the pump's path.
        std::string job = head + body;
        std::snprintf(line, sizeof line, "unit 6 FLAS in 4 out 5 6 set 2=6 3=%.5f\n", p1);
        job += line;
        const double pLo = p1 / PsiaPerMPa;
        for (int k = 0; k <= Steps; ++k) {
            // (The first state a little above the inlet's pressure: at its bubble point the
            // drum would print a share of vapour.)
            const double P = pLo + (c.p2 - pLo) * std::max(double(k), 0.02) / Steps;
            const double T = c.tK + (t2 - c.tK) * k / Steps;
            std::snprintf(line, sizeof line,
                          "stream %d T %.4fK P %.4fMPa flows 100\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%.4fK 4=%.4fMPa\n",
                          11 + k, T, P, 11 + k, 11 + k, 111 + k, 211 + k, T, P);
            job += line;
        }
        writeJob(c.name, job);
        ASSERT_EQ(run(), 0) << log;
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
        EXPECT_EQ(summary.find("second law"), std::string::npos) << summary;
        s = streams();
        ASSERT_EQ(s.count(5) + s.count(6), 2u);
        const SBUFFER& back = s.at(6).total_flow > s.at(5).total_flow ? s.at(6) : s.at(5);
        EXPECT_NEAR(back.temperature / 1.8, c.tK, 0.05) << "rise " << t2 - c.tK << " K";
        ASSERT_TRUE(tav::readFile(folder + "/" + c.name + ".doc", report)) << log;
        const double power = tav::test::printedNumber(report, "Shaft power  MMBtu/h");
        const auto rho = tav::test::printedDensities(report);
        const cubic::Eos own({c.own ? *c.own : cubic::Propane}, {{0.0}}, false);
        double sum = 0.0;
        for (int k = 0; k <= Steps; ++k) {
            const double P = pLo + (c.p2 - pLo) * k / Steps;
            const double T = c.tK + (t2 - c.tK) * k / Steps;
            double v = 0.0; // ft3/lbmol
            if (c.own) {
                v = c.M / own.density({1.0}, T, P * 1e6) * 16.018463;
            } else {
                ASSERT_EQ(rho.count(11 + k), 1u) << k;
                v = c.M / rho.at(11 + k);
            }
            sum += (k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0) * v;
        }
        const double work =
            sum * (c.p2 - pLo) * PsiaPerMPa / Steps / 3.0 * BtuPerPsiaFt3 * 100.0 / 1e6;
        EXPECT_NEAR(power, work, (c.own ? 0.02 : 0.04) * work) << report;
    }
}

} // namespace compressedliquid
