// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The loop calculator (type 53, "LOOP"): a unit that converges a list of other units of the
/// flowsheet as a recycle loop of its own, with its own tolerances and iteration limit, and
/// passes its inlet to its outlet.
#pragma once

/// The unit calculation of the loop calculator on the loaded working set. Parameter 1 is the
/// unit's id; 2 to 6 the flow, temperature, pressure, enthalpy and vapour-fraction tolerances
/// and 11 the iteration limit of its loop, each used in place of the job's when positive; 7
/// positive makes it a pass-through; 12 to 250 the ids of the units to iterate, in order (0 or
/// less and its own id skipped). The job's tolerances and limit are restored before it returns.
void loop_calc();
/// The iteration of the listed units that loop_calc uses while the previous engine's rules hold
/// (its own unit calculation; same arguments and result as LoopCalcIterate). Under those rules a
/// positive parameter 7 does not make the unit a pass-through.
using LoopCalcPass = short (*)(short* list, short count);
void setPreviousLoopCalcPass(LoopCalcPass pass);
