// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit operations the report prints (SELU, 104 bytes): an all-units flag, 50 id slots and the
/// flowsheet-graphics flag.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class SELUDlg : public GenDlg
{
public:
    SELUDlg(int unitId, unsigned accessMode);
    ~SELUDlg() override;
};

} // namespace vq4

extern "C" {
int DoSELUDlg(void* record, int unitId, unsigned accessMode);
int DoSELUTest();
}
