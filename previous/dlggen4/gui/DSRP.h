// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The distillation report options (DSRP, 6 bytes of the report settings): which column
/// results the report includes.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class DSRPDlg : public GenDlg
{
public:
    DSRPDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoDSRPDlg(void* record, int unitId, unsigned accessMode);
int DoDSRPTest();
}
