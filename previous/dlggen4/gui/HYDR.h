// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The gas-hydrate options (HYDR, 16 bytes): case studies at a fixed temperature or pressure and
/// an inhibitor with its weight percent.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class HYDRDlg : public GenDlg
{
public:
    HYDRDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoHYDRDlg(void* record, int unitId, unsigned accessMode);
int DoHYDRTest();
}
