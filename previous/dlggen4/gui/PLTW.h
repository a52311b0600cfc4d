// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The options of a column's profile plots (PLTW, 40 bytes): temperature and total-flow
/// profiles, component flow or purity profiles, relative volatilities and the plot controls.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PLTWDlg : public GenDlg
{
public:
    PLTWDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPLTWDlg(void* record, int unitId, unsigned accessMode);
int DoPLTWTest();
}
