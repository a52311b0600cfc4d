// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The inside-out tower run as a user's job runs: job folders written by tavjob, opened with the
/// job start-up, components from the system database, run through the run entry. The stored tray
/// profile is checked stage by stage here with the engine's K-values and enthalpies (material,
/// equilibrium and enthalpy equations), the overall balances from the stream records; a published
/// worked problem; targets that cannot be met; the program's own check of a profile.
#include "columns/crudetwr.h"
#include "columns/tests/ColumnJobRun.h"
#include "columns/tests/ProfileReportRows.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/props/Distillation.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/checks/UnitChecks.h"
#include "services/internals/ColumnFlowEstimation.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/network/ColumnAccounts.h"
#include "services/reports/ReportDriver.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/IndependentCubic.h"
#include "testing/ReferenceTable.h"
#include "testing/TempHome.h"
#include "testing/job/UnitJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const database =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

/// One stage of the stored profile.
using Stage = tav::test::TrayRecord;

/// A tower's outlets and set values from a set that may end in "out N": a side-draw outlet N
/// after its two products 2 and 3.
struct TowerOutlets
{
    std::string outs = "2 3";
    std::string set;
    explicit TowerOutlets(std::string given)
        : set(std::move(given))
    {
        if (const std::size_t o = set.find(" out "); o != std::string::npos) {
            outs += " " + set.substr(o + 5);
            set.erase(o);
        }
    }
};

/// A job written by tavjob from a description, opened and run.
class TowerJob : public tav::test::ColumnJobRun
{
protected:
    TowerJob()
        : ColumnJobRun("TWR", "TAV_TOWER_LOG")
    {}
    static void setParam(short id, int n, float value)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        e.params[n - 1] = value;
        Put_Unit_Rec(&e, id);
    }
    static std::vector<double> flows(const SBUFFER& s)
    {
        float f[200];
        std::memcpy(f, s.comp_flow, sizeof f);
        return std::vector<double>(f, f + nc);
    }
    /// The tray profile file of the unit, one record a stage.
    static std::vector<Stage> profile(short unit) { return tav::test::trayProfile(unit, nc); }
};

/// Vapour over liquid leaving a stage of the unit's stored profile.
double profileVapourOverLiquid(short unit, int stage);

/// Fractions of component flows as the engine's float arrays.
std::vector<float> fractions(const std::vector<double>& z)
{
    double s = 0;
    for (double v : z)
        s += v;
    std::vector<float> f(200, 0.0f);
    for (std::size_t i = 0; i < z.size(); ++i)
        f[i] = s > 0.0 ? float(z[i] / s) : 0.0f;
    return f;
}

double total(const std::vector<double>& z)
{
    double s = 0;
    for (double v : z)
        s += v;
    return s;
}

/// What enters and leaves a tower besides the flows between its stages: feeds and side draws by
/// stage (their stream records), the liquid distillate of a total condenser (stage 1 passes no
/// vapour then), the condenser and reboiler duties and the Murphree efficiencies.
struct Sides
{
    std::vector<std::pair<int, SBUFFER>> feeds {}, liquidDraws {}, vapourDraws {};
    bool totalCondenser = false;
    SBUFFER distillate {};
    double Qc = 0, Qr = 0;
    double topLiquidT = 0; ///< subcooled total condenser: the temperature its liquid leaves at
    std::vector<double> eff {};
    std::vector<std::vector<double>> componentEff {}; ///< [stage][component], when given
};

/// Largest residuals of every stage, evaluated from the stored profile with the engine's
/// K-values and enthalpies: component balances over the feed, y - K x (or the Murphree relation
/// y - (E K x + (1 - E) y(below))), |sum K x - 1| on equilibrium stages (the bubble point of a
/// stage that passes no vapour) and the enthalpy balances over the feed's latent load.
struct Mesh
{
    double material = 0, equilibrium = 0, summation = 0, enthalpy = 0;
};

std::vector<double> flowsOf(const SBUFFER& s)
{
    float f[200];
    std::memcpy(f, s.comp_flow, sizeof f);
    return std::vector<double>(f, f + nc);
}

Mesh evaluateMesh(const std::vector<Stage>& st, Sides sides)
{
    const int n = int(st.size());
    sides.eff.resize(st.size(), 1.0);
    Mesh m;
    double F = 0;
    for (const auto& [stage, s] : sides.feeds)
        F += s.total_flow;
    std::vector<double> hv(static_cast<std::size_t>(n)), hl(static_cast<std::size_t>(n));
    double latent = 0;
    for (int j = 0; j < n; ++j) {
        const Stage& s = st[std::size_t(j)];
        auto x = fractions(s.l), y = fractions(s.v);
        std::vector<float> K(200, 1.0f);
        const bool noVapour = total(s.v) <= 0.0;
        MDL_KVL(y.data(), x.data(), s.T, s.P, K.data(), nullptr);
        for (int pass = 0; noVapour && pass < 4; ++pass) {
            // The vapour in equilibrium with the liquid, for the compositions the model needs.
            double sum = 0;
            for (int i = 0; i < nc; ++i)
                sum += K[std::size_t(i)] * x[std::size_t(i)];
            for (int i = 0; i < nc; ++i)
                y[std::size_t(i)] = float(K[std::size_t(i)] * x[std::size_t(i)] / sum);
            MDL_KVL(y.data(), x.data(), s.T, s.P, K.data(), nullptr);
        }
        const auto yb =
            j + 1 < n ? fractions(st[std::size_t(j + 1)].v) : std::vector<float>(200, 0.0f);
        double sum = 0;
        bool equilibrium = true;
        for (int i = 0; i < nc; ++i) {
            const double E = sides.componentEff.empty()
                                 ? sides.eff[std::size_t(j)]
                                 : sides.componentEff[std::size_t(j)][std::size_t(i)];
            equilibrium = equilibrium && E >= 1.0;
            const double kx = K[std::size_t(i)] * x[std::size_t(i)];
            sum += kx;
            const double target = E < 1.0 ? E * kx + (1.0 - E) * yb[std::size_t(i)] : kx;
            if (!noVapour)
                m.equilibrium =
                    std::max<double>(m.equilibrium, std::fabs(y[std::size_t(i)] - target));
        }
        if (equilibrium)
            m.summation = std::max(m.summation, std::fabs(sum - 1.0));
        float h = 0;
        hv[std::size_t(j)] = enthalpy(y.data(), s.T, s.P, 1, &h);
        hl[std::size_t(j)] = enthalpy(
            x.data(), j == 0 && sides.topLiquidT > 0.0 ? sides.topLiquidT : s.T, s.P, 0, &h);
        latent += (hv[std::size_t(j)] - hl[std::size_t(j)]) / n;
    }
    for (int j = 0; j < n; ++j) {
        const Stage& s = st[std::size_t(j)];
        std::vector<double> out(static_cast<std::size_t>(nc), 0.0);
        for (int i = 0; i < nc; ++i)
            out[std::size_t(i)] = s.l[std::size_t(i)] + s.v[std::size_t(i)];
        double hOut = total(s.l) * hl[std::size_t(j)] + total(s.v) * hv[std::size_t(j)];
        // Products and draws leave with the stage's phase compositions and enthalpies.
        auto leaving = [&](const SBUFFER& d, double h) {
            const auto z = flowsOf(d);
            for (int i = 0; i < nc; ++i)
                out[std::size_t(i)] += z[std::size_t(i)];
            hOut += total(z) * h;
        };
        if (j == 0 && sides.totalCondenser)
            leaving(sides.distillate, hl[0]);
        for (const auto& [stage, d] : sides.liquidDraws)
            if (stage == j + 1)
                leaving(d, hl[std::size_t(j)]);
        for (const auto& [stage, d] : sides.vapourDraws)
            if (stage == j + 1)
                leaving(d, hv[std::size_t(j)]);
        double e = -hOut + (j == 0 ? sides.Qc : 0.0) + (j == n - 1 ? sides.Qr : 0.0);
        if (j > 0)
            e += total(st[std::size_t(j - 1)].l) * hl[std::size_t(j - 1)];
        if (j < n - 1)
            e += total(st[std::size_t(j + 1)].v) * hv[std::size_t(j + 1)];
        std::vector<double> in(static_cast<std::size_t>(nc), 0.0);
        for (const auto& [stage, f] : sides.feeds)
            if (stage == j + 1) {
                const auto z = flowsOf(f);
                for (int i = 0; i < nc; ++i)
                    in[std::size_t(i)] += z[std::size_t(i)];
                e += f.enthalpy;
            }
        for (int i = 0; i < nc; ++i) {
            double r = in[std::size_t(i)] - out[std::size_t(i)];
            if (j > 0)
                r += st[std::size_t(j - 1)].l[std::size_t(i)];
            if (j < n - 1)
                r += st[std::size_t(j + 1)].v[std::size_t(i)];
            m.material = std::max(m.material, std::fabs(r) / F);
        }
        m.enthalpy = std::max(m.enthalpy, std::fabs(e) / (F * latent));
    }
    return m;
}

/// Prints the residuals of a profile and expects every stage to hold them.
void expectHolds(const Mesh& m, const std::string& what)
{
    std::printf("%s: material %.2e, equilibrium %.2e, |sum Kx - 1| %.2e, enthalpy %.2e\n",
                what.c_str(), m.material, m.equilibrium, m.summation, m.enthalpy);
    EXPECT_LT(m.material, 1e-6) << what;
    EXPECT_LT(m.equilibrium, 1e-4) << what;
    EXPECT_LT(m.summation, 1e-4) << what;
    EXPECT_LT(m.enthalpy, 1e-4) << what;
}

double profileVapourOverLiquid(short unit, int stage)
{
    std::FILE* f = KVDIRfopen(unit, "P", "rb");
    if (!f)
        return 0.0;
    std::vector<float> rec(std::size_t(3 + 2 * nc));
    std::fseek(f, long(rec.size() * sizeof(float)) * (stage - 1), SEEK_SET);
    const bool ok = std::fread(rec.data(), sizeof(float), rec.size(), f) == rec.size();
    std::fclose(f);
    double V = 0, L = 0;
    for (int i = 0; ok && i < nc; ++i) {
        V += rec[std::size_t(3 + i)];
        L += rec[std::size_t(3 + nc + i)];
    }
    return L > 0.0 ? V / L : 0.0;
}

// ---------------------------------------------------------------------------------------------
// Deethaniser: methane, ethane, propane, n-butane (ids 2, 3, 4, 6), SRK, 100 lbmol/h of liquid
// at 400 psia fed to stage 5 of 10 (partial condenser stage 1, reboiler stage 10), reflux ratio
// 2.5 and bottoms 70 lbmol/h.
const char* const Deethaniser = R"(components 2 3 4 6
model 3 3
stream 1 T 560 P 410 flows 5 25 40 30
unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 17=2.5 21=4 22=70
)";

TEST_F(TowerJob, DeethaniserHoldsEveryStageEquation)
{
    open(Deethaniser);
    run();
    EXPECT_EQ(status(1), 0.0) << "status";
    const std::vector<Stage> st = profile(1);
    ASSERT_EQ(st.size(), 10u);
    const SBUFFER feed = stream(1), top = stream(2), bottom = stream(3);
    const double Qc = param(1, 40), Qr = param(1, 41);

    // The targets.
    EXPECT_NEAR(bottom.total_flow, 70.0, 70.0 * 1e-5);
    EXPECT_NEAR(total(st[0].l) / top.total_flow, 2.5, 2.5 * 1e-5);
    EXPECT_NEAR(param(1, 110), 2.5, 1e-4);

    // Every stage's equations with the engine's models at the stored profile.
    const Mesh m = evaluateMesh(st, {.feeds = {{5, feed}}, .Qc = Qc, .Qr = Qr});
    expectHolds(m, "deethaniser");

    // Overall balances from the stream records and the duties.
    const auto f = flows(feed), d = flows(top), b = flows(bottom);
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], f[std::size_t(i)], 1e-4) << i;
    const double energy = feed.enthalpy + Qc + Qr - top.enthalpy - bottom.enthalpy;
    std::printf("deethaniser: overall energy %.2f Btu/h with Qc %.1f, Qr %.1f Btu/h\n", energy, Qc,
                Qr);
    EXPECT_LT(std::fabs(energy), 1e-4 * (std::fabs(Qc) + std::fabs(Qr)));
    EXPECT_LT(Qc, 0.0);
    EXPECT_GT(Qr, 0.0);
    // A deethaniser: ethane overhead, propane in the bottoms; stage temperatures rise downwards.
    EXPECT_GT(d[1] / f[1], 0.8);
    EXPECT_GT(b[2] / f[2], 0.9);
    for (std::size_t j = 1; j < st.size(); ++j)
        EXPECT_GT(st[j].T, st[j - 1].T);
}

// The column judge closes each stage's energy balance from the profile the tower recorded in its
// accounts, by the job's enthalpies: the deethaniser's stages 2 to 9 pass as solved; a heat of
// 3e4 Btu/h on stage 5 that no balance holds (some 5 % of the 100 lbmol/h feed's latent load of
// about 6e5 Btu/h) is named, while 300 Btu/h (float round-off of the stage's terms) is not.
TEST_F(TowerJob, ColumnJudgeClosesEachStagesEnergyBalance)
{
    open(Deethaniser);
    run();
    ASSERT_EQ(status(1), 0.0);
    const tav::ColumnAccounts* recorded = tav::columnAccounts(1);
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->heatStages, (std::vector<int> {2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(recorded->profile.size(), 10u);
    EBUFFER e;
    ASSERT_EQ(Get_Unit_Rec(&e, 1), 0);
    auto stageJudged = [&](double extra) {
        tav::ColumnAccounts a = *recorded;
        a.profile[4].enthalpyIn += extra;
        tav::recordColumnAccounts(1, a);
        std::vector<std::string> broken;
        tav::judgeColumn(e, {}, {}, true, false, broken);
        tav::recordColumnAccounts(1, *tav::columnAccounts(1));
        for (const std::string& b : broken)
            if (b.find("stage energy balance") != std::string::npos)
                return b;
        return std::string();
    };
    const tav::ColumnAccounts kept = *recorded;
    EXPECT_EQ(stageJudged(0.0), "");
    EXPECT_EQ(stageJudged(300.0), "");
    const std::string named = stageJudged(3e4);
    EXPECT_NE(named.find("stage energy balance: stage 5 "), std::string::npos) << named;
    // The difference itself is named (the two sides alone agree to five digits): the 3e4 Btu/h
    // added, within the 300 the solved stage may leave.
    const std::size_t more = named.find(" more than it gives out");
    ASSERT_NE(more, std::string::npos) << named;
    EXPECT_NEAR(std::strtod(named.c_str() + named.rfind(", ", more) + 2, nullptr), 3e4, 300.0)
        << named;
    tav::recordColumnAccounts(1, kept);
}

// Other target pairs, a total condenser, a side draw and a stage temperature: every converged
// profile holds stage by stage, and each target is met.
TEST_F(TowerJob, TargetPairsHoldEveryStageEquation)
{
    struct Case
    {
        const char* name;
        const char* set; ///< parameters after the common ones
        const char* outlets;
        /// The targets as measured from the results, and their values.
        std::vector<std::pair<std::function<double()>, double>> targets;
    };
    auto top = [] { return total(flowsOf(stream(2))); };
    auto bottoms = [] { return total(flowsOf(stream(3))); };
    auto recovery = [](short s, int i) {
        return [s, i] {
            return flowsOf(stream(s))[std::size_t(i)] / flowsOf(stream(1))[std::size_t(i)];
        };
    };
    const std::vector<Case> cases = {
        {"total condenser, reflux ratio and bottoms",
         "15=0 16=1 17=2.5 21=4 22=70",
         "2 3",
         {{[&] { return param(1, 110); }, 2.5}, {bottoms, 70.0}}},
        {"distillate and boil-up ratio",
         "15=1 16=4 17=30 21=1 22=2",
         "2 3",
         {{top, 30.0}, {[] { return profileVapourOverLiquid(1, 10); }, 2.0}}},
        {"recoveries of ethane overhead and propane in the bottoms",
         "15=1 16=7 17=0.95 18=2 21=7 22=0.95 23=3",
         "2 3",
         {{recovery(2, 1), 0.95}, {recovery(3, 2), 0.95}}},
        {"condenser duty and bottoms",
         "15=1 16=2 17=-400000 21=4 22=70",
         "2 3",
         {{[&] { return param(1, 40); }, -400000.0}, {bottoms, 70.0}}},
        {"reflux ratio and reboiler duty",
         "15=1 16=1 17=2.5 21=2 22=700000",
         "2 3",
         {{[&] { return param(1, 110); }, 2.5}, {[&] { return param(1, 41); }, 700000.0}}},
        {"liquid side draw of 5 from stage 3",
         "15=1 16=1 17=2.5 21=4 22=65 8=3 28=-2 32=5",
         "2 3 4",
         {{bottoms, 65.0}, {[] { return total(flowsOf(stream(4))); }, 5.0}}},
        {"stage 3 temperature, reboiler without target",
         "15=1 16=1 17=2.5 21=-1 50=3 51=1 52=560",
         "2 3",
         {{[] { return profile(1)[2].T; }, 560.0}}},
        {"reflux ratio and bottoms with the activity correction of the local K-values",
         "15=1 16=1 17=2.5 21=4 22=70 46=1",
         "2 3",
         {{[&] { return param(1, 110); }, 2.5}, {bottoms, 70.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(std::string("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                         "unit 1 TOWR in 1 out ") +
             c.outlets + " set 2=10 3=5 12=400 13=5 14=5 " + c.set + "\n");
        run();
        EXPECT_EQ(status(1), 0.0);
        const std::vector<Stage> st = profile(1);
        ASSERT_EQ(st.size(), 10u);
        Sides sides;
        sides.feeds = {{5, stream(1)}};
        sides.totalCondenser = std::string(c.set).find("15=0") != std::string::npos;
        sides.distillate = stream(2);
        if (std::string(c.outlets) == "2 3 4")
            sides.liquidDraws = {{3, stream(4)}};
        sides.Qc = param(1, 40);
        sides.Qr = param(1, 41);
        const Mesh m = evaluateMesh(st, sides);
        expectHolds(m, c.name);
        for (const auto& [measured, value] : c.targets)
            EXPECT_NEAR(measured(), value, 1e-4 * std::fabs(value));
        // Overall balances from the stream records and the duties.
        double in = stream(1).enthalpy + sides.Qc + sides.Qr, out = 0, fin = 0, fout = 0;
        for (short id : {2, 3, 4})
            if (id <= 3 || sides.liquidDraws.size() == 1) {
                out += stream(id).enthalpy;
                fout += stream(id).total_flow;
            }
        fin = stream(1).total_flow;
        EXPECT_NEAR(fout, fin, 1e-5 * fin);
        EXPECT_LT(std::fabs(in - out), 1e-4 * (std::fabs(sides.Qc) + std::fabs(sides.Qr)));
        talk_shutdown();
        m_open = false;
    }
}

// Product-property targets: each mode set to the value the reflux-ratio and bottoms solution
// has, computed here from its product streams with the engine's property routines, gives back that
// solution (bottoms 70, reflux ratio 2.5), meets its value and holds stage by stage.
struct ProductProperties
{
    double volume = 0, api = 0, butaneVolume = 0, tbp50 = 0, d86At50 = 0, tvp = 0, rvp = 0;
};

ProductProperties productProperties(const std::vector<double>& z)
{
    std::vector<float> f(200, 0.0f);
    std::copy(z.begin(), z.end(), f.begin());
    ProductProperties p;
    float v = 0.0f;
    p.volume = bpsd(f.data(), &v); // barrels per day
    // API = 141.5 / SG - 131.5, SG = mass / volume in ft3 ... over 8.345 lb/gal of water.
    double mass = 0, vol = 0, butane = 0;
    for (int i = 0; i < nc; ++i) {
        mass += z[std::size_t(i)] * cmp[i]->mw;
        float vi = 0.0f;
        getv(519.67, 14.696, short(i), &vi);
        vol += z[std::size_t(i)] * vi;
        if (i == 3)
            butane = z[std::size_t(i)] * vi;
    }
    const double sg = mass / (p.volume / 24.0 * 42.0) / 8.345;
    p.api = 141.5 / sg - 131.5;
    p.butaneVolume = butane / vol;
    float t = 0.0f;
    tbp(f.data(), 50.0, 0, &t);
    p.tbp50 = t;
    d86(f.data(), 50.0, &t);
    p.d86At50 = t;
    tvp(f.data(), &t);
    p.tvp = t;
    rvp(f.data(), 0.0, &t);
    p.rvp = t;
    return p;
}

TEST_F(TowerJob, ProductPropertyTargetsMeetTheirValues)
{
    const std::string head =
        "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
        "unit 1 TOWR in 1 out 2 3 4 set 2=10 3=5 12=400 13=5 14=5 15=1 ";
    // The reference solutions: without and with a liquid side draw of 5 lbmol/h from stage 3
    // (the first without the draw's outlet).
    std::string plain = head;
    plain.replace(plain.find("out 2 3 4"), 9, "out 2 3");
    open(plain + "16=1 17=2.5 21=4 22=70\n");
    run();
    ASSERT_EQ(status(1), 0.0);
    const ProductProperties top = productProperties(flows(stream(2)));
    const ProductProperties bottom = productProperties(flows(stream(3)));
    talk_shutdown();
    m_open = false;
    open(head + "16=1 17=2.5 21=4 22=65 8=3 28=-2 32=5\n");
    run();
    ASSERT_EQ(status(1), 0.0);
    const ProductProperties draw = productProperties(flows(stream(4)));
    const double drawBottoms = stream(3).total_flow;
    talk_shutdown();
    m_open = false;
    std::printf("bottoms: %.3f bbl/d, API %.3f, n-butane %.4f by volume, TBP50 %.2f R, D86 50 "
                "%.2f R, TVP %.3f psia, RVP %.3f psia; distillate %.3f bbl/d; draw %.3f bbl/d, "
                "TBP50 %.2f R\n",
                bottom.volume, bottom.api, bottom.butaneVolume, bottom.tbp50, bottom.d86At50,
                bottom.tvp, bottom.rvp, top.volume, draw.volume, draw.tbp50);
    ASSERT_GT(bottom.tbp50, 0.0);
    ASSERT_GT(bottom.tvp, 0.0);

    struct Case
    {
        std::string name, set;
        double value;
        std::function<double(const ProductProperties&)> measure;
        short product; ///< stream the property is measured on
        bool sideDraw = false;
        /// The TBP and D86 curves of these few light components are flat at 50 %: other
        /// splits have the same temperature there, so only the value is checked.
        bool unique = true;
        /// A bottom target code the data check refuses (13, 14) and tavjob with it, written into
        /// the record after the job is written, as an edited record holds it: the solver is run
        /// without the check.
        float bottomCode = 0.0f;
        /// The value lies beyond the range of the D86-TBP conversion it is computed through
        /// (the bottoms' D86 50 % point of 3.5 F lies below the D86 test's 0 C condenser
        /// bath): the target is not met, and the tower fails naming it.
        bool beyondConversion = false;
    };
    auto volume = [](const ProductProperties& p) { return p.volume; };
    auto tbp50 = [](const ProductProperties& p) { return p.tbp50; };
    const std::vector<Case> cases = {
        {"bottoms volume flow", "16=1 17=2.5 21=10 22=", bottom.volume, volume, 3},
        {"bottoms TBP at 50 %", "16=1 17=2.5 21=3 22=", bottom.tbp50, tbp50, 3, false, false,
         13.0f},
        {"bottoms D86 at 50 %", "16=1 17=2.5 21=3 22=", bottom.d86At50,
         [](const ProductProperties& p) { return p.d86At50; }, 3, false, false, 14.0f, true},
        {"bottoms API gravity", "16=1 17=2.5 21=16 22=", bottom.api,
         [](const ProductProperties& p) { return p.api; }, 3},
        {"n-butane's volume fraction of the bottoms", "16=1 17=2.5 21=17 23=4 24=4 22=",
         bottom.butaneVolume, [](const ProductProperties& p) { return p.butaneVolume; }, 3},
        {"distillate volume flow", "21=4 22=70 16=10 17=", top.volume, volume, 2},
        {"bottom stage liquid volume flow", "16=1 17=2.5 21=-1 50=10 51=8 52=", bottom.volume,
         volume, 3},
        {"bottom stage liquid TBP at 50 %", "16=1 17=2.5 21=-1 50=10 51=11 53=50 52=", bottom.tbp50,
         tbp50, 3, false, false},
        {"bottom stage liquid true vapour pressure", "16=1 17=2.5 21=-1 50=10 51=20 52=",
         bottom.tvp, [](const ProductProperties& p) { return p.tvp; }, 3},
        {"side draw volume flow", "16=1 17=2.5 21=4 22=65 8=3 28=-5 32=", draw.volume, volume, 4,
         true},
        {"side draw TBP at 50 %", "16=1 17=2.5 21=4 22=65 8=3 28=-8 36=50 44=5 32=", draw.tbp50,
         tbp50, 4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A side draw (8) leaves through the third outlet; without one the tower has two.
        std::string unit = head;
        if (std::string(c.set).find(" 8=") == std::string::npos)
            unit.replace(unit.find("out 2 3 4"), 9, "out 2 3");
        open(unit + c.set + std::to_string(c.value) + "\n");
        if (c.bottomCode != 0.0f) {
            setParam(1, 21, c.bottomCode);
            setParam(1, 23, 50.0f);
        }
        run();
        EXPECT_EQ(status(1), c.beyondConversion ? -5823.0 : 0.0);
        if (status(1) != 0.0) {
            talk_shutdown();
            m_open = false;
            continue;
        }
        const ProductProperties got = productProperties(flows(stream(c.product)));
        EXPECT_NEAR(c.measure(got), c.value, 1e-4 * std::fabs(c.value));
        // The same solution as the reference one.
        if (c.unique) {
            EXPECT_NEAR(stream(3).total_flow, c.sideDraw ? drawBottoms : 70.0, 2e-3);
        }
        if (c.unique && !c.sideDraw) {
            EXPECT_NEAR(total(profile(1)[0].l) / stream(2).total_flow, 2.5, 2e-3);
        }
        Sides sides;
        sides.feeds = {{5, stream(1)}};
        if (c.sideDraw)
            sides.liquidDraws = {{3, stream(4)}};
        sides.Qc = param(1, 40);
        sides.Qr = param(1, 41);
        expectHolds(evaluateMesh(profile(1), sides), c.name);
        talk_shutdown();
        m_open = false;
    }
}

// The deethaniser with its outside-loop tolerance (parameter 45) at 1e-5 and 1e-7, run by "VQ5
// /R": the local models are refined until they match the rigorous ones within it, so that every
// stage's vapour and liquid are in SRK equilibrium within 1e-5 and 1e-6 in ln K. The equilibrium is
// checked by a separate SRK calculation written for the tests (testing/IndependentCubic.h) with the
// job's constants (critical temperature, pressure and acentric factor taken back from the engine's
// per-component constants, its interaction parameters): ln K = ln phi(liquid) - ln phi(vapour)
// against ln(y / x) of the stored profile. The default tolerance leaves more (printed). The
// local models are matched within 1e-6 at the closest (the K-values and enthalpies are single
// precision), and the run says so.
TEST_F(TowerJob, DeethaniserMeetsItsOwnTolerance)
{
    namespace cubic = tav::test::cubic;
    double worstDefault = 0;
    for (const char* tolerance : {"", " 45=1e-5", " 45=1e-7"}) {
        SCOPED_TRACE(tolerance);
        std::string job = Deethaniser;
        job.insert(job.rfind('\n'), tolerance);
        open(job);
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0.0) << m_output;
        EXPECT_NEAR(stream(3).total_flow, 70.0, 70.0 * 1e-5);
        ASSERT_NE(srk_ptr, nullptr);
        // SRK: b = 0.08664 R Tc / Pc (R = 10.731 psia ft3 / (lbmol R)), kappa = 0.480 + 1.574 w
        // - 0.176 w^2; the engine keeps sqrt(Tc), kappa and b.
        std::vector<cubic::Component> comps;
        std::vector<cubic::Vec> kij(std::size_t(nc), cubic::Vec(std::size_t(nc), 0.0));
        for (int i = 0; i < nc; ++i) {
            const double TcR = double(srk_ptr->sqrt_tc[i]) * srk_ptr->sqrt_tc[i];
            const double PcPsia = 0.08664 * 10.731 * TcR / srk_ptr->covol[i];
            const double k = srk_ptr->kappa[i];
            const double w =
                (1.574 - std::sqrt(1.574 * 1.574 - 4.0 * 0.176 * (k - 0.480))) / (2.0 * 0.176);
            comps.push_back({TcR / 1.8, PcPsia * 6894.757, w, 0.0});
            for (int j = 0; j < nc; ++j)
                kij[std::size_t(i)][std::size_t(j)] = bipA_ptr ? bipA_ptr[i * nc + j] : 0.0;
        }
        const cubic::Eos eos(comps, kij, false);
        double worst = 0;
        for (const tav::test::TrayRecord& st : tav::test::trayProfile(1, nc)) {
            double V = 0, L = 0;
            for (int i = 0; i < nc; ++i) {
                V += st.v[std::size_t(i)];
                L += st.l[std::size_t(i)];
            }
            const std::size_t m = std::size_t(nc);
            cubic::Vec x(m, 0.0), y(m, 0.0), phiL, phiV;
            for (int i = 0; i < nc; ++i) {
                x[std::size_t(i)] = st.l[std::size_t(i)] / L;
                y[std::size_t(i)] = st.v[std::size_t(i)] / V;
            }
            double Z = 0;
            eos.lnphi(x, st.T / 1.8, st.P * 6894.757, -1, phiL, Z);
            eos.lnphi(y, st.T / 1.8, st.P * 6894.757, 1, phiV, Z);
            for (int i = 0; i < nc; ++i)
                worst = std::max(worst, std::fabs(std::log(y[std::size_t(i)] / x[std::size_t(i)]) -
                                                  (phiL[std::size_t(i)] - phiV[std::size_t(i)])));
        }
        std::printf("deethaniser%s: largest ln K residual %.3e\n", tolerance, worst);
        const bool floor = std::string(tolerance) == " 45=1e-7";
        if (*tolerance == '\0') {
            worstDefault = worst;
        } else if (!floor) {
            EXPECT_LT(worst, 1e-5);
            EXPECT_EQ(m_output.find("is below what the single-precision"), std::string::npos);
        } else {
            EXPECT_LT(worst, 1e-6);
            // The run says that 1e-7 lies below what single-precision properties resolve.
            EXPECT_NE(m_output.find("is below what the single-precision"), std::string::npos)
                << m_output;
        }
    }
    EXPECT_GT(worstDefault, 1e-6) << "the default tolerance is the looser one";
}

// A total condenser with a given temperature 20 R below its bubble point: the reflux and the
// distillate leave subcooled, the stage balances hold with the liquid enthalpy at that
// temperature, and the condenser removes more heat than without subcooling.
TEST_F(TowerJob, SubcooledTotalCondenser)
{
    const std::string job = "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                            "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=0 16=1 "
                            "17=2.5 21=4 22=70";
    open(job + "\n");
    run();
    ASSERT_EQ(status(1), 0.0);
    const double bubble = profile(1)[0].T, Qc = param(1, 40);
    talk_shutdown();
    m_open = false;

    const double Tsub = bubble - 20.0;
    open(job + " 20=" + std::to_string(Tsub) + "\n");
    run();
    EXPECT_EQ(status(1), 0.0);
    EXPECT_NEAR(stream(2).temperature, Tsub, 1e-3);
    EXPECT_EQ(float(stream(2).vapor_fraction), 0.0f);
    const std::vector<Stage> st = profile(1);
    const Mesh m = evaluateMesh(st, {.feeds = {{5, stream(1)}},
                                     .totalCondenser = true,
                                     .distillate = stream(2),
                                     .Qc = param(1, 40),
                                     .Qr = param(1, 41),
                                     .topLiquidT = Tsub});
    expectHolds(m, "subcooled");
    EXPECT_LT(param(1, 40), Qc);
}

// The sections a report prints: its page subtitles (the lines of capitals that open them).
static std::vector<std::string> towerReportSections(const std::string& report)
{
    std::vector<std::string> titles;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line.size() - first < 8)
            continue;
        const std::string text = line.substr(first, line.find_last_not_of(' ') + 1 - first);
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return std::isupper((unsigned char)c) || c == ' '; }) &&
            (titles.empty() || titles.back() != text))
            titles.push_back(text);
    }
    return titles;
}

TEST_F(TowerJob, ReportPrintsTheStageProfile)
{
    open(Deethaniser);
    run();
    ASSERT_EQ(status(1), 0.0);
    // The default settings are the same whatever the record held before: a record of stale bytes
    // (here 0x05, which would ask for heating curves, tray properties and ratings) gives the very
    // report of a zeroed one, which has no heating curves (they are off by default).
    std::string first;
    for (const unsigned char stale : {0x00, 0x05, 0xFF}) {
        SCOPED_TRACE(int(stale));
        REPORT_SET r;
        std::memset(&r, stale, sizeof r);
        set_report_defaults(&r);
        EXPECT_EQ(tav::report::get(r, 322), 0) << "heating curves";
        std::string report;
        ASSERT_TRUE(tav::readFile(tav::writeReport(r, false), report));
        EXPECT_EQ(report.find("HEATING CURVES SUMMARY"), std::string::npos);
        if (stale == 0x00) {
            first = report;
            EXPECT_NE(report.find("DISTILLATION PROFILE"), std::string::npos);
        } else {
            EXPECT_EQ(towerReportSections(report), towerReportSections(first));
            EXPECT_EQ(report.size(), first.size());
        }
    }
    REPORT_SET r;
    set_report_defaults(&r); // the defaults include the column profile
    const std::string name = tav::writeReport(r, false);
    std::ifstream file(name);
    ASSERT_TRUE(file.good()) << name;
    std::string line;
    bool heading = false;
    int rows = 0;
    while (std::getline(file, line)) {
        if (std::getenv("TAV_TOWER_LOG"))
            std::printf("%s\n", line.c_str());
        heading = heading || line.find("TOWR DEETHANISER (1)") != std::string::npos;
        // The first profile ends at its reflux ratio; the tray reports that follow number their
        // stages too.
        if (heading && line.find("Reflux ratio") != std::string::npos)
            break;
        int stage = 0;
        double T = 0, P = 0;
        if (heading && std::sscanf(line.c_str(), "%3d%7lf%9lf", &stage, &T, &P) == 3 &&
            stage == rows + 1)
            ++rows;
    }
    EXPECT_TRUE(heading);
    EXPECT_EQ(rows, 10);
}

TEST_F(TowerJob, DeethaniserWithMurphreeEfficiencies)
{
    // Efficiency 0.7 on stages 2 to 9 (top efficiency 0.7, the bottom one taken from it); the
    // condenser and reboiler are equilibrium stages.
    open(std::string(Deethaniser)
             .replace(std::string(Deethaniser).find("22=70"), 5, "22=70 106=0.7"));
    run();
    EXPECT_EQ(status(1), 0.0);
    const std::vector<Stage> st = profile(1);
    ASSERT_EQ(st.size(), 10u);
    std::vector<double> eff(10, 0.7);
    eff[0] = eff[9] = 1.0;
    const Mesh m = evaluateMesh(
        st, {.feeds = {{5, stream(1)}}, .Qc = param(1, 40), .Qr = param(1, 41), .eff = eff});
    expectHolds(m, "deethaniser, E = 0.7");
    // Fewer effective stages: less ethane overhead than with equilibrium stages.
    const auto f = flows(stream(1)), d = flows(stream(2));
    EXPECT_LT(d[1] / f[1], 0.869);
}

TEST_F(TowerJob, ProfileThatDoesNotHoldIsNotReportedAsConverged)
{
    // A stage temperature target with the reboiler's balance free. On its fourth outside
    // iteration the local models match the rigorous ones on average (the outside test), but stage
    // 1 is still off equilibrium by about 1e-4 in a mole fraction: the check refuses the profile.
    // With 4 iterations allowed the tower reports -1868 and keeps that profile.
    const std::string job = "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                            "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 "
                            "17=2.5 21=-1 50=3 51=1 52=560";
    open(job + " 26=4\n");
    run();
    EXPECT_EQ(status(1), -1868.0);
    std::vector<Stage> st = profile(1);
    ASSERT_EQ(st.size(), 10u) << "the last profile is kept";
    bool reported = false;
    for (const std::string& line : tav::headlessHost().log())
        reported = reported || line.find("does not hold with the rigorous models at stage 1") !=
                                   std::string::npos;
    EXPECT_TRUE(reported);
    // Evaluated here: the equilibrium relations are what the check refused.
    Mesh m = evaluateMesh(st, {.feeds = {{5, stream(1)}}, .Qc = param(1, 40), .Qr = param(1, 41)});
    EXPECT_GT(m.equilibrium, tav::tower::EquilibriumTolerance);

    // With iterations left, the outside loop goes on past the refused profile and converges.
    talk_shutdown();
    m_open = false;
    open(job + "\n");
    run();
    EXPECT_EQ(status(1), 0.0);
    st = profile(1);
    m = evaluateMesh(st, {.feeds = {{5, stream(1)}}, .Qc = param(1, 40), .Qr = param(1, 41)});
    EXPECT_LT(m.equilibrium, tav::tower::EquilibriumTolerance);
    EXPECT_NEAR(st[2].T, 560.0, 560.0 * 1e-4);
}

TEST_F(TowerJob, EfficiencyAndEstimateFiles)
{
    const std::string withOption =
        std::string(Deethaniser).replace(std::string(Deethaniser).find("22=70"), 5, "22=70 108=1");
    // Overall efficiencies of the file "OEFF" for stage 5 only (a line for stage 11 is skipped):
    // 1 at stages 1 and 10, straight lines through 0.6 at stage 5 in between.
    open(withOption);
    writeUnitFile(1, "OEFF", "5 0.6\n11 0.1\n");
    run();
    EXPECT_EQ(status(1), 0.0);
    const std::vector<double> eff = {1.0, 0.9, 0.8, 0.7, 0.6, 0.68, 0.76, 0.84, 0.92, 1.0};
    Mesh m = evaluateMesh(
        profile(1),
        {.feeds = {{5, stream(1)}}, .Qc = param(1, 40), .Qr = param(1, 41), .eff = eff});
    expectHolds(m, "OEFF");
    // The same stages with efficiency 1 do not hold: the efficiencies were used.
    EXPECT_GT(evaluateMesh(profile(1), {.feeds = {{5, stream(1)}}}).equilibrium, 1e-3);
    talk_shutdown();
    m_open = false;

    // Component efficiencies of the file "EFF": ethane (id 3) 0.8 at stages 2 and 9, so 0.8 from
    // 2 to 9; a component not in the job (id 99) is skipped; the others stay 1.
    open(
        std::string(Deethaniser).replace(std::string(Deethaniser).find("22=70"), 5, "22=70 108=2"));
    writeUnitFile(1, "EFF", "2 3 0.8\n9 3 0.8\n5 99 0.1\n");
    run();
    EXPECT_EQ(status(1), 0.0);
    std::vector<std::vector<double>> effc(10, std::vector<double>(std::size_t(nc), 1.0));
    for (int j = 1; j <= 8; ++j)
        effc[std::size_t(j)][1] = 0.8;
    m = evaluateMesh(
        profile(1),
        {.feeds = {{5, stream(1)}}, .Qc = param(1, 40), .Qr = param(1, 41), .componentEff = effc});
    expectHolds(m, "EFF");
    talk_shutdown();
    m_open = false;

    // Stage estimates of the file "E" with reload option 3 (temperatures and vapour flows): the
    // same solution as from the default estimates; a line for stage 0 is skipped.
    open(Deethaniser);
    run();
    const double Qr = param(1, 41);
    setParam(1, 27, 3.0f);
    writeUnitFile(1, "E", "0 999 999\n1, 500, 30\n10=660=140\n");
    run();
    EXPECT_EQ(status(1), 0.0);
    EXPECT_NEAR(param(1, 41), Qr, 1e-4 * Qr);
}

TEST_F(TowerJob, UnreachableTargetFailsAndKeepsTheLastProfile)
{
    // A bottoms flow of 99.9 % of the feed at a reflux ratio of 2.5 needs a vapour product of 0.1
    // lbmol/h with 25 lbmol/h of reflux: the methane cannot leave. The outside loop ends at its
    // limit or the profile fails the rigorous check; either way -1868 and a stored profile.
    open(R"(components 2 3 4 6
model 3 3
stream 1 T 560 P 410 flows 5 25 40 30
unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 13=5 14=5 15=1 16=4 17=0.0001 21=4 22=30 26=15
)");
    run();
    EXPECT_EQ(status(1), -1868.0);
    EXPECT_EQ(profile(1).size(), 10u) << "the last profile is kept";
}

// The deethaniser on 500 stages: its first inside loops solve their local models, then fail one
// after the other with an error that rises by orders of magnitude (hundreds of almost pure
// stages), or spend the work a solve is given. The outside loop stops there and names it, long
// before its limit of 50 iterations (which took two minutes), with the targets and what the last
// profile reached.
TEST_F(TowerJob, TallTowerWhoseInsideLoopsDivergeStopsByName)
{
    open(R"(components 2 3 4 6
model 3 3
stream 1 T 570 P 410 flows 5 25 40 30
unit 1 TOWR in 1 out 2 3 set 2=500 3=250 12=400 13=5 14=5 15=0 16=1 17=2.5 21=4 22=70
)");
    EXPECT_EQ(runVq5(), 1) << m_output;
    EXPECT_EQ(status(1), -1868.0);
    std::string summary;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/ErrSum.Txt", summary));
    // It stops by one of its two named limits, whichever it meets first: inside loops whose
    // error rises by orders of magnitude, or inside loops that have spent the work one solve is
    // given.
    const bool diverges =
        summary.find("Tower 1: the inside loop diverges: its error rose from ") !=
            std::string::npos &&
        m_output.find("Error: the inside loop diverges (error ") != std::string::npos;
    const bool spent = summary.find("Tower 1: its inside loops did ") != std::string::npos &&
                       summary.find("without converging, the most one solve is given; the tower "
                                    "stops there.") != std::string::npos;
    EXPECT_TRUE(diverges || spent) << summary << m_output;
    const std::string stopped = "did NOT converge in ";
    const std::size_t at = m_output.find(stopped);
    ASSERT_NE(at, std::string::npos) << m_output;
    EXPECT_LT(std::atoi(m_output.c_str() + at + stopped.size()), 25) << m_output;
    EXPECT_NE(m_output.find("the bottom product rate of 70 lbmol/h asked, where the last "
                            "trial profile (no solution) gave the bottom product"),
              std::string::npos)
        << m_output;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_TRUE(streamNotCalculated(stream(3)));
}

// The same deethaniser on 1000 stages (the most the data check allows): its dense inside loops
// grow with the cube of its size and ran for many minutes without an answer; the solve stops by
// name once its inside loops have spent the work one solve is given, well within two minutes,
// its outlets not calculated.
TEST_F(TowerJob, ThousandStageTowerStopsByNameAtItsWorkBudget)
{
    open(R"(components 2 3 4 6
model 3 3
stream 1 T 570 P 410 flows 5 25 40 30
unit 1 TOWR in 1 out 2 3 set 2=1000 3=500 12=400 13=5 14=5 15=0 16=1 17=2.5 21=4 22=70
)");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runVq5(), 1) << m_output;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
    EXPECT_EQ(status(1), -1868.0);
    std::string summary;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Tower 1: its inside loops did "), std::string::npos) << summary;
    EXPECT_NE(m_output.find("Error: the solve's work budget is spent ("), std::string::npos)
        << m_output;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_TRUE(streamNotCalculated(stream(3)));
}

// Recoveries at both ends fix the split of their two components, and the start has to honour
// them: a debutaniser (propane, n-butane, n-pentane; ids 4, 6, 34) fed superheated vapour, solved
// first for a reflux ratio of 2 and bottoms of 50 lbmol/h, then for that solution's n-butane
// recovery overhead and n-pentane recovery in the bottoms. Both runs go through "VQ5 /R"; the
// second must come back to the same column: every stage equation with the job's models, the
// overall component and energy balances from the stream records, the recoveries and the
// reference's products. (A distillate estimate from the split of one target only, 67 of the 50
// lbmol/h, started the outside loop where the reboiler lost its vapour.)
TEST_F(TowerJob, RecoveryTargetsAtBothEndsFindTheSplitTheyFix)
{
    struct Case
    {
        const char* model;
        int condenser; ///< parameter 15: 1 partial, 0 total
    };
    for (const Case& c : {Case {"3 3", 1}, Case {"3 3", 0}, Case {"9 5", 1}, Case {"9 5", 0}}) {
        const std::string what =
            std::string("model ") + c.model + ", condenser type " + std::to_string(c.condenser);
        SCOPED_TRACE(what);
        const std::string head = std::string("components 4 6 34\nmodel ") + c.model +
                                 "\nstream 1 T 708.45 P 210 flows 30 40 30\n"
                                 "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=200 13=5 14=5 15=" +
                                 std::to_string(c.condenser) + " ";
        open(head + "16=1 17=2 21=4 22=50\n");
        ASSERT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0.0);
        const auto f = flows(stream(1)), d0 = flows(stream(2)), b0 = flows(stream(3));
        ASSERT_GT(stream(1).vapor_fraction, 0.999f) << "the feed is vapour";
        const double top = d0[1] / f[1], bottom = b0[2] / f[2];
        char set[120];
        std::snprintf(set, sizeof set, "16=7 17=%.9g 18=2 21=7 22=%.9g 23=3\n", top, bottom);
        open(head + set);
        EXPECT_EQ(runVq5(), 0) << m_output;
        ASSERT_EQ(status(1), 0.0) << m_output;
        const auto d = flows(stream(2)), b = flows(stream(3));
        EXPECT_NEAR(d[1] / f[1], top, 1e-4 * top);
        EXPECT_NEAR(b[2] / f[2], bottom, 1e-4 * bottom);
        for (int i = 0; i < nc; ++i) {
            EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], f[std::size_t(i)],
                        1e-4 * f[std::size_t(i)])
                << i;
            EXPECT_NEAR(d[std::size_t(i)], d0[std::size_t(i)], 2e-3 * total(f)) << i;
        }
        const double Qc = param(1, 40), Qr = param(1, 41);
        const double energy =
            stream(1).enthalpy + Qc + Qr - stream(2).enthalpy - stream(3).enthalpy;
        EXPECT_LT(std::fabs(energy), 1e-4 * (std::fabs(Qc) + std::fabs(Qr)));
        const std::vector<Stage> st = profile(1);
        ASSERT_EQ(st.size(), 12u);
        expectHolds(evaluateMesh(st, {.feeds = {{6, stream(1)}},
                                      .totalCondenser = c.condenser == 0,
                                      .distillate = stream(2),
                                      .Qc = Qc,
                                      .Qr = Qr}),
                    what);
        for (std::size_t j = 1; j < st.size(); ++j)
            EXPECT_GT(st[j].T, st[j - 1].T) << "stage " << j + 1;
    }
}

// A high-purity distillate: propane, n-butane, n-pentane (ids 4, 6, 34) fed 20 R above their dew
// point at 110 psia to stage 5 of 10 (total condenser at 100 psia), with and without a liquid
// draw of 5 lbmol/h from stage 3, solved first for a reflux ratio of 10 and bottoms of 70
// lbmol/h, then for that answer's propane fraction of the distillate (about 0.975) and the same
// bottoms. With the draw the start took the distillate as the feed less the bottoms (30 lbmol/h,
// more propane than the feed holds at that purity), leaving the draw out; without it the first
// inside loop found no reflux that met the fraction on the start's local models and drove the
// reflux ratio to thousands: the outside loop never met the fraction. Both runs go through
// "VQ5 /R"; the second comes back to the first's column (reflux ratio 10, its products), meets
// the fraction, and holds every stage equation with the job's models and the overall balances.
// The simultaneous-correction column given the same targets on a copy of the feed gives the
// same products (without the draw its steps from its start diverged: it is now solved first for
// its start's reflux ratio, then for the fraction).
TEST_F(TowerJob, HighPurityDistillateWithAndWithoutASideDraw)
{
    for (const char* model : {"3 3", "9 5"})
        for (const bool draw : {true, false}) {
            SCOPED_TRACE(std::string(model) + (draw ? ", side draw" : ""));
            const std::string feed = " T 648.2 P 110 flows 30 40 30\n";
            const std::string head =
                std::string("components 4 6 34\nmodel ") + model + "\nstream 1" + feed +
                "stream 5" + feed + "unit 1 TOWR in 1 out 2 3" + (draw ? " 4" : "") +
                " set 2=10 3=5 12=100 13=5 14=5 15=0 21=4 22=70 " + (draw ? "8=3 28=-2 32=5 " : "");
            open(head + "16=1 17=10\n");
            ASSERT_EQ(runVq5(), 0) << m_output;
            ASSERT_EQ(status(1), 0.0);
            const auto f = flows(stream(1)), d0 = flows(stream(2));
            const double xD = d0[0] / total(d0);
            ASSERT_GT(xD, 0.97);
            char set[300];
            std::snprintf(set, sizeof set, "16=6 17=%.9g 18=1 19=1\n", xD);
            std::snprintf(set + std::strlen(set), sizeof set - std::strlen(set),
                          "unit 2 SCDS in 5 out 6 7%s set 2=10 3=5 8=0 24=5 25=5 34=100 %s10=6 "
                          "11=%.9g 12=1 13=4 14=70\n",
                          draw ? " 8" : "", draw ? "16=3 17=5 106=-2 110=5 " : "", xD);
            open(head + set);
            EXPECT_EQ(runVq5(), 0) << m_output;
            ASSERT_EQ(status(1), 0.0) << m_output;
            const auto d = flows(stream(2)), b = flows(stream(3));
            const auto w = draw ? flows(stream(4)) : std::vector<double>(std::size_t(nc), 0.0);
            EXPECT_NEAR(d[0] / total(d), xD, 1e-4 * xD);
            EXPECT_NEAR(total(b), 70.0, 70.0 * 1e-4);
            EXPECT_NEAR(total(w), draw ? 5.0 : 0.0, 5.0 * 1e-4);
            EXPECT_NEAR(param(1, 110), 10.0, 10.0 * 2e-3);
            for (int i = 0; i < nc; ++i) {
                const std::size_t u = std::size_t(i);
                EXPECT_NEAR(d[u] + b[u] + w[u], f[u], 1e-4 * total(f)) << i;
                EXPECT_NEAR(d[u], d0[u], 1e-3 * total(f)) << i;
            }
            const double Qc = param(1, 40), Qr = param(1, 41);
            const double energy = stream(1).enthalpy + Qc + Qr - stream(2).enthalpy -
                                  stream(3).enthalpy - (draw ? stream(4).enthalpy : 0.0);
            EXPECT_LT(std::fabs(energy), 1e-4 * (std::fabs(Qc) + std::fabs(Qr)));
            const std::vector<Stage> st = profile(1);
            ASSERT_EQ(st.size(), 10u);
            Sides sides {.feeds = {{5, stream(1)}},
                         .totalCondenser = true,
                         .distillate = stream(2),
                         .Qc = Qc,
                         .Qr = Qr};
            if (draw)
                sides.liquidDraws = {{3, stream(4)}};
            expectHolds(evaluateMesh(st, sides), model);
            // The other column type.
            ASSERT_EQ(status(2), 0.0) << m_output;
            const auto ds = flows(stream(6));
            for (int i = 0; i < nc; ++i)
                EXPECT_NEAR(ds[std::size_t(i)], d[std::size_t(i)], 1e-3 * total(f)) << i;
        }
}

TEST_F(TowerJob, StatusOfInputThatGivesNoTowerAndOfWarnings)
{
    // One stage; a target mode that no stage has (18); three
    // targets for two free balances; a feed below the top pressure (warning 707, solved).
    struct Case
    {
        const char* set;
        double status;
        float stages = 0.0f; ///< above 0: written into the record as an edit leaves it
    };
    for (const Case& c :
         {Case {"2=10 3=1 12=400 16=1 17=2.5 21=4 22=70", -1868.0, 1.0f},
          Case {"2=10 3=5 12=400 15=1 16=1 17=2.5 21=-1 50=3 51=18 52=500", -715.0},
          Case {"2=10 3=5 12=400 15=1 16=1 17=2.5 21=4 22=70 50=3 51=1 52=600", -1868.0},
          Case {"2=10 3=5 12=420 15=1 16=1 17=2.5 21=4 22=70", 707.0}}) {
        open(std::string("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                         "unit 1 TOWR in 1 out 2 3 set ") +
             c.set + "\n");
        if (c.stages > 0.0f) {
            EBUFFER e;
            Get_Unit_Rec(&e, 1);
            e.params[1] = c.stages;
            Put_Unit_Rec(&e, 1);
        }
        run();
        EXPECT_EQ(status(1), c.status) << c.set;
        talk_shutdown();
        m_open = false;
    }
}

// Targets a tower cannot meet fail naming the target: refused before any iteration where the
// feed rules them out by balance (100 lbmol/h of half propane, half n-butane: a propane flow of
// 60, products of 60 and 60, a condenser at 700 R over a reboiler at 600 R), named with the value
// the last profile reached where only the solve finds them out (propane at 0.999 in the top
// product of a column of 4 stages at 150 psia: its last profile holds less, and more than the
// feed's 0.5).
TEST_F(TowerJob, TargetsItCannotMeetAreNamedWithWhatTheFeedOrTheLastProfileGives)
{
    const struct
    {
        const char* what;
        const char* set;
        double status;
        const char* says;
    } cases[] = {
        {"component flow above its feed", "2=10 3=5 16=5 17=60 18=1 21=4 22=50", -1802.0,
         "Tower 1: the top component flow of 60 lbmol/h asked is above the 50 lbmol/h of it fed"},
        {"products above the feed", "2=10 3=5 16=4 17=60 21=4 22=60", -1802.0,
         "Tower 1: the top and bottom product rates of 60 lbmol/h and 60 lbmol/h asked are more "
         "than the 100 lbmol/h fed"},
        // (The temperatures in the job's units: 700 R is 240.33 F, 600 R 140.33 F.)
        {"condenser above the reboiler", "2=10 3=5 16=3 17=700 21=3 22=600", -1802.0,
         "Tower 1: the top temperature of 240.33 F asked is at or above the bottom temperature "
         "of 140.33 F asked"},
        {"purity on too few stages", "2=4 3=2 16=6 17=0.999 18=1 21=4 22=50", -1868.0,
         "Tower 1: the top mole fraction of 0.999 asked, where the last trial profile (no "
         "solution) gave the top product "},
        // A side draw of 150 lbmol/h of liquid from the 100 fed, and one of 30 that with the
        // products' 40 and 40 takes more than it: refused before any iteration.
        {"a side draw above the feed", "2=10 3=5 8=3 16=1 17=3 21=4 22=40 28=-2 32=150 out 4",
         -1802.0,
         "Tower 1: side draw 1 (the liquid of stage 3) rate of 150 lbmol/h asked is at or above "
         "the 100 lbmol/h fed"},
        {"side draws and products above the feed",
         "2=10 3=5 8=3 16=4 17=40 21=4 22=40 28=-2 32=30 out 4", -1802.0,
         "Tower 1: the side draws' rates of 30 lbmol/h asked with the product rates asked take "
         "the 100 lbmol/h fed or more"},
        // 50 lbmol/h of liquid drawn from stage 3, where a distillate of 10 at a reflux ratio of
        // 3 passes some 30 down: the draw is named with what its last profile gave.
        {"a side draw its stage cannot give", "2=10 3=5 8=3 16=1 17=3 21=4 22=40 28=-2 32=50 out 4",
         0.0,
         "Tower 1: side draw 1 (the liquid of stage 3) rate of 50 lbmol/h asked, where the last "
         "trial profile (no solution) gave the draw "},
        // 5000 times the liquid stage 5 passes on, drawn as its liquid, where the products
        // leave 60 to draw: the stages below run dry; the ratio, known from the stage's flows
        // and not the draw's outlet, is named with the value asked.
        {"a draw ratio the stage cannot give",
         "2=20 3=10 8=5 16=4 17=20 21=4 22=20 28=-1 32=5000 out 4", 0.0,
         "Tower 1: side draw 1 (the liquid of stage 5) draw ratio of 5000 asked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TowerOutlets t(c.set);
        open("components 3 4\nmodel 3 3\nstream 1 T 560 P 160 flows 50 50\nunit 1 TOWR in 1 out " +
             t.outs + " set 12=150 14=5 15=0 " + t.set + "\n");
        EXPECT_EQ(runVq5(), 1) << m_output;
        if (c.status != 0.0)
            EXPECT_EQ(status(1), c.status) << m_output;
        else
            EXPECT_LT(status(1), 0.0) << m_output;
        const std::size_t at = m_output.find(c.says);
        ASSERT_NE(at, std::string::npos) << m_output;
        if (c.status == -1868.0) {
            const double reached =
                std::strtod(m_output.c_str() + at + std::strlen(c.says), nullptr);
            EXPECT_GT(reached, 0.5);
            EXPECT_LT(reached, 0.999);
        }
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_TRUE(streamNotCalculated(stream(3)));
        talk_shutdown();
        m_open = false;
    }
}

// A target on a component the feed does not carry (here the third, none or 1e-20 of 100 lbmol/h
// fed) is 0 of 0: any profile would "meet" it, so it is refused by name before any iteration,
// whatever its mode: a recovery, a fraction over a range, a ratio, a side draw's fraction of it.
TEST_F(TowerJob, TargetsOnAComponentTheFeedDoesNotCarryAreRefused)
{
    const struct
    {
        const char* what;
        const char* flows;
        const char* set;
        const char* says;
    } cases[] = {
        {"top recovery", "50 50 0", "16=7 17=0.98 18=3 21=4 22=50",
         "Tower 1: the top recovery of 0.98 asked is on "},
        {"bottom mole fraction over a range", "50 50 1e-20", "16=1 17=3 21=6 22=0.5 23=3 24=3",
         "Tower 1: the bottom mole fraction of 0.5 asked is on "},
        {"top ratio of a missing component", "50 50 0", "16=9 17=2 18=1 19=3 21=4 22=50",
         "Tower 1: the top component ratio of 2 asked is on "},
        {"side draw fraction of a missing component", "50 50 0",
         "8=3 16=1 17=3 21=4 22=40 28=-4 32=0.1 36=3 out 4",
         "Tower 1: side draw 1 (the liquid of stage 3) target of 0.1 asked is on "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TowerOutlets t(c.set);
        open(std::string("components 3 4 5\nmodel 3 3\nstream 1 T 560 P 160 flows ") + c.flows +
             "\nunit 1 TOWR in 1 out " + t.outs + " set 2=10 3=5 12=150 14=5 15=0 " + t.set + "\n");
        EXPECT_EQ(runVq5(), 1) << m_output;
        EXPECT_EQ(status(1), -1802.0) << m_output;
        const std::size_t at = m_output.find(c.says);
        ASSERT_NE(at, std::string::npos) << m_output;
        EXPECT_NE(m_output.find("which the feeds do not carry", at), std::string::npos) << m_output;
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_TRUE(streamNotCalculated(stream(3)));
        talk_shutdown();
        m_open = false;
    }
}

// A tower's side-draw target printed against what the draw reached: 10 times the liquid that
// stage 5 passes on, drawn as liquid. The report's profile prints the ratio asked and the one
// reached, and the draw's outlet over the liquid the stage passes on (the profile's record of
// stage 5) gives the same by hand.
TEST_F(TowerJob, SideDrawTargetIsPrintedAgainstWhatTheDrawReached)
{
    open("components 124 125\nmodel 8 7\nstream 1 T 600 P 20 flows 60 40\n"
         "unit 1 TOWR in 1 out 2 3 4 set 2=15 3=8 8=5 12=15 14=3 15=0 16=1 17=3 21=4 22=35 "
         "28=-1 32=10\nreport streams all units all\n");
    ASSERT_EQ(runVq5(), 0) << m_output;
    EXPECT_EQ(status(1), 0.0);
    std::string doc;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/TWR.doc", doc));
    const std::string says = "Side draw 1 (stage 5) target kind -1: 10 asked, ";
    const std::size_t at = doc.find(says);
    ASSERT_NE(at, std::string::npos) << doc;
    const double reached = std::strtod(doc.c_str() + at + says.size(), nullptr);
    EXPECT_NEAR(reached, 10.0, 1e-3);
    const std::vector<Stage> st = profile(1);
    ASSERT_EQ(st.size(), 15u);
    double passed = 0.0;
    for (double x : st[4].l)
        passed += x;
    EXPECT_NEAR(stream(4).total_flow / passed, reached, 2e-3 * reached);
}

// A side draw of kind 0 is a vapour draw held at its rate estimate, without a target: 12 lbmol/h
// from stage 6 (parameter 44), or 8 from stage 11 (parameter 56) beside a liquid draw of 5 from
// stage 4. The draw leaves at its estimate as a vapour; the reflux ratio and the bottoms of 30
// fix the rest, so the distillate is 100 - 30 less the draws. Each component's feed (30, 40, 30)
// leaves in the products and draws, to 1e-5 of itself. A target value given to such a draw is
// not used, with a warning; without an estimate the draw would draw nothing: refused.
TEST_F(TowerJob, AKindZeroSideDrawLeavesAtItsRateEstimate)
{
    struct Case
    {
        const char* name;
        const char* draws;
        int status;                ///< VQ5's exit status
        std::vector<double> drawn; ///< the draws' flows, streams 4 on; vapour the last
        const char* says;          ///< in the run's output; nullptr: nothing asked
    };
    const Case cases[] = {
        {"DrawOne", "8=6 28=0 44=12", 0, {12.0}, nullptr},
        {"DrawTwo", "8=4 9=11 28=-2 32=5 29=0 56=8", 0, {5.0, 8.0}, nullptr},
        {"ValueUnused",
         "8=6 28=0 32=7 44=12",
         0,
         {12.0},
         "Warning: tower 1: a kind 0 side draw has no target: its value is unused."},
        {"NoEstimate",
         "8=6 28=0",
         4,
         {},
         "Error: tower 1: a side draw of kind 0 needs a rate estimate above 0."},
    };
    const double fed[3] = {30.0, 40.0, 30.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t draws = std::string(c.draws).find("9=11") != std::string::npos ? 2 : 1;
        std::string outs = "2 3";
        for (std::size_t k = 0; k < draws; ++k)
            outs += " " + std::to_string(4 + k);
        open("components propane n-butane n-pentane\nmodel PR PR\n"
             "stream 1 T 600 P 250 flows 30 40 30\nunit 1 TOWR in 1 out " +
             outs + " set 2=15 3=8 12=200 13=2 14=5 15=0 16=1 17=3 21=4 22=30 " + c.draws + "\n");
        ASSERT_EQ(runVq5(), c.status) << m_output;
        if (c.says)
            EXPECT_NE(m_output.find(c.says), std::string::npos) << m_output;
        if (c.status != 0)
            continue;
        double drawnTotal = 0.0;
        for (std::size_t k = 0; k < c.drawn.size(); ++k) {
            const SBUFFER d = stream(short(4 + k));
            EXPECT_NEAR(d.total_flow, c.drawn[k], 1e-4 * c.drawn[k]) << "draw " << k + 1;
            drawnTotal += c.drawn[k];
        }
        EXPECT_NEAR(stream(short(3 + c.drawn.size())).vapor_fraction, 1.0, 1e-6);
        EXPECT_NEAR(stream(3).total_flow, 30.0, 1e-4);
        EXPECT_NEAR(stream(2).total_flow, 70.0 - drawnTotal, 1e-3);
        for (int i = 0; i < 3; ++i) {
            double out = 0.0;
            for (short id = 2; id < short(4 + c.drawn.size()); ++id)
                out += stream(id).comp_flow[i];
            EXPECT_NEAR(out, fed[i], 1e-5 * fed[i]) << "component " << i + 1;
        }
    }
}

// A tower fed 1e-6 lbmol/h (3e-7, 3e-7, 2e-7, 2e-7 of propane to n-hexane) splitting it into
// two products of 5e-7: the report's stream table and STREAMS.CSV print every flow readable, in
// exponent form below the fixed format's last decimal (they printed 0.0000 beside enthalpies in
// exponent form), and the printed flows close the balances written out here: 1e-6 = 5e-7 + 5e-7
// overall, and each component's feed the sum of its products.
TEST_F(TowerJob, TinyFlowsArePrintedReadable)
{
    open("components propane n-butane n-pentane n-hexane\nmodel PR PR\n"
         "stream 1 T 600 P 150 flows 3e-7 3e-7 2e-7 2e-7\n"
         "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 13=2 14=5 15=0 16=1 17=2.5 21=4 "
         "22=5e-7\n");
    ASSERT_EQ(runVq5(), 0) << m_output;
    std::string doc;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/TWR.doc", doc));
    const std::size_t summary = doc.find("STREAM SUMMARY");
    ASSERT_NE(summary, std::string::npos) << doc;
    // The three cells of a row of the summary after its label.
    const auto row = [&](const std::string& label) {
        std::vector<double> cells;
        const std::size_t at = doc.find("\n" + label, summary);
        EXPECT_NE(at, std::string::npos) << label;
        if (at == std::string::npos)
            return cells;
        const char* p = doc.c_str() + at + 1 + label.size();
        for (int k = 0; k < 3; ++k) {
            char* end = nullptr;
            cells.push_back(std::strtod(p, &end));
            p = end;
        }
        return cells;
    };
    const std::vector<double> total = row("Total lbmol/h");
    ASSERT_EQ(total.size(), 3u);
    EXPECT_NEAR(total[0], 1e-6, 1e-10);
    EXPECT_NEAR(total[2], 5e-7, 5e-11);
    EXPECT_NEAR(total[1] + total[2], total[0], 1e-4 * total[0]);
    const char* names[] = {"Propane", "N-butane", "N-pentane", "N-hexane"};
    const double fed[] = {3e-7, 3e-7, 2e-7, 2e-7};
    for (int i = 0; i < 4; ++i) {
        const std::vector<double> f = row(names[i]);
        ASSERT_EQ(f.size(), 3u);
        EXPECT_NEAR(f[0], fed[i], 1e-4 * fed[i]) << names[i];
        EXPECT_NEAR(f[1] + f[2], f[0], 1e-3 * f[0]) << names[i];
        EXPECT_GT(f[1] + f[2], 0.0) << names[i];
    }
    // STREAMS.CSV's stream rows carry the same totals as numbers.
    std::string csv;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/STREAMS.CSV", csv));
    // A row's cells, a quoted cell holding its commas.
    const auto split = [](const std::string& text) {
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (char ch : text) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                cells.emplace_back();
            else
                cells.back() += ch;
        }
        return cells;
    };
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = split(line);
    const auto column = std::find(header.begin(), header.end(), "Total lbmol/h");
    ASSERT_NE(column, header.end()) << csv;
    int rows = 0;
    while (std::getline(lines, line)) {
        const std::vector<std::string> cells = split(line);
        ASSERT_GT(cells.size(), std::size_t(column - header.begin())) << csv;
        const double flow =
            std::strtod(cells[std::size_t(column - header.begin())].c_str(), nullptr);
        EXPECT_NEAR(flow, rows == 0 ? 1e-6 : 5e-7, rows == 0 ? 1e-10 : 5e-11) << line;
        ++rows;
    }
    EXPECT_EQ(rows, 3) << csv;
}

// A total condenser subcooled to 560 R (100.33 F, parameter 20): its distillate leaves at that
// temperature, and the profile's stage 1 (report and TRAYS.CSV) is what leaves the stage, not the
// bubble point of about 180 F that the solution works from, which it printed.
TEST_F(TowerJob, SubcooledCondenserStageIsPrintedAtTheTemperatureItLeaves)
{
    open("components benzene toluene\nmodel 9 5\nstream 1 T 660 P 25 flows 50 50\n"
         "unit 1 TOWR in 1 out 2 3 set 2=20 3=10 12=16 13=0.5 14=3 15=0 16=1 17=2 20=560 21=4 "
         "22=50\nreport streams all units all show profile\n");
    ASSERT_EQ(runVq5(), 0) << m_output;
    EXPECT_NEAR(stream(2).temperature, 560.0, 1e-3);
    std::string doc;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/TWR.doc", doc));
    const std::size_t at = doc.find("DISTILLATION PROFILE");
    ASSERT_NE(at, std::string::npos) << doc;
    const std::size_t row = doc.find("\n  1 ", at);
    ASSERT_NE(row, std::string::npos) << doc.substr(at, 800);
    EXPECT_NEAR(std::strtod(doc.c_str() + row + 5, nullptr), 100.33, 0.05) << doc.substr(row, 80);
    const std::size_t row2 = doc.find("\n  2 ", row);
    ASSERT_NE(row2, std::string::npos);
    EXPECT_GT(std::strtod(doc.c_str() + row2 + 5, nullptr), 175.0) << "stage 2 at its bubble point";
}

// A total condenser whose temperature is given prints its distillate liquid there: at or below
// its bubble point the liquid exists, above it the run fails naming the stream's phase. The
// distillate (about 29.4/10.3/0.3 lbmol/h of propane/n-butane/n-pentane at 190 psia) has its
// bubble point near 121 F and its dew point near 142 F by an outside Peng-Robinson calculation
// (binary parameters 0 and 0.02): 100.33 F is subcooled, 140.33 F two-phase, 240.33 F vapour.
TEST_F(TowerJob, CondenserTemperatureAboveTheBubblePointPrintsNoLiquid)
{
    const struct
    {
        double T; // the condenser's temperature [R]
        bool exists;
    } cases[] = {{560.0, true}, {600.0, false}, {700.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        open("components propane n-butane n-pentane\nmodel PR PR\n"
             "stream 1 T 620 P 200 flows 30 40 30\n"
             "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=190 13=2 14=5 15=0 16=1 17=2.5 21=4 "
             "22=60 20=" +
             std::to_string(c.T) + "\n");
        const int rc = runVq5();
        std::string summary;
        ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/ErrSum.Txt", summary)) << m_output;
        const bool named =
            summary.find("outlet stream 2 is printed all liquid at ") != std::string::npos;
        if (c.exists) {
            EXPECT_EQ(rc, 0) << m_output;
            EXPECT_NEAR(stream(2).temperature, c.T, 1e-3);
            EXPECT_EQ(float(stream(2).vapor_fraction), 0.0f);
            EXPECT_FALSE(named) << summary;
        } else {
            EXPECT_NE(rc, 0) << m_output;
            EXPECT_TRUE(named) << summary;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Free water decanted from the condenser.

/// Saturation pressure of water [psia] at T [R] by the saturation equation of the IAPWS
/// Industrial Formulation 1997 (region 4, W. Wagner et al., J. Eng. Gas Turbines Power 122
/// (2000) 150), written out here.
double waterSaturationPsia(double TRankine)
{
    constexpr double n[11] = {0,
                              0.11670521452767e4,
                              -0.72421316703206e6,
                              -0.17073846940092e2,
                              0.12020824702470e5,
                              -0.32325550322333e7,
                              0.14915108613530e2,
                              -0.48232657361591e4,
                              0.40511340542057e6,
                              -0.23855557567849,
                              0.65017534844798e3};
    const double T = TRankine / 1.8;
    const double th = T + n[9] / (T - n[10]);
    const double A = th * th + n[1] * th + n[2];
    const double B = n[3] * th * th + n[4] * th + n[5];
    const double C = n[6] * th * th + n[7] * th + n[8];
    const double pMPa = std::pow(2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C)), 4.0);
    return pMPa * 1e6 / 6894.757293168;
}

TEST(WaterSaturation, MatchesTheFormulationsCheckValues)
{
    // Computer-program verification values of the formulation: 300 K 3.53658941e-3 MPa,
    // 500 K 2.63889776 MPa, 600 K 12.3443146 MPa.
    const double psi = 1e6 / 6894.757293168;
    EXPECT_NEAR(waterSaturationPsia(300.0 * 1.8), 3.53658941e-3 * psi, 1e-7 * psi);
    EXPECT_NEAR(waterSaturationPsia(500.0 * 1.8), 2.63889776 * psi, 1e-6 * psi);
    EXPECT_NEAR(waterSaturationPsia(600.0 * 1.8), 12.3443146 * psi, 1e-5 * psi);
}

// Hydrocarbon strippers with live steam whose condensers decant the free water: the water leaves
// through the tower's third outlet. Checked from the stream records: every component's balance
// and the energy balance with the duties; the decanted water on the unit's flow file; the stage-1
// liquid holds only dissolved water; and the partial pressure of water in the stage-1 vapour is
// the vapour pressure of pure water at the stage temperature (free water present there), from
// the saturation equation above.
/// A tower whose condenser decants free water.
struct DecantCase
{
    const char* what;
    const char* job;
    bool fugacityCheck; ///< a partial condenser near atmospheric pressure at 100 F
    short feeds;        ///< feed streams 1 to feeds; the top, bottom and decant streams follow
    std::size_t stages;
    double minDecant; ///< lbmol/h
};

/// Runs the job of a case and checks its balances, its decant and stage 1.
class DecantJob : public TowerJob
{
protected:
    void check(const DecantCase& c)
    {
        SCOPED_TRACE(c.what);
        open(c.job);
        run();
        EXPECT_EQ(status(1), 0.0);
        const int water = nc - 1;
        const short topId = short(c.feeds + 1), bottomId = short(c.feeds + 2),
                    decId = short(c.feeds + 3);
        // Material: every component fed leaves by the three products.
        std::vector<double> fed(std::size_t(nc), 0.0);
        double hin = param(1, 40) + param(1, 41);
        for (short k = 1; k <= c.feeds; ++k) {
            const auto z = flowsOf(stream(k));
            for (int i = 0; i < nc; ++i)
                fed[std::size_t(i)] += z[std::size_t(i)];
            hin += stream(k).enthalpy;
        }
        const auto top = flowsOf(stream(topId)), bottom = flowsOf(stream(bottomId)),
                   dec = flowsOf(stream(decId));
        for (int i = 0; i < nc; ++i) {
            const double in = fed[std::size_t(i)];
            const double out = top[std::size_t(i)] + bottom[std::size_t(i)] + dec[std::size_t(i)];
            EXPECT_NEAR(out, in, 1e-4 * in + 1e-6) << "component " << i;
        }
        // The decant is water only, liquid at the condenser. (The rest of the steam leaves with
        // the top vapour and, condensed on the bottom stage that it heats, with the bottoms.)
        for (int i = 0; i < nc; ++i)
            EXPECT_EQ(i == water ? 0.0 : dec[std::size_t(i)], 0.0) << "component " << i;
        EXPECT_GE(dec[std::size_t(water)], c.minDecant);
        const std::vector<Stage> st = profile(1);
        ASSERT_EQ(st.size(), c.stages);
        if (dec[std::size_t(water)] > 0.0) {
            EXPECT_NEAR(stream(decId).temperature, st[0].T, 0.01);
            EXPECT_EQ(stream(decId).vapor_fraction, 0.0f);
        }
        // Energy: feeds and duties give the three products' enthalpy.
        const double hout =
            stream(topId).enthalpy + stream(bottomId).enthalpy + stream(decId).enthalpy;
        EXPECT_LT(param(1, 40), 0.0);
        EXPECT_NEAR(hout, hin, 1e-4 * std::fabs(hin) + 1.0);
        // The unit's flow file: one decant, its rate as the outlet's.
        std::FILE* m = KVDIRfopen(1, "M", "r");
        ASSERT_NE(m, nullptr);
        char line[200];
        ASSERT_NE(std::fgets(line, sizeof line, m), nullptr);
        int counts[5] = {};
        ASSERT_EQ(std::sscanf(line, "%3d%3d%3d%3d%3d", &counts[0], &counts[1], &counts[2],
                              &counts[3], &counts[4]),
                  5);
        EXPECT_EQ(counts[4], 1);
        for (int k = 0; k < 3; ++k)
            ASSERT_NE(std::fgets(line, sizeof line, m), nullptr);
        double rate = 0;
        EXPECT_EQ(std::sscanf(line, "%lf", &rate), 1);
        std::fclose(m);
        EXPECT_NEAR(rate, dec[std::size_t(water)], 1e-3 * rate);
        // The report's profile prints the decanted water under the condenser's line, and the
        // condenser closes by hand over its printed flows (no feed on stage 1): the vapour from
        // stage 2 leaves as reflux, top product and free water.
        REPORT_SET r;
        set_report_defaults(&r);
        std::string report;
        ASSERT_TRUE(tav::readFile(tav::writeReport(r, false), report));
        const std::vector<tav::test::ProfileRow> rows =
            tav::test::profileRows(report, "DISTILLATION PROFILE");
        ASSERT_EQ(rows.size(), c.stages) << report;
        char waterLine[64];
        std::snprintf(waterLine, sizeof waterLine, "free water %10.2f", dec[std::size_t(water)]);
        if (dec[std::size_t(water)] > 0.0)
            EXPECT_NE(rows[0].extra.find(waterLine), std::string::npos) << report;
        ASSERT_TRUE(rows[0].liquid && rows[0].product && rows[1].vapour) << report;
        EXPECT_NEAR(*rows[0].liquid + *rows[0].product + dec[std::size_t(water)], *rows[1].vapour,
                    0.02);
        // Stage 1's hydrocarbon liquid holds dissolved water only (well below 1 %).
        const double L1 = total(st[0].l);
        EXPECT_LT(st[0].l[std::size_t(water)] / L1, 0.01);
        if (c.fugacityCheck) {
            // Free water on stage 1: y(water) P = the vapour pressure of pure water at T (the
            // vapour's fugacity coefficient is 1 within 0.5 % at 25 psia and 100 F).
            const double yw = st[0].v[std::size_t(water)] / total(st[0].v);
            EXPECT_NEAR(yw * st[0].P, waterSaturationPsia(st[0].T),
                        0.02 * waterSaturationPsia(st[0].T));
            EXPECT_NEAR(st[0].T, 560.0, 0.05);
        }
        talk_shutdown();
        m_open = false;
    }
};

// A total condenser decanting free water (15 = 2, the job's free-water option) on an alkane
// column: the water decanted leaves through the third outlet, and the reflux returns only the
// water its hydrocarbon liquid dissolves. By hand: the water balance (feed 10 = top + bottom +
// decant); the reflux (stage 1's printed liquids) at reflux ratio 2 holds twice the top
// product's water, as the top product has its composition; that water is dissolved, at the
// published solubility of water in n-hexane and n-heptane at 75-80 C (0.3-0.8 mol %; between
// 0.1 and 1.2 mol % here); and the tray compositions print no second liquid of it: under a
// twentieth of stage 1's water (its free water was printed returning with the reflux, 99 % of
// the water as "Liquid 2", where the liquid's own flash set the dissolved water apart).
TEST_F(TowerJob, FreeWaterDecantedAtATotalCondenserDoesNotReturnWithTheReflux)
{
    open("components water n-hexane n-heptane n-octane\nmodel PR PR\nthreephase freewater\n"
         "stream 1 T 200F P 30 flows 10 30 30 30\n"
         "unit 1 TOWR in 1 out 2 3 4 set 2=12 3=6 12=20 14=3 15=2 16=1 17=2.0 21=4 22=45\n"
         "report streams all units all show profile traycompositions\n");
    ASSERT_EQ(runVq5(), 0) << m_output;
    const auto top = flowsOf(stream(2)), bottom = flowsOf(stream(3)), dec = flowsOf(stream(4));
    EXPECT_NEAR(top[0] + bottom[0] + dec[0], 10.0, 1e-4);
    EXPECT_GT(dec[0], 9.0);
    EXPECT_GE(dec[0] / stream(4).total_flow, 0.999);
    const double dissolved = top[0] / stream(2).total_flow;
    EXPECT_GT(dissolved, 1e-3);
    EXPECT_LT(dissolved, 1.2e-2);
    std::string doc;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/TWR.doc", doc));
    const std::size_t table = doc.find("TRAY COMPOSITIONS");
    ASSERT_NE(table, std::string::npos) << doc;
    const std::size_t stage = doc.find("Stage 1 ", table);
    ASSERT_NE(stage, std::string::npos) << doc.substr(table, 800);
    const std::size_t row = doc.find("Water", stage);
    ASSERT_NE(row, std::string::npos) << doc.substr(stage, 800);
    double vapour = -1, liquid1 = -1, liquid2 = -1;
    ASSERT_EQ(std::sscanf(doc.c_str() + row + 5, "%lf %lf %lf", &vapour, &liquid1, &liquid2), 3)
        << doc.substr(row, 80);
    EXPECT_NEAR(liquid1 + liquid2, 2.0 * top[0], 0.01 * top[0]) << doc.substr(stage, 600);
    EXPECT_LT(liquid2, 0.05 * (liquid1 + liquid2)) << doc.substr(stage, 600);
}

// A total condenser decanting free water whose liquid is subcooled (20 = 590 R, 130.33 F, and
// 559.67 R, 100 F; its bubble point is about 142 F): the decanter splits the liquids at that
// temperature, where the hydrocarbon liquid dissolves less water than at its bubble point. The
// distillate then holds no more water than the job's own three-phase drum leaves in it at the
// condenser's temperature and pressure (split there at the bubble point, the drum freed 20 % of
// the distillate's water at 130 F, and the tower's own judge refused the 100 F condenser). By
// hand besides: the water balance, 20 lbmol/h fed = distillate + bottoms + decant; the colder
// the condenser, the less water the distillate keeps.
TEST_F(TowerJob, SubcooledDecantingCondenserSplitsTheWaterAtItsOwnTemperature)
{
    const char* head = "components n-hexane toluene water\nmodel SRK SRK\n";
    double kept = 1.0;
    for (const char* cold : {"590", "559.67"}) {
        SCOPED_TRACE(cold);
        open(std::string(head) +
             "stream 1 T 150F P 16 flows 40 40 20\n"
             "unit 1 TOWR in 1 out 2 3 4 set 2=15 3=8 12=14.7 14=2 15=2 16=1 17=3 20=" +
             cold + " 21=4 22=40\n");
        ASSERT_EQ(runVq5(), 0) << m_output;
        const auto top = flowsOf(stream(2)), bottom = flowsOf(stream(3)), dec = flowsOf(stream(4));
        EXPECT_NEAR(top[2] + bottom[2] + dec[2], 20.0, 1e-4);
        EXPECT_NEAR(stream(2).temperature, std::atof(cold), 0.01);
        EXPECT_LT(top[2], kept);
        kept = top[2];
        char drum[200];
        std::snprintf(drum, sizeof drum,
                      "stream 1 T %s P 14.7 flows %.6f %.6f %.6f\n"
                      "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=%s 4=14.7\n",
                      cold, top[0], top[1], top[2], cold);
        open(std::string(head) + drum);
        ASSERT_EQ(runVq5(), 0) << m_output;
        // The drum's water liquid: what of the distillate's water is free water there.
        EXPECT_LT(flowsOf(stream(4))[2], 0.03 * top[2]) << m_output;
    }
}

// Side draws whose target is the liquid's or the vapour's TBP or ASTM D86 temperature at 50 %
// (kinds -8, -9, 9): taken and met. Drawn at 20 lbmol/h from stage 4 of this column, the liquid
// prints a TBP 50 % point of 95.1 F and a D86 one of 96.8 F, the vapour a D86 one of 82.6 F;
// asked for them, the tower finds the draw again. Outside values: the liquid draw is mostly
// n-pentane, so its 50 % points lie near its normal boiling point (36.07 C, 96.9 F); the vapour
// draw, pentane with a quarter of n-butane, between the two normal boiling points (-0.5 C,
// 31.1 F, and 96.9 F).
TEST_F(TowerJob, SideDrawTemperatureTargetsAreMet)
{
    const struct
    {
        int kind;
        double target, low, high; // R
    } cases[] = {{-8, 554.77, 90.9 + 459.67, 102.9 + 459.67},
                 {-9, 556.47, 90.9 + 459.67, 102.9 + 459.67},
                 {9, 542.27, 31.1 + 459.67, 96.9 + 459.67}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        open("components n-butane n-pentane n-hexane\nmodel SRK SRK\n"
             "stream 1 T 150F P 40 flows 30 40 30\n"
             "unit 1 TOWR in 1 out 2 3 4 set 2=12 3=6 8=4 12=30 14=2 15=0 16=1 17=3 21=4 22=40 "
             "28=" +
             std::to_string(c.kind) + " 32=" + std::to_string(c.target) +
             " 44=20\n"
             "report show curves\n");
        ASSERT_EQ(runVq5(), 0) << m_output;
        const SBUFFER d = stream(4);
        const double total = d.total_flow;
        EXPECT_GT(total, 5.0);
        EXPECT_GT(flowsOf(d)[1] / total, 0.5);
        float flows[200];
        std::memcpy(flows, d.comp_flow, sizeof flows);
        // The target met by the draw as printed, and near the boiling point of the cut's main
        // component.
        float reached = 0.0f;
        if (c.kind == -8)
            tbp(flows, 50.0, 0, &reached);
        else
            d86(flows, 50.0, &reached);
        EXPECT_NEAR(reached, c.target, 0.5);
        EXPECT_GT(reached, c.low);
        EXPECT_LT(reached, c.high);
    }
}

// A stripper given 2 lbmol/h of steam: every stage's vapour holds less water than a gas over
// free water there, so the condenser is the one place free water forms.
TEST_F(DecantJob, SteamStripperDecantsFreeWaterFromTheCondenser)
{
    check({"stripper, partial condenser at 100 F",
           "components 6 53 66 70 62\nmodel 3 3\n"
           "stream 1 T 760 P 30 flows 5 30 40 25 0\n"
           "stream 2 T 810 P 40 flows 0 0 0 0 2\n"
           "unit 1 TOWR in 1 2 out 3 4 5 set 2=8 3=2 4=8 12=25 13=1 14=3 15=3 16=3 17=560 "
           "21=0\n",
           true, 2, 8, 1.0});
}

// A deethaniser whose job holds water: a trace fed is decanted, none fed gives none. The trace,
// 0.1 lbmol/h in the 105 lbmol/h of vapour rising from stage 2 (y 0.00095 at 78 F and 400 psia),
// is less than a gas holds over free water there (about 0.46 psia / 400 psia = 0.00115).
TEST_F(DecantJob, DeethaniserDecantsTheWaterItIsFed)
{
    const DecantCase cases[] = {
        {"deethaniser with a trace of water",
         "components 2 3 4 6 62\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30 0.1\n"
         "unit 1 TOWR in 1 out 2 3 4 set 2=10 3=5 12=400 15=3 16=1 17=2.5 21=4 22=70\n",
         false, 1, 10, 0.05},
        {"deethaniser without water fed",
         "components 2 3 4 6 62\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30 0\n"
         "unit 1 TOWR in 1 out 2 3 4 set 2=10 3=5 12=400 15=3 16=1 17=2.5 21=4 22=70\n",
         false, 1, 10, 0.0},
    };
    for (const DecantCase& c : cases)
        check(c);
}

// The steam stripper above run as a user runs it ("VQ5 /R"), its steam fed as stream 2: the
// partial condenser at 100 F decanting its 2 lbmol/h through its outlet, and a total condenser
// at reflux ratio 1 given 15 lbmol/h that decants nothing (the water leaves in the products).
// Each run ends normally and its report's overall balance closes: the water out (products and
// decant) is the steam fed, and the totals in and out agree. The decanting tower without an
// outlet for its water is refused by the data check, by name, before anything is calculated:
// its water would leave into no printed stream.
TEST_F(DecantJob, DecantedWaterLeavesThroughItsOwnStreamInTheOverallBalance)
{
    const std::string feeds = "components 6 53 66 70 62\nmodel 3 3\n"
                              "stream 1 T 760 P 30 flows 5 30 40 25 0\n"
                              "stream 2 T 810 P 40 flows 0 0 0 0 ";
    const std::string partial = " set 2=8 3=2 4=8 12=25 13=1 14=3 15=3 16=3 17=560 21=0";
    const std::string totalCondenser = " set 2=8 3=2 4=8 12=25 13=1 14=3 15=0 16=1 17=1 21=0";
    const struct
    {
        const char* what;
        std::string unit;
        bool decanting; ///< the tower decants water
        bool decantOut; ///< through its third outlet
        double steam;   ///< lbmol/h
    } cases[] = {
        {"decant through stream 5", "out 3 4 5" + partial, true, true, 2.0},
        {"decant without a stream", "out 3 4" + partial, true, false, 2.0},
        {"no decanter", "out 3 4" + totalCondenser, false, false, 15.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(feeds + std::to_string(int(c.steam)) + "\nunit 1 TOWR in 1 2 " + c.unit +
             "\nreport streams all units all\n");
        if (c.decanting && !c.decantOut) {
            EXPECT_EQ(runVq5(), 4) << m_output;
            EXPECT_NE(m_output.find("Error: tower 1 decants free water but has no outlet stream "
                                    "for it."),
                      std::string::npos)
                << m_output;
            EXPECT_EQ(m_output.find("ran to completion"), std::string::npos) << m_output;
            talk_shutdown();
            m_open = false;
            continue;
        }
        ASSERT_EQ(runVq5(), 0) << m_output;
        EXPECT_EQ(status(1), 0.0);
        std::string doc;
        ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/TWR.doc", doc));
        EXPECT_EQ(doc.find("not closed"), std::string::npos) << doc;
        // The decant of the unit's flow file: its rate after the counts and three head lines.
        double decant = 0.0;
        if (std::FILE* m = KVDIRfopen(1, "M", "r")) {
            char line[200];
            int counts[5] = {};
            if (std::fgets(line, sizeof line, m) &&
                std::sscanf(line, "%3d%3d%3d%3d%3d", &counts[0], &counts[1], &counts[2], &counts[3],
                            &counts[4]) == 5 &&
                counts[4] == 1)
                for (int k = 0; k < 3 && std::fgets(line, sizeof line, m); ++k)
                    (void)std::sscanf(line, "%lf", &decant);
            std::fclose(m);
        }
        const int water = nc - 1;
        double products = 0.0;
        for (short id = 3; id <= (c.decantOut ? 5 : 4); ++id)
            products += stream(id).comp_flow[water];
        if (c.decanting) {
            EXPECT_GT(decant, 0.5) << "the condenser decants water";
            if (c.decantOut) {
                EXPECT_NEAR(stream(5).comp_flow[water], decant, 1e-3 * decant);
            }
        } else {
            EXPECT_EQ(decant, 0.0);
        }
        const double out = products + (c.decantOut ? 0.0 : decant);
        EXPECT_NEAR(out, c.steam, 1e-3) << "the water fed as steam leaves";
        // The report's totals (lbmol/h, lb/h): 100 lbmol/h of hydrocarbons and the steam.
        const std::regex total(R"( Total +([-0-9.e+]+) +([-0-9.e+]+) +([-0-9.e+]+) +([-0-9.e+]+))");
        std::smatch t;
        ASSERT_TRUE(std::regex_search(doc, t, total)) << doc;
        EXPECT_NEAR(std::stod(t[1]), 100.0 + c.steam, 1e-3);
        EXPECT_NEAR(std::stod(t[2]), 100.0 + c.steam, 1e-3);
        EXPECT_NEAR(std::stod(t[4]), std::stod(t[3]), 1e-4 * std::stod(t[3]));
        talk_shutdown();
        m_open = false;
    }
}

// Towers that decant free water from their condenser alone, whose vapour carries water up
// through stages too cold to hold it: water fed below a cold rectifying section, and strippers
// whose steam condenses on their stages. Free water forms on such a stage, which the tower does
// not decant; each run fails naming the stage, its outlets not calculated. The stage named is
// judged here from the warning's own figures against the saturation equation above: the water's
// partial pressure y P lies well above water's saturation pressure at the stage's temperature.
TEST_F(DecantJob, StagesWhereFreeWaterFormsFailTheTowerByName)
{
    const struct
    {
        const char* what;
        const char* job;
        short top; ///< the top product's stream
    } cases[] = {
        {"water fed below a rectifying section at 135 F, 100 psia",
         "components 62 6 34\nmodel 3 3\nstream 1 T 620 P 200 flows 20 40 40\n"
         "unit 1 TOWR in 1 out 2 3 4 set 2=10 3=5 12=100 14=5 15=2 16=1 17=2 21=4 22=50\n",
         2},
        {"deethaniser fed 1 lbmol/h of water, 400 psia",
         "components 2 3 4 6 62\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30 1\n"
         "unit 1 TOWR in 1 out 2 3 4 set 2=10 3=5 12=400 15=3 16=1 17=2.5 21=4 22=70\n",
         2},
        {"stripper given 15 lbmol/h of steam, partial condenser",
         "components 6 53 66 70 62\nmodel 3 3\nstream 1 T 760 P 30 flows 5 30 40 25 0\n"
         "stream 2 T 810 P 40 flows 0 0 0 0 15\n"
         "unit 1 TOWR in 1 2 out 3 4 5 set 2=8 3=2 4=8 12=25 13=1 14=3 15=3 16=3 17=560 21=0\n",
         3},
        {"stripper given 15 lbmol/h of steam, total condenser",
         "components 53 66 70 62\nmodel 3 3\nstream 1 T 760 P 30 flows 30 40 25 0\n"
         "stream 2 T 810 P 40 flows 0 0 0 15\n"
         "unit 1 TOWR in 1 2 out 3 4 5 set 2=8 3=2 4=8 12=25 13=1 14=3 15=2 16=1 17=1 21=0\n",
         3},
    };
    const std::regex named(R"(Tower 1: the vapour of stage (\d+) holds a water fraction of )"
                           R"(([0-9.e+-]+), [0-9.e+-]+ times the ([0-9.e+-]+) a gas holds over )"
                           R"(free water at its ([0-9.e+-]+) R and ([0-9.e+-]+) psia: free water )"
                           R"(forms on the stage, and the tower decants water only on stage 1\.)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(std::string(c.job) + "report streams all units all\n");
        EXPECT_EQ(runVq5(), 1) << m_output;
        EXPECT_EQ(status(1), -5804.0);
        std::string summary;
        ASSERT_TRUE(tav::readFile(m_home.path() + "/jobs/TWR/ErrSum.Txt", summary));
        EXPECT_NE(summary.find("Error: a stage's vapour holds water beyond saturation; not "
                               "calculated."),
                  std::string::npos)
            << summary;
        EXPECT_EQ(summary.find("did not converge"), std::string::npos) << summary;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(summary, m, named)) << summary;
        const int stage = std::stoi(m[1]);
        const double yw = std::stod(m[2]), T = std::stod(m[4]), P = std::stod(m[5]);
        EXPECT_GT(stage, 1);
        EXPECT_GT(yw * P, 1.2 * waterSaturationPsia(T))
            << "stage " << stage << ": y P " << yw * P << " psia";
        // The water fraction a gas holds over free water, as printed: the saturation pressure
        // over the pressure, raised by the gas's non-ideality (at 400 psia and 77 F by 16 %: the
        // published water content of natural gas there, about 63 lb/MMscf, is y = 0.00133).
        const double ideal = waterSaturationPsia(T) / P;
        EXPECT_GE(std::stod(m[3]), 0.99 * ideal);
        EXPECT_LE(std::stod(m[3]), 1.2 * ideal);
        EXPECT_TRUE(streamNotCalculated(stream(c.top)));
        talk_shutdown();
        m_open = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Published worked problem: C.J. Geankoplis, "Transport Processes and Separation Process
// Principles", 4th ed., Example 11.4-1: 100 kg mol/h of 45 mol% benzene, 55 mol% toluene, liquid
// at its boiling point (366.7 K in the book), distilled at 101.3 kPa to a distillate of 95 mol%
// benzene and bottoms of 10 mol% benzene with a reflux ratio of 4; D = 41.2, W = 58.8 kg mol/h;
// the McCabe-Thiele construction needs 7.6 theoretical steps (the reboiler one of them) with a
// total condenser. Flows here in lbmol/h (the ratios are the same). With R = 4 and W = 58.8
// given and the feed on the fourth step (chosen here), a column of seven equilibrium steps below
// the total condenser must fall short of both purities and one of eight steps must meet both (the
// printed step count read to one decimal).
TEST_F(TowerJob, BenzeneTolueneMeetsTheWorkedProblemBetweenSevenAndEightSteps)
{
    struct Result
    {
        double xD = 0, xW = 0;
    };
    auto solve = [&](int steps, int feedStep) {
        open(std::string(
                 "components 124 125\nmodel 3 3\nstream 1 T 366.7K P 101.325kPa flows 45 55\n"
                 "unit 1 TOWR in 1 out 2 3 set 2=") +
             std::to_string(steps + 1) + " 3=" + std::to_string(feedStep + 1) +
             " 12=14.696 15=0 16=1 17=4 21=4 22=58.8\n");
        run();
        EXPECT_EQ(status(1), 0.0) << steps << " steps";
        const auto d = flows(stream(2)), b = flows(stream(3));
        Result r {d[0] / total(d), b[0] / total(b)};
        std::printf("benzene-toluene, %d steps: xD %.4f xW %.4f\n", steps, r.xD, r.xW);
        talk_shutdown();
        m_open = false;
        return r;
    };
    const Result seven = solve(7, 4), eight = solve(8, 4);
    EXPECT_LT(seven.xD, 0.95);
    EXPECT_GT(seven.xW, 0.10);
    EXPECT_GE(eight.xD, 0.95);
    EXPECT_LE(eight.xW, 0.10);
}

// ---------------------------------------------------------------------------------------------
// The example job with the tower in place of the shortcut column: the recycle loop converges and
// the tower meets both recoveries of 98 %.
TEST_F(TowerJob, TheTowerVersionOfTheExampleMeetsItsRecoveries)
{
    std::ifstream file(TAV_SOURCE_DIR "/examples/light-ends-tower.txt");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    std::string line;
    while (std::getline(file, line))
        if (line.rfind("job ", 0) != 0)
            text << line << '\n';
    open(text.str());
    run();
    EXPECT_EQ(status(5), 0.0) << "tower status";
    const auto f = flows(stream(6)), d = flows(stream(8)), b = flows(stream(9));
    EXPECT_NEAR(d[2] / f[2], 0.98, 1e-4);
    EXPECT_NEAR(b[3] / f[3], 0.98, 1e-4);
    EXPECT_EQ(profile(5).size(), 20u);
}

// ---------------------------------------------------------------------------------------------
// The program's own check of a profile: a profile that holds passes; the same profile with one
// stage's temperature moved, one liquid flow moved, or one duty moved fails on that stage.
TEST_F(TowerJob, ProfileCheckFindsTheStageThatDoesNotHold)
{
    open(Deethaniser);
    run();
    ASSERT_EQ(status(1), 0.0);
    const std::vector<Stage> st = profile(1);
    const SBUFFER feed = stream(1);
    tav::tower::ProfileCheckInput in;
    in.nstage = 10;
    in.nc = nc;
    in.condenser = in.reboiler = true;
    in.qcond = param(1, 40);
    in.qreb = param(1, 41);
    in.feed.assign(10, std::vector<double>(std::size_t(nc), 0.0));
    in.feed[4] = flows(feed);
    in.feedEnthalpy.assign(10, 0.0);
    in.feedEnthalpy[4] = feed.enthalpy;
    in.heat.assign(10, 0.0);
    for (const Stage& s : st) {
        in.T.push_back(s.T);
        in.P.push_back(s.P);
        in.v.push_back(s.v);
        in.l.push_back(s.l);
    }
    const auto good = tav::tower::checkProfile(in);
    EXPECT_TRUE(tav::tower::profileHolds(good))
        << good.material << " " << good.equilibrium << " " << good.enthalpy;

    auto moved = in;
    moved.T[6] += 2.0;
    auto r = tav::tower::checkProfile(moved);
    EXPECT_FALSE(tav::tower::profileHolds(r));
    EXPECT_EQ(r.worstStage, 7);

    moved = in;
    moved.l[3][2] *= 1.01;
    r = tav::tower::checkProfile(moved);
    EXPECT_FALSE(tav::tower::profileHolds(r));
    EXPECT_GT(r.material, tav::tower::MaterialTolerance);

    moved = in;
    moved.qreb *= 1.01;
    r = tav::tower::checkProfile(moved);
    EXPECT_FALSE(tav::tower::profileHolds(r));
    EXPECT_EQ(r.worstStage, 10);

    // With a Murphree efficiency below 1 the equilibrium stages of the profile no longer satisfy
    // the efficiency-corrected relation y = E K x + (1 - E) y(below).
    moved = in;
    moved.efficiency.assign(10, 1.0);
    moved.efficiency[5] = 0.7;
    r = tav::tower::checkProfile(moved);
    EXPECT_FALSE(tav::tower::profileHolds(r));
    EXPECT_EQ(r.worstStage, 6);
}

// ---------------------------------------------------------------------------------------------
// An absorber: no condenser and no reboiler, lean oil (n-decane) on stage 1 and a rich gas on
// stage 6 of 6 at 500 psia; every equation is a stage enthalpy balance. Both feeds' material and
// enthalpy leave in the two products.
TEST_F(TowerJob, AbsorberWithoutCondenserOrReboiler)
{
    open(R"(components 2 3 4 70
model 3 3
stream 1 T 540 P 510 flows 0 0 0 30
stream 2 T 540 P 510 flows 80 12 8 0
unit 1 TOWR in 1 2 out 3 4 label ABSORBER set 2=6 3=1 4=6 12=500 14=5 16=0 21=0
)");
    run();
    EXPECT_EQ(status(1), 0.0);
    const std::vector<Stage> st = profile(1);
    ASSERT_EQ(st.size(), 6u);
    const Mesh m = evaluateMesh(st, {.feeds = {{1, stream(1)}, {6, stream(2)}}});
    expectHolds(m, "absorber");
    EXPECT_EQ(param(1, 40), 0.0);
    EXPECT_EQ(param(1, 41), 0.0);
    const double in = stream(1).enthalpy + stream(2).enthalpy;
    const double out = stream(3).enthalpy + stream(4).enthalpy;
    EXPECT_NEAR(out, in, 1e-4 * std::fabs(in) + 1.0);
    // The oil takes up some propane: more than a trace, less than all.
    const double absorbed = flowsOf(stream(4))[2] / 8.0;
    EXPECT_GT(absorbed, 0.05);
    EXPECT_LT(absorbed, 0.99);
}

// ---------------------------------------------------------------------------------------------
// Cold starts over a grid of targets: one job of many towers, each with a feed of its own, written
// by tavjob and run by the program without a window ("VQ5 /R"), as a user's batch run does. Every
// tower starts from nothing but its input. Each converged profile is checked stage by stage here
// with the engine's models and against its targets; a tower asked for more bottoms than its feed
// holds must fail with the tower's own message.

/// One tower of the grid job.
struct GridTower
{
    int stages = 10, feedStage = 5;
    double reflux = 2.5, bottoms = 70.0;
    bool feasible = true;
    const char* extra = ""; ///< further unit parameters
};

/// Writes the grid job (unit k takes stream 3k - 2 and gives 3k - 1 and 3k), runs it with
/// "VQ5 /R" and returns the program's output.
std::string runGridJob(const tav::test::TempHome& home,
                       const std::vector<GridTower>& towers,
                       std::string& folder)
{
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    std::string text = "job GRID\ncomponents 2 3 4 6\nmodel 3 3\n";
    for (std::size_t k = 0; k < towers.size(); ++k) {
        const GridTower& t = towers[k];
        const int s = 3 * int(k) + 1;
        char line[400];
        std::snprintf(line, sizeof line,
                      "stream %d T 560 P 410 flows 5 25 40 30\n"
                      "unit %d TOWR in %d out %d %d set 2=%d 3=%d 12=400 13=5 14=5 15=1 16=1 "
                      "17=%g 21=4 22=%g %s\n",
                      s, int(k) + 1, s, s + 1, s + 2, t.stages, t.feedStage, t.reflux, t.bottoms,
                      t.extra);
        text += line;
    }
    const std::string file = home.writeFile("grid.txt", text);
    folder = home.makeDir("jobs") + "/GRID";
    const std::string env = "TAVRINO_HOME=\"" + home.path() + "\" ";
    const std::string write =
        env + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" + folder + "\" > /dev/null 2>&1";
    if (std::system(write.c_str()) != 0)
        return "tavjob failed";
    const std::string log = home.path() + "/grid.log";
    const std::string run =
        env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" + log + "\" 2>&1";
    (void)std::system(run.c_str());
    std::string out;
    std::ifstream in(log);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(TowerJob, EveryFeasibleTargetConvergesFromAColdStart)
{
    std::vector<GridTower> towers;
    for (double R : {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.5, 4.0, 8.0})
        for (double B : {60.0, 70.0, 80.0})
            towers.push_back({10, 5, R, B, true});
    for (double R : {1.25, 3.0, 6.0})
        towers.push_back({10, 5, R, 65.0, true});
    // The unit's damping of 0.5 (smaller inside-loop steps) reaches the same solutions.
    for (double R : {0.75, 1.25, 2.5})
        towers.push_back({10, 5, R, 75.0, true, "25=0.5"});
    // Taller columns: 40 stages fed at 20, 80 stages fed at 40.
    for (double R : {0.75, 2.5})
        towers.push_back({40, 20, R, 70.0, true});
    for (double R : {1.0, 4.0})
        towers.push_back({80, 40, R, 65.0, true});
    // More bottoms than the feed holds: no solution, refused by name before any iteration.
    towers.push_back({10, 5, 2.5, 105.0, false});

    std::string folder;
    const std::string log = runGridJob(m_home, towers, folder);
    talk_infile((folder + "/GRID").c_str());
    talk_startup();
    dbase(0, -1);
    m_open = true;
    int failed = 0;
    for (std::size_t k = 0; k < towers.size(); ++k) {
        const GridTower& t = towers[k];
        const short unit = short(k + 1), s = short(3 * k + 1);
        char name[120];
        std::snprintf(name, sizeof name, "%d stages, reflux ratio %g, bottoms %g %s", t.stages,
                      t.reflux, t.bottoms, t.extra);
        SCOPED_TRACE(name);
        if (!t.feasible) {
            EXPECT_EQ(status(unit), -1802.0);
            continue;
        }
        EXPECT_EQ(status(unit), 0.0);
        failed += status(unit) != 0.0;
        if (status(unit) != 0.0)
            continue;
        const std::vector<Stage> st = profile(unit);
        ASSERT_EQ(int(st.size()), t.stages);
        const SBUFFER feed = stream(s), top = stream(short(s + 1)), bottom = stream(short(s + 2));
        // The targets: the reflux over the vapour distillate, the bottoms flow.
        EXPECT_NEAR(total(st[0].l) / top.total_flow, t.reflux, 1e-4 * t.reflux);
        EXPECT_NEAR(bottom.total_flow, t.bottoms, 1e-4 * t.bottoms);
        const double Qc = param(unit, 40), Qr = param(unit, 41);
        const Mesh m = evaluateMesh(st, {.feeds = {{t.feedStage, feed}}, .Qc = Qc, .Qr = Qr});
        expectHolds(m, name);
        const double energy = feed.enthalpy + Qc + Qr - top.enthalpy - bottom.enthalpy;
        EXPECT_LT(std::fabs(energy), 1e-4 * (std::fabs(Qc) + std::fabs(Qr)));
        for (std::size_t j = 1; j < st.size(); ++j)
            EXPECT_GE(st[j].T, st[j - 1].T - 1e-3) << "stage " << j + 1;
    }
    EXPECT_EQ(failed, 0);
    EXPECT_NE(log.find("the bottom product rate of 105 lbmol/h asked is at or above the 100 "
                       "lbmol/h fed"),
              std::string::npos)
        << log;
}

// ---------------------------------------------------------------------------------------------
// A tower inside a recycle loop: a fifth of its bottoms goes back to the feed. After the loop's
// first pass the tower starts from its stored profile; the converged loop's tower holds stage by
// stage and the overall balance closes.
TEST_F(TowerJob, TowerInsideARecycleLoop)
{
    open(R"(components 2 3 4 6
model 3 3
stream 1 T 560 P 410 flows 5 25 40 30
unit 1 MIXE in 1 5 out 2 label MIXER
unit 2 TOWR in 2 out 3 4 label DEETHANISER set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 17=2.5 21=8 22=0.7
unit 3 DIVI in 4 out 5 6 label SPLITTER set 2=0 3=0.2 4=0.8
cut 5
)");
    run();
    EXPECT_EQ(status(2), 0.0);
    int passes = 0, last = -1;
    for (const std::string& line : tav::headlessHost().log()) {
        const auto at = line.find("converged in");
        if (at != std::string::npos && line.find("Distillation") != std::string::npos) {
            ++passes;
            last = std::atoi(line.c_str() + at + 12);
        }
    }
    EXPECT_GT(passes, 2);
    EXPECT_LE(last, 3) << "later passes start from the stored profile";
    // The tower in the loop keeps its inside-loop Jacobian for the next pass: ten equations (the
    // stage balances with the two targets in place of the end ones) by ten variables, floats.
    {
        std::FILE* h = KVDIRfopen(2, "H", "rb");
        ASSERT_NE(h, nullptr);
        std::vector<float> J(101);
        EXPECT_EQ(std::fread(J.data(), sizeof(float), J.size(), h), 100u);
        std::fclose(h);
        int nonzero = 0;
        for (std::size_t k = 0; k < 100; ++k) {
            EXPECT_TRUE(std::isfinite(J[k]));
            nonzero += J[k] != 0.0f;
        }
        EXPECT_GT(nonzero, 10);
    }
    const Mesh m = evaluateMesh(
        profile(2), {.feeds = {{5, stream(2)}}, .Qc = param(2, 40), .Qr = param(2, 41)});
    expectHolds(m, "tower in a recycle loop");
    // The flowsheet's balance closes within the recycle loop's own tolerance.
    const auto f = flowsOf(stream(1)), d = flowsOf(stream(3)), b = flowsOf(stream(6));
    for (int i = 0; i < nc; ++i)
        EXPECT_NEAR(d[std::size_t(i)] + b[std::size_t(i)], f[std::size_t(i)],
                    2e-4 * f[std::size_t(i)])
            << i;
}

// ---------------------------------------------------------------------------------------------
// Restart and estimate modes.

/// Outside iterations of the last tower calculation, from its convergence line.
int outsideIterations()
{
    for (const std::string& line : tav::headlessHost().log()) {
        const auto at = line.find("converged in");
        if (at != std::string::npos)
            return std::atoi(line.c_str() + at + 12);
    }
    return -1;
}

TEST_F(TowerJob, RestartFromTheStoredProfileAndEstimateMode)
{
    open(Deethaniser);
    run();
    ASSERT_EQ(status(1), 0.0);
    const int first = outsideIterations();
    const double Qr = param(1, 41);
    // Reload option 1 starts from the stored tray profile: the same answer in one or two outside
    // iterations.
    setParam(1, 27, 1.0f);
    run();
    EXPECT_EQ(status(1), 0.0);
    EXPECT_LE(outsideIterations(), 2);
    EXPECT_LT(outsideIterations(), first);
    EXPECT_NEAR(param(1, 41), Qr, 1e-4 * Qr);

    // Option 6 takes the flow estimation's distillate, reflux and end temperatures as estimates,
    // solves, and keeps the option.
    setParam(1, 27, 6.0f);
    run();
    EXPECT_EQ(status(1), 0.0);
    EXPECT_EQ(param(1, 27), 6.0);
    EXPECT_NEAR(param(1, 42), 30.0, 1e-3) << "distillate = feed - bottoms target";
    EXPECT_NEAR(param(1, 43), 2.5 * 30.0, 1e-2) << "reflux from the ratio target";
    EXPECT_GT(param(1, 49), param(1, 48));
    EXPECT_NEAR(param(1, 41), Qr, 1e-4 * Qr);
}

// The estimate mode's reflux by Underwood and Gilliland, on the propane/isobutane column whose
// K-values the job's polynomial file gives at a constant relative volatility of 1.8076 (K =
// exp(a0 + 0.01 T), T in R): 100 lbmol/h with 40 % propane, 20 stages, recovery targets of
// propane to the distillate and of isobutane (the reference component, the heavy key) to the
// bottoms. Worked here with the methods' own equations:
//   the distribution over N = 0.7 x 20 = 14 stages: isobutane's split x to the distillate meets
//   its bottoms recovery 0.98, x = 0.02; propane's e = (x / (1 - x)) 1.8076^14, d = 40 e / (e + 1);
//   Fenske with propane's recovery gives Nmin = 14 again;
//   Underwood, saturated liquid: 1.8076 x 0.4 / (1.8076 - t) + 0.6 / (1 - t) = 0,
//   t = (0.72304 + 1.08456) / 1.32304; Rmin = 1.8076 d1 / D / (1.8076 - t) + d2 / D / (1 - t) - 1;
//   Gilliland (Molokanov) N(phi Rmin) = 20 for phi, by bisection; reflux = phi Rmin D.
TEST_F(TowerJob, EstimateModeRefluxByUnderwoodAndGilliland)
{
    open("components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n"
         "unit 1 TOWR in 1 out 2 3 set 2=20 3=10 12=100 15=0 16=7 17=0.95 18=1 21=7 22=0.98 "
         "23=2 27=6\n",
         {{"POLYK", "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n"}});
    double D = 0, R = 0, Tt = 0, Tb = 0;
    ASSERT_EQ(ColmFlowEstimations(1, &D, &R, &Tt, &Tb), 1);
    const double a = 1.8076, x = 0.02;
    const double e = x / (1.0 - x) * std::pow(a, 14.0);
    const double d1 = 40.0 * e / (e + 1.0), d2 = 60.0 * x, Dh = d1 + d2;
    EXPECT_NEAR(D, Dh, 1e-3 * Dh);
    const double t = (0.72304 + 1.08456) / 1.32304;
    const double Rmin = a * d1 / Dh / (a - t) + d2 / Dh / (1.0 - t) - 1.0;
    auto N = [&](double reflux) {
        const double X = std::max((reflux - Rmin) / (reflux + 1.0), 0.001);
        const double Y = std::clamp(
            1.0 - std::exp((1.0 + 54.4 * X) / (11.0 + 117.2 * X) * (X - 1.0) / std::sqrt(X)), 0.0,
            0.9999);
        return (Y + 14.0) / (1.0 - Y);
    };
    double lo = 1.0, hi = 100.0;
    for (int it = 0; it < 100; ++it) {
        const double mid = 0.5 * (lo + hi);
        (N(mid * Rmin) > 20.0 ? lo : hi) = mid;
    }
    const double phi = 0.5 * (lo + hi);
    std::printf("estimate: D %.4f (by hand %.4f), reflux %.4f (by hand %.4f = %.4f x %.4f x D)\n",
                D, Dh, R, phi * Rmin * Dh, phi, Rmin);
    EXPECT_GT(phi, 1.0);
    EXPECT_LT(phi, 100.0);
    EXPECT_NEAR(R, phi * Rmin * Dh, 2e-3 * phi * Rmin * Dh);
    // And the tower, started from these estimates, meets its targets.
    run();
    EXPECT_EQ(status(1), 0.0);
    EXPECT_NEAR(flows(stream(2))[0] / 40.0, 0.95, 1e-4);
    EXPECT_NEAR(flows(stream(3))[1] / 60.0, 0.98, 1e-4);
}

TEST(ColumnFlowEstimation, FenskeDistribution)
{
    // Split 0.5 of the reference, N = 3, volatility 2: e = exp(0 + 3 ln 2) = 8, so of 10 units
    // 10 x 8/9 = 8.8889 go to the distillate and 10/9 = 1.1111 to the bottoms; the reference
    // splits 5/5.
    const double F[2] = {10.0, 10.0}, alpha[2] = {2.0, 1.0};
    double d[2] = {}, b[2] = {};
    tav::internals::fenskeDistribution(F, alpha, 2, 0.5, 3.0, d, b);
    EXPECT_NEAR(d[0], 80.0 / 9.0, 1e-12);
    EXPECT_NEAR(b[0], 10.0 / 9.0, 1e-12);
    EXPECT_NEAR(d[1], 5.0, 1e-12);
    EXPECT_NEAR(b[1], 5.0, 1e-12);
    // The exponent is held at 25: a volatility of 1e20 over 3 stages sends exp(25)/(exp(25)+1).
    const double Fbig[1] = {1.0}, aBig[1] = {1e20};
    tav::internals::fenskeDistribution(Fbig, aBig, 1, 0.5, 3.0, d, b);
    EXPECT_NEAR(b[0], 1.0 / (std::exp(25.0) + 1.0), 1e-20);
}

// ---------------------------------------------------------------------------------------------
// The tower's input check at the limits of its table.

/// Message n as the checks print it for unit 1.
std::string checkMessage(short n)
{
    char format[80] = {};
    EXPECT_TRUE(tav::readMessageFormat(n, format)) << "message " << n;
    const tav::MessageArg args[1] = {tav::messageArg(1)};
    bool fits = true;
    std::string text = tav::formatMessage(format, args, 1, fits);
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    return text;
}

TEST_F(TowerJob, InputCheckRaisesTheMessagesOfItsTable)
{
    struct Case
    {
        std::vector<std::pair<int, float>> params;
        std::vector<short> messages;
        short errors, warnings;
    };
    const Case cases[] = {
        {{}, {}, 0, 0}, // the deethaniser as it stands
        // Feeds given bottom first: their order is the domain table's (refused by the run's
        // data check and tavjob, naming the parameter); the check counts the inlets.
        {{{3, 5}, {4, 3}}, {50}, 1, 0},
        // A top temperature of 5 R: the domain table refuses it by name (the run's data check
        // and tavjob); the tower's own check repeats nothing.
        {{{16, 3}, {17, 5}}, {}, 0, 0},
        {{{16, 3}, {17, 5.1f}}, {}, 0, 0},             // 5.1 R passes
        {{{21, 13}}, {68}, 1, 0},                      // bottom code 13
        {{{21, 18}}, {68}, 1, 0},                      // bottom code 18
        {{{21, -2}}, {68}, 1, 0},                      // bottom code -2
        {{{16, -1}, {21, 2}, {22, 1e6f}}, {98}, 1, 0}, // one target for two
        // A recovery of 1.2: the domain table refuses it by name (fractions and recoveries lie
        // inside 0 to 1); the check names the missing component.
        {{{16, 7}, {17, 1.2f}, {18, 0}}, {65}, 1, 0},
        // A component past the job's list: the parameter tables name it, not message 65.
        {{{16, 7}, {17, 1.2f}, {18, 9}}, {}, 0, 0},
        // One stage: the domain table refuses the stages by name; the check says the feed
        // lies outside the tower.
        {{{2, 1}}, {49}, 0, 1},
        {{{8, 4}, {28, -3}, {32, 5}, {36, 1}}, {86}, 1, 0}, // draw without outlet
        // A liquid draw's fraction of 1.5 (the domain table's to refuse) and no component, as a
        // vapour draw's.
        {{{8, 4}, {28, -4}, {32, 1.5f}, {36, 0}}, {85, 86}, 2, 0},
    };
    open(std::string(Deethaniser).replace(std::string(Deethaniser).find("22=70"), 5, "22=70 27=6"));
    for (const Case& c : cases) {
        EBUFFER e;
        Get_Unit_Rec(&e, 1);
        const EBUFFER saved = e;
        for (const auto& [n, v] : c.params)
            e.params[n - 1] = v;
        Put_Unit_Rec(&e, 1);
        initMSGWIN("Data Check", 1);
        nerr = nwar = 0;
        Get_Unit_Rec(&e, 1);
        ckunit(&e);
        const std::string report = GetMsgCString();
        Rset_dcheck_MSGWIN();
        for (short n : c.messages)
            EXPECT_NE(report.find(checkMessage(n)), std::string::npos) << n << "\n" << report;
        EXPECT_EQ(nerr, c.errors) << report;
        EXPECT_EQ(nwar, c.warnings) << report;
        EBUFFER back = saved;
        Put_Unit_Rec(&back, 1);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Activity-coefficient jobs as tavjob writes them. Outside values: testing/reference/activity
// (bubble points at 101325 Pa, the published NRTL pairs and DIPPR vapour-pressure constants, an
// implementation independent of this program); the ethanol-water azeotrope of 351.3 K near
// x = 0.894 at 1 atm (Gmehling and Onken, DECHEMA Chemistry Data Series I/1).
namespace {

constexpr double PaPerPsia = 6894.757293168;

/// A binary by the NRTL equation with the published pair of testing/reference/activity, ideal
/// vapour: gamma, the vapour pressures and the bubble point, evaluated here and not by the engine.
struct NrtlBinary
{
    double b12 = 0, b21 = 0, alpha = 0;
    double psatConst[2][5] = {};

    static NrtlBinary read(const std::string& c1, const std::string& c2)
    {
        using namespace tav::test;
        NrtlBinary b;
        const std::string dir = std::string(TAV_REFERENCE_DIR) + "/activity/";
        const ReferenceTable pairs = readTabTable(dir + "params_nrtl.tsv");
        for (std::size_t r = 0; r < pairs.rows.size(); ++r) {
            const auto& row = pairs.rows[r];
            if (row[pairs.column("comp_i")] == c1 && row[pairs.column("comp_j")] == c2) {
                b.b12 = referenceNumber(pairs, r, "b_ij_K");
                b.alpha = referenceNumber(pairs, r, "alpha_ij");
            }
            if (row[pairs.column("comp_i")] == c2 && row[pairs.column("comp_j")] == c1)
                b.b21 = referenceNumber(pairs, r, "b_ij_K");
        }
        const ReferenceTable comps = readTabTable(dir + "params_components.tsv");
        for (std::size_t r = 0; r < comps.rows.size(); ++r)
            for (int k = 0; k < 2; ++k)
                if (comps.rows[r][comps.column("component")] == (k == 0 ? c1 : c2))
                    for (int e = 0; e < 5; ++e)
                        b.psatConst[k][e] =
                            referenceNumber(comps, r, std::string("psat_") + char('A' + e));
        return b;
    }
    /// DIPPR equation 101 [Pa], T [K].
    double psat(int k, double T) const
    {
        const double* a = psatConst[k];
        return std::exp(a[0] + a[1] / T + a[2] * std::log(T) + a[3] * std::pow(T, a[4]));
    }
    std::array<double, 2> gamma(double x1, double T) const
    {
        const double x2 = 1.0 - x1, t12 = b12 / T, t21 = b21 / T;
        const double G12 = std::exp(-alpha * t12), G21 = std::exp(-alpha * t21);
        const double d1 = x1 + x2 * G21, d2 = x2 + x1 * G12;
        return {std::exp(x2 * x2 * (t21 * G21 * G21 / (d1 * d1) + t12 * G12 / (d2 * d2))),
                std::exp(x1 * x1 * (t12 * G12 * G12 / (d2 * d2) + t21 * G21 / (d1 * d1)))};
    }
    /// Vapour mole fraction of component 1 in equilibrium with x1 at T [K] and P [Pa].
    double y1(double x1, double T, double P) const { return x1 * gamma(x1, T)[0] * psat(0, T) / P; }
    /// Bubble temperature [K] of x1 at P [Pa], by bisection.
    double bubbleT(double x1, double P) const
    {
        auto f = [&](double T) {
            const auto g = gamma(x1, T);
            return x1 * g[0] * psat(0, T) + (1.0 - x1) * g[1] * psat(1, T) - P;
        };
        double lo = 250.0, hi = 500.0;
        for (int it = 0; it < 80; ++it)
            (f(0.5 * (lo + hi)) > 0.0 ? hi : lo) = 0.5 * (lo + hi);
        return 0.5 * (lo + hi);
    }
    /// Boiling point [K] of pure component k at P [Pa].
    double boilingT(int k, double P) const { return bubbleT(k == 0 ? 1.0 : 0.0, P); }
};

/// Bubble temperature [K] and vapour of the job's own flash for the binary liquid x1 at P [Pa].
std::pair<double, double> jobBubble(double x1, double P)
{
    std::vector<float> z(200, 0.0f), V(200), L(200), K(200), species(200);
    z[0] = float(100.0 * x1);
    z[1] = float(100.0 * (1.0 - x1));
    float Vt = 0, Lt = 0, T = 0, hv = 0, hl = 0, ht = 0, dh = 0;
    const short status = vpflash(z.data(), 0.0f, P / PaPerPsia, 0.0, 0.0, 0, V.data(), L.data(),
                                 &Vt, &Lt, &T, &hv, &hl, &ht, K.data(), &dh, species.data());
    EXPECT_EQ(status, 0) << "bubble point of x1 = " << x1;
    return {T / 1.8, K[0] * x1};
}

} // namespace

TEST_F(TowerJob, ActivityJobsBoilAtThePublishedBubblePoints)
{
    struct Case
    {
        const char* file;
        const char* model; ///< rows of the table
        const char* description;
    };
    // The job's vapour is not ideal (SRK fugacity coefficients and the Poynting factor): at 1 atm
    // that moves the bubble points by up to 0.2 K from the table's ideal vapour. Water kept as a
    // free phase beside the activity model boiled every methanol-water liquid at 332.6 K.
    const Case cases[] = {{"methanol_water.tsv", "NRTL", "components 117 62\nmodel 10 3\n"},
                          {"ethanol_water.tsv", "UNIFAC", "components 134 62\nmodel 5 3\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        open(std::string(c.description) + "stream 1 T 600 P 14.696 flows 50 50\n");
        const tav::test::ReferenceTable t =
            tav::test::readTabTable(std::string(TAV_REFERENCE_DIR) + "/activity/" + c.file);
        int rows = 0;
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            if (t.rows[r][t.column("kind")] != "bubbleT" || t.rows[r][t.column("model")] != c.model)
                continue;
            const double x1 = referenceNumber(t, r, t.head[4]);
            const auto [T, y] = jobBubble(x1, referenceNumber(t, r, "P_Pa"));
            EXPECT_NEAR(T, referenceNumber(t, r, "T_K"), 0.3) << "x1 " << x1;
            EXPECT_NEAR(y, referenceNumber(t, r, t.head[8]), 0.01) << "x1 " << x1;
            ++rows;
        }
        EXPECT_EQ(rows, 5);
        if (std::string(c.file) == "ethanol_water.tsv") {
            // The azeotrope: the vapour has the liquid's composition at the lowest bubble point.
            const auto [T, y] = jobBubble(0.894, 101325.0);
            EXPECT_NEAR(T, 351.3, 0.4);
            EXPECT_NEAR(y, 0.894, 0.01);
        }
        talk_shutdown();
        m_open = false;
    }
}

namespace {

/// Equilibrium stages that a McCabe-Thiele construction needs from the distillate xD of a total
/// condenser down to the bottoms xB: from the vapour y rising to it, each stage's liquid by the
/// equilibrium at the stage's pressure P(k), the vapour from the stage below by the operating
/// line next(k, x) (k from 1, the first stage below the condenser); the last stage counts by the
/// fraction it takes.
double mcCabeThieleStages(const NrtlBinary& b,
                          double xD,
                          double xB,
                          const std::function<double(int)>& P,
                          const std::function<double(int, double)>& next)
{
    double y = xD, x = xD;
    for (int k = 1; k < 200; ++k) {
        // The liquid in equilibrium with y at its bubble point, by bisection on x.
        double lo = 0.0, hi = 1.0;
        for (int it = 0; it < 60; ++it) {
            const double mid = 0.5 * (lo + hi);
            (b.y1(mid, b.bubbleT(mid, P(k)), P(k)) > y ? hi : lo) = mid;
        }
        const double xNew = 0.5 * (lo + hi);
        if (xNew <= xB)
            return k - 1 + (x - xB) / (x - xNew);
        x = xNew;
        y = next(k, x);
    }
    return 200.0;
}

} // namespace

// Methanol-water by NRTL through a tavjob job: 15 stages (a total condenser and the reboiler
// among them), 100 lbmol/h of a 50 % liquid at its bubble point to stage 10, reflux ratio 2,
// bottoms 50 lbmol/h; with and without the activity correction of the local K-values. Every
// stage lies between the boiling points of methanol and water at its pressure and at the bubble
// point of its liquid by the published NRTL pair; the products need the tower's equilibrium
// stages by a McCabe-Thiele construction on the same pair.
TEST_F(TowerJob, MethanolWaterHoldsTheActivityModelOnEveryStage)
{
    const NrtlBinary nrtl = NrtlBinary::read("methanol", "water");
    // The job's NRTL, with and without the activity correction; and NRTL as the tower's own model
    // in a job of SRK K-values (which keeps free water): the run control takes free water off for
    // the activity-coefficient model of the unit.
    for (const char* correction : {"", " 46=1", "local"}) {
        const bool local = std::string(correction) == "local";
        SCOPED_TRACE(correction);
        correction = local ? " (the unit's own model)" : correction;
        open(std::string("components 117 62\nmodel ") + (local ? "3" : "10") +
             " 3\nstream 1 T 346.4K P 14.8 flows 50 50\n"
             "unit 1 TOWR in 1 out 2 3 set 2=15 3=10 12=14.696 13=0 14=1 15=0 16=1 17=2 21=4 "
             "22=50" +
             (local ? "" : correction) + "\n");
        if (local) {
            EBUFFER e;
            Get_Unit_Rec(&e, 1);
            e.local_k_model = 10;
            Put_Unit_Rec(&e, 1);
        }
        run();
        if (local) { // the stages' equations below are those of the unit's own model
            modek = 10;
            dbase(1, elec_method);
            imms = 0;
        }
        EXPECT_EQ(status(1), 0.0);
        const std::vector<Stage> st = profile(1);
        ASSERT_EQ(st.size(), 15u);
        const SBUFFER feed = stream(1), top = stream(2), bottom = stream(3);
        expectHolds(evaluateMesh(st, {.feeds = {{10, feed}},
                                      .totalCondenser = true,
                                      .distillate = top,
                                      .Qc = param(1, 40),
                                      .Qr = param(1, 41)}),
                    "methanol-water");
        double worstT = 0, worstY = 0;
        for (std::size_t j = 0; j < st.size(); ++j) {
            const double T = st[j].T / 1.8, P = st[j].P * PaPerPsia;
            const double x = st[j].l[0] / total(st[j].l);
            EXPECT_GT(T, nrtl.boilingT(0, P) - 0.05) << "stage " << j + 1;
            EXPECT_LT(T, nrtl.boilingT(1, P) + 0.05) << "stage " << j + 1;
            worstT = std::max(worstT, std::fabs(T - nrtl.bubbleT(x, P)));
            if (j > 0) // stage 1 of the total condenser passes no vapour
                worstY =
                    std::max(worstY, std::fabs(st[j].v[0] / total(st[j].v) - nrtl.y1(x, T, P)));
        }
        std::printf("methanol-water%s: stage T within %.3f K of the NRTL bubble points, y within "
                    "%.4f\n",
                    correction, worstT, worstY);
        EXPECT_LT(worstT, 0.3);
        EXPECT_LT(worstY, 0.01);
        const auto d = flows(top), b = flows(bottom);
        const double xD = d[0] / total(d), xB = b[0] / total(b);
        const double D = total(d), B = total(b);
        // Constant molar overflow at 1 atm (reflux ratio 2, saturated liquid feed).
        const double L = 2.0 * D, V = L + D;
        const double cmo = mcCabeThieleStages(
            nrtl, xD, xB, [](int) { return 101325.0; },
            [&](int k, double x) {
                return k < 9 ? (L * x + D * xD) / V : ((L + 100.0) * x - B * xB) / V;
            });
        // The tower's own stage flows and pressures as the operating line.
        const double N = mcCabeThieleStages(
            nrtl, xD, xB, [&](int k) { return st[std::size_t(std::min(k, 14))].P * PaPerPsia; },
            [&](int k, double x) {
                const double Lk = total(st[std::size_t(k)].l),
                             Vk = total(st[std::size_t(std::min(k + 1, 14))].v);
                return k < 9 ? (Lk * x + D * xD) / Vk : (Lk * x - B * xB) / Vk;
            });
        std::printf("methanol-water%s: xD %.5f xB %.5f; McCabe-Thiele: %.2f stages, %.2f with "
                    "constant molar overflow\n",
                    correction, xD, xB, N, cmo);
        // 14 equilibrium stages: the condenser is total. (The feed of the SRK job was flashed
        // by SRK, which does not give it at its bubble point.)
        if (!local) {
            EXPECT_NEAR(N, 14.0, 0.5);
            EXPECT_NEAR(cmo, 14.0, 1.0);
        }
        talk_shutdown();
        m_open = false;
    }
}

// Ethanol-water by UNIFAC, 15 stages, 100 lbmol/h of 20 % ethanol to stage 10, reflux ratio 3,
// distillate 20 lbmol/h; without the activity correction the refits of the relative
// volatilities swing from one outside iteration to the next and have to be damped. Every stage
// holds its equations with the job's UNIFAC K-values; no stage is colder than the published
// azeotrope (351.3 K at 1 atm) nor hotter than boiling water at its pressure, and the distillate
// stays below the azeotrope's 0.894.
TEST_F(TowerJob, EthanolWaterByUnifacStaysBelowTheAzeotrope)
{
    const NrtlBinary water = NrtlBinary::read("ethanol", "water"); // its vapour pressures only
    for (const char* correction : {"", " 46=1"}) {
        SCOPED_TRACE(correction[0] ? "activity correction" : "no activity correction");
        open(std::string("components 134 62\nmodel 5 3\nstream 1 T 350K P 14.8 flows 20 80\n"
                         "unit 1 TOWR in 1 out 2 3 set 2=15 3=10 12=14.696 13=0 14=1 15=0 16=1 "
                         "17=3 21=4 22=80") +
             correction + "\n");
        run();
        EXPECT_EQ(status(1), 0.0);
        const std::vector<Stage> st = profile(1);
        ASSERT_EQ(st.size(), 15u);
        const SBUFFER feed = stream(1), top = stream(2), bottom = stream(3);
        expectHolds(evaluateMesh(st, {.feeds = {{10, feed}},
                                      .totalCondenser = true,
                                      .distillate = top,
                                      .Qc = param(1, 40),
                                      .Qr = param(1, 41)}),
                    "ethanol-water");
        for (std::size_t j = 0; j < st.size(); ++j) {
            const double T = st[j].T / 1.8, P = st[j].P * PaPerPsia;
            EXPECT_GT(T, 351.3 - 0.3) << "stage " << j + 1;
            EXPECT_LT(T, water.boilingT(1, P) + 0.05) << "stage " << j + 1;
        }
        const auto d = flows(top), b = flows(bottom);
        std::printf("ethanol-water%s: top %.2f K, xD %.4f, xB %.5f\n", correction, st[0].T / 1.8,
                    d[0] / total(d), b[0] / total(b));
        EXPECT_LT(d[0] / total(d), 0.894 + 0.01);
        EXPECT_GT(d[0] / total(d), 0.75);
        EXPECT_LT(b[0] / total(b), 0.05);
        talk_shutdown();
        m_open = false;
    }
}
