// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Folder names and letter case of the importer.
#include "previous/Migrator5/MigratorPaths.h"

#include <algorithm>
#include <cctype>

namespace tav {

// Joins folder names and compares names without regard to letter case, leaving the caller's text
// as it was.
bool endsWithSeparator(const std::string& name)
{
    return !name.empty() && (name.back() == '\\' || name.back() == '/');
}

std::string withSeparator(const std::string& folder)
{
    // An empty folder gives "/", and "C:\Old" gives "C:\Old/".
    return endsWithSeparator(folder) ? folder : folder + "/";
}

std::string upperText(std::string text)
{
    // The unsigned char parameter keeps bytes above 127 from reaching std::toupper as negative
    // values, which it does not accept.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string lowerText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool equalsNoCase(const std::string& a, const std::string& b)
{
    return upperText(a) == upperText(b);
}

} // namespace tav
