// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The section editors of the previous sizing commands: the column editors' own.
#include "previous/legacycalc/gui/SizingSectionEditors.h"

#include "services/gui/ColumnEditors.h"
#include "services/internals/PackSizing.h"
#include "services/internals/TraySizing.h"

namespace vq4 {

void InstallSizingSectionEditors()
{
    setTraySectionEditor(&edit_tray_sections);
    setPackingSectionEditor(&edit_packing_sections);
}

} // namespace vq4
