// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit operations a dynamic run records (RECORD_U, 104 bytes): 50 id slots and the
/// flowsheet-graphics flag; bytes 0 and 1 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RECORD_UDlg : public GenDlg
{
public:
    RECORD_UDlg(int unitId, unsigned accessMode);
    ~RECORD_UDlg() override;
};

} // namespace vq4

extern "C" {
int DoRECORD_UDlg(void* record, int unitId, unsigned accessMode);
int DoRECORD_UTest();
}
