// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Readers of the names a library file exports: the export table of a 32-bit Windows library
/// (PE32), in the function order of the table, and the dynamic symbol table of an ELF shared
/// library, in table order. Both read the file themselves and stop with an error flag rather than
/// read outside it.
#pragma once

#include <string>
#include <vector>

/// Exported names of a PE32 library file.
class CDllExportList
{
public:
    explicit CDllExportList(const std::string& file);

    std::vector<std::string> m_vNames; ///< names in the function order of the export table
    bool m_bError = false;             ///< reading stopped at a failure ("file error", "memory
                                       ///< allocation error", or a file that is not PE32)
};

/// Defined function and data symbols of an ELF shared library's dynamic symbol table, in table
/// order (32- and 64-bit, little-endian).
class CElfExportList
{
public:
    explicit CElfExportList(const std::string& file);

    std::vector<std::string> m_vNames;
    bool m_bError = false;
};
