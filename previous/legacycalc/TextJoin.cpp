// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text joining and the one-character test of the engine layer.
#include "previous/legacycalc/TextJoin.h"

#include <cstdarg>
#include <cstring>

namespace vq4 {

namespace {

void join(char* destination, const char* first, va_list rest)
{
    char* end = destination;
    for (const char* text = first; text; text = va_arg(rest, const char*)) {
        const std::size_t n = std::strlen(text);
        std::memmove(end, text, n);
        end += n;
    }
    *end = '\0';
}

} // namespace

void strcat2(char* destination, const char* first, const char* second)
{
    std::strcpy(destination, first);
    std::strcat(destination, second);
}

void strcatn(char* destination, const char* first, ...)
{
    va_list rest;
    va_start(rest, first);
    join(destination, first, rest);
    va_end(rest);
}

void strcat_list(char* destination, const char* first, ...)
{
    va_list rest;
    va_start(rest, first);
    join(destination, first, rest);
    va_end(rest);
}

int is_all_char(const char* text, int length, int character)
{
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) != static_cast<unsigned char>(character))
            return 0;
    return -1;
}

} // namespace vq4
