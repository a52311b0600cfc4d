// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Starting profiles and stage efficiencies of the previous simultaneous-correction column: the
/// unit's stored profile "P" (with its reaction extents "DER"), the user's estimates "E", total
/// flows by constant molar overflow, and the efficiency files "EFF" and "OEFF".
#pragma once

namespace vq4::scd {

/// Fills `t`, `p`, `tfv`, `tfl` (and with a stored profile `fv`, `fl`, `er_rate`) by `irelod`,
/// fills gaps by linear interpolation and reads the efficiencies by `eff_opt`. A failed reload
/// lowers `irelod` to 0 and falls back to the flow guess.
void scds_load_profiles();
/// Total vapour and liquid flows by constant molar overflow where they hold no value; may raise
/// the reflux estimate `freflx` (by 30 % a retry, at most four retries a profile).
void scds_flow_guess();

} // namespace vq4::scd
