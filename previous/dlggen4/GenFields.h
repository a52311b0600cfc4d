// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fields of a generated record dialog: where each lies in the caller's record, how it is
/// stored, and how it travels to the text or choice of its control and back. One table of these
/// describes a record; the dialog modules only add their templates.
#pragma once

#include <string>

namespace vq4 {

/// How a field is stored in the record (little-endian, packed, at any even offset).
enum class GenStore
{
    Float,  ///< 4-byte IEEE float
    Double, ///< 8-byte IEEE double
    Int16,  ///< 16-bit unsigned integer
    Byte,   ///< one byte (a flag or a choice)
    Chars,  ///< a character field of `chars` bytes, not necessarily terminated
};

/// How a field travels to its control.
enum class GenTransfer
{
    Text,        ///< a quantity in an edit, in the user's unit, with the field's format
    IntText,     ///< a whole number in an edit, with the field's format
    Index,       ///< the selected item of a list or radio group (-1: none)
    IndexPlus1,  ///< the same, the record holding the index plus 1 (0: none)
    IndexMinus1, ///< the same, the record holding the index minus 1 (a list from code -1)
    Check,       ///< a check box: 1 when the field is not 0
    String,      ///< the characters of a character field
};

/// The typed control an edit or list is subclassed as.
enum class GenControl
{
    Plain,       ///< no typed control (a list, radio group or check box, or a bare edit)
    Float,       ///< NkFloatEdit of the field's quantity
    Int,         ///< NkIntEdit
    PosFloat,    ///< NkPosFloatEdit: 0 to the largest float
    Fraction,    ///< NkFractionEdit: 0 to 1
    FRange,      ///< NkFRangeEdit: low to high
    IRange,      ///< NkIRangeEdit: low to high
    Temperature, ///< NkTemperatureEdit
    Pressure,    ///< NkPressureEdit
    Components,  ///< CompPosComboBox on the job's component list
    Species,     ///< CompPosComboBox on the job's electrolyte species list
};

struct GenField
{
    unsigned offset;
    GenStore store;
    GenTransfer transfer;
    int controlId;
    const char* format = nullptr;
    int quantity = 0; ///< engineering-unit quantity code (0: shown as stored)
    GenControl control = GenControl::Plain;
    double low = 0;
    double high = 0;    ///< of a character field: the most characters its edit takes (0: any)
    unsigned chars = 0; ///< the length of a character field
};

/// The member a field is exchanged through: a text for edits, a choice for the rest.
struct GenValue
{
    std::string text;
    int choice = -1;
};

/// The value member of the field, made from the record (before the dialog opens). A number the
/// record does not hold (not finite: a result of a unit whose calculation failed) is the text
/// "not calculated", which is stored back as not a number.
void LoadGenField(const void* record, const GenField& field, GenValue& value);
/// The record's field, made from the value member (after OK); no other byte is written.
void StoreGenField(void* record, const GenField& field, const GenValue& value);

} // namespace vq4
