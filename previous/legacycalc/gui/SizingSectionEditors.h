// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The section editors of the previous engine's tray and packing sizing commands, which the
/// window layer installs: the column editors' forms of the tray kind, the section count and each
/// section's record.
#pragma once

namespace vq4 {

/// Installs the editors of the tray and packing sections for the sizing commands.
void InstallSizingSectionEditors();

} // namespace vq4
