// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job files that the previous engine's plot commands read beside their plot records: the
/// lines of a regression data set "$BRGS<n>" (measured points drawn over a calculated curve).
#pragma once

#include <array>
#include <vector>

namespace vq4 {

/// One data line of a regression data set: up to six values in the order of the file.
using BipDataLine = std::array<float, 6>;

/// The most data lines a plot takes from one data set.
constexpr int MaxBipDataLines = 50;

/// The data lines of the job's regression data set `set` ("$BRGS<set>"): a header line whose
/// second value counts the lines that follow it before the data, those lines skipped, then at
/// most 50 lines of `columns` values (5 for binary vapour-liquid sets, 6 for ternary tie lines).
/// Reading stops at an empty line, a line that does not hold `columns` values, or the end. A
/// missing file or header gives no lines.
std::vector<BipDataLine> read_bip_data_lines(short set, int columns);

} // namespace vq4
