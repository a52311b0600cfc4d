// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The selection highlight.
#include "previous/SHAPES/NkHilite.h"

#include <algorithm>

namespace vq4 {

// Marks a selected shape with squares at its handle points. The points, extent and colours are
// copied from the shape here and not read again, so a highlight does not follow a shape that
// changes later. Handles stay in logical units; drawing, hit testing and invalidating each convert
// them through the device context, while GetAnchor compares them unconverted.
NkHilite::NkHilite(NkShape* s, int size)
    : shape(s)
    , handleSize(size)
{
    handleCount = shape->GetHandles(handles);
    shape->GetExtent(extent);
    penColor = shape->GetPenColor();
    fillColor = shape->GetFillColor();
    penWidth = 2;
    penStyle = PS_SOLID;
    fillPattern = SolidFill;
}

NkHilite::NkHilite(const NkHilite& other) = default;
NkHilite& NkHilite::operator=(const NkHilite& other) = default;
// The shape is not deleted; copies of a highlight point to the same one.
NkHilite::~NkHilite() = default;

NkObject* NkHilite::Clone() const
{
    return new NkHilite(*this);
}

void NkHilite::DrawObject(CDC* dc, const CRect&, const CRect&)
{
    CPen pen(PS_SOLID, 2, penColor);
    CBrush brush;
    brush.CreateSolidBrush(fillColor);
    dc->SelectObject(&pen);
    dc->SelectObject(&brush);
    for (int i = 0; i < handleCount; ++i) {
        CPoint p = handles[i];
        // The conversion needs the caller's mapping, so it comes before the reset, and the mapping
        // is restored before the next handle.
        dc->LPtoDP(&p);
        const CSquare square(p, handleSize);
        // Pixel coordinates, so that the handles keep their size whatever the zoom; the mapping
        // is put back as it was.
        const DCMapping mapping = dc->GetMapping();
        dc->SetMapping(DCMapping {});
        dc->Rectangle(square.left, square.top, square.right, square.bottom);
        dc->SetMapping(mapping);
    }
    // Stock objects replace the local pen and brush before these are destroyed; the caller's
    // earlier selection is not restored.
    dc->SelectStockObject(NULL_BRUSH);
    dc->SelectStockObject(BLACK_PEN);
}

void NkHilite::GetDevBounds(CRect& r, CDC* dc)
{
    GetExtent(r);
    dc->LPtoDP(&r);
    // Must precede the inflation: a y-up mapping can turn the rectangle over, and inflating it
    // then would shrink it.
    r.NormalizeRect();
    const int grow = static_cast<int>(penWidth) + 4;
    r.InflateRect(grow, grow);
}

BOOL NkHilite::HitTest(CDC* dc, const CPoint& point, int)
{
    for (int i = 0; i < handleCount; ++i) {
        CPoint p = handles[i];
        dc->LPtoDP(&p);
        // Uses the size given at construction; the size argument is ignored.
        if (CSquare(p, handleSize).PtInRect(point))
            return TRUE;
    }
    return FALSE;
}

void NkHilite::GetAnchor(CPoint& anchor, const CPoint& point) const
{
    int best = 0;
    // Starting at -1 lets a handle at distance 0 count, and the strict comparison below keeps the
    // first of equals.
    int farthest = -1;
    for (int i = 0; i < handleCount; ++i) {
        const int dx = handles[i].x - point.x;
        const int dy = handles[i].y - point.y;
        const int d = dx * dx + dy * dy;
        if (d > farthest) {
            farthest = d;
            best = i;
        }
    }
    anchor = handles[best];
}

void NkHilite::Invalidate(CView* view)
{
    const ViewHooks& hooks = viewHooks();
    if (!hooks.clientDC || !hooks.invalidateDeviceRect)
        return;
    std::unique_ptr<CDC> dc = hooks.clientDC(view);
    if (!dc)
        return;
    // Covers the outer half of the border: a pen width of 2 adds 1 pixel.
    const int grow = (static_cast<int>(penWidth) + 1) >> 1;
    for (int i = 0; i < handleCount; ++i) {
        CPoint p = handles[i];
        dc->LPtoDP(&p);
        CSquare square(p, handleSize);
        square.InflateRect(grow, grow);
        hooks.invalidateDeviceRect(view, square, true);
    }
}

} // namespace vq4
