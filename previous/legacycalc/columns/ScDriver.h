// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's simultaneous-correction column (unit type 21) as a unit operation: its
/// driver, the solve wrapper, the continuation ramps of the stage efficiencies and reaction
/// volumes, the Newton solve of the column from the current profile, the stage enthalpy and the
/// results. The set-up from the unit's parameters, the starting profile and the Newton step are
/// this engine's column's, on the previous engine's column state.
#pragma once

namespace vq4::scd {

/// Calculates the loaded unit as the simultaneous-correction column; status in `uspec[0]`.
void scds_driver(short unit);
/// The solve: the efficiency ramp, once. status 1 converged.
void scds_run(short* status);
/// One Newton solve of the column from the current profile; status 1 converged. Ends early on
/// the user's stop request.
void scds_solve(short* status);
/// Stage efficiencies stepped up to their values in 1.001 / damp equal steps (one with
/// `irelod` 1), a solve each; `eff` is left as it was found.
void scds_efficiency_ramp(short* status);
/// Reaction volumes of the stages stepped up by decades to their values, a solve each (zero
/// volumes between stages with volumes filled by linear interpolation first).
void scds_reaction_ramp(short* status);
/// Enthalpy H [Btu/h] of the flows of a stage phase at T [R] and P [psia] (phase 1 vapour).
void stage_enthalpy(short stage, float* flows, double T, double P, short phase, float* H);
/// The results of the solved column: profile files, outlets, duties, reflux figures and the
/// balance closure, which may clear `converged`.
void colm_results(short unit, short* converged);

} // namespace vq4::scd
