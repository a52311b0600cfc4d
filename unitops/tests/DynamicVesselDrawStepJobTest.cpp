// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel of gas (15.708 ft3, 2 ft x 5 ft with flat heads) fed 10 lbmol/h of nitrogen at
/// 100 F and 10 lbmol/h of methane at 300 F and drawing through its vapour outlet, run as a user's
/// batch run ("VQ5 /R") with time steps below and far above the vapour space's time constant
/// (its volume over the draw's volume flow, 0.94 min at 1000 ft3/h): a volume draw settles where
/// it carries the feed, n = F V / Q, whatever the step; a molar or mass draw below the feed fills
/// the vessel by their difference. The pressures are those of a separate Peng-Robinson equation
/// at the held temperature and the molar volume the balance gives. A set molar draw of a
/// vessel fed another component carries the stirred tank's mean over one long step.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_draw_step_test {

using DynamicVesselDrawStep = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

TEST_F(DynamicVesselDrawStep, SettlesWhereItsDrawCarriesWhatIsFedAtAnyStep)
{
    namespace cubic = tav::test::cubic;
    // Nitrogen and methane (Tc K, Pc Pa, acentric factor, molar mass g/mol), interaction 0.03.
    const cubic::Eos pr({{126.2, 3.394e6, 0.039, 28.013}, {190.56, 4.599e6, 0.011, 16.043}},
                        {{0.0, 0.03}, {0.03, 0.0}}, true);
    const cubic::Vec half {0.5, 0.5};
    constexpr double Ft3 = 0.028316847, Lbmol = 453.59237, Psia = 6894.757;
    const double T = (100.0 + 459.67) / 1.8; // K
    const double V = M_PI * 1.0 * 1.0 * 5.0; // ft3
    // The charge: the 50/50 gas filling the vessel at 100 F and 100 psia.
    const double n0 = V * Ft3 * pr.density(half, T, 100.0 * Psia) / (22.028e-3) / Lbmol;
    // The pressure [psia] of n lbmol of the 50/50 gas in the vessel at 100 F.
    const auto pressure = [&](double n) {
        cubic::Vec lnf;
        return pr.atVolume(half, T, V / n * Ft3 / Lbmol, lnf) / Psia;
    };
    struct Case
    {
        const char* name;
        const char* set; ///< the thermal mode and the vapour draw
        const char* step;
        double n; ///< lbmol held at 30 min, NaN where its temperature is not held, 0 emptied
    };
    const double nan = std::nan("");
    // 1000 ft3/h carrying 20 lbmol/h: 50 ft3/lbmol, 0.31416 lbmol held. 19 lbmol/h (or its
    // 418.53 lb/h of the 50/50 gas, 22.028 lb/lbmol) keeps 1 lbmol/h: 0.5 lbmol more in 30 min.
    const Case cases[] = {
        {"held, volume, step 0.25", "2=3 23=100F 32=2 33=1000", "0.25", V / 50.0},
        {"held, volume, step 5", "2=3 23=100F 32=2 33=1000", "5", V / 50.0},
        // One step of 30 min, 32 time constants: it settles within it as over shorter steps.
        {"held, volume, one step", "2=3 23=100F 32=2 33=1000", "30", V / 50.0},
        {"held, molar, step 5", "2=3 23=100F 32=0 33=19", "5", n0 + 0.5},
        {"held, mass, step 5", "2=3 23=100F 32=1 33=418.532", "5", n0 + 0.5},
        // Asking 1000 lbmol/h of 20 fed, it is swept empty and passes its feed, at 100 F.
        {"held, molar above the feed", "2=3 23=100F 32=0 33=1000", "5", 0.0},
        {"adiabatic, volume, step 0.25", "2=1 3=0 32=2 33=1000", "0.25", nan},
        {"adiabatic, volume, step 5", "2=1 3=0 32=2 33=1000", "5", nan},
    };
    double adiabaticT = nan;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(
            std::string("components nitrogen methane\nmodel PR PR\n"
                        "stream 1 T 100F P 500psia flows 10 0\n"
                        "stream 2 T 300F P 500psia flows 0 10\n"
                        "unit 1 DVSL in 1 2 out 3 4 set 16=2ft 17=5ft 19=3 26=7 ") +
            c.set + "\ncharge 1 T 100F P 100psia vf 1 flows 0.5 0.5\ndynamic\nsegment 30 step " +
            c.step + "\n");
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const double tF = reported(report, "Vessel temperature  F");
        const double p = reported(report, "Vessel pressure reached  psia");
        if (c.n == 0.0) {
            // Within its first step, once the 980 lbmol/h drawn beyond the feed took its n0
            // (the internal step it empties in ends it).
            const double emptied = reported(summary, "Dynamic vessel 1 is empty at ");
            EXPECT_GE(emptied, 0.98 * 60.0 * n0 / 980.0) << summary;
            EXPECT_LT(emptied, 5.0) << summary;
            EXPECT_NEAR(tF, 100.0, 1e-3);
            // Its vapour outlet (the report's first stream table, third column) at 100 F.
            const std::size_t row = report.find("Temperature F", report.find("Stream ID"));
            ASSERT_NE(row, std::string::npos) << report;
            double t1 = 0.0, t2 = 0.0, t3 = 0.0;
            std::sscanf(report.c_str() + row + 13, "%lf %lf %lf", &t1, &t2, &t3);
            EXPECT_NEAR(t3, 100.0, 1e-3);
            continue;
        }
        // Fed more than it draws, it never empties.
        EXPECT_EQ(summary.find("is empty"), std::string::npos) << summary;
        if (!std::isnan(c.n)) {
            // Held at 100 F, it prints 100 F; its pressure is its holdup's there.
            EXPECT_NEAR(tF, 100.0, 1e-3);
            EXPECT_NEAR(p, pressure(c.n), 2e-3 * pressure(c.n));
            continue;
        }
        // Adiabatic, its temperature is its balance's, the same at either step; the volume
        // draw still carries 20 lbmol/h at 50 ft3/lbmol at that temperature.
        if (std::isnan(adiabaticT))
            adiabaticT = tF;
        EXPECT_NEAR(tF, adiabaticT, 0.05);
        cubic::Vec lnf;
        const double at = pr.atVolume(half, (tF + 459.67) / 1.8, 50.0 * Ft3 / Lbmol, lnf) / Psia;
        EXPECT_NEAR(p, at, 2e-3 * at);
    }
}

/// The column-th value of the row label of the report's first stream table.
double streamValue(const std::string& report, const std::string& label, int column)
{
    const std::size_t table = report.find("Stream ID");
    const std::size_t row = report.find(label, table);
    if (table == std::string::npos || row == std::string::npos)
        return std::nan("");
    std::istringstream in(report.substr(row + label.size(), 120));
    double v = std::nan("");
    for (int k = 0; k < column; ++k)
        in >> v;
    return v;
}

// A vessel held at 100 F holding n lbmol of one component, fed F lbmol/h of another and drawing
// F lbmol/h (flow type 0) keeps n: the feed's share of the holdup is 1 - exp(-F t / n), and the
// draw over [0, t] carries its mean, 1 - (1 - e^-a) / a with a = F t / n. Over one 60-min step:
// - gas: methane in 125.664 ft3 (4 ft x 10 ft, flat heads) at 300 psia, n by Peng-Robinson
//   computed here (about 6.53 lbmol), fed 10 lbmol/h of ethane, drawn by its vapour outlet;
// - liquid: 65.278 lbmol of n-heptane in a liquid-only vessel, fed 100 lbmol/h of n-hexane,
//   drawn by its liquid outlet.
// - one fluid: carbon dioxide at 2000 psia in the same vessel, n by Peng-Robinson computed here
//   (about 132.2 lbmol), fed 200 lbmol/h of ethane: above both critical temperatures the holdup
//   is a gas that fills the vessel (its vapour space the vessel's 125.664 ft3), which its vapour
//   outlet draws; a = 1.513, 0.4846 of ethane (carbon dioxide 44.010 g/mol).
// The gas and the liquid both a = 1.532: 0.4883 of the feed's component. The drawn stream's mass
// flow gives the share (methane 16.043, ethane 30.070, n-hexane 86.177, n-heptane 100.204 g/mol). A
// draw of the holdup as each internal step starts (a tenth of n / F) carries 0.4777.
TEST_F(DynamicVesselDrawStep, SetDrawCarriesTheStirredTanksMeanOverALongStep)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({cubic::Methane}, {{0.0}}, true);
    const double T = (100.0 - 32.0) / 1.8 + 273.15;
    std::vector<double> lnphi;
    double Z = 0.0;
    pr.lnphi({1.0}, T, 300.0 * cubic::PaPerPsia, 1, lnphi, Z);
    const double ft3 = 0.3048 * 0.3048 * 0.3048, lbmol = 453.59237;
    const double nGas =
        300.0 * cubic::PaPerPsia * 3.14159265358979 * 40.0 * ft3 / (Z * cubic::R * T) / lbmol;
    // Poling, Prausnitz and O'Connell (2001), App. A.
    constexpr cubic::Component CarbonDioxide {304.12, 7.374e6, 0.225, 44.010};
    const cubic::Eos prCO2({CarbonDioxide}, {{0.0}}, true);
    prCO2.lnphi({1.0}, T, 2000.0 * cubic::PaPerPsia, 1, lnphi, Z);
    const double nFluid =
        2000.0 * cubic::PaPerPsia * 3.14159265358979 * 40.0 * ft3 / (Z * cubic::R * T) / lbmol;
    struct Case
    {
        const char* name;
        std::string job;
        int column; ///< the drawn stream's in the report's stream table
        double F, n, Mfeed, Mheld;
    };
    const Case cases[] = {
        {"gas",
         "components methane ethane\nmodel PR PR\nstream 1 T 100F P 600psia flows 0 10\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=559.67 16=4 17=10 19=3 32=0 33=10 26=7\n"
         "charge 1 T 100F P 300psia flows 1 0\n",
         2, 10.0, nGas, 30.070, 16.043},
        {"liquid",
         "components n-hexane n-heptane\nmodel PR PR\nstream 1 T 100F P 50psia flows 100 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=559.67 6=50 64=1 16=4 17=20 19=3 26=0 29=100 "
         "32=0 33=0\ncharge 1 level T 100F P 50psia vf 0 flows 0 65.278\n",
         3, 100.0, 65.278, 86.177, 100.204},
        {"one fluid",
         "components carbon_dioxide ethane\nmodel PR PR\nstream 1 T 100F P 6000psia flows 0 200\n"
         "unit 1 DVSL in 1 out 2 3 set 2=3 23=559.67 16=4 17=10 19=3 32=0 33=200 26=7\n"
         "charge 1 T 100F P 2000psia flows 1 0\n",
         2, 200.0, nFluid, 30.070, 44.010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(c.job + "dynamic\nsegment 60 step 60\n"), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const double a = c.F * 1.0 / c.n;
        const double share = 1.0 - (1.0 - std::exp(-a)) / a;
        const double mass = streamValue(report, "Mass flow lb/h", c.column);
        const double drawnShare = (mass / c.F - c.Mheld) / (c.Mfeed - c.Mheld);
        EXPECT_NEAR(drawnShare, share, 0.002) << report;
        if (std::string(c.name) == "one fluid") {
            // The vessel ends full of the gas: its vapour space is the vessel's volume.
            const std::size_t at = report.find("Vapour-space volume  ft3");
            ASSERT_NE(at, std::string::npos) << report;
            EXPECT_NEAR(std::stod(report.substr(at + 24, 30)), 125.664, 1e-2) << report;
        }
    }
}

/// The overall cells (molar flow, mass flow, temperature, pressure, enthalpy) of stream `id` in
/// the job's STREAMS.CSV; empty where it is not there.
std::vector<double> csvStream(const std::string& table, int id)
{
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        if (cells.size() < 7 || cells[1] != std::to_string(id))
            continue;
        std::vector<double> values;
        for (int k = 2; k <= 6; ++k)
            values.push_back(cells[std::size_t(k)].empty() ? std::nan("")
                                                           : std::stod(cells[std::size_t(k)]));
        return values;
    }
    return {};
}

// Nitrogen held at 80.33 F (540 R) in 100.53 ft3 (4 ft x 8 ft, flat heads), filled at 500 psia
// and fed nothing, its vapour drawn 300 lb/h (10.7092 lbmol/h) for 30 min: 5.3546 of its
// 8.770 lbmol leave and its pressure falls to 195.9 psia (Peng-Robinson worked here). The heat
// that held the temperature is the balance's, internal energy U = n h - P V, with the integral
// of what the draw carried (the ideal gas's enthalpy the same for every mole):
//   Q = n1 h_dep(P1) - n0 h_dep(P0) - (P1 - P0) V + integral of h_dep(P(n)) dn drawn,
// 6040 Btu in one step of 30 min as in minute steps (the draw at each step's end's state would
// book 6212 in one step). The draw leaves at the vessel's pressure with the mean enthalpy of
// what it drew over the step, in the state that has there: 75.8 F over the one step, 4.5 F
// below the vessel it left, a fraction of a degree over a minute's step.
TEST_F(DynamicVesselDrawStep, HeldVesselsPartialDrawLeavesAtTheHeldTemperature)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({cubic::Nitrogen}, {{0.0}}, true);
    constexpr double Ft3 = 0.028316847, Lbmol = 453.59237, Psia = 6894.757293168361;
    constexpr double JPerBtu = 1055.056;
    const double T = 540.0 / 1.8;            // K
    const double V = M_PI * 4.0 * 8.0 * Ft3; // m3
    const double rate = 300.0 / 28.0134;     // lbmol/h
    // The pressure [Pa] of n mol in the vessel, and the enthalpy departure [J/mol] there.
    const auto pressure = [&](double n) {
        cubic::Vec lnf;
        return pr.atVolume({1.0}, T, V / n, lnf);
    };
    const auto departure = [&](double P) {
        double H = 0.0, S = 0.0, Z = 0.0;
        pr.departure({1.0}, T, P, H, S, Z);
        return H;
    };
    double H0 = 0.0, S0 = 0.0, Z0 = 0.0;
    const double P0 = 500.0 * Psia;
    pr.departure({1.0}, T, P0, H0, S0, Z0);
    const double n0 = P0 * V / (Z0 * cubic::R * T); // mol
    const double n1 = n0 - rate * 0.5 * Lbmol;
    const double P1 = pressure(n1);
    EXPECT_NEAR(n0 / Lbmol, 8.770, 0.005);
    EXPECT_NEAR(P1 / Psia, 195.86, 0.05);
    for (const int steps : {1, 30}) {
        SCOPED_TRACE(steps);
        constexpr int Shares = 3000;
        const double w = rate * 0.5 / Shares * Lbmol;
        double Q = n1 * departure(P1) - n0 * H0 - (P1 - P0) * V;
        for (int k = 0; k < Shares; ++k)
            Q += w * departure(pressure(n0 - (k + 0.5) * w));
        Q /= JPerBtu;
        std::ostringstream job;
        job << "components nitrogen\nmodel 9 5\nstream 1 T 80.33F P 500psia flows 0\n"
               "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=4 17=8 18=0 19=3 26=7 32=1 33=300\n"
               "charge 1 T 80.33F P 500psia vf 1 flows 1\ndynamic\nsegment 30 step "
            << 30 / steps << "\n";
        ASSERT_EQ(runProgramFresh(job.str()), 0) << log;
        std::string table;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", table)) << log;
        const std::vector<double> out = csvStream(table, 2);
        ASSERT_EQ(out.size(), 5u) << table;
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        const double held = double(r.total[0]);
        EXPECT_NEAR(held, n1 / Lbmol, 1e-3 * held);
        EXPECT_NEAR(out[0], rate, 1e-3 * rate) << table;
        EXPECT_NEAR(out[3], P1 / Psia, 1e-3 * P1 / Psia) << table;
        EXPECT_NEAR(r.T, 540.0, 1e-3);
        EXPECT_NEAR(r.P, out[3], 1e-3 * r.P);
        // The draw carries the mean departure over the last step's share of the holdup drawn,
        // against the holdup's molar enthalpy at the end, within the print's digits.
        const double nStart = n0 - rate * 0.5 * Lbmol * (steps - 1) / steps;
        double meanDeparture = 0.0;
        for (int k = 0; k < Shares; ++k)
            meanDeparture += departure(pressure(nStart - (k + 0.5) * (nStart - n1) / Shares));
        meanDeparture /= Shares;
        const double moved = (meanDeparture - departure(P1)) * Lbmol / JPerBtu;
        EXPECT_NEAR(out[4] * 1e6 / out[0], double(r.H) / held + moved, 0.1) << table;
        // Its temperature is that enthalpy's at the end's pressure: 75.8 F over the one step,
        // within 0.2 F of the vessel's over the last of the minute steps.
        EXPECT_NEAR(out[2], steps == 1 ? 75.8 : 80.2, steps == 1 ? 0.3 : 0.15) << table;
        EXPECT_NEAR(double(r.params[49]), Q, 3e-3 * Q);
    }
}

// Nitrogen held at 100 F in 1570.80 ft3 (10 ft x 20 ft, flat heads), charged with 50 lbmol at 190
// psia, fed 100 lbmol/h from 1000 psia and drawing 50 lbmol/h of gas: it holds n(t) = 50 + 50 t
// lbmol (t in h) and its pressure rises to 379.8 psia in the hour. Each mole leaves at 100 F and
// the pressure of its instant, so the draw over a step carries the mean over the step of
// h(100 F, P(t)), and it leaves at the vessel's pressure in the state that enthalpy has there;
// the heat that holds the temperature is, by the balance of the vessel (internal energy
// U = n h - P V),
//   Q = U(100) - U(50) - 100 lbmol h(100 F, 1000 psia) + 50 lbmol/h integral of h(100 F, P(t)) dt,
// the same whatever the step. Peng-Robinson here (residual enthalpy from its own a(T)); the ideal
// part is the same at one temperature, so enthalpies differ by residuals alone, and the run's own
// feed enthalpy is the basis. Hand values: P(end) 379.84 psia; h(P) - h(1000 psia) at 100 F:
// 108.28 Btu/lbmol at 379.84 psia, 126.58 over the hour (mean); Q = -0.04515 MMBtu (with the draw
// at the end's state throughout it would be -0.04607). A closed vapour outlet passes only a trace,
// which carries the vessel's own state.
TEST_F(DynamicVesselDrawStep, HeldGasDrawLeavesInTheHeldStateAndTheHeatBooksIt)
{
    namespace cubic = tav::test::cubic;
    constexpr double Rg = 8.314462618, Lbmol = 453.59237, Psia = 6894.757;
    constexpr double Ft3 = 0.028316847, JPerMolToBtuPerLbmol = Lbmol / 1055.056;
    const cubic::Component n2 = cubic::Nitrogen;
    const double T = (100.0 + 459.67) / 1.8;
    const double V = 3.14159265358979 * 25.0 * 20.0 * Ft3; // m3
    const double kappa = 0.37464 + 1.54226 * n2.omega - 0.26992 * n2.omega * n2.omega;
    const double ac = 0.45724 * Rg * Rg * n2.Tc * n2.Tc / n2.Pc, b = 0.07780 * Rg * n2.Tc / n2.Pc;
    const double sq = 1.0 + kappa * (1.0 - std::sqrt(T / n2.Tc));
    const double a = ac * sq * sq, dadT = -ac * kappa * sq / std::sqrt(T * n2.Tc);
    // The pressure [Pa] of n lbmol in the vessel, and the residual enthalpy [Btu/lbmol] at P.
    const auto pressure = [&](double n) {
        const double v = V / (n * Lbmol);
        return Rg * T / (v - b) - a / (v * v + 2.0 * b * v - b * b);
    };
    const auto residual = [&](double P) {
        const double A = a * P / (Rg * Rg * T * T), B = b * P / (Rg * T);
        double Z = 1.0;
        for (int k = 0; k < 100; ++k) { // the gas root, by Newton from the ideal gas
            const double f = Z * Z * Z - (1.0 - B) * Z * Z + (A - 3.0 * B * B - 2.0 * B) * Z -
                             (A * B - B * B - B * B * B);
            const double d = 3.0 * Z * Z - 2.0 * (1.0 - B) * Z + (A - 3.0 * B * B - 2.0 * B);
            Z -= f / d;
        }
        const double L =
            std::log((Z + (1.0 + std::sqrt(2.0)) * B) / (Z + (1.0 - std::sqrt(2.0)) * B));
        return (Rg * T * (Z - 1.0) + (T * dadT - a) / (2.0 * std::sqrt(2.0) * b) * L) *
               JPerMolToBtuPerLbmol;
    };
    const double rFeed = residual(1000.0 * Psia);
    // The mean over [t0, 1] h of h(P(t)) - h(1000 psia) [Btu/lbmol], Simpson's rule.
    const auto meanDrawn = [&](double t0) {
        constexpr int N = 200;
        double s = 0.0;
        for (int k = 0; k <= N; ++k) {
            const double t = t0 + (1.0 - t0) * k / N;
            s += (k == 0 || k == N ? 1.0 : k % 2 ? 4.0 : 2.0) * residual(pressure(50.0 + 50.0 * t));
        }
        return s / (3.0 * N) - rFeed;
    };
    // U(n) - n h(1000 psia) [Btu]: n (h_res(P) - h_res(1000 psia)) - P V.
    const auto energy = [&](double n) {
        const double P = pressure(n);
        return n * (residual(P) - rFeed) - P * V / 1055.056;
    };
    const double Pend = pressure(100.0) / Psia;
    const double Qhand = (energy(100.0) - energy(50.0) + 50.0 * meanDrawn(0.0)) * 1e-6;
    EXPECT_NEAR(Pend, 379.84, 0.05);
    EXPECT_NEAR(Qhand, -0.04515, 0.0001);
    for (const double step : {60.0, 5.0, 0.5}) {
        SCOPED_TRACE(step);
        std::ostringstream job;
        job << "components nitrogen\nmodel PR PR\ndynamic\n"
               "stream 1 T 100F P 1000psia flows lbmol/h 100\n"
               "unit 1 DVSL in 1 out 2 3 set 2=3 23=100F 16=10 17=20 19=3 26=7 32=0 33=50\n"
               "charge 1 T 100F P 190psia flows 50\nsegment 60 step "
            << step << "\n";
        ASSERT_EQ(runProgramFresh(job.str()), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const double hFeed = streamValue(report, "Enthalpy MMBtu/h", 1) * 1e6 / 100.0;
        EXPECT_NEAR(hFeed, -24.16, 0.01); // the basis: the feed at 100 F and 1000 psia
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), 100.0, 1e-3);
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), Pend, 2e-3 * Pend);
        // The heat since time zero is the balance's with the draw's integral, whatever the step.
        EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu"), Qhand, 0.0002);
        // The draw of the last step carries the mean of what left over it, at 100 F: it leaves
        // at 100 F and the pressure between the step's start and end whose enthalpy that is.
        const double drawn = 50.0 * (hFeed + meanDrawn(1.0 - step / 60.0)) * 1e-6;
        EXPECT_NEAR(streamValue(report, "Enthalpy MMBtu/h", 2), drawn, 0.005 * drawn) << report;
        // It leaves at the vessel's pressure in the state that enthalpy has there: above 100 F
        // by what the early, lower pressures' larger enthalpy carries (2.5 F over the hour).
        EXPECT_NEAR(streamValue(report, "Pressure psia", 2), Pend, 2e-3 * Pend);
        const double Tout = streamValue(report, "Temperature F", 2);
        EXPECT_GE(Tout, 100.0 - 0.01);
        EXPECT_LE(Tout, 100.0 + 3.0 * step / 60.0 + 0.01);
    }
    // Closed, the vapour outlet's trace is the vessel's gas at 100 F, over one long step too:
    // 150 lbmol at the hour's end.
    const double Pclosed = pressure(150.0) / Psia;
    for (const double step : {60.0, 5.0}) {
        SCOPED_TRACE(step);
        std::ostringstream job;
        job << "components nitrogen\nmodel PR PR\ndynamic\n"
               "stream 1 T 100F P 1000psia flows lbmol/h 100\n"
               "unit 1 DVSL in 1 out 2 3 set 2=3 23=100F 16=10 17=20 19=3 26=7 32=0 33=0\n"
               "charge 1 T 100F P 190psia flows 50\nsegment 60 step "
            << step << "\n";
        ASSERT_EQ(runProgramFresh(job.str()), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Vessel pressure reached  psia"), Pclosed, 2e-3 * Pclosed);
        EXPECT_NEAR(streamValue(report, "Temperature F", 2), 100.0, 0.01) << report;
        EXPECT_NEAR(streamValue(report, "Pressure psia", 2), Pclosed, 2e-3 * Pclosed);
    }
}

} // namespace dynamic_vessel_draw_step_test
