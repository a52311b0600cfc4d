// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The table that maps the previous generation's unit icons and equipment categories onto the
/// current generation's symbol files, with its three searches.
#pragma once

#include <string>

/// One row: the four-character equipment category, the old icon's name and number, the current
/// category, the symbol file (a bare name in the "Symbols" folder) and its inlet and outlet pin
/// counts. The counts start at the built-in values; the symbol-file check puts the pin counts of
/// the loaded files in their place.
struct UnitOpSymbolRow
{
    const char* m_code;
    const char* m_iconName;
    unsigned m_iconNumber;
    const char* m_category;
    const char* m_symbolFile;
    unsigned m_inlets;
    unsigned m_outlets;
};

/// The 159 rows in their fixed order; the last one ("VQ5G", io13uop.sym) is never found by code.
UnitOpSymbolRow* UnitOpSymbolTable();
inline constexpr int UnitOpSymbolTableSize = 159;
/// Puts the built-in pin counts back (for tests that start from them).
void ResetUnitOpSymbolTableCounts();

/// The file of the first row of that old icon name (case counts) and number; 1 when found.
int FindVQ5UnitOpSymbolByVQ4Name(std::string& file,
                                 const std::string& iconName,
                                 unsigned iconNumber);
/// The first row of the code (rows 0 to 157) with at least the inlets and outlets gives the file,
/// and category := the file; a code without such a row gives "io13uop.sym" and the category of
/// its last row. 0 for a code no row has.
int FindVQ5UnitOpSymbolByCategory(std::string& file,
                                  std::string& category,
                                  const std::string& code,
                                  unsigned inlets,
                                  unsigned outlets);
/// The category of the first row whose code occurs within the given code; 0 and name unchanged
/// when none does.
int FindSymbolCategoryInCode(const std::string& code, std::string& name);
