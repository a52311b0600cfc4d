// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Filling of the current generation's string table.
#pragma once

#include "resources/sharedres/ResourceChain.h"

namespace tav::res {

/// Adds the current generation's strings to a module.
void addVqxStrings(ResourceModule& module);

} // namespace tav::res
