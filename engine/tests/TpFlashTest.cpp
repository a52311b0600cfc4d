// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Temperature-pressure flash: SRK and Peng-Robinson results against an independent implementation
/// (testing/reference/flash, computed with the open-source ChEDL thermo library from the same
/// constants), the split at given K-values against hand-worked answers, and the identities every
/// flash result must satisfy.
#include "engine/flash/tpflash.h"

#include "FlashReference.h"
#include "engine/flash/FlashCheck.h"
#include "engine/thermo/CubicEos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tav::test;

class TpFlashReference : public testing::TestWithParam<const char*>
{
};

TEST_P(TpFlashReference, AgreesWithIndependentFlash)
{
    const std::string file = GetParam();
    const Table t = readTable(referencePath(file));
    const auto comps = manifestComponents(file);
    ASSERT_FALSE(t.rows.empty()) << referencePath(file);
    ASSERT_FALSE(comps.empty());
    const int n = static_cast<int>(comps.size());
    const bool pr = file.find("_PR") != std::string::npos;
    int checked = 0;
    for (const auto& row : t.rows) {
        if (row[0] != "TP")
            continue;
        FlashJob job(comps, pr ? 9 : 3);
        std::vector<float> feed;
        for (const auto& c : comps)
            feed.push_back(100.0f *
                           std::stof(row[static_cast<std::size_t>(t.column("z:" + c.name))]));
        const double T = std::stod(row[1]) * 1.8;
        const double P = std::stod(row[2]) * PaToPsia;
        const FlashOut o = runTp(feed, 10.0, T, P);
        const std::string where = file + " T=" + row[1] + " P=" + row[2];
        EXPECT_EQ(o.status, 0) << where;
        EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
        // Every result is an equilibrium: the K-values of the equation of state at the phase
        // compositions equal y / x.
        std::vector<float> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n)),
            Kc(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            xs[static_cast<std::size_t>(i)] = o.L[static_cast<std::size_t>(i)] / o.Lt;
            ys[static_cast<std::size_t>(i)] = o.V[static_cast<std::size_t>(i)] / o.Vt;
            EXPECT_NEAR(o.V[static_cast<std::size_t>(i)] + o.L[static_cast<std::size_t>(i)],
                        feed[static_cast<std::size_t>(i)], 1e-3);
        }
        if (o.Vt > 0 && o.Lt > 0) {
            short ks = 0;
            ksrkpr(ys.data(), xs.data(), T, P, pr ? 1 : 0, Kc.data(), &ks);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(ys[static_cast<std::size_t>(i)] / xs[static_cast<std::size_t>(i)],
                            Kc[static_cast<std::size_t>(i)], 0.01 * Kc[static_cast<std::size_t>(i)])
                    << where << " K of component " << i;
        }

        // The reference itself: the natgas10 tables give feeds whose fractions sum to 0.99 (and
        // evaluate the equation of state on them unnormalised), so only the tables whose feed sums
        // to 1 are a reference for the normalised flash.
        double zSum = 0;
        for (const auto& c : comps)
            zSum += std::stod(row[static_cast<std::size_t>(t.column("z:" + c.name))]);
        if (std::fabs(zSum - 1.0) > 1e-6) {
            ++checked;
            continue;
        }
        EXPECT_NEAR(o.vf, std::stod(row[3]), 2e-4) << where;
        // A single phase has no composition of the other phase ("nan" in the table).
        for (int i = 0; i < n; ++i) {
            const auto& name = comps[static_cast<std::size_t>(i)].name;
            const double xr = std::stod(row[static_cast<std::size_t>(t.column("x:" + name))]);
            const double yr = std::stod(row[static_cast<std::size_t>(t.column("y:" + name))]);
            if (!std::isnan(xr)) {
                EXPECT_NEAR(xs[static_cast<std::size_t>(i)], xr, std::max(2e-4, 1e-3 * xr))
                    << where << " x:" << name;
            }
            if (!std::isnan(yr)) {
                EXPECT_NEAR(ys[static_cast<std::size_t>(i)], yr, std::max(2e-4, 1e-3 * yr))
                    << where << " y:" << name;
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Mixtures,
                         TpFlashReference,
                         testing::Values("light4_SRK.tsv",
                                         "light4_PR.tsv",
                                         "natgas10_SRK.tsv",
                                         "natgas10_PR.tsv",
                                         "natgas10n_SRK.tsv",
                                         "natgas10n_PR.tsv",
                                         "sour5_SRK.tsv",
                                         "sour5_PR.tsv",
                                         "flash_stress/light4_hp_SRK.tsv",
                                         "flash_stress/light4_hp_PR.tsv",
                                         "flash_stress/sour5_hp_SRK.tsv",
                                         "flash_stress/sour5_hp_PR.tsv",
                                         "flash_stress/c1c10_SRK.tsv",
                                         "flash_stress/c1c10_PR.tsv"),
                         [](const auto& caseInfo) { return tableCaseName(caseInfo.param); });

std::vector<Constants> tpLight4()
{
    return manifestComponents("light4_SRK.tsv");
}

std::vector<Constants> methaneEthane()
{
    auto all = tpLight4();
    all.resize(2);
    return all;
}

TEST(TpFlash, EmptyFeedAndNoEnthalpiesWanted)
{
    FlashJob job(tpLight4(), 3);
    const FlashOut empty = runTp({0, 0, 0, 0}, 10.0, 450.0, 400.0);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.vf, 0.0f);
    EXPECT_EQ(empty.Vt + empty.Lt + empty.Ht, 0.0f);
    // Hin = 0: no enthalpy is evaluated and all enthalpy outputs are zero.
    const FlashOut o = runTp({40, 30, 20, 10}, 0.0, 250 * 1.8, 3e6 * PaToPsia);
    EXPECT_EQ(o.Hv, 0.0f);
    EXPECT_EQ(o.Hl, 0.0f);
    EXPECT_EQ(o.Ht, 0.0f);
    EXPECT_GT(o.vf, 0.0f);
    EXPECT_LT(o.vf, 1.0f);
}

TEST(TpFlash, SinglePhaseResultsAndEnthalpyBalance)
{
    FlashJob job(tpLight4(), 3);
    // Far above the dew point (350 K, 1 bar) all vapour; far below the bubble point (150 K, 50 bar)
    // all liquid; each gives its feed whole to one phase.
    const std::vector<float> feed {40, 30, 20, 10};
    const FlashOut gas = runTp(feed, 10.0, 350 * 1.8, 1e5 * PaToPsia);
    EXPECT_EQ(gas.vf, 1.0f);
    EXPECT_EQ(gas.Lt, 0.0f);
    EXPECT_FLOAT_EQ(gas.Vt, 100.0f);
    const FlashOut liquid = runTp(feed, 10.0, 150 * 1.8, 5e6 * PaToPsia);
    EXPECT_EQ(liquid.vf, 0.0f);
    EXPECT_FLOAT_EQ(liquid.Lt, 100.0f);
    // Two phases: Ht = Hv + Hl and dH = Ht - Hin.
    const FlashOut two = runTp(feed, 1000.0, 250 * 1.8, 3e6 * PaToPsia);
    EXPECT_FLOAT_EQ(two.Ht, two.Hv + two.Hl);
    EXPECT_NEAR(two.dH, two.Ht - 1000.0f, 1e-3f * std::fabs(two.Ht));
    EXPECT_EQ(uspec[0], 0.0f);
}

// The split finished by Newton steps from K-values a substitution has not yet settled is the
// flash's verified answer (which the reference tables above check against the independent
// flash): from Wilson's K-values, ln K = ln(Pc/P) + 5.373 (1 + omega)(1 - Tc/T), of the
// methane to n-butane feed at 250 K and 3 MPa. A feed that is one phase (all vapour at 350 K
// and 1 bar) has no split to finish: nothing is changed.
TEST(TpFlash, TheSplitFinishedFromUnsettledKValuesIsTheVerifiedOne)
{
    const auto comps = tpLight4();
    const std::vector<float> feed {40, 30, 20, 10};
    const float z[4] = {0.4f, 0.3f, 0.2f, 0.1f};
    auto wilson = [&](double T, double P, float* K) {
        for (std::size_t i = 0; i < comps.size(); ++i)
            K[i] = static_cast<float>(
                comps[i].pc * PaToPsia / P *
                std::exp(5.373 * (1.0 + comps[i].omega) * (1.0 - comps[i].tc * 1.8 / T)));
    };
    for (const short model : {short(3), short(9)}) {
        FlashJob job(comps, model);
        const double T = 250 * 1.8, P = 3e6 * PaToPsia;
        const FlashOut o = runTp(feed, 0.0, T, P);
        ASSERT_EQ(o.status, 0);
        ASSERT_GT(o.vf, 0.0f);
        ASSERT_LT(o.vf, 1.0f);
        float K[4], x[4] = {}, y[4] = {};
        wilson(T, P, K);
        double v = 0.5;
        ASSERT_TRUE(tav::flash::finishTp(z, T, P, v, x, y, K)) << model;
        EXPECT_NEAR(v, o.vf, 1e-6) << model;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(y[i], o.V[i] / o.Vt, 1e-6) << model << " y " << i;
            EXPECT_NEAR(x[i], o.L[i] / o.Lt, 1e-6) << model << " x " << i;
            EXPECT_NEAR(K[i], y[i] / x[i], 1e-5 * K[i]) << model << " K " << i;
        }
        // A try a step short of the loop's limit: the answer's K-values off by 3 % (alternately
        // up and down) converge at once to the same split.
        float Ke[4], xe[4] = {}, ye[4] = {};
        for (int i = 0; i < 4; ++i)
            Ke[i] = K[i] * (i % 2 == 0 ? 1.03f : 0.97f);
        double ve = v;
        ASSERT_TRUE(tav::flash::finishTp(z, T, P, ve, xe, ye, Ke, true)) << model;
        EXPECT_NEAR(ve, o.vf, 1e-6) << model;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(ye[i], y[i], 1e-6) << model << " early y " << i;
            EXPECT_NEAR(xe[i], x[i], 1e-6) << model << " early x " << i;
        }

        const double Tg = 350 * 1.8, Pg = 1e5 * PaToPsia;
        float Kg[4], xg[4] = {}, yg[4] = {};
        wilson(Tg, Pg, Kg);
        const std::vector<float> before(Kg, Kg + 4);
        double vg = 0.5;
        EXPECT_FALSE(tav::flash::finishTp(z, Tg, Pg, vg, xg, yg, Kg)) << model;
        EXPECT_FALSE(tav::flash::finishTp(z, Tg, Pg, vg, xg, yg, Kg, true)) << model;
        EXPECT_EQ(vg, 0.5);
        EXPECT_EQ(std::vector<float>(Kg, Kg + 4), before);
        EXPECT_EQ(runTp(feed, 0.0, Tg, Pg).vf, 1.0f);
    }
}

// The vapour fraction of the Rachford-Rice equation sum z (K - 1) / (1 + v (K - 1)) = 0 to within
// a few roundings of a double, from starts inside and outside the bracket of the K-values. Worked
// by hand: z = (1/2, 1/2), K = (2, 1/2): 1 / (1 + v) = 1/2 / (1 - v/2), v = 1/2; z = (1/3, 1/3,
// 1/3), K = (3, 1, 1/3): 2 / (1 + 2v) = 2/3 / (1 - 2v/3), v = 1/2; z = (0.6, 0.4),
// K = (4, 1/4): 1.8 (1 - 0.75 v) = 0.3 (1 + 3 v), v = 2/3; z = (1/2, 1/2), K = (1.5, 0.9),
// a negative flash: 0.25 (1 - 0.1 v) = 0.05 (1 + 0.5 v), v = 4. Large mixtures (summed four
// components at a time) repeat these: ten components of z = 0.1, five of K = 3 and five of
// K = 1/3, v = 1/2 (as z = (1/2, 1/2), K = (3, 1/3)), with an absent eleventh of K = 7; eight of
// z = 1/8 and K = 1.5 or 0.9, v = 4, with an absent ninth of K = 0.2 among them, which would close
// the bracket below 1.25 were it counted.
TEST(TpFlash, RachfordRiceRootToTheRounding)
{
    struct Case
    {
        std::vector<double> z, K;
        double v;
    };
    const Case cases[] = {
        {{0.5, 0.5}, {2.0, 0.5}, 0.5},
        {{1.0 / 3, 1.0 / 3, 1.0 / 3}, {3.0, 1.0, 1.0 / 3}, 0.5},
        {{0.6, 0.4}, {4.0, 0.25}, 2.0 / 3},
        {{0.5, 0.5}, {1.5, 0.9}, 4.0},
        {{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.0},
         {3.0, 1.0 / 3, 3.0, 1.0 / 3, 3.0, 1.0 / 3, 3.0, 1.0 / 3, 3.0, 1.0 / 3, 7.0},
         0.5},
        {{0.125, 0.125, 0.125, 0.0, 0.125, 0.125, 0.125, 0.125, 0.125},
         {1.5, 0.9, 1.5, 0.2, 0.9, 1.5, 0.9, 1.5, 0.9},
         4.0}};
    for (const Case& c : cases)
        for (const double start : {0.01, 0.5, 0.99, -50.0}) {
            double v = start;
            ASSERT_TRUE(
                tav::flash::rachfordRiceK(static_cast<int>(c.z.size()), c.z.data(), c.K.data(), v));
            EXPECT_NEAR(v, c.v, 1e-14 * c.v) << "root " << c.v << " from " << start;
        }
    // The phases of the ten components at v = 1/2: x = 0.1 / (1 + v (K - 1)), 0.05 for K = 3
    // and 0.15 for K = 1/3, y = K x (0.15 and 0.05), each summing to 1; the absent one 0.
    const Case& c = cases[4];
    std::vector<double> x(c.z.size()), y(c.z.size());
    tav::flash::phasesK(static_cast<int>(c.z.size()), c.z.data(), c.K.data(), 0.5, x.data(),
                        y.data());
    for (std::size_t i = 0; i < c.z.size(); ++i) {
        const bool light = c.K[i] == 3.0;
        EXPECT_NEAR(x[i], i == 10 ? 0.0 : light ? 0.05 : 0.15, 1e-15) << i;
        EXPECT_NEAR(y[i], i == 10 ? 0.0 : light ? 0.15 : 0.05, 1e-15) << i;
    }
}

// The slope trial of an enthalpy or entropy search: the verified split of the methane to n-butane
// feed at 250 K and 3 MPa converged by at most three Newton steps 0.0005 T above (the search's
// slope step) is the flash's own split there. Carried from just below the dew point (vapour
// fraction above 0.99) to 1 K above it, the steps find no split: nothing is changed.
TEST(TpFlash, AVerifiedSplitConvergedAShortWayOffByNewtonSteps)
{
    const auto comps = tpLight4();
    const std::vector<float> feed {40, 30, 20, 10};
    const float z[4] = {0.4f, 0.3f, 0.2f, 0.1f};
    for (const short model : {short(3), short(9)}) {
        FlashJob job(comps, model);
        const double T = 250 * 1.8, P = 3e6 * PaToPsia, dT = 0.0005 * T;
        const FlashOut a = runTp(feed, 0.0, T, P);
        const FlashOut b = runTp(feed, 0.0, T + dT, P);
        ASSERT_EQ(a.status, 0);
        ASSERT_EQ(b.status, 0);
        float K[4], x[4] = {}, y[4] = {};
        std::copy(a.K.begin(), a.K.end(), K);
        double v = a.vf;
        ASSERT_TRUE(tav::flash::stepSplit(z, T + dT, P, 3, v, x, y, K, 1e-7)) << model;
        ASSERT_GT(std::fabs(b.vf - a.vf), 1e-4) << model;
        EXPECT_NEAR(v, b.vf, 1e-6) << model;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(y[i], b.V[i] / b.Vt, 1e-6) << model << " y " << i;
            EXPECT_NEAR(x[i], b.L[i] / b.Lt, 1e-6) << model << " x " << i;
            EXPECT_NEAR(K[i], b.K[i], 1e-5 * K[i]) << model << " K " << i;
        }

        // The dew point by bisection on the flash's vapour fraction.
        double lo = T, hi = 400 * 1.8;
        for (int k = 0; k < 40; ++k) {
            const double mid = 0.5 * (lo + hi);
            (runTp(feed, 0.0, mid, P).vf < 1.0f ? lo : hi) = mid;
        }
        const FlashOut d = runTp(feed, 0.0, lo, P);
        ASSERT_EQ(d.status, 0);
        ASSERT_GT(d.vf, 0.99f) << model;
        ASSERT_LT(d.vf, 1.0f) << model;
        std::copy(d.K.begin(), d.K.end(), K);
        const std::vector<float> before(K, K + 4);
        double vd = d.vf;
        EXPECT_FALSE(tav::flash::stepSplit(z, hi + 1.8, P, 3, vd, x, y, K, 1e-7)) << model;
        EXPECT_EQ(vd, static_cast<double>(d.vf));
        EXPECT_EQ(std::vector<float>(K, K + 4), before);
    }
}

TEST(TpFlash, ASubstitutionSwingingOnAHeavyTraceEndsOnTheVerifiedLiquid)
{
    // Methane with one part per million of n-decane at 170 K and 3 MPa, above methane's vapour
    // pressure there (2.32 MPa): a compressed liquid holding the trace. The substitution swung
    // between a liquid and a vapour that dropped and regained the decane until its passes ran
    // out (status 1, -690); the answer is the one liquid the tangent-plane test verifies.
    for (const char* file : {"flash_stress/c1c10_SRK.tsv", "flash_stress/c1c10_PR.tsv"}) {
        SCOPED_TRACE(file);
        FlashJob job(manifestComponents(file),
                     std::string(file).find("_PR") != std::string::npos ? 9 : 3);
        const std::vector<float> feed {100.0f, 1e-4f};
        const double T = 170.0 * 1.8, P = 3e6 * PaToPsia;
        uspec[0] = 0.0f;
        const FlashOut o = runTp(feed, 10.0, T, P);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(uspec[0], 0.0f);
        EXPECT_EQ(o.vf, 0.0f);
        EXPECT_EQ(o.Vt, 0.0f);
        EXPECT_FLOAT_EQ(o.L[1], feed[1]);
        const float z[2] = {feed[0] / (feed[0] + feed[1]), feed[1] / (feed[0] + feed[1])};
        EXPECT_EQ(tav::flash::feedStableOnePhase(z, T, P), 1);
    }
}

// By the phase rule a binary split at a given temperature and pressure has one pair of phase
// compositions whatever the feed between them: flashes of methane and n-decane at the two
// two-phase states of the independent tables (500 K, 15 MPa and 400 K, 10 MPa) from feeds of 60,
// 70 and 80 % methane give the tables' phases (to their 1e-3) and, among themselves, the same
// phases to a few roundings of a float, the vapour fraction by the lever rule
// v = (z - x) / (y - x) of methane. A split ended short of its root (a residual of 1e-5 in ln K)
// would move the phases with the feed by some 1e-5.
TEST(TpFlash, ABinarySplitIsTheSameForEveryFeedBetweenItsPhases)
{
    for (const char* file : {"flash_stress/c1c10_SRK.tsv", "flash_stress/c1c10_PR.tsv"}) {
        SCOPED_TRACE(file);
        const Table t = readTable(referencePath(file));
        FlashJob job(manifestComponents(file),
                     std::string(file).find("_PR") != std::string::npos ? 9 : 3);
        int states = 0;
        for (const auto& row : t.rows) {
            if (row[0] != "TP")
                continue;
            const double T = std::stod(row[1]) * 1.8, P = std::stod(row[2]) * PaToPsia;
            SCOPED_TRACE(row[1]);
            const double xRef = std::stod(row[static_cast<std::size_t>(t.column("x:Methane"))]);
            const double yRef = std::stod(row[static_cast<std::size_t>(t.column("y:Methane"))]);
            std::vector<float> first;
            for (const float methane : {0.6f, 0.7f, 0.8f}) {
                SCOPED_TRACE(methane);
                const FlashOut o = runTp({100.0f * methane, 100.0f * (1.0f - methane)}, 0.0, T, P);
                ASSERT_EQ(o.status, 0);
                ASSERT_GT(o.Vt, 0.0f);
                ASSERT_GT(o.Lt, 0.0f);
                const std::vector<float> phases {o.L[0] / o.Lt, o.L[1] / o.Lt, o.V[0] / o.Vt,
                                                 o.V[1] / o.Vt};
                EXPECT_NEAR(phases[0], xRef, 1e-3 * xRef);
                EXPECT_NEAR(phases[2], yRef, 1e-3 * yRef);
                EXPECT_NEAR(o.vf, (methane - phases[0]) / (phases[2] - phases[0]), 2e-6);
                if (first.empty()) {
                    first = phases;
                    continue;
                }
                for (std::size_t k = 0; k < phases.size(); ++k)
                    EXPECT_NEAR(phases[k], first[k], 1e-6 * first[k]) << "phase fraction " << k;
            }
            ++states;
        }
        EXPECT_EQ(states, 2);
    }
}

TEST(TpFlash, ATraceThatCondensesOutOfAVapourIsASplit)
{
    // Methane with one part per billion of n-decane at 180 K: below methane's vapour pressure
    // there (3.29 MPa) a vapour, over-saturated in the decane, from which a decane-rich liquid of
    // a few 1e-11 of the feed condenses. Such a split lowers the Gibbs energy by no more than
    // about 1e-13 (the liquid's amount times its tangent-plane distance), which the check took
    // for no decrease at 2 MPa, just below the trace's dew point: the flash failed (-690).
    FlashJob job(manifestComponents("flash_stress/c1c10_PR.tsv"), 9);
    const std::vector<float> feed {100.0f, 1e-7f};
    const double T = 180.0 * 1.8;
    float decaneK[3] = {};
    const double pressures[3] = {1.8e6, 1.9e6, 2.0e6};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(pressures[k]);
        uspec[0] = 0.0f;
        const FlashOut o = runTp(feed, 10.0, T, pressures[k] * PaToPsia);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(uspec[0], 0.0f);
        EXPECT_GE(o.vf, 1.0f - 1e-6f);
        // The split's K-values: the decane nearly all in the vapour at a liquid mole fraction
        // near one half, K = 1e-9 / 0.5.
        EXPECT_GT(o.K[0], 1.0f);
        decaneK[k] = o.K[1];
        EXPECT_GT(decaneK[k], 1e-9f);
        EXPECT_LT(decaneK[k], 1e-8f);
    }
    // Smooth in the pressure up to the point that failed.
    EXPECT_NEAR(decaneK[2], 2.0f * decaneK[1] - decaneK[0], 0.05f * decaneK[2]);
}

// A flash's answer is its feed's alone, whatever was flashed before it: the checks keep the
// logarithms of the last feed they were given, and another feed of the same components (the
// heavy end first) must not lend its own to the next flash. Each state is flashed first, then
// after the other feed's split and vapour (whose tangent-plane test takes that feed's
// logarithms), and must give the same outputs to the last bit: a split at 250 K and 3 MPa (the
// one the reference tables check) and an all-vapour feed at 350 K and 1 bar, whose stability
// test would read another feed's logarithms as a tangent plane far from its own.
TEST(TpFlash, AnAnswerDoesNotDependOnTheFeedFlashedBefore)
{
    const std::vector<float> feed {40, 30, 20, 10}, other {10, 20, 30, 40};
    const double T = 250 * 1.8, P = 3e6 * PaToPsia, Tg = 350 * 1.8, Pg = 1e5 * PaToPsia;
    for (const short model : {short(3), short(9)}) {
        SCOPED_TRACE(model);
        FlashJob job(tpLight4(), model);
        const FlashOut split = runTp(feed, 1000.0, T, P);
        const FlashOut gas = runTp(feed, 1000.0, Tg, Pg);
        ASSERT_EQ(split.status, 0);
        ASSERT_GT(split.vf, 0.0f);
        ASSERT_LT(split.vf, 1.0f);
        ASSERT_EQ(gas.status, 0);
        ASSERT_EQ(gas.vf, 1.0f);
        for (const auto& [t, p] : {std::pair {T, P}, std::pair {Tg, Pg}}) {
            for (const bool splitFirst : {true, false}) {
                ASSERT_EQ(runTp(other, 1000.0, t, p).status, 0);
                const FlashOut o = runTp(feed, 1000.0, splitFirst ? T : Tg, splitFirst ? P : Pg);
                const FlashOut& first = splitFirst ? split : gas;
                EXPECT_EQ(o.status, first.status);
                EXPECT_EQ(o.vf, first.vf);
                EXPECT_EQ(o.V, first.V);
                EXPECT_EQ(o.L, first.L);
                EXPECT_EQ(o.K, first.K);
                EXPECT_EQ(o.Ht, first.Ht);
            }
        }
    }
}

TEST(Ktpflash, SplitsAtGivenKValues)
{
    FlashJob job(methaneEthane(), 3);
    // K = (2, 0.5), z = (0.5, 0.5): 0.5 (K1 - 1)/(1 + v) + 0.5 (K2 - 1)/(1 - v/2) = 0 gives v =
    // 0.5, x1 = 0.5 / 1.5 = 1/3, y1 = 2/3 (by hand).
    float feed[2] = {50, 50}, K[2] = {2.0f, 0.5f}, V[2], L[2], vf = 0;
    EXPECT_EQ(Ktpflash(feed, K, V, L, &vf), 0);
    EXPECT_NEAR(vf, 0.5, 1e-5);
    EXPECT_NEAR(V[0], 100 * 0.5 * 2.0 / 3.0, 1e-3);
    EXPECT_NEAR(L[0], 100 * 0.5 / 3.0, 1e-3);
    // All K above 1 at every composition: all vapour.
    float Khigh[2] = {3.0f, 1.5f};
    EXPECT_EQ(Ktpflash(feed, Khigh, V, L, &vf), 0);
    EXPECT_EQ(vf, 1.0f);
    EXPECT_EQ(V[1], 50.0f);
    EXPECT_EQ(L[1], 0.0f);
}

TEST(FlashHelpers, RachfordRiceDampingAndBounds)
{
    FlashJob job(methaneEthane(), 3);
    float K[2] = {2.0f, 0.5f}, z[2] = {0.5f, 0.5f}, y[2], x[2];
    double f = 0, df = 0;
    vkfrac(0.0, 2, K, z, 1, y, x, &f, &df);
    // At v = 0: f = sum z (K - 1) = 0.5 - 0.25, df = -sum z (K - 1)^2 = -(0.5 + 0.125).
    EXPECT_NEAR(f, 0.25, 1e-12);
    EXPECT_NEAR(df, -0.625, 1e-12);
    vkfrac(0.0, 2, K, z, 0, y, x, &f, &df);
    EXPECT_EQ(df, 0.0);

    xdamp = 1.5f;
    EXPECT_FLOAT_EQ(Get_Damping_Factor(1), 1.0f);
    EXPECT_FLOAT_EQ(xdamp, 1.0f);
    xdamp = 0.5f;
    EXPECT_FLOAT_EQ(Get_Damping_Factor(25), 0.4f);
    EXPECT_FLOAT_EQ(Get_Damping_Factor(60), 0.1f);
    EXPECT_EQ(DLL_iesc(), 0);
}

} // namespace
