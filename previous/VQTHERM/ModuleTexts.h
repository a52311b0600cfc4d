// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous exchanger module's own string table and its message boxes by number.
#pragma once

#include "resources/sharedres/ResourceChain.h"

namespace vq4::hx {

/// The module's resources (its string table), made current while the module runs.
tav::res::ResourceHandle moduleResources();

/// Shows string `id` of the module with the buttons and icon (0: the question icon with buttons,
/// else the information icon), with its beep; returns the button pressed (6 Yes, 7 No).
int ShowModuleMessage(unsigned id, unsigned buttons = 0, unsigned icon = 0);

} // namespace vq4::hx
