// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The inside-out tower in a dynamic run.
#pragma once

/// One time step of the tower in a dynamic run: kind 0 the distillation tower (unit type 20),
/// kind 1 the crude tower (unit type 12). Works on the unit's working set; status in `uspec[0]`.
/// The tower starts from its steady tray profile "P" (812 and the run stops when there is
/// none) with the stage holdups of its holdup figures ("$BFG"); each step leaves its profile
/// and holdups ("AH") for the next, so a stopped run goes on from its files. A step the tower
/// does not solve stops the run (-1868) with the previous step's state kept.
void Dyna_Towr(short kind);

namespace tav::tower {

struct TOWR_WK;

/// Replaces the condenser's target for the step: the first target of type 1 takes the
/// mode and value at location 1 (the rate targets of a variable-holdup condenser and the
/// exchanger models use it); a tower without one is left as it is.
void towr_set_condenser_spec(TOWR_WK& w, short mode, double value);

/// The same for the reboiler's target, the first target of type 2.
void towr_set_reboiler_spec(TOWR_WK& w, short mode, double value);

} // namespace tav::tower
