// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrostatic precipitator (ESPT, 36 bytes): simulation or design, the dielectric
/// constant, area, fields, required efficiency and pressure drop (an input here) and the
/// calculated efficiency; byte 4 is kept as it is.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class ESPTDlg : public GenDlg
{
public:
    ESPTDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoESPTDlg(void* record, int unitId, unsigned accessMode);
int DoESPTTest();
}
