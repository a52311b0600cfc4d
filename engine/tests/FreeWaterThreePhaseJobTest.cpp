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
#include "platform/Files.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace free_water_three_phase {

/// Henry's constant [psia per mole fraction] of a gas in water at T [R] from its solubility
/// H^cp at 298.15 K [mol/(m3 Pa)] and -d ln H^cp / d(1/T) [K] (R. Sander, Atmos. Chem. Phys. 15
/// (2015) 4399: methane 1.4e-5 and 1600 K, ethane 1.9e-5 and 2400 K, propane 1.5e-5 and 2700 K,
/// carbon dioxide 3.3e-4 and 2400 K, hydrogen sulphide 1.0e-3 and 2100 K), over 55342 mol/m3 of
/// liquid water.
double henry(double solubility, double temperature, double T)
{
    const double h = solubility * std::exp(temperature * (1.0 / (T / 1.8) - 1.0 / 298.15));
    return 55342.0 / h / 6894.757;
}

struct Gas
{
    int component;               ///< position in the job's component list
    double solubility, enthalpy; ///< Sander's H^cp (298.15 K) and its temperature coefficient
    double partialVolume;        ///< at infinite dilution in water [cm3/mol]
};

/// Critical temperature [R], pressure [psia] and acentric factor (Poling, Prausnitz and
/// O'Connell, Appendix A) of the dry gas's components by name.
struct Critical
{
    const char* name;
    double Tc, Pc, omega;
};
const Critical Criticals[] = {{"methane", 343.0, 667.8, 0.011}, {"ethane", 549.6, 707.8, 0.099},
                              {"propane", 665.7, 616.3, 0.152}, {"n-hexane", 913.3, 436.9, 0.301},
                              {"49", 547.4, 1070.6, 0.225},     {"co2", 547.4, 1070.6, 0.225},
                              {"h2s", 672.1, 1300.0, 0.094}};

/// Fugacity coefficient of component k in the gas y (water left out) at T [R] and P [psia] on
/// its vapour root, by this test's own Soave or Peng-Robinson equation with the classical mixing
/// rules and no interaction coefficients.
double gasPhi(const std::vector<const Critical*>& c,
              const std::vector<double>& y,
              int k,
              double T,
              double P,
              bool pr)
{
    constexpr double R = 10.7316;
    const std::size_t n = c.size();
    std::vector<double> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double w = c[i]->omega;
        const double m =
            pr ? 0.37464 + 1.54226 * w - 0.26992 * w * w : 0.480 + 1.574 * w - 0.176 * w * w;
        const double alpha = std::pow(1.0 + m * (1.0 - std::sqrt(T / c[i]->Tc)), 2.0);
        a[i] = (pr ? 0.45724 : 0.42748) * R * R * c[i]->Tc * c[i]->Tc / c[i]->Pc * alpha;
        b[i] = (pr ? 0.07780 : 0.08664) * R * c[i]->Tc / c[i]->Pc;
    }
    double am = 0.0, bm = 0.0, ak = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        bm += y[i] * b[i];
        for (std::size_t j = 0; j < n; ++j)
            am += y[i] * y[j] * std::sqrt(a[i] * a[j]);
        ak += y[i] * std::sqrt(a[i] * a[std::size_t(k)]);
    }
    const double A = am * P / (R * R * T * T), B = bm * P / (R * T);
    // The largest root, by Newton's steps from the ideal gas.
    const double c2 = pr ? -(1.0 - B) : -1.0;
    const double c1 = pr ? A - 3.0 * B * B - 2.0 * B : A - B - B * B;
    const double c0 = pr ? -(A * B - B * B - B * B * B) : -A * B;
    double Z = 1.0;
    for (int it = 0; it < 100; ++it)
        Z -= (((Z + c2) * Z + c1) * Z + c0) / ((3.0 * Z + 2.0 * c2) * Z + c1);
    const double bk = b[std::size_t(k)] / bm, s2 = std::sqrt(2.0);
    const double log = pr ? std::log((Z + (1.0 + s2) * B) / (Z + (1.0 - s2) * B)) / (2.0 * s2)
                          : std::log(1.0 + B / Z);
    return std::exp(bk * (Z - 1.0) - std::log(Z - B) - A / B * (2.0 * ak / am - bk) * log);
}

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
// hydrocarbon liquid to split). Carbon dioxide at 100 F and 400 and 500 psia (x = 1.2 %, where
// the free water once held none), methane at 77 F and 2000 psia (where y P overstated it by a
// quarter) and a sour gas at 77 F and 1000 psia. Partial molar volumes at infinite dilution:
// methane 37, ethane 51, propane 67, carbon dioxide 34, hydrogen sulphide 35 cm3/mol.
const DrumCase Drums[] = {
    {"methane water", "PR", {50, 50}, 536.67, 14.696, {{0, 1.4e-5, 1600, 37}}, false},
    // Carbon dioxide (49) at 25 C: 3.3e-4 mol/(m3 Pa) and 2400 K, x = 6.0e-4 per atm.
    {"methane 49 n-hexane water",
     "PR",
     {40, 40, 5, 15},
     536.67,
     14.696,
     {{0, 1.4e-5, 1600, 37}, {1, 3.3e-4, 2400, 34}},
     false},
    {"methane propane n-hexane water",
     "PR",
     {50, 10, 10, 30},
     559.67,
     300,
     {{0, 1.4e-5, 1600, 37}, {1, 1.5e-5, 2700, 67}},
     true},
    {"methane ethane water",
     "SRK",
     {90, 5, 5},
     539.67,
     1000,
     {{0, 1.4e-5, 1600, 37}, {1, 1.9e-5, 2400, 51}},
     false},
    {"co2 water", "SRK", {50, 50}, 559.67, 500, {{0, 3.3e-4, 2400, 34}}, false},
    {"co2 water", "PR", {50, 50}, 559.67, 400, {{0, 3.3e-4, 2400, 34}}, false},
    {"methane water", "PR", {50, 50}, 536.67, 2000, {{0, 1.4e-5, 1600, 37}}, false},
    // Hydrogen sulphide: 1.0e-3 mol/(m3 Pa) and 2100 K.
    {"methane co2 h2s water",
     "SRK",
     {30, 10, 10, 50},
     536.67,
     1000,
     {{0, 1.4e-5, 1600, 37}, {1, 3.3e-4, 2400, 34}, {2, 1.0e-3, 2100, 35}},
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
        // Mostly water: the sour gas's free water holds 2 % of its gases.
        EXPECT_GT(water.comp_flow[w] / water.total_flow, 0.97f) << where;
        // The dry gas as this test's own equation sees it.
        std::vector<const Critical*> crit;
        std::vector<double> dry;
        std::istringstream names(d.components);
        std::string name;
        for (int i = 0; names >> name && i < w; ++i) {
            for (const Critical& c : Criticals)
                if (name == c.name)
                    crit.push_back(&c);
            ASSERT_EQ(crit.size(), std::size_t(i + 1)) << name;
            dry.push_back(vapour.comp_flow[i] / (vapour.total_flow - vapour.comp_flow[w]));
        }
        for (const Gas& g : d.gases) {
            const double y = vapour.comp_flow[g.component] / vapour.total_flow;
            const double x = water.comp_flow[g.component] / water.total_flow;
            // Henry's law on the gas's fugacity with the solute's Poynting factor in water:
            // x = y phi P / (H exp(v (P - Ps) / RT)), Ps left out (under 1 psia here).
            const double phi =
                gasPhi(crit, dry, g.component, d.T, d.P, std::string(d.model) == "PR");
            const double poynting =
                std::exp(g.partialVolume * 1e-6 * d.P * 6894.757 / (8.314 * d.T / 1.8));
            const double expected =
                y * phi * d.P / (henry(g.solubility, g.enthalpy, d.T) * poynting);
            // Within 12 %: Sander's constants and the equation's interaction coefficients.
            EXPECT_NEAR(x, expected, 0.12 * expected)
                << where << ", gas " << g.component << " (phi " << phi << ")";
        }
    }
}

/// A liquid hydrocarbon's solubility in water at 25 C: mg per kg of water and its molecular
/// weight.
struct Solubility
{
    const char* name;
    double mgPerKg, mw;
};
// McAuliffe, J. Phys. Chem. 70 (1966) 1267, Table I (25 C); n-decane McAuliffe, Science 163
// (1969) 478; n-dodecane Sutton and Calder, J. Chem. Eng. Data 20 (1975) 320.
const Solubility Solubilities[] = {
    {"n-pentane", 38.5, 72.15},
    {"n-hexane", 9.5, 86.18},
    {"n-heptane", 2.93, 100.20},
    {"n-octane", 0.66, 114.23},
    {"n-decane", 0.052, 142.28},
    {"n-dodecane", 0.0037, 170.34},
    {"2-methylpentane", 13.8, 86.18},
    {"2,2,4-trimethylpentane", 2.44, 114.23},
    {"cyclopentane", 156.0, 70.13},
    {"cyclohexane", 55.0, 84.16},
    {"methylcyclohexane", 14.0, 98.19},
    {"1-hexene", 50.0, 84.16},
    {"benzene", 1780.0, 78.11},
    {"toluene", 515.0, 92.14},
    {"ethylbenzene", 152.0, 106.17},
    {"o-xylene", 175.0, 106.17},
    // A petroleum cut of n-undecane's boiling point and gravity (384.6 F, 0.744): n-undecane's
    // 0.0044 mg/kg (Sutton and Calder 1975).
    {"CUT1", 0.0044, 156.31},
};

double solubilityMoleFraction(const Solubility& s)
{
    return s.mgPerKg * 1e-3 / s.mw / (1000.0 / 18.015);
}

// The free water beside a liquid hydrocarbon under a little nitrogen at 25 C and 1 atm holds
// the hydrocarbon at its published solubility (times its fraction in the nearly pure
// hydrocarbon liquid), the alkanes from C5 to C12, branched, cyclic, olefinic and aromatic; the
// free water once held n-decane at 400 times its solubility, and none of a petroleum cut (no
// UNIFAC groups). One job, a drum for each.
TEST_F(FreeWaterThreePhaseRun, FreeWaterHoldsLiquidHydrocarbonsAtTheirSolubility)
{
    std::ostringstream job;
    job << "job FWSOL\ncomponents nitrogen water";
    for (const Solubility& s : Solubilities)
        if (std::string(s.name) != "CUT1")
            job << " " << s.name;
    job << "\npseudo CUT1 nbp 844.27 sg 0.744\nmodel PR PR\nthreephase freewater\n";
    const int n = 2 + int(std::size(Solubilities));
    int k = 0;
    for (std::size_t c = 0; c < std::size(Solubilities); ++c, ++k) {
        job << "stream " << 10 + 4 * k << " T 77F P 14.696psia flows 1 10";
        for (int i = 2; i < n; ++i)
            job << (i == int(c) + 2 ? " 10" : " 0");
        job << "\nunit " << k + 1 << " FLAS in " << 10 + 4 * k << " out " << 11 + 4 * k << " "
            << 12 + 4 * k << " " << 13 + 4 * k << " set 2=2 3=77F 4=14.696psia\n";
    }
    writeJob("FWSOL", job.str());
    ASSERT_EQ(run(), 0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
    EXPECT_EQ(summary.find("UNIFAC"), std::string::npos) << summary;
    const auto records = streams();
    k = 0;
    for (const Solubility& s : Solubilities) {
        const int i = 2 + k;
        const SBUFFER& oil = records.at(short(12 + 4 * k));
        const SBUFFER& water = records.at(short(13 + 4 * k));
        ++k;
        ASSERT_GT(oil.total_flow, 5.0f) << s.name; // n-pentane partly evaporates
        ASSERT_GT(water.total_flow, 9.0f) << s.name;
        const double x = water.comp_flow[i] / water.total_flow;
        const double expected = oil.comp_flow[i] / oil.total_flow * solubilityMoleFraction(s);
        // Within a factor of 3 of the measured solubility.
        EXPECT_GT(x, expected / 3.0) << s.name << ": " << x << " against " << expected;
        EXPECT_LT(x, expected * 3.0) << s.name << ": " << x << " against " << expected;
    }
}

// Methane, n-decane and water at 100 F and 500 psia: the free water holds the methane Henry's
// law gives and the n-decane of its solubility (7e-9 at 25 C, McAuliffe 1969; the liquid
// hydrocarbons' solubility has its minimum near 25 C and stands within a few percent of it at
// 38 C) times its fraction in the hydrocarbon liquid, which dissolves 15 % methane.
TEST_F(FreeWaterThreePhaseRun, DecaneDrumHoldsItAtItsSolubilityAndPrintsOnePairsKValues)
{
    writeJob("FWDEC", "job FWDEC\ncomponents methane n-decane water\nmodel PR PR\n"
                      "threephase freewater\nstream 1 T 100F P 500psia flows 10 10 10\n"
                      "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=100F 4=500psia\n");
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    const SBUFFER& vapour = records.at(2);
    const SBUFFER& oil = records.at(3);
    const SBUFFER& water = records.at(4);
    const double x = water.comp_flow[1] / water.total_flow;
    const double expected =
        oil.comp_flow[1] / oil.total_flow * solubilityMoleFraction(Solubilities[4]);
    EXPECT_GT(x, expected / 3.0) << x << " against " << expected;
    EXPECT_LT(x, expected * 3.0) << x << " against " << expected;
    // Methane by Henry's law at its partial pressure (Sander: 1.4e-5 mol/(m3 Pa), 1600 K),
    // within a third for the gas's fugacity coefficient and the Poynting factor (0.93 and 0.95).
    const double yP = vapour.comp_flow[0] / vapour.total_flow * 500.0;
    const double xm = water.comp_flow[0] / water.total_flow;
    const double hm = henry(1.4e-5, 1600.0, 559.67);
    EXPECT_NEAR(xm, 0.88 * yP / hm, 0.3 * yP / hm);
    // The drum's K-values are the vapour's over the hydrocarbon liquid, stream 3, as the report
    // says: y/x of one phase pair (methane 0.9974 / 0.1469 = 6.79), not over both liquids
    // together (8.2693 / 8.2906 over 1.7307 / 21.709 = 12.5).
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/FWDEC.doc", report)) << log;
    EXPECT_EQ(tav::test::printedNumber(report, "y/x with x of stream"), 3.0) << report;
    const std::string table = report.substr(std::min(report.find(" K-values\n"), report.size()));
    const char* names[] = {" Methane", " N-decane", " Water"};
    for (int i = 0; i < 3; ++i) {
        const double k = tav::test::printedNumber(table, names[i]);
        const double y = vapour.comp_flow[i] / vapour.total_flow;
        const double x = oil.comp_flow[i] / oil.total_flow;
        // Printed to four figures.
        EXPECT_NEAR(k, y / x, 1e-3 * y / x) << names[i];
    }
}

// The free water takes a component that is neither a gas of known Henry's constants nor a
// hydrocarbon by UNIFAC at infinite dilution in water: trichloroethylene's chlorinated olefin
// group (main group 37) and thiophene's (50) have no parameters against water's (7), taken as 0
// (trichloroethylene at 400 times its solubility, 1.1 g/L). The run says so, by the groups;
// chloroform's have theirs, and the free water holds it at its solubility, 8.0 g/L at 25 C
// (x = 1.2e-3), within a factor of 3.
TEST_F(FreeWaterThreePhaseRun, FreeWaterOnGroupsWithoutWaterParametersIsAWarning)
{
    const struct
    {
        const char* component;
        const char* warning; ///< nullptr: none
    } cases[] = {{"trichloroethylene", "UNIFAC has no parameters for main groups 7 and 37"},
                 {"thiophene", "UNIFAC has no parameters for main groups 7 and 50"},
                 {"chloroform", nullptr}};
    for (const auto& c : cases) {
        writeJob("FWGRP", std::string("job FWGRP\ncomponents nitrogen ") + c.component +
                              " water\nmodel PR PR\nthreephase freewater\n"
                              "stream 1 T 77F P 14.696psia flows 1 10 10\n"
                              "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=77F 4=14.696psia\n");
        ASSERT_EQ(run(), 0) << c.component << "\n" << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
        if (!c.warning) {
            EXPECT_EQ(summary.find("UNIFAC has no parameters"), std::string::npos) << summary;
            // Chloroform is the heavier liquid: the water leaves first (stream 3).
            const auto records = streams();
            const SBUFFER& water = records.at(3);
            const double x = water.comp_flow[1] / water.total_flow;
            const double expected = 8.0 / 119.38 / (1000.0 / 18.015);
            EXPECT_GT(x, expected / 3.0) << x;
            EXPECT_LT(x, expected * 3.0) << x;
        } else {
            EXPECT_NE(summary.find(c.warning), std::string::npos) << c.component << "\n" << summary;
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
