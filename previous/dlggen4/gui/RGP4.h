// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 4, liquid density parameters (RGP4, 170 bytes): iteration
/// limit, tolerances, start values and bounds of 3 parameters, 2 constants.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP4Dlg : public GenDlg
{
public:
    RGP4Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP4Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP4Test();
}
