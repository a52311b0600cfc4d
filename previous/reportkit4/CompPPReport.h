// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The property sheet of one pure component: every stored property of the component selected
/// last, in the user's units, poured into the format file "COMPPRPT" and opened in a report
/// window.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

struct BldRptTable;

/// The menu command.
void PrintProperties();
/// The sheet's lines for a component from the format file at the path; false (message 42991)
/// when the component has no data. The title is the document's.
bool BuildPropertySheet(unsigned id,
                        const std::string& formatPath,
                        std::vector<std::string>& lines,
                        std::string& title);
/// The page header: the title centred, then an empty line.
int PropertySheetPageHeader(std::string& line, int width, int index);
/// The sheet's keyword table (206 rows).
const BldRptTable* GetCompPPTable(int& rows);

} // namespace vq4
