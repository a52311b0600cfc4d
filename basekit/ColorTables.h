// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The colour table and the fill-pattern table of the drawing and settings dialogs.
#pragma once

#include <cstdint>

/// The colour of a table entry (0xFFFFFFFF, "no colour", for an index outside the table).
std::uint32_t GetCOLORREF(int index);
/// Index of the first entry of that colour, or -1.
int GetColorTableIndex(std::uint32_t color);
/// The next colour of the cycle after a colour (entries out of the cycle are skipped; a colour
/// not in the table starts the cycle).
std::uint32_t GetNextCOLORREF(std::uint32_t color);

/// The fill patterns: solid (0xFFFF) and the hatch styles.
const unsigned* GetFillPatternTableAddress();
int GetFillPatternTableSize();
/// A fill pattern (solid for an index outside the table).
unsigned GetFillPattern(int index);
/// Index of the first entry equal to a pattern, or -1.
int GetFillPatternTableIndex(unsigned pattern);
