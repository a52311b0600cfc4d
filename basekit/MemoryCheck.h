// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A labelled memory-check scope: the process's resident memory when the block of work began,
/// and how much it grew by the time it is asked (or the scope ends). The check itself reports
/// nothing; callers that want the figures ask for them.
#pragma once

#include "platform/SystemInfo.h"

#include <cstdint>
#include <fstream>
#include <string>

class MemoryCheck
{
public:
    explicit MemoryCheck(const char* label)
        : m_label(label ? label : "")
        , m_startBytes(ResidentBytes())
    {}
    MemoryCheck(const MemoryCheck&) = delete;
    MemoryCheck& operator=(const MemoryCheck&) = delete;
    ~MemoryCheck() = default;

    const std::string& label() const { return m_label; }
    std::uint64_t startBytes() const { return m_startBytes; }
    /// The growth of the resident memory since the scope began (negative when it shrank).
    std::int64_t grownBytes() const
    {
        return std::int64_t(ResidentBytes()) - std::int64_t(m_startBytes);
    }

    /// The process's resident memory [bytes] from /proc/self/statm; 0 when it cannot be read.
    static std::uint64_t ResidentBytes()
    {
        std::ifstream in("/proc/self/statm");
        std::uint64_t pages = 0, resident = 0;
        if (!(in >> pages >> resident))
            return 0;
        const long page = tav::memoryPageSize();
        return resident * std::uint64_t(page > 0 ? page : 4096);
    }

private:
    std::string m_label;
    std::uint64_t m_startBytes;
};
