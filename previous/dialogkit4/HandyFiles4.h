// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The definitions file of the popup list of lookup tables: one entry a line, the access ("RO"
/// shown read-only, "RW" opened in the text editor), the table's file name and its description.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

struct HandyFileEntry
{
    int access = 0; ///< 0 read-only, 2 read-write
    std::string file;
    std::string description;
};

/// Reads the definitions from a file's text. Empty lines are skipped; false at the first line
/// whose access field does not start in the first column, is not exactly "RO" or "RW", or that
/// lacks a file name or a description (entries then holds the lines before it).
bool ParseHandyDefinitions(const std::string& text, std::vector<HandyFileEntry>& entries);

/// Whether a table opens read-only: an "RO" entry, or an "RW" table inside the system folder
/// (systemPrefix shorter than the path and a prefix of it) for a user below authority 5.
bool HandyTableReadOnly(const HandyFileEntry& entry,
                        const std::string& fullPath,
                        const std::string& systemPrefix,
                        int authority);

} // namespace vq4
