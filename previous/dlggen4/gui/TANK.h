// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tank's outlet conditions (TANK, 16 bytes): a flow-rate unit, the flow rate in it, the
/// temperature and the pressure.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class TANKDlg : public GenDlg
{
public:
    TANKDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoTANKDlg(void* record, int unitId, unsigned accessMode);
int DoTANKTest();
}
