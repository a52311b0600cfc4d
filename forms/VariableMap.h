// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Form variable maps: the data-item dictionary read from a ".map" file, loading the fields of the
/// caller's record into the form variables, and writing the confirmed values back.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

/// One entry of the data-item dictionary; zero-initialised when created.
struct DataItem
{
    char name[40];  ///< the item's name (39 characters and a terminator)
    short number;   ///< item number; 0 while the item is undefined
    short type;     ///< data type code: 1 INT, 2 LONG, 3 FLOAT, 4 DOUBLE, 5 STRING (0 none)
    short length;   ///< the field's length in bytes
    short quantity; ///< engineering quantity code (0 none)
    short offset;   ///< the field's byte offset in the record
    short kind;     ///< variable kind: 1 LONG, 2 DOUBLE, 3 STRING, 4 BOOL, 5 DWORD
    short bias;     ///< subtracted when loading, added when writing back
};

/// Writes every item's variable back into the record, counts the changed fields with the engine's
/// form-change counter and empties the dictionary. A map that was reported faulty writes nothing.
void Save_SS_Data();
/// Empties the dictionary without writing the record.
void Cancel_SS_Data();

namespace tav {

inline constexpr int MapMaxItems = 1000;       ///< slots of the dictionary
inline constexpr int MapMaxLineLength = 83;    ///< longest line of a map
inline constexpr int MapMaxRecordSize = 32767; ///< largest record a map can describe

/// Reads an open map file (named mapName in messages) into the dictionary and loads the record's
/// fields into the form variables. Problems are reported in message boxes and parsing goes on; a
/// map with any problem is marked faulty: its fields are loaded but nothing is ever written into
/// the record. Items that would lie past the record's recordSize bytes are refused (reported with
/// the map's name and line) and neither read nor written.
void loadVariableMap(std::FILE* map,
                     const std::string& mapName,
                     void* record,
                     std::size_t recordSize = MapMaxRecordSize);

/// Items declared by the running form's map (0 when no form runs).
int formItemCount();
/// Entry k (1 to formItemCount()).
const DataItem& formItem(int k);
/// True when the running form's map reported a problem.
bool formMapFaulty();

/// Quantity lookups of the map's words (0 when the word is none of them; case ignored).
short mapQuantityCode(const char* word);
short mapTypeCode(const char* word);
short mapKindCode(const char* word);

} // namespace tav
