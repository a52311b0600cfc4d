// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The library's tracked allocator: zero-filled blocks with an 8-byte header, listed so that all
/// of them can be released at once.
#include "compdb/ppx/ppxfiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ppx {

namespace {

constexpr std::size_t HeaderBytes = 8;

std::vector<unsigned char*>& blocks()
{
    static std::vector<unsigned char*> list = [] {
        std::vector<unsigned char*> v;
        v.reserve(10);
        return v;
    }();
    return list;
}

} // namespace

void* Alloc_Mem(int size)
{
    if (size <= 0)
        return nullptr;
    auto* raw =
        static_cast<unsigned char*>(std::calloc(1, HeaderBytes + static_cast<size_t>(size)));
    if (!raw)
        return nullptr;
    const auto size16 = static_cast<std::uint16_t>(size);
    std::memcpy(raw, &size16, sizeof size16);
    blocks().push_back(raw);
    return raw + HeaderBytes;
}

void* dmalloc(int size)
{
    return size == 0 ? nullptr : Alloc_Mem(size);
}

void dfree(void* p)
{
    if (!p)
        return;
    auto* raw = static_cast<unsigned char*>(p) - HeaderBytes;
    auto& list = blocks();
    const auto it = std::find(list.begin(), list.end(), raw);
    if (it == list.end())
        return; // not a block of this allocator
    list.erase(it);
    std::free(raw);
}

void CleanupDynamicMemory()
{
    for (unsigned char* raw : blocks())
        std::free(raw);
    blocks().clear();
    blocks().shrink_to_fit();
}

} // namespace ppx
