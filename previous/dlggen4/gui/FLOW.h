// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flow and composition bases of the stream report (FLOW, 12 flag bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class FLOWDlg : public GenDlg
{
public:
    FLOWDlg(int unitId, unsigned accessMode);
    ~FLOWDlg() override;
};

} // namespace vq4

extern "C" {
int DoFLOWDlg(void* record, int unitId, unsigned accessMode);
int DoFLOWTest();
}
