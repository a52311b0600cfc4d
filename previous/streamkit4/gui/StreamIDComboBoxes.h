// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Combo boxes of stream variables: the quantities of a stream id table (each with the user's
/// unit of its kind) followed by the job's components, answering the selection messages with
/// ids instead of list positions.
#pragma once

#include "previous/dialogkit4/gui/Combos4.h"

namespace vq4 {

/// The selection messages the boxes answer.
enum StreamIDComboMessage : unsigned
{
    CB_GETCURSEL = 0x0147,
    CB_SETCURSEL = 0x014E,
};

/// The settable quantities of a stream (5 rows), then the job's components.
class StreamDataIDComboBox : public NkComboBox
{
public:
    StreamDataIDComboBox();
    /// Empties the list and fills it again with the table rows and the components.
    void InitContents() override;
    /// The id of the selected entry, or the list's own negative answer when none is selected.
    long OnGetCurSel(unsigned long wParam, long lParam);
    /// Selects the entry of the id (wParam); the list's own answer (-1 when there is none).
    long OnSetCurSel(unsigned long wParam, long lParam);
    /// The message map: CB_GETCURSEL and CB_SETCURSEL; 0 for any other message.
    long SendMessage(unsigned message, unsigned long wParam, long lParam);
};

/// The readable quantities of a stream (54 rows), then the job's components.
class StreamValueIDComboBox : public NkComboBox
{
public:
    StreamValueIDComboBox();
    void InitContents() override;
    long OnGetCurSel(unsigned long wParam, long lParam);
    long OnSetCurSel(unsigned long wParam, long lParam);
    long SendMessage(unsigned message, unsigned long wParam, long lParam);
};

} // namespace vq4
