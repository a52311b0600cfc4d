// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ideal K-values (Raoult's law and the corresponding-states ideal K) and the solubility of water
/// in a hydrocarbon liquid.
#include "engine/SimState.h"
#include "engine/tests/ThermoTestJob.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/WaterSolubility.h"

#include <gtest/gtest.h>

namespace {

constexpr double PaPerPsi = 6894.757293168;

/// Water and benzene with the DIPPR equation 101 vapour-pressure coefficients of the ChemSep 8.32
/// library (data/components/components.tsv; P in Pa, T in K).
void addWaterAndBenzene(tav::test::ThermoTestJob& job)
{
    const short w = job.add(62, 647.14, 22064000, 0.344);
    job.rec(w).dvp[0] = 74.55502f;
    job.rec(w).dvp[1] = -7295.586f;
    job.rec(w).dvp[2] = -7.442448f;
    job.rec(w).dvp[3] = 4.2881e-06f;
    job.rec(w).dvp[4] = 2.0f;
    job.chem(w).dvp_eq = 101;
    const short b = job.add(40, 562.05, 4895000, 0.209);
    job.rec(b).dvp[0] = 88.368f;
    job.rec(b).dvp[1] = -6712.9f;
    job.rec(b).dvp[2] = -10.022f;
    job.rec(b).dvp[3] = 7.694e-06f;
    job.rec(b).dvp[4] = 2.0f;
    job.chem(b).dvp_eq = 101;
}

TEST(IdealK, RaoultKIsOneAtTheNormalBoilingPoint)
{
    // Normal boiling points at 101.325 kPa: water 373.124 K (IAPWS-95), benzene 353.24 K (NIST
    // Chemistry WebBook). K = Psat/P must be 1 within the 0.5 % accuracy of the correlations.
    tav::test::ThermoTestJob job;
    addWaterAndBenzene(job);
    const double P = 101325.0 / PaPerPsi;
    float K[2] = {};
    kidsoln(373.124 * 1.8, P, K);
    EXPECT_NEAR(K[0], 1.0, 5e-3);
    kidsoln(353.24 * 1.8, P, K);
    EXPECT_NEAR(K[1], 1.0, 5e-3);

    // Through the dispatcher with the code "VAP" the same K-values come back (liquid and vapour
    // given, nothing outside the bounds).
    modek = 8;
    float x[2] = {0.5f, 0.5f}, y[2] = {0.5f, 0.5f}, Kd[2] = {}, Kr[2] = {};
    MDL_KVL(y, x, 360.0 * 1.8, P, Kd, nullptr);
    kidsoln(360.0 * 1.8, P, Kr);
    EXPECT_FLOAT_EQ(Kd[0], Kr[0]);
    EXPECT_FLOAT_EQ(Kd[1], Kr[1]);
    modek = 0;
}

TEST(IdealK, CriticalPointAndBounds)
{
    tav::test::ThermoTestJob job;
    const short c = job.add(10, 507.6, 3025000, 0.2927);
    const double tc = job.rec(c).tc, pc = job.rec(c).pc;
    float K[1] = {};
    // At T = Tc the reduced vapour pressure is 1, so K = Pc / min(P, Pc).
    kideal(tc, 0.25 * pc, K);
    EXPECT_NEAR(K[0], 4.0, 1e-5);
    kideal(tc, 3.0 * pc, K);
    EXPECT_NEAR(K[0], 1.0, 1e-6);
    // Far above Tc at low pressure the K is capped at 1e8; far below at high pressure held at
    // 1e-15.
    kideal(20.0 * tc, 1e-6, K);
    EXPECT_FLOAT_EQ(K[0], 1e8f);
    kideal(0.05 * tc, 1000.0, K);
    EXPECT_FLOAT_EQ(K[0], 1e-15f);
}

TEST(IdealK, SolidComponentGetsTinyK)
{
    tav::test::ThermoTestJob job;
    job.add(10, 507.6, 3025000, 0.2927);
    job.add(40, 562.05, 4895000, 0.209);
    nsolid = 1;
    isolid[0] = 2;
    float K[2] = {};
    kideal(600.0, 14.7, K);
    EXPECT_GT(K[0], 1e-15f);
    EXPECT_EQ(K[1], 1e-20f);
}

TEST(WaterSolubility, WatsonFactorCorrelation)
{
    tav::test::ThermoTestJob job;
    const short w = job.add(62, 647.14, 22064000, 0.344);
    const short h = job.add(10, 507.6, 3025000, 0.2927);
    posit.p62 = w;
    job.rec(h).watsonk = 12.0f;
    float x[2] = {0.3f, 0.7f};
    float s = 0.0f;
    // Hand calculation at 600 R: t = 60.1833 C; a = 2.8839 - (0.01601 - 0.00002202 t) t
    // - (0.02906 - 0.005135 x 12) x 12 = 2.390842; s = 10^-a = 0.0040659.
    solwtr(x, 600.0, &s);
    EXPECT_NEAR(s, 0.0040659, 2e-6);
    // Above 900 R the value at 900 R is used.
    float s900 = 0.0f, s1200 = 0.0f;
    solwtr(x, 900.0, &s900);
    solwtr(x, 1200.0, &s1200);
    EXPECT_EQ(s900, s1200);
    // Very cold: a is limited to 5.
    solwtr(x, 300.0, &s);
    EXPECT_FLOAT_EQ(s, 1e-5f);
    // Pure water, or a job without water: 0.9999.
    float water[2] = {1.0f, 0.0f};
    solwtr(water, 600.0, &s);
    EXPECT_FLOAT_EQ(s, 0.9999f);
    posit.p62 = -1;
    solwtr(x, 600.0, &s);
    EXPECT_FLOAT_EQ(s, 0.9999f);
}

} // namespace
