// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The popup list of lookup tables: the tables of the definitions file, one of which the user
/// picks to see read-only or to open in the text editor.
#pragma once

namespace vq4 {

/// Reads the definitions file, lets the user choose a table and shows or opens it. A missing or
/// invalid definitions file and a missing table are reported by name, and nothing is opened;
/// while the list runs, a second call only beeps.
void PopupHandyFiles();

} // namespace vq4
