// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium reactor in jobs written by tavjob and run by the program without a window
/// ("VQ5 <job> /R"): the water-gas shift at 1100 K and 1 bar against the published example,
/// the equilibrium constants and extents by hand, the three solution methods against each other,
/// temperature approaches, the energy balance and the failures.
#include "engine/flash/tpflash.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/PublishedEquilibrium.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace equilibrium_reactor_test {

using tav::test::JobRun;

// Component positions of the job (from 1).
constexpr int CO = 1, H2O = 2, CO2 = 3, H2 = 4, CH4 = 5;
constexpr const char* Components = "components CO H2O CO2 H2 CH4 N2\nmodel SRK SRK\n";

// Parameter positions of the reactor.
constexpr int Temperature = 5, Duty = 6, ReactionHeat = 28;

constexpr double KelvinToRankine = 1.8;
constexpr double BarInPsia = 14.503774;
constexpr double BtuPerLbmolPerJPerMol = 1.0 / 2.326;

/// The shift CO + H2O -> CO2 + H2 has no change of moles: its K on partial pressures is the
/// ratio of the moles, whatever the pressure. The extent from feed CO a, H2O b, CO2 c, H2 d:
/// (c + e)(d + e) = K (a - e)(b - e), by bisection on 0 < e < min(a, b).
double shiftExtent(double K, double a, double b, double c = 0.0, double d = 0.0)
{
    const auto f = [&](double e) { return (c + e) * (d + e) - K * (a - e) * (b - e); };
    double lo = 0.0, hi = std::min(a, b);
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) > 0.0 ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

/// ln K of the built-in shift reaction, ln K = -4.35369 + 4593.16 / T with T in kelvin.
double builtInLnK(double kelvin)
{
    return -4.35369 + 4593.16 / kelvin;
}

/// ln K of the shift at T [K] from the published standard data (Smith, Van Ness and Abbott,
/// 7th ed., Tables C.1 and C.4, `unitops/tests/PublishedEquilibrium.h`).
double publishedShiftLnK(double T)
{
    using namespace tav::test;
    return publishedLnK({{&SvaCO, -1}, {&SvaH2O, -1}, {&SvaCO2, 1}, {&SvaH2, 1}}, T);
}

/// The heat of the shift at T [K], J/mol: dH0 + R ICPH(298.15 K, T) with the same published
/// constants (their eq. (4.19)).
double publishedShiftHeat(double T)
{
    const double dA = 5.457 + 3.249 - 3.376 - 3.470;
    const double dB = (1.045 + 0.422 - 0.557 - 1.450) * 1e-3;
    const double dD = (-1.157 + 0.083 + 0.031 - 0.121) * 1e5;
    const double T0 = 298.15, tau = T / T0;
    const double icph =
        dA * T0 * (tau - 1) + dB / 2 * T0 * T0 * (tau * tau - 1) + dD / T0 * (tau - 1) / tau;
    return -41166.0 + 8.314 * icph;
}

/// ln K of the reforming CH4 + H2O -> CO + 3 H2 at T [K] (standard state 1 bar) from the same
/// book's data.
double publishedReformingLnK(double T)
{
    using namespace tav::test;
    return publishedLnK({{&SvaCH4, -1}, {&SvaH2O, -1}, {&SvaCO, 1}, {&SvaH2, 3}}, T);
}

/// A feed of CO and H2O (and CO2) at T [K] and 1 bar, lbmol/h.
std::string feed(int id, double co, double h2o, double co2 = 0.0, double kelvin = 1100.0)
{
    return "stream " + std::to_string(id) + " T " + std::to_string(kelvin * KelvinToRankine) +
           " P " + std::to_string(BarInPsia) + " flows " + std::to_string(co) + " " +
           std::to_string(h2o) + " " + std::to_string(co2) + " 0 0 0\n";
}

/// The shift as the equilibrium reaction editor writes it: base CO, K from the Gibbs energies
/// of formation (A = B = 0) unless given, the conversion of method 0.
std::string shiftFile(double A = 0.0, double B = 0.0, double conversion = 0.0)
{
    char head[200];
    std::snprintf(head, sizeof head, "4 1 %e %e %e %e %e %e %e\n", 0.0, 0.0, 1.0, A, B, conversion,
                  0.0);
    return std::string(head) + "1 -1.0 0\n2 -1.0 0\n3 1.0 0\n4 1.0 0\n";
}

float flow(const SBUFFER& s, int position)
{
    return s.comp_flow[position - 1];
}

/// The extent of the shift in an outlet: the CO2 made.
double extent(const SBUFFER& out, double co2In = 0.0)
{
    return flow(out, CO2) - co2In;
}

using EquilibriumJob = JobRun;

TEST_F(EquilibriumJob, WaterGasShiftAt1100KAndOneBar)
{
    // The published example (Smith, Van Ness and Abbott, 7th ed., Example 13.5): at 1100 K
    // ln K = 0 to the reading of their Fig. 13.2, K = 1; 1 mol CO with 1 mol H2O reacts to
    // e = 0.5, with 2 mol H2O to e = 0.667 (a third of the steam), and the pressure does not
    // move it. The standard data of the same book give ln K = 0.0058 by the integrals here.
    const double lnKPublished = publishedShiftLnK(1100.0);
    EXPECT_NEAR(lnKPublished, 0.0, 0.01);
    const double kPub = std::exp(lnKPublished);
    EXPECT_NEAR(shiftExtent(1.0, 1.0, 1.0), 0.5, 1e-9);
    EXPECT_NEAR(shiftExtent(1.0, 1.0, 2.0), 2.0 / 3.0, 1e-9);

    // The built-in set's own K within its range, at 700 K: ln K = -4.35369 + 4593.16 / 700 =
    // 2.2080, K = 9.098, e = 0.7510 per mole.
    const double kBuiltIn = std::exp(builtInLnK(700.0));
    const double eBuiltIn = 100.0 * shiftExtent(kBuiltIn, 1.0, 1.0);
    const double T = 1100.0 * KelvinToRankine, Tb = 700.0 * KelvinToRankine;
    const std::string iso = " set 2=2 5=" + std::to_string(T);
    const std::string isoBuiltIn = " set 2=2 5=" + std::to_string(Tb);
    const int status = runProgram(
        std::string(Components) + feed(1, 100, 100, 0, 700.0) + feed(3, 100, 100, 0, 700.0) +
            feed(5, 100, 100) + feed(7, 100, 200) + feed(9, 100, 100) +
            feed(11, 100, 100, 0, 500.0) +
            // Built-in shift: Newton (method 2), Broyden (method 1).
            "unit 1 EREA in 1 out 2" + isoBuiltIn + " 3=1 8=2\n" + "unit 2 EREA in 3 out 4" +
            isoBuiltIn + " 3=1 8=1\n" +
            // The reaction file, K from the Gibbs energies of formation, at 1 and 2 steam/CO.
            "unit 3 EREA in 5 out 6" + iso + " 3=0 7=1 8=2 9=1\n" + "unit 4 EREA in 7 out 8" + iso +
            " 3=0 7=1 8=2 9=1\n" +
            // Method 0: the conversion of the built-in set's equilibrium, from the file.
            "unit 5 EREA in 9 out 10" + iso + " 3=0 7=1 8=0 9=1\n" +
            // A feed at 500 K heated to the reactor's 700 K by the Broyden method.
            "unit 6 EREA in 11 out 12" + isoBuiltIn + " 3=1 8=1\n",
        {{3, "R", shiftFile()},
         {4, "R", shiftFile()},
         {5, "R", shiftFile(0.0, 0.0, eBuiltIn / 100.0)}});
    EXPECT_EQ(status, 0) << log;
    for (short u = 1; u <= 6; ++u)
        EXPECT_EQ(unit(u).run_error, 0) << "unit " << u << "\n" << log;

    // The file's reaction with K from the database's formation data against the published K.
    EXPECT_NEAR(extent(stream(6)), 100.0 * shiftExtent(kPub, 1.0, 1.0), 0.6);
    EXPECT_NEAR(extent(stream(6)), 50.0, 1.0);
    EXPECT_NEAR(extent(stream(8)), 100.0 * shiftExtent(kPub, 1.0, 2.0), 0.6);
    EXPECT_NEAR(extent(stream(8)), 66.7, 1.0);
    // The balances of the outlet: CO + CO2 = 100, H2 = CO2, H2O + H2 = 200.
    const SBUFFER o8 = stream(8);
    EXPECT_NEAR(flow(o8, CO) + flow(o8, CO2), 100.0, 1e-3);
    EXPECT_NEAR(flow(o8, H2), flow(o8, CO2), 1e-3);
    EXPECT_NEAR(flow(o8, H2O) + flow(o8, H2), 200.0, 1e-3);

    // The built-in set: its own K by hand, tightly, and the published data's to the difference
    // of the two constants (the built-in fit lies 0.04 below at 700 K).
    EXPECT_NEAR(extent(stream(2)), eBuiltIn, 2e-3 * eBuiltIn);
    EXPECT_NEAR(extent(stream(2)), 100.0 * shiftExtent(std::exp(publishedShiftLnK(700.0)), 1, 1),
                0.5);
    // Conversion, Newton and Broyden agree.
    EXPECT_NEAR(extent(stream(4)), extent(stream(2)), 1e-3 * eBuiltIn);
    EXPECT_NEAR(extent(stream(10)), extent(stream(2)), 1e-3 * eBuiltIn);
    EXPECT_NEAR(flow(stream(10), CO), 100.0 - eBuiltIn, 1e-3);
    EXPECT_NEAR(flow(stream(10), H2), eBuiltIn, 1e-3);
    // The feed temperature does not matter at a fixed reactor temperature.
    EXPECT_NEAR(extent(stream(12)), eBuiltIn, 2e-3 * eBuiltIn);
    EXPECT_NEAR(stream(12).temperature, Tb, 0.01);

    // Heats: the heat of reaction from the heats of formation, -41166 J/mol of CO converted
    // (Table C.4 as above), and the duty closes the balance of the streams' enthalpies.
    for (short u : {1, 2, 5, 6}) {
        const short in = short(2 * u - 1), out = short(2 * u);
        const double e = extent(stream(out));
        EXPECT_NEAR(param(u, ReactionHeat), -41166.0 * BtuPerLbmolPerJPerMol * e,
                    0.005 * 41166.0 * BtuPerLbmolPerJPerMol * e)
            << "unit " << u;
        const double q = param(u, Duty);
        EXPECT_NEAR(q, stream(out).enthalpy - stream(in).enthalpy, 1e-4 * std::fabs(q) + 1.0)
            << "unit " << u;
    }
    // At 1100 K the shift releases 33.65 kJ/mol (by the formula above): the duty of the
    // isothermal reactors whose feed is at their temperature (1100 K; 700 K for the built-in).
    const double heat1100 = publishedShiftHeat(1100.0);
    EXPECT_NEAR(heat1100, -33650.0, 50.0);
    for (short u : {1, 2, 5}) {
        const double heat = u == 5 ? heat1100 : publishedShiftHeat(700.0);
        const double expected = heat * BtuPerLbmolPerJPerMol * extent(stream(short(2 * u)));
        EXPECT_NEAR(param(u, Duty), expected, 0.02 * std::fabs(expected)) << "unit " << u;
    }
    // The reactor fed at 500 K takes in the sensible heat to 700 K as well.
    EXPECT_GT(param(6, Duty), param(2, Duty) + 100.0 * 200.0 * 7.0);
}

TEST_F(EquilibriumJob, BuiltInConstantsHoldOverTheirRangeAndFailOutsideIt)
{
    // The built-in constants against the formation data (standard state 1 atm for the built-in
    // ones: the methanation's two moles fewer add 2 ln 1.01325): within 7 % from 550 to 800 K,
    // the shift's 12 % low at 1000 K and 26 % at 1400 K, the methanation's 24 % high at 1000 K.
    const auto methanation = [](double T) {
        return -publishedReformingLnK(T) + 2.0 * std::log(1.01325);
    };
    const auto builtInMethanation = [](double T) { return -29.3014 + 26248.4 / T; };
    for (double T = 550.0; T <= 800.0; T += 10.0) {
        EXPECT_LT(std::fabs(builtInLnK(T) - publishedShiftLnK(T)), 0.07) << T;
        EXPECT_LT(std::fabs(builtInMethanation(T) - methanation(T)), 0.07) << T;
    }
    EXPECT_LT(builtInLnK(1000.0) - publishedShiftLnK(1000.0), -0.11);
    EXPECT_LT(builtInLnK(1400.0) - publishedShiftLnK(1400.0), -0.25);
    EXPECT_GT(builtInMethanation(1000.0) - methanation(1000.0), 0.15);

    // Inside the range the outlets hold the formation data's K to those 7 %: the shift at
    // 560 K, shift and methanation at 780 K (5 bar), each by Newton and Broyden.
    const std::string feeds = feed(1, 100, 100, 0, 560.0) + feed(3, 100, 100, 0, 560.0) +
                              "stream 5 T 1404 P 72.52 flows 20 60 5 60 5 0\n" +
                              "stream 7 T 1404 P 72.52 flows 20 60 5 60 5 0\n";
    const int status = runProgram(std::string(Components) + feeds +
                                  "unit 1 EREA in 1 out 2 set 2=2 5=1008 3=1 8=2\n" +
                                  "unit 2 EREA in 3 out 4 set 2=2 5=1008 3=1 8=1\n" +
                                  "unit 3 EREA in 5 out 6 set 2=2 5=1404 3=2 8=2\n" +
                                  "unit 4 EREA in 7 out 8 set 2=2 5=1404 3=2 8=1\n");
    EXPECT_EQ(status, 0) << log;
    for (short u = 1; u <= 4; ++u) {
        const SBUFFER o = stream(short(2 * u));
        EXPECT_EQ(unit(u).run_error, 0) << log;
        const double kelvin = o.temperature / KelvinToRankine;
        const double shift = flow(o, CO2) * flow(o, H2) / (flow(o, CO) * flow(o, H2O));
        EXPECT_LT(std::fabs(std::log(shift) - publishedShiftLnK(kelvin)), 0.07) << "unit " << u;
        if (u < 3)
            continue;
        const double atm = o.pressure / 14.69595 / o.total_flow;
        const double meth =
            flow(o, CH4) * flow(o, H2O) / (flow(o, CO) * std::pow(flow(o, H2), 3)) / (atm * atm);
        EXPECT_LT(std::fabs(std::log(meth) - methanation(kelvin)), 0.07) << "unit " << u;
    }
}

TEST_F(EquilibriumJob, TemperatureApproachMovesTheResultAsItsKSays)
{
    // An approach of +100 K evaluates K at 750 K: ln K = -4.35369 + 4593.16 / 750 = 1.7705.
    const double e650 = 100.0 * shiftExtent(std::exp(builtInLnK(650.0)), 1.0, 1.0);
    const double e750 = 100.0 * shiftExtent(std::exp(builtInLnK(750.0)), 1.0, 1.0);
    const double e550 = 100.0 * shiftExtent(std::exp(builtInLnK(550.0)), 1.0, 1.0);
    const std::string iso = " set 2=2 5=" + std::to_string(650.0 * KelvinToRankine) + " 3=1";
    const int status = runProgram(
        std::string(Components) + feed(1, 100, 100, 0, 650.0) + feed(3, 100, 100, 0, 650.0) +
        feed(5, 100, 100, 0, 650.0) + feed(7, 100, 100, 0, 650.0) +
        // Broyden and Newton (method 1 with parameter 31) with +100 K, Broyden with -100 K.
        "unit 1 EREA in 1 out 2" + iso + " 8=1 10=180\n" + "unit 2 EREA in 3 out 4" + iso +
        " 8=1 10=180 31=1\n" + "unit 3 EREA in 5 out 6" + iso + " 8=1 10=-180\n" +
        // Method 2 has no temperature approach.
        "unit 4 EREA in 7 out 8" + iso + " 8=2 10=180\n");
    EXPECT_EQ(status, 0) << log;
    EXPECT_NEAR(extent(stream(2)), e750, 2e-3 * e750);
    EXPECT_NEAR(extent(stream(4)), e750, 2e-3 * e750);
    EXPECT_NEAR(extent(stream(6)), e550, 2e-3 * e550);
    EXPECT_NEAR(extent(stream(8)), e650, 2e-3 * e650);
    EXPECT_LT(e750 + 1.0, e650);
    // Still at the reactor temperature.
    EXPECT_NEAR(stream(2).temperature, 1170.0, 0.01);
}

TEST_F(EquilibriumJob, AdiabaticShiftClosesTheEnergyBalanceAtItsEquilibrium)
{
    // Adiabatic from 600 K, 10 lbmol/h each of CO and steam in 180 of nitrogen: the exothermic
    // shift heats the gas (by less than 70 K) until K at the outlet temperature holds; the outlet
    // carries the feed's enthalpy.
    const std::string diluted = " P 14.503774 flows 10 10 0 0 0 180\n";
    const int status = runProgram(
        std::string(Components) + "stream 1 T 1080" + diluted + "stream 3 T 1080" + diluted +
        "unit 1 EREA in 1 out 2 set 2=1 3=1 8=2\n" + "unit 2 EREA in 3 out 4 set 2=1 3=1 8=1\n");
    EXPECT_EQ(status, 0) << log;
    for (short u : {1, 2}) {
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        EXPECT_EQ(unit(u).run_error, 0) << log;
        EXPECT_EQ(param(u, Duty), 0.0);
        const double kelvin = out.temperature / KelvinToRankine;
        EXPECT_NEAR(param(u, Temperature), out.temperature, 0.01);
        EXPECT_GT(kelvin, 600.0 + 20.0);
        // K of the outlet's moles against the built-in ln K at the outlet temperature.
        const double ratio = flow(out, CO2) * flow(out, H2) / (flow(out, CO) * flow(out, H2O));
        EXPECT_NEAR(std::log(ratio), builtInLnK(kelvin), 0.01) << "unit " << u;
        // Energy balance: the heat released, 41.2 kJ/mol of the extent, warms the gas.
        const double released = 41166.0 * BtuPerLbmolPerJPerMol * extent(out);
        EXPECT_NEAR(out.enthalpy, in.enthalpy, 0.002 * released) << "unit " << u;
    }
}

TEST_F(EquilibriumJob, BroydenMethodBalancesATraceAndTheEnergyToRoundOff)
{
    // The shift at 1000 K on the Broyden method (method 1), K from the Gibbs energies.
    // Isothermal with a trace of steam, 1e-4 lbmol/h in 100 of CO: nearly all of it reacts, the
    // steam left being e^2 / (K (100 - e)), 7e-11; the hydrogen and oxygen atoms of the outlet
    // are the feed's to round-off of the trace. Adiabatic from CO and steam, 100 lbmol/h each:
    // the outlet carries the feed's enthalpy to 1e-4 of the heat the shift releases (about
    // 46 lbmol/h of 41 kJ/mol), at the temperature the Newton method finds.
    const double kelvin = 1000.0, T = kelvin * KelvinToRankine;
    const int status =
        runProgram(std::string(Components) + feed(1, 100, 1e-4, 0, kelvin) +
                       feed(3, 100, 100, 0, kelvin) + feed(5, 100, 100, 0, kelvin) +
                       "unit 1 EREA in 1 out 2 set 2=2 3=0 5=" + std::to_string(T) +
                       " 7=1 8=1 9=1\n" + "unit 2 EREA in 3 out 4 set 2=1 3=0 7=1 8=1 9=1\n" +
                       "unit 3 EREA in 5 out 6 set 2=1 3=0 7=1 8=1 9=1 31=1\n",
                   {{1, "R", shiftFile()}, {2, "R", shiftFile()}, {3, "R", shiftFile()}});
    EXPECT_EQ(status, 0) << log;
    for (short u = 1; u <= 3; ++u)
        EXPECT_EQ(unit(u).run_error, 0) << "unit " << u << "\n" << log;

    const SBUFFER trace = stream(2);
    const double e = shiftExtent(std::exp(publishedShiftLnK(kelvin)), 100.0, 1e-4);
    EXPECT_NEAR(flow(trace, CO2), e, 1e-9);
    EXPECT_NEAR(flow(trace, H2), e, 1e-9);
    EXPECT_NEAR(flow(trace, H2O), 1e-4 - e, 1e-9);
    EXPECT_NEAR(2.0 * (flow(trace, H2O) + flow(trace, H2)), 2e-4, 1e-9);
    EXPECT_NEAR(flow(trace, CO) + flow(trace, H2O) + 2.0 * flow(trace, CO2), 100.0001, 2e-5);

    const SBUFFER in = stream(3), out = stream(4), newton = stream(6);
    const double released = 41166.0 * BtuPerLbmolPerJPerMol * extent(out);
    EXPECT_GT(extent(out), 40.0);
    EXPECT_NEAR(out.enthalpy, in.enthalpy, 1e-4 * released);
    EXPECT_NEAR(out.temperature, newton.temperature, 0.05);
    EXPECT_NEAR(extent(out), extent(newton), 0.01);
    const double ratio = flow(out, CO2) * flow(out, H2) / (flow(out, CO) * flow(out, H2O));
    EXPECT_NEAR(std::log(ratio), publishedShiftLnK(out.temperature / KelvinToRankine), 0.02);
}

TEST_F(EquilibriumJob, NewtonMethodReachesTheEquilibriumOfATraceReactant)
{
    // The shift at 1000 K and 1 bar with one reactant a trace, 1e-4 lbmol/h in 100 of the other,
    // on the Newton method (method 2): steam a trace beside the base component CO, and CO (the
    // base) a trace in steam; and adiabatic from 1000 K with the steam a trace. Nearly all of the
    // trace reacts, the part left being e^2 / (K (100 - e)), 7e-11 lbmol/h: the outlet holds the
    // shift at the published K (the database's lies 1.2 % off it at 1000 K), as the Broyden
    // method (method 1) finds it, and the elements of the feed.
    const double kelvin = 1000.0, T = kelvin * KelvinToRankine;
    const std::string iso = " set 2=2 3=0 7=1 9=1 5=" + std::to_string(T) + " 8=";
    const std::string file = shiftFile();
    const int status = runProgram(
        std::string(Components) + feed(1, 100, 1e-4, 0, kelvin) + feed(3, 1e-4, 100, 0, kelvin) +
            feed(5, 100, 1e-4, 0, kelvin) + feed(7, 1e-4, 100, 0, kelvin) +
            feed(9, 100, 1e-4, 0, kelvin) + "unit 1 EREA in 1 out 2" + iso + "2\n" +
            "unit 2 EREA in 3 out 4" + iso + "2\n" + "unit 3 EREA in 5 out 6" + iso + "1\n" +
            "unit 4 EREA in 7 out 8" + iso + "1\n" +
            "unit 5 EREA in 9 out 10 set 2=1 3=0 7=1 9=1 8=2\n",
        {{1, "R", file}, {2, "R", file}, {3, "R", file}, {4, "R", file}, {5, "R", file}});
    EXPECT_EQ(status, 0) << log;
    const double lnK = publishedShiftLnK(kelvin);
    for (short u = 1; u <= 5; ++u) {
        SCOPED_TRACE("unit " + std::to_string(u));
        // A positive status is a warning of the outlet flash (3009 for the steam), no failure.
        EXPECT_GE(unit(u).run_error, 0) << log;
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        const double e = extent(out);
        EXPECT_NEAR(e, 1e-4, 1e-8);
        EXPECT_NEAR(flow(out, H2), e, 1e-9);
        const double ratio = flow(out, CO2) * flow(out, H2) / (flow(out, CO) * flow(out, H2O));
        EXPECT_NEAR(std::log(ratio), lnK, 0.02);
        // Carbon, hydrogen and oxygen of the feed.
        EXPECT_NEAR(flow(out, CO) + flow(out, CO2), flow(in, CO), 2e-5);
        EXPECT_NEAR(flow(out, H2O) + flow(out, H2), flow(in, H2O), 2e-5);
        EXPECT_NEAR(flow(out, CO) + flow(out, H2O) + 2 * flow(out, CO2),
                    flow(in, CO) + flow(in, H2O), 2e-5);
        if (u <= 2) {
            const SBUFFER broyden = stream(short(2 * u + 4));
            EXPECT_NEAR(std::log(ratio),
                        std::log(flow(broyden, CO2) * flow(broyden, H2) /
                                 (flow(broyden, CO) * flow(broyden, H2O))),
                        1e-3);
        }
    }
    // The adiabatic reactor: the trace's heat warms the gas by a fraction of a degree.
    EXPECT_NEAR(stream(10).temperature, T, 0.1);
    EXPECT_GE(stream(10).temperature, T);
}

// The gases of the trace and decomposition jobs below by job position: CO, H2O, CO2, H2, CH4,
// N2, NH3, CH3OH.
const std::vector<tav::test::PublishedGas> Gases = {
    tav::test::SvaCO,  tav::test::SvaH2O, tav::test::SvaCO2, tav::test::SvaH2,
    tav::test::SvaCH4, tav::test::SvaN2,  tav::test::SvaNH3, tav::test::SvaMethanol};

TEST_F(EquilibriumJob, NewtonMethodReachesEquilibriaFarFromItsFeed)
{
    // At 1 bar, isothermal, on the Newton method (method 2) and on the Broyden method (method
    // 1): methanol alone at 800 K, where it falls apart to CO and H2 but for some 1e-3 of it
    // (ln K of the synthesis -14.15 with the data below); ammonia alone at 800 K (ln K -5.83),
    // all but some 0.5 % decomposed; and the shift at 500 K (ln K = 4.92) from 100 CO, 10 N2 and
    // 1e-4 lbmol/h of steam, a trace below the floor of 1e-6 of the feed that the working
    // compositions are raised to, which reacts but for 7e-13 lbmol/h. Every outlet holds its
    // reaction at the published K, as far as the database's data lie from it, keeps the atoms of
    // its feed, and the two methods agree.
    const std::string components = "components CO H2O CO2 H2 CH4 N2 NH3 117\nmodel SRK SRK\n";
    const std::vector<std::pair<int, double>> methanol = {{1, -1}, {4, -2}, {8, 1}},
                                              ammonia = {{6, -0.5}, {4, -1.5}, {7, 1}},
                                              shift = {{1, -1}, {2, -1}, {3, 1}, {4, 1}};
    const auto file = [](const std::vector<std::pair<int, double>>& nu) {
        std::string f =
            std::to_string(nu.size()) + " " + std::to_string(nu[0].first) + " 0 0 1 0 0 0 0\n";
        for (const auto& [p, v] : nu)
            f += std::to_string(p) + " " + std::to_string(v) + " 0\n";
        return f;
    };
    struct Case
    {
        std::vector<std::pair<int, double>> nu;
        double kelvin;
        const char* flows;
        double tolerance; ///< of ln K against the published value
    };
    const Case cases[] = {{methanol, 800, "0 0 0 0 0 0 0 100", 0.1},
                          {ammonia, 800, "0 0 0 0 0 0 100 0", 0.06},
                          {shift, 500, "100 1e-4 0 0 0 10 0 0", 0.02}};
    std::string job = components;
    std::vector<UnitFile> files;
    for (int k = 0; k < 3; ++k)
        for (int method = 1; method <= 2; ++method) {
            const int u = 2 * k + method;
            const std::string T = std::to_string(cases[k].kelvin * KelvinToRankine);
            job += "stream " + std::to_string(2 * u - 1) + " T " + T + " P " +
                   std::to_string(BarInPsia) + " flows " + cases[k].flows + "\n" + "unit " +
                   std::to_string(u) + " EREA in " + std::to_string(2 * u - 1) + " out " +
                   std::to_string(2 * u) + " set 2=2 3=0 7=1 9=1 5=" + T +
                   " 8=" + std::to_string(method) + "\n";
            files.push_back({short(u), "R", file(cases[k].nu)});
        }
    const int status = runProgram(job, files);
    EXPECT_EQ(status, 0) << log;
    for (int k = 0; k < 3; ++k) {
        double lnQ[2] = {};
        for (int method = 1; method <= 2; ++method) {
            const short u = short(2 * k + method);
            SCOPED_TRACE("unit " + std::to_string(u));
            EXPECT_GE(unit(u).run_error, 0) << log;
            const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
            double total = 0.0;
            for (int p = 1; p <= 8; ++p)
                total += flow(out, p);
            for (const auto& [p, v] : cases[k].nu)
                lnQ[method - 1] += v * std::log(flow(out, p) / total);
            EXPECT_NEAR(lnQ[method - 1],
                        tav::test::publishedLnK(Gases, cases[k].nu, cases[k].kelvin),
                        cases[k].tolerance);
            for (int e = 0; e < 4; ++e) {
                double before = 0.0, after = 0.0;
                for (int p = 1; p <= 8; ++p) {
                    before += Gases[std::size_t(p - 1)].atoms[e] * flow(in, p);
                    after += Gases[std::size_t(p - 1)].atoms[e] * flow(out, p);
                }
                EXPECT_NEAR(after, before, 1e-6 * before + 1e-9) << "element " << e;
            }
        }
        EXPECT_NEAR(lnQ[1], lnQ[0], 2e-3) << "case " << k;
    }
    EXPECT_LT(flow(stream(4), 8), 0.2f);
    EXPECT_LT(flow(stream(8), 7), 1.0f);
    EXPECT_LT(flow(stream(12), 2), 1e-11f);
}

TEST_F(EquilibriumJob, NewtonMethodReachesTheAdiabaticOutletOfATraceProduct)
{
    // Reforming CH4 + H2O -> CO + 3 H2 (base CH4) and the shift, from 100 lbmol/h each of CO
    // and steam at 1000 K and 1 bar, adiabatic: the shift heats the gas by some 200 K while
    // methane, absent from the feed, stays a trace (some 1e-3 lbmol/h). The Newton method
    // (method 2) reaches the outlet the Broyden method (method 1) finds: the temperature, the
    // shift at its K, the feed's enthalpy; with a tolerance tight enough for the trace (1e-9)
    // its methane meets the reforming's K too, to 5 % of the published one (SVA data).
    const std::string reforming = "4 5 0 0 1 0 0 0 0\n5 -1 0\n2 -1 0\n1 1 0\n4 3 0\n";
    const std::string reactions = reforming + shiftFile();
    const std::string unitSet = " set 2=1 3=0 7=1 9=2 8=";
    const int status =
        runProgram(std::string(Components) + feed(1, 100, 100, 0, 1000.0) +
                       feed(3, 100, 100, 0, 1000.0) + feed(5, 100, 100, 0, 1000.0) +
                       "unit 1 EREA in 1 out 2" + unitSet + "2\n" + "unit 2 EREA in 3 out 4" +
                       unitSet + "1\n" + "unit 3 EREA in 5 out 6" + unitSet + "2 27=1e-9\n",
                   {{1, "R", reactions}, {2, "R", reactions}, {3, "R", reactions}});
    EXPECT_EQ(status, 0) << log;
    const SBUFFER newton = stream(2), broyden = stream(4);
    for (short u = 1; u <= 3; ++u) {
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        EXPECT_EQ(unit(u).run_error, 0) << "unit " << u << "\n" << log;
        const double released = 41166.0 * BtuPerLbmolPerJPerMol * extent(out);
        EXPECT_GT(extent(out), 40.0) << "unit " << u;
        EXPECT_NEAR(out.enthalpy, in.enthalpy, 1e-4 * released) << "unit " << u;
        const double kelvin = out.temperature / KelvinToRankine;
        const double ratio = flow(out, CO2) * flow(out, H2) / (flow(out, CO) * flow(out, H2O));
        EXPECT_NEAR(std::log(ratio), publishedShiftLnK(kelvin), 0.02) << "unit " << u;
        EXPECT_LT(flow(out, CH4), 0.01f) << "unit " << u;
        EXPECT_NEAR(out.temperature, broyden.temperature, 0.05) << "unit " << u;
        if (u == 1)
            continue;
        // The reforming on partial pressures in bar (the outlet is at 1 bar).
        double total = 0.0;
        for (int p = CO; p <= CH4; ++p)
            total += flow(out, p);
        const double y = 1.0 / total;
        const double reformingRatio = flow(out, CO) * y * std::pow(flow(out, H2) * y, 3) /
                                      (flow(out, CH4) * y * flow(out, H2O) * y);
        EXPECT_NEAR(std::log(reformingRatio), publishedReformingLnK(kelvin), 0.05) << "unit " << u;
    }
    EXPECT_GT(newton.temperature, 1000.0 * KelvinToRankine + 300.0);
}

TEST_F(EquilibriumJob, NewtonMethodFollowsTheTemperatureOfAnAdiabaticReformer)
{
    // 50 CH4, 150 H2O and 10 N2 lbmol/h at 1000 K and 1 bar, reforming and shift, adiabatic:
    // the reforming takes its heat from the gas, which cools by nearly 300 K until both
    // reactions stand at their K of the outlet temperature. The Newton method (method 2) finds
    // the Broyden method's outlet.
    const std::string reforming = "4 5 0 0 1 0 0 0 0\n5 -1 0\n2 -1 0\n1 1 0\n4 3 0\n";
    const std::string reactions = reforming + shiftFile();
    const std::string gas = " T 1800 P " + std::to_string(BarInPsia) + " flows 0 150 0 0 50 10\n";
    const int status = runProgram(std::string(Components) + "stream 1" + gas + "stream 3" + gas +
                                      "unit 1 EREA in 1 out 2 set 2=1 3=0 7=1 9=2 8=2\n" +
                                      "unit 2 EREA in 3 out 4 set 2=1 3=0 7=1 9=2 8=1\n",
                                  {{1, "R", reactions}, {2, "R", reactions}});
    EXPECT_EQ(status, 0) << log;
    for (short u = 1; u <= 2; ++u) {
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        EXPECT_EQ(unit(u).run_error, 0) << "unit " << u << "\n" << log;
        const double kelvin = out.temperature / KelvinToRankine;
        EXPECT_LT(kelvin, 750.0) << "unit " << u;
        EXPECT_NEAR(out.enthalpy, in.enthalpy, 100.0) << "unit " << u;
        double total = 0.0;
        for (int p = CO; p <= CH4 + 1; ++p)
            total += flow(out, p);
        const auto y = [&](int p) { return flow(out, p) / total; };
        EXPECT_NEAR(std::log(y(CO) * std::pow(y(H2), 3) / (y(CH4) * y(H2O))),
                    publishedReformingLnK(kelvin), 0.05)
            << "unit " << u;
        EXPECT_NEAR(std::log(y(CO2) * y(H2) / (y(CO) * y(H2O))), publishedShiftLnK(kelvin), 0.05)
            << "unit " << u;
    }
    EXPECT_NEAR(stream(2).temperature, stream(4).temperature, 0.2);
}

TEST_F(EquilibriumJob, ReferenceTemperatureOfAComputedHeatMovesNoOutlet)
{
    // The adiabatic shift from 1000 K with its heat of reaction from the heats of formation:
    // the reference temperature of the heats (parameter 11: 77 F by default, 900 R, 1800 R) is
    // where the balance is taken, and the heat is taken there too, so the outlet is the same,
    // carrying the feed's enthalpy, on the Newton method and on the Broyden method.
    const std::string file = shiftFile();
    std::string job = Components;
    const char* const references[] = {"", " 11=900", " 11=1800", " 11=1800"};
    for (int u = 1; u <= 4; ++u)
        job += feed(2 * u - 1, 100, 100, 0, 1000.0) + "unit " + std::to_string(u) + " EREA in " +
               std::to_string(2 * u - 1) + " out " + std::to_string(2 * u) +
               " set 2=1 3=0 7=1 9=1 8=" + (u == 4 ? "1" : "2") + references[u - 1] + "\n";
    const int status =
        runProgram(job, {{1, "R", file}, {2, "R", file}, {3, "R", file}, {4, "R", file}});
    EXPECT_EQ(status, 0) << log;
    for (short u = 1; u <= 4; ++u) {
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        EXPECT_EQ(unit(u).run_error, 0) << "unit " << u << "\n" << log;
        EXPECT_NEAR(out.enthalpy, in.enthalpy, 20.0) << "unit " << u;
        EXPECT_NEAR(out.temperature, stream(2).temperature, 0.05) << "unit " << u;
        EXPECT_EQ(param(u, 35), 0.0) << "unit " << u;
    }
}

TEST_F(EquilibriumJob, MethanolInTheVapourOfACondensingOutletIsConverged)
{
    // CO + 2 H2 -> CH3OH in the vapour of the reacting mixture's flash (phase 3) at 450 K and
    // 100 bar, from 100 CO, 200 H2 and 10 N2 lbmol/h: most of the methanol condenses. On the way
    // the Broyden method tries mixtures without vapour; its converged outlet is no failure and
    // is the Newton method's. The outlet's vapour holds the reaction at its K: ln K = -2.600
    // from the published data (SVA Tables C.1 and C.4, eq. 13.18-13.19: dH0 = -90135 and
    // dG0 = -24791 J/mol) against the database's Gibbs energies, within 0.15.
    const std::string reaction = "3 1 0 0 1 0 0 0 0\n1 -1 0\n2 -2 0\n3 1 0\n";
    const std::string gas =
        " T 810 P " + std::to_string(100.0 * BarInPsia) + " flows 100 200 0 10\n";
    const std::string unitSet = " set 2=2 3=0 5=810 7=3 9=1 8=";
    const int status = runProgram("components CO H2 117 N2\nmodel SRK SRK\nstream 1" + gas +
                                      "stream 3" + gas + "unit 1 EREA in 1 out 2" + unitSet +
                                      "1\n" + "unit 2 EREA in 3 out 4" + unitSet + "2\n",
                                  {{1, "R", reaction}, {2, "R", reaction}});
    EXPECT_EQ(status, 0) << log;
    const SBUFFER broyden = stream(2), newton = stream(4);
    for (short u = 1; u <= 2; ++u)
        EXPECT_EQ(unit(u).run_error, 0) << "unit " << u << "\n" << log;
    EXPECT_GT(broyden.comp_flow[2], 95.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(broyden.comp_flow[i], newton.comp_flow[i], 2e-3 * newton.comp_flow[i] + 1e-6);
    EXPECT_NEAR(broyden.comp_flow[0] + broyden.comp_flow[2], 100.0, 1e-4);
    std::vector<float> f(200, 0.0f), V(200), L(200), K(200), species(200);
    std::copy(broyden.comp_flow, broyden.comp_flow + 4, f.begin());
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    (void)MDL_tpflash(f.data(), 1.0, broyden.temperature, broyden.pressure, V.data(), L.data(), &Vt,
                      &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data());
    ASSERT_GT(Lt, 50.0f);
    const double bar = broyden.pressure / BarInPsia;
    const auto p = [&](int i) { return V[std::size_t(i)] / Vt * bar; };
    EXPECT_NEAR(std::log(p(2) / (p(0) * p(1) * p(1))), -2.600, 0.15);
}

TEST_F(EquilibriumJob, MissingReactionFileStopsTheRunAtTheCheck)
{
    const std::string iso = " set 2=2 5=" + std::to_string(1100.0 * KelvinToRankine);
    // A reaction file announced but missing: the input check reads it as an empty reaction
    // whose key is no reactant and stops the run (status 4).
    int status = runProgram(std::string(Components) + feed(1, 100, 100) + "unit 1 EREA in 1 out 2" +
                            iso + " 3=0 7=1 8=2 9=1\n");
    EXPECT_EQ(status, 4) << log;
    EXPECT_NE(log.find("reactor 1, reaction 1: the key component is not a reactant"),
              std::string::npos)
        << log;
}

TEST_F(EquilibriumJob, MissingReactionFileFoundByTheCalculation)
{
    const std::string iso = " set 2=2 5=" + std::to_string(1100.0 * KelvinToRankine);
    // With the temperature-approach method the check asks for no key; the calculation then
    // finds the file missing.
    const int status = runProgram(std::string(Components) + feed(1, 100, 100) +
                                  "unit 1 EREA in 1 out 2" + iso + " 3=0 7=1 8=1 9=1\n");
    EXPECT_NE(status, 0) << log;
    EXPECT_EQ(unit(1).run_error, -639);
    EXPECT_NE(log.find("reaction data file is missing"), std::string::npos) << log;
}

TEST_F(EquilibriumJob, TooFewIterationsAreNeverConverged)
{
    // Within the range of the built-in constants (550 to 800 K), held at 700 K and adiabatic
    // from 600 K: beyond it the failure names the range.
    const std::string iso = " set 2=2 5=" + std::to_string(700.0 * KelvinToRankine);
    // One Newton iteration, one Broyden pass are not enough.
    const int status =
        runProgram(std::string(Components) + feed(1, 100, 100, 0.0, 700.0) +
                   feed(3, 100, 100, 0.0, 600.0) + "unit 1 EREA in 1 out 2" + iso +
                   " 3=1 8=2 26=1\n" + "unit 2 EREA in 3 out 4 set 2=1 3=1 8=1 26=1\n");
    EXPECT_NE(status, 0) << log;
    EXPECT_EQ(unit(1).run_error, -642);
    EXPECT_EQ(unit(2).run_error, -642);
    EXPECT_NE(log.find("equilibrium reactor did not converge"), std::string::npos) << log;
    // The last trial's outlet is no answer.
    EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
    EXPECT_TRUE(streamNotCalculated(stream(4))) << log;
}

} // namespace equilibrium_reactor_test
