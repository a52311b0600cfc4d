// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One exchanger of a column (EXCH, the first 8 bytes of its entry): its location and its
/// heat duty (0: the engine calculates it).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class EXCHDlg : public GenDlg
{
public:
    EXCHDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoEXCHDlg(void* record, int unitId, unsigned accessMode);
int DoEXCHTest();
}
