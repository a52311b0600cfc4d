// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve unit record (CVAL, 112 bytes, from byte 40 of the unit record): the valve
/// characteristics, pressures, controller and valve-position data, the calculated results, the
/// destination when the downstream pressure is not given and the optional mass flow transfer.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CVALDlg : public GenDlg
{
public:
    CVALDlg(int id, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoCVALDlg(void* record, int id, unsigned accessMode);
int DoCVALTest();
}
