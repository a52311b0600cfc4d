// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's column profile plot: the stage profile of one column unit (the unit's
/// stored profile "P", or a batch column's profile of one operation step) as its temperatures,
/// relative volatilities to a base component, or the flows or compositions of one phase, with
/// the choices of each unit kept in "$PLTW<unit>" (form "PLTW"). The previous records are
/// handed to the current record store and the current engine's profile plot does the work (the
/// same method).
#pragma once

namespace vq4 {

/// The command: one column picked (a batch column's operation step asked), then its plot.
void plot_tower_profile();

/// The divisor of a batch column's operation step (the step's time increment, float at byte 150
/// of the step's record in the unit's "B" file), 1.0 when missing or not positive.
float get_brec_float(short unit, short step);

/// The profile plot of column `unit` (of batch step `step`, else 0).
void build_tower_profile(short unit, short step);

} // namespace vq4
