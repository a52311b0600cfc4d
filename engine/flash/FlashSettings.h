// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's flash and solver settings, held in exported variables that the flashes, the solvers
/// and the petroleum functions read.
#pragma once

// Owner: the job's thermodynamic settings (set when the job is read); reset to their defaults by
// ResetFlashSettings at job shut-down.
extern float flash_tol; ///< residual tolerance of the flashes (1e-5)
extern float xdamp;     ///< K-value damping factor (1.0; 0.3 in electrolyte jobs)
extern float ttol;      ///< relative temperature tolerance (0.001)
extern float htol;      ///< relative enthalpy tolerance (0.001)
extern float vtol;      ///< vapour-fraction tolerance (0.001)
extern float ptol;      ///< relative pressure tolerance (0.001)
extern float ftol;      ///< flash tolerance of the solvers and the petroleum functions (0.001)
extern short debug_key; ///< trace level of the flashes

/// Restores the defaults (job shut-down).
void ResetFlashSettings();
