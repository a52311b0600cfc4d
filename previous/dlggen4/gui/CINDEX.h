// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The cost index of 51 unit-operation types (CINDEX, 228 bytes) with its year and month;
/// bytes 208 to 227 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CINDEXDlg : public GenDlg
{
public:
    CINDEXDlg(int unitId, unsigned accessMode);
    ~CINDEXDlg() override;
};

} // namespace vq4

extern "C" {
int DoCINDEXDlg(void* record, int unitId, unsigned accessMode);
int DoCINDEXTest();
}
