// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The packed sections of a column (PKSEC, 4 bytes): their number and the correlation of the
/// packing sizing.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PKSECDlg : public GenDlg
{
public:
    PKSECDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPKSECDlg(void* record, int unitId, unsigned accessMode);
int DoPKSECTest();
}
