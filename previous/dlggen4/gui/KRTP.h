// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The temperature profile of a plug-flow kinetic reactor (KRTP, 160 bytes): twenty
/// locations followed by twenty temperatures.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class KRTPDlg : public GenDlg
{
public:
    KRTPDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoKRTPDlg(void* record, int unitId, unsigned accessMode);
int DoKRTPTest();
}
