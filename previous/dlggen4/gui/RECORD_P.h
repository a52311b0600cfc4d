// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The times a dynamic run records the whole flowsheet (RECORD_P, 160 bytes): 40 minutes.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RECORD_PDlg : public GenDlg
{
public:
    RECORD_PDlg(int unitId, unsigned accessMode);
    ~RECORD_PDlg() override;
};

} // namespace vq4

extern "C" {
int DoRECORD_PDlg(void* record, int unitId, unsigned accessMode);
int DoRECORD_PTest();
}
