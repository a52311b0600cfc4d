// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The two signal units of dynamic runs: the dead-time delay and the ramp. Both pass their first
/// inlet through to their first outlet in a steady-state run.
#pragma once

/// The time delay (type 57, "DLAY"). Parameter 2 is the delay time [min], 3 the number of
/// entries in its history file, 4 the first entry still needed. During a dynamic run the inlet
/// stream is kept with its time in the unit's history file ("DLAY": the run's starting inlet,
/// kept by a call at time zero with no step, then each step's end, once, by the final
/// calculation of an equation-based step), and the outlet is the inlet of one delay time
/// earlier, linear between the two entries around that time, whatever the steps' lengths; until
/// the delay has passed the outlet is left as it is.
void dlay();

/// The ramp (type 61, "RAMP"): sets one variable of another unit or of a stream at each step to
/// a value from a time table, a sine or a random draw, then passes its inlet through. Parameter
/// 2 is the target id, 3 the target variable (a unit's parameter number, or for a stream 1
/// temperature, 2 pressure, 3 vapour fraction, 4 enthalpy, 5 mole flow, 6 mass flow), 5 the
/// target kind (0 a unit, otherwise a stream), 6 the signal (1 random, 2 sine, 3 off, other the
/// time table), 7 and 8 the random bounds or the sine's base and amplitude, 9 the sine period,
/// 10 its time offset, 11-30 with 31-50 and the pairs (51, 52) .. (211, 212) the time table
/// (a point counts when its value is not 0), 216 the random seed.
void eramp();
