// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vertical vessel sizing criteria (VERVES, seven floats at bytes 6 to 33 of the packed
/// sizing record): disengaging heights, liquid levels and holding times; the other bytes are
/// kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class VERVESDlg : public GenDlg
{
public:
    VERVESDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoVERVESDlg(void* record, int unitId, unsigned accessMode);
int DoVERVESTest();
}
