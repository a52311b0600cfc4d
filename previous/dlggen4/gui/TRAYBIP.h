// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The BIP sets of five ranges of trays (TRAYBIP, 30 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class TRAYBIPDlg : public GenDlg
{
public:
    TRAYBIPDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoTRAYBIPDlg(void* record, int unitId, unsigned accessMode);
int DoTRAYBIPTest();
}
