// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exception that bad input and broken invariants throw.
#include "platform/Error.h"

namespace tav {

Error::Error(std::string where, const std::string& what)
    : std::runtime_error(where.empty() ? what : where + ": " + what)
    , m_where(std::move(where))
{}

} // namespace tav
