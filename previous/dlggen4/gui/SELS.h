// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The streams the report prints (SELS, 104 bytes): an all-streams flag, 50 id slots and the
/// flowsheet-graphics flag.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class SELSDlg : public GenDlg
{
public:
    SELSDlg(int unitId, unsigned accessMode);
    ~SELSDlg() override;
};

} // namespace vq4

extern "C" {
int DoSELSDlg(void* record, int unitId, unsigned accessMode);
int DoSELSTest();
}
