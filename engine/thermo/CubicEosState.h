// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The mixture attraction and covolume that the last cubic equation-of-state root left behind.
/// Kept out of CubicEos.h: their one-letter names would shadow locals wherever they are visible.
#pragma once

// Owner: the cubic equation-of-state kernel; reset at job shut-down.
extern double a; ///< mixture attraction, sum of x_i a_i' [psia ft6/lbmol2]
extern double b; ///< mixture covolume, sum of x_i b_i [ft3/lbmol]
