// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch and dynamic print switches (BREP, 34 bytes): nine of seventeen 16-bit switches.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class BREPDlg : public GenDlg
{
public:
    BREPDlg(int unitId, unsigned accessMode);
    ~BREPDlg() override;
};

} // namespace vq4

extern "C" {
int DoBREPDlg(void* record, int unitId, unsigned accessMode);
int DoBREPTest();
}
