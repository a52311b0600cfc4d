// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel plot options (DVPHIST, 80 bytes): frequency, time unit, composition basis,
/// phase, 20 components and nine vessel quantities.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class DVPHISTDlg : public GenDlg
{
public:
    DVPHISTDlg(int unitId, unsigned accessMode);
    ~DVPHISTDlg() override;
};

} // namespace vq4

extern "C" {
int DoDVPHISTDlg(void* record, int unitId, unsigned accessMode);
int DoDVPHISTTest();
}
