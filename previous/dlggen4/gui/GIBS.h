// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Gibbs free energy reactor (GIBS, 212 bytes): the thermal mode (1 to 3) with its
/// temperature or duty, the reaction phase, pressure or drop, the approach, the heat of
/// reaction, nine solid and twenty inert components of the job and the convergence settings;
/// the floats at 44, 144 to 180 and 208 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class GIBSDlg : public GenDlg
{
public:
    GIBSDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoGIBSDlg(void* record, int unitId, unsigned accessMode);
int DoGIBSTest();
}
