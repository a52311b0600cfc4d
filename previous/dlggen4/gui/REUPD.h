// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Whether the regressed parameters are saved (REUPD, 2 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class REUPDDlg : public GenDlg
{
public:
    REUPDDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoREUPDDlg(void* record, int unitId, unsigned accessMode);
int DoREUPDTest();
}
