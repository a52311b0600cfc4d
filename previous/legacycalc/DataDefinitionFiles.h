// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data-definition files: the dictionary of a unit operation's variables and the controls of its
/// input window, read into a flat field table that tells the report writers which variable each
/// data-bearing control shows, its label, its engineering-unit class, how its value is
/// represented and whether the user must fill it.
#pragma once

namespace vq4 {

/// The most fields a data-definition file describes.
inline constexpr int DdfMaxFields = 250;
/// Characters of a field's label, its terminator included.
inline constexpr int DdfLabelSize = 30;

/// The field table that ReadDDF fills, one element per field in window order. The caller
/// allocates and zeroes it; the first identifier 0 ends the list.
#pragma pack(push, 1)
struct DDF_TABLE
{
    char label[DdfMaxFields][DdfLabelSize]; ///< terminated, at most 29 characters of text
    short unitClass[DdfMaxFields];          ///< engineering-unit class 1 to 42, 0 for none
    short kind[DdfMaxFields];               ///< 0 real number, 1 integer or choice, 2 yes/no
    short reserved1[DdfMaxFields];          ///< not filled by the reader
    short id[DdfMaxFields];                 ///< the variable's identifier; 0 marks an unused slot
    short needed[DdfMaxFields];             ///< 1 when the variable must be entered
    short reserved2[DdfMaxFields];          ///< not filled by the reader
};
#pragma pack(pop)
static_assert(sizeof(DDF_TABLE) == DdfMaxFields * (DdfLabelSize + 6 * 2));

/// Reads the data-definition file `name` (a unit-operation type code or a report block name,
/// found as a user, pool or system file) into the table. A file that cannot be found, or a line
/// whose section keyword is not known, is reported in a message box and ends the reading; the
/// table keeps what was stored before.
void ReadDDF(const char* name, DDF_TABLE* table);

} // namespace vq4
