// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of the interaction-parameter regression and its two to four components (RGSB,
/// 10 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RGSBDlg : public GenDlg
{
public:
    RGSBDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRGSBDlg(void* record, int unitId, unsigned accessMode);
int DoRGSBTest();
}
