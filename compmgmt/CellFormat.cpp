// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report cells written without the formatter where their form allows it.
#include "compmgmt/CellFormat.h"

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

} // namespace

void tav::formatCell(char* out, std::size_t size, const char* format, double v)
{
    if (size == 0)
        return;
    const char* percent = std::strchr(format, '%');
    const char* p = percent ? percent + 1 : nullptr;
    bool alternate = false;
    while (p && *p == '#') {
        alternate = true;
        ++p;
    }
    int width = 0, precision = 0;
    const bool fixedForm = p && smallNumber(p, width) && *p == '.' && smallNumber(++p, precision) &&
                           *p == 'f' && std::strchr(p + 1, '%') == nullptr && std::isfinite(v);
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
    const char* after = p + 1;
    put(after, std::strlen(after));
    out[n] = '\0';
}
