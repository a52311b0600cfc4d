// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the stream and unit-operation tags share: their extent from the text, their frames and
/// their centred text, and the fields of the id and label settings they read.
#pragma once

#include "basekit/DI_Gdi.h"

#include <string>

namespace vq4 {
class NkIDVals;
class NkLabelVals;
} // namespace vq4

namespace tav {

enum class TagFrame
{
    Rectangle,    ///< filled with the window colour
    CurrentBrush, ///< a rectangle with the brush the context holds
    RoundEnds,    ///< a rounded rectangle whose corner ellipse is the whole rectangle
    Hexagon,
    Ellipse,
};

/// (-c, -h, c, h) with c = n h / 2, grown by gx h/4 horizontally and gy h/4 vertically on each
/// side, moved to the centre.
CRect tagExtent(int length, int h, int gx, int gy, const CPoint& centre);
void drawTagFrame(CDC* dc, const CRect& r, TagFrame frame);
/// The text in a font of height 2h and width h, in the colour, centred in r.
void drawTagText(
    CDC* dc, const CRect& r, const std::string& text, int h, COLORREF colour, bool transparent);

COLORREF idColor(const vq4::NkIDVals& vals);
int idSize(const vq4::NkIDVals& vals);
COLORREF labelColor(const vq4::NkLabelVals& vals);
int labelSize(const vq4::NkLabelVals& vals);
bool labelTransparent(const vq4::NkLabelVals& vals);
bool labelFrame(const vq4::NkLabelVals& vals);

} // namespace tav
