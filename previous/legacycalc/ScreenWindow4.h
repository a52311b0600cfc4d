// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's run-time screen window: its lines (progress, convergence, warnings of
/// the engine's print routine) go to the message window, opened on the first line with the
/// title "Simulation" and the run's dump file as its document.
#pragma once

namespace vq4 {

/// Adds a line, opening the message window first when this library has not opened it.
void Put_Scr_Line(const char* line);
/// Marks the window closed for this library (the message window stays); the next line opens
/// it again.
void Close_Scr_Wndo();
/// Empties the message window unless the system setting for flushing it says No; the column
/// solvers call it at the start of each outer iteration.
void Flush_Scr_Wndo();

} // namespace vq4
