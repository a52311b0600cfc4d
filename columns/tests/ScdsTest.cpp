// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous-correction column run as a user's job runs: job folders written by tavjob,
/// opened with the job start-up, components from the system database, run through the run
/// entry. The stored tray profile is checked stage by stage here with the engine's K-values and
/// enthalpies (component balances, y = K x, enthalpy balances with the written duties), against
/// the inside-out tower's profile of the same column, and the failures a user meets are shown
/// as failures. The stage derivatives of the Newton step are checked against differences of the
/// stage equations. The column's reaction data file read into the engine's reaction tables.
#include "columns/ScdsWork.h"
#include "columns/tests/ColumnJobRun.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/ColumnReactionFile.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"
#include "testing/job/UnitJob.h"
#include "unitops/tests/JobSoave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const scdsDatabase =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

/// One stage of a stored profile.
struct ScdsStageRecord
{
    double T = 0, P = 0, eff = 0;
    std::vector<double> v, l;
};

double sumOf(const std::vector<double>& z)
{
    double s = 0;
    for (double x : z)
        s += x;
    return s;
}

std::vector<float> fractionsOf(const std::vector<double>& z)
{
    const double s = sumOf(z);
    std::vector<float> f(200, 0.0f);
    for (std::size_t i = 0; i < z.size(); ++i)
        f[i] = s > 0.0 ? float(z[i] / s) : 0.0f;
    return f;
}

class ScdsJob : public tav::test::ColumnJobRun
{
protected:
    ScdsJob()
        : ColumnJobRun("SCD", "TAV_SCDS_LOG")
    {}
    /// The messages of the last run, one a line.
    static std::string log()
    {
        std::string all;
        for (const std::string& line : tav::headlessHost().log())
            all += line + "\n";
        return all;
    }
    static std::vector<double> flows(short id)
    {
        const SBUFFER s = stream(id);
        float f[200];
        std::memcpy(f, s.comp_flow, sizeof f);
        return std::vector<double>(f, f + nc);
    }
    /// A solved column with a total condenser (unit 1: feed stream 1, products 2 and 3) beside
    /// the inside-out tower on a copy of the feed (unit 2, distillate stream 5): the tower's
    /// distillate and duties, and what must hold of the column.
    static void expectTheTowersColumn(const std::vector<ScdsStageRecord>& st);
    static std::vector<ScdsStageRecord> profile(short unit)
    {
        std::vector<ScdsStageRecord> out;
        std::FILE* f = KVDIRfopen(unit, "P", "rb");
        if (!f)
            return out;
        std::vector<float> rec(static_cast<std::size_t>(3 + 2 * nc));
        while (std::fread(rec.data(), sizeof(float), rec.size(), f) == rec.size()) {
            ScdsStageRecord s;
            s.T = rec[0];
            s.P = rec[1];
            s.eff = rec[2];
            s.v.assign(rec.begin() + 3, rec.begin() + 3 + nc);
            s.l.assign(rec.begin() + 3 + nc, rec.end());
            out.push_back(s);
        }
        std::fclose(f);
        return out;
    }
};

/// The largest residuals of a profile with a partial condenser, a reboiler and one feed,
/// evaluated here with the engine's K-values and enthalpies: component balances over the feed,
/// y - K x, and the enthalpy balances over the feed's latent load (duties as written).
struct ScdsMesh
{
    double material = 0, equilibrium = 0, enthalpy = 0;
};

/// A side draw leaving a stage with that stage's phase (liquid unless `vapour`).
struct ScdsSideDraw
{
    int stage;
    bool vapour;
    SBUFFER s;
};

ScdsMesh meshOf(const std::vector<ScdsStageRecord>& st,
                int feedStage,
                const SBUFFER& feed,
                double Qc,
                double Qr,
                const std::vector<ScdsSideDraw>& draws = {})
{
    const int n = int(st.size());
    std::vector<double> hv(static_cast<std::size_t>(n)), hl(static_cast<std::size_t>(n));
    ScdsMesh m;
    double latent = 0;
    for (int j = 0; j < n; ++j) {
        const ScdsStageRecord& s = st[std::size_t(j)];
        auto y = fractionsOf(s.v), x = fractionsOf(s.l);
        std::vector<float> K(200, 1.0f), aux(200, 0.0f);
        MDL_KVL(y.data(), x.data(), s.T, s.P, K.data(), aux.data());
        // Murphree vapour efficiency with the vapour from below: y = E K x + (1 - E) y(below).
        const auto below =
            j + 1 < n ? fractionsOf(st[std::size_t(j + 1)].v) : std::vector<float>(200, 0.0f);
        for (int i = 0; i < nc; ++i) {
            const double kx = double(K[std::size_t(i)]) * double(x[std::size_t(i)]);
            const double target = s.eff * kx + (1.0 - s.eff) * double(below[std::size_t(i)]);
            m.equilibrium = std::max(m.equilibrium, std::fabs(double(y[std::size_t(i)]) - target));
        }
        float h = 0;
        hv[std::size_t(j)] = enthalpy(y.data(), s.T, s.P, 1, &h);
        hl[std::size_t(j)] = enthalpy(x.data(), s.T, s.P, 0, &h);
        latent += (hv[std::size_t(j)] - hl[std::size_t(j)]) / n;
    }
    float f[200];
    std::memcpy(f, feed.comp_flow, sizeof f);
    for (int j = 0; j < n; ++j) {
        const ScdsStageRecord& s = st[std::size_t(j)];
        double e = -sumOf(s.v) * hv[std::size_t(j)] - sumOf(s.l) * hl[std::size_t(j)];
        if (j == 0)
            e += Qc;
        if (j == n - 1)
            e += Qr;
        if (j > 0)
            e += sumOf(st[std::size_t(j - 1)].l) * hl[std::size_t(j - 1)];
        if (j < n - 1)
            e += sumOf(st[std::size_t(j + 1)].v) * hv[std::size_t(j + 1)];
        if (j + 1 == feedStage)
            e += feed.enthalpy;
        std::vector<double> drawn(std::size_t(nc), 0.0);
        for (const ScdsSideDraw& d : draws) {
            if (d.stage != j + 1)
                continue;
            float z[200];
            std::memcpy(z, d.s.comp_flow, sizeof z);
            for (int i = 0; i < nc; ++i)
                drawn[std::size_t(i)] += z[i];
            e -= d.s.total_flow * (d.vapour ? hv[std::size_t(j)] : hl[std::size_t(j)]);
        }
        for (int i = 0; i < nc; ++i) {
            double r = -s.v[std::size_t(i)] - s.l[std::size_t(i)] - drawn[std::size_t(i)];
            if (j > 0)
                r += st[std::size_t(j - 1)].l[std::size_t(i)];
            if (j < n - 1)
                r += st[std::size_t(j + 1)].v[std::size_t(i)];
            if (j + 1 == feedStage)
                r += f[i];
            m.material = std::max(m.material, std::fabs(r) / feed.total_flow);
        }
        m.enthalpy = std::max(m.enthalpy, std::fabs(e) / (feed.total_flow * latent));
    }
    return m;
}

// The deethaniser of the inside-out tower's tests: methane, ethane, propane, n-butane (ids 2, 3,
// 4, 6), SRK, 100 lbmol/h of liquid at 410 psia fed to stage 5 of 10 (partial condenser stage 1
// at 400 psia, 5 psi over the condenser and 5 over the column, reboiler stage 10), reflux ratio
// 2.5 and bottoms 70 lbmol/h. The same column as unit 2, the inside-out tower, on a copy of the
// feed.
const char* const ScdsDeethaniser = R"(components 2 3 4 6
model 3 3
stream 1 T 560 P 410 flows 5 25 40 30
stream 4 T 560 P 410 flows 5 25 40 30
unit 1 SCDS in 1 out 2 3 label DEETHANISER set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400
unit 2 TOWR in 4 out 5 6 label IOTOWER set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 17=2.5 21=4 22=70
)";

TEST_F(ScdsJob, DeethaniserHoldsEveryStageAndMatchesTheInsideOutTower)
{
    open(ScdsDeethaniser);
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    ASSERT_EQ(status(2), 0.0);
    EXPECT_EQ(param(1, 35), 1.0) << "converged with a closed balance";
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 10u);

    // The targets: bottoms 70 lbmol/h, reflux ratio 2.5.
    EXPECT_NEAR(stream(3).total_flow, 70.0, 70.0 * 1e-5);
    EXPECT_NEAR(sumOf(st[0].l) / stream(2).total_flow, 2.5, 2.5 * 1e-5);
    EXPECT_NEAR(param(1, 57), 2.5, 1e-4);
    EXPECT_NEAR(param(1, 54), sumOf(st[0].l), 1e-3);
    // The pressures: 400 at the top, 405 below the condenser, 410 at the bottom.
    EXPECT_NEAR(st[0].P, 400.0, 1e-4);
    EXPECT_NEAR(st[1].P, 405.0, 1e-4);
    EXPECT_NEAR(st[9].P, 410.0, 1e-4);

    const double Qc = param(1, 38), Qr = param(1, 39);
    const ScdsMesh m = meshOf(st, 5, stream(1), Qc, Qr);
    std::printf("SCDS deethaniser: material %.2e, equilibrium %.2e, enthalpy %.2e\n", m.material,
                m.equilibrium, m.enthalpy);
    EXPECT_LT(m.material, 1e-6);
    EXPECT_LT(m.equilibrium, 1e-4);
    EXPECT_LT(m.enthalpy, 1e-4);

    // Overall balances from the stream records and the duties.
    const auto f = flows(1), d = flows(2), b = flows(3);
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], f[std::size_t(i)], 1e-4) << i;
    const double energy = stream(1).enthalpy + Qc + Qr - stream(2).enthalpy - stream(3).enthalpy;
    EXPECT_LT(std::fabs(energy), 1e-4 * (std::fabs(Qc) + std::fabs(Qr)));
    EXPECT_LT(Qc, 0.0);
    EXPECT_GT(Qr, 0.0);

    // The inside-out tower's profile of the same column, within what the two solvers' own
    // tolerances leave open: 1e-4 of the feed in each flow (the tower accepts mole fractions off
    // K x by 5e-5), 0.05 R in temperature.
    const std::vector<ScdsStageRecord> io = profile(2);
    ASSERT_EQ(io.size(), 10u);
    for (std::size_t j = 0; j < 10; ++j) {
        EXPECT_NEAR(st[j].T, io[j].T, 0.05) << "stage " << j + 1;
        for (int i = 0; i < nc; ++i) {
            EXPECT_NEAR(st[j].v[std::size_t(i)], io[j].v[std::size_t(i)], 0.01) << j + 1;
            EXPECT_NEAR(st[j].l[std::size_t(i)], io[j].l[std::size_t(i)], 0.01) << j + 1;
        }
    }
    EXPECT_NEAR(Qc, param(2, 40), 1e-4 * std::fabs(Qc));
    EXPECT_NEAR(Qr, param(2, 41), 1e-4 * std::fabs(Qr));
}

// A wide-boiling split under Grayson-Streed: hydrogen, methane and n-pentane overhead as a
// vapour at 1 MPa, n-hexadecane below, four stages, no estimates. The products are at their
// bubble and dew points by an independent Grayson-Streed calculation of the same compositions
// (bottoms 682.25 K; distillate 378.23 K, whose hydrogen-rich vapour leaves the correlation's
// fugacity of the light ends less certain: 1 K), with the column's balances closed.
TEST_F(ScdsJob, HydrogenToHexadecaneSplitMeetsItsBubbleAndDewPoints)
{
    open("components hydrogen methane n-pentane n-hexadecane\nmodel GS LEEK\n"
         "units SI temperature K pressure MPa\n"
         "stream 1 T 450K P 1.1MPa flows kmol/h 10 10 40 40\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 34=1.0MPa 24=0 25=0 8=1 10=1 11=1 13=4 "
         "14=40kmol/h\n");
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(1), 0.0) << m_output;
    const auto f = flows(1), d = flows(2), b = flows(3);
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], f[std::size_t(i)],
                    1e-5 * f[std::size_t(i)])
            << i;
    EXPECT_NEAR(stream(3).total_flow / stream(1).total_flow, 0.4, 1e-5) << "40 of 100 kmol/h";
    EXPECT_NEAR(param(1, 57), 1.0, 1e-4) << "reflux ratio";
    EXPECT_GT(b[3], 0.9999 * f[3]) << "the hexadecane leaves below";
    const double Qc = param(1, 38), Qr = param(1, 39);
    EXPECT_LT(Qc, 0.0);
    EXPECT_GT(Qr, 0.0);
    const double energy = stream(1).enthalpy + Qc + Qr - stream(2).enthalpy - stream(3).enthalpy;
    EXPECT_LT(std::fabs(energy), 1e-4 * (std::fabs(Qc) + std::fabs(Qr)));
    EXPECT_NEAR(stream(2).vapor_fraction, 1.0, 1e-6);
    EXPECT_NEAR(stream(3).temperature / 1.8, 682.25, 0.3) << "bottoms at its bubble point";
    EXPECT_NEAR(stream(2).temperature / 1.8, 378.23, 1.0) << "distillate at its dew point";
}

// Tray efficiencies from the unit's file "OEFF" (option 1 in parameter 55): 0.7 given on stages
// 2 and 9, the trays between on the line, the condenser and reboiler at 1. Every stage holds the
// Murphree relation y = E K x + (1 - E) y(below) with the job's K-values, and its balances.
// A job whose component list holds true electrolyte species: the column's stages speciate one
// liquid, so a column with a decanter (two liquids) is refused (-1869, its message) rather than
// solved with the species of one liquid kept apart in the other. (The job's species flags are
// set here as the component load sets them for ions among the components.)
TEST_F(ScdsJob, TrueSpeciesColumnWithTwoLiquidsIsRefused)
{
    open("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=3 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400\n");
    const short keptSpecies = nspecies, keptTrue = true_species, keptIgnore = ignore_elec;
    nspecies = 1;
    true_species = 1;
    ignore_elec = 0;
    tav::headlessHost().clear();
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    nspecies = keptSpecies;
    true_species = keptTrue;
    ignore_elec = keptIgnore;
    EXPECT_EQ(status(1), -1869.0) << log();
    EXPECT_NE(log().find("electrolyte equilibria in two liquids are not available"),
              std::string::npos)
        << log();
}

TEST_F(ScdsJob, TrayEfficienciesFromTheEfficiencyFile)
{
    m_home.writeFile("oeff.txt", "2 0.7\n9 0.7\n");
    open("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400 "
         "55=1\nunitfile 1 OEFF oeff.txt\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 10u);
    EXPECT_FLOAT_EQ(float(st[0].eff), 1.0f);
    EXPECT_FLOAT_EQ(float(st[9].eff), 1.0f);
    for (std::size_t j = 1; j < 9; ++j)
        EXPECT_NEAR(st[j].eff, 0.7, 1e-6) << j + 1;
    const ScdsMesh m = meshOf(st, 5, stream(1), param(1, 38), param(1, 39));
    std::printf("SCDS with efficiencies: material %.2e, equilibrium %.2e, enthalpy %.2e\n",
                m.material, m.equilibrium, m.enthalpy);
    EXPECT_LT(m.material, 1e-6);
    EXPECT_LT(m.equilibrium, 1e-4);
    EXPECT_LT(m.enthalpy, 1e-4);
    EXPECT_NEAR(stream(3).total_flow, 70.0, 70.0 * 1e-5);
}

/// The sum of K x over a stage's liquid at its temperature and pressure, the vapour in
/// equilibrium with it: 1 when the liquid is at its bubble point.
double scdsBubbleSum(const ScdsStageRecord& s)
{
    auto x = fractionsOf(s.l);
    std::vector<float> y = x, K(200, 1.0f), aux(200, 0.0f);
    double sum = 0;
    for (int pass = 0; pass < 5; ++pass) {
        MDL_KVL(y.data(), x.data(), s.T, s.P, K.data(), aux.data());
        sum = 0;
        for (int i = 0; i < nc; ++i)
            sum += double(K[std::size_t(i)]) * x[std::size_t(i)];
        for (int i = 0; i < nc; ++i)
            y[std::size_t(i)] = float(K[std::size_t(i)] * x[std::size_t(i)] / sum);
    }
    return sum;
}

// A total condenser: propane, isobutane, n-butane (ids 4, 5, 6), SRK, 100 lbmol/h of liquid at
// 160 psia fed to stage 6 of 12, top at 150 psia, reflux ratio 3, bottoms 60 lbmol/h. The
// distillate leaves as liquid of the reflux's composition at the bubble point of the top stage
// (sum K x = 1 with the job's K-values there); every component balances over the column.
TEST_F(ScdsJob, TotalCondenserGivesLiquidDistillateAtItsBubblePoint)
{
    open("components 4 5 6\nmodel 3 3\nstream 1 T 580 P 160 flows 40 30 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=12 3=6 8=0 10=1 11=3 13=4 14=60 24=2 25=3 34=150\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 12u);
    const SBUFFER top = stream(2);
    EXPECT_EQ(top.vapor_fraction, 0.0f);
    EXPECT_NEAR(top.total_flow, 40.0, 40.0 * 1e-5);
    EXPECT_NEAR(sumOf(st[0].l) / top.total_flow, 3.0, 3.0 * 1e-5);
    // The distillate has the reflux's composition.
    const auto d = flows(2), b = flows(3), f = flows(1);
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(d[std::size_t(i)] / top.total_flow, st[0].l[std::size_t(i)] / sumOf(st[0].l),
                    1e-5);
        EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], f[std::size_t(i)], 1e-4) << i;
    }
    // Bubble point of the top liquid.
    EXPECT_NEAR(scdsBubbleSum(st[0]), 1.0, 1e-4);
    auto x = fractionsOf(st[0].l);
    // The condenser's enthalpy balance with the written duty: the vapour from stage 2 leaves as
    // reflux and distillate, both liquid at the top temperature.
    float h = 0;
    auto y2 = fractionsOf(st[1].v);
    const double in = sumOf(st[1].v) * enthalpy(y2.data(), st[1].T, st[1].P, 1, &h);
    const double out =
        (sumOf(st[0].l) + top.total_flow) * enthalpy(x.data(), st[0].T, st[0].P, 0, &h);
    EXPECT_NEAR(param(1, 38), out - in, 1e-4 * std::fabs(out - in));
}

// A subcooled total condenser (parameter 9, degrees below the bubble point): benzene/toluene by
// Peng-Robinson, 100 lbmol/h of liquid at 200 F and 20 psia on stage 8 of 15, top at 16 psia,
// reflux ratio 2.5, bottoms 50 lbmol/h. The column's top row takes the K-values at the liquid's
// bubble point, its enthalpies at the liquid's own temperature: the reflux and the distillate
// leave that many degrees below the bubble point of their composition, the condenser's enthalpy
// balance holds with the liquid at that temperature, and the components and the energy balance
// over the column.
TEST_F(ScdsJob, SubcooledTotalCondenserLeavesItsLiquidBelowItsBubblePoint)
{
    for (const double subcooling : {10.0, 2.0}) {
        SCOPED_TRACE(subcooling);
        char set[40];
        std::snprintf(set, sizeof set, " 9=%g\n", subcooling);
        open("components benzene toluene\nmodel PR PR\nstream 1 T 200F P 20 flows 50 50\n"
             "unit 1 SCDS in 1 out 2 3 set 2=15 3=8 8=0 10=1 11=2.5 13=4 14=50 34=16 25=2" +
             std::string(set));
        run();
        ASSERT_EQ(status(1), 0.0) << log();
        const std::vector<ScdsStageRecord> st = profile(1);
        ASSERT_EQ(st.size(), 15u);
        const SBUFFER top = stream(2);
        EXPECT_EQ(top.vapor_fraction, 0.0f);
        EXPECT_NEAR(top.total_flow, 50.0, 50.0 * 1e-5);
        EXPECT_NEAR(top.temperature, st[0].T, 1e-3);
        ScdsStageRecord bubble = st[0];
        bubble.T += subcooling;
        EXPECT_NEAR(scdsBubbleSum(bubble), 1.0, 1e-4) << "the bubble point lies above it";
        EXPECT_LT(scdsBubbleSum(st[0]), 1.0 - 0.005 * subcooling) << "a liquid below it";
        const auto d = flows(2), b = flows(3), f = flows(1);
        for (int i = 0; i < nc; ++i) {
            EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], f[std::size_t(i)], 1e-4) << i;
            EXPECT_NEAR(d[std::size_t(i)] / top.total_flow,
                        st[0].l[std::size_t(i)] / sumOf(st[0].l), 1e-5);
        }
        float h = 0;
        auto x = fractionsOf(st[0].l), y2 = fractionsOf(st[1].v);
        const double in = sumOf(st[1].v) * enthalpy(y2.data(), st[1].T, st[1].P, 1, &h);
        const double out =
            (sumOf(st[0].l) + top.total_flow) * enthalpy(x.data(), st[0].T, st[0].P, 0, &h);
        const double Qc = param(1, 38), Qr = param(1, 39);
        EXPECT_NEAR(Qc, out - in, 1e-4 * std::fabs(out - in));
        EXPECT_NEAR(stream(1).enthalpy + Qc + Qr, top.enthalpy + stream(3).enthalpy,
                    1e-4 * (std::fabs(Qc) + std::fabs(Qr)));
    }
}

/// What must hold of a solved column with a total condenser, one feed (stream 1) and the products
/// as streams 2 and 3: the overall component and enthalpy balances with the written duties, the
/// liquid distillate of the reflux's composition at its bubble point, y = K x on every stage
/// below the condenser with the job's K-values and the temperatures rising downwards.
void expectTotalCondenserColumnHolds(const std::vector<ScdsStageRecord>& st,
                                     const std::vector<double>& f,
                                     const std::vector<double>& d,
                                     const std::vector<double>& b,
                                     double energy,
                                     double duties)
{
    ASSERT_FALSE(st.empty());
    const double D = sumOf(d);
    for (int i = 0; i < nc; ++i) {
        const std::size_t u = std::size_t(i);
        EXPECT_NEAR(d[u] + b[u], f[u], 1e-4 * sumOf(f)) << i;
        EXPECT_NEAR(d[u] / D, st[0].l[u] / sumOf(st[0].l), 1e-5) << i;
    }
    EXPECT_LT(std::fabs(energy), 1e-4 * duties);
    double worst = 0;
    for (std::size_t j = 1; j < st.size(); ++j) {
        auto y = fractionsOf(st[j].v), x = fractionsOf(st[j].l);
        std::vector<float> K(200, 1.0f), aux(200, 0.0f);
        MDL_KVL(y.data(), x.data(), st[j].T, st[j].P, K.data(), aux.data());
        for (int i = 0; i < nc; ++i)
            worst = std::max(worst, std::fabs(double(y[std::size_t(i)]) -
                                              double(K[std::size_t(i)]) * x[std::size_t(i)]));
        EXPECT_GT(st[j].T, st[j - 1].T) << "stage " << j + 1;
    }
    EXPECT_LT(worst, 1e-4);
    EXPECT_NEAR(scdsBubbleSum(st[0]), 1.0, 1e-4);
}

void ScdsJob::expectTheTowersColumn(const std::vector<ScdsStageRecord>& st)
{
    const auto f = flows(1), d = flows(2), b = flows(3), dt = flows(5);
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(d[std::size_t(i)], dt[std::size_t(i)], 1e-3 * sumOf(f)) << i;
    const double Qc = param(1, 38), Qr = param(1, 39);
    EXPECT_NEAR(Qc, param(2, 40), 1e-3 * std::fabs(Qc));
    EXPECT_NEAR(Qr, param(2, 41), 1e-3 * std::fabs(Qr));
    expectTotalCondenserColumnHolds(
        st, f, d, b, stream(1).enthalpy + Qc + Qr - stream(2).enthalpy - stream(3).enthalpy,
        std::fabs(Qc) + std::fabs(Qr));
}

// The deethaniser at 400 psia fed half vaporised (about 606.1 R at 410 psia) to a total condenser:
// the K-values of the equation of state move strongly with the phases' compositions there, and
// Newton steps without those derivatives stalled at a stage error near 570 until the iteration
// limit. Run by "VQ5 /R" with SRK and with Peng-Robinson beside the inside-out tower on a copy
// of the feed: the column converges to the tower's products; the targets, the overall
// component and energy balances, y = K x on every stage below the condenser with the job's
// K-values, the bubble point of the reflux (the liquid distillate's composition) and the
// stage temperatures rising downwards hold.
TEST_F(ScdsJob, TwoPhaseFeedNearTheLightEndsCriticalRegionConverges)
{
    struct Case
    {
        const char* model;
        const char* T; ///< feed temperature [R]: halfway between its bubble and dew points
    };
    for (const Case& c : {Case {"3 3", "606.12"}, Case {"9 5", "606.1"}}) {
        SCOPED_TRACE(c.model);
        const std::string feed = std::string(" T ") + c.T + " P 410 flows 5 25 40 30\n";
        open(std::string("components 2 3 4 6\nmodel ") + c.model + "\nstream 1" + feed +
             "stream 4" + feed +
             "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=0 10=1 11=2.5 13=4 14=70 24=5 25=5 "
             "34=400\n"
             "unit 2 TOWR in 4 out 5 6 set 2=10 3=5 12=400 13=5 14=5 15=0 16=1 17=2.5 21=4 "
             "22=70\n");
        EXPECT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(2), 0.0) << "the inside-out tower";
        ASSERT_EQ(status(1), 0.0) << m_output;
        EXPECT_EQ(param(1, 35), 1.0);
        const std::vector<ScdsStageRecord> st = profile(1);
        ASSERT_EQ(st.size(), 10u);
        const auto f = flows(1), d = flows(2), b = flows(3), dt = flows(5);
        const double D = sumOf(d), B = sumOf(b);
        EXPECT_NEAR(B, 70.0, 70.0 * 1e-5);
        EXPECT_NEAR(sumOf(st[0].l) / D, 2.5, 2.5 * 1e-5);
        EXPECT_EQ(stream(2).vapor_fraction, 0.0f);
        for (int i = 0; i < nc; ++i) {
            EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], f[std::size_t(i)],
                        1e-4 * f[std::size_t(i)])
                << i;
        }
        expectTheTowersColumn(st);
    }
}

// A total condenser given the mole fraction of a component in its liquid distillate, or its
// duty, and the bottoms rate: every row of the condenser's own Newton block holds along the
// split of its liquid between reflux and distillate (the fraction is one of that liquid, the
// duty condenses it), so the block was singular and the run failed (message 720) where the
// answer exists. Each column is first solved with a reflux ratio of 2.5 and bottoms 70 lbmol/h
// (ten stages, feed on 5, 5 psi over the condenser and 5 over the column); the fraction that
// answer's distillate has, then its condenser duty, is the target. Run by "VQ5 /R", the column
// meets the target, comes back to the reflux ratio 2.5 and that answer's products, and holds its
// balances and equilibrium.
TEST_F(ScdsJob, TotalCondenserMeetsADistillateFractionOrADuty)
{
    struct Case
    {
        const char* job;  ///< components, model and feed
        const char* what; ///< the column's top pressure and the fraction's component
    };
    const Case cases[] = {
        // The deethaniser at 400 psia, feed 20 R below its bubble point; ethane's fraction.
        {"components 2 3 4 6\nmodel 3 3\nstream 1 T 549.65 P 410 flows 5 25 40 30\n",
         "34=400 12=2"},
        // The same half vaporised.
        {"components 2 3 4 6\nmodel 3 3\nstream 1 T 606.123 P 410 flows 5 25 40 30\n",
         "34=400 12=2"},
        // Propane, isobutane, n-butane at 150 psia, feed subcooled; propane's fraction.
        {"components 4 5 6\nmodel 3 3\nstream 1 T 579.37 P 160 flows 30 30 40\n", "34=150 12=1"},
        // Propane, n-butane, n-pentane at 200 psia by Peng-Robinson, feed half vaporised.
        {"components 4 6 34\nmodel 9 5\nstream 1 T 660.35 P 210 flows 30 40 30\n", "34=200 12=1"},
    };
    for (const Case& c : cases) {
        const std::string column = std::string(c.job) +
                                   "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=0 24=5 25=5 13=4 "
                                   "14=70 " +
                                   c.what;
        open(column + " 10=1 11=2.5\n");
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0.0) << m_output;
        const int k = int(param(1, 12)) - 1;
        const std::vector<double> reference = flows(2);
        const double xD = reference[std::size_t(k)] / sumOf(reference), Qc0 = param(1, 38);
        for (const int mode : {6, 2}) {
            SCOPED_TRACE(std::string(c.job) + (mode == 6 ? "fraction" : "duty"));
            char target[80];
            std::snprintf(target, sizeof target, " 10=%d 11=%.9g\n", mode, mode == 6 ? xD : Qc0);
            open(column + target);
            EXPECT_EQ(runVq5(), 0) << m_output;
            ASSERT_EQ(status(1), 0.0) << m_output;
            EXPECT_EQ(param(1, 35), 1.0);
            const auto f = flows(1), d = flows(2), b = flows(3);
            const std::vector<ScdsStageRecord> st = profile(1);
            ASSERT_EQ(st.size(), 10u);
            const double Qc = param(1, 38), Qr = param(1, 39);
            if (mode == 6)
                EXPECT_NEAR(d[std::size_t(k)] / sumOf(d), xD, 1e-4 * xD);
            else
                EXPECT_NEAR(Qc, Qc0, 1e-4 * std::fabs(Qc0));
            EXPECT_NEAR(sumOf(b), 70.0, 70.0 * 1e-5);
            EXPECT_NEAR(sumOf(st[0].l) / sumOf(d), 2.5, 2.5 * 1e-3);
            for (int i = 0; i < nc; ++i)
                EXPECT_NEAR(d[std::size_t(i)], reference[std::size_t(i)], 1e-3 * sumOf(f)) << i;
            expectTotalCondenserColumnHolds(
                st, f, d, b, stream(1).enthalpy + Qc + Qr - stream(2).enthalpy - stream(3).enthalpy,
                std::fabs(Qc) + std::fabs(Qr));
        }
    }
}

// Superheated feeds (20 R above their dew points) to total condensers. The start takes the stage
// temperatures from the feed's (20 R either side), far above the top's bubble point; the Newton
// steps move a temperature 20 R at most, and stages lost their flows on the way: the run ended
// ("tray 6 has no vapor", "tray 10 is empty") where the answer exists. The deethaniser at 400
// psia with reflux ratio 4 and bottoms 70 lbmol/h (SRK and Peng-Robinson), and propane,
// n-butane, n-pentane at 100 psia given the recoveries of propane overhead and n-butane in the
// bottoms that reflux ratio 4 and bottoms 70 lbmol/h give. Run by "VQ5 /R" beside the inside-out
// tower given the same targets on a copy of the feed, the column converges to the tower's
// products and duties (a reflux ratio of 4, bottoms 70), meets its targets and holds its
// balances and equilibrium.
TEST_F(ScdsJob, SuperheatedFeedKeepsEveryStagesFlows)
{
    struct Case
    {
        const char* job;   ///< components, model and the two feeds
        const char* scds;  ///< the column's pressures and targets
        const char* tower; ///< the tower's
    };
    const Case cases[] = {
        {"components 2 3 4 6\nmodel 3 3\nstream 1 T 662.6 P 410 flows 5 25 40 30\n"
         "stream 4 T 662.6 P 410 flows 5 25 40 30\n",
         "34=400 10=1 11=4 13=4 14=70", "12=400 16=1 17=4 21=4 22=70"},
        {"components 2 3 4 6\nmodel 9 5\nstream 1 T 662.6 P 410 flows 5 25 40 30\n"
         "stream 4 T 662.6 P 410 flows 5 25 40 30\n",
         "34=400 10=1 11=4 13=4 14=70", "12=400 16=1 17=4 21=4 22=70"},
        {"components 4 6 34\nmodel 3 3\nstream 1 T 648.2 P 110 flows 30 40 30\n"
         "stream 4 T 648.2 P 110 flows 30 40 30\n",
         "34=100 10=7 11=0.822375552 12=1 13=7 14=0.87033596 15=2",
         "12=100 16=7 17=0.822375552 18=1 21=7 22=0.87033596 23=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        open(std::string(c.job) + "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=0 24=5 25=5 " + c.scds +
             "\nunit 2 TOWR in 4 out 5 6 set 2=10 3=5 13=5 14=5 15=0 " + c.tower + "\n");
        EXPECT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(2), 0.0) << "the inside-out tower";
        ASSERT_EQ(status(1), 0.0) << m_output;
        EXPECT_EQ(m_output.find("has no vapor"), std::string::npos) << m_output;
        EXPECT_EQ(m_output.find("is empty"), std::string::npos) << m_output;
        const auto f = flows(1), d = flows(2), b = flows(3), dt = flows(5);
        const std::vector<ScdsStageRecord> st = profile(1);
        ASSERT_EQ(st.size(), 10u);
        EXPECT_NEAR(sumOf(b), 70.0, 70.0 * 1e-4);
        EXPECT_NEAR(sumOf(st[0].l) / sumOf(d), 4.0, 4.0 * 1e-3);
        expectTheTowersColumn(st);
    }
}

// Side draws: 10 lbmol/h of liquid from stage 3 (kind 2, a molar rate) and 5 % of the vapour
// stage 8 passes on (kind 1, a ratio) on the deethaniser. Each draw has its stage's phase
// composition, the rate draw its rate, and every stage holds its balances with the draws.
TEST_F(ScdsJob, SideDrawsLeaveWithTheirStagesPhases)
{
    open("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 4 5 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=60 24=5 25=5 34=400 "
         "16=3 17=10 106=-2 110=10 18=8 19=0.05 107=1 111=10\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 10u);
    const SBUFFER liquid = stream(4), vapour = stream(5);
    EXPECT_NEAR(liquid.total_flow, 10.0, 1e-4);
    EXPECT_EQ(liquid.vapor_fraction, 0.0f);
    EXPECT_EQ(vapour.vapor_fraction, 1.0f);
    EXPECT_NEAR(vapour.total_flow, 0.05 * sumOf(st[7].v), 1e-4);
    const auto l = flows(4), v = flows(5);
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(l[std::size_t(i)] / 10.0, st[2].l[std::size_t(i)] / sumOf(st[2].l), 1e-5);
        EXPECT_NEAR(v[std::size_t(i)], 0.05 * st[7].v[std::size_t(i)], 1e-4);
    }
    const ScdsMesh m = meshOf(st, 5, stream(1), param(1, 38), param(1, 39),
                              {{3, false, liquid}, {8, true, vapour}});
    std::printf("SCDS with side draws: material %.2e, equilibrium %.2e, enthalpy %.2e\n",
                m.material, m.equilibrium, m.enthalpy);
    EXPECT_LT(m.material, 1e-6);
    EXPECT_LT(m.equilibrium, 1e-4);
    EXPECT_LT(m.enthalpy, 1e-4);
}

/// The number of the last Newton iteration the run printed.
int lastIteration(const std::string& log)
{
    int last = 0;
    for (std::size_t at = log.find("Iteration"); at != std::string::npos;
         at = log.find("Iteration", at + 1))
        last = std::max(last, std::atoi(log.c_str() + at + 9));
    return last;
}

// Reload option 1: the column starts from its stored profile "P" and comes back to the same
// profile (within 1e-4 of the feed, the solver's tolerance) in fewer Newton iterations.
TEST_F(ScdsJob, ReloadedProfileConvergesSoonerToTheSameProfile)
{
    open(ScdsDeethaniser);
    run();
    ASSERT_EQ(status(1), 0.0);
    const int first = lastIteration(log());
    const std::vector<ScdsStageRecord> before = profile(1);
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    e.params[41 - 1] = 1.0f;
    Put_Unit_Rec(&e, 1);
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    const int second = lastIteration(log());
    std::printf("SCDS reload: %d iterations from the estimate, %d from the stored profile\n", first,
                second);
    EXPECT_GT(first, 1);
    EXPECT_LT(second, first);
    const std::vector<ScdsStageRecord> after = profile(1);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t j = 0; j < after.size(); ++j) {
        EXPECT_NEAR(after[j].T, before[j].T, 0.01) << j + 1;
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(after[j].l[std::size_t(i)], before[j].l[std::size_t(i)], 0.01) << j + 1;
    }
}

// A reactive column: isobutane, n-butane, isopentane, n-pentane (ids 5, 6, 35, 34), SRK, 100
// lbmol/h of n-butane and n-pentane (1:1) at 110 psia and 640 R fed to stage 5 of 10 (partial
// condenser at 100 psia, reflux ratio 2, bottoms 50 lbmol/h). Two reactions from the reaction
// file "W" (lbmol, Btu, ft3, h, psia, K):
// 1. n-butane = isobutane in the vapour at equilibrium, on stages 4 to 7 only, with
//    ln K = k1 + k2 / T from the published ideal-gas formation properties at 298.15 K
//    (Smith, Van Ness, Abbott, Introduction to Chemical Engineering Thermodynamics, table C.4):
//    n-butane dHf = -125790, dGf = -16570 J/mol; isobutane dHf = -134180, dGf = -20760 J/mol;
//    with a constant heat of reaction, ln K = -dG/(R 298.15) - dH/R (1/T - 1/298.15).
// 2. n-pentane -> isopentane in the liquid, first order, k = 9 exp(-2000 / (1.987 T)) 1/h (T in
//    R, E in Btu/lbmol), 10 ft3 on every stage, switched off on the condenser and the reboiler.
// Checked on the stored profile: every component's balance with the generation of each stage;
// the n-pentane generation equal to the rate law evaluated here on the stage's liquid (its
// volumetric flow from the job's liquid density); the butanes' generation one extent, zero on the
// switched-off stages and meeting K(T) on the others; the overall enthalpy balance with the
// duties (the enthalpies include the heats of formation).
TEST_F(ScdsJob, ReactionsOnStagesMeetTheirRateLawAndEquilibrium)
{
    const double R = 8.314462618, T0 = 298.15;
    const double dH = -134180.0 - (-125790.0), dG = -20760.0 - (-16570.0);
    const double k2 = -dH / R, k1 = -dG / (R * T0) - k2 / T0;
    char head[200];
    std::snprintf(head, sizeof head, "%.8f %.6f 0 0 1 1 0 0\n", k1, k2);
    const std::string reactions = std::string("2 0 0 0 0 0 0 1 0\n") +
                                  // liquid volumes: 10 ft3 on stages 1 to 10
                                  "2\n1 10\n10 10\n" +
                                  // reaction 1 off on 1-3 and 8-10, reaction 2 on 1 and 10
                                  "6\n1 1 2\n2 1\n3 1\n8 1\n9 1\n10 1 2\n" + head +
                                  "2\n2 -1 0 0 0 0\n1 1 0 0 0 0\n" +
                                  "9 2000 0 0 0 0\n2\n4 -1 1 0 0 0\n3 1 0 0 0 0\n";
    m_home.writeFile("w.txt", reactions);
    const std::string job =
        "components 5 6 35 34\nmodel 3 3\nstream 1 T 640 P 110 flows 0 50 0 50\n"
        "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=5 25=5 34=100 52=1";
    open(job + "\nunitfile 1 W w.txt\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    EXPECT_EQ(param(1, 35), 1.0);
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 10u);
    const SBUFFER feed = stream(1);
    float fz[200];
    std::memcpy(fz, feed.comp_flow, sizeof fz);

    // Generation of each component on each stage: out - in.
    const int n = 10;
    std::vector<std::vector<double>> gen(static_cast<std::size_t>(n),
                                         std::vector<double>(static_cast<std::size_t>(nc)));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < nc; ++i) {
            double g = st[std::size_t(j)].v[std::size_t(i)] + st[std::size_t(j)].l[std::size_t(i)];
            if (j > 0)
                g -= st[std::size_t(j - 1)].l[std::size_t(i)];
            if (j < n - 1)
                g -= st[std::size_t(j + 1)].v[std::size_t(i)];
            if (j == 4)
                g -= fz[i];
            gen[std::size_t(j)][std::size_t(i)] = g;
        }
    constexpr int iC4 = 0, nC4 = 1, iC5 = 2, nC5 = 3;
    double formedC5 = 0, formedC4 = 0;
    for (int j = 0; j < n; ++j) {
        const auto& g = gen[std::size_t(j)];
        const ScdsStageRecord& s = st[std::size_t(j)];
        // Kinetic: -k c V for n-pentane, c = l / Q with Q = mass flow / density.
        double expected = 0;
        if (j > 0 && j < n - 1) {
            std::vector<float> l(200, 0.0f);
            for (int i = 0; i < nc; ++i)
                l[std::size_t(i)] = float(s.l[std::size_t(i)]);
            auto x = fractionsOf(s.l);
            float rho = 0;
            ldense(x.data(), s.T, s.P, &rho);
            const double Q = double(fmass(l.data())) / double(rho);
            const double k = 9.0 * std::exp(-2000.0 / (1.987 * s.T));
            expected = -k * s.l[std::size_t(nC5)] / Q * 10.0;
        }
        EXPECT_NEAR(g[std::size_t(nC5)], expected, 1e-4 * std::fabs(expected) + 1e-5)
            << "stage " << j + 1;
        EXPECT_NEAR(g[std::size_t(iC5)], -g[std::size_t(nC5)], 1e-5) << "stage " << j + 1;
        formedC5 += g[std::size_t(iC5)];
        // Equilibrium: one extent; zero where switched off; y(i) / y(n) = K(T) elsewhere.
        EXPECT_NEAR(g[std::size_t(iC4)], -g[std::size_t(nC4)], 1e-5) << "stage " << j + 1;
        formedC4 += g[std::size_t(iC4)];
        if (j < 3 || j > 6) {
            EXPECT_NEAR(g[std::size_t(iC4)], 0.0, 1e-5) << "stage " << j + 1;
        } else {
            const double TK = s.T / 1.8;
            const double lnK = k1 + k2 / TK;
            EXPECT_NEAR(std::log(s.v[std::size_t(iC4)] / s.v[std::size_t(nC4)]), lnK, 1e-4)
                << "stage " << j + 1;
        }
    }
    std::printf("Reactive column: isopentane formed %.4f, isobutane formed %.4f lbmol/h\n",
                formedC5, formedC4);
    EXPECT_GT(formedC5, 1.0);
    EXPECT_GT(formedC4, 1.0);
    // Products: the feed plus what the stages formed.
    const auto d = flows(2), b = flows(3);
    const double formed[4] = {formedC4, -formedC4, formedC5, -formedC5};
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], fz[i] + formed[i], 1e-4) << i;
    const double Qc = param(1, 38), Qr = param(1, 39);
    const double energy = feed.enthalpy + Qc + Qr - stream(2).enthalpy - stream(3).enthalpy;
    EXPECT_LT(std::fabs(energy), 1e-4 * (std::fabs(Qc) + std::fabs(Qr)));

    // Damping 0.25: the reaction volumes rise in four decades from 0.001 of their values; the
    // column ends on the same profile.
    talk_shutdown();
    m_open = false;
    open(job + " 53=0.25\nunitfile 1 W w.txt\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    int solves = 0;
    for (std::size_t at = log().find("SCDS converged"); at != std::string::npos;
         at = log().find("SCDS converged", at + 1))
        ++solves;
    EXPECT_GE(solves, 4);
    const std::vector<ScdsStageRecord> damped = profile(1);
    ASSERT_EQ(damped.size(), st.size());
    for (std::size_t j = 0; j < st.size(); ++j) {
        EXPECT_NEAR(damped[j].T, st[j].T, 0.01) << j + 1;
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(damped[j].l[std::size_t(i)], st[j].l[std::size_t(i)],
                        1e-3 + 5e-5 * st[j].l[std::size_t(i)])
                << j + 1;
    }
}

// The tower example (examples/light-ends-tower.txt: a feed cooled, flashed and partly recycled,
// the drum liquid's share to a 20-stage depropaniser) with its tower as a simultaneous-correction
// column of the same stages, pressures and targets, run by the program as a user's batch run
// ("VQ5 /R"). Its report's distillation profile prints every stage's temperature (F), pressure
// (psia) and the liquid and vapour leaving it, the feed on stage 10 and the products on stages 1
// and 20, each as the unit's stored tray profile "P" holds them, to the printed digits. The
// profile meets the recoveries and holds its balances and y = K x, and its products are those
// of the example's own inside-out tower (within 1e-3 of the feed).
TEST_F(ScdsJob, ReportProfileOfTheTowerExampleIsTheStoredProfile)
{
    std::ifstream file(TAV_SOURCE_DIR "/examples/light-ends-tower.txt");
    ASSERT_TRUE(file.good());
    std::string description;
    bool replaced = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("job ", 0) == 0)
            continue;
        if (line.rfind("unit 5 TOWR", 0) == 0) {
            line = "unit 5 SCDS in 6 out 8 9 label DEPROPANIZER set 2=20 3=10 8=1 10=7 11=0.98 "
                   "12=3 13=7 14=0.98 15=4 24=0 25=5 34=150";
            replaced = true;
        }
        description += line + "\n";
    }
    ASSERT_TRUE(replaced);
    open(description);
    // The program runs the job in a process of its own; the job is opened again afterwards.
    talk_shutdown();
    m_open = false;
    m_home.makeDir("windows");
    m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string folder = m_home.path() + "/jobs/SCD";
    const std::string command = "TAVRINO_HOME=\"" + m_home.path() +
                                "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                                m_home.path() + "/vq5.log\" 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/SCD.doc", report));
    talk_infile((folder + "/SCD").c_str());
    talk_startup();
    dbase(0, -1);
    m_open = true;
    ASSERT_EQ(status(5), 0.0);
    const std::vector<ScdsStageRecord> st = profile(5);
    ASSERT_EQ(st.size(), 20u);
    // The recoveries are the targets, and the profile holds every stage's component and
    // enthalpy balances and y = K x with the job's models. The column starts from its shortcut
    // design (two recovery targets, no flow estimates given), which its first solve converges
    // from; the unit's estimate parameters stay unset.
    std::string run;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/vq5.log", run));
    EXPECT_EQ(run.find("did not converge"), std::string::npos) << run;
    const std::vector<double> feed = flows(6), top = flows(8), bottom = flows(9);
    EXPECT_NEAR(top[2], 0.98 * feed[2], 1e-4 * feed[2]);
    EXPECT_NEAR(bottom[3], 0.98 * feed[3], 1e-4 * feed[3]);
    const ScdsMesh mesh = meshOf(st, 10, stream(6), param(5, 38), param(5, 39));
    EXPECT_LT(mesh.material, 1e-6);
    EXPECT_LT(mesh.equilibrium, 1e-4);
    EXPECT_LT(mesh.enthalpy, 1e-4);
    for (int k = 26; k <= 29; ++k)
        EXPECT_EQ(param(5, k), 0.0) << "estimate parameter " << k;

    const std::size_t at = report.find("DISTILLATION PROFILE");
    ASSERT_NE(at, std::string::npos) << report;
    const std::string table = report.substr(at);
    ASSERT_NE(table.find(" SCDS DEPROPANIZER (5)"), std::string::npos) << table;
    ASSERT_NE(table.find("Partial condenser"), std::string::npos) << table;
    std::istringstream in(table);
    // Fixed columns: stage 3, temperature 7, pressure 9, then liquid, vapour, feed and product 11.
    auto field = [](const std::string& line, std::size_t from, std::size_t width) {
        const std::string f = line.size() > from ? line.substr(from, width) : std::string();
        return f.find_first_not_of(' ') == std::string::npos ? -1.0 : std::stod(f);
    };
    int rows = 0;
    for (std::string line; std::getline(in, line) && rows < 20;) {
        if (line.size() < 19 || line.substr(0, 3).find_first_not_of(' ') == std::string::npos ||
            std::atoi(line.substr(0, 3).c_str()) != rows + 1)
            continue;
        const ScdsStageRecord& s = st[std::size_t(rows)];
        const int stage = ++rows;
        EXPECT_NEAR(field(line, 3, 7), s.T - 459.67, 0.051) << line;
        EXPECT_NEAR(field(line, 10, 9), s.P, 0.0051) << line;
        const double L = sumOf(s.l), V = sumOf(s.v);
        EXPECT_NEAR(field(line, 19, 11), stage == 20 ? -1.0 : L, 0.0051) << line;
        EXPECT_NEAR(field(line, 30, 11), stage == 1 ? -1.0 : V, 0.0051) << line;
        EXPECT_NEAR(field(line, 41, 11), stage == 10 ? stream(6).total_flow : -1.0, 0.0051) << line;
        EXPECT_NEAR(field(line, 52, 11), stage == 1 ? V : stage == 20 ? L : -1.0, 0.0051) << line;
    }
    EXPECT_EQ(rows, 20) << table;

    // The example as it stands, its inside-out tower of the same stages and targets on the same
    // feed: the same products, component by component.
    std::string original;
    file.clear();
    file.seekg(0);
    for (std::string line; std::getline(file, line);)
        if (line.rfind("job ", 0) != 0)
            original += line + "\n";
    open(original);
    ASSERT_EQ(runVq5(), 0) << m_output;
    ASSERT_EQ(status(5), 0.0) << m_output;
    const std::vector<double> towerTop = flows(8), towerBottom = flows(9);
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(towerTop[std::size_t(i)], top[std::size_t(i)], 1e-3 * sumOf(feed)) << i;
        EXPECT_NEAR(towerBottom[std::size_t(i)], bottom[std::size_t(i)], 1e-3 * sumOf(feed)) << i;
    }
}

/// Log-mean temperature difference of a counter-current exchanger (process t1in to t1out,
/// utility t2in to t2out).
double counterCurrentLmtd(double t1in, double t1out, double t2in, double t2out)
{
    const bool hot = t1in > t2in;
    const double a = hot ? t1in - t2out : t2out - t1in, b = hot ? t1out - t2in : t2in - t1out;
    return std::fabs(a - b) < 1e-9 ? a : (a - b) / std::log(a / b);
}

// Utility exchangers: the total-condenser column's components at a partial condenser, with
// cooling water (500 R, 60 psia) on the condenser (U 100 Btu/(h ft2 R), 500 ft2, 5 psi) and hot
// water (800 R, 300 psia) on the reboiler (U 100, 200 ft2, 5 psi), both given as 1000 lbmol/h.
// After the solve each utility's flow carries its side's duty: duty = U A dTlm, evaluated here
// for counter-current flow from the written streams and the stage temperatures (the vapour from
// stage 2 condensed to stage 1; the liquid from the stage above the reboiler heated to the
// bottom stage), and duty = utility flow x its enthalpy change, the outlet enthalpy being the
// job's liquid water enthalpy at the written outlet temperature and pressure.
TEST_F(ScdsJob, UtilityFlowsCarryTheDutiesThroughTheirExchangers)
{
    open("components 4 5 6 62\nmodel 3 3\nstream 1 T 580 P 160 flows 40 30 30 0\n"
         "stream 7 T 500 P 60 flows 0 0 0 1000\nstream 9 T 800 P 300 flows 0 0 0 1000\n"
         "unit 1 SCDS in 1 7 9 out 2 3 8 10 set 2=12 3=6 8=1 10=1 11=3 13=4 14=60 24=2 25=3 "
         "34=150\n"
         "utility 1 condenser in 7 out 8 u 100 area 500 dp 5\n"
         "utility 1 reboiler in 9 out 10 u 100 area 200 dp 5\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 12u);
    struct Side
    {
        const char* what;
        short in, out;
        double duty, UA, t1in, t1out;
    };
    const Side sides[] = {
        {"condenser", 7, 8, -param(1, 38), 100.0 * 500.0, st[1].T, st[0].T},
        {"reboiler", 9, 10, param(1, 39), 100.0 * 200.0, st[10].T, st[11].T},
    };
    for (const Side& s : sides) {
        const SBUFFER in = stream(s.in), out = stream(s.out);
        EXPECT_GT(s.duty, 1e5) << s.what;
        EXPECT_NE(in.total_flow, 1000.0f) << s.what << ": the flow follows the duty";
        EXPECT_FLOAT_EQ(out.total_flow, in.total_flow) << s.what;
        EXPECT_NEAR(out.pressure, in.pressure - 5.0, 1e-4) << s.what;
        EXPECT_EQ(out.vapor_fraction, 0.0f) << s.what;
        const double lm = counterCurrentLmtd(s.t1in, s.t1out, in.temperature, out.temperature);
        std::printf("%s: duty %.6g, U A dTlm %.6g, utility %.4g lbmol/h from %.2f to %.2f R\n",
                    s.what, s.duty, s.UA * lm, double(in.total_flow), double(in.temperature),
                    double(out.temperature));
        EXPECT_NEAR(s.UA * lm, s.duty, 1e-4 * s.duty) << s.what;
        // The utility takes up (or gives) the duty.
        EXPECT_NEAR(std::fabs(double(out.enthalpy) - double(in.enthalpy)), s.duty, 1e-4 * s.duty)
            << s.what;
        std::vector<float> z(200, 0.0f);
        z[3] = out.total_flow;
        float h = 0;
        EXPECT_NEAR(enthalpy(z.data(), out.temperature, out.pressure, 0, &h), out.enthalpy,
                    1e-5 * std::fabs(double(out.enthalpy)))
            << s.what;
    }
    // The cooling water warms, the hot water cools.
    EXPECT_GT(stream(8).temperature, stream(7).temperature);
    EXPECT_LT(stream(10).temperature, stream(9).temperature);

    // Steam on the reboiler instead (given at 850 R and 120 psia): it is let down to the pressure
    // at which it condenses at the outlet temperature that gives the duty, plus the 5 psi drop,
    // keeping its enthalpy; it leaves as liquid at its bubble point; that supply pressure is the
    // unit's parameter 144.
    talk_shutdown();
    m_open = false;
    open("components 4 5 6 62\nmodel 3 3\nstream 1 T 580 P 160 flows 40 30 30 0\n"
         "stream 7 T 500 P 60 flows 0 0 0 1000\nstream 9 T 850 P 120 flows 0 0 0 1000\n"
         "unit 1 SCDS in 1 7 9 out 2 3 8 10 set 2=12 3=6 8=1 10=1 11=3 13=4 14=60 24=2 25=3 "
         "34=150\n"
         "utility 1 condenser in 7 out 8 u 100 area 500 dp 5\n"
         "utility 1 reboiler in 9 out 10 u 100 area 200 dp 5 steam\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    EXPECT_EQ(log().find("Unable to calculate reboiler steam"), std::string::npos) << log();
    const std::vector<ScdsStageRecord> sp = profile(1);
    ASSERT_EQ(sp.size(), 12u);
    const SBUFFER steam = stream(9), condensate = stream(10);
    const double Qr = param(1, 39);
    std::vector<float> z(200, 0.0f), one(200, 0.0f);
    z[3] = condensate.total_flow;
    one[3] = 1.0f;
    float h = 0;
    EXPECT_EQ(condensate.vapor_fraction, 0.0f);
    EXPECT_NEAR(Get_Bubble_P(one.data(), condensate.temperature, condensate.pressure),
                condensate.pressure, 2e-3);
    EXPECT_NEAR(steam.pressure, condensate.pressure + 5.0, 1e-3);
    EXPECT_NEAR(param(1, 144), steam.pressure, 1e-3);
    EXPECT_NEAR(enthalpy(one.data(), steam.temperature, steam.pressure, 1, &h),
                enthalpy(one.data(), 850.0, 120.0, 1, &h), 0.05);
    EXPECT_NEAR(double(steam.enthalpy) - double(condensate.enthalpy), Qr, 1e-4 * Qr);
    const double lm =
        counterCurrentLmtd(sp[10].T, sp[11].T, steam.temperature, condensate.temperature);
    // The condensing temperature is the flash's at the outlet pressure, within the bubble-point
    // solvers' tolerance (0.005 R on the 7 R end difference moves dTlm by 2e-4).
    EXPECT_NEAR(100.0 * 200.0 * lm, Qr, 5e-4 * Qr);
    std::printf("steam: %.4g lbmol/h supplied at %.2f R, %.3f psia, condensing at %.2f R\n",
                double(steam.total_flow), double(steam.temperature), double(steam.pressure),
                double(condensate.temperature));
}

// The reboiler's hot water heating a given process-side mass flow (40000 lb/h of the bottom
// liquid) instead of the liquid from the stage above: its process side enters at the bottom
// stage's temperature and leaves at the temperature that the duty gives that liquid (the job's
// enthalpy-pressure flash at the bottom pressure of its liquid enthalpy plus the duty); duty =
// U A dTlm between those ends and the utility's, and = the utility's enthalpy change.
TEST_F(ScdsJob, ReboilerUtilityHeatsItsProcessMassFlow)
{
    open("components 4 5 6 62\nmodel 3 3\nstream 1 T 580 P 160 flows 40 30 30 0\n"
         "stream 9 T 800 P 300 flows 0 0 0 1000\n"
         "unit 1 SCDS in 1 9 out 2 3 10 set 2=12 3=6 8=1 10=1 11=3 13=4 14=60 24=2 25=3 "
         "34=150\n"
         "utility 1 reboiler in 9 out 10 u 100 area 200 dp 5 mass 40000\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 12u);
    const double Qr = param(1, 39);
    ASSERT_GT(Qr, 1e5);
    // The process side: the bottom liquid at 40000 lb/h.
    std::vector<float> z(200, 0.0f);
    double mass = 0;
    for (int i = 0; i < nc; ++i)
        mass += st[11].l[std::size_t(i)] * double(cmp[i]->mw);
    for (int i = 0; i < nc; ++i)
        z[std::size_t(i)] = float(st[11].l[std::size_t(i)] / mass * 40000.0);
    float h = 0;
    const double Hin = enthalpy(z.data(), st[11].T, st[11].P, 0, &h);
    std::vector<float> V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    ASSERT_EQ(MDL_hspflash(z.data(), st[11].P, Hin + Qr, 0, st[11].T, V.data(), L.data(), &Vt, &Lt,
                           &T, &Hv, &Hl, &Ht, K.data(), &vf, species.data()),
              0);
    EXPECT_GT(T, st[11].T + 1.0f) << "the process side is heated";
    const SBUFFER in = stream(9), out = stream(10);
    const double lm = counterCurrentLmtd(st[11].T, T, in.temperature, out.temperature);
    EXPECT_NEAR(100.0 * 200.0 * lm, Qr, 1e-4 * Qr);
    EXPECT_NEAR(double(in.enthalpy) - double(out.enthalpy), Qr, 1e-4 * Qr);
}

// The condenser's cooling water through its control valve (unit 2: Cv 30, outlet pressure 60
// psia, opened 50 % as given, its opening 100 % x 0.01 x the output of its PID controller, unit
// 3) on the column above. After the solve the valve carries the
// utility flow the duty needs: its inlet and outlet streams hold that flow, and the valve is
// calculated on it, its opening moved so that the flow it passes (parameter 8, lb/h) is that
// flow's mass (water, 18.015 lb/lbmol).
TEST_F(ScdsJob, UtilityValveCarriesTheUtilityFlow)
{
    open("components 4 5 6 62\nmodel 3 3\nstream 1 T 580 P 160 flows 40 30 30 0\n"
         "stream 11 T 500 P 65 flows 0 0 0 1000\n"
         "unit 2 CVAL in 11 out 7 set 2=30 3=10 4=1 5=0.98 6=60 10=3 11=50 13=0.01 14=0 20=0\n"
         "unit 3 PIDC set 27=4 28=20 2=1 9=2 10=1 11=1 12=1 13=1 25=1 26=100\n"
         "unit 1 SCDS in 1 7 out 2 3 8 set 2=12 3=6 8=1 10=1 11=3 13=4 14=60 24=2 25=3 "
         "34=150\n"
         "utility 1 condenser in 7 out 8 u 100 area 500 dp 5 valve 2\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    const SBUFFER feed = stream(11), water = stream(7);
    EXPECT_NE(water.total_flow, 1000.0f) << "the flow follows the duty";
    EXPECT_FLOAT_EQ(feed.total_flow, water.total_flow);
    EXPECT_NEAR(feed.enthalpy, water.enthalpy, 1e-6 * std::fabs(double(water.enthalpy)));
    EXPECT_NEAR(feed.pressure, 65.0, 1e-4) << "the valve's inlet keeps its pressure";
    const double mass = 18.015 * double(water.total_flow);
    EXPECT_NEAR(param(2, 8), mass, 1e-3 * mass);
    EXPECT_GT(param(2, 11), 0.0);
    EXPECT_LE(param(2, 11), 100.0);
    // The valve's controller (unit 3, measuring the column's top temperature, no set point
    // given) starts at the solved state: its measured value and set point that temperature.
    const double Ttop = profile(1)[0].T;
    EXPECT_NEAR(param(3, 20), Ttop, 1e-3);
    EXPECT_NEAR(param(3, 6), Ttop, 1e-3);
}

// The target adjustment: the deethaniser's reflux ratio (its condenser target, 2.5 given) varied
// until the top product holds 5 % propane (parameters 114 = 1, 115 = 1 the top product, 118 = 8
// a mole fraction, 119 = 3 propane, 120 = 0.05). The run ends converged with the top product's
// propane fraction 0.05 (the iteration's tolerance: 1e-4 of the value), the reflux ratio in
// effect stored as the condenser target, and every stage's balances and equilibrium holding.
TEST_F(ScdsJob, TargetAdjustmentMeetsTheTopProductsComposition)
{
    open("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400 "
         "114=1 115=1 118=8 119=3 120=0.05\n");
    run();
    ASSERT_EQ(status(1), 0.0) << log();
    EXPECT_EQ(param(1, 35), 1.0);
    const SBUFFER top = stream(2);
    const auto d = flows(2);
    EXPECT_NEAR(d[2] / top.total_flow, 0.05, 0.05 * 1e-4);
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 10u);
    const double R = sumOf(st[0].l) / top.total_flow;
    std::printf("SCDS target adjustment: reflux ratio %.5f\n", R);
    EXPECT_GT(R, 2.5 * 1.5);
    EXPECT_NEAR(param(1, 11), R, 1e-4 * R);
    EXPECT_NEAR(top.total_flow, 30.0, 30.0 * 1e-5);
    const ScdsMesh m = meshOf(st, 5, stream(1), param(1, 38), param(1, 39));
    EXPECT_LT(m.material, 1e-6);
    EXPECT_LT(m.equilibrium, 1e-4);
    EXPECT_LT(m.enthalpy, 1e-4);
}

// Runs that cannot give a column: the status is an error and the run says so, never 0.
TEST_F(ScdsJob, FailuresAreReportedNeverConverged)
{
    struct Case
    {
        const char* what;
        const char* set;
        std::vector<double> statuses; ///< the failures the run may end with
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        // A bottoms rate of 150 lbmol/h above the 100 fed: no column gives it; refused by name
        // (-1802) before any iteration, which would empty a stage or run out of iterations.
        {"bottoms above the feed",
         "13=4 14=150",
         {-1802.0},
         {"SCDS 1: the bottom product rate of 150 lbmol/h asked is at or above the 100 lbmol/h "
          "fed"}},
        // A column with reactions on its stages but no reaction file: message 668.
        {"no reaction file",
         "13=4 14=70 52=1",
         {-668.0},
         {"Reaction data file of the unit cannot be opened"}},
        // Two Newton iterations are not enough.
        {"iteration limit",
         "13=4 14=70 40=2",
         {-1869.0},
         {"did not converge in 2 iterations",
          "Error: the column did not converge; not calculated."}},
    };
    for (const Case& c : cases) {
        open(std::string("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 24=5 25=5 "
                         "34=400 ") +
             c.set + "\n");
        run();
        const double got = status(1);
        EXPECT_NE(std::find(c.statuses.begin(), c.statuses.end(), got), c.statuses.end())
            << c.what << ": status " << got;
        if (got == -3423.0) {
            EXPECT_NE(log().find("is empty. Simulation terminated."), std::string::npos) << c.what;
        } else if (got == -1869.0) {
            EXPECT_NE(log().find("Error: the column did not converge; not calculated."),
                      std::string::npos)
                << c.what;
        }
        EXPECT_EQ(param(1, 35), 0.0) << c.what;
        for (const char* text : c.texts)
            EXPECT_NE(log().find(text), std::string::npos) << c.what << ": " << text;
        talk_shutdown();
        m_open = false;
    }
}

/// A 4-stage column of propane and isobutane built by hand (the job of the polynomial
/// K-values below open): condenser (total or partial), a feed stage, a tray and a reboiler, a
/// reflux-ratio target and a bottoms-rate target, trays of efficiency 0.7.
tav::scds::SCDS_WK fourStageColumn(bool total)
{
    tav::scds::SCDS_WK w;
    w.nstage = 4;
    w.nc = 2;
    w.cond = w.rb = true;
    w.totc = total;
    w.modec = 1;
    w.xcspe = 2.0;
    w.modeb = 4;
    w.xbspe = 60.0;
    w.feeds.push_back({2, 100.0, 552.0, 100.0, 0.0, -4.0e6, {40.0, 60.0}});
    w.feedComp = {40.0, 60.0};
    w.tfmol = 100.0;
    w.hfac = 1e-7;
    w.fconst = 50.0;
    w.t = {540.0, 548.0, 556.0, 564.0};
    w.p = {100.0, 100.0, 100.0, 100.0};
    w.eff = {1.0, 0.7, 0.7, 1.0};
    w.fv = {30.0, 10.0, 70.0, 50.0, 60.0, 80.0, 45.0, 75.0};
    w.fl = {50.0, 30.0, 45.0, 55.0, 30.0, 70.0, 25.0, 35.0};
    w.tfv.assign(4, 0.0);
    w.tfl.assign(4, 0.0);
    w.totals();
    return w;
}

const char* const FourStageJob = "components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n";
const char* const FourStagePolyK = "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n";

// The derivatives of the stage equations (condenser, feed and reboiler stages of a 4-stage
// column) against central differences of the equations themselves. Propane and isobutane with
// K-values from a polynomial file (K = exp(a0 + 0.01 T), no composition dependence) and SRK
// enthalpies; a stage efficiency of 0.7 so that the vapour from below enters the equilibrium
// rows; a reflux-ratio target and a bottoms-rate target.
TEST_F(ScdsJob, StageDerivativesMatchDifferencesOfTheEquations)
{
    open(FourStageJob, {{"POLYK", FourStagePolyK}});
    using namespace tav::scds;
    // With the vanishing-phase option the equilibrium rows are weighted by V L / fconst^2 (the
    // stages given the states of two phases and of a vanishing vapour).
    for (const int variant : {0, 1, 2, 3}) {
        const bool total = variant % 2 == 1, weighted = variant >= 2;
        SCDS_WK w = fourStageColumn(total);
        if (weighted) {
            w.phase_state_option = true;
            w.stage_phase_state = {short(total ? 0 : 3), 3, 1, 3};
        }
        const int m = w.ibrow();
        std::vector<StageProps> props;
        scds_total_error(w, props, true);
        auto residuals = [&](SCDS_WK& x, int j) {
            std::vector<StageProps> p;
            scds_total_error(x, p, false);
            std::vector<double> F;
            scds_stage_residuals(x, j, p, F);
            return F;
        };
        auto variable = [&](SCDS_WK& x, int j, int k) -> double& {
            if (k < x.nc)
                return x.fv[std::size_t(j * x.nc + k)];
            if (k == x.nc)
                return x.t[std::size_t(j)];
            return x.fl[std::size_t(j * x.nc + k - x.nc - 1)];
        };
        for (int j = 0; j < 4; ++j) {
            std::vector<double> A, B, C;
            scds_stage_jacobian(w, j, props, A, B, C);
            for (int nb = -1; nb <= 1; ++nb) {
                const int js = j + nb;
                if (js < 0 || js > 3)
                    continue;
                const std::vector<double>& J = nb < 0 ? A : nb == 0 ? B : C;
                for (int k = 0; k < m; ++k) {
                    SCDS_WK up = w, down = w;
                    const double h = k == w.nc ? 0.01 : 1e-4 * std::max(variable(w, js, k), 1.0);
                    variable(up, js, k) += h;
                    variable(down, js, k) -= h;
                    up.totals();
                    down.totals();
                    const std::vector<double> Fu = residuals(up, j), Fd = residuals(down, j);
                    for (int r = 0; r < m; ++r) {
                        const double fd = (Fu[std::size_t(r)] - Fd[std::size_t(r)]) / (2.0 * h);
                        const double an = J[std::size_t(r * m + k)];
                        // Derivatives by temperature are the models' forward differences over
                        // 0.2 R, as the Newton step takes them: their truncation error is allowed.
                        const double rel = k == w.nc ? 2e-2 : 5e-3;
                        EXPECT_NEAR(an, fd, rel * std::max(std::fabs(fd), std::fabs(an)) + 1e-7)
                            << (total ? "total" : "partial") << " condenser"
                            << (weighted ? ", weighted" : "") << ", stage " << j << " row " << r
                            << " by variable " << k << " of stage " << js;
                    }
                }
            }
        }
    }
}

/// The 4-stage column (partial condenser) from a start near its answer: distillate 40, reflux
/// 80, the constant-overflow flows and the feed's composition on every stage, temperatures
/// around its bubble point (552 R), the feed a liquid at 552 R with the job's enthalpy; a
/// tolerance of 1e-8, no trace.
tav::scds::SCDS_WK fourStageStart()
{
    tav::scds::SCDS_WK w = fourStageColumn(false);
    std::vector<float> z(200, 0.0f);
    z[0] = 0.4f;
    z[1] = 0.6f;
    float h = 0.0f;
    w.feeds[0].enth = 100.0 * enthalpy(z.data(), 552.0, 100.0, 0, &h);
    const double V[4] = {40, 120, 120, 120}, L[4] = {80, 180, 180, 60};
    for (int j = 0; j < 4; ++j) {
        w.t[std::size_t(j)] = 546.0 + 3.0 * j;
        for (int i = 0; i < 2; ++i) {
            w.v(j, i) = V[j] * z[std::size_t(i)];
            w.l(j, i) = L[j] * z[std::size_t(i)];
        }
    }
    w.totals();
    w.tolout = 1e-8;
    w.itrace = -1;
    return w;
}

// The Newton iteration with its elimination blocks paged through a scratch file, one block in
// memory (each group of blocks written as a record and read back in reverse order), gives the
// very profile of the iteration that keeps them all in memory.
TEST_F(ScdsJob, PagedEliminationBlocksGiveTheSameProfile)
{
    open(FourStageJob, {{"POLYK", FourStagePolyK}});
    using namespace tav::scds;
    SCDS_WK inMemory = fourStageStart();
    inMemory.itemax = 30;
    SCDS_WK paged = inMemory;
    const std::string path = m_home.path() + "/blocks.tmp";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GT(fd, 0);
    paged.blocksInMemory = 1;
    paged.scratch = fd;
    Esc_Calc = 0;
    const int a = scds_newton(inMemory);
    Esc_Calc = 0;
    const int b = scds_newton(paged);
    ::close(fd);
    EXPECT_EQ(a, 1) << inMemory.error << " after " << inMemory.iterations;
    EXPECT_EQ(b, 1);
    EXPECT_EQ(inMemory.iterations, paged.iterations);
    EXPECT_EQ(inMemory.fv, paged.fv);
    EXPECT_EQ(inMemory.fl, paged.fl);
    EXPECT_EQ(inMemory.t, paged.t);
    // One block a record: four records, each a stage's Gamma and delta (ibrow x (nc + 2) values).
    const int m = inMemory.ibrow();
    EXPECT_EQ(std::filesystem::file_size(path),
              std::uintmax_t(4 * m * (inMemory.nc + 2)) * sizeof(double));
}

// The recheck after a solve under the vanishing-phase option, on the solved 4-stage column
// (propane and isobutane, K = exp(a0 + 0.01 T) whatever the compositions) with the vapour of its
// third stage cut to a trace. At the stage's own temperature its liquid is at its bubble point:
// the flash of its overall composition gives no vapour, and the answer stands. 10 R hotter
// the liquid is above its bubble point (sum K x = 1.105): the flash gives vapour, so the stage
// becomes a plain equilibrium stage; 10 R colder it is below, and the answer stands. Stages of
// two phases are not rechecked.
TEST_F(ScdsJob, OnePhaseAnswersAreRecheckedByTheirOwnFlash)
{
    open(FourStageJob, {{"POLYK", FourStagePolyK}});
    using namespace tav::scds;
    SCDS_WK plain = fourStageStart();
    plain.itemax = 40;
    Esc_Calc = 0;
    ASSERT_EQ(scds_newton(plain), 1);
    struct Case
    {
        double dT;
        int failed;
    };
    for (const Case c : {Case {0.0, 0}, Case {10.0, 1}, Case {-10.0, 0}}) {
        SCDS_WK w = plain;
        w.phase_state_option = true;
        w.stage_phase_state.assign(4, 3);
        w.stage_phase_state[2] = 1;
        for (int i = 0; i < 2; ++i)
            w.v(2, i) *= 1e-12;
        w.t[2] += c.dT;
        w.totals();
        EXPECT_EQ(recheck_one_phase_stages(w), c.failed) << "dT " << c.dT;
        EXPECT_EQ(w.stage_phase_state[2], c.failed ? 4 : 1) << "dT " << c.dT;
        for (int j : {0, 1, 3})
            EXPECT_EQ(w.stage_phase_state[std::size_t(j)], 3) << "dT " << c.dT;
    }
}

// ---------------------------------------------------------------------------------------------
// The reaction data file of a reactive column read into the engine's reaction tables.

const char* const ScdsReactionJob = "components 2 3 4 6 34\nmodel 3 3\n"
                                    "stream 1 T 560 P 410 flows 5 25 40 30 10\n"
                                    "unit 4 SCDS in 1 out 2 3 set 2=10 3=5\n";

/// Frees the reaction tables at the end of a test.
struct ReactionTablesFreed
{
    ~ReactionTablesFreed() { free_column_reaction_tables(); }
};

// A 10-stage column with two liquid reactions and one vapour reaction. The expected values are
// those written in the file below; out-of-range stages, reactions and components change nothing.
// The file's units: mole unit 1 (kmol), energy unit 0 (Btu), volume unit 1 (m3, 35.316 ft3).
TEST_F(ScdsJob, ReactionFileFillsTheTables)
{
    // Methane, ethane, propane, n-butane, n-pentane; unit 4 a column.
    open(ScdsReactionJob);
    writeUnitFile(
        4, "W",
        "2 1 1 0 1 4 5 6 7\n"
        // liquid volumes: stages 1 and 10
        "2\n1 0.5\n10 1.5\n"
        // vapour volumes: stage 4; stages 0 and 11 do not exist
        "3\n4 2.5\n0 9.0\n11 9.0\n"
        // switched-off reactions: "3, 1=2" turns 1 and 2 off on stage 3; stage 0 and stage 11
        // lines change nothing; on stage 5 reaction 3 goes off, reactions 4 and 0 do not exist
        "4\n3, 1=2\n0 1 2 3\n11 1 2 3\n5\t3 4 0\n"
        // reaction 1: integer A 4, kind 1, integer B 9, real 5 0.25; component 3 has a zero
        // coefficient, component 9 does not exist
        "1.5e3 2.5e4 0.5 7 4 1 9 0.25\n4\n1 -1 1 0 0 0\n2 1 1 0.1 200 0.5\n3 0 1 0 0 0\n"
        "9 5 5 5 5 5\n"
        // reaction 2: kinetic; component 5 twice, the second line holds
        "10 20 30 40 0 0\n2\n5 -2 1 0 0 0\n5 -3 2 0 4000 0\n"
        // reaction 3: kind 2, touched by no component line
        "1 2 3 4 5 2\n0\n");
    nstage = 10;
    read_column_reactions(4);
    const ReactionTablesFreed freed;
    ASSERT_NE(kr, nullptr);
    ASSERT_NE(xsto, nullptr);
    ASSERT_NE(rxn_voll, nullptr);
    ASSERT_NE(Rxn_disable, nullptr);
    EXPECT_EQ(Esc_Calc, 0);

    const short counts[][2] = {
        {nrxl, 2},        {nrxv, 1},        {nrx, 3},         {ndisable, 4},     {ncr, 3},
        {nerxn, 2},       {jmu, 1},         {jau, 0},         {jvu, 1},          {jtm, 4},
        {jpu, 5},         {jtu, 6},         {jcu, 7},         {kr->int_a[0], 4}, {kr->int_a[2], 5},
        {kr->kind[0], 1}, {kr->kind[1], 0}, {kr->kind[2], 2}, {kr->int_b[0], 9},
    };
    for (const auto& [got, want] : counts)
        EXPECT_EQ(got, want);
    // Components 1, 2 and 5 react; 3 (zero coefficient) and 4 (no line) do not.
    EXPECT_EQ(kr->comp[0], 1);
    EXPECT_EQ(kr->comp[1], 2);
    EXPECT_EQ(kr->comp[2], 5);
    EXPECT_EQ(kr->comp[3], 0);

    // Energies per kmol to per lbmol: 1 lbmol = 0.45359237 kmol. Only the kinetic reaction 2's.
    const float perLbmol = 0.45359237f;
    // m3 to ft3.
    const float ft3 = 35.316f;
    struct Cell
    {
        const char* what;
        float got, want;
    };
    const Cell cells[] = {
        {"real 1 of reaction 1", kr->real[0][0], 1500.0f},
        {"real 2 of reaction 1 (equilibrium: kept)", kr->real[1][0], 25000.0f},
        {"real 3 of reaction 1", kr->real[2][0], 0.5f},
        {"real 4 of reaction 1", kr->real[3][0], 7.0f},
        {"real 5 of reaction 1", kr->real[4][0], 0.25f},
        {"real 2 of reaction 2 (kinetic: converted)", kr->real[1][1], 20.0f * perLbmol},
        {"real 4 of reaction 2", kr->real[3][1], 40.0f},
        {"coefficient r1 c1", xsto[0 * 5 + 0], -1.0f},
        {"coefficient r1 c2", xsto[0 * 5 + 1], 1.0f},
        {"order r1 c2", rexp[0 * 5 + 1], 1.0f},
        {"adsorption factor r1 c2", ad_fac[0 * 5 + 1], 0.1f},
        {"adsorption energy r1 c2 (equilibrium: kept)", ad_E[0 * 5 + 1], 200.0f},
        {"adsorption exponent r1 c2", ad_exp[0 * 5 + 1], 0.5f},
        {"order r1 c3 (zero coefficient)", rexp[0 * 5 + 2], 1.0f},
        {"coefficient r2 c5 (second line)", xsto[1 * 5 + 4], -3.0f},
        {"order r2 c5 (second line)", rexp[1 * 5 + 4], 2.0f},
        {"adsorption energy r2 c5 (kinetic: converted)", ad_E[1 * 5 + 4], 4000.0f * perLbmol},
        {"liquid volume stage 1", rxn_voll[0], 0.5f * ft3},
        {"liquid volume stage 2 (on the line)", rxn_voll[1], (0.5f + 1.0f / 9.0f) * ft3},
        {"liquid volume stage 10", rxn_voll[9], 1.5f * ft3},
        {"vapour volume stage 4", rxn_volv[3], 2.5f * ft3},
    };
    for (const Cell& c : cells)
        EXPECT_NEAR(c.got, c.want, 1e-5f * std::fabs(c.want)) << c.what;
    // The one vapour volume given stands for every stage; stages 0 and 11 set nothing.
    for (int s = 0; s < 10; ++s)
        EXPECT_NEAR(rxn_volv[s], 2.5f * ft3, 1e-4f) << s;
    int off = 0;
    for (int k = 0; k < 10 * 3; ++k)
        off += Rxn_disable[k];
    EXPECT_EQ(off, 3);
    EXPECT_EQ(Rxn_disable[2 * 3 + 0], 1); // stage 3, reaction 1
    EXPECT_EQ(Rxn_disable[2 * 3 + 1], 1); // stage 3, reaction 2
    EXPECT_EQ(Rxn_disable[4 * 3 + 2], 1); // stage 5, reaction 3
}

// Without the file the unit ends with status -668, the calculation stops, nothing is allocated.
TEST_F(ScdsJob, MissingReactionFileStopsTheUnit)
{
    open(ScdsReactionJob);
    nstage = 10;
    uspec[0] = 0.0f;
    read_column_reactions(4);
    EXPECT_EQ(uspec[0], -668.0f);
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_EQ(kr, nullptr);
    EXPECT_EQ(xsto, nullptr);
    EXPECT_EQ(rxn_voll, nullptr);
    EXPECT_EQ(Rxn_disable, nullptr);
    Esc_Calc = 0;
}

} // namespace

namespace {

using Fractions = std::vector<double>;

Fractions moleFractions(const SBUFFER& s)
{
    Fractions x(std::size_t(nc), 0.0);
    for (int i = 0; i < nc; ++i)
        x[std::size_t(i)] = s.total_flow > 0.0f ? double(s.comp_flow[i]) / s.total_flow : 0.0;
    return x;
}

class ScdsDecanterJob : public ScdsJob
{
protected:
    /// A column with a side draw from its decanter (outlets: top 2, bottoms 3, decanter 4, draw
    /// 5): per component the products meet the feed (stream 1) and top product + decanter
    /// product + draw = stage 2's vapour less the reflux (from stage 2's balance); the reflux
    /// ratio (reflux over top product) is 2 and the draw has the reflux's composition. Returns
    /// the reflux.
    std::vector<double> refluxOfDrawColumn(const std::vector<ScdsStageRecord>& st) const
    {
        const auto f = flows(1), d = flows(2), b = flows(3), w = flows(4), s = flows(5);
        std::vector<double> reflux(static_cast<std::size_t>(nc));
        for (int i = 0; i < nc; ++i) {
            const std::size_t u = std::size_t(i);
            EXPECT_NEAR(d[u] + b[u] + w[u] + s[u], f[u], 1e-4 * f[u] + 1e-6) << i;
            reflux[u] = st[1].v[u] + st[1].l[u] - st[2].v[u];
            EXPECT_NEAR(d[u] + w[u] + s[u], st[1].v[u] - reflux[u], 2e-4 * st[1].v[u] + 1e-6) << i;
        }
        const double R = std::accumulate(reflux.begin(), reflux.end(), 0.0);
        EXPECT_NEAR(R / stream(2).total_flow, 2.0, 2.0 * 1e-4);
        const Fractions x = moleFractions(stream(5));
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(x[std::size_t(i)], reflux[std::size_t(i)] / R, 1e-4) << i;
        return reflux;
    }
    /// The light liquid x1 and the heavy x2 with equal fugacities of water (component 3) by the
    /// test's own Soave equation, and x1 in equilibrium with the vapour y (all components).
    static void expectLightLiquidAtEquilibrium(
        const Fractions& x1, const Fractions& x2, const Fractions& y, double T, double P)
    {
        const Fractions p1 = tav::test::soaveLnPhi(x1, T, P), p2 = tav::test::soaveLnPhi(x2, T, P),
                        pv = tav::test::soaveLnPhi(y, T, P);
        EXPECT_NEAR(std::log(x1[2]) + p1[2], std::log(x2[2]) + p2[2], 2e-3);
        for (std::size_t i = 0; i < x1.size(); ++i)
            EXPECT_NEAR(std::log(x1[i]) + p1[i], std::log(y[i]) + pv[i], 2e-3) << i;
    }
    /// Runs the open job with the program ("VQ5 /R"), as a user's batch run does, and opens it
    /// again to read its records.
    void runProgram()
    {
        talk_shutdown();
        m_open = false;
        m_home.makeDir("windows");
        m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string folder = m_home.path() + "/jobs/SCD";
        const std::string command = "TAVRINO_HOME=\"" + m_home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                                    m_home.path() + "/vq5.log\" 2>&1";
        const int raw = std::system(command.c_str());
        std::string out;
        tav::readFile(m_home.path() + "/vq5.log", out);
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out;
        if (std::getenv("TAV_SCDS_LOG"))
            std::printf("%s\n", out.c_str());
        talk_infile((folder + "/SCD").c_str());
        talk_startup();
        dbase(0, -1);
        m_open = true;
    }
};

// n-Hexane, n-heptane and water (SRK, three-phase K-values) in an 8-stage column at 30 psia:
// 100 lbmol/h of liquid at 600 R on stage 4, a total condenser with a decanter, reflux ratio 2
// (reflux over top product), 45 lbmol/h of bottoms. The decanter returns its light liquid and
// draws off all of its heavy liquid (parameters 43 = 0, 44 = 1).
const char* const ScdsDecanterSystem =
    "components n-hexane n-heptane water\nmodel 3 3\nthreephase\n";
const char* const ScdsDecanterColumn = "unit 1 SCDS in 1 out 2 3 4 set 2=8 3=4 8=2 10=1 11=2 "
                                       "13=4 14=45 24=0 25=2 34=30 43=0 44=1\n";

} // namespace

// The water that rises with the hexane condenses as a second liquid and leaves from the
// decanter. Checked here on the written streams and the stored profile:
// - per component: top product + decanter product = what the condenser takes from stage 2
//   (its vapour) less the reflux, the reflux read from stage 2's balance; and the column's
//   products meet its feed;
// - the top product is the decanter's light liquid (the reflux of the same composition) and
//   the decanter product its heavy liquid: the two liquids have equal fugacities by the test's
//   own Soave equation (|ln x phi (light) - ln x phi (heavy)| below 2e-3 for the components
//   present at 1e-6 or more in both: the water), and the light
//   liquid is at its bubble point at the condenser's pressure (sum of x phi_L / phi_V = 1 with
//   the vapour in equilibrium, by the same equation's liquid side and the job's vapour);
// - the heavy liquid is nearly pure water, the light one nearly free of it.
TEST_F(ScdsDecanterJob, WaterLeavesFromTheDecanterAsASecondLiquid)
{
    open(std::string(ScdsDecanterSystem) + "stream 1 T 600 P 32 flows 45 45 10\n" +
         ScdsDecanterColumn);
    ASSERT_NO_FATAL_FAILURE(runProgram());
    ASSERT_EQ(status(1), 0.0);
    EXPECT_EQ(param(1, 35), 1.0);
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 8u);
    const SBUFFER top = stream(2), bottom = stream(3), dec = stream(4);
    const auto f = flows(1), d = flows(2), b = flows(3), w = flows(4);
    EXPECT_EQ(top.vapor_fraction, 0.0f);
    EXPECT_EQ(dec.vapor_fraction, 0.0f);
    EXPECT_NEAR(bottom.total_flow, 45.0, 45.0 * 1e-5);
    ASSERT_GT(dec.total_flow, 5.0f); // the water phase is there
    for (int i = 0; i < nc; ++i) {
        const std::size_t u = std::size_t(i);
        EXPECT_NEAR(d[u] + b[u] + w[u], f[u], 1e-4 * f[u] + 1e-6) << i;
        // The reflux from stage 2's balance: what enters it from above.
        const double reflux = st[1].v[u] + st[1].l[u] - st[2].v[u];
        EXPECT_NEAR(d[u] + w[u], st[1].v[u] - reflux, 2e-4 * st[1].v[u] + 1e-6) << i;
        // The reflux is the light liquid, as is the top product.
        EXPECT_NEAR(reflux / (sumOf(st[1].v) - top.total_flow - dec.total_flow),
                    d[u] / top.total_flow, 1e-4)
            << i;
    }
    // Reflux ratio: reflux over top product.
    const double R = sumOf(st[1].v) - top.total_flow - dec.total_flow;
    EXPECT_NEAR(R / top.total_flow, 2.0, 2.0 * 1e-4);
    EXPECT_NEAR(param(1, 57), 2.0, 2.0 * 1e-4);

    // The two liquids at the condenser's temperature and pressure.
    const Fractions x1 = moleFractions(top), x2 = moleFractions(dec);
    EXPECT_GT(x2[2], 0.99);
    EXPECT_LT(x1[2], 0.05);
    const Fractions p1 = tav::test::soaveLnPhi(x1, top.temperature, st[0].P);
    const Fractions p2 = tav::test::soaveLnPhi(x2, top.temperature, st[0].P);
    // Equal fugacities of every component present at 1e-6 or more in both liquids (water);
    // the hydrocarbons are traces in the water.
    int compared = 0;
    for (int i = 0; i < nc; ++i) {
        const std::size_t u = std::size_t(i);
        if (x1[u] < 1e-6 || x2[u] < 1e-6) {
            EXPECT_LT(x2[u], 1e-6) << i;
            continue;
        }
        EXPECT_NEAR(std::log(x1[u]) + p1[u], std::log(x2[u]) + p2[u], 2e-3) << i;
        ++compared;
    }
    EXPECT_EQ(compared, 1);
    // Bubble point: the vapour y_i = x_i phi_i^L / phi_i^V sums to 1; phi^V by the same
    // equation at y, iterated.
    Fractions y = x1;
    double sum = 0;
    for (int pass = 0; pass < 30; ++pass) {
        const Fractions pv = tav::test::soaveLnPhi(y, top.temperature, st[0].P);
        sum = 0;
        Fractions next(y.size());
        for (std::size_t i = 0; i < y.size(); ++i) {
            next[i] = x1[i] * std::exp(p1[i] - pv[i]);
            sum += next[i];
        }
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = next[i] / sum;
    }
    EXPECT_NEAR(sum, 1.0, 2e-3);
}

// The same column fed no water: one liquid forms, nothing leaves from the decanter, and the
// column is the column without a decanter (condenser kind 0) to the stored digits.
TEST_F(ScdsDecanterJob, OneLiquidKeepsEverythingInOnePhase)
{
    open(std::string(ScdsDecanterSystem) + "stream 1 T 600 P 32 flows 50 50 0\n" +
         ScdsDecanterColumn +
         "stream 5 T 600 P 32 flows 50 50 0\n"
         "unit 2 SCDS in 5 out 6 7 set 2=8 3=4 8=0 10=1 11=2 13=4 14=45 24=0 25=2 34=30\n");
    ASSERT_NO_FATAL_FAILURE(runProgram());
    ASSERT_EQ(status(1), 0.0);
    ASSERT_EQ(status(2), 0.0);
    EXPECT_EQ(stream(4).total_flow, 0.0f);
    const auto d1 = flows(2), d2 = flows(6), b1 = flows(3), b2 = flows(7);
    for (int i = 0; i < nc; ++i) {
        EXPECT_NEAR(d1[std::size_t(i)], d2[std::size_t(i)], 1e-4 * 55.0) << i;
        EXPECT_NEAR(b1[std::size_t(i)], b2[std::size_t(i)], 1e-4 * 55.0) << i;
    }
    const std::vector<ScdsStageRecord> a = profile(1), c = profile(2);
    ASSERT_EQ(a.size(), c.size());
    for (std::size_t j = 0; j < a.size(); ++j)
        EXPECT_NEAR(a[j].T, c[j].T, 0.01) << j;
    EXPECT_NEAR(param(1, 57), 2.0, 2.0 * 1e-4);
}

// The column with a partial condenser and its decanter (condenser kind 3), fed 40/40/20 lbmol/h
// with 40 lbmol/h of bottoms: water enough to saturate the top vapour. The top product leaves as
// vapour, the condensed liquid splits in the decanter. Per component, top product +
// decanter product = stage 2's vapour less the reflux (from stage 2's balance); the reflux
// (the light liquid) and the decanter's product (the heavy liquid) have equal fugacities of
// water by the test's own Soave equation, and the vapour's water is in equilibrium with them.
TEST_F(ScdsDecanterJob, PartialCondenserDecantsItsLiquid)
{
    open(std::string(ScdsDecanterSystem) + "stream 1 T 600 P 32 flows 40 40 20\n" +
         "unit 1 SCDS in 1 out 2 3 4 set 2=8 3=4 8=3 10=1 11=2 13=4 14=40 24=0 25=2 34=30 "
         "43=0 44=1\n");
    ASSERT_NO_FATAL_FAILURE(runProgram());
    ASSERT_EQ(status(1), 0.0);
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 8u);
    const SBUFFER top = stream(2), dec = stream(4);
    EXPECT_EQ(top.vapor_fraction, 1.0f);
    ASSERT_GT(dec.total_flow, 5.0f);
    const auto f = flows(1), d = flows(2), b = flows(3), w = flows(4);
    std::vector<double> reflux(static_cast<std::size_t>(nc));
    for (int i = 0; i < nc; ++i) {
        const std::size_t u = std::size_t(i);
        EXPECT_NEAR(d[u] + b[u] + w[u], f[u], 1e-4 * f[u] + 1e-6) << i;
        reflux[u] = st[1].v[u] + st[1].l[u] - st[2].v[u];
        EXPECT_NEAR(d[u] + w[u], st[1].v[u] - reflux[u], 2e-4 * st[1].v[u] + 1e-6) << i;
    }
    EXPECT_NEAR(sumOf(reflux) / top.total_flow, 2.0, 2.0 * 1e-4);
    Fractions x1(static_cast<std::size_t>(nc)), y = moleFractions(top);
    for (int i = 0; i < nc; ++i)
        x1[std::size_t(i)] = reflux[std::size_t(i)] / sumOf(reflux);
    const Fractions x2 = moleFractions(dec);
    EXPECT_GT(x2[2], 0.99);
    expectLightLiquidAtEquilibrium(x1, x2, y, top.temperature, st[0].P);
}

// A total condenser with its decanter (light liquid all returned, heavy all drawn), n-hexane,
// toluene and water at 14.7 psia, reflux ratio 3, 40 lbmol/h of bottoms, its liquid at its
// bubble point and subcooled 42 R (parameter 9). Both solve. The subcooled condensate is cooled
// from its bubble point (the unsubcooled run's condenser temperature, the condensate barely
// changing) by the 42 R asked, and decanted there: the products of the decanter are what the
// job's own three-phase drum at the condenser's temperature and pressure makes of them (its
// hydrocarbon liquid the top product, its water liquid the decanted water), and each
// component's balance closes to 1e-4 of its own flow.
TEST_F(ScdsDecanterJob, SubcooledDecanterSplitsItsLiquidsAtItsOwnTemperature)
{
    const std::string head = "components n-hexane toluene water\nmodel SRK SRK\nthreephase\n";
    double bubble = 0;
    for (const char* subcooling : {"0", "42"}) {
        SCOPED_TRACE(subcooling);
        open(head + "stream 1 T 150F P 16 flows 40 40 20\n" +
             "unit 1 SCDS in 1 out 2 3 4 set 2=15 3=8 8=2 9=" + subcooling +
             " 10=1 11=3 13=4 14=40 34=14.7 25=2 43=0 44=1 49=1 50=1 51=15\n");
        ASSERT_EQ(runVq5(), 0) << m_output;
        const auto f = flows(1), d = flows(2), b = flows(3), w = flows(4);
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)] + w[std::size_t(i)],
                        f[std::size_t(i)], 1e-4 * f[std::size_t(i)])
                << i;
        const double T = stream(2).temperature, P = stream(2).pressure;
        EXPECT_NEAR(stream(4).temperature, T, 1e-3);
        if (bubble == 0)
            bubble = T;
        else
            EXPECT_NEAR(T, bubble - 42.0, 0.5);
        if (subcooling[0] == '0')
            continue;
        char drum[300];
        std::snprintf(drum, sizeof drum,
                      "stream 1 T %.4f P %.4f flows %.6f %.6f %.6f\n"
                      "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=%.4f 4=%.4f\n",
                      T, P, d[0] + w[0], d[1] + w[1], d[2] + w[2], T, P);
        open(head + drum);
        ASSERT_EQ(runVq5(), 0) << m_output;
        EXPECT_LT(stream(2).total_flow, 1e-6) << m_output;
        const auto light = flows(3), heavy = flows(4);
        for (int i = 0; i < nc; ++i) {
            const std::size_t u = std::size_t(i);
            EXPECT_NEAR(light[u], d[u], 1e-3 * d[u] + 1e-6) << i;
            EXPECT_NEAR(heavy[u], w[u], 1e-3 * w[u] + 1e-6) << i;
        }
    }
}

// The decanter's heavy product is its heavy (water) liquid. Where a column's heavy product
// comes out holding hydrocarbon liquid beside its water (a share of the light liquid drawn
// off with it), the run judges that product by the free-water rule: a hydrocarbon liquid at
// the condenser's temperature (about 187 F here) dissolves well under 1 mol % of water (the
// published solubility of water in n-hexane and n-heptane at 80-90 C is 0.3-0.6 mol %), so a
// product whose water is a quarter of its flow carries free water, and the run fails naming
// the product with the water it holds and the water its hydrocarbon dissolves; exit 1, the
// outlets not calculated. A fourth outlet, which the column leaves not calculated, turns none of
// that off: the run fails naming the outlet left and the product all the same.
TEST_F(ScdsDecanterJob, HeavyProductHoldingHydrocarbonLiquidFailsByName)
{
    const struct
    {
        const char* shares;
        const char* outlets;
    } cases[] = {{"43=0.333333 44=1", "out 2 3 4"},
                 {"43=0.5 44=1", "out 2 3 4"},
                 {"43=0.5 44=1", "out 2 3 4 5"}};
    for (const auto& c : cases) {
        const std::string shares = c.shares;
        SCOPED_TRACE(shares + " " + c.outlets);
        open(std::string(ScdsDecanterSystem) + "stream 1 T 600 P 32 flows 45 45 10\n" +
             "unit 1 SCDS in 1 " + c.outlets +
             " set 2=8 3=4 8=2 10=1 11=2 13=4 14=45 24=0 25=2 34=30 " + shares + "\n");
        talk_shutdown();
        m_open = false;
        m_home.makeDir("windows");
        m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string folder = m_home.path() + "/jobs/SCD";
        const std::string command = "TAVRINO_HOME=\"" + m_home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder +
                                    "\" > /dev/null 2>&1";
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1);
        std::string summary;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", summary));
        const std::regex named(
            R"(unit 1 \(SCDS\) breaks the invariants? of its type: (?:[^;]*; )?decanted product: )"
            R"(outlet stream )"
            R"(4 holds ([0-9.e+-]+) lbmol/h of water in its ([0-9.e+-]+) lbmol/h of hydrocarbon )"
            R"(liquid at ([0-9.e+-]+) R, where that liquid dissolves ([0-9.e+-]+) lbmol/h: )"
            R"(([0-9.e+-]+) lbmol/h of free water the decanter sends apart leaves in a product )"
            R"(printed as one liquid; its outlets are not calculated\.)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(summary, m, named)) << summary;
        const double water = std::stod(m[1]), hydrocarbon = std::stod(m[2]), T = std::stod(m[3]),
                     dissolved = std::stod(m[4]), free = std::stod(m[5]);
        // The condenser's liquid between 170 and 200 F; the water dissolved there within the
        // published range (0.1 to 1.2 mol %), the product's water far beyond it.
        EXPECT_GT(T, 629.67);
        EXPECT_LT(T, 659.67);
        const double share = dissolved / (dissolved + hydrocarbon);
        EXPECT_GT(share, 1e-3);
        EXPECT_LT(share, 1.2e-2);
        EXPECT_GT(water / (water + hydrocarbon), 0.1);
        EXPECT_NEAR(free, water - dissolved, 1e-5 * water);
        // Stream 4 fed the 10 lbmol/h of water: it cannot hold more.
        EXPECT_LE(water, 10.0 + 1e-4);
        EXPECT_EQ(summary.find("did not converge"), std::string::npos) << summary;
        const bool spare = std::string(c.outlets).size() > 9;
        // In the words the run's verdict gives any other unit that leaves an outlet so.
        EXPECT_EQ(summary.find("outlet state: unit 1 left its outlet stream 5 not calculated, "
                               "naming no cause") != std::string::npos,
                  spare)
            << summary;
    }
}

// A total condenser decanting free water (the job's free-water option), the decanter returning
// its hydrocarbon liquid and drawing off all of its water (43 = 0, 44 = 1): the column solves
// (a trial vapour below its dew point took the liquid's fugacity coefficients for the gas over
// the free water, which left the gas almost dry and the Newton steps cycling), and by hand:
// - the water balance and each hydrocarbon's: top + bottom + decanter product = feed;
// - the decanter's product is its water liquid (99.9 mol % water or more) at the condenser's
//   temperature, and the top product holds only the water a hydrocarbon liquid dissolves there
//   (the published solubility of water in n-hexane and n-heptane at 75-85 C: 0.3-0.8 mol %;
//   between 0.1 and 1.2 mol % here);
// - the condenser is at the bubble point of its two liquids: the hydrocarbon liquid's partial
//   pressures (Raoult's law) plus pure water's vapour pressure make the condenser's pressure,
//   the vapour pressures by the published Antoine constants (mmHg, C: n-hexane 6.87601 1171.17
//   224.41, n-heptane 6.89677 1264.90 216.544, n-octane 6.91868 1351.99 209.155, water 8.07131
//   1730.63 233.426). By hand for the first case at 184.09 F (84.49 C), 30 psia, the top product
//   38.859 / 6.141 / 0.306 lbmol/h: 0.8577 x 23.50 + 0.1355 x 9.58 + 8.21 = 29.66 psia. Ideal
//   solution and gas hold to about 2 % here; a gas left dry over the water (y_w near 0 instead
//   of 0.27) misses the pressure by a quarter.
TEST_F(ScdsDecanterJob, FreeWaterDecanterClosesItsWaterBalanceAtTheBubblePoint)
{
    struct Case
    {
        const char* job;
        std::vector<const char*> names; // the components as listed (n-hexane, ..., water)
        double P;                       // condenser pressure, psia
    };
    const std::vector<Case> cases = {
        {"components n-hexane n-heptane water\nmodel 3 3\nthreephase freewater\n"
         "stream 1 T 600 P 32 flows 45 45 10\n"
         "unit 1 SCDS in 1 out 2 3 4 set 2=8 3=4 8=2 10=1 11=2 13=4 14=45 24=0 25=2 34=30 "
         "43=0 44=1\n",
         {"C6", "C7", "W"},
         30.0},
        {"components water n-hexane n-heptane n-octane\nmodel PR PR\nthreephase freewater\n"
         "stream 1 T 200F P 30 flows 10 30 30 30\n"
         "unit 1 SCDS in 1 out 2 3 4 set 2=12 3=6 8=2 10=1 11=2 13=4 14=45 34=20 25=3 43=0 "
         "44=1\n",
         {"W", "C6", "C7", "C8"},
         20.0},
    };
    struct Antoine
    {
        double A, B, C;
    };
    const auto antoine = [](const std::string& name) {
        if (name == "C6")
            return Antoine {6.87601, 1171.17, 224.41};
        if (name == "C7")
            return Antoine {6.89677, 1264.90, 216.544};
        if (name == "C8")
            return Antoine {6.91868, 1351.99, 209.155};
        return Antoine {8.07131, 1730.63, 233.426};
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.job);
        open(k.job);
        ASSERT_NO_FATAL_FAILURE(runProgram());
        ASSERT_EQ(status(1), 0.0) << log();
        const auto f = flows(1), d = flows(2), b = flows(3), w = flows(4);
        const SBUFFER top = stream(2), dec = stream(4);
        std::size_t water = 0;
        for (std::size_t i = 0; i < k.names.size(); ++i) {
            if (std::string(k.names[i]) == "W")
                water = i;
            EXPECT_NEAR(d[i] + b[i] + w[i], f[i], 1e-4 * f[i] + 1e-6) << k.names[i];
        }
        EXPECT_GE(w[water] / dec.total_flow, 0.999);
        EXPECT_NEAR(dec.temperature, top.temperature, 1e-3);
        const double dissolved = d[water] / top.total_flow;
        EXPECT_GT(dissolved, 1e-3);
        EXPECT_LT(dissolved, 1.2e-2);
        const double t = (top.temperature - 459.67 - 32.0) / 1.8; // C
        double pressure = 0;
        for (std::size_t i = 0; i < k.names.size(); ++i) {
            const Antoine a = antoine(k.names[i]);
            const double ps = std::pow(10.0, a.A - a.B / (a.C + t)) / 760.0 * 14.696;
            pressure += i == water ? ps : d[i] / top.total_flow * ps;
        }
        EXPECT_NEAR(pressure / k.P, 1.0, 0.025);
    }
}

// The total condenser with its decanter above, with a liquid side draw of 0.5 times the reflux
// from the condenser (the first side draw, on stage 1, outlet 5): the draw has the reflux's
// composition and half its flow, the top product keeps its reflux ratio of 2; per component,
// top product + decanter product + draw = stage 2's vapour less the reflux, and the products
// meet the feed.
TEST_F(ScdsDecanterJob, SideDrawFromATotalCondensersDecanter)
{
    open(std::string(ScdsDecanterSystem) + "stream 1 T 600 P 32 flows 45 45 10\n" +
         "unit 1 SCDS in 1 out 2 3 4 5 set 2=8 3=4 8=2 10=1 11=2 13=4 14=45 24=0 25=2 34=30 "
         "43=0 44=1 16=1 17=0.5 106=-1\n");
    ASSERT_NO_FATAL_FAILURE(runProgram());
    ASSERT_EQ(status(1), 0.0) << log();
    const std::vector<ScdsStageRecord> st = profile(1);
    ASSERT_EQ(st.size(), 8u);
    const SBUFFER top = stream(2), side = stream(5);
    EXPECT_EQ(top.vapor_fraction, 0.0f);
    EXPECT_EQ(side.vapor_fraction, 0.0f);
    const std::vector<double> reflux = refluxOfDrawColumn(st);
    const double R = sumOf(reflux);
    EXPECT_NEAR(side.total_flow, 0.5 * R, 1e-4 * R);
}

// The same partial condenser and decanter with a liquid side draw from the condenser (the first
// side draw, on stage 1, outlet 5): a draw ratio of 0.5 to the reflux, and a molar rate of 4
// lbmol/h. The draw is taken from what the decanter returns: it has the reflux's composition
// and its given share of the reflux; per component, top product + decanter product + draw =
// stage 2's vapour less the reflux (from stage 2's balance); the column's products meet its
// feed; the reflux ratio (reflux over top product) is held at 2; and the draw (the light
// liquid) and the decanter's product (the heavy liquid) have equal fugacities of water by the
// test's own Soave equation, both in equilibrium with the top vapour.
TEST_F(ScdsDecanterJob, SideDrawFromTheDecanterTakesItsShareOfTheReflux)
{
    struct DrawCase
    {
        const char* set;
        double ratio, rate; ///< the draw over the reflux, or its molar rate (0: not given)
    };
    for (const DrawCase& k : {DrawCase {"16=1 17=0.5 106=-1", 0.5, 0.0},
                              DrawCase {"16=1 17=4 106=-2 110=4", 0.0, 4.0}}) {
        SCOPED_TRACE(k.set);
        open(std::string(ScdsDecanterSystem) + "stream 1 T 600 P 32 flows 40 40 20\n" +
             "unit 1 SCDS in 1 out 2 3 4 5 set 2=8 3=4 8=3 10=1 11=2 13=4 14=40 24=0 25=2 34=30 "
             "43=0 44=1 " +
             k.set + "\n");
        ASSERT_NO_FATAL_FAILURE(runProgram());
        ASSERT_EQ(status(1), 0.0) << log();
        const std::vector<ScdsStageRecord> st = profile(1);
        ASSERT_EQ(st.size(), 8u);
        const SBUFFER top = stream(2), dec = stream(4), side = stream(5);
        EXPECT_EQ(side.vapor_fraction, 0.0f);
        ASSERT_GT(dec.total_flow, 5.0f);
        const std::vector<double> reflux = refluxOfDrawColumn(st);
        const double R = sumOf(reflux);
        if (k.ratio > 0.0)
            EXPECT_NEAR(side.total_flow, k.ratio * R, 1e-4 * R);
        else
            EXPECT_NEAR(side.total_flow, k.rate, 1e-4 * k.rate);
        const Fractions x1 = moleFractions(side), x2 = moleFractions(dec), y = moleFractions(top);
        EXPECT_GT(x2[2], 0.99);
        expectLightLiquidAtEquilibrium(x1, x2, y, top.temperature, st[0].P);
    }
}
