// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/viewframe4/NkGrid.h"

#include <algorithm>
#include <cstdlib>

namespace vq4 {

// Holds a grid's spacing, hit radius and display flags, rounds coordinates to the spacing and
// paints axes and dots. SetGridSize sets spacing and radius together, and Snap and DrawShape both
// work from that spacing, so the dots lie where positions snap.
NkGrid::NkGrid() = default;

NkGrid::NkGrid(const NkPaintBox& box)
    : NkHollow(box)
{
    SetGridSize(static_cast<int>(box.m_fillPattern));
}

NkGrid::NkGrid(const NkGrid& other)
    : NkHollow(other)
{
    Init(other);
}

NkGrid& NkGrid::operator=(const NkGrid& other)
{
    if (this != &other) {
        NkHollow::operator=(other);
        Init(other);
    }
    return *this;
}

NkGrid::~NkGrid() = default;

NkObject* NkGrid::Clone() const
{
    return new NkGrid(*this);
}

void NkGrid::Init(const NkGrid& other)
{
    visible = other.visible;
    foreground = other.foreground;
    gridSize = other.gridSize;
    hitRadius = other.hitRadius;
}

void NkGrid::SetGridSize(int n)
{
    // The radius follows the unclamped n: 1000 gives spacing 320 but radius 31.
    gridSize = std::clamp(n, 32, 320);
    hitRadius = std::max(4, n >> 5);
}

void NkGrid::Invalidate(NkScrollView* view)
{
    if (viewHooks().invalidateLogRect)
        viewHooks().invalidateLogRect(view, CRect(-32768, -32768, 32767, 32767), true);
}

int NkGrid::Snap(int v) const
{
    const int half = gridSize >> 1;
    // Half a step is added away from zero, then the remainder dropped: at spacing 32, 16 becomes
    // 48 and then 32, 15 becomes 0, and -16 becomes -32.
    v = v > 0 ? v + half : v - half;
    return v - v % gridSize;
}

void NkGrid::DrawShape(CDC* dc, const CRect&, const CRect&)
{
    CPoint step[2] = {CPoint(0, 0), CPoint(gridSize, gridSize)};
    dc->LPtoDP(step, 2);
    if (std::abs(step[1].x - step[0].x) < 4)
        return;
    CRect clip;
    dc->GetClipBox(&clip);
    // The loops below count upwards, so they need left below right and top below bottom.
    clip.NormalizeRect();
    dc->MoveTo(0, clip.top);
    dc->LineTo(0, clip.bottom);
    dc->MoveTo(clip.left, 0);
    dc->LineTo(clip.right, 0);
    // One device pixel in logical units, so that each dot is one pixel.
    CPoint pixel[2] = {CPoint(0, 0), CPoint(1, 1)};
    dc->DPtoLP(pixel, 2);
    const int w = std::max(1, std::abs(pixel[1].x - pixel[0].x));
    const int h = std::max(1, std::abs(pixel[1].y - pixel[0].y));
    for (int x = clip.left - clip.left % gridSize; x < clip.right; x += gridSize)
        for (int y = clip.top - clip.top % gridSize; y < clip.bottom; y += gridSize)
            dc->FillSolidRect(CRect(x, y, x + w, y + h), penColor);
}

} // namespace vq4
