// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line reading of the pre-calculation's text files.
#pragma once

#include "engine/utilities.h"

#include <cstdio>

namespace tav {

/// Reads the next line (at most MaxInputLine characters) into line; false at the end of the
/// file when nothing is left to read. An empty line is a line.
inline bool nextLine(std::FILE* f, char* line)
{
    const short n = fgetline(f, line);
    return n > 0 || !std::feof(f);
}

} // namespace tav
