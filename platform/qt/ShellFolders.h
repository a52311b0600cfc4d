// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shell's folder browser: the user picks a folder of the file system in a dialog, which
/// gives back an item list that is then turned into the folder's path.
#pragma once

#include <memory>
#include <string>

class QWidget;

namespace tav {

/// Only folders of the file system can be chosen (no virtual folders).
inline constexpr unsigned BIF_RETURNONLYFSDIRS = 0x0001;
/// Only ancestors that are folders of the file system can be chosen.
inline constexpr unsigned BIF_RETURNFSANCESTORS = 0x0008;

/// What the folder browser shows: its owner window, its title and its flags.
struct BROWSEINFO
{
    QWidget* hwndOwner = nullptr;
    std::string lpszTitle;
    unsigned ulFlags = 0;
};

/// The folder chosen in the browser. Freed with its owner (the shell's allocator).
struct ITEMIDLIST
{
    std::string path;
};

/// Shows the folder browser; null when the user cancels.
std::unique_ptr<ITEMIDLIST> SHBrowseForFolder(const BROWSEINFO& info);
/// The file-system path of a chosen folder; false (path empty) when there is none.
bool SHGetPathFromIDList(const ITEMIDLIST* item, std::string& path);

} // namespace tav
