// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's slot and mark routines beside the current engine's slot routines
/// (`fcopy`, `pcopy`, `hcopy`, `sscale`, `xflash`, `setnew` and `set_new_flags` of
/// services/network/StreamUtilities.h, which it calls as they are over its run state): the count
/// of a slot's known values, the marking of every stream as changed and the listing of the marks.
#pragma once

namespace vq4 {

/// The 16-bit constant 0 the engine's routines pass by address.
extern const short izero;

/// Number of known values (non-zero marks) among the temperature, pressure, vapour fraction and
/// enthalpy of slot n (inlet n > 0, outlet -n); 0 for n = 0 or without a working set.
short spec_count(short n);
/// Marks every stream of the flowsheet changed, and the units at its ends for recalculation.
void set_all_new();
/// Lists each stream's marks and each unit's recalculation mark and status.
void pr_calc_flags();

} // namespace vq4
