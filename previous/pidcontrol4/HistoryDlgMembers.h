// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the history-plot dialogs of the PID controller and the control valve, which
/// the plug-ins fill from the unit's plot settings and take back after OK; the dialogs live in
/// the PID controller's window library.
#pragma once

#include <string>

namespace vq4 {

struct HistoryDlgMembers
{
    std::string m_Frequency = "1"; ///< plot every n-th record, as typed
    std::string m_YMin;            ///< the y-axis limits, as typed
    std::string m_YMax = "1";
    int m_Flags[5] = {}; ///< the five check boxes
};

/// Which dialog: the PID controller's (135 "PID Controller History") or the valve's (131
/// "Control Valve History").
enum HistoryDlgKind : int
{
    PIDHistoryDlg = 0,
    ValveHistoryDlg = 1,
};

/// Runs the dialog modally: 1 after OK (the members as entered), 2 after Cancel.
using HistoryInputDialogFn = int (*)(int kind,
                                     unsigned userID,
                                     const std::string& label,
                                     HistoryDlgMembers* members);

} // namespace vq4
