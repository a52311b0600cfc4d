// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tray data of a column for a mass-transfer tray model (MTTRAY, the first 84 of 120
/// bytes): tray type and model, the two sections' diameters, passes and weirs, and the tray
/// factors. Its buttons are the platform's plain OK and Cancel.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class MTTRAYDlg : public GenDlg
{
public:
    MTTRAYDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoMTTrayDlg(void* record, int unitId, unsigned accessMode);
}
