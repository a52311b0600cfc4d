// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The install of the previous engine's window layer.
#include "previous/legacycalc/gui/RellWindows.h"

#include "previous/legacycalc/gui/QuickSheetDlg.h"
#include "previous/legacycalc/gui/SizingSectionEditors.h"

namespace vq4 {

void InstallRellWindows()
{
    InstallRellCommandCursor();
    InstallSizingSectionEditors();
    InstallQuickSheetWindow();
}

} // namespace vq4
