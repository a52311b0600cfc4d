// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reaction equilibrium constants from Gibbs energies of formation, and the liquid Gibbs energy of
/// a component.
#include "ThermoTestJob.h"
#include "engine/thermo/Formation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double KJPerMolToBtuPerLbmol = 429.923;

/// Water-gas shift CO + H2O = CO2 + H2 with the ideal-gas formation values at 298.15 K (kJ/mol,
/// Smith, Van Ness and Abbott, Table C.4): Hf -110.525, -241.818, -393.509, 0;
/// Gf -137.169, -228.572, -394.359, 0. No heat capacities.
class ShiftReaction : public testing::Test
{
protected:
    void SetUp() override
    {
        const double hf[4] = {-110.525, -241.818, -393.509, 0.0};
        const double gf[4] = {-137.169, -228.572, -394.359, 0.0};
        const short ids[4] = {48, 62, 49, 1};
        for (int k = 0; k < 4; ++k) {
            const short p = m_job.add(ids[k], 300.0, 5e6, 0.1);
            m_job.rec(p).hf = static_cast<float>(hf[k] * KJPerMolToBtuPerLbmol);
            m_job.rec(p).gf = static_cast<float>(gf[k] * KJPerMolToBtuPerLbmol);
        }
    }
    tav::test::ThermoTestJob m_job;
    float nu[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
};

TEST_F(ShiftReaction, EquilibriumConstantAt298K)
{
    double sh = 0, sg = 0, dH0 = 0, J = 0;
    ReactionPrecalc(1, nu, &sh, &sg, &dH0, &J);
    EXPECT_NEAR(sh / KJPerMolToBtuPerLbmol, -41.166, 1e-3);
    EXPECT_NEAR(sg / KJPerMolToBtuPerLbmol, -28.618, 1e-3);
    // K = exp(dG / (R T0)) = 1.0e5 (published: about 1e5 at 25 C), with the engine's
    // R = 1.987 Btu/(lbmol R), which is 0.06 % above 8.31446 J/(mol K).
    const double K = CalcKrxnFromGibbs(1, 536.67, 14.696, nu, 0, 0, dH0, J);
    EXPECT_NEAR(std::log(K), 28.618 * KJPerMolToBtuPerLbmol / (1.987 * 536.67), 2e-4);
    EXPECT_NEAR(K / 1e5, 1.02, 0.02);
}

TEST_F(ShiftReaction, ConstantHeatOfReactionFollowsVantHoff)
{
    // Without heat capacities ln K(T) = ln K(T0) - dH/R (1/T - 1/T0): at 1000 K, with
    // R = 8.31446, 11.544 - 41166/8.31446 (1/298.15 - 1/1000) = -0.109 (hand calculation),
    // K = 0.897; the engine's R moves it by 0.006.
    double sh = 0, sg = 0, dH0 = 0, J = 0;
    ReactionPrecalc(1, nu, &sh, &sg, &dH0, &J);
    const double K = CalcKrxnFromGibbs(1, 1800.0, 14.696, nu, 0, 0, dH0, J);
    const double expected =
        28618.0 / (8.31446 * 298.15) - 41166.0 / 8.31446 * (1.0 / 298.15 - 1.0 / 1000.0);
    EXPECT_NEAR(std::log(K), expected, 8e-3);
}

TEST_F(ShiftReaction, EmptyReactionHasUnitConstant)
{
    float none[4] = {};
    double sh = 1, sg = 1, dH0 = 1, J = 1;
    ReactionPrecalc(1, none, &sh, &sg, &dH0, &J);
    EXPECT_EQ(sh, 0.0);
    EXPECT_EQ(sg, 0.0);
    EXPECT_EQ(dH0, 0.0);
    EXPECT_EQ(J, 0.0);
    EXPECT_DOUBLE_EQ(CalcKrxnFromGibbs(1, 700.0, 14.696, none, 0, 0, dH0, J), 1.0);
    EXPECT_EQ(GetCompLiquidGibbsE(-1, 600.0, 14.696), 0.0);
    EXPECT_EQ(GetCompLiquidGibbsE(4, 600.0, 14.696), 0.0);
    EXPECT_EQ(GetSpeciesLiquidEntropy(0, 600.0, 14.696), 0.0);
}

TEST_F(ShiftReaction, LiquidGibbsEnergyAtReferenceIsTheLiquidFormationValue)
{
    // Water with a liquid heat capacity: G(T0) = Gf(liquid) = Gf(gas) - R T0 ln(14.696 / Pv).
    CP_RECORD& w = m_job.rec(1);
    w.dlhc[0] = 75000.0f; // J/(kmol K), marks liquid data
    w.tc = static_cast<float>(647.1 * 1.8);
    w.pc = 3200.0f;
    const double g = GetCompLiquidGibbsE(1, 536.67, 14.696);
    EXPECT_NEAR(g, CalcGformLiq(1, w.gf), 1e-6 * std::fabs(g));
    EXPECT_EQ(UseVapOnly, 1); // restored after the call
}

} // namespace
