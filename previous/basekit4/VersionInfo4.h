// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product's name, version and copyright text, read from the version record of the shared
/// resource library in the program folder, and the name of the user's language.
#pragma once

#include <string>

namespace vq4 {

/// The texts of the version record; nonzero on success, the text unchanged otherwise.
int GetProductNameString(std::string& text);
int GetProductVersionString(std::string& text);
int GetLegalCopyrightString(std::string& text);
/// 10 x the first number of the product version plus the second (40 for "4, 0, 0, 82").
unsigned GetProductMajorVersion();
/// The third number of the product version.
unsigned GetProductMinorVersion();
/// The fourth number of the product version.
unsigned GetReleaseNumber();
/// The name of the user's language (as "English (United States)"); nonzero when one was found.
int GetProductLanguage(std::string& text);

namespace detail {

/// Major, minor and release number of a version text ("%u, %u, %u, %u", blanks optional); the
/// numbers the text does not hold are 0.
void scanVersion(const std::string& text, unsigned& major, unsigned& minor, unsigned& release);

} // namespace detail

} // namespace vq4
