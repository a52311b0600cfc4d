// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sequential pass over a run list and the calculation of one unit: its working set loaded,
/// the calculation of its type called, the working set written back.
#pragma once

#include <vector>

/// One pass over the non-zero entries of list (at most 32000): each unit calculated once in
/// order, the units of a recycle loop that lies wholly in the list together.
void RunUnitSequence(short* list);
/// Calculates one unit; with in_loop 0 also counts its unconverged values and writes it back.
void CalcUnit(short unit, short in_loop);
/// The type dispatch of a unit whose working set is loaded, with its steps before and after.
void DispatchUnitOp(short unit);
/// Calls the calculation of the given type on the loaded working set, without the other steps.
void RunExcelAs(short unit, short type);
/// Mixes the inlets' size distributions of the loaded working set, weighted by each solid's flow,
/// into every outlet.
void MixInletPSD();

namespace tav {
/// Whether the calculation of a unit type is part of this build.
bool unitTypeAvailable(short type);
/// Whether the unit is a feedback controller, which the passes iterate instead of calculating.
bool isFeedbackController(short unit);
/// Whether the last pass left a recycle loop unconverged.
bool lastPassNotConverged();
/// Marks the last pass as one that left a recycle loop unconverged (a loop judged after its
/// passes: one that holds a unit that failed).
void markPassNotConverged();
/// The units the run in progress does not calculate (each reads an inlet that holds no result);
/// an empty list clears them.
void holdUnitsFromRun(const std::vector<short>& units);
/// Whether the run in progress leaves the unit uncalculated.
bool heldFromRun(short unit);
/// The species of the outlets of the loaded working set that the unit did not write itself.
void speciateUnitOutlets();
} // namespace tav

/// 0 when the recycle loops of the last steady-state run did not converge, 1 otherwise.
short RecycleConverged();
