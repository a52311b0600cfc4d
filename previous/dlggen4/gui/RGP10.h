// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 10, vapor viscosity parameters (RGP10, 170 bytes): iteration
/// limit, tolerances, start values and bounds of 3 parameters.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP10Dlg : public GenDlg
{
public:
    RGP10Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP10Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP10Test();
}
