// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The end-of-run figures of a simulation, the list of units still waiting for calculation and
/// the classification of unit types by how the network treats their outlets.
#pragma once

/// converged: 0 when the run's sequence holds recycle loops and the last one did not converge,
/// else 1; below, above: units whose last status is negative (errors), positive (warnings);
/// waiting: units still marked for calculation in a steady run.
void GetSimulationStatus(int* converged, int* below, int* above, int* waiting);
/// Lists the units still marked for calculation (none in a dynamic run); returns their number.
int ShowUopStatus();
/// The convergence listing: every stream's given-value marks, new mark and fixing unit, then
/// every unit's recalculation mark and last status, to the report output.
void PrintConvergenceListing();
/// flag := 0 for the unit types whose outlets the network takes over as a whole (5, 9, 12, 14,
/// 20, 21, 25, 27, 28 and every type from 29 on), else 1.
void autocheck(short type, short* flag);
