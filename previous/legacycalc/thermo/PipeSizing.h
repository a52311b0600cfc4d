// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's sizing and rating of one pipe by a pressure-drop method, and the
/// equivalent length of a pipe's fittings from the fittings table "$FIT". Units: psia, lb/h,
/// lb/ft3, cP, dyn/cm, gal/min, inches for diameters, ft for lengths and roughness.
#pragma once

namespace vq4 {

/// Pressure-drop methods of `pipe_size_calc`.
enum class PipeMethod : short
{
    GasLine = 1,    ///< isothermal gas line
    TwoPhase = 3,   ///< two-phase gradient by the Baker flow patterns
    WaterLine = 4,  ///< Hazen-Williams
    SteamLine = 5,  ///< Fritzsche
    BeggsBrill = 6, ///< Beggs and Brill when both phases flow
};

/// Sizes (mode 1 to 3; 2 to the target gradient) or rates (other modes) a pipe and leaves the
/// velocity, mixture density, gradients, the frictional, elevation and acceleration drops over
/// the length and the flow regime in the line results. Outputs the inside diameter, the nominal
/// size and the frictional gradient [psi/100 ft]; all 0 without flow (except for the gas line).
/// A flow outside the Baker chart shows message 678 and records it in the unit's status.
void pipe_size_calc(double p,
                    double wv,
                    double wl,
                    double rhov,
                    double rhol,
                    double muv,
                    double mul,
                    double sigma,
                    double qliq,
                    short method,
                    short mode,
                    short schedule,
                    double length,
                    double roughness,
                    double elevation,
                    double hwfactor,
                    double nominal,
                    double target,
                    float* id,
                    float* nominalOut,
                    float* dp);

/// Equivalent length [ft] of the fittings of a pipe of inside diameter d [in] at Darcy friction
/// factor f: counts[i] fittings of the table's type i (at most 300 types), beta the diameter
/// ratio of contractions and expansions; 0 when the table cannot be read.
double fittings_length(double d, double f, const float* counts, double beta);

} // namespace vq4
