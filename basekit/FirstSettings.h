// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The default settings that an installation writes, written by the first program that starts
/// without any settings.
#pragma once

#include <string>

namespace tav {

/// When neither the ini file VQ5.INI nor the registry key of the program exists, writes the
/// default VQ5.INI (the ini file chosen, the work folder "VQ5DATA" of the home root, made too) and
/// sets `written` to its path; otherwise leaves `written` empty. False with `why` set when the
/// settings cannot be written, or when VQ5.INI is no settings file (a control byte, a line of no
/// settings): every program that starts refuses it by name and leaves it as it is, since read it
/// would give defaults in silence and a write would add to it.
bool writeFirstSettings(std::string& written, std::string& why);

} // namespace tav
