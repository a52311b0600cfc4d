// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report's exclusions (RP1, 3 flag bytes): topology, convergence, thermodynamics.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RP1Dlg : public GenDlg
{
public:
    RP1Dlg(int unitId, unsigned accessMode);
    ~RP1Dlg() override;
};

} // namespace vq4

extern "C" {
int DoRP1Dlg(void* record, int unitId, unsigned accessMode);
int DoRP1Test();
}
