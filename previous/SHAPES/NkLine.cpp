// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Lines, connectors and polylines.
#include "previous/SHAPES/NkLine.h"

#include "platform/Archive.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vq4 {

// ---- NkLine ----

TAV_IMPLEMENT_SERIAL(NkLine, NkHollow, 1)

NkLine::NkLine() = default;
NkLine::NkLine(const NkPaintBox& box)
    : NkHollow(box)
{}
NkLine::NkLine(const NkLine& other) = default;
NkLine& NkLine::operator=(const NkLine& other) = default;
NkLine::~NkLine() = default;

NkObject* NkLine::Clone() const
{
    return new NkLine(*this);
}

int NkLine::GetHandles(CPoint* handles)
{
    // The caller's array needs room for two points here.
    handles[0] = GetStart();
    handles[1] = GetEnd();
    return 2;
}

BOOL NkLine::HitCheck(CDC* dc, const CSquare& square)
{
    CRect r;
    GetExtent(r);
    dc->LPtoDP(&r);
    return square.HitCheck(r);
}

void NkLine::DrawShape(CDC* dc, const CRect& draw, const CRect&)
{
    // The rectangle is used as given: its corner order carries the line's direction, and
    // normalising it would turn a rising line into a falling one.
    dc->MoveTo(draw.left, draw.top);
    dc->LineTo(draw.right, draw.bottom);
}

// ---- NkFlexLine ----

NkFlexLine::NkFlexLine(const NkPaintBox& box, BOOL isVertical)
    : NkHollow(box)
    , vertical(isVertical)
{}
NkFlexLine::NkFlexLine(const NkFlexLine& other) = default;
NkFlexLine& NkFlexLine::operator=(const NkFlexLine& other) = default;
NkFlexLine::~NkFlexLine() = default;

void NkFlexLine::DrawShape(CDC* dc, const CRect& draw, const CRect&)
{
    // The bend lies on the start's x when vertical, else on the start's y. From (0, 0) to (40, 30)
    // it is (0, 30) or (40, 0). It is recomputed at each drawing, in the coordinates of that
    // drawing.
    flexPoint = vertical ? CPoint {draw.left, draw.bottom} : CPoint {draw.right, draw.top};
    dc->MoveTo(draw.left, draw.top);
    dc->LineTo(flexPoint.x, flexPoint.y);
    dc->LineTo(draw.right, draw.bottom);
}

// ---- NkPolyline ----

TAV_IMPLEMENT_SERIAL(NkPolyline, NkHollow, 1)

NkPolyline::NkPolyline() = default;

NkPolyline::NkPolyline(const NkPaintBox& box, int count, const CPoint* p)
    : NkHollow(box)
{
    BuildPoly(poly, count, p);
}

NkPolyline::NkPolyline(const NkPolyline& other) = default;
NkPolyline& NkPolyline::operator=(const NkPolyline& other) = default;
NkPolyline::~NkPolyline() = default;

NkObject* NkPolyline::Clone() const
{
    return new NkPolyline(*this);
}

void NkPolyline::Serialize(CArchive& ar)
{
    // The base fields come first in both directions; this order is the stored format, so changing
    // it makes existing files unreadable.
    NkHollow::Serialize(ar);
    SerializePoly(ar, poly);
}

void NkPolyline::ChangeExtent(const CRect& rect)
{
    ChangePolyExtent(poly, rect);
}

void NkPolyline::DrawShape(CDC* dc, const CRect& draw, const CRect&)
{
    const std::vector<CPoint> scaled = DrawnPoly(poly, draw);
    // The count comes from the held polygon, not from the scaled vector, so DrawnPoly must return
    // at least that many points.
    dc->Polyline(scaled.data(), static_cast<int>(poly.pointCount));
}

// ---- NkXYPolyline ----

TAV_IMPLEMENT_SERIAL(NkXYPolyline, NkPolyline, 1)

NkXYPolyline::NkXYPolyline() = default;

NkXYPolyline::NkXYPolyline(const NkPaintBox& box,
                           int count,
                           const CPoint* p,
                           const std::string& text)
    : NkPolyline(box, count, p)
    , tipText(text)
{}

NkXYPolyline::NkXYPolyline(const NkXYPolyline& other) = default;
NkXYPolyline& NkXYPolyline::operator=(const NkXYPolyline& other) = default;
NkXYPolyline::~NkXYPolyline() = default;

NkObject* NkXYPolyline::Clone() const
{
    return new NkXYPolyline(*this);
}

void NkXYPolyline::Serialize(CArchive& ar)
{
    // The text follows everything the polyline stores, for loading and storing alike.
    NkPolyline::Serialize(ar);
    if (ar.IsStoring())
        ar << tipText;
    else
        ar >> tipText;
}

BOOL NkXYPolyline::HitTest(CDC* dc, const CPoint& point, int halfSize)
{
    // Without a tip there is nothing to show, so the polyline never reports a hit.
    if (tipText.empty())
        return FALSE;
    // Names NkShape's test directly, bypassing any override in the classes between.
    return NkShape::HitTest(dc, point, halfSize);
}

void NkXYPolyline::GetToolTipText(char* text) const
{
    // The caller's buffer must hold 80 bytes: at most 79 of text and the terminator. A text of 100
    // bytes is cut to 79 without notice, counted in bytes, so a multi-byte character may be split.
    const std::size_t n = std::min<std::size_t>(tipText.size(), 79);
    std::memcpy(text, tipText.data(), n);
    text[n] = '\0';
}

} // namespace vq4
