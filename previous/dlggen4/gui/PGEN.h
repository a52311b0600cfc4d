// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase generator (PGEN, 24 bytes): the flash mode (1 to 7), the bounds of its two
/// parameters, stored as typed, and the number of points.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PGENDlg : public GenDlg
{
public:
    PGENDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPGENDlg(void* record, int unitId, unsigned accessMode);
int DoPGENTest();
}
