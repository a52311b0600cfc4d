// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The side products and side exchanger duties of one operation step of the batch column
/// (BOPER1, 70 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class BOPER1Dlg : public GenDlg
{
public:
    BOPER1Dlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoBOPER1Dlg(void* record, int unitId, unsigned accessMode);
int DoBOPER1Test();
}
