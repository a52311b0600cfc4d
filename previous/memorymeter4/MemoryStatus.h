// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The system's memory figures as the memory status bar shows them: the commit total (physical
/// memory and swap) and what of it is available, in kilobytes, from the kernel's /proc/meminfo,
/// and the caption text with the percentage in use and the highest percentage seen.
#pragma once

#include <cstdint>
#include <string>

namespace vq4 {

/// total and available [kB], used and peak [%].
struct MemoryFigures
{
    std::uint64_t total = 0;
    std::uint64_t available = 0;
    unsigned used = 0;
    unsigned peak = 0;
};

/// Reads the file (the kernel's /proc/meminfo, or a copy of it): total = MemTotal + SwapTotal,
/// available = MemAvailable (MemFree when the kernel has no such line) + SwapFree; false when
/// the file cannot be read or lacks MemTotal.
bool ReadMemInfo(const std::string& path, std::uint64_t& totalKB, std::uint64_t& availableKB);

/// One refresh: the figures from the file, used = (total - available) x 100 / total in whole
/// numbers (0 when total is 0), the peak raised to used when used is above it.
MemoryFigures RefreshMemory(const std::string& path, unsigned peak);

/// "MEMORY: Total: %-6luK  Avail: %-6luK  Used: %u%% / %u%%".
std::string MemoryCaption(const MemoryFigures& figures);

/// The kernel's file.
constexpr const char* MemInfoPath = "/proc/meminfo";

} // namespace vq4
