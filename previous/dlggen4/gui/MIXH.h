// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The mixed enthalpy option (MIXH, 40 bytes of 16-bit words): up to twenty components of the
/// job whose enthalpy takes their heat of vaporization into account.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class MIXHDlg : public GenDlg
{
public:
    MIXHDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoMIXHDlg(void* record, int unitId, unsigned accessMode);
int DoMIXHTest();
}
