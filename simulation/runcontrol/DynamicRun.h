// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic run: the loop that steps the flowsheet through the segments of the job's dynamic
/// schedule, each step a calculation of every unit of the run in order (or, in the
/// equation-based mode, one simultaneous network step), with the segments' stop tests, the
/// per-step histories and the resume of an interrupted schedule; and the small routines that the
/// sequential pass shares with it.
#pragma once

#include "engine/SimState.h" // Roll_Point

#include <cstdint>

// Owner: the dynamic run; reset at job shut-down.
extern std::int32_t Dyna_iter; ///< index of the current step in its segment, from 0
extern short has_BREA;         ///< units with reaction kinetics in the run
/// Owner: the parameter studies; set while a study drives the run.
extern short while_param_study;

/// Steps the flowsheet through the schedule from the current time; `list` holds `count` signed
/// unit ids of the calculation order. The outcome is left in the schedule, `system_time` and the
/// stop flags (`Esc_Calc`, `EscDynaSim` and `EquationBase` are 0 on return).
void RunDynamicSchedule(const short* list, int count);

namespace tav::sim {

/// Where a stop request (the user's, a client's pause, a unit's) ended the last dynamic run before
/// its schedule's end.
struct RunPause
{
    bool paused = false;
    double at = 0.0;  ///< the run's time when it stopped [min]
    double end = 0.0; ///< the time the schedule runs to [min]
};
/// Owner: the dynamic run, which sets it when a stop request ends its schedule early; cleared
/// at the start of every run (Run_Simulation).
const RunPause& lastRunPause();
void clearRunPause();

/// The time the job's dynamic schedule runs to [min]: the sum of its segments (0 without one).
double scheduleEnd();

/// Whether the input check refused the last run command, so that nothing was calculated.
/// Owner: the run commands, which note a refusal; cleared at the start of every run
/// (Run_Simulation) and at job shut-down.
bool lastRunRefused();
void setRunRefused(bool refused);

/// Whether a run command was given since the job was opened (its run-time messages are then
/// that run's). Owner: the run commands (Run_Simulation); cleared at job shut-down.
bool runMadeSinceOpen();
void noteRunMade();

/// How many steps the dynamic runs have taken since the program started: a run that ended at
/// the time it started from (one from time zero run again to the schedule's end) still took
/// its steps. Owner: the dynamic run, which counts each step it ends.
unsigned long dynamicStepsTaken();

} // namespace tav::sim

/// The stop test of segment i: 1 when the segment is to end now, else 0; the observed value is
/// kept as the segment's previous value.
short SegmentStopReached(int i);

/// 1 when a unit of the list needs the spreadsheet connection, else 0.
short JobUsesSpreadsheet(const short* list, int count);
/// Sets `has_BREA` to the number of units of the list with reaction kinetics.
void CountKineticUnits(const short* list, int count);
/// At time zero, unless the current state was made the initial state: the controllers' and
/// control valves' integrated states are cleared and batch reactors start from their charge.
void ResetUnitsAtTimeZero(const short* list, int count);
