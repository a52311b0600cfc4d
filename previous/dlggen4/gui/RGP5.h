// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 5, liq. heat capacity parameters (RGP5, 170 bytes): iteration
/// limit, tolerances, start values and bounds of 5 parameters, 1 constant.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP5Dlg : public GenDlg
{
public:
    RGP5Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP5Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP5Test();
}
