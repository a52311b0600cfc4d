// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The recirculation streams of the batch column that are reset to zero at time 0 (BRZERO,
/// 20 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class BRZERODlg : public GenDlg
{
public:
    BRZERODlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoBRZERODlg(void* record, int unitId, unsigned accessMode);
int DoBRZEROTest();
}
