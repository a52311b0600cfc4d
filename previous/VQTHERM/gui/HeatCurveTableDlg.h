// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat-curve table editor of the previous exchanger module: the points of one side in the
/// grid dialog, written back on OK, then the offer to re-space the side linearly.
#pragma once

namespace vq4::hx {

/// Side 1 the tube side, 0 the shell side. 1 when the user confirmed with OK (the table was
/// written back), else 0.
int EditHeatCurveTable(int side);

/// Installs the module's dialogs of this window layer under the names its menus run them by.
void InstallExchangerDialogs();

} // namespace vq4::hx
