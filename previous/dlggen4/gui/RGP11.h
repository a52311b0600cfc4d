// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 11, vapor therm cond. parameters (RGP11, 170 bytes): iteration
/// limit, tolerances, start values and bounds of 3 parameters.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP11Dlg : public GenDlg
{
public:
    RGP11Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP11Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP11Test();
}
