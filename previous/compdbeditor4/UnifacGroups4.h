// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A component's UNIFAC groups as (names, counts) lists, spread over the 132 slots of the group
/// count sheet and back: the sheet's pages and controls, the expansion and the group editor.
#pragma once

#include <string>
#include <vector>

class NkIntVector;

namespace vq4 {

class EditorForm;

/// One count edit of the group count sheet: its page (0 to 7), control and slot (1 to 127
/// subgroups, 128 to 131 "2R", "3R", "4R", "9R").
struct UnifacGroupControl
{
    int page;
    unsigned control;
    int slot;
};

/// The 87 count edits of pages 1 to 8, page by page in control order.
const std::vector<UnifacGroupControl>& UnifacGroupControls();
/// The templates of the nine pages.
const std::vector<unsigned>& UnifacGroupTemplates();
/// Page 9: the subgroup control of row r (0 to 15); its count control is the next id.
inline unsigned UnifacUserRowControl(int row)
{
    return 1407u + 2u * unsigned(row);
}

/// The group count sheet as a form: pages 1 to 8, and page 9 when withUserGroups is nonzero.
EditorForm UnifacGroupSheet(const std::string& title, int withUserGroups, unsigned accessMode);

/// Spreads (names, counts) over 132 slots: a number below 128 to its slot, "2R", "3R", "4R",
/// "9R" to 128 to 131, other "R" names and names without digits to slot 0; plain numbers from
/// 128 up are dropped. Repeated names add up. Returns 132.
int ExpandGroupCountsVector(NkIntVector& expanded,
                            const std::vector<std::string>& names,
                            const NkIntVector& counts);

/// Runs the count sheet on (names, counts); after OK the lists are replaced by what was entered
/// (standard slots ascending, then "2R" to "9R", then the user rows; user subgroups beyond the
/// sixteen rows of page 9 are kept as they were). Returns the sheet's result (1 OK).
int EditComponentUNIFACGroups(std::vector<std::string>& names,
                              NkIntVector& counts,
                              const std::string& title,
                              int withUserGroups,
                              unsigned accessMode);

} // namespace vq4
