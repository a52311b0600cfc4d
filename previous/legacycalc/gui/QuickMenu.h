// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's quick menus: pop-up menus whose items are numbered messages of a keyed
/// message file of the system folder.
#pragma once

namespace vq4 {

/// Shows the menu of the messages from `firstKey` on (a leading '@' is dropped) of the message
/// file `file` at the character cell (row, column) (16 and 8 pixels, in the main window), the
/// item `defaultItem` shown as default (-1 for none); the bare title key goes to the status
/// line. The 0-based position of the chosen item, or -1 (also without an application). The
/// sixth argument is not used.
int doQuickMenu(const char* file,
                const char* firstKey,
                const char* titleKey,
                int row,
                int column,
                int,
                int defaultItem);

} // namespace vq4
