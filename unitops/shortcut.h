// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shortcut distillation column (unit type 14): a simple column designed or rated by the
/// Fenske, Underwood and Gilliland methods, the feed stage by a Fenske ratio or Kirkbride's
/// equation, condenser and reboiler duties from dew and bubble points, and O'Connell's tray
/// efficiency. Feed in inlet slot 1; distillate in outlet slot 1, bottoms in outlet slot 2.
#pragma once

#include "services/internals/ShortcutMethods.h"

/// The unit calculation on the working set; results and status in `uspec`.
void shortcut();
