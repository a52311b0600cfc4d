// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Filling of the shared resource library's string table.
#pragma once

#include "resources/sharedres/ResourceChain.h"

namespace tav::res {

/// Adds the shared library's strings to a module.
void addSharedStrings(ResourceModule& module);

} // namespace tav::res
