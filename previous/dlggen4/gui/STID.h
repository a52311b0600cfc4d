// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The streams to be characterised from their distillation curves (STID, 40 bytes): twenty
/// stream numbers in 16 bits.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class STIDDlg : public GenDlg
{
public:
    STIDDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoSTIDDlg(void* record, int unitId, unsigned accessMode);
int DoSTIDTest();
}
