// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream divider (DIVI, 60 bytes): the split basis, the flow unit and the ratio or rate
/// of up to thirteen outlets, stored as typed.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class DIVIDlg : public GenDlg
{
public:
    DIVIDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoDIVIDlg(void* record, int unitId, unsigned accessMode);
int DoDIVITest();
}
