// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What to plot from a batch column's history (PHIST, 32 bytes): the step, variable, object,
/// stage and phase, the x-variable and up to ten components.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PHISTDlg : public GenDlg
{
public:
    PHISTDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPHISTDlg(void* record, int unitId, unsigned accessMode);
int DoPHISTTest();
}
