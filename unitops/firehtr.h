// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fired heater: the inlets mixed and heated to an outlet temperature at the outlet pressure,
/// or, when a maximum absorbed duty would be exceeded, given that duty; the fuel it burns.
#pragma once

/// Calculates the fired heater of the working set. Parameters: 2 the maximum absorbed duty
/// [Btu/h] (not positive: no limit), 3 the pressure drop [psi], 4 the outlet temperature [R],
/// 5 the fuel's heating value (900 when not positive), 6 the efficiency (0.75 when not
/// positive); results 7 the absorbed duty [Btu/h] and 8 the fuel rate (duty / heating value /
/// efficiency). An outlet temperature that is not positive is refused with message 616.
void firehtr();
