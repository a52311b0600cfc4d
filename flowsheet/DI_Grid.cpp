// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Grid snapping and drawing.
#include "flowsheet/DI_Grid.h"

#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Document.h"

#include <algorithm>
#include <cmath>

// ---- DI_GridGraphic ----

DI_GridGraphic::DI_GridGraphic(
    DI_Grid* grid, float width, float height, float spacingX, float spacingY, DI_Graphic* from)
    : DI_Graphic(from)
    , m_grid(grid)
    , m_width(width)
    , m_height(height)
    , m_sx(spacingX)
    , m_sy(spacingY)
{
    if (from && from->GetPen())
        m_pen = from->GetPen();
}

void DI_GridGraphic::SetPen(CPen* pen)
{
    if (pen == m_pen)
        return;
    m_pen = pen;
    DropAllCaches();
}

DI_Graphic* DI_GridGraphic::Copy()
{
    auto* copy = new DI_GridGraphic(m_grid, m_width, m_height, m_sx, m_sy, this);
    copy->m_pen = m_pen;
    return copy;
}

void DI_GridGraphic::SetSpacing(float x, float y)
{
    m_sx = x;
    m_sy = y;
    DropAllCaches();
}

void DI_GridGraphic::GetValues(float& width, float& height, float& spacingX, float& spacingY) const
{
    width = m_width;
    height = m_height;
    spacingX = m_sx;
    spacingY = m_sy;
}

void DI_GridGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    CPen* pen = gs->GetPen();
    if (!pen || pen == DI_Document::GetDefaultHollowPen())
        return;
    CRect clip;
    dc->GetClipBox(&clip);
    if (clip.IsRectEmpty())
        return;
    // One cell mapped to the device gives the origin and the step between lines. A cell of
    // less than a pixel would draw a line on every pixel for ever: nothing is drawn then.
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    TransformBox(0, 0, m_sx, m_sy, bx0, by0, bx1, by1, gs);
    int ox = static_cast<int>(bx0);
    int oy = static_cast<int>(by0);
    const int stepX = static_cast<int>(bx1 - bx0);
    const int stepY = static_cast<int>(by1 - by0);
    if (stepX < 1 || stepY < 1)
        return;
    PrepareDC(dc, gs);
    if (ox < clip.left)
        ox += ((clip.left - ox - 1) / stepX + 1) * stepX;
    if (oy < clip.top)
        oy += ((clip.top - oy - 1) / stepY + 1) * stepY;
    for (int x = ox; x < clip.right; x += stepX) {
        dc->MoveTo(x, clip.top + 1);
        dc->LineTo(x, clip.bottom - 1);
    }
    for (int y = oy; y < clip.bottom; y += stepY) {
        dc->MoveTo(clip.left + 1, y);
        dc->LineTo(clip.right - 1, y);
    }
    UnprepareDC(dc);
}

void DI_GridGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    float bx1 = 0, by1 = 0;
    TransformBox(0, 0, m_width - 1, m_height - 1, x0, y0, bx1, by1, gs);
    TransformFloat((m_width - 1) / 2, (m_height - 1) / 2, cx, cy, gs);
    tol = 0;
    LOGPEN lp;
    if (gs->GetPen() && gs->GetPen()->GetLogPen(&lp) && lp.lopnWidth.x > 1)
        tol = static_cast<float>(lp.lopnWidth.x) / 2;
}

// ---- DI_Grid ----

DI_Grid::DI_Grid(float width, float height, float spacingX, float spacingY)
    : m_graphic(
          new DI_GridGraphic(this, width, height, spacingX, spacingY, DI_Document::GetStdGraphic()))
{
    if (DI_Catalog* catalog = DI_Document::GetGlobalCatalog()) {
        DI_ColorEntry* grey = catalog->GetColor(180, 180, 180);
        m_visiblePen = catalog->GetPen(PS_DOT, 1);
        m_graphic->SetPen(m_visiblePen);
        m_graphic->SetPenColor(grey);
        m_graphic->SetFgColor(grey);
    }
    m_graphic->SetBgColor(DI_Document::GetDefaultBGColor());
}

DI_Grid::~DI_Grid()
{
    delete m_graphic;
}

bool DI_Grid::IsVisible() const
{
    CPen* pen = m_graphic->GetPen();
    return pen && pen != DI_Document::GetDefaultHollowPen();
}

void DI_Grid::SetVisible(bool visible)
{
    if (visible == IsVisible())
        return;
    m_graphic->SetPen(visible ? m_visiblePen : DI_Document::GetDefaultHollowPen());
}

void DI_Grid::SetSpacing(float x, float y)
{
    m_graphic->SetSpacing(x, y);
}

void DI_Grid::GetSpacing(float& x, float& y) const
{
    float w = 0, h = 0;
    m_graphic->GetValues(w, h, x, y);
}

float DI_Grid::GetSpacingX() const
{
    float x = 0, y = 0;
    GetSpacing(x, y);
    return x;
}

float DI_Grid::GetSpacingY() const
{
    float x = 0, y = 0;
    GetSpacing(x, y);
    return y;
}

float DI_Grid::GetWidth() const
{
    float w = 0, h = 0, x = 0, y = 0;
    m_graphic->GetValues(w, h, x, y);
    return w;
}

float DI_Grid::GetHeight() const
{
    float w = 0, h = 0, x = 0, y = 0;
    m_graphic->GetValues(w, h, x, y);
    return h;
}

void DI_Grid::Snap(CPoint& p) const
{
    // Into grid units, kept from beyond the grid's extent, onto the nearest lines, and back.
    float w = 0, h = 0, sx = 0, sy = 0;
    m_graphic->GetValues(w, h, sx, sy);
    DI_Transformer* t = m_graphic->GetTransformer();
    float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    if (t)
        t->InvTransform(x, y, x, y);
    x = std::min(x, w);
    y = std::min(y, h);
    if (sx > 0)
        x = static_cast<float>(DI_RoundFloat(x / sx)) * sx;
    if (sy > 0)
        y = static_cast<float>(DI_RoundFloat(y / sy)) * sy;
    if (t)
        t->Transform(x, y, x, y);
    p = CPoint(DI_RoundFloat(x), DI_RoundFloat(y));
}

void DI_Grid::Draw(CDC* dc)
{
    m_graphic->Draw(dc);
}
