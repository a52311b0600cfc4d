// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run-time plot of a batch column (DPLOT, 32 bytes): variable, location, stage, phase and ten
/// components; bytes 0, 1, 10 and 11 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class DPLOTDlg : public GenDlg
{
public:
    DPLOTDlg(int unitId, unsigned accessMode);
    ~DPLOTDlg() override;
};

} // namespace vq4

extern "C" {
int DoDPLOTDlg(void* record, int unitId, unsigned accessMode);
int DoDPLOTTest();
}
