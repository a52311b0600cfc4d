// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sub-flowsheet unit's editor shows the resource library's dialog "META UnitOp" (`CMetaDlg`).
#pragma once

namespace tav::gui {
/// Makes the sub-flowsheet unit's editor use the dialog: the unit's input goes into the dialog's
/// members before it is shown and comes back from them on OK.
void installMetaDialog();
} // namespace tav::gui
