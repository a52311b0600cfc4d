// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's geometry: a vertical or horizontal cylinder with two equal heads, the
/// volume of one head and of the vessel, the liquid volumes at the set levels, the liquid volume of
/// a horizontal vessel filled to a height and the light and heavy liquid levels from the liquid
/// volumes. Lengths and volumes are in any one consistent unit.
#pragma once

namespace vq4 {

/// Head shapes, in the order of the vessel's head-type parameter.
enum VesselHeadType
{
    HeadEllipsoidal = 0,
    HeadHemispherical = 1,
    HeadTorispherical = 2,
    HeadConical = 3,
    HeadFlat = 4
};

/// Results of the level solver besides 0 (all well).
enum VesselLevelResult
{
    LevelNegativeVertical = 39,
    LevelNegativeLightHorizontal = 40,
    LevelNegativeHeavyHorizontal = 41,
    RootNotBracketed = 101,
    RootNotConverged = 102
};

/// One vessel's shape and its liquid state.
class VesselGeometry
{
public:
    double diameter = 0.0;
    double length = 0.0;    ///< cylinder length
    double headRatio = 0.0; ///< head depth = ratio x diameter / 2
    double coneEndDiameter = 0.0;
    int horizontal = 0;
    int headType = HeadEllipsoidal;
    double tolerance = 1e-6;

    /// Set by VesselVolume.
    double vesselVolume = 0.0;
    double headVolume = 0.0;
    /// Solver result of the last call (0, 39 to 41, 101 or 102).
    int result = 0;

    double Radius() const { return diameter / 2.0; }
    double HeadDepth() const { return headRatio * diameter / 2.0; }
    double CrossSection() const;

    /// The volume of one head.
    double HeadVolume() const;
    /// The volume of one head within height g of its end (vertical vessels).
    double HeadCap(double g) const;
    /// The liquid in the top head when the gas gap above the liquid is g.
    double TopLiquid(double g) const;
    /// Stores and returns the vessel volume (and the head volume).
    double VesselVolume();
    /// Heavy and light liquid volumes at the set heavy level and set light level (the light level
    /// measured from the top of the heavy liquid). Needs VesselVolume first.
    void SetVolumes(double setHeavyLevel,
                    double setLightLevel,
                    double& heavyVolume,
                    double& lightVolume) const;
    /// The liquid volume of a horizontal vessel filled to height h.
    double HorizontalLiquid(double h) const;
    /// The heavy level (from the bottom) and light level (from the top of the heavy liquid) of
    /// the given liquid volumes; returns the result (0 when well). Needs VesselVolume first.
    int LevelsFromVolumes(double lightVolume,
                          double heavyVolume,
                          double& lightLevel,
                          double& heavyLevel);

    /// The residual of the vertical solver: mode 0 total liquid in the bottom head, 1 heavy liquid
    /// in the bottom head, 2 gas gap above the total liquid, 3 gas gap above the heavy liquid.
    double HeadResidual(double g, int mode) const;
    /// The relative residual of the horizontal solver: mode 0 total liquid, otherwise heavy.
    double HorizontalResidual(double h, int mode) const;

private:
    using Residual = double (VesselGeometry::*)(double, int) const;
    /// Brent's root finder on [a, b]; -1.0 with result 101 (not bracketed) or 102 (150 iterations).
    double BrentRoot(Residual f, double a, double b, double fa, double fb, int mode);
    double ConicalHorizontalHeads(double h) const;

    double m_light = 0.0; ///< the volumes the residuals aim at
    double m_heavy = 0.0;
};

} // namespace vq4
