// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-values a flash drum prints for a one-phase answer, of jobs written by tavjob and run
/// with "VQ5 /R": those of its state (its phase against the incipient other phase at the drum's
/// temperature and pressure), or none (empty cells) where the model has no such phase there; never
/// what the flash's last trial left.
#include "engine/runsummary.h"
#include "platform/Files.h"
#include "testing/ReferenceTable.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace one_phase_k_values_jobs {

using OnePhaseKValuesJob = tav::test::JobRun;

constexpr double PsiaPerPa = 1.0 / 6894.757293168;
constexpr double GasConstant = 8.314462618; // J/(mol K)

std::string jobFile(const tav::test::TempHome& home, const std::string& name)
{
    std::string text;
    tav::readFile(home.path() + "/jobs/HEAT/" + name, text);
    return text;
}

/// The vapour pressure [Pa] of a reference table's row at T_K = t.
double referencePressure(const std::string& file, const std::string& column, double t)
{
    const auto table = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) + file);
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        if (std::fabs(tav::test::referenceNumber(table, r, "T_K") - t) < 1e-6)
            return tav::test::referenceNumber(table, r, column);
    ADD_FAILURE() << file << " has no row at " << t << " K";
    return 0.0;
}

// Pure liquids below their vapour pressure: K P is the liquid's fugacity over the incipient
// vapour's fugacity coefficient. n-hexane at 300 K and 1 atm under Peng-Robinson: its reference
// vapour pressure there is 21837 Pa (testing/reference/saturation); with the published second
// virial coefficient of n-hexane at 300 K, about -1.9 L/mol (Dymond and Smith), the vapour's
// fugacity coefficients are exp(B P / R T): K P = Psat exp(B (Psat - P) / R T) = 3.365 psia,
// within 4 % for the equation's own vapour pressure. Water at 300 K and 100 psia under the steam
// tables: K P is the steam tables' 3536.6 Pa (testing/reference/steam), within 1 %. n-hexadecane
// at 307 F and 100 psia under Peng-Robinson lies 400 times above its vapour pressure (0.25 psia):
// the equation has no vapour root there, the drum finds no K-values and leaves their cells
// empty, where it had printed 0.0673 (K P 6.7 psia) left from the flash's trial.
TEST_F(OnePhaseKValuesJob, PureLiquidsHaveTheirVapourPressuresOrNone)
{
    const double hexanePsat = referencePressure("/saturation/sat_nhexane.tsv", "p_sat_Pa", 300.0);
    const double b = -1.9e-3, P = 101325.0, RT = GasConstant * 300.0;
    const double hexane = hexanePsat * std::exp(b * (hexanePsat - P) / RT) * PsiaPerPa;
    const double water =
        referencePressure("/steam/steam_saturation.tsv", "Psat_Pa", 300.0) * PsiaPerPa;
    struct Case
    {
        const char* what;
        std::string job;
        double P;         // psia
        double KP;        // psia; 0: not calculated
        double tolerance; // relative
    };
    const std::vector<Case> cases = {
        {"n-hexane",
         "components n-hexane\nmodel PR PR\nstream 1 T 540 P 14.696 flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=540 4=14.696\n",
         14.696, hexane, 0.04},
        {"water, steam tables",
         "components water\nmodel PR PR\nsteamtables\n"
         "stream 1 T 540 P 100 flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=540 4=100\n",
         100.0, water, 0.01},
        {"n-hexadecane far above its vapour pressure",
         "components n-hexadecane\nmodel PR PR\nstream 1 T 307F P 100psia flows lbmol/h 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=307F 4=100\n",
         100.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_EQ(+unit(1).run_error, 0) << log;
        EXPECT_EQ(stream(3).total_flow, 100.0f) << "all liquid";
        const double K = param(1, 50);
        const std::string report = jobFile(home, "HEAT.doc");
        if (c.KP > 0.0) {
            EXPECT_NEAR(K * c.P, c.KP, c.tolerance * c.KP);
        } else {
            EXPECT_EQ(K, 0.0);
            const std::size_t at = report.find(" K-values");
            ASSERT_NE(at, std::string::npos) << report;
            // The drum ran: its K-value cells stay empty, and nothing reads "not calculated".
            EXPECT_EQ(report.find("not calculated"), std::string::npos) << report;
            const std::size_t row = report.find('\n', at) + 1;
            const std::string line = report.substr(row, report.find('\n', row) - row);
            EXPECT_EQ(line.find_first_of("0123456789"), std::string::npos) << line;
            EXPECT_EQ(jobFile(home, "UOPS.CSV").find("K-values:"), std::string::npos);
        }
    }
}

// Mixtures in one phase, each by the model the job names: a liquid below its bubble point has
// sum z K < 1 (its incipient vapour's bubble pressure lies below the drum's), every K below 1 for
// n-pentane and n-hexane at 60 F and 20 psia (their vapour pressures some 5.6 and 1.9 psia); a
// gas above its dew point has sum z / K < 1, every K above 1 (the same at 250 F and 14.7 psia,
// some 120 and 55 psia). The lighter component is the more volatile, by about the ratio of the
// vapour pressures (1.8 to 4.5). An activity model's liquid (NRTL, ethanol and water 30/70 at 100 F
// and 1 atm, the mixture boiling near 180 F) has sum z K < 1 too.
TEST_F(OnePhaseKValuesJob, MixturesInOnePhaseLieInsideTheirBubbleOrDewPoint)
{
    struct Case
    {
        const char* what;
        std::string job;
        bool vapour;
    };
    const std::vector<Case> cases = {
        {"SRK liquid",
         "components n-pentane n-hexane\nmodel SRK SRK\n"
         "stream 1 T 60F P 20psia flows lbmol/h 50 50\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=60F 4=20\n",
         false},
        {"PR gas",
         "components n-pentane n-hexane\nmodel PR PR\n"
         "stream 1 T 250F P 14.7psia flows lbmol/h 50 50\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=250F 4=14.7\n",
         true},
        {"NRTL liquid",
         "components ethanol water\nmodel NRTL PR\nmiscible\n"
         "stream 1 T 100F P 14.7psia flows lbmol/h 30 70\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=100F 4=14.7\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(runProgramFresh(c.job), 0) << log;
        EXPECT_FALSE(tav::isErrorStatus(unit(1).run_error)) << log;
        EXPECT_EQ(stream(c.vapour ? 2 : 3).total_flow, 100.0f) << "one phase";
        const double K1 = param(1, 50), K2 = param(1, 51);
        ASSERT_GT(K1, 0.0);
        ASSERT_GT(K2, 0.0);
        if (c.vapour) {
            EXPECT_LT(0.5 / K1 + 0.5 / K2, 1.0);
            EXPECT_GT(K2, 1.0);
        } else {
            const double z1 = c.what[0] == 'N' ? 0.3 : 0.5;
            EXPECT_LT(z1 * K1 + (1.0 - z1) * K2, 1.0);
            EXPECT_LT(K1, 1.0);
        }
        EXPECT_GT(K1 / K2, 1.8);
        EXPECT_LT(K1 / K2, 4.5);
    }
}

// The same one-phase state reached by other modes or drums prints the same K-values: n-hexane
// liquid at 100 F and 1 atm by an isothermal drum (mode 2), an adiabatic drum at the feed's
// pressure (mode 5, no duty), an isentropic one (mode 6) and a three-phase drum (three outlets
// under the three-phase option), within 1e-4: K P near its vapour pressure, 5.0 psia.
TEST_F(OnePhaseKValuesJob, OtherModesAndThreePhaseDrumsPrintTheStatesKValues)
{
    const std::string feed = "components n-hexane\nmodel PR PR\n";
    const std::string stream = "stream 1 T 100F P 14.7psia flows lbmol/h 100\n";
    const std::vector<std::string> drums = {
        feed + stream + "unit 1 FLAS in 1 out 2 3 set 2=2 3=100F 4=14.7\n",
        feed + stream + "unit 1 FLAS in 1 out 2 3 set 2=5 3=14.7 4=0\n",
        feed + stream + "unit 1 FLAS in 1 out 2 3 set 2=6 3=14.7\n",
        feed + "threephase\n" + stream + "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=100F 4=14.7\n",
    };
    double first = 0.0;
    for (const std::string& job : drums) {
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        EXPECT_EQ(+unit(1).run_error, 0) << log;
        const double K = param(1, 50);
        if (first == 0.0) {
            first = K;
            EXPECT_NEAR(K * 14.7, 5.0, 0.5);
        }
        EXPECT_NEAR(K, first, 1e-4 * first);
    }
}

} // namespace one_phase_k_values_jobs
