// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small text helpers shared by every layer.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace tav {

/// Whether two texts are equal when letter case is ignored (file names, keys, yes/no words).
inline bool iequals(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// Compares two texts byte by byte, as unsigned characters (the multibyte comparison of the
/// single-byte code pages that the system's files are written in): below 0, 0 or above 0.
inline int _mbscmp(const unsigned char* a, const unsigned char* b)
{
    return std::strcmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b));
}

} // namespace tav
