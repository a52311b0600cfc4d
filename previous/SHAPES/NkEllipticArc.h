// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Arcs: the quadrants of an ellipse that are shown (bits 1 upper right, 2 upper left, 4 lower
/// left, 8 lower right in the views' y-up coordinates), drawn as an arc, a chord or a pie.
#pragma once

#include "previous/SHAPES/NkShape.h"

namespace vq4 {

/// The quadrant mask new arcs take (15 at first).
unsigned GetVisibleQuads();
/// Sets it; returns the previous mask.
unsigned SetVisibleQuads(unsigned mask);

class NkEllipticArc : public NkSolid
{
    TAV_DECLARE_SERIAL(NkEllipticArc)
public:
    NkEllipticArc();
    /// The default mask.
    explicit NkEllipticArc(const NkPaintBox& box);
    /// A mask of 0 takes the default mask.
    NkEllipticArc(
        const NkPaintBox& box, const CPoint& centre, int halfWidth, int halfHeight, unsigned mask);
    NkEllipticArc(const NkEllipticArc& other);
    NkEllipticArc& operator=(const NkEllipticArc& other);
    ~NkEllipticArc() override;
    NkObject* Clone() const override;
    /// After the solid's fields: the mask as unsigned 16-bit; loading normalises the extent.
    void Serialize(CArchive& ar) override;
    /// The dragged rectangle is the visible part; the box is completed on the hidden sides.
    void AnchorExtent(const CPoint& anchor, const CPoint& point) override;

    unsigned GetQuads() const { return visibleQuads; }

protected:
    void ChangeExtent(const CRect& r) override;
    void DrawSolid(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

    unsigned visibleQuads = 15;
};

class NkCircularArc : public NkEllipticArc
{
    TAV_DECLARE_SERIAL(NkCircularArc)
public:
    NkCircularArc();
    explicit NkCircularArc(const NkPaintBox& box);
    NkCircularArc(const NkPaintBox& box, const CPoint& centre, int radius, unsigned mask);
    NkCircularArc(const NkCircularArc& other);
    NkCircularArc& operator=(const NkCircularArc& other);
    ~NkCircularArc() override;
    NkObject* Clone() const override;
    /// A square box from the drag.
    void AnchorExtent(const CPoint& anchor, const CPoint& point) override;
};

} // namespace vq4
