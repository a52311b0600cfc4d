// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Elliptic and circular arcs.
#include "previous/SHAPES/NkEllipticArc.h"

#include "platform/Archive.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vq4 {

namespace {

// Draws the part of an ellipse or circle that a four-bit quadrant mask shows. The extent is the
// box of the whole ellipse, even when one quadrant is visible, so AnchorExtent enlarges a dragged
// rectangle before storing it. DrawSolid turns the mask into a start and an end point and picks
// the drawing call from them. The default mask here is shared by the whole program and is read
// when an arc is constructed, so changing it leaves existing arcs alone.
unsigned s_visibleQuads = 15;

int arcSign(int v)
{
    // Zero counts as positive, so a drag with no movement on one axis still gets a direction.
    return v < 0 ? -1 : 1;
}

} // namespace

unsigned GetVisibleQuads()
{
    return s_visibleQuads;
}

unsigned SetVisibleQuads(unsigned mask)
{
    const unsigned old = s_visibleQuads;
    s_visibleQuads = mask;
    return old;
}

TAV_IMPLEMENT_SERIAL(NkEllipticArc, NkSolid, 1)

NkEllipticArc::NkEllipticArc() = default;

NkEllipticArc::NkEllipticArc(const NkPaintBox& box)
    : NkSolid(box)
    , visibleQuads(GetVisibleQuads())
{}

NkEllipticArc::NkEllipticArc(const NkPaintBox& box, const CPoint& c, int hw, int hh, unsigned mask)
    : NkSolid(box)
    , visibleQuads(mask ? mask : GetVisibleQuads())
{
    SetExtent(c.x - hw, c.y - hh, c.x + hw, c.y + hh);
}

NkEllipticArc::NkEllipticArc(const NkEllipticArc& other) = default;
NkEllipticArc& NkEllipticArc::operator=(const NkEllipticArc& other) = default;
NkEllipticArc::~NkEllipticArc() = default;

NkObject* NkEllipticArc::Clone() const
{
    return new NkEllipticArc(*this);
}

void NkEllipticArc::Serialize(CArchive& ar)
{
    NkSolid::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(visibleQuads);
    } else {
        // Read through a 16-bit local, matching the width stored; streaming the unsigned member
        // directly would change the format.
        std::uint16_t mask = 0;
        ar >> mask;
        visibleQuads = mask;
        extent.NormalizeRect();
    }
}

void NkEllipticArc::ChangeExtent(const CRect& rect)
{
    CRect r = rect;
    r.NormalizeRect();
    SetExtent(r);
}

void NkEllipticArc::AnchorExtent(const CPoint& a, const CPoint& p)
{
    CRect r(a.x, a.y, p.x, p.y);
    r.NormalizeRect();
    const int w = r.Width();
    const int h = r.Height();
    // With y up, top is the smaller y after normalising. For mask 1 a drag from (100, 100) to
    // (140, 130) becomes (60, 70) to (140, 130), whose centre is the dragged corner (100, 100).
    switch (visibleQuads) {
    case 1:
        r.left -= w;
        r.top -= h;
        break;
    case 2:
        r.right += w;
        r.top -= h;
        break;
    case 4:
        r.right += w;
        r.bottom += h;
        break;
    case 8:
        r.left -= w;
        r.bottom += h;
        break;
    // A half already spans one full axis, so only the other is doubled.
    case 3:
        r.top -= h;
        break;
    case 12:
        r.bottom += h;
        break;
    case 6:
        r.right += w;
        break;
    case 9:
        r.left -= w;
        break;
    default:
        break;
    }
    SetExtent(r);
}

void NkEllipticArc::DrawSolid(CDC* dc, const CRect& draw, const CRect&)
{
    unsigned m = visibleQuads;
    // Swaps bits 1 and 2, and bits 4 and 8: upper right becomes upper left. The signs must be read
    // before the rectangle is normalised below.
    if (draw.right - draw.left < 0) // mirrored in x
        m = ((m & 5) << 1) | ((m & 10) >> 1);
    // The upper half, 3, becomes the lower half, 12.
    if (draw.bottom - draw.top < 0) // mirrored in y: the four bits in reverse order
        m = ((m & 1) << 3) | ((m & 2) << 1) | ((m & 4) >> 1) | ((m & 8) >> 3);
    CRect r = draw;
    r.NormalizeRect();
    const CPoint c {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const int hx = r.Width() >> 1;
    const int hy = r.Height() >> 1;
    const CPoint east {c.x + hx, c.y};
    const CPoint north {c.x, c.y + hy};
    const CPoint west {c.x - hx, c.y};
    const CPoint south {c.x, c.y - hy};
    // Going counter-clockwise from east, the arc starts where a hidden quadrant is followed by a
    // visible one and ends where the reverse holds. Mask 6 runs from north to south; mask 15 has
    // no such edge, so both points fall to east.
    const CPoint s = (m & 3) == 2 ? north : (m & 6) == 4 ? west : (m & 12) == 8 ? south : east;
    const CPoint e = (m & 3) == 1 ? north : (m & 6) == 2 ? west : (m & 12) == 4 ? south : east;
    if (hx <= 2 || hy <= 2) {
        dc->MoveTo(s.x, s.y);
        dc->LineTo(e.x, e.y);
    } else if (fillColor == NoColor) {
        dc->Arc(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
    } else if (s.x == e.x || s.y == e.y) {
        // Ends on one axis line belong to a half or whole ellipse, closed by a straight line;
        // other spans close through the centre.
        dc->Chord(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
    } else {
        dc->Pie(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
    }
}

// ---- NkCircularArc ----

TAV_IMPLEMENT_SERIAL(NkCircularArc, NkEllipticArc, 1)

NkCircularArc::NkCircularArc() = default;
NkCircularArc::NkCircularArc(const NkPaintBox& box)
    : NkEllipticArc(box)
{}
NkCircularArc::NkCircularArc(const NkPaintBox& box, const CPoint& c, int radius, unsigned mask)
    : NkEllipticArc(box, c, radius, radius, mask)
{}
NkCircularArc::NkCircularArc(const NkCircularArc& other) = default;
NkCircularArc& NkCircularArc::operator=(const NkCircularArc& other) = default;
NkCircularArc::~NkCircularArc() = default;

NkObject* NkCircularArc::Clone() const
{
    return new NkCircularArc(*this);
}

void NkCircularArc::AnchorExtent(const CPoint& a, const CPoint& p)
{
    const int w = p.x - a.x;
    const int h = p.y - a.y;
    const int s = std::max(std::abs(w), std::abs(h));
    CPoint q {a.x + arcSign(w) * s, a.y + arcSign(h) * s};
    // A half shows the full diameter on one axis but only the radius on the other. With mask 3 a
    // drag from (0, 0) to (40, 10) gives q = (40, 20), which the base call completes to a 40 x 40
    // box.
    if (visibleQuads == 3 || visibleQuads == 12)
        q.y -= (arcSign(h) * s) >> 1;
    else if (visibleQuads == 6 || visibleQuads == 9)
        q.x -= (arcSign(w) * s) >> 1;
    NkEllipticArc::AnchorExtent(a, q);
}

} // namespace vq4
