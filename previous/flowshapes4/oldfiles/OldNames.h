// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The names of older drawings: an older icon or symbol name of up to 8 characters with its
/// number, and the current assembly name and number it stands for.
#pragma once

#include <cstddef>
#include <string>

namespace vq4 {

/// Translates an older name and number through the table of older drawing names (the first row
/// whose name equals exactly and whose number equals); a pair the table does not hold is left
/// unchanged. True when a row was found.
bool MapOldAssemblyName(std::string& name, int& number);

namespace detail {
/// The number of rows of the table.
std::size_t oldNameRowCount();
} // namespace detail

} // namespace vq4
