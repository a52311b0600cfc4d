// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The revenue of each of 50 years (REVENUE, 200 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class REVENUEDlg : public GenDlg
{
public:
    REVENUEDlg(int unitId, unsigned accessMode);
    ~REVENUEDlg() override;
};

} // namespace vq4

extern "C" {
int DoREVENUEDlg(void* record, int unitId, unsigned accessMode);
int DoREVENUETest();
}
