// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The local loop calculator (LOOP, 240 bytes): five tolerances, the iteration limit and the ids of
/// up to 50 units of the loop; bytes 20 to 35 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class LOOPDlg : public GenDlg
{
public:
    LOOPDlg(int unitId, unsigned accessMode);
    ~LOOPDlg() override;
};

} // namespace vq4

extern "C" {
int DoLOOPDlg(void* record, int unitId, unsigned accessMode);
int DoLOOPTest();
}
