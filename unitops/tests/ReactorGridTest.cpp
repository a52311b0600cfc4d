// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reactors over a grid of conditions, in jobs written by tavjob and run by the program
/// without a window ("VQ5 <job> /R"): the equilibrium reactor on the Newton and the Broyden
/// methods and the Gibbs reactor over temperatures, pressures, feeds with traces and without
/// reactants, isothermal and adiabatic, each outlet against the published K of its reaction,
/// its feed's elements and enthalpy; the kinetic reactor's stirred tank and tube against the
/// closed forms of a first-order gas reaction, and their adiabatic energy balances.
#include "testing/job/JobRun.h"
#include "unitops/tests/PublishedEquilibrium.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace reactor_grid_test {

using tav::test::JobRun;

constexpr double BarInPsia = 14.503774;

using tav::test::PublishedGas;
/// A reaction: coefficients by job position (from 1); the first term's component is the base.
using Terms = std::vector<std::pair<int, double>>;

struct GridSystem
{
    const char* name;
    std::vector<PublishedGas> gases;
    std::vector<Terms> reactions;
    std::vector<std::vector<double>> feeds; ///< lbmol/h by position
    std::vector<double> kelvins, bars;
    double tolerance; ///< of ln K against the published value: the database's data lie so far
};

std::string gridReactionFile(const std::vector<Terms>& reactions)
{
    std::string f;
    for (const Terms& r : reactions) {
        f += std::to_string(r.size()) + " " + std::to_string(r[0].first) + " 0 0 1 0 0 0 0\n";
        for (const auto& [p, v] : r)
            f += std::to_string(p) + " " + std::to_string(v) + " 0\n";
    }
    return f;
}

using ReactorGrid = JobRun;

TEST_F(ReactorGrid, EquilibriumAndGibbsReactorsMeetTheirKAndBalances)
{
    // Per case three reactors on the same feed: the equilibrium reactor on the Newton method
    // (method 2) and on the Broyden method (method 1), K from the Gibbs energies of formation,
    // and the Gibbs reactor. Feeds: the reactants, a trace of one reactant, the products alone.
    // (Methanol at 1 bar only: the adiabatic decomposition cools it to where it condenses at a
    // few bar, out of the vapour phase the reaction is declared in.)
    const std::vector<GridSystem> systems = {
        {"shift",
         {tav::test::SvaCO, tav::test::SvaH2O, tav::test::SvaCO2, tav::test::SvaH2,
          tav::test::SvaN2},
         {{{1, -1}, {2, -1}, {3, 1}, {4, 1}}},
         {{100, 100, 0, 0, 10}, {100, 1e-4, 0, 0, 10}, {0, 0, 100, 100, 0}},
         {600, 1100},
         {1, 30},
         0.03},
        {"methanol",
         {tav::test::SvaCO, tav::test::SvaH2, tav::test::SvaMethanol, tav::test::SvaN2},
         {{{1, -1}, {2, -2}, {3, 1}}},
         {{100, 200, 0, 10}, {100, 1e-4, 0, 10}, {0, 0, 100, 0}},
         {500, 800},
         {1},
         0.15},
        {"ammonia",
         {tav::test::SvaN2, tav::test::SvaH2, tav::test::SvaNH3},
         {{{1, -0.5}, {2, -1.5}, {3, 1}}},
         {{100, 300, 0}, {100, 1e-4, 0}, {0, 0, 100}},
         {600, 900},
         {1, 30},
         0.06},
        {"reforming",
         {tav::test::SvaCH4, tav::test::SvaH2O, tav::test::SvaCO, tav::test::SvaCO2,
          tav::test::SvaH2},
         {{{1, -1}, {2, -1}, {3, 1}, {5, 3}}, {{3, -1}, {2, -1}, {4, 1}, {5, 1}}},
         {{100, 300, 0, 0, 0}, {100, 100, 0, 0, 1e-4}, {0, 0, 100, 0, 300}},
         {800, 1100},
         {1, 30},
         0.03},
    };
    for (const GridSystem& sys : systems) {
        SCOPED_TRACE(sys.name);
        std::string job = "components";
        for (const PublishedGas& g : sys.gases)
            job += std::string(" ") + g.name;
        job += "\nmodel SRK SRK\n";
        const std::string file = gridReactionFile(sys.reactions);
        std::vector<UnitFile> files;
        struct Case
        {
            double kelvin, bar;
            int mode;
        };
        std::vector<Case> cases;
        int u = 0;
        for (double kelvin : sys.kelvins)
            for (double bar : sys.bars)
                for (int mode : {2, 1})
                    for (const std::vector<double>& flows : sys.feeds) {
                        cases.push_back({kelvin, bar, mode});
                        std::string f;
                        for (double v : flows)
                            f += " " + std::to_string(v);
                        const std::string T = std::to_string(kelvin * 1.8);
                        for (int r = 0; r < 3; ++r) {
                            ++u;
                            const std::string in = std::to_string(2 * u - 1),
                                              out = std::to_string(2 * u);
                            job += "stream " + in + " T " + T + " P " +
                                   std::to_string(bar * BarInPsia) + " flows" + f + "\n";
                            const std::string m = " set 2=" + std::to_string(mode);
                            if (r < 2) {
                                job += "unit " + std::to_string(u) + " EREA in " + in + " out " +
                                       out + m + " 3=0 7=1 5=" + T +
                                       " 9=" + std::to_string(sys.reactions.size()) +
                                       " 8=" + (r == 0 ? "2" : "1") + "\n";
                                files.push_back({short(u), "R", file});
                            } else {
                                job += "unit " + std::to_string(u) + " GIBS in " + in + " out " +
                                       out + m + " 3=1 4=" + T + "\n";
                            }
                        }
                    }
        const int status = runProgram(job, files);
        EXPECT_EQ(status, 0) << log;
        const int n = int(sys.gases.size());
        for (int c = 0; c < int(cases.size()); ++c) {
            double lnQ[3][2] = {};
            for (int r = 0; r < 3; ++r) {
                const short unitId = short(3 * c + r + 1);
                SCOPED_TRACE("unit " + std::to_string(unitId));
                EXPECT_GE(unit(unitId).run_error, 0) << log;
                const SBUFFER in = stream(short(2 * unitId - 1)), out = stream(short(2 * unitId));
                double feed = 0.0;
                for (int p = 0; p < n; ++p)
                    feed += in.comp_flow[p];
                for (int e = 0; e < 4; ++e) {
                    double before = 0.0, after = 0.0;
                    for (int p = 0; p < n; ++p) {
                        before += sys.gases[std::size_t(p)].atoms[e] * in.comp_flow[p];
                        after += sys.gases[std::size_t(p)].atoms[e] * out.comp_flow[p];
                    }
                    // The Gibbs reactor's floor on the amounts of the species absent from the
                    // feed enters its element totals: some 1e-8 of the feed.
                    EXPECT_NEAR(after, before, 1e-6 * before + (r == 2 ? 1e-7 * feed : 1e-9))
                        << "element " << e;
                }
                if (cases[std::size_t(c)].mode == 1)
                    EXPECT_NEAR(out.enthalpy, in.enthalpy, 2e-6 * std::fabs(in.enthalpy) + 50.0);
                else
                    EXPECT_NEAR(out.temperature, cases[std::size_t(c)].kelvin * 1.8, 0.01);
                double total = 0.0, least = 1e30;
                for (int p = 0; p < n; ++p)
                    total += out.comp_flow[p];
                for (std::size_t k = 0; k < sys.reactions.size(); ++k) {
                    for (const auto& [p, v] : sys.reactions[k]) {
                        const double f = out.comp_flow[p - 1];
                        least = std::min(least, f);
                        lnQ[r][k] +=
                            v * std::log(std::max(f, 1e-300) / total * out.pressure / BarInPsia);
                    }
                    // The Gibbs reactor: fugacity coefficients at 30 bar, flows below its
                    // tolerance left out.
                    if (r == 2 && (cases[std::size_t(c)].bar > 1.0 || least < 1e-6 * total))
                        continue;
                    EXPECT_NEAR(
                        lnQ[r][k],
                        tav::test::publishedLnK(sys.gases, sys.reactions[k], out.temperature / 1.8),
                        r == 2 ? sys.tolerance + 0.06 : sys.tolerance)
                        << "reaction " << k + 1;
                }
            }
            for (std::size_t k = 0; k < sys.reactions.size(); ++k)
                EXPECT_NEAR(lnQ[0][k], lnQ[1][k], 2e-3) << "case " << c << " reaction " << k + 1;
        }
    }
}

TEST_F(ReactorGrid, KineticReactorsMeetTheClosedFormsOfAFirstOrderGasReaction)
{
    // Ethane to ethylene and hydrogen in the gas, first order, k = 1000 1/h, 50 ft3, with 10
    // lbmol/h of nitrogen: the stirred tank (type 1) and the tube (type 2) at 900 and 1800 R, 1
    // and 100 psia. Isothermal: with y the ethane's share of the feed (the volume grows by y X),
    // tau = V / Q0 and the ideal gas, the tank meets X (1 + y X) / (1 - X) = k tau and the tube
    // (1 + y) ln(1 / (1 - X)) - y X = k tau (Fogler, eq. 5-17 and 5-18 with eps = y); a trace of
    // ethane reacts as the first order says; a feed without ethane does not react. Adiabatic
    // (E = 30000 Btu/lbmol, k = 1000 1/h at the feed's temperature): the outlet carries the
    // feed's enthalpy. Every outlet keeps the atoms of its feed.
    struct Case
    {
        int type;
        double T, P;
        std::vector<double> flows;
        int mode;
    };
    std::vector<Case> cases;
    for (int type : {1, 2})
        for (double T : {900.0, 1800.0})
            for (double P : {14.696, 100.0}) {
                cases.push_back({type, T, P, {100, 0, 0, 10}, 1});
                cases.push_back({type, T, P, {1e-6, 0, 0, 10}, 1});
                cases.push_back({type, T, P, {0, 50, 50, 10}, 1});
                cases.push_back({type, T, P, {100, 0, 0, 10}, 2});
            }
    const double k = 1000.0, E = 30000.0, V = 50.0, Rv = 10.7316;
    std::string job = "components C2H6 C2H4 H2 N2\nmodel SRK SRK\n";
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const Case& x = cases[c];
        const std::string u = std::to_string(c + 1);
        char text[300];
        std::snprintf(text, sizeof text, "stream %d T %g P %g flows %g %g %g %g\n", int(2 * c + 1),
                      x.T, x.P, x.flows[0], x.flows[1], x.flows[2], x.flows[3]);
        job += text;
        std::snprintf(text, sizeof text,
                      "unit %d KREA in %d out %d set 2=%d 3=1 4=%d 9=%g 15=50 17=1e-7\n"
                      "reaction %d A %.9g E %g nu 1=-1 2=1 3=1\n",
                      int(c + 1), int(2 * c + 1), int(2 * c + 2), x.type, x.mode, V, int(c + 1),
                      x.mode == 2 ? k * std::exp(E / (1.987 * x.T)) : k, x.mode == 2 ? E : 0.0);
        job += text;
    }
    const int status = runProgram(job);
    EXPECT_EQ(status, 0) << log;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const Case& x = cases[c];
        const short u = short(c + 1);
        SCOPED_TRACE("unit " + std::to_string(u));
        EXPECT_EQ(unit(u).run_error, 0) << log;
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        const double carbon =
            2 * (out.comp_flow[0] + out.comp_flow[1]) - 2 * (in.comp_flow[0] + in.comp_flow[1]);
        const double hydrogen = 6 * out.comp_flow[0] + 4 * out.comp_flow[1] + 2 * out.comp_flow[2] -
                                6 * in.comp_flow[0] - 4 * in.comp_flow[1] - 2 * in.comp_flow[2];
        EXPECT_NEAR(carbon, 0.0, 1e-4);
        EXPECT_NEAR(hydrogen, 0.0, 2e-4);
        EXPECT_NEAR(out.comp_flow[3], 10.0, 1e-5);
        double feed = 0.0;
        for (double v : x.flows)
            feed += v;
        if (x.mode == 2) {
            EXPECT_NEAR(out.enthalpy, in.enthalpy, 1e-5 * std::fabs(in.enthalpy) + 20.0);
            EXPECT_LT(out.temperature, x.T);
            continue;
        }
        if (x.flows[0] == 0.0) {
            EXPECT_LT(out.comp_flow[0], 1e-12f);
            EXPECT_NEAR(out.comp_flow[1], 50.0, 1e-5);
            continue;
        }
        const double y = x.flows[0] / feed, kTau = k * V / (feed * Rv * x.T / x.P);
        if (x.type == 2 && out.comp_flow[0] <= 1e-14f) {
            // The tube's flows stop at 1e-15 lbmol/h: the trace's outlet lies below.
            EXPECT_LT(x.flows[0] * std::exp(-kTau), 1e-14);
            continue;
        }
        const double X = 1.0 - out.comp_flow[0] / x.flows[0];
        const double form =
            x.type == 1 ? X * (1 + y * X) / (1 - X) : (1 + y) * std::log(1 / (1 - X)) - y * X;
        // The real gas at 100 psia and 900 R is some 1.5 % denser than the ideal one.
        EXPECT_NEAR(form / kTau, 1.0, 0.03) << "X " << X;
    }
}

} // namespace reactor_grid_test
