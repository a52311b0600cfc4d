// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The column descriptions of the column grid dialog and the computation of how many of its rows
/// and columns fit on the screen.
#pragma once

#include "platform/Object.h"

#include <string>

namespace vq4 {

/// One column of the grid: heading, print format, engineering-unit type, whether an exact zero is
/// shown, and the range its cells accept.
class ColSpecs : public CObject
{
public:
    /// A high limit of 0 becomes 1.0e10, and then a low limit of 0 becomes -1.0e10.
    ColSpecs(const std::string& name,
             const std::string& format,
             int unitType,
             int showZero,
             double low,
             double high);

    std::string m_name;
    std::string m_format;
    int m_unitType;
    int m_showZero;
    double m_low;
    double m_high;
};

/// The screen and frame measures the fit works with, in pixels.
struct ColGridMetrics
{
    int usableWidth = 0; ///< the screen less the task bar
    int usableHeight = 0;
    int captionHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int vScrollWidth = 0;
    int hScrollHeight = 0;
    int baseUnitX = 8; ///< dialog base units
    int baseUnitY = 16;
};

/// What fits: the visible rows and columns, the scroll bars and the window size.
struct ColGridFit
{
    int visibleRows = 0;
    int visibleColumns = 0;
    bool vScroll = false;
    bool hScroll = false;
    int width = 0;
    int height = 0;
};

/// The shape of a grid dialog in dialog units: the most rows and columns it shows, the width
/// before its first column (each column is 53 wide, each row 13 high), and the fewest rows it
/// keeps on a small screen.
struct GridShape
{
    int maxRows = 14;
    int maxColumns = 5;
    int widthBase = 73;
    int minRows = 1;
};

/// At most the shape's rows and columns; then one row or column less, or as many as the excess
/// covers, at each step until the window is smaller than the usable area, keeping the shape's
/// fewest rows and one column.
ColGridFit FitGrid(int rows, int columns, const ColGridMetrics& m, const GridShape& shape);

/// The column grid: at most 14 rows and 5 columns.
ColGridFit FitColumnGrid(int rows, int columns, const ColGridMetrics& m);

} // namespace vq4
