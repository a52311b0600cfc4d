// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Re-flashing one stream from its own given-value marks, under the thermodynamic settings of
/// the unit that the stream leaves (or of a batch unit that holds it as a charge).
#pragma once

struct SBUFFER;

/// Re-flashes stored stream `id` and stores it with its species record. Returns the flashed mark
/// (1 when a flash ran). A flash that does not converge is reported with the stream id.
short reflsh(short id);

/// Re-flashes the caller's record of stream `id` in place; nothing is stored (the species results
/// are worked out in a copy of the stored species record and dropped). Returns the flashed mark.
short reflsh_SRec(short id, SBUFFER* record);

/// Flashes the caller's record in place from its given-value marks (its enthalpy of code 99 is the
/// user's), under the settings of the unit it leaves, as reflsh does; nothing is stored and no
/// message is given. The species flows go into `species` (200 floats). Returns the flash status
/// (0 when it converged or no flash ran).
short reflshRecordStatus(SBUFFER* record, float* species);

/// Re-flashes the caller's record of a batch unit's charge in place, under unit `unit`'s own
/// thermodynamic settings; no species record, no message. Returns the flashed mark.
short reflsh_BatchSRec(short unit, SBUFFER* record);

namespace tav {

/// Which enthalpy-pressure rules a reflash knows besides the flashes by temperature, pressure and
/// vapour fraction: none, only an enthalpy set by a calculation (code 10000, after the
/// temperature-pressure rule), or also the user's enthalpy of the given code before it.
enum class EnthalpyRules
{
    None,
    Calculated,
    UserAndCalculated
};

/// The flash that a stream record's given-value marks ask for, run under the settings in force:
/// temperature and pressure, vapour fraction and pressure, vapour fraction and temperature, (the
/// user's enthalpy and pressure), the record's temperature and pressure, (a calculated enthalpy
/// and pressure); without any, no flash and the enthalpy of a flowing stream becomes 0. The
/// results go into the record, the species flows into `species` (200 aligned floats, zeroed
/// first), the flashed mark is set. Returns the flash status (0 when no flash ran).
short flashByMarks(SBUFFER& s, float* species, EnthalpyRules rules, short userEnthalpyCode = 0);

} // namespace tav
