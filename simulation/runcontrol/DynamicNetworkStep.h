// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equation-based dynamic step: the pressures and flows of the pressure-flow network at the
/// end of a time step found together with the global Broyden solver. The variables are the free
/// node pressures, the pressures of dynamic vessels (or, for a vessel whose outlet runs into a
/// node, its outflow), the adjusted variables of feedback controllers and the rated flows of flow
/// scalers; every evaluation restores the state at the start of the step, sets the variables,
/// calculates every unit of the run once and measures the node balances, vessel volume errors,
/// controller errors and scaler pressure mismatches. The solver's matrix is carried from step to
/// step.
#pragma once

/// One equation-based time step over the run list. Returns the solver status: 0 converged (or no
/// solve needed), 1 singular or stopped, 3 not converged; outside real time a failure shows its
/// message and sets `Esc_Calc`, so that the run stops after the step.
short DynamicNetworkStep(const short* list, int count);

/// The residual function of the step's solve (n, x, r out, average error out); 0, or 1 when no
/// step is under way.
short DynamicNetworkResiduals(short n, double* x, double* r, double* average);

/// The carried matrix: H (n x n) from memory, or from the job's ".XHB" file of exactly n x n x 8
/// bytes; 0 when filled, 1 when none fits.
short LoadKeptMatrix(int n, double* H);
/// Keeps a copy of H in memory unless its elements sum to 0.
void KeepMatrix(int n, const double* H);
/// Writes the memory copy to the ".XHB" file (the old file deleted first).
void WriteKeptMatrix();
/// Writes the memory copy and frees it (at the end of each dynamic run call).
void SaveAndFreeKeptMatrix();

namespace tav::sim {
/// Seconds spent in residual evaluations since the start of the dynamic run call.
double residualTime();
void clearResidualTime();
/// The network variables' descriptors of the last step, written to the job's ".ZEO".
void writeNetworkDescriptors();
} // namespace tav::sim
