// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The hydrocyclone (HCYC, 76 bytes): mode and method, the method's constants, design and
/// simulation inputs, the dimension ratios and the calculated results.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class HCYCDlg : public GenDlg
{
public:
    HCYCDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoHCYCDlg(void* record, int unitId, unsigned accessMode);
int DoHCYCTest();
}
