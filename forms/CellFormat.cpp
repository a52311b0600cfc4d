// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report cells written without the formatter where their form allows it.
#include "forms/CellFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

/// A run of decimal digits read as a number of at most two digits; false when there is none or
/// when it starts with 0 (for a width, the flag of padding with zeros).
bool smallNumber(const char*& p, int& value)
{
    if (*p < '1' || *p > '9')
        return *p == '0' && (p[1] < '0' || p[1] > '9') && (value = 0, ++p, true);
    value = 0;
    for (int n = 0; *p >= '0' && *p <= '9'; ++p, ++n) {
        if (n == 2)
            return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

/// The parts of a fixed-point format: where its conversion starts, its flag '#', width and
/// precision and the text after it; false for any other format.
struct FixedPoint
{
    const char* percent = nullptr;
    bool alternate = false;
    int width = 0, precision = 0;
    const char* after = nullptr;
};

bool parseFixedPoint(const char* format, FixedPoint& f)
{
    f.percent = std::strchr(format, '%');
    if (!f.percent)
        return false;
    const char* p = f.percent + 1;
    while (*p == '#') {
        f.alternate = true;
        ++p;
    }
    if (!smallNumber(p, f.width) || *p != '.' || !smallNumber(++p, f.precision) || *p != 'f')
        return false;
    f.after = p + 1;
    return std::strchr(f.after, '%') == nullptr;
}

} // namespace

bool tav::fixedPointFormat(const char* format)
{
    FixedPoint f;
    return parseFixedPoint(format, f);
}

void tav::formatCell(char* out, std::size_t size, const char* format, double v)
{
    if (size == 0)
        return;
    FixedPoint f;
    const bool fixedForm = parseFixedPoint(format, f) && std::isfinite(v);
    const int precision = f.precision, width = f.width;
    const bool alternate = f.alternate;
    const char* percent = f.percent;
    char digits[400];
    std::to_chars_result number {};
    if (fixedForm)
        number = std::to_chars(digits, digits + sizeof digits - 1, v, std::chars_format::fixed,
                               precision);
    if (!fixedForm || number.ec != std::errc()) {
        std::snprintf(out, size, format, v);
        return;
    }
    char* end = number.ptr;
    if (alternate && precision == 0)
        *end++ = '.'; // '#' keeps the point of a number without decimals
    const std::size_t length = std::size_t(end - digits);
    const std::size_t pad = std::size_t(width) > length ? std::size_t(width) - length : 0;
    // The text before the conversion, the padding, the number and the text after it, cut as
    // snprintf cuts a text that does not fit.
    std::size_t n = 0;
    auto put = [&](const char* text, std::size_t count) {
        const std::size_t room = size - 1 - n;
        const std::size_t taken = std::min(count, room);
        std::memcpy(out + n, text, taken);
        n += taken;
    };
    put(format, std::size_t(percent - format));
    for (std::size_t k = 0; k < pad; ++k)
        put(" ", 1);
    put(digits, length);
    put(f.after, std::strlen(f.after));
    out[n] = '\0';
}
