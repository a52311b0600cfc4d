// SPDX-License-Identifier: GPL-3.0-or-later
// The amine and sour-water models on a small job whose records the test fills: the molalities of
// the key components, which constants each model sets, and the K-value rules at their edges,
// each against a hand calculation written out here.
#include "engine/SimState.h"
#include "engine/props/AmineEquilibria.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/AmineSourWater.h"
#include "engine/thermo/ThermoGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class AmineSourWaterModel : public testing::Test
{
protected:
    /// Adds a component with its molecular weight; returns its position.
    short add(short id, double mw, double tcK = 500.0, double pcPa = 5e6, double omega = 0.3)
    {
        const short p = job.add(id, tcK, pcPa, omega);
        job.rec(p).mw = float(mw);
        return p;
    }
    void TearDown() override
    {
        modek = 0;
        imms = 0;
    }
    tav::test::ThermoTestJob job;
};

// Molalities per 1000 mass units of solution: water 10, CO2 1, MEA 1 and two members of the
// weak-acid group (ids 130 and 306) 0.5 and 0.25 mol, with molecular weights 18.015, 44.01,
// 61.08, 60.05 and 94.11:
//   mass = 180.15 + 44.01 + 61.08 + 30.025 + 23.5275 = 338.7925, factor = 1000/mass = 2.951659
//   water 29.51659, CO2 2.951659, MEA 2.951659 (mass percent 6108/338.7925 = 18.0287),
//   group 0.75 x 2.951659 = 2.213744.
// Components absent from the job (H2S, NH3, DEA, MDEA, ...) and elements 12, 13, 17 to 45 are 0,
// whatever the record held before.
TEST_F(AmineSourWaterModel, MolalitiesOfTheKeyComponents)
{
    posit.p62 = add(62, 18.015);
    posit.p49 = add(49, 44.01);
    posit.p250 = add(250, 61.08);
    add(130, 60.05);
    add(306, 94.11);
    std::vector<float> f = {10.0f, 1.0f, 1.0f, 0.5f, 0.25f};
    AMSWK garbage;
    for (float& v : garbage.a)
        v = 7.0f;
    ams = &garbage;
    sconv(f.data());
    const float* a = ams->a;
    EXPECT_NEAR(a[0], 29.51659, 1e-4);
    EXPECT_NEAR(a[1], 2.951659, 1e-5);
    EXPECT_NEAR(a[6], 2.951659, 1e-5);
    EXPECT_NEAR(a[14], 18.0287, 1e-3);
    EXPECT_NEAR(a[4], 2.213744, 1e-5);
    for (int k : {2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 15, 16})
        EXPECT_EQ(a[k], 0.0f) << k;
    for (int k = 17; k < 46; ++k)
        EXPECT_EQ(a[k], 0.0f) << k;
    ams = nullptr;
}

// Which constants each model sets: the amine constants (K1-K3, K9-K13 in elements 17-19, 25-29)
// with model 12 only, the ammonia constants (K4, K6, K8 in 20, 22, 24) with model 13 or an
// ammonia component; water (K5, element 21) and the second H2S dissociation (K7, element 23)
// always. K8 = exp(-11.28) = 1.26229e-5 at every temperature. Element 30 (K14) is never set.
TEST_F(AmineSourWaterModel, EachModelSetsItsConstants)
{
    posit.p62 = add(62, 18.015);
    AMSWK r {};
    ams = &r;
    const auto fill = [&] {
        for (int k = 17; k <= 32; ++k)
            r.a[k] = 9.0f;
    };
    modek = 3;
    fill();
    amsour_eqconst(600.0);
    for (int k = 17; k <= 32; ++k)
        if (k == 21 || k == 23)
            EXPECT_NE(r.a[k], 9.0f) << k;
        else
            EXPECT_EQ(r.a[k], 9.0f) << k;
    modek = 12;
    fill();
    amsour_eqconst(600.0);
    for (int k : {17, 18, 19, 21, 23, 25, 26, 27, 28, 29})
        EXPECT_NE(r.a[k], 9.0f) << k;
    for (int k : {20, 22, 24, 30, 31, 32})
        EXPECT_EQ(r.a[k], 9.0f) << k;
    modek = 13;
    for (double T : {500.0, 900.0}) {
        fill();
        amsour_eqconst(T);
        EXPECT_NEAR(r.a[24], 1.26229e-5, 1e-9) << T;
        EXPECT_EQ(r.a[25], 9.0f);
        EXPECT_EQ(r.a[30], 9.0f);
    }
    ams = nullptr;
}

// The K-value rules at their edges, with the record set by hand (T 600 R, P 100 psia):
// - a gas of the model with no liquid fraction gets K = 1;
// - the id-113 component with no liquid fraction keeps its entry K;
// - the H2S correlation carries (0.965 - 486/T) m(CO2) on the sour-water model only: with
//   m(CO2) = 0.5 the two K-values of H2S differ by exp(0.5 (0.965 - 486/600)) = exp(0.0775)
//   = 1.080582;
// - free water divides the water K by its liquid fraction, by 0.005 at the least: x = 0.5 gives
//   2 times, x = 0.001 gives 200 times the K without free water;
// - temperatures below 380 R are taken at 380 R.
TEST_F(AmineSourWaterModel, KValueRulesAtTheirEdges)
{
    posit.p62 = add(62, 18.015, 647.1, 22.064e6, 0.345);
    posit.p49 = add(49, 44.01, 304.1, 7.38e6, 0.225);
    posit.p50 = add(50, 34.08, 373.2, 8.94e6, 0.1);
    posit.p113 = add(113, 27.03, 456.7, 5.39e6, 0.41);
    AMSWK r {};
    ams = &r;
    r.a[1] = 0.5f;   // CO2 total
    r.a[2] = 0.1f;   // H2S total
    r.a[35] = 0.4f;  // free CO2
    r.a[36] = 0.01f; // free H2S
    r.a[43] = 0.02f; // free HCN
    std::vector<float> y = {0.5f, 0.3f, 0.2f, 0.0f};
    std::vector<float> x = {0.9f, 0.0f, 0.1f, 0.0f};
    std::vector<float> K(4, 0.125f);
    modek = 13;
    kcalc(y.data(), x.data(), 600.0, 100.0, K.data());
    EXPECT_EQ(K[1], 1.0f);
    EXPECT_EQ(K[3], 0.125f);
    const float kSour = K[2];
    modek = 12;
    kcalc(y.data(), x.data(), 600.0, 100.0, K.data());
    EXPECT_NEAR(kSour / K[2], 1.080582, 1e-5);
    // Free water.
    imms = 0;
    kcalc(y.data(), x.data(), 600.0, 100.0, K.data());
    const float kw = K[0];
    EXPECT_GT(kw, 0.0f);
    imms = 1;
    x[0] = 0.5f;
    kcalc(y.data(), x.data(), 600.0, 100.0, K.data());
    EXPECT_NEAR(K[0] / kw, 2.0, 1e-5);
    x[0] = 0.001f;
    kcalc(y.data(), x.data(), 600.0, 100.0, K.data());
    EXPECT_NEAR(K[0] / kw, 200.0, 1e-3);
    // Below the model's range.
    imms = 0;
    x[0] = 0.9f;
    kcalc(y.data(), x.data(), 380.0, 100.0, K.data());
    const std::vector<float> at380 = K;
    kcalc(y.data(), x.data(), 300.0, 100.0, K.data());
    EXPECT_EQ(K, at380);
    ams = nullptr;
}

// The K-value entry evaluates the chemistry at 380 R when asked at 300 R: the constants left in
// the record are those of 380 R.
TEST_F(AmineSourWaterModel, EntryEvaluatesTheChemistryWithinItsRange)
{
    posit.p62 = add(62, 18.015, 647.1, 22.064e6, 0.345);
    posit.p49 = add(49, 44.01, 304.1, 7.38e6, 0.225);
    posit.p250 = add(250, 61.08, 678.2, 7.12e6, 0.45);
    modek = 12;
    std::vector<float> y = {0.5f, 0.5f, 0.0f}, x = {0.85f, 0.05f, 0.1f}, K(3, 1.0f);
    amsour(y.data(), x.data(), 300.0, 20.0, K.data());
    AMSWK copy = *ams;
    amsour_eqconst(380.0);
    for (int k = 17; k <= 32; ++k)
        EXPECT_EQ(copy.a[k], ams->a[k]) << k;
    ams = nullptr;
}

// Whether the K-value dispatcher runs the hydrocarbon model first for a component the model's
// rules do not reach: a light gas without Henry's-law data (methane) is such a component; with
// Henry's-law data, or as one of the model's own components, it is not.
TEST_F(AmineSourWaterModel, ComponentsTheModelLeavesAlone)
{
    posit.p62 = add(62, 18.015);
    posit.p49 = add(49, 44.01);
    posit.p250 = add(250, 61.08);
    EXPECT_FALSE(amsour_leaves_components());
    posit.p2 = add(2, 16.043);
    EXPECT_TRUE(amsour_leaves_components());
    job.rec(posit.p2).henry[3] = 1.0f;
    EXPECT_FALSE(amsour_leaves_components());
}

} // namespace
