// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Organic liquids far above their vapour pressure as a user's run has them: propane, n-hexane
/// and toluene written by tavjob and run with "VQ5 <job> /R", their printed densities held
/// against the tests' own Helmholtz equations of state of these fluids, and a pump's shaft
/// power against the integral of v dP on the own equation.
#include "engine/tests/ProgramJobRun.h"
#include "testing/ReferenceTable.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace compressedliquid {

constexpr double LiquidKgM3PerLbFt3 = 16.018463;

/// A fluid's residual Helmholtz energy a(tau, delta) / RT as the published equations write it:
/// polynomial terms n d^d t^t, exponential terms n d^d t^t exp(-d^l) and Gaussian bell-shaped
/// terms n d^d t^t exp(-eta (d - eps)^2 - beta (t - gamma)^2), with d = rho / rho_c and
/// t = T_c / T.
struct HelmholtzFluid
{
    struct Term
    {
        double n, d, t, l = 0.0, eta = 0.0, beta = 0.0, gamma = 0.0, eps = 0.0;
    };
    double Tc, rhoc, M, R; ///< K, mol/m3, g/mol, J/(mol K)
    std::vector<Term> polynomial, exponential, gaussian;

    /// The pressure [Pa] at T [K] and the molar density rho [mol/m3]: rho R T (1 + d da/dd).
    double pressure(double T, double rho) const
    {
        const double d = rho / rhoc, t = Tc / T;
        double s = 0.0;
        for (const Term& k : polynomial)
            s += k.n * k.d * std::pow(d, k.d) * std::pow(t, k.t);
        for (const Term& k : exponential)
            s += k.n * std::pow(d, k.d) * std::pow(t, k.t) * std::exp(-std::pow(d, k.l)) *
                 (k.d - k.l * std::pow(d, k.l));
        for (const Term& k : gaussian)
            s += k.n * std::pow(d, k.d) * std::pow(t, k.t) *
                 std::exp(-k.eta * (d - k.eps) * (d - k.eps) -
                          k.beta * (t - k.gamma) * (t - k.gamma)) *
                 (k.d - 2.0 * k.eta * d * (d - k.eps));
        return rho * R * T * (1.0 + s);
    }
    /// The liquid's molar density [mol/m3] at T [K] and P [Pa], by Newton's method from a dense
    /// start (three times the critical density).
    double liquidDensity(double T, double P) const
    {
        double rho = 3.0 * rhoc;
        for (int k = 0; k < 100; ++k) {
            const double h = 1e-6 * rho;
            const double slope = (pressure(T, rho + h) - pressure(T, rho - h)) / (2.0 * h);
            const double step = (pressure(T, rho) - P) / slope;
            rho -= step;
            if (std::abs(step) < 1e-12 * rho)
                break;
        }
        return rho;
    }
    /// The same in kg/m3.
    double liquidKgM3(double T, double P) const { return liquidDensity(T, P) * M * 1e-3; }
};

/// Propane: Lemmon, McLinden and Wagner, J. Chem. Eng. Data 54 (2009) 3141, Table 4.
const HelmholtzFluid Propane {369.89,
                              5000.0,
                              44.09562,
                              8.314472,
                              {{0.42910051e-1, 4, 1.0},
                               {0.17313671e1, 1, 0.33},
                               {-0.24516524e1, 1, 0.8},
                               {0.34157466, 2, 0.43},
                               {-0.46047898, 2, 0.9}},
                              {{-0.66847295, 1, 2.46, 1},
                               {0.20889705, 3, 2.09, 1},
                               {0.19421381, 6, 0.88, 1},
                               {-0.22917851, 6, 1.09, 1},
                               {-0.60405866, 2, 3.25, 2},
                               {0.66680654e-1, 3, 4.62, 2}},
                              {{0.17534618e-1, 1, 0.76, 0, 0.963, 2.33, 0.684, 1.283},
                               {0.33874242, 1, 2.50, 0, 1.977, 3.47, 0.829, 0.6936},
                               {0.22228777, 1, 2.75, 0, 1.917, 3.15, 1.419, 0.788},
                               {-0.23219062, 2, 3.05, 0, 2.307, 3.19, 0.817, 0.473},
                               {-0.92206940e-1, 2, 2.55, 0, 2.546, 0.92, 1.500, 0.8577},
                               {-0.47575718, 4, 8.40, 0, 3.28, 18.8, 1.426, 0.271},
                               {-0.17486824e-1, 1, 6.75, 0, 14.6, 547.8, 1.093, 0.948}}};

/// n-Hexane: the short equation of Span and Wagner, Int. J. Thermophys. 24 (2003) 41.
const HelmholtzFluid Hexane {507.82,
                             233.18 / 86.177 * 1000.0,
                             86.177,
                             8.31451,
                             {{0.10553238013661e1, 1, 0.25},
                              {-0.26120615890629e1, 1, 1.125},
                              {0.76613882967260, 1, 1.5},
                              {-0.29770320622459, 2, 1.375},
                              {0.11879907733358, 3, 0.25},
                              {0.27922861062617e-3, 7, 0.875}},
                             {{0.46347589844105, 2, 0.625, 1},
                              {0.11433196980297e-1, 5, 1.75, 1},
                              {-0.48256968738131, 1, 3.625, 2},
                              {-0.093750558924659, 4, 3.625, 2},
                              {-0.0067273247155994, 3, 14.5, 3},
                              {-0.0051141583585428, 4, 12.0, 3}},
                             {}};

/// Toluene: the short equation of Lemmon and Span, J. Chem. Eng. Data 51 (2006) 785.
const HelmholtzFluid Toluene {591.75,
                              291.98665298 / 92.13842 * 1000.0,
                              92.13842,
                              8.314472,
                              {{0.96464, 1, 0.25},
                               {-2.7855, 1, 1.125},
                               {0.86712, 1, 1.5},
                               {-0.18860, 2, 1.375},
                               {0.11804, 3, 0.25},
                               {0.00025181, 7, 0.875}},
                              {{0.57196, 2, 0.625, 1},
                               {-0.029287, 5, 1.75, 1},
                               {-0.43351, 1, 3.625, 2},
                               {-0.12540, 4, 3.625, 2},
                               {-0.028207, 3, 14.5, 3},
                               {0.014076, 4, 12.0, 3}},
                              {}};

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

} // namespace compressedliquid
