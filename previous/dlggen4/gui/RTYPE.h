// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reaction types of the reactive distillation (RTYPE, 40 bytes): twenty 16-bit codes,
/// 0 kinetic and 1 equilibrium.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RTYPEDlg : public GenDlg
{
public:
    RTYPEDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRTYPEDlg(void* record, int unitId, unsigned accessMode);
int DoRTYPETest();
}
