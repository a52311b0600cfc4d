// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The context lookup in a help file: file header, internal directory (a B-tree of internal file
/// names), and the context map. Every read is checked against the file's size and the page buffer,
/// so a damaged file gives an answer, never a read outside it.
#include "previous/basekit4/HelpContext4.h"

#include "platform/Files.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vq4 {

namespace {

constexpr std::string_view ContextMapName = "|CTXOMAP";
constexpr std::size_t FileHeaderSize = 16;
constexpr std::size_t InternalHeaderSize = 9;
constexpr std::size_t TreeHeaderSize = 38;

/// Little-endian reads within a byte range; ok goes false on the first read past its end.
class Bytes
{
public:
    Bytes(const std::string& data, std::size_t begin, std::size_t end)
        : m_data(data)
        , m_begin(begin)
        , m_end(std::min(end, data.size()))
    {}

    bool ok() const { return m_ok; }

    std::uint32_t u32(std::size_t at) { return static_cast<std::uint32_t>(get(at, 4)); }
    std::uint16_t u16(std::size_t at) { return static_cast<std::uint16_t>(get(at, 2)); }
    std::int16_t s16(std::size_t at) { return static_cast<std::int16_t>(u16(at)); }

    /// The zero-terminated text at an offset, within the range.
    std::string_view text(std::size_t at)
    {
        const std::size_t from = m_begin + at;
        if (from >= m_end) {
            m_ok = false;
            return {};
        }
        const void* zero = std::memchr(m_data.data() + from, 0, m_end - from);
        if (!zero) {
            m_ok = false;
            return {};
        }
        return std::string_view(m_data.data() + from,
                                static_cast<const char*>(zero) - (m_data.data() + from));
    }

private:
    std::uint64_t get(std::size_t at, std::size_t width)
    {
        const std::size_t from = m_begin + at;
        if (!m_ok || from < m_begin || from + width > m_end) {
            m_ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < width; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(m_data[from + i])) << (8 * i);
        return v;
    }

    const std::string& m_data;
    std::size_t m_begin;
    std::size_t m_end;
    bool m_ok = true;
};

} // namespace

int FindHelpContext(const std::string& helpFile, unsigned long context)
{
    if (!tav::fileExists(helpFile))
        return 1;
    std::string file;
    if (!tav::readFile(helpFile, file))
        return 2;

    Bytes header(file, 0, file.size());
    const std::size_t directory = header.u32(4);
    if (!header.ok() || file.size() < FileHeaderSize)
        return 3;
    const std::size_t treeStart = directory + InternalHeaderSize;
    Bytes tree(file, treeStart, treeStart + TreeHeaderSize);
    const std::size_t pageSize = tree.u16(4);
    const std::size_t rootPage = tree.u16(26);
    const std::size_t totalPages = tree.u16(30);
    const int levels = tree.s16(32);
    if (!tree.ok() || pageSize < 8)
        return 3;
    const std::size_t pages = treeStart + TreeHeaderSize;

    // Down the index levels to the leaf that would hold the context map's name.
    std::size_t page = rootPage;
    if (totalPages > 1) {
        for (int level = 1; level < levels; ++level) {
            Bytes index(file, pages + page * pageSize, pages + (page + 1) * pageSize);
            const int count = index.s16(2);
            std::size_t child = index.u16(4);
            std::size_t at = 6;
            for (int i = 0; i < count && index.ok(); ++i) {
                const std::string_view key = index.text(at);
                if (!index.ok() || !(key < ContextMapName))
                    break;
                at += key.size() + 1;
                child = index.u16(at);
                at += 2;
            }
            if (!index.ok())
                return 3;
            page = child;
        }
    }

    Bytes leaf(file, pages + page * pageSize, pages + (page + 1) * pageSize);
    const int count = leaf.s16(2);
    std::size_t at = 8;
    std::size_t mapOffset = 0;
    bool found = false;
    for (int i = 0; i < count && leaf.ok(); ++i) {
        const std::string_view name = leaf.text(at);
        at += name.size() + 1;
        const std::size_t offset = leaf.u32(at);
        at += 4;
        if (leaf.ok() && name == ContextMapName) {
            mapOffset = offset;
            found = true;
            break;
        }
    }
    if (!found)
        return 3;

    Bytes map(file, mapOffset + InternalHeaderSize, file.size());
    const int entries = map.s16(0);
    if (!map.ok())
        return 3;
    if (entries <= 0)
        return 4;
    for (int i = 0; i < entries; ++i) {
        const std::uint32_t number = map.u32(2 + 8 * static_cast<std::size_t>(i));
        if (!map.ok())
            return 5;
        if (number == context)
            return 0;
    }
    return 5;
}

} // namespace vq4
