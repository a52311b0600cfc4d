// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Private-profile (ini) files: "[Section]" lines and "Key=Value" lines, sections and keys compared
/// without regard to case. A file named without a folder lies in the Windows directory stand-in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav::profile {

/// The path a profile name stands for (a bare name is taken from the Windows directory).
std::string profilePath(std::string_view file);

/// A value, or nothing when the file, section or key is missing. Surrounding blanks are dropped,
/// and one pair of matching quotes around the whole value.
std::optional<std::string>
getString(std::string_view file, std::string_view section, std::string_view key);

/// A value or the default.
std::string getString(std::string_view file,
                      std::string_view section,
                      std::string_view key,
                      std::string_view defaultValue);

/// An integer value: the leading decimal digits (with an optional sign) of the value; the default
/// when the key is missing, 0 when the value does not start with a number. A number beyond the
/// range of int gives the nearest end of the range, with a line in the message window.
int getInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue);

/// What keeps a file from being read as a settings file: a NUL byte or another control
/// character (tab, line ends and the end-of-file mark aside), which no settings file holds and
/// a rewrite would not keep, or a line that is no blank line, comment, section name or key and
/// value within a section (a key's name, and a section's, is UTF-8 text). "" for a settings file
/// or a missing one; else the reason, naming the file and the byte or line.
std::string fault(std::string_view file);

/// Writes a value, creating the file and the section; the rest of the file is kept as it stands.
/// A file holding a control byte that no settings file holds (fault's first reason) is left
/// byte for byte, and false answered, by this and by every writer below.
bool writeString(std::string_view file,
                 std::string_view section,
                 std::string_view key,
                 std::string_view value);

/// Deletes one key; true when it is gone afterwards.
bool deleteKey(std::string_view file, std::string_view section, std::string_view key);

/// Deletes a whole section.
bool deleteSection(std::string_view file, std::string_view section);

/// Section names in file order.
std::vector<std::string> sections(std::string_view file);

/// Key names of a section in file order.
std::vector<std::string> keys(std::string_view file, std::string_view section);

/// Holds the writes of the files named while it lives: what is written to them is kept in
/// memory, where every reader of this program finds it, and the files on the disk stay as they
/// are, byte for byte. A program looking at a job it must leave as it found it (one that does
/// not open whole) so writes nothing into it, however it ends.
class HeldWrites
{
public:
    explicit HeldWrites(const std::vector<std::string>& files);
    /// Drops what was held: the files stay as they were.
    ~HeldWrites();
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;
    /// Writes what was held into the files (a file whose bytes are those already is not written
    /// again) and holds no more; false when a file could not be written.
    bool write();

private:
    std::vector<std::string> m_keys;
};

} // namespace tav::profile
