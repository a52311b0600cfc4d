// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kind of distillation curve to plot (PASSAY, 2 bytes): one of six, stored from 1.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PASSAYDlg : public GenDlg
{
public:
    PASSAYDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPASSAYDlg(void* record, int unitId, unsigned accessMode);
int DoPASSAYTest();
}
