// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory figures of the status bar.
#include "previous/memorymeter4/MemoryStatus.h"

#include "platform/Files.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <sstream>

namespace vq4 {

// Turns the kernel's memory table into the one-line caption. RefreshMemory calls ReadMemInfo for
// the two sums and derives the percentages from them, and MemoryCaption formats the result.
// Nothing is remembered between calls, so the caller must hand the last peak back in at each
// refresh.
bool ReadMemInfo(const std::string& path, std::uint64_t& totalKB, std::uint64_t& availableKB)
{
    std::string text;
    if (!tav::readFile(path, text))
        return false;
    std::map<std::string, std::uint64_t> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::size_t at = line.find_first_not_of(' ', colon + 1);
        if (at == std::string::npos)
            continue;
        std::uint64_t value = 0;
        // Parsing stops at the first non-digit, so "16384 kB" gives 16384; text that is no number,
        // or too large for 64 bits, is skipped.
        const auto [end, error] =
            std::from_chars(line.data() + at, line.data() + line.size(), value);
        if (error == std::errc())
            values[line.substr(0, colon)] = value;
        (void)end;
    }
    const auto value = [&values](const char* key) {
        const auto it = values.find(key);
        return it == values.end() ? std::uint64_t(0) : it->second;
    };
    // Returns before either output is written, so the caller's values stay as they were.
    if (!values.count("MemTotal"))
        return false;
    totalKB = value("MemTotal") + value("SwapTotal");
    // Tests for presence, not for zero: a reported MemAvailable of 0 must not fall back to
    // MemFree.
    availableKB = (values.count("MemAvailable") ? value("MemAvailable") : value("MemFree")) +
                  value("SwapFree");
    return true;
}

MemoryFigures RefreshMemory(const std::string& path, unsigned peak)
{
    MemoryFigures f;
    f.peak = peak;
    if (ReadMemInfo(path, f.total, f.available) && f.total > 0) {
        // The subtraction is unsigned and would wrap to a huge number if available exceeded total.
        const std::uint64_t inUse = f.total > f.available ? f.total - f.available : 0;
        // Multiplies first, as the division truncates: 12000 in use of 16000 gives 75, where
        // dividing first would give 0.
        f.used = static_cast<unsigned>(inUse * 100 / f.total);
    }
    if (f.used > f.peak)
        f.peak = f.used;
    return f;
}

std::string MemoryCaption(const MemoryFigures& f)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "MEMORY: Total: %-6" PRIu64 "K  Avail: %-6" PRIu64 "K  Used: %u%% / %u%%",
                  f.total, f.available, f.used, f.peak);
    return text;
}

} // namespace vq4
