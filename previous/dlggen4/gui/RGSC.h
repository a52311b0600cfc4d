// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of the pure-component property to regress and its component (RGSC, 4 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGSCDlg : public GenDlg
{
public:
    RGSCDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGSCDlg(void* record, int unitId, unsigned accessMode);
int DoRGSCTest();
}
