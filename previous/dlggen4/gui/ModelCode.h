// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The model codes of the K-value and enthalpy option records: the code is the position of the
/// model's name in a fixed table, the empty entry standing for an added (plug-in) model.
#pragma once

#include <cstddef>
#include <string>

namespace vq4 {

struct ModelCodeTable
{
    const char* const* names;
    std::size_t count;
    short addedCode; ///< the empty entry: an added model, or no choice
};

/// The 36 K-value models and the 14 enthalpy models of the records.
const ModelCodeTable& KModelCodes();
const ModelCodeTable& HModelCodes();

/// The name shown for a record's code: a code outside the table counts as 0; the added entry
/// shows the job's current model (`current`).
std::string ModelNameOfCode(const ModelCodeTable& table, int code, const std::string& current);
/// The code stored for a name: the first position from 1 whose name equals it byte for byte
/// (so "SRK" is 3, never 0); the added code when none does.
short ModelCodeOfName(const ModelCodeTable& table, const std::string& name);

/// The record's int16 at `offset` and back (little-endian, as the record files hold it).
short RecordShort(const void* record, unsigned offset);
void PutRecordShort(void* record, unsigned offset, short value);

} // namespace vq4
