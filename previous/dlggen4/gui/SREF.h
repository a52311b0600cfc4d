// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream reference (SREF, 44 bytes): mode, transfer option, stream, unit and stage numbers,
/// a flow scale or a fixed flow rate in a flow unit of the engine's list.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class SREFDlg : public GenDlg
{
public:
    SREFDlg(int unitId, unsigned accessMode);
    ~SREFDlg() override;
};

} // namespace vq4

extern "C" {
int DoSREFDlg(void* record, int unitId, unsigned accessMode);
int DoSREFTest();
}
