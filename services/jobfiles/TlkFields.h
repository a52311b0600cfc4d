// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Number fields of the job's main settings file: lines of four-column integer fields, which a
/// value too wide for its field turns into blank-separated numbers.
#pragma once

#include <string>
#include <vector>

namespace tav::tlk {

/// Longest line kept from the settings file; the rest of a longer line is ignored.
inline constexpr std::size_t MaxLine = 99;

/// The integers of a line of four-column fields. When every field is a right-aligned integer the
/// fields are taken as they stand (neighbouring values need no blank between them); otherwise the
/// line is read as blank-separated numbers.
std::vector<long> intFields(const std::string& line);
/// Blank-, comma- or tab-separated numbers of a line, as far as they parse as finite numbers.
std::vector<double> numbers(const std::string& line);
/// Integer values as four-column fields, or as six-column fields when one does not fit four.
std::string fourColumns(const std::vector<long>& values);

} // namespace tav::tlk
