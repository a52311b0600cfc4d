// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculator unit (CALC, 40 bytes): a placeholder that reads and writes nothing.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CALCDlg : public GenDlg
{
public:
    CALCDlg(int unitId, unsigned accessMode);
    ~CALCDlg() override;
};

} // namespace vq4

extern "C" {
int DoCALCDlg(void* record, int unitId, unsigned accessMode);
int DoCALCTest();
}
