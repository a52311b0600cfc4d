// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the membrane module's input dialog: the calculation type and the texts of keys
/// 2 to 31 as their fields show them (in the user's units), which the plug-in fills from the
/// unit's data and takes back after OK; the dialog itself lives in the plug-in's window library.
#pragma once

#include <array>
#include <string>

namespace vq4 {

struct MembraneDlgMembers
{
    int m_CalcType = 0;
    std::array<std::string, 30> m_Texts; ///< key k in m_Texts[k - 2]
};

/// The dialog run modally: 1 after OK (the members as entered), 2 after Cancel.
using MembraneInputDialogFn = int (*)(unsigned userID,
                                      const std::string& label,
                                      MembraneDlgMembers* members);

} // namespace vq4
