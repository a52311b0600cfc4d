// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message texts the foundation library shows or writes, by string number, and printf-style
/// formatting into a string.
#pragma once

#include <cstdarg>
#include <string>

namespace tav {

/// The text of one of the foundation library's string numbers; empty for a number it does not
/// hold.
std::string baseString(unsigned id);

/// printf-style formatting (C locale for numbers) into a string of any length.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// As format, with an argument list.
std::string vformat(const char* fmt, va_list args);

/// Shows a message box through the host with the foundation library's caption, beeping first
/// when beeps are allowed; the button that closed it.
int baseMessageBox(const std::string& text, unsigned style);

} // namespace tav
