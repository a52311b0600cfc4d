// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 8, surface tension parameters (RGP8, 170 bytes): iteration
/// limit, tolerances, start values and bounds of 2 parameters, 1 constant.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP8Dlg : public GenDlg
{
public:
    RGP8Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP8Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP8Test();
}
