// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel print options (DVPRHIST, 120 bytes): frequency, time unit, six composition
/// bases, phase, 20 components and nine vessel quantities.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class DVPRHISTDlg : public GenDlg
{
public:
    DVPRHISTDlg(int unitId, unsigned accessMode);
    ~DVPRHISTDlg() override;
};

} // namespace vq4

extern "C" {
int DoDVPRHISTDlg(void* record, int unitId, unsigned accessMode);
int DoDVPRHISTTest();
}
