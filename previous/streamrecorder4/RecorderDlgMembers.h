// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the stream recorder's and the time delay's input dialogs, which the plug-ins
/// fill from the unit's data and take back after OK; the dialogs live in the recorder's window
/// library.
#pragma once

#include <string>

namespace vq4 {

struct RecorderDlgMembers
{
    std::string m_Frequency; ///< passes per recorded set, as typed
    std::string m_TimeStep;  ///< the time a set stands for, in the user's units
    int m_Keep = 0;
};

struct DelayDlgMembers
{
    std::string m_Delay; ///< the dead time, in the user's units
    int m_Keep = 0;
};

/// The dialogs run modally: 1 after OK (the members as entered), 2 after Cancel.
using RecorderInputDialogFn = int (*)(unsigned userID,
                                      const std::string& label,
                                      RecorderDlgMembers* members);
using DelayInputDialogFn = int (*)(unsigned userID,
                                   const std::string& label,
                                   DelayDlgMembers* members);

} // namespace vq4
