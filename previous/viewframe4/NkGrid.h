// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The grid of a previous-generation drawing view: the spacing that every mouse position snaps
/// to, the hit radius of the view's hit tests, and the dot pattern drawn behind or in front of
/// the drawing in the grid's pen colour.
#pragma once

#include "previous/SHAPES/NkShape.h"

namespace vq4 {

class NkGrid : public NkHollow
{
public:
    NkGrid();
    /// Pen colour from the box, spacing from its fill-pattern field; invisible, in the back.
    explicit NkGrid(const NkPaintBox& box);
    NkGrid(const NkGrid& other);
    NkGrid& operator=(const NkGrid& other);
    ~NkGrid() override;

    NkObject* Clone() const override;
    /// Copies visibility, foreground flag, spacing and hit radius.
    void Init(const NkGrid& other);

    /// Spacing n limited to 32 .. 320 logical units; hit radius the larger of 4 and n / 32 (of
    /// the requested n).
    void SetGridSize(int n);
    int GetGridSize() const { return gridSize; }
    int GetHitRadius() const { return hitRadius; }
    void SetVisible(BOOL on) { visible = on; }
    void SetForeground(BOOL on) { foreground = on; }
    BOOL IsVisible() const { return visible; }
    BOOL InForeground() const { return foreground; }

    /// The grid covers the view: the whole view is repainted.
    void Invalidate(NkScrollView* view) override;

    /// The nearest grid multiple of a logical coordinate, halves away from zero.
    int Snap(int v) const;

protected:
    /// Nothing when a grid step is under 4 device pixels; else the axes through the origin and a
    /// dot at every grid point inside the clip box.
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

private:
    BOOL visible = 0;
    BOOL foreground = 0;
    int gridSize = 32;
    int hitRadius = 4;
};

} // namespace vq4
