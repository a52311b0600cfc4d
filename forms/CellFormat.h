// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A report cell written as snprintf writes it, quicker for the forms the report's cells take.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace tav {

/// True when a format is text around one fixed-point conversion "%W.Pf" or "%#W.Pf" and nothing
/// else (its value is a double).
bool fixedPointFormat(const char* format);

/// True when a format is text around one conversion "%W.Pc" or "%#W.Pc", c one of f, e, E, g
/// and G, and nothing else: the forms formatCell writes without snprintf (its value is a double).
bool numberFormat(const char* format);

/// Writes v into out (size bytes, with the terminating NUL) exactly as std::snprintf(out, size,
/// format, v) does. A format numberFormat accepts (the report's number cells) is written with
/// std::to_chars, which gives printf's digits at a fraction of its cost; any other format, and a
/// value that is not finite, go through snprintf.
void formatCell(char* out, std::size_t size, const char* format, double v);

/// A report's number cell: formatCell's text for a finite value; for a value that is not
/// finite the text before and after the conversion around tav::notCalculatedCell of its width,
/// so that no report prints a number that is not finite as a value.
void reportCell(char* out, std::size_t size, const char* format, double v);

/// The format a flow's cell takes: the format itself, but for a fixed-point format ("%W.Pf")
/// and a finite value other than 0 that it would print as nothing but zeros (below half its
/// last decimal), the same format in exponent form ("%W.PE"), so that a flow of any scale is
/// readable as the enthalpies beside it are.
std::string readableFormat(const char* format, double v);

/// Writes a format that is text around one text or integer conversion ("%s", "%-20s", "%-*s",
/// " %12s ", "%14d": flag '-', a width of digits or '*', no precision) with its values args into
/// out exactly as std::vsnprintf(out, size, format, args) does, without the formatter; args is
/// left as it was. False, with nothing written, for any other format, a negative width and a
/// null text.
bool formatPlain(char* out, std::size_t size, const char* format, std::va_list args);

} // namespace tav
