// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tower edit menu (EDCR, 2 bytes): which part of a column's input is edited next.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class EDCRDlg : public GenDlg
{
public:
    EDCRDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoEDCRDlg(void* record, int unitId, unsigned accessMode);
int DoEDCRTest();
}
