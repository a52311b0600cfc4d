// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's vessel depressuring: a closed vessel filled with one stream's
/// composition vents vapour through a relief device while heat enters, stepped in time at
/// constant volume on the enthalpy balance, with the pressure and temperature curves (at most
/// 1000 recorded points each). The record is the job's text file "DEPRS", edited in the form
/// "DEPR".
#pragma once

namespace vq4 {

/// The engine's status echo flag: 1 while a depressuring command runs.
extern int olh_echo;

/// Runs the depressuring of the stream: 1 when nothing was run (bad stream, form cancelled,
/// stream without flow, temperature or pressure) or the contents vanished, 0 otherwise.
short depressuring_run(short id);
/// The command: one stream picked (message 1591), the run results saved, the run printed into
/// a report on the screen (the report is not shown when the run returned 1).
void depressuring_unit();

} // namespace vq4
