// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief-device helpers in a started previous job: the next larger
/// standard orifice of API 526 (for API 520's 4.93 in2 example, the P orifice of 6.38 in2), the
/// inlet line's loss by Darcy-Weisbach worked by hand and the discharge's momentum thrust
/// W u / gc.
#include "previous/legacycalc/sizing/ReliefDevice4.h"

#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

namespace {

class PreviousReliefDevice : public vq4::test::PreviousRunFixture
{
protected:
    PreviousReliefDevice()
    {
        writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 539.67 P 100 flows 10\n"
                 "unit 1 MIXE in 1 out 2\n");
        start();
    }
};

TEST_F(PreviousReliefDevice, OrificesLinesAndForces)
{
    // API 526: 4.93 in2 needs the P orifice (6.38 in2; N holds 4.34); beyond T (26 in2) the
    // area itself is kept.
    EXPECT_NEAR(vq4::standard_orifice(4.93 / 144.0) * 144.0, 6.38, 1e-5);
    EXPECT_NEAR(vq4::standard_orifice(0.05 / 144.0) * 144.0, 0.110, 1e-6);
    EXPECT_NEAR(vq4::standard_orifice(30.0 / 144.0) * 144.0, 30.0, 1e-9);

    // 360,000 lb/h of water (62.4 lb/ft3) in a 6 in (0.5 ft) line of 10 ft, Fanning 0.005:
    // u = 100 / 62.4 / 0.19635 = 8.1617 ft/s, dP = 4 f (L / D) rho u^2 / (2 gc) / 144 =
    // 0.4 x 62.4 x 66.613 / 64.348 / 144 = 0.17944 psi.
    EXPECT_NEAR(vq4::inlet_line_dp(360000.0, 1.0 / 62.4, 0.005, 10.0, 0.5), 0.17944, 0.0005);

    // 36,000 lb/h of vapour of 0.5 lb/ft3 leaving a 0.5 ft line at the atmosphere: the thrust is
    // W u / gc = 10 x (50.93 / 0.5) / 32.2 = 31.63 lbf; 10 psi over the atmosphere adds
    // 10 x 0.19635 x 144 = 282.74 lbf.
    double separated = 0, homogeneous = 0;
    vq4::reaction_forces(0.5, 36000.0, 14.696, 1.0, 1.0, 0.5, 60.0, &separated, &homogeneous);
    EXPECT_NEAR(separated, 31.63, 0.05);
    EXPECT_NEAR(homogeneous, 31.63, 0.05);
    vq4::reaction_forces(0.5, 36000.0, 24.696, 1.0, 1.0, 0.5, 60.0, &separated, &homogeneous);
    EXPECT_NEAR(homogeneous, 31.63 + 282.74, 0.1);

    // The outlet line: no length while the allowed pressure is not above the exit pressure, a
    // longer one for a larger allowed drop.
    EXPECT_EQ(vq4::outlet_line_max_length(36000, 1.0, 0.005, 0.5, 100, 0.5, 14.0, 14.696), 0.0);
    const double shortLine =
        vq4::outlet_line_max_length(36000, 1.0, 0.005, 0.5, 100, 0.5, 20.0, 14.696);
    const double longLine =
        vq4::outlet_line_max_length(36000, 1.0, 0.005, 0.5, 100, 0.5, 30.0, 14.696);
    EXPECT_GT(shortLine, 0.0);
    EXPECT_GT(longLine, shortLine);
}

} // namespace
