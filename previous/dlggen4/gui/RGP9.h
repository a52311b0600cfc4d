// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 9, ideal gas heat capacity parameters (RGP9, 170 bytes):
/// iteration limit, tolerances, start values and bounds of 6 parameters, 1 constant.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP9Dlg : public GenDlg
{
public:
    RGP9Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP9Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP9Test();
}
