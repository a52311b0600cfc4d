// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plain OK message box through which the unit kit reports a misuse of its tables.
#include "units/EUMessage.h"

#include "platform/Host.h"

namespace tav {

void euMessage(std::string_view text)
{
    host().messageBox(text, "Tavrino", MbOk);
}

} // namespace tav
