// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plain OK message box through which the unit kit reports a misuse of its tables.
#pragma once

#include <string_view>

namespace tav {

/// Shows `text` in an application message box with an OK button.
void euMessage(std::string_view text);

} // namespace tav
