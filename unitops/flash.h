// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flash drum: all inlets mixed and flashed under one of eleven setting pairs, the vapour
/// and liquid placed on its outlets.
#pragma once

/// Calculates the flash unit of the working set. Parameter 2 is the mode (0..10, any other value
/// counts as 0), parameters 3 and 4 its given conditions (0 or less: the default of the mode),
/// parameter 5 receives the duty and parameters 50 on the K-values. start is handed to the
/// vapour-fraction flashes. Returns the status of the flash routine (0 in the water dew-point
/// modes and when nothing is calculated).
short flash(short start);
