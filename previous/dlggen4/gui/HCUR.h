// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat-curve settings of the report options (HCUR, 4 bytes of 16-bit words): the number
/// of points and the zone cut option.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class HCURDlg : public GenDlg
{
public:
    HCURDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoHCURDlg(void* record, int unitId, unsigned accessMode);
int DoHCURTest();
}
