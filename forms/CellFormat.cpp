// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report cells written without the formatter where their form allows it.
#include "forms/CellFormat.h"

#include "engine/EngineMessages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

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

/// The parts of a number's format "%W.Pc" or "%#W.Pc" (c one of f, e, E, g, G): where its
/// conversion starts, its flag '#', width, precision and conversion and the text after it.
struct NumberForm
{
    const char* percent = nullptr;
    bool alternate = false;
    int width = 0, precision = 0;
    char conversion = 0;
    const char* after = nullptr;
};

bool parseNumberForm(const char* format, NumberForm& f)
{
    f.percent = std::strchr(format, '%');
    if (!f.percent)
        return false;
    const char* p = f.percent + 1;
    while (*p == '#') {
        f.alternate = true;
        ++p;
    }
    if (!smallNumber(p, f.width) || *p != '.' || !smallNumber(++p, f.precision) ||
        std::strchr("feEgG", *p) == nullptr || *p == '\0')
        return false;
    f.conversion = *p;
    f.after = p + 1;
    return std::strchr(f.after, '%') == nullptr;
}

/// The parts of a text's or an integer's format "%Ws", "%-Ws", "%*s", "%d", "%Wd" and the like.
struct PlainForm
{
    const char* percent = nullptr;
    bool left = false, starWidth = false;
    int width = 0;
    char conversion = 0;
    const char* after = nullptr;
};

bool parsePlainForm(const char* format, PlainForm& f)
{
    f.percent = std::strchr(format, '%');
    if (!f.percent)
        return false;
    const char* p = f.percent + 1;
    if (*p == '-') {
        f.left = true;
        ++p;
    }
    if (*p == '*') {
        f.starWidth = true;
        ++p;
    } else if (*p >= '1' && *p <= '9' && !smallNumber(p, f.width))
        return false;
    if (*p != 's' && *p != 'd')
        return false;
    f.conversion = *p;
    f.after = p + 1;
    return std::strchr(f.after, '%') == nullptr;
}

/// Writes the text before a conversion, the conversion's text padded to width (on the left, or
/// on the right when left) and the text after it, cut as snprintf cuts a text that does not fit.
void place(char* out,
           std::size_t size,
           const char* format,
           const char* percent,
           const char* text,
           std::size_t length,
           std::size_t width,
           bool left,
           const char* after)
{
    const std::size_t pad = width > length ? width - length : 0;
    std::size_t n = 0;
    auto put = [&](const char* part, std::size_t count) {
        const std::size_t room = size - 1 - n;
        const std::size_t taken = std::min(count, room);
        std::memcpy(out + n, part, taken);
        n += taken;
    };
    auto blanks = [&](std::size_t count) {
        const std::size_t taken = std::min(count, size - 1 - n);
        std::memset(out + n, ' ', taken);
        n += taken;
    };
    put(format, std::size_t(percent - format));
    if (!left)
        blanks(pad);
    put(text, length);
    if (left)
        blanks(pad);
    put(after, std::strlen(after));
    out[n] = '\0';
}

/// The exponent of a number written in exponent form by to_chars ("d.ddde+XX").
int exponentOf(const char* first, const char* last)
{
    const char* e = std::find(first, last, 'e');
    int x = 0;
    (void)std::from_chars(e + (e[1] == '+' ? 2 : 1), last, x);
    return x;
}

/// Writes finite v as the conversion of f into digits[0, size); the end of the text, or nullptr
/// when it does not fit.
char* numberText(char* digits, std::size_t size, const NumberForm& f, double v)
{
    char* const last = digits + size - 2; // room for a point that '#' adds
    const int precision = f.precision;
    auto written = [](std::to_chars_result r) { return r.ec == std::errc() ? r.ptr : nullptr; };
    char* end = nullptr;
    bool stripZeros = false;
    switch (f.conversion) {
    case 'f':
        end = written(std::to_chars(digits, last, v, std::chars_format::fixed, precision));
        break;
    case 'e':
    case 'E':
        end = written(std::to_chars(digits, last, v, std::chars_format::scientific, precision));
        break;
    default: {
        // Exponent form with P significant digits when its exponent X is below -4 or not below
        // P, else fixed-point form with P - 1 - X decimals; without '#' the trailing zeros of
        // the decimals go, and the point with them.
        const int p = precision == 0 ? 1 : precision;
        end = written(std::to_chars(digits, last, v, std::chars_format::scientific, p - 1));
        if (!end)
            return nullptr;
        const int x = exponentOf(digits, end);
        if (x >= -4 && x < p)
            end = written(std::to_chars(digits, last, v, std::chars_format::fixed, p - 1 - x));
        stripZeros = !f.alternate;
        break;
    }
    }
    if (!end)
        return nullptr;
    char* const e = std::find(digits, end, 'e');
    const std::size_t exponent = std::size_t(end - e);
    char* point = std::find(digits, e, '.');
    if (stripZeros && point != e) {
        char* cut = e;
        while (cut[-1] == '0')
            --cut;
        if (cut[-1] == '.')
            --cut;
        std::memmove(cut, e, exponent);
        end = cut + exponent;
    } else if (f.alternate && point == e) {
        // '#' keeps the point of a number without decimals
        std::memmove(e + 1, e, exponent);
        *e = '.';
        ++end;
    }
    if (f.conversion == 'E' || f.conversion == 'G')
        std::replace(digits, end, 'e', 'E');
    return end;
}

} // namespace

bool tav::fixedPointFormat(const char* format)
{
    NumberForm f;
    return parseNumberForm(format, f) && f.conversion == 'f';
}

bool tav::numberFormat(const char* format)
{
    NumberForm f;
    return parseNumberForm(format, f);
}

void tav::formatCell(char* out, std::size_t size, const char* format, double v)
{
    if (size == 0)
        return;
    NumberForm f;
    char digits[400];
    char* end = nullptr;
    if (parseNumberForm(format, f) && std::isfinite(v))
        end = numberText(digits, sizeof digits, f, v);
    if (!end) {
        std::snprintf(out, size, format, v);
        return;
    }
    place(out, size, format, f.percent, digits, std::size_t(end - digits), std::size_t(f.width),
          false, f.after);
}

std::string tav::readableFormat(const char* format, double v)
{
    NumberForm f;
    if (!parseNumberForm(format, f) || f.conversion != 'f' || !std::isfinite(v) || v == 0.0 ||
        std::fabs(v) >= 0.5 * std::pow(10.0, -f.precision))
        return format;
    // The conversion's letter is the last character before the text after it.
    std::string exponent(format);
    exponent[std::size_t(f.after - format) - 1] = 'E';
    return exponent;
}

void tav::reportCell(char* out, std::size_t size, const char* format, double v)
{
    NumberForm f;
    if (size == 0 || std::isfinite(v) || !parseNumberForm(format, f)) {
        formatCell(out, size, format, v);
        return;
    }
    const std::string text = tav::notCalculatedCell(f.width, false);
    place(out, size, format, f.percent, text.c_str(), text.size(), text.size(), false, f.after);
}

bool tav::formatPlain(char* out, std::size_t size, const char* format, std::va_list args)
{
    PlainForm f;
    if (size == 0 || !parsePlainForm(format, f))
        return false;
    std::va_list copy;
    va_copy(copy, args);
    int width = f.width;
    if (f.starWidth)
        width = va_arg(copy, int);
    if (width < 0) {
        va_end(copy);
        return false;
    }
    char digits[16];
    const char* text = digits;
    std::size_t length = 0;
    if (f.conversion == 'd') {
        length = std::size_t(std::to_chars(digits, digits + sizeof digits, va_arg(copy, int)).ptr -
                             digits);
    } else {
        text = va_arg(copy, const char*);
        if (text != nullptr)
            length = std::strlen(text);
    }
    va_end(copy);
    if (text == nullptr)
        return false;
    place(out, size, format, f.percent, text, length, std::size_t(width), f.left, f.after);
    return true;
}
