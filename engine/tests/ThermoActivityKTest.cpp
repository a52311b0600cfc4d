// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value assembly of the activity models: Raoult's limit, the salt basis of the Wilson
/// model, the vapour fugacity service and the heat of mixing.
#include "ThermoTestJob.h"
#include "engine/SimState.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/LocalComposition.h"
#include "engine/thermo/VapourPressure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ActivityKJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetActivityData();
        for (short k = 0; k < 2; ++k) {
            const short p = m_job.add(static_cast<short>(9001 + k), 500.0 + 100 * k, 5e6, 0.2);
            m_job.chem(p).dvp_eq = 101;
            // water's DIPPR 101 vapour pressure for both (the values only need to be positive)
            const float c[5] = {74.55502f, -7295.586f, -7.442448f, 4.2881e-06f, 2.0f};
            for (int i = 0; i < 5; ++i)
                m_job.rec(p).dvp[i] = c[i];
        }
        tav::allocActivityMatrices(2);
        para[1] = 0.4f; // Wilson Lambda
        para[2] = 0.8f;
        modek = 7;
        ncor = 1;
    }
    void TearDown() override { tav::resetActivityData(); }
    tav::test::ThermoTestJob m_job;
};

TEST_F(ActivityKJob, WilsonSaltBasisLeavesTheSaltsOwnK)
{
    const double T = 650.0, P = 14.696;
    float x[2] = {0.7f, 0.3f}, y[2] = {1.0f, 0.0f}, K[2] = {};
    isalt = 2;                 // component 2 is the salt
    wils_ptr = new WILS_WK {}; // record factors: c = 1 for the solvent (no correction)
    wils_ptr->c[0] = 1.0f;
    kwilson(y, x, T, P, K);
    const double ps0 = vp(0, T), ps1 = vp(1, T);
    EXPECT_NEAR(K[0], act_coeff[0] * ps0 / P / (1.0 - 0.3), 1e-5 * K[0]);
    EXPECT_NEAR(K[1], act_coeff[1] * ps1 / P, 1e-5 * K[1]);
}

TEST_F(ActivityKJob, SaltRaisesTheBoilingPointOfTheSolvent)
{
    // Record factor c = 0: c = vp(Tm)/vp(Tb) with the elevated boiling point
    // Tm = Tb / (ln(1 - x_salt) (1.987/lambda) Tb + 1). With Lambda = 1 the solvent's
    // ln gamma = 1/c - ln c - 1/c = -ln c, so gamma = vp(Tb)/vp(Tm).
    para[1] = para[2] = 1.0f;
    CP_RECORD& r = m_job.rec(0);
    r.tb = static_cast<float>(373.15 * 1.8);
    r.hvnbp = 17480.0f; // Btu/lbmol, water at its normal boiling point
    isalt = 2;
    wils_ptr = new WILS_WK {};
    float x[2] = {0.9f, 0.1f}, y[2] = {1.0f, 0.0f}, K[2] = {};
    kwilson(y, x, 650.0, 14.696, K);
    const double tb = r.tb, lambda = xlatent(0, tb);
    EXPECT_NEAR(lambda, 17480.0, 1.0);
    const double tm = tb / (std::log(1.0 - 0.1) * (1.987 / lambda) * tb + 1.0);
    EXPECT_GT(tm, tb);
    EXPECT_NEAR(act_coeff[0], vp(0, tb) / vp(0, tm), 1e-5);
}

TEST_F(ActivityKJob, FugacityServiceAtZeroPressureIsIdeal)
{
    ncor = 0;
    float y[2] = {0.5f, 0.5f}, phi[2] = {0.0f, 0.0f};
    FugCoeff(y, 600.0, 0.0, phi);
    EXPECT_EQ(phi[0], 1.0f);
    EXPECT_EQ(phi[1], 1.0f);
    ncor = 1;
    FugCoeff(y, 600.0, 100.0, phi); // ideal vapour
    EXPECT_EQ(phi[0], 1.0f);
}

TEST_F(ActivityKJob, HeatOfMixingOfWilsonEnergies)
{
    // Wilson with energies a_ij [cal/mol] and constant volumes: Lambda_ij = (v_j/v_i)
    // exp(-a_ij/(R T)) gives H^E = sum_i x_i (sum_j x_j Lambda_ij a_ij) / (sum_j x_j Lambda_ij)
    // (Wilson 1964, by differentiating G^E/T), in cal/mol; x 1.8 for Btu/lbmol.
    const double v[2] = {0.05, 0.1}; // m3/kmol, constant densities A / B^(1 + ...) with B = 1
    for (short k = 0; k < 2; ++k) {
        m_job.chem(k).dld_eq = 105;
        CP_RECORD& r = m_job.rec(k);
        r.dld[0] = static_cast<float>(1.0 / v[k]);
        r.dld[1] = 1.0f;
        r.dld[2] = 1e6f;
        r.dld[3] = 1.0f;
    }
    wils_ptr = new WILS_WK {};
    wils_ptr->energies = 1;
    const double a12 = 300.0, a21 = 800.0;
    para[1] = static_cast<float>(a12);
    para[2] = static_cast<float>(a21);
    float x[2] = {0.4f, 0.6f};
    const double T = 600.0, tk = T / 1.8, R = 1.987;
    const double L12 = v[1] / v[0] * std::exp(-a12 / (R * tk)),
                 L21 = v[0] / v[1] * std::exp(-a21 / (R * tk));
    const double x1 = 0.4, x2 = 0.6;
    const double he =
        x1 * (x2 * L12 * a12) / (x1 + x2 * L12) + x2 * (x1 * L21 * a21) / (x2 + x1 * L21);
    // the model's central difference over +-1 R (a one-sided one was 0.12 % off)
    EXPECT_NEAR(Heat_of_Mixing(x, T), 1.8 * he, 2e-4 * 1.8 * he);
}

} // namespace
