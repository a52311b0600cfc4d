// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The first and last tray of a range (ASKTRAY, 4 bytes), asked before a column's tray
/// compositions are reported.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class ASKTRAYDlg : public GenDlg
{
public:
    ASKTRAYDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoASKTRAYDlg(void* record, int unitId, unsigned accessMode);
int DoASKTRAYTest();
}
