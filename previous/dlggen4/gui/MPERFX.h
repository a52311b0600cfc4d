// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One performance curve of a compressor (MPERFX, 244 bytes): the speed and eighteen points of
/// flow, efficiency and head; points 19 and 20 are kept as they are.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class MPERFXDlg : public GenDlg
{
public:
    MPERFXDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoMPERFXDlg(void* record, int unitId, unsigned accessMode);
int DoMPERFXTest();
}
