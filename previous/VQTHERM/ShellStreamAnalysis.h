// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shell-side flow-stream analysis of the previous exchanger module: the shell-side flow
/// splits into crossflow, bundle bypass, tube-to-baffle and shell-to-baffle leakage streams by
/// their resistances, the crossflow share iterated; then the film coefficient, the pressure
/// drop, the stream shares and velocities. English units at the interface, SI inside.
#pragma once

namespace vq4::hx {

/// Film coefficient (Btu/(h ft2 F)), pressure drop (psi), crossflow velocity (ft/s) and
/// crossflow area (ft2) of single-phase flow across the bundle. Lengths in in, the tube length
/// in ft, w lb/h, viscosities cP, k Btu/(h ft F), cp Btu/(lb F), rho lb/ft3. 0 on success; 1
/// after message 33613 when the baffle cut line lies outside the bundle; -1 (coefficient and
/// drop 0) when a clearance, area or resistance is zero or the split does not settle.
int ShellSideStreamAnalysis(double* h,
                            double* dP,
                            double* velocity,
                            double* area,
                            double pitch,
                            double od,
                            double ds,
                            double inletSpacing,
                            double centreSpacing,
                            double outletSpacing,
                            double baffleThickness,
                            int baffleType,
                            double cut,
                            double overlap,
                            double tubeLength,
                            double w,
                            double mu,
                            double muW,
                            double k,
                            double cp,
                            double rho,
                            double tubeHole,
                            double shellBaffle,
                            double bypass,
                            double passLane,
                            double rowsPerStrip,
                            int tubeCount,
                            int pattern);

} // namespace vq4::hx
