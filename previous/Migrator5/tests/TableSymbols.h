// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The symbol files of the importer's table: one frame per file with its inlet pins on the left
/// and its outlet pins on the right, as many as the table's built-in counts, and the writer that
/// makes them.
#pragma once

#include <string>
#include <vector>

namespace tav::test {

/// Writes every file of the table into folder (a file named by two rows once); the paths that
/// could not be written.
std::vector<std::string> writeTableSymbolFiles(const std::string& folder);

/// Writes one symbol file of a frame with that many inlet and outlet pins.
bool writeFrameSymbol(const std::string& path, unsigned inlets, unsigned outlets);

} // namespace tav::test
