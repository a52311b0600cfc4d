// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A component's neutral file (".NF"): the header naming the component and the generation that
/// wrote it, then the component's constants, correlations, formulas and synonyms as keyword
/// lines that the neutral-file import reads back.
#pragma once

#include <string>

namespace vq4 {

/// Writes the neutral file of a component of the open database at path (replacing the file).
/// 0 when the component has no property data (message 42991), the keyword list cannot be read
/// or the file cannot be written (message 43499), else 1.
int WriteNeutralFile(const std::string& path, unsigned compID);

} // namespace vq4
