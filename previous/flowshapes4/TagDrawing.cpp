// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tags' extents, frames and texts.
#include "previous/flowshapes4/TagDrawing.h"

#include "previous/SHAPES/DrawingSettings.h"

namespace tav {

namespace {

/// The system window colour of the frames.
constexpr COLORREF WindowColor = 0xFFFFFF;

} // namespace

// The extent is symmetric about the centre even when a division truncates, so repeated resizing
// does not move the tag. With length 5, h 64, gx 2, gy 1 and centre (100, 200), c is 160, dx 32
// and dy 16, giving (-92, 120, 292, 280).
CRect tagExtent(int length, int h, int gx, int gy, const CPoint& centre)
{
    const int c = (length * h) / 2;
    const int dx = gx * h / 4, dy = gy * h / 4;
    return CRect(-c - dx + centre.x, -h - dy + centre.y, c + dx + centre.x, h + dy + centre.y);
}

void drawTagFrame(CDC* dc, const CRect& r, TagFrame frame)
{
    CBrush window;
    window.CreateSolidBrush(WindowColor);
    CBrush* old = frame == TagFrame::CurrentBrush ? nullptr : dc->SelectObject(&window);
    switch (frame) {
    case TagFrame::Rectangle:
    case TagFrame::CurrentBrush:
        dc->Rectangle(r.left, r.top, r.right, r.bottom);
        break;
    // A rounded rectangle whose corner ellipse is as wide and high as the rectangle is the
    // ellipse itself.
    case TagFrame::RoundEnds:
    case TagFrame::Ellipse:
        dc->Ellipse(r.left, r.top, r.right, r.bottom);
        break;
    case TagFrame::Hexagon: {
        // Needs a normalized r: a negative height would push the slanted ends outward. For (0, 0,
        // 100, 80) h2 is 40 and q is 20, so the points are (20, 80), (80, 80), (100, 40), (80, 0),
        // (20, 0) and (0, 40).
        const int h2 = (r.bottom - r.top) >> 1;
        const int q = h2 >> 1;
        const CPoint points[] = {{r.left + q, r.bottom},   {r.right - q, r.bottom},
                                 {r.right, r.bottom - h2}, {r.right - q, r.top},
                                 {r.left + q, r.top},      {r.left, r.bottom - h2}};
        dc->Polygon(points, 6);
        break;
    }
    }
    // The local brush must leave the context before its destructor deletes it.
    if (old)
        dc->SelectObject(old);
    // The context is left with the null brush and not the caller's, so shapes drawn next are
    // hollow until another brush is selected.
    if (frame != TagFrame::CurrentBrush)
        dc->SelectStockObject(NULL_BRUSH);
}

void drawTagText(
    CDC* dc, const CRect& r, const std::string& text, int h, COLORREF colour, bool transparent)
{
    LOGFONT description;
    description.lfHeight = 2 * h;
    description.lfWidth = h;
    CFont font;
    font.CreateFontIndirect(description);
    CFont* old = dc->SelectObject(&font);
    dc->SetTextColor(colour);
    const int mode = transparent ? dc->SetBkMode(TRANSPARENT) : 0;
    const CSize size = dc->GetTextExtent(text);
    CRect place = r;
    // A text wider than r gives a negative dx, which widens the place on both sides: 140 in a
    // width of 100 gives -20. The text stays centred and is not clipped.
    const int dx = ((place.right - place.left) - size.cx) / 2;
    const int dy = ((place.bottom - place.top) - size.cy) / 2;
    place.left += dx;
    place.right -= dx;
    place.top += dy;
    place.bottom -= dy;
    dc->ExtTextOut(place.left, place.top, 0, &place, text);
    if (transparent)
        dc->SetBkMode(mode);
    dc->SelectObject(old);
}

// TagDrawing.h only forward-declares the settings classes, so their fields are read here on behalf
// of callers.
COLORREF idColor(const vq4::NkIDVals& vals)
{
    return vals.m_color;
}

int idSize(const vq4::NkIDVals& vals)
{
    return vals.m_size;
}

COLORREF labelColor(const vq4::NkLabelVals& vals)
{
    return vals.m_color;
}

int labelSize(const vq4::NkLabelVals& vals)
{
    return vals.m_size;
}

bool labelTransparent(const vq4::NkLabelVals& vals)
{
    return vals.m_transparent != 0;
}

bool labelFrame(const vq4::NkLabelVals& vals)
{
    return vals.m_frame != 0;
}

} // namespace tav
