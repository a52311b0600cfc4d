// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's fire heat and relief opening: the API 521 fire heat Q = C F A^0.82
/// (C = 21000 Btu/h/ft^1.64 with adequate drainage and fire fighting, 34500 without) on the wetted
/// area of a horizontal cylinder half full, worked out here, and the opening above 1.1 times the
/// set pressure.
#include "previous/dynvessel4/VesselRelief.h"

#include "previous/legacycalc/sizing/ReliefVessel4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double ReliefPi = 3.14159265358979323846;

TEST(VesselRelief, FireHeatOfTheWettedArea)
{
    // A horizontal flat-ended vessel of 6 ft by 20 ft on the ground, half full: the engine's
    // wetted area, then Q = C F A^0.82.
    vq4::VesselFireInput in;
    in.fireModel = 1;
    in.diameter = 6.0;
    in.length = 20.0;
    in.horizontal = 1;
    in.headType = 4;
    in.liquidHeight = 3.0;
    in.chargePressure = 150.0;
    const double area = vq4::ExposedArea(0, 6.0, 20.0, 1, 3, 3.0, 0.0, 0.0, 3, 0.0);
    // Half the shell, pi D L / 2, and at most the two half ends, pi R^2.
    EXPECT_GE(area, ReliefPi * 6.0 * 20.0 / 2.0 - 1e-9);
    EXPECT_LE(area, ReliefPi * 6.0 * 20.0 / 2.0 + ReliefPi * 9.0 + 1e-9);
    in.fireFacility = 1;
    EXPECT_NEAR(vq4::FireHeat(in), 21000.0 * std::pow(area, 0.82), 1e-6 * 21000.0 * area);
    in.fireFacility = 0;
    in.envFactor = 0.5;
    EXPECT_NEAR(vq4::FireHeat(in), 34500.0 * 0.5 * std::pow(area, 0.82), 1e-6 * 34500.0 * area);
    in.fireModel = 0;
    EXPECT_EQ(vq4::FireHeat(in), 0.0);
}

TEST(VesselRelief, VerticalElevationFromTheBottomTangentLine)
{
    // A vertical 2:1 ellipsoidal vessel (head depth D/4 = 1.5 ft) standing 20 ft up: the engine
    // sees it at 18.5 ft, where more of its 12 ft of liquid lies below the 25 ft of the fire;
    // one standing 1 ft up at 0.
    vq4::VesselFireInput in;
    in.fireModel = 1;
    in.diameter = 6.0;
    in.length = 20.0;
    in.headRatio = 0.5;
    in.headType = 0;
    in.liquidHeight = 12.0;
    in.elevation = 20.0;
    in.fireFacility = 1;
    const double area = vq4::ExposedArea(0, 6.0, 20.0, 0, 0, 12.0, 18.5, 0.5, 0, 0.5);
    EXPECT_GT(area, vq4::ExposedArea(0, 6.0, 20.0, 0, 0, 12.0, 20.0, 0.5, 0, 0.5));
    EXPECT_NEAR(vq4::FireHeat(in), 21000.0 * std::pow(area, 0.82), 1e-6 * 21000.0 * area);
    in.elevation = 1.0;
    const double ground = vq4::ExposedArea(0, 6.0, 20.0, 0, 0, 12.0, 0.0, 0.5, 0, 0.5);
    EXPECT_NEAR(vq4::FireHeat(in), 21000.0 * std::pow(ground, 0.82), 1e-6 * 21000.0 * ground);
}

TEST(VesselRelief, OpensAboveElevenTenthsOfTheSetPressure)
{
    EXPECT_FALSE(vq4::ReliefOpen(110.0, 100.0)); // exactly 1.1 times: closed
    EXPECT_TRUE(vq4::ReliefOpen(110.0001, 100.0));
    EXPECT_FALSE(vq4::ReliefOpen(105.0, 100.0));
    EXPECT_FALSE(vq4::ReliefOpen(1000.0, 0.0)); // no relief device
    EXPECT_EQ(vq4::DiersHeadCode(3), 4);
    EXPECT_EQ(vq4::DiersHeadCode(4), 3);
    EXPECT_EQ(vq4::DiersHeadCode(1), 1);
}

} // namespace
