// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory status from the system's memory counters.
#include "basekit/CMemoryStatus.h"

#include "basekit/JobConfig.h"
#include "platform/Files.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

/// A "Name:  1234 kB" value of the kernel's memory counters, in bytes; 0 when missing.
std::uint64_t meminfoValue(const std::string& text, const char* name)
{
    const std::string key = std::string("\n") + name + ":";
    const std::size_t at = ("\n" + text).find(key);
    if (at == std::string::npos)
        return 0;
    std::size_t from = at + key.size() - 1;
    while (from < text.size() && text[from] == ' ')
        ++from;
    std::uint64_t kb = 0;
    std::from_chars(text.data() + from, text.data() + text.size(), kb);
    return kb * 1024;
}

} // namespace

CMemoryStatus::CMemoryStatus()
{
    Refresh();
}

CMemoryStatus::~CMemoryStatus()
{
    char text[160];
    std::snprintf(text, sizeof text, "Total: %lldK  Avail: %lldK  MaxUsed: %u%%",
                  static_cast<long long>(dwTotalPageFile / 1024),
                  static_cast<long long>(m_maxAvailPageFile / 1024), m_maxLoad);
    SetJobString("Memory", text, std::string());
}

unsigned CMemoryStatus::GetCurMemLoad()
{
    Refresh();
    return m_curLoad;
}

void CMemoryStatus::Refresh()
{
    std::string text;
    if (!tav::readFile("/proc/meminfo", text))
        text.clear();
    dwTotalPhys = meminfoValue(text, "MemTotal");
    dwAvailPhys = meminfoValue(text, "MemAvailable");
    dwTotalVirtual = meminfoValue(text, "VmallocTotal");
    dwAvailVirtual = dwTotalVirtual - std::min(dwTotalVirtual, meminfoValue(text, "VmallocUsed"));
    // The page file of Windows is memory and swap together.
    Refresh(dwTotalPhys + meminfoValue(text, "SwapTotal"),
            dwAvailPhys + meminfoValue(text, "SwapFree"));
}

void CMemoryStatus::Refresh(std::uint64_t totalPageFile, std::uint64_t availPageFile)
{
    dwTotalPageFile = totalPageFile;
    dwAvailPageFile = availPageFile;
    m_maxAvailPageFile = std::max(m_maxAvailPageFile, availPageFile);
    const std::uint64_t totalKB = totalPageFile / 1024;
    const std::uint64_t availKB = availPageFile / 1024;
    if (totalKB == 0)
        m_curLoad = 0;
    else if (availKB >= totalKB)
        m_curLoad = 0;
    else
        m_curLoad = unsigned((totalKB - availKB) * 100 / totalKB);
    dwMemoryLoad = m_curLoad;
    m_maxLoad = std::max(m_maxLoad, m_curLoad);
}
