// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tray sizing choice of a column (TRSZ, 4 bytes): the tray type and the number of sections.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class TRSZDlg : public GenDlg
{
public:
    TRSZDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoTRSZDlg(void* record, int unitId, unsigned accessMode);
int DoTRSZTest();
}
