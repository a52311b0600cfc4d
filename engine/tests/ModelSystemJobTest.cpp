// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// K-value models run on components they hold no parameters or data for, as a user's job runs
/// them (tavjob, then "VQ5 /R"): the run names each such pair or component; GMAC on its NRTL
/// constants gives the measured bubble points.
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace model_system {

using tav::test::ProgramJobRun;

class ModelSystemRun : public ProgramJobRun
{
protected:
    /// Runs a drum on the feed at T [F] and P [psia] (T 0: its bubble point at P); the run's
    /// summary of warnings and errors in `summary`.
    void runDrum(const std::string& model,
                 const std::string& components,
                 const std::string& flows,
                 double T,
                 double P,
                 const std::string& jobFile = {},
                 const std::string& jobFileText = {},
                 const std::string& options = {})
    {
        const std::string p = std::to_string(P) + "psia";
        const std::string set =
            T > 0.0 ? "set 2=2 3=" + std::to_string(T) + "F 4=" + p : "set 2=1 3=0 4=" + p;
        writeJob("MSYS", "job MSYS\ncomponents " + components + "\nmodel " + model + " SRK\n" +
                             options + "stream 1 T 68F P " + p + " flows " + flows +
                             "\nunit 1 FLAS in 1 out 2 3 " + set + "\n");
        if (!jobFile.empty())
            ASSERT_TRUE(tav::writeFileAtomic(folder + "/" + jobFile, jobFileText));
        ASSERT_EQ(run(), 0) << log;
        summary.clear();
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary)) << log;
    }
    std::string summary;
};

struct Case
{
    const char* model;
    const char* components;
    const char* flows;
    double T; ///< F; 0 for the bubble point at 1 atm
    double P; ///< psia
    /// The words of the warning the run gives (all of them, in order of the list); none: no
    /// warning of a pair or component without parameters or outside the model's system.
    std::vector<const char*> warned;
    const char* options = ""; ///< lines of the job's options ("threephase\n")
};

/// The pairs and components the models take without their data, and the models' own systems.
const Case Cases[] = {
    // GMAC without its job file loads no pair: each is taken as 0 and named.
    {"GMAC",
     "n-decane ethanol",
     "50 50",
     0.0,
     14.696,
     {"GMAC has no parameters for N-decane and Ethanol: taken as 0"}},
    {"GMAC",
     "acetone water",
     "50 50",
     0.0,
     14.696,
     {"GMAC has no parameters for Acetone and Water: taken as 0"}},
    // The activity table without its file: every component ideal.
    {"ACTX",
     "methanol water",
     "50 50",
     0.0,
     14.696,
     {"ACTX has no coefficients for Methanol", "ACTX has no coefficients for Water"}},
    // The glycol model: water and TEG its own, hydrocarbons and light gases by Raoult's law as
    // it is built; methanol outside.
    {"TEG",
     "methanol water",
     "50 50",
     0.0,
     14.696,
     {"Methanol (dipole moment 1.7 debye) lies outside the system of the K-value model TEG"}},
    {"TEG", "methane benzene water TEG", "1 10 80 9", 100.0, 500.0, {}},
    // Without the glycol the model's water follows Raoult's law too, one ideal liquid with the
    // hydrocarbon it does not mix with.
    {"TEG",
     "hexane water",
     "50 50",
     0.0,
     14.696,
     {"Water (dipole moment 1.85 debye) lies outside the system of the K-value model TEG"}},
    // The amine and Henry's-law K-values: a component they do not reach keeps the hydrocarbon
    // model's K, right for a hydrocarbon, not for methanol.
    {"HENR",
     "methanol water",
     "50 50",
     0.0,
     14.696,
     {"Methanol (dipole moment 1.7 debye) lies outside the system of the K-value model HENR"}},
    {"AMIN", "methane CO2 H2S water MEA", "1 1 10 80 8", 100.0, 300.0, {}},
    {"HENR", "methane CO2 H2S water DEA", "1 1 10 80 8", 100.0, 300.0, {}},
    {"SOUR", "NH3 H2S CO2 water", "1 1 1 97", 100.0, 50.0, {}},
    // The hydrocarbon charts: free water set aside is no component of the charts.
    {"ESSO",
     "methanol hexane",
     "50 50",
     0.0,
     14.696,
     {"Methanol (dipole moment 1.7 debye) lies outside the system of the K-value model ESSO"}},
    {"ESSO", "hexane heptane water", "10 10 1", 0.0, 14.696, {}},
    // The regular solution of non-polar liquids.
    {"REGU",
     "methanol water",
     "50 50",
     0.0,
     14.696,
     {"Methanol (dipole moment 1.7 debye) lies outside the system of the K-value model REGU",
      "Water (dipole moment 1.85 debye) lies outside the system of the K-value model REGU"}},
    {"REGU", "benzene toluene", "50 50", 0.0, 14.696, {}},
    // Free water set apart pure beside methanol, which mixes with water in all proportions,
    // under every model that sets it apart (the ideal K-values and PSRK bubble the 50/50 liquid
    // at some 59 C so, at 73.1 C measured); the activity models keep the water in their liquid.
    {"VAP",
     "methanol water",
     "50 50",
     0.0,
     14.696,
     {"give \"miscible\": free water is not pure with Methanol"}},
    {"PSRK",
     "methanol water",
     "50 50",
     0.0,
     14.696,
     {"give \"miscible\": free water is not pure with Methanol"}},
    {"BWRS",
     "methanol water",
     "50 50",
     0.0,
     14.696,
     {"give \"miscible\": free water is not pure with Methanol"}},
    {"WILS", "methanol water", "50 50", 0.0, 14.696, {}},
};

TEST_F(ModelSystemRun, PairsAndComponentsWithoutTheModelsDataAreNamed)
{
    for (const Case& c : Cases) {
        runDrum(c.model, c.components, c.flows, c.T, c.P, {}, {}, c.options);
        const std::string what = std::string(c.model) + " on " + c.components;
        std::size_t from = 0;
        for (const char* w : c.warned) {
            const std::size_t at = summary.find(w, from);
            EXPECT_NE(at, std::string::npos) << what << ": " << w << "\n" << summary;
            if (at != std::string::npos)
                from = at;
        }
        if (c.warned.empty())
            for (const char* none :
                 {"has no parameters for", "has no coefficients for",
                  "lies outside the system of the K-value model", "free water is not pure with"})
                EXPECT_EQ(summary.find(none), std::string::npos) << what << "\n" << summary;
    }
}

// The activity table with a line of coefficients for each component names none of them.
TEST_F(ModelSystemRun, ActivityTableWithEveryComponentsCoefficientsNamesNone)
{
    const short methanol = tav::test::JobFixture::componentId("Methanol");
    const short water = tav::test::JobFixture::componentId("Water");
    runDrum("ACTX", "methanol water", "50 50", 0.0, 14.696, "ACTX.DAT",
            "1\n" + std::to_string(methanol) + " 0.1 0 0\n" + std::to_string(water) + " 0.1 0 0\n");
    EXPECT_EQ(summary.find("has no coefficients for"), std::string::npos) << summary;
}

// GMAC with a GMAC file of the job that gives no pair of its own takes NRTL's pairs: the bubble
// points of the 50/50 liquids at 1 atm are the measured ones, methanol-water 73.1 C and
// ethanol-water 79.8 C (the vapour-liquid data at 760 mmHg of the distillation textbooks:
// methanol-water x 0.50 at 73.1 C; ethanol-water x 0.50 at 79.8 C). Without the file no pair is
// loaded and the run names the pair taken as 0: the ideal solution, 76.8 C and 86.8 C by Raoult's
// law on the Antoine vapour pressures. A GMAC pair of NRTL's under the three-phase option is the
// program's, fitted to vapour-liquid data, and named so.
TEST_F(ModelSystemRun, GmacOnNrtlsPairsGivesTheMeasuredBubblePoints)
{
    const struct
    {
        const char* components;
        double measuredC;
        double idealC;
    } points[] = {{"methanol water", 73.1, 76.8}, {"ethanol water", 79.8, 86.8}};
    const std::string gmacFile = "MSYS.300";
    for (const auto& p : points) {
        SCOPED_TRACE(p.components);
        runDrum("GMAC", p.components, "50 50", 0.0, 14.696, gmacFile, "\n");
        EXPECT_EQ(summary.find("has no parameters for"), std::string::npos) << summary;
        auto s = streams();
        ASSERT_TRUE(s.count(3)) << log;
        EXPECT_NEAR((s.at(3).temperature - 491.67) / 1.8, p.measuredC, 1.0);
        runDrum("GMAC", p.components, "50 50", 0.0, 14.696);
        EXPECT_NE(summary.find("has no parameters for"), std::string::npos) << summary;
        s = streams();
        ASSERT_TRUE(s.count(3)) << log;
        EXPECT_NEAR((s.at(3).temperature - 491.67) / 1.8, p.idealC, 1.0);
    }
    runDrum("GMAC", "methanol hexane", "50 50", 77.0, 14.696, gmacFile, "\n", "threephase\n");
    EXPECT_NE(summary.find("three phases: the GMAC pair Methanol and N-hexane has no liquid-liquid "
                           "data"),
              std::string::npos)
        << summary;
}

} // namespace model_system
