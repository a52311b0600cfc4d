// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component separator, the vessel and the tank in one job written by tavjob and run by the
/// program without a window ("VQ5 <job> /R"), as a user's batch run does. The splits are worked
/// out here by hand from the feed; the bubble and dew points, the outlet enthalpies and the
/// vessel's flash are computed here through the flash entries at the states the units report.
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "testing/job/JobRun.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace separator_units_test {

using tav::test::JobRun;
using Flows = std::array<float, 200>;

constexpr const char* Components = "components methane propane n-butane\nmodel SRK SRK\n";
// Parameter positions.
constexpr int SepDuty = 41, SepFactor = 13, SepRecovery = 14;
constexpr int VesselDuty = 5, VesselShareUsed = 41;

Flows flowsOf(const SBUFFER& s)
{
    Flows f {};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = s.comp_flow[i];
    return f;
}

/// Enthalpy flow [Btu/h] and vapour fraction of the flows at T [R] and P [psia], flashed here
/// (a feed enthalpy of 0 would ask the flash for no enthalpies).
std::pair<double, double> stateAt(Flows z, double T, double P)
{
    Flows V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    (void)MDL_tpflash(z.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                      K.data(), &dH, species.data());
    return {Ht, vf};
}

/// Bubble point (vf 0) or dew point (vf 1) [R] of the flows at P, flashed here.
double saturationAt(Flows z, double vf, double P, double guess)
{
    Flows V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0, T = float(guess);
    (void)MDL_vpflash(z.data(), vf, P, 0.0, T, 0, V.data(), L.data(), &Vt, &Lt, &T, &Hv, &Hl, &Ht,
                      K.data(), &dH, species.data());
    return T;
}

// ---- The component separator ----

// Every separator takes a feed of 2 methane, 60 propane and 38 n-butane [lbmol/h] at 560 R and
// 300 psia.
constexpr double Feed[3] = {2.0, 60.0, 38.0};
constexpr double FeedT = 560.0, FeedP = 300.0;

/// Temperature rule of an outlet, as the test works it out.
enum class TRule
{
    Given,  ///< the value (the inlet temperature for 0)
    Bubble, ///< bubble point of the outlet's flows + offset
    Dew     ///< dew point of the outlet's flows + offset
};

struct SeparatorCase
{
    const char* what;
    const char* set;   ///< the unit's parameters
    double toFirst[3]; ///< flows [lbmol/h] that outlet 1 gets, worked out by hand
    double P;          ///< outlet pressure [psia]
    TRule rule1;
    double t1; ///< given temperature or offset of outlet 1
    TRule rule2;
    double t2;
    double factor, recovery; ///< written parameters 13 and 14 (0: not checked)
};

// Stream ids: unit k takes feed 10k and makes 10k + 1 (outlet 1) and 10k + 2 (outlet 2).
const SeparatorCase SeparatorCases[] = {
    // Basis 0 (fractions) to outlet 1: 0.9 of the methane, all of the ethane. (The input check
    // refuses a fraction outside 0 to 1; the unit's own answer to one is run below without it.)
    {"fractions limited to 0..1",
     "2=200 3=0 4=600 5=0 6=0 7=0 8=0 50=0.9 51=1 52=0",
     {1.8, 60.0, 0.0},
     200.0,
     TRule::Given,
     600.0,
     TRule::Given,
     FeedT,
     0,
     0},
    // Basis 1 (flows) to outlet 2: 1 methane, 100 propane (more than the feed: all 60), 10
    // butane; outlet 1 keeps the rest. No pressure and no drop: the inlet's 300 psia. Outlet 1
    // at its bubble point, outlet 2 at its dew point.
    {"flows to outlet 2, bubble and dew points",
     "2=0 3=1 5=2 7=1 8=1 9=0 50=1 51=100 52=10",
     {1.0, 0.0, 28.0},
     300.0,
     TRule::Bubble,
     0.0,
     TRule::Dew,
     0.0,
     0,
     0},
    // Basis 4, recovery 0 = 95 %: A = 100 / (100 - 95) = 20; the fraction to outlet 1 is
    // 1 / (A + x (1 - A)): key 0 -> 1/20, key 1 -> 1, key 0.5 -> 1 / 10.5. Pressure 300 - 50.
    // Outlet 1 5 degrees below its bubble point (mode 3 with -5), outlet 2 3 above its dew point.
    {"recovery, offsets from bubble and dew points",
     "2=0 9=50 3=3 4=-5 5=4 6=3 7=4 8=0 14=0 50=0 51=1 52=0.5",
     {2.0 / 20.0, 60.0, 38.0 / 10.5},
     250.0,
     TRule::Bubble,
     -5.0,
     TRule::Dew,
     3.0,
     20.0,
     95.0},
    // Basis 3, factor 4 (recovery (4 - 1) / 4 = 75 %): key 0 -> 1/4, key 1 -> 1, key 2 ->
    // 1 / (4 - 6) < 0 -> none.
    {"separation factor",
     "2=280 3=0 4=580 5=0 6=540 7=3 8=0 13=4 50=0 51=1 52=2",
     {0.5, 60.0, 0.0},
     280.0,
     TRule::Given,
     580.0,
     TRule::Given,
     540.0,
     4.0,
     75.0},
    // Destination outlet 2 with every fraction 0: the whole feed to outlet 1. Pressure
    // 300 - 250. (A drop of the whole inlet pressure or more fails the unit: UnitInvariantsTest.)
    {"all to outlet 1",
     "2=0 9=250 3=0 4=700 5=0 6=700 7=0 8=1",
     {2.0, 60.0, 38.0},
     50.0,
     TRule::Given,
     700.0,
     TRule::Given,
     700.0,
     0,
     0},
};

// ---- The vessel ----

// Each vessel takes 4 methane, 120 propane and 76 n-butane (200 lbmol/h) at 560 R, 300 psia and
// flashes it at vapour fraction 0.5 and 150 psia: 100 lbmol/h of liquid to share.
constexpr double VesselFeed[3] = {4.0, 120.0, 76.0};

struct VesselCase
{
    const char* what;
    const char* set;
    int outlets;
    double shares[3]; ///< shares of the liquid of outlets 2, 3, 4, worked out by hand
};

const VesselCase VesselCases[] = {
    // Fractions 0.5, 0.3, 0.1 normalised: 5/9, 3/9, 1/9.
    {"fractions", "2=1 3=0.5 4=150 6=0 8=0.5 9=0.3 10=0.1", 4, {5.0 / 9, 3.0 / 9, 1.0 / 9}},
    // Mole flows 10, 0, 20 on 100 moles: outlet 3 is the remainder, 70.
    {"mole flows, first zero the remainder",
     "2=1 3=0.5 4=150 6=1 8=10 9=0 10=20",
     4,
     {0.1, 0.7, 0.2}},
    // No zero: the last outlet is the remainder whatever its value.
    {"mole flows, last the remainder", "2=1 3=0.5 4=150 6=1 8=10 9=20 10=30", 4, {0.1, 0.2, 0.7}},
    // Mass flows: 1000 lb/h of a liquid of molecular weight M is 1000 / M lbmol/h; the first
    // zero takes the rest (the share is checked against M from the outlet's own flows below).
    {"mass flows", "2=1 3=0.5 4=150 6=2 8=1000 9=0 10=2000", 4, {-1.0, -1.0, -1.0}},
};

struct Outlet
{
    Flows flows {};
    double total = 0, T = 0, P = 0, vf = 0, H = 0;
};

Outlet outletOf(const SBUFFER& s)
{
    return {flowsOf(s), s.total_flow, s.temperature, s.pressure, s.vapor_fraction, s.enthalpy};
}

/// Molecular weights [lb/lbmol] of methane, propane and n-butane: Poling, Prausnitz and
/// O'Connell, The Properties of Gases and Liquids, 5th ed., Appendix A.
constexpr double MolarMass[3] = {16.043, 44.097, 58.123};

std::string feedLine(int id, const double* flows, double T, double P)
{
    return "stream " + std::to_string(id) + " T " + std::to_string(T) + " P " + std::to_string(P) +
           " flows " + std::to_string(flows[0]) + " " + std::to_string(flows[1]) + " " +
           std::to_string(flows[2]) + "\n";
}

using SeparatorJob = JobRun;

TEST_F(SeparatorJob, SeparatorVesselAndTankInABatchRun)
{
    std::string job = Components;
    for (std::size_t k = 0; k < std::size(SeparatorCases); ++k) {
        const int u = int(k) + 1, in = 10 * u;
        job += feedLine(in, Feed, FeedT, FeedP);
        job += "unit " + std::to_string(u) + " CSEP in " + std::to_string(in) + " out " +
               std::to_string(in + 1) + " " + std::to_string(in + 2) + " set " +
               SeparatorCases[k].set + "\n";
    }
    for (std::size_t k = 0; k < std::size(VesselCases); ++k) {
        const int u = 20 + int(k), in = 10 * u;
        job += feedLine(in, VesselFeed, FeedT, FeedP);
        job += "unit " + std::to_string(u) + " VESL in " + std::to_string(in) + " out";
        for (int o = 1; o <= VesselCases[k].outlets; ++o)
            job += " " + std::to_string(in + o);
        job += std::string(" set ") + VesselCases[k].set + "\n";
    }
    // Three outlets and an all-vapour flash (800 R, 150 psia): no liquid, the phases are placed
    // as by the flash drum. Mode 0: adiabatic at the inlet pressure, duty 0 (mode 12 below).
    job += feedLine(300, VesselFeed, FeedT, FeedP) + "unit 30 VESL in 300 out 301 302 303 set 2=2 "
                                                     "3=800 4=150 8=0.5 9=0.5\n";
    job += feedLine(310, VesselFeed, FeedT, FeedP) + "unit 31 VESL in 310 out 311 312 313 314 "
                                                     "set 2=0 5=77 6=0 8=0.25 9=0.25 10=0.5\n";
    // Tanks: amounts 1, 2, 3 lbmol/h (code 0) with no total (6 lbmol/h) at 560 R and 300 psia;
    // 10 kg/h (code 4) of amounts 0, 1, 3 at 600 R and 100 psia; amounts 1, 2, 3 kmol/h (code 1)
    // with no total at 600 R and 100 psia.
    job += "unit 40 TANK out 400 set 2=0 3=0 4=560 5=300 6=1 7=2 8=3\n"
           "unit 41 TANK out 410 set 2=4 3=10 4=600 5=100 6=0 7=1 8=3\n"
           "unit 42 TANK out 420 set 2=1 3=0 4=600 5=100 6=1 7=2 8=3\n";
    const int status = runProgram(job);
    ASSERT_EQ(status, 0) << log;

    for (std::size_t k = 0; k < std::size(SeparatorCases); ++k) {
        const SeparatorCase& c = SeparatorCases[k];
        SCOPED_TRACE(c.what);
        const short u = short(k + 1), in = short(10 * u);
        const SBUFFER feed = stream(in);
        const Outlet o1 = outletOf(stream(short(in + 1))), o2 = outletOf(stream(short(in + 2)));
        EXPECT_EQ(unit(u).run_error, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(o1.flows[std::size_t(i)], c.toFirst[i], 1e-5) << "component " << i;
            EXPECT_NEAR(o2.flows[std::size_t(i)], Feed[i] - c.toFirst[i], 1e-5)
                << "component " << i;
        }
        EXPECT_NEAR(o1.total + o2.total, feed.total_flow, 1e-4) << "mass balance";
        EXPECT_NEAR(o1.P, c.P, 1e-6);
        EXPECT_NEAR(o2.P, c.P, 1e-6);
        auto expectedT = [&](const Outlet& o, TRule rule, double value) {
            if (rule == TRule::Given)
                return value;
            return saturationAt(o.flows, rule == TRule::Bubble ? 0.0 : 1.0, c.P, FeedT) + value;
        };
        EXPECT_NEAR(o1.T, expectedT(o1, c.rule1, c.t1), 0.02);
        EXPECT_NEAR(o2.T, expectedT(o2, c.rule2, c.t2), 0.02);
        for (const Outlet* o : {&o1, &o2}) {
            if (o->total <= 0.0)
                continue;
            const auto [H, vf] = stateAt(o->flows, o->T, o->P);
            EXPECT_NEAR(o->H, H, 1e-5 * std::fabs(H) + 1.0);
            EXPECT_NEAR(o->vf, vf, 1e-5);
        }
        const double duty = param(u, SepDuty);
        EXPECT_NEAR(duty, o1.H + o2.H - feed.enthalpy,
                    1e-6 * (std::fabs(o1.H) + std::fabs(o2.H) + std::fabs(feed.enthalpy)) + 1.0);
        if (c.factor > 0.0) {
            EXPECT_NEAR(param(u, SepFactor), c.factor, 1e-5);
            EXPECT_NEAR(param(u, SepRecovery), c.recovery, 1e-4);
        }
    }
    // A bubble point 5 degrees below: the outlet at that temperature is all liquid.
    EXPECT_EQ(stream(31).vapor_fraction, 0.0f);

    // The vessels: the liquid of the flash at vapour fraction 0.5 is 100 lbmol/h.
    for (std::size_t k = 0; k < std::size(VesselCases); ++k) {
        const VesselCase& c = VesselCases[k];
        SCOPED_TRACE(c.what);
        const short u = short(20 + k), in = short(10 * u);
        const SBUFFER feed = stream(in);
        EXPECT_EQ(unit(u).run_error, 0);
        const Outlet vapour = outletOf(stream(short(in + 1)));
        // The bubble point of the feed at vapour fraction 0.5 and 150 psia, flashed here.
        const Flows z = flowsOf(feed);
        const double T = saturationAt(z, 0.5, 150.0, FeedT);
        EXPECT_NEAR(vapour.T, T, 0.02);
        EXPECT_NEAR(vapour.total, 100.0, 1e-3);
        EXPECT_EQ(vapour.vf, 1.0);
        Flows liquid {};
        double hLiquid = 0.0, liquidTotal = 0.0, mass = 0.0;
        std::vector<Outlet> draws;
        for (int o = 2; o <= c.outlets; ++o) {
            draws.push_back(outletOf(stream(short(in + o))));
            for (int i = 0; i < 3; ++i)
                liquid[std::size_t(i)] += draws.back().flows[std::size_t(i)];
            hLiquid += draws.back().H;
            liquidTotal += draws.back().total;
        }
        EXPECT_NEAR(liquidTotal, 100.0, 1e-3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(vapour.flows[std::size_t(i)] + liquid[std::size_t(i)], VesselFeed[i], 1e-4)
                << "mass balance of component " << i;
            mass += liquid[std::size_t(i)] * MolarMass[i];
        }
        const double mw = mass / liquidTotal;
        double shares[3] = {c.shares[0], c.shares[1], c.shares[2]};
        if (shares[0] < 0.0) {
            shares[0] = 1000.0 / mw / liquidTotal;
            shares[2] = 2000.0 / mw / liquidTotal;
            shares[1] = 1.0 - shares[0] - shares[2];
        }
        for (std::size_t d = 0; d < draws.size(); ++d) {
            EXPECT_NEAR(draws[d].total, shares[d] * liquidTotal, 2e-3 * liquidTotal)
                << "outlet " << d + 2;
            // The report prints the share each liquid outlet took (parameters 41 onwards).
            EXPECT_NEAR(param(u, VesselShareUsed + int(d)), shares[d], 2e-3) << "outlet " << d + 2;
            EXPECT_NEAR(draws[d].T, vapour.T, 1e-4);
            EXPECT_EQ(draws[d].vf, 0.0);
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(draws[d].flows[std::size_t(i)], shares[d] * liquid[std::size_t(i)],
                            2e-3 * liquidTotal);
        }
        // The duty: the outlets' enthalpy less the feed's, and the flash here at the same state.
        const double duty = param(u, VesselDuty);
        EXPECT_NEAR(duty, vapour.H + hLiquid - feed.enthalpy,
                    1e-5 * std::fabs(feed.enthalpy) + 1.0);
        const auto [H, vf] = stateAt(z, T, 150.0);
        EXPECT_NEAR(vapour.H + hLiquid, H, 2e-4 * std::fabs(H) + 10.0);
        EXPECT_NEAR(vf, 0.5, 2e-4);
    }
    // Fractions 0.5, 0.3, 0.1 are taken over their sum 0.9, and the run says so with the shares.
    EXPECT_NE(log.find("vessel 20: the liquid fractions given add up to 0.9, not 1; they are taken "
                       "over their sum: the liquid outlets take 0.555556, 0.333333, 0.111111"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("vessel 21: the liquid fractions"), std::string::npos) << "mole flows";
    // Flows 10, 20, 30 with no zero: the last outlet takes the rest, 70 of the 100 lbmol/h of
    // liquid in place of the 30 given, and the run says so (it once replaced it silently).
    EXPECT_NE(log.find("vessel 22: its last liquid outlet takes the rest of the liquid, 70"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("in place of the 30"), std::string::npos) << log;
    EXPECT_EQ(log.find("vessel 21: its last liquid outlet"), std::string::npos) << log;
    {
        SCOPED_TRACE("three outlets, no liquid");
        const Outlet v = outletOf(stream(301)), l2 = outletOf(stream(302)),
                     l3 = outletOf(stream(303));
        EXPECT_NEAR(v.total, 200.0, 1e-3);
        EXPECT_EQ(l2.total, 0.0);
        EXPECT_EQ(l3.total, 0.0);
        EXPECT_EQ(v.T, 800.0);
        const auto [H, vf] = stateAt(v.flows, 800.0, 150.0);
        EXPECT_EQ(vf, 1.0);
        EXPECT_NEAR(v.H, H, 1e-5 * std::fabs(H));
        EXPECT_NEAR(param(30, VesselDuty), v.H - stream(300).enthalpy, 1e-5 * std::fabs(H) + 1.0);
    }
    auto adiabaticVessel = [&] {
        EXPECT_EQ(param(31, VesselDuty), 0.0) << "the given 77 is overwritten";
        double H = 0.0, total = 0.0;
        for (short s = 311; s <= 314; ++s) {
            H += stream(s).enthalpy;
            total += stream(s).total_flow;
            EXPECT_NEAR(+stream(s).pressure, FeedP, 1e-4);
        }
        EXPECT_NEAR(total, 200.0, 1e-3);
        EXPECT_NEAR(H, stream(310).enthalpy, 1e-5 * std::fabs(H) + 1.0) << "adiabatic";
        // Liquid draws 1, 1, 2: a quarter, a quarter and a half of the liquid.
        const double liquid =
            stream(312).total_flow + stream(313).total_flow + stream(314).total_flow;
        EXPECT_GT(liquid, 1.0);
        EXPECT_NEAR(+stream(312).total_flow, 0.25 * liquid, 1e-4 * liquid);
        EXPECT_NEAR(+stream(314).total_flow, 0.5 * liquid, 1e-4 * liquid);
    };
    {
        SCOPED_TRACE("vessel in mode 0");
        adiabaticVessel();
    }

    // The tanks.
    {
        SCOPED_TRACE("tank: amounts in moles");
        const Outlet t = outletOf(stream(400));
        EXPECT_NEAR(t.total, 6.0, 1e-5);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(t.flows[std::size_t(i)], i + 1.0, 1e-5);
        EXPECT_EQ(t.T, 560.0);
        EXPECT_EQ(t.P, 300.0);
        const auto [H, vf] = stateAt(t.flows, 560.0, 300.0);
        EXPECT_NEAR(t.H, H, 1e-5 * std::fabs(H) + 0.01);
        EXPECT_NEAR(t.vf, vf, 1e-5);
    }
    {
        SCOPED_TRACE("tank: 10 kg/h");
        // 10 kg/h / 0.45359237 kg/lb = 22.0462 lb/h of 1/4 propane and 3/4 n-butane.
        const double mw = 0.25 * MolarMass[1] + 0.75 * MolarMass[2];
        const double moles = 10.0 / 0.45359237 / mw;
        const Outlet t = outletOf(stream(410));
        EXPECT_NEAR(t.total, moles, 1e-4 * moles);
        EXPECT_NEAR(t.flows[1], 0.25 * moles, 1e-4 * moles);
        EXPECT_NEAR(t.flows[2], 0.75 * moles, 1e-4 * moles);
        EXPECT_EQ(t.flows[0], 0.0f);
        const auto [H, vf] = stateAt(t.flows, 600.0, 100.0);
        EXPECT_NEAR(t.H, H, 1e-5 * std::fabs(H) + 0.01);
    }
    {
        SCOPED_TRACE("tank: amounts in kmol/h, no total");
        // 1 kmol/h = 1 / 0.45359237 lbmol/h: the sum 6 kmol/h, in the unit the code names.
        const double lbmol = 1.0 / 0.45359237;
        const Outlet t = outletOf(stream(420));
        EXPECT_NEAR(t.total, 6.0 * lbmol, 1e-5 * lbmol);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(t.flows[std::size_t(i)], (i + 1.0) * lbmol, 1e-5 * lbmol);
        EXPECT_EQ(t.T, 600.0);
        EXPECT_EQ(t.P, 100.0);
    }
    // Run again here, without the input check, on what it refuses: a negative fraction counts
    // as 0 (the n-butane all to outlet 2); mode 12 is mode 0. The tank at temperature 0 takes
    // new amounts with the state its record had (560 R, 300 psia and its enthalpy).
    setParam(1, 52, -0.5f);
    setParam(31, 2, 12.0f);
    setParam(31, 5, 77.0f);
    const SBUFFER before = stream(400);
    setParam(40, 4, 0.0f);
    setParam(40, 6, 2.0f);
    run();
    EXPECT_EQ(stream(11).comp_flow[2], 0.0f);
    EXPECT_NEAR(+stream(12).comp_flow[2], 38.0, 1e-5);
    EXPECT_NEAR(+stream(11).comp_flow[0], 1.8, 1e-5);
    {
        SCOPED_TRACE("vessel in mode 12");
        adiabaticVessel();
    }
    const SBUFFER after = stream(400);
    EXPECT_NEAR(+after.total_flow, 7.0, 1e-5);
    EXPECT_EQ(after.comp_flow[0], 2.0f);
    EXPECT_EQ(after.temperature, before.temperature);
    EXPECT_EQ(after.pressure, before.pressure);
    EXPECT_EQ(after.enthalpy, before.enthalpy);
}

// Flows of 80 and 50 lbmol/h asked of the 100 lbmol/h of liquid a vessel's flash gives, the last
// draw given its own: the last cannot take the rest in place of its flow (it once printed 20),
// and the vessel fails by name.
TEST_F(SeparatorJob, VesselDrawsGivenAboveTheLiquidAreRefused)
{
    const int status = runProgram("job VDRAW\ncomponents propane n-butane n-hexane\nmodel PR PR\n"
                                  "stream 1 T 60F P 300psia flows 30 30 40\n"
                                  "unit 1 VESL in 1 out 2 3 4 set 2=2 3=60F 4=300psia 6=1 8=80 "
                                  "9=50\n");
    EXPECT_NE(status, 0) << log;
    EXPECT_NE(log.find("vessel 1: its liquid outlets are asked 130"), std::string::npos) << log;
}

} // namespace separator_units_test
