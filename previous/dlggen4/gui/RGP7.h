// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 7, liquid therm cond. parameters (RGP7, 170 bytes): iteration
/// limit, tolerances, start values and bounds of 2 parameters.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP7Dlg : public GenDlg
{
public:
    RGP7Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP7Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP7Test();
}
