// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shortcut column: the Fenske, Underwood and Gilliland steps against the hand-worked
/// constant-volatility binary, and the unit through the run control on a four-component feed
/// against the same equations worked with K-values from direct dew and bubble point flashes;
/// condenser kinds, reversed keys, the reflux table and the rating mode; the tray efficiency;
/// and a constant-volatility column of a job written by tavjob whose K-values the job's own
/// polynomial K-value file gives, against Fenske, Underwood, Gilliland and Kirkbride worked out;
/// and the published benzene/toluene/cumene worked problem of the shortcut methods.
#include "engine/MessageFile.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "services/internals/TrayEfficiency.h"
#include "testing/job/JobRun.h"
#include "testing/job/UnitJob.h"
#include "unitops/shortcut.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace shortcut_column_test {

TEST(ShortcutMethod, ConstantVolatilityBinary)
{
    // The textbook binary of the McCabe-Thiele method: relative volatility 2.5, feed 50 mol%
    // light as saturated liquid (vapour fraction 0), distillate 95 % and bottoms 5 % light, so
    // with F = 100, D = B = 50 the light key's recovery to the distillate is 47.5/50 = 0.95 and
    // the heavy key's 2.5/50 = 0.05.
    //
    // Fenske: Nmin = ln[(0.95/0.05)/(0.05/0.95)] / ln 2.5 = ln 361 / ln 2.5
    //        = 5.888878 / 0.916291 = 6.42687.
    EXPECT_NEAR(tav::shortcut::fenske(0.95, 0.05, 2.5), 6.42687, 1e-4);

    // Underwood, q = 1: 2.5 x 0.5/(2.5 - t) + 1 x 0.5/(1 - t) = 0
    //   -> 1.25 (1 - t) + 0.5 (2.5 - t) = 0 -> t = 2.5/1.75 = 1.428571.
    bool ok = false;
    const std::vector<double> a = {2.5, 1.0}, z = {0.5, 0.5};
    const double t = tav::shortcut::underwood_root(a, z, 0.0, 1.0, 2.5, 1.75, ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(t, 1.428571, 1e-4);
    // Rmin = 2.5 x 0.95/(2.5 - t) + 1 x 0.05/(1 - t) - 1 = 2.216667 - 0.116667 - 1 = 1.1,
    // the McCabe-Thiele pinch at the feed: y* = 2.5 x 0.5/(1 + 1.5 x 0.5) = 0.714286,
    // Rmin = (0.95 - 0.714286)/(0.714286 - 0.5) = 1.1.
    const double Rmin = 2.5 * 0.95 / (2.5 - t) + 0.05 / (1.0 - t) - 1.0;
    EXPECT_NEAR(Rmin, 1.1, 2e-4);
    // A root the search may not reach is no convergence: with z = (0.9999, 0.0001),
    // 2 x 0.9999 (1 - t) + 0.0001 (2 - t) = 0 gives t = 2/1.9999 = 1.00005, closer to a(hk) = 1
    // than the bound 1.001, where t stays with f = 1.9998/0.999 - 0.0001/0.001 = 1.9018.
    ok = true;
    const double pinned =
        tav::shortcut::underwood_root({2.0, 1.0}, {0.9999, 0.0001}, 0.0, 1.0, 2.0, 1.5, ok);
    EXPECT_FALSE(ok);
    EXPECT_NEAR(pinned, 1.001, 1e-9);

    // Gilliland (Molokanov) at R = 1.3 Rmin = 1.43: X = 0.33/2.43 = 0.135802,
    // Y = 1 - exp[(1 + 7.387654)/(11 + 15.916049) x (-0.864198/0.368513)]
    //   = 1 - exp(0.311623 x -2.345098) = 1 - 0.481532 = 0.518468,
    // N = (0.518468 + 6.42687)/0.481532 = 14.4234.
    EXPECT_NEAR(tav::shortcut::gilliland(1.43, 1.1, 6.42687), 14.4234, 2e-3);
    // At minimum reflux Y is held at its bound and N is 10^4 (Nmin + 1); far above it N nears
    // Nmin.
    EXPECT_NEAR(tav::shortcut::gilliland(1.1, 1.1, 6.42687), 74267.7, 0.1);
    EXPECT_LT(tav::shortcut::gilliland(100.0, 1.1, 6.42687), 6.42687 * 1.1 + 1.0);
}

TEST(TrayEfficiency, OConnellAndTheSecondCorrelation)
{
    float E1 = 0, E2 = 0;
    // mu alpha = 1: E1 = 0.492; L = V, h = 1/24: E2 = 10^(1.67 + 0.09/24)/100 = 10^1.67375/100 =
    // 0.471791.
    trayeff(0.5, 2.0, 10.0, 10.0, 1.0 / 24.0, &E1, &E2);
    EXPECT_NEAR(E1, 0.492, 1e-6);
    EXPECT_NEAR(E2, 0.471791, 5e-6);
    // mu alpha = 0.2: E1 = 0.492 x 0.2^-0.245 = 0.492 x exp(0.245 x 1.609438) = 0.492 x 1.483364
    // = 0.729815.
    trayeff(0.1, 2.0, 10.0, 10.0, 1.0 / 24.0, &E1, &E2);
    EXPECT_NEAR(E1, 0.729815, 5e-6);
    // A very small mu alpha is held at 1.
    trayeff(1e-6, 1.0, 10.0, 10.0, 1.0 / 24.0, &E1, &E2);
    EXPECT_FLOAT_EQ(E1, 1.0f);
    EXPECT_FLOAT_EQ(E2, 1.0f);
    // Absorber: x = K M mu / rho = 1 x 40 x 0.5 / 20 = 1: E1 = 10^1.5966/100 = 0.395003.
    absorber_tray_efficiency(0.5, 1.0, 20.0, 40.0, 10.0, 10.0, 0.0, &E1, &E2);
    EXPECT_NEAR(E1, 0.395003, 5e-6);
    EXPECT_NEAR(E2, 0.398107, 5e-6); // 10^1.6/100
}

// Propane, n-butane (light key), n-pentane (heavy key), n-hexane: ids 4, 6, 34, 53.
const std::vector<short> Ids = {4, 6, 34, 53};
const std::vector<float> Feed = {20.0f, 40.0f, 30.0f, 10.0f};
constexpr double P = 100.0;

class ShortcutColumn : public tav::test::UnitJob
{
protected:
    ShortcutColumn()
        : UnitJob(Ids)
    {}
    void SetUp() override
    {
        UnitJob::SetUp();
        // Saturated liquid feed: at its bubble point.
        Tfeed = atVfP(Feed, 0.0, P, 600.0).T;
        writeStream(1, Feed, Tfeed, P);
    }
    void run(const std::vector<std::pair<int, double>>& extra)
    {
        std::vector<std::pair<int, double>> params = {{3, 2}, {4, 0.95}, {5, 3}, {6, 0.05}};
        params.insert(params.end(), extra.begin(), extra.end());
        runUnit(14, {1, -2, -3}, params);
    }
    /// The same unit again with its parameters changed.
    void rerun(const std::vector<std::pair<int, double>>& params)
    {
        EBUFFER e = unit(1);
        for (auto [k, v] : params)
            e.params[k - 1] = float(v);
        e.new_flag = 1;
        Put_Unit_Rec(&e, 1);
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
    }
    /// Relative volatilities as the unit takes them: from the dew point of the first distillate
    /// at the top and the bubble point of the first bottoms at the bottom, guessed from the feed
    /// temperature T: a = sqrt(Ktop Kbot / (Ktop,hk Kbot,hk)).
    static std::vector<double> volatilities(double T);
    double Tfeed = 0.0;
};

/// The first split: components at least as volatile as the light key to the distillate, the
/// keys by their recoveries, the rest to the bottoms.
struct Split
{
    std::vector<float> d, b;
};
Split firstSplit()
{
    return {{20.0f, 38.0f, 1.5f, 0.0f}, {0.0f, 2.0f, 28.5f, 10.0f}};
}

/// Underwood's minimum reflux of the four-component column: sum a z/(a - t) = vf for t between
/// a(hk) = 1 and a(lk) = a[1] by bisection (the sum rises from -inf to +inf over the interval),
/// then Rmin = sum a d/D/(a - t) - 1 with the distillate D.
double underwoodRmin(const std::vector<double>& a,
                     const std::vector<double>& z,
                     double vf,
                     const SBUFFER& D)
{
    auto g = [&](double t) {
        double sum = -vf;
        for (std::size_t i = 0; i < 4; ++i)
            sum += a[i] * z[i] / (a[i] - t);
        return sum;
    };
    double lo = 1.0 + 1e-9, hi = a[1] - 1e-9;
    for (int it = 0; it < 200; ++it) {
        const double m = 0.5 * (lo + hi);
        (g(m) > 0.0 ? hi : lo) = m;
    }
    const double t = 0.5 * (lo + hi);
    double Rmin = -1.0;
    for (int i = 0; i < 4; ++i)
        Rmin += a[std::size_t(i)] * D.comp_flow[i] / D.total_flow / (a[std::size_t(i)] - t);
    return Rmin;
}

std::vector<double> ShortcutColumn::volatilities(double T)
{
    const Split s = firstSplit();
    const auto top = atVfP(s.d, 1.0, P, T - 50.0);
    const auto bot = atVfP(s.b, 0.0, P, T + 50.0);
    std::vector<double> a(4);
    for (std::size_t i = 0; i < 4; ++i)
        a[i] = std::sqrt(double(top.K[i]) * bot.K[i] / (double(top.K[2]) * bot.K[2]));
    return a;
}

TEST_F(ShortcutColumn, DesignAgainstTheMethodWorkedByHand)
{
    // The liquid viscosity needs the job's mixing rule; jobs get it from the program's standard
    // settings, which this test job does not read.
    misc_settings.AddSetting({"liquid viscosity mixing rule", "", "log average by mole fraction"});
    run({});
    misc_settings.ClearSettings();
    ASSERT_EQ(unit(1).run_error, 0);
    const SBUFFER D = stream(2), B = stream(3);

    // Keys by their recoveries, every component balanced.
    EXPECT_NEAR(D.comp_flow[1], 0.95 * 40.0, 1e-4);
    EXPECT_NEAR(D.comp_flow[2], 0.05 * 30.0, 1e-4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(D.comp_flow[i] + B.comp_flow[i], Feed[std::size_t(i)], 1e-4) << i;

    // Relative volatilities from the dew point of the first distillate at the top and the
    // bubble point of the first bottoms at the bottom: a = sqrt(Ktop Kbot / (Ktop,hk Kbot,hk)).
    const std::vector<double> a = volatilities(Tfeed);
    // Fenske: ln[(0.95/0.05)/(0.05/0.95)] / ln a(lk) = ln 361 / ln a(lk); one stage more for
    // the total condenser.
    const double Nmin = std::log(361.0) / std::log(a[1]);
    EXPECT_NEAR(param(11), Nmin + 1.0, 1e-3 * Nmin);
    // The non-keys by Fenske: d/b = exp(Nmin ln a + ln(0.05/0.95)).
    for (std::size_t i : {std::size_t(0), std::size_t(3)}) {
        const double e =
            std::exp(std::clamp(Nmin * std::log(a[i]) + std::log(0.05 / 0.95), -25.0, 25.0));
        EXPECT_NEAR(D.comp_flow[i], e * Feed[i] / (e + 1.0), 1e-3 * Feed[i] + 1e-6) << i;
    }

    // Underwood with the saturated liquid feed (vapour fraction 0).
    const double Rmin = underwoodRmin(a, {0.2, 0.4, 0.3, 0.1}, 0.0, D);
    EXPECT_NEAR(param(16), Rmin, 5e-3 * Rmin);
    EXPECT_NEAR(param(17), 1.3 * param(16), 1e-4);

    // Gilliland at R = 1.3 Rmin, plus the condenser stage.
    const double R = 1.3 * Rmin, X = (R - Rmin) / (R + 1.0);
    const double Y =
        1.0 - std::exp((1.0 + 54.4 * X) / (11.0 + 117.2 * X) * (X - 1.0) / std::sqrt(X));
    EXPECT_NEAR(param(10), (Y + Nmin) / (1.0 - Y) + 1.0, 5e-3 * param(10));

    // Feed stage by the Fenske ratio: ln[(d_lk/d_hk)(f_hk/f_lk)]/ln a(lk) x N/Nmin, plus one.
    const double Nr = std::log(38.0 / 1.5 * 30.0 / 40.0) / std::log(a[1]);
    EXPECT_NEAR(param(12), Nr * (param(10) - 1.0) / (param(11) - 1.0) + 1.0, 5e-3 * param(12));

    // Total condenser: liquid distillate at its bubble point; bottoms at theirs.
    EXPECT_FLOAT_EQ(D.vapor_fraction, 0.0f);
    EXPECT_NEAR(D.temperature,
                atVfP(std::vector<float>(D.comp_flow, D.comp_flow + 4), 0.0, P, Tfeed).T, 0.05);
    EXPECT_NEAR(B.temperature,
                atVfP(std::vector<float>(B.comp_flow, B.comp_flow + 4), 0.0, P, Tfeed).T, 0.05);
    // Heat removed at the top, heat added at the bottom, and the balance of the column.
    EXPECT_LT(param(13), 0.0f);
    EXPECT_GT(param(14), 0.0f);
    EXPECT_NEAR(param(14) + param(13) + stream(1).enthalpy, D.enthalpy + B.enthalpy,
                1e-4 * std::abs(D.enthalpy + B.enthalpy));
    // O'Connell's efficiency from the feed liquid's viscosity at the mean of the top dew and
    // the bottom bubble temperatures; without a viscosity it is not calculated (0) rather than
    // the correlation's bound of 1.
    auto zf = flows(Feed);
    const double Ttop = atVfP(std::vector<float>(D.comp_flow, D.comp_flow + 4), 1.0, P, Tfeed).T;
    misc_settings.AddSetting({"liquid viscosity mixing rule", "", "log average by mole fraction"});
    const double mu = lvisco(zf.data(), 0.5 * (Ttop + B.temperature), P);
    misc_settings.ClearSettings();
    EXPECT_GT(mu, 0.05);
    EXPECT_LT(mu, 0.5);
    if (mu > 0.0) {
        const double E = std::clamp(0.492 * std::pow(mu * a[1], -0.245), 1e-5, 1.0);
        EXPECT_NEAR(param(22), E, 2e-3 * E);
        EXPECT_NEAR(param(23), (param(10) - 2.0) / E + 2.0, 5e-3 * param(23));
    } else {
        EXPECT_FLOAT_EQ(param(22), 0.0f);
        EXPECT_FLOAT_EQ(param(23), 0.0f);
    }
}

TEST_F(ShortcutColumn, SubcooledFeedTakesQFromItsOwnSaturationEnthalpies)
{
    // The feed 60 R below its bubble point. Its vapour fraction 1 - q by definition:
    // (hF - hL) / (hV - hL) with hL the feed's liquid enthalpy at its bubble point and hV its
    // vapour enthalpy at its dew point, both of the feed composition z, so that any reference
    // basis of the enthalpies cancels. Negative for a subcooled liquid.
    const double Tsub = Tfeed - 60.0;
    writeStream(1, Feed, Tsub, P);
    run({{7, 1}});
    ASSERT_EQ(unit(1).run_error, 0);
    const SBUFFER F = stream(1), D = stream(2);
    auto z = flows({0.2f, 0.4f, 0.3f, 0.1f});
    const double Tbub = atVfP(Feed, 0.0, P, Tfeed).T, Tdew = atVfP(Feed, 1.0, P, Tfeed).T;
    float h = 0.0f;
    const double hL = enthalpy(z.data(), Tbub, P, 0, &h);
    const double hV = enthalpy(z.data(), Tdew, P, 1, &h);
    const double hF = F.enthalpy / F.total_flow;
    const double vf = (hF - hL) / (hV - hL);
    // Sanity of the definition: the liquid's sensible heat over the latent heat, of the order
    // of Cp dT / lambda with Cp about 30 Btu/lbmol R and lambda about 7000 Btu/lbmol here.
    EXPECT_LT(vf, -0.1);
    EXPECT_GT(vf, -0.6);

    // Volatilities as the unit takes them, from the first split (partial condenser).
    const std::vector<double> a = volatilities(Tsub);
    const double Rmin = underwoodRmin(a, {z[0], z[1], z[2], z[3]}, vf, D);
    EXPECT_NEAR(param(16), Rmin, 3e-3 * Rmin);
    // The liquid the subcooled feed condenses at the feed stage adds to the reflux below it: the
    // same feed at its bubble point needs more reflux.
    const float RminSubcooled = param(16);
    writeStream(1, Feed, Tfeed, P);
    rerun({});
    ASSERT_EQ(unit(1).run_error, 0);
    EXPECT_GT(param(16), RminSubcooled + 0.02f);
}

TEST_F(ShortcutColumn, ColumnLiquidViscosity)
{
    misc_settings.AddSetting({"liquid viscosity mixing rule", "", "log average by mole fraction"});
    run({});
    // A column: its inlets summed, at the mean temperature of its first two outlets and the
    // second one's pressure.
    const SBUFFER D = stream(2), B = stream(3);
    auto zf = flows(Feed);
    const double expected =
        lvisco(zf.data(), 0.5 * (double(D.temperature) + B.temperature), B.pressure);
    EXPECT_GT(expected, 0.0);
    EXPECT_NEAR(column_liquid_viscosity(unit(1), nullptr, 0), expected, 1e-6 * expected);
    // A side draw, the third outlet, counts for neither the temperature nor the pressure.
    EBUFFER sideDraw = unit(1);
    sideDraw.streams[3] = -4;
    writeStream(4, {0.0f, 1.0f, 0.0f, 0.0f}, 900.0, 20.0);
    EXPECT_NEAR(column_liquid_viscosity(sideDraw, nullptr, 0), expected, 1e-6 * expected);

    // The batch column: the liquid of stage N of its profile at that stage's temperature and
    // pressure (records of T, P, a third value, nc vapour and nc liquid flows).
    EBUFFER batch = unit(1);
    batch.type = 50;
    std::FILE* profile = std::tmpfile();
    ASSERT_NE(profile, nullptr);
    const float stage1[11] = {560.0f, 90.0f, 0.0f, 1, 1, 1, 1, 5, 5, 5, 5};
    const float stage2[11] = {640.0f, 95.0f, 0.0f, 1, 1, 1, 1, 0, 2, 6, 2};
    std::fwrite(stage1, sizeof stage1, 1, profile);
    std::fwrite(stage2, sizeof stage2, 1, profile);
    std::fflush(profile);
    float liquid[200] = {0, 2, 6, 2};
    ASSERT_GT(lvisco(liquid, 640.0, 95.0), 0.0f);
    EXPECT_NEAR(column_liquid_viscosity(batch, profile, 2), lvisco(liquid, 640.0, 95.0), 1e-6);
    EXPECT_EQ(column_liquid_viscosity(batch, profile, 3), 0.0) << "no such stage";
    std::fclose(profile);
    misc_settings.ClearSettings();
}

TEST_F(ShortcutColumn, PartialCondenserHasOneStageLess)
{
    run({});
    const float Ntotal = param(10), NminTotal = param(11), feedTotal = param(12);
    rerun({{7, 1}});
    ASSERT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(param(11), NminTotal - 1.0f, 1e-4);
    EXPECT_NEAR(param(10), Ntotal - 1.0f, 1e-3);
    EXPECT_NEAR(param(12), feedTotal - 1.0f, 1e-3);
    EXPECT_FLOAT_EQ(stream(2).vapor_fraction, 1.0f);
}

TEST_F(ShortcutColumn, ReversedKeysLeaveTheOutletsAlone)
{
    runUnit(14, {1, -2, -3}, {{3, 3}, {4, 0.95}, {5, 2}, {6, 0.05}});
    EXPECT_EQ(unit(1).run_error, -4264);
    EXPECT_FLOAT_EQ(stream(2).total_flow, 0.0f);
    EXPECT_FLOAT_EQ(stream(3).total_flow, 0.0f);
}

TEST_F(ShortcutColumn, RefluxTableRowsAndDefaultRatios)
{
    run({{8, 1.2}, {18, 5}});
    ASSERT_EQ(unit(1).run_error, 0);
    // 0.8 x 1.2 = 0.96 is raised to 1.03; 1.2 x 1.2 = 1.44.
    EXPECT_NEAR(param(19), 1.03, 1e-6);
    EXPECT_NEAR(param(20), 1.44, 1e-6);
    std::FILE* f = KVDIRfopen(1, "S", "r");
    ASSERT_NE(f, nullptr);
    int rows = 0;
    ASSERT_EQ(std::fscanf(f, "%d", &rows), 1);
    ASSERT_EQ(rows, 5);
    const double expected[5] = {1.03, 1.1325, 1.235, 1.3375, 1.44};
    double lastN = 1e30;
    for (int r = 0; r < rows; ++r) {
        double v[8];
        for (double& x : v)
            ASSERT_EQ(std::fscanf(f, "%lf", &x), 1);
        EXPECT_NEAR(v[0], expected[r], 1e-3);
        EXPECT_NEAR(v[1], v[0] * v[7], 1e-3 * v[1]); // R = ratio x Rmin
        EXPECT_LT(v[2], lastN) << "more reflux, fewer stages";
        lastN = v[2];
    }
    std::fclose(f);
    // The design itself is at 1.2 x Rmin.
    EXPECT_NEAR(param(17), 1.2 * param(16), 1e-4);
    // Without a liquid viscosity (no mixing rule in this job) the efficiency is not calculated,
    // instead of taking the correlation's bound of 1.
    EXPECT_FLOAT_EQ(param(22), 0.0f);
    EXPECT_FLOAT_EQ(param(23), 0.0f);
}

TEST_F(ShortcutColumn, RatingFindsTheRecoveryOfTheGivenStages)
{
    run({});
    const float N = param(10);
    rerun({{2, 1}, {4, 0.9}, {10, N}});
    ASSERT_EQ(unit(1).run_error, 0);
    // The search closes on the given stages from its start at 0.9: the design's own recovery.
    EXPECT_NEAR(param(4), 0.95, 1e-4);
    EXPECT_FLOAT_EQ(param(10), N);
    // Without a start value the rating starts at 0.95, the design's own recovery, whose stage
    // count is the given one at once.
    rerun({{4, 0}});
    ASSERT_EQ(unit(1).run_error, 0);
    EXPECT_FLOAT_EQ(param(4), 0.95f);
}

// Benzene and toluene by Peng-Robinson, the distillate at 14.7 psia and the bottoms 3 psi below
// the column at 17.7 psia, split to nearly pure products: recoveries of benzene 0.9995 and 0.9999
// to the distillate, the same shares of toluene to the bottoms (each product holding 1e-4 of the
// other component: its bubble and dew points 0.005 R apart). Each product's bubble point lies
// within a trace of its main component's boiling point, by Antoine's equation with the published
// constants (mmHg, C: benzene 6.90565 1211.033 220.790, toluene 6.95464 1344.800 219.482):
// benzene 80.10 C (635.85 R) at 760 mmHg, toluene 117.30 C (702.81 R) at 915.2 mmHg. Fenske's
// minimum stages (the total condenser one of them) are ln[(r/(1-r))^2]/ln a + 1 with a the
// relative volatility of the two ends' K-values; by Raoult's law a is 2.600 at the top and 2.302
// at the bottom, 2.4465 between them: ln a = 0.8947, which an equation of state's volatility
// meets within some per cent. The ends barely move between the two splits, so the stages above
// the condenser go with ln[(r/(1-r))^2] closely: 15.2036 and 18.4188.
class CubicShortcutColumn : public tav::test::JobRun
{
};

TEST_F(CubicShortcutColumn, NearlyPureProductsAreDesigned)
{
    struct Case
    {
        double recovery, lnS;
    } const cases[] = {{0.9995, 15.2036}, {0.9999, 18.4188}};
    double first = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recovery);
        const std::string r = std::to_string(c.recovery), rest = std::to_string(1.0 - c.recovery);
        ASSERT_EQ(runProgramFresh("components benzene toluene\nmodel PR PR\n"
                                  "stream 1 T 600 P 20 flows 50 50\n"
                                  "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=" +
                                  r + " 5=2 6=" + rest + " 7=0 8=1.5 15=14.7 21=3\n"),
                  0)
            << log;
        const double stages = param(1, 11) - 1.0;
        EXPECT_NEAR(stages, c.lnS / 0.8947, 0.05 * c.lnS / 0.8947) << "Fenske by Raoult's law";
        if (first == 0.0)
            first = stages / c.lnS;
        EXPECT_NEAR(stages / c.lnS, first, 0.005 * first) << "the same volatility";
        SBUFFER D, B;
        Get_Stream_Rec(&D, 2);
        Get_Stream_Rec(&B, 3);
        EXPECT_NEAR(D.comp_flow[0], 50.0 * c.recovery, 1e-4 * 50.0);
        EXPECT_NEAR(B.comp_flow[1], 50.0 * c.recovery, 1e-4 * 50.0);
        EXPECT_NEAR(D.temperature, 635.85, 1.5);
        EXPECT_NEAR(B.temperature, 702.81, 1.5);
    }
}

/// Propane's saturation temperature [R] at P [psia] by its vapour-pressure equation in Perry's
/// Chemical Engineers' Handbook (8th ed., Table 2-8): ln P[Pa] = 59.078 - 3492.6/T - 6.0669 ln T
/// + 1.0919e-5 T^2, T in K; 301.39 K (542.50 R) at 150 psia.
double propaneSaturationRankine(double P)
{
    const double lnP = std::log(P * 6894.757293168);
    double T = 300.0;
    for (int k = 0; k < 30; ++k) {
        const double f = 59.078 - 3492.6 / T - 6.0669 * std::log(T) + 1.0919e-5 * T * T - lnP;
        const double df = 3492.6 / (T * T) - 6.0669 / T + 2.0 * 1.0919e-5 * T;
        T -= f / df;
    }
    return T * 1.8;
}

// Propane, n-butane and n-pentane by Soave's equation, the distillate at 150 psia, split at
// recoveries up to the largest the column takes (0.99999 of propane up, 1e-5 of n-butane): the
// distillate is propane with traces of n-butane (and of n-pentane, far below them), its dew point
// within a trace of propane's saturation temperature at 150 psia. Each split is designed: the
// distillate holds the recoveries' shares of the keys, its temperature lies within 1.5 R of
// propane's (the equation of state against the published vapour pressure), and Fenske's minimum
// stages go with ln[(r/(1-r))((1-h)/h)] at one volatility of the keys.
TEST_F(CubicShortcutColumn, NearTotalRecoveriesAreDesigned)
{
    struct Case
    {
        const char *light, *heavy;
        double r, h;
    } const cases[] = {{"0.99999", "0.00001", 0.99999, 1e-5},
                       {"0.999", "0.00003", 0.999, 3e-5},
                       {"0.9999", "0.0001", 0.9999, 1e-4},
                       {"0.99999", "0.001", 0.99999, 1e-3}};
    const double Tsat = propaneSaturationRankine(150.0);
    EXPECT_NEAR(Tsat, 542.50, 0.02);
    double first = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.light) + " / " + c.heavy);
        ASSERT_EQ(runProgramFresh(std::string("components 4 6 34\nmodel 3 3\n"
                                              "stream 1 T 620 P 200 flows 30 40 30\n"
                                              "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=") +
                                  c.light + " 5=2 6=" + c.heavy + " 7=0 8=1.2 15=150 21=5\n"),
                  0)
            << log;
        SBUFFER D;
        Get_Stream_Rec(&D, 2);
        EXPECT_NEAR(D.comp_flow[0], 30.0 * c.r, 1e-5 * 30.0);
        EXPECT_NEAR(D.comp_flow[1], 40.0 * c.h, 1e-3 * 40.0 * c.h + 1e-6);
        EXPECT_LT(D.comp_flow[2], 1e-6);
        EXPECT_NEAR(D.temperature, Tsat, 1.5);
        const double lnS = std::log(c.r / (1.0 - c.r) * (1.0 - c.h) / c.h);
        const double stages = param(1, 11) - 1.0;
        if (first == 0.0)
            first = stages / lnS;
        EXPECT_NEAR(stages / lnS, first, 0.01 * first) << "Fenske at one volatility";
    }
}

// A drop of 1000 psi over a column topped at 15 psia: the feed is flashed at the mean of 15 and
// 1015 psia, 515 psia, where no split of it converges. The column fails naming that flash and
// the pressures it came from, not only "its outlet flash did not converge".
// Propane, n-butane and n-pentane by Peng-Robinson (30, 40 and 30 lbmol/h at 150 F and 120 psia,
// the column at 100 psia), n-butane's recovery 0.02, reflux 1.3 times the minimum. Designed, the
// light key's recoveries 0.995, 0.999 and 0.9995 need 18.68, 21.63 and 22.90 stages; rated, each
// stage count between those of the search's ends (0.2 and 0.99999: some 6.4 and 30.04) is found,
// 20 between the first two recoveries and 25 above the third, and each recovery found, designed,
// gives the same stages. A hand Fenske checks one: ln[(r/(1 - r))(0.98/0.02)]/ln a with the
// volatility a the design's own minimum stages give at 0.995, ln[(0.995/0.005)(49)]/(Nmin - 1).
TEST_F(CubicShortcutColumn, RatingFindsEveryStageCountBetweenItsEnds)
{
    const std::string feed = "components propane n-butane n-pentane\nmodel PR PR\n"
                             "stream 1 T 150F P 120 flows lbmol/h 30 40 30\n";
    auto runColumn = [&](const char* set) {
        open(feed + "unit 1 SHOR in 1 out 2 3 set " + set + " 5=2 6=0.02 7=0 8=1.3 15=100\n");
        run();
        EXPECT_EQ(unit(1).run_error, 0) << set << "\n" << tav::lastRunReport();
    };
    struct Case
    {
        double stages, above, below; ///< the stages asked and the recoveries bracketing them
    };
    const Case cases[] = {{7.0, 0.2, 0.4},
                          {16.097, 0.97, 0.99},
                          {20.0, 0.995, 0.999},
                          {25.0, 0.9995, 0.99999},
                          {30.0, 0.9995, 0.99999}};
    runColumn("2=0 3=1 4=0.995");
    const double lnA = std::log(0.995 / 0.005 * 49.0) / (param(1, 11) - 1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        char set[96];
        std::snprintf(set, sizeof set, "2=1 3=1 4=0 10=%.9g", c.stages);
        runColumn(set);
        const double r = param(1, 4), Nmin = param(1, 11);
        EXPECT_GT(r, c.above);
        EXPECT_LT(r, c.below);
        if (c.stages == 20.0)
            EXPECT_NEAR(Nmin - 1.0, std::log(r / (1.0 - r) * 49.0) / lnA, 0.02 * Nmin)
                << "Fenske by hand";
        std::snprintf(set, sizeof set, "2=0 3=1 4=%.9g", r);
        runColumn(set);
        EXPECT_NEAR(param(1, 10), c.stages, 0.01) << "designed at " << r;
        EXPECT_NEAR(param(1, 11), Nmin, 1e-3);
    }
}

/// Isobutane's saturation temperature [R] at P [psia] by its vapour-pressure equation in Perry's
/// Chemical Engineers' Handbook (Table 2-8): ln P[Pa] = 108.43 - 5039.9/T - 15.012 ln T
/// + 0.022725 T, T in K; 323.45 K (582.21 R) at 100 psia.
double isobutaneSaturationRankine(double P)
{
    const double lnP = std::log(P * 6894.757293168);
    double T = 300.0;
    for (int k = 0; k < 30; ++k) {
        const double f = 108.43 - 5039.9 / T - 15.012 * std::log(T) + 0.022725 * T - lnP;
        const double df = 5039.9 / (T * T) - 15.012 / T + 0.022725;
        T -= f / df;
    }
    return T * 1.8;
}

// An isobutane/n-butane splitter at 100 psia (30, 50 lbmol/h of the keys at 80 F and 120 psia)
// beside n-pentane, a heavy component outside the keys, by Soave's equation. Fenske's minimum
// stages rest on the keys' volatility at the column's two ends, the distillate's dew point and
// the bottoms' bubble point, by their geometric mean: ln[(r/(1-r))((1-h)/h)]/ln sqrt(a_top
// a_bottom) + 1 (the total condenser). The ends' volatilities below were worked apart from the
// program with the same equation (Tc, Pc and acentric factors of the job's component data:
// isobutane 407.85 K, 36.40 bar, 0.186; n-butane 425.12 K, 37.96 bar, 0.199; n-pentane 469.7 K,
// 33.70 bar, 0.251) and the job's interaction parameters (isobutane/n-butane 0.0011, n-butane/
// n-pentane 0.0204, isobutane/n-pentane 0). n-pentane in the bottoms lowers their volatility of
// the keys (1.2229 with 20 lbmol/h, 1.1667 with 60; 1.2985 without), so the column needs more
// stages than the binary; a trace of n-pentane (1e-6 lbmol/h) leaves the binary's. The nearly
// pure distillates (1.7e-4 and 1.7e-5 of n-butane beside a trace of n-pentane) have their
// bubble points found: within 0.05 R of the same equation's, and within 1.5 R of isobutane's
// published saturation temperature.
TEST_F(CubicShortcutColumn, HeavyNonKeyAndNearlyPureDistillateAgainstFenskeByHand)
{
    struct Case
    {
        const char *pentane, *light, *heavy;
        double r, h;
        double aTop,
            aBottom;   ///< the keys' volatility at the distillate's dew point, bottoms' bubble
        double Td, Tb; ///< the distillate's and the bottoms' bubble points [F]
    } const cases[] = {
        {"20", "0.99", "0.01", 0.99, 0.01, 1.28392, 1.22289, 122.2725, 159.4159},
        {"60", "0.99", "0.01", 0.99, 0.01, 1.28392, 1.16670, 122.2725, 176.5843},
        {"0.000001", "0.99", "0.01", 0.99, 0.01, 1.28392, 1.29853, 122.2725, 144.5678},
        {"20", "0.9999", "0.0001", 0.9999, 1e-4, 1.28349, 1.22312, 121.9518, 159.4832},
        {"20", "0.99999", "0.00001", 0.99999, 1e-5, 1.28349, 1.22312, 121.9489, 159.4838},
    };
    const double Tsat = isobutaneSaturationRankine(100.0);
    EXPECT_NEAR(Tsat, 582.21, 0.02);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pentane) + " n-pentane, recoveries " + c.light + " / " +
                     c.heavy);
        ASSERT_EQ(runProgramFresh(std::string("components isobutane n-butane n-pentane\n"
                                              "model SRK SRK\n"
                                              "stream 1 T 540 P 120 flows 30 50 ") +
                                  c.pentane + "\nunit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=" +
                                  c.light + " 5=2 6=" + c.heavy + " 7=0 8=1.2 15=100\n"),
                  0)
            << log;
        const double Nmin = std::log(c.r / (1.0 - c.r) * (1.0 - c.h) / c.h) /
                            std::log(std::sqrt(c.aTop * c.aBottom));
        EXPECT_NEAR(param(1, 11), Nmin + 1.0, 2e-4 * Nmin) << "Fenske at the ends' volatilities";
        SBUFFER D, B;
        Get_Stream_Rec(&D, 2);
        Get_Stream_Rec(&B, 3);
        EXPECT_NEAR(D.comp_flow[0], 30.0 * c.r, 1e-5 * 30.0);
        EXPECT_NEAR(D.comp_flow[1], 50.0 * c.h, 1e-3 * 50.0 * c.h);
        EXPECT_NEAR(D.temperature, c.Td + 459.67, 0.05);
        EXPECT_NEAR(B.temperature, c.Tb + 459.67, 0.05);
        EXPECT_NEAR(D.temperature, Tsat, 1.5) << "isobutane's published saturation temperature";
    }
}

// A column topped at 500 psia over a feed at 120 psia: every stage lies at or above the top's
// pressure, so the feed enters none of them (a column pumps no feed). The column refuses by that
// direction before it flashes anything at its own pressures, naming both pressures.
TEST_F(CubicShortcutColumn, ATopAboveTheFeedIsRefusedByThePressureDirection)
{
    EXPECT_EQ(runProgramFresh("components isobutane n-butane n-pentane\nmodel SRK SRK\n"
                              "stream 1 T 540 P 120 flows 30 50 20\n"
                              "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.99 5=2 6=0.01 7=0 8=1.2 "
                              "15=500\n"),
              1)
        << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(
        summary.find("Error: shortcut column 1: pressure direction: its feed at 120 psia lies "
                     "below its top pressure of 500 psia (parameter 15), the lowest of its "
                     "stages' pressures; a column does not pump its feeds; not calculated."),
        std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("did not converge"), std::string::npos) << summary;
    // A top within a tenth above the feed is still taken: the feed at 120 psia enters a column
    // topped at 130 psia.
    EXPECT_EQ(runProgramFresh("components isobutane n-butane n-pentane\nmodel SRK SRK\n"
                              "stream 1 T 540 P 120 flows 30 50 20\n"
                              "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.99 5=2 6=0.01 7=0 8=1.2 "
                              "15=130\n"),
              0)
        << log;
}

TEST_F(CubicShortcutColumn, AFlashThatFailsIsNamedWithItsPressure)
{
    EXPECT_EQ(runProgramFresh("components benzene toluene\nmodel PR PR\n"
                              "stream 1 T 200F P 16psia flows 50 50\n"
                              "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.99 5=2 6=0.01 7=0 8=1.3 "
                              "15=15psia 21=1000\n"),
              1)
        << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Shortcut column 1: the flash of its feed at the column's mean pressure "
                           "of 515 psia did not converge (the top pressure of 15 psia and the "
                           "column's pressure drop of 1000 psi, parameter 21)."),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Error: unit 1: its outlet flash did not converge; not calculated."),
              std::string::npos)
        << summary;
}

} // namespace shortcut_column_test

namespace shortcut_column_test {

// Isopentane (id 35) between the keys n-butane and n-pentane in volatility.
const std::vector<short> IdsBetween = {4, 6, 35, 34, 53};
const std::vector<float> FeedBetween = {20.0f, 35.0f, 10.0f, 25.0f, 10.0f};

class ShortcutBetweenKeys : public tav::test::UnitJob
{
protected:
    ShortcutBetweenKeys()
        : UnitJob(IdsBetween)
    {}
};

TEST_F(ShortcutBetweenKeys, ComponentBetweenTheKeysIsDistributedByFenske)
{
    const double Tfeed = atVfP(FeedBetween, 0.0, P, 600.0).T;
    writeStream(1, FeedBetween, Tfeed, P);
    runUnit(14, {1, -2, -3}, {{3, 2}, {4, 0.95}, {5, 4}, {6, 0.05}});
    ASSERT_EQ(unit(1).run_error, 0);
    const SBUFFER D = stream(2);
    // First split: isopentane, less volatile than the light key, goes to the bottoms:
    // d = (20, 0.95 x 35, 0, 0.05 x 25, 0), b = (0, 1.75, 10, 23.75, 10).
    const auto top = atVfP({20.0f, 33.25f, 0.0f, 1.25f, 0.0f}, 1.0, P, Tfeed - 50.0);
    const auto bot = atVfP({0.0f, 1.75f, 10.0f, 23.75f, 10.0f}, 0.0, P, Tfeed + 50.0);
    auto alpha = [&](std::size_t i) {
        return std::sqrt(double(top.K[i]) * bot.K[i] / (double(top.K[3]) * bot.K[3]));
    };
    ASSERT_GT(alpha(2), 1.0);
    ASSERT_LT(alpha(2), alpha(1));
    // Then by Fenske: d/b = exp(Nmin ln a + ln(0.05/0.95)), Nmin = ln 361 / ln a(lk).
    const double Nmin = std::log(361.0) / std::log(alpha(1));
    const double e = std::exp(Nmin * std::log(alpha(2)) + std::log(0.05 / 0.95));
    EXPECT_NEAR(D.comp_flow[2], e * 10.0 / (e + 1.0), 1e-3 * 10.0);
    EXPECT_GT(+D.comp_flow[2], 0.05 * 10.0) << "more of it goes up than of the heavy key";
    EXPECT_LT(+D.comp_flow[2], 0.95 * 10.0) << "less than of the light key";
}

} // namespace shortcut_column_test

namespace shortcut_column_test {

// A propane/isobutane column at constant relative volatility, the textbook binary of the
// shortcut methods: 100 lbmol/h of saturated liquid with 40 mol % propane, distillate 98 mol %
// and bottoms 2 mol % propane, propane's volatility relative to isobutane 1.8076, total
// condenser, reflux 1.3 times the minimum. The job takes its K-values from its own polynomial
// K-value file: K = exp(a0 + a1 T) with T in R and the same a1 for both components, so that
// K(propane)/K(isobutane) = exp(a0,C3 - a0,iC4) = 1.8076 at every temperature.
//
// Worked by hand (D = 100 (0.40 - 0.02)/(0.98 - 0.02) = 39.5833, B = 60.4167):
//   recoveries to the distillate: propane 0.98 D / 40 = 0.969792, isobutane 0.02 D / 60 =
//   0.0131944;
//   Fenske: Nmin = ln[(0.98/0.02)(0.98/0.02)] / ln 1.8076 = ln 2401 / 0.592003 = 13.1480;
//   Underwood, q = 1: 1.8076 x 0.4/(1.8076 - t) + 0.6/(1 - t) = 0
//     -> t = (0.72304 + 1.08456)/1.32304 = 1.366247;
//     Rmin = 1.8076 x 0.98/(1.8076 - t) + 0.02/(1 - t) - 1 = 4.013716 - 0.054644 - 1 = 2.95907;
//   Gilliland (Molokanov) at R = 1.3 Rmin = 3.84679: X = 0.888216/4.84679 = 0.183156,
//     Y = 1 - exp[(1 + 9.96369)/(11 + 21.46589) x (-0.816844/0.427968)] = 0.475102,
//     N = (0.475102 + 13.1480)/0.524898 = 25.9539;
//   Kirkbride: N_R/N_S = [(0.6/0.4)(0.02/0.02)^2 (60.4167/39.5833)]^0.206 = 2.289474^0.206 =
//     1.186057; feed stage N x 1.186057/2.186057 = 14.0814;
//   feed stage by the Fenske ratio: ln[(0.98/0.02)(0.6/0.4)]/ln 1.8076 = 7.25893 stages above
//     the feed at total reflux, x N/Nmin = 14.3289.
// The total condenser adds one stage to Nmin, N and the feed stage.
class PolynomialKColumn : public tav::test::JobRun
{
protected:
    /// Writes the propane/isobutane job with the given feed-stage mode and runs it.
    void runJob(int mode)
    {
        // Transform 3 (e^v), temperatures in R, no reference pressure; a0 of propane =
        // ln 1.8076 - 5.8 = -5.207997.
        runJob("components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n"
               "unit 1 SHOR in 1 out 2 3 set 2=" +
                   std::to_string(mode) + " 3=1 4=0.9697917 5=2 6=0.01319444 7=0\n",
               "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n");
    }
    /// Writes the described job with its polynomial K-value file, opens and runs it.
    void runJob(const std::string& description, const std::string& polyk)
    {
        open(description, {{"POLYK", polyk}});
        run();
    }
    /// Element n of the column's parameters after the run.
    static float param(int n) { return float(JobRun::param(1, n)); }
};

TEST_F(PolynomialKColumn, ConstantVolatilityBinaryAgainstTheMethodsWorkedByHand)
{
    runJob(3);
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    ASSERT_EQ(e.run_error, 0) << tav::lastRunReport();
    SBUFFER D, B;
    Get_Stream_Rec(&D, 2);
    Get_Stream_Rec(&B, 3);
    EXPECT_NEAR(D.total_flow, 39.5833, 1e-3);
    EXPECT_NEAR(D.comp_flow[0] / D.total_flow, 0.98, 1e-5);
    EXPECT_NEAR(B.comp_flow[0] / B.total_flow, 0.02, 1e-5);
    EXPECT_NEAR(param(11), 13.1480 + 1.0, 2e-3) << "Fenske";
    EXPECT_NEAR(param(16), 2.95907, 1e-3) << "Underwood";
    EXPECT_NEAR(param(17), 1.3 * 2.95907, 2e-3);
    EXPECT_NEAR(param(10), 25.9539 + 1.0, 5e-3) << "Gilliland";
    EXPECT_NEAR(param(12), 14.0814 + 1.0, 5e-3) << "Kirkbride";
    // The liquid distillate leaves at its bubble point: sum K x = 1 with K of isobutane
    // exp(0.01 T - 5.8), 0.98 x 1.8076 + 0.02 = 1.791448, T = 580 - 100 ln 1.791448 = 521.69 R.
    EXPECT_NEAR(D.temperature, 580.0 - 100.0 * std::log(1.791448), 0.02);

    // The same column with the feed stage by the Fenske ratio.
    runJob(2);
    EXPECT_NEAR(param(12), 14.3289 + 1.0, 5e-3) << "Fenske ratio";

    // Both a factor (1.5) and a reflux ratio (5) given: the reflux is the one used, and the
    // factor written is the one it makes, 5 / 2.95907 = 1.68972, not the 1.5 given beside it.
    runJob("components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n"
           "unit 1 SHOR in 1 out 2 3 set 2=3 3=1 4=0.9697917 5=2 6=0.01319444 7=0 8=1.5 9=5\n",
           "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n");
    EXPECT_NEAR(param(17), 5.0, 1e-5);
    EXPECT_NEAR(param(8), 5.0 / 2.95907, 1e-3) << "the factor printed is the one used";
}

// The same binary rated: its stages given (26.9539 with the condenser, the design's above), the
// recovery of propane found from a start at 0.9. Each recovery's pass takes the ratio 1.3 to its
// own minimum reflux: Underwood's root does not move with the recoveries (t = 1.366247 above),
// so at the recovery r found, with d = 40 r of propane and 0.0131944 x 60 = 0.791667 of
// isobutane, D = 40 r + 0.791667,
//   Rmin = 1.8076 (40 r / D)/(1.8076 - t) + (0.791667 / D)/(1 - t) - 1,
// R = 1.3 Rmin, and Fenske and Molokanov from r give the given stages (the reflux of the start's
// recovery, held, gave R = 1.2954 Rmin).
TEST_F(PolynomialKColumn, RatingTakesTheRatioToEachRecoverysOwnMinimumReflux)
{
    runJob("components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n"
           "unit 1 SHOR in 1 out 2 3 set 2=1 3=1 4=0.9 5=2 6=0.01319444 7=0 8=1.3 10=26.9539\n",
           "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n");
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    ASSERT_EQ(e.run_error, 0) << tav::lastRunReport();
    const double r = param(4), t = 1.366247, D = 40.0 * r + 0.791667;
    EXPECT_GT(r, 0.95);
    const double Rmin = 1.8076 * (40.0 * r / D) / (1.8076 - t) + (0.791667 / D) / (1.0 - t) - 1.0;
    EXPECT_NEAR(param(16), Rmin, 2e-4 * Rmin) << "Underwood at the recovery found";
    EXPECT_NEAR(param(17), 1.3 * Rmin, 2e-4 * Rmin) << "the printed ratio is the one used";
    EXPECT_FLOAT_EQ(param(8), 1.3f);
    const double Nmin =
        std::log(r / (1.0 - r) * (1.0 - 0.01319444) / 0.01319444) / std::log(1.8076);
    EXPECT_NEAR(param(11), Nmin + 1.0, 1e-3) << "Fenske";
    const double X = 0.3 * Rmin / (1.3 * Rmin + 1.0);
    const double Y =
        1.0 - std::exp((1.0 + 54.4 * X) / (11.0 + 117.2 * X) * (X - 1.0) / std::sqrt(X));
    EXPECT_NEAR((Y + Nmin) / (1.0 - Y) + 1.0, 26.9539, 0.01) << "Molokanov";
    SBUFFER top;
    Get_Stream_Rec(&top, 2);
    EXPECT_NEAR(top.total_flow, D, 1e-3);
}

// The same binary rated over its whole span of stages: each stage count between those of the
// lowest and highest light-key recovery the search takes is found, and the recovery found, fed
// back to the design, designs those stages. Fenske and Molokanov by hand at the recovery found
// (the ratio 1.3 to its own minimum reflux, Underwood's t = 1.366247 fixed) give the stages asked.
// At the highest recovery, 0.99999, with d = 39.9996 of propane and D = 40.79127:
//   Nmin = ln[(0.99999/0.00001)(0.98680556/0.01319444)]/ln 1.8076 = 15.82759/0.592000 = 26.73580;
//   Rmin = 1.8076 (0.980592)/0.441353 + (0.0194078)/(-0.366247) - 1 = 4.016102 - 0.052991 - 1
//        = 2.963111;
//   R = 3.852044, X = 0.888933/4.852044 = 0.183208, Y = 0.475057,
//   N = (0.475057 + 26.73580)/0.524943 + 1 = 52.8358 stages with the condenser;
// at the lowest, 0.2, the same steps give 11.4645. 60 stages lie beyond every recovery, and the
// run names those 52.84.
TEST_F(PolynomialKColumn, RatingFindsEveryStageCountItsRecoveriesSpan)
{
    const std::string feed = "components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n";
    const std::string polyk = "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n";
    auto molokanov = [](double r) {
        const double t = 1.366247, D = 40.0 * r + 0.791667;
        const double Rmin =
            1.8076 * (40.0 * r / D) / (1.8076 - t) + (0.791667 / D) / (1.0 - t) - 1.0;
        const double Nmin =
            std::log(r / (1.0 - r) * (1.0 - 0.01319444) / 0.01319444) / std::log(1.8076);
        const double X = 0.3 * Rmin / (1.3 * Rmin + 1.0);
        const double Y =
            1.0 - std::exp((1.0 + 54.4 * X) / (11.0 + 117.2 * X) * (X - 1.0) / std::sqrt(X));
        return (Y + Nmin) / (1.0 - Y) + 1.0;
    };
    EXPECT_NEAR(molokanov(0.99999), 52.8358, 2e-3);
    EXPECT_NEAR(molokanov(0.2), 11.4645, 2e-3);
    for (const double stages : {12.0, 20.0, 26.9539, 35.0, 45.0, 52.8}) {
        SCOPED_TRACE(stages);
        char set[160];
        std::snprintf(set, sizeof set,
                      "unit 1 SHOR in 1 out 2 3 set 2=1 3=1 4=0 5=2 6=0.01319444 7=0 8=1.3 "
                      "10=%.9g\n",
                      stages);
        runJob(feed + set, polyk);
        EBUFFER e;
        Get_Unit_Rec(&e, 1);
        ASSERT_EQ(e.run_error, 0) << tav::lastRunReport();
        const double r = param(4), Nmin = param(11);
        EXPECT_FLOAT_EQ(param(10), float(stages)) << "the stages given stay";
        EXPECT_NEAR(molokanov(r), stages, 0.01) << "Fenske and Molokanov by hand at " << r;
        EXPECT_NEAR(Nmin,
                    std::log(r / (1.0 - r) * (1.0 - 0.01319444) / 0.01319444) / std::log(1.8076) +
                        1.0,
                    2e-3)
            << "Fenske";
        // The recovery found, designed: the same stages and minimum stages.
        std::snprintf(set, sizeof set,
                      "unit 1 SHOR in 1 out 2 3 set 2=2 3=1 4=%.9g 5=2 6=0.01319444 7=0 8=1.3\n",
                      r);
        runJob(feed + set, polyk);
        Get_Unit_Rec(&e, 1);
        ASSERT_EQ(e.run_error, 0) << tav::lastRunReport();
        EXPECT_NEAR(param(10), stages, 0.01) << "design at " << r;
        EXPECT_NEAR(param(11), Nmin, 1e-4);
    }
    // Beyond the highest recovery: refused naming its stages.
    runJob(feed + "unit 1 SHOR in 1 out 2 3 set 2=1 3=1 4=0 5=2 6=0.01319444 7=0 8=1.3 10=60\n",
           polyk);
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    EXPECT_EQ(e.run_error, -654) << tav::lastRunReport();
    const std::string said = "Error: shortcut column 1: the 60 stages asked are more than the ";
    std::string line;
    for (const std::string& l : tav::headlessHost().log())
        if (const std::size_t at = l.find(said); at != std::string::npos)
            line = l.substr(at + said.size());
    ASSERT_FALSE(line.empty()) << tav::lastRunReport();
    EXPECT_NEAR(std::strtod(line.c_str(), nullptr), 52.8358, 0.01) << line;
    EXPECT_NE(line.find("highest light-key recovery searched (0.99999)"), std::string::npos)
        << line;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_TRUE(streamNotCalculated(stream(3)));
}

// The same binary at or just above its minimum reflux (2.95907, by hand above). A given reflux of
// 2.5 is below it: no number of stages separates the keys, and the run fails naming both ratios.
// Just above it the correlation's stages are many but its answer: at a ratio of 1.001,
// X = 0.00295907/3.96203 = 7.46857e-4, Y = 1 - exp[(1.040629/11.087533) x (-0.999253/0.0273287)]
// = 0.967670, N = (0.967670 + 13.1480)/0.032330 + 1 = 437.6 (with the condenser); at 1.0002,
// X = 1.494607e-4, Y = 0.9994377, N = 25162. At 1.000001 (X = 7.5e-7) Y is 1 to the last digit:
// the stages pass the correlation's bound and the run fails saying so.
TEST_F(PolynomialKColumn, RefluxAtOrBelowTheMinimumIsNotCalculated)
{
    struct Case
    {
        const char* settings;
        double reflux; ///< the reflux ratio the message names; 0: the column is designed
        double stages; ///< the stages designed, or the error of the failure
    };
    const Case cases[] = {{"9=2.5", 2.5, 5481},
                          {"8=1.000001", 1.000001 * 2.95907, 5487},
                          {"8=1.0002", 0.0, 25162.0},
                          {"8=1.001", 0.0, 437.615},
                          {"8=1.01", 0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        runJob("components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n"
               "unit 1 SHOR in 1 out 2 3 set 2=3 3=1 4=0.9697917 5=2 6=0.01319444 7=0 " +
                   std::string(c.settings) + "\n",
               "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n");
        EBUFFER e;
        Get_Unit_Rec(&e, 1);
        const std::string report = tav::lastRunReport();
        if (c.reflux == 0.0) {
            EXPECT_EQ(e.run_error, 0) << report;
            EXPECT_NEAR(param(17), std::strtod(c.settings + 2, nullptr) * 2.95907, 2e-3);
            if (c.stages > 0.0)
                EXPECT_NEAR(param(10), c.stages, 2e-3 * c.stages) << "Molokanov";
            continue;
        }
        EXPECT_EQ(e.run_error, int(c.stages)) << report;
        const std::string said = "Error: shortcut column 1: the reflux ratio ";
        std::string line;
        for (const std::string& l : tav::headlessHost().log())
            if (const std::size_t at = l.find(said); at != std::string::npos)
                line = l.substr(at);
        ASSERT_FALSE(line.empty()) << report;
        EXPECT_NEAR(std::strtod(line.c_str() + said.size(), nullptr), c.reflux, 2e-3) << line;
        const std::size_t minimum = line.find("minimum reflux ratio ");
        ASSERT_NE(minimum, std::string::npos) << line;
        EXPECT_NE(line.find(c.stages == 5481 ? "is not above" : "past its bound"),
                  std::string::npos)
            << line;
        EXPECT_NEAR(std::strtod(line.c_str() + minimum + 21, nullptr), 2.95907, 1e-3) << line;
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_TRUE(streamNotCalculated(stream(3)));
    }
}

// Rating at 2 stages, fewer than any light-key recovery the search takes gives: the run fails
// naming the stages asked against those of the lowest recovery, 0.2, and its Fenske minimum, by
// hand with the volatility 1.8076 and the heavy key's recovery 0.01319444 (one stage added for
// the total condenser, as the unit counts it):
//   Nmin = 1 + ln[(0.2/0.8)(0.98680556/0.01319444)]/ln 1.8076 = 1 + 2.928368/0.592000 = 5.9466.
TEST_F(PolynomialKColumn, RatingBelowTheMinimumStagesNamesThem)
{
    runJob("components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n"
           "unit 1 SHOR in 1 out 2 3 set 2=1 3=1 4=0.9 5=2 6=0.01319444 7=0 10=2\n",
           "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n");
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    EXPECT_EQ(e.run_error, -654) << tav::lastRunReport();
    std::string line;
    for (const std::string& l : tav::headlessHost().log())
        if (l.find("Error: shortcut column 1: the 2 stages asked are fewer than the ") !=
            std::string::npos)
            line = l;
    ASSERT_FALSE(line.empty()) << tav::lastRunReport();
    const std::size_t at = line.find("(minimum stages ");
    ASSERT_NE(at, std::string::npos) << line;
    const double nmin = 1.0 + std::log(0.25 * 0.98680556 / 0.01319444) / std::log(1.8076);
    EXPECT_NEAR(nmin, 5.9466, 1e-3);
    EXPECT_NEAR(std::strtod(line.c_str() + at + 16, nullptr), nmin, 5e-3) << line;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_TRUE(streamNotCalculated(stream(3)));
}

// A key the feed does not carry (none, or 1e-20 of 70 lbmol/h) has no recovery to design for (0
// of 0): the column fails naming the key and its outlets are not calculated, in the design and
// the rating mode (it designed 27 stages for a missing light key, and for a missing heavy key
// said its Underwood root was not found). A light key recovered to the distillate no more than
// the heavy key (0.3 against 0.5) gives Fenske's ln[(0.3/0.7)(0.5/0.5)] < 0 minimum stages:
// named so, not blamed on the reflux.
TEST_F(PolynomialKColumn, KeysTheColumnCannotSeparateAreNamed)
{
    struct Case
    {
        const char* flows;
        const char* set;
        int error;
        const char* says;
    };
    const Case cases[] = {
        {"40 0 30", "2=0 3=2 4=0.95 5=3 6=0.05 7=0 8=1.3", 5860, "the light key (component 2, "},
        {"40 30 0", "2=0 3=2 4=0.95 5=3 6=0.05 7=0 8=1.3", 5860, "the heavy key (component 3, "},
        {"40 1e-20 30", "2=1 3=2 4=0.95 5=3 6=0.05 7=0 8=1.3 10=12", 5860,
         "the light key (component 2, "},
        {"40 30 30", "2=0 3=2 4=0.3 5=3 6=0.5 7=0 8=1.3", 5861,
         "the light key's recovery to the distillate (0.3) is not above the heavy key's (0.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flows) + " " + c.set);
        runJob(std::string("components 124 125 132\nmodel 1 3\nstream 1 T 644.519 P 14.696 "
                           "flows ") +
                   c.flows + "\nunit 1 SHOR in 1 out 2 3 set " + c.set + "\n",
               "3 0 0\n124 -4.989070 0.01 0 0 0\n125 -5.8 0.01 0 0 0\n132 -7.360648 0.01 0 0 0\n");
        EBUFFER e;
        Get_Unit_Rec(&e, 1);
        EXPECT_EQ(e.run_error, c.error) << tav::lastRunReport();
        std::string line;
        for (const std::string& l : tav::headlessHost().log())
            if (l.find("Error: shortcut column 1: ") != std::string::npos)
                line = l;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        if (c.error == 5860)
            EXPECT_NE(line.find("is not in the feed"), std::string::npos) << line;
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_TRUE(streamNotCalculated(stream(3)));
    }
}

// A split that needs no reflux (51 % of the light key and 49 % of the heavy key to the
// distillate) has a minimum reflux ratio at or below 0, of which no multiple is a reflux to
// design at: the run names the minimum instead of blaming the reflux for its nearness to it. For
// the saturated-liquid binary feed (z = 0.4) Underwood's minimum is the binary's
//   Rmin = [xD/z - a (1 - xD)/(1 - z)]/(a - 1), xD = 20.4/49.8 = 0.409639:
//   Rmin = (1.024096 - 1.8076 x 0.590361/0.6)/0.8076 = (1.024096 - 1.778571)/0.8076 = -0.93422.
TEST_F(PolynomialKColumn, SplitNeedingNoRefluxNamesItsMinimum)
{
    runJob("components 4 5\nmodel 1 3\nstream 1 T 552 P 100 flows 40 60\n"
           "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.51 5=2 6=0.49 7=0 8=1.3\n",
           "3 0 0\n4 -5.207997 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n");
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    EXPECT_EQ(e.run_error, 5487) << tav::lastRunReport();
    const std::string said = "has a minimum reflux ratio of ";
    std::string line;
    for (const std::string& l : tav::headlessHost().log())
        if (const std::size_t at = l.find(said); at != std::string::npos)
            line = l.substr(at + said.size());
    ASSERT_FALSE(line.empty()) << tav::lastRunReport();
    EXPECT_NEAR(std::strtod(line.c_str(), nullptr), -0.93422, 2e-3) << line;
    EXPECT_NE(line.find("give the reflux ratio itself"), std::string::npos) << line;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_TRUE(streamNotCalculated(stream(3)));
}

// The published worked problem of the shortcut methods in P. C. Wankat, Separation Process
// Engineering (3rd ed., Prentice Hall, 2012), Examples 7-1 (Fenske) and 7-2 (Underwood), continued
// in Example 7-3 (Gilliland) at L/D = 1.0: 100 kmol/h of saturated vapour with 40 mol % benzene,
// 30 % toluene (light key) and 30 % cumene (heavy key), relative volatilities 2.25, 1.0 and 0.21
// to toluene, 95 % of the toluene to the distillate and 95 % of the cumene to the bottoms. The
// book's results: Nmin = 3.77 equilibrium stages (its partial reboiler counted, its total
// condenser not), phi = 0.5454 and (L/D)min = 0.64; its stage count at L/D = 1.0 comes from
// Gilliland's chart, which the book fits with Liddle's equation
//   Y = 0.545827 - 0.591422 X + 0.002743/X (0.01 < X < 0.90),
// while this unit uses Molokanov's fit of the same chart.
//
// Worked by hand with the unit's method (flows in lbmol/h, which the ratios do not see):
//   Fenske: Nmin = ln(19 x 19)/ln(1/0.21) = 5.888878/1.560648 = 3.773355;
//   benzene by Fenske against cumene: d/b = (2.25/0.21)^3.773355 x 0.05/0.95 = 405.2,
//     recovery 0.997538, so D = 39.90153 + 28.5 + 1.5 = 69.90152;
//   Underwood, q = 0: 2.25 x 40/(2.25 - phi) + 30/(1 - phi) + 0.21 x 30/(0.21 - phi) = 100
//     -> phi = 0.545370; Vmin = 2.25 x 39.90153/1.704630 + 28.5/0.454630 + 0.21 x 1.5/(-0.335370)
//     = 114.4166, (L/D)min = (114.4166 - 69.90152)/69.90152 = 0.636825;
//   Gilliland at L/D = 1: X = (1 - 0.636825)/2 = 0.181587;
//     Molokanov: Y = 1 - exp[(1 + 9.878360)/(11 + 21.281854) x (-0.818413/0.426131)] = 0.476485,
//     N = (3.773355 + 0.476485)/0.523515 = 8.117896;
//     Liddle: Y = 0.545827 - 0.107395 + 0.015106 = 0.453538, N = 7.735014.
// The K-values come from the job's polynomial file with a common temperature slope, so that the
// volatilities hold at every temperature: a0 = ln 2.25 - 5.8 = -4.989070 (benzene), -5.8
// (toluene), ln 0.21 - 5.8 = -7.360648 (cumene). The feed is at its dew point at any pressure:
// K(toluene) = 0.4/2.25 + 0.3 + 0.3/0.21 = 1.906349, T = 100 (5.8 + ln 1.906349) = 644.519 R.
TEST_F(PolynomialKColumn, PublishedWorkedProblemOfTheShortcutMethods)
{
    runJob("components 124 125 132\nmodel 1 3\nstream 1 T 644.519 P 14.696 flows 40 30 30\n"
           "unit 1 SHOR in 1 out 2 3 set 2=2 3=2 4=0.95 5=3 6=0.05 7=0 9=1\n",
           "3 0 0\n124 -4.989070 0.01 0 0 0\n125 -5.8 0.01 0 0 0\n132 -7.360648 0.01 0 0 0\n");
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    ASSERT_EQ(e.run_error, 0) << tav::lastRunReport();
    SBUFFER D;
    Get_Stream_Rec(&D, 2);

    // Against the book, to the digits it prints.
    const double Nmin = param(11) - 1.0; // the unit counts the total condenser as a stage
    EXPECT_NEAR(Nmin, 3.77, 0.005) << "Fenske, Example 7-1";
    EXPECT_NEAR(param(16), 0.64, 0.005) << "Underwood, Example 7-2";
    // The book's root, from the unit's distillate: Rmin + 1 = sum a d/D/(a - phi) at phi = 0.5454.
    const double a[3] = {2.25, 1.0, 0.21};
    double atBook = 0.0;
    for (int i = 0; i < 3; ++i)
        atBook += a[i] * D.comp_flow[i] / D.total_flow / (a[i] - 0.5454);
    EXPECT_NEAR(param(16) + 1.0, atBook, 2e-3) << "phi of Example 7-2";
    // Gilliland's chart at the book's reflux, as the book's fit reads it.
    EXPECT_NEAR(param(10) - 1.0, 7.735014, 0.4) << "Gilliland's chart, Example 7-3";

    // And to the last digit against the method worked by hand.
    EXPECT_NEAR(Nmin, 3.773355, 1e-4);
    EXPECT_NEAR(D.comp_flow[0] / 40.0, 0.997538, 1e-5) << "benzene by Fenske";
    EXPECT_NEAR(D.total_flow, 69.90152, 1e-3);
    EXPECT_NEAR(param(16), 0.636825, 5e-4);
    EXPECT_FLOAT_EQ(param(17), 1.0f) << "the given reflux ratio";
    EXPECT_NEAR(param(10) - 1.0, 8.117896, 5e-3) << "Molokanov";
}

} // namespace shortcut_column_test
