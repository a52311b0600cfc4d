// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The condenser section of a multi-section column (COND, 136 bytes): presence and type,
/// estimates, and at most two targets.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CONDDlg : public GenDlg
{
public:
    CONDDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoCONDDlg(void* record, int unitId, unsigned accessMode);
int DoCONDTest();
}
