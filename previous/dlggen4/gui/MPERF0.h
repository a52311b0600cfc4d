// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One performance curve of a compressor (MPERF0, 244 bytes): the speed and eighteen points of
/// flow, efficiency and head; points 19 and 20 are kept as they are.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class MPERF0Dlg : public GenDlg
{
public:
    MPERF0Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoMPERF0Dlg(void* record, int unitId, unsigned accessMode);
int DoMPERF0Test();
}
