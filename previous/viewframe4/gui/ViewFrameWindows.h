// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The install of the run view library's windows: what its commands open (the assembly choice
/// and name dialogs) and the run document's automation object. A program calls it at its
/// start-up; nothing is installed as the library loads.
#pragma once

namespace vq4 {

void InstallViewFrameWindows();

} // namespace vq4
