// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Flash drums under the three-phase option with the free water set aside ("threephase
/// freewater"), as a user's run has them: jobs written by tavjob, run with "VQ5 <job> /R". The
/// free water once held 55 times the methane Henry's law dissolves, and a wet gas over its water
/// (no hydrocarbon liquid) failed at 80 F and 1000 psia and at its dew point. Each drum is held
/// against its component balances and the free water's dissolved gases against Henry's law with
/// published constants written out below.
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace free_water_three_phase {

/// Henry's constant [psia per mole fraction] of a gas in water at T [R] from its solubility
/// H^cp at 298.15 K [mol/(m3 Pa)] and -d ln H^cp / d(1/T) [K] (R. Sander, Atmos. Chem. Phys. 15
/// (2015) 4399: methane 1.4e-5 and 1600 K, ethane 1.9e-5 and 2400 K, propane 1.5e-5 and 2700 K,
/// carbon dioxide 3.3e-4 and 2400 K), over 55342 mol/m3 of liquid water.
double henry(double solubility, double temperature, double T)
{
    const double h = solubility * std::exp(temperature * (1.0 / (T / 1.8) - 1.0 / 298.15));
    return 55342.0 / h / 6894.757;
}

struct Gas
{
    int component;               ///< position in the job's component list
    double solubility, enthalpy; ///< Sander's H^cp (298.15 K) and its temperature coefficient
};

struct DrumCase
{
    const char* components;
    const char* model;
    std::vector<double> flows; ///< lbmol/h; water last
    double T, P;               ///< R, psia
    std::vector<Gas> gases;    ///< the gases whose solubility in the free water is checked
    bool hydrocarbonLiquid;
};

// Methane over water at 25 C and 1 atm (x = 2.5e-5 by Henry's law); a rich gas over water and a
// hydrocarbon liquid at 100 F and 300 psia (where the free water held 2 mol % methane); natural
// gas over its water at 80 F and 1000 psia (a false failure: the loop of two liquids had no
// hydrocarbon liquid to split).
const DrumCase Drums[] = {
    {"methane water", "PR", {50, 50}, 536.67, 14.696, {{0, 1.4e-5, 1600}}, false},
    // Carbon dioxide (49) at 25 C: 3.3e-4 mol/(m3 Pa) and 2400 K, x = 6.0e-4 per atm.
    {"methane 49 n-hexane water",
     "PR",
     {40, 40, 5, 15},
     536.67,
     14.696,
     {{0, 1.4e-5, 1600}, {1, 3.3e-4, 2400}},
     false},
    {"methane propane n-hexane water",
     "PR",
     {50, 10, 10, 30},
     559.67,
     300,
     {{0, 1.4e-5, 1600}, {1, 1.5e-5, 2700}},
     true},
    {"methane ethane water",
     "SRK",
     {90, 5, 5},
     539.67,
     1000,
     {{0, 1.4e-5, 1600}, {1, 1.9e-5, 2400}},
     false},
};

class FreeWaterThreePhaseRun : public tav::test::ProgramJobRun
{
};

TEST_F(FreeWaterThreePhaseRun, FreeWaterDissolvesTheGasesHenrysLawGives)
{
    int k = 0;
    for (const DrumCase& d : Drums) {
        const std::string where = std::string(d.components) + " at " + std::to_string(d.T) +
                                  " R, " + std::to_string(d.P) + " psia";
        std::ostringstream job;
        job << "job FWTP" << k << "\ncomponents " << d.components << "\nmodel " << d.model << " "
            << d.model << "\nthreephase freewater\nstream 1 T " << d.T << " P " << d.P << " flows";
        for (double f : d.flows)
            job << " " << f;
        job << "\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=" << d.T << " 4=" << d.P << "\n";
        writeJob("FWTP" + std::to_string(k++), job.str());
        ASSERT_EQ(run(), 0) << where << "\n" << log;
        const auto records = streams();
        const SBUFFER& feed = records.at(1);
        const SBUFFER& vapour = records.at(2);
        const SBUFFER& oil = records.at(3);
        const SBUFFER& water = records.at(4);
        const int n = int(d.flows.size()), w = n - 1;
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(vapour.comp_flow[i] + oil.comp_flow[i] + water.comp_flow[i],
                        feed.comp_flow[i], 1e-5 * feed.comp_flow[i] + 1e-7)
                << where << ", component " << i;
        EXPECT_EQ(oil.total_flow > 1e-3f, d.hydrocarbonLiquid) << where;
        ASSERT_GT(water.total_flow, 1.0f) << where;
        ASSERT_GT(vapour.total_flow, 1.0f) << where;
        EXPECT_GT(water.comp_flow[w] / water.total_flow, 0.99f) << where;
        for (const Gas& g : d.gases) {
            const double y = vapour.comp_flow[g.component] / vapour.total_flow;
            const double x = water.comp_flow[g.component] / water.total_flow;
            const double expected = y * d.P / henry(g.solubility, g.enthalpy, d.T);
            // Henry's law on the partial pressure, without the gas's fugacity coefficient (0.9
            // for methane at 1000 psia) or the Poynting factor: within 30 %.
            EXPECT_NEAR(x, expected, 0.3 * expected) << where << ", gas " << g.component;
        }
    }
}

// A wet gas's dew point at 1000 psia (vapour fraction 1, mode 1) is its water's dew point: by
// Bukacek's published water contents a gas at 1000 psia holds 47.5 lb/MMscf (0.1 % water) at
// 551.3 R (91.6 F): water's vapour pressure there, 0.74 psia, times an enhancement of 1.35.
TEST_F(FreeWaterThreePhaseRun, WetGasDewPointIsItsWatersDewPoint)
{
    writeJob("FWDEW", "job FWDEW\ncomponents methane ethane propane water\nmodel PR PR\n"
                      "threephase freewater\nstream 1 T 200F P 1000psia flows 94 4 1.9 0.1\n"
                      "unit 1 FLAS in 1 out 2 3 4 set 2=1 3=1 4=1000\n");
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    const SBUFFER& vapour = records.at(2);
    EXPECT_NEAR(vapour.total_flow, 100.0f, 1e-3f);
    // The Peng-Robinson gas's water content lies within 3 F of Bukacek's at this pressure.
    EXPECT_NEAR(vapour.temperature, 551.27, 3.0);
}

} // namespace free_water_three_phase
