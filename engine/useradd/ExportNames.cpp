// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Export-name readers of library files.
#include "engine/useradd/ExportNames.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

struct ReadError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::vector<unsigned char> readWhole(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ReadError("file error");
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        throw ReadError("file error");
    in.seekg(0, std::ios::beg);
    std::vector<unsigned char> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        throw ReadError("memory allocation error");
    }
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size) || in.gcount() != size)
        throw ReadError("file error");
    return bytes;
}

/// Bounds-checked little-endian access to the file's bytes.
class Bytes
{
public:
    explicit Bytes(const std::vector<unsigned char>& b)
        : m_b(b)
    {}
    std::uint64_t get(std::uint64_t at, int width) const
    {
        if (at > m_b.size() || static_cast<std::uint64_t>(width) > m_b.size() - at)
            throw ReadError("file error");
        std::uint64_t v = 0;
        for (int k = width - 1; k >= 0; --k)
            v = (v << 8) | m_b[static_cast<std::size_t>(at) + static_cast<std::size_t>(k)];
        return v;
    }
    std::uint32_t u32(std::uint64_t at) const { return static_cast<std::uint32_t>(get(at, 4)); }
    std::uint16_t u16(std::uint64_t at) const { return static_cast<std::uint16_t>(get(at, 2)); }
    /// The zero-terminated text at `at`, which must end inside the file.
    std::string text(std::uint64_t at) const
    {
        if (at >= m_b.size())
            throw ReadError("file error");
        const auto* start = m_b.data() + at;
        const auto* end = static_cast<const unsigned char*>(std::memchr(start, 0, m_b.size() - at));
        if (!end)
            throw ReadError("file error");
        return std::string(reinterpret_cast<const char*>(start),
                           static_cast<std::size_t>(end - start));
    }
    std::size_t size() const { return m_b.size(); }

private:
    const std::vector<unsigned char>& m_b;
};

} // namespace

CDllExportList::CDllExportList(const std::string& file)
{
    try {
        const std::vector<unsigned char> buffer = readWhole(file);
        const Bytes b(buffer);
        const std::uint32_t pe = b.u32(60);
        const std::uint64_t fileHeader = std::uint64_t {pe} + 4;
        const std::uint64_t optional = fileHeader + 20;
        if (b.u16(optional) != 0x10b) // a PE32 optional header; PE32+ is longer than 224 bytes
            throw ReadError("file error");
        const std::uint16_t sections = b.u16(fileHeader + 2);
        const std::uint32_t exportRva = b.u32(optional + 96);
        const std::uint64_t table = optional + 224;
        if (exportRva == 0)
            return;
        for (std::uint16_t s = 0; s < sections; ++s) {
            const std::uint64_t h = table + 40ull * s;
            const std::uint32_t va = b.u32(h + 12), raw = b.u32(h + 16), ptr = b.u32(h + 20);
            if (exportRva < va || exportRva - va >= raw)
                continue;
            // Offsets of the export directory, its tables and names within this section.
            const auto at = [&](std::uint32_t rva) -> std::uint64_t {
                if (rva < va || rva - va >= raw)
                    throw ReadError("file error");
                return std::uint64_t {ptr} + (rva - va);
            };
            const std::uint64_t dir = at(exportRva);
            const std::uint32_t functions = b.u32(dir + 20), names = b.u32(dir + 24);
            const std::uint32_t nameTable = b.u32(dir + 32), ordinals = b.u32(dir + 36);
            if (nameTable == 0)
                return;
            // Every name takes 4 bytes of the name table: counts beyond the file are corrupt.
            if (names > b.size() / 4 || functions > b.size())
                throw ReadError("file error");
            const std::uint64_t namesAt = at(nameTable), ordinalsAt = at(ordinals);
            // Function order; a function with several names lists them in name-table order.
            std::vector<std::pair<std::uint16_t, std::uint32_t>> order;
            for (std::uint32_t m = 0; m < names; ++m)
                if (const std::uint16_t k = b.u16(ordinalsAt + 2ull * m); k < functions)
                    order.emplace_back(k, m);
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& x, const auto& y) { return x.first < y.first; });
            for (const auto& [k, m] : order)
                m_vNames.push_back(b.text(at(b.u32(namesAt + 4ull * m))));
            return;
        }
    } catch (const ReadError&) {
        m_bError = true;
    } catch (const std::bad_alloc&) {
        m_bError = true;
    }
}

CElfExportList::CElfExportList(const std::string& file)
{
    try {
        const std::vector<unsigned char> buffer = readWhole(file);
        const Bytes b(buffer);
        if (b.size() < 16 ||
            std::memcmp(buffer.data(),
                        "\x7f"
                        "ELF",
                        4) != 0 ||
            buffer[5] != 1)
            throw ReadError("file error");
        const bool wide = buffer[4] == 2;
        const int word = wide ? 8 : 4;
        const std::uint64_t shoff = b.get(wide ? 0x28 : 0x20, word);
        const std::uint16_t shentsize = b.u16(wide ? 0x3a : 0x2e);
        const std::uint16_t shnum = b.u16(wide ? 0x3c : 0x30);
        const auto section = [&](std::uint64_t k) { return shoff + k * shentsize; };
        for (std::uint16_t s = 0; s < shnum; ++s) {
            const std::uint64_t h = section(s);
            if (b.u32(h + 4) != 11) // SHT_DYNSYM
                continue;
            const std::uint64_t off = b.get(h + (wide ? 0x18 : 0x10), word);
            const std::uint64_t size = b.get(h + (wide ? 0x20 : 0x14), word);
            const std::uint32_t link = b.u32(h + (wide ? 0x28 : 0x18));
            const std::uint64_t entsize = b.get(h + (wide ? 0x38 : 0x24), word);
            if (link >= shnum || entsize == 0)
                throw ReadError("file error");
            const std::uint64_t strings = b.get(section(link) + (wide ? 0x18 : 0x10), word);
            for (std::uint64_t e = off; e + entsize <= off + size; e += entsize) {
                const std::uint32_t name = b.u32(e);
                const unsigned char info =
                    static_cast<unsigned char>(b.get(e + (wide ? 4 : 12), 1));
                const std::uint16_t shndx = b.u16(e + (wide ? 6 : 14));
                const int type = info & 0xf, bind = info >> 4;
                if (name == 0 || shndx == 0 || (type != 1 && type != 2) || bind == 0)
                    continue; // undefined, local, or neither function nor data
                m_vNames.push_back(b.text(strings + name));
            }
            return;
        }
    } catch (const ReadError&) {
        m_bError = true;
    } catch (const std::bad_alloc&) {
        m_bError = true;
    }
}
