// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Menu forms and the entry points that run a form document by name or path.
#pragma once

/// Runs the menu form `menuName` (without extension) modally and returns the choice its buttons
/// left in variable 8606 (-1 for none). The other arguments are accepted and not used.
int doQuickMenu(const char* catalogue, const char* key, const char* menuName, int, int, int, int);
/// The same with a modeless frame; -1 when a modeless form is already open.
int doModelessMenu(
    const char* catalogue, const char* key, const char* menuName, int, int, int, int);
/// Opens a form document modally without a loop of its own; 1 when it was handed to the frame.
int ModalMy(const char* path);
/// Opens a form document modelessly and returns when it has closed (or was refused); 1 when it was
/// handed to the frame.
int ModelessMy(const char* path);
/// Opens a form document for layout; 0, as this program has no form designer.
int ViewDocMy(const char* path);

namespace tav {

/// Readies the answer variable 8606 for an input form opened by path or name: a negative answer
/// left by an earlier menu (which presets -1) or view-only form would open the form read-only, so
/// it is reset to 0.
void clearStaleAnswer();

} // namespace tav
