// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exception that bad input and broken invariants throw: it says where and what.
#pragma once

#include <stdexcept>
#include <string>

namespace tav {

/// Error with the place it was raised ("Class::method" or a file and line) and a text for the user.
class Error : public std::runtime_error
{
public:
    Error(std::string where, const std::string& what);

    /// Where the error was raised.
    const std::string& where() const { return m_where; }

private:
    std::string m_where;
};

} // namespace tav
