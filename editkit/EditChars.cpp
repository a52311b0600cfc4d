// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The characters that each kind of validating edit field accepts when typed.
#include "editkit/EditChars.h"

#include <cstring>
#include <cwctype>

namespace tav::edit {

bool isIgnoredChar(unsigned ch)
{
    return ch <= 32;
}

bool isPosIntChar(unsigned ch)
{
    return ch >= '0' && ch <= '9';
}

bool isFloatChar(unsigned ch)
{
    return isPosIntChar(ch) || (ch < 128 && ch != 0 && std::strchr("eE.+-,", int(ch)));
}

bool isFileNameChar(unsigned ch)
{
    if (ch < 128) {
        if ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
            return true;
        return ch != 0 && std::strchr("!@#$%^&()_-{}'~`", int(ch)) != nullptr;
    }
    // Letters and digits beyond ASCII follow the user's locale.
    return std::iswalnum(static_cast<std::wint_t>(ch)) != 0;
}

bool isFileSpecChar(unsigned ch)
{
    return ch == '.' || isFileNameChar(ch);
}

bool isPathSpecChar(unsigned ch)
{
    return ch == ':' || ch == '\\' || ch == '/' || isFileSpecChar(ch);
}

} // namespace tav::edit
