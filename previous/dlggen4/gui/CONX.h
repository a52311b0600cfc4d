// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The convergence settings of a multi-section column (CONX, 124 bytes): iteration count, flags,
/// tolerances, damping and perturbation steps and 20 water decant stages; bytes 4 to 7 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CONXDlg : public GenDlg
{
public:
    CONXDlg(int unitId, unsigned accessMode);
    ~CONXDlg() override;
};

} // namespace vq4

extern "C" {
int DoCONXDlg(void* record, int unitId, unsigned accessMode);
int DoCONXTest();
}
