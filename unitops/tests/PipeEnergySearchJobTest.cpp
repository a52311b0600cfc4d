// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gas lines that exchange heat, are held isothermal, or search their flow or inlet pressure,
/// written by tavjob and run by "VQ5 /R", against a march of their own written here: the
/// Peng-Robinson nitrogen of the job, integrated in pressure with the momentum balance
/// dP = -f G^2 / (2 D rho) dx - G^2 d(1/rho) (the acceleration) and the energy balance
/// d(h + v^2 / 2) = q dx / W (the kinetic energy), q the heat the surroundings give a length of
/// line. The outlet's enthalpy is the inlet's with the heat, less the kinetic energy gained; a
/// search's answer is the march's. A flashing two-phase line by Baker's method speeds up as its
/// gas expands: its acceleration is the homogeneous flow's.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {
namespace pipe_energy_search_test {

constexpr double R = 8.314462618, PaPerPsia = 6894.757293168361, JPerBtu = 1055.05585;
constexpr double KgPerLb = 0.45359237, MPerFt = 0.3048;
// Nitrogen: critical point 126.2 K, 3.398 MPa, acentric factor 0.0372; ideal-gas heat capacity
// 29.12 J/(mol K), which moves by less than 0.1 % between 200 K and 320 K.
constexpr double Tc = 126.2, Pc = 3.398e6, Omega = 0.0372, Cp0 = 29.12, M = 0.0280134;

struct State
{
    double rho; ///< kg/m3
    double h;   ///< J/kg, from the ideal gas at 0 K as 0 (only differences are used)
};

/// Peng-Robinson vapour: its density and enthalpy at T [K], P [Pa].
State nitrogen(double T, double P)
{
    const double kappa = 0.37464 + 1.54226 * Omega - 0.26992 * Omega * Omega;
    const double ac = 0.45724 * R * R * Tc * Tc / Pc, b = 0.07780 * R * Tc / Pc;
    const double sq = 1.0 + kappa * (1.0 - std::sqrt(T / Tc));
    const double a = ac * sq * sq, dadT = -ac * kappa * sq / std::sqrt(T * Tc);
    const double A = a * P / (R * R * T * T), B = b * P / (R * T);
    double Z = 1.0;
    for (int k = 0; k < 12; ++k) {
        const double F =
            ((Z - (1.0 - B)) * Z + (A - 3.0 * B * B - 2.0 * B)) * Z - (A * B - B * B - B * B * B);
        const double dF = (3.0 * Z - 2.0 * (1.0 - B)) * Z + (A - 3.0 * B * B - 2.0 * B);
        Z -= F / dF;
    }
    const double s2 = std::sqrt(2.0);
    const double departure =
        R * T * (Z - 1.0) +
        (T * dadT - a) / (2.0 * s2 * b) * std::log((Z + (1.0 + s2) * B) / (Z + (1.0 - s2) * B));
    return {P * M / (Z * R * T), (Cp0 * T + departure) / M};
}

// The line: 2000 ft of 2.469 in (0.20575 ft inside), rough 0.00015 ft, level.
constexpr double D = 2.469 * 0.0254, L = 2000.0 * MPerFt, Eps = 0.00015 * MPerFt;
const double Area = M_PI / 4.0 * D * D;
constexpr double T0 = (100.0 + 459.67) / 1.8, P0psia = 1000.0;

struct MarchEnd
{
    double P, T; ///< Pa, K at the outlet (or where it chokes)
    double Q;    ///< W from the surroundings
    double x;    ///< m reached
};

/// Marches the line in pressure from (T0, P0) at mass flux G [kg/(m2 s)] with the Darcy friction
/// factor f. `UA` [W/(m K)] is the surroundings' conductance per length at Ta [K]; `isothermal`
/// holds the inlet's temperature.
MarchEnd march(double P0, double G, double f, double UA, double Ta, bool isothermal)
{
    const double W = G * Area;
    State s = nitrogen(T0, P0);
    double T = T0, P = P0, x = 0.0, Q = 0.0;
    const double dP = 0.5 * PaPerPsia;
    while (P - dP > 0.0) {
        const double P2 = P - dP;
        const double e1 = s.h + 0.5 * (G / s.rho) * (G / s.rho);
        double T2 = T, dx = 0.0, dq = 0.0;
        State s2 = nitrogen(T2, P2);
        for (int outer = 0; outer < 3; ++outer) {
            // The length of the step from its momentum balance at the trial outlet density.
            const double accel = G * G * (1.0 / s2.rho - 1.0 / s.rho);
            const double friction = f * G * G / (2.0 * D) * 0.5 * (1.0 / s.rho + 1.0 / s2.rho);
            dx = (dP - accel) / friction;
            if (!(dx > 0.0))
                return {P, T, Q, x};
            if (isothermal) {
                s2 = nitrogen(T0, P2);
                T2 = T0;
                continue;
            }
            for (int k = 0; k < 4; ++k) {
                dq = UA * (Ta - 0.5 * (T + T2)) * dx;
                const auto r = [&](double t) {
                    const State st = nitrogen(t, P2);
                    return st.h + 0.5 * (G / st.rho) * (G / st.rho) - e1 - dq / W;
                };
                T2 -= r(T2) / ((r(T2 + 0.01) - r(T2)) / 0.01);
            }
            s2 = nitrogen(T2, P2);
        }
        if (isothermal)
            dq = W * (s2.h + 0.5 * (G / s2.rho) * (G / s2.rho) - e1);
        if (x + dx >= L) {
            const double w = (L - x) / dx;
            return {P - w * dP, T + w * (T2 - T), Q + w * dq, L};
        }
        x += dx;
        Q += dq;
        P = P2;
        T = T2;
        s = s2;
    }
    return {P, T, Q, x};
}

/// The kinetic energy [Btu/h] the gas gains between the inlet and (T, P) at mass flux G.
double kineticGain(double Pin, double T, double P, double G)
{
    const double vIn = G / nitrogen(T0, Pin).rho, vOut = G / nitrogen(T, P).rho;
    return G * Area * 0.5 * (vOut * vOut - vIn * vIn) * 3600.0 / JPerBtu;
}

/// Bisection of a monotone function between lo and hi on the sign of fn.
double bisect(double lo, double hi, const std::function<double(double)>& fn)
{
    const bool rising = fn(hi) > fn(lo);
    for (int k = 0; k < 16; ++k) {
        const double mid = 0.5 * (lo + hi);
        ((fn(mid) > 0.0) == rising ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

class PipeEnergySearchJob : public tav::test::JobRun
{
protected:
    std::string said() const
    {
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        return log + summary;
    }
};

double fluxOf(double lbmolPerHour)
{
    return lbmolPerHour * 28.0134 * KgPerLb / 3600.0 / Area;
}

// Nitrogen at 100 F and 1000 psia, 1450 lbmol/h (40 620 lb/h) unless searched, near its choke
// (the acceleration is some 2 % of its 750-800 psi drop; the kinetic energy it gains, some
// 0.03 MMBtu/h, cools an adiabatic line 6 F):
// - heated by U = 5 Btu/(h ft2 F) from 140 F surroundings (Darcy, thermal mode 2);
// - held at 100 F by the Darcy equation (thermal mode 1) and by the isothermal gas equation
//   (method 1), whose heat pays for the enthalpy and the kinetic energy both;
// - the flow search (option 5) to 300 psia and the inlet-pressure search (option 4) for 300 psia,
//   each the march's answer with its acceleration and kinetic energy.
// Each: the outlet's pressure within 0.3 % of the drop (method 1's own mean-state equation 0.6 %),
// its temperature within 1 F, the heat within 3 %, and the outlet's enthalpy the inlet's with
// the heat less the kinetic energy gained (within 2 % of that energy).
TEST_F(PipeEnergySearchJob, HeatAccelerationAndKineticEnergyInEveryModeAndSearch)
{
    const double Ta = (140.0 + 459.67) / 1.8;
    // U A per length: 5 Btu/(h ft2 F) over pi D.
    const double UA = 5.0 * 5.678263 * M_PI * D;
    struct Case
    {
        const char* settings;
        const char* outlet; ///< the outlet stream's line, for the searches
        double UA;          ///< W/(m K)
        bool isothermal;
        int option; ///< 0 rating, 4 inlet pressure, 5 flow
        double dropTolerance;
    } const cases[] = {
        {"2=2 23=2 44=5 45=599.67", "", UA, false, 0, 0.003},
        {"2=2 23=1", "", 0.0, true, 0, 0.003},
        {"2=1", "", 0.0, true, 0, 0.006},
        {"2=2 9=5", "stream 2 T 100F P 300psia flows lbmol/h 1450\n", 0.0, false, 5, 0.003},
        {"2=2 9=4", "stream 2 T 100F P 300psia flows lbmol/h 1450\n", 0.0, false, 4, 0.003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ASSERT_EQ(runProgramFresh(std::string("components nitrogen\nmodel PR PR\n") +
                                  "stream 1 T 100F P 1000psia flows lbmol/h 1450\n" + c.outlet +
                                  "unit 1 PIPE in 1 out 2 set 3=2.469 5=2000 6=0.00015 " +
                                  c.settings + "\n"),
                  0)
            << said();
        const SBUFFER in = stream(1), out = stream(2);
        // The line's own friction factor (the friction tests judge it; fully rough, Colebrook's
        // 1 / sqrt(f) = -2 log10(eps / 3.7 D) gives 0.0182 here).
        const double f = param(1, 14);
        ASSERT_NEAR(f, 0.0183, 0.0005);
        double G = fluxOf(1450.0), Pin = P0psia * PaPerPsia;
        if (c.option == 5)
            G = bisect(fluxOf(1000.0), fluxOf(1449.0), [&](double g) {
                const MarchEnd e = march(Pin, g, f, 0.0, 0.0, false);
                return e.x < L ? -1.0 : e.P - 300.0 * PaPerPsia;
            });
        if (c.option == 4)
            Pin = bisect(1000.0 * PaPerPsia, 1100.0 * PaPerPsia, [&](double p) {
                const MarchEnd e = march(p, G, f, 0.0, 0.0, false);
                return e.x < L ? -1.0 : e.P - 300.0 * PaPerPsia;
            });
        const MarchEnd own = march(Pin, G, f, c.UA, Ta, c.isothermal);
        ASSERT_EQ(own.x, L) << "the own march flows";
        const double drop = Pin / PaPerPsia - own.P / PaPerPsia;
        EXPECT_NEAR(in.pressure, Pin / PaPerPsia, c.dropTolerance * drop);
        EXPECT_NEAR(out.pressure, own.P / PaPerPsia, c.dropTolerance * drop);
        EXPECT_NEAR(out.temperature, own.T * 1.8, 1.0);
        EXPECT_NEAR(in.total_flow, G * Area * 3600.0 / KgPerLb / 28.0134, 0.003 * in.total_flow);
        const double heat = own.Q * 3600.0 / JPerBtu; // Btu/h
        EXPECT_NEAR(param(1, 109), heat, 0.03 * std::fabs(heat) + 50.0);
        // The work printed (107) is the kinetic energy the gas gains on the level line, from the
        // gas's densities at the line's ends as printed, and the outlet's enthalpy is the inlet's
        // with the heat printed, less it.
        const double kinetic = kineticGain(in.pressure * PaPerPsia, out.temperature / 1.8,
                                           out.pressure * PaPerPsia, fluxOf(in.total_flow));
        EXPECT_NEAR(param(1, 107), kinetic, 0.02 * kinetic);
        EXPECT_NEAR(out.enthalpy - in.enthalpy, param(1, 109) - kinetic, 0.02 * kinetic);
    }
}

/// Peng-Robinson methane vapour: its density [kg/m3] and enthalpy [J/kg] at T [K], P [Pa]:
/// critical point 190.56 K, 4.599 MPa, acentric factor 0.0115; ideal-gas heat capacity
/// 36.7 J/(mol K) near 320 K.
State methane(double T, double P)
{
    constexpr double Tcm = 190.56, Pcm = 4.599e6, Om = 0.0115, Mm = 0.016043, Cpm = 36.7;
    const double kappa = 0.37464 + 1.54226 * Om - 0.26992 * Om * Om;
    const double sq = 1.0 + kappa * (1.0 - std::sqrt(T / Tcm));
    const double ac = 0.45724 * R * R * Tcm * Tcm / Pcm, b = 0.07780 * R * Tcm / Pcm;
    const double a = ac * sq * sq, dadT = -ac * kappa * sq / std::sqrt(T * Tcm);
    const double A = a * P / (R * R * T * T), B = b * P / (R * T);
    double Z = 1.0;
    for (int k = 0; k < 20; ++k) {
        const double F =
            ((Z - (1.0 - B)) * Z + (A - 3.0 * B * B - 2.0 * B)) * Z - (A * B - B * B - B * B * B);
        Z -= F / ((3.0 * Z - 2.0 * (1.0 - B)) * Z + (A - 3.0 * B * B - 2.0 * B));
    }
    const double s2 = std::sqrt(2.0);
    const double departure =
        R * T * (Z - 1.0) +
        (T * dadT - a) / (2.0 * s2 * b) * std::log((Z + (1.0 + s2) * B) / (Z + (1.0 - s2) * B));
    return {P * Mm / (Z * R * T), (Cpm * T + departure) / Mm};
}

double methaneDensity(double T, double P)
{
    return methane(T, P).rho;
}

// Methane and water, 100 and 2000 lbmol/h (1604 and 36 030 lb/h) at 80 F and 150 psia, through
// 500 ft of 3.068 in by Baker's method: the gas (water's vapour pressure there is 0.5 psia, and
// methane barely dissolves) expands as the pressure falls and speeds the flow up. Its
// homogeneous acceleration G^2 (1/rho2 - 1/rho1), rho the no-slip density of the two phases,
// is G^2 wg (1/rhog2 - 1/rhog1) / W, the water's volume held: some 0.1 psi of a 17 psi drop,
// within 5 %. The kinetic energy the mixture gains is the work printed (107), and the outlet's
// enthalpy is the inlet's less it.
TEST_F(PipeEnergySearchJob, BakersTwoPhasesTakeTheirHomogeneousAcceleration)
{
    ASSERT_EQ(runProgramFresh("components methane water\nmodel PR PR\n"
                              "stream 1 T 80F P 150psia flows lbmol/h 100 2000\n"
                              "unit 1 PIPE in 1 out 2 set 2=3 3=3.068 5=500 6=0.00015\n"),
              0)
        << said();
    ASSERT_EQ(param(1, 2), 3.0) << "Baker's method";
    const SBUFFER in = stream(1), out = stream(2);
    const double W = (100.0 * 16.043 + 2000.0 * 18.015) * KgPerLb / 3600.0; // kg/s
    const double wg = 100.0 * 16.043 * KgPerLb / 3600.0;
    const double A3 = M_PI / 4.0 * std::pow(3.068 * 0.0254, 2), G = W / A3;
    const double rho1 = methaneDensity(in.temperature / 1.8, in.pressure * PaPerPsia);
    const double rho2 = methaneDensity(out.temperature / 1.8, out.pressure * PaPerPsia);
    const double accel = G * G * wg / W * (1.0 / rho2 - 1.0 / rho1) / PaPerPsia;
    EXPECT_NEAR(param(1, 105), accel, 0.05 * accel) << said();
    // The no-slip velocities at the ends, with the water at 62.2 lb/ft3 (996.3 kg/m3).
    const double wl = W - wg;
    const auto v = [&](double rhog) { return G * (wg / rhog + wl / 996.3) / W; };
    const double kinetic = W * 0.5 * (v(rho2) * v(rho2) - v(rho1) * v(rho1)) * 3600.0 / JPerBtu;
    EXPECT_NEAR(param(1, 107), kinetic, 0.05 * kinetic);
    EXPECT_NEAR(in.enthalpy - out.enthalpy, param(1, 107), 0.05 * kinetic + 1.0);
    // A steady line of two phases is marched in the steps its drop needs: one segment is not
    // warned of as too few.
    EXPECT_EQ(said().find("single-segment"), std::string::npos) << said();
}

// 80 000 lb/h of water and 20 000 lb/h of NaCl(s) at 77 F up 100 ft of 4.026 in (0.08840 ft2),
// by the Darcy equation (method 2) and by method 6 (which takes 2 for a liquid): the solids
// travel in the liquid, one homogeneous liquid of water at 62.24 lb/ft3 and salt at 135.2
// (2.165 g/cm3, CRC Handbook): 1 / (0.8 / 62.24 + 0.2 / 135.2) = 69.77 lb/ft3, a head of
// 69.77 x 100 / 144 = 48.45 psi and 100 000 / 69.77 / 3600 / 0.08840 = 4.504 ft/s, within 0.5 %;
// the run names the solids so rated.
TEST_F(PipeEnergySearchJob, SolidsInALiquidLineTakeTheirOwnVolume)
{
    for (const char* method : {"2=2", "2=6"}) {
        SCOPED_TRACE(method);
        ASSERT_EQ(runProgramFresh(std::string("components water 1023\nsolids 1023\nmodel SRK SRK\n"
                                              "stream 1 T 77F P 200psia flows lb/h 80000 20000\n"
                                              "unit 1 PIPE in 1 out 2 set 3=4.026 5=200 "
                                              "6=0.00015 7=100 106=5 ") +
                                  method + "\n"),
                  0)
            << said();
        EXPECT_NEAR(param(1, 16), 69.77, 0.005 * 69.77);
        EXPECT_NEAR(param(1, 20), 48.45, 0.005 * 48.45);
        EXPECT_NEAR(param(1, 17), 4.504, 0.005 * 4.504);
        EXPECT_NE(said().find("its liquid carries 20000 lb/h of solids, rated with it as one "
                              "homogeneous liquid"),
                  std::string::npos)
            << said();
    }
}

// Methane at 104 F and 1160 psia falling 8000 ft along 20 000 ft of 6 in (0.5 ft inside): its
// head (some 3.6 lb/ft3 over 8000 ft, ~200 psi) outweighs its friction (~37 psi), so its
// pressure rises along the line; at Mach 0.01 nothing chokes. The own march integrates
// dP/dx = rho g (8000 / 20000) - f G^2 / (2 D rho), adiabatic with h - g z held (isothermal:
// at 104 F); the kinetic energy and the acceleration are some 1e-4 of the change. Each row's
// outlet is the march's within 4 psi of a 170 psi change, its temperature within 1.5 F; the flow
// search (option 5) for 1250 psia finds the march's flow within 1.5 %, the inlet-pressure search
// (option 4) the march's inlet within 4 psi. Methane and n-decane (100 and 50 lbmol/h at 100 F,
// 500 psia) falling 3000 ft of 5000 ft of 3 in by Baker's method likewise gain their head
// (~7.3 lb/ft3 rising with the pressure, ~150-170 psi) over their friction (~30 psi): some
// 620-645 psia at the outlet, not a choke.
TEST_F(PipeEnergySearchJob, FallingLinesWhoseHeadOutweighsTheirFrictionGainPressure)
{
    const double Dm = 0.5 * MPerFt, Lm = 20000.0 * MPerFt, Am = M_PI / 4.0 * Dm * Dm;
    const double Tin = (104.0 + 459.67) / 1.8, g = 9.80665;
    const auto flux = [&](double lbmolPerHour) {
        return lbmolPerHour * 16.043 * KgPerLb / 3600.0 / Am;
    };
    // The outlet [Pa, K] of the march from P0 [Pa] at mass flux G with friction factor f.
    struct End
    {
        double P, T;
    };
    const auto fall = [&](double P0, double G, double f, bool isothermal) {
        const int n = 400;
        const double dx = Lm / n, dz = 0.4 * dx;
        double P = P0, T = Tin;
        for (int k = 0; k < n; ++k) {
            State s = methane(T, P);
            double P2 = P, T2 = T;
            for (int it = 0; it < 3; ++it) {
                if (!isothermal)
                    for (int j = 0; j < 4; ++j) {
                        const auto r = [&](double t) { return methane(t, P2).h - s.h - g * dz; };
                        T2 -= r(T2) / ((r(T2 + 0.01) - r(T2)) / 0.01);
                    }
                const double rho = 0.5 * (s.rho + methane(T2, P2).rho);
                P2 = P + (rho * g * 0.4 - f * G * G / (2.0 * Dm * rho)) * dx;
            }
            P = P2;
            T = T2;
        }
        return End {P, T};
    };
    const std::string head = "components methane\nmodel PR PR\n"
                             "stream 1 T 104F P 1160psia flows 2000\n";
    const std::string target = "stream 2 T 104F P 1250psia flows 2000\n";
    const std::string line = "unit 1 PIPE in 1 out 2 set 2=2 3=6 5=20000 7=-8000 ";
    struct Case
    {
        std::string settings;
        bool isothermal;
        int option; ///< 0 rating, 4 inlet pressure, 5 flow
    } const cases[] = {
        {"9=0 106=1 23=0", false, 0},
        {"9=0 106=40 23=1", true, 0},
        {"9=5 106=20 23=0", false, 5},
        {"9=4 106=20 23=0", false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        ASSERT_EQ(runProgramFresh(head + (c.option != 0 ? target : "") + line + c.settings + "\n"),
                  0)
            << said();
        const SBUFFER in = stream(1), out = stream(2);
        // The line's own friction factor; Colebrook's at Re 2.5e6, eps / D 3e-4 gives 0.0153.
        const double f = param(1, 14);
        if (c.option == 0)
            EXPECT_NEAR(f, 0.0153, 0.0004);
        double G = flux(2000.0), Pin = 1160.0 * PaPerPsia;
        if (c.option == 5)
            G = bisect(flux(2000.0), flux(6000.0),
                       [&](double gg) { return fall(Pin, gg, f, false).P - 1250.0 * PaPerPsia; });
        if (c.option == 4)
            Pin = bisect(900.0 * PaPerPsia, 1160.0 * PaPerPsia,
                         [&](double p) { return fall(p, G, f, false).P - 1250.0 * PaPerPsia; });
        const End own = fall(Pin, G, f, c.isothermal);
        EXPECT_NEAR(in.pressure, Pin / PaPerPsia, 4.0);
        EXPECT_NEAR(out.pressure, own.P / PaPerPsia, 4.0);
        EXPECT_NEAR(out.temperature, own.T * 1.8, 1.5);
        EXPECT_NEAR(in.total_flow, G * Am * 3600.0 / KgPerLb / 16.043, 0.015 * in.total_flow);
        if (c.option == 5)
            EXPECT_GT(in.total_flow, 2000.0);
    }
    ASSERT_EQ(
        runProgramFresh("components methane n-decane\nmodel PR PR\n"
                        "stream 1 T 100F P 500psia flows 100 50\n"
                        "unit 1 PIPE in 1 out 2 set 2=3 3=3 5=5000 7=-3000 9=0 106=10 23=0\n"),
        0)
        << said();
    EXPECT_NEAR(stream(2).pressure, 630.0, 30.0);
}

} // namespace pipe_energy_search_test
} // namespace
