// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The numbered warnings and errors of the batch reactor: one routine reports them all, most as a
/// line of the simulation message window that begins with the number, a few as a message box.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

/// The value of a message that has none.
constexpr unsigned BatchNoValue = 100000;

/// Reports message number with its value (a stream, coil or component identifier, or
/// BatchNoValue) and time (0 when none). The first call of the process opens the message window
/// titled "Simulation".
void ReportBatchMessage(int number, unsigned value, double time);

/// The lines message number adds to the window (none for a message box and for 88), or, for a
/// box, its text alone in boxText.
std::vector<std::string>
BatchMessageLines(int number, unsigned value, double time, std::string* boxText = nullptr);

} // namespace vq4
