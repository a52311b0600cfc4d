// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A number of a report cell written as snprintf writes it, quicker for the fixed-point cells.
#pragma once

#include <cstddef>

namespace tav {

/// True when a format is text around one fixed-point conversion "%W.Pf" or "%#W.Pf" and nothing
/// else, the form formatCell writes without snprintf (its value is a double).
bool fixedPointFormat(const char* format);

/// Writes v into out (size bytes, with the terminating NUL) exactly as std::snprintf(out, size,
/// format, v) does. A format that is text around one fixed-point conversion "%W.Pf" or "%#W.Pf"
/// (the stream tables' cells) is written with std::to_chars, which gives printf's digits at a
/// fraction of its cost; any other format, and a value that is not finite, go through snprintf.
void formatCell(char* out, std::size_t size, const char* format, double v);

} // namespace tav
