// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Folder names as the importer builds them: a name from a setting or a user may end in "\" or
/// "/"; a separator is added only when neither ends it.
#pragma once

#include <string>

namespace tav {

/// The folder with a separator at its end.
std::string withSeparator(const std::string& folder);
/// Whether the name ends in a separator.
bool endsWithSeparator(const std::string& name);
/// The text in upper case (ASCII letters).
std::string upperText(std::string text);
std::string lowerText(std::string text);
/// Comparison without regard to the case of ASCII letters.
bool equalsNoCase(const std::string& a, const std::string& b);

} // namespace tav
