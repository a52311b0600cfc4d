// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Older coordinates, colours and line patterns.
#include "previous/flowshapes4/oldfiles/OldCoordinates.h"

#include "basekit/Warnings.h"
#include "previous/dialogkit4/ImportScale4.h"

#include <cstdlib>

namespace vq4 {

// Turns stored coordinates, colour indexes and dash patterns into drawing values by arithmetic and
// lookup; the point and rectangle imports fetch the scale factor anew on each call, scale, then
// negate y. Indexes 9 to 14 repeat the colours of 1 to 6, and 15 is black like 0.
const std::uint32_t oldColorTable[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x0000FF, 0x800080, 0x000080, 0xC0C0C0,
    0x808080, 0x800000, 0x008000, 0x808000, 0x0000FF, 0x800080, 0x000080, 0x000000,
};

std::uint32_t OldColor(unsigned index)
{
    return index < 16 ? oldColorTable[index] : 0x000000;
}

namespace {

/// v in drawing units for the factor f (truncated toward zero).
int scaled(int v, int f)
{
    if (f == 4)
        return v;
    if (f == 8)
        return 2 * v;
    // The 64-bit product cannot overflow; v = -5 with f = 6 gives -30 / 4 = -7.
    return static_cast<int>((static_cast<long long>(v) * f) / 4);
}

void checkRange(int v)
{
    if (std::abs(v) > 0x7FFF)
        PutWarning(55039u, v);
}

} // namespace

void ImportPoint(CPoint& out, int x, int y)
{
    const int f = GetImportScaleFactor();
    out.x = scaled(x, f);
    out.y = -scaled(y, f);
    if (f != 4) {
        checkRange(out.x);
        checkRange(out.y);
    }
}

void ImportRect(CRect& out, int x1, int y1, int x2, int y2)
{
    const int f = GetImportScaleFactor();
    // Negating y swaps top and bottom: (0, 0, 100, 50) at factor 4 gives left 0, top -50, right
    // 100, bottom 0.
    out = CRect(scaled(x1, f), -scaled(y2, f), scaled(x2, f), -scaled(y1, f));
    if (f != 4)
        for (const int v : {out.left, out.top, out.right, out.bottom})
            checkRange(v);
}

int ImportPenStyle(unsigned pattern)
{
    switch (pattern & 0xFFFF) {
    case 0xFF00:
        return 1;
    case 0x4444:
    case 0xAAAA:
    case 0xCCCC:
    case 0xF0F0:
        return 2;
    case 0xFFF0:
    case 0xFFFC:
        return 3;
    case 0xFF18:
    case 0xFFCC:
        return 4;
    default:
        return 0;
    }
}

} // namespace vq4
