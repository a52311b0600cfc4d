// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous-correction column with the vanishing-phase option (unit parameter 121),
/// run as a user's run does ("VQ5 <job> /R" on a job written by tavjob): columns in which a
/// stage's vapour or liquid vanishes, solved with a trace of it. Each stage of the stored
/// profile is checked here with the engine's K-values and enthalpies: its component balance;
/// a stage left with one phase has the temperature at which that phase carries the enthalpy
/// that enters the stage (found by bisection), and is stable as that one phase (a liquid below
/// its bubble point, a vapour above its dew point); a stage of two phases has y = K x. Without
/// the option the same columns fail as they always have.
#include "columns/ScdsWork.h"
#include "columns/tests/ColumnJobRun.h"
#include "compdb/Environment.h"
#include "engine/EngineMessages.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "testing/job/UnitJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const vanishingDatabase =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

using tav::test::flowTotal;
using tav::test::moleFractions;
using tav::test::TrayRecord;

/// Molar enthalpy of the mole fractions z at T, P in the phase given (0 liquid, 1 vapour).
double molarEnthalpy(std::vector<float> z, double T, double P, short phase)
{
    float h = 0;
    return enthalpy(z.data(), T, P, phase, &h);
}

/// The K-values of the liquid x against the vapour in equilibrium with it (the vapour's
/// composition found by substitution), at T, P.
std::vector<float> kValues(std::vector<float> y, std::vector<float> x, double T, double P)
{
    std::vector<float> K(200, 1.0f), aux(200, 0.0f);
    for (int pass = 0; pass < 6; ++pass) {
        MDL_KVL(y.data(), x.data(), T, P, K.data(), aux.data());
        double s = 0;
        for (int i = 0; i < nc; ++i)
            s += K[std::size_t(i)] * x[std::size_t(i)];
        for (int i = 0; i < nc; ++i)
            y[std::size_t(i)] = float(K[std::size_t(i)] * x[std::size_t(i)] / s);
    }
    return K;
}

/// The root of f in [lo, hi] by bisection (f(lo) and f(hi) of opposite signs), or NaN.
double bisect(const std::function<double(double)>& f, double lo, double hi)
{
    double flo = f(lo);
    if (flo * f(hi) > 0.0)
        return std::nan("");
    for (int k = 0; k < 80; ++k) {
        const double mid = 0.5 * (lo + hi), fm = f(mid);
        if ((fm < 0.0) == (flo < 0.0)) {
            lo = mid;
            flo = fm;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

/// A feed of the column: its stage (1-based) and its stream.
struct ColumnFeed
{
    int stage;
    SBUFFER s;
};

/// What was found of one stage of a solved profile.
struct StageCheck
{
    double material = 0;    ///< largest component-balance miss over the total feed
    double equilibrium = 0; ///< two phases: largest |y - K x|
    double temperature = 0; ///< one phase: |T - the bisection's temperature| [R]
    double stability = 0;   ///< one phase: sum K x (liquid) or sum y / K (vapour); below 1
    int phases = 2;         ///< 0 vapour vanished, 1 liquid vanished, 2 both phases there
};

/// Checks stage j of the profile st with the feeds given (no condenser, reboiler duty unknown:
/// the reboiler stage, when `reboiler`, is checked for its balance and equilibrium only).
StageCheck checkStage(const std::vector<TrayRecord>& st,
                      const std::vector<ColumnFeed>& feeds,
                      int j,
                      bool reboiler)
{
    const int n = int(st.size());
    const TrayRecord& s = st[std::size_t(j)];
    StageCheck c;
    double fed = 0, hin = 0;
    std::vector<double> in(std::size_t(nc), 0.0);
    for (const ColumnFeed& f : feeds) {
        fed += f.s.total_flow;
        if (f.stage != j + 1)
            continue;
        float z[200];
        std::memcpy(z, f.s.comp_flow, sizeof z);
        for (int i = 0; i < nc; ++i)
            in[std::size_t(i)] += z[i];
        hin += f.s.enthalpy;
    }
    if (j > 0) {
        const TrayRecord& a = st[std::size_t(j - 1)];
        for (int i = 0; i < nc; ++i)
            in[std::size_t(i)] += a.l[std::size_t(i)];
        hin += flowTotal(a.l) * molarEnthalpy(moleFractions(a.l), a.T, a.P, 0);
    }
    if (j + 1 < n) {
        const TrayRecord& b = st[std::size_t(j + 1)];
        for (int i = 0; i < nc; ++i)
            in[std::size_t(i)] += b.v[std::size_t(i)];
        hin += flowTotal(b.v) * molarEnthalpy(moleFractions(b.v), b.T, b.P, 1);
    }
    for (int i = 0; i < nc; ++i)
        c.material = std::max(
            c.material,
            std::fabs(in[std::size_t(i)] - s.v[std::size_t(i)] - s.l[std::size_t(i)]) / fed);
    const double V = flowTotal(s.v), L = flowTotal(s.l);
    const std::vector<float> y = moleFractions(s.v), x = moleFractions(s.l);
    if (V > 1e-6 * fed && L > 1e-6 * fed) {
        const std::vector<float> K = kValues(y, x, s.T, s.P);
        for (int i = 0; i < nc; ++i)
            c.equilibrium =
                std::max(c.equilibrium, std::fabs(double(y[std::size_t(i)]) -
                                                  double(K[std::size_t(i)] * x[std::size_t(i)])));
        return c;
    }
    // One phase: the whole inflow leaves in it, at the temperature of the enthalpy balance.
    c.phases = V <= 1e-6 * fed ? 0 : 1;
    const short phase = c.phases == 0 ? 0 : 1;
    const std::vector<float> z = c.phases == 0 ? x : y;
    const double flow = c.phases == 0 ? L : V;
    if (!(reboiler && j == n - 1)) {
        const double T =
            bisect([&](double t) { return flow * molarEnthalpy(z, t, s.P, phase) - hin; },
                   s.T - 300.0, s.T + 300.0);
        c.temperature = std::isnan(T) ? 1e9 : std::fabs(T - s.T);
    }
    if (c.phases == 0) {
        const std::vector<float> K = kValues(y, x, s.T, s.P);
        for (int i = 0; i < nc; ++i)
            c.stability += K[std::size_t(i)] * x[std::size_t(i)];
    } else {
        // The dew point side: the liquid in equilibrium with the vapour y, found by
        // substitution, and sum y / K.
        std::vector<float> xl = y, K(200, 1.0f), aux(200, 0.0f);
        for (int pass = 0; pass < 8; ++pass) {
            std::vector<float> yy = y;
            MDL_KVL(yy.data(), xl.data(), s.T, s.P, K.data(), aux.data());
            double sum = 0;
            for (int i = 0; i < nc; ++i)
                sum += y[std::size_t(i)] / K[std::size_t(i)];
            for (int i = 0; i < nc; ++i)
                xl[std::size_t(i)] = float(y[std::size_t(i)] / K[std::size_t(i)] / sum);
            c.stability = sum;
        }
    }
    return c;
}

class ScdsVanishingPhase : public tav::test::ColumnJobRun
{
protected:
    ScdsVanishingPhase()
        : ColumnJobRun("VPH", "TAV_SCDS_LOG")
    {}
};

/// One column of the table: its job (streams 1 and 2 fed, unit 1 the column with its settings
/// but the option), the stages of its feeds, whether it has a reboiler, and which phase
/// vanishes on which stages (1-based).
struct VanishingCase
{
    const char* what;
    const char* job;
    int feedStage1, feedStage2;
    bool reboiler;
    int phaseGone; ///< 0 the vapour, 1 the liquid
    std::vector<int> stages;
};

const VanishingCase VanishingCases[] = {
    // Propane gas (540 R, 110 psia: below its vapour pressure of about 140 psia) under 100
    // lbmol/h of n-decane at 100 psia: the oil takes up all of it (the mixture's bubble point
    // pressure is some 10 psia), and no stage keeps a vapour.
    {"absorber taking up all its gas",
     "components propane n-decane\nmodel 3 3\n"
     "stream 1 T 540 P 110 flows 0 100\nstream 2 T 540 P 110 flows 5 0\n"
     "unit 1 SCDS in 1 2 out 3 4 set 2=4 3=1 4=4 10=0 13=0 24=0 25=0 34=100",
     1,
     4,
     false,
     0,
     {1, 2, 3, 4}},
    // 2 lbmol/h of liquid n-pentane (540 R) met by 100 lbmol/h of methane at 700 R, 50 psia:
    // the pentane's partial pressure in the gas (1 psia) is far below its vapour pressure, and
    // every stage is gas.
    {"stripper evaporating all its liquid",
     "components methane n-pentane\nmodel 3 3\n"
     "stream 1 T 540 P 60 flows 0 2\nstream 2 T 700 P 60 flows 100 0\n"
     "unit 1 SCDS in 1 2 out 3 4 set 2=4 3=1 4=4 10=0 13=0 24=0 25=0 34=50",
     1,
     4,
     false,
     1,
     {1, 2, 3, 4}},
    // Propane at 720 R, above its critical temperature (665.7 R), and 200 psia, stripping 2
    // lbmol/h of n-hexane: the hexane evaporates into the supercritical gas on every stage.
    {"propane above its critical temperature",
     "components propane n-hexane\nmodel 3 3\n"
     "stream 1 T 540 P 210 flows 0 2\nstream 2 T 720 P 210 flows 100 0\n"
     "unit 1 SCDS in 1 2 out 3 4 set 2=4 3=1 4=4 10=0 13=0 24=0 25=0 34=200",
     1,
     4,
     false,
     1,
     {1, 2, 3, 4}},
    // A liquid of propane and n-butane fed at 460 R (far below its bubble point of about 600 R
    // at 100 psia) on the top stage of a reboiled column whose boil-up is a tenth of its bottoms:
    // the cold
    // feed condenses all of it, and the stages above the reboiler keep no vapour.
    {"reboiled column whose feed condenses all its boil-up",
     "components propane n-butane\nmodel 3 3\n"
     "stream 1 T 460 P 110 flows 40 60\n"
     "unit 1 SCDS in 1 out 3 4 set 2=5 3=1 10=0 13=1 14=0.1 24=0 25=0 34=100",
     1,
     0,
     true,
     0,
     {1, 2, 3, 4}},
};

// Each column solved with the option: every stage's balance, the single phase's temperature
// from the enthalpy that enters the stage, that phase's stability, and y = K x on stages of
// two phases. The top product of a column whose vapour vanishes is a trace.
TEST_F(ScdsVanishingPhase, ColumnsWhoseStagesLoseAPhaseSolveWithTheOption)
{
    for (const VanishingCase& k : VanishingCases) {
        open(std::string(k.job) + " 121=1\n");
        const int exitCode = runVq5();
        EXPECT_EQ(exitCode, 0) << k.what << "\n" << m_output;
        EXPECT_EQ(status(1), 0.0) << k.what;
        const std::vector<TrayRecord> st = tav::test::trayProfile(1, nc);
        ASSERT_FALSE(st.empty()) << k.what;
        std::vector<ColumnFeed> feeds = {{k.feedStage1, stream(1)}};
        if (k.feedStage2 > 0)
            feeds.push_back({k.feedStage2, stream(2)});
        for (int j = 0; j < int(st.size()); ++j) {
            const StageCheck c = checkStage(st, feeds, j, k.reboiler);
            const bool gone = std::find(k.stages.begin(), k.stages.end(), j + 1) != k.stages.end();
            EXPECT_EQ(c.phases, gone ? k.phaseGone : 2) << k.what << ", stage " << j + 1;
            EXPECT_LT(c.material, 1e-5) << k.what << ", stage " << j + 1;
            EXPECT_LT(c.equilibrium, 1e-4) << k.what << ", stage " << j + 1;
            EXPECT_LT(c.temperature, 0.05) << k.what << ", stage " << j + 1;
            if (c.phases != 2) {
                EXPECT_LT(c.stability, 1.0) << k.what << ", stage " << j + 1;
            }
        }
    }
}

// The same columns without the option end as they always have: a stage without vapour or
// liquid stops the column, which is never reported converged.
TEST_F(ScdsVanishingPhase, WithoutTheOptionSuchColumnsFail)
{
    for (const VanishingCase& k : VanishingCases) {
        open(std::string(k.job) + "\n");
        const int exitCode = runVq5();
        EXPECT_NE(exitCode, 0) << k.what;
        EXPECT_LT(status(1), 0.0) << k.what;
        EXPECT_EQ(param(1, 35), 0.0) << k.what;
    }
}

// The flash that classifies the stages, against the Rachford-Rice equation solved by hand:
// z = (0.5, 0.5), K = (2, 0.5): -0.5 / (1 + b) + 0.25 / (1 - 0.5 b) = 0 gives b = 0.5; with
// K = (4, 0.25): -1.5 / (1 + 3 b) + 0.375 / (1 - 0.75 b) = 0 gives 0.375 + 1.125 b = 1.5 - 1.125
// b, b = 0.5 too; z = (0.2, 0.8), K = (3, 0.5): -0.4 / (1 + 2 b) + 0.4 / (1 - 0.5 b) = 0 gives
// b = 0. A liquid below its bubble point (every K below 1) and a vapour above its dew point
// (every K above 1) end on the bounds.
TEST(ScdsPhaseFlash, VapourFractionOfTheStagesOverallComposition)
{
    struct Case
    {
        std::vector<double> z, K;
        double beta;
    };
    const Case cases[] = {
        {{0.5, 0.5}, {2.0, 0.5}, 0.5}, {{0.5, 0.5}, {4.0, 0.25}, 0.5},
        {{0.2, 0.8}, {3.0, 0.5}, 0.0}, {{0.3, 0.7}, {0.9, 0.2}, 0.0},
        {{0.3, 0.7}, {5.0, 1.5}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(tav::scds::rr_vapor_fraction(c.z, c.K), c.beta, 1e-6)
            << "K " << c.K[0] << " " << c.K[1];
}

} // namespace
