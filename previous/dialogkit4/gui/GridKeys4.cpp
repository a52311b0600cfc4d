// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The navigation of the previous generation's grids.
#include "previous/dialogkit4/gui/GridKeys4.h"

#include <Qt>

namespace vq4 {

// Turns a key or scroll-bar request into a target position for a grid that shows a window of its
// rows. GridTargetRow counts from the first visible row and may return a row outside the window.
// GridScrollTo then turns such a row into a new top row and a row inside the window. Neither
// clamps to the table, so the caller must limit the top row.
bool IsGridNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

int GridTargetRow(int key, int repeat, int row, int visibleRows, int rowCount, int topRow)
{
    switch (key) {
    case Qt::Key_PageUp:
        return row - (visibleRows - 1);
    case Qt::Key_PageDown:
        return row + (visibleRows - 1);
    case Qt::Key_End:
        // With 40 rows, top row 10 and 8 visible, this gives 29; GridScrollTo then makes the top
        // row 32 and the row 7, which is table row 39.
        return rowCount - topRow - 1;
    case Qt::Key_Home:
        return -topRow;
    case Qt::Key_Up:
        return row - repeat;
    case Qt::Key_Down:
        return row + repeat;
    default:
        return row;
    }
}

int GridScrollTo(int& row, int visibleRows, int topRow)
{
    if (row < 0) {
        const int top = topRow + row;
        row = 0;
        return top;
    }
    if (row > visibleRows - 1) {
        const int top = topRow + row - (visibleRows - 1);
        row = visibleRows - 1;
        return top;
    }
    return topRow;
}

bool GridScrollTarget(unsigned code, int position, int current, int page, int& target)
{
    switch (code) {
    case SB_LINEUP:
        target = current - 1;
        return true;
    case SB_LINEDOWN:
        target = current + 1;
        return true;
    case SB_PAGEUP:
        target = current - page;
        return true;
    case SB_PAGEDOWN:
        target = current + page;
        return true;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = position;
        return true;
    default:
        return false;
    }
}

} // namespace vq4
