// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Single values of the reaction files of the kinetic reactors (file kind "U") and of the
/// equilibrium reactor (file kind "R"), read and written by reaction and item, in internal units.
#pragma once

// Status of the four accessors: 0 done; 1 negative unit id or file not readable; 2 reaction
// number outside 1..R; 3 no component line with that component number; 4 item out of range.

/// Kinetic items: 0 k0, 1 k1, 3 k2, 7 k4 of the reaction; 2, 4, 5, 6 the values c1..c4 of the
/// component line of `component`. value is set to 0 first.
short GetReactionKineticData(short id, short reaction, short component, short item, double* value);
/// Stores value into a kinetic item and writes the whole file back (also after status 3).
short PutReactionKineticData(short id, short reaction, short component, short item, double value);
/// Equilibrium items: 0 e4, 1 e5, 2 e1, 3 e2, 4 e3, 5 e6 of the reaction; 6 w2 of the component
/// line of `component`. The number of reactions is parameter 9 of the unit. value is set to 0
/// first.
short GetEREAReactionData(short id, short reaction, short component, short item, double* value);
/// Stores value into an equilibrium item and writes all reactions back.
short PutEREAReactionData(short id, short reaction, short component, short item, double value);
