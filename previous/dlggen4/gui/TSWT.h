// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The time switch (TSWT, 96 bytes): for eight outlets a start and end time in minutes and a
/// switch.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class TSWTDlg : public GenDlg
{
public:
    TSWTDlg(int unitId, unsigned accessMode);
    ~TSWTDlg() override;
};

} // namespace vq4

extern "C" {
int DoTSWTDlg(void* record, int unitId, unsigned accessMode);
int DoTSWTTest();
}
