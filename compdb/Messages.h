// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Messages of the component database: formatted message boxes through the host and the
/// numbered data warnings, which never stop the caller.
#pragma once

#include <string>

namespace tav::compdb {

/// Formats like printf (C locale) into a text.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// Shows the text in an information box; the button pressed.
int messageBox(const std::string& text);

/// Shows the text in a box of the given host style bits; the button pressed (6 Yes, 7 No).
int messageBox(const std::string& text, unsigned style);

/// Issues data warning @p number (55008 and up) with its formatted text: "WARNING %-4u\t" with the
/// number minus 55008, then the text, through the foundation's warning writer. 1 when warnings
/// are on. Never stops the caller.
int putWarning(unsigned number, const std::string& text);

} // namespace tav::compdb
