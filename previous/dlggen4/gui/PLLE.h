// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The options of the ternary liquid-liquid binodal curve (PLLE, 36 bytes): three components, the
/// temperature, the step length, two starting compositions, the experimental data and the plot's
/// composition units.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PLLEDlg : public GenDlg
{
public:
    PLLEDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPLLEDlg(void* record, int unitId, unsigned accessMode);
int DoPLLETest();
}
