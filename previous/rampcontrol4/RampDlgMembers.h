// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the ramp controller's input dialog, which the plug-in fills from the unit's
/// data (the schedule as texts in the user's units) and takes back after OK; the dialog lives in
/// the ramp controller's window library.
#pragma once

#include <string>

namespace vq4 {

struct RampDlgMembers
{
    int m_Mode = 0;          ///< 0 disabled, 1 a stream, 2 a unit operation
    unsigned m_RecID = 0;    ///< the controlled object's record id
    unsigned m_Variable = 0; ///< stream-data id, or the unit's variable
    int m_Units = 0;         ///< a unit variable's unit class
    std::string m_Times[20];
    std::string m_Values[20];
};

/// Runs the dialog modally: 1 after OK (the members as entered), 2 after Cancel.
using RampInputDialogFn = int (*)(unsigned userID,
                                  const std::string& label,
                                  RampDlgMembers* members);

} // namespace vq4
