// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the workbook unit's input dialog: the unit's entries 1 to 6 (workbook path,
/// inlet, outlet, simulation-data and calculation sheets, engineering-units profile), which the
/// plug-in fills from the unit's data and takes back after OK; the dialog itself lives in the
/// plug-in's window library.
#pragma once

#include <array>
#include <string>

namespace vq4 {

struct SheetUnitDlgMembers
{
    std::array<std::string, 6> m_Entries; ///< entry k + 1 in m_Entries[k]
};

/// The dialog run modally: 1 after OK (the members as entered), 2 after Cancel.
using SheetUnitInputDialogFn = int (*)(unsigned userID,
                                       const std::string& label,
                                       SheetUnitDlgMembers* members);

} // namespace vq4
