// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text helpers of the typed data items.
#include "basekit/DataFormat.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tav::detail {

namespace {

// The format is only known at run time, so the compiler can't check it: it must hold one
// conversion that matches T, such as %ld for a long.
template <typename T>
std::string formatWith(const std::string& format, T value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    char small[128];
    const int n = std::snprintf(small, sizeof small, format.c_str(), value);
    if (n < 0)
        return std::string();
    // snprintf returns the full length without the terminator, even when it truncates; 127
    // characters still fit, while 128 need the second pass with a 129-byte buffer.
    if (size_t(n) < sizeof small)
        return std::string(small, size_t(n));
    std::vector<char> big(size_t(n) + 1);
    std::snprintf(big.data(), big.size(), format.c_str(), value);
#pragma GCC diagnostic pop
    return std::string(big.data(), size_t(n));
}

} // namespace

std::string formatDouble(const std::string& format, double value)
{
    return formatWith(format, value);
}

std::string formatLong(const std::string& format, long value)
{
    return formatWith(format, value);
}

std::string formatInt(const std::string& format, int value)
{
    return formatWith(format, value);
}

std::string formatUnsigned(const std::string& format, unsigned value)
{
    return formatWith(format, value);
}

// Passes a C string, so the output stops at the first embedded NUL of the text.
std::string formatText(const std::string& format, const std::string& text)
{
    return formatWith(format, text.c_str());
}

// Reads the longest numeric prefix, independent of the locale: " +2.5 kg" gives 2.5. Empty,
// non-numeric or out-of-range text gives 0.0.
double parseDouble(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped first.
    if (i < text.size() && text[i] == '+')
        ++i;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

// Decimal only, and parsing stops at the first non-digit: "12.7" gives 12, "abc" gives 0.
int parseInt(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    long value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() ? static_cast<int>(value) : 0;
}

} // namespace tav::detail
