// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The resource library of the current generation of the user interface: the main program's and
/// the flowsheet window's menus and dialogs, the report viewer's and the plot and grid
/// components' resources. It joins the resource chain when it is loaded.
#pragma once

#include "resources/sharedres/ResourceChain.h"

/// The current generation's resource library's own module (its instance handle).
tav::res::ResourceHandle GetVQ5ResourceHandle();
