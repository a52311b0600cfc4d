// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tank: a source whose outlet stream is defined by the unit's own parameters.
#pragma once

/// Calculates the tank of the working set: parameter 2 is the flow-unit code of the total flow
/// of parameter 3 (0 or less: the sum of the amounts, moles in that unit: lbmol, kmol or gmol per
/// time unit), 4 and 5 the temperature and pressure (0: not given), 6 on the amount of each
/// component. The outlet's stream record is written from them, flashed at the temperature and
/// pressure when both are given, and copied into outlet 1.
void tank();
