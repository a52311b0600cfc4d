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
/// Gf -137.169, -228.572, -394.359, 0. No heat capacities. The components carry ids of no gas
/// of the published table (which takes the NIST-JANAF data whole), so that their records' values
/// are the ones taken.
class ShiftReaction : public testing::Test
{
protected:
    void SetUp() override
    {
        const double hf[4] = {-110.525, -241.818, -393.509, 0.0};
        const double gf[4] = {-137.169, -228.572, -394.359, 0.0};
        const short ids[4] = {9048, 9062, 9049, 9001};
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
    // K = exp(dG / (R T0)) = 1.0e5 (published: about 1e5 at 25 C), with R = 8.314462618
    // J/(mol K).
    const double K = CalcKrxnFromGibbs(1, 536.67, 14.696, nu, 0, 0, dH0, J);
    EXPECT_NEAR(std::log(K), 28618.0 / (8.314462618 * 298.15), 2e-4);
    EXPECT_NEAR(K / 1e5, 1.02, 0.02);
}

TEST_F(ShiftReaction, ConstantHeatOfReactionFollowsVantHoff)
{
    // Without heat capacities ln K(T) = ln K(T0) - dH/R (1/T - 1/T0): at 1000 K, with
    // R = 8.31446, 11.544 - 41166/8.31446 (1/298.15 - 1/1000) = -0.109 (hand calculation),
    // K = 0.897.
    double sh = 0, sg = 0, dH0 = 0, J = 0;
    ReactionPrecalc(1, nu, &sh, &sg, &dH0, &J);
    const double K = CalcKrxnFromGibbs(1, 1800.0, 14.696, nu, 0, 0, dH0, J);
    const double expected =
        28618.0 / (8.31446 * 298.15) - 41166.0 / 8.31446 * (1.0 / 298.15 - 1.0 / 1000.0);
    EXPECT_NEAR(std::log(K), expected, 1e-3);
}

TEST(ShiftReactionOfTheTables, TakesTheJanafDataWhateverTheRecordsHold)
{
    // CO, H2O, CO2 and H2 by their ids, their records holding other formation values and no
    // heat capacity: the NIST-JANAF tables' are taken (M. W. Chase, 4th ed., 1998), Hf -110.527,
    // -241.826, -393.522, 0 and Gf -137.163, -228.582, -394.389, 0 kJ/mol at 298.15 K, and at
    // 1000 K Gf CO -200.275, H2O -192.590, CO2 -395.886: K = exp(3021 / (8.314462618 x 1000))
    // = 1.4385.
    tav::test::ThermoTestJob job;
    const short ids[4] = {48, 62, 49, 1};
    for (short id : ids) {
        const short p = job.add(id, 300.0, 5e6, 0.1);
        job.rec(p).hf = -1000.0f;
        job.rec(p).gf = -1000.0f;
    }
    float nu[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    double sh = 0, sg = 0, dH0 = 0, J = 0;
    ReactionPrecalc(1, nu, &sh, &sg, &dH0, &J);
    EXPECT_NEAR(sh / KJPerMolToBtuPerLbmol, -393.522 + 110.527 + 241.826, 1e-3);
    EXPECT_NEAR(sg / KJPerMolToBtuPerLbmol, -394.389 + 137.163 + 228.582, 1e-3);
    const double K = CalcKrxnFromGibbs(1, 1800.0, 14.696, nu, 0, 0, dH0, J);
    EXPECT_NEAR(std::log(K), (395.886 - 200.275 - 192.590) * 1000.0 / (8.314462618 * 1000.0),
                0.003);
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
