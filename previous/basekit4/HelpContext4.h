// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Whether a help file of the Windows help format maps a context number to a topic, read from
/// the file's internal directory and its context map.
#pragma once

#include <string>

namespace vq4 {

/// 0 when the context is in the file's context map; 1 the file does not exist; 2 it cannot be
/// read; 3 it has no context map "|CTXOMAP" (or its structures are damaged); 4 the map is empty;
/// 5 the context is not in the map.
int FindHelpContext(const std::string& helpFile, unsigned long context);

} // namespace vq4
