// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shared resource library: the resources that the current program shares with the older parts
/// of the user interface (settings pages, selection lists, the progress dialog, the simulation
/// message box, the status-bar pane formats, the view accelerators). It joins the resource chain
/// when it is loaded.
#pragma once

#include "resources/sharedres/ResourceChain.h"

/// The shared resource library's own module (its instance handle).
tav::res::ResourceHandle GetTVRNResourceHandle();
