// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's two-phase separator design: the diameter from the allowable vapour
/// velocity, the height from the liquid retention and surge times (vertical) or the length from
/// a minimum retention time (horizontal), the shell and head walls by the ASME formulas for
/// internal pressure, the weights and the volume. Internal units: lb/h, lb/ft3, ft, in for
/// walls, psi, lb, ft3, min.
#pragma once

namespace vq4 {

/// What the last design leaves: diameter, length, shell and head thickness (0 before one).
struct VesselResults
{
    double D = 0, L = 0, shell = 0, head = 0;
};
const VesselResults& vessel_results();

/// The command: one flash drum, vessel, dynamic vessel or column picked (message 1594), its
/// "$VS<unit id>" record (the current drum record's layout, 108 bytes) edited in the forms
/// "VESSEL" and "VERVES" or "HORVES" and stored whatever the forms answer, and the unit sized.
void vessel_sizing();
/// Sizes the separator of the unit from its stored record, prints the design and writes it into
/// the flash drum, vessel or dynamic vessel (columns keep their records).
void vessel(short id);

/// The design vapour velocity factor [ft/s]: the given one when above 0, else the separation
/// factor's correlation (the factor clamped into [0.006, 5]), at least 0.05.
double vessel_k_factor(double K, double Wv, double Wl, double rhoV, double rhoL);

/// A vertical separator; prints its design into the open report and keeps the results.
void vertical_vessel(double Wv,
                     double Wl,
                     double rhoV,
                     double rhoL,
                     double K,
                     double surgeTime,
                     double retentionTime,
                     double HLL,
                     double NLL,
                     double minDisengaging,
                     double minInlet,
                     double mistEliminator,
                     double P,
                     double S,
                     double E,
                     double Eh,
                     double CA,
                     double weightAllowance,
                     short headType,
                     double metalDensity,
                     double straightFlange,
                     double minDiameter);

/// A horizontal separator; spare is the record's unused field (bytes 68-71).
void horizontal_vessel(double Wv,
                       double Wl,
                       double rhoV,
                       double rhoL,
                       double K,
                       double lengthToDiameter,
                       double spare,
                       double kMultiplier,
                       double minRetentionTime,
                       double vapourAreaFraction,
                       double P,
                       double S,
                       double E,
                       double Eh,
                       double CA,
                       double weightAllowance,
                       short headType,
                       double metalDensity,
                       double straightFlange,
                       double minDiameter);

} // namespace vq4
