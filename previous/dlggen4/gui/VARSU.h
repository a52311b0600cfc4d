// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The variable number check (VARSU, 2 bytes): the stream or unit-operation type chosen from 62.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class VARSUDlg : public GenDlg
{
public:
    VARSUDlg(int unitId, unsigned accessMode);
    ~VARSUDlg() override;
};

} // namespace vq4

extern "C" {
int DoVARSUDlg(void* record, int unitId, unsigned accessMode);
int DoVARSUTest();
}
