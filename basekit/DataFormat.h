// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text helpers of the typed data items: printf-style formatting in the C locale's number form and
/// the forgiving number parsing of typed-in values (malformed text gives 0). Private to basekit.
#pragma once

#include <string>

namespace tav::detail {

/// The value formatted with a printf-style format such as "%g".
std::string formatDouble(const std::string& format, double value);
std::string formatLong(const std::string& format, long value);
std::string formatInt(const std::string& format, int value);
std::string formatUnsigned(const std::string& format, unsigned value);
std::string formatText(const std::string& format, const std::string& text);

/// The leading number of a text as C's atof and atoi read it (0 when there is none), without
/// regard to the user's locale.
double parseDouble(const std::string& text);
int parseInt(const std::string& text);

} // namespace tav::detail
