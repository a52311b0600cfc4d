// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Messages of the job component data load: numbered messages of the engine message file and
/// plain lines, written to the host's message window, where the load collects them.
#pragma once

namespace tav {

/// Formats message n of the engine message file with the arguments and writes it to the message
/// window. Nothing is written when the message file does not hold the message.
void loadMessage(short n, ...);

/// Writes a line given as a format to the message window.
void loadLine(const char* format, ...);

} // namespace tav
