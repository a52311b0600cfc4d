// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The solids washer (WASH, 32 bytes): thermal mode, LS ratio, mixing efficiency, solid loss
/// (the last field), outlet pressure or drop, outlet temperature and heat duty.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class WASHDlg : public GenDlg
{
public:
    WASHDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoWASHDlg(void* record, int unitId, unsigned accessMode);
int DoWASHTest();
}
