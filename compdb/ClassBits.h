// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component classes (sixteen chemical classes held as bits in four bytes) and the process-wide
/// class filter and database access word of the component database library.
#pragma once

/// Number of bytes of a class set: 4.
int GetClassBitsSize();

/// Number of named classes: 16.
int GetClassNamesCount();

/// Name of class 0 to 15 ("Miscellaneous" ... "Thermal Fluids"); an empty text for other numbers.
const char* GetClassNameA(int classNo);

/// Copies @p length bytes (at most 4) of the current class filter to @p dest.
void GetClassBits(unsigned char* dest, int length);

/// Copies @p length bytes (at most 4) from @p src into the current class filter.
void SetClassBits(const unsigned char* src, int length);

/// The access word as stored; 0 means that every database takes part in lookups.
unsigned GetAccessCOMPDB();

/// The access word, or 0xFFFFFFFF (every database admitted) when it is 0. Bit (1 << level) admits
/// the database of that directory level: 0x08 user, 0x20 pool, 0x40 system.
unsigned GetAccessCOMPDBFlags();

/// Stores a new access word and returns the previous one.
unsigned SetAccessCOMPDB(unsigned flags);
