// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief vessel geometry against closed forms: the wetted areas of a
/// vertical and a horizontal drum worked by hand, the fire heat input of API 521 (21,000 F A^0.82
/// Btu/h with adequate drainage and fire fighting, 34,500 without) on that area, the volumes of
/// 2:1 ellipsoidal (pi D^3 / 24) and hemispherical heads, a spherical cap, and levels found back
/// from volumes.
#include "previous/legacycalc/sizing/ReliefVessel4.h"

#include "previous/legacycalc/RellProps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double RvTestPi = 3.14159265358979;

TEST(PreviousReliefVessel, WettedAreasAndTheirFireHeat)
{
    // A vertical drum of 6 ft by 10 ft with 2:1 ellipsoidal heads (depth 1.5 ft, area 1.19 D^2
    // = 42.84 ft2), its bottom 2 ft above grade and liquid 8 ft deep: the shell wetted over
    // 8 - 1.5 = 6.5 ft, A = pi x 6 x 6.5 + 42.84 = 165.36 ft2.
    const double A = vq4::ExposedArea(0, 6, 10, 0, 0, 8, 2, 0.0, 0, 0.0);
    EXPECT_NEAR(A, 165.36, 0.01);
    // API 521: Q = 21,000 F A^0.82 with drainage and fire fighting, 34,500 F A^0.82 without.
    EXPECT_NEAR(vq4::GetFireH(0, A, 1.0, 1, 100.0), 21000.0 * std::pow(165.362, 0.82), 200.0);
    EXPECT_NEAR(vq4::GetFireH(0, A, 1.0, 0, 100.0), 34500.0 * std::pow(165.362, 0.82), 300.0);
    // The other fire models' ranges at their edges: 200 ft2 is still linear, 2800 ft2 still on
    // the 0.338 power.
    EXPECT_NEAR(vq4::GetFireH(1, 200.0, 1.0, 0, 100.0), 20000.0 * 200.0, 1e-6);
    EXPECT_NEAR(vq4::GetFireH(1, 2800.0, 1.0, 0, 100.0), 963400.0 * std::pow(2800.0, 0.338), 1.0);

    // A horizontal drum of 12 ft by 20 ft, 20 ft above grade, full to 30 ft: only the lower
    // 25 - 20 = 5 ft are wetted: A = T 4 asin(sqrt(5 / 12)) / (2 pi), T = 2 x 1.19 x 144 +
    // pi x 12 x 20 = 1096.70 ft2, A = 489.90 ft2.
    EXPECT_NEAR(vq4::ExposedArea(0, 12, 20, 1, 0, 30, 20, 0.0, 0, 0.0), 489.90, 0.05);
    // Storage fire models on the horizontal drum: 0.75 of the total.
    EXPECT_NEAR(vq4::ExposedArea(1, 12, 20, 1, 0, 30, 20, 0.0, 0, 0.0), 0.75 * 1096.70, 0.05);
    // A sphere of 10 ft: 0.55 of its area under models 2 and 3, half of it otherwise.
    EXPECT_NEAR(vq4::ExposedArea(2, 10, 0, 0, 5, 5, 0, 0, 0, 0), 0.55 * RvTestPi * 100, 0.01);
    EXPECT_NEAR(vq4::ExposedArea(0, 10, 0, 0, 5, 5, 0, 0, 0, 0), 0.5 * RvTestPi * 100, 0.01);
}

TEST(PreviousReliefVessel, VolumesAndLevelsAgainstClosedForms)
{
    // 2:1 ellipsoidal head of 6 ft: pi D^3 / 24 = 28.274 ft3; with 10 ft of shell the drum holds
    // 2 x 28.274 + pi 9 x 10 = 339.29 ft3.
    double total = 0, head = 0;
    vq4::vessel_volume(3, 10, vq4::head_depth_ratio(0, 0.0), 0, &total, &head);
    EXPECT_NEAR(head, RvTestPi * 216.0 / 24.0, 1e-4 * head);
    EXPECT_NEAR(total, 2 * RvTestPi * 216.0 / 24.0 + RvTestPi * 90.0, 1e-4 * total);
    short code = 0;
    // Vertical, liquid 1.5 + 4 ft deep: the head and 4 ft of shell.
    EXPECT_NEAR(vq4::vessel_liquid_volume(3, 10, 0.5, 0, total, head, 5.5, &code),
                head + RvTestPi * 9.0 * 4.0, 1e-4 * total);
    EXPECT_EQ(code, 0);
    // Above the vessel: the total, code 1.
    EXPECT_NEAR(vq4::vessel_liquid_volume(3, 10, 0.5, 0, total, head, 14.0, &code), total, 1e-9);
    EXPECT_EQ(code, 1);

    // Hemispherical heads of radius 3 ft: the head holds (2/3) pi R^3 = 56.549 ft3, and a
    // vertical vessel filled to R/2 in its bottom head holds the spherical cap
    // pi h^2 (3 R - h) / 3 = pi 2.25 x 7.5 / 3 = 17.671 ft3.
    vq4::vessel_volume(3, 10, vq4::head_depth_ratio(1, 0.0), 1, &total, &head);
    EXPECT_NEAR(head, 2.0 / 3.0 * RvTestPi * 27.0, 1e-4 * head);
    EXPECT_NEAR(vq4::vessel_liquid_volume(3, 10, 1.0, 0, total, head, 1.5, &code),
                RvTestPi * 2.25 * 7.5 / 3.0, 1e-4 * 17.671);
    // Horizontal and half full: half the total, and the level found back from it is the axis.
    EXPECT_NEAR(vq4::vessel_liquid_volume(3, 10, 1.0, 1, total, head, 3.0, &code), total / 2,
                1e-4 * total);
    EXPECT_NEAR(vq4::vessel_level_from_volume(3, 10, 1.0, 1, total, head, total / 2), 3.0, 0.005);
    // A third full, vertical: the level holds that volume.
    const double level = vq4::vessel_level_from_volume(3, 10, 1.0, 0, total, head, total / 3);
    EXPECT_NEAR(vq4::vessel_liquid_volume(3, 10, 1.0, 0, total, head, level, &code), total / 3,
                2e-4 * total);
    // Overfull: the vessel's height; nothing: level 0.
    EXPECT_EQ(vq4::vessel_level_from_volume(3, 10, 1.0, 0, total, head, 2 * total), 16.0);
    EXPECT_EQ(vq4::vessel_level_from_volume(3, 10, 1.0, 0, total, head, 0.0), 0.0);
    // The defaults of a new relief record.
    const vq4::RVALV_INP r = vq4::relief_input_defaults();
    EXPECT_FLOAT_EQ(r.backPressure, 14.696f);
    EXPECT_FLOAT_EQ(r.maxOutletDrop, 10.0f);
    EXPECT_EQ(r.stream, 0.0f);
}

} // namespace
