// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The line sizing record of one stream (LINE, 44 bytes): pipe schedule, roughness, sizing
/// option with its pressure drop per 100 ft, and the method.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class LINEDlg : public GenDlg
{
public:
    LINEDlg(int streamId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoLINEDlg(void* record, int streamId, unsigned accessMode);
int DoLINETest();
}
