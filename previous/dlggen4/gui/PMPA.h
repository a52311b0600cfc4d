// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pumparound of the crude tower (PMPA, 60 bytes): location, one flow and one energy
/// target, and the flow estimate.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PMPADlg : public GenDlg
{
public:
    PMPADlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPMPADlg(void* record, int unitId, unsigned accessMode);
int DoPMPATest();
}
