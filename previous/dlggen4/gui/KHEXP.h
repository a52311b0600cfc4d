// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The temperature and pressure range of the process given to the thermodynamic expert
/// system (KHEXP, 20 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class KHEXPDlg : public GenDlg
{
public:
    KHEXPDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoKHEXPDlg(void* record, int unitId, unsigned accessMode);
int DoKHEXPTest();
}
