// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Help files of the Windows help format written by the tests: the file header, the internal
/// directory and the context map with chosen context numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vq4::test {

/// A help file of the Windows help format: file header, the internal directory as a B-tree of
/// one or two levels, and the context map with the given numbers.
inline std::string
helpFile(const std::vector<std::uint32_t>& contexts, bool withMap, bool twoLevels)
{
    std::string f;
    const auto u16 = [&f](std::uint32_t v) {
        f += char(v & 0xFF);
        f += char((v >> 8) & 0xFF);
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const std::uint32_t pageSize = 64;
    const std::uint32_t directory = 16;
    const std::uint32_t pagesAt = directory + 9 + 38;
    const std::uint32_t pages = twoLevels ? 2 : 1;
    const std::uint32_t mapAt = pagesAt + pages * pageSize;
    u32(0x00035F3F);
    u32(directory);
    u32(0xFFFFFFFF);
    u32(0);            // file size, not read
    f.append(9, '\0'); // internal file header of the directory
    u16(0x293B);       // tree header
    u16(0x0402);
    u16(pageSize);
    f.append("z4\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    u16(0);
    u16(0);
    u16(twoLevels ? 1 : 0); // root page
    u16(0xFFFF);
    u16(pages);
    u16(twoLevels ? 2 : 1);
    u32(2);
    const auto pad = [&f, pagesAt, pageSize](std::uint32_t page) {
        f.resize(pagesAt + (page + 1) * pageSize, '\0');
    };
    // Leaf page 0: "|CONTEXT" then, when wanted, "|CTXOMAP".
    u16(0);
    u16(withMap ? 2 : 1);
    u16(0xFFFF);
    u16(0xFFFF);
    f.append("|CONTEXT", 9);
    u32(mapAt + 100);
    if (withMap) {
        f.append("|CTXOMAP", 9);
        u32(mapAt);
    }
    pad(0);
    if (twoLevels) {
        // Index page 1: leftmost child 0, one key after the map's name.
        u16(0);
        u16(1);
        u16(0);
        f.append("|SYSTEM", 8);
        u16(0);
        pad(1);
    }
    f.append(9, '\0'); // the context map's internal file header
    u16(static_cast<std::uint32_t>(contexts.size()));
    for (const std::uint32_t c : contexts) {
        u32(c);
        u32(0x1234);
    }
    return f;
}

} // namespace vq4::test
