// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Grid snapping and drawing.
#include "flowsheet/DI_Grid.h"

#include "flowsheet/DI_Document.h"

#include <algorithm>
#include <cmath>

DI_Grid::DI_Grid(float width, float height, float spacingX, float spacingY)
    : m_width(width)
    , m_height(height)
    , m_sx(spacingX)
    , m_sy(spacingY)
{}

DI_Grid::~DI_Grid() = default;

void DI_Grid::Snap(CPoint& p) const
{
    // Into grid units, kept from beyond the grid's extent, onto the nearest lines, and back.
    DI_Transformer* t = m_graphic.GetTransformer();
    float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    if (t)
        t->InvTransform(x, y, x, y);
    x = std::min(x, m_width);
    y = std::min(y, m_height);
    if (m_sx > 0)
        x = static_cast<float>(DI_RoundFloat(x / m_sx)) * m_sx;
    if (m_sy > 0)
        y = static_cast<float>(DI_RoundFloat(y / m_sy)) * m_sy;
    if (t)
        t->Transform(x, y, x, y);
    p = CPoint(DI_RoundFloat(x), DI_RoundFloat(y));
}

void DI_Grid::Draw(CDC* dc)
{
    float scaleX = 1, scaleY = 1;
    m_graphic.GetScale(scaleX, scaleY);
    const float sx = m_sx * scaleX;
    const float sy = m_sy * scaleY;
    if (sx < 1 || sy < 1)
        return;
    const int right = DI_RoundFloat(m_width * scaleX);
    const int bottom = DI_RoundFloat(m_height * scaleY);
    CRect clip;
    dc->GetClipBox(&clip);
    DI_ColorEntry* colour =
        m_graphic.GetPenColor() ? m_graphic.GetPenColor() : DI_Document::GetDefaultPenColor();
    CPen pen(PS_DOT, 1, colour ? *colour : RGB(192, 192, 192));
    CPen* old = dc->SelectObject(&pen);
    const int firstColumn = std::max(0, static_cast<int>(std::floor(clip.left / sx)));
    for (int i = firstColumn;; ++i) {
        const int x = DI_RoundFloat(static_cast<float>(i) * sx);
        if (x > right || x > clip.right)
            break;
        dc->MoveTo(x, std::max(0, clip.top));
        dc->LineTo(x, std::min(bottom, clip.bottom));
    }
    const int firstRow = std::max(0, static_cast<int>(std::floor(clip.top / sy)));
    for (int j = firstRow;; ++j) {
        const int y = DI_RoundFloat(static_cast<float>(j) * sy);
        if (y > bottom || y > clip.bottom)
            break;
        dc->MoveTo(std::max(0, clip.left), y);
        dc->LineTo(std::min(right, clip.right), y);
    }
    dc->SelectObject(old);
}
