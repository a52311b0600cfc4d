// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A grid over a diagram area with a given cell size: the view's snap grid and the document's
/// page grid, and the graphic that draws its lines (scaled as the view scales it).
#pragma once

#include "flowsheet/DI_Graphic.h"

class DI_Grid;

/// Draws the lines of a grid from its origin right and down over the whole clip box, in its
/// pen; draws nothing without a pen or with the hollow pen.
class DI_GridGraphic : public DI_Graphic
{
public:
    /// Colours and transformer (and the pen, when it has one) are taken from `from`.
    DI_GridGraphic(DI_Grid* grid,
                   float width,
                   float height,
                   float spacingX,
                   float spacingY,
                   DI_Graphic* from = nullptr);

    void SetPen(CPen* pen) override;
    CPen* GetPen() const override { return m_pen; }
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;

    void SetSpacing(float x, float y);
    void GetValues(float& width, float& height, float& spacingX, float& spacingY) const;
    DI_Grid* GetGrid() const { return m_grid; }

private:
    DI_Grid* m_grid;
    float m_width, m_height, m_sx, m_sy;
    CPen* m_pen = nullptr;
};

class DI_Grid
{
public:
    /// A visible grid: grey (180, 180, 180) dotted lines of width 1 from the shared catalogue.
    DI_Grid(float width, float height, float spacingX, float spacingY);
    virtual ~DI_Grid();
    DI_Grid(const DI_Grid&) = delete;
    DI_Grid& operator=(const DI_Grid&) = delete;

    /// Shown when the graphic has a pen that is not the hollow pen.
    bool IsVisible() const;
    /// Gives the graphic the visible pen (show) or the documents' hollow pen (hide).
    void SetVisible(bool visible);
    void SetView(void* view) { m_view = view; }
    DI_GridGraphic* GetGraphic() { return m_graphic; }
    void SetSpacing(float x, float y);
    void GetSpacing(float& x, float& y) const;
    float GetSpacingX() const;
    float GetSpacingY() const;
    float GetWidth() const;
    float GetHeight() const;
    /// Moves a point (in scaled units) to the nearest grid point.
    void Snap(CPoint& p) const;
    /// Draws the grid lines that meet the context's clip box.
    void Draw(CDC* dc);

private:
    DI_GridGraphic* m_graphic;
    void* m_view = nullptr;
    CPen* m_visiblePen = nullptr;
};
