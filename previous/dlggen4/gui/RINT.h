// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The general data of a reactive distillation's reactions (RINT, 18 bytes of 16-bit words):
/// liquid and vapour reaction counts (0 to 100) and the units of the rate equations.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RINTDlg : public GenDlg
{
public:
    RINTDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRINTDlg(void* record, int unitId, unsigned accessMode);
int DoRINTTest();
}
