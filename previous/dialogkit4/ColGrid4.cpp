// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The column grid's descriptions and its fit to the screen.
#include "previous/dialogkit4/ColGrid4.h"

#include <algorithm>

namespace vq4 {

// Settles a column's accepted range and works out how large a grid window can be. The fit starts
// from the shape's limits and takes rows and columns away until the window is smaller than the
// usable area or its minimum is reached.
ColSpecs::ColSpecs(const std::string& name,
                   const std::string& format,
                   int unitType,
                   int showZero,
                   double low,
                   double high)
    : m_name(name)
    , m_format(format)
    , m_unitType(unitType)
    , m_showZero(showZero)
    , m_low(low)
    , m_high(high)
{
    // The low limit is looked at only inside this branch: (0, 50) keeps its 0, while (5, 0)
    // becomes 5 to 1.0e10.
    if (m_high == 0.0) {
        m_high = 1.0e10;
        if (m_low == 0.0)
            m_low = -1.0e10;
    }
}

namespace {
int mulDiv(int a, int b, int c)
{
    return static_cast<int>((static_cast<long long>(a) * b) / c);
}
} // namespace

ColGridFit FitGrid(int rows, int columns, const ColGridMetrics& m, const GridShape& shape)
{
    ColGridFit fit;
    fit.visibleRows = std::min(rows, shape.maxRows);
    fit.vScroll = fit.visibleRows < rows;
    fit.visibleColumns = std::min(columns, shape.maxColumns);
    fit.hScroll = fit.visibleColumns < columns;
    // Never above the rows on show: a minimum of 3 with 2 rows gives 2.
    const int minRows = std::min(std::max(shape.minRows, 1), std::max(fit.visibleRows, 1));
    const int rowPixels = std::max(1, mulDiv(13, m.baseUnitY, 8));
    const int columnPixels = std::max(1, mulDiv(53, m.baseUnitX, 4));
    // Repeats because a scroll bar added for one direction takes space from the other. It ends
    // because every changed pass removes at least one row or column.
    for (;;) {
        bool changed = false;
        const int gridHeight = mulDiv(32 + 13 * fit.visibleRows, m.baseUnitY, 8);
        fit.height = 2 * m.frameHeight + m.captionHeight + gridHeight + 4 +
                     (fit.hScroll ? m.hScrollHeight : 0);
        if (fit.height >= m.usableHeight && fit.visibleRows > minRows) {
            // With 26-pixel rows an excess of 60 drops 2 rows, and the next pass drops a third for
            // the 8 pixels left.
            fit.visibleRows -= std::max(1, (fit.height - m.usableHeight) / rowPixels);
            fit.visibleRows = std::max(fit.visibleRows, minRows);
            fit.vScroll = true;
            changed = true;
        }
        const int gridWidth = mulDiv(shape.widthBase + 53 * fit.visibleColumns, m.baseUnitX, 4);
        fit.width = 2 * m.frameWidth + gridWidth + 4 + (fit.vScroll ? m.vScrollWidth : 0);
        if (fit.width >= m.usableWidth && fit.visibleColumns > 1) {
            fit.visibleColumns -= std::max(1, (fit.width - m.usableWidth) / columnPixels);
            fit.visibleColumns = std::max(fit.visibleColumns, 1);
            fit.hScroll = true;
            changed = true;
        }
        if (!changed)
            break;
    }
    return fit;
}

ColGridFit FitColumnGrid(int rows, int columns, const ColGridMetrics& m)
{
    return FitGrid(rows, columns, m, GridShape {});
}

} // namespace vq4
