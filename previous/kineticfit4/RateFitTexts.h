// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate regression's own string table and dialog templates.
#pragma once

#include "resources/sharedres/ResourceChain.h"

namespace vq4 {

/// The rate regression's own resources (strings and dialog templates); its texts join the
/// resource chain on first use, as the library is loaded by the program only when it is needed.
tav::res::ResourceHandle GetRateFitResourceHandle();

/// Joins the rate regression's texts to the resource chain (once; later calls do nothing).
void JoinRateFitTexts();

} // namespace vq4
