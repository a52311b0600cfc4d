// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The configuration of a multi-section column (CONF, 8 bytes): four 16-bit counts.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CONFDlg : public GenDlg
{
public:
    CONFDlg(int unitId, unsigned accessMode);
    ~CONFDlg() override;
};

} // namespace vq4

extern "C" {
int DoCONFDlg(void* record, int unitId, unsigned accessMode);
int DoCONFTest();
}
