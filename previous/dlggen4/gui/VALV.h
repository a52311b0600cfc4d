// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The valve record (VALV, 20 bytes): one of outlet pressure, pressure drop, dew point or
/// bubble point temperature, and the on/off switch.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class VALVDlg : public GenDlg
{
public:
    VALVDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoVALVDlg(void* record, int unitId, unsigned accessMode);
int DoVALVTest();
}
