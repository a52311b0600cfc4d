// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's keyword forms: the fixed table of keywords and the generated input
/// dialogs that edit a caller's record for them, and the items of its quick menus read from a
/// keyed message file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vq4 {

/// A generated input dialog: shows the record of the item `id` with the access mode (0
/// read-only, 2 editable) and returns 1 when the user confirmed.
using SSFormDialog = int (*)(void* record, int id, unsigned accessMode);

/// One entry of the keyword form table: the keyword, the name of its dialog entry point, the
/// entry point (null until the library of generated dialogs has bound it) and the size in bytes
/// of the record its dialog edits (0 for the two without a test entry, whose size is not fixed).
struct SSFormEntry
{
    const char* keyword;
    const char* entry;
    SSFormDialog dialog;
    std::size_t recordSize;
};

/// The keyword form table in table order (167 entries).
const std::vector<SSFormEntry>& ssFormTable();
/// Binds the dialog entry point of that name (for example "DoFLASDlg"); null unbinds it. False
/// when no keyword of the table has that entry name.
bool SetSSFormDialog(const char* entry, SSFormDialog dialog);

/// Runs the input dialog of the keyword (exact comparison, first match in table order) over the
/// record, read-only when `readOnly` is not 0, else editable. 1 when the dialog returned 1, else 0.
/// An unknown keyword shows "Missing DoSSForm Name: %s"; a keyword whose generated dialog is
/// not bound shows that the dialog is not available; both return 0 with the record untouched.
int Do_SS_Form(const char* keyword, void* record, int id, int readOnly);

/// The items of a quick menu in the text of a keyed message file: from the key `firstKey` (a
/// leading '@' is dropped; two characters of prefix, then the first item number) on, one item
/// per consecutive number ("%02u"), each the text one character after its key up to the line
/// end; the items stand in ascending order and the menu ends at the first missing number.
std::vector<std::string> quickMenuItems(const std::string& text, const char* firstKey);

} // namespace vq4
