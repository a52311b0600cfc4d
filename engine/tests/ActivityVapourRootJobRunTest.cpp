// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vapour of the activity models (the liquid's activity coefficients, the vapour's fugacity
/// coefficients by the cubic equation) as a user's run has it: jobs written by tavjob and run
/// with "VQ5 <job> /R", their printed vapour fractions and densities held against the bubble
/// pressures of modified Raoult's law from published vapour pressures.
#include "engine/tests/ProgramJobRun.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ActivityVapourRootJobRun : public tav::test::ProgramJobRun
{
};

/// The feed of isobutane, n-octane and 1-propanol (lbmol/h), at 149.245 F.
constexpr double FeedFlows[] = {0.136998, 0.654716, 1.39824};

/// A job of one feed per pressure (psia) at 149.245 F, each to a divider, so that the report
/// prints every state. Stream k + 1 is the feed at pressures[k].
std::string dividedFeeds(const char* name,
                         const char* components,
                         const char* model,
                         const double* flows,
                         double temperatureF,
                         const std::vector<double>& pressures)
{
    std::string job = std::string("job ") + name + "\ncomponents " + components + "\nmodel " +
                      model + "\nunits ENGLISH duty Btu/h\n";
    char line[300];
    for (std::size_t k = 0; k < pressures.size(); ++k) {
        const int id = static_cast<int>(k) + 1;
        std::snprintf(line, sizeof line,
                      "stream %d T %gF P %gpsia flows %g %g %g\n"
                      "unit %d DIVI in %d out %d %d set 2=0 3=0.5 4=0.5\n",
                      id, temperatureF, pressures[k], flows[0], flows[1], flows[2], id, id,
                      100 + id, 200 + id);
        job += line;
    }
    return job;
}

/// The rows of the phase section `section` ("Vapor only", "Liquid only") of the report's stream
/// property pages, under their "Stream ID" rows, as printedDensities reads a report.
std::string phaseSection(const std::string& report, const std::string& section)
{
    std::istringstream in(report.substr(std::min(report.find("Stream Properties"), report.size())));
    std::string out = "Stream Properties\n";
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Stream ID", 0) == 0) {
            out += line + "\n";
            inside = false;
        } else if (line.rfind("Vapor only", 0) == 0 || line.rfind("Liquid only", 0) == 0) {
            inside = line.rfind(section, 0) == 0;
        } else if (inside) {
            out += line + "\n";
        }
    }
    return out;
}

struct ModelCase
{
    const char* job;
    const char* model;
};

// The liquid of 6.26 % isobutane, 29.90 % n-octane and 63.85 % 1-propanol at 149.245 F (338.29
// K). Published vapour pressures there: isobutane 9.6 bar (139 psia), n-octane 0.13 bar (1.9
// psia), 1-propanol 0.19 bar (2.8 psia). Raoult's law with activity coefficients, P_bubble =
// sum x_i gamma_i p_i:
//   with gamma_i >= 1 (alcohol beside hydrocarbons deviates positively) P_bubble >= 0.0626 * 139
//   + 0.2990 * 1.9 + 0.6385 * 2.8 = 11.0 psia, so at 5 psia the feed boils in part;
//   with gamma_i <= 10 for every component P_bubble <= 110 psia, the compression of the liquid
//   (Poynting, exp(v_L (P - p) / RT) below 3.1 at 5000 psia for n-octane's 2.6 ft3/lbmol)
//   raising that bound to 341 psia: at 1000, 2792.61 and 5000 psia there is no vapour at all.
// The models' cubic gives such a liquid's composition at these pressures only a liquid's root;
// its fugacity coefficients taken as a vapour's had made the K-values of two liquids cross 1 and
// printed 70.67 % "vapour" of 43.86 lb/ft3 at 2792.61 psia. Every model prints the liquid alone
// there, at a liquid's density (the compressed liquid of these components weighs some 44 lb/ft3,
// n-octane 43.9 and 1-propanol 49.1 at 25 C), and its vapour at 5 psia at an ideal gas's
// density, P M / (R T) with M between isobutane's 58.12 and n-octane's 114.23 (0.044 to 0.087
// lb/ft3).
TEST_F(ActivityVapourRootJobRun, CompressedLiquidHasNoVapour)
{
    const ModelCase cases[] = {{"AVRUNIQ", "UNIQ PR"},
                               {"AVRNRTL", "NRTL PR"},
                               {"AVRWILS", "WILS SRK"},
                               {"AVRUNIF", "UNIF PR"}};
    const std::vector<double> pressures = {5.0, 1000.0, 2792.61, 5000.0};
    const double R = 10.7316, T = 149.245 + 459.67; // psia ft3/(lbmol R), R
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.model);
        writeJob(c.job, dividedFeeds(c.job, "isobutane n-octane 1-propanol", c.model, FeedFlows,
                                     149.245, pressures));
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/" + c.job + ".doc", report)) << log;
        const auto vf = tav::test::printedDensities(report, "Mole fraction vapor");
        const auto rho = tav::test::printedDensities(report);
        const auto vapour = tav::test::printedDensities(phaseSection(report, "Vapor only"));
        for (std::size_t k = 0; k < pressures.size(); ++k) {
            const int id = static_cast<int>(k) + 1;
            SCOPED_TRACE(std::to_string(pressures[k]) + " psia");
            ASSERT_EQ(vf.count(id), 1u) << report;
            ASSERT_EQ(rho.count(id), 1u) << report;
            // The divider's outlets carry the feed's state.
            ASSERT_EQ(vf.count(100 + id), 1u) << report;
            EXPECT_EQ(vf.at(100 + id), vf.at(id));
            if (pressures[k] < 11.0) {
                EXPECT_GT(vf.at(id), 0.05) << report;
                ASSERT_EQ(vapour.count(id), 1u) << report;
                EXPECT_GT(vapour.at(id), pressures[k] * 58.12 / (R * T)) << report;
                EXPECT_LT(vapour.at(id), pressures[k] * 114.23 / (R * T)) << report;
                continue;
            }
            EXPECT_EQ(vf.at(id), 0.0) << report;
            EXPECT_GT(rho.at(id), 40.0) << report;
            EXPECT_LT(rho.at(id), 50.0) << report;
        }
    }
}

// A gas dissolving in the liquid leaves a vapour that is one, however high the pressure: at 150
// F and 1500 psia methane's solubility is about a third in mole fraction in n-octane (below 0.4,
// at most 0.67 lbmol per lbmol of octane) and below 0.15 in 1-propanol (0.18 per lbmol), so a
// feed of 1 lbmol/h each of methane, n-octane and 1-propanol keeps at least 0.16 lbmol/h of its
// methane as a gas: a vapour fraction of 0.053 or more. That vapour, mostly methane, weighs
// about what methane does there (Z 0.9: P M / (Z R T) = 4.1 lb/ft3), far below the liquid.
TEST_F(ActivityVapourRootJobRun, DissolvedGasLeavesAGas)
{
    const ModelCase cases[] = {{"AVGNRTL", "NRTL PR"}, {"AVGUNIF", "UNIF SRK"}};
    const double flows[] = {1.0, 1.0, 1.0};
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.model);
        writeJob(c.job, dividedFeeds(c.job, "methane n-octane 1-propanol", c.model, flows, 150.0,
                                     {1500.0}));
        ASSERT_EQ(run(), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(folder + "/" + c.job + ".doc", report)) << log;
        const auto vf = tav::test::printedDensities(report, "Mole fraction vapor");
        const auto vapour = tav::test::printedDensities(phaseSection(report, "Vapor only"));
        const auto liquid = tav::test::printedDensities(phaseSection(report, "Liquid only"));
        ASSERT_EQ(vf.count(1), 1u) << report;
        ASSERT_EQ(vapour.count(1), 1u) << report;
        ASSERT_EQ(liquid.count(1), 1u) << report;
        EXPECT_GT(vf.at(1), 0.053) << report;
        EXPECT_LT(vf.at(1), 0.5) << report;
        EXPECT_GT(vapour.at(1), 3.0) << report;
        EXPECT_LT(vapour.at(1), 8.0) << report;
        EXPECT_GT(liquid.at(1), 35.0) << report;
    }
}

} // namespace
