// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading the definitions of the popup list of lookup tables.
#include "previous/dialogkit4/HandyFiles4.h"

namespace vq4 {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

/// The field that starts at pos (up to the next blank or tab); pos moves past the blanks after it.
std::string takeField(const std::string& line, size_t& pos)
{
    size_t end = pos;
    while (end < line.size() && !isBlank(line[end]))
        ++end;
    std::string field = line.substr(pos, end - pos);
    while (end < line.size() && isBlank(line[end]))
        ++end;
    pos = end;
    return field;
}

} // namespace

bool ParseHandyDefinitions(const std::string& text, std::vector<HandyFileEntry>& entries)
{
    entries.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        size_t pos = 0;
        HandyFileEntry entry;
        const std::string access = takeField(line, pos);
        if (access == "RO")
            entry.access = 0;
        else if (access == "RW")
            entry.access = 2;
        else
            return false; // also an access field that does not start in the first column
        entry.file = takeField(line, pos);
        entry.description = line.substr(pos);
        if (entry.file.empty() || entry.description.empty())
            return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

bool HandyTableReadOnly(const HandyFileEntry& entry,
                        const std::string& fullPath,
                        const std::string& systemPrefix,
                        int authority)
{
    if (entry.access == 0)
        return true;
    const bool inSystem = !systemPrefix.empty() && systemPrefix.size() < fullPath.size() &&
                          fullPath.compare(0, systemPrefix.size(), systemPrefix) == 0;
    return inSystem && authority < 5;
}

} // namespace vq4
