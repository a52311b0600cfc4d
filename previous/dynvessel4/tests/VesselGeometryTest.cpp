// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's geometry against the closed-form partial volumes of cylinders with flat,
/// hemispherical and 2:1 ellipsoidal heads, written out here: the liquid volumes at given heights
/// by the textbook formulas, and the levels the vessel finds from those volumes.
#include "previous/dynvessel4/VesselGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Every case: a vessel of diameter 2 and cylinder length 4 (radius R = 1).
constexpr double D = 2.0, L = 4.0, R = 1.0;

/// Circular segment of radius R below a chord at height h above the bottom:
/// R^2 acos((R-h)/R) - (R-h) sqrt(2Rh - h^2).
double segmentArea(double h)
{
    return R * R * std::acos((R - h) / R) - (R - h) * std::sqrt(2.0 * R * h - h * h);
}

/// Spherical cap of height g: pi g^2 (3R - g) / 3.
double sphereCap(double g)
{
    return Pi * g * g * (3.0 * R - g) / 3.0;
}

/// Liquid below height z in a vertical vessel, by head shape: flat heads hold nothing; the
/// hemisphere is a spherical cap; a 2:1 ellipsoid (depth R/2) is a sphere squashed by 1/2 along
/// the axis, a head exactly full holding pi R^2 hd 2/3.
double verticalClosedForm(vq4::VesselHeadType type, double z)
{
    const double hd = type == vq4::HeadFlat ? 0.0 : type == vq4::HeadHemispherical ? R : R / 2.0;
    const double head = type == vq4::HeadFlat ? 0.0 : 2.0 * Pi * R * R * hd / 3.0;
    const double area = Pi * R * R;
    const double top = 2.0 * hd + L;
    if (z <= hd) {
        if (type == vq4::HeadHemispherical)
            return sphereCap(z);
        EXPECT_EQ(z, hd) << "closed form only for a full 2:1 head";
        return head;
    }
    if (z <= hd + L)
        return head + area * (z - hd);
    EXPECT_EQ(type, vq4::HeadHemispherical);
    return 2.0 * head + area * L - sphereCap(top - z);
}

/// Liquid below height h in a horizontal vessel: segment x length plus, for hemispherical heads,
/// the cap of the sphere the two heads make.
double horizontalClosedForm(vq4::VesselHeadType type, double h)
{
    const double heads = type == vq4::HeadHemispherical ? sphereCap(h) : 0.0;
    return segmentArea(h) * L + heads;
}

vq4::VesselGeometry vessel(vq4::VesselHeadType type, bool horizontal)
{
    vq4::VesselGeometry v;
    v.diameter = D;
    v.length = L;
    v.headType = type;
    v.headRatio = type == vq4::HeadHemispherical ? 1.0 : type == vq4::HeadFlat ? 0.0 : 0.5;
    v.horizontal = horizontal ? 1 : 0;
    v.VesselVolume();
    return v;
}

TEST(VesselGeometry, VolumesOfTheHeadShapes)
{
    // One head: hemisphere pi D^3/12; 2:1 ellipsoid pi D^2 (D/4)/6 = pi D^3/24; flat 0.
    EXPECT_NEAR(vessel(vq4::HeadHemispherical, false).headVolume, 2.0 * Pi / 3.0, 1e-12);
    EXPECT_NEAR(vessel(vq4::HeadEllipsoidal, false).headVolume, Pi / 3.0, 1e-12);
    EXPECT_EQ(vessel(vq4::HeadFlat, false).headVolume, 0.0);
    // The vessel: two heads and the cylinder pi R^2 L = 4 pi.
    EXPECT_NEAR(vessel(vq4::HeadHemispherical, true).vesselVolume, 4.0 * Pi / 3.0 + 4.0 * Pi,
                1e-12);
    EXPECT_NEAR(vessel(vq4::HeadEllipsoidal, true).vesselVolume, 2.0 * Pi / 3.0 + 4.0 * Pi, 1e-12);
    EXPECT_NEAR(vessel(vq4::HeadFlat, false).vesselVolume, 4.0 * Pi, 1e-12);
}

struct LevelCase
{
    const char* name;
    vq4::VesselHeadType type;
    bool horizontal;
    double heavyLevel, lightLevel; // light level from the top of the heavy liquid
};

class VesselLevels : public testing::TestWithParam<LevelCase>
{
};

TEST_P(VesselLevels, LevelsOfTheClosedFormVolumes)
{
    const LevelCase& c = GetParam();
    vq4::VesselGeometry v = vessel(c.type, c.horizontal);
    const double zH = c.heavyLevel, zT = c.heavyLevel + c.lightLevel;
    const double heavy =
        c.horizontal ? horizontalClosedForm(c.type, zH) : verticalClosedForm(c.type, zH);
    const double total =
        c.horizontal ? horizontalClosedForm(c.type, zT) : verticalClosedForm(c.type, zT);
    if (c.horizontal) {
        EXPECT_NEAR(v.HorizontalLiquid(zH), heavy, 1e-9 * v.vesselVolume);
        EXPECT_NEAR(v.HorizontalLiquid(zT), total, 1e-9 * v.vesselVolume);
    }
    double hL = -1.0, hH = -1.0;
    ASSERT_EQ(v.LevelsFromVolumes(total - heavy, heavy, hL, hH), 0);
    EXPECT_NEAR(hH, c.heavyLevel, 1e-5);
    EXPECT_NEAR(hL, c.lightLevel, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms,
    VesselLevels,
    testing::Values(
        // Flat heads stand linear: h = 4 V / (pi D^2).
        LevelCase {"VerticalFlat", vq4::HeadFlat, false, 1.3, 0.9},
        LevelCase {"VerticalHemisphereBothInTheBottomHead", vq4::HeadHemispherical, false, 0.5,
                   0.3},
        LevelCase {"VerticalHemisphereHeavyInTheHead", vq4::HeadHemispherical, false, 0.5, 2.0},
        LevelCase {"VerticalHemisphereBothInTheCylinder", vq4::HeadHemispherical, false, 2.0, 1.0},
        LevelCase {"VerticalHemisphereLightInTheTopHead", vq4::HeadHemispherical, false, 3.0, 2.5},
        LevelCase {"VerticalHemisphereBothInTheTopHead", vq4::HeadHemispherical, false, 5.2, 0.5},
        LevelCase {"VerticalEllipsoidHeadFull", vq4::HeadEllipsoidal, false, 0.5, 3.0},
        LevelCase {"VerticalEllipsoidInTheCylinder", vq4::HeadEllipsoidal, false, 1.5, 2.0},
        LevelCase {"HorizontalFlatBelowTheAxis", vq4::HeadFlat, true, 0.5, 0.4},
        LevelCase {"HorizontalFlatAcrossTheAxis", vq4::HeadFlat, true, 0.5, 0.8},
        LevelCase {"HorizontalFlatAboveTheAxis", vq4::HeadFlat, true, 1.2, 0.6},
        LevelCase {"HorizontalHemisphere", vq4::HeadHemispherical, true, 0.4, 1.0},
        LevelCase {"HorizontalHemisphereAboveTheAxis", vq4::HeadHemispherical, true, 1.3, 0.5}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(VesselGeometry, HorizontalEndsOfTheEllipsoidAndTheHemisphere)
{
    // h = D in a hemispherical horizontal vessel holds the whole volume 2 Vh + A L.
    const vq4::VesselGeometry hemi = vessel(vq4::HeadHemispherical, true);
    EXPECT_NEAR(hemi.HorizontalLiquid(D), 4.0 * Pi / 3.0 + 4.0 * Pi, 1e-12);
    // A 2:1 ellipsoidal vessel lying down is half full at its axis and full at h = D.
    const vq4::VesselGeometry ell = vessel(vq4::HeadEllipsoidal, true);
    EXPECT_NEAR(ell.HorizontalLiquid(R), ell.vesselVolume / 2.0, 1e-12);
    EXPECT_NEAR(ell.HorizontalLiquid(D), ell.vesselVolume, 1e-12);
    EXPECT_EQ(ell.HorizontalLiquid(0.0), 0.0);
}

TEST(VesselGeometry, FullVesselsAndVolumesPastTheBracket)
{
    // A vertical hemispherical vessel exactly full of heavy liquid: h_H = 2 h_d + L, h_L = 0.
    vq4::VesselGeometry v = vessel(vq4::HeadHemispherical, false);
    double hL = -1.0, hH = -1.0;
    ASSERT_EQ(v.LevelsFromVolumes(0.0, v.vesselVolume, hL, hH), 0);
    EXPECT_NEAR(hH, 2.0 * R + L, 1e-6);
    EXPECT_EQ(hL, 0.0);
    // A horizontal vessel asked a little more than it holds gets the better end: full.
    vq4::VesselGeometry h = vessel(vq4::HeadFlat, true);
    ASSERT_EQ(h.LevelsFromVolumes(0.0, h.vesselVolume * (1.0 + 1e-6), hL, hH), 0);
    EXPECT_NEAR(hH, D, 1e-12);
    EXPECT_EQ(hL, 0.0);
}

TEST(VesselGeometry, SetLevelsGiveTheClosedFormVolumes)
{
    struct SetCase
    {
        vq4::VesselHeadType type;
        bool horizontal;
        double heavyLevel, lightLevel;
    };
    for (const SetCase c : {SetCase {vq4::HeadHemispherical, false, 0.5, 0.3},
                            SetCase {vq4::HeadHemispherical, false, 0.5, 2.0},
                            SetCase {vq4::HeadHemispherical, false, 2.0, 1.0},
                            SetCase {vq4::HeadHemispherical, false, 3.0, 2.5},
                            SetCase {vq4::HeadHemispherical, false, 5.2, 0.5},
                            SetCase {vq4::HeadFlat, false, 1.0, 1.0},
                            SetCase {vq4::HeadHemispherical, true, 0.4, 1.0},
                            SetCase {vq4::HeadFlat, true, 1.2, 0.6}}) {
        const vq4::VesselGeometry v = vessel(c.type, c.horizontal);
        auto closed = [&](double z) {
            return c.horizontal ? horizontalClosedForm(c.type, z) : verticalClosedForm(c.type, z);
        };
        double heavy = -1.0, light = -1.0;
        v.SetVolumes(c.heavyLevel, c.lightLevel, heavy, light);
        SCOPED_TRACE(testing::Message() << c.type << (c.horizontal ? " horizontal " : " vertical ")
                                        << c.heavyLevel << " + " << c.lightLevel);
        EXPECT_NEAR(heavy, closed(c.heavyLevel), 1e-9);
        EXPECT_NEAR(light, closed(c.heavyLevel + c.lightLevel) - closed(c.heavyLevel), 1e-9);
    }
}

} // namespace
