// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The navigation of the previous generation's grids (the column grid, the databox grid and the
/// line selection): where a key leads among the rows, and the scrolling that brings it in view.
#pragma once

namespace vq4 {

/// Page Up, Page Down, End, Home and the four arrows (Qt key codes): the keys a grid cell hands
/// to its grid.
bool IsGridNavigationKey(int key);

/// The visible row a key (Qt key code) leads to, possibly outside the grid: Page Up and Page Down
/// by a page less one row, End the table's last row, Home its first, Up and Down by the repeat
/// count; any other key leaves the row.
int GridTargetRow(int key, int repeat, int row, int visibleRows, int rowCount, int topRow);

/// For a target row above or below the grid: the top row that brings it in, with the row moved to
/// the first or the last visible row; otherwise the top row as it is.
int GridScrollTo(int& row, int visibleRows, int topRow);

/// Scroll-bar requests of the grids: a line (SB_LINEUP, SB_LINEDOWN), a page (SB_PAGEUP,
/// SB_PAGEDOWN) or to a position (SB_THUMBPOSITION, SB_THUMBTRACK).
enum GridScrollCode : unsigned
{
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
};

/// Where a scroll request moves the first visible row or column, a page being `page` rows or
/// columns; false for any other code (nothing moves).
bool GridScrollTarget(unsigned code, int position, int current, int page, int& target);

} // namespace vq4
