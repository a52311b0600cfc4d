// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A side product of the crude tower (SIDE, 84 bytes): stage, phase, one target and the
/// draw estimate.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class SIDEDlg : public GenDlg
{
public:
    SIDEDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoSIDEDlg(void* record, int unitId, unsigned accessMode);
int DoSIDETest();
}
