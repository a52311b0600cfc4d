// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equipment history plot options (EQPHIST, 84 bytes): unit, variable, frequency, time unit
/// and the plot and line titles; bytes 68 to 81 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class EQPHISTDlg : public GenDlg
{
public:
    EQPHISTDlg(int unitId, unsigned accessMode);
    ~EQPHISTDlg() override;
};

} // namespace vq4

extern "C" {
int DoEQPHISTDlg(void* record, int unitId, unsigned accessMode);
int DoEQPHISTTest();
}
