// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The version record of the shared resource library: the product's name, version and copyright
/// text, which the programs of both generations read from this library's file, so that one file
/// carries the product's version.
#include <cstring>

namespace {

struct VersionString
{
    const char* key;
    const char* value;
};

// The US English, Unicode string table (language 1033, code page 1200).
constexpr const char* StringTable = "\\StringFileInfo\\040904b0\\";

constexpr VersionString Strings[] = {
    {"ProductName", "Tavrino"},
    {"ProductVersion", "5, 6, 4, 846"},
    {"LegalCopyright", "Copyright (C) Morvelle"},
};

} // namespace

/// The value under a sub-block of the version record ("\StringFileInfo\040904b0\ProductName"),
/// or null for a sub-block the record does not hold. Looked up by name by the readers of the
/// product version, as a version resource is read from a library's file.
extern "C" __attribute__((visibility("default"))) const char*
tav_version_value(const char* subBlock)
{
    if (!subBlock)
        return nullptr;
    const std::size_t prefix = std::strlen(StringTable);
    if (std::strncmp(subBlock, StringTable, prefix) != 0)
        return nullptr;
    for (const VersionString& s : Strings)
        if (std::strcmp(subBlock + prefix, s.key) == 0)
            return s.value;
    return nullptr;
}
