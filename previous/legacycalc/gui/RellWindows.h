// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The install of the previous engine's window layer: the wait cursor of its commands, the
/// column section editors of its sizing commands and its quick sheet window. A program calls it
/// at its start-up; nothing is installed as the library loads.
#pragma once

namespace vq4 {

void InstallRellWindows();
/// The hourglass over the current view for the whole of each interactive command.
void InstallRellCommandCursor();

} // namespace vq4
