// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plant cost index of a year and month (CEINDEX, 52 bytes): the composite and eleven
/// category indices.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CEINDEXDlg : public GenDlg
{
public:
    CEINDEXDlg(int unitId, unsigned accessMode);
    ~CEINDEXDlg() override;
};

} // namespace vq4

extern "C" {
int DoCEINDEXDlg(void* record, int unitId, unsigned accessMode);
int DoCEINDEXTest();
}
