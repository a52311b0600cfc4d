// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The placement of a picture: mirror, scale and translate.
#include "previous/SHAPES/NkTransform.h"

#include "platform/Archive.h"

#include <cstdint>
#include <cstdlib>

namespace vq4 {

// Maps points, rectangles and other transforms by mirroring, then scaling, then moving; the steps
// don't commute, so each mapping keeps this order. The rectangle constructor and GetTransformRect
// are inverses, which lets a transform travel as a plain rectangle.
TAV_IMPLEMENT_SERIAL(NkTransform, CObject, 1)

NkTransform::NkTransform() = default;

NkTransform::NkTransform(const CRect& r)
    : location {r.left, r.top}
    , scale(std::abs(r.right - r.left))
    , flipX(r.right - r.left < 0)
    , flipY(r.bottom - r.top < 0)
{}

NkTransform::NkTransform(const NkTransform& other)
    : CObject()
{
    Init(other);
}

NkTransform& NkTransform::operator=(const NkTransform& other)
{
    Init(other);
    return *this;
}

NkTransform::~NkTransform() = default;

void NkTransform::Init(const NkTransform& other)
{
    // Copy constructor and assignment both rely on this list, so a new field must be added here
    // too.
    location = other.location;
    scale = other.scale;
    flipX = other.flipX;
    flipY = other.flipY;
}

bool NkTransform::operator!=(const NkTransform& other) const
{
    // BOOL is an integer, so flips are compared by truth: 1 and 0xFF both mean mirrored.
    return location != other.location || scale != other.scale ||
           (flipX != 0) != (other.flipX != 0) || (flipY != 0) != (other.flipY != 0);
}

int NkTransform::Scale(int n) const
{
    return n == 0 ? 0 : MulDiv(n, scale, 256);
}

void NkTransform::Scale(CPoint& p) const
{
    p.x = Scale(p.x);
    p.y = Scale(p.y);
}

int NkTransform::Unscale(int n) const
{
    // The test of scale also prevents a division by zero. Flips and location are not undone here.
    return n == 0 || scale <= 0 ? 0 : MulDiv(n, 256, scale);
}

void NkTransform::Unscale(CPoint& p) const
{
    p.x = Unscale(p.x);
    p.y = Unscale(p.y);
}

void NkTransform::Unscale(CSize& s) const
{
    s.cx = Unscale(s.cx);
    s.cy = Unscale(s.cy);
}

void NkTransform::Transform(CPoint& p) const
{
    if (flipX)
        p.x = -p.x;
    if (flipY)
        p.y = -p.y;
    if (scale != 256)
        Scale(p);
    p.x += location.x;
    p.y += location.y;
}

void NkTransform::Transform(CRect& r) const
{
    CPoint a {r.left, r.top};
    CPoint b {r.right, r.bottom};
    for (CPoint* p : {&a, &b}) {
        if (flipX)
            p->x = -p->x;
        if (flipY)
            p->y = -p->y;
        if (scale != 256)
            Scale(*p);
    }
    // Corners keep their roles, so a mirrored result has left greater than right and the flip
    // stays visible to whoever draws it.
    r = CRect(a.x, a.y, b.x, b.y);
    r.OffsetRect(location.x, location.y);
}

void NkTransform::Transform(NkTransform& other) const
{
    if (flipX) {
        other.location.x = -other.location.x;
        other.flipX = !other.flipX;
    }
    if (flipY) {
        other.location.y = -other.location.y;
        other.flipY = !other.flipY;
    }
    if (scale != 256) {
        // Scales multiply: 512 applied to 512 gives 1024. The other location is scaled as well,
        // before this one is added: (10, 20) under scale 512 and location (100, 200) ends at (120,
        // 240).
        other.scale = Scale(other.scale);
        Scale(other.location);
    }
    other.location.x += location.x;
    other.location.y += location.y;
}

void NkTransform::GetTransformRect(CRect& r) const
{
    r = CRect(location.x, location.y, location.x + (flipX ? -scale : scale),
              location.y + (flipY ? -scale : scale));
}

void NkTransform::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::int16_t>(location.x) << static_cast<std::int16_t>(location.y)
           << static_cast<std::int16_t>(scale) << static_cast<std::uint8_t>(flipX ? 0xFF : 0)
           << static_cast<std::uint8_t>(flipY ? 0xFF : 0);
    } else {
        std::int16_t x = 0, y = 0, s = 0;
        std::uint8_t fx = 0, fy = 0;
        ar >> x >> y >> s >> fx >> fy;
        location = CPoint {x, y};
        scale = s;
        // Any nonzero byte loads as a flip, not just the 0xFF written above.
        flipX = fx != 0;
        flipY = fy != 0;
    }
}

} // namespace vq4
