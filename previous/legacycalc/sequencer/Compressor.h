// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's compressor and expander (unit types 17 and 19): the outlet pressure from
/// one of six modes of what is given, the work and outlet state by this engine's machine work, and
/// the unit's performance curves.
#pragma once

namespace vq4 {

/// The compressor or expander on the loaded working set. Parameter 2 is the mode: 0 outlet
/// pressure (3) given, 1 power (6) given, 2 pressure ratio (12), 3 pressure and power given (the
/// efficiency found), 4 pressure and power given (the flows scaled), 5 performance curves.
void cmpexp();
/// Efficiency and head (ft lbf/lb) of the unit's performance curves at the actual volume flow of
/// inlet slot 1: the single curve of its text file "O" (curves at most 1) or the speed curves of
/// its binary file "MP" at the speed. 0.75 and 0 when the curves are missing or unreadable.
void cmpexp_curve(int curves, double speed, double& efficiency, double& head);

} // namespace vq4
