// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetic reactor in jobs written by tavjob and run by the program without a window
/// ("VQ5 <job> /R"): first- and second-order liquid reactions in the stirred tank and the tube
/// against their closed forms, the adiabatic reversible isomerisation of n-butane against the
/// data and design equations of Fogler's example, a tube sized for a conversion, its profile
/// file, and the failures that must never look converged.
#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/props/LiquidVolume.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "services/StreamHistoryRecords.h"
#include "testing/job/JobRun.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kinetic_reactor_test {

using KineticJob = tav::test::JobRun;

// Parameter positions of the kinetic reactor.
constexpr int Temperature = 7, Duty = 8, Volume = 9, Converged = 39, HeatOfReaction = 33;

/// Gas constant of the rate law's Arrhenius term [Btu/(lbmol R)] and of the volumes
/// [psia ft3/(lbmol R)].
constexpr double RBtu = 1.987, Rv = 10.73;
/// 1 kJ/kmol in Btu/lbmol: (1/1.05506 Btu) / (2.20462 lbmol).
constexpr double BtuPerLbmolPerKJPerKmol = 1.0 / 1.05506 / 2.20462262;
constexpr double Ft3PerM3 = 35.3146667, LbmolPerKmol = 2.20462262;

/// Volumetric flow [ft3/h] of the liquid flows at (T, P) from the job's liquid molar volume.
double liquidFlow(const SBUFFER& s)
{
    std::vector<float> x(200, 0.0f);
    double total = 0.0;
    for (int i = 0; i < nc; ++i)
        total += s.comp_flow[i];
    for (int i = 0; i < nc; ++i)
        x[std::size_t(i)] = float(s.comp_flow[i] / total);
    float Z = 0.0f;
    densl(x.data(), s.temperature, s.pressure, &Z);
    return total * Z * Rv * s.temperature / s.pressure;
}

std::string feed(int id, double T, double P, const std::vector<double>& flows)
{
    std::string s = "stream " + std::to_string(id) + " T " + std::to_string(T) + " P " +
                    std::to_string(P) + " flows";
    for (double v : flows)
        s += " " + std::to_string(v);
    return s + "\n";
}

/// The records of the plug-flow profile file of the unit: position, T, P, total flow and the
/// mole fractions.
std::vector<std::vector<double>> profileOf(short unit)
{
    std::vector<std::vector<double>> out;
    std::FILE* f = KVDIRfopen(unit, "X", "r");
    if (!f)
        return out;
    int points = 0;
    if (std::fscanf(f, "%d", &points) == 1)
        for (int p = 0; p < points; ++p) {
            std::vector<double> r(std::size_t(4 + nc));
            bool ok = true;
            for (double& v : r)
                ok = ok && std::fscanf(f, "%lf", &v) == 1;
            if (!ok)
                break;
            out.push_back(r);
        }
    std::fclose(f);
    return out;
}

// Components: n-heptane (solvent), n-pentane, isopentane, toluene, benzene, p-xylene.
constexpr const char* Solutions = "components 58 34 35 125 124 129\nmodel SRK SRK\n";
constexpr int Heptane = 1, Pentane = 2, Isopentane = 3, Toluene = 4, Benzene = 5, Xylene = 6;

TEST_F(KineticJob, FirstAndSecondOrderLiquidReactionsMeetTheirClosedForms)
{
    // Dilute reactants in 100 lbmol/h of n-heptane at 298.15 K and 100 psia (all liquid): the
    // solutes keep the volumetric flow constant along the tube to parts in 10^4.
    const double T = 536.67, P = 100.0;
    const std::string d =
        std::string(Solutions) +
        // A -> B, n-pentane to isopentane, first order, k = 1.5 1/h (lbmol, ft3, h),
        // isothermal, 30 ft3.
        feed(1, T, P, {100, 1, 0, 0, 0, 0}) +
        "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 9=30 17=1e-9\n" +
        "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n" + feed(3, T, P, {100, 1, 0, 0, 0, 0}) +
        "unit 2 KREA in 3 out 4 set 2=2 3=0 4=1 9=30 15=40 17=1e-5\n" +
        "reaction 2 A 1.5 E 0 nu 2=-1 3=1\n" +
        // 2 A -> B + C, toluene to benzene and p-xylene, second order in toluene, in kmol, m3,
        // minutes and kJ: k = A exp(-E/RT) with E = 40000 kJ/kmol and A = 5.0e5 m3/(kmol min).
        feed(5, T, P, {100, 0, 0, 2, 0, 0}) +
        "unit 3 KREA in 5 out 6 set 2=1 3=0 4=1 9=35 17=1e-9 21=1 22=4 23=1 24=1\n" +
        "reaction 3 A 5.0e5 E 40000 nu 4=-2 5=1 6=1\n" + feed(7, T, P, {100, 0, 0, 2, 0, 0}) +
        "unit 4 KREA in 7 out 8 set 2=2 3=0 4=1 9=35 15=40 17=1e-5 21=1 22=4 23=1 24=1\n" +
        "reaction 4 A 5.0e5 E 40000 nu 4=-2 5=1 6=1\n";
    const int status = runProgram(d);
    EXPECT_EQ(status, 0) << log;

    // The liquid volume of the job's model against n-heptane's published density, 679.5 kg/m3
    // at 25 C (42.42 lb/ft3, CRC Handbook; M = 100.20): the volumetric flows below rest on it.
    const double heptaneOnly = 100.0 * 100.20 / 42.42;
    EXPECT_NEAR(liquidFlow(stream(1)), heptaneOnly * (1.0 + 116.1 / 147.5 / 100.0),
                0.03 * heptaneOnly);

    // Stirred tank, first order: F = F0 / (1 + k V / Q) with Q the outlet's volumetric flow.
    {
        const SBUFFER out = stream(2);
        const double Q = liquidFlow(out);
        const double F = 1.0 / (1.0 + 1.5 * 30.0 / Q);
        EXPECT_NEAR(out.comp_flow[Pentane - 1], F, 2e-3 * F);
        EXPECT_NEAR(out.comp_flow[Isopentane - 1], 1.0 - F, 2e-3 * F);
        EXPECT_NEAR(out.comp_flow[Heptane - 1], 100.0, 1e-4);
        EXPECT_EQ(unit(1).run_error, 0);
        EXPECT_EQ(param(1, Converged), 0.0);
        // Isothermal: the outlet at the reactor's temperature, the duty the change of the
        // streams' enthalpies, and the heat of reaction (from the heats of formation) the extent
        // times that of the isomerisation: ideal-gas heats of formation at 298.15 K of n-pentane
        // -146.76 and isopentane -153.70 kJ/mol (TRC Thermodynamic Tables).
        EXPECT_NEAR(out.temperature, T, 1e-3);
        const double Q1 = param(1, Duty), dH = out.enthalpy - stream(1).enthalpy;
        EXPECT_NEAR(Q1, dH, 2e-6 * std::fabs(stream(1).enthalpy) + 5.0);
        const double extent = 1.0 - F;
        const double heat = extent * (-153.70 + 146.76) * 1000.0 * BtuPerLbmolPerKJPerKmol;
        EXPECT_NEAR(param(1, HeatOfReaction), heat, 0.05 * std::fabs(heat));
    }
    // Tube, first order: F = F0 exp(-k V / Q).
    {
        const SBUFFER out = stream(4);
        const double Q = 0.5 * (liquidFlow(out) + liquidFlow(stream(3)));
        const double F = std::exp(-1.5 * 30.0 / Q);
        EXPECT_NEAR(out.comp_flow[Pentane - 1], F, 3e-3 * F);
        EXPECT_EQ(unit(2).run_error, 0);

        // Its profile file: 41 points, the feed first and the outlet last, each point on the
        // closed form at its volume.
        const auto prof = profileOf(2);
        ASSERT_EQ(prof.size(), 41u);
        EXPECT_NEAR(prof[0][0], 0.0, 1e-9);
        EXPECT_NEAR(prof[0][3], 101.0, 1e-3);
        EXPECT_NEAR(prof[0][3 + Pentane], 1.0 / 101.0, 1e-6);
        for (std::size_t p = 0; p < prof.size(); ++p) {
            const double Fp = std::exp(-1.5 * prof[p][0] / Q);
            EXPECT_NEAR(prof[p][3] * prof[p][3 + Pentane], Fp, 3e-3) << "point " << p;
        }
        EXPECT_NEAR(prof.back()[0], 30.0, 1e-3);
        EXPECT_NEAR(prof.back()[3 + Pentane] * prof.back()[3], out.comp_flow[Pentane - 1], 1e-5);
        EXPECT_NEAR(prof.back()[1], out.temperature, 0.01);
    }

    // The second-order constant as the rate law evaluates it: E in Btu/lbmol over 1.987 T.
    const double k = 5.0e5 * std::exp(-40000.0 * BtuPerLbmolPerKJPerKmol / (RBtu * T));
    // The rate of toluene is -2 k C^2. Stirred tank: F0 - F = 2 k V F^2 / Q^2 (V in m3, Q in
    // m3/min, F in kmol/min), the root of 2 k V F^2 / Q^2 + F - F0 = 0.
    const double V = 35.0 / Ft3PerM3, F0 = 2.0 / LbmolPerKmol / 60.0;
    {
        const SBUFFER out = stream(6);
        const double Q = liquidFlow(out) / Ft3PerM3 / 60.0;
        const double a = 2.0 * k * V / (Q * Q);
        const double F = (-1.0 + std::sqrt(1.0 + 4.0 * a * F0)) / (2.0 * a);
        EXPECT_NEAR(out.comp_flow[Toluene - 1], F * LbmolPerKmol * 60.0, 2e-3 * F0 * 132.3);
        const double reacted = 2.0 - out.comp_flow[Toluene - 1];
        EXPECT_NEAR(out.comp_flow[Benzene - 1], reacted / 2.0, 1e-5);
        EXPECT_NEAR(out.comp_flow[Xylene - 1], reacted / 2.0, 1e-5);
        EXPECT_EQ(unit(3).run_error, 0);
    }
    // Tube, second order: 1/F - 1/F0 = 2 k V / Q^2.
    {
        const SBUFFER out = stream(8);
        const double Q = 0.5 * (liquidFlow(out) + liquidFlow(stream(7))) / Ft3PerM3 / 60.0;
        const double F = F0 / (1.0 + 2.0 * k * V * F0 / (Q * Q));
        EXPECT_NEAR(out.comp_flow[Toluene - 1], F * LbmolPerKmol * 60.0, 2e-3 * F0 * 132.3);
        EXPECT_EQ(unit(4).run_error, 0);
    }
}

// Fogler, Elements of Chemical Reaction Engineering, 4th ed., Example 8-4 (adiabatic liquid-phase
// isomerisation of normal butane): n-C4H10 <-> i-C4H10, elementary, k = 31.1 1/h at 360 K,
// E = 65.7 kJ/mol, Kc = 3.03 at 60 C, dH = -6900 J/mol of n-butane; feed 163 kmol/h of 90 %
// n-butane and 10 % isopentane (inert) at 330 K, C_A0 = 9.3 kmol/m3; with his heat capacities
// T = 330 + 43.8 X and the equilibrium conversion at the outlet near 0.71. The reverse reaction is
// written with its own Arrhenius constants: k_r = k / Kc, E_r = E - dH.
constexpr double FoglerE = 65700.0, FoglerDH = -6900.0, R = 8.314;
double foglerK(double T)
{
    return 31.1 * std::exp(FoglerE / R * (1.0 / 360.0 - 1.0 / T));
}
double foglerKc(double T)
{
    return 3.03 * std::exp(FoglerDH / R * (1.0 / 333.15 - 1.0 / T));
}

/// Liquid enthalpy [Btu/h] of the flows at T [R] and P [psia] by the job's model.
double liquidH(const std::vector<float>& flows, double T, double P)
{
    std::vector<float> f = flows;
    f.resize(200, 0.0f);
    float h = 0.0f;
    return enthalpy(f.data(), T, P, 0, &h);
}

TEST_F(KineticJob, AdiabaticButaneIsomerisationFollowsFoglersExample)
{
    // The pre-exponential factors that give Fogler's k(360 K) and Kc(60 C) under the rate law's
    // gas constant (1.987 Btu/(lbmol R)).
    const double Eb = FoglerE * BtuPerLbmolPerKJPerKmol, dHb = FoglerDH * BtuPerLbmolPerKJPerKmol;
    const double Af = 31.1 * std::exp(Eb / (RBtu * 360.0 * 1.8));
    const double Ar = Af / (3.03 * std::exp(dHb / (RBtu * 333.15 * 1.8)));
    const std::string rates = " A " + std::to_string(Af) + " E 65700 dH -6900 liquid nu 1=-1 2=1\n";
    const std::string back = " A " + std::to_string(Ar) + " E " + std::to_string(65700 + 6900) +
                             " dH 6900 liquid nu 2=-1 1=1\n";
    // 25 bar keeps the butanes liquid up to 370 K. Units kmol, kJ, m3, h.
    const double T0 = 330.0 * 1.8, P = 362.6;
    const double FA0 = 146.7 * LbmolPerKmol, FI = 16.3 * LbmolPerKmol;
    const std::string units = " 21=1 22=4 23=1 24=0";
    const std::string d =
        std::string("components 6 5 35\nmodel SRK SRK\n") + feed(1, T0, P, {FA0, 0, FI}) +
        // The stirred tank sized for 40 % conversion (Fogler's part c).
        "unit 1 KREA in 1 out 2 set 2=1 3=0 4=2 9=20 14=1 18=0.4 19=1 17=1e-5" + units + "\n" +
        "reaction 1" + rates + "reaction 1" + back + feed(3, T0, P, {FA0, 0, FI}) +
        // The adiabatic tube of 5 m3 in 100 intervals.
        "unit 2 KREA in 3 out 4 set 2=2 3=0 4=2 9=" + std::to_string(5.0 * Ft3PerM3) +
        " 15=100 17=1e-5" + units + "\n" + "reaction 2" + rates + "reaction 2" + back;
    const int status = runProgram(d);
    EXPECT_EQ(status, 0) << log;

    // The energy balance of an adiabatic outlet by hand: the heat X F_A0 (-dH) warms the feed's
    // liquid from T0 to T (the job's own liquid heat capacities, near Fogler's).
    auto heatBalance = [&](const SBUFFER& out, double X) {
        const std::vector<float> f = {float(FA0), 0.0f, float(FI)};
        const double warming = liquidH(f, out.temperature, P) - liquidH(f, T0, P);
        EXPECT_NEAR(warming, X * FA0 * (-dHb), 0.04 * X * FA0 * (-dHb));
        // Fogler's heat capacities give 43.8 K per unit of conversion; the job's (its cubic
        // equation's liquid, up to 357 K in the tube) are within 17 %. The balance itself is the
        // line above, to 4 %.
        EXPECT_NEAR(out.temperature / 1.8 - 330.0, 43.8 * X, 0.17 * 43.8 * X);
    };

    // Stirred tank: 40 % converted, and Fogler's design equation F_A0 X = V k [C_A - C_B / Kc]
    // holds at the outlet's temperature (C = F / Q of the outlet).
    {
        const SBUFFER out = stream(2);
        const double X = 1.0 - out.comp_flow[0] / FA0;
        EXPECT_NEAR(X, 0.4, 1e-4);
        const double TK = out.temperature / 1.8;
        const double Q = liquidFlow(out);
        const double V = param(1, Volume);
        const double rate = foglerK(TK) * (out.comp_flow[0] - out.comp_flow[1] / foglerKc(TK)) / Q;
        EXPECT_NEAR(V * rate, FA0 * X, 0.005 * FA0 * X);
        heatBalance(out, X);
        EXPECT_EQ(param(1, Duty), 0.0);
        EXPECT_NEAR(param(1, Temperature), out.temperature, 1e-3);
        EXPECT_LT(param(1, HeatOfReaction), 0.0);
        EXPECT_EQ(unit(1).run_error, 0);
    }
    // Tube: the conversion approaches the equilibrium at its outlet temperature, Kc / (1 + Kc),
    // near Fogler's 0.71; the temperature rises along the tube.
    {
        const SBUFFER out = stream(4);
        const double X = 1.0 - out.comp_flow[0] / FA0;
        const double TK = out.temperature / 1.8;
        const double Xe = foglerKc(TK) / (1.0 + foglerKc(TK));
        EXPECT_GT(X, 0.97 * Xe);
        EXPECT_LE(X, Xe + 0.002);
        EXPECT_NEAR(X, 0.71, 0.03);
        heatBalance(out, X);
        EXPECT_EQ(unit(2).run_error, 0);
        const auto prof = profileOf(2);
        ASSERT_EQ(prof.size(), 101u);
        for (std::size_t p = 1; p < prof.size(); ++p)
            EXPECT_GE(prof[p][1], prof[p - 1][1] - 1e-3) << "point " << p;
        EXPECT_NEAR(prof.back()[1], out.temperature, 0.01);
    }
}

constexpr double T25 = 536.67, P100 = 100.0;
const std::string FirstOrder = "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n";

TEST_F(KineticJob, AdiabaticReactorsCloseTheirBalancesToRoundOff)
{
    // n-butane to isobutane in the gas at 900 R and 1 atm with 10 lbmol/h of isopentane inert,
    // first order, k = 1000 1/h, 65.7 ft3 (about one residence time), adiabatic, at the
    // reactor's default tolerance: the outlet holds the feed's moles and mass and its enthalpy
    // (the heat of reaction from the heats of formation, which the streams' enthalpies hold) to
    // round-off of the single-precision records, not to the iteration's tolerance (1e-4 of the
    // feed, 0.004 lbmol/h and some 200 Btu/h here). The reference temperature of the heats of
    // reaction (parameter 32) moves nothing: the heat from the heats of formation is taken where
    // the balance is, at 1500 R for the second tank and for the tube.
    const std::string reaction = " A 1000 E 0 nu 1=-1 2=1\n";
    const int status = runProgram(
        std::string("components 6 5 35\nmodel SRK SRK\n") + feed(1, 900.0, 14.696, {100, 0, 10}) +
        feed(3, 900.0, 14.696, {100, 0, 10}) + feed(5, 900.0, 14.696, {100, 0, 10}) +
        "unit 1 KREA in 1 out 2 set 2=1 3=1 4=2 9=65.7\n" + "reaction 1" + reaction +
        "unit 2 KREA in 3 out 4 set 2=1 3=1 4=2 9=65.7 32=1500\n" + "reaction 2" + reaction +
        "unit 3 KREA in 5 out 6 set 2=2 3=1 4=2 9=65.7 15=20 32=1500\n" + "reaction 3" + reaction);
    EXPECT_EQ(status, 0) << log;
    for (short u = 1; u <= 3; ++u) {
        EXPECT_EQ(unit(u).run_error, 0) << log;
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        EXPECT_GT(out.comp_flow[1], 40.0f) << "unit " << u;
        EXPECT_GT(out.temperature, 900.0f + 20.0f) << "unit " << u;
        EXPECT_NEAR(out.comp_flow[0] + out.comp_flow[1], 100.0, 2e-5) << "unit " << u;
        EXPECT_NEAR(out.comp_flow[2], 10.0, 1e-6) << "unit " << u;
        EXPECT_NEAR(out.enthalpy, in.enthalpy, 5.0) << "unit " << u;
    }
    EXPECT_NEAR(stream(4).temperature, stream(2).temperature, 0.01);
}

TEST_F(KineticJob, AdiabaticTubeFollowsTheTemperatureOfAFastEndothermicReaction)
{
    // Ethane to ethylene and hydrogen in the gas, 100 lbmol/h from 1800 R at 1 atm, first order
    // with E = 30000 Btu/lbmol and k(1800 R) = 1e5 1/h, in an adiabatic tube of 50 ft3 (a
    // residence time of some 75 / k): the reaction takes 137 kJ/mol from the gas, which cools
    // until the rate has all but stopped, near 970 R with a third of the ethane converted. Each
    // interval's reactions run at the temperature of its start: an interval whose heat moves the
    // temperature far is taken in parts, so that 20 intervals reach the outlet of 400, which the
    // balances of the outlet close; so too with heat added along the tube.
    const double k = 1e5, E = 30000.0, T0 = 1800.0;
    const std::string reaction = "reaction 1 A " + std::to_string(k * std::exp(E / (RBtu * T0))) +
                                 " E " + std::to_string(E) + " nu 1=-1 2=1 3=1\n";
    std::string job = "components C2H6 C2H4 H2\nmodel SRK SRK\n";
    // Adiabatic (thermal mode 2) and with 1e6 Btu/h added along the tube (mode 3), each in 20
    // and in 400 intervals.
    const int intervals[] = {20, 400, 20, 400};
    const char* const modes[] = {"4=2", "4=2", "4=3 8=1e6", "4=3 8=1e6"};
    for (short u = 1; u <= 4; ++u)
        job += feed(2 * u - 1, T0, 14.696, {100, 0, 0}) + "unit " + std::to_string(u) +
               " KREA in " + std::to_string(2 * u - 1) + " out " + std::to_string(2 * u) +
               " set 2=2 3=1 9=50 17=1e-7 " + modes[u - 1] +
               " 15=" + std::to_string(intervals[u - 1]) + "\n" + reaction.substr(0, 9) +
               std::to_string(u) + reaction.substr(10);
    const int status = runProgram(job);
    EXPECT_EQ(status, 0) << log;
    double X[4] = {};
    for (short u = 1; u <= 4; ++u) {
        SCOPED_TRACE("unit " + std::to_string(u));
        EXPECT_EQ(unit(u).run_error, 0) << log;
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        X[u - 1] = 1.0 - out.comp_flow[0] / 100.0;
        EXPECT_NEAR(out.comp_flow[1], 100.0 * X[u - 1], 1e-3);
        EXPECT_NEAR(out.comp_flow[2], 100.0 * X[u - 1], 1e-3);
        const double added = u <= 2 ? 0.0 : 1e6;
        EXPECT_NEAR(out.enthalpy, in.enthalpy + added, 1e-5 * std::fabs(in.enthalpy) + 50.0);
        EXPECT_GT(out.temperature, 900.0f);
        EXPECT_LT(out.temperature, 1200.0f);
    }
    for (int u = 0; u < 4; u += 2) {
        EXPECT_NEAR(X[u], X[u + 1], 0.005) << "unit " << u + 1;
        EXPECT_NEAR(stream(short(2 * u + 2)).temperature, stream(short(2 * u + 4)).temperature, 6.0)
            << "unit " << u + 1;
    }
    // The heat added converts more.
    EXPECT_GT(X[3], X[1] + 0.01);
}

TEST_F(KineticJob, ATubeGeometryThatReplacesTheVolumeGivenIsSaid)
{
    // A plug-flow reactor of 100 ft3 with a tube of 0.1 ft by 10 ft and no number of tubes: one
    // tube, of 0.1^2 x 0.7854 x 10 = 0.07854 ft3, which replaced the volume without a word.
    const int status =
        runProgram(std::string(Solutions) + feed(1, T25, P100, {100, 1, 0, 0, 0, 0}) +
                   "unit 1 KREA in 1 out 2 set 2=2 3=0 4=1 9=100 10=10 11=0.1 "
                   "15=20\n" +
                   FirstOrder);
    EXPECT_EQ(status, 0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Kinetic reactor 1: parameter 12, the number of tubes, not given; 1 "
                           "used."),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Kinetic reactor 1: parameter 9, the volume 100 ft3, is not that of its "
                           "1 tube(s) of 0.1 ft by 10 ft: 0.07854 ft3 used."),
              std::string::npos)
        << summary;
    EXPECT_NEAR(param(1, Volume), 0.07854, 1e-5);
}

TEST_F(KineticJob, TubeSizedForAConversionMeetsIt)
{
    // A tube sized for 90 % of first order: V = Q ln 10 / k.
    const int status = runProgram(
        std::string(Solutions) + feed(1, T25, P100, {100, 1, 0, 0, 0, 0}) +
        "unit 1 KREA in 1 out 2 set 2=2 3=0 4=1 9=5 14=1 15=20 17=1e-4 18=0.9 19=2\n" + FirstOrder);
    EXPECT_EQ(status, 0) << log;
    const SBUFFER out = stream(2);
    EXPECT_NEAR(out.comp_flow[Pentane - 1], 0.1, 2e-4);
    const double Q = 0.5 * (liquidFlow(out) + liquidFlow(stream(1)));
    const double V = Q * std::log(10.0) / 1.5;
    EXPECT_NEAR(param(1, Volume), V, 5e-3 * V);
    // The profile file holds the sized tube: 21 points ending at its volume.
    const auto prof = profileOf(1);
    ASSERT_EQ(prof.size(), 21u);
    EXPECT_NEAR(prof.back()[0], param(1, Volume), 1e-3 * param(1, Volume));
    EXPECT_NEAR(prof.back()[3] * prof.back()[3 + Pentane], out.comp_flow[Pentane - 1], 1e-5);
    EXPECT_EQ(unit(1).run_error, 0);
    // The report prints the reaction as the file holds it and the profile of the tube.
    std::string report;
    tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report);
    EXPECT_NE(report.find("Plug-flow profile of reactor 1"), std::string::npos) << report;
    // Its last point is the profile file's: volume (ft3), temperature (F), total flow and the
    // mole fractions of the first two components.
    std::istringstream rows(report.substr(report.find("Plug-flow profile of reactor 1")));
    std::string row;
    while (std::getline(rows, row) && row.find("(lbmol/h)") == std::string::npos) {
    }
    std::vector<double> last;
    while (std::getline(rows, row)) {
        std::istringstream values(row);
        std::vector<double> v;
        for (double x; values >> x;)
            v.push_back(x);
        if (v.size() != 6)
            break;
        last = v;
    }
    ASSERT_EQ(last.size(), 6u) << report;
    const auto& end = prof.back();
    EXPECT_NEAR(last[0], end[0], 1e-4 * end[0]);
    EXPECT_NEAR(last[1], end[1] - 459.67, 1e-3);
    EXPECT_NEAR(last[3], end[3], 1e-3);
    EXPECT_NEAR(last[4], end[4], 1e-4 * end[4]);
    EXPECT_NEAR(last[5], end[5], 1e-4 * end[5]);
}

TEST_F(KineticJob, TubeSizedForAnUnreachableConversionReports670)
{
    // A reversible isomerisation with k = 1.5 1/h both ways stops at 50 % conversion: no volume
    // reaches 90 %. 670 after the iterations, never a converged status; the outlet of the last
    // integration is no answer: it is not calculated, and the volume stays the one given.
    (void)runProgram(std::string(Solutions) + feed(1, T25, P100, {100, 1, 0, 0, 0, 0}) +
                     "unit 1 KREA in 1 out 2 set 2=2 3=0 4=1 9=5 14=1 15=6 18=0.9 19=2\n" +
                     FirstOrder + "reaction 1 A 1.5 E 0 nu 3=-1 2=1\n");
    EXPECT_NE(log.find("no volume met the target conversion"), std::string::npos) << log;
    EXPECT_EQ(unit(1).run_error, -670);
    const SBUFFER out = stream(2);
    EXPECT_TRUE(streamNotCalculated(out));
    EXPECT_EQ(out.total_flow, 0.0f);
    EXPECT_EQ(param(1, Volume), 5.0) << "the volume given";
}

TEST_F(KineticJob, UnconvergedStirredTankReports674)
{
    // One Newton iteration cannot meet 1e-12: 674, never converged; its estimate is no steady
    // state, so the unit fails by name (5433 over the warning) and its outlet is not calculated.
    const int status =
        runProgram(std::string(Solutions) + feed(1, T25, P100, {100, 1, 0, 0, 0, 0}) +
                   "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 9=30 15=1 17=1e-12\n" + FirstOrder);
    EXPECT_EQ(status, 1) << log;
    EXPECT_NE(log.find("did not converge"), std::string::npos) << log;
    EXPECT_NE(log.find("674"), std::string::npos) << log;
    EXPECT_EQ(unit(1).run_error, 5433);
    EXPECT_EQ(param(1, Converged), -674.0);
    EXPECT_TRUE(streamNotCalculated(stream(2)));
}

TEST_F(KineticJob, MissingReactionFileStopsTheUnit)
{
    (void)runProgram(std::string(Solutions) + feed(1, T25, P100, {100, 1, 0, 0, 0, 0}) +
                     "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 9=30 20=1\n");
    EXPECT_EQ(unit(1).run_error, -668);
    EXPECT_NE(log.find("Reaction data file of the unit cannot be opened"), std::string::npos)
        << log;
}

TEST_F(KineticJob, GivenDutyAndTemperatureProfileModes)
{
    // Stirred tank at a given duty of 50000 Btu/h, first order with E = 0: the conversion is the
    // isothermal tank's (k does not depend on T) and the outlet carries the feed's enthalpy plus
    // the duty (the heat of reaction comes from the heats of formation, which the streams'
    // enthalpies hold). Tube on a flat temperature profile of 320 K (576 R), first order with
    // E = 30000 Btu/lbmol and k(298.15 K) = 1.5 1/h: the whole tube at 320 K,
    // F = F0 exp(-k(320 K) V / Q(320 K)).
    const double E = 30000.0;
    const double A = 1.5 * std::exp(E / (RBtu * T25));
    (void)runProgram(std::string(Solutions) + feed(1, T25, P100, {100, 1, 0, 0, 0, 0}) +
                     "unit 1 KREA in 1 out 2 set 2=1 3=0 4=3 8=50000 9=30 17=1e-5\n" + FirstOrder +
                     feed(3, T25, P100, {100, 1, 0, 0, 0, 0}) +
                     "unit 2 KREA in 3 out 4 set 2=2 3=0 4=4 9=30 15=40 17=1e-5\n" +
                     "reaction 2 A " + std::to_string(A) + " E " + std::to_string(E) +
                     " nu 2=-1 3=1\nprofile 2 0 576 10 576\n");
    {
        const SBUFFER out = stream(2);
        const double Q = liquidFlow(out);
        const double F = 1.0 / (1.0 + 1.5 * 30.0 / Q);
        EXPECT_NEAR(out.comp_flow[Pentane - 1], F, 2e-3 * F);
        EXPECT_NEAR(out.enthalpy - stream(1).enthalpy, 50000.0, 100.0);
        EXPECT_GT(out.temperature, T25 + 1.0);
        EXPECT_NEAR(param(1, Duty), 50000.0, 1e-3);
        EXPECT_EQ(unit(1).run_error, 0);
    }
    {
        const SBUFFER out = stream(4);
        EXPECT_NEAR(out.temperature, 576.0, 1e-3);
        const double k = A * std::exp(-E / (RBtu * 576.0));
        const double F = std::exp(-k * 30.0 / liquidFlow(out));
        EXPECT_NEAR(out.comp_flow[Pentane - 1], F, 3e-3 * F);
        EXPECT_EQ(unit(2).run_error, 0);
    }
}

TEST_F(KineticJob, TubeAlongARisingTemperatureProfileIntegratesItsRateAlongIt)
{
    // Gas tube of 100 ft by 0.5 ft (19.635 ft3) on a profile rising linearly from 700 to 900 R,
    // n-butane -> isobutane at r = exp(-8000 / (R T)) p_nC4 [lbmol/(ft3 h), p psia] beside 90
    // lbmol/h of N2 at 100 psia: the moles do not change, so p_nC4 = F_nC4 P / 100. The outside
    // value is a classic fourth-order Runge-Kutta march of dF/dV = -r along T(V) in 20000 steps;
    // the tube's own answer must not depend on how many intervals its profile is printed at.
    const double Vt = 19.635, P = 100.0, Ftot = 100.0;
    const auto rate = [&](double V, double F) {
        const double T = 700.0 + 200.0 * V / Vt;
        return -std::exp(-8000.0 / (RBtu * T)) * F * P / Ftot;
    };
    double F = 10.0;
    const int steps = 20000;
    const double h = Vt / steps;
    for (int k = 0; k < steps; ++k) {
        const double V = k * h;
        const double k1 = rate(V, F), k2 = rate(V + 0.5 * h, F + 0.5 * h * k1),
                     k3 = rate(V + 0.5 * h, F + 0.5 * h * k2), k4 = rate(V + h, F + h * k3);
        F += h * (k1 + 2.0 * k2 + 2.0 * k3 + k4) / 6.0;
    }
    const double formed = 10.0 - F; // about 1.246 lbmol/h
    for (const int intervals : {5, 20, 200}) {
        SCOPED_TRACE(intervals);
        const int status = runProgram(
            "components n-butane isobutane nitrogen\nmodel PR PR\n" +
            feed(1, 700.0, P, {10, 0, 90}) +
            "unit 1 KREA in 1 out 2 set 2=2 3=1 4=4 5=100 9=19.635 10=100 11=0.5 12=1 13=1 15=" +
            std::to_string(intervals) + "\nreaction 1 A 1 E 8000 nu 1=-1 2=1\n" +
            "profile 1 0 700 100 900\n");
        EXPECT_EQ(status, 0) << log;
        const SBUFFER out = stream(2);
        // The rate taken at each interval's start temperature left it 2.8 % low at 20
        // intervals and 11 % low at 5.
        EXPECT_NEAR(out.comp_flow[1], formed, 3e-3 * formed);
        EXPECT_NEAR(out.comp_flow[0] + out.comp_flow[1], 10.0, 1e-4);
        EXPECT_NEAR(out.temperature, 900.0, 1e-3);
        EXPECT_EQ(unit(1).run_error, 0);
    }
}

/// The recorded states of a stream over a dynamic run: the time [h], the total flow and the
/// component flows.
struct TubeOutletRecord
{
    float hours = 0.0f, flow = 0.0f;
    std::vector<float> comps = std::vector<float>(200, 0.0f);
};
std::vector<TubeOutletRecord> tubeOutletHistory(short stream)
{
    std::vector<TubeOutletRecord> out;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(stream, "$STRH", &notEmpty);
    if (fd < 0)
        return out;
    for (int i = 0;; ++i) {
        TubeOutletRecord r;
        float scalars[20] = {};
        if (get_stream_hist(fd, nc, i, 20, &r.hours, scalars, r.comps.data()) != 0)
            break;
        r.flow = scalars[4];
        out.push_back(r);
    }
    ::close(fd);
    return out;
}

TEST_F(KineticJob, TubeHoldupCellsFillFromEmptyAndReachThePlugFlowOutlet)
{
    // A dynamic run of a tube with hold-up cells, 30 ft3 in ten cells of 3 ft3, started empty:
    // each step of 1 min brings Q dt of liquid (Q the feed's volumetric flow), which fills the
    // cells one after another, so nothing leaves before V / Q. In the step in which the entered
    // volume passes V, the part beyond V leaves: (8 Q dt - V) / (Q dt) of the feed for the 8th
    // step here. Once the cells are washed through, the outlet is the steady tube's, first order
    // F = F0 exp(-k V / Q).
    const int status = runProgram(
        std::string(Solutions) + feed(1, T25, P100, {100, 1, 0, 0, 0, 0}) +
        "unit 1 KREA in 1 out 2 set 2=2 3=0 4=1 9=30 15=10 17=1e-6 44=1\n" + FirstOrder +
        // The same tube heated by 50000 Btu/h along its length, with and without
        // hold-up cells: washed through, both give the same outlet.
        feed(3, T25, P100, {100, 1, 0, 0, 0, 0}) +
        "unit 2 KREA in 3 out 4 set 2=2 3=0 4=3 8=50000 9=30 15=10 17=1e-6 44=1\n" +
        "reaction 2 A 1.5 E 0 nu 2=-1 3=1\n" + feed(5, T25, P100, {100, 1, 0, 0, 0, 0}) +
        "unit 3 KREA in 5 out 6 set 2=2 3=0 4=3 8=50000 9=30 15=10 17=1e-6\n" +
        "reaction 3 A 1.5 E 0 nu 2=-1 3=1\n" + "dynamic\nsegment 30 step 1\nrecord streams 2\n");
    EXPECT_EQ(status, 0) << log;
    const double Q = liquidFlow(stream(1)); // ft3/h
    const double perStep = Q / 60.0;        // ft3 in a step of 1 min
    ASSERT_GT(perStep, 3.0) << "each step fills more than a cell";
    ASSERT_LT(8 * perStep, 30.0 + perStep);
    ASSERT_GT(8 * perStep, 30.0);
    const auto h = tubeOutletHistory(2);
    ASSERT_EQ(h.size(), 31u) << log;
    for (int k = 1; k <= 7; ++k)
        EXPECT_LT(h[std::size_t(k)].flow, 1e-6) << "step " << k;
    EXPECT_NEAR(h[8].flow, 101.0 * (8 * perStep - 30.0) / perStep, 0.05 * 101.0);
    for (int k = 10; k <= 30; ++k)
        EXPECT_NEAR(h[std::size_t(k)].flow, 101.0, 0.01) << "step " << k;
    const double F = std::exp(-1.5 * 30.0 / Q);
    EXPECT_NEAR(h[30].comps[Pentane - 1], F, 3e-3 * F);
    EXPECT_NEAR(stream(2).comp_flow[Pentane - 1], F, 3e-3 * F);
    // Heated: the cells carry the heat added before them once, so the outlet takes the duty as
    // the tube without cells does.
    EXPECT_GT(stream(6).temperature, T25 + 1.0);
    EXPECT_NEAR(stream(4).temperature, stream(6).temperature, 0.05);
    EXPECT_NEAR(stream(4).enthalpy - stream(3).enthalpy, 50000.0, 100.0);
    EXPECT_NEAR(stream(4).comp_flow[Pentane - 1], stream(6).comp_flow[Pentane - 1], 1e-4);

    // The history file holds the cells' states of the last step: eleven points, full cells, the
    // last at the tube's volume with the outlet's flows.
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(1, "KRH", &notEmpty);
    ASSERT_GE(fd, 0);
    BREA_SAVE rec {};
    float head[15] = {};
    for (int p = 1; p <= 11; ++p) {
        ASSERT_EQ(Read_BREA_hist_rec(fd, p, &rec), 0) << "point " << p;
        std::memcpy(head, rec.head, sizeof head);
        EXPECT_NEAR(head[0], 3.0 * (p - 1), 1e-3) << "position of point " << p;
        EXPECT_EQ(head[14], 0.0f) << "cell of point " << p << " full";
    }
    EXPECT_NEAR(head[1], stream(2).temperature, 0.01);
    EXPECT_NEAR(rec.first[Pentane - 1], stream(2).comp_flow[Pentane - 1], 1e-4);
    EXPECT_NE(Read_BREA_hist_rec(fd, 12, &rec), 0);
    ::close(fd);
}

#ifdef TAV_USRADD_TEST_DIR
// A reaction bound to a rate function of the user-added model library: the test library's
// "MyRate" returns a constant 2 lbmol/(ft3 h), so that a zeroth-order balance holds by hand:
// F = F0 - 2 V, in the stirred tank and along the tube alike.
TEST_F(KineticJob, UserAddedRateFunctionGivesTheRate)
{
    ASSERT_TRUE(tav::reg::setString(tav::reg::Hive::CurrentUser,
                                    "Software\\Morvelle\\Tavrino\\TAVRINO 5\\User Added", "Folders",
                                    TAV_USRADD_TEST_DIR));
    const std::string rate = "reaction 1 user A 1 nu 2=-1 3=1\nreaction 2 user A 1 nu 2=-1 3=1\n";
    open(std::string(Solutions) + feed(1, T25, P100, {100, 1, 0, 0, 0, 0}) +
         "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 9=0.2 17=1e-9 29=2\n" +
         feed(3, T25, P100, {100, 1, 0, 0, 0, 0}) +
         "unit 2 KREA in 3 out 4 set 2=2 3=0 4=1 9=0.2 17=1e-6 29=2\n" + rate);
    const std::string bound =
        "<?xml version=\"1.0\" ?>\n<reaction id=\"1\" function=\"MyRate\" />\n";
    writeUnitFile(1, "USRADDRXN", bound);
    writeUnitFile(2, "USRADDRXN", bound);
    run();
    for (short id : {short(2), short(4)}) {
        const SBUFFER out = stream(id);
        EXPECT_NEAR(out.comp_flow[Pentane - 1], 1.0 - 2.0 * 0.2, 1e-4) << "stream " << id;
        EXPECT_NEAR(out.comp_flow[Isopentane - 1], 2.0 * 0.2, 1e-4) << "stream " << id;
    }
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_EQ(unit(2).run_error, 0);

    // A function the library does not have: the unit stops at its set-up (-668).
    writeUnitFile(
        1, "USRADDRXN",
        std::string("<?xml version=\"1.0\" ?>\n<reaction id=\"1\" function=\"NoSuch\" />\n"));
    run();
    EXPECT_EQ(unit(1).run_error, -668);
}

// The test library's "MyRate" gives no rate above 1000 degrees of the job's unit (F here): at
// 1500 R (1040.33 F) neither the stirred tank nor the tube can have the rate of its reaction.
// Taken as 0 it would leave the feed unreacted as the reactors' answer; each fails by name
// instead (message 4025, its status -4025) and its outlet is not calculated.
TEST_F(KineticJob, UserAddedRateFunctionWithoutARateFailsTheReactor)
{
    ASSERT_TRUE(tav::reg::setString(tav::reg::Hive::CurrentUser,
                                    "Software\\Morvelle\\Tavrino\\TAVRINO 5\\User Added", "Folders",
                                    TAV_USRADD_TEST_DIR));
    const double hot = 1500.0;
    open(std::string(Solutions) + feed(1, hot, P100, {100, 1, 0, 0, 0, 0}) +
         "unit 1 KREA in 1 out 2 set 2=1 3=1 4=1 9=0.2 17=1e-9 29=2\n" +
         feed(3, hot, P100, {100, 1, 0, 0, 0, 0}) +
         "unit 2 KREA in 3 out 4 set 2=2 3=1 4=1 9=0.2 17=1e-6 29=2\n" +
         "reaction 1 user A 1 nu 2=-1 3=1\nreaction 2 user A 1 nu 2=-1 3=1\n");
    const std::string bound =
        "<?xml version=\"1.0\" ?>\n<reaction id=\"1\" function=\"MyRate\" />\n";
    writeUnitFile(1, "USRADDRXN", bound);
    writeUnitFile(2, "USRADDRXN", bound);
    run();
    for (const auto& [id, outlet] : {std::pair<short, short> {1, 2}, {2, 4}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(unit(id).run_error, -4025);
        EXPECT_TRUE(streamNotCalculated(stream(outlet)));
    }
}
#endif

} // namespace kinetic_reactor_test
