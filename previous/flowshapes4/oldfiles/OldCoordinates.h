// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Older drawing coordinates, colours and line patterns in the previous generation's terms: the
/// import scale factor f maps older units to drawing units as units times f / 4, with the y axis
/// turned from up to down.
#pragma once

#include "basekit/DI_Gdi.h"

#include <cstdint>

namespace vq4 {

/// The 16 colours of older colour indexes (COLORREF); indexes from 16 on give black.
extern const std::uint32_t oldColorTable[16];
/// The colour of an older colour index byte.
std::uint32_t OldColor(unsigned index);

/// An older point in drawing units; values beyond 16 bits (after scaling) are reported as
/// warnings (55039) and kept.
void ImportPoint(CPoint& out, int x, int y);
/// An older rectangle (x1, y1, x2, y2) in drawing units: left s(x1), top -s(y2), right s(x2),
/// bottom -s(y1).
void ImportRect(CRect& out, int x1, int y1, int x2, int y2);
/// The pen style of an older 16-bit dash pattern: 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
/// 0 solid.
int ImportPenStyle(unsigned pattern);

} // namespace vq4
