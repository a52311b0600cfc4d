// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The characters that each kind of validating edit field accepts when typed.
#pragma once

namespace tav::edit {

/// Codes 0 to 32 (the control characters and the space) are never filtered.
bool isIgnoredChar(unsigned ch);

/// A decimal digit.
bool isPosIntChar(unsigned ch);

/// A digit or one of e E . + - , (real numbers in either decimal notation).
bool isFloatChar(unsigned ch);

/// A letter or digit of the user's character set, or one of ! @ # $ % ^ & ( ) _ - { } ' ~ `.
bool isFileNameChar(unsigned ch);

/// A file-name character or the dot.
bool isFileSpecChar(unsigned ch);

/// A file-spec character, the colon, the backslash or the slash (the folder separator of Linux
/// paths).
bool isPathSpecChar(unsigned ch);

} // namespace tav::edit
