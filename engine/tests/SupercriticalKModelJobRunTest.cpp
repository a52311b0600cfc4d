// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gases far above their critical temperature under K-value models that are not an equation of
/// state (Wilson, NRTL, ideal vapour pressure, Grayson-Streed) beside the Peng-Robinson enthalpy,
/// as a user's run has them: written by tavjob and run with "VQ5 <job> /R", their printed phase
/// and density held against Peng-Robinson compressibilities worked out by hand.
#include "engine/tests/ProgramJobRun.h"
#include "testing/job/TavjobStatus.h"

#include <cstdio>
#include <string>

namespace {

class SupercriticalKModelJobRun : public tav::test::ProgramJobRun
{
};

/// One pure gas at 100 F (559.67 R) and a pressure, with Peng-Robinson's compressibility there.
/// Z is the one real root of Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (AB - B^2 - B^3) = 0, with
/// A = 0.45724 alpha R^2 Tc^2 P / (Pc (RT)^2), B = 0.07780 Tc P / (Pc T),
/// alpha = (1 + k (1 - sqrt(T / Tc)))^2, k = 0.37464 + 1.54226 w - 0.26992 w^2, and
/// rho = P M / (Z R T), R = 10.7316 psia ft3/(lbmol R). Critical constants (K, MPa, w):
/// argon 150.86, 4.898, -0.00219; nitrogen 126.19, 3.3958, 0.0372; hydrogen 33.19, 1.313,
/// -0.216; helium-4 5.1953, 0.22746, -0.3836; methane 190.564, 4.5992, 0.01142. Each cubic has
/// one real root above its covolume there: the gas is one fluid, no liquid.
/// Argon at 100 psia: B = 0.00531, A = 0.00011, Z = 0.9948, rho = 0.6686 lb/ft3 (an ideal gas
/// 0.665); at 2000 psia B = 0.1063, Z = 0.9408, rho = 14.140 lb/ft3. Its densest possible state,
/// M / b, is 125 lb/ft3. Methane at 15000 psia: A = 3.0676, B = 1.0722, Z = 1.7122 (under the
/// ideal vapour pressure it was a dense "liquid" of 21.36 lb/ft3, its vapour pressure held at
/// twice its critical temperature below the pressure).
struct Gas
{
    const char* name;
    double psia, Z, rho; // rho lb/ft3
};

constexpr Gas Gases[] = {
    {"argon", 100.0, 0.9948, 0.6686},     {"argon", 2000.0, 0.9408, 14.140},
    {"nitrogen", 100.0, 0.9979, 0.4674},  {"nitrogen", 2000.0, 1.0065, 9.2682},
    {"hydrogen", 100.0, 1.0020, 0.0335},  {"hydrogen", 2000.0, 1.0508, 0.6388},
    {"helium-4", 100.0, 1.0011, 0.0666},  {"helium-4", 2000.0, 1.0339, 1.2891},
    {"methane", 100.0, 0.9869, 0.2707},   {"methane", 2000.0, 0.8335, 6.4095},
    {"methane", 15000.0, 1.7122, 23.400},
};

// Each gas alone under each K-value model, flashed at its state and throttled to half its
// pressure: a vapour (it was a liquid of 451.6 lb/ft3 and Z 0.0015 for argon at 100 psia under
// Wilson, the activity model's liquid standard state compressed from the correlation's vapour
// pressure extrapolated to 88000 psia, and its density the cubic's stand-in below the
// covolume), with the Peng-Robinson density of the enthalpy model within 1 % (it was the SRK
// cubic's, 3.5 % light for argon at 2000 psia).
TEST_F(SupercriticalKModelJobRun, PureGasesAreVapoursOfTheirCubicsDensity)
{
    const char* models[] = {"WILS PR", "NRTL PR", "VAP PR", "GS PR"};
    for (const char* model : models) {
        SCOPED_TRACE(model);
        std::string job = "job SCK\ncomponents argon nitrogen hydrogen helium-4 methane\nmodel " +
                          std::string(model) + "\n";
        const char* names[] = {"argon", "nitrogen", "hydrogen", "helium-4", "methane"};
        char line[240];
        int id = 1;
        for (const Gas& g : Gases) {
            std::string flows;
            for (const char* n : names)
                flows += std::string(" ") + (std::string(n) == g.name ? "100" : "0");
            std::snprintf(line, sizeof line,
                          "stream %d T 100F P %gpsia flows%s\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=100F 4=%gpsia\n"
                          "unit %d VALV in %d out %d set 2=%gpsia\n",
                          id, g.psia, flows.c_str(), id, id, 100 + id, 200 + id, g.psia, 50 + id,
                          100 + id, 300 + id, 0.5 * g.psia);
            job += line;
            ++id;
        }
        writeJob("SCK", job);
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/SCK.doc", report)) << log;
        const auto rho = tav::test::printedDensities(report);
        const auto vapour = tav::test::printedDensities(report, "Mole fraction vapor");
        id = 1;
        for (const Gas& g : Gases) {
            SCOPED_TRACE(std::string(g.name) + " at " + std::to_string(g.psia) + " psia");
            ASSERT_EQ(rho.count(id), 1u) << report;
            ASSERT_EQ(vapour.count(id), 1u) << report;
            EXPECT_EQ(vapour.at(id), 1.0);
            EXPECT_NEAR(rho.at(id), g.rho, 0.01 * g.rho);
            // Flashed at its own state and throttled: still all vapour, nowhere denser than
            // the inlet.
            for (int out : {100 + id, 300 + id}) {
                ASSERT_EQ(vapour.count(out), 1u) << report;
                EXPECT_EQ(vapour.at(out), 1.0) << "stream " << out;
                ASSERT_EQ(rho.count(out), 1u) << report;
                EXPECT_LE(rho.at(out), 1.01 * g.rho) << "stream " << out;
            }
            EXPECT_NEAR(rho.at(100 + id), g.rho, 0.01 * g.rho);
            ++id;
        }
    }
}

// Argon beside n-hexane, 50/50 at 100 F and 100 psia under Wilson: argon, 2.06 times its
// critical temperature, hardly dissolves, so the vapour is the argon and the hexane its vapour
// pressure carries (4.96 psia at 100 F): V = 0.5 / (1 - 4.96 / 100) = 0.526 of the feed, the
// liquid about pure hexane (0.644 g/cm3 at 100 F, 40.2 lb/ft3). It was all liquid, the argon's
// K-value 0.001.
TEST_F(SupercriticalKModelJobRun, ArgonLeavesHexaneAsTheVapour)
{
    writeJob("SCKMIX", "job SCKMIX\ncomponents argon n-hexane\nmodel WILS PR\n"
                       "stream 1 T 100F P 100psia flows 50 50\n"
                       "unit 1 FLAS in 1 out 2 3 set 2=2 3=100F 4=100psia\n");
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/SCKMIX.doc", report)) << log;
    const auto vapour = tav::test::printedDensities(report, "Mole fraction vapor");
    ASSERT_EQ(vapour.count(1), 1u) << report;
    EXPECT_NEAR(vapour.at(1), 0.526, 0.01);
    const auto rho = tav::test::printedDensities(report);
    ASSERT_EQ(rho.count(3), 1u) << report;
    EXPECT_NEAR(rho.at(3), 40.2, 0.02 * 40.2);
}

} // namespace
