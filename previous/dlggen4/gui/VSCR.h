// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The venturi scrubber (VSCR, 28 bytes): simulation or design, the venturi's diameter and
/// constant, the required efficiency and the calculated results; byte 4 is kept as it is.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class VSCRDlg : public GenDlg
{
public:
    VSCRDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoVSCRDlg(void* record, int unitId, unsigned accessMode);
int DoVSCRTest();
}
