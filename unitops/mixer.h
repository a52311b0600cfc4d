// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream mixer: all inlets added into one mixture at the outlet pressure, flashed at the
/// summed enthalpy; or one inlet back-calculated from the outlet.
#pragma once

/// Calculates the mixer of the working set. Parameter 2 is the outlet pressure (0 or less: the
/// lowest inlet pressure above 1e-5), parameter 3 the inlet (from 1) to back-calculate, parameter
/// 4 + p for inlet position p names an inlet that takes the outlet pressure, parameter 9 the
/// thermal mode (1 all liquid, 2 all vapour, otherwise an enthalpy-pressure flash).
void mixer();
