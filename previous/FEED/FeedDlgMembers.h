// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the feed point's input dialog, which the plug-in fills from the unit's data and
/// takes back after OK; the dialog itself lives in the plug-in's window library.
#pragma once

#include <string>

namespace vq4 {

struct FeedDlgMembers
{
    int m_ImportFlag = 0;
    int m_SkipWarnings = 0;
    std::string m_WorkFolder;
    std::string m_JobName;
    std::string m_CaseName;
    std::string m_StreamID; ///< the source stream's user id as typed
};

/// The dialog run modally: 1 after OK (the members as entered), 2 after Cancel.
using FeedInputDialogFn = int (*)(unsigned userID,
                                  const std::string& label,
                                  FeedDlgMembers* members);

} // namespace vq4
