// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression set-up of property 2, library vap pressure parameters (RGP2, 170 bytes):
/// iteration limit, tolerances, start values and bounds of 4 parameters, 1 constant.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGP2Dlg : public GenDlg
{
public:
    RGP2Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGP2Dlg(void* record, int unitId, unsigned accessMode);
int DoRGP2Test();
}
