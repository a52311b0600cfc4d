// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The options of the T-x-y and P-x-y diagrams of a component pair (BINX, 48 bytes): the pair, the
/// mode with its value and estimate in the user's units, the points and range, the experimental
/// data, and a third component at a fixed fraction for the ternary plot.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class BINXDlg : public GenDlg
{
public:
    BINXDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoBINXDlg(void* record, int unitId, unsigned accessMode);
int DoBINXTest();
}
