// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message texts the foundation library shows or writes, by string number, and printf-style
/// formatting into a string.
#pragma once

#include <cstdarg>
#include <string>

namespace tav {

/// The text of one of the foundation library's string numbers, from the resource chain or the
/// library's built-in copy; empty for a number neither holds.
std::string baseString(unsigned id);

/// printf-style formatting (C locale for numbers) into a string of any length.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// As format, with an argument list.
std::string vformat(const char* fmt, va_list args);

/// Shows a message box through BeepMsgBox (beep rules, simulation form); the button that closed
/// it. style holds the host's button, default-button and icon bits.
int baseMessageBox(const std::string& text, unsigned style);

} // namespace tav
