// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reboiler of the crude tower (REBL, 116 bytes): whether there is one, its temperature
/// estimate, one target and the thermosyphon's vapor fraction.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class REBLDlg : public GenDlg
{
public:
    REBLDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoREBLDlg(void* record, int unitId, unsigned accessMode);
int DoREBLTest();
}
