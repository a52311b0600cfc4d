// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 3, heat of vaporization parameters (RGP3, 170 bytes):
/// iteration limit, tolerances, start values and bounds of 4 parameters, 1 constant.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP3Dlg : public GenDlg
{
public:
    RGP3Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP3Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP3Test();
}
