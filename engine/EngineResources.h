// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine library's own resources: the dialog of its component-list window (dialog 155,
/// "View/Edit Component"). The library joins the resource chain when it is loaded; callers make
/// its handle current around the creation of that window and restore the previous one after.
#pragma once

#include "resources/sharedres/ResourceChain.h"

/// The engine library's resource module, which joined the chain when the library was loaded.
tav::res::ResourceHandle GetVQXDLLResourceHandle();
