// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The operating cost of each of 50 years (OP_COST, 200 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class OP_COSTDlg : public GenDlg
{
public:
    OP_COSTDlg(int unitId, unsigned accessMode);
    ~OP_COSTDlg() override;
};

} // namespace vq4

extern "C" {
int DoOP_COSTDlg(void* record, int unitId, unsigned accessMode);
int DoOP_COSTTest();
}
