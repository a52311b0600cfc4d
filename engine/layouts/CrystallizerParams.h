// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the crystallizer's unit record (`EBUFFER::params`, the index
/// is the parameter number - 1, as in the label file "$CRYS.LAB").
#pragma once

namespace tav::crystallizer {

/// The temperature (parameter 3: given in operation type 0, found in the others) and the
/// pressure (parameter 6); 0 given: the first inlet's.
inline constexpr int Temperature = 2;
inline constexpr int Pressure = 5;
/// The temperature and pressure of the last calculation where a 0 given took the first inlet's
/// (0 otherwise): the report shows them for the values not given, while the record keeps its 0,
/// so that every pass of a recycle takes its feed's condition anew.
inline constexpr int TemperatureUsed = 35;
inline constexpr int PressureUsed = 36;

} // namespace tav::crystallizer
