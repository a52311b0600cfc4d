// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Rating of a plate exchanger (the wall temperature at which the hot film's flux meets the cold
/// film's, then U, the corrected mean temperature difference, the areas and the pressure drops),
/// the fouling rating (the total fouling the exchanger can take) and the design (the smallest
/// plate count that meets both allowable pressure drops with a positive over-design).
#pragma once

struct PHX_CASE;

/// Rates the case into its results: 0 when the wall temperature was searched, 1 when the mean
/// temperatures of the heat curve did not allow it (the results keep their values), 2 when the
/// terminal temperatures have no mean difference for the flow arrangement (message 667; the
/// required area is then without bound).
int RatePlateExchanger(PHX_CASE* c);
/// The wall-temperature balance at the hot-side wall temperature for the case being rated; -1
/// when the trial lies beyond the cold side's mean temperature.
double plateWallResidual(double wallT);
/// The fouling rating: 0, or 1 when the exchanger is undersized even when clean (message 25750)
/// or its terminal temperatures have no mean difference (the fouling factors are kept).
int FoulingRatePlate(PHX_CASE* c);
/// The design: the smallest plate count, up to 10000, that meets both allowable pressure drops
/// with a positive over-design. Returns 0, or 1 when the terminal temperatures have no mean
/// difference (no plate count can meet the duty).
int DesignPlateExchanger(PHX_CASE* c);

namespace tav::plate {
/// (available - required) / required area, or -101062 when the required area is exactly 0.
double overDesignRatio(const PHX_CASE& c);
/// The plate area of one exchanger: N x plate area, or N x W x L less the port openings.
double plateAreaOfOne(const PHX_CASE& c);
/// Calls of the fouling residual-with-derivative in the last fouling rating.
int foulingIterations();
} // namespace tav::plate
