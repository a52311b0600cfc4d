// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Rectangles, squares, ellipses, circles, polygons and shadows.
#include "previous/SHAPES/NkRect.h"

#include "platform/Archive.h"

#include <algorithm>
#include <cstdlib>

namespace vq4 {

namespace {

// Gives each closed figure its drawing call, its hit rule and its way of spanning an anchor and a
// cursor point. The base solid selects pen and brush and then calls DrawSolid, which just issues
// the figure for the rectangle it receives. Rectangles and ellipses live by their extent alone;
// polygons also hold a point list that has to move with the extent. The shadow is a polygon whose
// points and colours are fixed at construction.
int rectSign(int v)
{
    return v < 0 ? -1 : 1;
}

} // namespace

// ---- NkRect ----

TAV_IMPLEMENT_SERIAL(NkRect, NkSolid, 1)

NkRect::NkRect() = default;
NkRect::NkRect(const NkPaintBox& box)
    : NkSolid(box)
{}
NkRect::NkRect(const NkPaintBox& box, const CPoint& c, int hw, int hh)
    : NkSolid(box)
{
    SetExtent(c.x - hw, c.y - hh, c.x + hw, c.y + hh);
}
NkRect::NkRect(const NkRect& other) = default;
NkRect& NkRect::operator=(const NkRect& other) = default;
NkRect::~NkRect() = default;

NkObject* NkRect::Clone() const
{
    return new NkRect(*this);
}

// An unfilled rectangle is missed when the whole hit square lies inside it. With device bounds
// (0,0)-(100,100), a square (40,40)-(46,46) equals its overlap and misses, while (97,40)-(103,46)
// is cut to a right edge of 100 and hits.
BOOL NkRect::HitCheck(CDC* dc, const CSquare& square)
{
    if (fillColor != NoColor || fillPattern != SolidFill)
        return TRUE;
    CRect r;
    GetExtent(r);
    dc->LPtoDP(&r);
    // A y-up mapping swaps top and bottom in device units, and the intersection needs them
    // ordered.
    r.NormalizeRect();
    CRect overlap;
    overlap.IntersectRect(r, square);
    return overlap != static_cast<const CRect&>(square);
}

void NkRect::DrawSolid(CDC* dc, const CRect& d, const CRect&)
{
    dc->Rectangle(d.left, d.top, d.right, d.bottom);
}

// ---- NkSquare ----

TAV_IMPLEMENT_SERIAL(NkSquare, NkRect, 1)

NkSquare::NkSquare() = default;
NkSquare::NkSquare(const NkPaintBox& box)
    : NkRect(box)
{}
NkSquare::NkSquare(const NkPaintBox& box, const CPoint& c, int half)
    : NkRect(box, c, half, half)
{}
NkSquare::NkSquare(const NkSquare& other) = default;
NkSquare& NkSquare::operator=(const NkSquare& other) = default;
NkSquare::~NkSquare() = default;

NkObject* NkSquare::Clone() const
{
    return new NkSquare(*this);
}

// The longer distance sets the side and each axis keeps its own direction, zero counting as
// positive. Anchor (10,10) and point (40,-5) give a side of 30 and the extent (10,10)-(40,-20),
// which stays unnormalised.
void NkSquare::AnchorExtent(const CPoint& a, const CPoint& p)
{
    const int w = p.x - a.x;
    const int h = p.y - a.y;
    const int s = std::max(std::abs(w), std::abs(h));
    SetExtent(a.x, a.y, a.x + rectSign(w) * s, a.y + rectSign(h) * s);
}

// ---- NkEllipse ----

TAV_IMPLEMENT_SERIAL(NkEllipse, NkSolid, 1)

NkEllipse::NkEllipse() = default;
NkEllipse::NkEllipse(const NkPaintBox& box)
    : NkSolid(box)
{}
NkEllipse::NkEllipse(const NkPaintBox& box, const CPoint& c, int hw, int hh)
    : NkSolid(box)
{
    SetExtent(c.x - hw, c.y - hh, c.x + hw, c.y + hh);
}
NkEllipse::NkEllipse(const NkEllipse& other) = default;
NkEllipse& NkEllipse::operator=(const NkEllipse& other) = default;
NkEllipse::~NkEllipse() = default;

NkObject* NkEllipse::Clone() const
{
    return new NkEllipse(*this);
}

// The shorter distance is mirrored about the anchor. From (0,0), point (40,10) gives
// (0,-10)-(40,10) and point (10,40) gives (-10,0)-(10,40); equal distances take the second form.
void NkEllipse::AnchorExtent(const CPoint& a, const CPoint& p)
{
    const int w = p.x - a.x;
    const int h = p.y - a.y;
    if (std::abs(h) < std::abs(w))
        SetExtent(a.x, a.y - h, p.x, p.y);
    else
        SetExtent(a.x - w, a.y, p.x, p.y);
}

void NkEllipse::DrawSolid(CDC* dc, const CRect& d, const CRect&)
{
    dc->Ellipse(d.left, d.top, d.right, d.bottom);
}

// ---- NkCircle ----

TAV_IMPLEMENT_SERIAL(NkCircle, NkEllipse, 1)

NkCircle::NkCircle() = default;
NkCircle::NkCircle(const NkPaintBox& box)
    : NkEllipse(box)
{}
NkCircle::NkCircle(const NkPaintBox& box, const CPoint& c, int radius)
    : NkEllipse(box, c, radius, radius)
{}
NkCircle::NkCircle(const NkCircle& other) = default;
NkCircle& NkCircle::operator=(const NkCircle& other) = default;
NkCircle::~NkCircle() = default;

NkObject* NkCircle::Clone() const
{
    return new NkCircle(*this);
}

// The longer distance is the diameter and half of it goes to either side of the anchor. From
// (0,0), point (40,10) gives k = 20 and the extent (0,-20)-(40,20); the cursor's shorter distance
// supplies no more than a direction.
void NkCircle::AnchorExtent(const CPoint& a, const CPoint& p)
{
    const int w = p.x - a.x;
    const int h = p.y - a.y;
    const int k = std::max(std::abs(w), std::abs(h)) >> 1;
    if (std::abs(h) < std::abs(w))
        SetExtent(a.x, a.y - rectSign(h) * k, p.x, a.y + rectSign(h) * k);
    else
        SetExtent(a.x - rectSign(w) * k, a.y, a.x + rectSign(w) * k, p.y);
}

// ---- NkPolygon ----

TAV_IMPLEMENT_SERIAL(NkPolygon, NkSolid, 1)

NkPolygon::NkPolygon() = default;

NkPolygon::NkPolygon(const NkPaintBox& box, int count, const CPoint* p)
    : NkSolid(box)
{
    // Copies the points and derives the extent from them; count must be at least 1.
    BuildPoly(poly, count, p);
}

NkPolygon::NkPolygon(const NkPolygon& other) = default;
NkPolygon& NkPolygon::operator=(const NkPolygon& other) = default;
NkPolygon::~NkPolygon() = default;

NkObject* NkPolygon::Clone() const
{
    return new NkPolygon(*this);
}

void NkPolygon::Serialize(CArchive& ar)
{
    NkSolid::Serialize(ar);
    SerializePoly(ar, poly);
}

// Replaces the plain assignment of the base, which would leave the points behind at the old
// position.
void NkPolygon::ChangeExtent(const CRect& rect)
{
    ChangePolyExtent(poly, rect);
}

void NkPolygon::DrawSolid(CDC* dc, const CRect& draw, const CRect&)
{
    // Scaling works on a copy, so repeated drawing can't accumulate rounding in the stored points.
    const std::vector<CPoint> scaled = DrawnPoly(poly, draw);
    dc->Polygon(scaled.data(), static_cast<int>(poly.pointCount));
}

// ---- Nk3DShadow ----

TAV_IMPLEMENT_SERIAL(Nk3DShadow, NkPolygon, 1)

Nk3DShadow::Nk3DShadow() = default;

Nk3DShadow::Nk3DShadow(const CRect& r, int d)
{
    if (d == 0)
        d = std::min(r.Width(), r.Height()) / 4;
    // The floor holds for a given depth as well as for a derived one: a box 100 by 12 yields 3,
    // which becomes 4.
    if (d < 4)
        d = 4;
    // For the box (0,0)-(100,60) and d = 15 the band runs (15,0), (100,0), (100,45), (115,45),
    // (115,-15), (15,-15) and back to its start.
    const CPoint p[7] = {{r.left + d, r.top},      {r.right, r.top},
                         {r.right, r.bottom - d},  {r.right + d, r.bottom - d},
                         {r.right + d, r.top - d}, {r.left + d, r.top - d},
                         {r.left + d, r.top}};
    BuildPoly(poly, 7, p);
    penColor = RGB(128, 128, 128);
    fillColor = RGB(128, 128, 128);
    penWidth = 1;
    penStyle = PS_SOLID;
    fillPattern = SolidFill;
}

Nk3DShadow::Nk3DShadow(const Nk3DShadow& other) = default;
Nk3DShadow& Nk3DShadow::operator=(const Nk3DShadow& other) = default;
Nk3DShadow::~Nk3DShadow() = default;

NkObject* Nk3DShadow::Clone() const
{
    return new Nk3DShadow(*this);
}

} // namespace vq4
