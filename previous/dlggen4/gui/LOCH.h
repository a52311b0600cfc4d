// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A unit's local enthalpy model (LOCH, 2 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class LOCHDlg : public GenDlg
{
public:
    LOCHDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoLOCHDlg(void* record, int unitId, unsigned accessMode);
int DoLOCHTest();
}
