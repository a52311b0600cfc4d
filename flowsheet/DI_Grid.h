// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A grid over a diagram area with a given cell size: the view's snap grid and the document's
/// page grid. It draws its lines in its graphic's pen colour, scaled as the view scales it.
#pragma once

#include "flowsheet/DI_Graphic.h"

class DI_Grid
{
public:
    DI_Grid(float width, float height, float spacingX, float spacingY);
    virtual ~DI_Grid();
    DI_Grid(const DI_Grid&) = delete;
    DI_Grid& operator=(const DI_Grid&) = delete;

    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    void SetView(void* view) { m_view = view; }
    /// The grid's drawing state: colours, and the view's magnification as its scale.
    DI_GraphicState* GetGraphic() { return &m_graphic; }
    float GetSpacingX() const { return m_sx; }
    float GetSpacingY() const { return m_sy; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    /// Moves a point (in scaled units) to the nearest grid point.
    void Snap(CPoint& p) const;
    /// Draws the grid lines that meet the context's clip box.
    void Draw(CDC* dc);

private:
    float m_width, m_height, m_sx, m_sy;
    bool m_visible = true;
    void* m_view = nullptr;
    DI_GraphicState m_graphic;
};
