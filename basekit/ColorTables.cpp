// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The colour table and the fill-pattern table.
#include "basekit/ColorTables.h"

namespace {

struct ColorEntry
{
    std::uint32_t color;
    bool outOfCycle;
};

constexpr ColorEntry kColors[] = {
    {0x000000, false},  {0x800000, false}, {0x008000, false}, {0x808000, false}, {0x000080, false},
    {0x800080, false},  {0x008080, false}, {0xF0CAA6, false}, {0xC0DCC0, false}, {0xC0C0C0, false},
    {0xA4A0A0, false},  {0x808080, false}, {0xFF0000, false}, {0x00FF00, false}, {0xFFFF00, false},
    {0x0000FF, false},  {0xFF00FF, false}, {0x00FFFF, true},  {0xF0FBFF, true},  {0xFFFFFF, true},
    {0xFFFFFFFF, true},
};
constexpr int kColorCount = int(sizeof kColors / sizeof kColors[0]);

constexpr unsigned kFillPatterns[] = {0xFFFF, 4, 5, 0, 1, 3, 2};
constexpr int kFillCount = int(sizeof kFillPatterns / sizeof kFillPatterns[0]);

} // namespace

std::uint32_t GetCOLORREF(int index)
{
    return index >= 0 && index < kColorCount ? kColors[index].color : 0xFFFFFFFF;
}

int GetColorTableIndex(std::uint32_t color)
{
    for (int i = 0; i < kColorCount; ++i)
        if (kColors[i].color == color)
            return i;
    return -1;
}

std::uint32_t GetNextCOLORREF(std::uint32_t color)
{
    int i = GetColorTableIndex(color);
    for (int step = 0; step < kColorCount; ++step) {
        i = (i + 1 >= kColorCount) ? 0 : i + 1;
        if (!kColors[i].outOfCycle)
            return kColors[i].color;
    }
    return kColors[0].color;
}

const unsigned* GetFillPatternTableAddress()
{
    return kFillPatterns;
}

int GetFillPatternTableSize()
{
    return kFillCount;
}

unsigned GetFillPattern(int index)
{
    return index >= 0 && index < kFillCount ? kFillPatterns[index] : 0xFFFF;
}

int GetFillPatternTableIndex(unsigned pattern)
{
    for (int i = 0; i < kFillCount; ++i)
        if (kFillPatterns[i] == pattern)
            return i;
    return -1;
}
