// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bulk properties of a petroleum assay stream (BULK, 40 bytes): the distillation curve
/// type and pressure, the gravity, the flow units and rates, the curve unit and the blend choice.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class BULKDlg : public GenDlg
{
public:
    BULKDlg(int id, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoBULKDlg(void* record, int id, unsigned accessMode);
int DoBULKTest();
}
