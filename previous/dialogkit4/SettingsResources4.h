// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The templates of the previous generation's settings and parameter dialogs and of its job and
/// case selection dialogs and the start-up's splash picture, added to its resource module.
#pragma once

#include "resources/sharedres/ResourceChain.h"

namespace vq4::detail {

void addSettingsResources(tav::res::ResourceModule& module);

/// A modal dialog template with a caption, a system menu and context help, of the given size in
/// dialog units and without controls.
tav::res::DialogTemplate dialog(unsigned id, const char* caption, int cx, int cy);

} // namespace vq4::detail
