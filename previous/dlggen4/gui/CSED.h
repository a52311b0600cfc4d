// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The centrifugal sedimentation (CSED, 40 bytes): height, diameter, liquid radius ratio
/// (0 to 1), speed (0 to 1e30), moisture and the calculated efficiency; the floats at 0 and
/// 24 to 32 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CSEDDlg : public GenDlg
{
public:
    CSEDDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoCSEDDlg(void* record, int unitId, unsigned accessMode);
int DoCSEDTest();
}
