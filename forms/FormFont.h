// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The default font of running form views, taken from the program's settings.
#pragma once

#include <string>

/// Writes the program's default font face name into buffer (at most bufferSize bytes with the
/// terminator); returns 1 when a name was found, else 0 with buffer empty.
int GetDefaultFontName(char* buffer, unsigned bufferSize);

namespace tav {

/// The font text (height, width, escapement, orientation, weight, italic, underline, strike-out,
/// character set, output and clip precision, quality, pitch and family, face) that a run-time
/// view constructed now takes as its default font. The face found by GetDefaultFontName is kept
/// for the life of the process, so a later lookup that finds nothing goes on using it.
std::string runViewDefaultFont();

/// The fixed-pitch font text of run-time views.
inline constexpr const char* RunViewFixedFont = "-12,0,0,0,400,0,0,0,0,3,2,1,49,Courier New";
/// The standard font text of run-time views when no face is set.
inline constexpr const char* RunViewStandardFont = "-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif";

/// Forgets the process-wide face name (tests).
void resetRunViewFont();

} // namespace tav
