// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The selection highlight: filled squares of a fixed pixel size at a shape's handle points, hit
/// tested by the views and giving the anchor of a stretch.
#pragma once

#include "previous/SHAPES/NkShape.h"

class CView;

namespace vq4 {

class NkHilite : public NkSolid
{
public:
    /// The shape's handles (4, or 2 for a line) with squares of half size handleSize pixels.
    NkHilite(NkShape* shape, int handleSize);
    NkHilite(const NkHilite& other);
    NkHilite& operator=(const NkHilite& other);
    ~NkHilite() override;
    NkObject* Clone() const override;

    NkShape* GetShape() const { return shape; }
    int GetHandleCount() const { return handleCount; }
    const CPoint* GetHandlePoints() const { return handles; }
    /// The handle farthest from the point (the first on a tie).
    void GetAnchor(CPoint& anchor, const CPoint& point) const;
    /// The extent in device units, normalised, enlarged by the pen width + 4.
    void GetDevBounds(CRect& r, CDC* dc) override;
    /// TRUE when the device point lies inside a handle square (right and bottom edges outside).
    BOOL HitTest(CDC* dc, const CPoint& point, int halfSize) override;
    /// Repaints the handle squares in the view's window at once.
    virtual void Invalidate(CView* view);
    using NkSolid::Invalidate;

protected:
    /// The handle squares in pixels, whatever the mapping.
    void DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

    NkShape* shape;
    CPoint handles[4];
    int handleCount = 0;
    int handleSize = 0;
};

} // namespace vq4
