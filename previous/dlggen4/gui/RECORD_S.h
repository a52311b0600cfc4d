// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The streams a dynamic run records (RECORD_S, 104 bytes): 50 id slots and the
/// flowsheet-graphics flag; bytes 0 and 1 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RECORD_SDlg : public GenDlg
{
public:
    RECORD_SDlg(int unitId, unsigned accessMode);
    ~RECORD_SDlg() override;
};

} // namespace vq4

extern "C" {
int DoRECORD_SDlg(void* record, int unitId, unsigned accessMode);
int DoRECORD_STest();
}
