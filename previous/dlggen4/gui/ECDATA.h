// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The financing data of an economics evaluation (ECDATA, 56 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class ECDATADlg : public GenDlg
{
public:
    ECDATADlg(int unitId, unsigned accessMode);
    ~ECDATADlg() override;
};

} // namespace vq4

extern "C" {
int DoECDATADlg(void* record, int unitId, unsigned accessMode);
int DoECDATATest();
}
