// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A unit's local K-value model, BIP set and phase switches (LOCKBIP, 10 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class LOCKBIPDlg : public GenDlg
{
public:
    LOCKBIPDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoLOCKBIPDlg(void* record, int unitId, unsigned accessMode);
int DoLOCKBIPTest();
}
