// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One operation step number of the batch column (ASKSTEP, 2 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class ASKSTEPDlg : public GenDlg
{
public:
    ASKSTEPDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoASKSTEPDlg(void* record, int unitId, unsigned accessMode);
int DoASKSTEPTest();
}
