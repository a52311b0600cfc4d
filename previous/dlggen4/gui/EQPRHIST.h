// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equipment history print options (EQPRHIST, 84 bytes): frequency, time unit and 20 pairs of
/// equipment and variable numbers.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class EQPRHISTDlg : public GenDlg
{
public:
    EQPRHISTDlg(int unitId, unsigned accessMode);
    ~EQPRHISTDlg() override;
};

} // namespace vq4

extern "C" {
int DoEQPRHISTDlg(void* record, int unitId, unsigned accessMode);
int DoEQPRHISTTest();
}
