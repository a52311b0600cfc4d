// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Allocation of the engine's packed records so that their float arrays lie on 4-byte boundaries:
/// the stream and species records hold an odd number of int16 before their floats, so they are
/// placed 2 bytes after an aligned address. Unit operations pass those arrays on as float
/// pointers. Private to the engine.
#pragma once

#include "engine/records.h"
#include "engine/utilities.h"

#include <cstddef>

namespace tav {

/// Bytes after an aligned address at which a record of type T starts.
template <class T>
inline constexpr std::size_t recordShift = 0;
template <>
inline constexpr std::size_t recordShift<SBUFFER> = 2;
template <>
inline constexpr std::size_t recordShift<ELEB> = 2;

/// A zero-filled record from dmalloc, placed by recordShift; null when the allocation failed (then
/// reported by dmalloc).
template <class T>
T* allocateRecord()
{
    char* raw = static_cast<char*>(dmalloc(unsigned(sizeof(T) + recordShift<T>)));
    return raw ? reinterpret_cast<T*>(raw + recordShift<T>) : nullptr;
}

/// Frees a record of allocateRecord (null is ignored).
template <class T>
void freeRecord(T* record)
{
    if (record)
        dfree(reinterpret_cast<char*>(record) - recordShift<T>);
}

} // namespace tav
