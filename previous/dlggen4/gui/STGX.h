// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One tray condition of a column (STGX, 128 bytes): a tray number and one condition to be
/// met on that tray.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class STGXDlg : public GenDlg
{
public:
    STGXDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoSTGXDlg(void* record, int unitId, unsigned accessMode);
int DoSTGXTest();
}
