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
/// Exported by name: the run view loads the window library and installs them before it runs
/// the module's entry.
extern "C" void InstallExchangerDialogs();
/// Takes them out again (before the window library is unloaded, so that the module holds no
/// dialog of a library that is gone).
extern "C" void RemoveExchangerDialogs();

} // namespace vq4::hx
