// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dryer (DRYE, 28 bytes): mode, product and vapour moisture, final solid temperature,
/// heat loss, pressure drop and the moisture component; the vapour is the first feed.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class DRYEDlg : public GenDlg
{
public:
    DRYEDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoDRYEDlg(void* record, int unitId, unsigned accessMode);
int DoDRYETest();
}
