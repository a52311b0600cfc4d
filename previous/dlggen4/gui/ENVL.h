// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The options of the phase envelope of one stream (ENVL, 28 bytes): estimates of the bubble-point
/// and dew-point temperatures, four further vapour fractions and the starting pressure.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class ENVLDlg : public GenDlg
{
public:
    ENVLDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoENVLDlg(void* record, int unitId, unsigned accessMode);
int DoENVLTest();
}
