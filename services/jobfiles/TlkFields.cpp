// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Number fields of the job's main settings file.
#include "services/jobfiles/TlkFields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tav::tlk {

namespace {

bool rightAlignedInteger(const std::string& f, long& value)
{
    std::size_t i = 0;
    while (i < f.size() && f[i] == ' ')
        ++i;
    if (i == f.size())
        return false;
    const char* begin = f.data() + i;
    const char* end = f.data() + f.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::vector<long> intFields(const std::string& line)
{
    std::vector<long> out;
    std::string l = line.substr(0, std::min(line.size(), MaxLine));
    while (!l.empty() && (l.back() == ' ' || l.back() == '\r' || l.back() == '\n'))
        l.pop_back();
    bool fixed = true;
    for (std::size_t at = 0; at < l.size() && fixed; at += 4) {
        long v = 0;
        if (!rightAlignedInteger(l.substr(at, 4), v))
            fixed = false;
        else
            out.push_back(v);
    }
    if (fixed)
        return out;
    out.clear();
    // numbers() gives finite values only; one outside the integers a field can hold ends the
    // fields as a text that is no number does.
    for (double d : numbers(l)) {
        if (!(std::fabs(d) < 1e18))
            break;
        out.push_back(long(d));
    }
    return out;
}

std::vector<double> numbers(const std::string& line)
{
    std::vector<double> out;
    const char* p = line.c_str();
    const char* end = p + std::min(line.size(), MaxLine);
    while (p < end) {
        while (p < end && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
        if (p >= end)
            break;
        const char* start = p;
        while (p < end && !(*p == ' ' || *p == ',' || *p == '\t' || *p == '\r' || *p == '\n'))
            ++p;
        if (*start == '+')
            ++start;
        double v = 0.0;
        auto [ptr, ec] = std::from_chars(start, p, v);
        if (ec != std::errc() || ptr != p || !std::isfinite(v))
            break; // "nan" and "inf" are no numbers of a settings file
        out.push_back(v);
    }
    return out;
}

std::string fourColumns(const std::vector<long>& values)
{
    bool fits = true;
    for (long v : values)
        if (v > 9999 || v < -999)
            fits = false;
    std::string out;
    char field[16];
    for (long v : values) {
        std::snprintf(field, sizeof field, fits ? "%4ld" : "%6ld", v);
        out += field;
    }
    return out;
}

} // namespace tav::tlk
