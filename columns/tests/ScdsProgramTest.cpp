// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous-correction column run by the program as a user's batch run runs it ("VQ5
/// /R"): jobs written by tavjob, the stored tray profile "P" and the written streams read back
/// afterwards and checked against calculations written out here.
#include "columns/DynamicPressure.h"
#include "columns/tests/ColumnJobRun.h"
#include "columns/tests/ProfileReportRows.h"
#include "engine/flash/hspflash.h"
#include "engine/thermo/Enthalpy.h"
#include "forms/DoSSForm.h"
#include "forms/FormRunner.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/JobSoave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class ScdsProgramRun : public tav::test::JobRun
{
protected:
    /// Writes job data files into the job folder before tavjob writes the job, so that it
    /// flashes the feeds with them.
    void jobFiles(const std::vector<std::pair<std::string, std::string>>& files)
    {
        home.makeDir("jobs/HEAT");
        for (const auto& [name, text] : files)
            home.writeFile("jobs/HEAT/" + name, text);
    }
    /// Runs a column of the binary of propane and isobutane with K = exp(a0 + 0.01 T) (a0 of
    /// propane given, -5.8 for isobutane), a liquid enthalpy of 100 and a vapour enthalpy of
    /// 5100 for both, 100 lbmol/h of subcooled liquid of 50 % propane, the column's parameters
    /// `set` and its outlet streams; the program's exit status.
    int runBinary(double a0Light, const std::string& set, const std::string& outlets = "2 3")
    {
        char k[120];
        std::snprintf(k, sizeof k, "3 0 0\n4 %.7g 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n", a0Light);
        jobFiles({{"POLYK", k},
                  {"POLYHL", "0 0\n0\n4 100 0 0 0 0\n5 100 0 0 0 0\n"},
                  {"POLYHV", "0 0\n0\n4 5100 0 0 0 0\n5 5100 0 0 0 0\n"}});
        return runProgram("components 4 5\nmodel 1 1\nstream 1 T 450 P 100 flows 50 50\n"
                          "unit 1 SCDS in 1 out " +
                          outlets + " set " + set + "\n");
    }
    /// Runs the three-phase column of the test below and checks its trays.
    void checkTraysWithTwoLiquids(const char* jobOption, int feedT, const char* columnOption);
    static double sumOf(const std::vector<double>& z)
    {
        double s = 0;
        for (double x : z)
            s += x;
        return s;
    }
};

/// The stage-to-stage calculation of a binary column of constant relative volatility and
/// constant molar overflow (the Lewis-Matheson method): a partial condenser (stage 1), N - 2
/// trays and a reboiler (stage N), a saturated liquid feed on stage f. Given the distillate's
/// light fraction xD, the stages are calculated from the top: y(1) = xD, each stage's liquid in
/// equilibrium with its vapour, x = y / (alpha - (alpha - 1) y), and the vapour from the stage
/// below from the balance over the stages above it, V y(j + 1) = L x(j) + D xD above the feed
/// and V y(j + 1) = L' x(j) - B xB from the feed stage down (L' = L + F, xB from the overall
/// balance). xD is found by bisection so that the reboiler's liquid is xB.
struct LewisMatheson
{
    std::vector<double> x, y; ///< light fractions of the liquid and vapour leaving each stage
    std::vector<double> L, V; ///< liquid and vapour leaving each stage
    double xD = 0, xB = 0;

    LewisMatheson(double alpha, double F, double z, double D, double R, int N, int f)
    {
        const double B = F - D, Lr = R * D, Vr = (R + 1.0) * D, Ls = Lr + F;
        L.assign(std::size_t(N), 0.0);
        V.assign(std::size_t(N), Vr);
        V[0] = D;
        for (int j = 0; j < N; ++j)
            L[std::size_t(j)] = j + 1 < f ? Lr : Ls;
        L[std::size_t(N - 1)] = B;
        auto fromTop = [&](double xd) {
            const double xb = (F * z - D * xd) / B;
            x.assign(std::size_t(N), 0.0);
            y.assign(std::size_t(N), 0.0);
            y[0] = xd;
            for (int j = 0; j < N; ++j) {
                const double yj = y[std::size_t(j)];
                x[std::size_t(j)] = yj / (alpha - (alpha - 1.0) * yj);
                if (j + 1 < N) {
                    const double xj = x[std::size_t(j)];
                    y[std::size_t(j + 1)] =
                        j + 1 < f ? (Lr * xj + D * xd) / Vr : (Ls * xj - B * xb) / Vr;
                }
            }
            return x[std::size_t(N - 1)] - xb;
        };
        // The first change of sign above the feed's fraction (far above the answer the
        // stage-to-stage calculation leaves the physical range and turns back), then bisection:
        // a distillate too rich leaves the reboiler's liquid, calculated from the top, above xB.
        double lo = z, hi = z;
        while (hi < 1.0 - 1e-3 && fromTop(hi + 1e-3) < 0.0)
            hi += 1e-3;
        lo = hi;
        hi += 1e-3;
        for (int k = 0; k < 100; ++k) {
            const double mid = 0.5 * (lo + hi);
            (fromTop(mid) > 0.0 ? hi : lo) = mid;
        }
        xD = 0.5 * (lo + hi);
        fromTop(xD);
        xB = (F * z - D * xD) / B;
    }
};

// A binary of constant relative volatility: propane and isobutane (ids 4, 5) given polynomial
// K-values K = exp(a0 + 0.01 T) (T in R, no pressure term) with a0 = -4.883709 and -5.8, so that
// alpha = exp(0.916291) = 2.5 on every stage; a liquid enthalpy independent of temperature and
// composition and a vapour enthalpy one latent heat (5000 in the polynomial's units) above it,
// so that the molar overflow is constant. (The liquid's enthalpy is 100, not 0: the run takes a
// feed whose enthalpy is exactly 0 for one not yet calculated; only the difference counts.) 100
// lbmol/h of subcooled liquid (a saturated liquid's enthalpy) of 50 % propane on stage 5 of
// 10 (partial condenser, reboiler), reflux ratio 2, distillate 50 lbmol/h (bottoms 50). Every
// stage's liquid and vapour fractions are the Lewis-Matheson result worked above (1e-4), its
// flows the constant molar overflow (L 100 above the feed, 200 below, V 150), its temperature
// the bubble point of its liquid by the same K-values, and the duties carry one latent heat per
// mole condensed and boiled.
TEST_F(ScdsProgramRun, ConstantVolatilityBinaryIsTheLewisMathesonColumn)
{
    const double a0Light = -4.883709, a0Heavy = -5.8;
    const int exit = runBinary(a0Light, "2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=0 25=0 34=100");
    ASSERT_EQ(exit, 0) << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 2);
    ASSERT_EQ(st.size(), 10u) << log;

    // The volatility the job's coefficients give, as the file stores them (single precision).
    const double alpha = std::exp(double(float(a0Light)) - double(float(a0Heavy)));
    EXPECT_NEAR(alpha, 2.5, 1e-5);
    const LewisMatheson lm(alpha, 100.0, 0.5, 50.0, 2.0, 10, 5);
    std::printf("Lewis-Matheson: xD %.6f, xB %.6f\n", lm.xD, lm.xB);
    for (std::size_t j = 0; j < st.size(); ++j) {
        const tav::test::TrayRecord& s = st[j];
        const double V = sumOf(s.v), L = sumOf(s.l);
        EXPECT_NEAR(s.l[0] / L, lm.x[j], 1e-4) << "stage " << j + 1;
        EXPECT_NEAR(s.v[0] / V, lm.y[j], 1e-4) << "stage " << j + 1;
        EXPECT_NEAR(L, lm.L[j], 1e-4 * lm.L[j]) << "stage " << j + 1;
        EXPECT_NEAR(V, lm.V[j], 1e-4 * lm.V[j]) << "stage " << j + 1;
        // Bubble point: K(heavy) (1 + (alpha - 1) x) = 1.
        const double T =
            (-std::log(1.0 + (alpha - 1.0) * lm.x[j]) - double(float(a0Heavy))) / double(0.01f);
        EXPECT_NEAR(s.T, T, 0.02) << "stage " << j + 1;
    }
    // Products: the vapour distillate and the bottoms.
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(top.total_flow, 50.0, 5e-3);
    EXPECT_NEAR(bottom.total_flow, 50.0, 5e-3);
    EXPECT_NEAR(top.comp_flow[0] / top.total_flow, lm.xD, 1e-4);
    EXPECT_NEAR(bottom.comp_flow[0] / bottom.total_flow, lm.xB, 1e-4);
    // One latent heat a mole: the condenser condenses the reflux (100), the reboiler boils the
    // vapour it sends up (150); the latent heat is the vapour distillate's molar enthalpy less
    // the bottoms liquid's.
    const double latent = top.enthalpy / top.total_flow - bottom.enthalpy / bottom.total_flow;
    EXPECT_GT(latent, 0.0);
    EXPECT_NEAR(param(1, 38), -100.0 * latent, 1e-4 * 100.0 * latent);
    EXPECT_NEAR(param(1, 39), 150.0 * latent, 1e-4 * 150.0 * latent);
    EXPECT_NEAR(param(1, 57), 2.0, 1e-4);
}

// The binary above with heat through the walls of its trays (U 10 Btu/(h ft2 R) on 50 ft2 a
// stage, surroundings at 520 R; not the condenser's or the reboiler's): it converges. By hand
// over the constant enthalpies: the products and the feed carry what they did, and so does the
// condenser, which condenses the reflux of 100 the targets fix; so the reboiler gives the 150
// latent heats it did plus what the eight trays lose, the sum of U A (T - 520 R) over their
// temperatures as the profile stores them.
TEST_F(ScdsProgramRun, WallHeatLossConvergesAndTheReboilerMakesItUp)
{
    const int exit = runBinary(-4.883709, "2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=0 25=0 34=100 "
                                          "122=10 123=50 124=520");
    ASSERT_EQ(exit, 0) << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 2);
    ASSERT_EQ(st.size(), 10u) << log;
    double lost = 0.0;
    for (std::size_t j = 1; j + 1 < st.size(); ++j)
        lost += 10.0 * 50.0 * (st[j].T - 520.0);
    const SBUFFER top = stream(2), bottom = stream(3);
    const double latent = top.enthalpy / top.total_flow - bottom.enthalpy / bottom.total_flow;
    EXPECT_GT(std::fabs(lost), 0.02 * 150.0 * latent) << "the walls' heat counts";
    EXPECT_NEAR(param(1, 38), -100.0 * latent, 1e-4 * 100.0 * latent);
    EXPECT_NEAR(param(1, 39), 150.0 * latent + lost, 1e-4 * 150.0 * latent);
    // The heat through the walls is printed beside the duties (parameter 42, negative: lost),
    // so that the report's energy balance closes: feed + condenser + reboiler + walls =
    // products.
    EXPECT_NEAR(param(1, 42), -lost, 1e-4 * 150.0 * latent);
    EXPECT_NEAR(stream(1).enthalpy + param(1, 38) + param(1, 39) + param(1, 42),
                top.enthalpy + bottom.enthalpy, 1e-4 * 150.0 * latent);
    std::string doc;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", doc));
    const std::string says = "Heat through the stage walls  MMBtu/h";
    const std::size_t at = doc.find(says);
    ASSERT_NE(at, std::string::npos) << doc;
    EXPECT_NEAR(std::strtod(doc.c_str() + at + says.size(), nullptr), -lost / 1e6, 1e-4);
}

// Initial profile option 6 on the binary above: the column starts from a shortcut design of
// itself and solves to the same Lewis-Matheson column. The estimates it stores (parameters 26
// to 29), worked by hand: the Fenske distribution over N = 0.7 x 10 = 7 stages with the heavy
// component as reference, d(i) = F(i) e(i) / (e(i) + 1), e(i) = x / (1 - x) alpha(i)^N, its
// split x fitted to the bottoms of 50: with a = alpha^7 and s = sqrt(a), x = 1 / (s + 1), so
// the distillate is 50 with the light fraction s / (s + 1) and the bottoms' light fraction is
// 1 / (s + 1); the reflux the given ratio times the distillate, 100; the top temperature the
// distillate's dew point (partial condenser), K(light) = y(light) + alpha y(heavy); the bottom
// temperature the bottoms' bubble point, K(light) = 1 / (x(light) + x(heavy) / alpha); with
// K(light) = exp(a0 + 0.01 T).
TEST_F(ScdsProgramRun, ShortcutEstimatesStartTheColumn)
{
    const double a0Light = -4.883709, a0Heavy = -5.8;
    const int exit = runBinary(a0Light, "2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=0 25=0 34=100 41=6");
    ASSERT_EQ(exit, 0) << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    EXPECT_EQ(param(1, 41), 6.0) << "the option stays";
    const double alpha = std::exp(double(float(a0Light)) - double(float(a0Heavy)));
    const double s = std::sqrt(std::pow(alpha, 7.0));
    const double yD = s / (s + 1.0), xB = 1.0 / (s + 1.0);
    const double a0 = double(float(a0Light)), kT = double(0.01f);
    const double Ttop = (std::log(yD + alpha * (1.0 - yD)) - a0) / kT;
    const double Tbot = (std::log(1.0 / (xB + (1.0 - xB) / alpha)) - a0) / kT;
    EXPECT_NEAR(param(1, 26), 50.0, 1e-3);
    EXPECT_NEAR(param(1, 27), 100.0, 2e-3);
    EXPECT_NEAR(param(1, 28), Ttop, 0.02);
    EXPECT_NEAR(param(1, 29), Tbot, 0.02);
    // The solved column is the Lewis-Matheson column.
    const LewisMatheson lm(alpha, 100.0, 0.5, 50.0, 2.0, 10, 5);
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 2);
    ASSERT_EQ(st.size(), 10u) << log;
    for (std::size_t j = 0; j < st.size(); ++j)
        EXPECT_NEAR(st[j].l[0] / sumOf(st[j].l), lm.x[j], 1e-4) << "stage " << j + 1;

    // With a liquid side draw of 10 lbmol/h from stage 3 the draw leaves the distillate's
    // estimate, 50 - 10 = 40, its own estimate (parameter 110) is its rate, and the reflux the
    // ratio times that distillate, 80; the column solves.
    fresh();
    ASSERT_EQ(runBinary(a0Light,
                        "2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=0 25=0 34=100 41=6 16=3 "
                        "17=10 106=-2",
                        "2 3 4"),
              0)
        << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    EXPECT_NEAR(param(1, 26), 40.0, 1e-3);
    EXPECT_NEAR(param(1, 27), 80.0, 2e-3);
    EXPECT_NEAR(param(1, 110), 10.0, 1e-6);

    // The same draw from the partial condenser itself (stage 1): the condenser condenses the
    // draw besides the reflux, so the top temperature is where the shortcut's distillate (light
    // fraction yD) keeps the vapour fraction 40 / (40 + 10) = 0.8 that leaves as vapour product:
    // sum of z (K - 1) / (1 + 0.8 (K - 1)) = 0, solved here by bisection.
    fresh();
    EXPECT_EQ(runBinary(a0Light,
                        "2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=0 25=0 34=100 41=6 16=1 17=10 106=-2",
                        "2 3 4"),
              0)
        << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    EXPECT_NEAR(param(1, 26), 40.0, 1e-3) << log;
    EXPECT_NEAR(param(1, 110), 10.0, 1e-6);
    auto rachfordRice = [&](double T) {
        const double Kl = std::exp(a0 + kT * T), Kh = std::exp(double(float(a0Heavy)) + kT * T);
        return yD * (Kl - 1.0) / (1.0 + 0.8 * (Kl - 1.0)) +
               (1.0 - yD) * (Kh - 1.0) / (1.0 + 0.8 * (Kh - 1.0));
    };
    double lo = 300.0, hi = 900.0;
    for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (lo + hi);
        (rachfordRice(mid) > 0.0 ? hi : lo) = mid;
    }
    EXPECT_NEAR(param(1, 28), 0.5 * (lo + hi), 0.02) << log;
    EXPECT_LT(param(1, 28), Ttop);
}

// Option 6 with a partial condenser and a decanter (condenser type 3): the decanter draws the
// free water off, so the water's share of the shortcut's distillate leaves the distillate's
// estimate. Propane, isobutane and water (ids 4, 5, 62, water miscible) with polynomial K-values
// (a0 = -4.883709, -5.8 and -5.3 with 0.01 T), 100 lbmol/h of 40/40/20, bottoms 50; the column
// then solves from these estimates.
// By hand: the Fenske distribution over N = 7 stages, b(i) = F(i) / (c alpha(i)^7 + 1) with c
// fitted to a bottoms of 50 by bisection here; the shortcut's distillate is 50 with water d(w),
// the estimate 50 - d(w) (the water's share d(w) / 50 of 50), its reflux the ratio 2 times it.
TEST_F(ScdsProgramRun, ShortcutEstimateLeavesTheDecantedWaterOut)
{
    jobFiles({{"POLYK", "3 0 0\n4 -4.883709 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n62 -5.3 0.01 0 0 0\n"},
              {"POLYHL", "0 0\n0\n4 100 0 0 0 0\n5 100 0 0 0 0\n62 100 0 0 0 0\n"},
              {"POLYHV", "0 0\n0\n4 5100 0 0 0 0\n5 5100 0 0 0 0\n62 5100 0 0 0 0\n"}});
    EXPECT_EQ(
        runProgram("components 4 5 62\nmodel 1 1\nmiscible\nstream 1 T 450 P 100 flows 40 40 20\n"
                   "unit 1 SCDS in 1 out 2 3 4 set 2=10 3=5 8=3 10=1 11=2 13=4 14=50 "
                   "24=0 25=0 34=100 41=6\n"),
        0)
        << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    // The volatilities of the job's K-values: those of the feed's flash at its enthalpy and the
    // top pressure, by the engine's flash (water is not given its polynomial there).
    const SBUFFER feed = stream(1);
    float z[200] = {}, V[200], L[200], K[200] = {}, sp[200];
    for (int i = 0; i < 3; ++i)
        z[i] = feed.comp_flow[i];
    float Vt = 0, Lt = 0, Tx = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    ASSERT_EQ(MDL_hspflash(z, 100.0, feed.enthalpy, 0, feed.temperature, V, L, &Vt, &Lt, &Tx, &Hv,
                           &Hl, &Ht, K, &vf, sp),
              0);
    const double F[3] = {40, 40, 20};
    const double a[3] = {double(K[0] / K[1]), 1.0, double(K[2] / K[1])};
    EXPECT_NEAR(a[0], 2.5, 1e-4);
    auto bottoms = [&](double c, double* b) {
        double B = 0;
        for (int i = 0; i < 3; ++i)
            B += (b[i] = F[i] / (c * std::pow(a[i], 7.0) + 1.0));
        return B;
    };
    double lo = 1e-6, hi = 1e6, b[3];
    for (int k = 0; k < 200; ++k) {
        const double mid = std::sqrt(lo * hi);
        (bottoms(mid, b) > 50.0 ? lo : hi) = mid;
    }
    bottoms(std::sqrt(lo * hi), b);
    const double water = F[2] - b[2];
    EXPECT_GT(water, 5.0);
    EXPECT_NEAR(param(1, 26), 50.0 - water, 1e-3) << log;
    EXPECT_NEAR(param(1, 27), 2.0 * (50.0 - water), 2e-3) << log;
}

// A published column: the binary column of constant relative volatility of Hahn and Edgar
// ("An improved method for nonlinear model reduction using balancing of empirical gramians",
// Computers and Chemical Engineering 26 (2002) 1379-1397): relative volatility 1.6, 32 stages
// (a total condenser, 30 trays, a reboiler), a saturated liquid feed of 50 % on stage 17
// counted from the condenser, reflux ratio 3, distillate half the feed. Its printed
// compositions (as the DAE Tools tutorial "tutorial_che_2" reproduces them): 0.935420 of the
// light component in the distillate and 0.064581 in the bottoms. The same column here with the
// polynomial K-values and constant enthalpies of the binary above (a0 = -5.329996 and -5.8,
// alpha = exp(0.470004) = 1.6), 100 lbmol/h fed, 50 of bottoms, a convergence tolerance of
// 5e-8 (parameter 36): both products within one unit of the last printed digit (the printed
// values end a dynamic run of 120 min).
TEST_F(ScdsProgramRun, PublishedConstantVolatilityColumn)
{
    const int exit =
        runBinary(-5.329996, "2=32 3=17 8=0 10=1 11=3 13=4 14=50 24=0 25=0 34=100 36=5e-8");
    ASSERT_EQ(exit, 0) << log;
    EXPECT_EQ(param(1, 35), 1.0);
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_EQ(top.vapor_fraction, 0.0f) << "a liquid distillate";
    EXPECT_NEAR(top.total_flow, 50.0, 5e-3);
    EXPECT_NEAR(top.comp_flow[0] / top.total_flow, 0.935420, 1e-6);
    EXPECT_NEAR(bottom.comp_flow[0] / bottom.total_flow, 0.064581, 1e-6);
    EXPECT_NEAR(param(1, 57), 3.0, 1e-4);
}

/// A column of many components with polynomial K-values K(i) = exp(a0(i) + 0.01 T) and the
/// constant enthalpies of the binary above: its job files.
/// Fifty component ids of the system database (water left out: the job treats it as free water).
const int ManyIds[50] = {1,  2,  3,  4,  5,  6,  7,  9,  22, 23, 24, 25, 26, 27, 28, 29, 30,
                         31, 32, 33, 34, 35, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57,
                         58, 59, 60, 61, 63, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75};

std::vector<std::pair<std::string, std::string>> manyComponentFiles(int nc, std::vector<double>& a0)
{
    std::string k = "3 0 0\n", hl = "0 0\n0\n", hv = "0 0\n0\n";
    a0.clear();
    for (int i = 0; i < nc; ++i) {
        a0.push_back(double(float(-5.5 + 0.04 * (nc / 2 - i))));
        const std::string id = std::to_string(ManyIds[i]);
        char line[80];
        std::snprintf(line, sizeof line, "%s %.9g 0.01 0 0 0\n", id.c_str(), a0.back());
        k += line;
        hl += id + " 100 0 0 0 0\n";
        hv += id + " 5100 0 0 0 0\n";
    }
    return {{"POLYK", k}, {"POLYHL", hl}, {"POLYHV", hv}};
}

// Runs that cannot give a column, or give it with a warning, as the user's batch run shows them.
// The deethaniser of the column's tests (methane, ethane, propane, n-butane, SRK) with one input
// changed at a time, and a column of 50 components on 20 stages whose Newton blocks do not fit
// the memory budget (32000 values; a stage block of 50 components holds 101 x 52 = 5252, so 6
// stay in memory and the others go to the run's scratch file, which no folder names).
TEST_F(ScdsProgramRun, FailuresAndWarningsOfAUsersRun)
{
    const std::string deethaniser =
        "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
        "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400 ";
    struct Case
    {
        const char* what;
        std::string job;
        int exit;         ///< the program's exit status
        double status;    ///< the column's status afterwards
        double converged; ///< parameter 35
        std::vector<const char*> texts;
        std::vector<const char*> summary = {}; ///< lines of the run summary ErrSum.Txt
        /// Parameters of unit 1 written into the job after tavjob, as an edit of its files
        /// leaves them (codes tavjob refuses on the unit's line).
        std::vector<std::pair<int, float>> damaged = {};
    };
    const Case cases[] = {
        // The input check stops the run before anything is calculated (the domain table's
        // refusal of the condenser kind).
        {"input check",
         deethaniser + "\n",
         4,
         0.0,
         0.0,
         {"parameter 8 \"Condenser kind\" is 4: a code, one of 0, 1, 2, 3."},
         {},
         {{8, 4.0f}}},
        // Reactions asked for without the reaction file "W" (message 668).
        {"no reaction file",
         deethaniser + "52=1\n",
         1,
         -668.0,
         0.0,
         {"Reaction data file of the unit cannot be opened"}},
        // A distillate of 150 lbmol/h above the 100 fed: refused by name (1802) before any
        // iteration, which cannot give such a column.
        {"top target above the feed",
         "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=4 11=150 13=1 14=2 24=5 25=5 34=400\n",
         1,
         -1802.0,
         0.0,
         {"SCDS 1: the top product rate of 150 lbmol/h asked is at or above the 100 lbmol/h fed",
          "Error: SCDS 1: the top product rate of 150 lbmol/h asked is at or above the 100 "
          "lbmol/h fed, which leaves the other product nothing; not calculated."},
         {"SCDS 1: the top product rate of 150 lbmol/h asked is at or above the 100 lbmol/h fed, "
          "which leaves the other product nothing."}},
        // A side draw of 150 lbmol/h of liquid from the 100 fed, and draws that with the
        // products' rates take more than it (40 + 70 of 100): refused so too.
        {"side draw above the feed",
         "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 4 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400 "
         "16=7 17=150 106=-2\n",
         1,
         -1802.0,
         0.0,
         {"SCDS 1: side draw 1 (the liquid of stage 7) rate of 150 lbmol/h asked is at or above "
          "the 100 lbmol/h fed"},
         {"SCDS 1: side draw 1 (the liquid of stage 7) rate of 150 lbmol/h asked"}},
        {"side draws and products above the feed",
         "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 4 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400 "
         "16=7 17=40 106=-2\n",
         1,
         -1802.0,
         0.0,
         {"SCDS 1: the side draws' rates of 40 lbmol/h asked with the product rates asked take "
          "the 100 lbmol/h fed or more"}},
        // An extractor's side draw of 1000 lbmol/h of its descending phase from the 140 fed:
        // refused so too.
        {"extractor draw above the feed",
         "components water acetone toluene\nmodel 32 7\n"
         "stream 1 T 536.67 P 21.76 flows 80 20 0\nstream 2 T 536.67 P 21.76 flows 0 0 40\n"
         "unit 1 EXTR in 1 2 out 3 4 5 set 2=6 3=1 4=6 8=21.76 10=3 11=1000 106=-2\n",
         1,
         -1802.0,
         0.0,
         {"Extractor 1: side draw 1 (the descending phase of stage 3) rate of 1000 lbmol/h asked "
          "is at or above the 140 lbmol/h fed"},
         {"Extractor 1: side draw 1 (the descending phase of stage 3) rate of 1000 lbmol/h"}},
        // Targets on a component the feed does not carry are 0 of 0, which every profile
        // meets: refused by name, the recovery of the second component at the top (none fed)
        // and the bottom ratio of the fourth to the third (1e-20 of 75 fed: vanishing).
        {"top recovery of a component not fed",
         "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 0 40 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=7 11=0.98 12=2 13=4 14=50 24=5 25=5 "
         "34=400\n",
         1,
         -1802.0,
         0.0,
         {"SCDS 1: the top recovery of 0.98 asked is on ",
          "which the feeds do not carry (0 lbmol/h of it in 75 lbmol/h)"}},
        {"bottom ratio on a vanishing component",
         "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 1e-20 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=9 14=2 47=4 48=3 24=5 25=5 "
         "34=400\n",
         1,
         -1802.0,
         0.0,
         {"SCDS 1: the bottom component ratio of 2 asked is on ", "which the feeds do not carry"}},
        // A feed below the top pressure: warning 707, the column solved.
        {"feed below the top pressure",
         "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 390 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400\n",
         0,
         707.0,
         1.0,
         {}},
        // Two Newton iterations are not enough (message 1869), never shown converged.
        {"iteration limit",
         deethaniser + "40=2\n",
         1,
         -1869.0,
         0.0,
         // Each target named with what the last profile reached, in the run summary too.
         {"did not converge in 2 iterations", "Error: the column did not converge; not calculated.",
          "SCDS 1: the top reflux ratio of 2.5 asked",
          "SCDS 1: the bottom product rate of 70 lbmol/h asked, where the last trial profile (no "
          "solution) gave the bottom product "},
         {"SCDS 1: the top reflux ratio of 2.5 asked",
          "SCDS 1: the bottom product rate of 70 lbmol/h asked"}},
        // The same failures of a job reporting in SI units name their targets in it, as every
        // other message does: 70 lbmol/h x 0.45359237 = 31.7515 kmol/h, 150 = 68.0389, the
        // 100 fed 45.3592.
        {"iteration limit in SI units",
         deethaniser + "40=2\nunits SI\n",
         1,
         -1869.0,
         0.0,
         {"SCDS 1: the bottom product rate of 31.7515 kmol/h asked, where the last trial "
          "profile (no solution) gave the bottom product "},
         {"SCDS 1: the bottom product rate of 31.7515 kmol/h asked"}},
        {"top target above the feed in SI units",
         "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\nunits SI\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=4 11=150 13=1 14=2 24=5 25=5 34=400\n",
         1,
         -1802.0,
         0.0,
         {"SCDS 1: the top product rate of 68.0389 kmol/h asked is at or above the 45.3592 "
          "kmol/h fed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        std::function<void()> edit;
        if (!c.damaged.empty())
            edit = [&c] {
                for (const auto& [n, v] : c.damaged)
                    setParam(1, n, v);
            };
        EXPECT_EQ(runProgram(c.job, {}, edit), c.exit) << log;
        if (c.status == -1.0) {
            EXPECT_LT(unit(1).run_error, 0.0) << log;
        } else {
            EXPECT_EQ(unit(1).run_error, c.status) << log;
        }
        EXPECT_EQ(param(1, 35), c.converged) << log;
        for (const char* text : c.texts)
            EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
        // A target the feeds cannot give is the unit's error itself, named with its values: in
        // the run summary's line of the unit and in the message cell of its results table.
        if (c.status == -1802.0 && !c.texts.empty()) {
            std::string summary, table;
            tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
            tav::readFile(home.path() + "/jobs/HEAT/UOPS.CSV", table);
            const std::string named = std::string("Error: ") + c.texts.front();
            EXPECT_NE(summary.find(named), std::string::npos) << summary;
            EXPECT_NE(table.find(named), std::string::npos) << table;
            EXPECT_EQ(summary.find("a target the column's feeds cannot give"), std::string::npos)
                << summary;
        }
        if (!c.summary.empty()) {
            std::string summary;
            tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
            for (const char* text : c.summary)
                EXPECT_NE(summary.find(std::string("* ") + text), std::string::npos) << text << "\n"
                                                                                     << summary;
        }
        if (c.exit == 4) {
            // Nothing calculated: no profile, no products.
            EXPECT_TRUE(tav::test::trayProfile(1, 4).empty());
            EXPECT_EQ(stream(2).total_flow, 0.0f);
        }
        if (c.converged == 0.0) {
            EXPECT_EQ(log.find("SCDS converged"), std::string::npos) << log;
        }
    }

    // 50 components on 20 stages: paged through the scratch file, solved, every stage holding
    // y = K x with the K-values evaluated here, its component balances and the constant molar
    // overflow; the scratch file removed afterwards. The feed is at 460 R: its 2 % of
    // n-tetradecane would crystallise below about 418 R (ideal solubility, 45.1 kJ/mol at 279 K).
    const int nc = 50;
    std::vector<double> a0;
    std::string components = "components", flows = " flows";
    for (int i = 0; i < nc; ++i) {
        components += " " + std::to_string(ManyIds[i]);
        flows += " 2";
    }
    const std::string many = components + "\nmodel 1 1\nstream 1 T 460 P 100" + flows +
                             "\nunit 1 SCDS in 1 out 2 3 set 2=20 3=10 8=1 10=1 11=2 13=4 14=50 "
                             "24=0 25=0 34=100\n";
    fresh();
    jobFiles(manyComponentFiles(nc, a0));
    ASSERT_EQ(runProgram(many), 0) << log;
    EXPECT_NE(log.find("Create scratch file"), std::string::npos) << log;
    EXPECT_EQ(param(1, 35), 1.0);
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/jobs/HEAT/00dist.tmp"));
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, nc);
    ASSERT_EQ(st.size(), 20u);
    double material = 0, equilibrium = 0;
    for (int j = 0; j < 20; ++j) {
        const tav::test::TrayRecord& s = st[std::size_t(j)];
        const double V = sumOf(s.v), L = sumOf(s.l);
        const double Vcmo = j == 0 ? 50.0 : 150.0, Lcmo = j == 19 ? 50.0 : j < 9 ? 100.0 : 200.0;
        EXPECT_NEAR(V, Vcmo, 2e-5 * Vcmo) << "stage " << j + 1;
        EXPECT_NEAR(L, Lcmo, 2e-5 * Lcmo) << "stage " << j + 1;
        for (int i = 0; i < nc; ++i) {
            const double K = std::exp(a0[std::size_t(i)] + double(0.01f) * s.T);
            equilibrium = std::max(
                equilibrium, std::fabs(s.v[std::size_t(i)] / V - K * s.l[std::size_t(i)] / L));
            double r = -s.v[std::size_t(i)] - s.l[std::size_t(i)];
            if (j > 0)
                r += st[std::size_t(j - 1)].l[std::size_t(i)];
            if (j < 19)
                r += st[std::size_t(j + 1)].v[std::size_t(i)];
            if (j == 9)
                r += 2.0;
            material = std::max(material, std::fabs(r) / 100.0);
        }
    }
    std::printf("50 components, 20 stages: material %.2e, equilibrium %.2e\n", material,
                equilibrium);
    EXPECT_LT(material, 1e-6);
    EXPECT_LT(equilibrium, 1e-5);

    // The same column when the scratch file cannot be created (no folder of temporary files):
    // message 716, the column stops, nothing is reported converged. The job is written while
    // the folder of temporary files is there (tavjob needs one too), and run without it.
    fresh();
    jobFiles(manyComponentFiles(nc, a0));
    const std::string said = home.path() + "/tavjob.log";
    const int written = tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob",
                                              home.writeFile("heat.txt", "job HEAT\n" + many),
                                              home.path() + "/jobs/HEAT"},
                                             said, home.path());
    std::string words;
    tav::readFile(said, words);
    ASSERT_EQ(written, 0) << words;
    const char* tmp = std::getenv("TMPDIR");
    const std::string wasTmp = tmp ? tmp : "";
    ::setenv("TMPDIR", (home.path() + "/no-such-folder").c_str(), 1);
    const int refused = rerun();
    if (tmp)
        ::setenv("TMPDIR", wasTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(refused, 1) << log;
    EXPECT_EQ(unit(1).run_error, -716.0);
    EXPECT_EQ(param(1, 35), 0.0);
    EXPECT_NE(log.find("The scratch file of the column cannot be created"), std::string::npos)
        << log;
}

/// NRTL activity coefficients of a liquid (mole fractions x) at T [K] with tau(i, j) = b(i, j) /
/// T, G(i, j) = exp(-alpha(i, j) tau(i, j)):
/// ln gamma(i) = sum_j x_j tau_ji G_ji / sum_k x_k G_ki
///             + sum_j [x_j G_ij / sum_k x_k G_kj] (tau_ij - sum_m x_m tau_mj G_mj / sum_k x_k
///             G_kj).
std::vector<double> nrtlLnGamma(const std::vector<double>& x,
                                double T,
                                const std::vector<std::vector<double>>& b,
                                const std::vector<std::vector<double>>& alpha)
{
    const std::size_t n = x.size();
    std::vector<std::vector<double>> tau(n, std::vector<double>(n)), G = tau;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            tau[i][j] = b[i][j] / T;
            G[i][j] = std::exp(-alpha[i][j] * tau[i][j]);
        }
    std::vector<double> lng(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        double num = 0, den = 0;
        for (std::size_t j = 0; j < n; ++j) {
            num += x[j] * tau[j][i] * G[j][i];
            den += x[j] * G[j][i];
        }
        double s = num / den;
        for (std::size_t j = 0; j < n; ++j) {
            double nj = 0, dj = 0;
            for (std::size_t m = 0; m < n; ++m) {
                nj += x[m] * tau[m][j] * G[m][j];
                dj += x[m] * G[m][j];
            }
            s += x[j] * G[i][j] / dj * (tau[i][j] - nj / dj);
        }
        lng[i] = s;
    }
    return lng;
}

/// The NRTL pairs of water (1), ethanol (2) and n-butyl acetate (3): the ChemSep interaction
/// parameter database (regressions of the DECHEMA Chemistry Data Series), as the program's
/// parameter file "$NRTL.DAT" ships them (b in K, alpha): water-ethanol b12 = 624.86762,
/// b21 = -29.166654, alpha 0.2937; water-n-butyl acetate b13 = 1914.7522, b31 = 462.07726,
/// alpha 0.2951; ethanol-n-butyl acetate b23 = 423.70758, b32 = -27.839665, alpha 0.2958.
const std::vector<std::vector<double>> WaterEthanolButylAcetateB = {
    {0.0, 624.86762, 1914.7522}, {-29.166654, 0.0, 423.70758}, {462.07726, -27.839665, 0.0}};
const std::vector<std::vector<double>> WaterEthanolButylAcetateAlpha = {
    {0.0, 0.2937, 0.2951}, {0.2937, 0.0, 0.2958}, {0.2951, 0.2958, 0.0}};

// The extractor (unit type 27): ethanol washed out of water by n-butyl acetate on 5 stages at
// 14.7 psia, NRTL (parameters above) and SRK enthalpies; 95 lbmol/h of water and 5 of ethanol at
// 537 R on the top stage (the descending liquid), 40 lbmol/h of n-butyl acetate at 537 R on the
// bottom stage (the rising liquid). On every stage the two liquids leaving it have equal
// activities x gamma(x) = y gamma(y) by the NRTL written out here (the stage temperature in K),
// every stage balances its components, the products (extract at the top, raffinate at the
// bottom) meet the feeds component by component and in enthalpy, and the extract carries the
// ethanol: a richer ethanol-to-water ratio than the feed's.
TEST_F(ScdsProgramRun, ExtractorLiquidsHaveEqualActivitiesOnEveryStage)
{
    const int exit = runProgram("components 62 134 204\nmodel 10 3\n"
                                "stream 1 T 537 P 14.7 flows 95 5 0\n"
                                "stream 2 T 537 P 14.7 flows 0 0 40\n"
                                "unit 1 EXTR in 1 2 out 3 4 set 2=5 3=1 4=5 8=14.7 9=0\n");
    ASSERT_EQ(exit, 0) << log;
    EXPECT_EQ(unit(1).run_error, 0.0);
    EXPECT_EQ(param(1, 35), 1.0);
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 3);
    ASSERT_EQ(st.size(), 5u) << log;
    const double feed[5][3] = {{95, 5, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 40}};
    double activity = 0, material = 0;
    for (std::size_t j = 0; j < 5; ++j) {
        const tav::test::TrayRecord& s = st[j];
        const double V = sumOf(s.v), L = sumOf(s.l);
        ASSERT_GT(V, 1.0);
        ASSERT_GT(L, 1.0);
        std::vector<double> y(3), x(3);
        for (std::size_t i = 0; i < 3; ++i) {
            y[i] = s.v[i] / V;
            x[i] = s.l[i] / L;
        }
        // Two different liquids, not one liquid counted twice.
        EXPECT_GT(y[2] - x[2], 0.5) << "stage " << j + 1;
        const std::vector<double> gy =
            nrtlLnGamma(y, s.T / 1.8, WaterEthanolButylAcetateB, WaterEthanolButylAcetateAlpha);
        const std::vector<double> gx =
            nrtlLnGamma(x, s.T / 1.8, WaterEthanolButylAcetateB, WaterEthanolButylAcetateAlpha);
        for (std::size_t i = 0; i < 3; ++i) {
            activity =
                std::max(activity, std::fabs(std::log(y[i]) + gy[i] - std::log(x[i]) - gx[i]));
            double r = feed[j][i] - s.v[i] - s.l[i];
            if (j > 0)
                r += st[j - 1].l[i];
            if (j < 4)
                r += st[j + 1].v[i];
            material = std::max(material, std::fabs(r) / 140.0);
        }
    }
    std::printf("Extractor: ln activity %.2e, material %.2e\n", activity, material);
    EXPECT_LT(activity, 1e-5);
    EXPECT_LT(material, 1e-6);

    const SBUFFER f = stream(1), solvent = stream(2), extract = stream(3), raffinate = stream(4);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(extract.comp_flow[i] + raffinate.comp_flow[i],
                    f.comp_flow[i] + solvent.comp_flow[i], 1e-4)
            << i;
    // The extract leaves the top stage, the raffinate the bottom one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(extract.comp_flow[i], st[0].v[std::size_t(i)], 1e-4);
        EXPECT_NEAR(raffinate.comp_flow[i], st[4].l[std::size_t(i)], 1e-4);
    }
    const double hin = f.enthalpy + solvent.enthalpy, hout = extract.enthalpy + raffinate.enthalpy;
    EXPECT_LT(std::fabs(hin - hout), 1e-4 * (std::fabs(hin) + std::fabs(hout)));
    EXPECT_GT(extract.comp_flow[1] / extract.comp_flow[0], 5.0 / 95.0);
    EXPECT_EQ(extract.vapor_fraction, 0.0f);
    EXPECT_EQ(raffinate.vapor_fraction, 0.0f);
}

// The extractor of the test above in the report of its "VQ5 /R" run: an "EXTRACTOR PROFILE"
// with the falling and the rising liquid of every stage, the 100 lbmol/h of feed on stage 1 and
// the 40 of solvent on stage 5, the extract leaving stage 1 (its rising liquid) and the
// raffinate stage 5 (its falling liquid), all as the stored profile holds them; the
// temperatures those of the profile in F; no duty.
TEST_F(ScdsProgramRun, ExtractorProfileIsInTheReport)
{
    ASSERT_EQ(runProgram("components 62 134 204\nmodel 10 3\n"
                         "stream 1 T 537 P 14.7 flows 95 5 0\n"
                         "stream 2 T 537 P 14.7 flows 0 0 40\n"
                         "unit 1 EXTR in 1 2 out 3 4 set 2=5 3=1 4=5 8=14.7 9=0\n"),
              0)
        << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
    EXPECT_EQ(report.find("Column profiles: not available"), std::string::npos);
    const std::size_t at = report.find("EXTRACTOR PROFILE");
    ASSERT_NE(at, std::string::npos) << report;
    EXPECT_NE(report.find("Falling    Rising", at), std::string::npos);
    const std::vector<tav::test::ProfileRow> rows =
        tav::test::profileRows(report, "EXTRACTOR PROFILE");
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 3);
    ASSERT_EQ(rows.size(), 5u) << report.substr(at, 900);
    ASSERT_EQ(st.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
        const tav::test::ProfileRow& r = rows[j];
        EXPECT_EQ(r.stage, int(j + 1));
        EXPECT_NEAR(r.T, st[j].T - 459.67, 0.06) << "stage " << j + 1;
        if (j < 4) {
            ASSERT_TRUE(r.liquid) << j;
            EXPECT_NEAR(*r.liquid, sumOf(st[j].l), 0.006) << "stage " << j + 1;
        }
        if (j > 0) {
            ASSERT_TRUE(r.vapour) << j;
            EXPECT_NEAR(*r.vapour, sumOf(st[j].v), 0.006) << "stage " << j + 1;
        }
        EXPECT_FALSE(r.duty) << "stage " << j + 1;
    }
    ASSERT_TRUE(rows[0].feed && rows[4].feed && rows[0].product && rows[4].product);
    EXPECT_NEAR(*rows[0].feed, 100.0, 0.006);
    EXPECT_NEAR(*rows[4].feed, 40.0, 0.006);
    EXPECT_FALSE(rows[2].feed);
    EXPECT_NEAR(*rows[0].product, sumOf(st[0].v), 0.006) << "the extract";
    EXPECT_NEAR(*rows[4].product, sumOf(st[4].l), 0.006) << "the raffinate";
    EXPECT_NEAR(*rows[0].product + *rows[4].product, 140.0, 0.011);
}

// A column of 200 stages, fed at the middle 50 lbmol/h each of propane and n-butane at 120 psia
// and 100 F, its top at 100 psia, a reflux ratio of 2 and bottoms of 50 (SRK), without
// estimates: the reflux estimate is the ratio asked times the distillate's (four times had
// started it at twice its reflux, and the Newton steps never came back). Far above its minimum
// reflux (about 1.3), the column parts the two all but whole: the distillate boils at propane's
// 100 psia bubble point, 55 F (515 R), the bottoms at n-butane's, about 145 F (605 R).
TEST_F(ScdsProgramRun, AColumnOf200StagesConvergesFromItsDefaultEstimates)
{
    ASSERT_EQ(runProgram("components 4 6\nmodel 3 3\nstream 1 T 560 P 120 flows 50 50\n"
                         "unit 1 SCDS in 1 out 2 3 set 2=200 3=100 8=0 10=1 11=2 13=4 14=50 "
                         "34=100 24=0 25=0\n"),
              0)
        << log;
    EXPECT_EQ(log.find("no reflux estimate"), std::string::npos) << log;
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(top.total_flow, 50.0, 1e-3);
    EXPECT_GT(top.comp_flow[0] / top.total_flow, 0.9999f);
    EXPECT_GT(bottom.comp_flow[1] / bottom.total_flow, 0.9999f);
    EXPECT_NEAR(top.temperature, 515.0, 3.0);
    EXPECT_NEAR(bottom.temperature, 605.0, 3.0);
}

// The mass-rate targets (top codes 10 and 11, bottom codes 10 and 11) are written in the job's
// mass unit and met as masses: by the published molecular weights (propane 44.097, n-butane
// 58.123 kg/kmol), the distillate's flows give the 2000 kg/h asked, the propane in it the
// 1900 kg/h, and the bottoms' n-butane the 2200 kg/h.
TEST_F(ScdsProgramRun, MassRateTargetsAreMassesInTheJobsUnit)
{
    constexpr double MwPropane = 44.097, MwButane = 58.123;
    const struct
    {
        const char* set;
        int stream, component; ///< -1: the whole stream's mass
        double kgPerHour;
    } cases[] = {
        {"10=10 11=2000kg/h 13=1 14=2.5", 2, -1, 2000.0},
        {"10=11 11=1900kg/h 12=1 13=1 14=2.5", 2, 0, 1900.0},
        {"10=1 11=2.5 13=11 14=2200kg/h 15=2", 3, 1, 2200.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_EQ(runProgram(std::string("components propane n-butane\nmodel SRK SRK\nunits SI\n"
                                         "stream 1 T 40C P 10bar flows kmol/h 60 40\n"
                                         "unit 1 SCDS in 1 out 2 3 set 2=15 3=8 24=0 25=0 ") +
                             c.set + "\n"),
                  0)
            << log;
        const SBUFFER s = stream(short(c.stream));
        // The record holds lbmol/h: kmol/h are lbmol/h over 2.20462.
        const double kmol[2] = {s.comp_flow[0] / 2.20462262, s.comp_flow[1] / 2.20462262};
        const double kg = c.component < 0    ? kmol[0] * MwPropane + kmol[1] * MwButane
                          : c.component == 0 ? kmol[0] * MwPropane
                                             : kmol[1] * MwButane;
        EXPECT_NEAR(kg, c.kgPerHour, 0.002 * c.kgPerHour);
    }
}

// The extractor's side draw as a user writes it: parameter 10 its stage, 11 its rate, 106 its
// basis. From stage 3 of 5, fed 100 + 20 lbmol/h: -2 a mole rate of 5 lbmol/h of the descending
// liquid; 4 and 6 a mole rate as a fraction of the feeds' moles (0.05 x 120 = 6 lbmol/h). Each
// component of the feeds leaves by the extract, the raffinate and the draw, and only a draw that
// starts from the estimate (a ratio, 1) warns that none is given, not of a rate of 0.
TEST_F(ScdsProgramRun, ExtractorSideDrawLeavesAtItsRate)
{
    const struct
    {
        const char* draw;
        double rate; ///< lbmol/h; 0 for a ratio
        bool warned;
    } cases[] = {{"11=5 106=-2", 5.0, false},
                 {"11=0.05 106=4", 6.0, false},
                 {"11=0.05 106=6", 6.0, false},
                 {"11=0.2 106=1", 0.0, true},
                 {"11=0.2 106=1 110=4", 0.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        ASSERT_EQ(runProgram(std::string("components 62 172 175\nmodel 32 7\n"
                                         "stream 1 T 537 P 20 flows 90 10 0\nstream 2 T 537 P 20 "
                                         "flows 0 0 20\nunit 1 EXTR in 1 2 out 3 4 5 set 2=5 3=1 "
                                         "4=5 8=20 9=0 10=3 ") +
                             c.draw + "\n"),
                  0)
            << log;
        const SBUFFER a = stream(1), b = stream(2), x = stream(3), r = stream(4), d = stream(5);
        if (c.rate > 0.0)
            EXPECT_NEAR(d.total_flow, c.rate, 5e-4) << log;
        EXPECT_GT(d.total_flow, 0.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(x.comp_flow[i] + r.comp_flow[i] + d.comp_flow[i],
                        a.comp_flow[i] + b.comp_flow[i], 1e-4 * (a.comp_flow[i] + b.comp_flow[i]))
                << i;
        EXPECT_EQ(log.find("side-draw rate is 0"), std::string::npos) << log;
        EXPECT_EQ(log.find("no side-draw estimate") != std::string::npos, c.warned) << log;
    }
}

// Extractors that cannot separate, never shown converged: ethanol as the solvent of a water and
// ethanol feed dissolves (no second liquid forms; the iteration does not converge), and a
// "solvent" of the feed's own composition leaves one liquid on every stage, which holds every
// balance and distribution for any split and is refused as one liquid.
TEST_F(ScdsProgramRun, ExtractorWithoutTwoLiquidsFails)
{
    struct Case
    {
        const char* what;
        const char* solvent;
        const char* text;
    };
    const Case cases[] = {
        {"miscible solvent", "0 40 0", "did not converge"},
        {"the feed as solvent", "38 2 0", "the two liquids of stage 1 are one liquid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        EXPECT_EQ(runProgram(std::string("components 62 134 204\nmodel 10 3\n"
                                         "stream 1 T 537 P 14.7 flows 95 5 0\n"
                                         "stream 2 T 537 P 14.7 flows ") +
                             c.solvent + "\nunit 1 EXTR in 1 2 out 3 4 set 2=5 3=1 4=5 8=14.7\n"),
                  1)
            << log;
        EXPECT_EQ(unit(1).run_error, -1869.0);
        EXPECT_EQ(param(1, 35), 0.0);
        EXPECT_NE(log.find(c.text), std::string::npos) << log;
        EXPECT_EQ(log.find("EXTR converged"), std::string::npos) << log;
    }
}

// A total condenser with a decanter on the same system and NRTL: 20 lbmol/h of water, 5 of
// ethanol and 75 of n-butyl acetate at 600 R and 20 psia fed to stage 4 of 8 at 14.7 psia,
// reflux ratio 2 (reflux over top product), bottoms 60 lbmol/h; the decanter returns its light
// liquid and draws off all of its heavy one (parameters 43 = 0, 44 = 1). The condensed top
// vapour splits: the top product is the light liquid (the reflux's composition), the decanter's
// product the heavy, water-rich one, the two with equal activities by the NRTL written out here;
// per component top product + decanter product = what the condenser takes (the vapour from stage
// 2) - the reflux (from stage 2's balance), and the products meet the feed.
TEST_F(ScdsProgramRun, DecanterLiquidsHaveEqualActivities)
{
    const int exit =
        runProgram("components 62 134 204\nmodel 10 3\nstream 1 T 600 P 20 flows 20 5 75\n"
                   "unit 1 SCDS in 1 out 2 3 4 set 2=8 3=4 8=2 10=1 11=2 13=4 14=60 24=0 25=0 "
                   "34=14.7 43=0 44=1\n");
    ASSERT_EQ(exit, 0) << log;
    EXPECT_EQ(param(1, 35), 1.0);
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 3);
    ASSERT_EQ(st.size(), 8u);
    const SBUFFER feed = stream(1), top = stream(2), bottom = stream(3), dec = stream(4);
    ASSERT_GT(dec.total_flow, 1.0f) << "the heavy liquid is there";
    EXPECT_EQ(top.vapor_fraction, 0.0f);
    EXPECT_EQ(dec.vapor_fraction, 0.0f);
    EXPECT_NEAR(bottom.total_flow, 60.0, 60.0 * 1e-5);
    const double R = sumOf(st[1].v) - top.total_flow - dec.total_flow;
    EXPECT_NEAR(R / top.total_flow, 2.0, 2.0 * 1e-4);
    std::vector<double> x1(3), x2(3);
    for (std::size_t i = 0; i < 3; ++i) {
        const int k = int(i);
        EXPECT_NEAR(top.comp_flow[k] + bottom.comp_flow[k] + dec.comp_flow[k], feed.comp_flow[k],
                    1e-4 * feed.comp_flow[k] + 1e-6)
            << i;
        const double reflux = st[1].v[i] + st[1].l[i] - st[2].v[i];
        EXPECT_NEAR(top.comp_flow[k] + dec.comp_flow[k], st[1].v[i] - reflux,
                    2e-4 * st[1].v[i] + 1e-6)
            << i;
        // The reflux is the light liquid, as is the top product.
        EXPECT_NEAR(reflux / R, top.comp_flow[k] / top.total_flow, 1e-4) << i;
        x1[i] = top.comp_flow[k] / top.total_flow;
        x2[i] = dec.comp_flow[k] / dec.total_flow;
    }
    EXPECT_GT(x2[0], 0.9) << "the heavy liquid is water";
    EXPECT_GT(x1[2], 0.5) << "the light liquid is the acetate";
    const double T = top.temperature / 1.8;
    const std::vector<double> g1 =
        nrtlLnGamma(x1, T, WaterEthanolButylAcetateB, WaterEthanolButylAcetateAlpha);
    const std::vector<double> g2 =
        nrtlLnGamma(x2, T, WaterEthanolButylAcetateB, WaterEthanolButylAcetateAlpha);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(std::log(x1[i]) + g1[i], std::log(x2[i]) + g2[i], 2e-4) << i;
}

// A total condenser with a decanter under an equation of state with free water (SRK): 40
// lbmol/h of n-hexane, 50 of n-heptane and 10 of water at 620 R, 12 stages at 20 psia. Water
// and the alkanes are all but immiscible (water dissolves to some 0.5 % in hexane near 160 F,
// hexane to some 1e-5 in water): the decanter's heavy liquid, drawn off whole, is the water,
// the top product and the reflux the hydrocarbon liquid. Had the decanter split the liquid
// with two-phase K-values, which set a water liquid's water aside, its water draw would hold
// 38 % water and 54 % hexane.
TEST_F(ScdsProgramRun, DecanterUnderFreeWaterDrawsTheWater)
{
    ASSERT_EQ(runProgram("components 53 58 62\nmodel 3 3\nstream 1 T 620 P 25 flows 40 50 10\n"
                         "unit 1 SCDS in 1 out 2 3 4 set 2=12 3=6 8=2 10=1 11=2 13=4 14=50 25=3 "
                         "34=20\n"),
              0)
        << log;
    const SBUFFER feed = stream(1), top = stream(2), bottom = stream(3), dec = stream(4);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(top.comp_flow[i] + bottom.comp_flow[i] + dec.comp_flow[i], feed.comp_flow[i],
                    1e-4 * feed.comp_flow[i])
            << i;
    ASSERT_GT(dec.total_flow, 5.0f) << log;
    EXPECT_GT(dec.comp_flow[2] / dec.total_flow, 0.999f) << "the water liquid is drawn";
    EXPECT_LT(top.comp_flow[2] / top.total_flow, 0.01f) << "the top product is the hydrocarbon";
    EXPECT_GT(dec.comp_flow[2], 9.0f) << "the water leaves by the decanter";
}

// The profile of that column prints what it reached: the condenser's row holds the reflux
// that returns to stage 2 after the decanter drew the water off, the top product as its
// outlet carries it and the decanted liquid on a line of its own. By hand over the total
// condenser (no feed on stage 1): the vapour from stage 2 leaves as reflux, top product and
// decanter product; the reflux is 2 times the top product (the ratio asked, parameter 11).
// Printed before from the condensate ahead of the decanter, the reflux held the water the
// decanter drew from it (86.92 against 80.37 lbmol/h) and the product 43.46 against 40.19.
TEST_F(ScdsProgramRun, DecanterProfilePrintsTheRefluxThatReturns)
{
    ASSERT_EQ(runProgram("components 53 58 62\nmodel 3 3\nstream 1 T 620 P 25 flows 40 50 10\n"
                         "unit 1 SCDS in 1 out 2 3 4 set 2=12 3=6 8=2 10=1 11=2 13=4 14=50 25=3 "
                         "34=20\nreport show profile traycompositions=molefraction\n"),
              0)
        << log;
    const SBUFFER top = stream(2), dec = stream(4);
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
    const std::vector<tav::test::ProfileRow> rows =
        tav::test::profileRows(report, "DISTILLATION PROFILE");
    ASSERT_EQ(rows.size(), 12u) << report;
    const tav::test::ProfileRow &condenser = rows[0], &below = rows[1];
    ASSERT_TRUE(condenser.liquid && condenser.product && below.vapour) << report;
    EXPECT_NEAR(*condenser.product, top.total_flow, 0.006);
    EXPECT_NEAR(*condenser.liquid, 2.0 * top.total_flow, 0.011) << "the reflux asked";
    EXPECT_NEAR(*condenser.liquid + *condenser.product + dec.total_flow, *below.vapour, 0.02)
        << "the condenser's balance";
    char line[64];
    std::snprintf(line, sizeof line, "decanter product %10.2f", double(dec.total_flow));
    EXPECT_NE(condenser.extra.find(line), std::string::npos) << condenser.extra;
    EXPECT_EQ(condenser.extra.find("side product"), std::string::npos) << condenser.extra;
    // The section file holds the same values.
    std::string trays;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/TRAYS.CSV", trays));
    const std::size_t head = trays.find("Table,"), row = trays.find("COLUMN PROFILE,1,1,");
    ASSERT_NE(head, std::string::npos);
    ASSERT_NE(row, std::string::npos) << trays;
    auto cells = [](const std::string& l) {
        std::vector<std::string> c;
        std::string cell;
        for (char ch : l) {
            if (ch == ',') {
                c.push_back(cell);
                cell.clear();
            } else if (ch != '\n' && ch != '\r') {
                cell += ch;
            }
        }
        c.push_back(cell);
        return c;
    };
    const std::vector<std::string> names = cells(trays.substr(head, trays.find('\n', head) - head)),
                                   values = cells(trays.substr(row, trays.find('\n', row) - row));
    auto value = [&](const std::string& name) {
        for (std::size_t k = 0; k < names.size() && k < values.size(); ++k)
            if (names[k] == name && !values[k].empty())
                return std::strtod(values[k].c_str(), nullptr);
        return -1.0;
    };
    EXPECT_NEAR(value("Liquid lbmol/h"), 2.0 * top.total_flow, 0.011) << trays;
    EXPECT_NEAR(value("Product lbmol/h"), top.total_flow, 1e-3);
    EXPECT_NEAR(value("Decanter product lbmol/h"), dec.total_flow, 1e-3);
    // Stage 1's tray compositions are those of the reflux that leaves it: the decanter draws
    // the heavy liquid whole, so the reflux is the top product's liquid, twice its flow.
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) { // a row a component, in the job's order
        at = trays.find("TRAY COMPOSITIONS,1,1,", at + 1);
        ASSERT_NE(at, std::string::npos) << i << "\n" << trays;
        const std::vector<std::string> comp = cells(trays.substr(at, trays.find('\n', at) - at));
        double x = -1.0;
        for (std::size_t k = 0; k < names.size() && k < comp.size(); ++k)
            if (names[k] == "Liquid x")
                x = std::strtod(comp[k].c_str(), nullptr);
        EXPECT_NEAR(x, top.comp_flow[i] / top.total_flow, 2e-5) << i;
    }
}

// A column of 60 stages at a reflux ratio of 30 from the default estimates: benzene and
// toluene (Peng-Robinson) at 2 psia, half the feed as bottoms. The iteration limit not given is
// 200 (50 failed it). By hand: the relative volatility near 2.6 needs some 24 stages at total
// reflux for 1e-5 of the heavy key overhead, and the minimum reflux near 1.3, so 60 stages at 30
// part the two all but wholly; the condenser takes 31 x 50 lbmol/h of benzene vapour at the
// top's 2 psia (near 27 C), whose published heat of vaporisation there is 33.8 kJ/mol (14,530
// Btu/lbmol): -22.5e6 Btu/h, which the equation of state meets within 5 %.
TEST_F(ScdsProgramRun, ManyStagesAtAHighRefluxConvergeWithinTheDefaultLimit)
{
    ASSERT_EQ(runProgram("components benzene toluene\nmodel PR PR\n"
                         "stream 1 T 100F P 5 flows 50 50\n"
                         "unit 1 SCDS in 1 out 2 3 set 2=60 3=30 8=0 10=1 11=30 13=4 14=50 34=2 "
                         "25=1\n"),
              0)
        << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(top.total_flow, 50.0, 1e-3);
    EXPECT_GT(top.comp_flow[0] / top.total_flow, 0.9999f);
    EXPECT_GT(bottom.comp_flow[1] / bottom.total_flow, 0.9999f);
    EXPECT_NEAR(param(1, 38), -22.5e6, 0.05 * 22.5e6) << "condenser duty";
}

// The silent retry (parameter 198): a distillate of 20 and bottoms of 70 lbmol/h from a feed of
// 100 (the deethaniser), which no column gives. The column fails and is solved again under a
// reflux ratio and a bottoms rate chosen by the optimiser. With the bottoms B the deviations are
// (1 - (100 - B)/20) and (1 - B/70), and the objective f(B) = ((B - 80)/20)^2 + ((70 - B)/70)^2
// does not depend on the reflux ratio; worked by hand: its minimum is at B = (80/200 + 70/2450) /
// (1/200 + 1/2450) = 79.245; the optimiser differentiates forward with the step 0.005 B, so it
// stops where f'(B) + f'' 0.005 B / 2 = 0, f'' = 2/400 + 2/4900: B = 0.4285714 / 0.0054216806 =
// 79.0477. The column ends with those relaxed results (status 4366), its own targets kept.
TEST_F(ScdsProgramRun, SilentRetryEndsWithTheRelaxedTargets)
{
    runProgram("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
               "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=4 11=20 13=4 14=70 24=5 25=5 34=400 "
               "198=1\n");
    EXPECT_EQ(unit(1).run_error, 4366) << log;
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(bottom.total_flow, 79.0477, 0.01);
    EXPECT_NEAR(top.total_flow, 100.0 - 79.0477, 0.01);
    EXPECT_NEAR(param(1, 57), 1.0, 1e-3) << "the relaxed reflux ratio stays at its start";
    EXPECT_EQ(param(1, 10), 4.0);
    EXPECT_EQ(param(1, 11), 20.0);
    EXPECT_EQ(param(1, 13), 4.0);
    EXPECT_EQ(param(1, 14), 70.0);
    EXPECT_EQ(param(1, 41), 0.0);
    EXPECT_NE(log.find("Column targets not met: the results are those of relaxed targets."),
              std::string::npos)
        << log;
}

// The pressure-profile file "PP" of the column (parameter 194 = 1) gives its stage pressures,
// the stages between those listed on straight lines. The deethaniser at 400 psia on top:
// - "1 380" and "10 400": the file's top is 20 psi below the column's, so every stage it lists
//   is moved up by 20: stage 10 at 420, stages 2 to 9 at 400 + 20 (j - 1) / 9;
// - "5 410" and "10 415": the top keeps its 400, stage 5 410, stage 10 415, the rest between.
TEST_F(ScdsProgramRun, PressureProfileFileGivesTheStagePressures)
{
    struct Case
    {
        const char* file;
        double expected[10];
    };
    const Case cases[] = {
        {"1 380\n10 400\n",
         {400, 402.2222, 404.4444, 406.6667, 408.8889, 411.1111, 413.3333, 415.5556, 417.7778,
          420}},
        {"5 410\n10 415\n", {400, 402.5, 405, 407.5, 410, 411, 412, 413, 414, 415}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fresh();
        ASSERT_EQ(runProgram("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 420 flows 5 25 40 "
                             "30\nunit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 "
                             "14=70 24=5 25=5 34=400 194=1\n",
                             {{1, "PP", c.file}}),
                  0)
            << log;
        EXPECT_EQ(param(1, 35), 1.0);
        const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 4);
        ASSERT_EQ(st.size(), 10u);
        for (std::size_t j = 0; j < 10; ++j)
            EXPECT_NEAR(st[j].P, c.expected[j], 1e-3) << "stage " << j + 1;
        EXPECT_NEAR(stream(3).pressure, c.expected[9], 1e-3);
    }
}

/// The unit's pressure-profile file "PP" as (stage, pressure) pairs; none when it is missing.
std::vector<std::pair<int, double>> pressureProfileFile(short unit)
{
    std::vector<std::pair<int, double>> lines;
    if (std::FILE* f = KVDIRfopen(unit, "PP", "r")) {
        int stage = 0;
        double P = 0;
        while (std::fscanf(f, "%d %lf", &stage, &P) == 2)
            lines.emplace_back(stage, P);
        std::fclose(f);
    }
    return lines;
}

// The sieve-tray deethaniser (top 400 psia, 5 psi over the partial condenser) with
// pressure-profile option 2: its solution writes the stage pressures of its trays into the file
// "PP", the top at 400 psia, stage 2 at 405 and each tray below that by the drop the tray rating
// gives at the solved profile, and the column is solved again at those pressures until they
// settle: its stored profile has them. Without the option no file is written; option 1 writes
// nothing; the writer refuses a file with fewer than two stages and a unit that is no column.
TEST_F(ScdsProgramRun, TrayHydraulicsWriteTheStagePressureFile)
{
    const std::string job = "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
                            "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 "
                            "24=5 25=5 34=400";
    const std::string trays = "\ntrays 1 sieve\ntray 1 1\n";
    ASSERT_EQ(runProgram(job + trays), 0) << log;
    EXPECT_EQ(param(1, 35), 1.0);
    EXPECT_TRUE(pressureProfileFile(1).empty()) << "no file without the option";
    fresh();
    ASSERT_EQ(runProgram(job + " 194=2" + trays), 0) << log;
    EXPECT_EQ(param(1, 35), 1.0);
    const std::vector<std::pair<int, double>> pp = pressureProfileFile(1);
    ASSERT_EQ(pp.size(), 10u);
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 4);
    ASSERT_EQ(st.size(), 10u);
    for (std::size_t j = 0; j < 10; ++j)
        EXPECT_NEAR(st[j].P, pp[j].second, 1e-3)
            << "the solution at the trays' pressures, stage " << j + 1;
    std::vector<float> holdup(10, 0.0f), drops(10, 0.0f), flood(10, 0.0f);
    ASSERT_EQ(HDP_Column(1, holdup.data(), drops.data(), flood.data()), 0);
    for (std::size_t j = 0; j < 10; ++j)
        EXPECT_EQ(pp[j].first, int(j + 1));
    EXPECT_NEAR(pp[0].second, 400.0, 1e-3);
    EXPECT_NEAR(pp[1].second, 405.0, 1e-3);
    for (std::size_t j = 2; j < 10; ++j) {
        const double drop = pp[j].second - pp[j - 1].second;
        // A sieve tray of the deethaniser holds a few inches of liquid: tenths of a psi.
        EXPECT_GT(drop, 0.02) << "stage " << j + 1;
        EXPECT_LT(drop, 1.0) << "stage " << j + 1;
        EXPECT_NEAR(drop, drops[j - 1], 1e-4) << "stage " << j + 1;
    }
    // Option 1 reads the file but does not write it.
    setParam(1, 194, 1.0f);
    EXPECT_EQ(GenerateColmPPFile(1), 1);
    EXPECT_EQ(pressureProfileFile(1), pp);
    const short stages[2] = {3, 11};
    const float pressures[2] = {406.0f, 420.0f};
    EXPECT_EQ(CreateColumnPressureProfile(1, 2, stages, pressures), 1) << "one stage in the column";
    EXPECT_EQ(pressureProfileFile(1), (std::vector<std::pair<int, double>> {{3, 406.0}}));
    EXPECT_EQ(CreateColumnPressureProfile(99, 2, stages, pressures), 1);
}

// The distillation tower's deethaniser (top 400 psia, 5 psi over the condenser and 5 over the
// column) with pressure-profile option 1 takes its stage pressures from the file "PP", moved so
// that stage 1 has the top pressure (stages between on straight lines); with sieve trays and
// option 2 its solution writes the trays' stage pressures into the file and it is solved again
// at them until they settle: its stored profile has them, and so has its next solution.
TEST_F(ScdsProgramRun, TowerTakesAndWritesTheStagePressureFile)
{
    const std::string job = "components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 420 flows 5 25 40 30\n"
                            "unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 "
                            "17=2.5 21=4 22=70";
    ASSERT_EQ(runProgram(job + " 194=1\n", {{1, "PP", "1 380\n10 400\n"}}), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << "solved";
    std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 4);
    ASSERT_EQ(st.size(), 10u);
    for (std::size_t j = 0; j < 10; ++j)
        EXPECT_NEAR(st[j].P, 400.0 + 20.0 * double(j) / 9.0, 1e-3) << "stage " << j + 1;

    fresh();
    ASSERT_EQ(runProgram(job + " 194=2\ntrays 1 sieve\ntray 1 1\n"), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << "solved";
    const std::vector<std::pair<int, double>> pp = pressureProfileFile(1);
    ASSERT_EQ(pp.size(), 10u);
    std::vector<float> holdup(10, 0.0f), drops(10, 0.0f), flood(10, 0.0f);
    ASSERT_EQ(HDP_Column(1, holdup.data(), drops.data(), flood.data()), 0);
    EXPECT_NEAR(pp[0].second, 400.0, 1e-3);
    EXPECT_NEAR(pp[1].second, 405.0, 1e-3);
    for (std::size_t j = 2; j < 10; ++j) {
        EXPECT_GT(pp[j].second - pp[j - 1].second, 0.02) << "stage " << j + 1;
        EXPECT_NEAR(pp[j].second - pp[j - 1].second, drops[j - 1], 1e-4) << "stage " << j + 1;
    }
    st = tav::test::trayProfile(1, 4);
    ASSERT_EQ(st.size(), 10u);
    for (std::size_t j = 0; j < 10; ++j)
        EXPECT_NEAR(st[j].P, pp[j].second, 1e-3)
            << "solved at the trays' pressures, stage " << j + 1;
    ASSERT_EQ(rerun(), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << "solved";
    st = tav::test::trayProfile(1, 4);
    ASSERT_EQ(st.size(), 10u);
    for (std::size_t j = 0; j < 10; ++j)
        EXPECT_NEAR(st[j].P, pp[j].second, 1e-3) << "stage " << j + 1;
}

// The estimates file "E" with initial profile option 5 (temperatures, flows and pressures): on
// the deethaniser (top 400 psia, 5 psi over the condenser) a file giving stage 10 at 420 psia
// and 610 R sets those; the top and the stage below the condenser keep 400 and 405, and stages
// 3 to 9 lie on the line from 405 to 420. The column solves at those pressures.
TEST_F(ScdsProgramRun, EstimatesFileGivesStagePressures)
{
    ASSERT_EQ(runProgram("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 420 flows 5 25 40 30\n"
                         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 "
                         "25=5 34=400 41=5\n",
                         {{1, "E", "10 610 0 0 420\n"}}),
              0)
        << log;
    EXPECT_EQ(param(1, 35), 1.0);
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 4);
    ASSERT_EQ(st.size(), 10u);
    EXPECT_NEAR(st[0].P, 400.0, 1e-3);
    EXPECT_NEAR(st[1].P, 405.0, 1e-3);
    for (std::size_t j = 2; j < 10; ++j)
        EXPECT_NEAR(st[j].P, 405.0 + 15.0 * double(j - 1) / 8.0, 1e-3) << "stage " << j + 1;
}

/// A liquid in equilibrium with the vapour y at T and P by the test's own Soave equation, found
/// from the start x by x(i) proportional to y(i) phi_V(i) / phi_L(i, x); `sum` receives
/// sum y phi_V / phi_L at the answer, 1 when the vapour is at that liquid's dew point.
std::vector<double>
liquidOf(const std::vector<double>& y, std::vector<double> x, double T, double P, double& sum)
{
    const std::vector<double> lv = tav::test::soaveLnPhi(y, T, P);
    for (int pass = 0; pass < 500; ++pass) {
        const std::vector<double> ll = tav::test::soaveLnPhi(x, T, P);
        sum = 0;
        std::vector<double> next(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            next[i] = y[i] * std::exp(lv[i] - ll[i]);
            sum += next[i];
        }
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = next[i] / sum;
    }
    return x;
}

// Trays with two liquids in a job with the three-phase option: n-hexane, n-heptane and water
// (SRK), 40, 40 and 20 lbmol/h of liquid at 600 R and 32 psia on stage 4 of 8 at 30 psia (2 psi
// over the column), a partial condenser, reflux ratio 2, bottoms 60 lbmol/h. The column solves
// and every stage holds its component balances; on each stage the test's own Soave equation
// finds the hydrocarbon liquid and the water in equilibrium with the stage's vapour (both at
// their dew point: sum y phi_V / phi_L = 1), and the stage's liquid is a mixture of the two,
// with the share of each that the water balance gives; the trays hold their enthalpy balances.
TEST_F(ScdsProgramRun, TraysWithTwoLiquids)
{
    checkTraysWithTwoLiquids("threephase\n", 600, "");
    // The same column with its own three-phase stages (parameter 49) in a job without the
    // option: every stage's liquid is split into its two liquids in the same way.
    fresh();
    checkTraysWithTwoLiquids("miscible\n", 560, " 49=1");
}

void ScdsProgramRun::checkTraysWithTwoLiquids(const char* jobOption,
                                              int feedT,
                                              const char* columnOption)
{
    ASSERT_EQ(runProgram(std::string("components n-hexane n-heptane water\nmodel 3 3\n") +
                         jobOption + "stream 1 T " + std::to_string(feedT) +
                         " P 32 flows 40 40 20\n"
                         "unit 1 SCDS in 1 out 2 3 set 2=8 3=4 8=1 10=1 11=2 13=4 14=60 24=0 "
                         "25=2 34=30" +
                         columnOption + "\n"),
              0)
        << log;
    EXPECT_EQ(param(1, 35), 1.0);
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 3);
    ASSERT_EQ(st.size(), 8u);
    int twoLiquids = 0;
    for (std::size_t j = 0; j < 8; ++j) {
        const tav::test::TrayRecord& s = st[j];
        const double V = sumOf(s.v), L = sumOf(s.l);
        std::vector<double> y(3), x(3);
        for (std::size_t i = 0; i < 3; ++i) {
            y[i] = s.v[i] / V;
            x[i] = s.l[i] / L;
        }
        double s1 = 0, s2 = 0;
        const std::vector<double> x1 = liquidOf(y, {0.5, 0.5, 0.0}, s.T, s.P, s1);
        const std::vector<double> x2 = liquidOf(y, {1e-4, 1e-4, 1.0}, s.T, s.P, s2);
        // Both liquids in equilibrium with the vapour, each at its dew point.
        EXPECT_NEAR(s1, 1.0, 2e-4) << "stage " << j + 1;
        EXPECT_NEAR(s2, 1.0, 2e-4) << "stage " << j + 1;
        EXPECT_GT(x2[2], 0.99);
        EXPECT_LT(x1[2], 0.05);
        // The stage's liquid: the share beta of the hydrocarbon liquid from the water balance,
        // the hydrocarbons then on the same mixture.
        const double beta = (x2[2] - x[2]) / (x2[2] - x1[2]);
        EXPECT_GT(beta, 0.0);
        EXPECT_LT(beta, 1.0);
        twoLiquids += beta < 0.999 ? 1 : 0;
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(x[i], beta * x1[i] + (1.0 - beta) * x2[i], 1e-3)
                << "stage " << j + 1 << " component " << i;
        // Component balances.
        for (std::size_t i = 0; i < 3; ++i) {
            double r = (j == 3 ? stream(1).comp_flow[i] : 0.0) - s.v[i] - s.l[i];
            if (j > 0)
                r += st[j - 1].l[i];
            if (j < 7)
                r += st[j + 1].v[i];
            EXPECT_NEAR(r, 0.0, 1e-4) << "stage " << j + 1 << " component " << i;
        }
        // Enthalpy balances of the trays (the job's enthalpies of each phase leaving a stage
        // at its temperature and pressure, the stage's liquid as one liquid).
        if (j > 0 && j < 7) {
            auto H = [&](const tav::test::TrayRecord& r, bool vapour) {
                std::vector<float> z(200, 0.0f);
                for (std::size_t i = 0; i < 3; ++i)
                    z[i] = float(vapour ? r.v[i] : r.l[i]);
                float h = 0;
                return enthalpy(z.data(), r.T, r.P, vapour ? 1 : 0, &h);
            };
            const double in = H(st[j + 1], true) + H(st[j - 1], false) +
                              (j == 3 ? double(stream(1).enthalpy) : 0.0);
            const double out = H(s, true) + H(s, false);
            EXPECT_NEAR(out, in, 1e-4 * std::fabs(H(s, true))) << "stage " << j + 1;
        }
    }
    EXPECT_EQ(twoLiquids, 8) << "water stays as a second liquid on every tray";
}

// The forms over the unit records, as the unit editor runs them: the shipped form documents and
// variable maps "EXTR" and "SCDS" put the entered values into the unit's parameters (item k is
// parameter k + 1) and leave the others alone.
TEST_F(ScdsProgramRun, UnitFormsWriteTheirParameters)
{
    open("components 62 134 204\nmodel 10 3\nstream 1 T 537 P 14.7 flows 95 5 0\n"
         "stream 2 T 537 P 14.7 flows 0 0 40\n"
         "unit 1 EXTR in 1 2 out 3 4 set 2=5 3=1 4=5 8=14.7 9=0\n");
    EBUFFER e = unit(1);
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue({"", {{6001, "8"}, {6020, "1e-05"}, {6022, "3"}}, 1});
    ASSERT_GT(Do_SS_Form("EXTR", &e.params[1], 1, 0, sizeof e.params - sizeof(float)), 0);
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 1u);
    EXPECT_NE(tav::headlessFormRunner().shown()[0].find("EXTR.my"), std::string::npos);
    EXPECT_EQ(e.params[1], 8.0f);
    EXPECT_FLOAT_EQ(e.params[20], 1e-5f);
    EXPECT_EQ(e.params[22], 3.0f);
    EXPECT_EQ(e.params[2], 1.0f) << "the feed stage left alone";
    EXPECT_EQ(e.params[7], 14.7f) << "the top pressure left alone";

    // The column: its condenser target (parameters 10 and 11), top pressure (34) and three-phase
    // stages (49 to 51).
    open("components 2 3 4 6\nmodel 3 3\nstream 1 T 560 P 410 flows 5 25 40 30\n"
         "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400\n");
    e = unit(1);
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue(
        {"", {{6010, "3"}, {6033, "380"}, {6048, "1"}, {6050, "6"}}, 1});
    ASSERT_GT(Do_SS_Form("SCDS", &e.params[1], 1, 0, sizeof e.params - sizeof(float)), 0);
    EXPECT_NE(tav::headlessFormRunner().shown()[0].find("SCDS.my"), std::string::npos);
    EXPECT_EQ(e.params[10], 3.0f);
    EXPECT_EQ(e.params[33], 380.0f);
    EXPECT_EQ(e.params[48], 1.0f) << "three-phase stages";
    EXPECT_EQ(e.params[50], 6.0f) << "down to stage 6";
    EXPECT_EQ(e.params[9], 1.0f) << "the target mode left alone";
    EXPECT_EQ(e.params[13], 70.0f) << "the bottoms rate left alone";
}

} // namespace
