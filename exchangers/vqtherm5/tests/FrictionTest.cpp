// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Friction factors against the Colebrook equation solved here and the laminar and Blasius laws;
/// the two-phase area changes reduce, for a liquid alone, to the single-phase losses worked in
/// English units (Borda-Carnot for the expansion); the tube entrance and nozzle losses.
#include "exchangers/vqtherm5/Friction.h"

#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Fanning factor by the Colebrook equation, 1/sqrt(f_D) = -2 log10(e/3.7 + 2.51/(Re sqrt(f_D))),
/// solved by fixed-point steps.
double colebrookFanning(double re, double e)
{
    double s = 1.0 / std::sqrt(0.02); // 1/sqrt(f_D), from f_D = 0.02
    for (int k = 0; k < 100; ++k)
        s = -2.0 * std::log10(e / 3.7 + 2.51 * s / re);
    return 1.0 / (s * s) / 4.0;
}

class Friction : public testing::Test
{
protected:
    void SetUp() override { vqt::AllocateBlocks(); }
    void TearDown() override { vqt::FreeBlocks(); }
};

TEST_F(Friction, FactorsOfTubesAndDoublePipes)
{
    vqt::Blocks& b = vqt::blocks();
    EXPECT_DOUBLE_EQ(DoublePipeFrictionFactor(1000.0), 0.016);
    EXPECT_NEAR(DoublePipeFrictionFactor(10000.0), 0.0079, 1e-12);
    EXPECT_NEAR(DoublePipeFrictionFactor(19999.0), 0.079 * std::pow(19999.0, -0.25), 1e-15);
    EXPECT_NEAR(DoublePipeFrictionFactor(1e5), 0.046 * std::pow(1e5, -0.2), 1e-15);
    b.general.set<std::int16_t>(vqt::HX_GENERAL::pipeFriction, 1);
    for (double e : {0.0, 1e-4, 1e-3}) {
        b.tube.set(vqt::HX_TUBES::pipeRoughness, e);
        for (double re : {2e4, 1e5, 1e6})
            EXPECT_NEAR(DoublePipeFrictionFactor(re), colebrookFanning(re, e),
                        0.01 * colebrookFanning(re, e))
                << re << " " << e;
    }
    // The tube side switches to the turbulent law at 10000 already.
    b.general.set<std::int16_t>(vqt::HX_GENERAL::tubeFrictionMethod, 1);
    b.tube.set(vqt::HX_TUBES::pipeRoughness, 1e-4);
    EXPECT_NEAR(TubeSideFrictionFactor(15000.0), colebrookFanning(15000.0, 1e-4),
                0.01 * colebrookFanning(15000.0, 1e-4));
}

TEST_F(Friction, AreaChangesOfALiquidAlone)
{
    // 1 lb/s of water (62.4 lb/ft3) from a 0.01 ft2 tube into a 0.04 ft2 header: velocity
    // 1/(62.4 x 0.01) = 1.6026 ft/s; Borda-Carnot loss rho V^2 (1 - 0.25)^2 / 2 / gc =
    // 62.4 x 1.6026^2 x 0.5625 / 2 / 32.174 lbf/ft2 = 0.0097232 psi; the pressure recovered,
    // rho V^2 sigma (1 - sigma) / gc = 0.0077786 psi.
    const double v = 1.0 / (62.4 * 0.01);
    const double borda = 62.4 * v * v * 0.5625 / 2.0 / 32.174 / 144.0;
    const double recovered = 62.4 * v * v * 0.25 * 0.75 / 32.174 / 144.0;
    double loss = 0.0, change = 0.0;
    EXPECT_EQ(TwoPhaseSuddenAreaChange(1, 1.0, 0.01, 0.04, 0.0, 62.4, 62.4, &loss, &change), 0);
    EXPECT_NEAR(loss, borda, 0.002 * borda);
    EXPECT_NEAR(change, recovered, 0.002 * recovered);
    // The contraction back into the tube: mass flux on A2, Cc = 1/(1 + 0.639 sqrt(0.75)),
    // K = (1/Cc - 1)^2 = 0.30625, loss K rho V^2 / 2 / gc.
    const double k = std::pow(0.639 * std::sqrt(0.75), 2);
    EXPECT_NEAR(TwoPhaseAreaChangeLoss(0, 1.0, 0.04, 0.01, 0.0, 62.4, 62.4),
                k * 62.4 * v * v / 2.0 / 32.174 / 144.0, 0.002 * borda);
    EXPECT_NEAR(TwoPhaseAreaChangeTotal(0, 1.0, 0.04, 0.01, 0.0, 62.4, 62.4),
                (k + 1.0 - 1.0 / 16.0) * 62.4 * v * v / 2.0 / 32.174 / 144.0, 0.002 * borda);
    // A return bend writes no loss.
    loss = -1.0;
    vqt::blocks().misc.set(vqt::HX_BUNDLE::ubendRad, 3.0);
    vqt::blocks().tube.set(vqt::HX_TUBES::tubeOutDiameter, 0.75);
    TwoPhaseSuddenAreaChange(2, 1.0, 0.01, 0.01, 0.0, 62.4, 62.4, &loss, &change);
    EXPECT_EQ(loss, -1.0);
    EXPECT_NEAR(change, 0.15 * 62.4 * v * v / 2.0 / 32.174 / 144.0, 0.002 * borda);
}

TEST_F(Friction, EntranceAndNozzleLosses)
{
    // K by the pitch ratio: 0.25 from 2 on, 0.225 at 1.675, 0 at 1.
    const double head = 62.4 * 16.0185 * std::pow(5.0 * 0.3048, 2) / 2.0 / 6894.76;
    EXPECT_DOUBLE_EQ(TubeEntranceExitLoss(2.5, 5.0, 62.4), 0.25 * head);
    EXPECT_NEAR(TubeEntranceExitLoss(1.675, 5.0, 62.4), 0.225 * head, 1e-15);
    EXPECT_NEAR(TubeEntranceExitLoss(1.0, 5.0, 62.4), 0.0, 1e-15);
    NozzleEntranceLoss nozzle;
    nozzle.Set(0.05, 0.05, 2.0, 1000.0);
    EXPECT_DOUBLE_EQ(nozzle.PressureDrop(), 1.3 * 1000.0 * 4.0 / 2.0);
}

} // namespace
