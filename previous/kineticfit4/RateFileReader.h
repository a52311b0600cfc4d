// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reads one measured rate file (comma- or tab-delimited, or fixed-width columns) into new
/// columns of an experiment, one segment each.
#pragma once

#include "basekit/NkObList.h"

#include <string>

namespace vq4 {

/// Empties the list and appends one RawColumnObj per column of the file, each with one segment
/// of the data rows at which the column has a value. 1 on success; 0 with the reason told to the
/// user (the list then holds nothing usable).
int ReadRateFile(NkObList& columns, const std::string& path);

} // namespace vq4
