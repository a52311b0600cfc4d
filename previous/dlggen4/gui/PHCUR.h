// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heat curves of one exchanger (PHCUR, 6 bytes of 16-bit words): the number of points,
/// the zone cut option and the plot option.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PHCURDlg : public GenDlg
{
public:
    PHCURDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPHCURDlg(void* record, int unitId, unsigned accessMode);
int DoPHCURTest();
}
